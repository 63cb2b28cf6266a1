# The posting journal and the posting logs: their texts and the record the
# form prints from (posting header, posting line and the running totals).

strings {
  5909 "$c$fFür den ausgewählten Bereich\n$csind keine Datensätze vorhanden" name=sJouKeineDaten
  5910 "$c$fBuchungsjahr\n$c$s%d\n$c$fnicht gefunden" name=sJouJahrFehlt
  5913 "des" name=sJouDes
  5914 "Buchungsjournals" name=sJouBuchungsjournals
  6049 " (Periode %02d/%02d bis %02d/%02d)" name=sJouTitelPerioden
  6050 " (Buchungsdatum %02d.%02d.%02d bis %02d.%02d.%02d)" name=sJouTitelDaten
  6051 "Buchungsprotokoll" name=sJouProtokoll
  6052 "Sitzungsprotokoll" name=sJouSitzungsprotokoll
  6053 "Buchungsjournal" name=sJouJournal
  6054 " mit Buchungsnotizen" name=sJouMitNotizen
  6056 " (Teilnehmer Nr %d)" name=sJouTeilnehmer
  6058 "für Periode %d/%d" name=sJouFuerPeriode
  6398 "Buchungen werden abgearbeitet" name=sJouFortschritt
  6399 "Buchung: %d, %s, %s" name=sJouFortschrittBuchung
  6442 "Die Bis-Periode muß größer sein als die Von-Periode." name=sJouPeriodenFolge
  7040 "$c$fDas Buchungsjournal wurde nicht abgeschlossen:\n$cwährend des Drucks wurden Buchungen des Bereichs\n$cerfasst, geändert oder gelöscht, oder das Journal\n$cwurde an einem anderen Arbeitsplatz gedruckt.\n$fBitte drucken Sie es erneut." name=sJouGeaendert
  7041 "Hauptsatz" name=sJouHauptsatz
  7042 "Die endgültigen Journalmarken konnten nicht gespeichert werden." name=sJouSpeichernFehler
}

dictionary part=7 {
    # One record for every block: the period text and the running totals
    # (headers and footers), the posting header and the posting line.
    record 5041 227 {
        field tProtokollSummeSoll currency caption="Summe Soll"
        field tProtokollSummeHaben currency caption="Summe Haben"
        field tProtokollEndSummeSoll currency caption="Endsumme Soll"
        field tProtokollEndSummeHaben currency caption="Endsumme Haben"
        field tPeriodeBezeichnung text[21] mask="$L[20]" caption="Periode"
        field tJouJournalNr ulong caption="Journal-Nr."
        field tJouBuchungsNr ulong caption="Buchungs-Nr."
        field tJouDatum date caption="Erfasst am"
        field tJouBelegDatum date caption="Belegdatum"
        field tJouBelegNr text[21] mask="$L[20]" caption="Belegnummer"
        field tJouKonto text[9] mask="$L[8]$SU" caption="Konto"
        field tJouBuchungsText text[255] mask="$L[254]" caption="Buchungstext"
        field tJouMemo memo caption="Notiz"
        field tJouBrutto currency caption="Brutto"
        field tJouBelegBrutto currency caption="Brutto (Beleg)"
        field tJouBelegWaehrung text[5] mask="$L[4]" caption="Belegwährung"
        field tJouTeilnehmer long caption="Teilnehmer"
        field tJouZeile long caption="Zeile"
        field tJouZeilenKonto text[9] mask="$L[8]$SU" caption="Konto"
        field tJouGegenKonto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field tJouSoll currency caption="Soll"
        field tJouHaben currency caption="Haben"
        field tJouStSchl long caption="St.-Schl."
        field tJouBuchArt text[31] mask="$L[30]" caption="Buchungsart"
        field tJouZeilenBelegSoll currency caption="Soll (Beleg)"
        field tJouZeilenBelegHaben currency caption="Haben (Beleg)"
        field tJouZeilenWaehrung text[5] mask="$L[4]" caption="Belegwährung"
    }
}
