# The texts of the stock and ordered quantities of purchasing positions, of
# posting goods receipts and of deleting purchasing documents.

strings {
  14312 "Das Wareneingangsbuch kann nicht beschrieben werden!" name=sWEBuchFehler
  14314 "Bestell-Ausstand konnte nicht aktualisiert werden." name=sAusstandFehler
  14315 "Fehler beim Aktualisieren der Artikelmengen." name=sMengenFehler
  14316 "Fehler beim Speichern der Artikel-Bewegungen." name=sBewegungFehler
  14317 "Fehler beim Aktualisiern des mittleren EK." name=sMittlererEKFehler
  14318 "$CDieser Wareneingang kann nicht gelöscht werden, $Cda er bereits im Wareneingangsbuch gedruckt wurde." name=sWEGedrucktLoeschen
  14319 "$CDieser Wareneingang kann nicht gelöscht werden, $Cda er bereits im Lagerbewegungsprotokoll gedruckt wurde." name=sBewegungGedrucktLoeschen
  14343 "(Frei)" name=sFrei
  14390 "Fehler beim Aktualisieren der Statistik" name=sStatistikFehler
  14391 "%s löschen ?" name=sLoeschenFrage
  14392 "Bestellung %s" name=sLoeschenBestellung
  14393 "Preisanfrage %s" name=sLoeschenPreisanfrage
  14394 "Lieferschein %s zu Bestellung %s" name=sLoeschenLieferscheinZuBestellung
  14395 "Lieferschein %s" name=sLoeschenLieferschein
  14396 "%s kann nicht gelöscht werden\r\nLöschen nicht ausgeführt" name=sNichtGeloescht
  14397 "Buchungssatz zur Lagerbewegung kann nicht rückgängig gemacht werden" name=sBuchungNichtGeloescht
  14398 "Das zurücksetzen der Verbindung zwischen dem/nLieferschein %s und der Bestellung %s schlug fehl!" name=sVerbindungNichtGeloest
  14399 "Der Ausstand des Lieferscheins %s\nkonnte nicht zurückgesetzt werden!" name=sAusstandNichtZurueckgesetzt
}
