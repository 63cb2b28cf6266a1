# The payment constants: the interim account and the automatic proposal,
# the purpose-text patterns, the Austrian EDIFACT contact and the special
# characters of OCR-A code lines.

strings {
  10775 "ZVK-Konstanten" name=sKonstantenTitel
  10779 "Es ist keine Zeichentabelle installiert (gucharmap oder kcharselect)." name=sKeineZeichentabelle
}

toolbar ZVKKONSTTB {
    button 1 help=1 "$A$I9[67,68,69]Speichern_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

layout ZVKKFIBU {
    caption "Zavi Konten"
    kind page
    number 10775
    word 10775
    group 10775
    item 19585 edit b=1
    item 3002 static b=2
    item 19601 check b=3 "Automatisches Vorschlagen von Zahlungen"
}

dialog ZVKKFIBU {
    style WS_CHILD
    place 0 0 300 150
    caption "Zavi Konten"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Interimskonto" 7 9 70 8
    control 19585 QVXEdit32 "$L[8]$SU$FK$L[7]$C[S#]$PS$SB" 80 7 60 12 style=WS_TABSTOP|WS_BORDER name=itKonstInterim
    control 3002 QVXStatic32 "" 146 9 147 8 name=itKonstInterimName
    control 19601 QVXButton32 "Automatisches Vorschlagen von Zahlungen" 7 28 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKonstAutoZahl
}

layout ZVKKVZ {
    caption "Verwendungszweck"
    kind page
    number 10776
    word 10776
    group 10776
    item 19590 edit b=1
    item 19591 edit b=2
    item 19592 edit b=3
    item 19593 edit b=4
    item 3014 button b=5 "$M[ZVKVZKONST]"
    item 3015 button b=6 "$M[ZVKVZVAR]"
    item 3016 button b=7 "$M[ZVKVZKONSTKURZ]"
    item 3017 button b=8 "$M[ZVKVZVARKURZ]"
}

dialog ZVKKVZ {
    style WS_CHILD
    place 0 0 300 150
    caption "Verwendungszweck"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Konstanter Teil" 7 9 70 8
    control 19590 QVXEdit32 "$L[55]" 80 7 190 12 style=WS_TABSTOP|WS_BORDER name=itKonstVZKonst
    control 3002 QVXStatic32 "Variabler Teil" 7 25 70 8
    control 19591 QVXEdit32 "$L[55]" 80 23 190 12 style=WS_TABSTOP|WS_BORDER name=itKonstVZVar
    control 3003 QVXButton32 "Kurzverwendungszweck" 7 42 286 44 style=BS_GROUPBOX
    control 3004 QVXStatic32 "Konstanter Teil" 14 55 64 8
    control 19592 QVXEdit32 "$L[55]" 80 53 183 12 style=WS_TABSTOP|WS_BORDER name=itKonstVZKonstKurz
    control 3005 QVXStatic32 "Variabler Teil" 14 70 64 8
    control 19593 QVXEdit32 "$L[55]" 80 68 183 12 style=WS_TABSTOP|WS_BORDER name=itKonstVZVarKurz
    control 3006 QVXStatic32 "$K Kundennummer, $Z Zahlbetrag, $P Skontosatz, $S Skontobetrag, $A Datum, $O OP-Nummer, $R Referenz, $D OP-Datum, $B OP-Betrag" 7 92 286 24 name=itKonstVZHilfe
    control 3014 QVXButton32 "$M[ZVKVZKONST]" 274 7 19 12 style=WS_TABSTOP name=itKonstVZKonstMenu
    control 3015 QVXButton32 "$M[ZVKVZVAR]" 274 23 19 12 style=WS_TABSTOP name=itKonstVZVarMenu
    control 3016 QVXButton32 "$M[ZVKVZKONSTKURZ]" 267 53 19 12 style=WS_TABSTOP name=itKonstVZKonstKurzMenu
    control 3017 QVXButton32 "$M[ZVKVZVARKURZ]" 267 68 19 12 style=WS_TABSTOP name=itKonstVZVarKurzMenu
}

# The variables a purpose-text pattern may hold, offered by the menu buttons
# beside its four parts: the constant parts take the current date, the
# variable parts the open item's values.
menu ZVKVZKONST {
  popup "" {
    item 1500 "Eigene Kundennummer bei Lief." name=cmdKonstVZKonstErste
    item 1501 "Zu Zahlender Betrag"
    item 1502 "Skontosatz (%)"
    item 1503 "Skontobetrag"
    item 1504 "Aktuelles Datum"
    item 1505 "Aktueller Tag"
    item 1506 "Aktueller Monat"
    item 1507 "Aktuelles Jahr"
  }
}

menu ZVKVZVAR {
  popup "" {
    item 1508 "OP-Nummer"
    item 1509 "OP-Referenznummer"
    item 1510 "OP-Datum"
    item 1511 "OP-Betrag"
    item 1512 "Eigene Kundennummer bei Lief."
    item 1513 "Zu Zahlender Betrag"
    item 1514 "Skontosatz (%)"
    item 1515 "Skontobetrag"
  }
}

menu ZVKVZKONSTKURZ {
  popup "" {
    item 1516 "$K = Eigene Kundennummer bei Lief."
    item 1517 "$Z = Zu Zahlender Betrag"
    item 1518 "$P = Skontosatz (%)"
    item 1519 "$S = Skontobetrag"
    item 1520 "$A = Aktuelles Datum"
    item 1521 "$T = Aktueller Tag"
    item 1522 "$M = Aktueller Monat"
    item 1523 "$J = Aktuelles Jahr"
  }
}

menu ZVKVZVARKURZ {
  popup "" {
    item 1524 "$O = OP-Nummer"
    item 1525 "$R = OP-Referenznummer"
    item 1526 "$D = OP-Datum"
    item 1527 "$B = OP-Betrag"
    item 1528 "$K = Eigene Kundennummer bei Lief."
    item 1529 "$Z = Zu Zahlender Betrag"
    item 1530 "$P = Skontosatz (%)"
    item 1531 "$S = Skontobetrag" name=cmdKonstVZLetzte
  }
}

layout ZVKEDIFACTP {
    caption "Edifact"
    kind page
    number 10777
    word 10777
    group 10777
    item 19602 edit b=1
    item 19603 edit b=2
    item 19604 edit b=3
}

dialog ZVKEDIFACTP {
    style WS_CHILD
    place 0 0 300 150
    caption "Edifact"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Abteilung" 7 9 70 8
    control 19602 QVXEdit32 "$L[40]" 80 7 180 12 style=WS_TABSTOP|WS_BORDER name=itKonstAbteilung
    control 3002 QVXStatic32 "Ansprechpartner" 7 25 70 8
    control 19603 QVXEdit32 "$L[40]" 80 23 180 12 style=WS_TABSTOP|WS_BORDER name=itKonstAnsprechpartner
    control 3003 QVXStatic32 "Telefon" 7 41 70 8
    control 19604 QVXEdit32 "$L[40]" 80 39 180 12 style=WS_TABSTOP|WS_BORDER name=itKonstTelefon
}

layout ZVKSONDER {
    caption "Sonderzeichen"
    kind page
    number 10778
    word 10778
    group 10778
    item 19594 edit b=1
    item 3006 edit b=2
    item 19595 edit b=3
    item 3007 edit b=4
    item 19596 edit b=5
    item 3008 edit b=6
    item 3003 button b=7 "Zeichentabelle"
    item 3004 button b=8 "Zeichentabelle"
    item 3005 button b=9 "Zeichentabelle"
}

dialog ZVKSONDER {
    style WS_CHILD
    place 0 0 300 150
    caption "Sonderzeichen"
    font "MS Sans Serif" 8
    control 3009 QVXStatic32 "Stuhl" 7 9 50 8
    control 19594 QVXEdit32 "$L[1]" 60 7 20 12 style=WS_TABSTOP|WS_BORDER name=itKonstStuhl
    control 3006 QVXEdit32 "$FU%$W[0;255]$SS" 90 7 40 12 style=WS_TABSTOP|WS_BORDER name=itKonstStuhlCode
    control 3003 QVXButton32 "Zeichentabelle" 140 6 70 14 style=WS_TABSTOP name=itKonstStuhlTabelle
    control 3010 QVXStatic32 "Haken" 7 25 50 8
    control 19595 QVXEdit32 "$L[1]" 60 23 20 12 style=WS_TABSTOP|WS_BORDER name=itKonstHaken
    control 3007 QVXEdit32 "$FU%$W[0;255]$SS" 90 23 40 12 style=WS_TABSTOP|WS_BORDER name=itKonstHakenCode
    control 3004 QVXButton32 "Zeichentabelle" 140 22 70 14 style=WS_TABSTOP name=itKonstHakenTabelle
    control 3011 QVXStatic32 "Gabel" 7 41 50 8
    control 19596 QVXEdit32 "$L[1]" 60 39 20 12 style=WS_TABSTOP|WS_BORDER name=itKonstGabel
    control 3008 QVXEdit32 "$FU%$W[0;255]$SS" 90 39 40 12 style=WS_TABSTOP|WS_BORDER name=itKonstGabelCode
    control 3005 QVXButton32 "Zeichentabelle" 140 38 70 14 style=WS_TABSTOP name=itKonstGabelTabelle
}
