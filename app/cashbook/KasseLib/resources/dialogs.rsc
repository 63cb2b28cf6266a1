# The small dialogs of the posting run: its counters, and the question what
# becomes of the unposted lines of a period whose journal is printed.

layout DLGINFO {
    caption "Buchungsinfo"
    kind dialog
    number 12830
    word 12830
    group 12830
    item 20608 static b=1
    item 20609 static b=2
    item 20610 static b=3
    item 20611 static b=4
    item 20612 static b=5
    item 1 button b=6 "OK"
}

dialog DLGINFO {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 92
    caption "Buchungsinfo"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "" 7 4 236 62 style=BS_GROUPBOX
    control 3001 QVXStatic32 "Gebucht" 14 14 70 8
    control 20608 QVXStatic32 "" 14 24 60 10 style=SS_RIGHT|WS_BORDER name=itInfoGebucht
    control 3002 QVXStatic32 "Aktualisiert" 92 14 70 8
    control 20609 QVXStatic32 "" 92 24 60 10 style=SS_RIGHT|WS_BORDER name=itInfoAktualisiert
    control 3003 QVXStatic32 "Gelöscht" 170 14 70 8
    control 20610 QVXStatic32 "" 170 24 60 10 style=SS_RIGHT|WS_BORDER name=itInfoGeloescht
    control 3004 QVXStatic32 "Verarbeitet" 14 40 70 8
    control 20611 QVXStatic32 "" 14 50 60 10 style=SS_RIGHT|WS_BORDER name=itInfoVerarbeitet
    control 3005 QVXStatic32 "Fehlerhaft" 170 40 70 8
    control 20612 QVXStatic32 "" 170 50 60 10 style=SS_RIGHT|WS_BORDER name=itInfoFehlerhaft
    control 1 QVXButton32 "OK" 185 72 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}

layout ASKBUCH {
    caption "Kassenbuch"
    kind dialog
    number 12831
    word 12831
    group 12831
    item 3003 static b=1
    item 3004 radio b=2 "Nicht gebuchte Zeilen in nächste Periode übertragen"
    item 3005 radio b=3 "Nicht gebuchte Zeilen löschen"
    item 1 button b=4 "OK"
    item 2 button b=5 "Abbrechen"
}

dialog ASKBUCH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 290 120
    caption "Kassenbuch"
    font "MS Sans Serif" 8
    control 3003 QVXStatic32 "" 7 7 276 44 name=itAskText
    control 3004 QVXButton32 "Nicht gebuchte Zeilen in nächste Periode übertragen" 7 58 276 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itAskUebertragen
    control 3005 QVXButton32 "Nicht gebuchte Zeilen löschen" 7 72 276 10 style=BS_AUTORADIOBUTTON name=itAskLoeschen
    control 1 QVXButton32 "OK" 163 98 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 225 98 58 14 style=WS_TABSTOP
}

strings {
  12831 "Kassenbuch" name=sKassenbuchTitel
  12832 "Kassabuch" name=sKassabuchTitel
}
