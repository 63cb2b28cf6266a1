# The export dialog of the ledger: postings into the booking text file, the
# movements of one account and the balances of a range of accounts into an
# export file; its pages, toolbar, dialog fields and the records written.

strings {
  13786 "Bitte geben Sie ein Konto an" name=sKontoFehlt
  13817 "Buchungs-Export" name=sExportDialog
}

dictionary part=1 {
    # Bounds of the selection codes (balances page).
    record 5025 178 {
        field tDlgSelektionsKzVon text[9] mask="$L[8]$SB" caption="Von Selektionskz."
        field tDlgSelektionsKzBis text[9] mask="$L[8]$SB" caption="Bis Selektionskz."
    }
    # Bounds of the accounts (balances page).
    record 5026 179 {
        field tDlgKontoVon text[9] mask="$L[8]$SU$FK$L[7]$C[DKMRS#]$PS$SB" caption="Von Konto"
        field tDlgKontoBis text[9] mask="$L[8]$SU$FK$L[7]$C[DKMRS#]$PS$SB" caption="Bis Konto"
    }
    # The account of the movements page.
    record 5027 180 {
        field tDlgKontoSingle text[9] mask="$L[8]$SU$FK$L[7]$C[DKMRS#]$PS$SB" caption="Konto"
    }
    # The period range of every page.
    record 5028 181 {
        field ieBVonPeriode period mask="$FP$SS$FP" caption="Periode"
        field ieBBisPeriode period mask="$FP$SS$FP" caption="Periode"
    }
    # One interval of the movements of an account.
    record 5029 182 {
        field ieWDatum date caption="Datum"
        field ieWPeriode period caption="Periode"
        field iewQuartal long caption="Quartal"
        field iewHalbJahr long caption="Halbjahr"
        field iewJahr long caption="Jahr"
        field iewVortrag currency caption="Vortrag"
        field iewSoll currency caption="Soll"
        field iewHaben currency caption="Haben"
        field iewSaldo currency caption="Saldo"
        field iewBudget currency caption="Budget"
        field iewWaehrung long caption="Währung"
    }
    # The balances of one account over the period range.
    record 5030 183 {
        field iesKonto text[9] mask="$L[8]" caption="Konto"
        field iesVortrag currency caption="Vortrag"
        field iesSoll currency caption="Soll"
        field iesHaben currency caption="Haben"
        field iesSaldo currency caption="Saldo"
        field iesBudget currency caption="Budget"
        field iesWaehrung long caption="Währung"
    }
}

toolbar TBEXPORT {
    button 1 help=1 "$A$I9[1,2]Export_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

layout EXPBUCHUNGEN {
    caption "Buchungen"
    kind page
    number 13850
    word 13850
    group 13850
    item 3002 check b=1 "&Alle Buchungen"
    item 3003 check b=2 "&Rechnungseingänge"
    item 3004 check b=3 "Zahlungsaus&gänge"
    item 3005 check b=4 "Re&chnungsausgänge"
    item 3006 check b=5 "Za&hlungseingänge"
    item 3007 check b=6 "Sach&kontenbuchungen"
    item 3008 check b=7 "nur &manuelle Buchungen"
    item 3009 check b=8 "Export in Belegwährung"
}

dialog EXPBUCHUNGEN {
    style WS_CHILD
    place 0 0 270 150
    control 3100 QVXStatic32 "von Periode:" 7 9 85 8
    control 23168 QVXEdit32 "" 95 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "bis Periode:" 150 9 55 8
    control 23169 QVXEdit32 "" 207 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXButton32 "&Alle Buchungen" 7 28 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpAlle
    control 3003 QVXButton32 "&Rechnungseingänge" 19 42 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpRechnungseingaenge
    control 3004 QVXButton32 "Zahlungsaus&gänge" 19 54 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpZahlungsausgaenge
    control 3005 QVXButton32 "Re&chnungsausgänge" 19 66 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpRechnungsausgaenge
    control 3006 QVXButton32 "Za&hlungseingänge" 19 78 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpZahlungseingaenge
    control 3007 QVXButton32 "Sach&kontenbuchungen" 19 90 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpSachkonten
    control 3008 QVXButton32 "nur &manuelle Buchungen" 7 110 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpNurManuelle
    control 3009 QVXButton32 "Export in Belegwährung" 7 124 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itExpBelegwaehrung
}

layout EXPKTOBEW {
    caption "Kontenbewegungen"
    kind page
    number 13851
    word 13851
    group 13851
    item 3013 radio b=1 "&Periodenwerte"
    item 3014 radio b=2 "&Quartalswerte"
    item 3015 radio b=3 "&Halbjahreswerte"
    item 3016 radio b=4 "&Jahreswerte"
}

dialog EXPKTOBEW {
    style WS_CHILD
    place 0 0 270 150
    control 3100 QVXStatic32 "von Periode:" 7 9 85 8
    control 23168 QVXEdit32 "" 95 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "bis Periode:" 150 9 55 8
    control 23169 QVXEdit32 "" 207 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Konto:" 7 27 85 8
    control 23040 QVXEdit32 "" 95 25 60 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXButton32 "&Periodenwerte" 7 46 150 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itExpPeriodenwerte
    control 3014 QVXButton32 "&Quartalswerte" 7 58 150 10 style=BS_AUTORADIOBUTTON name=itExpQuartalswerte
    control 3015 QVXButton32 "&Halbjahreswerte" 7 70 150 10 style=BS_AUTORADIOBUTTON name=itExpHalbjahreswerte
    control 3016 QVXButton32 "&Jahreswerte" 7 82 150 10 style=BS_AUTORADIOBUTTON name=itExpJahreswerte
}

layout EXPKTOBEST {
    caption "Kontenbestände"
    kind page
    number 13852
    word 13852
    group 13852
}

dialog EXPKTOBEST {
    style WS_CHILD
    place 0 0 270 150
    control 3100 QVXStatic32 "von Periode:" 7 9 85 8
    control 23168 QVXEdit32 "" 95 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "bis Periode:" 150 9 55 8
    control 23169 QVXEdit32 "" 207 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Von Konto:" 7 27 85 8
    control 22912 QVXEdit32 "" 95 25 60 12 style=WS_TABSTOP|WS_BORDER
    control 3103 QVXStatic32 "Bis Konto:" 7 43 85 8
    control 22913 QVXEdit32 "" 95 41 60 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "Von Selektionskz.:" 7 61 85 8
    control 22784 QVXEdit32 "" 95 59 60 12 style=WS_TABSTOP|WS_BORDER
    control 3105 QVXStatic32 "Bis Selektionskz.:" 7 77 85 8
    control 22785 QVXEdit32 "" 95 75 60 12 style=WS_TABSTOP|WS_BORDER
}
