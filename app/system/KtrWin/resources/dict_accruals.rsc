# The monthly depreciation accruals of a company (73): one row per fiscal
# year with the numbers of its accrual postings and of their reversal.

dictionary part=1 {

    table *AbgrBuch 73 {
        field AbgrBuchJahr long key=0 keyflags=2 caption="Jahr"
        # Element p - 1: the accrual posting of period p, 0 for none.
        field AbgrBuchNr ulong[13] caption="Abgrenzungsbuchung"
        field AbgrBuchNrStorno ulong caption="Stornobuchung"
    }
}
