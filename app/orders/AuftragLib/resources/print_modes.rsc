# Printing a document by mode: the job titles, the messages of a final
# print and the dialog that takes the approval number of a web-shop card
# payment.

strings {
  2700 "Vorgang %s" name=sVorgangDruckTitel
  2701 "$cEndgültiger Ausdruck nicht möglich,\n$cda die Rechnungsnummer nicht gesetzt werden konnte." name=sDruckOhneRechnungsnummer
  2702 "Der Kunde mit der Nummer %s wurde nicht gefunden!\n Es kann keine Buchung durchgeführt werden." name=sDruckKundeFehlt
  2703 "Vorgang %s buchen?\n\n(Bitte bestätigen Sie erst mit Ja, wenn der Ausdruck erfolgreich war.)" name=sDruckVorgangBuchen
  2704 "Vorgang %s verarbeiten?\nEs erfolgt keine anschließende Buchung!" name=sDruckVorgangVerarbeiten
  2705 "Überweisung" name=sUeberweisungTitel
  2706 "ESR-Vordruck" name=sEsrVordruckTitel
}

layout INPUTKREDITGENNR {
    caption "Kreditkartenzahlung"
    kind dialog
    number 2700
    word 2700
    group 2700
    item 3000 static b=1
    item 3001 edit b=2
    item 1 button b=3 "OK"
    item 2 button b=4 "Abbrechen"
}

dialog INPUTKREDITGENNR {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 66
    caption "Kreditkartenzahlung"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Genehmigungsnummer der Kreditkartenzahlung:" 7 8 236 8 name=itKgnHinweis
    control 3001 QVXEdit32 "" 7 20 236 12 style=WS_TABSTOP|WS_BORDER name=itKgnNummer
    control 1 QVXButton32 "OK" 127 46 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 187 46 56 14 style=WS_TABSTOP
}
