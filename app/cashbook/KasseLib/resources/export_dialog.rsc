# The export dialog of the cash book: the fiscal year and the period range
# to write, all lines or only those not yet exported.

dictionary part=2 {
    record $tKbExport 165 {
        field KbExpJahr long caption="Kassenbuchjahr"
        field KbExpVon long caption="von"
        field KbExpBis long caption="bis"
    }
}

strings {
  12286 "Kassabuch Export" name=sKassaExportTitel
  12287 "Kassabuchjahr" name=sKassaJahr
}

layout KASSENEXPORT {
    caption "Kassenbuch Export"
    kind dialog
    number 12243
    word 12243
    group 12243
    item 3002 groupbox b=4 "Einstellungen"
    item 3003 groupbox b=5 "Bereich"
    item 21120 field-own "$tKbExport"
    item 21121 field-own "$tKbExport"
    item 21122 field-own "$tKbExport"
    item 3000 button b=1 "&Alle"
    item 3001 button b=2 "Noch nicht &exportierte"
    item 2 button b=3 "Abbrechen"
}

dialog KASSENEXPORT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 270 104
    caption "Kassenbuch Export"
    font "MS Sans Serif" 8
    control 3002 QVXButton32 "Einstellungen" 7 4 256 30 style=BS_GROUPBOX
    control 3004 QVXStatic32 "Kassenbuchjahr" 14 16 90 8 name=itExportJahrText
    control 21120 QVXEdit32 "" 110 14 40 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXButton32 "Bereich" 7 38 256 38 style=BS_GROUPBOX
    control 3005 QVXStatic32 "Periode" 14 52 50 8
    control 3006 QVXStatic32 "von" 70 52 20 8
    control 21121 QVXEdit32 "" 94 50 30 12 style=WS_TABSTOP|WS_BORDER
    control 3007 QVXStatic32 "bis" 134 52 20 8
    control 21122 QVXEdit32 "" 158 50 30 12 style=WS_TABSTOP|WS_BORDER
    control 3000 QVXButton32 "&Alle" 7 84 58 14 style=WS_TABSTOP
    control 3001 QVXButton32 "Noch nicht &exportierte" 70 84 110 14 style=WS_TABSTOP
    control 2 QVXButton32 "Abbrechen" 205 84 58 14 style=WS_TABSTOP
}
