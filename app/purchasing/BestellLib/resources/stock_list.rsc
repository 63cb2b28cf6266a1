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
  14744 "Nicht genügend Speicher für die Ausführung des Befehls vorhanden!" name=sLbKeinSpeicher
  14745 "Keine Daten im selektierten Bereich vorhanden." name=sLbKeineDaten
  14746 "Lagerbestand drucken" name=sLbFortschritt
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
    item 3091 droplist b=5
    item 3090 grid-own b=6
    item 1 button b=7 "&Druck..."
    item 2 button b=8 "Abbrechen"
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
    control 3091 QVXCombo32 "" 90 79 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itLbsWaehrung
    control 3090 QVXTable32 "$W[40'Bereich'|60'Art.-Gruppe'|110'Artikelnummer'|66'Lagerort']" 7 98 276 42 style=WS_TABSTOP|WS_BORDER name=itLbsSelektion
    control 1 QVXButton32 "&Druck..." 60 176 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 150 176 70 14 style=WS_TABSTOP
}
