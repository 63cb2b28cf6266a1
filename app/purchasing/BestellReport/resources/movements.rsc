# The stock-movement protocol: the records of the forms "Lagerbewegungen"
# and "Artikelbewegungen", the dialog "LagerBewegung" and its messages.

dictionary part=14 {
    # The running value of the protocol.
    record 5009 248 {
        field ZwSum currency caption="Zwischensumme"
    }
    # The receipts and issues of an article in the article view.
    record 5008 247 {
        field tMengeZugang text[16] mask="$L[15]$SR" caption="Zugang"
        field tMengeAbgang text[16] mask="$L[15]$SR" caption="Abgang"
        field tSummeZugang currency caption="Wert Zugang"
        field tSummeAbgang currency caption="Wert Abgang"
    }
    # A line of the protocol: the article's names and the movement.
    composite 6012 {
        section *sArtikel from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtNr
            field ArtName1
            field ArtName2
        }
        section *artbeweg from="../../../system/KtrWin/resources/dict_articles.rsc" all
    }
    # The heading and closing of an article: the article, its stock
    # figures and its sums.
    composite 6013 {
        section *sArtikel from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtNr
            field ArtName1
            field ArtName2
            field ArtSuchCode
            field ArtGruppe
            field ArtME
            field ArtLagerort
            field ArtNKS
        }
        section *ArtMenge from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtMinBestandStr
            field ArtMeldeBestandStr
            field ArtBestandStr
            field ArtReserviertStr
            field ArtBestelltStr
            field ArtVerfuegbarStr
            field ArtMaxBestandStr
        }
        section 5008 all
    }
    # The page header of the article view: the article and its sums so far.
    composite 6011 {
        section *sArtikel from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtNr
            field ArtName1
            field ArtName2
        }
        section 5008 all
    }
}

strings {
  14900 "Lagerbewegungsprotokoll" name=sLagerbewegungTitel
  14901 "Keine Lagerbewegungen seit letztem Protokolldruck." name=sKeineBewegungen
  14906 "Artikelnummer" name=sSortArtikelnummer
  14910 "Ist der Ausdruck des Lagerbewegungsprotokolls in Ordnung?" name=sLagerbewegungOk
  14917 "Zeitraum" name=sZeitraum
  14950 "Das Lagerbewegungsprotokoll wurde erfolgreich zurückgesetzt." name=sLagerbewegungZurueckgesetzt
  14951 "Das Lagerbewegungsprotokoll konnte wegen eines\n Datenfehlers nicht zurückgesetzt werden" name=sLagerbewegungResetFehler
  14952 "*** gelöscht ***" name=sArtikelGeloescht
  14953 "chronologisch" name=sSortChronologisch
  14954 "nach Artikel" name=sSortNachArtikel
  14967 "999" name=sSuchschluesselBis
  14955 "Sie haben kein Recht, die Auswertungen des Bestellwesens zu drucken." name=sKeinRechtAuswertung
}

layout LAGERBEWEGUNG {
    caption "Lagerbewegungen"
    kind dialog
    number 2901
    word 2901
    group 2901
    item 3010 droplist b=1
    item 3011 check b=2 "mit ABF-Daten"
    item 3012 droplist b=3
    item 3013 edit b=4
    item 3014 edit b=5
    item 3015 edit b=6
    item 3016 edit b=7
    item 3017 edit b=8
    item 3018 edit b=9
    item 3019 edit b=10
    item 3020 edit b=11
    item 3003 check b=12 "&Infodruck"
    item 1 button b=13 "&Druck..."
    item 2 button b=14 "Abbrechen"
    item 3002 button b=15 "Lagerbewegungsprotokoll zurücksetzen"
}

dialog LAGERBEWEGUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 290 196
    caption "Lagerbewegungen"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Sortierung" 7 11 80 8
    control 3010 QVXCombo32 "" 90 9 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLbSortierung
    control 3011 QVXButton32 "mit ABF-Daten" 205 11 80 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itLbMitABF
    control 3031 QVXStatic32 "Währung" 7 29 80 8
    control 3012 QVXCombo32 "" 90 27 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLbWaehrung
    control 3032 QVXStatic32 "von" 90 47 60 8
    control 3033 QVXStatic32 "bis" 185 47 60 8
    control 3034 QVXStatic32 "Artikelnummer" 7 61 80 8
    control 3013 QVXEdit32 "$L[21]$Sb" 90 59 90 12 style=WS_TABSTOP|WS_BORDER name=itLbArtNrVon
    control 3014 QVXEdit32 "$L[21]$Sb" 185 59 90 12 style=WS_TABSTOP|WS_BORDER name=itLbArtNrBis
    control 3035 QVXStatic32 "Zeitraum" 7 77 80 8
    control 3015 QVXEdit32 "$FD" 90 75 90 12 style=WS_TABSTOP|WS_BORDER name=itLbDatumVon
    control 3016 QVXEdit32 "$FD" 185 75 90 12 style=WS_TABSTOP|WS_BORDER name=itLbDatumBis
    control 3036 QVXStatic32 "AGR" 7 93 80 8
    control 3017 QVXEdit32 "$L[4]$SU" 90 91 90 12 style=WS_TABSTOP|WS_BORDER name=itLbAGRVon
    control 3018 QVXEdit32 "$L[4]$SU" 185 91 90 12 style=WS_TABSTOP|WS_BORDER name=itLbAGRBis
    control 3037 QVXStatic32 "Suchschlüssel" 7 109 80 8
    control 3019 QVXEdit32 "$L[39]$Sb" 90 107 90 12 style=WS_TABSTOP|WS_BORDER name=itLbSuchVon
    control 3020 QVXEdit32 "$L[39]$Sb" 185 107 90 12 style=WS_TABSTOP|WS_BORDER name=itLbSuchBis
    control 3003 QVXButton32 "&Infodruck" 7 129 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itLbInfodruck
    control 1 QVXButton32 "&Druck..." 7 152 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 83 152 70 14 style=WS_TABSTOP
    control 3002 QVXButton32 "Lagerbewegungsprotokoll zurücksetzen" 7 174 180 14 style=WS_TABSTOP name=itLbZuruecksetzen
}
