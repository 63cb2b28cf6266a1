# The importers of the freelancer edition's export files: income-surplus
# accounting (*.EUR), service accounting (*.LAR) and payment transactions
# (*.ZVK); their texts, the settings the three share and their wizard pages.

strings {
  8405 "(ungültiges Konto)" name=sUngueltigesKonto
  8459 "Datei ist keine aktuelle %1-Datei oder passwortgeschützt." name=sKeineAktuelleDatei
  8460 "Tessaro Einnahmen-/Überschuß-Rechnung" name=sTessaroEur
  8461 "Einnahmen-/Überschuß-Rechnung (*.eur)|*.EUR|" name=sTessaroEurFilter
  8462 "Fehler beim Einlesen der %1-Datei" name=sFehlerBeimEinlesen
  8463 "Vorgabekonto %1 kann nicht gelesen werden" name=sVorgabekontoFehlt
  8464 "Hausbank %1 gespeichert." name=sHausbankGespeichert
  8465 "Fehler beim Speichern der Hausbank %1" name=sHausbankFehler
  8466 "Sachkonten werden importiert..." name=sSachkontenImport
  8467 "Anlagen werden importiert..." name=sAnlagenImport
  8468 "Kunden werden importiert..." name=sKundenImport
  8469 "Leistungen werden in Artikelstamm importiert..." name=sLeistungenImport
  8470 "Zahlungsempfänger werden in Lieferantenstamm importiert..." name=sZahlungsempfaengerImport
  8471 "Textbausteine werden importiert..." name=sTextbausteineImport
  8482 "Tessaro Leistungsabrechnung" name=sTessaroLar
  8483 "Leistungsabrechnung (*.lar)|*.LAR|" name=sTessaroLarFilter
  8484 "Dieser Datenimport kann nur mit Daten durchgeführt werden, die nicht passwortgeschützt sind und die bereits mit der Programmversion 2.03 oder höher bearbeitet wurden." name=sTessaroBeschreibung
  8485 "Tessaro Zahlungsverkehr" name=sTessaroZvk
  8486 "Zahlungsverkehr (*.zvk)|*.ZVK|" name=sTessaroZvkFilter
  8487 "Historie" name=sHistorie
}

dictionary part=31 {
    # The answers of the three importers' pages, one row kept in the company.
    table $OVRAImport 156 {
        field ImpOVRALfdNr long key=0 keyflags=2 caption="lfdNr"
        field ImpOVRAEinnahmenKto text[9] mask="$L[8]$SU" caption="Einnahmen"
        field ImpOVRAAusgabenKto text[9] mask="$L[8]$SU" caption="Ausgaben"
        field ImpOVRAPrivatKto text[9] mask="$L[8]$SU" caption="Privatbuchungen"
        field ImpOVRAInvestitionsKto text[9] mask="$L[8]$SU" caption="Investitionen"
        field ImpOVRAUStKto text[9] mask="$L[8]$SU" caption="direkte Steuerbuchungen"
        field ImpOVRAUStSchl long[6] caption="USt-Zuordnung"
        field ImpOVRAVStSchl long[6] caption="VSt-Zuordnung"
        field ImpOVRAArtStSchl long[6] caption="Artikel-Zuordnung"
        field ImpOVRABank1Kto text[9] mask="$L[8]$SU" caption="Bank 1"
        field ImpOVRABank2Kto text[9] mask="$L[8]$SU" caption="Bank 2"
        field ImpOVRAScheckKreditorKto text[9] mask="$L[8]$SU" caption="Scheckkreditor"
        field ImpOVRAGeldTransitKto text[9] mask="$L[8]$SU" caption="Geldtransit"
        field ImpOVRAKontenRechts choice mask="$0$[linksbündig;rechtsbündig]" caption="Konten rechts"
        field ImpOVRAKtoInDATEV yesno caption="&EÜR-Kontonummer in DATEV-Verweis übertragen"
        field ImpOVRAAnlGrp long caption="Anlagegruppe"
    }
}

# The importers' pages in the data-import wizard.

layout ImportWizOVRA01 {
    caption "Sachkontenzuordnung"
    kind wizard
    number 8460
    word 8400
    group 8400
    item 3000 static b=1
    item 3030 static b=2
    item 3040 edit b=3
    item 3050 static b=4
    item 3031 static b=5
    item 3041 edit b=6
    item 3051 static b=7
    item 3032 static b=8
    item 3042 edit b=9
    item 3052 static b=10
    item 3033 static b=11
    item 3043 edit b=12
    item 3053 static b=13
    item 3001 static b=14
    item 3060 radio b=15 "&linksbündig"
    item 3002 static b=16
    item 3061 radio b=17 "&rechtsbündig"
    item 3003 static b=18
    item 3062 check b=19 "&EÜR-Kontonummer in DATEV-Verweis übertragen"
}
dialog ImportWizOVRA01 {
    style WS_CHILD
    place 0 0 330 170
    control 3000 QVXStatic32 "Um Sachkonten aus der Einnahmen-/Überschuß-Rechnung zu importieren, muß ein Vorgabekonto für jede Kontenart angegeben werden." 7 4 316 16 name=itOvraText01
    control 3030 QVXStatic32 "Einnahmen:" 7 26 70 8 name=itOvraLabelEinnahmen
    control 3040 QVXEdit32 "" 80 24 60 12 style=WS_TABSTOP|WS_BORDER name=itOvraKtoEinnahmen
    control 3050 QVXStatic32 "" 145 26 178 8 name=itOvraBezEinnahmen
    control 3031 QVXStatic32 "Ausgaben:" 7 42 70 8 name=itOvraLabelAusgaben
    control 3041 QVXEdit32 "" 80 40 60 12 style=WS_TABSTOP|WS_BORDER name=itOvraKtoAusgaben
    control 3051 QVXStatic32 "" 145 42 178 8 name=itOvraBezAusgaben
    control 3032 QVXStatic32 "Privatbuchungen:" 7 58 70 8 name=itOvraLabelPrivat
    control 3042 QVXEdit32 "" 80 56 60 12 style=WS_TABSTOP|WS_BORDER name=itOvraKtoPrivat
    control 3052 QVXStatic32 "" 145 58 178 8 name=itOvraBezPrivat
    control 3033 QVXStatic32 "Investitionen:" 7 74 70 8 name=itOvraLabelInvestition
    control 3043 QVXEdit32 "" 80 72 60 12 style=WS_TABSTOP|WS_BORDER name=itOvraKtoInvestition
    control 3053 QVXStatic32 "" 145 74 178 8 name=itOvraBezInvestition
    control 3001 QVXStatic32 "Wie sollen die EÜR-Konten im Tessaro erscheinen ?" 7 92 316 8 name=itOvraFrageAusrichtung
    control 3060 QVXButton32 "&linksbündig" 14 104 80 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itOvraLinks
    control 3002 QVXStatic32 "z.B. 1234 -> Sxx1234, die linken beiden Stellen (xx) werden aus dem Vorgabekonto übernommen" 100 104 223 16 name=itOvraLinksText
    control 3061 QVXButton32 "&rechtsbündig" 14 124 80 10 style=BS_AUTORADIOBUTTON name=itOvraRechts
    control 3003 QVXStatic32 "z.B. 1234 -> S123400" 100 124 223 8 name=itOvraRechtsText
    control 3062 QVXButton32 "&EÜR-Kontonummer in DATEV-Verweis übertragen" 14 144 300 10 style=WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX name=itOvraDatev
}

layout ImportWizOVRA02 {
    caption "Steuerschlüssel"
    kind wizard
    number 8460
    word 8400
    group 8400
    item 3004 static b=1
    item 3063 static b=2
    item 3064 static b=3
    item 3065 static b=4
    item 3070 static b=5
    item 3080 droplist b=6
    item 3090 droplist b=7
    item 3071 static b=8
    item 3081 droplist b=9
    item 3091 droplist b=10
    item 3072 static b=11
    item 3082 droplist b=12
    item 3092 droplist b=13
    item 3073 static b=14
    item 3083 droplist b=15
    item 3093 droplist b=16
    item 3074 static b=17
    item 3084 droplist b=18
    item 3094 droplist b=19
    item 3075 static b=20
    item 3085 droplist b=21
    item 3095 droplist b=22
}
dialog ImportWizOVRA02 {
    style WS_CHILD
    place 0 0 330 170
    control 3004 QVXStatic32 "Bitte ordnen Sie jedem Steuersatz der Einnahmen-/Überschuß-Rechnung einen Steuersatz des aktuellen Mandanten zu." 7 4 316 16 name=itOvraEurText
    control 3063 QVXStatic32 "Steuersatz OV-RA" 7 24 80 8 name=itOvraEurSatz
    control 3064 QVXStatic32 "USt-Zuordnung" 95 24 110 8 name=itOvraEurUSt
    control 3065 QVXStatic32 "VSt-Zuordnung" 210 24 110 8 name=itOvraEurVSt
    control 3070 QVXStatic32 "" 7 38 80 8 name=itOvraEurSatz0
    control 3080 QVXCombo32 "" 95 36 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurUSt0
    control 3090 QVXCombo32 "" 210 36 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurVSt0
    control 3071 QVXStatic32 "" 7 56 80 8 name=itOvraEurSatz1
    control 3081 QVXCombo32 "" 95 54 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurUSt1
    control 3091 QVXCombo32 "" 210 54 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurVSt1
    control 3072 QVXStatic32 "" 7 74 80 8 name=itOvraEurSatz2
    control 3082 QVXCombo32 "" 95 72 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurUSt2
    control 3092 QVXCombo32 "" 210 72 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurVSt2
    control 3073 QVXStatic32 "" 7 92 80 8 name=itOvraEurSatz3
    control 3083 QVXCombo32 "" 95 90 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurUSt3
    control 3093 QVXCombo32 "" 210 90 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurVSt3
    control 3074 QVXStatic32 "" 7 110 80 8 name=itOvraEurSatz4
    control 3084 QVXCombo32 "" 95 108 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurUSt4
    control 3094 QVXCombo32 "" 210 108 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurVSt4
    control 3075 QVXStatic32 "" 7 128 80 8 name=itOvraEurSatz5
    control 3085 QVXCombo32 "" 95 126 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurUSt5
    control 3095 QVXCombo32 "" 210 126 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraEurVSt5
}

layout ImportWizOVRA03 {
    caption "Steuerschlüssel"
    kind wizard
    number 8460
    word 8400
    group 8400
    item 3004 static b=1
    item 3063 static b=2
    item 3064 static b=3
    item 3070 static b=4
    item 3080 droplist b=5
    item 3071 static b=6
    item 3081 droplist b=7
    item 3072 static b=8
    item 3082 droplist b=9
    item 3073 static b=10
    item 3083 droplist b=11
    item 3074 static b=12
    item 3084 droplist b=13
    item 3075 static b=14
    item 3085 droplist b=15
}
dialog ImportWizOVRA03 {
    style WS_CHILD
    place 0 0 330 170
    control 3004 QVXStatic32 "Bitte ordnen Sie jedem Steuersatz der Leistungsabrechnung einen Steuersatz des aktuellen Mandanten zu." 7 4 316 16 name=itOvraLarText
    control 3063 QVXStatic32 "Steuersatz OV-RA" 7 24 80 8 name=itOvraLarSatz
    control 3064 QVXStatic32 "USt-Zuordnung" 95 24 110 8 name=itOvraLarUSt
    control 3070 QVXStatic32 "" 7 38 80 8 name=itOvraLarSatz0
    control 3080 QVXCombo32 "" 95 36 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraLarUSt0
    control 3071 QVXStatic32 "" 7 56 80 8 name=itOvraLarSatz1
    control 3081 QVXCombo32 "" 95 54 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraLarUSt1
    control 3072 QVXStatic32 "" 7 74 80 8 name=itOvraLarSatz2
    control 3082 QVXCombo32 "" 95 72 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraLarUSt2
    control 3073 QVXStatic32 "" 7 92 80 8 name=itOvraLarSatz3
    control 3083 QVXCombo32 "" 95 90 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraLarUSt3
    control 3074 QVXStatic32 "" 7 110 80 8 name=itOvraLarSatz4
    control 3084 QVXCombo32 "" 95 108 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraLarUSt4
    control 3075 QVXStatic32 "" 7 128 80 8 name=itOvraLarSatz5
    control 3085 QVXCombo32 "" 95 126 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraLarUSt5
}

layout ImportWizOVRA04 {
    caption "Zahlungsverkehr"
    kind wizard
    number 8460
    word 8400
    group 8400
    item 3005 static b=1
    item 3006 static b=2
    item 3007 static b=3
    item 3008 static b=4
    item 3034 static b=5
    item 3044 edit b=6
    item 3054 static b=7
    item 3035 static b=8
    item 3045 edit b=9
    item 3055 static b=10
    item 3036 static b=11
    item 3046 edit b=12
    item 3056 static b=13
    item 3037 static b=14
    item 3047 edit b=15
    item 3057 static b=16
}
dialog ImportWizOVRA04 {
    style WS_CHILD
    place 0 0 330 170
    control 3005 QVXStatic32 "Zur Zuordnung der Zahlungsverkehr-Banken zum Kontenstamm geben Sie hier bitte die entsprechenden Kontonummern an." 7 4 316 16 name=itOvraZvkText1
    control 3006 QVXStatic32 "Bei Verwendung von Schecks wird der ausgestellte Betrag zunächst auf das Scheckkreditor-Konto gebucht und bei Einbuchen des Kontoauszugs erst auf das Bankkonto." 7 58 316 24 name=itOvraZvkText2
    control 3007 QVXStatic32 "Geben Sie hier das Kreditorenkonto an, das für diese Zwischenbuchung verwendet werden soll." 7 84 316 16 name=itOvraZvkText3
    control 3008 QVXStatic32 "Bei Überweisungen wird der Betrag auf das Geldtransitkonto gebucht, bis der Kontoauszug eintrifft." 7 120 316 16 name=itOvraZvkText4
    control 3034 QVXStatic32 "Bank 1:" 7 26 70 8 name=itOvraLabelBank1
    control 3044 QVXEdit32 "" 80 24 60 12 style=WS_TABSTOP|WS_BORDER name=itOvraKtoBank1
    control 3054 QVXStatic32 "" 145 26 178 8 name=itOvraBezBank1
    control 3035 QVXStatic32 "Bank 2:" 7 42 70 8 name=itOvraLabelBank2
    control 3045 QVXEdit32 "" 80 40 60 12 style=WS_TABSTOP|WS_BORDER name=itOvraKtoBank2
    control 3055 QVXStatic32 "" 145 42 178 8 name=itOvraBezBank2
    control 3036 QVXStatic32 "Scheckkreditor:" 7 104 70 8 name=itOvraLabelScheck
    control 3046 QVXEdit32 "" 80 102 60 12 style=WS_TABSTOP|WS_BORDER name=itOvraKtoScheck
    control 3056 QVXStatic32 "" 145 104 178 8 name=itOvraBezScheck
    control 3037 QVXStatic32 "Geldtransit:" 7 140 70 8 name=itOvraLabelTransit
    control 3047 QVXEdit32 "" 80 138 60 12 style=WS_TABSTOP|WS_BORDER name=itOvraKtoTransit
    control 3057 QVXStatic32 "" 145 140 178 8 name=itOvraBezTransit
}

layout ImportWizOVRA05 {
    caption "Anlagen"
    kind wizard
    number 8460
    word 8400
    group 8400
    item 3009 static b=1
    item 3010 static b=2
    item 3066 static b=3
    item 3067 droplist b=4
}
dialog ImportWizOVRA05 {
    style WS_CHILD
    place 0 0 330 170
    control 3009 QVXStatic32 "Zur Bestimmung des Anlage- und AfA-Kontos der importierten Anlagen müssen Sie eine Anlagegruppe angeben." 7 4 316 16 name=itOvraAnlText1
    control 3010 QVXStatic32 "Jede importierte Anlage wird dieser Gruppe zugewiesen." 7 24 316 8 name=itOvraAnlText2
    control 3066 QVXStatic32 "Anlagegruppe:" 7 42 70 8 name=itOvraAnlGruppeText
    control 3067 QVXCombo32 "" 80 40 160 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOvraAnlGruppe
}
