# The article details of a purchasing position: the pages "ArtDetail"
# (article data of the position) and "PreisDetail" (the purchase conditions
# of the article's suppliers) and the toolbar "BestArtToolbar".

strings {
  14670 "Langtext zu " name=sLangtextZu
  14675 "Artikeldetails" name=sArtikeldetails
}

toolbar BestArtToolbar {
    button 2054 help=3104 "$A$I8[502,503]Lang&text_"
    separator 1
    button 1 help=1 "$A$I9[67,68,69]Ok_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

layout ArtDetail {
    caption "Artikeldaten"
    kind page
    number 1
    word 7719
    group 7719
    item 17927 field-own "*BestPos"
    item 17928 field-own "*BestPos"
    item 17929 field-own "*BestPos"
    item 17932 field-own "*BestPos"
    item 17941 field-own "*BestPos"
    item 17939 field-own "*BestPos"
}

dialog ArtDetail {
    style WS_CHILD
    place 0 0 380 170
    control 3000 QVXButton32 "Artikel-Daten" 7 3 366 92 style=BS_GROUPBOX
    control 3100 QVXStatic32 "Artikelnr" 14 18 70 8
    control 17927 QVXEdit32 "" 88 16 120 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Bezeichnung" 14 34 70 8
    control 17928 QVXEdit32 "" 88 32 278 12 style=WS_TABSTOP|WS_BORDER
    control 3103 QVXStatic32 "Name 2" 14 50 70 8
    control 17929 QVXEdit32 "" 88 48 278 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "Nachkommastellen" 14 72 70 8
    control 17932 QVXEdit32 "" 88 70 30 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXButton32 "Steuer / Statistik" 7 100 366 62 style=BS_GROUPBOX
    control 3105 QVXStatic32 "USt-Schlüssel" 14 116 70 8
    control 17941 QVXCombo32 "" 88 114 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3106 QVXStatic32 "Erlösgruppe" 14 134 70 8
    control 17939 QVXCombo32 "" 88 132 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}

layout PreisDetail {
    caption "Preisvergleich"
    kind page
    number 2
    word 7720
    group 7720
    item 3003 droplist b=1
    item 14850 field-own "*ArtLief"
    item 14856 field-own "*ArtLief"
    item 14858 field-own "*ArtLief"
    item 14851 field-own "*ArtLief"
    item 14857 field-own "*ArtLief"
}

dialog PreisDetail {
    style WS_CHILD
    place 0 0 380 170
    control 3100 QVXStatic32 "Lieferant" 14 18 70 8
    control 3003 QVXCombo32 "" 88 16 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itPreisLieferant
    control 3101 QVXStatic32 "Bestellnr" 14 38 70 8
    control 14850 QVXEdit32 "" 88 36 120 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "EK-Preis" 14 54 70 8
    control 14856 QVXEdit32 "" 88 52 80 12 style=WS_TABSTOP|WS_BORDER
    control 3103 QVXStatic32 "Rabatt" 14 70 70 8
    control 14858 QVXEdit32 "" 88 68 40 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "Mindestbestellung" 14 86 70 8
    control 14851 QVXEdit32 "" 88 84 80 12 style=WS_TABSTOP|WS_BORDER
    control 3105 QVXStatic32 "Datum EK-Preis" 14 102 70 8
    control 14857 QVXEdit32 "" 88 100 80 12 style=WS_TABSTOP|WS_BORDER
}
