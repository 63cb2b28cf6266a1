# Orders of the web shop: the download window "OrderDownload" with its
# order list, the item list of one order ("ARTIKELDETAILS"), the download of
# one order by number ("DownloadOne"), and the messages of fetching, keeping
# and converting orders into customers and sales orders.

strings {
  3400 "Nicht vorhanden" name=sWoNichtVorhanden
  3401 "Beim Abrufen der Bestellungen ist ein unbekannter Fehler aufgetreten." name=sWoUnbekannterFehler
  3402 "Beim Parsen der Bestellungen ist ein Fehler aufgetreten." name=sWoParseFehler
  3403 "Die Bestellungen wurden erfolgreich übertragen." name=sWoErfolg
  3404 "Es konnten keine Bestellungen heruntergeladen werden!\nEs liegen z. Zt. keine neuen Bestellungen in Ihrem Shop vor." name=sWoKeineNeuen
  3405 "Es konnten keine Bestellungen heruntergeladen werden!\nDer Velka QVX Sellora, den Sie abonniert haben,\nberechtigt Sie leider nicht zum Herunterladen von Bestellungen aus dem Shop." name=sWoNichtBerechtigt
  3406 "Es konnten keine Bestellungen heruntergeladen werden!\nDie Nummer der ersten angeforderten Bestellung war nicht korrekt." name=sWoErsteFalsch
  3407 "Es konnten keine Bestellungen heruntergeladen werden!\nDie Nummer der letzten angeforderten Bestellung war nicht korrekt." name=sWoLetzteFalsch
  3408 "Es konnten keine Bestellungen heruntergeladen werden!\nIhre Velka QVX Sellora Version kann nicht zusammen\nmit dem von Ihnen benutzten Velka QVX Programm benutzt werden." name=sWoVersionFalsch
  3409 "Es konnten keine Bestellungen heruntergeladen werden!\nFolgender Fehler ist aufgetreten:\n%s" name=sWoAndererFehler
  3410 "Memo zu Bestellung %s" name=sWoMemoTitel
  3411 "Wollen Sie die markierten Bestellungen wirklich löschen?" name=sWoLoeschenFrage
  3412 "Die Bestellungen konnten nicht gelöscht werden." name=sWoNichtGeloescht
  3413 "Artikel zu Bestellung %s" name=sWoArtikelTitel
  3414 "Wollen Sie die markierten Artikel wirklich löschen?" name=sWoArtikelLoeschenFrage
  3415 "Die Artikel konnten nicht gelöscht werden." name=sWoArtikelNichtGeloescht
  3416 "Die Eingabe ist nicht vollständig!" name=sWoEingabeUnvollstaendig
  3417 "Die Bestellung '%s' konnte nicht gespeichert werden." name=sWoNichtGespeichert
  3418 "Die Bestellung '%s' kann nicht gespeichert werden,\nda die Währung '%s' im Programm nicht bekannt ist." name=sWoWaehrungUnbekannt
  3419 "Die Bestellung '%s' wurde bereits in den Auftrag %s übernommen und bleibt unverändert." name=sWoBereitsUebernommen
  3420 "Die Bestellnummer '%s' endet nicht auf eine laufende Nummer." name=sWoKeineLfdNr
  3421 "Ja" name=sWoJa
  3422 "Nein" name=sWoNein
  3423 "Netto" name=sWoNetto
  3424 "Brutto" name=sWoBrutto
  3425 "Antwort des Web-Shops öffnen" name=sWoDateiTitel
  3426 "Bestellungen (*.xml)|*.xml|Alle Dateien (*)|*|" name=sWoDateiFilter
  3427 "$R'OrderDownloadList'$SI$SO$SM$W[70'Bestellung'|83'ABF-Übergabe'|60'Auftrag'|70'Datum'|60'Zeit'|60'Kunde'|100'Name (Rechung)'|50'Firma (Rechung)'|100'Straße (Rechung)'|55'Zusatz (Rechung)'|45'PLZ (Rechung)'|100'Ort (Rechung)'|50'Bundesland (Rechung)'|50'Land (Rechung)'|100'Telefon (Rechung)'|100'Fax (Rechung)'|50'EMail (Rechung)'|100'Name (Lieferung)'|50'Firma (Lieferung)'|100'Straße (Lieferung)'|55'Zusatz (Lieferung)'|45'PLZ (Lieferung)'|100'Ort (Lieferung)'|50'Bundesland (Lieferung)'|50'Land (Lieferung)'|100'Telefon (Lieferung)'|100'Fax (Lieferung)'|50'EMail (Lieferung)'|60'Währung'|50'Preisart'|50'UStIdNr'|70'Versandart'|100'Versandkosten'|100'Versandkostensteuersatz'|100'Versandkostensteuer'|100'Versandkostensteuerschlüssel'|70'Zahlungsart'|70'BLZ'|100'Name der Bank'|100'Kontoinhaber'|70'Kontonummer'|100'Kreditkarte'|70'Kartennummer'|100'Eigentümer'|50'Gültig bis']" name=sWoListeFormat
  3428 "$R'OrderDownloadPos'$SI$SO$SM$W[95'Artikelnummer'|160'Artikelbezeichnung'|50'Menge'|50'Einheit'|50'Preis'|50'Rabatt'|50'Steuer'|69'Steuerschlüssel']" name=sWoArtikelFormat
  3430 "Der Kunde '%s' aus Bestellung '%s' unterscheidet sich in PLZ und/oder Telefonnummer von den im Kundenstamm hinterlegten Daten. Die Bestellung kann weiterverarbeitet werden, Sie sollten jedoch die Kundendaten der Bestellung auf Korrektheit prüfen.\n\nWeiterverarbeiten?" name=sWoKundeAbweichend
  3431 "Soll der Kunde '%s' zur Verarbeitung von Bestellung '%s' angelegt werden?\nAlternativ können Sie im Kundenstamm einen Kunden ihrer Wahl selektieren.\nBei der Auswahl eines Kunden aus dem Kundenstamm werden trotzdem die Anschriftsdaten aus der Bestellung übernommen.\n\nAnlegen (Ja), Selektieren (Nein), Abbrechen?" name=sWoKundeAnlegen
  3432 "Für den Kunden aus Bestellung '%s' konnte\ndas Land '%s' nicht eingetragen werden." name=sWoKundeLand
  3433 "Ein Anlegen des Kunden für Bestellung '%s' ist nicht möglich,\nda die Zahlungsart '%s' des WebShops\nkeine gültige Inkassoart im Programm ist.\nBitte passen Sie die Inkassoarten entsprechend an." name=sWoKundeInkasso
  3434 "Eine Anlegen des Kunden für Bestellung '%s' ist nicht möglich,\nda die Versandart '%s' des WebShops\nkeine gültige Versandart im Programm ist.\nBitte passen Sie die Versandarten entsprechend an." name=sWoKundeVersand
  3435 "Für die Bestellung '%s' konnte\ndas Land '%s' nicht eingetragen werden.\nBitte tragen Sie das Land in den Länderstammdaten entsprechend nach." name=sWoLand
  3436 "Eine Verarbeitung von Bestellung '%s' ist nicht möglich,\nda die Zahlungsart '%s' des WebShops\nkeine gültige Inkassoart im Programm ist.\nBitte passen Sie die Inkassoarten entsprechend an." name=sWoInkasso
  3437 "Eine Verarbeitung von Bestellung '%s' ist nicht möglich,\nda die Versandart '%s' des WebShops\nkeine gültige Versandart im Programm ist.\nBitte passen Sie die Versandarten entsprechend an." name=sWoVersand
  3438 "Eine Verarbeitung von Bestellung '%s' ist nicht möglich,\nda der Steuerschlüssel '%d' des WebShops\nnicht mit dem Steuerschlüssel '%d' im Programm übereinstimmt.\nBitte passen Sie die Steuerschlüssel entsprechend an." name=sWoSteuer
  3439 "Eine Verarbeitung von Bestellung '%s' ist nicht möglich,\nda Artikel '%s' nicht vorhanden ist." name=sWoArtikelFehlt
  3440 "Eine Verarbeitung von Bestellung '%s' ist nicht möglich,\nda der Steuerschlüssel '%d' des WebShops für Versandkosten\nnicht mit dem Steuerschlüssel '%d' im Programm übereinstimmt.\nBitte passen Sie die Steuerschlüssel entsprechend an." name=sWoSteuerVersand
  3441 "Versandart: " name=sWoVersandart
  3442 "Versandkosten" name=sWoVersandkosten
}

layout ORDERDOWNLOAD {
    caption "Bestellungen aus dem Web-Shop"
    kind dialog
    number 3400
    word 3400
    group 3400
    item 3000 static b=1 "Webshop:"
    item 3001 droplist b=2
    item 3002 listview b=3
    item 3003 button b=4 "&Aufträge erzeugen..."
    item 3004 button b=5 "$I9[2100]Bestellungen ab&rufen..."
    item 3005 button b=6 "&Einzelbest. abrufen..."
    item 3006 button b=7 "Artikel an&zeigen"
    item 3008 button b=8 "&Löschen"
    item 3007 button b=9 "$I9[88]&Memo..."
    item 2 button b=10 "Schliessen"
}

dialog ORDERDOWNLOAD {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 520 260
    caption "Bestellungen aus dem Web-Shop"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Webshop:" 7 9 40 8 name=itWoShopText
    control 3001 QVXCombo32 "" 50 7 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itWoShops
    control 3002 QVXListView32 "" 7 25 506 190 style=WS_TABSTOP|WS_BORDER name=itWoBestellungen
    control 3003 QVXButton32 "&Aufträge erzeugen..." 7 222 80 14 style=WS_TABSTOP name=itWoErzeugen
    control 3004 QVXButton32 "$I9[2100]Bestellungen ab&rufen..." 91 222 100 14 style=WS_TABSTOP name=itWoAbrufen
    control 3005 QVXButton32 "&Einzelbest. abrufen..." 195 222 80 14 style=WS_TABSTOP name=itWoEinzeln
    control 3006 QVXButton32 "Artikel an&zeigen" 279 222 70 14 style=WS_TABSTOP name=itWoArtikel
    control 3008 QVXButton32 "&Löschen" 353 222 50 14 style=WS_TABSTOP name=itWoLoeschen
    control 3007 QVXButton32 "$I9[88]&Memo..." 407 222 50 14 style=WS_TABSTOP name=itWoMemo
    control 2 QVXButton32 "Schliessen" 463 240 50 14 style=WS_TABSTOP
}

layout ARTIKELDETAILS {
    caption "Artikeldetails"
    kind dialog
    number 3401
    word 3400
    group 3400
    item 3009 listview b=1
    item 3008 button b=2 "&Löschen"
    item 2 button b=3 "Schliessen"
}

dialog ARTIKELDETAILS {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 420 180
    caption "Artikeldetails"
    font "MS Sans Serif" 8
    control 3009 QVXListView32 "" 7 7 406 146 style=WS_TABSTOP|WS_BORDER name=itWoPositionen
    control 3008 QVXButton32 "&Löschen" 303 160 50 14 style=WS_TABSTOP name=itWoPosLoeschen
    control 2 QVXButton32 "Schliessen" 363 160 50 14 style=WS_TABSTOP
}

layout DOWNLOADONE {
    caption "Bestellung nachträglich herunterladen"
    kind dialog
    number 3402
    word 3400
    group 3400
    item 3010 static b=1
    item 3011 static b=2
    item 3012 edit b=3
    item 1 button b=4 "Ok"
    item 2 button b=5 "Abbrechen"
}

dialog DOWNLOADONE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 120
    caption "Bestellung nachträglich herunterladen"
    font "MS Sans Serif" 8
    control 3010 QVXStatic32 "Geben Sie hier die Nummer einer Bestellung an, die Sie nachträglich herunterladen möchten. Dies können Sie dazu verwenden, um Bestellungen, die nicht gespeichert werden konnten, nach Behebung des Fehlers erneut zu laden." 7 7 246 40
    control 3011 QVXStatic32 "Verwenden Sie diese Funktion nur im Ausnahmefall, normalerweise sollten alle Bestellungen mit 'Bestellungen abrufen' geladen werden." 7 50 246 26
    control 3012 QVXEdit32 "$L[17]" 7 80 120 12 style=WS_TABSTOP|WS_BORDER name=itWoNummer
    control 1 QVXButton32 "Ok" 137 100 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 197 100 56 14 style=WS_TABSTOP
}
