# Balances of an account, evaluation texts, VAT-return positions and
# selection codes: texts, the dialog records of the balance and VAT pages,
# the browse lists with their edit pages, and the balance dialog.

strings {
  9876 "Auswertungstexte" name=sBilzTxtTitel
  9877 "USt-Formular" name=sUstVorTitel
  9878 "Kontenzuordnung" name=sKontenZuordnungTitel
  9879 "Es ist ein Fehler beim Druck der Liste aufgetreten!" name=sListeDruckFehler
  9880 "Es ist ein Fehler beim Ermitteln der Konten aufgetreten" name=sKontenErmittelnFehler
  9881 "Es wurde(n) %d Sachkonto(en) mit Salden zur \nBilanzposition '%s' gefunden.\nSoll sie dennoch gelöscht werden ? " name=sBilzTxtLoeschenFrage
  9882 "Es wurde(n) %d Sachkonto(en) mit Salden zur \nBilanzposition '%s' gefunden.\nSoll sie dennoch verändert werden ? " name=sBilzTxtAendernFrage
  9883 "(ungültig)" name=sUngueltig
  9884 "(nicht drucken)" name=sNichtDrucken
  9885 "Formularblock " name=sFormularblock
  9886 "Salden Konto %s %s" name=sSaldenTitel
  9887 "Periode %d" name=sPeriode
  9888 "Abschluß" name=sAbschluss
  9889 "Summe" name=sSumme
  9890 "Umsatz" name=sChartUmsatz
  9891 "Periode" name=sChartPeriode
  9892 "Abschl." name=sChartAbschluss
  9893 "Soll;Haben;Vortrag;Saldo;Budget" name=sChartUmsatzLegende
  9894 "Vortrag;Saldo;Budget" name=sChartBestandLegende
  9895 "Die Salden konnten nicht gespeichert werden." name=sSaldenSpeichernFehler
  9896 "Das Jahr muss zwischen %d und %d liegen." name=sSaldenJahrBereich
}

dictionary part=2 {
    # One row of the VAT grid: the turnover part (row 0) or the tax part
    # (row 1) of a VAT-return line.
    record 5050 180 {
        field UstZeilenTyp choice \
            mask="$0$[(unbenutzt);Summe;Zwischensumme;Position;Seitenwechsel;Überschrift;Berechnung]" \
            caption="Art"
        field UstZeilenNr text[5] mask="$L[4]" caption="Nummer"
        field UstZeilenFaktor currency caption="Faktor"
    }
    # One period row of the balance page; only the budget is edited.
    record 5051 181 {
        field tSaldenPeriodenBez text[21] caption="Periode"
        field tSaldenVortrag currency mask="$SR$Fzc" caption="Vortrag"
        field tSaldenSoll currency mask="$SR$Fzc" caption="Umsatz Soll"
        field tSaldenHaben currency mask="$SR$Fzc" caption="Umsatz Haben"
        field tSaldenSaldo currency mask="$SR$Fzc" caption="Umsatz Saldo"
        field tSaldenBudget currency mask="$SR$Fzc" caption="Budget"
        field tSaldenDiff currency mask="$SR$Fzc" caption="Differenz in %"
    }
    # The totals row under the periods.
    record 5052 182 {
        field tSaldenSummeBez text[21] caption="Periode"
        field tSaldenSummeVortrag currency mask="$SR$Fzc" caption="Vortrag"
        field tSaldenSummeSoll currency mask="$SR$Fzc" caption="Umsatz Soll"
        field tSaldenSummeHaben currency mask="$SR$Fzc" caption="Umsatz Haben"
        field tSaldenSummeSaldo currency mask="$SR$Fzc" caption="Umsatz Saldo"
        field tSaldenSummeBudget currency mask="$SR$Fzc" caption="Budget"
        field tSaldenSummeDiff currency mask="$SR$Fzc" caption="Differenz in %"
    }
}

# ------------------------------------------------------- evaluation texts

toolbar TBBILZTXT {
    button 1347 help=1 "&Liste"
}

toolbar TBBILZTXTNORMAL {
    button 1348 help=1 "&Baum"
}

# The lines grouped by the sum line they add into.
browse BRBILZTXT {
    title "den;Auswertungstext;Auswertungstexte"
    toolbar tbBilzTxt
    link lookup
    table "*sBilzTxt" key=11136
    linkfield 11138
    second "*sBilzTxt" key=11136 shown=11143
    columns 11136 11143 11137 11138 11139 11140 11141 11142 11144
}

browse BRBILZNORMAL {
    title "den;Auswertungstext;Auswertungstexte"
    toolbar tbBilzTxtNormal
    table "*sBilzTxt" key=11136
    columns 11136 11143 11137 11138 11139 11140 11141 11142 11144
}

layout BILZTXT {
    caption "Auswertungstext"
    kind page
    number 60
    word 9660
    group 9660
    item 11136 field-own "*sBilzTxt"
    item 11137 field-own "*sBilzTxt"
    item 11138 field-own "*sBilzTxt"
    item 11139 field-own "*sBilzTxt"
    item 11140 field-own "*sBilzTxt"
    item 11141 field-own "*sBilzTxt"
    item 11142 field-own "*sBilzTxt"
    item 11143 field-own "*sBilzTxt"
    item 11144 field-own "*sBilzTxt"
}

dialog BILZTXT {
    style WS_CHILD
    place 0 0 300 140
    control 3100 QVXStatic32 "Kennzeichen:" 7 9 80 8
    control 11136 QVXEdit32 "" 90 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Art:" 7 26 80 8
    control 11137 QVXCombo32 "" 90 24 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3102 QVXStatic32 "Summenbezug:" 7 43 80 8
    control 11138 QVXEdit32 "" 90 41 50 12 style=WS_TABSTOP|WS_BORDER
    control 11139 QVXButton32 "&Vorzeichen umkehren" 150 42 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3103 QVXStatic32 "Position:" 7 60 80 8
    control 11140 QVXEdit32 "" 90 58 60 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "Formularblock:" 7 77 80 8
    control 11141 QVXCombo32 "" 90 75 100 120 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3105 QVXStatic32 "Vorschub:" 7 94 80 8
    control 11142 QVXCombo32 "" 90 92 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 11144 QVXButton32 "&Immer drucken" 200 93 90 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3106 QVXStatic32 "Text:" 7 111 80 8
    control 11143 QVXEdit32 "" 90 109 200 12 style=WS_TABSTOP|WS_BORDER
}

# ------------------------------------------------------ VAT-return lines

browse BRUSTVOR {
    title "die;USt-Voranmeldungstext;USt-Voranmeldungstexte"
    table "*sUstVor" key=11264
    columns 11264 11265 11266 11267 11268 11269 11270 11271 11272 11273 11274
}

layout USTVOR {
    caption "USt-Voranmeldungstext"
    kind page
    number 61
    word 9661
    group 9661
    item 11264 field-own "*sUstVor"
    item 11265 field-own "*sUstVor"
    item 11271 field-own "*sUstVor"
    item 3000 static b=1
    item 23040 grid-own "#5050"
    item 11273 droplist b=2
    item 11274 droplist b=3
}

dialog USTVOR {
    style WS_CHILD
    place 0 0 320 150
    control 3100 QVXStatic32 "Zeile:" 7 9 80 8
    control 11264 QVXEdit32 "" 90 7 40 12 style=WS_BORDER
    control 3101 QVXStatic32 "Text:" 7 26 80 8
    control 11265 QVXEdit32 "" 90 24 222 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Vergleichskonto:" 7 43 80 8
    control 11271 QVXEdit32 "$SB" 90 41 60 12 style=WS_TABSTOP|WS_BORDER
    control 3000 QVXStatic32 "" 156 43 156 8 name=itUstVorKontoName
    control 23040 QVXTable32 "$W[200'Art'|100'Nummer'|120'Faktor']" 7 60 305 36 style=WS_TABSTOP|WS_BORDER \
        name=itUstVorZeilen
    control 3103 QVXStatic32 "Formularblock:" 7 104 80 8
    control 11273 QVXCombo32 "" 90 102 140 160 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3104 QVXStatic32 "Infoblock:" 7 121 80 8
    control 11274 QVXCombo32 "" 90 119 140 160 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}

# -------------------------------------------------------- selection codes

browse SELKZBAUM {
    title "das;Selektionskennzeichen;Selektionskennzeichen"
    table "*sKzBaum" key=11008
    columns 11008 11009
}

layout SDSELKZBAUM {
    caption "Selektionskennzeichen"
    kind page
    number 62
    word 9662
    group 9662
    item 11008 field-own "*sKzBaum"
    item 11009 field-own "*sKzBaum"
}

dialog SDSELKZBAUM {
    style WS_CHILD
    place 0 0 260 50
    control 3100 QVXStatic32 "Code:" 7 9 60 8
    control 11008 QVXEdit32 "" 70 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Bezeichnung:" 7 26 60 8
    control 11009 QVXEdit32 "" 70 24 180 12 style=WS_TABSTOP|WS_BORDER
}

# --------------------------------------------------------------- balances

toolbar TBSALDEN {
    button 1 help=1 "$A$I9[67,68,69]Speichern_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

toolbar TBGRAPHIC1 {
    button 1350 help=3 "&Zwischenablage"
    button 1351 help=4 "$A$I9[37,38,39]&Drucken..._"
    separator 1
    button 6809 "2D-Balken"
    button 6800 "3D-Balken"
    button 6801 "3D-Balken 2"
    button 6802 "Linien"
    button 6803 "Streifen"
    separator 1
    check 6804 "Y-Achse"
    check 6805 "X-Achse"
    check 6806 "Legende"
}

toolbar TBGRAPHIC2 {
    button 1350 help=3 "&Zwischenablage"
    button 1351 help=4 "$A$I9[37,38,39]&Drucken..._"
    separator 1
    button 6807 "2D-Torte"
    button 6808 "3D-Torte"
    button 6809 "2D-Balken"
    button 6800 "3D-Balken"
    separator 1
    check 6806 "Legende"
}

layout SALDEN1 {
    caption "Periodenumsätze"
    kind page
    number 63
    word 9663
    group 9663
    item 1349 edit b=1
    item 23168 grid-own "#5051"
    item 23296 grid-own "#5052"
    item 3000 button b=2 "1"
    item 3001 button b=3 "2"
    item 3002 button b=4 "3"
    item 3003 button b=5 "4"
    item 3004 button b=6 "5"
    item 3005 button b=7 "6"
    item 3006 button b=8 "7"
    item 3007 button b=9 "8"
    item 3008 button b=10 "9"
    item 3009 button b=11 "10"
    item 3010 button b=12 "11"
    item 3011 button b=13 "12"
    item 3012 button b=14 "Abschl."
    item 3013 button b=15 "Jahr"
}

dialog SALDEN1 {
    style WS_CHILD
    place 0 0 490 266
    control 3100 QVXStatic32 "Jahr:" 7 9 30 8
    control 1349 QVXEdit32 "" 40 7 36 12 style=WS_TABSTOP|WS_BORDER name=itSaldenJahr
    control 23168 QVXTable32 "$W[80''|-110'Vortrag'|-110'Umsatz Soll'|-110'Umsatz Haben'|-110'Umsatz Saldo'|-110'Budget'|-185'Differenz in %']" \
        7 24 476 200 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itSaldenPerioden
    control 23296 QVXTable32 "$W[80''|-110''|-110''|-110''|-110''|-110''|-185'']$T[;0]" \
        7 226 476 12 style=WS_BORDER name=itSaldenSumme
    control 3101 QVXStatic32 "Buchungen:" 7 252 50 8 name=itSaldenPeriodenText
    control 3000 QVXButton32 "1" 62 250 20 12 style=WS_TABSTOP name=itSaldenPeriode1
    control 3001 QVXButton32 "2" 84 250 20 12 style=WS_TABSTOP
    control 3002 QVXButton32 "3" 106 250 20 12 style=WS_TABSTOP
    control 3003 QVXButton32 "4" 128 250 20 12 style=WS_TABSTOP
    control 3004 QVXButton32 "5" 150 250 20 12 style=WS_TABSTOP
    control 3005 QVXButton32 "6" 172 250 20 12 style=WS_TABSTOP
    control 3006 QVXButton32 "7" 194 250 20 12 style=WS_TABSTOP
    control 3007 QVXButton32 "8" 216 250 20 12 style=WS_TABSTOP
    control 3008 QVXButton32 "9" 238 250 20 12 style=WS_TABSTOP
    control 3009 QVXButton32 "10" 260 250 20 12 style=WS_TABSTOP
    control 3010 QVXButton32 "11" 282 250 20 12 style=WS_TABSTOP
    control 3011 QVXButton32 "12" 304 250 20 12 style=WS_TABSTOP
    control 3012 QVXButton32 "Abschl." 326 250 34 12 style=WS_TABSTOP
    control 3013 QVXButton32 "Jahr" 362 250 30 12 style=WS_TABSTOP name=itSaldenJahrButton
}

layout SALDEN2 {
    caption "Umsatz Statistik"
    kind page
    number 64
    word 9664
    group 9664
    item 3015 chart b=1
}

dialog SALDEN2 {
    style WS_CHILD
    place 0 0 490 266
    control 3015 QVXGraphic32 "$d" 7 7 476 252 name=itSaldenUmsatzGrafik
}

layout SALDEN3 {
    caption "Bestands Statistik"
    kind page
    number 65
    word 9665
    group 9665
    item 3017 chart b=1
}

dialog SALDEN3 {
    style WS_CHILD
    place 0 0 490 266
    control 3017 QVXGraphic32 "$d" 7 7 476 252 name=itSaldenBestandGrafik
}

# Commands of the balance and evaluation-text toolbars.
strings {
  1347 "&Liste" name=cmdBilzTxtListe
  1348 "&Baum" name=cmdBilzTxtBaum
  1350 "&Zwischenablage" name=cmdSaldenZwischenablage
  1351 "&Drucken..." name=cmdSaldenDrucken
  6800 "3D-Balken" name=cmdSaldenBalken3D
  6801 "3D-Balken 2" name=cmdSaldenBalken3D2
  6802 "Linien" name=cmdSaldenLinien
  6803 "Streifen" name=cmdSaldenStreifen
  6804 "Y-Achse" name=cmdSaldenYAchse
  6805 "X-Achse" name=cmdSaldenXAchse
  6806 "Legende" name=cmdSaldenLegende
  6807 "2D-Torte" name=cmdSaldenTorte2D
  6808 "3D-Torte" name=cmdSaldenTorte3D
  6809 "2D-Balken" name=cmdSaldenBalken2D
}
