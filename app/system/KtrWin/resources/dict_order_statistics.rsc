# The sales statistics of posted documents and the projects whose sums the
# stored documents move. Field numbers follow the company files' layout
# (table x 128 + field; a vector takes one number per element).

dictionary part=1 {

    # One row per project; the sums are in the statistics currency.
    table *ABFProj 124 {
        field ABFProjNr text[7] key=0 keyflags=2 mask="$L[6]$SU$FL$L[6]" caption="Nummer"
        field ABFProjName text[41] mask="$L[40]" caption="Projekt-Bez."
        field ABFProjText memo caption="Beschreibung"
        field ABFProjStart date mask="$FD" caption="Start"
        field ABFProjEnde date caption="Ende"
        field ABFProjKundenNr text[9] mask="$L[8]$SU$FK$L[7]$C[D#]$PD$SB" caption="Kunden-Nr"
        field ABFProjKundeKurzbez text[41] caption="Kurzbez."
        field ABFProjLiefStrasse text[42] mask="$L[41]" caption="Lief.-Adr.: Straße"
        field ABFProjLiefLandPlz text[12] mask="$L[11]$C[#$-_]$SU" caption="Lief.-Adr.: Land/PLZ"
        field ABFProjLiefOrt text[36] mask="$L[35]$SB" caption="Lief.-Adr.: Ort"
        field ABFProjVersand long caption="Versandart"
        field ABFProjBudget currency mask="$FC$SR$F$" caption="Budget"
        field ABFProjBudgetZeit currency mask="$FC$SR$FZC" caption="Budgetzeit"
        field ABFProjBestellt currency mask="$SR$F$" caption="Auftragsvolumen"
        field ABFProjBestellZeit currency mask="$SR$FZC" caption="Auftragszeit"
        field ABFProjGeliefert currency mask="$SR$F$" caption="Geliefert"
        field ABFProjBerechnet currency mask="$SR$F$" caption="Berechnet"
        field ABFProjRoherloes currency mask="$SR$F$" caption="Roherlös"
        field ABFProjDBR currency mask="$SR$F$" caption="Deckungsbeitrag"
        field ABFProjLohnSatz currency[3] mask="$FC$SR$FC" caption="Lohnfaktoren"
        field ABFProjMaterial currency mask="$SR$F$" caption="Material"
        field ABFProjZeit currency mask="$SR$FZC" caption="Arbeitszeit"
        field ABFProjSonst currency mask="$SR$F$" caption="Sonstige"
        field ABFProjNEAnteil currency mask="$SR$F$" caption="NE-Anteil"
        field ABFProjAconto currency mask="$SR$F$" caption="Akontozahlungen"
        field ABFProjRappKosten currency mask="$SR$F$" caption="Kosten (Rapport)"
        field ABFProjRappZeit currency mask="$SR$FZC" caption="Zeit (Rapport)"
        field ABFProjWaehrungIdx long mask="$L[6]$F%" caption="Währung"
        index ABFProjKdNrKey key=1 keyflags=1 caption="Kunde" ABFProjKundenNr ABFProjStart
        index ABFProjKdKey key=2 keyflags=1 caption="Kurzbez." ABFProjKundeKurzbez ABFProjStart
        index ABFProjDatumKey key=3 keyflags=1 caption="Start" ABFProjStart ABFProjKundenNr
    }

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
