# The account sheets: the texts of the print and its final print, the
# sheet and line records the form prints, the query record of the
# general-ledger lines and the dialog of the information print.

strings {
  7060 "$c$fWar der Ausdruck der\n$c$sKontenblätter\n$c$ferfolgreich?\n\n$sWarten Sie bitte, bis alle Seiten tatsächlich gedruckt\nwurden, bevor Sie diese Frage bestätigen." name=sKtoBlErfolgreich
  7061 "$c$fDer Ausdruck der\n$c$sKontenblätter\n$c$fist zur Zeit nicht möglich." name=sKtoBlNichtMoeglich
  7062 "$c$fEs wurden keine Selektionsbereiche\n$c$fzum Druck der\n$c$sKontenblätter\n$c$fangegeben." name=sKtoBlKeinBereich
  7063 "$c$fFür den ausgewählten Bereich\n$csind keine Konten vorhanden." name=sKtoBlKeineKonten
  7064 "$c$fFür den ausgewählten Bereich\n$csind keine Buchungen vorhanden.\n%s" name=sKtoBlKeineBuchungen
  7065 "$cSollen die Kontenblätter\n$cals gedruckt markiert werden?" name=sKtoBlAlsGedruckt
  7066 "Kontenblatt" name=sKtoBlTitel
  7067 "E Diverse" name=sKtoBlEDiverse
  7068 "V Diverse" name=sKtoBlVDiverse
  7069 "Saldovortragsbuchung " name=sKtoBlSaldovortrag
  7070 "Sammelbuchung Soll" name=sKtoBlSammelSoll
  7071 "Sammelbuchung Haben" name=sKtoBlSammelHaben
  7072 "ausgeglichene Sammelbuchung" name=sKtoBlSammelAusgeglichen
  7073 "Soll/Haben Sammelbuchung" name=sKtoBlSammelSollHaben
  7074 "Das Buchungsjournal wurde noch nicht gedruckt" name=sKtoBlJournalFehlt
  7075 "$c$fDie Druckmarken der Kontenblätter\n$c$fkonnten nicht gespeichert werden.\n$cEs wurde nichts geändert." name=sKtoBlNichtGespeichert
  7076 "Journalnummer" name=sKtoBlNachJournal
  7077 "Belegdatum" name=sKtoBlNachBelegdatum
}

dictionary part=2 {
    # The sheet of one account: its number and name and the totals up to
    # the last line printed (carry-forward, debit, credit, balance), once
    # for the page footer and once for the last footer.
    record 5042 230 {
        field tKontoblattNummer text[9] mask="$L[8]$SU" caption="Konto"
        field tKontoblattBezeichnung text[61] mask="$L[60]" caption="Bezeichnung"
        field tKontoblattEBWert currency caption="EB-Wert"
        field tKontoblattSummeSoll currency caption="Summe Soll"
        field tKontoblattSummeHaben currency caption="Summe Haben"
        field tKontoblattSaldo currency caption="Saldo"
        field tKontoblattEndEBWert currency caption="EB-Wert"
        field tKontoblattEndSummeSoll currency caption="Summe Soll"
        field tKontoblattEndSummeHaben currency caption="Summe Haben"
        field tKontoblattEndSaldo currency caption="Saldo"
    }
    # A line of a sheet: a posting or a period's collective line.
    record 5043 231 {
        field fbKtoPeriode period caption="Periode"
        field fbKtoBuchungsNr text[13] mask="$L[12]" caption="Buchungsnr."
        field fbKtoBelegDatum date caption="Belegdatum"
        field fbKtoBelegNr text[21] mask="$L[20]" caption="Belegnr."
        field fbKtoGegenKonto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field fbKtoStArt char caption="St.-Art"
        field fbKtoStSchl text[4] mask="$L[3]" caption="St.-Schl."
        field fbKtoStSatz text[13] mask="$L[12]" caption="St.-Satz"
        field fbKtoSollBetrag currency caption="Soll"
        field fbKtoHabenBetrag currency caption="Haben"
        field fbKtoWhrgSollBetrag currency caption="Soll Whrg."
        field fbKtoWhrgHabenBetrag currency caption="Haben Whrg."
        field fbKtoWhrgCode text[4] mask="$L[3]" caption="Whrg."
        field fbKtoBuchungstext text[255] mask="$L[254]" caption="Buchungstext"
        field fbKtoLFDSaldo currency caption="Saldo"
    }
    # A general-ledger line with the fields of its posting it prints.
    composite 6064 {
        section $bBuchung {
            field BuchBuchungsNr
            field BuchJournalBuchNr
            field BuchBuchungsText
            field BuchBelegDatum
            field BuchBelegNr
            field BuchSvBuchung
            field BuchJouIsGedruckt
            field BuchKtoIsGedruckt
        }
        section $bBuchSub all {
        }
    }
}

# The information print of the account sheets: year, periods, order and
# currency, and a range of accounts per kind.
layout KTOBLAT {
    caption "Kontenblätter"
    kind dialog
    number 7060
    word 7066
    group 7066
    item 3010 groupbox b=1 "Einstellungen"
    item 3011 static b=2 "Buchungsjahr:"
    item 3012 edit b=3
    item 3013 static b=4 "Periode von:"
    item 3014 edit b=5
    item 3015 static b=6 "bis:"
    item 3016 edit b=7
    item 3017 static b=8 "Sortierung:"
    item 3018 droplist b=9
    item 3019 static b=10 "Währung:"
    item 3020 droplist b=11
    item 3002 groupbox b=12 "Konten"
    item 3021 static b=13 "von"
    item 3022 static b=14 "bis"
    item 3005 check b=15 "&Sachkonten"
    item 3030 edit b=16
    item 3031 edit b=17
    item 3003 check b=18 "&Kunden"
    item 3032 edit b=19
    item 3033 edit b=20
    item 3004 check b=21 "&Lieferanten"
    item 3034 edit b=22
    item 3035 edit b=23
    item 3006 static b=24
    item 1 button b=25 "Druck"
    item 2 button b=26 "Schließen"
}

dialog KTOBLAT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 204
    caption "Kontenblätter"
    font "MS Sans Serif" 8
    control 3010 QVXButton32 "Einstellungen" 7 4 286 78 style=BS_GROUPBOX
    control 3011 QVXStatic32 "Buchungsjahr:" 14 18 70 8
    control 3012 QVXEdit32 "$L[4]$SS$F%" 90 16 36 12 style=WS_TABSTOP|WS_BORDER name=itKtoBlJahr
    control 3013 QVXStatic32 "Periode von:" 14 34 70 8
    control 3014 QVXEdit32 "$L[2]$SS$F%" 90 32 24 12 style=WS_TABSTOP|WS_BORDER name=itKtoBlPeriodeVon
    control 3015 QVXStatic32 "bis:" 124 34 20 8
    control 3016 QVXEdit32 "$L[2]$SS$F%" 146 32 24 12 style=WS_TABSTOP|WS_BORDER name=itKtoBlPeriodeBis
    control 3017 QVXStatic32 "Sortierung:" 14 50 70 8
    control 3018 QVXCombo32 "" 90 48 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKtoBlSortierung
    control 3019 QVXStatic32 "Währung:" 14 66 70 8
    control 3020 QVXCombo32 "" 90 64 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKtoBlWaehrung
    control 3002 QVXButton32 "Konten" 7 86 286 72 style=BS_GROUPBOX
    control 3021 QVXStatic32 "von" 90 96 60 8
    control 3022 QVXStatic32 "bis" 160 96 60 8
    control 3005 QVXButton32 "&Sachkonten" 14 108 70 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKtoBlSachkonten
    control 3030 QVXEdit32 "$SU$FK$L[7]$C[S#]$PS$SB" 90 107 60 12 style=WS_TABSTOP|WS_BORDER name=itKtoBlSachVon
    control 3031 QVXEdit32 "$SU$FK$L[7]$C[S#]$PS$SB" 160 107 60 12 style=WS_TABSTOP|WS_BORDER name=itKtoBlSachBis
    control 3003 QVXButton32 "&Kunden" 14 124 70 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKtoBlKunden
    control 3032 QVXEdit32 "$SU$FK$L[7]$C[D#]$PD$SB" 90 123 60 12 style=WS_TABSTOP|WS_BORDER name=itKtoBlKundeVon
    control 3033 QVXEdit32 "$SU$FK$L[7]$C[D#]$PD$SB" 160 123 60 12 style=WS_TABSTOP|WS_BORDER name=itKtoBlKundeBis
    control 3004 QVXButton32 "&Lieferanten" 14 140 70 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKtoBlLieferanten
    control 3034 QVXEdit32 "$SU$FK$L[7]$C[K#]$PK$SB" 90 139 60 12 style=WS_TABSTOP|WS_BORDER name=itKtoBlLieferantVon
    control 3035 QVXEdit32 "$SU$FK$L[7]$C[K#]$PK$SB" 160 139 60 12 style=WS_TABSTOP|WS_BORDER name=itKtoBlLieferantBis
    control 3006 QVXStatic32 "Der endgültige Druck für den Jahresabschluß wird über den Abschlußassistenten durchgeführt." 7 164 220 20
    control 1 QVXButton32 "Druck" 232 164 61 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Schließen" 232 183 61 14 style=WS_TABSTOP
}
