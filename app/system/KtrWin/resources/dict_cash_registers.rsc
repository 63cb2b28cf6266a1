# The cash registers of a company (93): each keeps its own cash book with
# its own general-ledger cash account, opening balance and currency.
#
# Text sizes count the terminating zero.

dictionary part=1 {

    table *sKassen 93 {
        field KasseNummer long key=0 keyflags=2 caption="Kassennummer"
        field KasseBez text[26] mask="$L[25]" caption="Bezeichnung"
        field KasseIsAuto yesno caption="Autom. FIBU-Übergabe"
        field KasseKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Kontonummer"
        field KasseEroeffDatum date caption="Eröffnungsdatum"
        field KasseEroeffBestand currency caption="Eröffnungsbestand"
        field KasseGedrBis period caption="Gedruckt bis"
        field KasseLetzteBuchPer period caption="Letzte Buchung in"
        field KasseNotiz memo caption="Notiz"
        field KasseLastPageNr ulong caption="Letzte Seitennummer"
        field KasseDarfNegativSein yesno caption="Warnung beim negativen Bestand aus"
        field bKasseOffen yesno caption="bKasseOffen"
        field KasseWaehrung long caption="Währung"
    }
}
