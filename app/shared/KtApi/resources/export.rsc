# The two exports: the books kept for the extended retention of Austrian
# companies (dialog "ExportEABP") and the master data (dialog "Export").

strings {
  8514 "Fehler beim Exportieren" name=sExpFehler
  8515 "Export Wareneingangsbuch" name=sExpTitelWEBuch
  8516 "Export erfolgreich abgeschlossen." name=sExpErfolgreich
  8517 "Keine Wareneingänge zum Exportieren vorhanden." name=sExpKeineWE
  8518 "Export Rechnungausgangsbuch" name=sExpTitelRABuch
  8519 "Keine Rechnungausgänge zum Exportieren vorhanden." name=sExpKeineRA
  8520 "Export Buchungsjournal" name=sExpTitelJournal
  8521 "Kein Buchungsjournal zum Exportieren vorhanden." name=sExpKeinJournal
  8522 "Export Kontenblätter" name=sExpTitelKtoBlatt
  8523 "Keine Kontenblätter zum Exportieren vorhanden." name=sExpKeineKtoBlatt
  8530 "Export-Datei Wareneingangsbuch" name=sExpDateiWEBuch
  8531 "Export-Datei Rechnungausgangsbuch" name=sExpDateiRABuch
  8532 "Export-Datei Buchungsjournal" name=sExpDateiJournal
  8533 "Export-Datei Kontenblätter" name=sExpDateiKtoBlatt
  8534 "Text-Datei (*.txt;*.asc)|*.txt;*.asc|Alle Dateien (*.*)|*.*|" name=sExpDateiFilter
  8535 "Bitte wählen Sie die zu\nexportierenden Stammdaten aus." name=sExpStammdatenWaehlen
  8536 "Datenexport" name=sExpDatenexport
  8537 "Es wurden %ld Datensätze exportiert." name=sExpAnzahl
  8538 "Dummy-Artikel zur Übertragung der Währung" name=sExpDummyName1
  8539 "Bei Nichtgebrauch bitte löschen" name=sExpDummyName2
}

# The rows that the final prints copied, as the export reads them: the
# layouts of the company tables, with the captions of the export files'
# heads. The running number is not exported.
dictionary part=10 {
    table $EABPWEBuch 249 {
        field EABPWELfn serial key=0 keyflags=2 caption="Lfn"
        field EABPWELSNr text[21] mask="$L[20]" caption="LS-Nr."
        field EABPWEDatum date caption="Datum"
        field EABPWELiefNr text[9] mask="$L[8]" caption="Lieferanten-Nr."
        field EABPWEKurzbez text[42] mask="$L[41]" caption="Lieferanten-Kurzbez."
        field EABPWENetto currency caption="Betrag Netto"
        field EABPWESteuer currency caption="Betrag Steuer"
        field EABPWEBrutto currency caption="Betrag Brutto"
        field EABPWEUStIdx long caption="USt.-Index"
        field EABPWEUStSatz currency caption="USt.-Satz"
        field EABPWEWaehrung text[5] mask="$L[4]" caption="DruckWaehrung"
        field EABPWESeite long caption="Seite"
    }
    table $EABPRABuch 254 {
        field EABPRALfn serial key=0 keyflags=2 caption="lfd.Nr"
        field EABPRAErfNr text[8] mask="$L[7]" caption="Rg.-Nr."
        field EABPRAVisType choice mask="$0$[Angebot;Auftrag;Lieferschein;Rechnung;Gutschrift;Rechnung+Lief;Stornorechnung;Proformarechnung;Barverkauf;Sammelrechnung;Schlußrechnung;Nachtragsauftrag;Akontoforderung;Rapport]" caption="Dokumentart"
        field EABPRADatum date caption="Datum"
        field EABPRAKundenNr text[9] mask="$L[8]" caption="Kunden-Nr."
        field EABPRAKundeKurzbez text[42] mask="$L[41]" caption="Kunden-Kurzbez."
        field EABPRAAbwRgEmpfNr text[9] mask="$L[8]" caption="Abw.Rg.-Empf.-Nr."
        field EABPRAAbwRgEmpfKurzbez text[42] mask="$L[41]" caption="Abw.Rg.Empf.-Kurzbez."
        field EABPRANetto currency caption="Betrag Netto"
        field EABPRASteuer currency caption="Betrag Steuer"
        field EABPRABrutto currency caption="Betrag Brutto"
        field EABPRAUStIdx long caption="USt.-Index"
        field EABPRAUStSatz currency caption="USt.-Satz"
        field EABPRAWaehrung text[5] mask="$L[4]" caption="Währung"
        field EABPRANettoKompl currency caption="Kompl.Betrag Netto"
        field EABPRASteuerKompl currency caption="Kompl.Betrag Steuer"
        field EABPRABruttoKompl currency caption="Kompl.Betrag Brutto"
        field EABPRAWaehrungKompl text[5] mask="$L[4]" caption="Kompl.Währung"
        field EABPRASeite long caption="Seite"
    }
    table $EABPBuchJournal 225 {
        field EABPBJLfn serial key=0 keyflags=2 caption="lfd.Nr"
        field EABPBJBuchJournalBuchNr ulong caption="Journal BuchungsNr."
        field EABPBJBuchDatum date caption="Buchungsdatum"
        field EABPBJBuchPeriode period caption="Periode"
        field EABPBJBuchKonto text[9] mask="$L[8]$SU" caption="Pers.Konto"
        field EABPBJBuchBelegNr text[21] mask="$L[20]" caption="Beleg Nr."
        field EABPBJBuchBelegDatum date caption="Beleg Datum"
        field EABPBJBuchBuchungsText text[255] mask="$L[254]" caption="Buchungstext"
        field EABPBJBuchBelegBrutto currency caption="Belegbetrag"
        field EABPBJBuchBelegWaehrung text[5] mask="$L[4]" caption="Belegwährung"
        field EABPBJBuchDATEVDatum date caption="DATEV-Verarb.Datum"
        field EABPBJBSubLfdNr long caption="Lfd.Sub.Nr."
        field EABPBJBSubKonto text[9] mask="$L[8]$SU" caption="Konto"
        field EABPBJBSubGegenKonto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field EABPBJBSubSollBetrag currency caption="Soll"
        field EABPBJBSubHabenBetrag currency caption="Haben"
        field EABPBJBSubStSchl long caption="St.Schl."
        field EABPBJBSubBelegSoll currency caption="Beleg Soll"
        field EABPBJBSubBelegHaben currency caption="Beleg Haben"
        field EABPBJBSubBelegSteuer currency caption="Beleg Steuer"
        field EABPBJBuchArt text[31] mask="$L[30]" caption="Buchungsart"
        index EABPBJIndex key=1 keyflags=1 caption="Periode" EABPBJBuchPeriode EABPBJBuchJournalBuchNr
    }
    table $EABPKtoBlatt 226 {
        field EABPKBLfn serial key=0 keyflags=2 caption="lfd.Nr"
        field EABPKBKtoKonto text[9] mask="$L[8]$SU" caption="Konto"
        field EABPKBKtoKontoBez text[101] mask="$L[100]" caption="KontoBez"
        field EABPKBKtoPeriode period caption="Periode"
        field EABPKBKtoBuchungsNr text[13] mask="$L[12]" caption="Buchungs Nr."
        field EABPKBKtoBelegDatum date caption="Beleg Datum"
        field EABPKBKtoBelegNr text[21] mask="$L[20]" caption="Beleg Nr."
        field EABPKBKtoGegenKonto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field EABPKBKtoStArt char caption="St.Art"
        field EABPKBKtoStSchl text[4] mask="$L[3]" caption="St.Schluessel"
        field EABPKBKtoStSatz text[13] mask="$L[12]" caption="St.Satz"
        field EABPKBKtoSollBetrag currency caption="Soll"
        field EABPKBKtoHabenBetrag currency caption="Haben"
        field EABPKBKtoWhrgCode text[4] mask="$L[3]" caption="Währung"
        field EABPKBKtoBuchungstext text[255] mask="$L[254]" caption="Buchungstext"
        index EABPKBIndex key=1 keyflags=1 caption="Periode" EABPKBKtoPeriode EABPKBKtoKonto
    }
}

tablelist ARCHIVE_BOOKS {
    table $EABPWEBuch 249
    table $EABPRABuch 254
    table $EABPBuchJournal 225
    table $EABPKtoBlatt 226
}

layout EXPORTEABP {
    caption "Daten für erweiterte Aufbewahrung exportieren"
    kind dialog
    number 8530
    word 8530
    group 8530
    item 3001 check b=1 "&Wareneingangsbuch"
    item 3003 edit b=2
    item 3005 edit b=3
    item 3007 edit b=4
    item 3009 check b=5 "&Rechnungausgangsbuch"
    item 3011 edit b=6
    item 3013 edit b=7
    item 3015 edit b=8
    item 3017 check b=9 "&Buchungsjournal"
    item 3019 edit b=10
    item 3021 edit b=11
    item 3023 edit b=12
    item 3025 check b=13 "&Kontenblätter"
    item 3027 edit b=14
    item 3029 edit b=15
    item 3031 edit b=16
    item 1 button b=17 "Ok"
    item 2 button b=18 "Abbrechen"
}

dialog EXPORTEABP {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 330 176
    caption "Daten für erweiterte Aufbewahrung exportieren"
    font "MS Sans Serif" 8
    control 3040 QVXStatic32 "von" 112 6 50 8
    control 3041 QVXStatic32 "bis" 166 6 50 8
    control 3042 QVXStatic32 "Datei" 220 6 100 8
    control 3001 QVXButton32 "&Wareneingangsbuch" 7 18 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpWEBuch
    control 3003 QVXEdit32 "" 112 17 50 12 style=WS_TABSTOP|WS_BORDER name=itExpWEVon
    control 3005 QVXEdit32 "" 166 17 50 12 style=WS_TABSTOP|WS_BORDER name=itExpWEBis
    control 3007 QVXEdit32 "$L[259]$Sb" 220 17 103 12 style=WS_TABSTOP|WS_BORDER name=itExpWEDatei
    control 3009 QVXButton32 "&Rechnungausgangsbuch" 7 38 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpRABuch
    control 3011 QVXEdit32 "" 112 37 50 12 style=WS_TABSTOP|WS_BORDER name=itExpRAVon
    control 3013 QVXEdit32 "" 166 37 50 12 style=WS_TABSTOP|WS_BORDER name=itExpRABis
    control 3015 QVXEdit32 "$L[259]$Sb" 220 37 103 12 style=WS_TABSTOP|WS_BORDER name=itExpRADatei
    control 3017 QVXButton32 "&Buchungsjournal" 7 58 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpJournal
    control 3019 QVXEdit32 "" 112 57 50 12 style=WS_TABSTOP|WS_BORDER name=itExpJournalVon
    control 3021 QVXEdit32 "" 166 57 50 12 style=WS_TABSTOP|WS_BORDER name=itExpJournalBis
    control 3023 QVXEdit32 "$L[259]$Sb" 220 57 103 12 style=WS_TABSTOP|WS_BORDER name=itExpJournalDatei
    control 3025 QVXButton32 "&Kontenblätter" 7 78 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpKtoBlatt
    control 3027 QVXEdit32 "" 112 77 50 12 style=WS_TABSTOP|WS_BORDER name=itExpKtoBlattVon
    control 3029 QVXEdit32 "" 166 77 50 12 style=WS_TABSTOP|WS_BORDER name=itExpKtoBlattBis
    control 3031 QVXEdit32 "$L[259]$Sb" 220 77 103 12 style=WS_TABSTOP|WS_BORDER name=itExpKtoBlattDatei
    control 3043 QVXStatic32 "Seiten beim Wareneingangs- und Rechnungausgangsbuch, Perioden beim Buchungsjournal und bei den Kontenblättern." 7 100 316 20
    control 1 QVXButton32 "Ok" 206 154 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 268 154 55 14 style=WS_TABSTOP
}

layout EXPORT {
    caption "Daten Export"
    kind dialog
    number 8531
    word 8531
    group 8531
    item 3000 radio b=1 "&Personenkonten"
    item 3001 check b=2 "&Kunden"
    item 3002 check b=3 "&Lieferanten"
    item 3003 check b=4 "&Mitarbeiter"
    item 3004 check b=5 "A&dressen"
    item 3005 radio b=6 "&Artikel"
    item 3006 radio b=7 "Pos&tleitzahlen"
    item 3007 radio b=8 "&Banken"
    item 3008 button b=9 "Ok"
    item 3009 button b=10 "&Zwischenablage"
    item 2 button b=11 "Abbrechen"
}

dialog EXPORT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 142
    caption "Daten Export"
    font "MS Sans Serif" 8
    control 3010 QVXButton32 "Stammdaten" 7 4 206 110 style=BS_GROUPBOX
    control 3000 QVXButton32 "&Personenkonten" 16 16 120 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itExpPersonen
    control 3001 QVXButton32 "&Kunden" 30 29 80 10 style=BS_AUTOCHECKBOX name=itExpKunden
    control 3002 QVXButton32 "&Lieferanten" 30 41 80 10 style=BS_AUTOCHECKBOX name=itExpLieferanten
    control 3003 QVXButton32 "&Mitarbeiter" 120 29 80 10 style=BS_AUTOCHECKBOX name=itExpMitarbeiter
    control 3004 QVXButton32 "A&dressen" 120 41 80 10 style=BS_AUTOCHECKBOX name=itExpAdressen
    control 3005 QVXButton32 "&Artikel" 16 60 120 10 style=BS_AUTORADIOBUTTON name=itExpArtikel
    control 3006 QVXButton32 "Pos&tleitzahlen" 16 76 120 10 style=BS_AUTORADIOBUTTON name=itExpPlz
    control 3007 QVXButton32 "&Banken" 16 92 120 10 style=BS_AUTORADIOBUTTON name=itExpBanken
    control 3008 QVXButton32 "Ok" 7 122 64 14 style=WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON name=itExpOk
    control 3009 QVXButton32 "&Zwischenablage" 78 122 64 14 style=WS_TABSTOP name=itExpZwischenablage
    control 2 QVXButton32 "Abbrechen" 149 122 64 14 style=WS_TABSTOP
}
