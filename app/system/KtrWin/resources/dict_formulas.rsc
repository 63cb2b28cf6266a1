# Calculation formulas (global database), text blocks with their search
# tree and the article search tree (the articles it files are in
# dict_articles.rsc).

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
}
