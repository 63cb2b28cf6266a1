# The chart dialog "GrafikDlg" of the reports: chart kinds, axis lines,
# clipboard and print, and the two step commands of a caller that pages
# through its data; the texts of the chart data set and its print.

strings {
  9313 "Maximale Anzahl Werte für Grafik erreicht\nBitte Selektion enger wählen" name=sGrafikMaxWerte
  9391 "Grafik" name=sGrafikDruckTitel
  6800 "2D-Balken" name=cmdGrafik2DBalken
  6801 "3D-Balken" name=cmdGrafik3DBalken
  6802 "3D-Balken mit Reihen hintereinander" name=cmdGrafik3DBalken2
  6803 "Linie" name=cmdGrafikLinie
  6804 "Streifen" name=cmdGrafikStreifen
  6805 "Linien an der Y-Achse" name=cmdGrafikYAchse
  6806 "Linien an der X-Achse" name=cmdGrafikXAchse
  6807 "Grafik in die Zwischenablage kopieren" name=cmdGrafikZwischenablage
  6808 "Grafik drucken" name=cmdGrafikDrucken
  7230 "Nächste Daten" name=cmdGrafikWeiter
  7231 "Vorige Daten" name=cmdGrafikZurueck
  7232 "Die Werte der Grafik lassen sich nicht in die Zielwährung umrechnen." name=sGrafikUmrechnung
}

# Items 10 and 11 step through the caller's data; without a step function
# the dialog removes them.
toolbar TBGRAFIK {
    radio 6800 help=6800 "2D-Balken"
    radio 6801 help=6801 "3D-Balken"
    radio 6802 help=6802 "3D-Balken 2"
    radio 6803 help=6803 "Linie"
    radio 6804 help=6804 "Streifen"
    separator 1
    check 6805 help=6805 "Y-Achse"
    check 6806 help=6806 "X-Achse"
    separator 1
    button 6807 help=6807 "$A$I9[9505]Zwischenablage_"
    button 6808 help=6808 "$A$I9[37,38,39]Drucken..._"
    button 11 help=7231 "$A$I9[9506]Zurück_"
    button 10 help=7230 "$A$I9[9507]Weiter_"
    button 2 right "$A$I9[64,65]Schließen_"
}

layout GRAFIKDLG {
    caption "Grafische Auswertung"
    toolbar tbGrafik
    kind dialog
    number 80
    word 9080
    group 9080
    item 3000 groupbox b=1
    item 3003 chart b=2
    item 3001 static b=3
    item 3002 static b=4 "$SCKeine Daten vorhanden !"
}

dialog GRAFIKDLG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|WS_THICKFRAME
    place 0 0 660 310
    caption "Grafische Auswertung"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "" 4 2 652 304 style=BS_GROUPBOX name=itGrafikRahmen
    control 3003 QVXGraphic32 "$d" 10 12 640 288 name=itGrafik
    control 3001 QVXStatic32 "" 10 12 4 4 name=itGrafikGroesse
    control 3002 QVXStatic32 "$SCKeine Daten vorhanden !" 10 150 640 10 name=itGrafikKeineDaten
}
