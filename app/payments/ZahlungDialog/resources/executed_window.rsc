# The window of the executed payments beside the statement reconciliation.

strings {
  11130 "Wollen Sie diese Zeile wirklich löschen?" name=sGezahltLoeschen
  11131 "Der Zahlungslauf konnte nicht gelöscht werden." name=sGezahltNichtGeloescht
}

layout GEZAHLT {
    caption "Gezahlt"
    kind dialog
    number 11112
    word 11112
    group 11112
    item 3000 check b=1 "&Nur unabgeglichene Vorgänge anzeigen"
    item 3004 static b=2
    item 3006 edit b=3
    item 3008 edit b=4
    item 3003 treeview b=5
    item 3001 button b=6 "&Löschen"
    item 3002 button b=7 "Ü&bernehmen"
    item 2 button b=8 "Schließen"
}

dialog GEZAHLT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|WS_THICKFRAME
    place 0 0 300 230
    caption "Gezahlt"
    font "MS Sans Serif" 8
    control 3004 QVXStatic32 "" 7 6 286 8 name=itGezahltBank
    control 3005 QVXStatic32 "von:" 7 21 20 8
    control 3006 QVXEdit32 "$FD" 30 19 60 12 style=WS_TABSTOP|WS_BORDER name=itGezahltVon
    control 3007 QVXStatic32 "bis:" 100 21 20 8
    control 3008 QVXEdit32 "$FD" 123 19 60 12 style=WS_TABSTOP|WS_BORDER name=itGezahltBis
    control 3000 QVXButton32 "&Nur unabgeglichene Vorgänge anzeigen" 7 36 286 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itGezahltNurOffene
    control 3003 QVXTreeView32 "" 7 50 286 152 style=WS_TABSTOP|WS_BORDER|0x27 name=itGezahltBaum
    control 3001 QVXButton32 "&Löschen" 7 210 60 14 style=WS_TABSTOP name=itGezahltLoeschen
    control 3002 QVXButton32 "Ü&bernehmen" 170 210 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itGezahltUebernehmen
    control 2 QVXButton32 "Schließen" 235 210 58 14 style=WS_TABSTOP
}
