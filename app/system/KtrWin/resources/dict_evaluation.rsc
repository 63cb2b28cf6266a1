# Side tables of the general-ledger accounts and the balances: selection
# codes (86), evaluation texts (87), VAT-return positions (88) and the
# balances of every account per year (91; its vectors run on into the
# numbers of table 92).
#
# Text sizes count the terminating zero. Key flags: 2 a unique key, 1 a key
# whose values may repeat.

dictionary part=1 {

    # Selection codes: the nodes a ledger account can be selected by.
    table *sKzBaum 86 {
        field SelKzBaumCode text[9] key=0 keyflags=2 mask="$L[8]$SU" caption="Code"
        field SelKzBaumName text[62] mask="$L[61]" caption="Bezeichnung"
    }

    # Evaluation texts: the lines of the balance sheet ("B...") and of the
    # profit-and-loss statement ("G...") that accounts are assigned to.
    table *sBilzTxt 87 {
        field BilanzTxtKz text[9] key=0 keyflags=2 mask="$L[8]$SU" caption="Kennzeichen"
        field BilanzTxtPosArt choice \
            mask="$0$[Betragposition;Textposition;Summenposition;Hilfsposition]" caption="Art"
        field BilanzTxtSummenbezug text[9] mask="$L[8]$SU" caption="Summenbezug"
        field BilanzTxtIsVorzeichen yesno caption="VZ"
        field BilanzTxtPosNummer text[12] mask="$L[11]" caption="Position"
        field BilanzTxtFormblock choice \
            mask="$0$[Überschrift;Bereich;Unterbereich;Zeile;Zeile Einrückung 1;Zeile Einrückung 2;Unterbereichsumme;Bereichssumme;Endsumme]" \
            caption="Formularblock"
        field BilanzTxtIsFF choice mask="$0$[Keinen Vorschub;Seitenvorschub;Zeilenvorschub]" caption="Vorschub"
        field BilanzTxtText text[255] mask="$L[254]" caption="Text"
        field PositionImmerDrucken yesno caption="Immer drucken"
        index BilanzTxtSumme key=1 keyflags=1 caption="Summenbezug" BilanzTxtSummenbezug BilanzTxtKz
    }

    # Lines of the VAT pre-return form. The kinds are the letters of
    # "XSZPFTB" (unused, sum, subtotal, position, page break, title,
    # calculation).
    table *sUstVor 88 {
        field UstVorZeile long key=0 keyflags=2 mask="$L[6]$F%" caption="Zeile"
        field UstVorText text[129] mask="$L[128]" caption="Text"
        field UstVorArt char caption="Art"
        field UstVorStArt char caption="St-Art"
        field UstVorNr text[5] mask="$L[4]" caption="Nr."
        field UstVorStNr text[5] mask="$L[4]" caption="St-Nr."
        field UstVorFaktor currency caption="Faktor"
        field UstVorVergleichsKto text[9] mask="$L[8]$SU" caption="Vergleichskonto"
        field UstVorStFaktor currency caption="St-Faktor"
        field UstVorBlockNr long caption="Block"
        field UstVorInfoBlockNr long caption="Infoblock"
    }

    # Balances of one account (ledger "S...", customer "D...", supplier
    # "K...") in one fiscal year; element i of a vector is period i + 1,
    # element 12 the closing period.
    table *bSalden 91 {
        field SaldenKonto text[9] mask="$L[8]$SU" caption="Konto"
        field SaldenJahr long mask="$L[4]$F%" caption="Jahr"
        field SaldenVortrag currency[13] caption="Vortrag"
        field SaldenSoll currency[13] caption="Soll"
        field SaldenHaben currency[13] caption="Haben"
        field SaldenSaldo currency[13] caption="Saldo"
        field SaldenBudget currency[13] caption="Budget"
        field SaldenDruckVortrag currency caption="Druck Vortrag"
        field SaldenDruckSoll currency caption="Druck Soll"
        field SaldenDruckHaben currency caption="Druck Haben"
        field SaldenDruckSaldo currency caption="Druck Saldo"
        field SaldenLetzteSeitenNr ulong[13] caption="Letzte Seite"
        field SaldenLetzteBuchNr ulong[13] caption="Letzte Buchung"
        field SaldenLetztePeriode period caption="Letzte Periode"
        field SaldenHasBuchung yesno caption="Gebucht"
        field DATEVSaldenVortrag currency[13] caption="DATEV Vortrag"
        field DATEVSaldenSoll currency[13] caption="DATEV Soll"
        field DATEVSaldenHaben currency[13] caption="DATEV Haben"
        field DATEVSaldenSaldo currency[13] caption="DATEV Saldo"
        field DATEVSaldenDatum date caption="DATEV Datum"
        index SaldenMainIndex key=0 keyflags=2 caption="Jahressalden" SaldenKonto SaldenJahr
        index SaldenSuchIndex key=1 keyflags=2 caption="Jahr/Konto" SaldenJahr SaldenKonto
        index SaldenDATEVIndex key=2 keyflags=1 caption="DATEV" SaldenKonto DATEVSaldenDatum
    }
}
