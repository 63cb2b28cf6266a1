# The selection the purchasing report dialogs share: one row of their
# from-to table ("von" and "bis" are its two rows), whose columns each
# dialog chooses among these fields.
#
# Table numbers of this dictionary: 202 the selection rows (5004).

strings {
  14470 "von" name=sSelVon
  14471 "bis" name=sSelBis
}

dictionary part=17 {
    record 5004 202 {
        field BBBereich text[5] mask="$L[4]" caption="Bereich"
        field BBLiefGrp long mask="$L[6]$F%" caption="Lieferantengruppe"
        field BBLiefNr text[9] mask="$L[8]$SU" caption="Lieferant"
        field BBAGR text[5] mask="$L[4]$SU" caption="Artikelgruppe"
        field BBArtNr text[22] mask="$L[21]" caption="ArtikelNummer"
        field BBErloesGruppe long mask="$L[6]$F%" caption="Erlösgruppe"
        field BBLagerort long mask="$L[6]$F%" caption="Lagerort"
    }
}
