# The web-shop catalogue editor (dialog "CatalogUpload") and the messages
# of the catalogue upload.

strings {
  8600 "Online-Katalogangebot bearbeiten" name=sKatTitel
  8601 "Neuer Katalog" name=sKatNeuerKatalog
  8602 "Neue Kategorie" name=sKatNeueKategorie
  8603 "Nicht vorhanden" name=sKatKeinShop
  8604 "Netto" name=sKatNetto
  8605 "Brutto" name=sKatBrutto
  8606 "Soll der selektierte Katalog und sein kompletter Produktbaum wirklich gelöscht werden?" name=sKatLoeschenFrage
  8607 "Die Katalogdaten konnten nicht gelöscht werden." name=sKatNichtGeloescht
  8608 "Es sind nur maximal 10 Ebenen möglich." name=sKatZehnEbenen
  8609 "Soll das markierte Element und sein kompletter Unterbaum wirklich gelöscht werden?" name=sKatElementLoeschenFrage
  8610 "Die Katalogdaten konnten nicht gespeichert werden." name=sKatNichtGespeichert
  8611 "Katalogdaten erfolgreich gespeichert." name=sKatGespeichert
  8612 "Die Baumstruktur wurde geändert. Speichern?" name=sKatSpeichernFrage
  8613 "Die globalen Katalogdaten konnten nicht gespeichert werden." name=sKatListeNichtGespeichert
  8614 "Die Online-Dienste stehen nicht zur Verfügung." name=sKatKeineOnlineDienste
  8620 "Der Katalog wurde erfolgreich übertragen." name=sKatUebertragen
  8621 "Es wurden zu viele Artikel übertragen." name=sKatZuVieleArtikel
  8622 "Die Überprüfung anhand der DTD ist fehlgeschlagen." name=sKatDTDFehler
  8623 "Der Katalog konnte nicht übertragen werden!\nFolgender Fehler ist aufgetreten:\n%s" name=sKatNichtUebertragen
  8624 "In Ihrem Katalog sind %d verschiedene Artikel vorhanden.\nIhr Shop kann jedoch nur %d Artikel aufnehmen.\nBitte entfernen Sie Artikel aus dem Katalog\noder richten Sie einen größeren Shop ein." name=sKatKapazitaet
  8625 "Ihr Katalog muß mindestens einen Artikel beinhalten." name=sKatLeer
  8626 "Der Katalog konnte nicht erzeugt werden." name=sKatNichtErzeugt
  8627 "Das Bild zu Artikel %s ist größer als 50 KB und kann nicht übertragen werden." name=sKatBildZuGross
}

layout CATALOGUPLOAD {
    caption "Online-Katalogangebot bearbeiten"
    kind dialog
    number 8600
    word 8600
    group 8600
    item 3020 droplist b=1
    item 3021 droplist b=2
    item 3022 droplist b=3
    item 3023 edit b=4
    item 3024 droplist b=5
    item 3025 droplist b=6
    item 3000 check b=7 "&Bilder immer übertragen"
    item 3001 treeview b=8
    item 3003 edit b=9
    item 3004 button b=10 "Neuer &Katalog"
    item 3005 button b=11 "Katalog l&öschen"
    item 3006 button b=12 "&Neuer Ast"
    item 3007 button b=13 "&Artikel hinzufügen"
    item 3008 button b=14 "&Löschen"
    item 3009 button b=15 "Katalog &übertragen..."
    item 3010 button b=16 "&Speichern"
    item 2 button b=17 "Schliessen"
}

dialog CATALOGUPLOAD {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 420 290
    caption "Online-Katalogangebot bearbeiten"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Katalog" 7 7 130 8
    control 3031 QVXStatic32 "Webshop" 142 7 130 8
    control 3032 QVXStatic32 "Preisgruppe" 277 7 136 8
    control 3020 QVXCombo32 "" 7 17 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKatKatalog
    control 3021 QVXCombo32 "" 142 17 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKatWebshop
    control 3022 QVXCombo32 "" 277 17 136 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKatPreisgruppe
    control 3033 QVXStatic32 "Maximale Artikelzahl" 7 35 130 8
    control 3034 QVXStatic32 "Währung" 142 35 130 8
    control 3035 QVXStatic32 "Steuerart" 277 35 136 8
    control 3023 QVXEdit32 "$L[30]" 7 45 130 12 style=WS_BORDER|ES_READONLY name=itKatMaxArtikel
    control 3024 QVXCombo32 "" 142 45 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKatWaehrung
    control 3025 QVXCombo32 "" 277 45 136 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKatSteuerart
    control 3000 QVXButton32 "&Bilder immer übertragen" 7 63 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKatBilder
    control 3001 QVXTreeView32 "$SG$SE" 7 78 250 180 style=WS_TABSTOP|WS_BORDER|0x2F name=itKatBaum
    control 3002 QVXStatic32 "Beschreibung" 263 78 150 8 name=itKatBeschreibungText
    control 3003 QVXMlEdit32 "" 263 88 150 155 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itKatBeschreibung
    control 3004 QVXButton32 "Neuer &Katalog" 7 266 62 14 style=WS_TABSTOP name=itKatNeuerKatalog
    control 3005 QVXButton32 "Katalog l&öschen" 72 266 62 14 style=WS_TABSTOP name=itKatKatalogLoeschen
    control 3006 QVXButton32 "&Neuer Ast" 137 266 50 14 style=WS_TABSTOP name=itKatNeuerAst
    control 3007 QVXButton32 "&Artikel hinzufügen" 190 266 67 14 style=WS_TABSTOP name=itKatArtikel
    control 3008 QVXButton32 "&Löschen" 263 248 50 14 style=WS_TABSTOP name=itKatLoeschen
    control 3009 QVXButton32 "Katalog &übertragen..." 263 266 80 14 style=WS_TABSTOP name=itKatUebertragen
    control 3010 QVXButton32 "&Speichern" 316 248 50 14 style=WS_TABSTOP name=itKatSpeichern
    control 2 QVXButton32 "Schliessen" 363 266 50 14 style=WS_TABSTOP
}
