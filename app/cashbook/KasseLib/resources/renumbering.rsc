# The renumbering dialog: the first voucher number of the new numbering.

dictionary part=3 {
    record $tKbReNum 159 {
        field tDlgRenumberBelegNr text[21] mask="$L[20]" caption="erste Belegnummer"
    }
}

layout DLGRENUM {
    caption "Neu numerieren"
    kind dialog
    number 12288
    word 12288
    group 12288
    item 3000 groupbox b=3 "Einstellungen"
    item 20352 field-own "$tKbReNum"
    item 1 button b=1 "OK"
    item 2 button b=2 "Abbrechen"
}

dialog DLGRENUM {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 230 62
    caption "Neu numerieren"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Einstellungen" 7 4 216 32 style=BS_GROUPBOX
    control 3001 QVXStatic32 "erste Belegnummer" 14 18 80 8
    control 20352 QVXEdit32 "" 100 16 110 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "OK" 103 42 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 165 42 58 14 style=WS_TABSTOP
}
