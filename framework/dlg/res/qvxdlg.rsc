# Resources of the dialog engine (library "QVXDlg"): its own dialogs and
# texts.

strings {
    1 "Auswahl"
    2 "Liste bearbeiten"
    3 "Der Eintrag ist zu lang: höchstens %d Zeichen."
    4 "von"
    5 "bis"
    6 "Der Datensatz wurde geändert.\nSollen die Änderungen verworfen werden?"
}

# Selection of a range of records: the sort key, from and to values of the
# key's fields (up to four), print or export.
layout AUSWAHL {
    caption "Auswahl"
    kind dialog
    number 1
    word 1
    group 1
    item 100 static b=1 "Sortierung:"
    item 101 droplist b=2
    item 102 static b=3 "von"
    item 103 static b=4 "bis"
    item 110 static b=5
    item 111 static b=6
    item 112 static b=7
    item 113 static b=8
    item 120 edit b=9
    item 121 edit b=10
    item 122 edit b=11
    item 123 edit b=12
    item 130 edit b=13
    item 131 edit b=14
    item 132 edit b=15
    item 133 edit b=16
    item 1 button b=17 "&Drucken"
    item 3 button b=18 "&Exportieren..."
    item 2 button b=19 "Abbrechen"
}

dialog AUSWAHL {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 130
    caption "Auswahl"
    font "MS Sans Serif" 8
    control 100 QVXStatic32 "Sortierung:" 7 9 60 8
    control 101 QVXCombo32 "" 70 7 180 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 102 QVXStatic32 "von" 70 26 80 8
    control 103 QVXStatic32 "bis" 160 26 80 8
    control 110 QVXStatic32 "" 7 38 60 8
    control 120 QVXEdit32 "" 70 36 85 12 style=WS_TABSTOP|WS_BORDER
    control 130 QVXEdit32 "" 160 36 85 12 style=WS_TABSTOP|WS_BORDER
    control 111 QVXStatic32 "" 7 53 60 8
    control 121 QVXEdit32 "" 70 51 85 12 style=WS_TABSTOP|WS_BORDER
    control 131 QVXEdit32 "" 160 51 85 12 style=WS_TABSTOP|WS_BORDER
    control 112 QVXStatic32 "" 7 68 60 8
    control 122 QVXEdit32 "" 70 66 85 12 style=WS_TABSTOP|WS_BORDER
    control 132 QVXEdit32 "" 160 66 85 12 style=WS_TABSTOP|WS_BORDER
    control 113 QVXStatic32 "" 7 83 60 8
    control 123 QVXEdit32 "" 70 81 85 12 style=WS_TABSTOP|WS_BORDER
    control 133 QVXEdit32 "" 160 81 85 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "&Drucken" 70 108 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3 QVXButton32 "&Exportieren..." 130 108 60 14 style=WS_TABSTOP
    control 2 QVXButton32 "Abbrechen" 195 108 55 14 style=WS_TABSTOP
}

# Editing the entries of a self-learning combo box.
layout LERNLISTE {
    caption "Liste bearbeiten"
    kind dialog
    number 2
    word 2
    group 1
    item 100 list b=20
    item 101 button b=21 "&Löschen"
    item 1 button b=22 "OK"
    item 2 button b=23 "Abbrechen"
}

dialog LERNLISTE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 180 140
    caption "Liste bearbeiten"
    font "MS Sans Serif" 8
    control 100 QVXList32 "" 7 7 110 126 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
    control 101 QVXButton32 "&Löschen" 123 7 50 14 style=WS_TABSTOP
    control 1 QVXButton32 "OK" 123 101 50 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 123 119 50 14 style=WS_TABSTOP
}
