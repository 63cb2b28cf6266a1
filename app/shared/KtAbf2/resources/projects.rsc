# Projects: the line record of the status print, the names of the kinds a project's history lists, the number a
# first project counts from, and the history's and prints' texts.

dictionary part=2 {
    # One line of a project's history as it is printed.
    record $ProjInf 247 {
        field ProjInfTypTXT text[21] mask="$L[20]" caption="Vorgangsart"
        field ProjInfErfNr text[8] mask="$L[7]" caption="Nummer"
        field ProjInfDatum date mask="$FD" caption="Datum"
        field ProjInfKunde text[9] mask="$L[8]" caption="Kunde"
        field ProjInfKzBez text[42] mask="$L[41]" caption="Kurzbez"
        field ProjInfEndSumme text[20] mask="$L[19]" caption="Endsumme"
        field ProjInfAuftragNr text[8] mask="$L[7]" caption="Auftrags-Nr."
    }

    # One document of the project overview with its running sums.
    record 6028 249 {
        field PrjUeKunde text[9] mask="$L[8]" caption="Kunde"
        field PrjUeKurzbez text[42] mask="$L[41]" caption="Kurzbez."
        field PrjUeArt text[21] mask="$L[20]" caption="Vorgangsart"
        field PrjUeNr text[8] mask="$L[7]" caption="Nummer"
        field PrjUeDatum date mask="$FD" caption="Datum"
        field PrjUeSumme currency mask="$F#$K[2]" caption="Endbetrag"
        field PrjUeAuftragNr text[8] mask="$L[7]" caption="Auftrags-Nr."
        field SummeAuftrag currency mask="$F#$K[2]" caption="Auftragsumme"
        field SummeProjekt currency mask="$F#$K[2]" caption="Projektsumme"
    }

    # One line of the project status print: an order, an order line, or the
    # sums of an order or a project, with the shares of the ordered value.
    record 6030 258 {
        field PrjStProjekt text[7] mask="$L[6]" caption="Projekt"
        field PrjStAuftragNr text[8] mask="$L[7]" caption="Auftrags-Nr."
        field PrjStKunde text[9] mask="$L[8]" caption="Kunde"
        field PrjStArtNr text[21] mask="$L[20]" caption="Artikel-Nr."
        field PrjStName text[44] mask="$L[43]" caption="Bezeichnung"
        field PrjStEPreis currency mask="$F#$K[2]" caption="Einzelpreis"
        field PrjStBestellt currency mask="$FC$K[2]" caption="bestellt"
        field PrjStGeliefert currency mask="$FC$K[2]" caption="geliefert"
        field PrjStBerechnet currency mask="$FC$K[2]" caption="berechnet"
        field PrjStWertBestellt currency mask="$F#$K[2]" caption="Wert bestellt"
        field PrjStWertGeliefert currency mask="$F#$K[2]" caption="Wert geliefert"
        field PrjStWertBerechnet currency mask="$F#$K[2]" caption="Wert berechnet"
        field PrjStSatzGeliefert text[12] mask="$L[11]" caption="Prozentsatz geliefert"
        field PrjStSatzBerechnet text[12] mask="$L[11]" caption="Prozentsatz berechnet"
    }

    # One row of the statistics on a project's page: what it counts, its
    # value and its time (in minutes or man-days, as the page shows it).
    record 5009 224 {
        field ProjStatZeile text[12] mask="$L[11]" caption=" "
        field ProjStatWert currency mask="$F#$K[2]" caption="Wert"
        field ProjStatZeit currency mask="$F#$K[2]" caption="Zeit"
    }
}

strings {
  2100 "Angebot" name=sProjInfArtAngebot
  2101 "Auftrag" name=sProjInfArtAuftrag
  2102 "Lieferschein" name=sProjInfArtLieferschein
  2103 "Rechnung" name=sProjInfArtRechnung
  2104 "Gutschrift" name=sProjInfArtGutschrift
  2105 "Rechnung+Lief" name=sProjInfArtRechnungLief
  2106 "Stornorechnung" name=sProjInfArtStornorechnung
  2107 "Proformarechnung" name=sProjInfArtProforma
  2108 "Barverkauf" name=sProjInfArtBarverkauf
  2109 "Sammelrechnung" name=sProjInfArtSammelrechnung
  2110 "Schlußrechnung" name=sProjInfArtSchlussrechnung
  2111 "Nachtragsauftrag" name=sProjInfArtNachtrag
  2112 "Akontoforderung" name=sProjInfArtAkonto
  2113 "Rapport" name=sProjInfArtRapport
  2114 "Aufmaß" name=sProjInfArtAufmass
  2115 "Word-Dokument" name=sProjInfArtWord
  2116 "Excel-Sheet" name=sProjInfArtExcel
  2117 "PowerPoint" name=sProjInfArtPowerPoint

  2120 "0" name=sProjektStartNr
  2121 "Keine Vorgänge zu diesem Projekt vorhanden!" name=sProjInfLeer
  2122 "Vorgänge zum Projekt %s" name=sProjInfTitel
  2123 "Projekthistorie" name=sProjInfDruckTitel
  2124 "Projektstatus" name=sProjStatusTitel
  2125 "Keine Daten im selektierten Bereich vorhanden." name=sProjKeineDaten
  2127 "Projektübersicht" name=sProjUebersichtTitel
  2130 "Währung" name=sProjWaehrung
  2128 "999999" name=sProjStatusBisNr
  2129 "D999999" name=sProjStatusBisKunde
  2126 "Es ist ein Fehler während des Drucks aufgetreten." name=sProjDruckFehler

  2131 "Zeit [min]" name=sProjZeitMinuten
  2132 "Zeit [Tage]" name=sProjZeitTage
  2133 "Budget" name=sProjZeileBudget
  2134 "Auftrag" name=sProjZeileAuftrag
  2135 "Geliefert" name=sProjZeileGeliefert
  2136 "Berechnet" name=sProjZeileBerechnet
  2137 "Roherlös" name=sProjZeileRoherloes
  2138 "Rapporte" name=sProjZeileRapporte
  2139 "Differenz" name=sProjZeileDifferenz
  2140 "Die Kunden-Nummer %s existiert nicht" name=sProjKundeFehlt
  2141 "Wollen Sie die Korrespondenz\nvom %s\nwirklich löschen?" name=sProjKorrLoeschen
  2142 "Projektliste" name=sProjListeTitel
  2143 "Projektliste sortiert nach " name=sProjListeSortiert
  2144 "Auswahl Projektstamm" name=sProjAuswahl
  2145 "Projektnummer" name=sProjSortNummer
  2146 "Kundennummer" name=sProjSortKunde
  2147 "Kurzbezeichnung" name=sProjSortKurzbez
  2148 "Datum" name=sProjSortDatum
  2149 "Es ist ein Fehler beim Druck der Projektliste aufgetreten" name=sProjListeFehler
  2150 "Abf-Vorgänge/Rapporte" name=sProjOptionAlles
  2151 "Abf-Vorgänge" name=sProjOptionVorgaenge
  2152 "Rapporte" name=sProjOptionRapporte
}

layout PROJINFDLG {
    caption "Vorgänge zum Projekt"
    kind dialog
    number 120
    word 2227
    group 2227
    item 3000 listview b=1
    item 3001 button b=2 "&Drucken"
    item 2 button b=3 "Schließen"
}

dialog PROJINFDLG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 540 210
    caption "Vorgänge zum Projekt"
    font "MS Sans Serif" 8
    control 3000 QVXListView32 "$W[80'Vorgangsart'|60'Nummer'|-80'Datum'|60'Kunde'|150'Kurzbez'|-60'Endsumme'|55'Währung'|60'Auftrags-Nr.']" \
        7 7 526 176 style=WS_TABSTOP|WS_BORDER name=itProjInfListe
    control 3001 QVXButton32 "&Drucken" 414 190 56 14 style=WS_TABSTOP name=itProjInfDrucken
    control 2 QVXButton32 "Schließen" 477 190 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}

# The selection of the project status and of the project overview: the
# range of project and customer numbers ("von", "bis"); the status also
# with the lines of each order.
layout PRJSTATE {
    caption "Projektstatus"
    kind dialog
    number 121
    word 2227
    group 2227
    item 3020 static b=1
    item 3021 static b=2
    item 3022 static b=3
    item 3010 edit b=4
    item 3011 edit b=5
    item 3023 static b=6
    item 3012 edit b=7
    item 3013 edit b=8
    item 3002 check b=9
    item 19584 droplist b=10
    item 1 button b=11 "&Druck..."
    item 2 button b=12 "Abbrechen"
}

dialog PRJSTATE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 110
    caption "Projektstatus"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "von" 70 7 80 8
    control 3021 QVXStatic32 "bis" 160 7 80 8
    control 3022 QVXStatic32 "Nummer:" 7 20 60 8
    control 3010 QVXEdit32 "$L[6]$SU" 70 18 80 12 style=WS_TABSTOP|WS_BORDER name=itPrjStatusVonNr
    control 3011 QVXEdit32 "$L[6]$SU" 160 18 80 12 style=WS_TABSTOP|WS_BORDER name=itPrjStatusBisNr
    control 3023 QVXStatic32 "Kunde:" 7 35 60 8
    control 3012 QVXEdit32 "$L[8]$SU" 70 33 80 12 style=WS_TABSTOP|WS_BORDER name=itPrjStatusVonKunde
    control 3013 QVXEdit32 "$L[8]$SU" 160 33 80 12 style=WS_TABSTOP|WS_BORDER name=itPrjStatusBisKunde
    control 3002 QVXButton32 "&mit Details" 70 52 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itPrjStatusDetails
    control 3025 QVXStatic32 "Währung:" 7 70 60 8
    control 19584 QVXCombo32 "" 70 68 80 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itPrjStatusWaehrung
    control 1 QVXButton32 "&Druck..." 137 90 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 197 90 56 14 style=WS_TABSTOP
}

layout PRJPRINT {
    caption "Projektübersicht"
    kind dialog
    number 122
    word 2227
    group 2227
    item 3020 static b=1
    item 3021 static b=2
    item 3022 static b=3
    item 3010 edit b=4
    item 3011 edit b=5
    item 3023 static b=6
    item 3012 edit b=7
    item 3013 edit b=8
    item 19971 droplist b=9
    item 19584 droplist b=10
    item 1 button b=11 "&Druck..."
    item 2 button b=12 "Abbrechen"
    item 3030 button b=13 "Einstellungen"
}

dialog PRJPRINT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 120
    caption "Projektübersicht"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "von" 70 7 80 8
    control 3021 QVXStatic32 "bis" 160 7 80 8
    control 3022 QVXStatic32 "Nummer:" 7 20 60 8
    control 3010 QVXEdit32 "$L[6]$SU" 70 18 80 12 style=WS_TABSTOP|WS_BORDER name=itPrjUebersichtVonNr
    control 3011 QVXEdit32 "$L[6]$SU" 160 18 80 12 style=WS_TABSTOP|WS_BORDER name=itPrjUebersichtBisNr
    control 3023 QVXStatic32 "Kunde:" 7 35 60 8
    control 3012 QVXEdit32 "$L[8]$SU" 70 33 80 12 style=WS_TABSTOP|WS_BORDER name=itPrjUebersichtVonKunde
    control 3013 QVXEdit32 "$L[8]$SU" 160 33 80 12 style=WS_TABSTOP|WS_BORDER name=itPrjUebersichtBisKunde
    control 3024 QVXStatic32 "Optionen:" 7 52 60 8
    control 19971 QVXCombo32 "" 70 50 170 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itPrjUebersichtOption
    control 3025 QVXStatic32 "Währung:" 7 68 60 8
    control 19584 QVXCombo32 "" 70 66 80 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itPrjUebersichtWaehrung
    control 1 QVXButton32 "&Druck..." 77 100 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 137 100 56 14 style=WS_TABSTOP
    control 3030 QVXButton32 "Einstellungen" 197 100 56 14 style=WS_TABSTOP name=itPrjUebersichtEinstellungen
}

# The project list: number, name, customer, start, order volume and the
# currency of the figures; a project is set finished (or open again) and
# its history shown from the toolbar.
toolbar TBPROJEKT {
    button 1263 help=1263 "Fe&rtig"
    button 1264 help=1264 "&Details..."
}

browse BRPROJEKT {
    title "das;Projekt;Projekt"
    help 2227
    toolbar tbProjekt
    table "*ABFProj" key=15872
    columns 15872 15873 15877 15878 15875 15885 1
}

# The page of one project: its data, and its statistics (budget, order,
# delivered, invoiced, gross profit, work reports and what is left of the
# budget) in value and time, the time in minutes or man-days.
layout PROJEKT {
    caption "Projekt"
    kind page
    number 123
    word 2227
    group 2227
    item 15872 field-own "*ABFProj"
    item 15873 field-own "*ABFProj"
    item 15877 field-own "*ABFProj"
    item 15878 field-own "*ABFProj"
    item 15879 field-own "*ABFProj"
    item 15880 field-own "*ABFProj"
    item 15881 field-own "*ABFProj"
    item 15882 field-own "*ABFProj"
    item 15875 field-own "*ABFProj"
    item 15876 field-own "*ABFProj"
    item 28672 grid-own "#5009"
    item 3000 static b=1
    item 3001 radio b=2 "Zeit in Mann&tagen"
    item 3002 radio b=3 "Zeit in &Minuten"
}

dialog PROJEKT {
    style WS_CHILD
    place 0 0 360 290
    control 3017 QVXButton32 "Projektdaten" 4 2 352 132 style=BS_GROUPBOX
    control 3010 QVXStatic32 "Nummer:" 10 15 70 8
    control 15872 QVXEdit32 "" 83 13 60 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 10 30 70 8
    control 15873 QVXEdit32 "" 83 28 267 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Kunde:" 10 45 70 8
    control 15877 QVXEdit32 "" 83 43 60 12 style=WS_TABSTOP|WS_BORDER
    control 15878 QVXEdit32 "" 148 43 202 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Lieferanschrift:" 10 60 70 8
    control 15879 QVXEdit32 "" 83 58 267 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Land/PLZ/Ort:" 10 75 70 8
    control 15880 QVXEdit32 "" 83 73 50 12 style=WS_TABSTOP|WS_BORDER
    control 15881 QVXEdit32 "" 138 73 212 12 style=WS_TABSTOP|WS_BORDER
    control 3016 QVXStatic32 "Versandart:" 10 90 70 8
    control 15882 QVXCombo32 "" 83 88 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3015 QVXStatic32 "Terminierung:" 10 105 70 8
    control 15875 QVXEdit32 "" 83 103 60 12 style=WS_TABSTOP|WS_BORDER
    control 15876 QVXEdit32 "" 148 103 60 12 style=WS_TABSTOP|WS_BORDER
    control 3018 QVXButton32 "Statistik" 4 138 352 148 style=BS_GROUPBOX
    control 3000 QVXStatic32 "" 10 150 200 8 name=itProjWaehrung
    control 28672 QVXTable32 "$W[100''|-120'Wert'|-120'Zeit [min]']" 10 162 340 96 \
        style=WS_TABSTOP|WS_BORDER name=itProjStatistik
    control 3001 QVXButton32 "Zeit in Mann&tagen" 10 266 120 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itProjTage
    control 3002 QVXButton32 "Zeit in &Minuten" 140 266 120 10 style=BS_AUTORADIOBUTTON name=itProjMinuten
}

# The correspondence of a project: the rows filed under its number, of
# whichever person; new documents and added files go to the project's
# customer.
layout PROJEKTKORRES {
    caption "Korrespondenz"
    kind page
    number 124
    word 2227
    group 2227
    item 3012 listview b=1
    item 3006 button b=2 "&Neu..."
    item 3007 button b=3 "&Hinzufügen..."
    item 3008 button b=4 "Ö&ffnen"
    item 3009 button b=5 "&Löschen"
    item 3010 button b=6 "&Details..."
    item 3011 button b=7 "&Standard..."
}

dialog PROJEKTKORRES {
    style WS_CHILD
    place 0 0 360 290
    control 3013 QVXButton32 "Korrespondenzen" 4 2 352 284 style=BS_GROUPBOX
    control 3012 QVXListView32 "$W[70'Empfänger'|-80'Datum'|110'Kurzbezeichnung'|160'Dateiname'|80'Quelle']" \
        10 14 340 246 style=WS_TABSTOP|WS_BORDER name=itProjKorrListe
    control 3006 QVXButton32 "&Neu..." 10 266 54 14 style=WS_TABSTOP name=itProjKorrNeu
    control 3007 QVXButton32 "&Hinzufügen..." 67 266 54 14 style=WS_TABSTOP name=itProjKorrHinzufuegen
    control 3008 QVXButton32 "Ö&ffnen" 124 266 54 14 style=WS_TABSTOP name=itProjKorrOeffnen
    control 3009 QVXButton32 "&Löschen" 181 266 54 14 style=WS_TABSTOP name=itProjKorrLoeschen
    control 3010 QVXButton32 "&Details..." 238 266 54 14 style=WS_TABSTOP name=itProjKorrDetails
    control 3011 QVXButton32 "&Standard..." 295 266 55 14 style=WS_TABSTOP name=itProjKorrStandard
}
