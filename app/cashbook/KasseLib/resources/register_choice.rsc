# The selection dialog of the cash registers.

layout LSKASSEN {
    caption "Kassenauswahl"
    kind dialog
    number 12291
    word 12291
    group 12291
    item 3003 list b=1
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog LSKASSEN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 130
    caption "Kassenauswahl"
    font "MS Sans Serif" 8
    control 3003 QVXList32 "$H$T[110;170]Kasse;Konto;Währung" 7 7 246 96 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itKassenListe
    control 1 QVXButton32 "OK" 133 110 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 195 110 58 14 style=WS_TABSTOP
}
