# The open-item tax journal: the texts of the print and its journal line,
# which serves as the line, the header-and-footer and the account-total
# record.

strings {
  6111 "S u m m e : %s" name=sOpStJSummeKonto
  6113 "E n d s u m m e :" name=sOpStJEndsumme
  6123 " (Umsatzsteuer)" name=sOpStJTitelUSt
  6124 " (Vorsteuer)" name=sOpStJTitelVSt
  6128 "S u m m e : " name=sOpStJSumme
  6129 "Steuersatz %d" name=sOpStJSteuersatz
  6144 "$c$fDer Ausdruck des\n$c$sOP-Steuerjournals (%s)\n$c$fist zur Zeit nicht möglich,\n$c$fda keine Daten vorhanden sind" name=sOpStJKeineDaten
  6145 "Umsatzsteuer" name=sOpStJUmsatzsteuer
  6146 "Vorsteuer" name=sOpStJVorsteuer
  6147 "OP-Summe :" name=sOpStJOpSumme
  6148 "OP-Steuerjournal von Periode " name=sOpStJVonPeriode
  6150 "Op-Steuerjournal" name=sOpStJAuftrag
  6500 "OP-Steuerjournal vom " name=sOpStJVomDatum
}

dictionary part=2 {
    # A line of the journal.
    record 5058 190 {
        field fbOPUstKonto text[9] mask="$L[8]$SU" caption="Konto"
        field fbOPUstKurzbez text[42] mask="$L[41]" caption="Kurzbezeichnung"
        field fbOPUstText text[31] mask="$L[30]" caption="Text"
        field fbOPUstNummer text[21] mask="$L[20]" caption="OP-Nummer"
        field fbOPUstDatum date caption="Rg.Datum"
        field fbOPUstArt text[21] mask="$L[20]" caption="Steuerschlüssel"
        field fbOPUstRechnung currency caption="Rechnung"
        field fbOPUstZahlung currency caption="Zahlung"
        field fbOPUstRest currency caption="Rest"
        field fbOPUstRechnungBeleg currency caption="Rechnung (Beleg)"
        field fbOPUstZahlungBeleg currency caption="Zahlung (Beleg)"
        field fbOPUstRestBeleg currency caption="Rest (Beleg)"
        field fbOPUstSteuer currency caption="Steuer"
    }
}
