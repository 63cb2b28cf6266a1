# The print of purchasing documents: the records the print protocol binds
# to the blocks of the forms "Bestellung", "Preisanfrage", "Lagerbewegung",
# "Erfassungsprotokoll" and "Seitenprotokoll", and the texts of titles,
# mails, tax lines and payment terms.

strings {
  14320 "Fehler bei der Initialisierung." name=sInitFehler
  14326 "inclusive" name=sInclusive
  14327 "zuzüglich" name=sZuzueglich
  14332 "Lieferung" name=sKindLieferung
  14333 "Bestellung" name=sKindBestellung
  14334 "Preisanfrage" name=sKindPreisanfrage
  14340 "Inventur" name=sKindInventur
  14341 "Vorgang" name=sKindVorgang
  14342 "sofort" name=sSofort
  14700 " vom " name=sMailVom
  14701 "GE-Nr." name=sGeNrLabel
  14702 "USt.ID-Nr." name=sUStIdNrLabel
}

dictionary part=17 {
    # The kind of print every header and page record carries.
    record 5030 240 {
        field eInfo choice mask="$0$[;Info-Druck]" caption="Info"
    }
    # The running subtotal of the page footers and following headers: the
    # positions' net sum, and per tax bucket key, rate, net and tax.
    record 5031 241 {
        field DZSZwSumme currency caption="Zwischensumme"
        field DZSStSatzIdx long[10] caption="USt-Schlüssel"
        field DZSStSatz currency[10] caption="USt-Satz"
        field DZSBetrag currency[10] caption="Netto"
        field DZSSteuer currency[10] caption="Steuer"
    }
    # The first header: company, letterhead text block and document.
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
        section *sABFKons from="../../../system/KtrWin/resources/abfkons.rsc" {
            field FKAbfFormKopf
        }
        section 5030 all
        section *BestDok from="../../../system/KtrWin/resources/dict_purchasing.rsc" all
    }
    # The header of the following pages and the page footers.
    composite 6012 {
        section 5030 all
        section *BestDok from="../../../system/KtrWin/resources/dict_purchasing.rsc" all
        section 5031 all
    }
    # The totals of the sums.
    composite 6013 {
        section *BestDok from="../../../system/KtrWin/resources/dict_purchasing.rsc" all
    }
    # One tax line of the sums.
    record 5018 242 {
        field SZStSatzIdx long caption="USt-Schlüssel"
        field SZStSatz currency caption="USt-Satz"
        field SZBetrag currency caption="Netto"
        field SZAusIn text[17] mask="$L[16]" caption="incl./zzgl."
        field SZSteuer currency caption="Steuer"
    }
    # A cash-discount term of the payment terms.
    record 5021 243 {
        field DocSkontoSatz currency caption="Skonto %"
        field DocSkontoTage long caption="Tage"
        field DocSkontoDatum date caption="Datum"
        field DocSkontoRabatt currency caption="Skonto"
        field DocSkontoBetrag currency caption="Betrag"
        field DocSkontoSofort text[21] mask="$L[20]" caption="Fälligkeit"
    }
    # The net term of the payment terms.
    composite 6010 {
        section 5021 {
            field DocSkontoTage
            field DocSkontoDatum
            field DocSkontoBetrag
            field DocSkontoSofort
        }
    }
    # The final sum in the second currency.
    record 5022 244 {
        field EBetragKomp currency caption="Endbetrag"
        field WaehrungKomp text[4] mask="$L[3]" caption="Währung"
    }
}
