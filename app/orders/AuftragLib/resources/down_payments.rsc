# The overview of a down-payment request and the posting of a payment
# received on it: the values of the overview, its dialogs and messages.

dictionary part=2 {
    # The claim of the request.
    record 5010 228 {
        field tDlgAcontoBetrag currency mask="$SR$Fc" caption="Forderung"
        field tDlgAcontoUStSatz long caption="Steuersatz"
    }
    # The payment received.
    record 5011 229 {
        field tDlgAcontoOPDatum date caption="Zahldatum"
        field tDlgAcontoOPBetrag currency mask="$SR$Fc" caption="Zahlbetrag"
    }
}

strings {
  2510 "Projekt" name=sAcontoProjekt
  2511 "Soll die Akontozahlung in der Buchhaltung gebucht werden?" name=sAcontoBuchenFrage
  2512 "Ungültiges Sachkonto" name=sAcontoUngueltigesKonto
  2513 "Konto ist kein Kassen- oder Bankkonto" name=sAcontoKeinFinanzkonto
  2514 "Akontozahlung %s/%s" name=sAcontoBuchungstext
  2515 "Akontokonto für angegebenen Steuersatz nicht in der Steuertabelle definiert!" name=sAcontoKontoFehlt
  2516 "Buchungsfehler beim Akonto-Buchen:\n%s" name=sAcontoBuchungsfehler
  2517 "Buchung kann nicht erzeugt werden (Speicher voll??)" name=sAcontoBuchungNichtErzeugt
  2518 "Sie haben keine Berechtigung, Akontozahlungen zu buchen." name=sAcontoKeinRecht
  2519 "Forderung" name=sAcontoForderung
  2520 "Zahlbetrag" name=sAcontoZahlbetrag
}

layout ACONTOVIEW {
    caption "Akontoforderung"
    kind dialog
    number 5010
    word 2510
    group 2510
    item 3000 static b=1
    item 3001 edit b=2
    item 3003 edit b=3
    item 3005 edit b=4
    item 3007 edit b=5
    item 3008 static b=6
    item 29184 field-own "#5010"
    item 29185 droplist b=7
    item 3011 static b=8
    item 29312 field-own "#5011"
    item 29313 field-own "#5011"
    item 1 button b=9 "Ok"
    item 2 button b=10 "Abbrechen"
}

dialog ACONTOVIEW {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 150
    caption "Akontoforderung"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Auftrag" 7 9 60 8 name=itAcontoAuftragText
    control 3001 QVXEdit32 "$L[7]" 70 7 60 12 style=WS_BORDER|ES_READONLY name=itAcontoAuftrag
    control 3002 QVXStatic32 "Vorgang" 140 9 40 8
    control 3003 QVXEdit32 "$L[7]" 182 7 50 12 style=WS_BORDER|ES_READONLY name=itAcontoVorgang
    control 3004 QVXStatic32 "Datum" 7 25 60 8
    control 3005 QVXEdit32 "$L[10]" 70 23 60 12 style=WS_BORDER|ES_READONLY name=itAcontoDatum
    control 3006 QVXStatic32 "Kunde" 7 41 60 8
    control 3007 QVXEdit32 "$L[50]" 70 39 222 12 style=WS_BORDER|ES_READONLY name=itAcontoKunde
    control 3008 QVXStatic32 "Forderung" 7 61 60 8 name=itAcontoForderungText
    control 29184 QVXEdit32 "" 70 59 70 12 style=WS_BORDER|ES_READONLY
    control 3009 QVXStatic32 "Steuersatz" 150 61 40 8
    control 29185 QVXCombo32 "" 192 59 100 80 style=WS_VSCROLL|CBS_DROPDOWNLIST
    control 3010 QVXStatic32 "Zahldatum" 7 81 60 8
    control 29312 QVXEdit32 "" 70 79 60 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Zahlbetrag" 140 81 50 8 name=itAcontoZahlbetragText
    control 29313 QVXEdit32 "" 192 79 70 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "Ok" 177 128 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 237 128 56 14 style=WS_TABSTOP
}

layout ACONTOBUCH {
    caption "Akontozahlung buchen"
    kind dialog
    number 2512
    word 2512
    group 2512
    item 3001 edit b=1
    item 3003 edit b=2
    item 1 button b=3 "Ok"
    item 2 button b=4 "Abbrechen"
    item 21 static b=5
}

dialog ACONTOBUCH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 82
    caption "Akontozahlung buchen"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Kassen-/Bank-Konto" 7 9 80 8
    control 3001 QVXEdit32 "$L[8]$SU$FK$L[7]$C[S#]$PS$SB$SI" 90 7 60 12 style=WS_TABSTOP|WS_BORDER name=itAcontoKonto
    control 3002 QVXStatic32 "Belegnummer" 7 25 80 8
    control 3003 QVXEdit32 "$L[12]" 90 23 80 12 style=WS_TABSTOP|WS_BORDER name=itAcontoBelegNr
    control 1 QVXButton32 "Ok" 127 44 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 187 44 56 14 style=WS_TABSTOP
    control 21 QVXStatic32 "" 7 66 236 10 style=WS_BORDER name=itAcontoStatus
}
