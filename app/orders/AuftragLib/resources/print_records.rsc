# The document print: the records the print run binds to the blocks of the
# forms "ABF Vorgang" and "Akontoforderung", the transfer fields of the
# page record, and the texts of sums, tax lines and payment terms.

strings {
  2600 "inclusive MwSt" name=sInklMwSt
  2601 "zuzüglich MwSt" name=sZzglMwSt
  2602 "inclusive USt" name=sInklUSt
  2603 "zuzüglich USt" name=sZzglUSt
  2604 "UStIDNr." name=sUStIdNrLabel
  2605 "MwSt-Nr." name=sMwStNrLabel
  2606 "Achtung!\nDie Inkassoart %d wurde nicht gefunden." name=sInkassoartFehlt
  2607 "bis" name=sZahlbarBis
  2608 "sofort" name=sZahlbarSofort
  2609 "%s %s vom %s" name=sMailBetreff
  # The names of the document kinds 0-13 in mail subjects and print
  # variants.
  2620 "Angebot" name=sArtAngebot
  2621 "Auftrag" name=sArtAuftrag
  2622 "Lieferschein" name=sArtLieferschein
  2623 "Rechnung" name=sArtRechnung
  2624 "Gutschrift" name=sArtGutschrift
  2625 "Rechnung+Lieferschein" name=sArtRechnungLief
  2626 "Stornorechnung" name=sArtStornorechnung
  2627 "Proformarechnung" name=sArtProformarechnung
  2628 "Barverkauf" name=sArtBarverkauf
  2629 "Sammelrechnung" name=sArtSammelrechnung
  2630 "Schlußrechnung" name=sArtSchlussrechnung
  2631 "Nachtragsauftrag" name=sArtNachtragsauftrag
  2632 "Akontoforderung" name=sArtAkontoforderung
  2633 "Rapport" name=sArtRapport
}

dictionary part=2 {
    # The transfer form's fields: the company's house bank as payee, amount,
    # purposes, open-item reference and code line, the customer's bank.
    record 5017 260 {
        field UebwBankName text[42] mask="$L[41]" caption="Name der Bank"
        field UebwAnschrift text[42] mask="$L[41]" caption="Bank: Anschrift"
        field UebwStrasse text[42] mask="$L[41]" caption="Bank: Straße"
        field UebwOrt text[42] mask="$L[41]" caption="Bank: PLZ/Ort"
        field UebwBLZ text[16] mask="$L[15]" caption="Bankleitzahl"
        field UebwKtoNr text[42] mask="$L[41]" caption="Kontonummer"
        field UebwOPRefNr text[129] mask="$L[128]" caption="OP-Referenznr."
        field UebwZweck1 text[56] mask="$L[55]" caption="Verwendungszweck 1"
        field UebwZweck2 text[56] mask="$L[55]" caption="Verwendungszweck 2"
        field UebwBetrag text[32] mask="$L[31]" caption="Zahlungsbetrag"
        field UebwBetragDM text[24] mask="$L[23]" caption="Zahlbetrag (Vor Komma)"
        field UebwBetragPf text[8] mask="$L[7]" caption="Zahlbetrag (nach Komma)"
        field UebwWaehrungCode text[8] mask="$L[7]" caption="Währungscode"
        field UebwCodeZeile text[129] mask="$L[128]" caption="Codierungszeile"
        field UebwBankNameKunde text[42] mask="$L[41]" caption="Name der Bank (Kunde)"
        field UebwBLZKunde text[16] mask="$L[15]" caption="Bankleitzahl (Kunde)"
        field UebwKtoNrKunde text[42] mask="$L[41]" caption="Kontonummer (Kunde)"
    }
    # One tax line of the sums.
    record 5019 261 {
        field ABFDocSumSteuerText text[41] mask="$L[40]" caption="Steuertext"
        field ABFDocSumUStIdx long caption="USt-Schlüssel"
        field ABFDocSumUStSatz currency caption="USt-Satz"
        field ABFDocSumNettoBetrag currency caption="Netto"
        field ABFDocSumBruttoBetrag currency caption="Brutto"
        field ABFDocSumUStBetrag currency caption="USt-Betrag"
    }
    # The end total in the other currency.
    record 5024 262 {
        field EBetragKomp currency caption="Endbetrag"
        field WaehrungKomp text[8] mask="$L[7]" caption="Währung"
    }
    # One metal weight of a position.
    record $Pr2 263 {
        field ABFPosNeName text[21] mask="$L[20]" caption="NE-Metall"
        field ABFPosNeGew currency caption="NE-Gewicht"
    }
    # Material and labour of a position, and their totals.
    record $Pr3 250 {
        field ABFPosMatPreis currency caption="Material"
        field ABFPosArbZeit currency caption="Arbeitszeit"
        field ABFPosArbPreis currency caption="Lohn"
    }
    # One line of the payment terms: a cash-discount step or the net days.
    record $Pr7 251 {
        field ABFDocSkontoSatz currency caption="Skonto %"
        field ABFDocSkontoTage long caption="Tage"
        field ABFDocSkontoDatum date caption="bis"
        field ABFDocSkontoRabatt currency caption="Skonto"
        field ABFDocSkontoBetrag currency caption="Zahlbetrag"
        field ABFDocSkontoSofort text[21] mask="$L[20]" caption="fällig"
        field ABFDOCSkontoZahlungsart text[41] mask="$L[40]" caption="Zahlungsart"
        field SkontoBetragKomp text[41] mask="$L[40]" caption="Zahlbetrag (Fremdwährung)"
    }
    # One instalment of the document.
    record 6019 252 {
        field ABFTZDatum date caption="Datum"
        field ABFTZBetrag currency caption="Betrag"
        field TzBetragKomp text[41] mask="$L[40]" caption="Betrag (Fremdwährung)"
    }
    # What the first header and the page record share besides the document:
    # the kind of print, and the running sums of the page (the ten-element
    # ones per tax bucket).
    record 6015 253 {
        field eInfo choice mask="$0$[;Info-Druck;Abschrift]" caption="Druckart"
        field DZSStSatzIdx long[10] caption="USt-Schlüssel"
        field DZSStSatz currency[10] caption="USt-Satz"
        field DZSZwSumme currency caption="Zwischensumme"
        field DZSZwSum currency[10] caption="Zwischensumme je Satz"
        field DZSZwSumRabatt currency[10] caption="Zwischensumme rabattierbar"
        field DZSNetto currency caption="Netto"
        field DZSGesSum currency[10] caption="Summe je Satz"
        field DZSGesSumRabatt currency[10] caption="Summe rabattierbar"
        field DZSRabattSumme currency caption="rabattierbare Summe"
    }
    # A subtotal row with its block sums and discount.
    composite 6010 {
        section *ABFPos from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFPosNr
            field ABFPosArtNr
            field ABFPosLangText
            field ABFPosUStIdx
        }
        section PZS 254 {
            field PZSSumme currency caption="Summe vor Rabatt"
            field PZSSummeRabatt currency caption="Summe (rabattierbar)"
            field PZSRabattSatz currency caption="Rabatt %"
            field PZSRabatt currency caption="Rabatt"
            field PZSSummeNeu currency caption="Summe nach Rabatt"
        }
    }
    # The page record: header of the following pages, the footers, the
    # running sums and the transfer form.
    composite 6011 {
        section *sFKonst from="../../../system/KtrWin/resources/dictionary.rsc" {
            field FKonstKurzbez
            field FKonstName1
            field FKonstName2
            field FKonstStrasse
            field FKonstLaendercode
            field FKonstLandPlz
            field FKonstOrt
            field FKonstSteuerNr
            field FKonstUStIDNr
            field FKonstTelefon
            field FKonstTelefax
        }
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocVisType
            field ABFDocErfNr
            field ABFDocProjektNr
            field ABFDocAuftragNr
            field ABFDocRechnungNr
            field ABFDocDatum
            field ABFDocKundenNr
            field ABFDocAnsprech
            field ABFDocName1
            field ABFDocName2
            field ABFDocStrasse
            field ABFDocLandPlz
            field ABFDocOrt
            field ABFDocAnrede
            field ABFDocZuHaenden
            field ABFDocAbwRgEmpf
            field ABFDocRgEmpfName
            field ABFDocUstIdNr
            field ABFDocVertreter
            field ABFDocVertrName
            field ABFDocSchluss
            field ABFDocVersand
            field ABFDocTerminKW
            field ABFDocTermin
            field ABFDocKdLiefNr
            field ABFDocLiefName1
            field ABFDocLiefName2
            field ABFDocLiefStrasse
            field ABFDocLiefLandPlz
            field ABFDocLiefOrt
            field ABFDocTelefon
            field ABFDocTelefax
            field ABFDocSumme
            field ABFDocOPRefNr
            field ABFDocKdAuftrNr
            field ABFDocKdAuftrDatum
            field ABFDocBetreff1
            field ABFDocBetreff2
        }
        section 6015 all
        section 5017 all
    }
    # The first header: the company and the document.
    composite 6012 {
        section *sFKonst from="../../../system/KtrWin/resources/dictionary.rsc" all
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocVisType
            field ABFDocErfNr
            field ABFDocProjektNr
            field ABFDocAuftragNr
            field ABFDocRechnungNr
            field ABFDocDatum
            field ABFDocKundenNr
            field ABFDocAnsprech
            field ABFDocName1
            field ABFDocName2
            field ABFDocStrasse
            field ABFDocLandPlz
            field ABFDocOrt
            field ABFDocAnrede
            field ABFDocZuHaenden
            field ABFDocAbwRgEmpf
            field ABFDocRgEmpfName
            field ABFDocUstIdNr
            field ABFDocVertreter
            field ABFDocVertrName
            field ABFDocKopf
            field ABFDocVersand
            field ABFDocTerminKW
            field ABFDocTermin
            field ABFDocKdLiefNr
            field ABFDocLiefName1
            field ABFDocLiefName2
            field ABFDocLiefStrasse
            field ABFDocLiefLandPlz
            field ABFDocLiefOrt
            field ABFDocTelefon
            field ABFDocTelefax
            field ABFDocSumme
            field ABFDocOPRefNr
            field ABFDocKdAuftrNr
            field ABFDocKdAuftrDatum
            field ABFDocBetreff1
            field ABFDocBetreff2
        }
        section 6015 {
            field eInfo
        }
    }
    # A metal-rate correction of a position.
    composite 6013 {
        section $Pr2 all
        section NEKorr 255 {
            field NEAngKurs currency caption="Angebotskurs"
            field NEAngDatum date caption="Angebotsdatum"
            field NERgKurs currency caption="Rechnungskurs"
            field NERgKursDatum date caption="Kursdatum"
            field NEKursDelta currency caption="Kursdifferenz"
            field NEKorrektur currency caption="Korrektur"
        }
    }
    # One deducted invoice or down payment of a final invoice.
    composite 6014 {
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocVisType
            field ABFDocErfNr
            field ABFDocDatum
            field ABFDocNetto
            field ABFDocSumme
            field ABFDocSteuer
            field ABFDocAbwRgEmpf
            field ABFDocRgEmpfName
        }
        section *ABFPos from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFPosNr
            field ABFPosUStIdx
        }
    }
    composite 6016 {
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocSumme
        }
    }
    # The totals and the closing of the document.
    composite 6017 {
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocSktTage1
            field ABFDocSktSatz1
            field ABFDocSktTage2
            field ABFDocSktSatz2
            field ABFDocSktTage3
            field ABFDocVertreter
            field ABFDocVertrName
            field ABFDocSchluss
            field ABFDocAbwRgEmpf
            field ABFDocRgEmpfName
            field ABFDocNetto
            field ABFDocSteuer
            field ABFDocSumme
        }
    }
    # The end discount.
    composite 6018 {
        section *ABFDok from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFDocRabattSatz
            field ABFDocRabatt
        }
        section 6015 {
            field DZSRabattSumme
            field DZSNetto
            field DZSZwSumme
        }
    }
    # A position as printed, with its prices in the other currency.
    composite 6020 {
        section *ABFPos from="../../../system/KtrWin/resources/dict_documents.rsc" all
        section PosKomp 256 {
            field EPreisKomp text[41] mask="$L[40]" caption="Einzelpreis (Fremdwährung)"
            field GPreisKomp text[41] mask="$L[40]" caption="Gesamtpreis (Fremdwährung)"
        }
    }
}
