# The sales statistics of posted documents. Field numbers follow the
# company files' layout (table x 128 + field; a vector takes one number per
# element).

dictionary part=1 {

    # Sales per customer, order, date and article, kept by posting: amounts
    # in the statistics currency and in the document's own. The mail merge
    # reads which customer bought which article on which day.
    table *AbfStat 131 {
        field ABFStatKundenNr text[9] mask="$L[8]$SU" caption="Kunde"
        field ABFStatDatum date mask="$FD" caption="Datum"
        field ABFStatArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field ABFStatVertreterNr text[9] mask="$L[8]" caption="Vertreter"
        field ABFStatAuftragId long caption="lfdNr Auftrag"
        field ABFStatAuftragNr text[8] mask="$L[7]" caption="Auftrags-Nr."
        field ABFStatKdGrp long caption="Kundengruppe"
        field ABFStatAGR text[5] mask="$L[4]" caption="AGR"
        field ABFStatMenge currency mask="$FC$K[4]" caption="Menge"
        field ABFStatUmsatz currency mask="$F#$K[2]" caption="Umsatz"
        field ABFStatRoherloes currency mask="$F#$K[2]" caption="Roherlös"
        field ABFStatDBR currency mask="$F#$K[2]" caption="Deckungsbeitrag"
        field ABFStatProvision currency mask="$F#$K[2]" caption="Provision"
        field ABFStatUmsatzBeleg currency mask="$F#$K[2]" caption="Umsatz (Belegwährung)"
        field ABFStatRoherloesBeleg currency mask="$F#$K[2]" caption="Roherlös (Belegwährung)"
        field ABFStatDBRBeleg currency mask="$F#$K[2]" caption="Deckungsbeitrag (Belegwährung)"
        field ABFStatProvBeleg currency mask="$F#$K[2]" caption="Provision (Belegwährung)"
        field ABFStatEKBeleg currency mask="$F#$K[2]" caption="EK (Belegwährung)"
        field ABFStatEK currency mask="$F#$K[2]" caption="EK"
        field ABFStatRabatt currency mask="$F#$K[2]" caption="Rabatt"
        field ABFStatBelegWaehrungIdx long caption="Belegwährung"
        index ABFStatPrimKey key=0 keyflags=2 caption="Kunde/Auftrag/Datum/Artikel" ABFStatKundenNr ABFStatAuftragId ABFStatDatum ABFStatArtNr
        index ABFStatArtKey key=1 keyflags=1 caption="Artikel" ABFStatArtNr ABFStatDatum
        index ABFStatAGRKey key=2 keyflags=1 caption="AGR" ABFStatAGR ABFStatArtNr ABFStatDatum
        index ABFStatAGRKNrKey key=3 keyflags=1 caption="Kunde/AGR" ABFStatKundenNr ABFStatAGR ABFStatArtNr ABFStatDatum
        index ABFStatKundeKey key=4 keyflags=1 caption="Kunde" ABFStatKundenNr ABFStatDatum
    }
}
