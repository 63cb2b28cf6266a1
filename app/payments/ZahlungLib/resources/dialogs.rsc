# The dialogs of the library: a new proposal, executing a list and the
# question whether the executed payments are to be posted.

layout ZVOR {
    caption "Zahlungsvorschläge"
    kind dialog
    number 10727
    word 10727
    group 10727
    item 21504 field-own "#5014"
    item 21505 field-own "#5014"
    item 21506 field-own "#5014"
    item 21507 field-own "#5014"
    item 21632 field-own "#5015"
    item 3002 radio b=1 "Nur &Fälligkeitstermin berücksichtigen"
    item 3003 radio b=2 "&Skontotermin berücksichtigen"
    item 3004 check b=3 "Skonto &immer abziehen"
    item 21508 field-own "#5014"
    item 21509 field-own "#5014"
    item 3012 radio b=4 "Vorschlagsliste um Vorschläge erweitern"
    item 3013 radio b=5 "Vorschlagsliste neu aufbauen"
    item 3016 radio b=6 "nur DEM"
    item 3017 radio b=7 "nur EUR"
    item 3018 radio b=8 "alle OP's"
    item 1 button b=9 "OK"
    item 2 button b=10 "Abbrechen"
}

dialog ZVOR {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 340 222
    caption "Zahlungsvorschläge"
    font "MS Sans Serif" 8
    control 3020 QVXButton32 "Zahlungsperiode" 7 4 326 58 style=BS_GROUPBOX
    control 3021 QVXStatic32 "Von" 14 18 40 8
    control 21504 QVXEdit32 "" 56 16 62 12 style=WS_TABSTOP|WS_BORDER name=itZVorVon
    control 3022 QVXStatic32 "Bis" 14 32 40 8
    control 21505 QVXEdit32 "" 56 30 62 12 style=WS_TABSTOP|WS_BORDER name=itZVorBis
    control 3023 QVXStatic32 "Konto" 130 18 30 8
    control 21506 QVXEdit32 "" 164 16 60 12 style=WS_TABSTOP|WS_BORDER name=itZVorKontoVon
    control 3024 QVXStatic32 "Konto" 130 32 30 8
    control 21507 QVXEdit32 "" 164 30 60 12 style=WS_TABSTOP|WS_BORDER name=itZVorKontoBis
    control 3025 QVXStatic32 "Stichtag" 14 46 40 8
    control 21632 QVXEdit32 "" 56 44 62 12 style=WS_TABSTOP|WS_BORDER name=itZVorStichtag
    control 3026 QVXButton32 "Skonto" 7 66 326 44 style=BS_GROUPBOX
    control 3002 QVXButton32 "Nur &Fälligkeitstermin berücksichtigen" 14 76 180 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itZVorFaellig
    control 3003 QVXButton32 "&Skontotermin berücksichtigen" 14 87 180 10 style=BS_AUTORADIOBUTTON name=itZVorSkontotermin
    control 3004 QVXButton32 "Skonto &immer abziehen" 14 98 180 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itZVorImmerSkonto
    control 3027 QVXButton32 "Scheck" 7 114 326 30 style=BS_GROUPBOX
    control 3007 QVXStatic32 "Ab einem Betrag von" 14 126 90 8 name=itZVorScheckVonText
    control 21508 QVXEdit32 "" 106 124 56 12 style=WS_TABSTOP|WS_BORDER name=itZVorScheckVon
    control 3009 QVXStatic32 "Bis zu einem Betrag von" 168 126 108 8 name=itZVorScheckBisText
    control 21509 QVXEdit32 "" 278 124 52 12 style=WS_TABSTOP|WS_BORDER name=itZVorScheckBis
    control 3028 QVXButton32 "Liste" 7 148 192 40 style=BS_GROUPBOX
    control 3012 QVXButton32 "Vorschlagsliste um Vorschläge erweitern" 14 158 184 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itZVorErweitern
    control 3013 QVXButton32 "Vorschlagsliste neu aufbauen" 14 171 170 10 style=BS_AUTORADIOBUTTON name=itZVorNeu
    control 3014 QVXButton32 "Währung" 203 148 130 40 style=BS_GROUPBOX name=itZVorWaehrung
    control 3016 QVXButton32 "nur DEM" 210 158 120 9 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itZVorNurLokal
    control 3017 QVXButton32 "nur EUR" 210 168 120 9 style=BS_AUTORADIOBUTTON name=itZVorNurEuro
    control 3018 QVXButton32 "alle OP's" 210 178 120 9 style=BS_AUTORADIOBUTTON name=itZVorAlle
    control 1 QVXButton32 "OK" 210 198 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 275 198 58 14 style=WS_TABSTOP
}

layout EXECZAHL {
    caption "Zahlungen ausführen"
    kind dialog
    number 10734
    word 10734
    group 10734
    item 3000 droplist b=1
    item 3001 listview b=2
    item 21888 field-own "#5017"
    item 21889 field-own "#5017"
    item 21890 field-own "#5017"
    item 3010 radio b=3
    item 3011 radio b=4 "Nur Zahlungen in EUR"
    item 3012 radio b=5 "Alle Zahlungen"
    item 3013 radio b=6 "Nur mit Einzugserm."
    item 3014 radio b=7 "Nur mit Abbuchungsverf."
    item 20352 field-own "#5005"
    item 1 button b=8 "&Ausführen"
    item 3023 button b=9 "&Prüflauf"
    item 3022 button b=10 "Protokoll &drucken"
    item 2 button b=11 "Beenden"
}

dialog EXECZAHL {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 440 296
    caption "Zahlungen ausführen"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Hausbank" 7 4 120 8
    control 3001 QVXListView32 "$W[150'Hausbank'|90'Saldo'|60'Währung']" 7 14 270 50 style=WS_TABSTOP|WS_BORDER name=itExHausbank
    control 3031 QVXStatic32 "Zahlungsart" 284 4 120 8
    control 3000 QVXCombo32 "" 284 14 149 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itExZahlungsart
    control 3032 QVXStatic32 "Buchen in Periode :" 7 72 132 8
    control 21888 QVXEdit32 "" 142 70 50 12 style=WS_TABSTOP|WS_BORDER name=itExPeriode
    control 3033 QVXStatic32 "Ab einem Betrag von" 7 88 132 8
    control 21889 QVXEdit32 "" 142 86 70 12 style=WS_TABSTOP|WS_BORDER name=itExMinimum
    control 3005 QVXStatic32 "" 215 88 30 8 name=itExMinWaehrung
    control 3034 QVXStatic32 "Bis zu einem Gesamtbetrag von" 7 104 132 8 name=itExMaxText
    control 21890 QVXEdit32 "" 142 102 70 12 style=WS_TABSTOP|WS_BORDER name=itExMaximum
    control 3008 QVXStatic32 "" 215 104 30 8 name=itExMaxWaehrung
    control 3010 QVXButton32 "Nur Zahlungen in DEM" 248 72 110 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itExNurLokal
    control 3011 QVXButton32 "Nur Zahlungen in EUR" 248 84 110 10 style=BS_AUTORADIOBUTTON name=itExNurEuro
    control 3012 QVXButton32 "Alle Zahlungen" 248 96 110 10 style=BS_AUTORADIOBUTTON name=itExAlle
    control 3013 QVXButton32 "Nur mit Einzugserm." 354 72 80 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itExEinzug
    control 3014 QVXButton32 "Nur mit Abbuchungsverf." 354 84 80 20 style=BS_AUTORADIOBUTTON name=itExAbbuchung
    control 3016 QVXStatic32 "" 7 122 120 8 name=itExSummeText
    control 3017 QVXStatic32 "" 142 122 70 8 style=SS_RIGHT name=itExSumme
    control 3018 QVXStatic32 "" 248 122 110 8 name=itExScheckText
    control 3019 QVXStatic32 "" 354 122 70 8 style=SS_RIGHT name=itExScheck
    control 20352 QVXRichEdit32 "" 7 136 426 130 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|ES_READONLY name=itExProtokoll
    control 1 QVXButton32 "&Ausführen" 7 274 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itExAusfuehren
    control 3023 QVXButton32 "&Prüflauf" 82 274 70 14 style=WS_TABSTOP name=itExPruefen
    control 3022 QVXButton32 "Protokoll &drucken" 157 274 80 14 style=WS_TABSTOP name=itExDrucken
    control 2 QVXButton32 "Beenden" 363 274 70 14 style=WS_TABSTOP
}

layout BUCHEN {
    caption "Buchen"
    kind dialog
    number 10756
    word 10756
    group 10756
    item 3000 static b=1
    item 20352 field-own "#5005"
    item 1 button b=2 "&Buchen"
    item 2 button b=3 "Abbrechen"
}

dialog BUCHEN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 360 220
    caption "Buchen"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Soll jetzt gebucht werden?" 7 7 346 8
    control 20352 QVXRichEdit32 "" 7 20 346 172 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|ES_READONLY name=itBuchenProtokoll
    control 1 QVXButton32 "&Buchen" 230 200 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 295 200 58 14 style=WS_TABSTOP
}

layout ABGLDAT {
    caption "Einlesedatum ändern"
    kind dialog
    number 10800
    word 10800
    group 10800
    item 22528 field-own "#5018"
    item 1 button b=1 "OK"
    item 2 button b=2 "Abbrechen"
}

dialog ABGLDAT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 126
    caption "Einlesedatum ändern"
    font "MS Sans Serif" 8
    control 3001 QVXButton32 "Zeitraumvorgabe Kontoauszug Einlesen" 7 4 246 96 style=BS_GROUPBOX
    control 3002 QVXStatic32 "Diese Änderung ist nur in Sonderfällen nötig, da das System das Datum des letzten Auszugs automatisch speichert." 14 16 232 26
    control 3003 QVXStatic32 "Um den Zeitraum zu verändern, geben Sie hier das Datum ein, ab dem die Umsätze des Kontos der nächsten Abfrage abgerufen werden sollen." 14 46 232 26
    control 3005 QVXStatic32 "Letztes &Auszugdatum" 14 82 90 8
    control 22528 QVXEdit32 "" 110 80 62 12 style=WS_TABSTOP|WS_BORDER name=itAbglDatDatum
    control 1 QVXButton32 "OK" 134 106 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 195 106 55 14 style=WS_TABSTOP
}

layout ZREPORT {
    caption "Zahlungen drucken"
    kind dialog
    number 10803
    word 10803
    group 10803
    item 22656 field-own "#5023"
    item 1 button b=1 "&Druck..."
    item 2 button b=2 "Abbrechen"
}

dialog ZREPORT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 62
    caption "Zahlungen drucken"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Ab welchem Datum soll gedruckt werden?" 7 8 206 8
    control 22656 QVXEdit32 "" 7 22 62 12 style=WS_TABSTOP|WS_BORDER name=itZRepDatum
    control 1 QVXButton32 "&Druck..." 94 42 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 158 42 55 14 style=WS_TABSTOP
}
