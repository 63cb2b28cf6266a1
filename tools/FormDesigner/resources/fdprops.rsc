# The property sheets of form objects (pictures, lines, rectangles, texts and
# fields) and the test print of the form designer.

strings {
  61449 "Texteigenschaften" name=sTexteigenschaften
  61485 "Linieneigenschaften" name=sLinieneigenschaften
  61520 "Rechteckeigenschaften" name=sRechteckeigenschaften
  61521 "Bildeigenschaften" name=sBildeigenschaften
  61545 "Feldeigenschaften" name=sFeldeigenschaften
  61546 "Memofeldeigenschaften" name=sMemofeldeigenschaften
  61450 "Kein Barcode" name=sKeinBarcode
  61451 "Fontauswahl" name=sFontauswahl
  61550 "%s, %d Pt" name=sSchriftMuster
  61486 "Platzhalter" name=sPlatzhalter
  61487 "Keine Datei ausgewählt" name=sKeineDatei
  61488 "Grafikdatei auswählen" name=sGrafikdateiAuswaehlen
  61471 "Bitmap-Dateien|*.bmp|Metafile-Dateien|*.wmf|Geräteunabhängige Bitmap-Dateien|*.dib||" name=sGrafikFilter
  61524 "[Kein Block]" name=sKeinBlock
  # Pen styles (61459 names the empty pen).
  61459 "keine Linie" name=sKeineLinie
  64100 "durchgezogen" name=sStiftart0
  64101 "gestrichelt" name=sStiftart1
  64102 "gepunktet" name=sStiftart2
  64103 "Strich-Punkt" name=sStiftart3
  64104 "Strich-Punkt-Punkt" name=sStiftart4
  64106 "innen" name=sStiftart6
  # Line styles of lines.
  64110 "dünn" name=sLinientyp0
  64111 "dick" name=sLinientyp1
  64112 "dünn über dick" name=sLinientyp2
  64113 "dick über dünn" name=sLinientyp3
  64114 "doppelt dünn" name=sLinientyp4
  64115 "doppelt dick" name=sLinientyp5
  64116 "dünn oben" name=sLinientyp6
  64117 "dick oben" name=sLinientyp7
  64118 "dünn unten" name=sLinientyp8
  64119 "dick unten" name=sLinientyp9
  # Fill items of rectangles, in list order (61460 to 61465 are fixed).
  64120 "Schraffur waagerecht" name=sFuellmuster0
  64121 "Schraffur senkrecht" name=sFuellmuster1
  64122 "Schraffur fallend" name=sFuellmuster2
  64123 "Schraffur steigend" name=sFuellmuster3
  64124 "Gitter" name=sFuellmuster4
  64125 "Vollfläche" name=sFuellmuster5
  61465 "kein Muster" name=sKeinMuster
  61464 "Transparent" name=sTransparent
  61463 "Farbe 4" name=sFarbe4
  61462 "Farbe 3" name=sFarbe3
  61461 "Farbe 2" name=sFarbe2
  61460 "Farbe 1" name=sFarbe1
  # Barcode kinds the print runtime draws.
  64130 "Code 2 aus 5 Interleaved" name=sBarcode3
  64131 "Code 39" name=sBarcode8
  64132 "EAN-8" name=sBarcode10
  64133 "EAN-13" name=sBarcode13
  64134 "GS1-128" name=sBarcode16
  64135 "Code 128" name=sBarcode20
  # Data types of fields.
  63024 "String" name=sDatentyp0
  63025 "Nummer" name=sDatentyp1
  63026 "Währung" name=sDatentyp2
  63027 "Datum" name=sDatentyp3
  63028 "Zeit" name=sDatentyp4
  63029 "Währung (EMU)" name=sDatentyp5
  64140 "Der Wert von '%s' muss zwischen %d und %d liegen." name=sWertBereich
}

toolbar FDPROPTB {
    button 1 help=1 "OK"
    button 2 help=2 "Abbrechen"
}

# ---------------------------------------------------------------- positions
# Every "Allgemein" page of an object starts with the group "Position".

layout GRPHPAGE1 {
    caption "Allgemein"
    kind page
    number 114
    word 114
    group 114
    item 1120 groupbox b=1 "Position"
    item 1121 static b=2 "&x"
    item 1017 edit b=3
    item 1122 static b=4 "&y"
    item 1018 edit b=5
    item 1123 static b=6 "&Breite"
    item 1008 edit b=7
    item 1124 static b=8 "&Höhe"
    item 1019 edit b=9
    item 1057 check b=10 "Höhe in 0,1 &mm"
}

dialog GRPHPAGE1 {
    style WS_CHILD
    place 0 0 230 120
    control 1120 QVXButton32 "Position" 7 7 216 60 style=BS_GROUPBOX name=itPositionGruppe
    control 1121 QVXStatic32 "&x" 14 22 40 8 name=itPosXText
    control 1017 QVXEdit32 "$L[5]$F%" 60 20 40 12 style=WS_TABSTOP|WS_BORDER name=itPosX
    control 1122 QVXStatic32 "&y" 120 22 40 8 name=itPosYText
    control 1018 QVXEdit32 "$L[5]$F%" 166 20 40 12 style=WS_TABSTOP|WS_BORDER name=itPosY
    control 1123 QVXStatic32 "&Breite" 14 42 40 8 name=itBreiteText
    control 1008 QVXEdit32 "$L[5]$F%" 60 40 40 12 style=WS_TABSTOP|WS_BORDER name=itBreite
    control 1124 QVXStatic32 "&Höhe" 120 42 40 8 name=itHoeheText
    control 1019 QVXEdit32 "$L[5]$F%" 166 40 40 12 style=WS_TABSTOP|WS_BORDER name=itHoehe
    control 1057 QVXButton32 "Höhe in 0,1 &mm" 14 76 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itHoeheInMm
}

layout LINEPAGE1 {
    caption "Allgemein"
    kind page
    number 109
    word 109
    group 109
    item 1120 groupbox b=1 "Position"
    item 1121 static b=2 "&x"
    item 1017 edit b=3
    item 1122 static b=4 "&y"
    item 1018 edit b=5
    item 1123 static b=6 "&Breite"
    item 1008 edit b=7
    item 1124 static b=8 "&Höhe"
    item 1019 edit b=9
}

dialog LINEPAGE1 {
    style WS_CHILD
    place 0 0 230 120
    control 1120 QVXButton32 "Position" 7 7 216 60 style=BS_GROUPBOX name=itPositionGruppe
    control 1121 QVXStatic32 "&x" 14 22 40 8 name=itPosXText
    control 1017 QVXEdit32 "$L[5]$F%" 60 20 40 12 style=WS_TABSTOP|WS_BORDER name=itPosX
    control 1122 QVXStatic32 "&y" 120 22 40 8 name=itPosYText
    control 1018 QVXEdit32 "$L[5]$F%" 166 20 40 12 style=WS_TABSTOP|WS_BORDER name=itPosY
    control 1123 QVXStatic32 "&Breite" 14 42 40 8 name=itBreiteText
    control 1008 QVXEdit32 "$L[5]$F%" 60 40 40 12 style=WS_TABSTOP|WS_BORDER name=itBreite
    control 1124 QVXStatic32 "&Höhe" 120 42 40 8 name=itHoeheText
    control 1019 QVXEdit32 "$L[5]$F%" 166 40 40 12 style=WS_TABSTOP|WS_BORDER name=itHoehe
}

layout RECTPAGE1 {
    caption "Allgemein"
    kind page
    number 112
    word 112
    group 112
    item 1120 groupbox b=1 "Position"
    item 1121 static b=2 "&x"
    item 1017 edit b=3
    item 1122 static b=4 "&y"
    item 1018 edit b=5
    item 1123 static b=6 "&Breite"
    item 1008 edit b=7
    item 1124 static b=8 "&Höhe"
    item 1019 edit b=9
}

dialog RECTPAGE1 {
    style WS_CHILD
    place 0 0 230 120
    control 1120 QVXButton32 "Position" 7 7 216 60 style=BS_GROUPBOX name=itPositionGruppe
    control 1121 QVXStatic32 "&x" 14 22 40 8 name=itPosXText
    control 1017 QVXEdit32 "$L[5]$F%" 60 20 40 12 style=WS_TABSTOP|WS_BORDER name=itPosX
    control 1122 QVXStatic32 "&y" 120 22 40 8 name=itPosYText
    control 1018 QVXEdit32 "$L[5]$F%" 166 20 40 12 style=WS_TABSTOP|WS_BORDER name=itPosY
    control 1123 QVXStatic32 "&Breite" 14 42 40 8 name=itBreiteText
    control 1008 QVXEdit32 "$L[5]$F%" 60 40 40 12 style=WS_TABSTOP|WS_BORDER name=itBreite
    control 1124 QVXStatic32 "&Höhe" 120 42 40 8 name=itHoeheText
    control 1019 QVXEdit32 "$L[5]$F%" 166 40 40 12 style=WS_TABSTOP|WS_BORDER name=itHoehe
}

layout TXTPAGE1 {
    caption "Allgemein"
    kind page
    number 106
    word 106
    group 106
    item 1120 groupbox b=1 "Position"
    item 1121 static b=2 "&x"
    item 1017 edit b=3
    item 1122 static b=4 "&y"
    item 1018 edit b=5
    item 1123 static b=6 "&Breite"
    item 1008 edit b=7
    item 1124 static b=8 "&Höhe"
    item 1019 edit b=9
    item 1100 groupbox b=10 "Attribute"
    item 1010 radio b=11 "&Linksbündig"
    item 1012 radio b=12 "&Zentriert"
    item 1011 radio b=13 "&Rechtsbündig"
    item 1074 check b=14 "&Andere Felder am unteren Rand ausrichten"
    item 1075 check b=15 "Das Feld wirkt nicht auf die Größe einer Zeile"
    item 1125 static b=16 "Zeilen"
    item 1087 edit b=17
    item 1098 radio b=18 "Wenn &ja"
    item 1099 radio b=19 "Wenn &nein"
}

dialog TXTPAGE1 {
    style WS_CHILD
    place 0 0 230 150
    control 1120 QVXButton32 "Position" 7 7 216 60 style=BS_GROUPBOX name=itPositionGruppe
    control 1121 QVXStatic32 "&x" 14 22 40 8 name=itPosXText
    control 1017 QVXEdit32 "$L[5]$F%" 60 20 40 12 style=WS_TABSTOP|WS_BORDER name=itPosX
    control 1122 QVXStatic32 "&y" 120 22 40 8 name=itPosYText
    control 1018 QVXEdit32 "$L[5]$F%" 166 20 40 12 style=WS_TABSTOP|WS_BORDER name=itPosY
    control 1123 QVXStatic32 "&Breite" 14 42 40 8 name=itBreiteText
    control 1008 QVXEdit32 "$L[5]$F%" 60 40 40 12 style=WS_TABSTOP|WS_BORDER name=itBreite
    control 1124 QVXStatic32 "&Höhe" 120 42 40 8 name=itHoeheText
    control 1019 QVXEdit32 "$L[5]$F%" 166 40 40 12 style=WS_TABSTOP|WS_BORDER name=itHoehe
    control 1100 QVXButton32 "Attribute" 7 72 216 70 style=BS_GROUPBOX name=itAttributeGruppe
    control 1010 QVXButton32 "&Linksbündig" 14 86 90 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itLinksbuendig
    control 1012 QVXButton32 "&Zentriert" 14 100 90 10 style=BS_AUTORADIOBUTTON name=itZentriert
    control 1011 QVXButton32 "&Rechtsbündig" 14 114 90 10 style=BS_AUTORADIOBUTTON name=itRechtsbuendig
    control 1074 QVXButton32 "&Andere Felder am unteren Rand ausrichten" 14 86 200 10 \
        style=WS_TABSTOP|BS_AUTOCHECKBOX name=itUntererRand
    control 1075 QVXButton32 "Das Feld wirkt nicht auf die Größe einer Zeile" 14 100 200 10 \
        style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKeineZeilenhoehe
    control 1125 QVXStatic32 "Zeilen" 14 88 40 8 name=itBedingungZeilenText
    control 1087 QVXEdit32 "$L[3]$F%" 60 86 30 12 style=WS_TABSTOP|WS_BORDER name=itBedingungZeilen
    control 1098 QVXButton32 "Wenn &ja" 14 104 90 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itWennJa
    control 1099 QVXButton32 "Wenn &nein" 14 118 90 10 style=BS_AUTORADIOBUTTON name=itWennNein
}

# ------------------------------------------------------------ the other pages

layout GRPHPAGE2 {
    caption "Inhalt"
    kind page
    number 113
    word 113
    group 113
    item 1033 check b=1 "Platzhalter"
    item 1126 static b=2 "&Index"
    item 1034 edit b=3
    item 1053 static b=4
    item 1032 button b=5 "..."
}

dialog GRPHPAGE2 {
    style WS_CHILD
    place 0 0 230 120
    control 1033 QVXButton32 "Platzhalter" 14 12 90 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itPlatzhalter
    control 1126 QVXStatic32 "&Index" 120 13 40 8 name=itIndexText
    control 1034 QVXEdit32 "$L[3]$F%" 166 11 40 12 style=WS_TABSTOP|WS_BORDER name=itIndex
    control 1053 QVXStatic32 "" 14 34 170 20 name=itDateiname
    control 1032 QVXButton32 "..." 190 32 30 14 style=WS_TABSTOP name=itDateiWaehlen
}

layout LINEPAGE2 {
    caption "Einstellungen"
    kind page
    number 111
    word 111
    group 111
    item 1127 static b=1 "Linien&typ"
    item 1023 droplist b=2
    item 1128 static b=3 "&Stiftart"
    item 1024 droplist b=4
    item 1025 button b=5 "&Farbe"
    item 1028 static b=6
    item 1030 check b=7 "&Bis zum nächsten Block zeichen"
}

dialog LINEPAGE2 {
    style WS_CHILD
    place 0 0 230 120
    control 1127 QVXStatic32 "Linien&typ" 14 12 50 8 name=itLinientypText
    control 1023 QVXCombo32 "" 70 10 140 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLinientyp
    control 1128 QVXStatic32 "&Stiftart" 14 30 50 8 name=itStiftartText
    control 1024 QVXCombo32 "" 70 28 140 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itStiftart
    control 1025 QVXButton32 "&Farbe" 14 48 50 14 style=WS_TABSTOP name=itFarbe
    control 1028 QVXStatic32 "" 70 48 30 14 style=WS_BORDER name=itFarbMuster
    control 1030 QVXButton32 "&Bis zum nächsten Block zeichen" 14 72 190 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itBisNaechsterBlock
}

layout RECTPAGE2 {
    caption "Einstellungen"
    kind page
    number 110
    word 110
    group 110
    item 1127 static b=1 "Linien&typ"
    item 1023 droplist b=2
    item 1128 static b=3 "&Stiftart"
    item 1024 droplist b=4
    item 1031 button b=5 "Rahmenfarbe"
    item 1028 static b=6
    item 1032 button b=7 "&Füllfarbe"
    item 1029 static b=8
    item 1129 static b=9 "Füll&muster"
    item 1025 droplist b=10
    item 1030 check b=11 "&Bis zum nächsten Block zeichen"
}

dialog RECTPAGE2 {
    style WS_CHILD
    place 0 0 230 140
    control 1127 QVXStatic32 "Linien&typ" 14 12 50 8 name=itLinientypText
    control 1023 QVXCombo32 "" 70 10 140 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLinientyp
    control 1128 QVXStatic32 "&Stiftart" 14 30 50 8 name=itStiftartText
    control 1024 QVXCombo32 "" 70 28 140 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itStiftart
    control 1031 QVXButton32 "Rahmenfarbe" 14 48 60 14 style=WS_TABSTOP name=itRahmenfarbe
    control 1028 QVXStatic32 "" 80 48 24 14 style=WS_BORDER name=itFarbMuster
    control 1032 QVXButton32 "&Füllfarbe" 120 48 60 14 style=WS_TABSTOP name=itFuellfarbe
    control 1029 QVXStatic32 "" 186 48 24 14 style=WS_BORDER name=itFuellMuster
    control 1129 QVXStatic32 "Füll&muster" 14 72 50 8 name=itFuellmusterText
    control 1025 QVXCombo32 "" 70 70 140 100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itFuellmuster
    control 1030 QVXButton32 "&Bis zum nächsten Block zeichen" 14 94 190 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itBisNaechsterBlock
}

layout TXTPAGE2 {
    caption "Inhalt"
    kind page
    number 107
    word 107
    group 107
    item 1002 edit b=1
    item 1011 check b=2 "&Mehrzeilig"
    item 1015 check b=3 "&Negative Werte rot darstellen"
    item 1074 check b=4 "&Andere Felder am unteren Rand ausrichten"
    item 1075 check b=5 "Das Feld wirkt nicht auf die Größe einer Zeile"
    item 1070 static b=6 "&Barcode"
    item 1022 droplist b=7
    item 1069 check b=8 "&Prüfen"
    item 1106 check b=9 "ESC"
}

dialog TXTPAGE2 {
    style WS_CHILD
    place 0 0 230 150
    control 1002 QVXEdit32 "$L[999]" 14 10 206 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL name=itInhalt
    control 1011 QVXButton32 "&Mehrzeilig" 14 30 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itMehrzeilig
    control 1015 QVXButton32 "&Negative Werte rot darstellen" 14 44 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itNegativRot
    control 1074 QVXButton32 "&Andere Felder am unteren Rand ausrichten" 24 58 196 10 \
        style=WS_TABSTOP|BS_AUTOCHECKBOX name=itUntererRand
    control 1075 QVXButton32 "Das Feld wirkt nicht auf die Größe einer Zeile" 24 72 196 10 \
        style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKeineZeilenhoehe
    control 1070 QVXStatic32 "&Barcode" 14 94 40 8 name=itBarcodeText
    control 1022 QVXCombo32 "" 60 92 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBarcode
    control 1069 QVXButton32 "&Prüfen" 176 94 44 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itPruefen
    control 1106 QVXButton32 "ESC" 14 114 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itEsc
}

layout TXTPAGE3 {
    caption "Schriftart"
    kind page
    number 108
    word 108
    group 108
    item 1130 static b=1 "&Schriftart"
    item 1012 droplist b=2
    item 1013 button b=3 "Schriftartaus&wahl"
    item 1016 static b=4
    item 1043 check b=5 "&Fett"
    item 1044 check b=6 "&Kursiv"
    item 1041 check b=7 "&Unterstrichen"
    item 1042 check b=8 "&Proportional"
}

dialog TXTPAGE3 {
    style WS_CHILD
    place 0 0 230 130
    control 1130 QVXStatic32 "&Schriftart" 14 12 50 8 name=itSchriftartText
    control 1012 QVXCombo32 "" 70 10 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSchriftart
    control 1013 QVXButton32 "Schriftartaus&wahl" 14 30 80 14 style=WS_TABSTOP name=itSchriftartauswahl
    control 1016 QVXStatic32 "" 100 32 120 12 style=WS_BORDER name=itSchriftMuster
    control 1043 QVXButton32 "&Fett" 14 56 90 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itFett
    control 1044 QVXButton32 "&Kursiv" 14 70 90 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKursiv
    control 1041 QVXButton32 "&Unterstrichen" 14 84 90 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itUnterstrichen
    control 1042 QVXButton32 "&Proportional" 14 98 90 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itProportional
}

layout TXTPAGE4 {
    caption "Zusatzinfo"
    kind page
    number 163
    word 163
    group 163
    item 1131 static b=1 "&Typ"
    item 1082 droplist b=2
    item 1132 static b=3 "&VKS"
    item 1078 edit b=4
    item 1133 static b=5 "&NKS"
    item 1080 edit b=6
    item 1104 check b=7 "Nullunterdrückung"
    item 1105 check b=8 "Tausendpunkt"
}

dialog TXTPAGE4 {
    style WS_CHILD
    place 0 0 230 120
    control 1131 QVXStatic32 "&Typ" 14 12 40 8 name=itTypText
    control 1082 QVXCombo32 "" 60 10 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTyp
    control 1132 QVXStatic32 "&VKS" 14 32 40 8 name=itVksText
    control 1078 QVXEdit32 "$L[3]$F%" 60 30 30 12 style=WS_TABSTOP|WS_BORDER name=itVks
    control 1133 QVXStatic32 "&NKS" 110 32 40 8 name=itNksText
    control 1080 QVXEdit32 "$L[3]$F%" 156 30 30 12 style=WS_TABSTOP|WS_BORDER name=itNks
    control 1104 QVXButton32 "Nullunterdrückung" 14 54 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itNullunterdrueckung
    control 1105 QVXButton32 "Tausendpunkt" 14 68 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itTausendpunkt
}

# ---------------------------------------------------------------- test print

strings {
  32808 "&Druckvorschau..." name=sMenuDruckvorschau
  64141 "Anzahl" name=sAnzahl
}

layout TESTPRINT {
    caption "Druckvorschau"
    kind dialog
    number 147
    word 147
    group 147
    item 1134 static b=1 "&Kopf"
    item 1060 droplist b=2
    item 1135 static b=3 "Position &1"
    item 1061 droplist b=4
    item 1136 static b=5 "Anzahl:"
    item 1064 edit b=6
    item 1137 static b=7 "Position &2"
    item 1062 droplist b=8
    item 1138 static b=9 "Anzahl:"
    item 1067 edit b=10
    item 1139 static b=11 "Position &3"
    item 1065 droplist b=12
    item 1140 static b=13 "Anzahl:"
    item 1069 edit b=14
    item 1141 static b=15 "&Fuß"
    item 1063 droplist b=16
    item 1 button b=17 "OK"
    item 2 button b=18 "Abbrechen"
}

dialog TESTPRINT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 130
    caption "Druckvorschau"
    font "MS Sans Serif" 8
    control 1134 QVXStatic32 "&Kopf" 7 9 50 8 name=itTestKopfText
    control 1060 QVXCombo32 "" 60 7 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTestKopf
    control 1135 QVXStatic32 "Position &1" 7 27 50 8 name=itTestPosition1Text
    control 1061 QVXCombo32 "" 60 25 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTestPosition1
    control 1136 QVXStatic32 "Anzahl:" 186 27 30 8 name=itTestAnzahl1Text
    control 1064 QVXEdit32 "$L[4]$F%" 218 25 34 12 style=WS_TABSTOP|WS_BORDER name=itTestAnzahl1
    control 1137 QVXStatic32 "Position &2" 7 45 50 8 name=itTestPosition2Text
    control 1062 QVXCombo32 "" 60 43 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTestPosition2
    control 1138 QVXStatic32 "Anzahl:" 186 45 30 8 name=itTestAnzahl2Text
    control 1067 QVXEdit32 "$L[4]$F%" 218 43 34 12 style=WS_TABSTOP|WS_BORDER name=itTestAnzahl2
    control 1139 QVXStatic32 "Position &3" 7 63 50 8 name=itTestPosition3Text
    control 1065 QVXCombo32 "" 60 61 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTestPosition3
    control 1140 QVXStatic32 "Anzahl:" 186 63 30 8 name=itTestAnzahl3Text
    control 1069 QVXEdit32 "$L[4]$F%" 218 61 34 12 style=WS_TABSTOP|WS_BORDER name=itTestAnzahl3
    control 1141 QVXStatic32 "&Fuß" 7 81 50 8 name=itTestFussText
    control 1063 QVXCombo32 "" 60 79 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTestFuss
    control 1 QVXButton32 "OK" 146 108 50 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itTestOk
    control 2 QVXButton32 "Abbrechen" 202 108 50 14 style=WS_TABSTOP name=itTestAbbrechen
}

# ------------------------------------------- block, field, options and font

strings {
  61470 "Statusleiste" name=sLeisteStatusleiste
  61551 "Protokoll (Formulare) eingeschaltet." name=sProtokollEin
  61552 "Protokoll (Formulare) ausgeschaltet." name=sProtokollAus
  64142 "Blockeigenschaften" name=sBlockeigenschaften
  64143 "Feldeigenschaften" name=sFeldeigenschaftenDefinition
  64144 "Optionen" name=sOptionen
  64146 "Der Name darf höchstens %d Zeichen lang sein." name=sNameZuLang
}

layout BLOCKPAGE {
    caption "Allgemein"
    kind page
    number 158
    word 158
    group 158
    item 1142 static b=1 "&Typ"
    item 1082 droplist b=2
    item 1143 static b=3 "&Name"
    item 1089 edit b=4
    item 1092 static b=5 "&Id"
    item 1090 edit b=6
}

dialog BLOCKPAGE {
    style WS_CHILD
    place 0 0 230 80
    control 1142 QVXStatic32 "&Typ" 14 12 40 8 name=itBlockTypText
    control 1082 QVXCombo32 "" 60 10 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTyp
    control 1143 QVXStatic32 "&Name" 14 32 40 8 name=itBlockNameText
    control 1089 QVXEdit32 "$L[60]" 60 30 160 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL name=itBlockName
    control 1092 QVXStatic32 "&Id" 14 52 40 8 name=itBlockIdText
    control 1090 QVXEdit32 "$L[3]$F%" 60 50 40 12 style=WS_TABSTOP|WS_BORDER name=itBlockId
}

layout FIELDPAGE {
    caption "Allgemein"
    kind page
    number 102
    word 102
    group 102
    item 1144 static b=1 "&Typ"
    item 1082 droplist b=2
    item 1145 static b=3 "&Id"
    item 1075 edit b=4
    item 1146 static b=5 "&Name"
    item 1076 edit b=6
    item 1147 static b=7 "&Vorkommastellen"
    item 1078 edit b=8
    item 1148 static b=9 "&Nachkommastellen"
    item 1080 edit b=10
}

dialog FIELDPAGE {
    style WS_CHILD
    place 0 0 230 110
    control 1144 QVXStatic32 "&Typ" 14 12 70 8 name=itFeldTypText
    control 1082 QVXCombo32 "" 90 10 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTyp
    control 1145 QVXStatic32 "&Id" 14 32 70 8 name=itFeldIdText
    control 1075 QVXEdit32 "$L[4]$F%" 90 30 40 12 style=WS_TABSTOP|WS_BORDER name=itFeldId
    control 1146 QVXStatic32 "&Name" 14 52 70 8 name=itFeldNameText
    control 1076 QVXEdit32 "$L[60]" 90 50 130 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL name=itFeldName
    control 1147 QVXStatic32 "&Vorkommastellen" 14 72 70 8 name=itVorkommaText
    control 1078 QVXEdit32 "$L[3]$F%" 90 70 30 12 style=WS_TABSTOP|WS_BORDER name=itVks
    control 1148 QVXStatic32 "&Nachkommastellen" 14 92 70 8 name=itNachkommaText
    control 1080 QVXEdit32 "$L[3]$F%" 90 90 30 12 style=WS_TABSTOP|WS_BORDER name=itNks
}

layout OPTPAGE1 {
    caption "Symbolleisten"
    kind page
    number 115
    word 115
    group 115
    item 1150 check b=1 "Allgemein"
    item 1151 check b=2 "Bearbeiten"
    item 1152 check b=3 "Änderungen"
    item 1153 check b=4 "Variantenbaum"
    item 1154 check b=5 "Felderliste"
    item 1155 check b=6 "Statusleiste"
}

dialog OPTPAGE1 {
    style WS_CHILD
    place 0 0 240 130
    control 1150 QVXButton32 "Allgemein" 14 12 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itLeiste0
    control 1151 QVXButton32 "Bearbeiten" 14 26 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itLeiste1
    control 1152 QVXButton32 "Änderungen" 14 40 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itLeiste2
    control 1153 QVXButton32 "Variantenbaum" 14 54 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itLeiste3
    control 1154 QVXButton32 "Felderliste" 14 68 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itLeiste4
    control 1155 QVXButton32 "Statusleiste" 14 82 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itLeiste5
}

layout OPTPAGE2 {
    caption "Ansicht"
    kind page
    number 116
    word 116
    group 116
    item 1156 static b=1 "&Zoomfaktor"
    item 1049 droplist b=2
    item 1051 check b=3 "Raster &horizontal (mm)"
    item 1017 edit b=4
    item 1047 check b=5 "Raster &vertikal (mm)"
    item 1018 edit b=6
    item 1048 check b=7 "&an Raster ausrichten"
    item 1052 check b=8 "Z&eilenraster anzeigen"
    item 1050 check b=9 "Blöcke &synchronisieren "
}

dialog OPTPAGE2 {
    style WS_CHILD
    place 0 0 240 130
    control 1156 QVXStatic32 "&Zoomfaktor" 14 12 60 8 name=itZoomText
    control 1049 QVXCombo32 "" 80 10 60 100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itZoom
    control 1051 QVXButton32 "Raster &horizontal (mm)" 14 32 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itRasterH
    control 1017 QVXEdit32 "$L[2]$F%" 140 31 30 12 style=WS_TABSTOP|WS_BORDER name=itRasterHSchritt
    control 1047 QVXButton32 "Raster &vertikal (mm)" 14 48 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itRasterV
    control 1018 QVXEdit32 "$L[2]$F%" 140 47 30 12 style=WS_TABSTOP|WS_BORDER name=itRasterVSchritt
    control 1048 QVXButton32 "&an Raster ausrichten" 14 66 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itAnRaster
    control 1052 QVXButton32 "Z&eilenraster anzeigen" 14 80 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itZeilenraster
    control 1050 QVXButton32 "Blöcke &synchronisieren " 14 94 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSynchron
}

layout OPTPAGE3 {
    caption "Einstellungen"
    kind page
    number 154
    word 154
    group 154
    item 1058 check b=1 "&Text und Felder mit Hintergrund zeichnen"
    item 1059 check b=2 "Speichern ohne &Abfrage"
    item 1060 check b=3 "Schnellere &Formularauswahl (ohne Baum)"
    item 1068 check b=4 "Ä&nderungsprotokoll führen"
    item 1069 check b=5 "Einfügen an &Originalposition"
}

dialog OPTPAGE3 {
    style WS_CHILD
    place 0 0 240 130
    control 1058 QVXButton32 "&Text und Felder mit Hintergrund zeichnen" 14 12 210 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itHintergrund
    control 1059 QVXButton32 "Speichern ohne &Abfrage" 14 26 210 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOhneAbfrage
    control 1060 QVXButton32 "Schnellere &Formularauswahl (ohne Baum)" 14 40 210 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itOhneBaum
    control 1068 QVXButton32 "Ä&nderungsprotokoll führen" 14 54 210 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itProtokoll
    control 1069 QVXButton32 "Einfügen an &Originalposition" 14 68 210 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itOriginalposition
}

layout FONTCHOICE {
    caption "Schriftart"
    kind dialog
    number 146
    word 146
    group 146
    item 1157 static b=1 "&Schriftart"
    item 1012 droplist b=2
    item 1013 button b=3 "Schriftartaus&wahl"
    item 1016 static b=4
    item 1 button b=5 "OK"
    item 2 button b=6 "Abbrechen"
}

dialog FONTCHOICE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 80
    caption "Schriftart"
    font "MS Sans Serif" 8
    control 1157 QVXStatic32 "&Schriftart" 7 9 50 8 name=itFontwahlText
    control 1012 QVXCombo32 "" 60 7 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSchriftart
    control 1013 QVXButton32 "Schriftartaus&wahl" 7 27 80 14 style=WS_TABSTOP name=itSchriftartauswahl
    control 1016 QVXStatic32 "" 92 29 120 12 style=WS_BORDER name=itSchriftMuster
    control 1 QVXButton32 "OK" 106 58 50 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itFontOk
    control 2 QVXButton32 "Abbrechen" 162 58 50 14 style=WS_TABSTOP name=itFontAbbrechen
}
