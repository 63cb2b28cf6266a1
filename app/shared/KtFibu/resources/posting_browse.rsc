# The list of the postings of the open fiscal years and the edit dialog of
# one posting: voucher number and date, DATEV date, text and memo; the
# amount and the lines shown.

strings {
  6322 "Buchung Nr %5ld nicht gefunden" name=sBuchungNichtGefunden
  6323 "Buchungsmemo" name=sBuchungsMemo
  6324 "Die Buchung konnte nicht storniert werden" name=sStornoFehler
  6325 "$fDie Buchung kann ohne Buchungstext\n$fnicht gespeichert werden." name=sBuchungOhneText
  6376 "Löschen der automatischen SV-Buchung nicht möglich!" name=sSvBuchungNichtLoeschbar
  6422 "BJ" name=sSpalteJournal
  6423 "Herkunft" name=sSpalteHerkunft
  6424 "Belegwährung" name=sSpalteBelegWaehrung
  6472 "S Div." name=sSplitGegenKonto
  6806 "Gegenkonto" name=sSpalteGegenKonto
}

browse BRBUCHUNG {
    title "die;Buchung;Buchungen"
    style 2
    help 1190
    table "$bBuchung" key=20864
    columns 20864 20866 20871 20867 20868 20876 20877 20884 20882 20872 20924 123 1 20922 125
}

layout EDITBUCHUNG {
    caption "Buchung bearbeiten"
    kind dialog
    number 71
    word 6323
    group 6323
    item 20871 field-own "$bBuchung"
    item 20872 field-own "$bBuchung"
    item 20922 field-own "$bBuchung"
    item 20873 field-own "$bBuchung"
    item 20924 field-own "$bBuchung"
    item 20923 droplist b=0
    item 3000 button b=1
    item 3001 button b=2
    item 3002 button b=3
    item 3003 listview b=4
    item 3004 static b=5
}

dialog EDITBUCHUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 420 214
    caption "Buchung bearbeiten"
    font "MS Sans Serif" 8
    control 3010 QVXStatic32 "Beleg Nr.:" 7 9 60 8
    control 20871 QVXEdit32 "" 70 7 85 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "vom:" 162 9 25 8
    control 20872 QVXEdit32 "" 190 7 55 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "DATEV:" 252 9 30 8 name=itEditBuchDatevTitel
    control 20922 QVXEdit32 "" 285 7 55 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Buchungstext:" 7 26 60 8
    control 20873 QVXEdit32 "" 70 24 270 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Betrag:" 7 43 60 8
    control 20924 QVXEdit32 "" 70 41 65 12 style=WS_TABSTOP|WS_BORDER
    control 20923 QVXCombo32 "" 140 41 50 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3003 QVXListView32 "$W[70'Konto'|-80'Soll'|-80'Haben'|-30'St.'|75'Buch.Art'|80'Gegenkonto'|-80'Beleg'|95'Beleg-Währung']" \
        7 60 406 147 style=WS_TABSTOP|WS_BORDER name=itEditBuchZeilen
    control 1 QVXButton32 "Ok" 350 7 63 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 350 24 63 14 style=WS_TABSTOP
    control 3001 QVXButton32 "&Stornieren" 200 41 63 14 style=WS_TABSTOP name=itEditBuchStorno
    control 3002 QVXButton32 "Beleg &drucken" 268 41 72 14 style=WS_TABSTOP name=itEditBuchDruck
    control 3000 QVXButton32 "&Memo..." 350 41 63 14 style=WS_TABSTOP name=itEditBuchMemo
}
