# The ordered stock and the open purchase orders: the records of the forms
# "Bestellbestand" and "Offene Bestellungen", the dialogs "BestBestand" and
# "OffBest" and their texts.

dictionary part=14 {
    # A line of an order or one of its positions with their values.
    record 5023 246 {
        field BBestandErfNr text[8] mask="$L[7]" caption="Bestellung"
        field BBestandDatum date caption="Datum"
        field BBestandLiefNr text[9] mask="$L[8]" caption="Lieferant"
        field BBestandKurzBez text[42] mask="$L[41]" caption="Kurzbez."
        field BBestandLiefDatum date caption="Liefertermin"
        field BBestandLiefKW week caption="Lieferwoche"
        field BBestandArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field BBestandBestNr text[22] mask="$L[21]" caption="Bestellnr."
        field BBestandArtBez text[44] mask="$L[43]" caption="Bezeichnung"
        field BBestandBestMenge text[16] mask="$L[15]$SR" caption="bestellt"
        field BBestandBestWert currency caption="Bestellwert"
        field BBestandAusstandMenge text[16] mask="$L[15]$SR" caption="Ausstand"
        field BBestandAusstandWert currency caption="Ausstandswert"
        field BBestandSumBestWert currency caption="Summe Bestellwert"
        field BBestandSumAusstandWert currency caption="Summe Ausstandswert"
    }
    # The total of an order, an article or a supplier.
    composite 6014 {
        section 5023 {
            field BBestandErfNr
            field BBestandDatum
            field BBestandLiefNr
            field BBestandKurzBez
            field BBestandLiefDatum
            field BBestandLiefKW
            field BBestandArtNr
            field BBestandArtBez
            field BBestandSumBestWert
            field BBestandSumAusstandWert
        }
    }
    # The running sums of the current order and of the list.
    record 5022 245 {
        field BBZwSumBest currency caption="Bestellwert"
        field BBZwSumBestAusstand currency caption="Ausstandswert"
        field BBZwSum currency caption="Summe Bestellwert"
        field BBZwSumAusstand currency caption="Summe Ausstandswert"
    }
}

strings {
  14903 "Erfassungsnummer" name=sSortErfassungsnummer
  14904 "Lieferant" name=sSortLieferant
  14905 "Liefertermin" name=sSortLiefertermin
  14956 "Lieferantennummer" name=sSortLieferantennummer
  14957 "Bestellbestand" name=sBestellbestandTitel
  14958 "Offene Bestellungen" name=sOffeneBestellungenTitel
}

layout BESTBESTAND {
    caption "Bestellbestand"
    kind dialog
    number 2902
    word 2902
    group 2902
    item 3010 droplist b=1
    item 3091 droplist b=2
    item 3090 grid-own b=3
    item 1 button b=4 "&Druck..."
    item 2 button b=5 "Abbrechen"
}

dialog BESTBESTAND {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 130
    caption "Bestellbestand"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Sortierung" 7 11 80 8
    control 3010 QVXCombo32 "" 90 9 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBbSortierung
    control 3031 QVXStatic32 "Währung" 7 29 80 8
    control 3091 QVXCombo32 "" 90 27 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBbWaehrung
    control 3090 QVXTable32 "$W[40'Bereich'|80'Lieferant'|140'Artikelnummer']" 7 46 266 42 style=WS_TABSTOP|WS_BORDER name=itBbSelektion
    control 1 QVXButton32 "&Druck..." 90 106 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 170 106 70 14 style=WS_TABSTOP
}

layout OFFBEST {
    caption "Offene Bestellungen"
    kind dialog
    number 2903
    word 2903
    group 2903
    item 3010 droplist b=1
    item 3091 droplist b=2
    item 3090 grid-own b=3
    item 1 button b=4 "&Druck..."
    item 2 button b=5 "Abbrechen"
}

dialog OFFBEST {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 110
    caption "Offene Bestellungen"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Sortierung" 7 11 80 8
    control 3010 QVXCombo32 "" 90 9 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBbSortierung
    control 3031 QVXStatic32 "Währung" 7 29 80 8
    control 3091 QVXCombo32 "" 90 27 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBbWaehrung
    control 3090 QVXTable32 "$W[40'Bereich'|80'Lieferant']" 7 46 126 42 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "&Druck..." 90 86 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 170 86 70 14 style=WS_TABSTOP
}
