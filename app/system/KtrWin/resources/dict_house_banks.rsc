# The house banks of a company (*sHBank, table 78): the company's own bank
# accounts with their ledger accounts and agreed payment types.
# Field numbers follow the company files' layout (table x 128 + field).

dictionary part=1 {

    table *sHBank 78 {
        field hbNummer long key=0 keyflags=2 mask="$L[4]$F%$W[1;9999]" caption="Nummer"
        field hbKurzbez text[42] mask="$L[41]" caption="Kurzbezeichnung"
        field hbFibuKto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Bankkonto"
        field hbGeldtransitKto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Geldtransitkonto"
        field hbScheckKreditor text[9] mask="$L[8]$SU" caption="Scheckkreditor"
        field hbBankKonto text[41] mask="$L[40]" caption="Kontonummer"
        field hbBankleitzahl text[16] mask="$L[15]" caption="Bankleitzahl"
        field hbBankBezeichnung text[42] mask="$L[41]" caption="Institut"
        field hbBADNr text[12] mask="$L[11]" caption="BAD-Nummer"
        field hbBESRNr text[12] mask="$L[11]" caption="BESR-Nummer"
        field hbName text[41] mask="$L[40]" caption="Name"
        field hbStrasse text[41] mask="$L[40]" caption="Straße"
        field hbOrt text[41] mask="$L[40]" caption="Ort"
        # Agreed payment types: bit (type - 1).
        field HBZArten long caption="Zahlungsarten"
        field HBAZVon date caption="Auszüge ab"
        field HBWhrgNr long caption="Währung"
        field HBDispo currency caption="Dispositionskredit"
        field hbEdifactKennung text[31] mask="$L[30]" caption="EDIFACT-Kennung"
        field hbIBAN text[35] mask="$L[34]" caption="IBAN"
        field hbBIC text[12] mask="$L[11]" caption="BIC"
        index hbKurz key=1 keyflags=1 caption="Kurzbezeichnung" hbKurzbez hbNummer
    }
}
