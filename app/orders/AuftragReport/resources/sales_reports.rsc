# The sales reports of order processing: the texts of the report frame,
# the print records of the lists and the selection dialogs.
#
# The print records are composites whose own fields share the record
# number 248, each block of them from its own first field, so that every
# field has an id of its own (31744 + first + place).

strings {
  94 "AuftragReport" name=sModulName
  99 "M"
  17307 "Es ist ein Fehler während des Drucks aufgetreten." name=sDruckFehler
  17308 "Es ist ein Fehler während der Grafik-Aufbereitung aufgetreten." name=sGrafikFehler
  17309 "Keine Daten im selektierten Bereich vorhanden." name=sKeineDaten
  17312 "Artikel ist nicht mehr vorhanden!" name=sArtikelFehlt
  17314 "Artikel" name=sArtikel
  17325 "Wert [" name=sWertAchse
  17327 "von %s bis " name=sVonBis
  17328 " (Alle)" name=sAlle
  17333 "Umsatz [" name=sUmsatzAchse
  17336 "Offene Aufträge" name=sOffeneAuftraege
  17337 "Erfassungsnummer" name=sErfassungsnummer
  17338 "Kundennummer" name=sKundennummer
  17339 "Auftragswert#Restwert geliefert#Restwert bestellt" name=sOffeneReihen
  17340 "Auftrag" name=sAuftrag
  17341 "Kunden" name=sKunden
  17342 "Offene Aufträge " name=sOffeneAuftraegeGrafik
  17343 "Vertreter" name=sVertreter
  17344 "Artikelgruppenumsatz" name=sAgrJob
  17345 "Roherlös#Umsatz" name=sRoherloesUmsatz
  17346 "Artikelgruppenliste" name=sAgrGrafik
  17347 "Artikelgruppen" name=sArtikelgruppen
  17348 "Artikelumsatzlisten" name=sArtJob
  17349 "Von : " name=sVon
  17350 "  Bis :" name=sBis
  17351 "\nSortiert nach: " name=sSortiertNach
  17352 "Artikelnummer" name=sArtikelnummer
  17353 "Umsatz" name=sUmsatz
  17354 "Artikelumsatzliste" name=sArtListe
  17355 "Kundenumsatzlisten" name=sKdJob
  17356 "Kundenumsatzliste" name=sKdListe
  17357 " von %s bis " name=sZeitraumVonBis
  17358 "Vertreterumsatz" name=sVertJob
  17359 "Vertreterumsatzliste" name=sVertListe
  17360 "Vertreter" name=sVertreterAchse
  17371 "Alle Angebote" name=sAlleAngebote
  17372 "Offene Angebote" name=sOffeneAngebote
  17373 "Erfolgreiche Angebote" name=sErfolgreicheAngebote
  17374 "Globals\\Abf" name=sRegistrySchluessel
  17375 "(Manuell)" name=sManuell
  2000 "Kundennummer;Kurzbezeichnung;Umsatz;Postleitzahl" name=sKdSortierungen
  2001 "Erfassungsnummer;Kundennummer" name=sOfSortierungen
  2002 "Artikelnummer;Umsatz" name=sArtSortierungen
  2003 "Erfassungsnummer;Kundennummer;Artikel;Vertreter" name=sAngSortierungen
  2004 "alle Angebote;nur offene Angebote;nur erfolgreiche Angebote" name=sAngTypen
  2005 "Angebotsbestand" name=sAngJob
  2006 "Alternativ:" name=sAlternativ
}

dictionary part=1 {
    # One customer of the customer sales list, and its grand total.
    composite 5030 {
        section KdUmsatz 248 first=0 {
            field UmsatzKdNummer text[9] caption="KundenNum"
            field UmsatzKdBezeichnung text[42] caption="Kurzbez."
            field UmsatzKdPLZ text[12] caption="PLZ"
            field UmsatzKdOrt text[36] caption="Ort"
            field UmsatzKdBPLZ text[12] caption="PLZ Brief"
            field UmsatzKdBOrt text[36] caption="Ort Brief"
            field UmsatzKdVertreter text[9] caption="Vertreter"
            field UmsatzKdAbwRegEmpf text[9] caption="Abw. Rg.-Empf."
            field UmsatzKdKreditlimit currency caption="Kreditlimit"
            field UmsatzKdSteuerschl long caption="Steuerschlüssel"
            field UmsatzKdLetzterVerk date caption="Letzter Umsatz"
            field UmsatzKdUmsatz currency caption="Umsatz"
            field UmsatzKdgruppe long caption="Kundengruppe"
            field UmsatzKdPrGruppe long caption="Preisgruppe"
            field UmsatzKdRabatt currency caption="Rabatt"
            field UmsatzKdGesamtUmsatz currency caption="Gesamtumsatz"
        }
    }
    # One open order (or a customer's subtotal) and the running totals.
    composite 5031 {
        section OfAuftr 248 first=16 {
            field OfAuftragNr text[8] caption="AuftragNr"
            field OfAuftragDatum date caption="Datum"
            field OfAuftragKunde text[9] caption="Kunde"
            field OfAuftragKurzbez text[42] caption="Kurzbez"
            field OfAuftragVertreter text[9] caption="Vertreter"
            field OfAuftragswert currency caption="Auftragswert"
            field OfAuftragRwgeliefert currency caption="Restwert Lieferung"
            field OfAuftragRwRechnung currency caption="Restwert Rechnung"
            field OfAuftrSumRwgeliefert currency caption="SumRestwert Lieferung"
            field OfAuftragSumRwRechnung currency caption="SumRestwert Rechnung"
            field OfSumAuftragswert currency caption="SumAuftrwert"
        }
    }
    # One statistics line of the representative and article-group lists
    # with the sums of each level.
    composite 5032 {
        section VrUmsatz 248 first=27 {
            field UmsatzVertNummer text[9] caption="VertreterNum"
            field UmsatzVertKdNummer text[9] caption="KundenNum"
            field UmsatzVertKdName text[101] caption="KundenName"
            field UmsatzVertAGR text[9] caption="AGR"
            field UmsatzVertArtNr text[22] caption="Artikelnum"
            field UmsatzVertArtBez text[44] caption="Artikelbez"
            field UmsatzVertMenge currency caption="Menge"
            field UmsatzVertRoherloes currency caption="Roherloes"
            field UmsatzVertUmsatz currency caption="Umsatz"
            field UmsatzVertArtGrSumErloes currency caption="ArtGrSumErloes"
            field UmsatzVertArtGrSumUmsatz currency caption="ArtGrSumUmsatz"
            field UmsatzVertDebSumErloes currency caption="DebitorSumErloes"
            field UmsatzVertDebSumUmsatz currency caption="DebitorSumUmsatz"
            field UmsatzVertSumErloes currency caption="VertreterSumErloes"
            field UmsatzVertSumUmsatz currency caption="VertreterSumUmsatz"
            field UmsatzVertGesUmsErloes currency caption="GesamtUmsatzErloes"
            field UmsatzVertGesUmsUmsatz currency caption="GesamtUmsatzUmsatz"
            field UmsatzVertDatum date caption="Datum"
            field UmsatzVertRechNr text[8] caption="ErfassungsNr"
            field UmsatzVertKdKurzbez text[42] caption="Kunde Kurzbez."
            field UmsatzVertVertrKurzbez text[42] caption="Vertreter Kurzbez."
        }
    }
    # One article of the article sales list and the grand totals.
    composite 5033 {
        section ArUmsatz 248 first=48 {
            field UmsatzArtNr text[22] caption="ArtikelNr"
            field UmsatzAGR text[5] caption="AGR"
            field UmsatzArtBez text[44] caption="ArtikelBez"
            field UmsatzArtMenge currency caption="Menge"
            field UmsatzArtRoherloes currency caption="Roherloes"
            field UmsatzArtUmsatz currency caption="Umsatz"
            field UmsatzArtGesErloes currency caption="GesamtErloes"
            field UmsatzArtGesUmsatz currency caption="GesamtUmsatz"
        }
    }
    # The totals of the quotation stock.
    composite 5023 {
        section AngBestSummen 248 first=56 {
            field AngBestSumAng currency caption="Summe Angebot"
            field AngBestSumGes currency caption="Summe Gesamt"
            field AngBestSumKd currency caption="Summe Kunde"
            field AngBestSumArt currency caption="Summe Artikel"
            field AngBestSumVert currency caption="Summe Vertreter"
        }
    }
    # A quotation with one of its positions and the position's prices in
    # the chosen currency.
    composite 6019 {
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocErfNr
            field ABFDocDatum
            field ABFDocKundenNr
            field ABFDocKundeKurzbez
            field ABFDocVertreter
            field ABFDocVertrName
        }
        section *ABFPos from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFPosArtNr
            field ABFPosName1
            field ABFPosName2
            field ABFPosMengeStr
            field ABFPosEinheit
        }
        section AngBestPos 248 first=61 {
            field AngBestPosEPreis currency caption="Einzelpreis"
            field AngBestPosGPreis currency caption="Gesamtpreis"
            field AngBestPosHinweis text[13] caption="Hinweis"
        }
    }
}

# ---- the selection dialogs
# Every dialog has the currency choice 20224, "&Druck..." (1), "Abbrechen"
# (2) and, where a chart exists, "&Grafik" (3002). The bounds are pairs of
# fields "von" and "bis": customer 3010/3011, representative 3012/3013,
# article 3014/3015, article group 3016/3017, date 3018/3019; the sort
# order is the list 3020, the quotation type 3021.

layout PRINTUMSATZKD {
    caption "Kundenumsatzliste"
    kind dialog
    number 2100
    word 2100
    group 2100
    item 3020 droplist b=1
    item 20224 droplist b=2
    item 3010 edit b=3
    item 3011 edit b=4
    item 3018 edit b=5
    item 3019 edit b=6
    item 1 button b=7 "&Druck..."
    item 2 button b=8 "Abbrechen"
    item 3002 button b=9 "&Grafik"
}

dialog PRINTUMSATZKD {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 150
    caption "Kundenumsatzliste"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Einstellung" 4 2 272 48 style=BS_GROUPBOX
    control 3030 QVXStatic32 "Sortierung" 10 15 70 8
    control 3020 QVXCombo32 "" 85 13 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSortierung
    control 3031 QVXStatic32 "Währung" 10 32 70 8
    control 20224 QVXCombo32 "" 85 30 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itWaehrung
    control 3001 QVXButton32 "Bereich" 4 54 272 66 style=BS_GROUPBOX
    control 3032 QVXStatic32 "von" 85 65 60 8
    control 3033 QVXStatic32 "bis" 175 65 60 8
    control 3034 QVXStatic32 "Nummer" 10 79 70 8
    control 3010 QVXEdit32 "$L[8]$Sb" 85 77 85 12 style=WS_TABSTOP|WS_BORDER name=itKundeVon
    control 3011 QVXEdit32 "$L[8]$Sb" 175 77 85 12 style=WS_TABSTOP|WS_BORDER name=itKundeBis
    control 3035 QVXStatic32 "Datum" 10 97 70 8
    control 3018 QVXEdit32 "$FD" 85 95 85 12 style=WS_TABSTOP|WS_BORDER name=itDatumVon
    control 3019 QVXEdit32 "$FD" 175 95 85 12 style=WS_TABSTOP|WS_BORDER name=itDatumBis
    control 1 QVXButton32 "&Druck..." 94 128 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 156 128 56 14 style=WS_TABSTOP
    control 3002 QVXButton32 "&Grafik" 218 128 56 14 style=WS_TABSTOP name=itGrafik
}

layout PRINTOFAUFTRAG {
    caption "Offene Aufträge"
    kind dialog
    number 2101
    word 2100
    group 2100
    item 3020 droplist b=1
    item 20224 droplist b=2
    item 3010 edit b=3
    item 3011 edit b=4
    item 3012 edit b=5
    item 3013 edit b=6
    item 1 button b=7 "&Druck..."
    item 2 button b=8 "Abbrechen"
    item 3002 button b=9 "&Grafik"
}

dialog PRINTOFAUFTRAG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 150
    caption "Offene Aufträge"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Einstellung" 4 2 272 48 style=BS_GROUPBOX
    control 3030 QVXStatic32 "Sortierung" 10 15 70 8
    control 3020 QVXCombo32 "" 85 13 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3031 QVXStatic32 "Währung" 10 32 70 8
    control 20224 QVXCombo32 "" 85 30 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3001 QVXButton32 "Bereich" 4 54 272 66 style=BS_GROUPBOX
    control 3032 QVXStatic32 "von" 85 65 60 8
    control 3033 QVXStatic32 "bis" 175 65 60 8
    control 3034 QVXStatic32 "Kunde" 10 79 70 8
    control 3010 QVXEdit32 "$L[8]$Sb" 85 77 85 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXEdit32 "$L[8]$Sb" 175 77 85 12 style=WS_TABSTOP|WS_BORDER
    control 3035 QVXStatic32 "Vertreter" 10 97 70 8
    control 3012 QVXEdit32 "$L[8]$Sb" 85 95 85 12 style=WS_TABSTOP|WS_BORDER name=itVertreterVon
    control 3013 QVXEdit32 "$L[8]$Sb" 175 95 85 12 style=WS_TABSTOP|WS_BORDER name=itVertreterBis
    control 1 QVXButton32 "&Druck..." 94 128 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 156 128 56 14 style=WS_TABSTOP
    control 3002 QVXButton32 "&Grafik" 218 128 56 14 style=WS_TABSTOP
}

layout PRINTUMSATZART {
    caption "Artikelumsatzliste"
    kind dialog
    number 2102
    word 2100
    group 2100
    item 3020 droplist b=1
    item 20224 droplist b=2
    item 3003 check b=3 "&Provision mindert Roherlös"
    item 3014 edit b=4
    item 3015 edit b=5
    item 3018 edit b=6
    item 3019 edit b=7
    item 1 button b=8 "&Druck..."
    item 2 button b=9 "Abbrechen"
    item 3002 button b=10 "&Grafik"
}

dialog PRINTUMSATZART {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 164
    caption "Artikelumsatzliste"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Einstellung" 4 2 272 62 style=BS_GROUPBOX
    control 3030 QVXStatic32 "Sortierung" 10 15 70 8
    control 3020 QVXCombo32 "" 85 13 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3031 QVXStatic32 "Währung" 10 32 70 8
    control 20224 QVXCombo32 "" 85 30 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3003 QVXButton32 "&Provision mindert Roherlös" 10 48 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itProvision
    control 3001 QVXButton32 "Bereich" 4 68 272 66 style=BS_GROUPBOX
    control 3032 QVXStatic32 "von" 85 79 60 8
    control 3033 QVXStatic32 "bis" 175 79 60 8
    control 3034 QVXStatic32 "Artikelnummer" 10 93 70 8
    control 3014 QVXEdit32 "$L[20]$Sb" 85 91 85 12 style=WS_TABSTOP|WS_BORDER name=itArtikelVon
    control 3015 QVXEdit32 "$L[20]$Sb" 175 91 85 12 style=WS_TABSTOP|WS_BORDER name=itArtikelBis
    control 3035 QVXStatic32 "Zeitraum" 10 111 70 8
    control 3018 QVXEdit32 "$FD" 85 109 85 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXEdit32 "$FD" 175 109 85 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "&Druck..." 94 142 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 156 142 56 14 style=WS_TABSTOP
    control 3002 QVXButton32 "&Grafik" 218 142 56 14 style=WS_TABSTOP
}

layout PRINTUMSATZVERT {
    caption "Vertreterumsatzliste"
    kind dialog
    number 2103
    word 2100
    group 2100
    item 20224 droplist b=1
    item 3003 check b=2 "&Provision mindert Roherlös"
    item 3004 check b=3 "G&utschriften berücksichtigen"
    item 3012 edit b=4
    item 3013 edit b=5
    item 3018 edit b=6
    item 3019 edit b=7
    item 1 button b=8 "&Druck..."
    item 2 button b=9 "Abbrechen"
    item 3002 button b=10 "&Grafik"
}

dialog PRINTUMSATZVERT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 164
    caption "Vertreterumsatzliste"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Einstellung" 4 2 272 62 style=BS_GROUPBOX
    control 3031 QVXStatic32 "Währung" 10 15 70 8
    control 20224 QVXCombo32 "" 85 13 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3003 QVXButton32 "&Provision mindert Roherlös" 10 32 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3004 QVXButton32 "G&utschriften berücksichtigen" 10 46 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itGutschriften
    control 3001 QVXButton32 "Bereich" 4 68 272 66 style=BS_GROUPBOX
    control 3032 QVXStatic32 "von" 85 79 60 8
    control 3033 QVXStatic32 "bis" 175 79 60 8
    control 3034 QVXStatic32 "Nummer" 10 93 70 8
    control 3012 QVXEdit32 "$L[8]$Sb" 85 91 85 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXEdit32 "$L[8]$Sb" 175 91 85 12 style=WS_TABSTOP|WS_BORDER
    control 3035 QVXStatic32 "Datum" 10 111 70 8
    control 3018 QVXEdit32 "$FD" 85 109 85 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXEdit32 "$FD" 175 109 85 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "&Druck..." 94 142 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 156 142 56 14 style=WS_TABSTOP
    control 3002 QVXButton32 "&Grafik" 218 142 56 14 style=WS_TABSTOP
}

layout PRINTUMSATZAGR {
    caption "Artikelgruppenumsatzliste"
    kind dialog
    number 2104
    word 2100
    group 2100
    item 20224 droplist b=1
    item 3003 check b=2 "&Provision mindert Roherlös"
    item 3004 check b=3 "&Ausdruck mit Artikelpositionen"
    item 3005 check b=4 "&Ausdruck mit Kundenbezug"
    item 3016 combo b=5
    item 3017 combo b=6
    item 3010 edit b=7
    item 3011 edit b=8
    item 3018 edit b=9
    item 3019 edit b=10
    item 1 button b=11 "&Druck..."
    item 2 button b=12 "Abbrechen"
    item 3002 button b=13 "&Grafik"
}

dialog PRINTUMSATZAGR {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 196
    caption "Artikelgruppenumsatzliste"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Einstellung" 4 2 272 76 style=BS_GROUPBOX
    control 3031 QVXStatic32 "Währung" 10 15 70 8
    control 20224 QVXCombo32 "" 85 13 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3003 QVXButton32 "&Provision mindert Roherlös" 10 32 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3004 QVXButton32 "&Ausdruck mit Artikelpositionen" 10 46 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itArtikelpositionen
    control 3005 QVXButton32 "&Ausdruck mit Kundenbezug" 10 60 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKundenbezug
    control 3001 QVXButton32 "Bereich" 4 82 272 84 style=BS_GROUPBOX
    control 3032 QVXStatic32 "von" 85 93 60 8
    control 3033 QVXStatic32 "bis" 175 93 60 8
    control 3034 QVXStatic32 "Artikelgruppe" 10 107 70 8
    control 3016 QVXCombo32 "" 85 105 85 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN name=itGruppeVon
    control 3017 QVXCombo32 "" 175 105 85 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN name=itGruppeBis
    control 3035 QVXStatic32 "Kundennummer" 10 125 70 8
    control 3010 QVXEdit32 "$L[8]$Sb" 85 123 85 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXEdit32 "$L[8]$Sb" 175 123 85 12 style=WS_TABSTOP|WS_BORDER
    control 3036 QVXStatic32 "Zeitraum" 10 143 70 8
    control 3018 QVXEdit32 "$FD" 85 141 85 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXEdit32 "$FD" 175 141 85 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "&Druck..." 94 174 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 156 174 56 14 style=WS_TABSTOP
    control 3002 QVXButton32 "&Grafik" 218 174 56 14 style=WS_TABSTOP
}

layout PRINTANGEBOTSBESTAND {
    caption "Angebotsbestand"
    kind dialog
    number 2105
    word 2100
    group 2100
    item 3020 droplist b=1
    item 3021 droplist b=2
    item 20224 droplist b=3
    item 3010 edit b=4
    item 3011 edit b=5
    item 3014 edit b=6
    item 3015 edit b=7
    item 3012 edit b=8
    item 3013 edit b=9
    item 3018 edit b=10
    item 3019 edit b=11
    item 1 button b=12 "&Druck..."
    item 2 button b=13 "Abbrechen"
}

dialog PRINTANGEBOTSBESTAND {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 198
    caption "Angebotsbestand"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Einstellung" 4 2 272 64 style=BS_GROUPBOX
    control 3030 QVXStatic32 "Sortierung" 10 15 70 8
    control 3020 QVXCombo32 "" 85 13 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3036 QVXStatic32 "Angebotstyp" 10 32 70 8
    control 3021 QVXCombo32 "" 85 30 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itAngebotstyp
    control 3031 QVXStatic32 "Währung" 10 49 70 8
    control 20224 QVXCombo32 "" 85 47 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3001 QVXButton32 "Bereich" 4 70 272 100 style=BS_GROUPBOX
    control 3032 QVXStatic32 "von" 85 81 60 8
    control 3033 QVXStatic32 "bis" 175 81 60 8
    control 3034 QVXStatic32 "Kunde" 10 95 70 8
    control 3010 QVXEdit32 "$L[8]$Sb" 85 93 85 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXEdit32 "$L[8]$Sb" 175 93 85 12 style=WS_TABSTOP|WS_BORDER
    control 3035 QVXStatic32 "Artikel" 10 113 70 8
    control 3014 QVXEdit32 "$L[21]$Sb" 85 111 85 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXEdit32 "$L[21]$Sb" 175 111 85 12 style=WS_TABSTOP|WS_BORDER
    control 3037 QVXStatic32 "Vertreter" 10 131 70 8
    control 3012 QVXEdit32 "$L[8]$Sb" 85 129 85 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXEdit32 "$L[8]$Sb" 175 129 85 12 style=WS_TABSTOP|WS_BORDER
    control 3038 QVXStatic32 "Datum" 10 149 70 8
    control 3018 QVXEdit32 "$FD" 85 147 85 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXEdit32 "$FD" 175 147 85 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "&Druck..." 156 176 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 218 176 56 14 style=WS_TABSTOP
}
