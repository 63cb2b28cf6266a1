# The articles of a supplier: texts, the list ArtikelLief with its toolbar,
# the edit page ArtLieferant2 with the metal grid and the temporary table of
# the articles chosen for adding.

strings {
  9960 "Die Artikelnummer darf nicht leer sein!" name=sArtLiefArtNrLeer
  9961 "Achtung:\nDer Artikel %s existiert nicht mehr.\nBitte Löschen Sie diese Lieferantenzuordnung!" name=sArtLiefArtikelFehlt
  9962 "Die Bestellnummer darf nicht leer sein!\nBitte Löschen Sie diese Lieferantenzuordnung!" name=sArtLiefBestNrLeer
  9963 "Der Artikel %s wird bereits\n beim Lieferanten %s unter\nder Bestellnummer %s geführt!" name=sArtLiefBestNrDoppelt
  9964 "Es wurde(n) %d Artikel zu diesem Lieferant hinzugefügt!\nBitte bearbeiten Sie jeden neu eingefügten Artikel noch einmal!" name=sArtLiefHinzugefuegt
  9965 "Es ist ein Fehler beim Hinzufügen von Artikeln aufgetreten!" name=sArtLiefHinzufuegenFehler
  9966 "Artikel zu Lieferant %s" name=sArtLiefTitel
  9967 "Artikelname" name=sArtLiefArtikelname
  9968 "Metall %d" name=sArtLiefMetall
  9969 "Lieferantenartikel" name=sArtLiefSeite
  9906 "Bestelldaten " name=sBestelldaten
  9999 "Die Artikelauswahl ist in dieser Version nicht enthalten." name=sArtLiefAuswahlFehlt
}

dictionary part=2 {
    # The article numbers chosen for adding to a supplier (a temporary table).
    record TmpArtNr 196 {
        field TmpArtNrNummer text[22] key=0 keyflags=2 mask="$L[21]" caption="Artikelnummer"
    }
    # One row of the metal grid: the metal of the order-processing constants
    # and its calculation for the article.
    record 5097 197 {
        field NEZeileMetall text[21] mask="$L[20]" caption="Metall"
        field NEZeileBasis currency mask="$FC$K[2]" caption="Basis"
        field NEZeileZuschlArt choice mask="$0$[Prozent;Betrag]" caption="Zuschlagsart"
        field NEZeileZuschl currency mask="$FC$K[2]" caption="Zuschlag"
        field NEZeileSprungGr currency mask="$FC$K[2]" caption="Sprunggröße"
        field NEZeileSprungBer choice mask="$0$[angef. Sprung;vollendeter Sprung]" caption="Sprung"
        field NEZeileGutschrift currency mask="$FC$K[2]" caption="Gutschrift"
    }
}

toolbar TBARTLIEF {
    button 1345 help=1345 "$A$I9[9960]&Artikel hinzufügen..._"
}

browse ARTIKELLIEF {
    title "den;Lieferantenartikel;Lieferantenartikel"
    toolbar tbArtLief
    table "*ArtLief" key=0x8402
    columns 14848 3 14850 14856 14857 14852 14858
}

# The articles to choose from when adding them to a supplier.
# Order numbers, prices and the metal calculation of one article at one
# supplier. OK and Abbrechen are shown only when the page runs as a dialog
# of its own.
layout ARTLIEFERANT2 {
    caption "Lieferantenartikel"
    kind page
    number 115
    word 9969
    group 9969
    item 14848 field-own "*ArtLief"
    item 14850 field-own "*ArtLief"
    item 14863 field-own "*ArtLief"
    item 14864 field-own "*ArtLief"
    item 14865 field-own "*ArtLief"
    item 14856 field-own "*ArtLief"
    item 14857 field-own "*ArtLief"
    item 14852 field-own "*ArtLief"
    item 14858 field-own "*ArtLief"
    item 14859 field-own "*ArtLief"
    item 25216 grid-own "#5097"
    item 3012 static b=1
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog ARTLIEFERANT2 {
    style WS_CHILD
    place 0 0 370 264
    control 3001 QVXButton32 "Artikel-/Bestell-Nummern" 7 4 356 96 style=BS_GROUPBOX
    control 3010 QVXStatic32 "Artikelnummer:" 14 18 110 8
    control 14848 QVXEdit32 "" 128 16 120 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bestellnummer:" 14 34 110 8
    control 14850 QVXEdit32 "" 128 32 120 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "EAN-Nummer:" 14 50 110 8
    control 14863 QVXEdit32 "" 128 48 120 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Großhändler-Artikelnr.:" 14 66 110 8
    control 14864 QVXEdit32 "" 128 64 120 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXStatic32 "Hersteller-Artikelnr.:" 14 82 110 8
    control 14865 QVXEdit32 "" 128 80 120 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXButton32 "Preise" 7 104 356 62 style=BS_GROUPBOX
    control 3012 QVXStatic32 "EK-Preis:" 14 118 110 8 name=itArtLiefEKTitel
    control 14856 QVXEdit32 "" 128 116 70 12 style=WS_TABSTOP|WS_BORDER
    control 3016 QVXStatic32 "Preisdatum:" 204 118 50 8
    control 14857 QVXEdit32 "" 258 116 60 12 style=WS_TABSTOP|WS_BORDER
    control 3017 QVXStatic32 "Mindestmenge:" 14 134 110 8
    control 14852 QVXEdit32 "" 128 132 70 12 style=WS_TABSTOP|WS_BORDER
    control 3018 QVXStatic32 "Rabatt %:" 204 134 50 8
    control 14858 QVXEdit32 "" 258 132 40 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXStatic32 "Rabattgruppe:" 14 150 110 8
    control 14859 QVXEdit32 "" 128 148 50 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXButton32 "NE-Berechnung" 7 170 356 72 style=BS_GROUPBOX
    control 25216 QVXTable32 "$W[60'Metall'|62'Basis'|100'Zuschlagsart'|72'Zuschlag'|96'Sprunggröße'|118'Sprung'|78'Gutschrift']" \
        14 182 342 54 style=WS_TABSTOP|WS_BORDER name=itArtLiefNE
    control 1 QVXButton32 "OK" 245 246 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itArtLiefOk
    control 2 QVXButton32 "Abbrechen" 307 246 56 14 style=WS_TABSTOP name=itArtLiefAbbrechen
}
