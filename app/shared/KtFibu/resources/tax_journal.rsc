# The tax journal and the open-item invoice journal: their texts, the
# journal line (also the running total of the page footers), the row of
# the invoice selection and the values of both dialogs.

strings {
  6152 "$c$fDer Ausdruck des\n$c$s%s\n$c$fist zur Zeit nicht möglich,\n$c$fda keine Daten vorhanden sind" name=sStJKeineDaten
  6154 "Steuerjournals" name=sStJSteuerjournals
  6155 "OP-Rechnungsjournals" name=sStJRechnungsjournals
  6156 "Summe: Steuersatz %2d\t\t%s %%" name=sStJSummeSteuersatz
  6158 "Steuerjournal" name=sStJSteuerjournal
  6159 "OP-Rechnungsjournal" name=sStJRechnungsjournal
  6160 "UST" name=sStJUst
  6161 "VST" name=sStJVst
  6163 "Steuerjournal von %s %02d/%02d bis %s %02d/%02d  (%s)" name=sStJTitel
  6164 "OP-Rechnungsjournal von %s %02d/%02d bis %s %02d/%02d (%s)" name=sStJRechnungTitel
  6165 "ZE-Datum" name=sStJZeDatum
  6167 "RA-Datum" name=sStJRaDatum
  6168 "RE-Datum" name=sStJReDatum
  6499 "Monat" name=sStJMonat
  6511 "Es wurden zu viele Steuerschlüssel angelegt!\nBitte löschen Sie einige alte Steuerschlüssel." name=sStJZuVieleSchluessel
  7140 "Skonto" name=sStJSkonto
  7141 "Der Beginn des Zeitraums liegt nach seinem Ende." name=sStJZeitraumFalsch
}

dictionary part=2 {
    # A line of either journal: a posting or open-item movement, its total
    # or a summary line per tax key and rate.
    record 5059 255 {
        field fbOPZJourDatum date caption="Datum"
        field fbOPZJourBuchung ulong caption="Buchung"
        field fbOPZJourKonto text[9] mask="$L[8]$SU" caption="Konto"
        field fbOPZJourBez text[42] mask="$L[41]" caption="Bezeichnung"
        field fbOPZJourOPNummer text[21] mask="$L[20]" caption="OP-Nummer"
        field fbOPZJourZahl currency caption="Netto"
        field fbOPZJourZahlBeleg currency caption="Netto (Beleg)"
        field fbOPZJourWaehrung long caption="Währung"
        field fbOPZJourUst text[41] mask="$L[40]" caption="St.-Schl."
        field fbOPZJourSteuer currency caption="Steuer"
        field fbOPZJourGegenKto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field fbOPZJourSkonto text[10] mask="$L[9]" caption="Skonto"
    }
    # A row of the invoice journal's selection: an invoice line of an open
    # item's movement.
    record 5060 256 {
        field fbSQLKonto text[9] mask="$L[8]$SU" caption="Konto"
        field fbSQLOPNr text[21] mask="$L[20]" caption="OP-Nummer"
        field fbSQLRgDatum date caption="Rg.Datum"
        field fbSQLBetrag currency caption="Betrag"
        field fbSQLStSumme currency caption="Steuersumme"
        field fbSQLStSchl long caption="St.-Schl."
        field fbSQLStBetrag currency caption="Steuer"
        field fbSQLLfdNr long caption="Zeile"
        field fbSQLBuchNr ulong caption="Buchung"
        field fbSQLPeriode period caption="Periode"
        field fbSQLBelegDatum date caption="Belegdatum"
        field fbSQLStSeite char caption="Steuerseite"
        field fbSQLNetto currency caption="Netto"
    }
    # The values of the dialogs of both journals.
    record 5061 257 {
        field tStJArt choice mask="$0$[Alle;Umsatzsteuer;Vorsteuer]" caption="Druckauswahl"
        field tStJRechnungArt choice mask="$0$[Alle;Rechnungsausgänge;Rechnungseingänge]" caption="Druckauswahl"
        field tStJSelektion choice mask="$0$[Buchungsperiode;Rechnungsdatum]" caption="Auswahl nach"
        field tStJVon period caption="Von Periode"
        field tStJBis period caption="Bis Periode"
        field tStJDatumVon date caption="Rechnungsdatum von"
        field tStJDatumBis date caption="bis"
    }
}

# The payment journal ("Zahlungsjournal"): the tax of the payments, output
# tax, input tax or both, of a period range.
layout STEUERJOURNAL {
    caption "Zahlungsjournal"
    kind dialog
    number 5061
    word 6158
    group 6158
    item 32896 field-own "#5061"
    item 32899 field-own "#5061"
    item 32900 field-own "#5061"
    item 3010 droplist b=1
    item 1 button b=2 "&Druck..."
    item 2 button b=3 "Abbrechen"
}

dialog STEUERJOURNAL {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 262 80
    caption "Zahlungsjournal"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Druckauswahl:" 7 9 60 8 name=itStJArtText
    control 32896 QVXCombo32 "" 70 7 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3001 QVXStatic32 "Von Periode:" 7 27 60 8
    control 32899 QVXEdit32 "" 70 25 45 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "bis" 120 27 15 8
    control 32900 QVXEdit32 "" 135 25 45 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Währung:" 7 45 60 8 name=itStJWaehrungText
    control 3010 QVXCombo32 "" 70 43 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itStJWaehrung
    control 1 QVXButton32 "&Druck..." 192 7 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 192 24 62 14 style=WS_TABSTOP
}

# The open-item invoice journal: outgoing, incoming or both invoices, by
# posting period or by invoice date.
layout RECHNUNGSJOURNAL {
    caption "OP-Rechnungsjournal"
    kind dialog
    number 5061
    word 6159
    group 6159
    item 32897 field-own "#5061"
    item 32898 field-own "#5061"
    item 32899 field-own "#5061"
    item 32900 field-own "#5061"
    item 32901 field-own "#5061"
    item 32902 field-own "#5061"
    item 3010 droplist b=1
    item 1 button b=2 "&Druck..."
    item 2 button b=3 "Abbrechen"
}

dialog RECHNUNGSJOURNAL {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 282 116
    caption "OP-Rechnungsjournal"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Druckauswahl:" 7 9 70 8
    control 32897 QVXCombo32 "" 80 7 120 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3001 QVXStatic32 "Auswahl nach:" 7 27 70 8
    control 32898 QVXCombo32 "" 80 25 120 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3002 QVXStatic32 "Von Periode:" 7 45 70 8
    control 32899 QVXEdit32 "" 80 43 45 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "bis" 132 45 15 8
    control 32900 QVXEdit32 "" 150 43 45 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "Rechnungsdatum von:" 7 63 70 8
    control 32901 QVXEdit32 "" 80 61 50 12 style=WS_TABSTOP|WS_BORDER
    control 3005 QVXStatic32 "bis" 132 63 15 8
    control 32902 QVXEdit32 "" 150 61 50 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Währung:" 7 81 70 8 name=itRjWaehrungText
    control 3010 QVXCombo32 "" 80 79 120 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itRjWaehrung
    control 1 QVXButton32 "&Druck..." 212 7 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 212 24 62 14 style=WS_TABSTOP
}
