# The order proposal list: the records of the form "Bestellvorschläge", the
# dialog "BestVorschlag" and its texts.

dictionary part=14 {
    # The proposed quantity of a supplier line and its order value.
    record 5033 241 {
        field BVMenge text[16] mask="$L[15]$SR" caption="Vorschlag"
        field BVWert currency caption="Bestellwert"
    }
    # The selection as the header shows it.
    record 5010 242 {
        field BRSLiefGrp text[50] mask="$L[49]" caption="Lieferantengruppe"
        field BRSLiefNr text[30] mask="$L[29]" caption="Lieferant"
        field BRSArtGruppe text[20] mask="$L[19]" caption="Artikelgruppe"
        field BRSArtNr text[50] mask="$L[49]" caption="Artikelnummer"
        field BRSErloesGruppe text[50] mask="$L[49]" caption="Erlösgruppe"
        field BRSLagerort text[50] mask="$L[49]" caption="Lagerort"
    }
    # A line of the list: the article, its stock figures, the supplier
    # article with the price in the print currency, the discount group and
    # the supplier.
    composite 6017 {
        section *sArtikel from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtNr
            field ArtName1
            field ArtName2
            field ArtGruppe
            field ArtME
            field ArtPE
            field ArtNKS
            field ArtLagerort
            field ArtErlGrp
        }
        section *ArtMenge from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtMinBestandStr
            field ArtMeldeBestandStr
            field ArtMaxBestandStr
            field ArtBestandStr
            field ArtReserviertStr
            field ArtBestelltStr
            field ArtVerfuegbarStr
        }
        section *ArtLief from="../../../system/KtrWin/resources/dict_article_suppliers.rsc" {
            field ArtLiefLiefNr
            field ArtLiefBestellNr
            field ArtBestellMinStr
            field ArtLiefEKPreis
            field ArtLiefRabatt
            field ArtRabattGrp
        }
        section *ABFRabat from="../../../system/KtrWin/resources/dict_order_codes.rsc" {
            field RGrNr
            field RGrLieferant
            field RGrName
            field RGrSatz
        }
        section *sPersKto from="../../../system/KtrWin/resources/dict_persons.rsc" {
            field PersKtoNummer
            field PersKtoKurzbez
            field PersKtoRabatt
            field PersKtoGruppe
        }
        section 5033 all
    }
}

strings {
  14912 "Bestellvorschlagsliste" name=sBestellvorschlagTitel
  14913 "Initialisierung..." name=sInitialisierung
  14962 "Minimalbestand" name=sBasisMinimal
  14963 "Meldebestand" name=sBasisMelde
  14964 "Maximalbestand" name=sBasisMaximal
  14965 "Auftragsbestand" name=sBasisAuftrag
  14966 "Basis: %s" name=sBasisTitel
}

layout BESTVORSCHLAG {
    caption "Bestellvorschlag"
    kind dialog
    number 2907
    word 2907
    group 2907
    item 3010 droplist b=1
    item 3012 droplist b=2
    item 3091 droplist b=3
    item 3090 grid-own b=4
    item 1 button b=5 "&Druck..."
    item 2 button b=6 "Abbrechen"
}

dialog BESTVORSCHLAG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 400 150
    caption "Bestellvorschlag"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Sortierung" 7 11 80 8
    control 3010 QVXCombo32 "" 90 9 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBvSortierung
    control 3031 QVXStatic32 "Basis" 7 29 80 8
    control 3012 QVXCombo32 "" 90 27 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBvBasis
    control 3032 QVXStatic32 "Währung" 7 47 80 8
    control 3091 QVXCombo32 "" 90 45 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBvWaehrung
    control 3090 QVXTable32 "$W[30'Bereich'|60'Lief.-Gruppe'|50'Lieferant'|45'Art.-Gruppe'|75'Artikelnummer'|60'Erlösgruppe'|60'Lagerort']" 7 64 386 42 style=WS_TABSTOP|WS_BORDER name=itBvSelektion
    control 1 QVXButton32 "&Druck..." 250 126 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 323 126 70 14 style=WS_TABSTOP
}
