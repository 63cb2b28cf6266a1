# House banks: texts, the house-bank list with its three edit pages (bank
# connection, agreed payment types, ledger accounts).

strings {
  9840 "Bitte geben Sie eine Kurzbezeichnung für diese Hausbank an." name=sHBKurzbezLeer
  9841 "Bitte geben Sie eine Kontonummer oder IBAN für diese Hausbank an." name=sHBKontoLeer
  9842 "Bitte geben Sie eine Bankleitzahl für diese Hausbank an." name=sHBBlzLeer
  9843 "Bitte geben Sie ein Bilanzkonto für diese Hausbank an." name=sHBBilanzkontoLeer
  9844 "Bitte geben Sie ein Geldtransitkonto an." name=sHBTransitLeer
  9845 "Es sind nur Finanzkonten erlaubt." name=sHBNurFinanzkonten
  9846 "BTX kann nicht zusammen mit ONLINE ausgewählt werden." name=sHBBtxMitOnline
  9847 "ONLINE kann nicht zusammen mit BTX ausgewählt werden." name=sHBOnlineMitBtx
  9849 "Hausbankenliste" name=sHBListe
  9850 "Hausbankennummer" name=sHBListeNummer
  9851 "Es ist ein Fehler beim Druck des Hausbankenstamms aufgetreten" name=sHBDruckFehler
  9852 "Das Konto %s ist nicht vorhanden oder für Buchungen gesperrt." name=sHBKontoFehlt
  9853 "Die Zahlungsdaten der Hausbank %d konnten nicht entfernt werden.\nDie Hausbank bleibt erhalten." name=sHBLoeschFehler
  9854 "Bankverbindung" name=sHBSeiteBank
  9855 "Zahlungsarten" name=sHBSeiteZArt
  9856 "Finanzbuchhaltung" name=sHBSeiteFiBu
  9803 "Die Kontonummer ist eine IBAN. Bitte tragen Sie sie in das Feld „IBAN“ ein." name=sHBIbanAlsKonto
  9804 "Die Kontonummer darf nur Ziffern enthalten." name=sHBKontoZiffern
  9805 "Die IBAN hat nicht die Form einer IBAN (Länge des Landes, nur Buchstaben und Ziffern)." name=sHBIbanFormat
  9806 "Die Prüfziffern der IBAN stimmen nicht. Bitte prüfen Sie die IBAN." name=sHBIbanPruefziffer
  9807 "Die Bankleitzahl passt nicht zur IBAN." name=sHBIbanBlz
  9808 "Der BIC muss 8 oder 11 Buchstaben und Ziffern haben." name=sHBBicFormat
}

browse BRHAUSBANK {
    title "die;Hausbank;Hausbanken"
    table "*sHBank" key=9984
    columns 9984 9985 9986
}

# Short name, bank, account and address of the bank; the Swiss and Austrian
# participant numbers.
layout HAUSBANK {
    caption "Bankverbindung"
    kind page
    number 112
    word 9854
    group 9854
    item 9985 field-own "*sHBank"
    item 9990 field-own "*sHBank"
    item 9991 field-own "*sHBank"
    item 9989 field-own "*sHBank"
    item 10002 field-own "*sHBank"
    item 10003 field-own "*sHBank"
    item 9994 field-own "*sHBank"
    item 9995 field-own "*sHBank"
    item 9996 field-own "*sHBank"
    item 9992 field-own "*sHBank"
    item 9993 field-own "*sHBank"
    item 10001 field-own "*sHBank"
}

dialog HAUSBANK {
    style WS_CHILD
    place 0 0 290 196
    control 3010 QVXStatic32 "Kurzbezeichnung:" 7 9 80 8
    control 9985 QVXEdit32 "" 90 7 190 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bankleitzahl:" 7 26 80 8 name=itHBBlzTitel
    control 9990 QVXEdit32 "" 90 24 80 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Institut:" 7 43 80 8
    control 9991 QVXEdit32 "" 90 41 190 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Kontonummer:" 7 60 80 8
    control 9989 QVXEdit32 "" 90 58 130 12 style=WS_TABSTOP|WS_BORDER
    control 3020 QVXStatic32 "IBAN:" 7 77 80 8 name=itHBIbanTitel
    control 10002 QVXEdit32 "" 90 75 190 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "BIC:" 7 94 80 8 name=itHBBicTitel
    control 10003 QVXEdit32 "" 90 92 80 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Name:" 7 113 80 8
    control 9994 QVXEdit32 "" 90 111 190 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXStatic32 "Straße:" 7 130 80 8 name=itHBStrasseTitel
    control 9995 QVXEdit32 "" 90 128 190 12 style=WS_TABSTOP|WS_BORDER
    control 3016 QVXStatic32 "Ort:" 7 147 80 8
    control 9996 QVXEdit32 "" 90 145 190 12 style=WS_TABSTOP|WS_BORDER
    control 3017 QVXStatic32 "BAD-Nummer:" 7 164 80 8 name=itHBBadTitel
    control 9992 QVXEdit32 "" 90 162 80 12 style=WS_TABSTOP|WS_BORDER
    control 3018 QVXStatic32 "BESR-Nummer:" 7 181 80 8 name=itHBBesrTitel
    control 9993 QVXEdit32 "" 90 179 80 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXStatic32 "EDIFACT-Kennung:" 7 164 80 8 name=itHBEdifactTitel
    control 10001 QVXEdit32 "" 90 162 130 12 style=WS_TABSTOP|WS_BORDER
}

# The payment types agreed with the bank; a double click agrees or revokes.
layout HAUSBANKZART {
    caption "Zahlungsarten"
    kind page
    number 113
    word 9855
    group 9855
    item 3004 list b=1
    item 3005 button b=2 "&Eigenschaften"
}

dialog HAUSBANKZART {
    style WS_CHILD
    place 0 0 290 196
    control 3004 QVXList32 "$H$T[60]Vereinbart;Zahlungsart" 7 7 200 181 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itHBZArten
    control 3005 QVXButton32 "&Eigenschaften" 215 7 68 14 style=WS_TABSTOP name=itHBEigenschaften
}

# Ledger accounts of the bank with their names, currency and credit line.
layout HAUSBANKFIBU {
    caption "Finanzbuchhaltung"
    kind page
    number 114
    word 9856
    group 9856
    item 9986 field-own "*sHBank"
    item 9987 field-own "*sHBank"
    item 9988 field-own "*sHBank"
    item 3009 static b=1
    item 3010 static b=2
    item 3011 static b=3
    item 9999 field-own "*sHBank"
    item 10000 field-own "*sHBank"
}

dialog HAUSBANKFIBU {
    style WS_CHILD
    place 0 0 290 196
    control 3013 QVXStatic32 "Bankkonto:" 7 9 80 8
    control 9986 QVXEdit32 "" 90 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3009 QVXStatic32 "" 145 9 140 8 name=itHBFibuName
    control 3014 QVXStatic32 "Geldtransitkonto:" 7 26 80 8
    control 9987 QVXEdit32 "" 90 24 50 12 style=WS_TABSTOP|WS_BORDER
    control 3010 QVXStatic32 "" 145 26 140 8 name=itHBTransitName
    control 3015 QVXStatic32 "Scheckkreditor:" 7 43 80 8
    control 9988 QVXEdit32 "" 90 41 50 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "" 145 43 140 8 name=itHBKreditorName
    control 3012 QVXStatic32 "Währung:" 7 66 80 8 name=itHBWaehrungTitel
    control 9999 QVXCombo32 "" 90 64 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3016 QVXStatic32 "Dispositionskredit:" 7 83 80 8 name=itHBDispoTitel
    control 10000 QVXEdit32 "" 90 81 70 12 style=WS_TABSTOP|WS_BORDER
}
