# The cash reports: their texts, the records they print and the records and
# layouts of their dialogs. Texts that name the register exist twice: the
# "Kassa" form for Austrian companies.

strings {
  94 "KasseReport" name=sModulName
  12500 "Es ist ein Fehler während des Drucks aufgetreten." name=sDruckFehler
  12501 "Keine Daten im selektierten Bereich vorhanden." name=sKeineDaten
  12502 "Keine Daten im selektierten Bereich vorhanden. Wollen Sie den Bereich als gedruckt markieren?" name=sLeerMarkieren
  12503 "$c$fWar der Ausdruck des$c$sKassenberichts$c$fin Ordnung?$c$c$s(Warten Sie bitte, bis alle Seiten tatsächlich gedruckt $swurden, bevor Sie diese Frage bestätigen.)" name=sDruckInOrdnung
  12504 "$c$fWar der Ausdruck des$c$sKassaberichts$c$fin Ordnung?$c$c$s(Warten Sie bitte, bis alle Seiten tatsächlich gedruckt $swurden, bevor Sie diese Frage bestätigen.)" name=sDruckInOrdnungKassa
  12505 "$c$sACHTUNG$c$c$fWollen Sie wirklich ab dem Jahr %d (einschließlich) die Kassenberichte$cfür Kasse '%s' zurücksetzen ?$c$cSie müssen dann alle entsprechenden Kassenberichte erneut drucken!" name=sZuruecksetzenFrage
  12506 "'Periode bis' ist kleiner als 'Periode von'!" name=sPeriodeBisKleiner
  12507 "Endgültiger Ausdruck des Kassenberichts\nkann nur von Periode %d.%d durchgeführt werden" name=sNurAbPeriode
  12508 "Das Kassenbuch enthält in Periode %d/%d noch nicht gebuchte Einträge. Wollen Sie den Kassenbericht trotzdem drucken?" name=sNichtGebucht
  12509 "Kassenbericht" name=sKassenbericht
  12510 "Kassabericht" name=sKassabericht
  12511 "Kassensturz" name=sKassensturz
  12512 "Kassasturz" name=sKassasturz
  12513 "Steuerauswertung" name=sSteuerauswertung
  12514 "Belegauswertung" name=sBelegauswertung
  12515 "Info-Druck" name=sInfoDruck
  12516 "Kassaberichte &zurücksetzen" name=sKassaZuruecksetzen
  12517 "Vorsteuer" name=sVorsteuer
  12518 "Umsatzsteuer" name=sUmsatzsteuer
  12519 "Umsätze;Steuersumme" name=sGrafikLegende
  12520 "Belegarten" name=sGrafikAchse
  12521 "Wert [%s]" name=sGrafikWert
}

dictionary part=3 {
    # The period range and the year of the dialogs.
    record 5002 103 {
        field tDlgMonatVon long mask="$W[1;12]" caption="von Periode"
        field tDlgMonatBis long mask="$W[1;12]" caption="bis Periode"
    }
    record 5004 157 {
        field tDlgKassbuchJahr long caption="Kassenbuchjahr"
    }
    # One cash-book line as printed, with the running balance and sums.
    record 5005 170 {
        field KassBerichtUebertrag currency caption="Übertrag (Einnahme)"
        field KassBerichtUebertragNeg currency caption="Übertrag (Ausgabe)"
        field KassBerichtBuchNr ulong caption="Buchungsnr."
        field KassBerichtBelegNr text[21] caption="Belegnr."
        field KassBerichtBelegDate date caption="Datum"
        field KassBerichtBelegArt text[12] caption="Belegart"
        field KassBerichtBuchText text[63] caption="Buchungstext"
        field KassBerichtEinnahme currency caption="Einnahmen"
        field KassBerichtAusgabe currency caption="Ausgaben"
        field KassBerichtStSchl text[8] caption="St.Schl."
        field KassBerichtMemo text[256] caption="Notiz"
        field KassBerichtSaldo currency caption="Bestand"
        field KassBerichtKonto text[9] caption="Gegenkonto"
        field KassBerichtStSatz text[12] caption="St.Satz"
        field KassBerichtStArt text[2] caption="St.Art"
        field KassBerichtStBetrag currency caption="St.Betrag"
        field KassBerichtUeberEinnahme currency caption="Übertrag Einnahmen"
        field KassBerichtUeberAusgabe currency caption="Übertrag Ausgaben"
        field KassBerichtUeberSaldo currency caption="Übertrag Bestand"
    }
    # The totals of a period.
    record 5006 171 {
        field KassEinnahmen currency caption="Summe der Einnahmen"
        field KassAusgaben currency caption="Summe der Ausgaben"
        field KassBestand currency caption="Kassenbestand"
    }
    # The voucher-type evaluation: the range and the year.
    record 5007 160 {
        field tDlgBelegAuswertVon long mask="$W[1;12]" caption="von Periode"
        field tDlgBelegAuswertBis long mask="$W[1;12]" caption="bis Periode"
    }
    record 5008 161 {
        field tDlgBelegAuswertJahr long caption="Jahr"
    }
    # One voucher type of the evaluation.
    record 5009 172 {
        field BelAuswRecPrnBelArt long caption="Belegart"
        field BelAuswRecPrnBez text[43] caption="Bezeichnung"
        field BelAuswRecPrnEinnahme currency caption="Einnahmen"
        field BelAuswRecPrnAusagbe currency caption="Ausgaben"
        field BelAuswRecPrnStbetrag currency caption="Steuer"
        field BelAuswRecKonto text[9] caption="Gegenkonto"
        field BelAuswRecPrnSumEinnahme currency caption="Summe Einnahmen"
        field BelAuswRecPrnSumAusgabe currency caption="Summe Ausgaben"
    }
    # One tax line of the tax evaluation and the tax payable.
    record 5010 173 {
        field StWertPrnPosStSchl long caption="St.Schl."
        field StWertPrnPosStSatz currency caption="St.Satz"
        field StWertPrnPosNettoBetrag currency caption="Netto"
        field StWertPrnPosStBetrag currency caption="Steuer"
        field StWertPrnPosBruttobetrag currency caption="Brutto"
        field StWertPrnSumNettoBetrag currency caption="Summe Netto"
        field StWertPrnSumSteuerBetrag currency caption="Summe Steuer"
        field StWertPrnSumBruttoBetrag currency caption="Summe Brutto"
    }
    record 5011 174 {
        field StWertPrnFussZahllast currency caption="Zahllast"
    }
    # The day of the cash count.
    record 5012 165 {
        field tDlgDatum1KS date mask="$FD" caption="Datum"
    }
}

layout KASSENBERICHT {
    caption "Kassenbericht"
    kind dialog
    number 12509
    word 12509
    group 12509
    item 20096 field-own "#5004"
    item 13184 field-own "#5002"
    item 13185 field-own "#5002"
    item 3000 check b=1 "Zeilen&memo drucken"
    item 1 button b=2 "&Druck..."
    item 3002 button b=3 "&Infodruck..."
    item 3001 button b=4 "Kassenberichte &zurücksetzen"
    item 2 button b=5 "Abbrechen"
}

dialog KASSENBERICHT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 112
    caption "Kassenbericht"
    font "MS Sans Serif" 8
    control 3003 QVXStatic32 "Kassenbuchjahr" 7 9 70 8
    control 20096 QVXEdit32 "" 80 7 40 12 style=WS_TABSTOP|WS_BORDER name=itJahr
    control 3004 QVXStatic32 "von Periode" 7 27 70 8
    control 13184 QVXEdit32 "" 80 25 30 12 style=WS_TABSTOP|WS_BORDER name=itVon
    control 3005 QVXStatic32 "bis Periode" 120 27 50 8
    control 13185 QVXEdit32 "" 175 25 30 12 style=WS_TABSTOP|WS_BORDER name=itBis
    control 3000 QVXButton32 "Zeilen&memo drucken" 7 45 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itMemo
    control 1 QVXButton32 "&Druck..." 7 68 72 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3002 QVXButton32 "&Infodruck..." 85 68 72 14 style=WS_TABSTOP name=itInfodruck
    control 2 QVXButton32 "Abbrechen" 171 68 72 14 style=WS_TABSTOP
    control 3001 QVXButton32 "Kassenberichte &zurücksetzen" 7 90 150 14 style=WS_TABSTOP name=itZuruecksetzen
}

layout KASSENSTURZ {
    caption "Kassensturz"
    kind dialog
    number 12511
    word 12511
    group 12511
    item 21120 field-own "#5012"
    item 3000 check b=1 "Zeilen&memo drucken"
    item 1 button b=2 "&Druck..."
    item 2 button b=3 "Abbrechen"
}

dialog KASSENSTURZ {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 70
    caption "Kassensturz"
    font "MS Sans Serif" 8
    control 3003 QVXStatic32 "Datum" 7 9 60 8
    control 21120 QVXEdit32 "" 70 7 60 12 style=WS_TABSTOP|WS_BORDER name=itDatum
    control 3000 QVXButton32 "Zeilen&memo drucken" 7 27 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 1 QVXButton32 "&Druck..." 77 48 66 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 147 48 66 14 style=WS_TABSTOP
}

layout STEUERAUSWERTUNG {
    caption "Steuerauswertung"
    kind dialog
    number 12513
    word 12513
    group 12513
    item 20096 field-own "#5004"
    item 13184 field-own "#5002"
    item 13185 field-own "#5002"
    item 1 button b=1 "&Druck..."
    item 2 button b=2 "Abbrechen"
}

dialog STEUERAUSWERTUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 230 70
    caption "Steuerauswertung"
    font "MS Sans Serif" 8
    control 3003 QVXStatic32 "Jahr" 7 9 60 8
    control 20096 QVXEdit32 "" 80 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "von Periode" 7 27 70 8
    control 13184 QVXEdit32 "" 80 25 30 12 style=WS_TABSTOP|WS_BORDER
    control 3005 QVXStatic32 "bis Periode" 120 27 50 8
    control 13185 QVXEdit32 "" 175 25 30 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "&Druck..." 87 48 66 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 157 48 66 14 style=WS_TABSTOP
}

layout BELEGAUSWERTUNG {
    caption "Belegauswertung"
    kind dialog
    number 12514
    word 12514
    group 12514
    item 20608 field-own "#5008"
    item 20480 field-own "#5007"
    item 20481 field-own "#5007"
    item 20482 droplist b=1
    item 20483 droplist b=2
    item 1 button b=3 "&Druck..."
    item 3000 button b=4 "&Grafik"
    item 2 button b=5 "Abbrechen"
}

dialog BELEGAUSWERTUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 106
    caption "Belegauswertung"
    font "MS Sans Serif" 8
    control 3003 QVXStatic32 "Jahr" 7 9 60 8
    control 20608 QVXEdit32 "" 80 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "von Periode" 7 27 70 8
    control 20480 QVXEdit32 "" 80 25 30 12 style=WS_TABSTOP|WS_BORDER
    control 3005 QVXStatic32 "bis Periode" 130 27 50 8
    control 20481 QVXEdit32 "" 185 25 30 12 style=WS_TABSTOP|WS_BORDER
    control 3006 QVXStatic32 "von Belegart" 7 45 70 8
    control 20482 QVXCombo32 "" 80 43 170 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itArtVon
    control 3007 QVXStatic32 "bis Belegart" 7 63 70 8
    control 20483 QVXCombo32 "" 80 61 170 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itArtBis
    control 1 QVXButton32 "&Druck..." 47 84 66 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3000 QVXButton32 "&Grafik" 117 84 66 14 style=WS_TABSTOP name=itGrafik
    control 2 QVXButton32 "Abbrechen" 187 84 66 14 style=WS_TABSTOP
}
