# The reorganisation of one database file.

strings {
  8700 "Die Datei %s wurde reorganisiert." name=sReorgOk
  8707 "Fehler beim Reorganisieren der Datei %s aufgetreten" name=sReorgFehler
  8716 "Dateiauswahl" name=sDateiauswahl
  8717 "Mandanten (*.ktr)|*.ktr|" name=sMandantenFilter
}

layout REORG {
    caption "Reorganisation"
    kind dialog
    number 3
    word 8703
    group 8703
    item 3001 radio b=1 "Globale Daten"
    item 3002 radio b=2 "Aktueller Mandant"
    item 3003 radio b=3 "Einzelne Datei"
    item 3005 edit b=4
    item 3006 button b=5 "..."
    item 1 button b=6 "OK"
    item 2 button b=7 "Abbrechen"
}

dialog REORG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 240 112
    caption "Reorganisation"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "$WDatei" 7 4 226 80 style=BS_GROUPBOX
    control 3001 QVXButton32 "Globale Daten" 14 17 200 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itReorgGlobal
    control 3002 QVXButton32 "Aktueller Mandant" 14 31 200 10 style=BS_AUTORADIOBUTTON name=itReorgMandant
    control 3003 QVXButton32 "Einzelne Datei" 14 45 200 10 style=BS_AUTORADIOBUTTON name=itReorgDatei
    control 3005 QVXEdit32 "$L[259]" 24 61 183 12 style=WS_TABSTOP|WS_BORDER name=itReorgPfad
    control 3006 QVXButton32 "..." 210 61 16 12 style=WS_TABSTOP name=itReorgSuchen
    control 1 QVXButton32 "OK" 117 91 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 178 91 55 14 style=WS_TABSTOP
}
