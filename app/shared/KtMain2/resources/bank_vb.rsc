# Bank connections of a person account: the texts and the dialog of one
# connection.

strings {
  9634 "Clearing-Nr." name=sBankVbClearingNr
  9641 "Bitte geben Sie eine BLZ ein." name=sBankVbBlzFehlt
  9642 "Bitte geben Sie einen Banknamen ein." name=sBankVbNameFehlt
  9643 "Bitte geben Sie eine Kontonummer ein." name=sBankVbKontoFehlt
  9644 "Die BLZ muss aus genau acht Ziffern bestehen." name=sBankVbBlzAchtStellen
  9645 "Die BLZ darf nur aus Ziffern bestehen (höchstens %d)." name=sBankVbBlzZiffern
  9646 "Die Kontonummer darf nur aus Ziffern bestehen (höchstens %d)." name=sBankVbKontoZiffern
  9647 "Die IBAN \"%s\" ist ungültig: Länge oder Zeichen passen nicht zum Land." name=sBankVbIbanFormat
  9648 "Die IBAN \"%s\" ist ungültig: die Prüfziffern stimmen nicht.\nBitte prüfen Sie die Eingabe." name=sBankVbIbanPruefziffer
  9649 "Die BLZ %s passt nicht zur IBAN \"%s\"." name=sBankVbIbanBlz
}

# Bank code, account number (or IBAN) and bank name of one connection.
layout BANKVB {
    caption "Bankverbindung"
    kind dialog
    number 9641
    word 9641
    group 9641
    item 10114 field-own "*sBankVb"
    item 10115 field-own "*sBankVb"
    item 10116 field-own "*sBankVb"
    item 55422 static b=1 "BLZ"
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog BANKVB {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 90
    caption "Bankverbindung"
    font "MS Sans Serif" 8
    control 55422 QVXStatic32 "BLZ" 7 9 60 8 name=itBankVbBlzTitel
    control 10114 QVXEdit32 "" 70 7 80 12 style=WS_TABSTOP|WS_BORDER
    control 55421 QVXStatic32 "Konto Nr./IBAN" 7 26 60 8
    control 10115 QVXEdit32 "" 70 24 172 12 style=WS_TABSTOP|WS_BORDER
    control 55420 QVXStatic32 "Institut" 7 43 60 8
    control 10116 QVXEdit32 "" 70 41 172 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "OK" 128 68 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 187 68 55 14 style=WS_TABSTOP
}
