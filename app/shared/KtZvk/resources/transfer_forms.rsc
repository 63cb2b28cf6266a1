# The printed transfer and debit forms of Germany and Austria: the records
# their forms print, one single payment per block.

dictionary part=5 {
    # Überweisung (D)
    record 5016 204 {
        field fUDAuftraggeber text[38] mask="$L[37]" caption="Auftraggeber"
        field fUDAgKonto text[41] mask="$L[40]" caption="Auftraggeber Konto"
        field fUDAgBlz text[19] mask="$L[18]" caption="Auftraggeber BLZ"
        field fUDAgBank text[42] mask="$L[41]" caption="Auftraggeber Bank"
        field fUDEmpfaenger text[38] mask="$L[37]" caption="Empfänger"
        field fUDEmpfKonto text[41] mask="$L[40]" caption="Empfänger Konto"
        field fUDEmpfBlz text[19] mask="$L[18]" caption="Empfänger BLZ"
        field fUDEmpfBank text[42] mask="$L[41]" caption="Empfänger Bank"
        field fUDDatum text[21] mask="$L[20]" caption="Datum"
        field fUDBetrag text[33] mask="$L[32]" caption="Betrag"
        field fUDBetrag2 text[33] mask="$L[32]" caption="Betrag (Wiederholung)"
        field fUDWKennz text[5] mask="$L[4]" caption="Währung"
        field fUDVerwZweck1 text[56] mask="$L[55]" caption="Verwendungszweck 1"
        field fUDVerwZweck2 text[56] mask="$L[55]" caption="Verwendungszweck 2"
    }
    # Überweisung (AU)
    record 5017 205 {
        field fUAAuftraggeber text[38] mask="$L[37]" caption="Auftraggeber"
        field fUAAgKonto text[41] mask="$L[40]" caption="Auftraggeber Konto"
        field fUAAgBlz text[19] mask="$L[18]" caption="Auftraggeber BLZ"
        field fUAAgBank text[42] mask="$L[41]" caption="Auftraggeber Bank"
        field fUAEmpfaenger text[38] mask="$L[37]" caption="Empfänger"
        field fUAEmpfKonto text[41] mask="$L[40]" caption="Empfänger Konto"
        field fUAEmpfBlz text[19] mask="$L[18]" caption="Empfänger BLZ"
        field fUAEmpfBank text[42] mask="$L[41]" caption="Empfänger Bank"
        field fUADatum text[21] mask="$L[20]" caption="Datum"
        field fUABetrag text[33] mask="$L[32]" caption="Betrag"
        field fUAVerwZweck1 text[12] mask="$L[11]" caption="Verwendungszweck 1"
        field fUAVerwZweck2 text[12] mask="$L[11]" caption="Verwendungszweck 2"
        field fUAVerwZweck3 text[12] mask="$L[11]" caption="Verwendungszweck 3"
        field fUAVerwZweck4 text[12] mask="$L[11]" caption="Verwendungszweck 4"
        field fUAVerwZweck5 text[12] mask="$L[11]" caption="Verwendungszweck 5"
        field fUAVerwZweck6 text[12] mask="$L[11]" caption="Verwendungszweck 6"
    }
    # Lastschrift (D)
    record 5018 206 {
        field fLDAuftraggeber text[38] mask="$L[37]" caption="Zahlungsempfänger"
        field fLDAgKonto text[21] mask="$L[20]" caption="Zahlungsempfänger Konto"
        field fLDAgBlz text[19] mask="$L[18]" caption="Zahlungsempfänger BLZ"
        field fLDAgBank text[38] mask="$L[37]" caption="Zahlungsempfänger Bank"
        field fLDZpf text[38] mask="$L[37]" caption="Zahlungspflichtiger"
        field fLDZpfKonto text[21] mask="$L[20]" caption="Zahlungspflichtiger Konto"
        field fLDZpfBlz text[19] mask="$L[18]" caption="Zahlungspflichtiger BLZ"
        field fLDZpfBank text[38] mask="$L[37]" caption="Zahlungspflichtiger Bank"
        field fLDDatum text[21] mask="$L[20]" caption="Datum"
        field fLDBetrag text[33] mask="$L[32]" caption="Betrag"
        field fLDBetrag2 text[33] mask="$L[32]" caption="Betrag (Wiederholung)"
        field fLDVerwZweck1 text[56] mask="$L[55]" caption="Verwendungszweck 1"
        field fLDVerwZweck2 text[56] mask="$L[55]" caption="Verwendungszweck 2"
        field fLDWaehrungCode text[5] mask="$L[4]" caption="Währung"
    }
    # Lastschrift (AU)
    record 5019 207 {
        field fLAAuftraggeber text[38] mask="$L[37]" caption="Zahlungsempfänger"
        field fLAAgKonto text[21] mask="$L[20]" caption="Zahlungsempfänger Konto"
        field fLAAgBlz text[19] mask="$L[18]" caption="Zahlungsempfänger BLZ"
        field fLAAgBank text[38] mask="$L[37]" caption="Zahlungsempfänger Bank"
        field fLAZpf text[38] mask="$L[37]" caption="Zahlungspflichtiger"
        field fLAZpfKonto text[21] mask="$L[20]" caption="Zahlungspflichtiger Konto"
        field fLAZpfBlz text[19] mask="$L[18]" caption="Zahlungspflichtiger BLZ"
        field fLAZpfBank text[38] mask="$L[37]" caption="Zahlungspflichtiger Bank"
        field fLADatum text[21] mask="$L[20]" caption="Datum"
        field fLABetrag text[33] mask="$L[32]" caption="Betrag"
        field fLAVerwZweck1 text[12] mask="$L[11]" caption="Verwendungszweck 1"
        field fLAVerwZweck2 text[12] mask="$L[11]" caption="Verwendungszweck 2"
        field fLAVerwZweck3 text[12] mask="$L[11]" caption="Verwendungszweck 3"
        field fLAVerwZweck4 text[12] mask="$L[11]" caption="Verwendungszweck 4"
        field fLAVerwZweck5 text[12] mask="$L[11]" caption="Verwendungszweck 5"
        field fLAVerwZweck6 text[12] mask="$L[11]" caption="Verwendungszweck 6"
        field fLAVerwZweck7 text[12] mask="$L[11]" caption="Verwendungszweck 7"
        field fLAVerwZweck8 text[12] mask="$L[11]" caption="Verwendungszweck 8"
    }
}
