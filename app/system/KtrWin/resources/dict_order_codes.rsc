# Code tables of order processing kept in the company file: the discount
# groups of a supplier (*ABFRabat, 112) and the learned units of measure and
# article groups of the order-processing combo boxes (*ABFMe, 110).

dictionary part=1 {
    table *ABFMe 110 {
        # 1 unit of measure, 2 article group.
        field ABFMeType long caption="Art"
        field ABFMeBezeichnung text[7] mask="$L[6]" caption="Bezeichnung"
        index ABFMeKey key=0 keyflags=2 caption="Art/Bezeichnung" ABFMeType ABFMeBezeichnung
    }

    table *ABFRabat 112 {
        field RGrNr text[6] mask="$L[5]" caption="Nummer"
        field RGrLieferant text[9] mask="$L[8]$SU" caption="Lieferant"
        field RGrName text[41] mask="$L[40]" caption="Bezeichnung"
        field RGrSatz currency mask="$F!$W[0;100]" caption="Rabattsatz"
        index RGrKeyNr key=0 keyflags=2 caption="Lieferant/Nummer" RGrLieferant RGrNr
    }
}
