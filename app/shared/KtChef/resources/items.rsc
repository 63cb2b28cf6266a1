# The key-figure items of the executive overview: their texts, the row
# layout tSummen of every result and, per kind of result, the composite
# record that names its columns in order.

strings {
  10101 "Umsatz" name=sUmsatz
  10107 "OPs" name=sOps
  10112 "Debitoren" name=sDebitoren
  10113 "Kreditoren" name=sKreditoren
  10120 "Nach Kunden" name=sNachKunden
  10121 "Nach Auftragsnummern" name=sNachAuftragsnummern
  10122 "Nach Artikeln" name=sNachArtikeln
  10124 "Nach Monaten" name=sNachMonaten
  10125 "Nach Artikelgruppen" name=sNachArtikelgruppen
  10126 "Nach Kundengruppen" name=sNachKundengruppen
  10127 "Nach Vertretern" name=sNachVertretern
  10131 "Nach Fälligkeit" name=sNachFaelligkeit
  10132 "Nach OP-Nummern" name=sNachOpNummern
  10133 "Nach OP-Nummern im %s" name=sNachOpNummernIm
  10134 " [%d]" name=sJahr
  10135 " bis [%d/%d]" name=sBisPeriode
  10136 "Neu" name=sNeu
  10137 "Chefübersicht" name=sChefuebersicht
  10139 "Umsatzsteuerschuld" name=sUmsatzsteuerschuld
  10140 " [%d/%d]" name=sPeriodeJahr
  10141 "Kontenklasse %d" name=sKontenklasse
  10142 "Abschluß" name=sAbschluss
  10150 ", Monatlich %d.%d" name=sMonatlich
  10151 ", Quartalsweise %d.%d" name=sQuartalsweise
  10153 "Nach Projekten" name=sNachProjekten
  # The name of the turnover without project.
  10160 "Ohne Project" name=sOhneProjekt
  # Progress texts of the calculation and the outputs, and the export's
  # failure.
  10143 "Ergebnisse werden eingelesen ..." name=sEinlesen
  10144 "Ergebnisse werden formatiert ..." name=sFormatieren
  10145 "Ergebnisse werden exportiert ..." name=sExportieren
  10146 "Ergebnisse werden gedruckt ..." name=sDrucken
  10147 "Die Datei %s konnte nicht geschrieben werden." name=sDateiNichtGeschrieben
}

dictionary part=9 {
    # One row of any result: every column an item shows.
    record tSummen 152 {
        field SumKonto text[10] mask="$L[9]" caption="Konto"
        field SumUmsatzVJ currency mask="$FC$SR$F$" caption="Umsatz (Vorjahr)"
        field SumRoherloesVJ currency mask="$FC$SR$F$" caption="Roherlös (Vorjahr)"
        field SumUmsatz currency mask="$FC$SR$F$" caption="Umsatz"
        field SumRoherloes currency mask="$FC$SR$F$" caption="Roherlös"
        field SumKurzBez text[42] mask="$L[41]" caption="Kurzbezeichnung"
        field SumBruttoBetrag currency mask="$FC$SR$F$" caption="Bruttobetrag"
        field SumRestBetrag currency mask="$FC$SR$F$" caption="Restbetrag"
        field SumOPNummer text[10] mask="$L[9]" caption="OP-Nummer"
        field SumMonat long mask="$L[6]$F%" caption="Monat"
        field SumDatum date mask="$FD" caption="Fällig am"
        field SumRechnDatum date mask="$FD" caption="Rechnungsdatum"
        field SumSaldo currency mask="$FC$SR$F$" caption="Saldo"
        field SumSaldoVJ currency mask="$FC$SR$F$" caption="Saldo (Vorjahr)"
        field SumBezeichnung text[301] mask="$L[300]" caption="Bezeichnung"
        field SumKz text[12] mask="$L[11]" caption="Kennzeichen"
        field SumType long mask="$L[6]$F%" caption="Typ"
        field SumBestand currency mask="$FC" caption="Bestand"
        field SumBestellt currency mask="$FC$SR$F$" caption="Bestellt"
        field SumGeliefert currency mask="$FC$SR$F$" caption="Geliefert"
        field SumMengeBestellt currency mask="$FC" caption="Menge Bestellt"
        field SumMengeGeliefert currency mask="$FC" caption="Menge Geliefert"
        field SumProject text[10] mask="$L[9]" caption="Projekt"
        field SumAuftrag text[10] mask="$L[9]" caption="Auftrag"
        field SumArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field SumArtName text[82] mask="$L[81]" caption="Artikelname"
        field SumWeek week mask="$FQ" caption="Lieferwoche"
        field SumWeekInt long mask="$L[6]$F%" caption="Lieferwoche"
        field SumKdGr long mask="$L[6]$F%" caption="Kundengruppe"
        field SumVertreter text[10] mask="$L[9]" caption="Vertreter"
        field SumVKurzBez text[42] mask="$L[41]" caption="Vertreterbezeichnung"
        field SumArtGr text[22] mask="$L[21]" caption="Artikelgruppe"
        field SumADatum date mask="$FD" caption="Datum"
        field SumUmsAbw currency mask="$FC" caption="% Umsatzabw. "
        field SumRohAbw currency mask="$FC" caption="% Roherloesabw. "
        field SumSoll currency mask="$FC$SR$F$" caption="Soll"
        field SumSollVJ currency mask="$FC$SR$F$" caption="Soll (Vorjahr)"
        field SumHaben currency mask="$FC$SR$F$" caption="Haben"
        field SumHabenVJ currency mask="$FC$SR$F$" caption="Haben (Vorjahr)"
        field SumWert currency mask="$FC$SR$F$" caption="Wert"
        field SumAusstandWert currency mask="$FC$SR$F$" caption="Ausstandwert"
        field SumMenge currency mask="$FC" caption="Menge"
        field SumAusstand currency mask="$FC" caption="Ausstand"
        field SumErfNr text[10] mask="$L[9]" caption="Erfassungsnummer"
        field SumPeriode period mask="$FP" caption="Periode"
    }

    # Formula item: its value; list item: one row per member.
    composite 6000 {
        section tSummen {
            field SumWert
        }
    }
    composite 6001 {
        section tSummen {
            field SumBezeichnung
            field SumWert
        }
    }
    # Turnover item: year total, by customer, customer group, article, article
    # group, sales representative, month (each alone and with the previous
    # year), by order and by project.
    composite 6013 {
        section tSummen {
            field SumUmsatz
            field SumRoherloes
        }
    }
    composite 6014 {
        section tSummen {
            field SumUmsatz
            field SumUmsatzVJ
            field SumUmsAbw
            field SumRoherloes
            field SumRoherloesVJ
            field SumRohAbw
        }
    }
    composite 6015 {
        section tSummen {
            field SumKonto
            field SumKurzBez
            field SumUmsatz
            field SumRoherloes
        }
    }
    composite 6016 {
        section tSummen {
            field SumKonto
            field SumKurzBez
            field SumUmsatz
            field SumUmsatzVJ
            field SumUmsAbw
            field SumRoherloes
            field SumRoherloesVJ
            field SumRohAbw
        }
    }
    composite 6017 {
        section tSummen {
            field SumKdGr
            field SumBezeichnung
            field SumUmsatz
            field SumRoherloes
        }
    }
    composite 6018 {
        section tSummen {
            field SumKdGr
            field SumBezeichnung
            field SumUmsatz
            field SumUmsatzVJ
            field SumUmsAbw
            field SumRoherloes
            field SumRoherloesVJ
            field SumRohAbw
        }
    }
    composite 6019 {
        section tSummen {
            field SumArtNr
            field SumArtName
            field SumUmsatz
            field SumRoherloes
        }
    }
    composite 6020 {
        section tSummen {
            field SumArtNr
            field SumArtName
            field SumUmsatz
            field SumUmsatzVJ
            field SumUmsAbw
            field SumRoherloes
            field SumRoherloesVJ
            field SumRohAbw
        }
    }
    composite 6021 {
        section tSummen {
            field SumArtGr
            field SumUmsatz
            field SumRoherloes
        }
    }
    composite 6022 {
        section tSummen {
            field SumArtGr
            field SumUmsatz
            field SumUmsatzVJ
            field SumUmsAbw
            field SumRoherloes
            field SumRoherloesVJ
            field SumRohAbw
        }
    }
    composite 6023 {
        section tSummen {
            field SumKonto
            field SumKurzBez
            field SumUmsatz
            field SumRoherloes
        }
    }
    composite 6024 {
        section tSummen {
            field SumKonto
            field SumKurzBez
            field SumUmsatz
            field SumUmsatzVJ
            field SumUmsAbw
            field SumRoherloes
            field SumRoherloesVJ
            field SumRohAbw
        }
    }
    composite 6025 {
        section tSummen {
            field SumMonat
            field SumUmsatz
            field SumRoherloes
        }
    }
    composite 6026 {
        section tSummen {
            field SumMonat
            field SumUmsatz
            field SumUmsatzVJ
            field SumUmsAbw
            field SumRoherloes
            field SumRoherloesVJ
            field SumRohAbw
        }
    }
    composite 6027 {
        section tSummen {
            field SumAuftrag
            field SumKonto
            field SumKurzBez
            field SumVertreter
            field SumVKurzBez
            field SumUmsatz
            field SumRoherloes
            field SumADatum
        }
    }
    composite 6028 {
        section tSummen {
            field SumProject
            field SumKurzBez
            field SumUmsatz
            field SumRoherloes
            field SumADatum
        }
    }
    # The accounts of a group (child trees).
    composite 6007 {
        section tSummen {
            field SumKonto
            field SumBezeichnung
        }
    }
    # Account item: by account, by period, and both with the previous year.
    composite 6008 {
        section tSummen {
            field SumKonto
            field SumSaldo
            field SumSoll
            field SumHaben
        }
    }
    composite 6009 {
        section tSummen {
            field SumMonat
            field SumSaldo
            field SumSoll
            field SumHaben
        }
    }
    composite 6010 {
        section tSummen {
            field SumKonto
            field SumSaldo
            field SumSaldoVJ
            field SumSoll
            field SumSollVJ
            field SumHaben
            field SumHabenVJ
        }
    }
    composite 6011 {
        section tSummen {
            field SumMonat
            field SumSaldo
            field SumSaldoVJ
            field SumSoll
            field SumSollVJ
            field SumHaben
            field SumHabenVJ
        }
    }
    # VAT liability.
    composite 6012 {
        section tSummen {
            field SumSaldo
        }
    }
    # Open items: by account kind, by person account, by item, by due month.
    composite 6035 {
        section tSummen {
            field SumKonto
            field SumBruttoBetrag
            field SumRestBetrag
        }
    }
    composite 6036 {
        section tSummen {
            field SumKonto
            field SumKurzBez
            field SumBruttoBetrag
            field SumRestBetrag
        }
    }
    composite 6037 {
        section tSummen {
            field SumOPNummer
            field SumKonto
            field SumKurzBez
            field SumDatum
            field SumRechnDatum
            field SumBruttoBetrag
            field SumRestBetrag
        }
    }
    composite 6038 {
        section tSummen {
            field SumPeriode
            field SumBruttoBetrag
            field SumRestBetrag
        }
    }
    # Balance sheet and profit and loss: without and with the previous year,
    # and the key children.
    composite 6039 {
        section tSummen {
            field SumBezeichnung
            field SumKz
            field SumSaldo
            field SumType
        }
    }
    composite 6040 {
        section tSummen {
            field SumBezeichnung
            field SumKz
            field SumSaldo
            field SumSaldoVJ
            field SumType
        }
    }
    composite 6041 {
        section tSummen {
            field SumBezeichnung
            field SumKz
            field SumType
        }
    }
}
