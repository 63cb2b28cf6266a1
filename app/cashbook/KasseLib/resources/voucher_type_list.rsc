# The voucher-type list and its edit page.

strings {
  12234 "Kassenbelege nach Nummern sortiert" name=sBelegeNachNummern
  12236 "Kassenbelegstamm" name=sBelegeListe
  12237 "Fehler beim Drucken der Buchungsbelege !" name=sBelegeDruckFehler
}

browse BELEGBROWSER {
    title "die;Belegart;Belegarten"
    table "$sBelArt" key=19456
    columns 19456 19457 19459 19460 19461 19462
}

layout BELEGE {
    caption "Belegdaten"
    kind page
    number 1
    word 12225
    group 12225
    item 19456 field-own "$sBelArt"
    item 19457 field-own "$sBelArt"
    item 19458 field-own "$sBelArt"
    item 19459 field-own "$sBelArt"
    item 19460 field-own "$sBelArt"
    item 19461 field-own "$sBelArt"
    item 19462 field-own "$sBelArt"
}

dialog BELEGE {
    style WS_CHILD
    place 0 0 280 130
    control 3000 QVXStatic32 "Belegart Nr.:" 7 9 80 8
    control 19456 QVXEdit32 "" 95 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXStatic32 "Bezeichnung:" 7 25 80 8
    control 19457 QVXEdit32 "" 95 23 178 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "Buchungstext:" 7 41 80 8
    control 19458 QVXEdit32 "" 95 39 178 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "Gegenkonto:" 7 57 80 8
    control 19459 QVXEdit32 "" 95 55 70 12 style=WS_TABSTOP|WS_BORDER
    control 3007 QVXStatic32 "" 170 57 103 8 name=itBelegKontoName
    control 3004 QVXStatic32 "Kassenbewegung:" 7 73 80 8
    control 19460 QVXCombo32 "" 95 71 90 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3005 QVXStatic32 "Steuerart:" 7 89 80 8
    control 19461 QVXCombo32 "" 95 87 90 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3006 QVXStatic32 "Steuerschlüssel:" 7 105 80 8
    control 19462 QVXEdit32 "" 95 103 40 12 style=WS_TABSTOP|WS_BORDER
}
