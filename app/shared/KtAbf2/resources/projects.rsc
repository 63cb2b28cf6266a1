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
    item 1 button b=10 "&Druck..."
    item 2 button b=11 "Abbrechen"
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
    item 1 button b=9 "&Druck..."
    item 2 button b=10 "Abbrechen"
}

dialog PRJPRINT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 100
    caption "Projektübersicht"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "von" 70 7 80 8
    control 3021 QVXStatic32 "bis" 160 7 80 8
    control 3022 QVXStatic32 "Nummer:" 7 20 60 8
    control 3010 QVXEdit32 "$L[6]$SU" 70 18 80 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXEdit32 "$L[6]$SU" 160 18 80 12 style=WS_TABSTOP|WS_BORDER
    control 3023 QVXStatic32 "Kunde:" 7 35 60 8
    control 3012 QVXEdit32 "$L[8]$SU" 70 33 80 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXEdit32 "$L[8]$SU" 160 33 80 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "&Druck..." 137 80 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 197 80 56 14 style=WS_TABSTOP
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
    item 15875 field-own "*ABFProj"
    item 15876 field-own "*ABFProj"
    item 15883 field-own "*ABFProj"
    item 15884 field-own "*ABFProj"
}

dialog PROJEKT {
    style WS_CHILD
    place 0 0 300 170
    control 3010 QVXStatic32 "Nummer:" 7 9 70 8
    control 15872 QVXEdit32 "" 80 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 7 24 70 8
    control 15873 QVXEdit32 "" 80 22 213 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Kunde:" 7 39 70 8
    control 15877 QVXEdit32 "" 80 37 60 12 style=WS_TABSTOP|WS_BORDER
    control 15878 QVXEdit32 "" 145 37 148 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Lieferanschrift:" 7 54 70 8
    control 15879 QVXEdit32 "" 80 52 213 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Land/PLZ/Ort:" 7 69 70 8
    control 15880 QVXEdit32 "" 80 67 50 12 style=WS_TABSTOP|WS_BORDER
    control 15881 QVXEdit32 "" 135 67 158 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXStatic32 "Terminierung:" 7 84 70 8
    control 15875 QVXEdit32 "" 80 82 60 12 style=WS_TABSTOP|WS_BORDER
    control 15876 QVXEdit32 "" 145 82 60 12 style=WS_TABSTOP|WS_BORDER
    control 3016 QVXStatic32 "Budget:" 7 99 70 8
    control 15883 QVXEdit32 "" 80 97 80 12 style=WS_TABSTOP|WS_BORDER
    control 15884 QVXEdit32 "" 165 97 60 12 style=WS_TABSTOP|WS_BORDER
}
