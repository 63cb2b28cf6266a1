# Calculation formulas (global database), text blocks with their search
# tree, the article search tree and the fields of the article table that
# the article search tree files its rows by.

dictionary part=1 {

    # Named calculation formulas; FormelTrueName (trimmed, upper case) is
    # the key by which a formula call finds its formula.
    table sFormeln 108 {
        field FormelName text[41] key=0 keyflags=2 mask="$L[40]" caption="Name"
        field FormelEinheit text[6] mask="$L[5]" caption="Einheit"
        field FormelFormel text[250] mask="$L[249]" caption="Formel"
        field FormelTrueName text[41] key=1 keyflags=1 mask="$L[40]" caption="Suchname"
    }

    # The article search tree.
    table *ABFBaum 111 {
        field ABFBaumCode searchcode key=0 keyflags=2 caption="Suchcode"
        field ABFBaumEbene byte caption="Ebene"
        field ABFBaumName text[30] mask="$L[29]" caption="Bezeichnung"
        field ABFBaumDtnrmWrg text[22] mask="$L[21]" caption="DatanormWrg"
    }

    # Text blocks, filed under a node of their search tree (empty code:
    # "Allgemein").
    table *Tbs 113 {
        field TbsName text[21] key=0 keyflags=2 mask="$L[20]" caption="Name"
        field TbsSuchCode searchcode key=1 keyflags=1 caption="Suchbaum"
        field TbsText memo caption="Text"
    }

    table *TbsBaum 114 {
        field TbsBaumCode searchcode key=0 keyflags=2 caption="Suchcode"
        field TbsBaumName text[30] mask="$L[29]" caption="Bezeichnung"
    }

    # Articles: the fields up to the search-tree node (the rest of the
    # article belongs to the articles and prices).
    table *sArtikel 115 {
        field ArtNr text[21] key=0 keyflags=2 mask="$L[20]" caption="Artikelnummer"
        field ArtName1 text[51] key=1 keyflags=1 mask="$L[50]" caption="Bezeichnung"
        field ArtName2 text[51] mask="$L[50]" caption="Bezeichnung 2"
        field ArtME text[6] mask="$L[5]" caption="Einheit"
        field ArtNKS short caption="Nachkommastellen"
        field ArtSuchCode searchcode key=2 keyflags=1 caption="Suchbaum"
        # The group, prices and units that address and article labels print.
        field ArtGruppe text[5] mask="$L[4]$SU" caption="AGR"
        field ArtEkQuer currency mask="$F#$K[2]" caption="mittl. EK"
        field ArtVkPreis currency[3] mask="$F#$K[2]" caption="Pauschal-VK"
        field ArtVkRabatt currency[3] mask="$F#$K[2]" caption="Rabatt"
        field ArtAltME text[7] mask="$L[6]" caption="alternative ME"
        field ArtAltFaktor currency mask="$F#$K[4]" caption="1 ME = x alt.ME"
        field ArtAltArtNr text[22] mask="$L[21]" caption="Alt. Artikelnr."
        field ArtGPreis currency[3] mask="$F#$K[2]" caption="Grundpreis"
        field ArtGPME text[7] mask="$L[6]" caption="Grundpreis ME"
        index ArtKeyGrp key=3 keyflags=1 caption="AGR" ArtGruppe ArtNr
    }
}
