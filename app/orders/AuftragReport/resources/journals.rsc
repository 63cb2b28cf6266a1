# The invoice-out journal and the daily turnover list: the lines, running
# totals, tax summary and info mark that their forms print, the Austrian
# copy of every final journal line, the dialogs "RABuch" and "TagesUmsatz"
# and their messages.

dictionary part=14 {
    # The copy of every line a final journal print marks (Austrian
    # companies), kept for the extended retention: a reset never deletes it.
    table $EABPRABuch 254 {
        field EABPRALfn serial key=0 keyflags=2 caption="Lfd.Nr"
        field EABPRAErfNr text[8] mask="$L[7]" caption="Rg.-Nr."
        field EABPRAVisType choice mask="$0$[Angebot;Auftrag;Lieferschein;Rechnung;Gutschrift;Rechnung+Lief;Stornorechnung;Proformarechnung;Barverkauf;Sammelrechnung;Schlußrechnung;Nachtragsauftrag;Akontoforderung;Rapport]" caption="Dokumentart"
        field EABPRADatum date caption="Datum"
        field EABPRAKundenNr text[9] mask="$L[8]" caption="Kunden-Nr."
        field EABPRAKundeKurzbez text[42] mask="$L[41]" caption="Kunden-Kurzbez."
        field EABPRAAbwRgEmpfNr text[9] mask="$L[8]" caption="Rg.-Empf.-Nr."
        field EABPRAAbwRgEmpfKurzbez text[42] mask="$L[41]" caption="Rg.Empf.-Kurzbez."
        field EABPRANetto currency caption="Betrag Netto"
        field EABPRASteuer currency caption="Betrag Steuer"
        field EABPRABrutto currency caption="Betrag Brutto"
        field EABPRAUStIdx long caption="USt.-Index"
        field EABPRAUStSatz currency caption="USt.-Satz"
        field EABPRAWaehrung text[5] mask="$L[4]" caption="Währung"
        field EABPRANettoKompl currency caption="Betrag Netto"
        field EABPRASteuerKompl currency caption="Betrag Steuer"
        field EABPRABruttoKompl currency caption="Betrag Brutto"
        field EABPRAWaehrungKompl text[5] mask="$L[4]" caption="Währung"
        field EABPRASeite long caption="Seite"
    }
    # One printed line of a journal: a tax rate of a posted document. Its
    # kind prints a cancellation invoice short ("Stornor.").
    composite 5021 {
        section RAZeile 254 first=19 {
            field RALfdNr long caption="lfd. Nr"
            field RAErfNr text[8] mask="$L[7]" caption="Rg.-Nr."
            field RAVisType choice mask="$0$[Angebot;Auftrag;Lieferschein;Rechnung;Gutschrift;Rechnung+Lief;Stornor.;Proformarechnung;Barverkauf;Sammelrechnung;Schlußrechnung;Nachtragsauftrag;Akontoforderung;Rapport]" caption="Dokumentart"
            field RADatum date caption="Datum"
            field RAKundenNr text[9] mask="$L[8]" caption="Kunden-Nr."
            field RAKundeKurzbez text[42] mask="$L[41]" caption="Kunden-Kurzbez."
            field RANetto currency caption="Betrag Netto"
            field RAWaehrung text[5] mask="$L[4]" caption="Währung"
            field RASteuer currency caption="Betrag Steuer"
            field RABrutto currency caption="Betrag Brutto"
            field RAUStIdx long caption="USt.-Index"
            field RAUStSatz currency caption="USt.-Satz"
            field RARgEmpfNr text[9] mask="$L[8]" caption="Rg.-Empf.-Nr."
            field RARgEmpfKurzbez text[42] mask="$L[41]" caption="Rg.Empf.-Kurzbez."
        }
    }
    # The running totals a page footer shows, in currency 0 and currency 1.
    composite 5022 {
        section RAZwischensumme 254 first=33 {
            field RAZwSumNetto currency caption="Netto"
            field RAZwSumSteuer currency caption="Steuer"
            field RAZwSumBrutto currency caption="Brutto"
            field RAKompZwSumNetto currency caption="Netto"
            field RAKompZwSumSteuer currency caption="Steuer"
            field RAKompZwSumBrutto currency caption="Brutto"
            field RAZwSumWaehrung text[5] mask="$L[4]" caption="Währung"
            field RAZwSumKomplWaehrung text[5] mask="$L[4]" caption="Währung"
        }
    }
    # One line of the tax summary in a page footer.
    composite 5015 {
        section RASteuerzeile 254 first=41 {
            field ABFDocSumUstIdx long caption="USt.-Index"
            field ABFDocSumUstSatz currency caption="USt.-Satz"
            field ABFDocSumNettoBetrag currency caption="Netto"
            field ABFDocSumBruttoBetrag currency caption="Brutto"
            field ABFDocSumUstBetrag currency caption="Steuer"
            field ABFDocKompSumNettoBetrag currency caption="Netto"
            field ABFDocKompSumBruttoBetrag currency caption="Brutto"
            field ABFDocKompSumUstBetrag currency caption="Steuer"
            field ABFDocSteuerWaehrung text[5] mask="$L[4]" caption="Währung"
            field ABFDocSteuerKomplWaehrung text[5] mask="$L[4]" caption="Währung"
        }
    }
    # One line of the order intake book: an order's heading, one of its tax
    # rates, a line of the summary and the running totals.
    composite 5013 {
        section AEingang 254 first=52 {
            field AEingangAuftrNr text[8] mask="$L[7]" caption="Auftrags-Nr."
            field AEingangDatum date caption="Datum"
            field AEingangKdNr text[9] mask="$L[8]" caption="Kunden-Nr."
            field AEingangKurzBez text[42] mask="$L[41]" caption="Kurzbez."
            field AEingangSteuerNetto currency caption="Netto"
            field AEingangSteuerBrutto currency caption="Brutto"
            field AEingangSteuerBetrag currency caption="Steuer"
            field AEingangSteuerIndex long caption="USt.-Index"
            field AEingngSteuersatz currency caption="USt.-Satz"
            field AEingangZeileNetto currency caption="Netto"
            field AEingangZeileBrutto currency caption="Brutto"
            field AEingangZeileStBetrag currency caption="Steuer"
            field AEingangZeileStIndex long caption="USt.-Index"
            field AEingangSumSteuerNetto currency caption="Summe Netto"
            field AEingangSumSteuerBrutto currency caption="Summe Brutto"
            field AEingangSumSteuerbetrag currency caption="Summe Steuer"
        }
    }
    # One line of the order backlog: an order, one of its positions, and the
    # totals of the order (or article), the delivery week and the list.
    composite 5040 {
        section ABestand 254 first=68 {
            field ABestandDocId long caption="lfdNr"
            field ABestandAuftrNr text[8] mask="$L[7]" caption="Auftrags-Nr."
            field ABestandDatum date caption="Datum"
            field ABestandKdNr text[9] mask="$L[8]" caption="Kunden-Nr."
            field ABestandKurzBez text[42] mask="$L[41]" caption="Kurzbez."
            field ABestandVertreter text[9] mask="$L[8]" caption="Vertreter"
            field ABestandVertreterName text[42] mask="$L[41]" caption="Vertreter-Kurzbez."
            field ABestandArtNr text[22] mask="$L[21]" caption="Artikelnummer"
            field ABestandArtBez text[44] mask="$L[43]" caption="Bezeichnung"
            field ABestandArtBez2 text[44] mask="$L[43]" caption="Bezeichnung 2"
            field ABestandTerminKW week caption="Lieferwoche"
            field ABestandBestMenge currency caption="bestellt"
            field ABestandRestMenge currency caption="Rest Lieferung"
            field ABestandRestMeBerechnet currency caption="Rest Rechnung"
            field ABestandBestMengeStr text[16] mask="$L[15]" caption="bestellt"
            field ABestandRestMengeStr text[16] mask="$L[15]" caption="Rest Lieferung"
            field ABestandRestMeBerechnetStr text[16] mask="$L[15]" caption="Rest Rechnung"
            field ABestandME text[7] mask="$L[6]" caption="ME"
            field ABestandSumBestMengeStr text[16] mask="$L[15]" caption="bestellt"
            field ABestandSumRestMengeStr text[16] mask="$L[15]" caption="Rest Lieferung"
            field ABestandSumRestMeBerechnetStr text[16] mask="$L[15]" caption="Rest Rechnung"
            field ABestandBestWert currency caption="Bestellwert"
            field ABestandRestWert currency caption="Restwert Lieferung"
            field ABestandRestWertBerechnet currency caption="Restwert Rechnung"
            field ABestandSumBestWert currency caption="Bestellwert"
            field ABestandSumRestWert currency caption="Restwert Lieferung"
            field ABestandSumRestWertBerechnet currency caption="Restwert Rechnung"
            field ABestandGesSumBestWert currency caption="Bestellwert"
            field ABestandGesSumRestWert currency caption="Restwert Lieferung"
            field ABestandGesSumRestWertBerechnet currency caption="Restwert Rechnung"
            field ABestandKWSumBestwert currency caption="Bestellwert"
            field ABestandKWSumRestWert currency caption="Restwert Lieferung"
            field ABestandKWSumRestWertBerechnet currency caption="Restwert Rechnung"
            field ABestandTermin date caption="Liefertermin"
        }
    }
    # The commission list: a row (a representative's commission on an
    # article of an invoice), the heading of a representative or customer
    # (the person's account with the row), and the totals of every level.
    composite 5041 {
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocVertreter
            field ABFDocKundenNr
            field ABFDocAuftragNr
            field ABFDocErfNr
            field ABFDocDatum
        }
        section *ABFPos from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFPosArtNr
            field ABFPosName1
            field ABFPosMengeStr
            field ABFPosMenge
            field ABFPosNKS
        }
        section ProvZeile 254 first=102 {
            field ABFProvVK currency caption="Netto-VK"
            field ABFProvBruttoVK currency caption="Brutto-VK"
            field ABFProvSteuer currency caption="Steuer"
            field ABFProvision currency caption="Provision"
            field ABFProvOPAusg long caption="OP ausgeglichen"
        }
    }
    composite 6012 {
        section *sPersKto from="../../../system/KtrWin/resources/dict_persons.rsc" all
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocVertreter
            field ABFDocKundenNr
            field ABFDocAuftragNr
            field ABFDocErfNr
            field ABFDocDatum
        }
        section *ABFPos from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFPosArtNr
            field ABFPosName1
            field ABFPosMengeStr
            field ABFPosMenge
            field ABFPosNKS
        }
        section ProvZeile 254 first=102 {
            field ABFProvVK currency caption="Netto-VK"
            field ABFProvBruttoVK currency caption="Brutto-VK"
            field ABFProvSteuer currency caption="Steuer"
            field ABFProvision currency caption="Provision"
            field ABFProvOPAusg long caption="OP ausgeglichen"
        }
    }
    composite 5016 {
        section ProvSumme 254 first=107 {
            field ABFProvSummeRVK currency caption="Netto Rechnung"
            field ABFProvSummeRProv currency caption="Provision Rechnung"
            field ABFProvSummeRBruttoVK currency caption="Brutto Rechnung"
            field ABFProvSummeRMwSt currency caption="Steuer Rechnung"
            field ABFProvSummeKundenNr text[9] mask="$L[8]" caption="Kunden-Nr."
            field ABFProvSummeKundeKurzbez text[42] mask="$L[41]" caption="Kunde"
            field ABFProvSummeDVK currency caption="Netto Kunde"
            field ABFProvSummeDProv currency caption="Provision Kunde"
            field ABFProvSummeDBruttoVK currency caption="Brutto Kunde"
            field ABFProvSummeDMwSt currency caption="Steuer Kunde"
            field ABFProvSummeMitarbNr text[9] mask="$L[8]" caption="Vertreter-Nr."
            field ABFProvSummeMitarbKurzbez text[42] mask="$L[41]" caption="Vertreter"
            field ABFProvSummeMVK currency caption="Netto Vertreter"
            field ABFProvSummeMProv currency caption="Provision Vertreter"
            field ABFProvSummeMBruttoVK currency caption="Brutto Vertreter"
            field ABFProvSummeMMwSt currency caption="Steuer Vertreter"
            field ABFProvSummeVK currency caption="Netto gesamt"
            field ABFProvSummeProv currency caption="Provision gesamt"
            field ABFProvSummeBruttoVK currency caption="Brutto gesamt"
            field ABFProvSummeMwSt currency caption="Steuer gesamt"
        }
    }
    # The mark of an info print in the header.
    composite 5014 {
        section RAInfo 254 first=51 {
            field eInfo choice mask="$0$[;Info-Druck]" caption="Info"
        }
    }
}

strings {
  17304 "Rechnungsausgangsbuch" name=sRABuchTitel
  17305 "Tagesumsatzliste" name=sTUListeTitel
  17316 "Fehler beim Zurücksetzen des Rechnungsausgangsbuchs" name=sRABuchResetFehler
  17322 "Die Abf-Konstanten konnten nicht gesperrt werden." name=sAbfKonstantenGesperrt
  17365 "Keine Rechnungen zum Rechnungsausgangsdruck freigegeben" name=sRABuchKeineFreigabe
  17366 "Keine Rechnungen im Rechnungsausgangsbuch vorhanden!" name=sRABuchKeineRechnungen
  2500 "Ausdruck in Ordnung ?" name=sRABuchAusdruckOk
  2501 "Die eingegebene erste Seitennummer(%d) unterscheidet sich von$c der in den Abf-Konstanten eingestellten Seitennummer (%d).$c$cSoll die eingegebene erste Seitennummer benutzt werden ?" name=sRABuchSeiteAbweichend
  2502 "Wollen Sie das Rechnungsausgangsbuch wirklich zurücksetzen?\nDas Rechnungsausgangsbuch muß dann noch einmal gedruckt werden!" name=sRABuchResetFrage
  2503 "Rechnungsausgangsbuch zurückgesetzt" name=sRABuchResetFertig
  2504 "Die Tabelle für die erweiterte Aufbewahrung kann nicht angelegt werden." name=sRABuchAufbewahrung
  2505 "Keine Umsätze im angegebenen Zeitraum" name=sTUKeineUmsaetze
  2506 "bezahlt" name=sJournalBezahlt
  2507 "nicht bezahlt" name=sJournalNichtBezahlt
  2508 "%d. %s %d" name=sJournalTagTitel
  2509 "%s %d" name=sJournalMonatTitel
  2510 "Alle Seiten des Rechnungsausgangsbuchs werden als nicht gedruckt markiert, die nächste Seite wird 1.\nDie Zeilen der erweiterten Aufbewahrung bleiben erhalten.\n\nWirklich zurücksetzen?" name=sRABuchResetZweiteFrage
  2511 "Sie haben kein Recht, das Rechnungsausgangsbuch zurückzusetzen." name=sRABuchResetKeinRecht
  2512 "Sie haben kein Recht, das Rechnungsausgangsbuch zu drucken." name=sRABuchKeinRecht
  2513 "Das Rechnungsausgangsbuch wurde während des Drucks von einem anderen Arbeitsplatz geändert.\nDie Rechnungen wurden nicht als gedruckt markiert; bitte drucken Sie es erneut." name=sRABuchGeaendert
  2514 "Die Druckmarken des Rechnungsausgangsbuchs konnten nicht gespeichert werden.\nDie Rechnungen bleiben ungedruckt." name=sRABuchSpeicherFehler
  2515 "Rechnungsausgangsbuch zurückgesetzt: %ld Zeilen, nächste Seite 1" name=sRABuchResetProtokoll
  2516 "Rechnungsausgangsbuch endgültig gedruckt: %ld Rechnungen, Seiten %ld bis %ld" name=sRABuchDruckProtokoll
  17329 "Auftragseingang" name=sAEingangTitel
  17323 "Auftragsbestandsliste" name=sABestandTitel
  2520 "Erfassungsnummer;Kundennummer;Lieferwoche;Liefertermin;Artikel" name=sABestandSortierungen
  17302 "Lieferwoche" name=sLieferwoche
  17303 "Liefertermin" name=sLiefertermin
  17361 "Provisionen" name=sProvTitel
  17319 "Nein" name=sProvNein
  17320 "Ja" name=sProvJa
  17321 "???" name=sProvUnbekannt
  17362 "Provisionsliste" name=sProvFortschritt
  2526 "Vertreter;Kunde;Rechnung;Artikel" name=sProvAufloesungen
  17330 "Betrag Brutto#Betrag Netto" name=sChartReihen
  17331 "Auftragseingang " name=sChartAuftragseingang
  17332 "Tagesumsatzliste " name=sChartTagesumsatz
  2532 "Monat" name=sChartMonat
  2533 "Datum" name=sChartDatum
  17324 "Auftragsbestandsliste " name=sABestandGrafikTitel
  2537 "Bestellwert;Restwert (Lieferung);Restwert (Rechnung)" name=sABestandReihen
}

layout RABUCH {
    caption "Rechnungsausgangsbuch"
    kind dialog
    number 2500
    word 2500
    group 2500
    item 3010 edit b=1
    item 1 button b=2 "&Druck..."
    item 3004 button b=3 "&Infodruck..."
    item 3003 button b=4 "Rechnungsausgangsbuch &zurücksetzen"
    item 2 button b=5 "Abbrechen"
}

dialog RABUCH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 92
    caption "Rechnungsausgangsbuch"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "nächste Seitennummer" 7 11 110 8
    control 3010 QVXEdit32 "$L[5]" 120 9 50 12 style=WS_TABSTOP|WS_BORDER name=itRaSeite
    control 1 QVXButton32 "&Druck..." 7 34 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3004 QVXButton32 "&Infodruck..." 83 34 70 14 style=WS_TABSTOP name=itRaInfodruck
    control 2 QVXButton32 "Abbrechen" 173 34 70 14 style=WS_TABSTOP
    control 3003 QVXButton32 "Rechnungsausgangsbuch &zurücksetzen" 7 62 146 14 style=WS_TABSTOP name=itRaZuruecksetzen
}

layout TAGESUMSATZ {
    caption "Tagesumsatzliste"
    kind dialog
    number 2501
    word 2501
    group 2501
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 droplist b=3
    item 3013 droplist b=4
    item 1 button b=5 "&Druck..."
    item 3002 button b=7 "&Grafik"
    item 2 button b=6 "Abbrechen"
}

dialog TAGESUMSATZ {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 110
    caption "Tagesumsatzliste"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "von" 70 7 60 8
    control 3021 QVXStatic32 "bis" 150 7 60 8
    control 3022 QVXStatic32 "Datum" 7 21 60 8
    control 3010 QVXEdit32 "$FD" 70 19 70 12 style=WS_TABSTOP|WS_BORDER name=itTuVon
    control 3011 QVXEdit32 "$FD" 150 19 70 12 style=WS_TABSTOP|WS_BORDER name=itTuBis
    control 3023 QVXStatic32 "Seitenumbruch" 7 41 60 8
    control 3012 QVXCombo32 "" 70 39 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTuUmbruch
    control 3024 QVXStatic32 "Währung" 7 59 60 8
    control 3013 QVXCombo32 "" 70 57 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTuWaehrung
    control 1 QVXButton32 "&Druck..." 37 88 66 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3002 QVXButton32 "&Grafik" 107 88 66 14 style=WS_TABSTOP name=itDatumGrafik
    control 2 QVXButton32 "Abbrechen" 177 88 66 14 style=WS_TABSTOP
}

layout PRINTAUFTREINGANG {
    caption "Auftragseingangsbuch"
    kind dialog
    number 2502
    word 2502
    group 2502
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 droplist b=3
    item 3013 droplist b=4
    item 1 button b=5 "&Druck..."
    item 3002 button b=7 "&Grafik"
    item 2 button b=6 "Abbrechen"
}

dialog PRINTAUFTREINGANG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 110
    caption "Auftragseingangsbuch"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "von" 70 7 60 8
    control 3021 QVXStatic32 "bis" 150 7 60 8
    control 3022 QVXStatic32 "Datum" 7 21 60 8
    control 3010 QVXEdit32 "$FD" 70 19 70 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXEdit32 "$FD" 150 19 70 12 style=WS_TABSTOP|WS_BORDER
    control 3023 QVXStatic32 "Seitenumbruch" 7 41 60 8
    control 3012 QVXCombo32 "" 70 39 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3024 QVXStatic32 "Währung" 7 59 60 8
    control 3013 QVXCombo32 "" 70 57 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 1 QVXButton32 "&Druck..." 37 88 66 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3002 QVXButton32 "&Grafik" 107 88 66 14 style=WS_TABSTOP
    control 2 QVXButton32 "Abbrechen" 177 88 66 14 style=WS_TABSTOP
}

layout PRINTAUFTRAGBESTAND {
    caption "Auftragsbestand"
    kind dialog
    number 2503
    word 2503
    group 2503
    item 3020 droplist b=1
    item 3010 edit b=2
    item 3011 edit b=3
    item 3014 edit b=4
    item 3015 edit b=5
    item 3012 edit b=6
    item 3013 edit b=7
    item 3022 edit b=8
    item 3023 edit b=9
    item 3018 edit b=10
    item 3019 edit b=11
    item 20224 droplist b=12
    item 1 button b=13 "&Druck..."
    item 3002 button b=15 "&Grafik"
    item 2 button b=14 "Abbrechen"
}

# The bounds use the report frame's items (customer 3010/3011,
# representative 3012/3013, article 3014/3015, delivery date 3018/3019, sort
# 3020, currency 20224) and the delivery week 3022/3023; the week row and
# the date row take the same place, one of them is shown by the sort.
dialog PRINTAUFTRAGBESTAND {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 270 174
    caption "Auftragsbestand"
    font "MS Sans Serif" 8
    control 3050 QVXStatic32 "Sortierung" 7 9 70 8
    control 3020 QVXCombo32 "" 80 7 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3051 QVXStatic32 "von" 80 27 60 8
    control 3052 QVXStatic32 "bis" 170 27 60 8
    control 3053 QVXStatic32 "Kunde" 7 41 70 8
    control 3010 QVXEdit32 "$L[8]$Sb" 80 39 85 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXEdit32 "$L[8]$Sb" 170 39 85 12 style=WS_TABSTOP|WS_BORDER
    control 3054 QVXStatic32 "Artikel" 7 57 70 8
    control 3014 QVXEdit32 "$L[21]$Sb" 80 55 85 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXEdit32 "$L[21]$Sb" 170 55 85 12 style=WS_TABSTOP|WS_BORDER
    control 3055 QVXStatic32 "Vertreter" 7 73 70 8
    control 3012 QVXEdit32 "$L[8]$Sb" 80 71 85 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXEdit32 "$L[8]$Sb" 170 71 85 12 style=WS_TABSTOP|WS_BORDER
    control 3056 QVXStatic32 "Lieferwoche" 7 89 70 8 name=itAbWocheText
    control 3022 QVXEdit32 "$L[7]" 80 87 85 12 style=WS_TABSTOP|WS_BORDER name=itAbWocheVon
    control 3023 QVXEdit32 "$L[7]" 170 87 85 12 style=WS_TABSTOP|WS_BORDER name=itAbWocheBis
    control 3057 QVXStatic32 "Liefertermin" 7 89 70 8 name=itAbTerminText
    control 3018 QVXEdit32 "$FD" 80 87 85 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXEdit32 "$FD" 170 87 85 12 style=WS_TABSTOP|WS_BORDER
    control 3058 QVXStatic32 "Währung" 7 109 70 8
    control 20224 QVXCombo32 "" 80 107 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 1 QVXButton32 "&Druck..." 57 152 66 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3002 QVXButton32 "&Grafik" 127 152 66 14 style=WS_TABSTOP
    control 2 QVXButton32 "Abbrechen" 197 152 66 14 style=WS_TABSTOP
}

layout PROVISION {
    caption "Provisionsabrechnung"
    kind dialog
    number 2504
    word 2504
    group 2504
    item 3060 droplist b=1
    item 3061 edit b=2
    item 3062 edit b=3
    item 3012 edit b=4
    item 3013 edit b=5
    item 3010 edit b=6
    item 3011 edit b=7
    item 3067 check b=8 "&Seitenwechsel pro Vertreter"
    item 20224 droplist b=9
    item 1 button b=10 "&Druck..."
    item 2 button b=11 "Abbrechen"
}

# The representative (3012/3013) and customer (3010/3011) bounds and the
# currency (20224) are the report frame's items.
dialog PROVISION {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 270 170
    caption "Provisionsabrechnung"
    font "MS Sans Serif" 8
    control 3070 QVXStatic32 "Auflösung" 7 9 70 8
    control 3060 QVXCombo32 "" 80 7 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itProvDetail
    control 3071 QVXStatic32 "von" 80 27 60 8
    control 3072 QVXStatic32 "bis" 170 27 60 8
    control 3073 QVXStatic32 "Periode" 7 41 70 8
    control 3061 QVXEdit32 "$L[7]" 80 39 85 12 style=WS_TABSTOP|WS_BORDER name=itProvPeriodeVon
    control 3062 QVXEdit32 "$L[7]" 170 39 85 12 style=WS_TABSTOP|WS_BORDER name=itProvPeriodeBis
    control 3074 QVXStatic32 "Vertreter" 7 57 70 8
    control 3012 QVXEdit32 "$L[8]$Sb" 80 55 85 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXEdit32 "$L[8]$Sb" 170 55 85 12 style=WS_TABSTOP|WS_BORDER
    control 3075 QVXStatic32 "Kunde" 7 73 70 8
    control 3010 QVXEdit32 "$L[8]$Sb" 80 71 85 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXEdit32 "$L[8]$Sb" 170 71 85 12 style=WS_TABSTOP|WS_BORDER
    control 3067 QVXButton32 "&Seitenwechsel pro Vertreter" 7 91 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itProvSeitenwechsel
    control 3076 QVXStatic32 "Währung" 7 111 70 8
    control 20224 QVXCombo32 "" 80 109 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 1 QVXButton32 "&Druck..." 127 148 66 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 197 148 66 14 style=WS_TABSTOP
}
