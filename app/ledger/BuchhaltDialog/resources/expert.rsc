# The expert posting mask (two accounts, gross amount, tax key and text;
# a side may be split) and the split-posting mask: their records, layouts,
# keys and texts.

strings {
  13418 "Konto" name=sKontoTitel
  13420 "Es sind keine EUR-Umsatzkonten definiert!\nDer Dialog wird abgebrochen!" name=sKeineEurUmsatzkonten
  13421 "Es muß zuerst das Sollkonto gewählt werden!" name=sErstSollkonto
  13424 "Es ist ein interner Dialogfehler aufgetreten!\nDie Buchungsseiten sind vertauscht!\nBitte wiederholen Sie die Eingabe!" name=sSeitenVertauscht
  13425 "Die Hauptseite einer Buchung kann nicht gesplittet werden!\nDie Hauptseite enthält immer die Personenkonten oder ist die Gegenseite der Steuerkonten!\nBitte wiederholen Sie die Eingabe mit anderen Konten!" name=sHauptseiteSplitt
  13426 "Es konnte kein Geschäftsvorfall zu diesen Konten gefunden werden.\nBitte wählen Sie andere Konten aus!" name=sKeinGeschaeftsvorfall
  13428 "Es wurden keine passenden Kontenarten für das Gegenkonto gefunden!\nBitte prüfen Sie Ihre Eingaben!" name=sKeineKontenarten
  13429 "Sie haben keine Splittzeilen eingetragen!" name=sKeineSplittzeilen
  13431 "Der Bruttobetrag ist nicht gefüllt!\nDies ist ein Pflichtfeld." name=sBruttoFehlt
  13432 "Das Sollkonto ist nicht gefüllt!\nDies ist ein Pflichtfeld." name=sSollkontoFehlt
  13433 "Das Habenkonto ist nicht gefüllt!\nDies ist ein Pflichtfeld." name=sHabenkontoFehlt
  13434 "Sie haben ein Saldovortragskonto ausgewählt!\nDies ist nicht zugelassen." name=sSaldovortragskonto
  13435 "Das ausgewählte Konto ist für Buchungen gesperrt!\nBitte wählen Sie ein anderes Konto aus." name=sKontoGesperrt
  13440 "Sie haben gleiche Konten ausgewählt!\nDies ist nicht zulässig." name=sGleicheKonten
  13441 "Bei der Einnahmeüberschußrechnung sind keine Splittbuchungen zugelassen!" name=sKeineSplittbuchungEur
  6960 "Geben Sie bitte mehr als ein Konto \n in der Splittmaske ein!" name=sMehrAlsEinKonto
  6961 "Buchungstext bitte hier eingeben" name=sBuchungstextHier
  6962 "Umsatzsteuer" name=sUmsatzsteuer
  6963 "Vorsteuer" name=sVorsteuer
  6964 "keine Steuerart" name=sKeineSteuerart
  6965 "Splittbuchung" name=sSplittbuchung
  6966 "Einnahme" name=sEinnahme
  6967 "Ausgabe" name=sAusgabe
}

dictionary part=2 {
    # The accounts, amounts and tax of the posting being keyed.
    record 5009 205 {
        field tExpSKto text[9] mask="$L[8]$SU" caption="Sollkonto"
        field tExpHKto text[9] mask="$L[8]$SU" caption="Habenkonto"
        field tExpBetrag currency mask="$FC$FZ$SR$SB" caption="Bruttobetrag"
        field tExpSteuerSchl long mask="$N$Z" caption="St.Schl."
        field tExpSteuerBetrag currency mask="$FC$FZ$SR$SB" caption="St.Betrag"
    }
    # Income or expense and the revenue key of income-surplus accounting.
    record 5010 206 {
        field tEUREinAusgabe long caption="Einnahme/Ausgabe"
        field tEURFKonto long caption="Umsatz für"
    }
    # One line of a split posting.
    record 5011 207 {
        field tSplittKto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Splittkonto"
        field tSplittBetrag currency mask="$FC$FZ$SR$SB" caption="Belegbetrag"
        field tSplittStSchl long mask="$L[3]$F%" caption="St.Schl."
        field tSplittStBetrag currency mask="$FC$FZ$SR$SB" caption="St.Betrag"
    }
}

accelerators 6806 {
  key Ctrl+Return 6800
  key Alt+L 6806 name=cmdSollSplitt
  key Alt+H 6807 name=cmdHabenSplitt
  key Alt+O 6808 name=cmdExpBuchen
}

layout EXPMASK {
    caption "Buchen"
    kind dialog
    number 86
    word 13401
    group 13401
    item 25857 field-own "#5005"
    item 25858 field-own "#5005"
    item 25861 droplist b=0
    item 25862 field-own "#5005"
    item 26368 droplist b=1
    item 26369 droplist b=2
    item 26240 field-own "#5009"
    item 26241 field-own "#5009"
    item 26242 field-own "#5009"
    item 26243 droplist b=3
    item 26244 field-own "#5009"
    item 25860 field-own "#5005"
    item 3001 static b=4
    item 3002 static b=5
    item 3003 static b=6
    item 3004 static b=7
    item 3005 static b=8
    item 3011 button b=9 "&SOLL-Splitt"
    item 3012 button b=10 "&HABEN-Splitt"
    item 3015 button b=11 "&Ok"
    item 2 button b=12 "Verwerfen"
    item 3000 static b=13
}

dialog EXPMASK {
    style WS_CHILD|WS_VISIBLE
    place 0 0 560 172
    caption "Buchen"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "Belegnummer" 7 4 73 8
    control 25857 QVXEdit32 "" 7 14 73 12 style=WS_TABSTOP|WS_BORDER name=itExpBelegNr
    control 3021 QVXStatic32 "Belegdatum" 85 4 62 8
    control 25858 QVXEdit32 "$FD$SS$SI" 85 14 62 12 style=WS_TABSTOP|WS_BORDER name=itExpBelegDatum
    control 3022 QVXStatic32 "Währung" 152 4 50 8
    control 25861 QVXCombo32 "" 152 14 50 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itExpWaehrung
    control 3023 QVXStatic32 "Buchungsperiode" 207 4 70 8
    control 25862 QVXEdit32 "" 207 14 60 12 style=WS_TABSTOP|WS_BORDER name=itExpPeriode
    control 3024 QVXStatic32 "Einnahme/Ausgabe" 282 4 80 8 name=itEurArtText
    control 26368 QVXCombo32 "" 282 14 80 40 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itEurArt
    control 3025 QVXStatic32 "Umsatz für" 367 4 100 8 name=itEurKontoText
    control 26369 QVXCombo32 "" 367 14 186 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itEurKonto
    control 3026 QVXStatic32 "Sollkonto" 7 34 80 8 name=itSollkontoText
    control 26240 QVXEdit32 "" 7 44 80 12 style=WS_TABSTOP|WS_BORDER name=itExpSollkonto
    control 3006 QVXStatic32 "$SFKurzbezeichnung" 92 34 130 8
    control 3001 QVXStatic32 "--------" 92 46 180 8 name=itSollName
    control 3008 QVXStatic32 "$SFSaldo" 277 34 80 8
    control 3003 QVXStatic32 "--------" 277 46 80 8 style=SS_RIGHT name=itSollSaldo
    control 3013 QVXStatic32 "So&llsplitt ---->" 372 46 70 8 name=itSollSplittText
    control 3011 QVXButton32 "&SOLL-Splitt" 447 43 106 14 style=WS_TABSTOP name=itSollSplitt
    control 3027 QVXStatic32 "Habenkonto" 7 62 80 8 name=itHabenkontoText
    control 26241 QVXEdit32 "" 7 72 80 12 style=WS_TABSTOP|WS_BORDER name=itExpHabenkonto
    control 3007 QVXStatic32 "$SFKurzbezeichnung" 92 62 130 8
    control 3002 QVXStatic32 "--------" 92 74 180 8 name=itHabenName
    control 3009 QVXStatic32 "$SFSaldo" 277 62 80 8
    control 3004 QVXStatic32 "--------" 277 74 80 8 style=SS_RIGHT name=itHabenSaldo
    control 3014 QVXStatic32 "&Habensplitt ---->" 372 74 70 8 name=itHabenSplittText
    control 3012 QVXButton32 "&HABEN-Splitt" 447 71 106 14 style=WS_TABSTOP name=itHabenSplitt
    control 3028 QVXStatic32 "Bruttobetrag" 7 92 80 8
    control 26242 QVXEdit32 "$FC$FZ$$SR$SB" 7 102 100 12 style=WS_TABSTOP|WS_BORDER name=itExpBrutto
    control 3029 QVXStatic32 "Steuerschlüssel" 112 92 100 8
    control 26243 QVXCombo32 "" 112 102 130 100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itExpSteuerSchl
    control 3030 QVXStatic32 "Steuerbetrag" 247 92 80 8
    control 26244 QVXEdit32 "" 247 102 80 12 style=WS_BORDER|ES_READONLY name=itExpSteuer
    control 3010 QVXStatic32 "Steuerart" 332 92 80 8
    control 3005 QVXStatic32 "--------" 332 104 100 8 name=itExpSteuerArt
    control 3031 QVXStatic32 "Buchungs&text" 7 122 80 8
    control 25860 QVXEdit32 "" 7 132 546 12 style=WS_TABSTOP|WS_BORDER name=itExpBuchungstext
    control 3015 QVXButton32 "&Ok" 423 152 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON|WS_DISABLED name=itExpOk
    control 2 QVXButton32 "Verwerfen" 491 152 62 14 style=WS_TABSTOP
    control 3000 QVXStatic32 "" 290 164 10 8 name=itExpAnker
}

layout SPLITTMASK {
    caption "Konten für die Splittbuchung"
    kind dialog
    number 87
    word 13401
    group 13401
    item 3001 static b=0
    item 3002 droplist b=1
    item 26496 grid-own "#5011"
    item 3003 static b=2
    item 26242 field-own "#5009"
    item 3004 static b=3
    item 26244 field-own "#5009"
    item 1 button b=4 "Ok"
    item 2 button b=5 "Abbrechen"
}

dialog SPLITTMASK {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 330 190
    caption "Konten für die Splittbuchung"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "&Steuer" 7 9 40 8
    control 3002 QVXCombo32 "" 50 7 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSplittSteuerModus
    control 26496 QVXTable32 "$T[;30]$W[150'Splittkonto'|-130'Belegbetrag'|90'St.Schl.'|-130'St.Betrag'#]" 7 25 316 120 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itSplittZeilen
    control 3003 QVXStatic32 "Bruttobetrag" 130 153 60 8
    control 26242 QVXEdit32 "" 190 151 75 12 style=WS_BORDER|ES_READONLY
    control 3004 QVXStatic32 "St.Betrag" 130 169 60 8
    control 26244 QVXEdit32 "" 190 167 75 12 style=WS_BORDER|ES_READONLY
    control 1 QVXButton32 "Ok" 273 151 50 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 273 167 50 14 style=WS_TABSTOP
}
