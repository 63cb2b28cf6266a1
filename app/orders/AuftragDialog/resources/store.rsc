# The document window: recalculating, loading, deriving and storing the
# document and its positions, the customer checks and the position
# clipboard.

strings {
  16407 "Notiz zu Kunde " name=sNotizZuKunde
  16422 "Auftrag %s ist komplett abgerechnet. Fertigsetzen?" name=sAuftragFertigsetzen
  16430 "$CDer aktuelle Vorgang ist leer$Cund kann deshalb nicht$Cgespeichert oder gedruckt werden." name=sVorgangLeer
  16431 "Der aktuelle Vorgang ist keinem Kunden zugeordnet!" name=sKeinKunde
  16436 "Der aktuelle Vorgang wurde aus der Datei gelöscht.\nSoll er erneut gespeichert werden?" name=sVorgangGeloescht
  16438 "Übernahme-Statistik:" name=sUebernahmeStatistik
  16439 "%d Position(en) sind im Ursprungsdokument," name=sUebernahmeQuelle
  16440 "%d Position(en) bereits vollständig geliefert;" name=sUebernahmeGeliefert
  16441 "%d Position(en) noch nicht geliefert;" name=sUebernahmeNichtGeliefert
  16442 "%d Position(en) z.Zt. nicht lieferbar;" name=sUebernahmeNichtLieferbar
  16443 "%d Position(en) bereits vollständig abgerechnet;" name=sUebernahmeAbgerechnet
  16444 "%d Position(en) dem Lieferumfang entsprechend abgerechnet;" name=sUebernahmeLieferumfang
  16445 "%d Position(en) wurden übernommen." name=sUebernahmeUebernommen
  16446 "%d Position(en) nicht vollständig lieferbar;" name=sUebernahmeTeilweise
  16447 "%d Position(en) mit Unterschreitung der Mindestmenge." name=sUebernahmeMindestmenge
  16448 "Vorgangserzeugung abgebrochen." name=sVorgangserzeugungAbgebrochen
  16450 "Eine benötigte Datei ist von einem anderen Benutzer gesperrt. Erneut versuchen?" name=sDateiGesperrt
  16456 "$cDer aktuelle Vorgang wurde von einem anderen Teilnehmer geändert.$cWenn Sie jetzt speichern, überschreiben Sie$cdamit alle Änderungen des anderen Teilnehmers.$cMöchten Sie trotzdem fortfahren ?" name=sVorgangFremdGeaendert
  16457 "Netzwerk-Konflikt" name=sNetzwerkKonflikt
  16459 "Dieser Vorgang enthält Alternativpositionen$cund kann deshalb nicht gespeichert werden." name=sAlternativNichtSpeichern
  16473 "Zuwenig Speicher, um die gewünschte$cOperation zu beenden.$cBitte schließen Sie Programmteile$cund versuchen Sie es erneut." name=sZuWenigSpeicher
  16505 "Nach einer Schlußrechnungsposition kann nicht eingefügt werden" name=sNichtNachSchlussrechnung
  16506 "Die Zwischenablage enthält keine verwendbaren Daten" name=sZwischenablageLeer
  16523 "Positionen einfügen" name=sPositionenEinfuegen
  16524 "Vorgang neu durchrechnen" name=sVorgangDurchrechnen
  16526 "Vorgang speichern" name=sVorgangSpeichern
  16527 "Fehler beim Löschen alter Positionen" name=sFehlerAltePositionen
  16528 "Dokument wurde zwischenzeitlich gelöscht" name=sDokumentGeloescht
  16529 "Erfassungsnummer konnte nicht ermittelt werden" name=sErfassungsnummerFehlt
  16530 "Fehler beim Speichern der Positionen" name=sFehlerPositionen
  16531 "Fehler beim Abspeichern" name=sFehlerAbspeichern
  16532 "Datenbankfehler$c$v%s$c$v%s: Fehler %d in Funktion %s" name=sDatenbankfehler
  16533 "Vorgang laden" name=sVorgangLaden
  16535 "Fehler beim Lesen der Auftragsmengen zu Position %s" name=sAuftragsmengenFehlen
  16960 "Der Kunde %s hat sein Kreditlimit von %s um %s überschritten!" name=sKreditlimitUeberschritten
  16961 "$c%s" name=sSchrittFehler
  16962 "Nachlieferung" name=sNachlieferung
}
