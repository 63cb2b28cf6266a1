# The article lists: texts, the print records and the dialog
# "Artikellisten".

strings {
  7823 "Es ist ein Fehler während des Drucks aufgetreten!" name=sListeDruckFehler
  7825 "Artikelstamm" name=sArtikelstamm
  7826 "Artikel-Nummer" name=sSortNummer
  7827 "Artikel-Bezeichnung" name=sSortBezeichnung
  7828 "Artikel-Gruppe" name=sSortGruppe
  7829 "Artikel-Suchbaum" name=sSortSuchbaum
  7830 "Artikelliste" name=sArtikelliste
  7831 "Artikel Ek-Liste" name=sEkListe
  7832 "Preisliste" name=sPreisliste
  7902 "mit Lagerführung, " name=sOptLager
  7903 "rabattfähig, " name=sOptRabatt
  7904 "provisionierbar" name=sOptProvision
}

dictionary part=4 {
    # One printed article of the lists other than the master-data list.
    record 5031 202 {
        field PrArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field PrArtAltArtNr text[22] mask="$L[21]" caption="Alt. Artikelnr."
        field PrArtEANNr text[22] mask="$L[21]" caption="EAN-Nummer"
        field PrArtName1 text[44] mask="$L[43]" caption="Name"
        field PrArtName2 text[44] mask="$L[43]" caption="Name 2"
        field PrArtGruppe text[5] mask="$L[4]" caption="AGR"
        field PrArtNKS long caption="NKS"
        field PrArtME text[7] mask="$L[6]" caption="ME"
        field PrArtLagerort long caption="Lagerort"
        field PrArtPE long caption="PE"
        field PrArtEkQuer currency mask="$F#$K[2]" caption="mittl. EK"
        field PrArtPreis currency mask="$F#$K[2]" caption="Preis"
        field PrArtRabatt currency mask="$F#$K[2]" caption="Rabatt"
        field PrArtBestand text[16] mask="$L[15]$SR" caption="Bestand"
    }
    # One metal of an article.
    record 5032 203 {
        field NEBezeichnung text[21] mask="$L[20]" caption="Metall"
        field NEGewicht currency mask="$F#$K[3]" caption="Gewicht"
        field NENotierung currency mask="$F#$K[2]" caption="Notierung"
        field NEBasisMenge currency mask="$F#$K[3]" caption="Basismenge"
    }
    # The three prices of an article in the price list of all groups.
    record 5033 204 {
        field VkPreis1 currency mask="$F#$K[2]" caption="Preis 1"
        field VkRabatt1 currency mask="$F#$K[2]" caption="Rabatt 1"
        field VkPreis2 currency mask="$F#$K[2]" caption="Preis 2"
        field VkRabatt2 currency mask="$F#$K[2]" caption="Rabatt 2"
        field VkPreis3 currency mask="$F#$K[2]" caption="Preis 3"
        field VkRabatt3 currency mask="$F#$K[2]" caption="Rabatt 3"
    }
    # The captions of the price groups' columns.
    record 5034 205 {
        field VkWaehrung1 text[40] mask="$L[39]" caption="Währung 1"
        field VkWaehrung2 text[40] mask="$L[39]" caption="Währung 2"
        field VkWaehrung3 text[40] mask="$L[39]" caption="Währung 3"
    }
}

layout ARTIKELPRINT {
    caption "Artikellisten"
    kind dialog
    number 40
    word 7740
    group 7740
    item 3001 droplist b=1
    item 3002 droplist b=2
    item 3003 edit b=3
    item 3004 edit b=4
    item 3005 edit b=5
    item 3006 edit b=6
    item 3007 combo b=7
    item 3008 combo b=8
    item 3009 droplist b=9
    item 3010 droplist b=10
    item 3011 droplist b=11
    item 3012 droplist b=12
    item 3021 button b=13 "Such&baum..."
    item 3022 static b=14
    item 3023 button b=15 "Suc&hbaum..."
    item 3024 static b=16
    item 3013 droplist b=17
    item 3015 edit b=18
    item 3014 check b=19 "Drucken mit &Langtext"
    item 1 button b=20 "&Druck..."
    item 3017 button b=21 "&Export"
    item 3018 button b=22 "&Zwischenablage"
    item 2 button b=23 "Abbrechen"
}

dialog ARTIKELPRINT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 340 206
    caption "Artikellisten"
    font "MS Sans Serif" 8
    control 3100 QVXStatic32 "Liste:" 7 9 70 8
    control 3001 QVXCombo32 "" 80 7 150 100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itListeArt
    control 3101 QVXStatic32 "Sortierung:" 7 25 70 8
    control 3002 QVXCombo32 "" 80 23 150 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itListeSort
    control 3102 QVXStatic32 "von" 80 41 100 8
    control 3103 QVXStatic32 "bis" 200 41 100 8
    control 3104 QVXStatic32 "Artikelnummer:" 7 54 70 8
    control 3003 QVXEdit32 "$L[21]$SB" 80 52 110 12 style=WS_TABSTOP|WS_BORDER name=itListeVonNr
    control 3004 QVXEdit32 "$L[21]$SB" 200 52 110 12 style=WS_TABSTOP|WS_BORDER name=itListeBisNr
    control 3105 QVXStatic32 "Name:" 7 69 70 8
    control 3005 QVXEdit32 "$L[43]$SB" 80 67 110 12 style=WS_TABSTOP|WS_BORDER
    control 3006 QVXEdit32 "$L[43]$SB" 200 67 110 12 style=WS_TABSTOP|WS_BORDER
    control 3106 QVXStatic32 "Artikelgruppe:" 7 84 70 8
    control 3007 QVXCombo32 "" 80 82 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3008 QVXCombo32 "" 200 82 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3107 QVXStatic32 "Erlösgruppe:" 7 99 70 8
    control 3009 QVXCombo32 "" 80 97 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3010 QVXCombo32 "" 200 97 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3108 QVXStatic32 "Lagerort:" 7 114 70 8
    control 3011 QVXCombo32 "" 80 112 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3012 QVXCombo32 "" 200 112 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3111 QVXStatic32 "Suchbaum:" 7 129 70 8
    control 3021 QVXButton32 "Such&baum..." 80 126 50 14 style=WS_TABSTOP name=itListeVonSuchbaum
    control 3022 QVXStatic32 "" 133 129 60 8 name=itListeVonSuchpfad
    control 3023 QVXButton32 "Suc&hbaum..." 200 126 50 14 style=WS_TABSTOP name=itListeBisSuchbaum
    control 3024 QVXStatic32 "" 253 129 80 8 name=itListeBisSuchpfad
    control 3109 QVXStatic32 "Währung:" 7 147 70 8 name=itListeWaehrungTitel
    control 3013 QVXCombo32 "" 80 145 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itListeWaehrung
    control 3110 QVXStatic32 "EAN-Lieferant:" 7 163 70 8
    control 3015 QVXEdit32 "$L[8]$SU$SB" 80 161 60 12 style=WS_TABSTOP|WS_BORDER name=itListeEANLieferant
    control 3014 QVXButton32 "Drucken mit &Langtext" 200 162 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itListeLangtext
    control 1 QVXButton32 "&Druck..." 7 186 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3017 QVXButton32 "&Export" 71 186 60 14 style=WS_TABSTOP
    control 3018 QVXButton32 "&Zwischenablage" 135 186 70 14 style=WS_TABSTOP
    control 2 QVXButton32 "Abbrechen" 277 186 56 14 style=WS_TABSTOP
}
