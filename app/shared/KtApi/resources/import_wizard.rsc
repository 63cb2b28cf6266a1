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

dictionary part=10 {
    # The choice on the options page: what happens to records that exist.
    record 5006 160 {
        field ImpOverwrite choice mask="$0$[überschreiben;Datensatz überspringen;fragen]" caption="Vorhandene Datensätze"
    }
}

layout IMPORTWIZ01 {
    caption "Willkommen"
    kind wizard
    number 8401
    word 8400
    group 8400
    item 3000 static b=1
    item 3001 static b=2
    item 3002 list b=3
    item 3003 button b=4 "Zusätzliche Infos..."
    item 3004 edit b=5
}

dialog IMPORTWIZ01 {
    style WS_CHILD
    place 0 0 330 170
    control 3000 QVXStatic32 "Dieser Assistent hilft Ihnen, Daten aus anderen Programmen in Ihr QVX-Programm zu übernehmen." 7 4 316 16 name=itImpWillkommen
    control 3001 QVXStatic32 "Aus welchem Produkt möchten Sie Daten übernehmen ?" 7 24 316 8 name=itImpFrageProdukt
    control 3002 QVXList32 "" 7 35 200 80 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itImpQuellen
    control 3003 QVXButton32 "Zusätzliche Infos..." 215 35 108 14 style=WS_TABSTOP name=itImpInfos
    control 3004 QVXMlEdit32 "" 7 120 316 46 style=WS_BORDER|WS_VSCROLL|ES_MULTILINE|ES_READONLY name=itImpBeschreibung
}

layout IMPORTWIZ01B {
    caption "Dateiauswahl"
    kind wizard
    number 8402
    word 8400
    group 8400
    item 3005 static b=1
    item 3006 static b=2
    item 3007 edit b=3
    item 3008 static b=4
    item 3009 list b=5
    item 3010 groupbox b=6
    item 3011 check b=7 "&Stammdaten (Adressen, Artikel etc.)"
    item 3012 check b=8 "&Buchhaltungs-Daten (Sachkonten, Anlagen, Salden etc.)"
}

dialog IMPORTWIZ01B {
    style WS_CHILD
    place 0 0 330 170
    control 3005 QVXStatic32 "Bitte geben Sie den Programmpfad an, in dem die Daten zu dem gewählten Programm abgelegt sind." 7 4 316 16 name=itImpPfadText
    control 3006 QVXStatic32 "Bitte geben Sie den Namen der Datei an, in der sich die zu importierenden Daten befinden." 7 4 316 16 name=itImpDateiText
    control 3007 QVXEdit32 "$L[259]$SB" 7 22 316 12 style=WS_TABSTOP|WS_BORDER name=itImpPfad
    control 3008 QVXStatic32 "Bitte wählen Sie den Mandant bzw. die Datei aus." 7 40 316 8 name=itImpAuswahlText
    control 3009 QVXList32 "" 7 50 316 54 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itImpAuswahl
    control 3010 QVXButton32 "Welche Daten möchten Sie übernehmen ?" 7 110 316 50 style=BS_GROUPBOX name=itImpDatenGruppe
    control 3011 QVXButton32 "&Stammdaten (Adressen, Artikel etc.)" 15 123 300 10 style=WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX name=itImpStammdaten
    control 3012 QVXButton32 "&Buchhaltungs-Daten (Sachkonten, Anlagen, Salden etc.)" 15 140 300 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpBuchhaltung
}

layout IMPORTWIZ02 {
    caption "Stammdatenübernahme"
    kind wizard
    number 8403
    word 8400
    group 8400
    item 3013 static b=1
    item 3014 check b=2 "&Kunden"
    item 3015 check b=3 "&Lieferanten"
    item 3016 check b=4 "&Mitarbeiter/Vertreter"
    item 3017 check b=5 "&sonstige Adressen"
    item 3019 check b=6 "&Artikelstamm"
    item 3020 check b=7 "&Rabattgruppen"
    item 3018 check b=8 "Standard&texte / Textbausteine"
    item 3022 check b=9 "&Postleitzahlen"
    item 3021 check b=10 "&Bankenstamm"
}

dialog IMPORTWIZ02 {
    style WS_CHILD
    place 0 0 330 170
    control 3013 QVXStatic32 "Bitte wählen Sie die Stammdaten aus, die Sie übernehmen möchten" 7 4 316 8 name=itImpStammText
    control 3014 QVXButton32 "&Kunden" 15 20 140 10 style=WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX name=itImpKunden
    control 3015 QVXButton32 "&Lieferanten" 15 34 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpLieferanten
    control 3016 QVXButton32 "&Mitarbeiter/Vertreter" 15 48 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpMitarbeiter
    control 3017 QVXButton32 "&sonstige Adressen" 15 62 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpAdressen
    control 3019 QVXButton32 "&Artikelstamm" 170 20 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpArtikel
    control 3020 QVXButton32 "&Rabattgruppen" 170 34 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpRabattgruppen
    control 3018 QVXButton32 "Standard&texte / Textbausteine" 170 48 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpTextbausteine
    control 3022 QVXButton32 "&Postleitzahlen" 170 62 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpPlz
    control 3021 QVXButton32 "&Bankenstamm" 170 76 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpBanken
}

layout IMPORTWIZ02A {
    caption "Stammdatenübernahme"
    kind wizard
    number 8404
    word 8400
    group 8400
    item 3013 static b=1
    item 3023 check b=2 "&Personenstammdaten"
    item 3014 check b=3 "&Kunden"
    item 3015 check b=4 "&Lieferanten"
    item 3016 check b=5 "&Mitarbeiter/Vertreter"
    item 3017 check b=6 "&sonstige Adressen"
    item 3019 check b=7 "&Artikelstamm"
    item 3020 check b=8 "&Rabattgruppen"
    item 3018 check b=9 "Standard&texte / Textbausteine"
    item 3022 check b=10 "P&ostleitzahlen"
    item 3021 check b=11 "&Bankenstamm"
}

dialog IMPORTWIZ02A {
    style WS_CHILD
    place 0 0 330 170
    control 3013 QVXStatic32 "Bitte wählen Sie die Stammdaten aus, die Sie übernehmen möchten" 7 4 316 8
    control 3023 QVXButton32 "&Personenstammdaten" 15 20 140 10 style=WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX name=itImpPersonen
    control 3014 QVXButton32 "&Kunden" 27 34 128 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3015 QVXButton32 "&Lieferanten" 27 48 128 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3016 QVXButton32 "&Mitarbeiter/Vertreter" 27 62 128 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3017 QVXButton32 "&sonstige Adressen" 27 76 128 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3019 QVXButton32 "&Artikelstamm" 170 20 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3020 QVXButton32 "&Rabattgruppen" 170 34 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3018 QVXButton32 "Standard&texte / Textbausteine" 170 48 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3022 QVXButton32 "P&ostleitzahlen" 170 62 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3021 QVXButton32 "&Bankenstamm" 170 76 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

layout IMPORTWIZ03 {
    caption "Buchhaltungsdaten"
    kind wizard
    number 8405
    word 8400
    group 8400
    item 3024 static b=1
    item 3025 check b=2 "&Grundlagen"
    item 3026 check b=3 "&Kontenrahmen"
    item 3027 check b=4 "&DATEV-Verweise"
    item 3030 check b=5 "&Salden"
    item 3031 check b=6 "&Personenkonten-Salden"
    item 3028 check b=7 "&Anlagen"
    item 3029 check b=8 "Anlagen neu &numerieren"
}

dialog IMPORTWIZ03 {
    style WS_CHILD
    place 0 0 330 170
    control 3024 QVXStatic32 "Welche Buchhaltungsdaten möchten Sie übernehmen ?" 7 4 316 8 name=itImpBuchText
    control 3025 QVXButton32 "&Grundlagen" 15 20 150 10 style=WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX name=itImpGrundlagen
    control 3026 QVXButton32 "&Kontenrahmen" 15 34 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpKontenrahmen
    control 3027 QVXButton32 "&DATEV-Verweise" 27 48 138 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpDatevVerweise
    control 3030 QVXButton32 "&Salden" 15 66 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpSalden
    control 3031 QVXButton32 "&Personenkonten-Salden" 27 80 188 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpPersSalden
    control 3028 QVXButton32 "&Anlagen" 15 98 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpAnlagen
    control 3029 QVXButton32 "Anlagen neu &numerieren" 27 112 138 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itImpAnlagenNeu
}

layout IMPORTWIZ04 {
    caption "Optionen"
    kind wizard
    number 8406
    word 8400
    group 8400
    item 3032 static b=1
    item 20480 field-own
    item 3033 static b=2
    item 3034 static b=3
    item 3035 static b=4
    item 3036 check b=5 "Beim ersten Fehler &abbrechen"
}

dialog IMPORTWIZ04 {
    style WS_CHILD
    place 0 0 330 170
    control 3032 QVXStatic32 "Was soll mit Stammdaten geschehen, die bereits im aktuellen Mandanten existieren ?" 7 4 316 8 name=itImpVorhandenText
    control 20480 QVXButton32 "ü&berschreiben" 15 16 200 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
    control 7802 QVXButton32 "&Datensatz überspringen" 15 28 200 10 style=BS_AUTORADIOBUTTON name=itImpUeberspringen
    control 7803 QVXButton32 "&fragen" 15 40 200 10 style=BS_AUTORADIOBUTTON name=itImpFragen
    control 3033 QVXStatic32 "Wenn Sie größere Datenbestände übernehmen, empfiehlt es sich, zunächst eine Sicherungskopie anzulegen und dann den Import ohne Rückfrage durchzuführen." 7 58 316 24 name=itImpHinweis1
    control 3034 QVXStatic32 "Sie können dann anhand des Import-Protokolls Fehler leicht finden." 7 84 316 8 name=itImpHinweis2
    control 3035 QVXStatic32 "Bei kleineren Datenbeständen kann die Übernahme zur sofortigen Fehlerbereinigung abgebrochen werden." 7 98 316 16 name=itImpHinweis3
    control 3036 QVXButton32 "Beim ersten Fehler &abbrechen" 15 122 200 10 style=WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX name=itImpStopOnError
}

layout IMPORTWIZ99 {
    caption "Ausführen"
    kind wizard
    number 8407
    word 8400
    group 8400
    item 3037 static b=1
    item 3004 edit b=2
}

dialog IMPORTWIZ99 {
    style WS_CHILD
    place 0 0 330 170
    control 3037 QVXStatic32 "Es werden folgende Daten importiert:" 7 4 316 8 name=itImpFolgendeDaten
    control 3004 QVXMlEdit32 "" 7 16 316 150 style=WS_BORDER|WS_VSCROLL|ES_MULTILINE|ES_READONLY
}
