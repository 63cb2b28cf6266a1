# The suppliers of one article: a grid of their order numbers and purchase
# prices.

strings {
  7714 "Der Lieferant %s ist bereits zu diesem Artikel erfaßt!" name=sLieferantDoppelt
  7715 "Der Lieferant %s ist noch nicht angelegt!" name=sLieferantFehlt
  7841 "Lieferanten zu Artikel " name=sLieferantenTitel
  7972 "Bevor die Details eingegeben werden können, muß erst die\nLieferantenzuordnung über den Button OK gespeichert werden!" name=sErstSpeichern
}

dictionary part=6 {
    # One row of the grid: a supplier of the article with its name and
    # currency for display.
    record 6083 246 {
        field tArtLiefLiefNr text[8] mask="$L[7]" caption="Lieferant"
        field tmpLiefName text[41] mask="$L[40]" caption="Name"
        field tArtLiefBestellNr text[22] mask="$L[21]" caption="Bestell-Nr."
        field tArtLiefEKPreis currency mask="$FC$K[2]" caption="EK-Preis"
        field tmpWaehrung text[5] mask="$L[4]" caption="Whrg."
        field tArtEKDatum date caption="Datum"
        field tArtBestellMinStr text[16] mask="$L[15]" caption="Mindestmenge"
        field tArtLiefRabatt currency mask="$FC$K[2]$W[0;100]" caption="Rabatt"
    }
}

layout ARTLIEFERANT {
    caption "Artikellieferanten"
    kind dialog
    number 64
    word 7764
    group 7764
    item 31488 grid-own "#6083"
    item 1 button b=1 "OK"
    item 2 button b=2 "Abbrechen"
    item 3000 button b=3 "&Bearbeiten"
    item 3001 button b=4 "Zeile &löschen"
}

dialog ARTLIEFERANT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 470 180
    caption "Artikellieferanten"
    font "MS Sans Serif" 8
    control 31488 QVXTable32 "$W[72'Lieferant'|122'Name'|100'Bestell-Nr.'|80'EK-Preis'|50'Whrg.'|90'Datum'|114'Mindestmenge'|56'Rabatt']" 7 7 456 146 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itArtLiefTabelle
    control 1 QVXButton32 "OK" 7 160 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 67 160 56 14 style=WS_TABSTOP
    control 3000 QVXButton32 "&Bearbeiten" 127 160 66 14 style=WS_TABSTOP name=itArtLiefBearbeiten
    control 3001 QVXButton32 "Zeile &löschen" 197 160 66 14 style=WS_TABSTOP name=itArtLiefZeileLoeschen
}
