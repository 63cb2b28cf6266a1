# The position table of the document window: the question before rows are
# deleted, the stock notices and the labels of the article status.

strings {
  16449 "$cWollen Sie die markierten Positionen\n$caus dem Vorgang löschen?" name=sTblZeilenLoeschen
  16454 "Meldebestand von Artikel %s unterschritten!\nNeuer Bestand: " name=sTblMeldebestand
  16455 "Mindestbestand von Artikel %s unterschritten!\nNeuer Bestand: " name=sTblMindestbestand
  16474 "Diese Rechnung wurde aus einem Lieferschein erstellt.\n" name=sTblLagerHinweis1
  16475 "Geänderte oder hinzugefügte Positionen verändern den Lagerbestand nicht mehr." name=sTblLagerHinweis2
  16521 "Artikel " name=sTblArtikel
  16522 "Artikel %s ist in diesem Auftrag bereits vorhanden" name=sTblArtikelImAuftrag
  16900 "Angeboten: " name=sTblAngeboten
  16901 "Auftrag: " name=sTblAuftrag
  16902 "Geliefert: " name=sTblGeliefert
  16903 "Berechnet: " name=sTblBerechnet
  16904 "Lagerbestand: " name=sTblLagerbestand
  16905 "(ohne Lagerführung)" name=sTblOhneLager
}

# An article number that is not in the article master: create the article,
# take the row as a manual position, or cancel.
layout ARTIKELNICHTDA {
    caption "Artikel nicht vorhanden"
    kind dialog
    number 2880
    word 2880
    group 2880
    item 3006 static b=1
    item 3007 static b=2
    item 3008 button b=3 "&Anlegen"
    item 3009 button b=4 "&Manuell"
    item 2 button b=5 "Abbrechen"
}

dialog ARTIKELNICHTDA {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 76
    caption "Artikel nicht vorhanden"
    font "MS Sans Serif" 8
    control 3006 QVXStatic32 "" 7 9 206 8 name=itNichtDaArtikel
    control 3007 QVXStatic32 "ist nicht im Artikelstamm vorhanden." 7 23 206 8
    control 3008 QVXButton32 "&Anlegen" 7 54 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itNichtDaAnlegen
    control 3009 QVXButton32 "&Manuell" 80 54 60 14 style=WS_TABSTOP name=itNichtDaManuell
    control 2 QVXButton32 "Abbrechen" 153 54 60 14 style=WS_TABSTOP
}

# The positions of the order that hold the article: take one of them over,
# make a new position, or cancel.
layout POSLIST {
    caption "Auftragsposition"
    kind dialog
    number 2881
    word 2881
    group 2881
    item 3000 list b=1
    item 1 button b=2 "&Diese Position verwenden"
    item 3001 button b=3 "&Neue Position"
    item 2 button b=4 "Abbrechen"
}

dialog POSLIST {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 150
    caption "Auftragsposition"
    font "MS Sans Serif" 8
    control 3000 QVXList32 "$H$T[40;180]Pos;Bezeichnung;Menge" 7 7 286 110 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itPosListe
    control 1 QVXButton32 "&Diese Position verwenden" 7 128 110 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3001 QVXButton32 "&Neue Position" 123 128 80 14 style=WS_TABSTOP name=itPosListeNeu
    control 2 QVXButton32 "Abbrechen" 209 128 84 14 style=WS_TABSTOP
}
