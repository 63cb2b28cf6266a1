# The list of the postings made since the workspace opened, the preview of
# one of them, and the two small dialogs of the posting step: the total tax
# of a posting and a tax difference.

layout LBUCHLST {
    caption "Letzte Buchungen"
    kind dialog
    number 82
    word 13401
    group 13401
    item 3000 listview b=0
    item 3001 static b=1
}

dialog LBUCHLST {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|WS_THICKFRAME
    place 20 20 560 130
    caption "Letzte Buchungen"
    font "MS Sans Serif" 8
    control 3000 QVXListView32 "$SO$R'FibuLastBuchList'$W[60'Periode'|75'Belegnr'|70'Konto'|85'Gegenkonto'|-80'Soll'|-80'Haben'|-100'Steuersumme'|70'Steuerart'|90'Buchungsnr'|90'Belegdatum']" \
        0 0 560 130 style=WS_TABSTOP|WS_BORDER name=itLetzteBuchungen
    control 3001 QVXStatic32 "" 559 129 1 1 name=itListeAnker
}

layout LBUCHPRP {
    caption "Buchungsinformation"
    kind dialog
    number 83
    word 13401
    group 13401
    item 3010 static b=0
    item 3011 static b=1
    item 3012 static b=2
    item 3013 static b=3
    item 3014 static b=4
    item 3015 static b=5
    item 3016 static b=6
    item 3017 static b=7
    item 3018 static b=8
    item 3019 static b=9
    item 3000 listview b=10
    item 1 button b=11 "Schließen"
}

dialog LBUCHPRP {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 440 200
    caption "Buchungsinformation"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "Buchungs Nr." 7 9 55 8
    control 3010 QVXEdit32 "" 65 7 70 12 style=WS_BORDER|ES_READONLY name=itPrpBuchungsNr
    control 3021 QVXStatic32 "Periode" 145 9 55 8
    control 3011 QVXEdit32 "" 202 7 70 12 style=WS_BORDER|ES_READONLY name=itPrpPeriode
    control 3022 QVXStatic32 "Beleg Nr." 282 9 55 8
    control 3012 QVXEdit32 "" 339 7 94 12 style=WS_BORDER|ES_READONLY name=itPrpBelegNr
    control 3023 QVXStatic32 "Konto" 7 25 55 8
    control 3013 QVXEdit32 "" 65 23 70 12 style=WS_BORDER|ES_READONLY name=itPrpKonto
    control 3024 QVXStatic32 "Gegenkonto" 145 25 55 8
    control 3014 QVXEdit32 "" 202 23 70 12 style=WS_BORDER|ES_READONLY name=itPrpGegenKonto
    control 3025 QVXStatic32 "Beleg Datum" 282 25 55 8
    control 3015 QVXEdit32 "" 339 23 94 12 style=WS_BORDER|ES_READONLY name=itPrpBelegDatum
    control 3026 QVXStatic32 "Soll" 7 41 55 8
    control 3016 QVXEdit32 "" 65 39 70 12 style=WS_BORDER|ES_READONLY|ES_RIGHT name=itPrpSoll
    control 3027 QVXStatic32 "Haben" 145 41 55 8
    control 3017 QVXEdit32 "" 202 39 70 12 style=WS_BORDER|ES_READONLY|ES_RIGHT name=itPrpHaben
    control 3028 QVXStatic32 "St.Summe" 282 41 55 8
    control 3018 QVXEdit32 "" 339 39 54 12 style=WS_BORDER|ES_READONLY|ES_RIGHT name=itPrpStSumme
    control 3029 QVXStatic32 "St.Art" 398 41 22 8
    control 3019 QVXEdit32 "" 421 39 12 12 style=WS_BORDER|ES_READONLY name=itPrpStArt
    control 3000 QVXListView32 "$SO$R'FibuLastBuchProp'$W[-55'Lfd.Nr'|75'Konto'|90'Gegenkonto'|-85'Soll'|-85'Haben'|-105'Steuersumme'|90'Steuerschl']" \
        7 58 426 116 style=WS_TABSTOP|WS_BORDER name=itPrpZeilen
    control 1 QVXButton32 "Schließen" 371 180 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}

layout NOSTEUER {
    caption "Steuerbetrag eingeben"
    kind dialog
    number 84
    word 13401
    group 13401
    item 3002 static b=0
    item 3000 edit b=1
    item 1 button b=2 "Ok"
    item 2 button b=3 "Abbrechen"
}

dialog NOSTEUER {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 70
    caption "Steuerbetrag eingeben"
    font "MS Sans Serif" 8
    control 3002 QVXStatic32 "$SVBitte geben Sie den Gesamt-Steuerbetrag der Buchung ein:" 7 7 206 18
    control 3000 QVXEdit32 "$FC" 7 28 90 12 style=WS_TABSTOP|WS_BORDER name=itNoSteuerBetrag
    control 1 QVXButton32 "Ok" 81 50 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 151 50 62 14 style=WS_TABSTOP
}

layout STEUERDIFF {
    caption "Steuerdifferenz"
    kind dialog
    number 85
    word 13401
    group 13401
    item 3002 static b=0
    item 3003 static b=1
    item 3004 static b=2
    item 3005 static b=3
    item 3006 static b=4
    item 3007 button b=5 "&Verteilen"
    item 2 button b=6 "Abbrechen"
    item 1 button b=7 "Ok"
}

dialog STEUERDIFF {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 92
    caption "Steuerdifferenz"
    font "MS Sans Serif" 8
    control 3002 QVXStatic32 "$GI[32]" 7 7 20 20 name=itDiffSymbol
    control 3003 QVXStatic32 "Sie haben eine Steuerdifferenz von" 34 9 150 8
    control 3004 QVXStatic32 "$FZC" 186 9 57 8 name=itDiffBetrag
    control 3005 QVXStatic32 "$SVSoll die Differenz auf die bestehenden Steuerbeträge verteilt werden ?" 34 26 209 20 name=itDiffFrage
    control 3006 QVXStatic32 "$SVBitte verteilen Sie die Differenz auf die bestehenden Steuerbeträge." 34 26 209 20 name=itDiffHinweis
    control 3007 QVXButton32 "&Verteilen" 111 70 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itDiffVerteilen
    control 2 QVXButton32 "Abbrechen" 181 70 62 14 style=WS_TABSTOP
    control 1 QVXButton32 "Ok" 181 70 62 14 style=WS_TABSTOP name=itDiffOk
}
