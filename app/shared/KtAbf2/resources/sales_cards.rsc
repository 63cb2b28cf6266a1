# The customer and article cards from the sales statistics: the selection
# dialogs "KundenKartei" and "ArtikelKartei", the card line the form
# "Kd.+Art. Kartei" prints and the title lines of the selection.

strings {
  2340 "Artikelkartei" name=sKaArtikelkartei
  2341 "Kundenkartei" name=sKaKundenkartei
  2342 "Keine Daten im selektierten Bereich vorhanden." name=sKaKeineDaten
  2343 "(gelöscht)" name=sKaGeloescht
  2344 "Kundengruppe: " name=sKaKundengruppe
  2345 "Kunde: " name=sKaKunde
  2346 "Artikelgruppe: " name=sKaArtikelgruppe
  2347 "Artikelnummer: " name=sKaArtikelnummer
  2348 "Zeitraum: " name=sKaZeitraum
  2349 "Suchbaum: " name=sKaSuchbaum
}

dictionary part=9 {
    # One line of a card, its group head and the group and grand totals.
    record 5012 92 {
        field KdArtKdNr text[9] mask="$L[8]" caption="Kunden-Nr."
        field KdArtKdKurzbez text[42] mask="$L[41]" caption="Kurzbez."
        field KdArtDocNr text[8] mask="$L[7]" caption="Auftrags-Nr."
        field KdArtArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field KdArtBez1 text[44] mask="$L[43]" caption="Bezeichnung"
        field KdArtBez2 text[44] mask="$L[43]" caption="Bezeichnung 2"
        field KdArtDatum date caption="Datum"
        field KdArtMenge text[24] mask="$L[23]" caption="Menge"
        field KdArtNKS long caption="Nachkommastellen"
        field KdArtME text[7] mask="$L[6]" caption="ME"
        field KdArtVKPreis currency caption="Umsatz"
        field KdArtEKPreis currency caption="EK-Wert"
        field KdArtRabatt currency caption="Rabatt"
        field KdArtRoherloes currency caption="Roherlös"
    }
}

layout KUNDENKARTEI {
    caption "Kundenkartei"
    kind dialog
    number 2340
    word 2340
    group 2340
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 edit b=3
    item 3013 edit b=4
    item 3014 edit b=5
    item 3015 edit b=6
    item 3016 edit b=7
    item 3017 edit b=8
    item 3018 edit b=9
    item 3019 edit b=10
    item 3002 check b=11 "&Provision mindert Roherlös"
    item 3020 button b=12 "&Suchbaum..."
    item 19584 droplist b=13
    item 1 button b=14 "&Druck..."
    item 2 button b=15 "Schließen"
}

dialog KUNDENKARTEI {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 170
    caption "Kundenkartei"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "von" 90 7 60 8
    control 3031 QVXStatic32 "bis" 180 7 60 8
    control 3032 QVXStatic32 "Kundengruppe" 7 21 80 8
    control 3010 QVXEdit32 "$L[6]" 90 19 80 12 style=WS_TABSTOP|WS_BORDER name=itKaGruppeVon
    control 3011 QVXEdit32 "$L[6]" 180 19 80 12 style=WS_TABSTOP|WS_BORDER name=itKaGruppeBis
    control 3033 QVXStatic32 "Kunde" 7 37 80 8
    control 3012 QVXEdit32 "$L[8]$Sb" 90 35 80 12 style=WS_TABSTOP|WS_BORDER name=itKaKundeVon
    control 3013 QVXEdit32 "$L[8]$Sb" 180 35 80 12 style=WS_TABSTOP|WS_BORDER name=itKaKundeBis
    control 3034 QVXStatic32 "Artikelgruppe" 7 53 80 8
    control 3014 QVXEdit32 "$L[4]" 90 51 80 12 style=WS_TABSTOP|WS_BORDER name=itKaAgrVon
    control 3015 QVXEdit32 "$L[4]" 180 51 80 12 style=WS_TABSTOP|WS_BORDER name=itKaAgrBis
    control 3035 QVXStatic32 "Artikelnummer" 7 69 80 8
    control 3016 QVXEdit32 "$L[21]$Sb" 90 67 80 12 style=WS_TABSTOP|WS_BORDER name=itKaArtikelVon
    control 3017 QVXEdit32 "$L[21]$Sb" 180 67 80 12 style=WS_TABSTOP|WS_BORDER name=itKaArtikelBis
    control 3036 QVXStatic32 "Datum" 7 85 80 8
    control 3018 QVXEdit32 "$FD" 90 83 80 12 style=WS_TABSTOP|WS_BORDER name=itKaDatumVon
    control 3019 QVXEdit32 "$FD" 180 83 80 12 style=WS_TABSTOP|WS_BORDER name=itKaDatumBis
    control 3020 QVXButton32 "&Suchbaum..." 7 99 80 14 style=WS_TABSTOP name=itKaSuchbaum
    control 3021 QVXStatic32 "" 90 102 170 8 name=itKaSuchName
    control 3037 QVXStatic32 "Währung" 7 119 80 8
    control 19584 QVXCombo32 "" 90 117 80 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKaWaehrung
    control 3002 QVXButton32 "&Provision mindert Roherlös" 7 135 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKaProvision
    control 1 QVXButton32 "&Druck..." 177 150 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itKaDruck
    control 2 QVXButton32 "Schließen" 237 150 56 14 style=WS_TABSTOP
}

layout ARTIKELKARTEI {
    caption "Artikelkartei"
    kind dialog
    number 2341
    word 2340
    group 2340
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 edit b=3
    item 3013 edit b=4
    item 3014 edit b=5
    item 3015 edit b=6
    item 3016 edit b=7
    item 3017 edit b=8
    item 3018 edit b=9
    item 3019 edit b=10
    item 3002 check b=11 "&Provision mindert Roherlös"
    item 3020 button b=12 "&Suchbaum..."
    item 19584 droplist b=13
    item 1 button b=14 "&Druck..."
    item 2 button b=15 "Schließen"
}

dialog ARTIKELKARTEI {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 170
    caption "Artikelkartei"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "von" 90 7 60 8
    control 3031 QVXStatic32 "bis" 180 7 60 8
    control 3032 QVXStatic32 "Kundengruppe" 7 21 80 8
    control 3010 QVXEdit32 "$L[6]" 90 19 80 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXEdit32 "$L[6]" 180 19 80 12 style=WS_TABSTOP|WS_BORDER
    control 3033 QVXStatic32 "Kunde" 7 37 80 8
    control 3012 QVXEdit32 "$L[8]$Sb" 90 35 80 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXEdit32 "$L[8]$Sb" 180 35 80 12 style=WS_TABSTOP|WS_BORDER
    control 3034 QVXStatic32 "Artikelgruppe" 7 53 80 8
    control 3014 QVXEdit32 "$L[4]" 90 51 80 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXEdit32 "$L[4]" 180 51 80 12 style=WS_TABSTOP|WS_BORDER
    control 3035 QVXStatic32 "Artikelnummer" 7 69 80 8
    control 3016 QVXEdit32 "$L[21]$Sb" 90 67 80 12 style=WS_TABSTOP|WS_BORDER
    control 3017 QVXEdit32 "$L[21]$Sb" 180 67 80 12 style=WS_TABSTOP|WS_BORDER
    control 3036 QVXStatic32 "Datum" 7 85 80 8
    control 3018 QVXEdit32 "$FD" 90 83 80 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXEdit32 "$FD" 180 83 80 12 style=WS_TABSTOP|WS_BORDER
    control 3020 QVXButton32 "&Suchbaum..." 7 99 80 14 style=WS_TABSTOP
    control 3021 QVXStatic32 "" 90 102 170 8
    control 3037 QVXStatic32 "Währung" 7 119 80 8
    control 19584 QVXCombo32 "" 90 117 80 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3002 QVXButton32 "&Provision mindert Roherlös" 7 135 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 1 QVXButton32 "&Druck..." 177 150 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Schließen" 237 150 56 14 style=WS_TABSTOP
}
