# Metal rates: texts, the list with its edit page, the print dialog and the
# record of the printed list.

strings {
  7852 "NE 1#NE 2#NE 3#NE 4" name=sNEReihen
  7853 "NE-Kurse " name=sNEGrafikTitel
  7854 "Kurs" name=sNEAchseKurs
  7855 "Datum" name=sNEAchseDatum
  7883 "NE-Kurs" name=sNEKursDruck
  7893 "Soll der aktuelle NE-Kurs wirklich umgerechnet werden?" name=sNEUmrechnen
  7894 "Fehler bei der Umrechnung der NE-Kurse!" name=sNEUmrechnenFehler
}

dictionary part=5 {
    # One printed row: the rates and their change against the row before.
    record 6144 206 {
        field NEKursDatum date caption="Kursdatum"
        field NEKurs1 currency mask="$FC$SR$F$" caption="Preis[100kg NE1]"
        field NEKurs2 currency mask="$FC$SR$F$" caption="Preis[100kg NE2]"
        field NEKurs3 currency mask="$FC$SR$F$" caption="Preis[100kg NE3]"
        field NEKurs4 currency mask="$FC$SR$F$" caption="Preis[100kg NE4]"
        field NEWaehrungIdx long caption="Währung"
        field DeltaNE1 currency mask="$FC$SR$FZC" caption="Differenz NE1"
        field DeltaNE2 currency mask="$FC$SR$FZC" caption="Differenz NE2"
        field DeltaNE3 currency mask="$FC$SR$FZC" caption="Differenz NE3"
        field DeltaNE4 currency mask="$FC$SR$FZC" caption="Differenz NE4"
    }
}

browse BRNEKURS {
    title "die;Notierung;NE-Kurse"
    help 1970
    table "sNEKurs" key=13952
    columns 13952 13953 13954 13955 13956 1
}

layout NEKURS {
    caption "NE-Kurs"
    kind page
    number 50
    word 7750
    group 7750
    item 13952 field-own "sNEKurs"
    item 13953 field-own "sNEKurs"
    item 13954 field-own "sNEKurs"
    item 13955 field-own "sNEKurs"
    item 13956 field-own "sNEKurs"
    item 13957 field-own "sNEKurs"
    item 3021 static b=1
    item 3022 static b=2
    item 3023 static b=3
    item 3024 static b=4
}

dialog NEKURS {
    style WS_CHILD
    place 0 0 330 80
    control 3100 QVXStatic32 "Kursdatum:" 7 9 70 8
    control 13952 QVXEdit32 "" 80 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Kurs 1" 7 27 76 8 name=itNEKurs1
    control 3022 QVXStatic32 "Kurs 2" 86 27 76 8 name=itNEKurs2
    control 3023 QVXStatic32 "Kurs 3" 165 27 76 8 name=itNEKurs3
    control 3024 QVXStatic32 "Kurs 4" 244 27 76 8 name=itNEKurs4
    control 13953 QVXEdit32 "" 7 37 76 12 style=WS_TABSTOP|WS_BORDER
    control 13954 QVXEdit32 "" 86 37 76 12 style=WS_TABSTOP|WS_BORDER
    control 13955 QVXEdit32 "" 165 37 76 12 style=WS_TABSTOP|WS_BORDER
    control 13956 QVXEdit32 "" 244 37 76 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Währung:" 7 59 70 8
    control 13957 QVXCombo32 "" 80 57 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}

layout NEPRINT {
    caption "NE-Kursliste drucken"
    kind dialog
    number 51
    word 7751
    group 7751
    item 3010 edit b=1
    item 3011 edit b=2
    item 3001 button b=3 "&Grafik"
    item 3002 button b=4 "&Druck..."
    item 2 button b=5 "Abbrechen"
}

dialog NEPRINT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 230 70
    caption "NE-Kursliste drucken"
    font "MS Sans Serif" 8
    control 3100 QVXStatic32 "Kursdatum" 60 5 100 8
    control 3101 QVXStatic32 "von:" 7 19 50 8
    control 3010 QVXEdit32 "$FD" 60 17 60 12 style=WS_TABSTOP|WS_BORDER name=itNEVon
    control 3102 QVXStatic32 "bis:" 7 35 50 8
    control 3011 QVXEdit32 "$FD" 60 33 60 12 style=WS_TABSTOP|WS_BORDER name=itNEBis
    control 3001 QVXButton32 "&Grafik" 7 52 60 14 style=WS_TABSTOP
    control 3002 QVXButton32 "&Druck..." 71 52 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 167 52 56 14 style=WS_TABSTOP
}
