# The preview of a payment run: the single payments it would execute with
# recipient, amount, purpose text and items, their count and sum, and the
# run's protocol.

layout VORSCHAU {
    caption "Vorschau"
    kind dialog
    number 5720
    word 5720
    group 5720
    item 3000 static b=1
    item 3002 static b=2
    item 3004 static b=3
    item 3006 treeview b=4
    item 3008 richedit b=5
    item 1 button b=6 "OK"
}

dialog VORSCHAU {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 360 260
    caption "Vorschau"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Zahlungsart:" 7 7 100 8
    control 3000 QVXStatic32 "" 110 7 243 8 name=itVorschauZArt
    control 3003 QVXStatic32 "Anzahl Transaktionen:" 7 19 100 8
    control 3002 QVXStatic32 "" 110 19 50 8 name=itVorschauAnzahl
    control 3005 QVXStatic32 "Summe Transaktionen:" 165 19 100 8
    control 3004 QVXStatic32 "" 268 19 85 8 name=itVorschauSumme
    control 3006 QVXTreeView32 "" 7 32 346 130 style=WS_TABSTOP|WS_BORDER name=itVorschauBaum
    control 3007 QVXStatic32 "Protokoll:" 7 166 80 8
    control 3008 QVXRichEdit32 "" 7 176 346 58 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|ES_READONLY name=itVorschauProtokoll
    control 1 QVXButton32 "OK" 295 240 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}
