# The opening-balance assistant: four pages of lines (general accounts,
# customers, suppliers, movement totals), the posting period and the
# result of posting.

dictionary part=2 {
    # A line of the general-account and movement pages.
    composite 6067 {
        section *tSVAssist from="../../../system/KtrWin/resources/dict_opening_balances.rsc" {
            field tKonto
            field tKontoKurzbez
            field tSollBetrag
            field tHabenBetrag
        }
    }
    # A line of the customer and supplier pages with its open item.
    composite 6068 {
        section *tSVAssist from="../../../system/KtrWin/resources/dict_opening_balances.rsc" {
            field tKonto
            field tKontoKurzbez
            field tSollBetrag
            field tHabenBetrag
            field tSteuerSchl
            field tOPNr
            field tOPRgDate
            field tZKDNr1
            field tZKDDay1
            field tZKDSatz1
            field tZKDDay2
            field tZKDSatz2
            field tZKDDay3
            field tMKZ
        }
    }
}

toolbar TBSALDOVORTRAG {
    button 1 help=1 "$A$I9[67,68,69]Buchen_"
    button 6899 help=6899 "$A$I9[1,2]Speichern_"
    button 2 help=2 "$A$I9[64,65]Schließen_"
}

layout SALDOVORTRAGS {
    caption "Sachkonten"
    kind page
    number 73
    word 6891
    group 6891
    item 12800 grid-composite "#6067"
}

dialog SALDOVORTRAGS {
    style WS_CHILD
    place 0 0 600 200
    control 12800 QVXTable32 "$W[90'Konto'|330'Bezeichnung'|140'Soll'|140'Haben']" 7 7 586 186 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itSvAssiTabelle
}

layout SALDOVORTRAGD {
    caption "Debitoren"
    kind page
    number 74
    word 6891
    group 6891
    item 12800 grid-composite "#6068"
}

dialog SALDOVORTRAGD {
    style WS_CHILD
    place 0 0 600 200
    control 12800 QVXTable32 "$W[76'Konto'|100'Bezeichnung'|76'Soll'|76'Haben'|56'St.Schl'|76'OP-Nr.'|92'Rg.Datum'|48'Kond.'|60'Tage 1'|72'Skonto 1'|60'Tage 2'|72'Skonto 2'|52'Netto'|44'MKZ']" 7 7 586 186 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL
}

layout SALDOVORTRAGK {
    caption "Kreditoren"
    kind page
    number 75
    word 6891
    group 6891
    item 12800 grid-composite "#6068"
}

dialog SALDOVORTRAGK {
    style WS_CHILD
    place 0 0 600 200
    control 12800 QVXTable32 "$W[76'Konto'|100'Bezeichnung'|76'Soll'|76'Haben'|56'St.Schl'|76'OP-Nr.'|92'Rg.Datum'|48'Kond.'|60'Tage 1'|72'Skonto 1'|60'Tage 2'|72'Skonto 2'|52'Netto'|44'MKZ']" 7 7 586 186 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL
}

layout SALDOVORTRAGBEWEGUNG {
    caption "Bewegungskonten"
    kind page
    number 76
    word 6891
    group 6891
    item 12800 grid-composite "#6067"
}

dialog SALDOVORTRAGBEWEGUNG {
    style WS_CHILD
    place 0 0 600 200
    control 12800 QVXTable32 "$W[90'Konto'|330'Bezeichnung'|140'Soll'|140'Haben']" 7 7 586 186 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL
}

# The period and the voucher date of the carry-forward postings.
layout BUCHPERIODE {
    caption "Saldovorträge buchen"
    kind dialog
    number 77
    word 6891
    group 6891
    item 3001 static b=1
    item 3002 edit b=2
    item 3003 static b=3
    item 3004 edit b=4
    item 1 button b=5 "&Buchen"
    item 2 button b=6 "Abbrechen"
}

dialog BUCHPERIODE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 370 92
    caption "Saldovorträge buchen"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Bitte tragen Sie eine Buchungsperiode für die Saldenvorträge ein:" 7 9 285 8
    control 3002 QVXEdit32 "$SS$FP12" 298 7 62 12 style=WS_TABSTOP|WS_BORDER name=itSvAssiPeriode
    control 3003 QVXStatic32 "Bitte tragen Sie für die Sachkontenbuchungen ein Belegdatum ein:" 7 28 285 8
    control 3004 QVXEdit32 "$FD" 298 26 62 12 style=WS_TABSTOP|WS_BORDER name=itSvAssiBelegdatum
    control 1 QVXButton32 "&Buchen" 244 71 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 305 71 55 14 style=WS_TABSTOP
}

# What was posted.
layout SVBUCHSTATUS {
    caption "Saldovorträge gebucht"
    kind dialog
    number 78
    word 6891
    group 6891
    item 3001 static b=1
    item 3002 edit b=2
    item 3003 static b=3
    item 3004 static b=4
    item 3005 edit b=5
    item 3006 static b=6
    item 3007 edit b=7
    item 3008 static b=8
    item 3009 edit b=9
    item 3010 static b=10
    item 3011 edit b=11
    item 1 button b=12 "OK"
}

dialog SVBUCHSTATUS {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 290 130
    caption "Saldovorträge gebucht"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Buchungsperiode für die Saldovorträge:" 7 9 200 8
    control 3002 QVXEdit32 "$SS$FP12" 210 7 62 12 style=WS_BORDER|ES_READONLY name=itSvStatusPeriode
    control 3003 QVXStatic32 "Anzahl der generierten Saldovortragsbuchungen:" 7 28 220 8
    control 3004 QVXStatic32 "Debitoren" 17 44 100 8
    control 3005 QVXEdit32 "$L[6]$F%" 210 42 40 12 style=WS_BORDER|ES_READONLY name=itSvStatusDebitoren
    control 3006 QVXStatic32 "Kreditoren" 17 60 100 8
    control 3007 QVXEdit32 "$L[6]$F%" 210 58 40 12 style=WS_BORDER|ES_READONLY name=itSvStatusKreditoren
    control 3008 QVXStatic32 "Sachkonten" 17 76 100 8
    control 3009 QVXEdit32 "$L[6]$F%" 210 74 40 12 style=WS_BORDER|ES_READONLY name=itSvStatusSachkonten
    control 3010 QVXStatic32 "Summensalden" 17 92 100 8
    control 3011 QVXEdit32 "$L[6]$F%" 210 90 40 12 style=WS_BORDER|ES_READONLY name=itSvStatusSummen
    control 1 QVXButton32 "OK" 228 110 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}

strings {
  6897 "Durch das Verlassen des Assistenten verlieren \n Sie alle getätigten Eingaben ! \n\n Wollen Sie den Assistenten verlassen?" name=sSvAssiVerlassen
  6898 "Saldovortrags-Assistent" name=sSvAssiTitel
  6899 "&Speichern" name=cmdSvAssiSpeichern
}
