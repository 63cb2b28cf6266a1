# The investment allowance: its allocation protocol, the allocation dialog
# AnIFB and the overview of a year (dialog IFBListe, form "IFB-Übersicht").

strings {
  13753 "IFB-Liste" name=sIFBListe
  13783 "Sie haben noch kein IFB-Konto angegeben." name=sKeinIFBKonto
  13784 "IFB-Zuordnung der markierten Anlagen zurücksetzen?" name=sIFBZuruecksetzen
  13840 "Die IFB-Zuordnung konnte nicht gespeichert werden." name=sIFBNichtGespeichert
}

dictionary part=1 {
    # One row per fiscal year: the allowances allocated in it and their
    # account.
    table *IFBProt 155 {
        field IFBBuchJahr long key=0 keyflags=2 mask="$L[6]$F%" caption="Jahr"
        field IFBDotierung currency mask="$FC" caption="IFB-Summe"
        field IFBKonto text[9] mask="$L[8]$SU$FK$L[7]$C[SKD#]$PS$SB$SI" caption="IFB-Konto"
    }
    # One line of the overview: an addition, a disposal or a sum.
    record 5016 169 {
        field AktuellesJahr long mask="$L[6]$F%" caption="Jahr"
        field AnlID long mask="$L[6]$F%" caption="AnlagenNr."
        field KurzbezAnl text[43] mask="$L[42]" caption="Anlagenbez."
        field Zugangsdatum date mask="$FD" caption="Zugangsdatum"
        field Zugangswert currency mask="$FC" caption="Zugangswert"
        field Abgangsdatum date mask="$FD" caption="Abgangsdatum"
        field Abgangswert currency mask="$FC" caption="Abgangswert"
        field SatzIFB currency mask="$FC" caption="IFB-Satz"
        field FristIFB long mask="$L[6]$F%" caption="IFB-Frist"
        field BetragIFB currency mask="$FC" caption="IFB-Betrag"
        field Summe currency mask="$FC" caption="Summe"
    }
    # The year of the overview.
    record 5023 176 {
        field tDlgBuJ long mask="$L[6]$F%$SS$SI" caption="Buchungsjahr"
    }
    # The allocation dialog's year, rate and retention period.
    record 5024 177 {
        field IFBJahr long mask="$L[6]$F%$SS$W[1900;2099;1]" caption="Jahr"
        field IFBSatz currency mask="$FC$FZC$W[0;100]" caption="Satz"
        field IFBKeep long mask="$L[6]$F%$FZ%" caption="Behaltefrist"
    }
}

layout ANIFB {
    caption "Investitionsfreibetrag"
    kind dialog
    number 5024
    word 13783
    group 13783
    item 22656 field-own "#5024"
    item 22657 field-own "#5024"
    item 22658 field-own "#5024"
    item 19842 field-own "*IFBProt"
    item 19841 field-own "*IFBProt"
    item 3001 list b=1
    item 3002 button b=2 "&Suchen"
    item 3003 button b=3 "IFB &zuordnen"
    item 3004 button b=4 "IFB &löschen"
    item 1 button b=5 "Ok"
    item 2 button b=6 "Abbrechen"
}

dialog ANIFB {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 340 240
    caption "Investitionsfreibetrag"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Selektion" 7 4 326 30 style=BS_GROUPBOX
    control 3010 QVXStatic32 "Anschaffungsjahr der Anlage:" 14 17 130 8
    control 22656 QVXEdit32 "" 150 15 40 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXButton32 "&Suchen" 200 14 60 14 style=WS_TABSTOP name=itIFBSuchen
    control 3005 QVXStatic32 "Zugänge des Jahres (ein Doppelklick markiert sie):" 7 38 326 8
    control 3001 QVXList32 "" 7 48 326 102 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itIFBListe
    control 3011 QVXStatic32 "Satz:" 7 160 60 8
    control 22657 QVXEdit32 "" 70 158 50 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Behaltefrist:" 130 160 60 8
    control 22658 QVXEdit32 "" 192 158 40 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "IFB-Konto:" 7 178 60 8
    control 19842 QVXEdit32 "" 70 176 60 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "IFB-Summe:" 7 196 60 8
    control 19841 QVXEdit32 "" 70 194 80 12 style=WS_BORDER|ES_READONLY
    control 3003 QVXButton32 "IFB &zuordnen" 250 158 80 14 style=WS_TABSTOP name=itIFBZuordnen
    control 3004 QVXButton32 "IFB &löschen" 250 176 80 14 style=WS_TABSTOP name=itIFBLoeschen
    control 1 QVXButton32 "Ok" 207 220 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 270 220 60 14 style=WS_TABSTOP
}

layout IFBLISTE {
    caption "IFB-Jahresaufstellung"
    kind dialog
    number 5023
    word 13753
    group 13753
    item 22528 field-own "#5023"
    item 3020 droplist b=1
    item 1 button b=2 "&Druck..."
    item 2 button b=3 "Abbrechen"
}

dialog IFBLISTE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 230 90
    caption "IFB-Jahresaufstellung"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Einstellung" 7 4 216 54 style=BS_GROUPBOX
    control 3010 QVXStatic32 "Buchungsjahr:" 14 19 80 8
    control 22528 QVXEdit32 "" 100 17 50 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Währung:" 14 37 80 8
    control 3020 QVXCombo32 "" 100 35 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itIFBWaehrung
    control 1 QVXButton32 "&Druck..." 100 68 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 163 68 60 14 style=WS_TABSTOP
}
