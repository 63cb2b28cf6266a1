# The cash-book tables of a company: the lines of every cash book (one row
# per line, keyed by register, period and running number), the split rows of
# a line (its open items and general-ledger amounts, by split id) and the
# voucher types. The cash registers are the company's table *sKassen.
#
# Text sizes count the terminating zero.

dictionary part=1 {
    table $sBelArt 152 {
        field BelArtNummer long key=0 keyflags=2 mask="$L[6]$F%$L[4]$C[#]" caption="Belegart Nr."
        field BelArtBez text[43] mask="$L[42]" caption="Bezeichnung"
        field BelArtBuchText text[63] mask="$L[62]" caption="Buchungstext"
        field BelArtKonto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field BelArtIsEinnahme choice mask="$0$[Ausgabe;Einnahme]" caption="Kassenbewegung"
        field BelArtStArt choice mask="$0$[VSt;USt;Keine]" caption="Steuerart"
        field BelArtStSchl long caption="Steuerschlüssel"
        field BelArtNotiz memo caption="Notiz"
    }
    table $tKasBuch 153 {
        field KbBelegNr text[21] mask="$L[20]" caption="Belegnr."
        field KbBelegDate date caption="Datum"
        field KbBelegArt long caption="Belegart"
        field KbBuchText text[63] mask="$L[62]" caption="Buchungstext"
        field KbEinnahme currency caption="Einnahmen"
        field KbAusgabe currency caption="Ausgaben"
        field KbTmpIsEinnahme yesno caption="IsEinnahme"
        field KbStSchl long caption="St.Schl"
        field KbVerarb char caption="VerarbKz"
        field KbExported yesno caption="IsExported"
        field KbMemo memo caption="MemoNr"
        field KbTmpStSchl long caption="StSchl"
        field KbTmpStProzSatz currency caption="StSatz"
        field KbTmpStBetrag currency caption="StBetrag"
        field KbTmpSachKto text[9] caption="SachKto"
        field KbTmpSachKtoBez text[43] caption="SachKtoBez"
        field KbTmpStArt char caption="Steuerart"
        field KbTmpBuchNr ulong caption="BuchNr"
        field KbTmpKasseNr long caption="KassenNr"
        field KbTmpBuchPer period caption="BuchPer"
        field KbOpKontoNr text[9] caption="OpKontoNr"
        field KbOpNr text[21] caption="OpNr"
        field KbOpSkontobetrag currency caption="OpSkonto"
        field KbOpRefNr text[43] caption="OpRefNr"
        field KbOpKontoNrAlt text[9] caption="KontoNr Alt"
        field KbOpNrAlt text[21] caption="OpNr Alt"
        field KbLfdNr long caption="lfd. KaBuNr"
        field KbSvBuchung yesno caption="IsSVBuchung"
        field KbSplitID long caption="Split-ID"
        field KbBelegWaehrung long caption="Beleg Währung"
        index KbSchluessel1 key=0 keyflags=2 caption="Speicher-Schlüssel" KbTmpKasseNr KbTmpBuchPer KbLfdNr
        index KbSchlRead key=1 keyflags=2 caption="Zavi-Schlüssel" KbTmpKasseNr KbTmpBuchPer KbLfdNr
        index kbSort key=2 keyflags=1 caption="Sort-Schlüssel" KbTmpKasseNr KbTmpBuchPer KbBelegDate KbBelegNr
    }
    table $tKasSplit 154 {
        field KbSSplitID long caption="Split-ID"
        field KbSKonto text[9] caption="Konto"
        field KbSOPNr text[41] caption="OP Nummer"
        field KbSOPRefNr text[43] caption="OP-Ref. Nummer"
        field KbSBetrag currency caption="Betrag"
        field KbSStBetrag currency caption="Steuerbetrag"
        field KbSStSchl long caption="St. Schlüssel"
        field KbSStSeite char caption="St. Seite"
        field KbSStArt char caption="St. Art"
        field KbSSkto currency caption="Skonto Betr."
        field KbSRg currency caption="OP-Rg.-Betr."
        field KbSRest currency caption="OP-Rest-Betr."
        index KbSSplitIndex key=0 keyflags=1 caption="Split-ID" KbSSplitID
    }
}

# Listed, so that every company holds the tables (the ledger's closing and
# its cash-book view read tKasBuch).
tablelist KASSELIB {
    table $sBelArt 152
    table $tKasBuch 153
    table $tKasSplit 154
}
