# The parameters a bank-file or ASCII run asks for before it writes its file:
# file name, data-carrier identification and processing date of a bank file,
# the file name of an ASCII file. The edits are the house bank's row.

strings {
  5699 "ASCII-Datei" name=sAsciiDatei
  5700 "ASCII-Datei (*.TXT)|*.TXT|alle Dateien (*.*)|*.*|" name=sAsciiFilter
  5704 "alle Dateien (*.*)|*.*|" name=sAlleDateien
  5705 "Bitte die Identifikation eingeben." name=sIdentifikationFehlt
}

layout EXECDDTA {
    caption "Auftrag DTA"
    kind dialog
    number 5705
    word 5705
    group 5705
    item 20737 field-own "$ZDDTA"
    item 20738 field-own "$ZDDTA"
    item 20739 field-own "$ZDDTA"
    item 1 button b=1 "OK"
    item 2 button b=2 "Abbrechen"
}

dialog EXECDDTA {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 92
    caption "Auftrag DTA"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Dateiname" 7 9 75 8
    control 20737 QVXEdit32 "" 85 7 188 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "Datenträger - ID" 7 26 75 8 name=itDtaIdText
    control 20738 QVXEdit32 "" 85 24 100 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "Verarb.-Datum" 7 43 75 8
    control 20739 QVXEdit32 "" 85 41 60 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "OK" 152 70 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 215 70 58 14 style=WS_TABSTOP
}

layout EXECASCII {
    caption "ASCII-Datei"
    kind dialog
    number 5706
    word 5706
    group 5706
    item 20865 field-own "$ZASCII"
    item 1 button b=1 "OK"
    item 2 button b=2 "Abbrechen"
}

dialog EXECASCII {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 58
    caption "ASCII-Datei"
    font "MS Sans Serif" 8
    control 3004 QVXStatic32 "Dateiname" 7 9 75 8
    control 20865 QVXEdit32 "" 85 7 188 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "OK" 152 36 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 215 36 58 14 style=WS_TABSTOP
}
