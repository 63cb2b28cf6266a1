# The dialogs that start the ledger's reports: the balance list, the closing
# lists, the EU sales list with its cover sheet and the open-item tax
# journal; their values and messages.

strings {
  6820 "Keine Listenart ausgewählt" name=sKeineListenart
  6829 "Bitte wählen Sie Sach- oder Personenkonten aus" name=sKeineKonten
  6831 "Übernehmen" name=sUebernehmen
  6832 "Steuerberater" name=sSteuerberater
  6849 "Mitwirkender (Treuhänder)" name=sMitwirkenderTreuhaender
  6850 "Treuhänder" name=sTreuhaender
  6854 "Saldenliste" name=sSaldenliste
  6855 "Bilanz / GuV" name=sBilanzListe
  6856 "Zusammenfassende Meldung" name=sZusammMeldung
  6857 "OP-Steuerjournal" name=sOpSteuerjournal
}

dictionary part=2 {
    # The values of the report dialogs.
    record 5003 104 {
        field tDlgVonPeriode period mask="$FP$SS$SI$FP" caption="von Periode"
        field tDlgBisPeriode period mask="$FP$SS$SI$FP" caption="bis Periode"
        field tDlgSaldenSach choice mask="$1$[Keine;Alle;Bilanzkonten;GuV-Konten;BWA-Konten]" caption="Sachkonten"
        field tDlgSaldenPers choice mask="$1$[Keine;Alle;Kunden;Lieferanten]" caption="Personenkonten"
        field tDlgSaldenSort choice mask="$0$[Nummer;Bezeichnung]" caption="Sortierung"
        field tDlgSelektionsKz text[9] mask="$L[8]$SB" caption="Selektionskz."
        field tDlgZwischenSumme long mask="$L[6]$F%$SS$SI$W[0;5;1]" caption="Zwischensumme"
        field tDlgBlzArt choice mask="$2$[Eröffnungswerte;Bewegungswerte;Abschlußwerte]" caption="Druckauswahl"
        field tDlgVergleich choice mask="$0$[Vorjahreswerte;Budget]" caption="Vergleichswerte"
        field tDlgZeitraum choice mask="$4$[1. Quartal;2. Quartal;3. Quartal;4. Quartal;Kalenderjahr]" caption="Zeitraum"
        field tDlgJahr long mask="$L[6]$F%$SS$SI$W[1980;2080]" caption="Kalenderjahr"
        field tDlgSJourArt choice mask="$0$[Alle;Vorsteuer;Umsatzsteuer]" caption="Druckauswahl"
        field tDlgSelArt choice mask="$0$[Buchungsperiode;Rechnungsdatum]" caption="Selektion nach"
        field tDlgDatumVon date mask="$FD$FD$SS" caption="von Datum"
        field tDlgDatumBis date mask="$FD$FD$SS" caption="bis Datum"
    }
}

layout SALDENLISTE {
    caption "Saldenliste"
    kind dialog
    number 5003
    word 6854
    group 6854
    item 13312 field-own "#5003"
    item 13313 field-own "#5003"
    item 13314 field-own "#5003"
    item 13315 field-own "#5003"
    item 13316 field-own "#5003"
    item 13317 field-own "#5003"
    item 13318 field-own "#5003"
    item 3010 droplist b=1
    item 3011 droplist b=2
    item 3012 droplist b=3
    item 3013 droplist b=4
    item 3004 check b=5 "&Infodruck"
    item 3020 droplist b=6
    item 1 button b=7 "&Druck..."
    item 2 button b=8 "Abbrechen"
}

dialog SALDENLISTE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 330 202
    caption "Saldenliste"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "von Periode:" 7 9 80 8
    control 13312 QVXEdit32 "" 92 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3031 QVXStatic32 "bis Periode:" 150 9 50 8
    control 13313 QVXEdit32 "" 200 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3032 QVXStatic32 "Sachkonten:" 7 27 80 8
    control 13314 QVXCombo32 "" 92 25 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3033 QVXStatic32 "Personenkonten:" 7 43 80 8 name=itSlPersTitel
    control 13315 QVXCombo32 "" 92 41 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3034 QVXStatic32 "Sortierung:" 7 59 80 8
    control 13316 QVXCombo32 "" 92 57 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3035 QVXStatic32 "Kundengruppe:" 7 77 80 8 name=itSlKundenTitel
    control 3010 QVXCombo32 "" 92 75 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSlKundenVon
    control 3036 QVXStatic32 "bis" 196 77 14 8 name=itSlKundenBisTitel
    control 3011 QVXCombo32 "" 212 75 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSlKundenBis
    control 3037 QVXStatic32 "Lieferantengruppe:" 7 93 80 8 name=itSlLieferTitel
    control 3012 QVXCombo32 "" 92 91 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSlLieferVon
    control 3038 QVXStatic32 "bis" 196 93 14 8 name=itSlLieferBisTitel
    control 3013 QVXCombo32 "" 212 91 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSlLieferBis
    control 3039 QVXStatic32 "Selektionskz.:" 7 111 80 8
    control 13317 QVXEdit32 "" 92 109 60 12 style=WS_TABSTOP|WS_BORDER
    control 3040 QVXStatic32 "Zwischensumme:" 7 127 80 8
    control 13318 QVXEdit32 "" 92 125 30 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXButton32 "&Infodruck" 7 145 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSlInfodruck
    control 3041 QVXStatic32 "Währung:" 7 163 80 8
    control 3020 QVXCombo32 "" 92 161 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSlWaehrung
    control 1 QVXButton32 "&Druck..." 200 182 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 263 182 60 14 style=WS_TABSTOP
}

layout BILANZLISTE {
    caption "Bilanz / GuV"
    kind dialog
    number 5003
    word 6855
    group 6855
    item 13312 field-own "#5003"
    item 13313 field-own "#5003"
    item 13319 field-own "#5003"
    item 13320 field-own "#5003"
    item 3000 check b=1 "&Bilanz"
    item 3001 check b=2 "&GuV"
    item 3002 check b=3 "&EÜR"
    item 3003 check b=4 "B&WA"
    item 3004 check b=5 "mit &Kontennachweis"
    item 3005 check b=6 "&Nullwerte unterdrücken"
    item 3006 check b=7 "&Rundungsdifferenzen Aktiva/Passiva ausweisen"
    item 3020 droplist b=8
    item 1 button b=9 "&Druck..."
    item 2 button b=10 "Abbrechen"
}

dialog BILANZLISTE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 196
    caption "Bilanz / GuV"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "von Periode:" 7 9 70 8
    control 13312 QVXEdit32 "" 80 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3031 QVXStatic32 "bis Periode:" 140 9 50 8
    control 13313 QVXEdit32 "" 190 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3032 QVXStatic32 "Druckauswahl:" 7 27 70 8
    control 13319 QVXCombo32 "" 80 25 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3033 QVXStatic32 "Vergleichswerte:" 7 43 70 8
    control 13320 QVXCombo32 "" 80 41 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3034 QVXButton32 "Listen" 7 60 286 46 style=BS_GROUPBOX
    control 3000 QVXButton32 "&Bilanz" 14 72 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBlBilanz
    control 3001 QVXButton32 "&GuV" 82 72 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBlGuV
    control 3002 QVXButton32 "&EÜR" 150 72 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBlEUR
    control 3003 QVXButton32 "B&WA" 218 72 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBlBWA
    control 3006 QVXButton32 "&Rundungsdifferenzen Aktiva/Passiva ausweisen" 14 88 260 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBlRundung
    control 3004 QVXButton32 "mit &Kontennachweis" 7 112 180 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBlKontennachweis
    control 3005 QVXButton32 "&Nullwerte unterdrücken" 7 126 180 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBlNullwerte
    control 3035 QVXStatic32 "Währung:" 7 146 70 8
    control 3020 QVXCombo32 "" 80 144 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBlWaehrung
    control 1 QVXButton32 "&Druck..." 170 176 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 233 176 60 14 style=WS_TABSTOP
}

layout ZUSAMMMELDUNG {
    caption "Zusammenfassende Meldung"
    kind dialog
    number 5003
    word 6856
    group 6856
    item 13321 field-own "#5003"
    item 13322 field-own "#5003"
    item 3016 check b=1 "&Berichtigung"
    item 3017 check b=2 "Deckb&lattdruck"
    item 3018 button b=3 "D&eckblatt"
    item 3020 droplist b=4
    item 1 button b=5 "&Druck..."
    item 2 button b=6 "Abbrechen"
}

dialog ZUSAMMMELDUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 262 120
    caption "Zusammenfassende Meldung"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Zeitraum:" 7 9 60 8
    control 13321 QVXCombo32 "" 70 7 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3031 QVXStatic32 "Kalenderjahr:" 7 25 60 8
    control 13322 QVXEdit32 "" 70 23 40 12 style=WS_TABSTOP|WS_BORDER
    control 3016 QVXButton32 "&Berichtigung" 7 43 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itEgBerichtigung
    control 3017 QVXButton32 "Deckb&lattdruck" 7 57 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itEgDeckblattdruck
    control 3032 QVXStatic32 "Währung:" 7 75 60 8
    control 3020 QVXCombo32 "" 70 73 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itEgWaehrung
    control 1 QVXButton32 "&Druck..." 194 7 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3018 QVXButton32 "D&eckblatt" 194 24 60 14 style=WS_TABSTOP name=itEgDeckblatt
    control 2 QVXButton32 "Abbrechen" 194 98 60 14 style=WS_TABSTOP
}

layout DECKBLATT {
    caption "Steuerberater"
    kind dialog
    number 5003
    word 6832
    group 6832
    item 3022 edit b=1
    item 3024 edit b=2
    item 3026 edit b=3
    item 3028 edit b=4
    item 3030 edit b=5
    item 3032 edit b=6
    item 1 button b=7 "Übernehmen"
    item 2 button b=8 "Abbrechen"
}

dialog DECKBLATT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 290 130
    caption "Steuerberater"
    font "MS Sans Serif" 8
    control 3020 QVXButton32 "Mitwirkender (Steuerberater)" 7 4 276 100 style=BS_GROUPBOX name=itDbGruppe
    control 3021 QVXStatic32 "Name &1:" 14 18 50 8
    control 3022 QVXEdit32 "$L[41]" 70 16 200 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL name=itDbName1
    control 3023 QVXStatic32 "Name &2:" 14 32 50 8
    control 3024 QVXEdit32 "$L[41]" 70 30 200 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL name=itDbName2
    control 3025 QVXStatic32 "&Straße:" 14 46 50 8
    control 3026 QVXEdit32 "$L[41]" 70 44 200 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL name=itDbStrasse
    control 3027 QVXStatic32 "&Anschrift:" 14 60 50 8
    control 3028 QVXEdit32 "$L[41]" 70 58 200 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL name=itDbAnschrift
    control 3029 QVXStatic32 "&Telefon:" 14 74 50 8
    control 3030 QVXEdit32 "$L[23]" 70 72 120 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL name=itDbTelefon
    control 3031 QVXStatic32 "Tele&fax:" 14 88 50 8
    control 3032 QVXEdit32 "$L[23]" 70 86 120 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL name=itDbTelefax
    control 1 QVXButton32 "Übernehmen" 160 110 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 223 110 60 14 style=WS_TABSTOP
}

layout OPSTEUER {
    caption "OP-Steuerjournal"
    kind dialog
    number 5003
    word 6857
    group 6857
    item 13323 field-own "#5003"
    item 13324 field-own "#5003"
    item 13312 field-own "#5003"
    item 13313 field-own "#5003"
    item 13325 field-own "#5003"
    item 13326 field-own "#5003"
    item 3020 droplist b=1
    item 1 button b=2 "&Druck..."
    item 2 button b=3 "Abbrechen"
}

dialog OPSTEUER {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 282 116
    caption "OP-Steuerjournal"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Druckauswahl:" 7 9 70 8
    control 13323 QVXCombo32 "" 80 7 120 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3031 QVXStatic32 "Selektion nach:" 7 27 70 8
    control 13324 QVXCombo32 "" 80 25 120 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3032 QVXStatic32 "Buchungsperiode:" 7 45 70 8 name=itOsPeriodeTitel
    control 13312 QVXEdit32 "" 80 43 50 12 style=WS_TABSTOP|WS_BORDER
    control 3033 QVXStatic32 "bis" 134 45 14 8 name=itOsPeriodeBis
    control 13313 QVXEdit32 "" 150 43 50 12 style=WS_TABSTOP|WS_BORDER
    control 3034 QVXStatic32 "Rechnungsdatum:" 7 63 70 8 name=itOsDatumTitel
    control 13325 QVXEdit32 "" 80 61 50 12 style=WS_TABSTOP|WS_BORDER
    control 3035 QVXStatic32 "bis" 134 63 14 8 name=itOsDatumBis
    control 13326 QVXEdit32 "" 150 61 50 12 style=WS_TABSTOP|WS_BORDER
    control 3036 QVXStatic32 "Währung:" 7 81 70 8
    control 3020 QVXCombo32 "" 80 79 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOsWaehrung
    control 1 QVXButton32 "&Druck..." 212 7 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 212 24 62 14 style=WS_TABSTOP
}
