# The login of a start with a company file, the administrator password
# asked for at the first start, and the change of one's own password.

strings {
  8710 "Name oder Kennwort ist falsch." name=sLoginFalsch
  8712 "Die beiden Kennwörter stimmen nicht überein." name=sKennwortUngleich
  8713 "Das Kennwort muss mindestens %d Zeichen lang sein." name=sKennwortZuKurz
  8714 "Das Kennwort des Administrators konnte nicht gespeichert werden." name=sKennwortNichtGespeichert
  8730 "Das bisherige Kennwort ist falsch." name=sKennwortAltFalsch
  8731 "Das Kennwort wurde geändert." name=sKennwortGeaendert
  8732 "Das Kennwort konnte nicht gespeichert werden." name=sKennwortNichtGeaendert
  8715 "Ein Verzeichnis für Abbildungen konnte nicht erstellt werden.\nEs können keine Bilder im Artikelstamm eingefügt werden." name=sBilderOrdnerFehlt
}

layout LOGINDLG {
    caption "Anmeldung"
    kind dialog
    number 1
    word 8701
    group 8701
    item 3002 edit b=1
    item 3004 edit b=2
    item 1 button b=3 "OK"
    item 2 button b=4 "Abbrechen"
}

dialog LOGINDLG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 210 78
    caption "Anmeldung"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Name:" 7 9 60 8
    control 3002 QVXEdit32 "$L[111]" 70 7 133 12 style=WS_TABSTOP|WS_BORDER name=itLoginName
    control 3003 QVXStatic32 "Kennwort:" 7 26 60 8
    control 3004 QVXEdit32 "$L[31]" 70 24 133 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itLoginKennwort
    control 3005 QVXStatic32 "" 7 42 196 8 name=itLoginHinweis
    control 1 QVXButton32 "OK" 87 57 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 148 57 55 14 style=WS_TABSTOP
}

layout ADMINKENNWORT {
    caption "Administrator-Kennwort"
    kind dialog
    number 2
    word 8702
    group 8702
    item 3012 edit b=1
    item 3014 edit b=2
    item 1 button b=3 "OK"
    item 2 button b=4 "Abbrechen"
}

dialog ADMINKENNWORT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 230 100
    caption "Administrator-Kennwort"
    font "MS Sans Serif" 8
    control 3010 QVXStatic32 "Der Administrator braucht zuerst ein Kennwort." 7 7 216 8
    control 3011 QVXStatic32 "Kennwort:" 7 26 80 8
    control 3012 QVXEdit32 "$L[31]" 90 24 133 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itAdminKennwort
    control 3013 QVXStatic32 "Wiederholung:" 7 43 80 8
    control 3014 QVXEdit32 "$L[31]" 90 41 133 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itAdminWiederholung
    control 3015 QVXStatic32 "Mindestens 8 Zeichen." 7 60 216 8
    control 1 QVXButton32 "OK" 107 79 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 168 79 55 14 style=WS_TABSTOP
}

layout KENNWORTAENDERN {
    caption "Kennwort ändern"
    kind dialog
    number 4
    word 8704
    group 8704
    item 3021 edit b=1
    item 3023 edit b=2
    item 3025 edit b=3
    item 1 button b=4 "OK"
    item 2 button b=5 "Abbrechen"
}

dialog KENNWORTAENDERN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 245 110
    caption "Kennwort ändern"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "Bisheriges Kennwort:" 7 9 95 8
    control 3021 QVXEdit32 "$L[31]" 105 7 133 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itKennwortAlt
    control 3022 QVXStatic32 "Neues Kennwort:" 7 28 95 8
    control 3023 QVXEdit32 "$L[31]" 105 26 133 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itKennwortNeu
    control 3024 QVXStatic32 "Wiederholung:" 7 45 95 8
    control 3025 QVXEdit32 "$L[31]" 105 43 133 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itKennwortWiederholung
    control 3026 QVXStatic32 "Mindestens 8 Zeichen." 7 62 231 8
    control 1 QVXButton32 "OK" 122 89 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 183 89 55 14 style=WS_TABSTOP
}
