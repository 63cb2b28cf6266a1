# The backlog items: the titles of their breakdowns and the composite
# record of each breakdown (columns in record order, fields of tSummen).
# Purchase orders 6002-6006, sales orders 6029-6034.

strings {
  10104 "Auftragsbestand" name=sAuftragsbestand
  10120 "Nach Kunden" name=sNachKunden
  10121 "Nach Auftragsnummern" name=sNachAuftragsnummern
  10122 "Nach Artikeln" name=sNachArtikeln
  10123 "Nach Lieferwochen" name=sNachLieferwochen
  10128 "Nach Bestellungen" name=sNachBestellungen
  10129 "Nach Lieferanten" name=sNachLieferanten
  10130 "Bestellbestand" name=sBestellbestand
  10153 "Nach Projekten" name=sNachProjekten
}

dictionary part=9 {
    composite 6002 {
        section tSummen {
            field SumWert
        }
    }
    composite 6003 {
        section tSummen {
            field SumErfNr
            field SumKonto
            field SumKurzBez
            field SumWert
            field SumADatum
            field SumWeek
        }
    }
    composite 6004 {
        section tSummen {
            field SumKonto
            field SumKurzBez
            field SumWert
        }
    }
    composite 6005 {
        section tSummen {
            field SumArtNr
            field SumArtName
            field SumMenge
            field SumAusstand
            field SumWert
            field SumAusstandWert
        }
    }
    composite 6006 {
        section tSummen {
            field SumWeek
            field SumWeekInt
            field SumWert
        }
    }
    composite 6029 {
        section tSummen {
            field SumBestellt
            field SumGeliefert
        }
    }
    composite 6030 {
        section tSummen {
            field SumAuftrag
            field SumKonto
            field SumKurzBez
            field SumBestellt
            field SumGeliefert
            field SumWeek
        }
    }
    composite 6031 {
        section tSummen {
            field SumKonto
            field SumKurzBez
            field SumBestellt
            field SumGeliefert
        }
    }
    composite 6032 {
        section tSummen {
            field SumArtNr
            field SumArtName
            field SumMengeBestellt
            field SumMengeGeliefert
            field SumBestellt
            field SumGeliefert
        }
    }
    composite 6033 {
        section tSummen {
            field SumWeek
            field SumWeekInt
            field SumBestellt
            field SumGeliefert
        }
    }
    composite 6034 {
        section tSummen {
            field SumProject
            field SumBestellt
            field SumGeliefert
            field SumWeek
        }
    }
}
