# The dialogs that start the open-item list: the selection ("OPListe") and
# the options of the due-date analysis ("OPListeOption").

strings {
  6997 "(keine)" name=sOpListeKeineEinschraenkung
  6998 "Tage" name=sOpListeTage
  6999 "Monate" name=sOpListeMonate
  7000 "Jahre" name=sOpListeJahre
  7001 "$c$fEs sind keine Mahnstufen angegeben.\n$c$fEin Ausdruck der OP-Listen ist daher zur Zeit nicht möglich" name=sOpListeKeineMahnstufen
  7002 "Stichtag:" name=sOpListeStichtagZeile
  7003 "OP's älter als:" name=sOpListeAelterAls
}

dictionary part=2 {
    # The values of both dialogs.
    record 5055 213 {
        field tOpLArt choice mask="$0$[Offene Posten Liste;Offene Posten Bewegungen;Fälligkeits Analyse;Kreditlimit überschritten;OP-Liste zum Stichtag]" caption="Druckauswahl"
        field tOpLSortierung choice mask="$0$[Nach Nummer;Nach Bezeichnung]" caption="Sortierung"
        field tOpLKundeVon text[9] mask="$L[8]$SU" caption="Kunde von"
        field tOpLKundeBis text[9] mask="$L[8]$SU" caption="Kunde bis"
        field tOpLLieferVon text[9] mask="$L[8]$SU" caption="Lieferant von"
        field tOpLLieferBis text[9] mask="$L[8]$SU" caption="Lieferant bis"
        field tOpLAbSumme currency mask="$K[2]" caption="Ab OP-Summe"
        field tOpLAelter date caption="OPs älter als"
        field tOpLFaellig choice mask="$0$[bereits fällige OPs;zukünftig fällige OPs]" caption="Fälligkeit"
        field tOpLZeitraum choice mask="$0$[Tage;Monate;Jahre]" caption="Bewertungszeitraum"
        field tOpLBewertung date caption="Bewertungsdatum"
        field tOpLStaffel1 long mask="$L[3]$F%$W[1;999]" caption="Staffel 1"
        field tOpLStaffel2 long mask="$L[3]$F%$W[1;999]" caption="Staffel 2"
        field tOpLStaffel3 long mask="$L[3]$F%$W[1;999]" caption="Staffel 3"
    }
}

layout OPLISTEDRUCK {
    caption "OP-Liste"
    kind dialog
    number 5055
    word 6114
    group 6114
    item 27264 field-own "#5055"
    item 27265 field-own "#5055"
    item 3002 droplist b=1
    item 3000 check b=2 "&Kunden"
    item 27266 field-own "#5055"
    item 27267 field-own "#5055"
    item 3003 droplist b=3
    item 3004 droplist b=4
    item 3001 check b=5 "&Lieferanten"
    item 27268 field-own "#5055"
    item 27269 field-own "#5055"
    item 3005 droplist b=6
    item 3006 droplist b=7
    item 3007 droplist b=8
    item 3008 droplist b=9
    item 27270 field-own "#5055"
    item 3009 static b=10
    item 27271 field-own "#5055"
    item 1 button b=11 "&Druck..."
    item 2 button b=12 "Abbrechen"
}

dialog OPLISTEDRUCK {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 350 262
    caption "OP-Liste"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "Druckauswahl:" 7 9 90 8
    control 27264 QVXCombo32 "" 112 7 150 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3021 QVXStatic32 "Sortierung:" 7 25 90 8
    control 27265 QVXCombo32 "" 112 23 150 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3022 QVXStatic32 "Einschränkung:" 7 41 90 8
    control 3002 QVXCombo32 "" 112 39 150 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpLEinschraenkung
    control 3023 QVXButton32 "" 7 58 336 58 style=BS_GROUPBOX
    control 3000 QVXButton32 "&Kunden" 14 66 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpLKunden
    control 3024 QVXStatic32 "Kunde von:" 24 82 84 8
    control 27266 QVXEdit32 "" 112 80 70 12 style=WS_TABSTOP|WS_BORDER
    control 3025 QVXStatic32 "bis:" 218 82 18 8
    control 27267 QVXEdit32 "" 238 80 70 12 style=WS_TABSTOP|WS_BORDER
    control 3026 QVXStatic32 "Kundengruppe:" 24 98 84 8
    control 3003 QVXCombo32 "" 112 96 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpLKundenGrVon
    control 3027 QVXStatic32 "bis:" 218 98 18 8
    control 3004 QVXCombo32 "" 238 96 98 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpLKundenGrBis
    control 3028 QVXButton32 "" 7 120 336 58 style=BS_GROUPBOX
    control 3001 QVXButton32 "&Lieferanten" 14 128 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpLLieferanten
    control 3029 QVXStatic32 "Lieferant von:" 24 144 84 8
    control 27268 QVXEdit32 "" 112 142 70 12 style=WS_TABSTOP|WS_BORDER
    control 3030 QVXStatic32 "bis:" 218 144 18 8
    control 27269 QVXEdit32 "" 238 142 70 12 style=WS_TABSTOP|WS_BORDER
    control 3031 QVXStatic32 "Lieferantengruppe:" 24 160 84 8
    control 3005 QVXCombo32 "" 112 158 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpLLieferGrVon
    control 3032 QVXStatic32 "bis:" 218 160 18 8
    control 3006 QVXCombo32 "" 238 158 98 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpLLieferGrBis
    control 3033 QVXStatic32 "Mahnstufe von:" 7 188 90 8
    control 3007 QVXCombo32 "" 112 186 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpLMahnVon
    control 3034 QVXStatic32 "bis:" 218 188 18 8
    control 3008 QVXCombo32 "" 238 186 105 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpLMahnBis
    control 3035 QVXStatic32 "Ab OP-Summe:" 7 206 90 8
    control 27270 QVXEdit32 "" 112 204 80 12 style=WS_TABSTOP|WS_BORDER
    control 3009 QVXStatic32 "OP's älter als:" 7 222 90 8 name=itOpLDatumTitel
    control 27271 QVXEdit32 "" 112 220 60 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "&Druck..." 220 241 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 283 241 60 14 style=WS_TABSTOP
}

layout OPLISTEOPTION {
    caption "Fälligkeits Analyse"
    kind dialog
    number 5056
    word 6117
    group 6117
    item 27274 field-own "#5055"
    item 27272 field-own "#5055"
    item 27273 field-own "#5055"
    item 27275 field-own "#5055"
    item 3010 static b=1
    item 27276 field-own "#5055"
    item 3011 static b=2
    item 27277 field-own "#5055"
    item 3012 static b=3
    item 1 button b=4 "Ok"
    item 2 button b=5 "Abbrechen"
}

dialog OPLISTEOPTION {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 236 142
    caption "Fälligkeits Analyse"
    font "MS Sans Serif" 8
    control 3040 QVXStatic32 "Bewertungsdatum:" 7 9 86 8
    control 27274 QVXEdit32 "" 96 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3041 QVXStatic32 "Fälligkeit:" 7 25 86 8
    control 27272 QVXCombo32 "" 96 23 133 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3042 QVXStatic32 "Bewertungszeitraum:" 7 41 86 8
    control 27273 QVXCombo32 "" 96 39 133 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3043 QVXStatic32 "Staffel 1: bis" 7 61 80 8
    control 27275 QVXEdit32 "" 96 59 30 12 style=WS_TABSTOP|WS_BORDER
    control 3010 QVXStatic32 "" 132 61 60 8 name=itOpLEinheit1
    control 3044 QVXStatic32 "Staffel 2: bis" 7 77 80 8
    control 27276 QVXEdit32 "" 96 75 30 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "" 132 77 60 8 name=itOpLEinheit2
    control 3045 QVXStatic32 "Staffel 3: bis" 7 93 80 8
    control 27277 QVXEdit32 "" 96 91 30 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "" 132 93 60 8 name=itOpLEinheit3
    control 1 QVXButton32 "Ok" 112 121 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 174 121 55 14 style=WS_TABSTOP
}
