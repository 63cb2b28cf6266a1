# The consistency check of purchasing: its question, its protocol lines and
# its progress titles.

strings {
  14344 "Achtung!\n\nDie Konsistenzprüfung des Bestellwesens kann\neinige Minuten dauern.\n\nMöchten Sie sie jetzt durchführen?" name=sReorgFrage
  14345 "Das Protokoll konnte nicht geöffnet werden." name=sReorgKeinProtokoll
  14346 "---- Konsistenzprüfung des Bestellwesens----\r" name=sReorgKopf
  14347 "Konsistenzprüfung des Bestellwesens" name=sReorgTitel
  14348 "Artikeldaten reorganisieren\r" name=sReorgArtikeldaten
  14349 "  Datensätze: %d\r" name=sReorgDatensaetze
  14350 "    Satz %s gelöscht\r" name=sReorgSatzGeloescht
  14351 "Dokumente des Bestellwesens reorganisieren\r" name=sReorgDokumente
  14352 "    Satz gelöscht: Dokument %ld, Position %ld\r" name=sReorgPositionGeloescht
  14356 "Artikellieferanten\r" name=sReorgLieferanten
  14357 "Artikellieferanten" name=sReorgLieferantenTitel
  14358 "Artikelmengen\r" name=sReorgArtikelmengen
  14359 "Artikelmengen" name=sReorgArtikelmengenTitel
  14360 "Artikelbewegungen\r" name=sReorgArtikelbewegungen
  14361 "Artikelbewegungen" name=sReorgArtikelbewegungenTitel
  14362 "Fehler bei der Prüfung aufgetreten\r" name=sReorgFehlerProtokoll
  14363 "Fehler bei der Prüfung aufgetreten" name=sReorgFehler
  14365 "Dokumentpositionen" name=sReorgPositionenTitel
  14366 "Dokument '%d' nicht gefunden.\nSoll der Positionssatz %d gelöscht werden?" name=sReorgDokumentFehlt
  14367 "Bestellmengen zurücksetzen\r" name=sReorgBestellmengenZurueck
  14368 "Bestellmengen zurücksetzen" name=sReorgBestellmengenZurueckTitel
  14369 "Bestellmengen aktualisieren\r" name=sReorgBestellmengen
  14370 "Bestellmengen aktualisieren" name=sReorgBestellmengenTitel
  14371 "    Artikel %s: bestellt %s statt %s\r" name=sReorgBestelltGeaendert
}
