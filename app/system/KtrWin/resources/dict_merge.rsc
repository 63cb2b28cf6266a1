# The sales statistics of order processing (*AbfStat, table 131) as far as
# the mail merge reads it: which customer bought which article on which day.
# Field numbers follow the company files' layout (table x 128 + field).

dictionary part=1 {
    table *AbfStat 131 {
        field ABFStatKundenNr text[9] mask="$L[8]$SU" caption="Kunde"
        field ABFStatDatum date caption="Datum"
        field ABFStatArtNr text[21] mask="$L[20]" caption="Artikelnummer"
        index ABFStatPrimKey key=0 keyflags=1 caption="Kunde" ABFStatKundenNr ABFStatDatum ABFStatArtNr
        index ABFStatArtikel key=1 keyflags=1 caption="Artikel" ABFStatArtNr ABFStatDatum
    }
}
