# The goods-receipt journal: its lines, receipt headers and totals, article
# lines, tax summary and running totals that the form "Wareneingangsbuch"
# prints, the Austrian copy of every final journal line, the dialog
# "WEBuch" and its messages.

dictionary part=14 {
    # The copy of every line a final journal print marks (Austrian
    # companies), kept for the extended retention: a reset never deletes it.
    table $EABPWEBuch 249 {
        field EABPWELfn serial key=0 keyflags=2 caption="Lfd.Nr"
        field EABPWELSNr text[21] mask="$L[20]" caption="Lieferschein"
        field EABPWEDatum date caption="Datum"
        field EABPWELiefNr text[9] mask="$L[8]" caption="Lieferant"
        field EABPWEKurzbez text[42] mask="$L[41]" caption="Kurzbez."
        field EABPWENetto currency caption="Netto"
        field EABPWESteuer currency caption="Steuer"
        field EABPWEBrutto currency caption="Brutto"
        field EABPWEUStIdx long caption="USt.-Index"
        field EABPWEUStSatz currency caption="USt.-Satz"
        field EABPWEWaehrung text[5] mask="$L[4]" caption="Währung"
        field EABPWESeite long caption="Seite"
    }
    # A line of the journal: a tax rate of a receipt.
    record 5024 250 {
        field WELSNr text[21] mask="$L[20]" caption="Lieferschein"
        field WEDatum date caption="Datum"
        field WELiefNr text[9] mask="$L[8]" caption="Lieferant"
        field WEKurzbez text[42] mask="$L[41]" caption="Kurzbez."
        field WENetto currency caption="Netto"
        field WESteuer currency caption="Steuer"
        field WEBrutto currency caption="Brutto"
        field WEUStIdx long caption="USt.-Index"
        field WEUStSatz currency caption="USt.-Satz"
    }
    # The heading of a receipt with its article positions.
    record 5025 251 {
        field WEMitPosLSNr text[21] mask="$L[20]" caption="Lieferschein"
        field WEMitPosDatum date caption="Datum"
        field WEMitPosLiefNr text[9] mask="$L[8]" caption="Lieferant"
        field WEMitPosKurzbez text[42] mask="$L[41]" caption="Kurzbez."
    }
    # A line of the tax summary above a page footer.
    record 5026 252 {
        field WEStIdx long caption="USt.-Index"
        field WEStSatz currency caption="USt.-Satz"
        field WEStNetto currency caption="Netto"
        field WEStSteuer currency caption="Steuer"
        field WEStBrutto currency caption="Brutto"
    }
    # The running totals of the page footers.
    record 5027 253 {
        field WEZwSumNetto currency caption="Netto"
        field WEZwSumSteuer currency caption="Steuer"
        field WEZwSumBrutto currency caption="Brutto"
    }
    # The totals of a receipt with its article positions.
    record 5028 254 {
        field WEZwSumLiefNetto currency caption="Netto"
        field WEZwSumLiefSteuer currency caption="Steuer"
        field WEZwSumLiefBrutto currency caption="Brutto"
    }
    # An article position of a receipt.
    record 5029 255 {
        field WEArtPosBestNr text[22] mask="$L[21]" caption="Bestellnr."
        field WEArtPosBez text[44] mask="$L[43]" caption="Bezeichnung"
        field WEArtPosMenge text[16] mask="$L[15]$SR" caption="Menge"
        field WEArtPosEinheit text[7] mask="$L[6]" caption="Einheit"
        field WEArtPosNetto currency caption="Netto"
        field WEArtPosSteuer currency caption="Steuer"
        field WEArtPosBrutto currency caption="Brutto"
        field WEArtPosUStIdx long caption="USt.-Index"
        field WEArtPosUStSatz currency caption="USt.-Satz"
    }
}

strings {
  14382 "Nicht genügend Speicher für die Ausführung des Befehls vorhanden!" name=sKeinSpeicher
  14908 "Wareneingangsbuch" name=sWEBuchTitel
  14914 "Es wurden keine zu protokollierenden Wareneingänge gefunden." name=sWEBuchKeineWareneingaenge
  14916 "Ist der Ausdruck des Wareneingangsbuches in Ordnung?" name=sWEBuchAusdruckOk
  14918 "Infodruck" name=sInfodruck
  14919 "Die angegebene Seitenummer unterscheidet sich von\nder Seitenummer in den ABF-Konstanten.\nWollen Sie die Nummer in den ABF-Konstanten ändern?" name=sWEBuchSeiteAbweichend
  14920 "Wollen Sie das Wareneingangsbuch wirklich zurücksetzen?\nDas Wareneingangsbuch muß dann noch einmal gedruckt werden!" name=sWEBuchResetFrage
  14921 "Wareneingangsbuch erfolgreich zurückgesetzt." name=sWEBuchResetFertig
  14922 "Fehler beim Zurücksetzen." name=sWEBuchResetFehler
  14929 "Keine Daten im selektierten Bereich vorhanden." name=sKeineDaten
  14930 "Es ist ein Fehler während des Drucks aufgetreten." name=sDruckFehler
  14940 "Sie haben kein Recht, das Wareneingangsbuch zu drucken." name=sWEBuchKeinRecht
  14941 "Sie haben kein Recht, das Wareneingangsbuch zurückzusetzen." name=sWEBuchResetKeinRecht
  14942 "Alle Wareneingänge werden als nicht gedruckt markiert, die nächste Seite wird 1.\nDie Zeilen der erweiterten Aufbewahrung bleiben erhalten.\n\nWirklich zurücksetzen?" name=sWEBuchResetZweiteFrage
  14943 "Das Wareneingangsbuch wurde während des Drucks von einem anderen Arbeitsplatz geändert.\nDie Wareneingänge wurden nicht als gedruckt markiert; bitte drucken Sie es erneut." name=sWEBuchGeaendert
  14944 "Die Druckmarken des Wareneingangsbuchs konnten nicht gespeichert werden.\nDie Wareneingänge bleiben ungedruckt." name=sWEBuchSpeicherFehler
  14945 "Wareneingangsbuch endgültig gedruckt: %ld Wareneingänge, Seiten %ld bis %ld" name=sWEBuchDruckProtokoll
  14946 "Wareneingangsbuch zurückgesetzt: %ld Zeilen, nächste Seite 1" name=sWEBuchResetProtokoll
}

layout WEBUCH {
    caption "Wareneingangsbuch"
    kind dialog
    number 2900
    word 2900
    group 2900
    item 3010 edit b=1
    item 3011 droplist b=2
    item 3000 check b=3 "Ausdruck mit &Artikelpositionen"
    item 1 button b=4 "&Druck..."
    item 6 button b=5 "&Infodruck..."
    item 3003 button b=6 "Wareneingangsbuch &zurücksetzen"
    item 2 button b=7 "Abbrechen"
}

dialog WEBUCH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 120
    caption "Wareneingangsbuch"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "Nächste Seite" 7 11 110 8
    control 3010 QVXEdit32 "$L[5]" 120 9 50 12 style=WS_TABSTOP|WS_BORDER name=itWeSeite
    control 3021 QVXStatic32 "Währung" 7 29 110 8
    control 3011 QVXCombo32 "" 120 27 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itWeWaehrung
    control 3000 QVXButton32 "Ausdruck mit &Artikelpositionen" 7 47 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWeArtikel
    control 1 QVXButton32 "&Druck..." 7 70 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 6 QVXButton32 "&Infodruck..." 83 70 70 14 style=WS_TABSTOP name=itWeInfodruck
    control 2 QVXButton32 "Abbrechen" 173 70 70 14 style=WS_TABSTOP
    control 3003 QVXButton32 "Wareneingangsbuch &zurücksetzen" 7 96 146 14 style=WS_TABSTOP name=itWeZuruecksetzen
}
