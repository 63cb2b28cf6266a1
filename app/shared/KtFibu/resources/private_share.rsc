# The private-share postings of a fiscal year: the table that lists them (so
# that a run can be reset) and their texts.

dictionary part=5 {
    # One row per private-share posting.
    table $bPrAntBuch 169 {
        field PrAntBuchungsNr ulong key=1 keyflags=2 caption="Buchungsnummer"
        field PrAntPeriode period caption="Periode"
        field PrAntAufwKtoNr text[9] mask="$L[8]$SU" caption="Aufwandskonto"
        index PrAntPeriodeIndex key=0 keyflags=1 caption="Periode" PrAntPeriode PrAntBuchungsNr
    }
}

tablelist LEDGER_PRIVATE_SHARES {
    table $bPrAntBuch 169
}

strings {
  6743 "PA13/%d" name=sPrivAnteilBeleg
  6744 "PA Kto. %s" name=sPrivAnteilKontoText
  6745 "Es ist kein Konto für die Privatanteile in den Festkonten angegeben!" name=sPrivAnteilKeinKonto
  6746 "Buchungsfehler %s" name=sPrivAnteilBuchungsfehler
  6900 "Sie haben keine Privatanteile festgelegt!" name=sPrivAnteilKeine
  6901 "Bitte schließen Sie zunächst die Anlagenbuchhaltung vollständig ab." name=sPrivAnteilAnlagen
  6905 "Das Buchungsjournal wurde schon endgültig gedruckt." name=sPrivAnteilJournalGedruckt
  6906 "Die Kontenblätter wurden schon endgültig gedruckt." name=sPrivAnteilKontenblaetterGedruckt
  6907 "Privatanteile wurden erfolgreich gebucht." name=sPrivAnteilGebucht
  6908 "Es sind Fehler aufgetreten" name=sPrivAnteilFehler
  6909 "Privatanteile wurden zurückgesetzt" name=sPrivAnteilZurueckgesetzt
  6910 "Es wurden keine Buchungen von Privatanteilen gefunden!" name=sPrivAnteilKeineBuchungen
}
