# The stock list: the records of the form "Lagerbestand", the dialog
# "LagerBestand" and its texts.

dictionary part=17 {
    # What the list adds to an article: the three flat sales prices in the
    # statistics currency, the storage location's name and the value.
    record 5035 248 {
        field TmpArtVkPreis currency[3] caption="VK-Preis"
        field ArtLagerortStr text[42] mask="$L[41]" caption="Lagerort"
        field ArtWert currency caption="Wert"
    }
    # An article line: the article, its stock figures and what the list adds.
    composite 6000 {
        section *sArtikel from="../../../system/KtrWin/resources/dict_articles.rsc" {
            field ArtNr
            field ArtName1
            field ArtName2
            field ArtGruppe
            field ArtME
            field ArtErlGrp
            field ArtLagerort
            field ArtBewertSatz
            field ArtEkQuer
        }
        section *ArtMenge from="../../../system/KtrWin/resources/dict_articles.rsc" all
        section 5035 all
    }
    # The group subtotal and the running total.
    record 5005 249 {
        field LBZwSumGrpName text[21] mask="$L[20]" caption="Gruppierung"
        field LBZwSumGruppe text[42] mask="$L[41]" caption="Gruppe"
        field LBZwSumme currency caption="Zwischensumme"
        field LBSumme currency caption="Summe"
    }
}

strings {
  14730 "Lagerbestandsliste" name=sLagerbestandsliste
  14731 "Artikelgruppe" name=sLbSortGruppe
  14732 "Suchbaum" name=sLbSortSuchbaum
  14733 "Artikelnummer" name=sLbSortNummer
  14734 "Artikelbezeichnung" name=sLbSortName
  14735 "Lagerort" name=sLbSortLagerort
  14736 "ohne Bewertung" name=sLbBasisOhne
  14737 "mittlerer EK-Preis" name=sLbBasisEK
  14738 "VK-Preis 1" name=sLbBasisVK1
  14739 "VK-Preis 2" name=sLbBasisVK2
  14740 "VK-Preis 3" name=sLbBasisVK3
  14741 "Bewertungssatz" name=sLbFaktorSatz
  14742 "100" name=sLbFaktor100
  14743 "(alle)" name=sLbLagerortAlle
  14744 "Nicht genügend Speicher für die Ausführung des Befehls vorhanden!" name=sLbKeinSpeicher
  14745 "Keine Daten im selektierten Bereich vorhanden." name=sLbKeineDaten
}

layout LAGERBESTAND {
    caption "Lagerbestand"
    kind dialog
    number 2703
    word 2703
    group 2703
    item 3030 droplist b=1
    item 3031 droplist b=2
    item 3032 droplist b=3
    item 3033 check b=4 "Artikel ohne Bestand &anzeigen"
    item 3034 droplist b=5
    item 3035 edit b=6
    item 3036 edit b=7
    item 3037 edit b=8
    item 3038 edit b=9
    item 3039 droplist b=10
    item 3040 droplist b=11
    item 1 button b=12 "&Druck..."
    item 2 button b=13 "Abbrechen"
}

dialog LAGERBESTAND {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 290 200
    caption "Lagerbestand"
    font "MS Sans Serif" 8
    control 3050 QVXStatic32 "Sortierung" 7 11 80 8
    control 3030 QVXCombo32 "" 90 9 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLbsSortierung
    control 3051 QVXStatic32 "Bewertung" 7 29 80 8
    control 3031 QVXCombo32 "" 90 27 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLbsBasis
    control 3052 QVXStatic32 "Faktor" 7 47 80 8
    control 3032 QVXCombo32 "" 90 45 120 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLbsFaktor
    control 3033 QVXButton32 "Artikel ohne Bestand &anzeigen" 7 63 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itLbsOhneBestand
    control 3053 QVXStatic32 "Währung" 7 81 80 8
    control 3034 QVXCombo32 "" 90 79 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLbsWaehrung
    control 3054 QVXStatic32 "von" 90 99 60 8
    control 3055 QVXStatic32 "bis" 185 99 60 8
    control 3056 QVXStatic32 "Artikelgruppe" 7 113 80 8
    control 3035 QVXEdit32 "$L[4]$SU" 90 111 90 12 style=WS_TABSTOP|WS_BORDER name=itLbsAGRVon
    control 3036 QVXEdit32 "$L[4]$SU" 185 111 90 12 style=WS_TABSTOP|WS_BORDER name=itLbsAGRBis
    control 3057 QVXStatic32 "Artikelnummer" 7 129 80 8
    control 3037 QVXEdit32 "$L[21]" 90 127 90 12 style=WS_TABSTOP|WS_BORDER name=itLbsArtNrVon
    control 3038 QVXEdit32 "$L[21]" 185 127 90 12 style=WS_TABSTOP|WS_BORDER name=itLbsArtNrBis
    control 3058 QVXStatic32 "Lagerort" 7 145 80 8
    control 3039 QVXCombo32 "" 90 143 90 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLbsLagerVon
    control 3040 QVXCombo32 "" 185 143 90 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLbsLagerBis
    control 1 QVXButton32 "&Druck..." 60 176 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 150 176 70 14 style=WS_TABSTOP
}
