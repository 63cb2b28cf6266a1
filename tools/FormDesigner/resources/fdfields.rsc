# The designer's field definitions, their print and the frame's services.
strings {
  61554 "Feld löschen" name=sUndoFeldLoeschen
  61555 "Neues Feld" name=sNeuesFeld
  63023 "Felddefinitionen" name=sFelddefinitionen
  # The data types of fields (63024 to 63029) are the property pages'.
}

# The choice of the installed application whose forms are edited.
layout APPCHOICE {
    caption "Varerizodivazozod"
    kind dialog
    number 152
    word 152
    group 152
    item 1000 static b=1
    item 1001 list b=2
    item 1 button b=3 "OK"
    item 2 button b=4 "Abbrechen"
}

dialog APPCHOICE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 186
    caption "Varerizodivazozod"
    font "MS Sans Serif" 8
    control 1000 QVXStatic32 "Der Velka QVX Varerizodivazozod hat auf Ihrem Rechner\nfolgende Applikationen gefunden.\n\nBitte wählen Sie aus, welche Formulare Sie bearbeiten möchten." \
        7 7 266 52 name=itAppChoiceText
    control 1001 QVXList32 "$H$T[200]Name" 7 62 266 96 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itAppChoiceList
    control 1 QVXButton32 "OK" 162 166 52 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itAppChoiceOk
    control 2 QVXButton32 "Abbrechen" 221 166 52 14 style=WS_TABSTOP name=itAppChoiceCancel
}
