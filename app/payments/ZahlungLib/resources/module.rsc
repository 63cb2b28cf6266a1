# The module's name and the texts of the payment list, the proposal and the
# execution of payment lists, their postings and prints.

strings {
  94 "ZahlungLib" name=sModulName
  99 "L" name=sModulArt
  10706 "Im angegebenen Zeitraum wurden keine Bankaufträge gebucht." name=sKeineBankauftraege
  10721 "Bankensammler" name=sBankensammler
  10722 "Kto:" name=sKto
  10723 ", CL-Nr:" name=sClNr
  10724 ", BLZ:" name=sBlz
  10725 "Der Zahlungsverkehr kann nicht geladen werden!\nGgf. ist die Datenbank durch einen anderen Anwender gesperrt." name=sListeNichtGeladen
  10726 "Fehler Nr %d\n" name=sFehlerNr
  10727 "Zahlungsvorschläge" name=sZahlungsvorschlaege
  10728 "Lastschriftvorschläge" name=sLastschriftvorschlaege
  10729 "nur ATS" name=sNurATS
  10730 "Sie haben als Teilnehmer keine Rechte, Zahlungen auszuführen" name=sKeinRechtZahlungen
  10731 "Sie haben als Teilnehmer keine Rechte, Lastschriften auszuführen" name=sKeinRechtLastschriften
  10732 "Nur Zahlungen in %s" name=sNurZahlungenIn
  10733 "Lastschriften ausführen" name=sLastschriftenAusfuehren
  10734 "Zahlungen ausführen" name=sZahlungenAusfuehren
  10735 "Es sind keine Positionen zur Ausführung vorhanden." name=sKeinePositionen
  10736 "ZVK-Protokoll" name=sZvkProtokoll
  10737 "Die Buchungsperiode muss zwischen\n%s und %s liegen." name=sPeriodeAusserhalb
  10738 "Bitte wählen Sie eine Zahlungsart aus." name=sZahlungsartFehlt
  10739 "Bitte wählen Sie eine Hausbank aus." name=sHausbankFehlt
  10740 "Bitte geben Sie einen größeren maximalen Gesamtbetrag an." name=sMaximumZuKlein
  10741 "Fehler beim Ausführen!\r\n" name=sFehlerAusfuehren
  10742 "-Zahlungen- werden von der gewählten Zahlungsart nicht unterstützt!\r\n" name=sKeineZahlungen
  10743 "-Lastschriften- werden von der gewählten Zahlungsart nicht unterstützt!\r\n" name=sKeineLastschriften
  10744 "-Zahlung- konnte nicht generiert werden!\r\n" name=sKeinLauf
  10745 "Mit der Hausbank wurde die gewählte Zahlungsart nicht vereinbart!\r\n" name=sNichtVereinbart
  10746 "Der OP %s konnte nicht in die Zahlungsliste aufgenommen werden.\r\nBitte kontrollieren Sie die Bankverbindung von %s!\r\n\r\n" name=sOpNichtAufgenommen
  10747 "Es sind keine Positionen zur Ausführung mit der Zahlungsart %s vorhanden.\r\n" name=sKeinePositionenZArt
  10748 "%d Zahlungen wurden nicht verarbeitet, da der Zahlbetrag negativ war.\r\nAusführung negativer OP's nur in Verrechnung mit bestehenden offenen Posten des Personenkontos und bei positivem Gesamtbetrag.\r\n" name=sAnzahlNegativ
  10749 "%d Zahlungen wurden nicht verarbeitet, da sie den eingegebenen Minimalbetrag unterschritten.\r\n" name=sAnzahlMinimum
  10750 "%d Zahlungen wurden nicht verarbeitet, da sie das eingegebene Banklimit überschritten hätten.\r\n" name=sAnzahlLimit
  10751 "DIE ZAHLUNGEN WURDEN NICHT AUSGEFÜHRT." name=sNichtAusgefuehrt
  10752 "Anzahl in Auftrag gegebenen Zahlungsaufträge (OP´s):\t%d (%d)\r\nAnzahl der verarbeiteten Aufräge (OP´s):\t\t%d (%d)\r\n" name=sAnzahlen
  10753 "Beim Ausführen der Zahlungen ist ein Fehler aufgetreten\noder die Ausführung wurde vom Anwender abgebrochen.\r\n" name=sAusfuehrungsfehler
  10754 "Von %d Aufträgen konnten %d ausgeführt werden.\r\n" name=sVonAuftraegen
  10755 "Der Bankensammler wurde nicht gedruckt" name=sSammlerNichtGedruckt
  10756 "ES WURDE NICHT GEBUCHT.\r\n" name=sNichtGebucht
  10757 "Zahlung per " name=sZahlungPer
  10758 "Summe Scheck:" name=sSummeScheck
  10759 "Summe Lastschriften:" name=sSummeLastschriften
  10760 "Summe Überweisungen:" name=sSummeUeberweisungen
  10761 "$c$fEs ist keine Hausbank für diesen\n$c$fMandanten angegeben." name=sKeineHausbank
  10762 "Wollen Sie wirklich die Vorschlagsliste löschen?" name=sVorschlagslisteLoeschen
  10763 "Bitte geben Sie ein Von- und ein Bis-Datum ein." name=sVonBisFehlt
  10764 "Lastschrift/Einzugsermächtigung" name=sLastschriftEinzug
  10765 "Lastschrift/Abbuchungsverfahren" name=sLastschriftAbbuchung
  10766 "Die Buchung wurde abgelehnt: %s\r\n" name=sBuchungAbgelehnt
  10767 "Lastschrift" name=sLastschrift
  10768 "Überweisung" name=sUeberweisung
  10769 "Protokoll" name=sProtokoll
}
