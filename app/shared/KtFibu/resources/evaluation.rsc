# The evaluation lists: balance sheet, profit and loss and BWA from the
# list definitions, the period comparison and the EU sales list. Texts of
# the prints and messages, and the print records of their forms.

strings {
  5950 "Bilanzposition" name=sEvalBilanzposition
  5951 "G&&V-Position" name=sEvalGuVPosition
  5952 "Dem Konto %s$s(Auswertungskz. %s)$f$cist keine %s zugeordnet.$s$cBitte kontrollieren Sie den Bilanzaufbau!" name=sEvalKeinePosition
  6072 "Auswertungslisten" name=sEvalAuftrag
  6073 "Vorjahr" name=sEvalVorjahr
  6074 "Budget" name=sEvalBudget
  6075 "Bilanz" name=sEvalTitelBilanz
  6076 "Gewinn- und Verlustrechnung (GuV)" name=sEvalTitelGuV
  6077 "Einnahme- Überschußrechnung (EÜR)" name=sEvalTitelEUR
  6078 "Betriebswirtschaftliche Auswertung" name=sEvalTitelBWA
  6079 " mit Eröffnungswerten" name=sEvalMitEroeffnung
  6080 " mit Bewegungswerten" name=sEvalMitBewegung
  6081 " mit Abschlußwerten" name=sEvalMitAbschluss
  6082 "Kontennachweis zur BWA" name=sEvalNachweisBWA
  6083 "Kontennachweis zur GuV" name=sEvalNachweisGuV
  6084 "Kontennachweis zur EÜR" name=sEvalNachweisEUR
  6085 "Kontennachweis zur Bilanz" name=sEvalNachweisBilanz
  6087 "EG-Meldungen" name=sEgAuftrag
  6088 "$c$fDer Ausdruck der\n$c$sZusammenfassenden Meldung\n$c$fist zur Zeit nicht möglich,\n$c$fda keine Daten vorhanden sind" name=sEgKeineDaten
  6089 "zur zusammenfassenden Meldung für den Meldezeitraum %d (komplett)" name=sEgZeitraumJahr
  6090 "zur zusammenfassenden Meldung für den Meldezeitraum %d  %d. Quartal" name=sEgZeitraumQuartal
  6093 "komplettes Jahr %d" name=sEgDeckJahr
  6094 "%d. Quartal %d" name=sEgDeckQuartal
  6095 "Budget %d" name=sVglBudgetJahr
  6096 "Saldo %d" name=sVglSaldoJahr
  6097 "Umsatz %d" name=sVglUmsatzJahr
  6098 "$c$fDer Ausdruck der\n$c$sPeriodenvergleichsliste\n$c$fist zur Zeit nicht möglich,\n$c$fda keine Daten vorhanden sind" name=sVglKeineDaten
  6099 "Periodenvergleich (Alle Konten) von %002d/%002d bis %002d/%002d mit %002d/%002d bis %002d/%002d" name=sVglTitelAlle
  6100 "Periodenvergleich (GuV-Konten) von %002d/%002d bis %002d/%002d mit %002d/%002d bis %002d/%002d" name=sVglTitelGuV
  6101 "Periodenvergleich (Alle Bilanzkonten) von %002d/%002d bis %002d/%002d mit %002d/%002d bis %002d/%002d" name=sVglTitelBilanz
  6102 "Zwischensumme" name=sVglZwischensumme
  6103 "Endsumme" name=sVglEndsumme
  6104 "Periodenvergleich" name=sVglAuftrag
  6447 "D I F F E R E N Z  A K T I V A / P A S S I V A" name=sEvalDifferenz
  6513 "1" name=sEgEins
  7080 "Bilanz-Konten;GUV-Konten;BWA-Konten;Konten" name=sEvalKontenWorte
  7081 "Summiere %s" name=sEvalSummiere
  7082 "Summenbezug für %s" name=sEvalSummenbezug
  7083 "Bearbeite %s" name=sEvalBearbeite
  7084 "Bilanz-Liste;GUV-Liste;BWA-Liste;Liste" name=sEvalListenWorte
  7085 "Generiere %s" name=sEvalGeneriere
  7086 "Falscher Summenbezug %s gefunden." name=sEvalFalscherSummenbezug
  7087 "Bilanz;G. u. V. Rechnung;BWA" name=sEvalFormulare
  7088 "Alle Konten;nur GuV-Konten;nur Bilanzkonten" name=sVglDruckauswahl
  7089 "Budget;Saldo;Umsatz" name=sVglWerte
  1172 "&Bestandsgrafik..." name=cmdBlzBestandsgrafik
  1173 "Be&wegungsgrafik..." name=cmdBlzBewegungsgrafik
  6370 "Keine Salden für diese Auswahl vorhanden" name=sBlzKeineSalden
  6483 "Saldo" name=sBlzSaldo
  6484 "Periode" name=sBlzPeriode
  6485 "Abschluß" name=sBlzAbschluss
  7090 "&1 2D-Torte" name=cmdBlz2DTorte
  7091 "&2 3D-Torte" name=cmdBlz3DTorte
  7092 "&3 2D-Balken" name=cmdBlz2DBalken
  7093 "&4 3D-Balken" name=cmdBlz3DBalken
  7094 "&5 3D-Balken 2" name=cmdBlz3DBalken2
  7095 "&6 Linie" name=cmdBlzLinie
  7096 "&9 Streifen" name=cmdBlzStreifen
  7097 "&Y-Achse" name=cmdBlzYAchse
  7098 "&X-Achse" name=cmdBlzXAchse
  7099 "&Legende" name=cmdBlzLegende
  7100 "&Zwischenablage" name=cmdBlzZwischenablage
  7101 "&Druck..." name=cmdBlzDruck
}

dictionary part=2 {
    # Header and footer of the evaluation lists.
    record 5045 235 {
        field fbBlzKopfListenArt text[61] mask="$L[60]" caption="Liste"
        field fbBlzKopfVonPeriode period caption="Von Periode"
        field fbBlzKopfBisPeriode period caption="Bis Periode"
        field fbBlzKopfJahr long mask="$L[4]$F%" caption="Jahr"
        field fbBlzKopfVergleich text[61] mask="$L[60]" caption="Vergleich"
        field fbBlzKopfWaehrung text[61] mask="$L[60]" caption="Währung"
    }
    # A line of an evaluation list or of its account detail.
    record 5046 236 {
        field fbBlzZeilePos text[12] mask="$L[11]" caption="Position"
        field fbBlzZeileText text[257] mask="$L[256]" caption="Text"
        field fbBlzZeileWert1 currency mask="$SR$Fzc" caption="Wert"
        field fbBlzZeileWert2 currency mask="$SR$Fzc" caption="Vergleichswert"
        field fbBlzZeileDiff currency mask="$SR$Fzc" caption="Diff in %"
        field fbBlzZeileKonto text[41] mask="$L[40]" caption="Konto"
    }
    # Header and footer of the EU sales list.
    record 5049 237 {
        field fbEGKopfUstId text[21] mask="$L[20]" caption="USt-IdNr."
        field fbEGZeitraum text[101] mask="$L[100]" caption="Meldezeitraum"
        field fbEGBerichtigung text[6] mask="$L[5]" caption="Berichtigung"
        field fbEGEuroKennz text[6] mask="$L[5]" caption="Euro"
        field fbEGIdNr text[41] mask="$L[40]" caption="Steuernummer"
        field fbEGReferatNr text[4] mask="$L[3]" caption="Referat"
    }
    # A customer line of the EU sales list.
    record 5050 238 {
        field fbEGZeile long mask="$L[4]$F%" caption="Zeile"
        field fbEGLKZ text[3] mask="$L[2]" caption="Länderkennzeichen"
        field fbEGUstId text[21] mask="$L[20]" caption="USt-IdNr."
        field fbEGSumme currency mask="$SR$Fc$K0" caption="Summe der Bemessungsgrundlagen"
        field fbEGWerkl long mask="$L[1]$Fz%" caption="Warenbewegung"
        field fbEGDreieck long mask="$L[1]$Fz%" caption="Dreiecksgeschäft"
    }
    # The cover sheet of the EU sales list.
    record 5051 239 {
        field fbEGKName1 text[42] mask="$L[41]" caption="Name"
        field fbEGKName2 text[42] mask="$L[41]" caption="Name 2"
        field fbEGKStrasse text[42] mask="$L[41]" caption="Straße"
        field fbEGKOrt text[42] mask="$L[41]" caption="Ort"
        field fbEGKTelefon text[24] mask="$L[23]" caption="Telefon"
        field fbEGKSeiten text[6] mask="$L[5]" caption="Seiten"
        field fbEGKorrektur text[6] mask="$L[5]" caption="Berichtigung"
        field fbEGKKopfUstId text[21] mask="$L[20]" caption="USt-IdNr."
        field fbEGKZeitraum text[101] mask="$L[100]" caption="Meldezeitraum"
        field fbEGName1 text[42] mask="$L[41]" caption="Steuerberater"
        field fbEGName2 text[42] mask="$L[41]" caption="Steuerberater 2"
        field fbEGStrasse text[42] mask="$L[41]" caption="Straße"
        field fbEGOrt text[49] mask="$L[48]" caption="Ort"
        field fbEGTelefon text[24] mask="$L[23]" caption="Telefon"
        field fbEGKEuroKennz text[6] mask="$L[5]" caption="Euro"
        field fbEGDeckIdNr text[41] mask="$L[40]" caption="Steuernummer"
        field fbEGDeckReferatNr text[4] mask="$L[3]" caption="Referat"
        field fbEGDeckFAnschrift text[42] mask="$L[41]" caption="Finanzamt"
        field fbEGDeckFStrasse text[42] mask="$L[41]" caption="Straße"
        field fbEGDeckFPlz text[12] mask="$L[11]" caption="PLZ"
        field fbEGDeckFOrt text[36] mask="$L[35]" caption="Ort"
        field fbEGDeckFTelefon text[24] mask="$L[23]" caption="Telefon"
        field fbEGDeckFTelefax text[24] mask="$L[23]" caption="Telefax"
    }
    # Header of the period comparison: the names of the two values.
    record 5052 240 {
        field fbPerVglWertTxt1 text[41] mask="$L[40]" caption="Wert 1"
        field fbPerVglWertTxt2 text[41] mask="$L[40]" caption="Wert 2"
    }
    # An account, subtotal or total line of the period comparison.
    record 5053 241 {
        field fbPerVglKonto text[41] mask="$L[40]" caption="Konto"
        field fbPerVglBez text[61] mask="$L[60]" caption="Bezeichnung"
        field fbPerVglWert1 currency mask="$SR$Fzc" caption="Wert 1"
        field fbPerVglWert2 currency mask="$SR$Fzc" caption="Wert 2"
        field fbPerVglDiff currency mask="$SR$Fzc" caption="Differenz"
        field fbPerVglDiffProz currency mask="$SR$Fzc" caption="Differenz in %"
    }
    # The choices of the period comparison's dialog.
    record 5031 242 {
        field tDlgVglArt long caption="Druckauswahl"
        field tDlgVglPerVon1 period caption="Vergleich von"
        field tDlgVglPerBis1 period caption="bis"
        field tDlgVglPerVon2 period caption="Mit"
        field tDlgVglPerBis2 period caption="bis"
        field tDlgVglMit1 long caption="Wert"
        field tDlgVglMit2 long caption="Wert"
        field VglZwSumme short mask="$L[1]$F%$W[0;5]" caption="Zwischensumme"
    }
}

layout VERGLEICH {
    caption "Periodenvergleich"
    kind dialog
    number 6104
    word 6104
    group 6104
    item 30976 droplist b=1
    item 30981 droplist b=2
    item 30982 droplist b=3
    item 3010 droplist b=4
}

dialog VERGLEICH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 282 164
    caption "Periodenvergleich"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Druckauswahl:" 7 9 60 8
    control 30976 QVXCombo32 "" 70 7 130 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3001 QVXButton32 "Vergleich von" 7 24 195 44 style=BS_GROUPBOX
    control 3002 QVXStatic32 "Perioden:" 14 37 50 8
    control 30977 QVXEdit32 "" 70 35 45 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "bis" 120 37 15 8
    control 30978 QVXEdit32 "" 138 35 45 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "Wert:" 14 52 50 8
    control 30981 QVXCombo32 "" 70 50 113 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3005 QVXButton32 "Mit" 7 72 195 44 style=BS_GROUPBOX
    control 3006 QVXStatic32 "Perioden:" 14 85 50 8
    control 30979 QVXEdit32 "" 70 83 45 12 style=WS_TABSTOP|WS_BORDER
    control 3007 QVXStatic32 "bis" 120 85 15 8
    control 30980 QVXEdit32 "" 138 83 45 12 style=WS_TABSTOP|WS_BORDER
    control 3008 QVXStatic32 "Wert:" 14 100 50 8
    control 30982 QVXCombo32 "" 70 98 113 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3009 QVXStatic32 "Zwischensumme bei Wechsel an Kontenstelle:" 7 124 196 8
    control 30983 QVXEdit32 "" 206 122 20 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Währung:" 7 142 60 8 name=itVglWaehrungText
    control 3010 QVXCombo32 "" 70 140 113 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itVglWaehrung
    control 1 QVXButton32 "&Druck..." 212 7 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 212 24 62 14 style=WS_TABSTOP
}

# The balance chart: the list of definition rows to chart and the chart
# dialog with its kinds and switches.
toolbar BLZGRAFIKTB {
    button 1172 "&Bestandsgrafik..."
    button 1173 "Be&wegungsgrafik..."
}

browse BLZGRAFIK {
    title "die;Grafik;Grafik"
    toolbar BlzGrafikTb
    table "*sBilzTxt" key=11136
    columns 11136 11143 11137 11138
}

toolbar BLZGRAFIKDLGTB {
    radio 7090 "&1 2D-Torte"
    radio 7091 "&2 3D-Torte"
    radio 7092 "&3 2D-Balken"
    radio 7093 "&4 3D-Balken"
    radio 7094 "&5 3D-Balken 2"
    radio 7095 "&6 Linie"
    radio 7096 "&9 Streifen"
    separator 1
    check 7097 "&Y-Achse"
    check 7098 "&X-Achse"
    check 7099 "&Legende"
    separator 1
    button 7100 "&Zwischenablage"
    button 7101 "$A$I9[37,38,39]&Druck..._"
    button 2 right "$A$I9[64,65]Zurück_"
}

layout BLZGRAFIK {
    caption "Grafik"
    toolbar BlzGrafikDlgTb
    kind dialog
    number 7090
    word 7090
    group 7090
    item 3001 chart b=1
}

dialog BLZGRAFIK {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 760 300
    caption "Grafik"
    font "MS Sans Serif" 8
    control 3001 QVXGraphic32 "$d" 7 7 746 286 name=itBlzGrafik
}
