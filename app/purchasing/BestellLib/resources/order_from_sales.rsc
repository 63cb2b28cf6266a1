# A purchase order from a sales order, and the dialog "CreateArtLief" that
# links an article to a supplier.

strings {
  14450 "Fehler bei der Initialisierung." name=sAuftragInitFehler
  14451 "Keine Bestellung erzeugt.\n\n%d Position(en) sind vom Lieferanten %s nicht lieferbar." name=sAuftragKeineBestellung
  14452 "Bestellung wurde erzeugt.\n\n%d Position(en) eingefügt.\nAlle Positionen lieferbar" name=sAuftragAlleLieferbar
  14453 "Bestellung wurde erzeugt.\n\n%d Position(en) eingefügt.\n%d Position(en) sind vom Lieferanten %s nicht lieferbar." name=sAuftragTeilsLieferbar
  14454 "Die im Auftrag angegebene Menge (%s) für Artikel\n%s\nist kleiner als die Mindestbestellmenge des Lieferanten (%s).\nSoll die Mindestmenge bestellt werden?" name=sAuftragUnterMinimum
  14455 "$CUnter der Bestellnummer %s $Cist dem Lieferanten %s $ckein Artikel zugeordnet.$CVerbindung anlegen ?" name=sLiefArtOhneArtikel
  14456 "$CArtikel %s ist $Cdem Lieferanten %s nicht zugeordnet.$CVerbindung anlegen ?" name=sLiefArtNichtZugeordnet
  14457 "Bestelldaten Lieferant " name=sLiefArtTitel
  14458 "Bestellnummer und Artikelnummer müssen angegeben werden!" name=sLiefArtNummernFehlen
  14459 "Artikelnummer nicht vorhanden!" name=sLiefArtArtikelFehlt
  14460 "Fehler beim Speichern der Bestellinformationen!" name=sLiefArtSpeicherFehler
  14461 "EK-Preis" name=sLiefArtPreis
}

layout CREATEARTLIEF {
    caption "Bestellnummer anlegen"
    kind dialog
    number 2102
    word 2102
    group 2102
    item 14848 field-own "*ArtLief"
    item 14850 field-own "*ArtLief"
    item 14856 field-own "*ArtLief"
    item 14857 field-own "*ArtLief"
    item 14852 field-own "*ArtLief"
    item 14858 field-own "*ArtLief"
    item 3003 static b=1
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog CREATEARTLIEF {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 110
    caption "Bestellnummer anlegen"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Artikelnummer" 7 9 100 8
    control 14848 QVXEdit32 "" 110 7 160 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "Bestellnummer" 7 25 100 8
    control 14850 QVXEdit32 "" 110 23 160 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "EK-Preis" 7 41 100 8 name=itLiefArtPreisTitel
    control 14856 QVXEdit32 "" 110 39 76 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "Datum EK-Preis" 7 57 100 8
    control 14857 QVXEdit32 "" 110 55 76 12 style=WS_TABSTOP|WS_BORDER
    control 3005 QVXStatic32 "Mindestbestellmenge" 7 73 100 8
    control 14852 QVXEdit32 "" 110 71 76 12 style=WS_TABSTOP|WS_BORDER
    control 3006 QVXStatic32 "Artikel-Rabatt" 190 73 50 8
    control 14858 QVXEdit32 "" 240 71 30 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "OK" 154 90 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 214 90 56 14 style=WS_TABSTOP
}
