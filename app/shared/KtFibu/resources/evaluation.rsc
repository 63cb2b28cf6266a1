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
  6447 "D I F F E R E N Z  A K T I V A / P A S S I V A" name=sEvalDifferenz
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
}
