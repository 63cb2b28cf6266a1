# The documents of order processing (offers, orders, delivery notes,
# invoices, credit notes, ...) with their positions and instalments, the
# statistics of the order positions, the print queue, the payments on
# down-payment requests, the journals of posted documents and the direct
# debits of web-shop orders (the projects: dict_order_statistics.rsc).
# Field numbers follow the company files' layout (table x 128 + field; a
# vector takes one number per element). The document id is the only
# running number: the order and document ids of the other rows refer to a
# document and are plain numbers.

dictionary part=1 {

    # One row per document; ABFDocVisType is its kind, ABFDocType its flags.
    table *ABFDok 126 {
        field ABFDocId serial key=0 keyflags=2 caption="lfdNr"
        field ABFDocUsageCount long caption="UsageCount"
        field ABFDocType options mask="$0$[Angebot;Auftrag;Rechnung;Lieferschein;Storno;mit Mengen;ohne OP;extern;Rückrechnung]" caption="Typ"
        field ABFDocVisType choice mask="$0$[Angebot;Auftrag;Lieferschein;Rechnung;Gutschrift;Rechnung+Lief;Stornorechnung;Proformarechnung;Barverkauf;Sammelrechnung;Schlußrechnung;Nachtragsauftrag;Akontoforderung;Rapport]" caption="Vorgangsart"
        field ABFDocErfNr text[8] mask="$L[7]" caption="Erfassungs-Nr."
        field ABFDocAuftragNr text[8] mask="$L[7]" caption="Auftrags-Nr."
        field ABFDocRechnungNr text[8] mask="$L[7]" caption="Rechnungs-Nr."
        field ABFDocAuftragId long caption="lfdNr Auftrag"
        field ABFDocProjektNr text[7] mask="$L[6]" caption="Projekt"
        field ABFDocDatum date caption="Datum"
        field ABFDocAenderDatum date caption="letzte Änderung am"
        field ABFDocNotiz memo caption="Notiz"
        field ABFDocPosCount long caption="Positionen"
        field ABFDocKundenNr text[9] mask="$L[8]" caption="Kunden-Nr."
        field ABFDocKundeKurzbez text[42] mask="$L[41]" caption="Kurzbez."
        field ABFDocAnsprech text[41] mask="$L[40]" caption="Ansprechpartner"
        field ABFDocName1 text[42] mask="$L[41]" caption="Kunde: Name"
        field ABFDocName2 text[42] mask="$L[41]" caption="Kunde: Name 2"
        field ABFDocStrasse text[42] mask="$L[41]" caption="Kunde: Straße"
        field ABFDocLandPlz text[12] mask="$L[11]" caption="Kunde: Land/PLZ"
        field ABFDocTelefon text[24] mask="$L[23]" caption="Telefon"
        field ABFDocTelefax text[24] mask="$L[23]" caption="Telefax"
        field ABFDocOrt text[36] mask="$L[35]" caption="Kunde: Ort"
        field ABFDocAnrede text[82] mask="$L[81]" caption="Anrede"
        field ABFDocZuHaenden text[82] mask="$L[81]" caption="zu Händen"
        field ABFDocAbwRgEmpf text[9] mask="$L[8]" caption="Rchng.-Empf."
        field ABFDocRgEmpfName text[42] mask="$L[41]" caption="Kurzbez. Rg.-Empf."
        field ABFDocUstIdNr text[17] mask="$L[16]" caption="USt.-ID Kunde"
        field ABFDocKdGruppe long caption="Kundengruppe"
        field ABFDocKdUstArt long caption="Kunden-USt.-Art"
        field ABFDocKdAuftrNr text[22] mask="$L[21]" caption="Ihr Auftrag"
        field ABFDocKdAuftrDatum date caption="vom"
        field ABFDocKdLiefNr text[22] mask="$L[21]" caption="Lieferanten-Nr."
        field ABFDocBetreff1 text[42] mask="$L[41]" caption="Betreff"
        field ABFDocBetreff2 text[42] mask="$L[41]" caption="Betreff 2"
        field ABFDocVertreter text[9] mask="$L[8]" caption="Vertreter"
        field ABFDocVertrName text[42] mask="$L[41]" caption="Vertreter-Kurzbez."
        field ABFDocProvKz long caption="Provisionskz."
        field ABFDocLiefStrasse text[42] mask="$L[41]" caption="Lief.-Adr.: Straße"
        field ABFDocLiefLandPlz text[12] mask="$L[11]" caption="Lief.-Adr.: Land/PLZ"
        field ABFDocLiefOrt text[36] mask="$L[35]" caption="Lief.-Adr.: Ort"
        field ABFDocVersand long caption="Versandart"
        field ABFDocTermin date caption="Liefertermin"
        field ABFDocTerminKW week caption="Lieferwoche"
        field ABFDocOptInclusive yesno caption="Positionen incl. USt."
        field ABFDocPreis long caption="Preisbasis"
        field ABFDocPreisFaktor currency caption="Preis-Faktor"
        field ABFDocZeit long caption="Zeitbasis"
        field ABFDocZeitFaktor currency caption="Zeit-Faktor"
        field ABFDocNEAngKurs currency[4] caption="NE-Angebotskurs"
        field ABFDocNEKurs currency[4] caption="NE-Kurs"
        field ABFDocNEAngDatum date caption="NE-Angebotsdatum"
        field ABFDocNEDatum date caption="NE-Kursdatum"
        field ABFDocRabattSatz currency caption="End-Rabatt(%)"
        field ABFDocRabatt currency caption="End-Rabatt"
        field ABFDocSummeNetto currency[10] caption="Summe Netto"
        field ABFDocIndexSteuer long[10] caption="Index Steuer"
        field ABFDocSteuerSatz currency[10] caption="Prozentsatz Steuer"
        field ABFDocSummeSteuer currency[10] caption="Summe Steuer"
        field ABFDocSumme currency caption="Endbetrag"
        field ABFDocSummeVorgabe currency caption="Vorgabe Nettoendbetrag"
        field ABFDocZahlArt long caption="Zahlungsart"
        field ABFDocNetto currency caption="Netto-Endbetrag"
        field ABFDocSteuer currency caption="Steuer"
        field ABFDocRoherloes currency caption="Roherlös"
        field ABFDocDeckBeitrag currency caption="Deckungsbeitrag"
        field ABFDocOptZuschlag yesno caption="Zuschläge verdeckt"
        field ABFDocOptNEDifferenz yesno caption="NE-Differenz ausweisen"
        field ABFDocKopf memo caption="Kopftext Vorgang"
        field ABFDocSchluss memo caption="Schlußtext Vorgang"
        field ABFDocMitDimText yesno caption="Dim.-Text anzeigen"
        field ABFDocMitLangText yesno caption="Langtext anzeigen"
        field ABFDocMitZeit yesno caption="Zeit ausweisen"
        field ABFDocMitNeAnteil yesno caption="NE-Anteil ausweisen"
        field ABFDocStueckliste yesno caption="Stückliste ausweisen"
        field ABFDocDrucktyp choice caption="Druckart"
        field ABFDocOptGedruckt yesno caption="gedruckt"
        field ABFDocOptGebucht yesno caption="gebucht"
        field ABFDocOptFertig yesno caption="fertigsetzbar"
        field ABFDocFertigDatum date caption="fertiggesetzt"
        field ABFDocOptRAGedruckt yesno caption="im RA-Buch gedruckt"
        field ABFDocArchivierung choice caption="Archivierung"
        field ABFDocZKD long caption="Zahlungskond."
        field ABFDocSktTage1 long caption="Skonto Tage 1"
        field ABFDocSktSatz1 currency caption="Skonto Satz 1"
        field ABFDocSktTage2 long caption="Skonto Tage 2"
        field ABFDocSktSatz2 currency caption="Skonto Satz 2"
        field ABFDocSktTage3 long caption="Netto Tage"
        field ABFDocProvision currency caption="Provision"
        field ABFDocBuchungsNr long caption="Buchungsnummer"
        field ABFDocBuchPeriode period caption="in Periode"
        field ABFDocTeilzahlung yesno caption="mit Teilzahlung"
        field ABFDocBuchSumme currency caption="Buchungsbetrag brutto"
        field ABFDocHasAlterPos yesno caption="Alternativ Positionen"
        field ABFDocOPRefNr text[42] mask="$L[41]" caption="OP-Referenz-Nr"
        field ABFDocOptRabatteIntern yesno caption="Feste Rabatte nicht ausweisen"
        field ABFDocOptStaffel yesno caption="mit Staffelrabatten"
        field ABFDocOPAusgleich yesno caption="OP-Sofortausgleich"
        field ABFDocInkasso long caption="Inkassoverfahren"
        field ABFDocKredKte text[18] mask="$L[17]" caption="Kreditkarten Nummer"
        field ABFDocKredDat period caption="Kreditkarten Ablaufdatum"
        field ABFDocLaenderCode long caption="Kunde: Ländercode"
        field ABFDocSchRgErf yesno caption="Erfasst in SchlussRg"
        field ABFDocWaehrungIdx long caption="Belegwährung"
        field ABFDocSchRgLiefMe yesno caption="SchlussRg mit LiefMenge"
        field ABFDocAngErfolg yesno caption="Angebot erfolgreich"
        field ABFDocBuchNrBar long caption="BuchNr Barzahlung"
        field ABFDocBuchNrScheck long caption="BuchNr Scheckzahlung"
        field ABFDocLiefName1 text[42] mask="$L[41]" caption="Lief.-Adr.: Name"
        field ABFDocLiefName2 text[42] mask="$L[41]" caption="Lief.-Adr.: Name 2"
        field ABFDocWebShop yesno caption="aus WebShop"
        field ABFDocBLZ text[16] mask="$L[15]" caption="BLZ aus Order"
        field ABFDocKtrNr text[41] mask="$L[40]" caption="KontoNr aus Order"
        field ABFDocBankName text[42] mask="$L[41]" caption="BankName aus Order"
        index ABFDocErfNrKey key=1 keyflags=1 caption="Erfassungs-Nr." ABFDocType ABFDocErfNr ABFDocDatum
        index ABFDocKundeKey key=2 keyflags=1 caption="Kunde" ABFDocKundenNr ABFDocAuftragNr ABFDocDatum
        index ABFDocKdNameKey key=3 keyflags=1 caption="Kundenname" ABFDocKundeKurzbez ABFDocDatum ABFDocId
        index ABFDocProjKey key=4 keyflags=1 caption="Projekt" ABFDocProjektNr ABFDocAuftragId ABFDocDatum ABFDocId
        # Newest first: walked backwards it gives the documents by ascending
        # date and entry number.
        index ABFDocDatumKey key=5 keyflags=1 caption="Datum" ABFDocDatum:0x40 ABFDocErfNr:0x40 ABFDocId:0x40
        index ABFDocKundeAbwRgEmpfKey key=6 keyflags=1 caption="Kunde/Rchng.-Empf." ABFDocKundenNr ABFDocAbwRgEmpf ABFDocDatum
        index ABFDocProjektAbwRgEmpfKey key=7 keyflags=1 caption="Projekt/Rchng.-Empf." ABFDocProjektNr ABFDocAbwRgEmpf ABFDocDatum
        index ABFDocAbwRgEmpfKey key=8 keyflags=1 caption="Rchng.-Empf." ABFDocAbwRgEmpf ABFDocDatum ABFDocId
        index ABFDocAuftragKey key=9 keyflags=1 caption="Auftrag" ABFDocAuftragId ABFDocId
        index ABFDocErfNrIdKey key=10 keyflags=1 caption="Nummer" ABFDocErfNr ABFDocId
    }

    # One row per position, numbered 1..ABFDocPosCount within its document.
    table *ABFPos 128 {
        field ABFPosDocId long caption="lfdDokNr"
        field ABFPosId long caption="lfdNr"
        field ABFPosAuftragId long caption="lfdDokNr Auftrag"
        field ABFPosAuftrPosId long caption="lfdNr Auftrag"
        field ABFPosSortId long caption="Sortierung"
        field ABFPosType long caption="Typ"
        field ABFPosNr text[11] mask="$L[10]" caption="Pos."
        field ABFPosArtNr text[22] mask="$L[21]" caption="Artikelnr"
        field ABFPosArtGrp text[5] mask="$L[4]" caption="AGR"
        field ABFPosName1 text[44] mask="$L[43]" caption="Bezeichnung"
        field ABFPosName2 text[44] mask="$L[43]" caption="Bezeichnung 2"
        field ABFPosDimText memo caption="Dim.text"
        field ABFPosLangText memo caption="Langtext"
        field ABFPosEinheit text[7] mask="$L[6]" caption="Einheit"
        field ABFPosNKS long caption="NKS"
        field ABFPosMenge currency caption="Menge"
        field ABFPosMengeStr text[16] mask="$L[15]" caption="Menge (Text)"
        field ABFPosPreisEinheit long caption="Preiseinheit-Index"
        field ABFPosEkPreis currency caption="EK"
        field ABFPosVkPreis currency[3] caption="Pauschal-VK"
        field ABFPosVkRabatt currency[3] caption="Pauschal-VK-Rabatt"
        field ABFPosZeit currency[3] caption="Arbeitszeit"
        field ABFPosNEGewicht currency[4] caption="NE-Gewicht"
        field ABFPosNENotierung currency[4] caption="NE-Notierung"
        field ABFPosNEBasisMenge currency[4] caption="NE-Basismenge"
        field ABFPosPreisBasis long caption="Preisbasis"
        field ABFPosPreisFaktor currency caption="Preis-Faktor"
        field ABFPosZeitBasis long caption="Zeitbasis"
        field ABFPosEPreis currency caption="Einzelpreis"
        field ABFPosRabattSatz currency caption="Rabatt"
        field ABFPosGPreis currency caption="Gesamtpreis"
        field ABFPosGPVorgabe currency caption="GPreisVorgabe"
        field ABFPosZuschlMat currency caption="Zuschlag Material"
        field ABFPosZuschlZeit currency caption="Zuschlag Zeit"
        field ABFPosErlGrp long caption="Erlösgruppe"
        field ABFPosUStArt long caption="Artikel-UstArt"
        field ABFPosUStIdx long caption="USt-Schlüssel"
        field ABFPosUStSatz currency caption="USt-Satz"
        field ABFPosProvSatz long caption="Provisionssatz"
        field ABFPosFlag long caption="Zuschlagflags"
        field ABFPosArtOption options mask="$[mit L&agerführung;&rabattfähig;&provisionierbar]" caption="Optionen"
        field ABFPosBuchNetto currency caption="Buchungsbetrag"
        field ABFPosBuchSteuer currency caption="Steuerbetrag"
        field ABFPosRoherloes currency caption="Roherlös"
        field ABFPosDBR currency caption="Deckungsbeitrag"
        field ABFPosProvision currency caption="Provision"
        field ABFPosAltEinheit text[7] mask="$L[6]" caption="alt. ME"
        field ABFPosAltFaktor currency caption="alt. Faktor"
        field ABFPosAltMenge currency caption="alt. Menge"
        field ABFPosAltMengeStr text[16] mask="$L[15]" caption="alt. Menge (Text)"
        field ABFPosVerschnitt currency caption="Verschnittsatz"
        field ABFPosBerechnet currency caption="bereits berechnet"
        field ABFPosZeitFaktor currency caption="Zeit-Faktor"
        field ABFPosDimension currency[3] caption="Abmessungen"
        field ABFPosRabattStaffel long caption="Rabattstaffel"
        field ABFPosStaffelRabatt currency caption="akt. Staffelrabatt"
        field ABFPosEPreisInt currency caption="Einzelpreis intern"
        field ABFPosRabattSatzInt currency caption="Rabatt intern"
        field ABFPosManuell options mask="$[Einzelpreis;Rabatt;Steuer;EK]" caption="manuell"
        field ABFPosRabatt currency caption="Rabattbetrag"
        field ABFPosGPreisEnd currency caption="GPreis abzgl. Rabatt"
        field ABFPosAcontoBuchNr long caption="AcontoBuchNr"
        field ABFPosMatchcode text[21] mask="$L[20]" caption="Matchcode"
        field ABFPosAltArtNr text[22] mask="$L[21]" caption="Alt. Artikelnr."
        field ABFPosGPME text[7] mask="$L[6]" caption="Grundpreis ME"
        field ABFPosAktGP currency caption="Grundpreis"
        field ABFPosGPFaktor currency caption="GPreisfaktor"
        index ABFPosIdKey key=0 keyflags=2 caption="Position" ABFPosDocId ABFPosId
        index ABFPosSortKey key=1 keyflags=1 caption="Sortierung" ABFPosDocId ABFPosSortId
        index ABFPosBuchKey key=2 keyflags=1 caption="Buchung" ABFPosDocId ABFPosErlGrp ABFPosUStIdx
        index ABFPosAuftrKey key=3 keyflags=1 caption="Auftragsposition" ABFPosDocId ABFPosAuftrPosId
        index ABFPosStatKey key=4 keyflags=1 caption="Statistik" ABFPosAuftragId ABFPosAuftrPosId ABFPosDocId ABFPosSortId
    }

    # The instalments of an invoice paid in parts: due date and amount of
    # each, read in due-date order.
    table *ABFTZ 129 {
        field ABFTZDocId long caption="lfdNr Vorgang"
        field ABFTZBetrag currency caption="Betrag"
        field ABFTZDatum date caption="Zahlungsziel"
        index ABFTZKey key=0 keyflags=1 caption="Vorgang/Zahlungsziel" ABFTZDocId ABFTZDatum
    }

    # Quantities and values per order position: ordered, delivered and
    # invoiced, over all documents of the order. A new row takes the next
    # free position id.
    table *ABFPStat 130 {
        field ABFPSAuftragNr text[8] mask="$L[7]" caption="Auftrags-Nr."
        field ABFPSAuftragId long caption="lfdNr Auftrag"
        field ABFPSPosId serial caption="lfdNr Position"
        field ABFPSPosType long caption="Typ"
        field ABFPSArtNr text[22] mask="$L[21]" caption="Artikelnr"
        field ABFPSBestellt currency mask="$FC$K[4]" caption="bestellt"
        field ABFPSGeliefert currency mask="$FC$K[4]" caption="geliefert"
        field ABFPSBerechnet currency mask="$FC$K[4]" caption="berechnet"
        field ABFPSWertBestellt currency mask="$F#$K[2]" caption="Wert bestellt"
        field ABFPSWertGeliefert currency mask="$F#$K[2]" caption="Wert geliefert"
        field ABFPSWertBerechnet currency mask="$F#$K[2]" caption="Wert berechnet"
        field ABFPSWertBestelltBeleg currency mask="$F#$K[2]" caption="Wert bestellt (Belegwährung)"
        field ABFPSWertGeliefertBeleg currency mask="$F#$K[2]" caption="Wert geliefert (Belegwährung)"
        field ABFPSWertBerechnetBeleg currency mask="$F#$K[2]" caption="Wert berechnet (Belegwährung)"
        field ABFPSBelegWaehrungIdx long caption="Belegwährung"
        index ABFPSlfdNrKey key=0 keyflags=2 caption="Auftragsposition" ABFPSAuftragId ABFPSPosId
        index ABFPSArtKey key=1 keyflags=1 caption="Artikel" ABFPSAuftragId ABFPSArtNr ABFPSPosId
    }

    # The print queue: one row per document to be printed in the next batch.
    table *ABFStapl 134 {
        field ABFStapelDocId long key=0 keyflags=2 caption="ABFDocId"
    }

    # The payments received on a down-payment request (AcontoLfdDocNr: its
    # ABFDocId) with the ledger posting of each.
    table *AcontoBuchung 142 {
        field AcontoLfdDocNr long caption="lfdNr Vorgang"
        field AcontoLfdPosNr long caption="lfdNr Position"
        field AcontoBuchNr long caption="Buchungsnummer"
        field AcontoBuchPeriode period caption="in Periode"
        index AcontoPosition key=0 keyflags=1 caption="Vorgang" AcontoLfdDocNr AcontoLfdPosNr
    }

    # The invoice-out journal: one row per posted invoice-type document
    # (RADocId: its ABFDocId), written by the posting; the journal's final
    # print marks it printed and gives it its page.
    table *RABuch 132 {
        field RADocId long key=0 keyflags=2 caption="lfdNr"
        field RADocType options mask="$0$[Angebot;Auftrag;Rechnung;Lieferschein;Storno;mit Mengen;ohne OP;extern;Rückrechnung]" caption="Typ"
        field RADocVisType choice mask="$0$[Angebot;Auftrag;Lieferschein;Rechnung;Gutschrift;Rechnung+Lief;Stornorechnung;Proformarechnung;Barverkauf;Sammelrechnung;Schlußrechnung;Nachtragsauftrag;Akontoforderung;Rapport]" caption="Vorgangsart"
        field RADocErfNr text[8] mask="$L[7]" caption="Rechnungs-Nr."
        field RADocDatum date caption="Datum"
        field RADocKundenNr text[9] mask="$L[8]" caption="Kunden-Nr."
        field RADocKundeKurzbez text[42] mask="$L[41]" caption="Kurzbez."
        field RADocAbwRgEmpf text[9] mask="$L[8]" caption="Rchng.-Empf."
        field RADocRgEmpfName text[42] mask="$L[41]" caption="Kurzbez. Rg.-Empf."
        field RADocSummeNetto currency[10] caption="Summe Netto"
        field RADocIndexSteuer long[10] caption="Index Steuer"
        field RADocSteuerSatz currency[10] caption="Prozentsatz Steuer"
        field RADocSummeSteuer currency[10] caption="Summe Steuer"
        field RADocOptGedruckt yesno caption="gedruckt"
        field RASeitenNr long caption="Seite"
        field RADocBelegWaehrungIdx long caption="Belegwährung"
        index RABuch key=1 keyflags=1 caption="Druck" RADocOptGedruckt RASeitenNr RADocErfNr RADocId
        index RADatum key=2 keyflags=1 caption="Datum" RADocDatum RADocErfNr
        index RAArt key=3 keyflags=1 caption="Vorgangsart" RADocVisType RADocDatum RADocErfNr
    }

    # The daily turnover list: the same values per posted document
    # (TUDocId: its ABFDocId), without type and print marks.
    table *TUBuch 133 {
        field TUDocId long key=0 keyflags=2 caption="lfdNr"
        field TUDocVisType choice mask="$0$[Angebot;Auftrag;Lieferschein;Rechnung;Gutschrift;Rechnung+Lief;Stornorechnung;Proformarechnung;Barverkauf;Sammelrechnung;Schlußrechnung;Nachtragsauftrag;Akontoforderung;Rapport]" caption="Vorgangsart"
        field TUDocErfNr text[8] mask="$L[7]" caption="Rechnungs-Nr."
        field TUDocDatum date caption="Datum"
        field TUDocKundenNr text[9] mask="$L[8]" caption="Kunden-Nr."
        field TUDocKundeKurzbez text[42] mask="$L[41]" caption="Kurzbez."
        field TUDocAbwRgEmpf text[9] mask="$L[8]" caption="Rchng.-Empf."
        field TUDocRgEmpfName text[42] mask="$L[41]" caption="Kurzbez. Rg.-Empf."
        field TUDocSummeNetto currency[10] caption="Summe Netto"
        field TUDocIndexSteuer long[10] caption="Index Steuer"
        field TUDocSteuerSatz currency[10] caption="Prozentsatz Steuer"
        field TUDocSummeSteuer currency[10] caption="Summe Steuer"
        field TUDocBelegWaehrungIdx long caption="Belegwährung"
        index TUDatum key=1 keyflags=1 caption="Datum" TUDocDatum TUDocErfNr
    }

    # The direct debits of web-shop orders: the customer's bank data per
    # open item of a posted document, until the payment run collects it.
    table *WebShopBankeinzug 151 {
        field WSBankKdNr text[9] mask="$L[8]" caption="Kunde"
        field WSBankOpNr text[21] mask="$L[20]" caption="OP-Nummer"
        field WSBankBLZ text[16] mask="$L[15]" caption="BLZ"
        field WSBankKtrNr text[41] mask="$L[40]" caption="Kontonummer"
        field WSBankName text[42] mask="$L[41]" caption="Bank"
        field WSBankBuchNr long caption="Buchungsnummer"
        index WSBankKdOpNr key=0 keyflags=2 caption="Kunde/OP-Nummer" WSBankKdNr WSBankOpNr
        index WSBankBuchNrKey key=1 keyflags=1 caption="Buchungsnummer" WSBankBuchNr
    }

    # The catalogues of the web shops: one row per catalogue, read in
    # number order (the editor keeps the list and writes it whole).
    table *WebShop 144 {
        field WebShopNr long caption="Katalognummer"
        field WebShopName text[42] mask="$L[41]" caption="Katalog"
        field WebShopWaehrungIdx long caption="Währung"
        field WebShopPrsGrp long caption="Preisgruppe"
        field WebShopUSt long caption="Steuerart"
    }

    # The tree of a catalogue: one row per item (the root, categories and
    # articles), its place given by the ten-level tree code.
    table *WebShopCatalogTreeNew 145 {
        field CatalogShopNr long caption="Katalognummer"
        field CatalogTreeCodeNew searchcode caption="Baumcode"
        field Name text[255] mask="$L[254]" caption="Bezeichnung"
        field Description memo caption="Beschreibung"
        field ItemArtikelNr text[22] mask="$L[21]" caption="Artikelnummer"
        field ItemIsArtikel yesno caption="Artikel"
        index CatalogShop key=0 keyflags=2 caption="Katalog/Baumcode" CatalogShopNr CatalogTreeCodeNew
    }
}
