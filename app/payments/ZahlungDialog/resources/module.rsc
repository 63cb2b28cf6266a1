# The module's name and the texts of the payment workspace.

strings {
  94 "ZahlungDialog" name=sModulName
  99 "M" name=sModulArt
  11000 "Es wurde(n) %d %s übernommen." name=sUebernommen
  11001 "Es wurden keine %s gefunden." name=sKeineGefunden
  11009 "Zahlungs-Vorschlagsliste" name=sZahlungsVorschlagsliste
  11010 "Lastschrift-Vorschlagsliste" name=sLastschriftVorschlagsliste
  11011 "Es wurde ein Skontosatz über 3%% eingegeben!\n Soll der Betrag trotzdem beibehalten werden?" name=sSkontoUeber3
  11013 "Wollen Sie wirklich\n%d Zeile(n) löschen?" name=sZeilenLoeschen
  11014 "$RUNGÜLTIGES KONTO!" name=sUngueltigesKonto
  11015 "Zahlungs&vorschläge erstellen" name=sMenuZahlungsvorschlaege
  11016 "Lastschrift&vorschläge erstellen" name=sMenuLastschriftvorschlaege
  11017 "Zahlungen aus&führen" name=sMenuZahlungenAusfuehren
  11018 "Lastschriften aus&führen" name=sMenuLastschriftenAusfuehren
  11019 "&Lieferant...\tF5" name=sMenuLieferant
  11020 "&Kunde...\tF5" name=sMenuKunde
  11023 "Vorschlagliste" name=sVorschlagliste
  11025 "Zahlung(en)" name=sZahlungenN
  11026 "Lastschrift(en)" name=sLastschriftenN
  11027 "Zahlungen" name=sZahlungen
  11028 "Lastschriften" name=sLastschriften
  11029 "Zahlungsliste" name=sZahlungsliste
  11030 "Lastschriftliste" name=sLastschriftliste
  11031 "ges. Summe %s" name=sGesSumme
  11039 "ausf. Summe %s" name=sAusfSumme
  11032 "Das Konto %s konnte nicht gefunden werden" name=sKontoFehlt
  11033 "KEINE BANKVERBINDUNG!" name=sKeineBankverbindung
  11034 "Vorschau für " name=sVorschauFuer
  11035 "Textdateien (*.TXT)|*.TXT|alle Dateien (*.*)|*.*|" name=sProtokollFilter
  11036 "Protokoll-Datei speichern" name=sProtokollSpeichern
  11037 "Die Datei existiert bereits!\n Soll sie überschrieben werden?" name=sDateiExistiert
  11038 "Protokoll" name=sProtokoll
  11040 "Sachkonten" name=sSachkonten
  11047 "*.TXT" name=sProtokollMuster
  11075 "Das Konto\n%s %s\nhat eine Buchungssperre." name=sBuchungssperre
  11078 "Der OP wurde bereits in die Liste eingefügt!" name=sOpDoppelt
  11084 "Sachkonto '%s' ist nicht vorhanden." name=sSachkontoFehlt
  11090 "Sachkonto '%s' in Zeile %d mit unzulässiger Kontenart." name=sSachkontoArt
  11092 "Kein Sachkonto angegeben." name=sKeinSachkonto
  11100 "Für diesen Mandanten ist keine Hausbank angelegt.\nBitte legen Sie unter Stammdaten – Hausbanken eine an." name=sAbglKeineHausbank
  11101 "Sie müssen eine Auszugsnummer angeben,\nda diese beim Buchen\nals Belegnummer benötigt wird." name=sAbglKeineAuszugNr
  11102 "Alle Änderungen gehen verloren.\nWollen Sie die Kontoauszug-Schnellerfassung abbrechen?" name=sAbglAbbrechen
  11103 "Das Konto %s ist nicht vorhanden!" name=sAbglKontoNichtDa
  11104 "Soll die Zeile wirklich gelöscht werden?" name=sAbglZeileLoeschen
  11105 "Liste vorhanden" name=sAbglListeVorhanden
  11106 "Automatisch eingelesen" name=sAbglAutomatisch
  11107 "Valutadatum" name=sAbglValuta
  11110 "Kontoauszug Schnellerfassung" name=sAbglTitel
  11111 "Kontoauszug Schnellerfassung" name=sAbglErgebnisTitel
  11112 "Gezahlt" name=sGezahltTitel
  11113 "Keine Einträge vorhanden!" name=sKeineEintraege
  11125 "Das Datum ist außerhalb der Buchungsperioden.\nDas Datum wird auf die erste bebuchbare Periode gesetzt." name=sAbglDatumAusserhalb
}

dictionary part=1 {
    # A line and the totals of the printed proposal list.
    record 5013 160 {
        field FVSummeDM text[31] mask="$L[30]" caption="Summe"
        field FVSummeEUR text[31] mask="$L[30]" caption="Summe Euro"
    }
    record 5014 161 {
        field FVKonto text[9] mask="$L[8]" caption="Konto"
        field FVKurzBez text[42] mask="$L[41]" caption="Kurzbez."
        field FVOpNr text[21] mask="$L[20]" caption="OP-Nr."
        field FVOpRefNr text[43] mask="$L[42]" caption="Referenz"
        field FVOpDatum date caption="Datum"
        field FVOpRestBetrag currency caption="Restbetrag"
        field FVSkontoSatz currency caption="Skonto"
        field FVZahlBetrag currency caption="Zahl.Betrag"
        field FVWaehrung text[6] mask="$L[5]" caption="Währg"
        field FVZahlArt text[21] mask="$L[20]" caption="Verarbeitung"
    }
    # The totals of the workspace.
    record 5015 162 {
        field tDlgSummeLokal currency mask="$SR" caption="Summe"
        field tDlgSummeLokalAusf currency mask="$SR" caption="Summe ausf."
        field tDlgSummeEuro currency mask="$SR" caption="Summe Euro"
        field tDlgSummeEuroAusf currency mask="$SR" caption="Summe Euro ausf."
    }
    # The choice of the intro.
    record 5016 163 {
        field ListVorschl choice mask="$0$[Zahlungsliste;Lastschriftliste;Keine Vorschläge erstellen]" caption="Liste"
    }
    # The header and totals of the statement reconciliation.
    record 5020 164 {
        field ZAbgAuszugNr text[19] mask="$L[18]" caption="Auszug Nr."
        field ZAbgDatum date mask="$FD" caption="Datum"
        field ZAbgBuchPeriode period mask="$SS$FP12" caption="Buchungsperiode"
        field ZAbgAnfangsBest currency mask="$SR" caption="Anfangsbestand"
        field tZAEndBest currency mask="$SR" caption="Endbestand"
        field ZAbgSummeEin currency mask="$SR" caption="Einzahlungen"
        field ZAbgSummeAus currency mask="$SR" caption="Zahlungen"
        field ZAbgWhrgAnfangsBest text[6] mask="$L[5]" caption="Währung"
        field tZAWhrgEndBest text[6] mask="$L[5]" caption="Währung"
    }
    # The counts of a posted reconciliation.
    record 5021 165 {
        field ResOP long caption="OP-Buchungen"
        field ResSach long caption="Sachkonto-Buchungen"
        field ResZurueck long caption="Manuell zurückgestellt"
        field ResAuto long caption="Automatisch zurückgestellt"
    }
}
