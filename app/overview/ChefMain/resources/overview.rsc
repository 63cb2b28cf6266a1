# The executive overview: its texts, the table of the items the user made
# (formula and list items and favourites), the overview window "DlgCL" with
# the item tree on the left and the result on the right, and the search
# dialog "Find".

strings {
  15800 "Der gesuchte Eintrag wurde nicht gefunden." name=sNichtGefunden
  15803 "Listen" name=sListen
  15813 "Debitoren" name=sDebitoren
  15814 "Kreditoren" name=sKreditoren
  15815 "Sachkonten" name=sSachkonten
  15843 "Abschluß" name=sAbschluss
  15844 "ABF-Daten" name=sAbfDaten
  15845 "Zavi-Daten" name=sZaviDaten
  15846 "Kenndaten" name=sKenndaten
  15847 "Neue Kennzahl" name=sNeueKennzahl
  15848 "Neue Liste" name=sNeueListe
  15849 "Favoriten" name=sFavoriten
  15850 "Wollen Sie wirklich '%s' löschen ?" name=sLoeschen
  15851 "Tabelle exportieren" name=sExportTabelle
  15852 "Excel-Arbeitsmappe (*.xlsx)|*.xlsx|" name=sFilterTabelle
  15853 "Dokument exportieren" name=sExportDokument
  15854 "Rich Text (*.rtf)|*.rtf|" name=sFilterDokument
  15855 "Chefuebersicht.xlsx" name=sDateiTabelle
  15856 "Chefuebersicht.rtf" name=sDateiDokument
  15857 "Ansicht" name=sAnsicht
  15858 "Exportieren" name=sExportieren
  15859 "Details" name=sDetails
  15860 "Zurück" name=sZurueck
  15861 "Aktualisieren" name=sAktualisieren
}

dictionary part=1 {
    # The items the user made, one row each: the folder (8 Kenndaten, 9
    # Favoriten, 10 Listen), the node's text and the item's definition.
    table *clItem 98 {
        field clitemid serial key=0 keyflags=2 caption="ID"
        field clitemtype long key=1 keyflags=1 caption="Typ"
        field clitemName text[101] mask="$L[100]" caption="Name"
        field clitemInhalt memo caption="Inhalt"
    }
}

# The overview window's own keys while it is the main dialog: rename the
# chosen node, search on, the period and the currency field.
accelerators 6800 {
  key F2 6800 name=cmdUmbenennen
  key F3 6801 name=cmdWeitersuchen
  key Alt+P 6802 name=cmdFokusPeriode
  key Alt+W 6803 name=cmdFokusWaehrung
}

layout DlgCL {
    caption "Chefübersicht"
    kind dialog
    number 12928
    word 12928
    group 12928
    item 3001 edit b=1
    item 12928 droplist b=2
    item 3004 treeview b=3
    item 3005 listview b=4
    item 3007 chart b=5
    item 3012 listview b=6
    item 3013 edit b=7
}

dialog DlgCL {
    style WS_CHILD|WS_VISIBLE
    place 0 0 404 232
    caption "Chefübersicht"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Periode" 3 5 28 8
    control 3001 QVXEdit32 "$L[7]" 31 3 46 12 style=WS_TABSTOP|WS_BORDER name=itPeriode
    control 3002 QVXStatic32 "" 80 5 95 8 name=itPeriodeText
    control 12928 QVXCombo32 "" 183 3 127 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itWaehrung
    control 3003 QVXStatic32 "Alle Daten" 3 19 63 11
    control 3004 QVXTreeView32 "$SG$SE" 6 33 172 195 style=WS_TABSTOP|WS_BORDER|0x27 name=itBaum
    control 3006 QVXStatic32 "Inhalt von" 183 19 218 22 name=itTitel
    control 3011 QVXStatic32 "" 180 36 1 194 name=itSplitter
    control 3007 QVXGraphic32 "$d" 187 36 211 189 name=itGrafik
    control 3005 QVXListView32 "" 187 44 211 180 style=WS_TABSTOP|WS_BORDER name=itErgebnis
    control 3010 QVXPicture32 "" 187 44 211 180 name=itBild
    control 3012 QVXListView32 "" 187 44 211 160 style=WS_TABSTOP|WS_BORDER name=itMitglieder
    control 3013 QVXEdit32 "" 287 209 111 20 style=WS_TABSTOP|WS_BORDER name=itFormel
    control 3014 QVXStatic32 "Formel" 187 209 60 20 name=itFormelText
    control 3015 QVXStatic32 "" 302 190 10 10 name=itAnker
}

layout Find {
    caption "Suchen nach"
    kind dialog
    number 12929
    word 12929
    group 12929
    item 3001 edit b=1
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog Find {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 60
    caption "Suchen nach"
    font "MS Sans Serif" 8
    control 3002 QVXButton32 "" 4 2 212 30 style=BS_GROUPBOX
    control 3000 QVXStatic32 "Text" 10 14 30 8
    control 3001 QVXEdit32 "" 44 12 166 12 style=WS_TABSTOP|WS_BORDER name=itSuchText
    control 1 QVXButton32 "OK" 96 40 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 158 40 58 14 style=WS_TABSTOP
}
