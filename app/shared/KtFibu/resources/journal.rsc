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
  7045 "(FiBu-)Buchungsnummer" name=sJouSortNummer
  7046 "Belegdatum" name=sJouSortBelegdatum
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

# The journal dialog of the report menu: an information print of a period
# range of one fiscal year.
layout BUCHJOU {
    caption "Buchungsjournal"
    kind dialog
    number 7045
    word 7045
    group 7045
    item 3001 edit b=1
    item 3003 edit b=2
    item 3005 edit b=3
    item 3007 combo b=4
    item 3010 combo b=5
    item 3011 check b=6 "&Buchungsmemo drucken"
    item 3008 static b=7
    item 1 button b=8 "Druck"
    item 2 button b=9 "Abbrechen"
}

dialog BUCHJOU {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 146
    caption "Buchungsjournal"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Buchungsjahr:" 7 9 70 8
    control 3001 QVXEdit32 "$L[4]$SS$F%" 80 7 40 12 style=WS_TABSTOP|WS_BORDER name=itBuchJouJahr
    control 3002 QVXStatic32 "Von Periode:" 7 25 70 8
    control 3003 QVXEdit32 "$L[2]$SS$F%" 80 23 25 12 style=WS_TABSTOP|WS_BORDER name=itBuchJouVon
    control 3004 QVXStatic32 "bis Periode:" 120 25 50 8
    control 3005 QVXEdit32 "$L[2]$SS$F%" 172 23 25 12 style=WS_TABSTOP|WS_BORDER name=itBuchJouBis
    control 3006 QVXStatic32 "Währung:" 7 41 70 8
    control 3007 QVXCombo32 "" 80 39 117 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBuchJouWaehrung
    control 3009 QVXStatic32 "Sortierung:" 7 57 70 8
    control 3010 QVXCombo32 "" 80 55 117 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBuchJouSortierung
    control 3011 QVXButton32 "&Buchungsmemo drucken" 80 73 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBuchJouMemo
    control 3008 QVXStatic32 "Der endgültige Druck für den Jahresabschluß wird über den Abschlußassistenten durchgeführt." 7 90 236 20 name=itBuchJouHinweis
    control 1 QVXButton32 "Druck" 127 125 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 188 125 55 14 style=WS_TABSTOP
}

# The posting-log dialog of the report menu: the log of a period range or
# of posting dates, of all participants or of the one logged in.
layout BUCHPROTO {
    caption "Buchungsprotokoll"
    kind dialog
    number 7046
    word 7046
    group 7046
    item 3010 combo b=1
    item 3012 edit b=2
    item 3014 edit b=3
    item 3016 edit b=4
    item 3018 edit b=5
    item 3020 edit b=6
    item 3022 combo b=7
    item 3000 check b=8 "&Buchungsmemo drucken"
    item 3001 check b=9 "&Alle Teilnehmer"
    item 1 button b=10 "Druck"
    item 2 button b=11 "Abbrechen"
}

dialog BUCHPROTO {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 150
    caption "Buchungsprotokoll"
    font "MS Sans Serif" 8
    control 3009 QVXStatic32 "Liste:" 7 9 70 8
    control 3010 QVXCombo32 "" 80 7 117 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBuchProtoArt
    control 3011 QVXStatic32 "Buchungsjahr:" 7 25 70 8
    control 3012 QVXEdit32 "$L[4]$SS$F%" 80 23 40 12 style=WS_TABSTOP|WS_BORDER name=itBuchProtoJahr
    control 3013 QVXStatic32 "Von Periode:" 7 41 70 8 name=itBuchProtoVonText
    control 3014 QVXEdit32 "$L[2]$SS$F%" 80 39 25 12 style=WS_TABSTOP|WS_BORDER name=itBuchProtoVon
    control 3015 QVXStatic32 "bis Periode:" 120 41 50 8 name=itBuchProtoBisText
    control 3016 QVXEdit32 "$L[2]$SS$F%" 172 39 25 12 style=WS_TABSTOP|WS_BORDER name=itBuchProtoBis
    control 3017 QVXStatic32 "Vom:" 7 57 70 8 name=itBuchProtoDatumVonText
    control 3018 QVXEdit32 "$FD" 80 55 62 12 style=WS_TABSTOP|WS_BORDER name=itBuchProtoDatumVon
    control 3019 QVXStatic32 "bis:" 148 57 20 8 name=itBuchProtoDatumBisText
    control 3020 QVXEdit32 "$FD" 172 55 62 12 style=WS_TABSTOP|WS_BORDER name=itBuchProtoDatumBis
    control 3021 QVXStatic32 "Währung:" 7 73 70 8
    control 3022 QVXCombo32 "" 80 71 117 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBuchProtoWaehrung
    control 3000 QVXButton32 "&Buchungsmemo drucken" 80 89 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBuchProtoMemo
    control 3001 QVXButton32 "&Alle Teilnehmer" 80 103 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBuchProtoAlle
    control 1 QVXButton32 "Druck" 127 129 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 188 129 55 14 style=WS_TABSTOP
}
