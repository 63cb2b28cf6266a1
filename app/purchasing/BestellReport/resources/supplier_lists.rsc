# The supplier turnover and supplier articles lists and the batch print:
# the records of the forms "LiefUmsatzliste" and "LiefArtikelliste", the
# dialogs "LiefUmsatz", "LiefArtikel" and "SDruck" and their texts.

dictionary part=14 {
    # A supplier's turnover in the period, and the list's total.
    record 5031 244 {
        field UmsatzLiefNummer text[9] mask="$L[8]" caption="Lieferant"
        field UmsatzLiefLiefBezeichnung text[42] mask="$L[41]" caption="Kurzbez."
        field UmsatzLiefLetzteLief date caption="Letzte Lieferung"
        field UmsatzLiefUmsatz currency caption="Umsatz"
        field UmsatzLiefRabatt currency caption="Rabatt %"
        field UmsatzLiefGesamtUmsatz currency caption="Gesamtumsatz"
    }
    # The purchase price of a supplier article in the chosen currency.
    record 5032 243 {
        field LiefArtEKPreis currency caption="EK-Preis"
    }
    # The supplier heading of the supplier articles list.
    composite 6008 {
        section *sPersKto from="../../../system/KtrWin/resources/dict_persons.rsc" {
            field PersKtoNummer
            field PersKtoName1
            field PersKtoName2
            field PersKtoStrasse
            field PersKtoLaendercode
            field PersKtoLandPlz
            field PersKtoOrt
            field PersKtoHausStrasse
            field PersKtoHausLandPlz
            field PersKtoHausOrt
            field PersKtoKurzbez
            field PersKtoAnsprech
            field PersKtoTelefon
            field PersKtoTelefax
            field PersKtoDefWaehrungIdx
        }
    }
    # A supplier article.
    composite 6010 {
        section *sArtikel from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtName1
            field ArtName2
            field ArtME
        }
        section *ArtLief from="../../../system/KtrWin/resources/dict_article_suppliers.rsc" {
            field ArtLiefArtNr
            field ArtLiefBestellNr
            field ArtBestellMinStr
            field ArtEKDatum
            field ArtLiefRabatt
            field ArtRabattGrp
            field ArtLiefEANNr
            field ArtLiefGrossArtNr
            field ArtLiefHerstArtNr
        }
        section 5032 all
    }
}

strings {
  14924 "Von: " name=sVon
  14925 "  Bis: " name=sBis
  14959 "Lieferantenumsatzliste" name=sLiefUmsatzTitel
  14960 "Lieferanten-Artikelliste" name=sLiefArtikelTitel
  14961 "Umsatz" name=sSortUmsatz
}

layout LIEFUMSATZ {
    caption "Lieferantenumsatz"
    kind dialog
    number 2904
    word 2904
    group 2904
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 edit b=3
    item 3013 edit b=4
    item 3014 droplist b=5
    item 3015 droplist b=6
    item 1 button b=7 "&Druck..."
    item 2 button b=8 "Abbrechen"
}

dialog LIEFUMSATZ {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 130
    caption "Lieferantenumsatz"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "von" 90 7 60 8
    control 3031 QVXStatic32 "bis" 180 7 60 8
    control 3032 QVXStatic32 "Lief-Nummer" 7 21 80 8
    control 3010 QVXEdit32 "$L[8]$SU$Sb" 90 19 85 12 style=WS_TABSTOP|WS_BORDER name=itLuLieferantVon
    control 3011 QVXEdit32 "$L[8]$SU$Sb" 180 19 85 12 style=WS_TABSTOP|WS_BORDER name=itLuLieferantBis
    control 3033 QVXStatic32 "Datum" 7 37 80 8
    control 3012 QVXEdit32 "$FD" 90 35 85 12 style=WS_TABSTOP|WS_BORDER name=itLuDatumVon
    control 3013 QVXEdit32 "$FD" 180 35 85 12 style=WS_TABSTOP|WS_BORDER name=itLuDatumBis
    control 3034 QVXStatic32 "Sortierung" 7 57 80 8
    control 3014 QVXCombo32 "" 90 55 120 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLuSortierung
    control 3035 QVXStatic32 "Währung" 7 75 80 8
    control 3015 QVXCombo32 "" 90 73 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLuWaehrung
    control 1 QVXButton32 "&Druck..." 90 104 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 170 104 70 14 style=WS_TABSTOP
}

layout LIEFARTIKEL {
    caption "Lieferanten-Artikelliste"
    kind dialog
    number 2905
    word 2905
    group 2905
    item 3010 edit b=1
    item 3011 edit b=2
    item 3016 edit b=3
    item 3017 edit b=4
    item 3015 droplist b=5
    item 1 button b=6 "&Druck..."
    item 2 button b=7 "Abbrechen"
}

dialog LIEFARTIKEL {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 130
    caption "Lieferanten-Artikelliste"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "von" 90 7 60 8
    control 3031 QVXStatic32 "bis" 180 7 60 8
    control 3032 QVXStatic32 "Lieferant" 7 21 80 8
    control 3010 QVXEdit32 "$L[8]$SU$Sb" 90 19 85 12 style=WS_TABSTOP|WS_BORDER name=itLuLieferantVon
    control 3011 QVXEdit32 "$L[8]$SU$Sb" 180 19 85 12 style=WS_TABSTOP|WS_BORDER name=itLuLieferantBis
    control 3036 QVXStatic32 "Artikel-Nr." 7 37 80 8
    control 3016 QVXEdit32 "$L[21]$Sb" 90 35 85 12 style=WS_TABSTOP|WS_BORDER name=itLaArtikelVon
    control 3017 QVXEdit32 "$L[21]$Sb" 180 35 85 12 style=WS_TABSTOP|WS_BORDER name=itLaArtikelBis
    control 3000 QVXButton32 "Einstellung" 4 52 272 36 style=BS_GROUPBOX name=itLaEinstellung
    control 3035 QVXStatic32 "Währung" 10 69 75 8
    control 3015 QVXCombo32 "" 90 67 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLuWaehrung
    control 1 QVXButton32 "&Druck..." 90 104 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 170 104 70 14 style=WS_TABSTOP
}

layout SDRUCK {
    caption "Stapeldruck"
    kind dialog
    number 2906
    word 2906
    group 2906
    item 3020 check b=1 "Bestellungen drucken"
    item 3021 check b=2 "Wareneingänge drucken"
    item 3022 edit b=3
    item 1 button b=4 "OK"
    item 2 button b=5 "Abbrechen"
}

dialog SDRUCK {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 100
    caption "Stapeldruck"
    font "MS Sans Serif" 8
    control 3020 QVXButton32 "Bestellungen" 7 9 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSdBestellungen
    control 3021 QVXButton32 "Lagerbewegung" 7 25 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSdLagerbewegung
    control 3037 QVXStatic32 "bis Datum" 7 43 70 8
    control 3022 QVXEdit32 "$FD" 80 41 70 12 style=WS_TABSTOP|WS_BORDER name=itSdDatum
    control 1 QVXButton32 "OK" 40 76 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 120 76 70 14 style=WS_TABSTOP
}
