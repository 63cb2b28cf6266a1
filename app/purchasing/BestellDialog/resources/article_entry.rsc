# The article entry of purchasing positions: its messages, the status-bar
# texts of a row's stock figures and the choice between order number and
# article number for the look-up.

strings {
  14606 "Bestand: " name=sBestand
  14607 "Minimal: " name=sMinimal
  14615 "Artikelnummer nicht vorhanden!" name=sArtikelFehlt
  14623 "Die Bestellmenge unterschreitet das Bestellminimum.$CSoll die Mindestbestellmenge eingesetzt werden ?" name=sUnterBestellminimum
  14624 "Maximal: " name=sMaximal
  14627 "(ohne Lagerführung)" name=sOhneLagerfuehrung
  14640 "Artikel %s ist nicht in der Inventurliste vorhanden!" name=sNichtInInventurliste
  14656 "Das Bestandsmaximum wird überschritten!" name=sBestandsmaximum
}

layout BestOrArtNr {
    caption "Artikelauswahl"
    kind dialog
    number 14
    word 7715
    group 7715
    item 3001 radio b=1 "&Bestellnummer"
    item 3002 radio b=2 "&Artikelnummer"
    item 1 button b=3 "OK"
    item 2 button b=4 "Abbrechen"
}

dialog BestOrArtNr {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 170 80
    caption "Artikelauswahl"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Artikel auswählen nach..." 7 7 156 8
    control 3001 QVXButton32 "&Bestellnummer" 14 21 140 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itNachBestellnummer
    control 3002 QVXButton32 "&Artikelnummer" 14 35 140 10 style=BS_AUTORADIOBUTTON name=itNachArtikelnummer
    control 1 QVXButton32 "OK" 41 58 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 107 58 56 14 style=WS_TABSTOP
}
