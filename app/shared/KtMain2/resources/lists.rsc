# The master lists of the person accounts (selection dialog PersktoPrn) and
# the dunning letter of one account (dialog MahnDlgNV).

strings {
  9950 "Es ist ein Fehler beim Druck der Liste aufgetreten!" name=sPersListeDruckFehler
  9951 "Der Mahndruck ist in dieser Version noch nicht enthalten." name=sMahnungNichtEnthalten
}

dictionary part=2 {
    # The dates of the dunning letter of one account.
    record 5005 157 {
        field MahnStichtag date mask="$FD" caption="Stichtag"
        field MahnDatum date mask="$FD" caption="Druckdatum"
    }
}

# The range, list and order of a person-account list.
layout PERSKTOPRN {
    caption "Kundenliste"
    kind dialog
    number 1005
    word 9950
    group 9950
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 edit b=3
    item 3013 edit b=4
    item 3014 edit b=5
    item 3015 edit b=6
    item 3016 edit b=7
    item 3017 edit b=8
    item 3018 edit b=9
    item 3019 edit b=10
    item 3020 droplist b=11
    item 3021 droplist b=12
    item 3022 edit b=13
    item 3023 edit b=14
    item 3024 edit b=15
    item 3025 edit b=16
    item 3026 droplist b=17
    item 3027 droplist b=18
    item 1 button b=19 "&Druck..."
    item 3000 button b=20 "&Export"
    item 3001 button b=21 "&Zwischenablage"
    item 2 button b=22 "Abbrechen"
}

dialog PERSKTOPRN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 214
    caption "Kundenliste"
    font "MS Sans Serif" 8
    control 3030 QVXButton32 "Bereich" 7 5 286 150 style=BS_GROUPBOX
    control 3031 QVXStatic32 "von" 92 15 40 8
    control 3032 QVXStatic32 "bis" 192 15 40 8
    control 3033 QVXStatic32 "Nummer:" 14 28 74 8
    control 3010 QVXEdit32 "$L[8]" 92 26 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnNummerVon
    control 3011 QVXEdit32 "$L[8]" 192 26 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnNummerBis
    control 3034 QVXStatic32 "PLZ:" 14 43 74 8
    control 3012 QVXEdit32 "$L[11]$SU" 92 41 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnPlzVon
    control 3013 QVXEdit32 "$L[11]$SU" 192 41 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnPlzBis
    control 3035 QVXStatic32 "Kurzbezeichnung:" 14 58 74 8
    control 3014 QVXEdit32 "$L[41]$SU" 92 56 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnKurzbezVon
    control 3015 QVXEdit32 "$L[41]$SU" 192 56 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnKurzbezBis
    control 3036 QVXStatic32 "Sel.-Kennzeichen:" 14 73 74 8 name=itPersPrnSelKzText
    control 3016 QVXEdit32 "$L[8]$SU$SB" 92 71 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnSelKzVon
    control 3017 QVXEdit32 "$L[8]$SU$SB" 192 71 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnSelKzBis
    control 3037 QVXStatic32 "Haus-PLZ:" 14 88 74 8
    control 3018 QVXEdit32 "$L[11]$SU" 92 86 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnHausPlzVon
    control 3019 QVXEdit32 "$L[11]$SU" 192 86 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnHausPlzBis
    control 3038 QVXStatic32 "Preisgruppe:" 14 103 74 8 name=itPersPrnPreisText
    control 3020 QVXCombo32 "" 92 101 96 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itPersPrnPreisVon
    control 3021 QVXCombo32 "" 192 101 96 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itPersPrnPreisBis
    control 3039 QVXStatic32 "Vertreter:" 14 118 74 8 name=itPersPrnVertreterText
    control 3022 QVXEdit32 "$L[8]" 92 116 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnVertreterVon
    control 3023 QVXEdit32 "$L[8]" 192 116 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnVertreterBis
    control 3040 QVXStatic32 "USt-IdNr.:" 14 133 74 8 name=itPersPrnUstIdText
    control 3024 QVXEdit32 "$L[16]$SU$SB" 92 131 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnUstIdVon
    control 3025 QVXEdit32 "$L[16]$SU$SB" 192 131 96 12 style=WS_TABSTOP|WS_BORDER name=itPersPrnUstIdBis
    control 3041 QVXStatic32 "Liste:" 14 165 74 8 name=itPersPrnListeText
    control 3026 QVXCombo32 "" 92 163 96 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itPersPrnListe
    control 3042 QVXStatic32 "Sortierung:" 14 180 74 8
    control 3027 QVXCombo32 "" 92 178 96 100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itPersPrnSortierung
    control 1 QVXButton32 "&Druck..." 7 194 68 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3000 QVXButton32 "&Export" 79 194 68 14 style=WS_TABSTOP name=itPersPrnExport
    control 3001 QVXButton32 "&Zwischenablage" 151 194 68 14 style=WS_TABSTOP name=itPersPrnZwischenablage
    control 2 QVXButton32 "Abbrechen" 223 194 70 14 style=WS_TABSTOP
}

# The due date and the print date of the dunning letter of one account.
layout MAHNDLGNV {
    caption "Mahnung drucken"
    kind dialog
    number 5005
    word 9740
    group 9740
    item 20096 grid-composite "#5005"
    item 1 button b=1 "OK"
    item 2 button b=2 "Abbrechen"
}

dialog MAHNDLGNV {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 190 62
    caption "Mahnung drucken"
    font "MS Sans Serif" 8
    control 20096 QVXTable32 "$W[130'Stichtag'|130'Druckdatum']" 7 7 176 30 style=WS_TABSTOP|WS_BORDER name=itMahnDaten
    control 1 QVXButton32 "OK" 66 42 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 128 42 55 14 style=WS_TABSTOP
}
