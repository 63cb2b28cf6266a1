# The workspace window, the questions when the module opens, the payment
# preview of an account and the protocol viewer.

layout DLGZVK {
    caption "Zahlungsliste"
    kind dialog
    number 11029
    word 11029
    group 11029
    item 19968 grid-own
    item 3001 radio b=1 "Skonto als Betrag"
    item 3002 radio b=2 "Skonto in %"
    item 3003 radio b=3 "nach Währung sortieren"
    item 3004 radio b=4 "nach Konto sortieren"
    item 20736 field-own "#5015"
    item 20737 field-own "#5015"
    item 20738 field-own "#5015"
    item 20739 field-own "#5015"
}

dialog DLGZVK {
    style WS_CHILD|WS_VISIBLE
    place 0 0 560 262
    caption "Zahlungsliste"
    font "MS Sans Serif" 8
    control 19968 QVXTable32 "$W[75'Konto'|130'Kurzbez.'|115'OP-Nr./Sachkto.'|80'Datum'|90'Restbetrag'|65'Skonto'|90'Zahl.Betrag'|50'Währg'|95'Verarbeitung'|20'Z']" 7 4 546 196 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itZvkListe
    control 3001 QVXButton32 "Skonto als Betrag" 7 206 110 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itSkontoBetrag
    control 3002 QVXButton32 "Skonto in %" 7 218 110 10 style=BS_AUTORADIOBUTTON name=itSkontoProzent
    control 3003 QVXButton32 "nach Währung sortieren" 7 232 120 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itNachWaehrung
    control 3004 QVXButton32 "nach Konto sortieren" 7 244 120 10 style=BS_AUTORADIOBUTTON name=itNachKonto
    control 3005 QVXStatic32 "Summe" 150 208 90 8 name=itSummeText
    control 20736 QVXEdit32 "" 245 206 80 12 style=WS_BORDER|ES_READONLY name=itSummeLokal
    control 3006 QVXStatic32 "Summe ausf." 150 222 90 8 name=itAusfText
    control 20737 QVXEdit32 "" 245 220 80 12 style=WS_BORDER|ES_READONLY name=itAusfLokal
    control 3007 QVXStatic32 "" 340 208 90 8 name=itSummeEuroText
    control 20738 QVXEdit32 "" 435 206 80 12 style=WS_BORDER|ES_READONLY name=itSummeEuro
    control 3008 QVXStatic32 "" 340 222 90 8 name=itAusfEuroText
    control 20739 QVXEdit32 "" 435 220 80 12 style=WS_BORDER|ES_READONLY name=itAusfEuro
    control 3009 QVXStatic32 "" 548 250 4 4 name=itZvkAnker
}

layout ZVKERSTSTART {
    caption "Zahlungsverkehr"
    kind dialog
    number 11041
    word 11041
    group 11041
    item 3002 static b=1
    item 3003 static b=2
    item 1 button b=3 "OK"
    item 2 button b=4 "Abbrechen"
}

dialog ZVKERSTSTART {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 84
    caption "Zahlungsverkehr"
    font "MS Sans Serif" 8
    control 3002 QVXStatic32 "Sie starten den Zahlungsverkehr zum ersten Mal. Zur weiteren Benutzung ist es sinnvoll, eine Hausbank anzulegen." 7 7 266 28
    control 3003 QVXStatic32 "Wollen Sie nun eine Hausbank anlegen ?" 7 40 266 10
    control 1 QVXButton32 "OK" 150 62 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 215 62 58 14 style=WS_TABSTOP
}

layout ZVINTROALT {
    caption "Zahlungsverkehr"
    kind dialog
    number 11042
    word 11042
    group 11042
    item 3002 static b=1
    item 20864 field-own "#5016"
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog ZVINTROALT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 240 74
    caption "Zahlungsverkehr"
    font "MS Sans Serif" 8
    control 3002 QVXStatic32 "Sollen neue Vorschläge erstellt werden?" 7 7 226 10
    control 20864 QVXCombo32 "" 7 22 160 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itIntroListe
    control 1 QVXButton32 "OK" 110 52 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 175 52 58 14 style=WS_TABSTOP
}

layout SHOWZAHLUNG {
    caption "Vorschau"
    kind dialog
    number 11034
    word 11034
    group 11034
    item 3002 static b=1
    item 3003 static b=2
    item 3004 static b=3
    item 3005 static b=4
    item 3006 static b=5
    item 3008 static b=6
    item 3009 static b=7
    item 3010 static b=8
    item 3012 static b=9
    item 3014 list b=10
    item 3015 check b=11 "&Individueller Verwendungszweck"
    item 3016 edit b=12
    item 3018 edit b=13
    item 3000 button b=14 "OK"
    item 2 button b=15 "Abbrechen"
}

dialog SHOWZAHLUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 330 236
    caption "Vorschau"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "Empfänger" 7 4 70 8
    control 3002 QVXStatic32 "" 80 4 243 8 name=itVsName1
    control 3003 QVXStatic32 "" 80 14 243 8 name=itVsName2
    control 3004 QVXStatic32 "" 80 24 243 8 name=itVsStrasse
    control 3005 QVXStatic32 "" 80 34 50 8 name=itVsPlz
    control 3006 QVXStatic32 "" 135 34 188 8 name=itVsOrt
    control 3021 QVXStatic32 "Bankverbindung" 7 48 70 8
    control 3008 QVXStatic32 "" 80 48 120 8 name=itVsBlz
    control 3009 QVXStatic32 "" 205 48 118 8 name=itVsKonto
    control 3010 QVXStatic32 "" 80 58 243 8 name=itVsBank
    control 3022 QVXStatic32 "Summe" 7 72 70 8
    control 3012 QVXStatic32 "" 80 72 120 8 name=itVsSumme
    control 3013 QVXStatic32 "OP´s der Zahlung" 7 86 120 8 name=itVsOpText
    control 3014 QVXList32 "" 7 96 316 60 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_USETABSTOPS name=itVsOps
    control 3015 QVXButton32 "&Individueller Verwendungszweck" 7 162 180 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itVsIndividuell
    control 3016 QVXEdit32 "$L[108]" 7 174 316 12 style=WS_TABSTOP|WS_BORDER name=itVsText
    control 3017 QVXStatic32 "Belegnummer" 7 192 70 8 name=itVsBelegText
    control 3018 QVXEdit32 "$L[20]" 80 190 100 12 style=WS_TABSTOP|WS_BORDER name=itVsBelegNr
    control 3000 QVXButton32 "OK" 200 214 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itVsOk
    control 2 QVXButton32 "Abbrechen" 265 214 58 14 style=WS_TABSTOP
}

# The context menus of the reconciliation's grid: the account column's and
# that of the other columns.
menu MENUZABGLXL {
  popup "" {
    item 6805 "Aufteilung" name=cmdAbglAufteilung
    item 6806 "OP-Aufteilung" name=cmdAbglOpAufteilung
  }
}

# The master data reached from the reconciliation.
menu MSTAMMDATEN {
  popup "Stammdaten" {
    item 1551 "&Hausbank" name=cmdAbglStammHausbank
    item 1552 "&Firmenkonstanten..." name=cmdAbglStammFirma
    item 1553 "Zahlungsverkehr K&onstanten" name=cmdAbglStammZvk
    item 1554 "&Kunden" name=cmdAbglStammKunden
    item 1555 "&Lieferanten" name=cmdAbglStammLieferanten
    item 1556 "&Mitarbeiter" name=cmdAbglStammMitarbeiter
    item 1557 "&Adressen" name=cmdAbglStammAdressen
    item 1558 "&Sachkonten" name=cmdAbglStammSachkonten
  }
}

menu MENUZABGL {
  popup "" {
    item 1550 "Aufteilung" name=cmdAbglKontoAufteilung
  }
}

layout ZABGXL {
    caption "Kontoauszug Schnellerfassung"
    kind dialog
    number 11110
    word 11110
    group 11110
    item 3011 combo b=1
    item 20992 field-own "#5020"
    item 20993 field-own "#5020"
    item 20994 field-own "#5020"
    item 20995 field-own "#5020"
    item 20996 field-own "#5020"
    item 22016 grid-own
    item 20997 field-own "#5020"
    item 20998 field-own "#5020"
    item 20999 field-own "#5020"
    item 21000 field-own "#5020"
    item 3012 static b=2
    item 3013 static b=11
    item 3014 static b=12
    item 3015 static b=13
    item 3003 button b=3 "&Einlesen"
    item 3007 button b=4 "Zeile l&öschen"
    item 3009 button b=5 "Auszu&gdatum"
    item 3010 button b=8 "Gezahlte &Vorgänge"
    item 3005 button b=9 "&Splittbuchung"
    item 3006 button b=10 "OP-&Aufteilung"
    item 3008 button b=14 "$M[MSTAMMDATEN]Stamm&daten"
    item 1 button b=6 "OK"
    item 2 button b=7 "Abbrechen"
}

dialog ZABGXL {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 600 304
    caption "Kontoauszug Schnellerfassung"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "Hausbank" 7 6 50 8
    control 3011 QVXCombo32 "" 60 4 140 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itAbglHausbank
    control 3021 QVXStatic32 "Auszug Nr." 210 6 50 8
    control 20992 QVXEdit32 "" 262 4 70 12 style=WS_TABSTOP|WS_BORDER name=itAbglAuszugNr
    control 3022 QVXStatic32 "Datum" 342 6 30 8
    control 20993 QVXEdit32 "" 374 4 60 12 style=WS_TABSTOP|WS_BORDER name=itAbglDatum
    control 3023 QVXStatic32 "Buchungsperiode" 440 6 70 8
    control 20994 QVXEdit32 "" 514 4 60 12 style=WS_TABSTOP|WS_BORDER name=itAbglPeriode
    control 3024 QVXStatic32 "Anfangsbestand" 7 22 66 8
    control 20995 QVXEdit32 "" 76 20 72 12 style=WS_BORDER|ES_READONLY name=itAbglAnfang
    control 20999 QVXEdit32 "" 150 20 22 12 style=WS_BORDER|ES_READONLY name=itAbglAnfangWhrg
    control 3025 QVXStatic32 "Endbestand" 178 22 52 8
    control 20996 QVXEdit32 "" 232 20 72 12 style=WS_BORDER|ES_READONLY name=itAbglEnde
    control 21000 QVXEdit32 "" 306 20 22 12 style=WS_BORDER|ES_READONLY name=itAbglEndeWhrg
    control 22016 QVXTable32 "$W[110'Wertstellung'|330'OP-Ref.Nr./Verw.Zweck'|110'Konto'|130'Zahlung (-)'|130'Einzahlung (+)'|80'Währung'|40'Z'|40'!']" 7 38 586 170 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_EXTENDEDSEL name=itAbglGrid
    control 3026 QVXStatic32 "Summe" 300 214 40 8
    control 20998 QVXEdit32 "" 344 212 78 12 style=WS_BORDER|ES_READONLY name=itAbglSummeAus
    control 20997 QVXEdit32 "" 424 212 78 12 style=WS_BORDER|ES_READONLY name=itAbglSummeEin
    control 3012 QVXStatic32 "" 7 230 586 24 style=WS_BORDER name=itAbglZweck
    control 3003 QVXButton32 "&Einlesen" 7 276 56 14 style=WS_TABSTOP name=itAbglEinlesen
    control 3007 QVXButton32 "Zeile l&öschen" 66 276 60 14 style=WS_TABSTOP name=itAbglLoeschen
    control 3009 QVXButton32 "Auszu&gdatum" 129 276 58 14 style=WS_TABSTOP name=itAbglAuszugDatum
    control 3010 QVXButton32 "Gezahlte &Vorgänge" 190 276 78 14 style=WS_TABSTOP name=itAbglGezahlt
    control 3005 QVXButton32 "&Splittbuchung" 271 276 60 14 style=WS_TABSTOP name=itAbglSplitt
    control 3006 QVXButton32 "OP-&Aufteilung" 334 276 60 14 style=WS_TABSTOP name=itAbglOpAufteilung
    control 3008 QVXButton32 "$M[MSTAMMDATEN]Stamm&daten" 397 276 68 14 style=WS_TABSTOP name=itAbglStammdaten
    control 1 QVXButton32 "OK" 470 276 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 535 276 58 14 style=WS_TABSTOP
    control 3013 QVXStatic32 "" 0 294 240 10 style=WS_BORDER name=itAbglStatusKonto
    control 3014 QVXStatic32 "" 240 294 120 10 style=WS_BORDER name=itAbglStatusListe
    control 3015 QVXStatic32 "" 360 294 240 10 style=WS_BORDER name=itAbglStatusEingelesen
}

layout ZABGRES {
    caption "Kontoauszug Schnellerfassung"
    kind dialog
    number 11111
    word 11111
    group 11111
    item 21120 field-own "#5021"
    item 21121 field-own "#5021"
    item 21122 field-own "#5021"
    item 21123 field-own "#5021"
    item 1 button b=1 "OK"
}

dialog ZABGRES {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 92
    caption "Kontoauszug Schnellerfassung"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "OP-Buchungen" 7 8 130 8
    control 21120 QVXEdit32 "" 150 6 60 12 style=WS_BORDER|ES_READONLY name=itResOP
    control 3002 QVXStatic32 "Sachkonto-Buchungen" 7 24 130 8
    control 21121 QVXEdit32 "" 150 22 60 12 style=WS_BORDER|ES_READONLY name=itResSach
    control 3003 QVXStatic32 "Manuell zurückgestellt" 7 40 130 8
    control 21122 QVXEdit32 "" 150 38 60 12 style=WS_BORDER|ES_READONLY name=itResZurueck
    control 3004 QVXStatic32 "Automatisch zurückgestellt" 7 56 130 8
    control 21123 QVXEdit32 "" 150 54 60 12 style=WS_BORDER|ES_READONLY name=itResAuto
    control 1 QVXButton32 "OK" 152 72 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}
