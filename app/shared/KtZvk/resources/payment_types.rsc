# The names of the payment classes and payment types in the lists of the
# payment dialogs, the statement-reading question of a house bank, the
# purpose-text messages of a payment and the automatic to-do entries.

strings {
  5605 "-- --" name=sKlasseKeine
  5606 "Zahlen" name=sKlasseZahlen
  5607 "Einziehen" name=sKlasseEinziehen
  5608 "Scheck" name=sKlasseScheck
  5609 "Check" name=sKlasseCheck
  5610 "Zurückgestellt" name=sKlasseNameZurueckgestellt
  5611 "Überweisung" name=sKlasseNameUeberweisung
  5612 "Bankeinzug" name=sKlasseNameBankeinzug
  5613 "Scheck" name=sKlasseNameScheck
  5614 "Check" name=sKlasseNameCheck
  5615 "Überweisung" name=sZArtUeberweisung
  5616 "Lastschrift" name=sZArtLastschrift
  5617 "Scheck" name=sZArtScheck
  5618 "Check" name=sZArtCheck
  5619 "ASCII" name=sZArtAscii
  5620 "DTA" name=sZArtDta
  5621 "LSV" name=sZArtLsv
  5622 "BTX" name=sZArtBtx
  5623 "SAD" name=sZArtSad
  5624 "EZAG" name=sZArtEzag
  5625 "BAD" name=sZArtBad
  5626 "VESR" name=sZArtVesr
  5627 "ONLINE" name=sZArtOnline
  5628 "EDIFACT" name=sZArtEdifact
  5765 "Es wurde kein Verwendungszweck für %s angegeben.\r\n" name=sKeinVZ
  5766 "Der Verwendungszweck von Op-Nr. %s (Konto %s) ist fehlerhaft oder durch die Variablen zu lang geworden.\r\n" name=sVZPostenFehler
  5767 "Der Verwendungszweck von  " name=sVZZuLang1
  5768 " ist für die Zahlungsart zu lang geworden - Versuche den Kurz-VZ zu benutzen.\r\n" name=sVZZuLang2
  5769 "Es konnte kein Verwendungszweck für %s anglegt werden.\r\n" name=sVZNichtAngelegt
  5778 "Für diese Hausbank inst kein automatisches Auszug-Einlesen vereinbart." name=sKeinAuszugEinlesen
  5830 "Die Hausbank %d wurde nicht gefunden." name=sHausbankNichtGefunden
  5831 "Fehler beim Öffnen der ToDo-Liste" name=sToDoListeFehler
  5832 "Es stehen Zahlungen zum Ausführen an." name=sToDoZahlungen
  5833 "Es stehen Lastschriften zum Einziehen an." name=sToDoLastschriften
  5834 "(Auto)" name=sToDoAuto
  5907 "Die Eigenschaften der Zahlungsart %s konnten für diese Hausbank nicht gespeichert werden." name=sHBEigenschaftenNichtGespeichert
}
