# The correspondence of the person accounts (*sperskor, table 83): one row
# per letter, document, mailing or message recorded for an account. A row
# points to its source (a file, or the number of a record in another
# table); it never holds the content.
# Field numbers follow the company files' layout (table x 128 + field).

dictionary part=1 {
    table *sperskor 83 {
        field PersKorrLfdNr serial mask="$L[6]$F%" caption="lfd.Nr."
        field PersKorrNummer text[9] mask="$L[8]$SU$FK$L[7]$C[DKMA#]$PK$SB" caption="Konto"
        field PersKorrDatum date caption="Datum"
        field PersKorrKurzbez text[42] mask="$L[41]" caption="Kurzbezeichnung"
        field PersKorrPath text[251] mask="$L[250]" caption="Pfad"
        field PersKorrQuelle long caption="Quelle"
        # A number of another table's row, never assigned by this table.
        field PersKorrFremdDokNr long caption="Dokument"
        field PersKorrProjekt text[7] mask="$L[6]" caption="Projekt"
        index PersKorrDate key=0 keyflags=2 caption="Datum" PersKorrDatum PersKorrLfdNr
        index PersKorrFind key=1 keyflags=1 caption="Pfad" PersKorrPath PersKorrNummer
        index PersKorrDokument key=2 keyflags=1 caption="Dokument" PersKorrFremdDokNr PersKorrNummer
    }
}
