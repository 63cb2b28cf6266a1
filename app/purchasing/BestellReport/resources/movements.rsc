# The stock-movement protocol: the records of the forms "Lagerbewegungen"
# and "Artikelbewegungen", the dialog "LagerBewegung" and its messages.

dictionary part=14 {
    # One row of the two range tables of the dialog: "von" and "bis" are
    # its two rows; the first table shows article numbers and the period,
    # the second article groups and search keys.
    record 5003 240 {
        field LBSBereich text[5] mask="$L[4]" caption="Bereich"
        field LBSArtNr text[22] mask="$L[21]$Sb" caption="Artikelnummer"
        field LBSZeit date mask="$FD" caption="Zeitraum"
        field LBSArtGruppe text[5] mask="$L[4]$SU" caption="AGR"
        field LBSSuchCode text[40] mask="$L[39]$Sb" caption="Suchschlüssel"
    }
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
    item 14720 grid-own b=4
    item 14727 grid-own b=5
    item 3003 check b=6 "&Infodruck"
    item 1 button b=7 "&Druck..."
    item 2 button b=8 "Abbrechen"
    item 3002 button b=9 "Lagerbewegungsprotokoll zurücksetzen"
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
    control 14720 QVXTable32 "$W[30'Bereich'|110'Artikelnummer'|70'Zeitraum']" 7 47 276 42 style=WS_TABSTOP|WS_BORDER name=itLbArtikelBereich
    control 14727 QVXTable32 "$W[30'Bereich'|50'AGR'|130'Suchschlüssel']" 7 93 276 42 style=WS_TABSTOP|WS_BORDER name=itLbGruppenBereich
    control 3003 QVXButton32 "&Infodruck" 7 140 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itLbInfodruck
    control 1 QVXButton32 "&Druck..." 7 156 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 83 156 70 14 style=WS_TABSTOP
    control 3002 QVXButton32 "Lagerbewegungsprotokoll zurücksetzen" 7 174 180 14 style=WS_TABSTOP name=itLbZuruecksetzen
}
