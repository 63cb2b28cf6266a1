# The fixed assets of a company: the asset records (74), their history of
# movements (71), the depreciation rows per asset and period (72) and the
# special-depreciation types with their yearly rates (75, 76).
#
# Text sizes count the terminating zero. The history and the asset indexes
# that several rows may share allow duplicates: two movements of one asset
# may fall into one period, two assets may use the same accounts.

dictionary part=1 {

    table *sAnlHist 71 {
        field wAnlID long mask="$L[6]$F%" caption="AnlagenID"
        field sHistDatum date mask="$FD$SS$FD" caption="Datum"
        field sHistPer period mask="$FP" caption="Periode"
        field sHistDummy long mask="$L[6]$F%$FZ%"
        field sHistVorgang choice caption="Typ" \
            mask="$0$[Wechsel linear;Nutzungsdauer;Zugang;Teilabgang;Zuschreibung;ap. AfA;Teilwert;Verkauf;Verlust;Umbuchung;SonderAfA;Übernahme;nachtr.AHK]"
        field sHistKonto text[9] mask="$L[8]$SU$FK$L[7]$C[KSD#]$PS$SB$SI" caption="Konto"
        field sHistWert currency mask="$FC$SR$FZ$" caption="Betrag"
        field sHistMenge currency mask="$FC$FZC" caption="Menge"
        field sHistND long mask="$L[6]$F%$FZ%" caption="Dauer"
        field sHistDatumZu text[13] caption="Zugang war am"
        field sHistUSt long caption="USt VSt"
        field sHistJA yesno
        field sHistDelete yesno
        field sHistBuchNr ulong mask="$L[11]$FU%"
        field sHistBuchPer period mask="$FP"
        field sHistKurzBez text[42] mask="$L[41]" caption="Kurzbez."
        field sHistIFBSatz currency mask="$FC$FZC$W[0;100]" caption="IFB-Satz"
        field sHistIFBFrist long mask="$L[6]$F%$FZ%" caption="Behaltefrist IFB"
        field sHistIFBBetrag currency mask="$FC$SR$FZ$" caption="IFB-Betrag"
        field sHistSteuer currency mask="$FC$SR$FZ$"
        field sHistBelegWert currency mask="$FC$SR$FZ$" caption="Belegbetrag"
        index HistVorId key=0 keyflags=1 sHistVorgang wAnlID
        index HistVorDatumId key=1 keyflags=1 sHistVorgang sHistDatum wAnlID
        index HistIdDatumVor key=2 keyflags=1 wAnlID sHistDatum sHistVorgang
        index HistIdPerVor key=3 keyflags=1 wAnlID sHistPer sHistVorgang
        index HistBuchNrPer key=4 keyflags=1 sHistBuchNr sHistBuchPer
    }

    # One row per asset and period: the months 1-12 and the year row 13.
    table *sAusw 72 {
        field tAnlID long mask="$L[6]$F%"
        field sAuswPer period mask="$FP"
        field sAuswAbschrArt choice mask="$0$[Linear;Degressiv;Leistung;(Historie);GwG]"
        field sAuswAbschrArtT text[11] mask="$L[10]"
        field sAuswPDegr currency
        field sAuswAfA currency mask="$FC$SR$F$"
        field sAuswAfAGes currency mask="$FC$SR$F$"
        field sAuswRest currency mask="$FC$SR$F$"
        field sAuswKAfA currency mask="$FC$SR$F$"
        field sAuswKosten currency mask="$FC$SR$F$"
        field sAuswEhGes currency
        field sAuswND long
        field sAuswSonder currency mask="$FC$SR$F$"
        field sAuswSAfASumme currency mask="$FC$SR$F$"
        field sAuswLeiVerf currency
        field sAuswGewinn currency mask="$FC$SR$F$"
        field sAuswbVerkauf yesno
        field sAuswbVerlust yesno
        field sAuswBuchNr ulong
        field sAuswAnlKto text[9] mask="$L[8]$SU"
        index AuswIdPer key=0 keyflags=2 tAnlID sAuswPer
        index AuswBuchNrPer key=1 keyflags=1 sAuswBuchNr sAuswPer
    }

    table *sAnlagen 74 {
        field AnlNummer long key=0 keyflags=2 mask="$L[6]$F%$FZ%" caption="Anlagennummer"
        field AnlBeweglich yesno caption="bewegliches Anlagegut"
        field AnlNotiz memo caption="Notiz"
        field AnlBez1 text[42] mask="$L[41]" caption="Bezeichnung1"
        field AnlBez2 text[42] mask="$L[41]" caption="Bezeichnung2"
        field AnlLief text[9] mask="$L[8]$SU$FK$L[7]$C[KS#]$PK$SB" caption="Lieferant"
        field AnlBelegNrEink text[21] mask="$L[20]" caption="Belegnummer"
        field AnlBuchPerEink period mask="$FP$B3$SS$FP$SR" caption="Buchung in"
        field AnlBuchText text[63] mask="$L[62]" caption="Buchungstext"
        field AnlOrt text[42] mask="$L[41]" caption="Standort"
        field AnlKurzBez text[42] mask="$L[41]" caption="Kurzbezeichnung"
        field AnlGruppe long mask="$L[6]$F%$SB" caption="Anlagengruppe"
        field AnlKonto text[9] mask="$L[8]$SU$FK$L[7]$C[SKD#]$PS$SB$SI" caption="Anlagenkonto"
        field AnlAfAKto text[9] mask="$L[8]$SU$FK$L[7]$C[SKD#]$PS$SB$SI" caption="AfA-Konto"
        field AnlDate date mask="$FD$SR$SS$FD" caption="Anschaffung am"
        field AnlKosten currency mask="$FC$SR$F$" caption="Anschaffungskosten"
        field AnlKostenVSt long caption="VSt"
        field AnlDauer long mask="$L[6]$F%$FZU%$SR" caption="Nutzungsdauer in Jahren"
        field AnlGering yesno caption="GwG"
        field AnlVereinfachung yesno caption="Vereinfachungsregel"
        field AnlAbschrArt choice mask="$0$[linear;degressiv;Leistung;(Historie);GwG]" caption="Abschreibungsart"
        field AnlDegrP currency mask="$FC$FZC$W[0;100]" caption="Prozentsatz"
        field AnlWechselAfAArt yesno caption="Wechsel degressiv/linear"
        field AnlLeiEh currency mask="$FC$FZC$SR" caption="voraussichtliche Gesamtleistung"
        field AnlLeiDim text[6] mask="$L[5]$SR" caption="Dimension"
        field AnlLeiGuessMtl currency mask="$FC$FZC$SR" caption="Schätzung monatlicher Verbrauch"
        field AnlNAbnutzbar yesno caption="nicht abnutzbares Anlagegut"
        field AnlLastBuchJahr period mask="$FP"
        field AnlSonderTyp long mask="$L[6]$F%"
        field CAfA currency mask="$FC$SR$F$" caption="Check"
        field CAfA12 currency[12] mask="$FC$SR$F$" caption="Check12"
        field CSAfA currency mask="$FC$SR$F$"
        field CSAfA12 currency[12] mask="$FC$SR$F$"
        field AnlMitErinnerung yesno
        field AnlJahrFertig long mask="$L[6]$F%"
        field AnlPerFertig period mask="$FP"
        field AnlAlt yesno caption="Erstübernahme"
        field AnlEffKosten currency mask="$FC$SR$FZ$$F$" caption="Restzeitwert bei Übernahme"
        field AnlEffDate date mask="$FD$FZC$SR" caption="Eff. Abschreibungsbeginn bei Übernahme"
        field AnlPrivatAnteil currency mask="$FC$SR$FC$W[0;100]" caption="Privatanteil"
        field AnlJahrAfAChanged long mask="$L[6]$F%" caption="AfA geändert"
        index AnlJahrFertigId key=1 keyflags=1 caption="JahrFertigId" AnlJahrFertig AnlNummer
        index AnlPerFertigId key=2 keyflags=1 caption="PerFertigId" AnlPerFertig AnlNummer
        index AnlKtoId key=3 keyflags=1 caption="AnlKtoId" AnlKonto AnlNummer
        index KontoAfAAnl key=4 keyflags=1 caption="KontenAfAAnl" AnlKonto AnlAfAKto
        index AnlGruppeNummer key=5 keyflags=1 caption="Anlagegruppen" AnlGruppe AnlNummer
        index AnlSachKtoNummer key=6 keyflags=1 caption="Sachkonten" AnlKonto AnlNummer
        index AnlLastBJId key=7 keyflags=1 caption="AnlLastBJId" AnlLastBuchJahr AnlNummer
        index AnlKD key=8 keyflags=1 caption="KaufDatum" AnlDate AnlNummer
    }

    # Special-depreciation types; a row is found by its type number.
    table *SAfATab 75 {
        field SAfATyp long key=0 keyflags=2 mask="$L[6]$F%" caption="Typ"
        field SAfABez text[31] mask="$L[30]" caption="Bezeichnung"
        field SAfAP currency mask="$FC$SR$FZC$W[0;100]" caption="max. Satz"
        field SAfADauer long mask="$L[6]$F%$SR$FZ%$W[1;10]" caption="Begünstigungszeitraum"
        field SAfAVon long mask="$L[6]$F%$FZ%" caption="Gültigkeit"
        field SAfABis long mask="$L[6]$F%$FZ%"
        field SAfAJahrVonBis long mask="$L[6]$F%$FZ%" caption="Gültigkeit"
    }

    # The rates of a type per acquisition year: year k of the favoured period
    # in SAfAPJk.
    table *SJAfA 76 {
        field SJAfAJahr long mask="$L[6]$F%$FZ%$L[4]$C#" caption="Jahr"
        field SJAfATyp long mask="$L[6]$F%" caption="Typ"
        field SAfAPJ1 currency mask="$FC$SR$FZC$W[0;99]" caption="Jahr 1"
        field SAfAPJ2 currency mask="$FC$SR$FZC$W[0;99]" caption="Jahr 2"
        field SAfAPJ3 currency mask="$FC$SR$FZC$W[0;99]" caption="Jahr 3"
        field SAfAPJ4 currency mask="$FC$SR$FZC$W[0;99]" caption="Jahr 4"
        field SAfAPJ5 currency mask="$FC$SR$FZC$W[0;99]" caption="Jahr 5"
        field SAfAPJ6 currency mask="$FC$SR$FZC$W[0;99]" caption="Jahr 6"
        field SAfAPJ7 currency mask="$FC$SR$FZC$W[0;99]" caption="Jahr 7"
        field SAfAPJ8 currency mask="$FC$SR$FZC$W[0;99]" caption="Jahr 8"
        field SAfAPJ9 currency mask="$FC$SR$FZC$W[0;99]" caption="Jahr 9"
        field SAfAPJ10 currency mask="$FC$SR$FZC$W[0;99]" caption="Jahr 10"
        index SJAfATypJahr key=0 keyflags=2 caption="TypJahr" SJAfATyp SJAfAJahr
        index SJAfAJahrTyp key=1 keyflags=2 caption="JahrTyp" SJAfAJahr SJAfATyp
    }
}
