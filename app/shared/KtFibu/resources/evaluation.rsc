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
}
