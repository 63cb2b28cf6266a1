# Price lists: texts, the list of the price lists with its edit page, and
# the list of one price list's article prices with its edit page.

strings {
  7616 "Sollen die Preise für Preisliste %d wirklich umgerechnet werden?" name=sPreislistePreiseFrage
  7617 "Preislisten-Preise umrechnen" name=sPreislistePreiseTitel
  7618 "Fehler bei der Preisumrechnung für Preisliste %d!" name=sPreislistePreiseFehler
  7868 "(gelöscht)" name=sArtikelGeloeschtKurz
  7622 "Preislisten" name=sPreislistenDruck
  7880 "Bitte speichern Sie die neue Preisliste, bevor Sie Artikel eintragen." name=sPreislisteErstSpeichern
}

browse PREISLISTEN {
    title "die;Preislisten;Preisliste"
    help 1965
    table "*sSchlbez" key=33792
    columns 11393 11394 11400 11401 1
}

layout PREISLISTE {
    caption "Preisliste"
    kind page
    number 61
    word 7761
    group 7761
    item 11393 field-own "*sSchlbez"
    item 11394 field-own "*sSchlbez"
    item 11402 field-own "*sSchlbez"
    item 11400 field-own "*sSchlbez"
    item 11401 field-own "*sSchlbez"
    item 11404 field-own "*sSchlbez"
    item 3000 button b=1 "&Artikel..."
}

dialog PREISLISTE {
    style WS_CHILD
    place 0 0 260 124
    control 3100 QVXStatic32 "Nr.:" 7 9 80 8
    control 11393 QVXEdit32 "" 90 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Bezeichnung:" 7 26 80 8
    control 11394 QVXEdit32 "" 90 24 120 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Standardpreise:" 7 43 80 8
    control 11402 QVXCombo32 "" 90 41 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 11400 QVXButton32 "mit &Staffelrabatt" 90 59 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 11401 QVXButton32 "&Bruttopreise" 90 72 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3103 QVXStatic32 "Preislistenwährung:" 7 89 80 8
    control 11404 QVXCombo32 "" 90 87 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3000 QVXButton32 "&Artikel..." 90 105 70 14 style=WS_TABSTOP name=itPreislisteArtikel
}

browse BRARTPREIS {
    title "den;Artikelpreis;Artikel aus der Preisliste"
    help 1970
    table "*ArtPreis" key=33792
    columns 15617 15620 15621 15618 15619
}

# Row "list" is the price list's entry; row "article" shows the article's own
# names and, with a standard price, its flat price and discount to compare.
layout TARTPREIS {
    caption "Artikelpreis"
    kind page
    number 62
    word 7762
    group 7762
    item 15617 field-own "*ArtPreis"
    item 15618 field-own "*ArtPreis"
    item 15619 field-own "*ArtPreis"
    item 15620 field-own "*ArtPreis"
    item 15621 field-own "*ArtPreis"
    item 3020 static b=1
    item 3021 static b=2
    item 3030 static b=3
    item 3031 static b=4
    item 3032 static b=5
    item 3033 static b=6
}

dialog TARTPREIS {
    style WS_CHILD
    place 0 0 420 84
    control 3100 QVXStatic32 "Artikelnummer:" 7 9 80 8
    control 15617 QVXEdit32 "" 90 7 90 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Bezeichnung 1" 90 25 120 8
    control 3102 QVXStatic32 "Bezeichnung 2" 212 25 100 8
    control 3103 QVXStatic32 "Preis" 314 25 50 8
    control 3104 QVXStatic32 "Rabatt %" 366 25 48 8
    control 3020 QVXStatic32 "Preisliste" 7 37 80 8 name=itArtPreisListeTitel
    control 15618 QVXEdit32 "" 90 35 120 12 style=WS_TABSTOP|WS_BORDER
    control 15619 QVXEdit32 "" 212 35 100 12 style=WS_TABSTOP|WS_BORDER
    control 15620 QVXEdit32 "" 314 35 50 12 style=WS_TABSTOP|WS_BORDER
    control 15621 QVXEdit32 "" 366 35 48 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Artikel" 7 55 80 8 name=itArtPreisArtikelTitel
    control 3030 QVXStatic32 "" 90 55 120 8 name=itArtPreisArtName1
    control 3031 QVXStatic32 "" 212 55 100 8 name=itArtPreisArtName2
    control 3032 QVXStatic32 "" 314 55 50 8 name=itArtPreisArtPreis
    control 3033 QVXStatic32 "" 366 55 48 8 name=itArtPreisArtRabatt
}

layout PRSLISTENPRINT {
    caption "Preislisten"
    kind dialog
    number 65
    word 7765
    group 7765
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 check b=3
    item 3013 droplist b=4
    item 1 button b=5 "OK"
    item 2 button b=6 "Abbrechen"
}

dialog PRSLISTENPRINT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 100
    caption "Preislisten"
    font "MS Sans Serif" 8
    control 3100 QVXStatic32 "Preisliste von:" 7 9 70 8
    control 3010 QVXEdit32 "$W[0;300]" 80 7 40 12 style=WS_TABSTOP|WS_BORDER name=itPrsListeVon
    control 3101 QVXStatic32 "bis:" 128 9 20 8
    control 3011 QVXEdit32 "$W[0;300]" 150 7 40 12 style=WS_TABSTOP|WS_BORDER name=itPrsListeBis
    control 3012 QVXButton32 "&Artikel anzeigen" 80 26 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itPrsListeArtikel
    control 3102 QVXStatic32 "Währung:" 7 44 70 8
    control 3013 QVXCombo32 "" 80 42 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itPrsListeWaehrung
    control 1 QVXButton32 "OK" 7 80 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 67 80 56 14 style=WS_TABSTOP
}
