# The article deletion tool: its texts, the choice dialog and the range
# dialog.

strings {
  7701 "Es wurden %ld Datensätze gelöscht." name=sAnzahlGeloescht
  7702 "Es wurden keine Datensätze gelöscht." name=sKeineGeloescht
  7705 "Es wurde ein Datensatz gelöscht." name=sEinGeloescht
  7708 "$CDie selektierten Artikel konnten $Cnicht gelöscht werden!" name=sNichtGeloescht
  7717 "$CLöschprogramm wurde abgebrochen!$CSollen alle gelöschten Artikel wieder hergestellt werden?" name=sLoeschenAbgebrochen
  7730 "Die Änderung der Artikelauswahl setzt vorherige Selektionen zurück!\n Sind Sie sicher?" name=sAuswahlZuruecksetzen
  7731 "Wollen Sie das Löschprogramm jetzt starten?\nAchtung: Es werden alle selektierten Artikel gelöscht!" name=sLoeschenStarten
  7845 "der;Artikel;Artikel" name=sAuswahlTitel
  7846 "$CDas Feld Von - %s ist größer $Cals das Feld Bis - %s" name=sVonGroesserBis
  7851 "Artikel löschen" name=sArtikelLoeschen
  7891 "Sie haben keine Berechtigung, Stammdaten zu ändern." name=sKeinRecht
}

layout ARTLOESCH {
    caption "Artikel löschen"
    kind dialog
    number 20
    word 7720
    group 7720
    item 3001 static b=1
    item 3002 static b=2
    item 3004 static b=3
    item 20482 droplist b=4
    item 3003 button b=5 "&Auswahl..."
    item 1 button b=6 "OK"
    item 2 button b=7 "Abbrechen"
}

dialog ARTLOESCH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 140
    caption "Artikel löschen"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Bitten geben Sie im Feld Artikelauswahl an ob Sie die zu löschenden Artikel manuell auswählen, ein Bereich angeben möchten oder die Artikel eines Lieferanten löschen wollen." 7 7 286 34
    control 3002 QVXStatic32 "Klicken Sie anschließend auf die Schaltfläche 'Auswahl...' und geben Sie die Löschkriterien an." 7 44 286 18
    control 3005 QVXStatic32 "Artikelauswahl:" 7 70 70 8
    control 20482 QVXCombo32 "" 80 68 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itArtLoeschWahl
    control 3003 QVXButton32 "&Auswahl..." 186 67 70 14 style=WS_TABSTOP name=itArtLoeschAuswahl
    control 3004 QVXStatic32 "" 80 88 213 8 name=itArtLoeschSelektion
    control 1 QVXButton32 "OK" 177 120 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 237 120 56 14 style=WS_TABSTOP
}

layout ARTSCHAENDERBEREICH {
    caption "Bereichsauswahl"
    kind dialog
    number 21
    word 7721
    group 7721
    item 3101 edit b=1
    item 3102 edit b=2
    item 3103 button b=3 "Such&baum..."
    item 3104 static b=4
    item 3105 combo b=5
    item 3106 droplist b=6
    item 3107 edit b=7
    item 3111 edit b=8
    item 3112 edit b=9
    item 3113 button b=10 "Suc&hbaum..."
    item 3114 static b=11
    item 3115 combo b=12
    item 3116 droplist b=13
    item 3117 edit b=14
    item 1 button b=15 "OK"
    item 2 button b=16 "Abbrechen"
}

dialog ARTSCHAENDERBEREICH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 330 150
    caption "Bereichsauswahl"
    font "MS Sans Serif" 8
    control 3120 QVXStatic32 "von" 90 7 100 8
    control 3121 QVXStatic32 "bis" 210 7 100 8
    control 3122 QVXStatic32 "Artikel-Nr:" 7 20 80 8
    control 3101 QVXEdit32 "$L[20]" 90 18 110 12 style=WS_TABSTOP|WS_BORDER name=itBereichVonArtikel
    control 3111 QVXEdit32 "$L[20]" 210 18 110 12 style=WS_TABSTOP|WS_BORDER name=itBereichBisArtikel
    control 3123 QVXStatic32 "Bezeichnung 1:" 7 35 80 8
    control 3102 QVXEdit32 "$L[43]" 90 33 110 12 style=WS_TABSTOP|WS_BORDER
    control 3112 QVXEdit32 "$L[43]" 210 33 110 12 style=WS_TABSTOP|WS_BORDER
    control 3124 QVXStatic32 "Suchbaum:" 7 51 80 8
    control 3103 QVXButton32 "Such&baum..." 90 48 50 14 style=WS_TABSTOP
    control 3104 QVXStatic32 "" 143 51 60 8
    control 3113 QVXButton32 "Suc&hbaum..." 210 48 50 14 style=WS_TABSTOP
    control 3114 QVXStatic32 "" 263 51 60 8
    control 3125 QVXStatic32 "Artikelgruppe:" 7 67 80 8
    control 3105 QVXCombo32 "" 90 65 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3115 QVXCombo32 "" 210 65 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3126 QVXStatic32 "Erlösgruppe:" 7 82 80 8
    control 3106 QVXCombo32 "" 90 80 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3116 QVXCombo32 "" 210 80 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3127 QVXStatic32 "Matchcode:" 7 97 80 8
    control 3107 QVXEdit32 "$L[20]" 90 95 110 12 style=WS_TABSTOP|WS_BORDER
    control 3117 QVXEdit32 "$L[20]" 210 95 110 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "OK" 207 130 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 267 130 56 14 style=WS_TABSTOP
}
