# The G/L split of a single payment: one row per G/L account with its debit
# or credit amount and the tax it contains, the sums, the payment's amount
# and what remains of it.

strings {
  5786 "Ausgleich: Sachkonto-Splitt" name=sSachSplitTitel
  5787 " DAS KONTO HAT EINE BUCHUNGSSPERRE!!!" name=sSachGesperrt
  5791 " DAS KONTO HAT EINE UNZULÄSSIGE KONTENART !!!" name=sSachKontenart
  5789 ">>> UNGÜLTIG <<<" name=sSachUngueltig
  5792 "Die Sachkonto-Liste kann erst gebucht werden, wenn der Restbetrag=0 ist!" name=sSachRestOffen
  5793 "Soll die Zeile wirklich gelöscht werden?" name=sSachZeileLoeschen
  5794 "Sollen die %d Zeilen wirklich gelöscht werden?" name=sSachZeilenLoeschen
  5795 "Es sind Konten mit unterschiedlichen Steuerarten ausgewählt worden!\nBitte korrigieren Sie die Einträge." name=sSachSteuerarten
  5796 "Es wurde kein Soll- oder Habenbetrag eingegeben." name=sSachOhneBetrag
}

dictionary part=4 {
    # A row of the split.
    record 5006 167 {
        field tKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$SB$SI" caption="Konto"
        field tKontoKurzbez text[42] mask="$L[41]" caption="Bezeichnung"
        field tSachSoll currency caption="Soll"
        field tSachHaben currency caption="Haben"
        field tSteuerSchl long mask="$L[3]$F%" caption="St.Schl."
        field tSteuerBetrag currency caption="St.Betrag"
        field tSteuerSeite text[2] mask="$L[1]" caption="Steuerart"
    }
    record 5007 168 {
        field tSumSoll currency caption="Summe Soll"
    }
    record 5008 169 {
        field tSumHaben currency caption="Summe Haben"
    }
    record 5009 170 {
        field tSachBetrag currency caption="Betrag"
    }
    record 5010 171 {
        field tSachRest currency caption="Rest"
    }
}

layout SACHLISTE {
    caption "Sachkonto-Splitt"
    kind dialog
    number 5795
    word 5795
    group 5795
    item 3003 edit b=1
    item 21376 grid-own "#5006"
    item 21504 edit "Summe"
    item 21632 edit
    item 21760 edit "Betrag"
    item 21888 edit "Rest"
    item 3000 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
    item 3001 button b=4 "Zeile &Löschen"
    item 3002 button b=5 "Memo"
    item 21 static b=6
}

dialog SACHLISTE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 470 202
    caption "Sachkonto-Splitt"
    font "MS Sans Serif" 8
    control 3004 QVXStatic32 "Buchungstext" 7 9 60 8
    control 3003 QVXEdit32 "$L[20]" 70 7 120 12 style=WS_TABSTOP|WS_BORDER name=itSachText
    control 21376 QVXTable32 "$W[70'Konto'|150'Bezeichnung'|80'Soll'|80'Haben'|55'St.Schl.'|70'St.Betrag']" 7 24 456 110 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itSachZeilen
    control 3007 QVXStatic32 "Summe" 7 142 40 8
    control 21504 QVXEdit32 "$SO" 50 140 70 12 style=WS_BORDER|ES_READONLY
    control 21632 QVXEdit32 "$SO" 125 140 70 12 style=WS_BORDER|ES_READONLY
    control 3005 QVXStatic32 "Betrag" 210 142 30 8
    control 21760 QVXEdit32 "$SO" 242 140 70 12 style=WS_BORDER|ES_READONLY
    control 3006 QVXStatic32 "Rest" 320 142 25 8
    control 21888 QVXEdit32 "$SR$FC  " 347 140 70 12 style=WS_BORDER|ES_READONLY
    control 3001 QVXButton32 "Zeile &Löschen" 7 162 70 14 style=WS_TABSTOP name=itSachLoeschen
    control 3002 QVXButton32 "Memo" 82 162 50 14 style=WS_TABSTOP name=itSachMemo
    control 3000 QVXButton32 "OK" 337 162 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itSachOk
    control 2 QVXButton32 "Abbrechen" 403 162 60 14 style=WS_TABSTOP
    control 21 QVXStatic32 "" 7 186 456 10 style=WS_BORDER name=itSachStatus
}
