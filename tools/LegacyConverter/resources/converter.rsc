# LegacyConverter: its main dialog, the choice of the shared tables and the
# about box.

strings {
  101 "Inf&o über LegacyConverter..."
}

layout CONVERTER {
    caption "Datenkonvertierung"
    kind dialog
    number 102
    word 101
    group 101
    item 1008 radio b=1
    item 1009 radio b=2
    item 1000 combo b=3
    item 1001 edit b=4
    item 1007 button b=5 "?"
    item 1010 check b=6
    item 1015 static b=7
    item 1005 combo b=8
    item 1002 check b=9
    item 1003 button b=10 "Konvertierungs&protokoll einsehen"
    item 1006 static b=11
    item 1 button b=12 "OK"
    item 2 button b=13 "Schließen"
}

dialog CONVERTER {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 200
    caption "Datenkonvertierung"
    font "MS Sans Serif" 8
    control 1008 QVXButton32 "&Allgemeine Daten übernehmen" 7 7 140 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
    control 1009 QVXButton32 "&Mandantendaten übernehmen" 150 7 140 10 style=BS_AUTORADIOBUTTON
    control 3000 QVXStatic32 "Aus&gangsverzeichnis :" 7 24 90 8
    control 1000 QVXCombo32 "" 100 22 193 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN|WS_GROUP
    control 3001 QVXStatic32 "&Zieldatei " 7 40 90 8
    control 1001 QVXEdit32 "" 100 38 170 12 style=WS_TABSTOP|WS_BORDER
    control 1007 QVXButton32 "?" 275 38 18 12 style=WS_TABSTOP
    control 1010 QVXButton32 "&Formulare mitkonvertieren" 7 56 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 1015 QVXStatic32 "FRF - A&usgangsverzeichnis" 7 72 90 8
    control 1005 QVXCombo32 "" 100 70 193 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 1002 QVXButton32 "&Konvertierung mit Datenkopie durchführen" 7 88 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 1003 QVXButton32 "Konvertierungs&protokoll einsehen" 7 104 140 14 style=WS_TABSTOP
    control 1006 QVXStatic32 "" 7 124 286 8
    control 1004 QVXProgress32 "" 7 136 286 10
    control 1 QVXButton32 "OK" 176 178 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Schließen" 237 178 56 14 style=WS_TABSTOP
}

layout SHAREDTABLES {
    caption "Mandantenübergreifende Daten"
    kind dialog
    number 129
    word 101
    group 101
    item 1011 check b=1
    item 1012 check b=2
    item 1013 check b=3
    item 1014 check b=4
    item 1 button b=5 "OK"
    item 2 button b=6 "Abbrechen"
}

dialog SHAREDTABLES {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 180 100
    caption "Mandantenübergreifende Daten"
    font "MS Sans Serif" 8
    control 1011 QVXButton32 "&Postleitzahlen" 7 7 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 1012 QVXButton32 "&Banken" 7 21 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 1013 QVXButton32 "&Länder" 7 35 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 1014 QVXButton32 "&Anreden / z.Hd. - Texte" 7 49 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 1 QVXButton32 "OK" 56 78 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 117 78 56 14 style=WS_TABSTOP
}
