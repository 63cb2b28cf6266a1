# $tKasTrans: cash sales of order processing waiting for the cash book
# (166 bytes). Record 105 of the application definitions and of every
# module library that carries definitions, so each of them compiles this
# file into its own dictionary.

dictionary part=1 {
    record $tKasTrans 105 {
        field AbfKbBelegNr text[21] mask="$L[20]" caption="Belegnr."
        field AbfKbBelegDate date caption="Datum"
        field AbfKbBuchText text[63] mask="$L[62]" caption="Buchungstext"
        field AbfKbEinnahme currency caption="Einnahmen"
        field AbfKbTmpSachKto text[9] caption="SachKto"
        field AbfKbTmpSachKtoBez text[43] caption="SachKtoBez"
        field AbfKbTmpBuchNr ulong caption="BuchNr"
        field AbfKbTmpBuchPer period caption="BuchPer"
        field AbfKbBelegWaehrung long caption="Beleg Währung"
        field AbfKbBuchungGeloescht yesno caption="Löschflag"
        index AbfKbSort key=0 caption="Sort-Schlüssel" AbfKbTmpBuchNr AbfKbTmpBuchPer
    }
}
