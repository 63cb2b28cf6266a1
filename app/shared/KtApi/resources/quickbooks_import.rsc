# The texts of the QuickBooks IIF importer: its name, the progress captions
# of its sections, the protocol lines of the run and of single records, and
# the overwrite question.

strings {
  8494 "QuickBooks Import" name=sQbName
  8495 "Übernimmt Zahlungsbedingungen, Lieferanten, Artikel, Stücklisten, Kunden, Mitarbeiter, Adressen, Textbausteine und Aufgaben aus einer QuickBooks-Exportdatei (IIF, Version 5.0G oder 5.1G)." name=sQbBeschreibung
  8496 "QuickBooks (*.iif)|*.IIF|" name=sQbFilter
  8903 "------------------------------------------------------------------------------------------------------------" name=sQbTrennlinie
  8905 "Die zu lesende Import-Datei konnte nicht ordnungsgemäß geöffnet werden" name=sQbDateiFehler
  8906 "Version der Import-Datei konnte nicht gelesen werden oder wird nicht unterstützt. Derzeit können die Versionen 5.0G und 5.1G importiert werden." name=sQbVersionFehler
  8907 "Datenimport vom Benutzer abgebrochen" name=sQbAbgebrochen
  8908 "Es wurde nichts übernommen: alle Änderungen dieses Imports wurden zurückgenommen." name=sQbZurueckgenommen
  8909 "Prüfe Version der Import-Datei" name=sQbPruefeVersion

  8910 "Importiere Zahlungsbedingungen" name=sQbTitelZkd
  8911 "Importiere Lieferanten" name=sQbTitelLieferanten
  8912 "Importiere Artikel" name=sQbTitelArtikel
  8913 "Importiere Stücklisten" name=sQbTitelStuecklisten
  8914 "Importiere Kunden" name=sQbTitelKunden
  8915 "Importiere Mitarbeiter" name=sQbTitelMitarbeiter
  8916 "Importiere Adressen" name=sQbTitelAdressen
  8917 "Importiere Textbausteine" name=sQbTitelTextbausteine
  8918 "Importiere Aufgaben" name=sQbTitelAufgaben

  8920 "Es wurden keine Zahlungsbedingungen in der Import-Datei gefunden" name=sQbKeineZkd
  8921 "Es wurden keine Lieferanten in der Import-Datei gefunden" name=sQbKeineLieferanten
  8922 "Es wurden keine Artikel in der Import-Datei gefunden" name=sQbKeineArtikel
  8923 "Es wurden keine Stücklisten in der Import-Datei gefunden" name=sQbKeineStuecklisten
  8924 "Es wurden keine Kunden in der Import-Datei gefunden" name=sQbKeineKunden
  8925 "Es wurden keine Mitarbeiter in der Import-Datei gefunden" name=sQbKeineMitarbeiter
  8926 "Es wurden keine Adressen in der Import-Datei gefunden" name=sQbKeineAdressen
  8927 "Es wurden keine Textbausteien in der Import-Datei gefunden" name=sQbKeineTextbausteine
  8928 "Es wurden keine Aufgaben in der Import-Datei gefunden" name=sQbKeineAufgaben

  8930 "Fehler: Import der Daten von %1 nicht möglich ! Addressdaten konnten nicht aufgelöst werden." name=sQbAdresseFehler
  8931 "Fehler: Zahlungskondition %1 existiert nicht." name=sQbZkdFehlt
  8932 "Fehler: BLZ %1 existiert nicht im Bankleitzahlenstamm. Bitte überprüfen Sie die Daten des Personenkontos %2." name=sQbBlzFehlt
  8933 "Hinweis: Artikel %1 konnte nicht importiert werden, da der Artikeltyp nicht vom Programm unterstützt wird" name=sQbArtikeltyp
  8934 "Fehler: Verbindung zwischen Artikel %1 und Lieferant %2 konnte nicht erstellt werden" name=sQbLieferantFehlt
  8935 "Fehler: Unterartikel %1 existiert nicht im Artikelstamm. Stückliste %2 konnte nicht erstellt werden" name=sQbUnterartikelFehlt
  8936 "Hinweis: Import von Zahlungskondition %1 nicht möglich ! Die Art der Zahlungskondition kann nicht in das Programm übernommen werden." name=sQbZkdArt
  8937 "Fehler beim Schreiben von Datensatz '%1'" name=sQbSchreibFehler
  8938 "Fehler: Zahlungskondition %1 konnte nicht angelegt werden, da alle Nummern bis 999 vergeben sind." name=sQbZkdVoll
  8939 "Textbaustein %1" name=sQbTextbaustein
  8940 "Fehler: Tabelle %1 konnte nicht geöffnet werden." name=sQbTabelleFehlt
  8941 "Fehler: Import der Daten von %1 nicht möglich ! Die Nummer %2 liegt nicht zwischen 0 und 999999." name=sQbNummerFehler
  8942 "Fehler: Import von %1 nicht möglich ! Der Betrag %2 ist keine gültige Zahl." name=sQbBetragFehler
  8943 "Fehler: Import von %1 nicht möglich ! Die Nummer oder der Name ist länger als das Feld der Tabelle." name=sQbSchluesselZuLang
}
