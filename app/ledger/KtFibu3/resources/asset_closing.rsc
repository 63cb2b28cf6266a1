# The asset closing dialog (accruals, closing and reset of a year) and the
# depreciation list of a year.

strings {
  7101 "Sie haben kein Abgrenzungskonto angegeben.\nEs können daher keine AfA-Buchungen generiert werden." name=sKeinAbgrenzungskonto
  7102 "Das Gewinnkonto bei Anlagenabgang konnte nicht gefunden werden.\nEs können daher keine AfA-Buchungen generiert werden." name=sKeinGewinnkonto
  7103 "Das Verlustkonto bei Anlagenabgang konnte nicht gefunden werden.\nEs können daher keine AfA-Buchungen generiert werden." name=sKeinVerlustkonto
  7104 "Sie haben kein Konto für SonderAfA angegeben.\nEs können daher keine AfA-Buchungen generiert werden." name=sKeinSonderAfAKonto
  7105 "Der Jahresabschluß für das Jahr %d kann erst durchgeführt werden,\nwenn Sie ein Folgejahr (%d) angelegt haben.\n\nMöchten Sie jetzt ein neues Buchungsjahr anlegen ?" name=sFolgejahrAnlegen
  7106 "Der Jahresabschluß der AfA-Buchungen ist nur möglich,\nwenn die Perioden 1 bis 12 bereits abgeschlossen sind." name=sPeriodenOffen
  7107 "Sollen die bisherigen AfA-Buchungen noch einmal aktualisiert werden ?" name=sAbgrenzungAktualisieren
  7232 "AfA-Abschluss Buchungsjahr %d" name=sAnlBuchungTitel
  7233 "Abschreibungsauflistung - Buchungsjahr %d" name=sAfAEditTitel
}

dictionary part=2 {
    # The year of the asset closing dialog and whether it closes the year.
    record 5005 153 {
        field tAbJahr long mask="$L[6]$F%" caption="Buchungsjahr"
        field tAb13 yesno caption="&Jahr für Abschreibungen abschließen"
    }
    # A row of the depreciation list.
    record 5007 155 {
        field AfAEditGrp long mask="$L[3]$F%" caption="Grp"
        field AfAEditAnlNummer long mask="$L[6]$F%" caption="Nummer"
        field AfAEditAnlBez1 text[42] mask="$L[41]" caption="Bezeichnung"
        field AfAEditAfA currency mask="$FC$SR$F$" caption="AfA"
        field AfAEditSAfA currency mask="$FC$SR$F$" caption="Sonder-AfA"
        field AfAEditGesamtAfA currency mask="$FC$SR$F$" caption="Gesamt-AfA"
        field AfAEditMenge currency mask="$FC$SR" caption="Menge"
        field AfaEditDim text[6] mask="$L[5]" caption="Dimension"
        field AfAEditRestwert currency mask="$FC$SR$F$" caption="Restwert"
        field AfaEditKumAfA currency mask="$FC$SR$F$" caption="kum.AfA"
        field AfAEditAbschrArt long caption="Abschreibungsart"
    }
    # The totals of the depreciation list.
    record 5008 156 {
        field AfAEditSummeAfA currency mask="$FC$SR$F$" caption="AfA"
        field AfAEditSummeSAfA currency mask="$FC$SR$F$" caption="Sonder-AfA"
        field AfAEditSummeGesamtAfA currency mask="$FC$SR$F$" caption="Gesamt-AfA"
    }
}

layout ANLBUCHUNG {
    caption "AfA-Abschluss"
    kind dialog
    number 7232
    word 7232
    group 7232
    item 19584 field-own "#5005"
    item 19585 field-own "#5005"
    item 1 button b=1 "Ok"
    item 2 button b=2 "Abbrechen"
    item 3002 button b=3 "AfA-Jahresabschluß rücksetzen"
    item 3001 static b=4
}

dialog ANLBUCHUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 110
    caption "AfA-Abschluss"
    font "MS Sans Serif" 8
    control 45952 QVXStatic32 "&Buchungsjahr" 7 9 70 8
    control 19584 QVXEdit32 "" 80 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 19585 QVXButton32 "&Jahr für Abschreibungen abschließen" 7 28 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3000 QVXStatic32 "" 7 44 1 1
    control 3001 QVXStatic32 "Hinweis: Der Jahresabschluß der AfA-Buchungen ist nur möglich, wenn die Perioden 1 bis 12 bereits abgeschlossen sind." 7 48 200 24 name=itAnlBuchungHinweis
    control 1 QVXButton32 "Ok" 215 7 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 215 24 58 14 style=WS_TABSTOP
    control 3002 QVXButton32 "AfA-Jahresabschluß rücksetzen" 7 86 140 14 style=WS_TABSTOP name=itAnlBuchungReset
}

layout AFAEDIT {
    caption "Abschreibungsauflistung"
    kind dialog
    number 7233
    word 7233
    group 7233
    item 19840 grid-own "#5007"
    item 19968 grid-own "#5008"
    item 1 button b=1 "Ok"
    item 2 button b=2 "Abbrechen"
}

dialog AFAEDIT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 480 230
    caption "Abschreibungsauflistung"
    font "MS Sans Serif" 8
    control 19840 QVXTable32 "$W[30'Grp'|60'Nummer'|120'Bezeichnung'|80'AfA'|80'Sonder-AfA'|80'Gesamt-AfA'|60'Menge'|30'Dim.'|80'Restwert'|80'kum.AfA']" 7 7 466 170 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL name=itAfAEditListe
    control 3000 QVXStatic32 "Summe" 7 186 40 8
    control 19968 QVXTable32 "$W[80'AfA'|80'Sonder-AfA'|80'Gesamt-AfA']" 50 182 250 22 style=WS_BORDER name=itAfAEditSumme
    control 1 QVXButton32 "Ok" 355 209 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 418 209 55 14 style=WS_TABSTOP
}
