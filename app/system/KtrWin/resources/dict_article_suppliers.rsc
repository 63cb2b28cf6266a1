# The articles a supplier delivers (*ArtLief, table 116): per article and
# supplier account ("K" and six digits) the supplier's order number, the
# purchase price, the minimum order quantity, the discount and the
# non-ferrous metal calculation of the four metals of the order-processing
# constants. Field numbers follow the company files' layout (table x 128 +
# field).

dictionary part=1 {

    table *ArtLief 116 {
        field ArtLiefArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field ArtLiefLiefNr text[9] mask="$L[8]$SU" caption="Lieferant"
        field ArtLiefBestellNr text[22] mask="$L[21]" caption="Bestellnummer"
        field ArtBestellMinimum currency caption="Mindestbestellmenge"
        # The minimum order quantity as entered; its value is ArtBestellMinimum.
        field ArtBestellMinStr text[16] mask="$SN$FC$K[2]$L[8]" caption="Mindestmenge"
        field ArtGebinde currency caption="Gebinde"
        field ArtBestEinheit text[7] mask="$L[6]" caption="Bestelleinheit"
        field ArtBestFaktor currency mask="$FC$K[3]" caption="Faktor"
        field ArtLiefEKPreis currency mask="$FC$K[2]" caption="EK-Preis"
        field ArtEKDatum date caption="Preisdatum"
        field ArtLiefRabatt currency mask="$F!$W[0;100]" caption="Rabatt %"
        field ArtRabattGrp text[6] mask="$L[5]" caption="Rabattgruppe"
        field ArtRabattArt choice mask="$0$[Nettopreis;Listenpreis;Bruttopreis]" caption="Rabattart"
        field ArtEKEffPreis currency mask="$FC$K[2]" caption="EK-Effektivpreis"
        field ArtLiefImportArt long caption="Importart"
        field ArtLiefEANNr text[21] mask="$L[20]" caption="EAN-Nummer"
        field ArtLiefGrossArtNr text[22] mask="$L[21]" caption="Großhändler-Artikelnummer"
        field ArtLiefHerstArtNr text[22] mask="$L[21]" caption="Hersteller-Artikelnummer"
        # Non-ferrous metal calculation, one element per metal 1-4.
        field ArtLiefNEBasis currency[4] mask="$FC$K[2]" caption="NE-Basis"
        field ArtLiefNEZuschlArt choice[4] mask="$0$[Prozent;Betrag]" caption="Zuschlagsart"
        field ArtLiefNEZuschl currency[4] mask="$FC$K[2]" caption="Zuschlag"
        field ArtLiefNESprungGr currency[4] mask="$FC$K[2]" caption="Sprunggröße"
        field ArtLiefNESprungBer choice[4] mask="$0$[angef. Sprung;vollendeter Sprung]" caption="Sprungberechnung"
        field ArtLiefNEGutschrift currency[4] mask="$FC$K[2]" caption="Gutschrift"
        index ArtLiefArtDatumLief key=0 keyflags=1 caption="Artikel/Datum/Lieferant" \
            ArtLiefArtNr ArtEKDatum ArtLiefLiefNr
        index ArtLiefArtLief key=1 keyflags=2 caption="Artikel/Lieferant" ArtLiefArtNr ArtLiefLiefNr
        index ArtLiefLiefArt key=2 keyflags=2 caption="Lieferant/Artikel" ArtLiefLiefNr ArtLiefArtNr
        index ArtLiefLiefBestNr key=3 keyflags=1 caption="Lieferant/Bestellnummer" ArtLiefLiefNr ArtLiefBestellNr
        index ArtLiefArtEffPreis key=4 keyflags=1 caption="Artikel/Effektivpreis" ArtLiefArtNr ArtEKEffPreis
        index ArtLiefLiefEAN key=5 keyflags=1 caption="Lieferant/EAN" ArtLiefLiefNr ArtLiefEANNr
        index ArtLiefLiefGross key=6 keyflags=1 caption="Lieferant/Großhändler-Nr." ArtLiefLiefNr ArtLiefGrossArtNr
        index ArtLiefLiefHerst key=7 keyflags=1 caption="Lieferant/Hersteller-Nr." ArtLiefLiefNr ArtLiefHerstArtNr
    }
}
