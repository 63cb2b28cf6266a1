# The article master of order processing and the tables that hang on an
# article number: quantities, cross references, statistics, bills of
# materials, price-list prices, discount tiers and surcharges. Field numbers
# follow the company files' layout (table x 128 + field; a vector takes one
# number per element).

dictionary part=1 {

    table *sArtikel 115 {
        field ArtNr text[22] key=0 keyflags=2 mask="$L[21]" caption="Artikelnummer"
        field ArtName1 text[44] key=1 keyflags=1 mask="$L[43]" caption="Name"
        field ArtName2 text[44] mask="$L[43]" caption="Name 2"
        field ArtLangText memo caption="Langtext"
        field ArtDimText memo caption="Dim.text"
        field ArtSuchCode searchcode key=2 keyflags=1 caption="Suchschlüssel"
        field ArtSuchBaum text[31] mask="$L[30]" caption="Suchbaum"
        field ArtGruppe text[5] mask="$L[4]$SU" caption="AGR"
        field ArtOptionen options mask="$[mit L&agerführung;&rabattfähig;&provisionierbar]" caption="Optionen"
        field ArtME text[7] mask="$L[6]" caption="Mengeneinheit"
        field ArtNKS long mask="$W[0;4]" caption="Nachkommastellen"
        field ArtFormel long caption="Formel"
        field ArtPE long caption="Preiseinheit"
        field ArtLagerort long caption="Lagerort"
        field ArtEkQuer currency mask="$F#$K[2]" caption="mittl. EK"
        field ArtVkPreis currency[3] mask="$F#$K[2]" caption="Pauschal-VK"
        field ArtVkRabatt currency[3] mask="$F#$K[2]$W[0;100]" caption="Rabatt"
        field ArtZeit currency[3] mask="$F#$K[2]" caption="Arbeitszeit"
        field ArtNEGewicht currency[4] mask="$F#$K[3]" caption="NE-Gewicht [kg]"
        field ArtNENotierung currency[4] mask="$F#$K[2]" caption="NE-Notierung"
        field ArtNEBasisMenge currency[4] mask="$F#$K[3]" caption="NE-Basismenge"
        field ArtUstSatz long caption="UstArt"
        field ArtProvArt long caption="Provisionsart"
        field ArtBewertSatz currency mask="$F#$K[2]$W[0;100]" caption="Bewertungssatz"
        field ArtErlGrp long caption="Erlösgruppe"
        field ArtBestandKto text[9] mask="$L[8]" caption="Bestandskonto"
        field ArtVerweis serial caption="Verweis-Nr"
        field ArtGrafik text[13] mask="$L[12]" caption="Grafik-Datei"
        field ArtInventur date caption="letzte Inventur"
        field ArtMemo memo caption="Memo"
        field ArtAltME text[7] mask="$L[6]" caption="alternative ME"
        field ArtAltFaktor currency mask="$F#$K[4]" caption="1 ME = x alt.ME"
        field ArtVerschnitt currency mask="$F#$K[2]$W[0;100]" caption="Verschnittsatz"
        field ArtMatchcode text[21] mask="$L[20]" caption="Matchcode"
        field ArtDimension long mask="$W[1;3]" caption="Dimension"
        field ArtDimBez1 text[13] mask="$L[12]" caption="Dim.-Bez. 1"
        field ArtDimBez2 text[13] mask="$L[12]" caption="Dim.-Bez. 2"
        field ArtDimBez3 text[13] mask="$L[12]" caption="Dim.-Bez. 3"
        field ArtStckListMenge yesno caption="Stückliste abbuchen"
        field ArtRabattStaffel long caption="Rabattstaffel"
        field ArtFavorit yesno favourite caption="Favoriten"
        field ArtAltArtNr text[22] mask="$L[21]" caption="Alt. Artikelnr."
        field ArtAbbildung text[37] mask="$L[36]" caption="Abbildung"
        field ArtGPreis currency[3] mask="$F#$K[2]" caption="Grundpreis"
        field ArtGPME text[7] mask="$L[6]" caption="Grundpreis ME"
        field ArtGPFaktor currency mask="$F#$K[4]" caption="Grundpreis Faktor"
        field ArtPicUploaded yesno caption="Bild hochgeladen"
        index ArtKeyGrp key=3 keyflags=1 caption="AGR" ArtGruppe ArtNr
        index ArtKeyName key=4 keyflags=1 caption="Name" ArtName1 ArtNr
        index ArtKeyBaum key=5 keyflags=1 caption="Suchschlüssel" ArtSuchCode ArtNr
        index ArtKeyErloesgr key=6 keyflags=1 caption="Erlösgruppe" ArtErlGrp ArtNr
        index ArtKeyLagerort key=7 keyflags=1 caption="Lagerort" ArtLagerort ArtNr
        index ArtKeyName2 key=8 keyflags=1 caption="Name 2" ArtName2 ArtNr
        index ArtGruppeName key=9 keyflags=1 caption="AGR/Name" ArtGruppe ArtName1 ArtNr
    }

    # One row of quantities per article; the texts are the quantities with
    # the article's decimals, for lists.
    table *ArtMenge 119 {
        field ArtMengeNr text[22] key=0 keyflags=2 mask="$L[21]" caption="Artikelnummer"
        field ArtMinBestand currency mask="$FC$SR" caption="Minimal(num)"
        field ArtMeldeBestand currency mask="$FC$SR" caption="Melden bei(num)"
        field ArtBestand currency mask="$FC$SR" caption="Bestand(num)"
        field ArtReserviert currency mask="$FC$SR" caption="disponiert(num)"
        field ArtBestellt currency mask="$FC$SR" caption="bestellt(num)"
        field ArtVerfuegbar currency mask="$FC$SR" caption="verfügbar(num)"
        field ArtMaxBestand currency mask="$FC$SR" caption="maximal(num)"
        field ArtMengeNKS long caption="Nachkommastellen"
        field ArtMinBestandStr text[16] mask="$L[15]$SR" caption="Minimal"
        field ArtMeldeBestandStr text[16] mask="$L[15]$SR" caption="Melden bei"
        field ArtBestandStr text[16] mask="$L[15]$SR" caption="Bestand"
        field ArtReserviertStr text[16] mask="$L[15]$SR" caption="disponiert"
        field ArtBestelltStr text[16] mask="$L[15]$SR" caption="bestellt"
        field ArtVerfuegbarStr text[16] mask="$L[15]$SR" caption="verfügbar"
        field ArtMaxBestandStr text[16] mask="$L[15]$SR" caption="maximal"
        field ArtStaffelMenge currency[10] mask="$FC$K[4]" caption="Rabatt ab Menge"
        field ArtStaffelRabatt currency[10] mask="$F#$K[2]$W[0;100]" caption="Rabatt %"
    }

    table *ArtVerw 117 {
        field ArtVerweisNr text[24] key=0 keyflags=2 mask="$L[23]" caption="Verweis"
        field ArtVerweisArtNr text[22] key=1 keyflags=1 mask="$L[21]" caption="Artikelnummer"
    }

    # Statistics per article, year and month.
    table *ArtStat 118 {
        field ArtStatNr text[22] mask="$L[21]" caption="Artikel"
        field ArtStatJahr long caption="Jahr"
        field ArtStatPeriode long caption="Periode"
        field ArtStatPlanUmsatz currency mask="$F#$K[2]" caption="Plan-Umsatz"
        field ArtStatPlanMenge currency mask="$FC$K[4]" caption="Plan-Menge(num)"
        field ArtStatPlanMengeStr text[16] mask="$L[15]$SR" caption="Plan-Menge"
        field ArtStatUmsatz currency mask="$F#$K[2]" caption="Umsatz"
        field ArtStatMenge currency mask="$FC$K[4]" caption="Menge(num)"
        field ArtStatMengeStr text[16] mask="$L[15]$SR" caption="Menge"
        field ArtStatRohErloes currency mask="$F#$K[2]" caption="Rohgewinn"
        field ArtStatDBR currency mask="$F#$K[2]" caption="Deckungsbeitrag"
        field ArtStatProvision currency mask="$F#$K[2]" caption="Provision"
        index ArtKeyArtikel key=0 keyflags=2 caption="Artikel/Jahr/Periode" ArtStatNr ArtStatJahr ArtStatPeriode
    }

    # Stock movements: one row per receipt, issue, delivery, inventory or
    # return of an article.
    table *artbeweg 120 {
        field ArtBewegArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field ArtBewegTyp choice mask="$0$[Lagereingang;Lagerausgang;Lieferung;Inventur;Rücklieferung]" caption="Bewegungsart"
        field ArtBewegDatum date mask="$FD" caption="Datum"
        field ArtBewegPerson text[9] mask="$L[8]" caption="PersKto"
        field ArtBewegKurzbez text[42] mask="$L[41]" caption="Kurzbezeichnung"
        field ArtBewegDocNr text[22] mask="$L[21]" caption="Vorgang"
        field ArtBewegMengeStr text[16] mask="$L[15]$SR" caption="Menge"
        field ArtBewegMenge currency mask="$FC" caption="Menge(num)"
        field ArtBewegNKS long caption="NKS"
        field ArtBewegME text[7] mask="$L[6]" caption="Einheit"
        field ArtBewegBetrag currency mask="$FC$SR$F$" caption="Betrag"
        field ArtBewegText text[42] mask="$L[41]" caption="Bemerkung"
        field ArtBewegDocId long caption="VorgangsId"
        field ArtBewegPosId long caption="PosId"
        field ArtBewegBetragBeleg currency mask="$FC$SR$F$" caption="Betrag (Belegwährung)"
        field ArtBewegGedruckt yesno caption="gedruckt"
        index ArtBewegArtKey key=0 keyflags=1 caption="Artikel" ArtBewegArtNr ArtBewegDatum ArtBewegTyp ArtBewegPerson ArtBewegDocNr
        index ArtBewegPersonKey key=1 keyflags=1 caption="Person" ArtBewegPerson ArtBewegDatum ArtBewegArtNr
        index ArtBewegTypKey key=2 keyflags=1 caption="Typ" ArtBewegTyp ArtBewegDatum ArtBewegArtNr
        index ArtBewegDatumKey key=3 keyflags=1 caption="Datum" ArtBewegDatum ArtBewegPerson ArtBewegArtNr
        index ArtBewegArtPosKey key=4 keyflags=1 caption="ArtPos" ArtBewegArtNr ArtBewegDatum ArtBewegTyp ArtBewegDocId ArtBewegPosId
    }

    # The quotations of the four non-ferrous metals by date, one series for
    # all companies (global database): the price of 100 kg each.
    table sNEKurs 109 {
        field NEKursDatum date key=0 keyflags=2 caption="Kursdatum"
        field NEKurs1 currency mask="$FC$SR$F$" caption="Preis[100kg NE1]"
        field NEKurs2 currency mask="$FC$SR$F$" caption="Preis[100kg NE2]"
        field NEKurs3 currency mask="$FC$SR$F$" caption="Preis[100kg NE3]"
        field NEKurs4 currency mask="$FC$SR$F$" caption="Preis[100kg NE4]"
        field NEWaehrungIdx long caption="Währung"
    }

    # The components of an article's bill of materials, in list order.
    table *StckList 121 {
        field StckListNr text[22] mask="$L[21]" caption="Hauptartikel"
        field StckListLfdNr long caption="Lfd. Nr."
        field StckListArtNr text[22] mask="$L[21]" caption="Unterartikel"
        field StckListMenge currency mask="$FC$K[4]" caption="Menge(num)"
        field StckListMengeStr text[16] mask="$L[15]$SR" caption="Menge"
        field StckListME text[7] mask="$L[6]" caption="ME"
        field StckListNKS long caption="Nachkommastellen"
        field StckListPE long caption="Preiseinheit"
        field StckListVerschnitt currency mask="$F#$K[2]$W[0;100]" caption="Verschnitt"
        field StckListText text[44] mask="$L[43]" caption="Beschriftung"
        field StckListWahl yesno caption="Wahlweise"
        index StckListKey key=0 keyflags=2 caption="Stückliste" StckListNr StckListLfdNr StckListArtNr
        index StckListArtKey key=1 keyflags=1 caption="Unterartikel" StckListArtNr StckListNr
    }

    # The prices of the price lists (key descriptions of kind 20).
    table *ArtPreis 122 {
        field ArtPreisListe long caption="Preisliste"
        field ArtPreisArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field ArtPreisName1 text[44] mask="$L[43]" caption="Name"
        field ArtPreisName2 text[44] mask="$L[43]" caption="Name 2"
        field ArtPreisPreis currency mask="$F#$K[2]" caption="Preis"
        field ArtPreisRabatt currency mask="$F#$K[2]$W[0;100]" caption="Rabatt"
        index ArtPreisKey key=0 keyflags=2 caption="Preisliste" ArtPreisListe ArtPreisArtNr
        index ArtPreisArtKey key=1 keyflags=1 caption="Artikelnummer" ArtPreisArtNr ArtPreisListe
        index ArtPreisBezKey key=2 keyflags=1 caption="Bezeichnung" ArtPreisName1 ArtPreisArtNr ArtPreisListe
    }

    # Discount tiers: up to ten thresholds "ab Menge" with a rate each.
    table *PrsStaff 123 {
        field PrsStaffNr long key=0 keyflags=2 caption="Rabattstaffel-Nr."
        field PrsStaffBez text[41] mask="$L[40]" caption="Bezeichnung"
        field PrsStaffMenge currency[10] mask="$FC$K[4]" caption="ab Menge"
        field PrsStaffRabatt currency[10] mask="$F#$K[2]$W[0;100]" caption="Rabatt %"
    }

    # Surcharges on other positions of a document.
    table *Zuschlag 125 {
        field ZuschlNr text[22] key=0 keyflags=2 mask="$L[21]" caption="Zuschlagnr"
        field ZuschlName1 text[44] mask="$L[43]" caption="Bezeichnung"
        field ZuschlName2 text[44] mask="$L[43]" caption="Bezeichnung 2"
        field ZuschlSuchCode searchcode caption="Suchschlüssel"
        field ZuschlTyp choice mask="$0$[Positionsnummer;Artikelgruppe;Artikelnummer]" caption="Zuschlag auf"
        field ZuschlVon text[22] mask="$L[21]" caption="von"
        field ZuschlBis text[22] mask="$L[21]" caption="bis"
        field ZuschlIsAufschlag yesno caption="Aufschlag"
        field ZuschlFaktor currency mask="$F#$K[3]$W[0;2]" caption="Multi"
        field ZuschlProzent currency mask="$F#$K[2]$W[-100;100]" caption="Prozent"
        field ZuschlLangText memo caption="Langtext"
        field ZuschlFlags long caption="Optionen"
        field ZuschlUStArt long caption="Steuersatz"
        field ZuschlErlGrp long caption="Erlösgruppe"
        index ZuschlTypKey key=1 keyflags=1 caption="Typ" ZuschlTyp ZuschlNr
    }
}
