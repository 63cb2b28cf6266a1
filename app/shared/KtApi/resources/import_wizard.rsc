# The data-import wizard: its texts, the protocol lines of the record
# writer and the summary of the last page.

strings {
  8401 "Import-Datenpfad wählen" name=sImportPfadWaehlen
  8404 "Alle Dateien|*.*|" name=sAlleDateien
  8406 "&Salden für das Buchungsjahr %1!d!" name=sSaldenFuerJahr
  8407 "Datensatz '%1' bereits vorhanden -> wird ignoriert" name=sDatensatzVorhanden
  8408 "Fehler beim Schreiben von Datensatz '%1'" name=sFehlerBeimSchreiben
  8409 "Datensatz '%1' aktualisiert" name=sDatensatzAktualisiert
  8410 "Datensatz '%1' geschrieben" name=sDatensatzGeschrieben
  8411 "Datensatz '%1' nicht gültig" name=sDatensatzUngueltig
  8412 "Import abgebrochen" name=sImportAbgebrochen
  8413 "Import beendet" name=sImportBeendet
  8414 " %1!d! Datensätze werden importiert:" name=sDatensaetzeWerdenImportiert
  8416 " %1!d! Datensatz wird importiert:" name=sDatensatzWirdImportiert
  8418 "Datensätze werden importiert:\n" name=sDatensaetzeOhneAnzahl
  8419 "Protokoll Datenimport vom %s:\n----------------------------------------------\n" name=sProtokollKopf
  8420 "\n----------------------------------------------\nDatenimport beendet: %s\n----------------------------------------------" name=sProtokollEnde
  8421 "  %1!d! Datensätze gelesen\n  %5!d! Datensätze fehlerhaft\n  %3!d! Datensätze geschrieben, davon %2!d! neu angelegt\n  %4!d! Datensätze übersprungen" name=sImportZaehler
  8422 "Stammdaten:\r\n" name=sZfStammdaten
  8423 "\tPersonenkonten" name=sZfPersonenkonten
  8424 "Kunden, " name=sZfKunden
  8425 "Lieferanten, " name=sZfLieferanten
  8426 "Mitarbeiter, " name=sZfMitarbeiter
  8427 "sonstige Adressen, " name=sZfAdressen
  8428 "\tArtikel" name=sZfArtikel
  8429 "Artikelstamm, " name=sZfArtikelstamm
  8430 "Preislisten, " name=sZfPreislisten
  8431 "Suchbaum, " name=sZfSuchbaum
  8432 "Mengen, " name=sZfMengen
  8433 "Lagerorte, " name=sZfLagerorte
  8434 "Stücklisten, " name=sZfStuecklisten
  8435 "Rabattstaffelpreise, " name=sZfStaffelpreise
  8436 "Statistik, " name=sZfStatistik
  8437 "Lagerbewegungen, " name=sZfBewegungen
  8438 "Artikel-Lieferanten, " name=sZfArtikelLieferanten
  8439 "\tTextbausteine\r\n" name=sZfTextbausteine
  8440 "\tPostleitzahlen\r\n" name=sZfPostleitzahlen
  8441 "\tBankenstamm\r\n" name=sZfBankenstamm
  8442 "Buchhaltungsdaten:\r\n" name=sZfBuchhaltungsdaten
  8443 "\tFirmenkonstanten\r\n" name=sZfFirmenkonstanten
  8444 "\tSachkonten\r\n" name=sZfSachkonten
  8445 "\t\tmit DATEV-Kontenverweisen\r\n" name=sZfDatevVerweise
  8446 "\tAnlagen" name=sZfAnlagen
  8447 "(Nummern werden neu vergeben)" name=sZfAnlagenNeu
  8448 "\tKontensalden" name=sZfKontensalden
  8449 " mit Personenkontensalden" name=sZfPersonensalden
  8450 " für das Jahr %d\r\n" name=sZfFuerJahr
  8451 "aus " name=sZfAus
  8452 ", Datei " name=sZfDatei
  8453 ", Mandant " name=sZfMandant
  8454 "\texistierende Datensätze werden aktualisiert\r\n" name=sZfAktualisieren
  8455 "\texistierende Datensätze bleiben unverändert\r\n" name=sZfUnveraendert
  8456 "\tBeim ersten Fehler wird die Verarbeitung abgebrochen.\r\n" name=sZfAbbrechen
  8457 "\tFehler werden protokolliert, unterbrechen aber nicht die Verarbeitung.\r\n" name=sZfProtokollieren
  8475 "Datensatz %s ist bereits vorhanden. Überschreiben ?" name=sUeberschreibenFrage
}
