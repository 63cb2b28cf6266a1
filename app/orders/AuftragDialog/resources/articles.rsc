# The prints of the window's document and the article detail dialog: its
# pages "Artikel-Daten" and "Preisfindung" and its toolbar.

strings {
  16424 "Artikel %s nicht vorhanden. Anlegen?" name=sDetailArtikelFehlt
  16518 "Artikeldetails" name=sDetailTitel
  16525 "Aktueller Vorgang" name=sAktuellerVorgang
  3100 "Endpreis" name=sDetailEndpreis
  3104 "Langtext zur Position bearbeiten"
  3105 "Dimensionstext zur Position bearbeiten"
  3110 "Material-EK" name=sKalkMaterialEK
  3111 "* Mat.-Faktor" name=sKalkMatFaktor
  3112 "+ Mat.-Zuschlag" name=sKalkMatZuschlag
  3113 "Arbeitszeit" name=sKalkArbeitszeit
  3114 "* Lohnsatz pro min" name=sKalkLohnsatz
  3115 "+ Lohn-Zuschlag" name=sKalkLohnZuschlag
  3116 "+NE-Zuschlag" name=sKalkNEZuschlag
  3117 "= EPreis" name=sKalkEPreis
  3118 "* Menge = GPreis" name=sKalkGPreis
  3119 "+/- Rabatte" name=sKalkRabatte
  3120 "+ Steuer" name=sKalkSteuer
  3121 "Wertschöpfung" name=sKalkWertschoepfung
  3122 "Roherlös" name=sKalkRoherloes
  3123 "Währung: " name=sKalkWaehrung
}

dictionary part=2 {
    # One row of the figures of the calculation page: what it is, its
    # basis or per cent, the value now and at the page's first computation.
    record 5030 192 {
        field takZeile text[25] mask="$L[24]" caption="Kalkulation"
        field takBasis text[25] mask="$L[24]" caption="Basis/Menge"
        field takNeu currency mask="$SR$F#$K[2]" caption="Summe neu"
        field takAlt currency mask="$SR$F#$K[2]" caption="Summe alt"
    }
}

# Long and dimension text of the position, OK and Cancel.
toolbar ABFARTTOOLBAR {
    button 2290 help=3104 "$A$I9[88,89]Lang&text..._"
    button 2291 help=3105 "$A$I9[88,89]Dimensionstext..._"
    separator 1
    button 1 help=1 "$A$I9[67,68,69]Ok_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

# The article of the position: number, group, names, decimals of the
# quantity, tax key and revenue group.
layout ARTDETAIL {
    caption "Artikel"
    kind page
    number 1
    word 3110
    group 3110
    item 16391 field-own "*ABFPos"
    item 16392 field-own "*ABFPos"
    item 16393 field-own "*ABFPos"
    item 16394 field-own "*ABFPos"
    item 16398 field-own "*ABFPos"
    item 16435 field-own "*ABFPos"
    item 16433 field-own "*ABFPos"
}

dialog ARTDETAIL {
    style WS_CHILD
    place 0 0 380 170
    control 3000 QVXButton32 "Artikel-Daten" 7 3 366 92 style=BS_GROUPBOX
    control 3100 QVXStatic32 "Artikelnr:" 14 18 70 8
    control 16391 QVXEdit32 "" 88 16 120 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "AGR:" 220 18 30 8
    control 16392 QVXCombo32 "" 254 16 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3102 QVXStatic32 "Bezeichnung:" 14 34 70 8
    control 16393 QVXEdit32 "" 88 32 278 12 style=WS_TABSTOP|WS_BORDER
    control 16394 QVXEdit32 "" 88 46 278 12 style=WS_TABSTOP|WS_BORDER
    control 3103 QVXStatic32 "Nachkommastellen:" 14 72 70 8
    control 16398 QVXEdit32 "" 88 70 30 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXButton32 "Steuer / Statistik" 7 100 366 62 style=BS_GROUPBOX
    control 3104 QVXStatic32 "USt-Schlüssel:" 14 116 70 8
    control 16435 QVXCombo32 "" 88 114 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3105 QVXStatic32 "Erlösgruppe:" 14 134 70 8
    control 16433 QVXCombo32 "" 88 132 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}

# The pricing of the position: the price from the list and the one that
# counts, quantity, total and discount; the price basis and discount tier;
# the quantity from an alternative unit and the waste rate.
layout ARTDLGPREIS {
    caption "Preis"
    kind page
    number 2
    word 3111
    group 3111
    item 16457 field-own "*ABFPos"
    item 16458 field-own "*ABFPos"
    item 16401 field-own "*ABFPos"
    item 16456 field-own "*ABFPos"
    item 16427 field-own "*ABFPos"
    item 16400 field-own "*ABFPos"
    item 16397 field-own "*ABFPos"
    item 16429 field-own "*ABFPos"
    item 16428 field-own "*ABFPos"
    item 16460 field-own "*ABFPos"
    item 16461 field-own "*ABFPos"
    item 16424 field-own "*ABFPos"
    item 16455 field-own "*ABFPos"
    item 16448 field-own "*ABFPos"
    item 16446 field-own "*ABFPos"
    item 16445 field-own "*ABFPos"
    item 16449 field-own "*ABFPos"
    item 3002 groupbox b=1
    item 3003 groupbox b=2
    item 3004 groupbox b=3
    item 3106 static b=4
}

dialog ARTDLGPREIS {
    style WS_CHILD
    place 0 0 380 250
    control 3002 QVXButton32 "Preisfindung" 7 3 366 140 style=BS_GROUPBOX name=itDetailPreisfindung
    control 3100 QVXStatic32 "Einzelpreis aus Liste:" 14 18 90 8
    control 16457 QVXEdit32 "" 108 16 70 12 style=WS_BORDER|ES_RIGHT
    control 3101 QVXStatic32 "pro" 184 18 16 8
    control 16401 QVXCombo32 "" 204 16 50 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3102 QVXStatic32 "Rabatt intern (%):" 14 34 90 8
    control 16458 QVXEdit32 "" 108 32 70 12 style=WS_BORDER|ES_RIGHT
    control 3103 QVXStatic32 "Staffelrabatt (%):" 204 34 80 8
    control 16456 QVXEdit32 "" 288 32 70 12 style=WS_BORDER|ES_RIGHT
    control 3107 QVXStatic32 "Einzelpreis:" 14 56 90 8
    control 16427 QVXEdit32 "" 108 54 70 12 style=WS_TABSTOP|WS_BORDER|ES_RIGHT
    control 3108 QVXStatic32 "Menge:" 14 72 90 8
    control 16400 QVXEdit32 "" 108 70 70 12 style=WS_TABSTOP|WS_BORDER|ES_RIGHT
    control 16397 QVXCombo32 "" 184 70 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3109 QVXStatic32 "Gesamtpreis:" 14 88 90 8
    control 16429 QVXEdit32 "" 108 86 70 12 style=WS_TABSTOP|WS_BORDER|ES_RIGHT
    control 3110 QVXStatic32 "Rabatt (%):" 14 104 90 8
    control 16428 QVXEdit32 "" 108 102 70 12 style=WS_TABSTOP|WS_BORDER|ES_RIGHT
    control 3111 QVXStatic32 "Rabattbetrag:" 184 104 60 8
    control 16460 QVXEdit32 "" 248 102 70 12 style=WS_TABSTOP|WS_BORDER|ES_RIGHT
    control 3106 QVXStatic32 "Endpreis:" 14 124 90 8 name=itDetailEndpreisTitel
    control 16461 QVXEdit32 "" 108 122 70 12 style=WS_BORDER|ES_RIGHT
    control 3003 QVXButton32 "Einstellungen" 7 148 180 60 style=BS_GROUPBOX name=itDetailEinstellungen
    control 3112 QVXStatic32 "Preisbasis:" 14 164 50 8
    control 16424 QVXCombo32 "" 68 162 112 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3113 QVXStatic32 "Rabattstaffel:" 14 182 50 8
    control 16455 QVXCombo32 "" 68 180 112 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3004 QVXButton32 "Mengenberechnung" 193 148 180 94 style=BS_GROUPBOX name=itDetailMengenberechnung
    control 3114 QVXStatic32 "alt. Menge:" 200 164 50 8
    control 16448 QVXEdit32 "" 254 162 50 12 style=WS_TABSTOP|WS_BORDER|ES_RIGHT
    control 16445 QVXEdit32 "" 308 162 40 12 style=WS_TABSTOP|WS_BORDER
    control 3115 QVXStatic32 "Faktor:" 200 180 50 8
    control 16446 QVXEdit32 "" 254 178 50 12 style=WS_TABSTOP|WS_BORDER|ES_RIGHT
    control 3116 QVXStatic32 "Verschnittsatz:" 200 196 50 8
    control 16449 QVXEdit32 "" 254 194 50 12 style=WS_TABSTOP|WS_BORDER|ES_RIGHT
}

# The calculation of the unit price: price and time basis, the figures
# from the purchase price to the gross profit, the document's currency.
layout ARTKALK {
    caption "Kalkulation"
    kind page
    number 3
    word 3112
    group 3112
    item 3201 droplist b=1
    item 3202 droplist b=2
    item 3203 grid-own "#5030" b=3
    item 3204 static b=4
}

dialog ARTKALK {
    style WS_CHILD
    place 0 0 380 250
    control 3100 QVXStatic32 "Preisbasis:" 7 8 50 8
    control 3201 QVXCombo32 "" 60 6 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itArtKalkPreisbasis
    control 3101 QVXStatic32 "Zeitbasis:" 190 8 50 8
    control 3202 QVXCombo32 "" 244 6 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itArtKalkZeitbasis
    control 3203 QVXTable32 "$W[110'Kalkulation'|-80'Basis/Menge'|-85'Summe neu'|-85'Summe alt']" \
        7 22 366 206 style=WS_TABSTOP|WS_BORDER name=itArtKalkZahlen
    control 3204 QVXStatic32 "" 7 234 200 8 name=itArtKalkWaehrung
}
