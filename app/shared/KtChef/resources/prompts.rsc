# The selection prompts of the items: the list to choose an order document
# and the dialog that asks for an article group.

browse Auftrag {
    title "den;Auftrag;Auftrag auswählen"
    help 3750
    table "*ABFDok" key=33792
    columns 16132 16137 16141 16142
}

browse Bestell {
    title "die;Bestellung;Bestellung auswählen"
    help 3755
    table "*BestDok" key=33796
    columns 17795 17798 17801 17802
}

layout AGR {
    caption "Artikelgruppe"
    kind dialog
    number 3002
    word 3002
    group 3002
    item 3002 groupbox b=1
    item 3001 static b=2 "Artikelgruppe"
    item 3000 combo b=3
    item 1 button b=4 "OK"
    item 2 button b=5 "Abbrechen"
}

dialog AGR {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 200 70
    caption "Artikelgruppe"
    font "MS Sans Serif" 8
    control 3002 QVXButton32 "" 7 4 186 36 style=BS_GROUPBOX
    control 3001 QVXStatic32 "Artikelgruppe" 14 18 60 8
    control 3000 QVXCombo32 "" 80 16 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN name=itArtGruppe
    control 1 QVXButton32 "OK" 84 48 52 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 141 48 52 14 style=WS_TABSTOP
}
