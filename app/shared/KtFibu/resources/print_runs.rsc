# The run tables of Austrian companies: the final journal copies every
# printed posting header and line into EABPBuchJournal, the final account
# sheets every printed sheet line into EABPKtoBlatt. The extended-retention
# export reads them; resetting the final prints deletes their periods.

dictionary part=7 {
    # One row per printed posting header (its main row, line fields empty)
    # and one per printed line, in print order.
    table $EABPBuchJournal 225 {
        field EABPBJLfn serial key=0 keyflags=2 caption="Lfd.Nr"
        field EABPBJBuchJournalBuchNr ulong caption="Journalnummer"
        field EABPBJBuchDatum date caption="Buchungsdatum"
        field EABPBJBuchPeriode period caption="Periode"
        field EABPBJBuchKonto text[9] mask="$L[8]$SU" caption="Konto"
        field EABPBJBuchBelegNr text[21] mask="$L[20]" caption="Belegnummer"
        field EABPBJBuchBelegDatum date caption="Belegdatum"
        field EABPBJBuchBuchungsText text[255] mask="$L[254]" caption="Buchungstext"
        field EABPBJBuchBelegBrutto currency caption="Belegbetrag"
        field EABPBJBuchBelegWaehrung text[5] mask="$L[4]" caption="Belegwährung"
        field EABPBJBuchDATEVDatum date caption="DATEV-Datum"
        field EABPBJBSubLfdNr long caption="Zeile"
        field EABPBJBSubKonto text[9] mask="$L[8]$SU" caption="Zeilenkonto"
        field EABPBJBSubGegenKonto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field EABPBJBSubSollBetrag currency caption="Soll"
        field EABPBJBSubHabenBetrag currency caption="Haben"
        field EABPBJBSubStSchl long caption="Steuerschlüssel"
        field EABPBJBSubBelegSoll currency caption="Beleg Soll"
        field EABPBJBSubBelegHaben currency caption="Beleg Haben"
        field EABPBJBSubBelegSteuer currency caption="Beleg Steuer"
        field EABPBJBuchArt text[31] mask="$L[30]" caption="Buchungsart"
        index EABPBJIndex key=1 keyflags=1 caption="Periode" EABPBJBuchPeriode EABPBJBuchJournalBuchNr
    }
    # One row per printed account-sheet line, single or collective.
    table $EABPKtoBlatt 226 {
        field EABPKBLfn serial key=0 keyflags=2 caption="Lfd.Nr"
        field EABPKBKtoKonto text[9] mask="$L[8]$SU" caption="Konto"
        field EABPKBKtoKontoBez text[101] mask="$L[100]" caption="Kontobezeichnung"
        field EABPKBKtoPeriode period caption="Periode"
        field EABPKBKtoBuchungsNr text[13] mask="$L[12]" caption="Buchungsnummer"
        field EABPKBKtoBelegDatum date caption="Belegdatum"
        field EABPKBKtoBelegNr text[21] mask="$L[20]" caption="Belegnummer"
        field EABPKBKtoGegenKonto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field EABPKBKtoStArt char caption="Steuerart"
        field EABPKBKtoStSchl text[4] mask="$L[3]" caption="Steuerschlüssel"
        field EABPKBKtoStSatz text[13] mask="$L[12]" caption="Steuersatz"
        field EABPKBKtoSollBetrag currency caption="Soll"
        field EABPKBKtoHabenBetrag currency caption="Haben"
        field EABPKBKtoWhrgCode text[4] mask="$L[3]" caption="Währung"
        field EABPKBKtoBuchungstext text[255] mask="$L[254]" caption="Buchungstext"
        index EABPKBIndex key=1 keyflags=1 caption="Periode" EABPKBKtoPeriode EABPKBKtoKonto
    }
}

tablelist LEDGER_PRINT_RUNS {
    table $EABPBuchJournal 225
    table $EABPKtoBlatt 226
}

# The question every final print asks once its output was produced; the
# run's changes are committed only on Yes. Filled with the article and the
# name of the print in the genitive.
strings {
  6464 "$c$fWar der Ausdruck %s\n$c$s%s\n$c$ferfolgreich?\n\n$sWarten Sie bitte, bis alle Seiten tatsächlich gedruckt\nwurden, bevor Sie diese Frage bestätigen." name=sDruckErfolgreich
}
