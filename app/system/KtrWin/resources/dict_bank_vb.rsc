# The bank connections of the person accounts (*sBankVb, table 79).
# Field numbers follow the company files' layout (table x 128 + field).

dictionary part=1 {

    # One bank connection of a person account ("D...", "K...", ...). The
    # number is unique over the table; the account's active connection
    # holds it. The account number is a classic account number or an IBAN.
    table *sBankVb 79 {
        field BVIndex long key=0 keyflags=2 mask="$L[8]$F%" caption="Nummer"
        field BVPersKto text[9] mask="$L[8]$SU" caption="Konto"
        field BVBLZ text[16] mask="$L[15]" caption="BLZ"
        field BVBankKonto text[41] mask="$L[40]$SU" caption="Konto Nr."
        field BVBankName text[42] mask="$L[41]" caption="Institut"
        index BVKey key=1 keyflags=1 caption="Konto" BVPersKto BVBLZ BVBankKonto
    }
}
