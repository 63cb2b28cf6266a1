# The documents of purchasing (price inquiries, purchase orders, goods
# receipts) with their positions, and the purchase statistics that posting a
# goods receipt writes. Field numbers follow the company files' layout
# (table x 128 + field; a vector takes one number per element).
#
# The document id is the only running number of the documents. The fields
# that refer to a document, a position or a statistics row (BestPosDocId,
# BestPosBestDocId, BestPosBestStatNr) are plain numbers, so that storing a
# position never draws a number for them. A document number is unique
# within its kind only, and goods receipts taken from one purchase order
# share the order's number: the keys over the number admit repeats.

dictionary part=1 {

    # One row per purchasing document: kind 0 purchase order, 1 goods
    # receipt, 4 price inquiry (2 and 3, the inventory kinds, are never
    # stored here).
    table *BestDok 139 {
        field BestDocID serial key=0 keyflags=2 mask="$L[11]$F%" caption="lfd.Nr."
        field BestDocUsageCount byte mask="$L[1]" caption="UsageCount"
        field BestDocType choice mask="$0$[Bestellung;Wareneingang;Inventur;Inventurseite;Preisanfrage]" caption="Vorgangsart"
        field BestDocErfNr text[8] mask="$L[7]" caption="Bestellung"
        field BestDocAuftragNr text[8] mask="$L[7]$SB" caption="AuftragsNr"
        field BestDocProjektNr text[7] mask="$L[6]$SU$C[#]$L[6]$SB" caption="Projekt"
        field BestDocDatum date mask="$FD" caption="Datum"
        field BestDocLSNr text[21] mask="$L[20]" caption="Lieferschein"
        field BestDocOPNr text[21] mask="$L[20]" caption="OP-Nr"
        field BestDocLiefNr text[9] mask="$L[8]$SU$FK$L[7]$C[K#]$PK$SB" caption="Lieferant"
        field BestDocKurzbez text[42] mask="$ST" caption="Kurzbez."
        field BestDocName1 text[42] mask="$L[41]" caption="Name"
        field BestDocName2 text[42] mask="$L[41]" caption="Name 2"
        field BestDocStrasse text[42] mask="$L[41]" caption="Postanschrift"
        field BestDocLandPlz text[12] mask="$L[11]" caption="Land/PLZ"
        field BESTDOCLAENDERCODE long mask="$L[6]$F%" caption="Ländercode"
        field BestDocOrt text[36] mask="$L[35]" caption="Ort"
        field BestDocAnrede text[82] mask="$L[81]" caption="Anrede"
        field BestDocAnsprech text[41] mask="$L[40]" caption="Ansprechpartner"
        field BestDocZuHaenden text[82] mask="$L[81]" caption="zu Händen"
        field BestDocTelefon text[24] mask="$L[23]" caption="Telefon"
        field BestDocTelefax text[24] mask="$L[23]" caption="Telefax"
        field BestDocNotiz memo caption="Notiz"
        field BestDocUStArt long caption="USt-Schlüssel"
        field BestDocOptInclusive yesno caption="Positionen incl. USt."
        field BestDocUStIDNr text[17] mask="$L[16]" caption="USt.-ID"
        field BestDocKdNr text[22] mask="$L[21]" caption="Kundennr"
        field BestDocZKD long caption="Zahlungskonditionen"
        field BestDocSktTage1 long mask="$L[6]$F%" caption="Skonto-Tage 1"
        field BestDocSktSatz1 currency mask="$FC$SR$FC$W[0;100]" caption="Skonto-Satz 1"
        field BestDocSktTage2 long mask="$L[6]$F%" caption="Skonto-Tage 2"
        field BestDocSktSatz2 currency mask="$FC$SR$FC$W[0;100]" caption="Skonto-Satz 2"
        field BestDocSktTage3 long mask="$L[6]$F%" caption="Netto-Tage"
        field BestDocRSumme currency mask="$FC$SR$F$" caption="Summe vor Rabatt"
        field BestDocRabattSatz currency mask="$FC$SR$FC$W[0;100]" caption="Endrabatt(%)"
        field BestDocRabatt currency mask="$SR$F$" caption="End-Rabatt"
        field BestDocNetto currency mask="$SR$F$" caption="Nettobetrag"
        field BestDocSteuer currency mask="$SR$F$" caption="Steuer"
        field BestDocSumme currency mask="$SR$F$" caption="Endbetrag"
        # Ten tax buckets: key (-1 free, the buckets in use first), rate,
        # net, tax and gross amount.
        field BestDocUStIdxArray long[10] caption="Steuersatz-Index"
        field BestDocUStArray currency[10] mask="$SR$FC$W[0;100]" caption="Steuersätze"
        field BestDocNettoArray currency[10] mask="$SR$F$" caption="Netto-Beträge"
        field BestDocSteuerArray currency[10] mask="$SR$F$" caption="Steuer-Beträge"
        field BestDocBruttoArray currency[10] mask="$SR$F$" caption="Brutto-Beträge"
        field BestDocPosCount long mask="$L[6]$F%" caption="Positionen"
        field BestDocAenderDatum date caption="Letzte Änderung"
        field BestDocOptGedruckt yesno caption="gedruckt"
        field BestDocOptGebucht yesno caption="gebucht"
        field BestDocOptGeliefert yesno caption="geliefert"
        field BestDocOptWEGedruckt yesno caption="WEGedruckt"
        field BestDocBuchungsNr ulong mask="$L[11]$FU%" caption="Buchungsnr"
        field BestDocBuchPeriode period mask="$FP" caption="in Periode"
        field BestDocLiefDatum date mask="$FD" caption="Lieferdatum"
        field BestDocLiefKW week mask="$FQ$SS" caption="Lieferwoche"
        field BestDocOptMitLangtext yesno caption="Mit Langtexten drucken"
        field BestDocBetreff1 text[42] mask="$L[41]" caption="Betreff1"
        field BestDocBetreff2 text[42] mask="$L[41]" caption="Betreff2"
        field BestDocKopf memo caption="Kopftext Vorgang"
        field BestDocSchluss memo caption="Schlußtext Vorgang"
        field BestDocProjName text[41] mask="$L[40]" caption="Bezeichnung"
        field BestDocWaehrungIdx long caption="Belegwährung"
        index BestDocLiefKey key=1 keyflags=1 caption="Lieferant" BestDocLiefNr BestDocErfNr BestDocType
        index BestDocNameKey key=2 keyflags=1 caption="Kurzbez." BestDocKurzbez BestDocErfNr BestDocType
        index BestDocDatumKey key=3 keyflags=1 caption="Datum" BestDocLiefDatum BestDocLiefNr BestDocErfNr BestDocType
        index BestDocLSNrKey key=4 keyflags=1 caption="Lieferschein" BestDocLSNr BestDocLiefNr BestDocErfNr
        index BestDocErfNrKey key=5 keyflags=1 caption="Bestellung" BestDocErfNr BestDocType
    }

    # One row per position of a purchasing document. In a goods receipt
    # taken from a purchase order, BestPosBestDocId names the order and
    # BestPosId is the order position's id.
    table *BestPos 140 {
        field BestPosId long mask="$L[6]$F%" caption="lfdNr"
        field BestPosDocId long mask="$L[11]$F%" caption="lfdDokNr"
        field BestPosBestDocId long mask="$L[11]$F%" caption="lfdBestDocId"
        field BestPosSortId long mask="$L[6]$F%" caption="Sortierung"
        field BestPosType choice mask="$0$[N - Normalposition;T - Textposition;W - Seitenwechsel;M - manuelle Position]" caption="Typ"
        field BestPosNr text[8] mask="$L[7]" caption="Position"
        field BestPosBestNr text[22] mask="$L[21]$SB" caption="Bestellnr"
        field BestPosArtNr text[22] mask="$L[21]$SB" caption="Artikelnr"
        field BestPosName1 text[44] mask="$L[43]" caption="Bezeichnung"
        field BestPosName2 text[44] mask="$L[43]" caption="Name 2"
        field BestPosText memo caption="Text"
        field BestPosEinheit text[7] mask="$L[6]" caption="Einheit"
        field BestPosNKS long mask="$L[6]$F%" caption="NKS"
        field BestPosPreisEinheit long caption="Preiseinheit"
        field BestPosMengeStr text[16] mask="$L[15]$SR" caption="Menge"
        field BestPosMenge currency mask="$FC$SR" caption="Menge"
        field BestPosAusstand currency mask="$SR" caption="Ausstand"
        field BestPosEPreis currency mask="$FC$SR$F$" caption="Einzelpreis"
        field BestPosGPreis currency mask="$FC$SR$F$" caption="Gesamtpreis"
        field BestPosErlGrp long caption="Erlösgruppe"
        field BestPosUStArt long caption="USt-Art"
        field BestPosUStIdx long caption="USt-Satz"
        field BestPosUStSatz currency mask="$FC$SR$FC$W[0;100]" caption="Steuersatz"
        field BestPosRabattSatz currency mask="$FC$SR$FZC$W[0;100]" caption="Rabattsatz"
        field BestPosArtOption options mask="$0$[mit L&agerführung;&rabattfähig;&provisionierbar]" caption="ArtOption"
        field BestPosBuchNetto currency mask="$FC" caption="Buchungsbetrag"
        field BestPosBuchSteuer currency mask="$FC" caption="Steuer"
        field BestPosBestStatNr long mask="$L[11]$F%" caption="BestStatNr"
        index BestPosLfdId key=0 keyflags=2 caption="Positions-ID" BestPosDocId BestPosId
        index BestPosPosNr key=1 keyflags=1 caption="Sortiert" BestPosDocId BestPosSortId
        index BestPosBuchKey key=2 keyflags=1 caption="Buchung" BestPosDocId BestPosErlGrp BestPosUStIdx
    }

    # The purchase statistics: one row per normal or manual position of a
    # posted goods receipt (the position keeps its number in
    # BestPosBestStatNr).
    table *BestStat 141 {
        field BestStatLfdNr serial key=0 keyflags=2 mask="$L[11]$F%" caption="lfd.Nr."
        field BestStatLSNr text[21] mask="$L[20]" caption="Lieferschein"
        field BestStatDocId long mask="$L[11]$F%" caption="Vorgang"
        field BestStatErfNr text[8] mask="$L[7]" caption="Bestellung"
        field BestStatDatum date mask="$FD" caption="Datum"
        field BestStatLiefNr text[9] mask="$L[8]" caption="Lieferant"
        field BestStatArtNr text[22] mask="$L[21]" caption="Artikelnr"
        field BestStatBestNr text[22] mask="$L[21]" caption="Bestellnr"
        field BestStatMenge currency mask="$FC$SR" caption="Menge"
        field BestStatUmsatz currency mask="$FC$SR$F$" caption="Umsatz"
        field BestStatRabattSatz currency mask="$FC$SR$FC$W[0;100]" caption="Rabattsatz"
        field BestStatUmsatzBeleg currency mask="$FC$SR$F$" caption="Umsatz (Belegwährung)"
        index BestStatAuskunftKey key=1 keyflags=1 caption="Auskunft" BestStatLiefNr BestStatArtNr BestStatDatum
        index BestStatDocKey key=2 keyflags=1 caption="Vorgang" BestStatDocId BestStatLfdNr
    }
}
