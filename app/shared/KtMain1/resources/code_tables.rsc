# Code tables (postal codes, banks, countries, salutations and attention
# lines, discount groups of a supplier): texts, browse lists, edit pages and
# the texts of the order-processing combo boxes.

strings {
  5398 "Die Datei %s konnte nicht eingelesen werden:$c%s$cEs wurde nichts übernommen." name=sStdImportFehler
  5312 "Die Datei %s konnte nicht geschrieben werden:$c%s" name=sStdExportFehler
  5313 "die;Rabattgruppe;Rabattgruppen %s" name=sRabattGrTitel
  5335 "(Standard)" name=sPreisArtStandard
  5337 "Postleitzahlen" name=sPlzTitel
  5338 "Auswahl Postleitzahlenstamm" name=sPlzAuswahl
  5339 "Komplette Liste " name=sListeKomplett
  5340 "von %s bis %s" name=sListeVonBis
  5341 "von %s bis Ende" name=sListeVonEnde
  5342 "von Anfang bis %s" name=sListeAnfangBis
  5343 "Es ist ein Fehler beim Druck des Postleitzahlenstamm aufgetreten" name=sPlzDruckFehler
  5344 "Clearing Nr." name=sClearingNr
  5345 "Bankenliste" name=sBankTitel
  5346 "Bankleitzahl" name=sBankleitzahl
  5347 "Auswahl Bankenstamm" name=sBankAuswahl
  5348 "Es ist ein Fehler beim Druck des Bankenstamms aufgetreten" name=sBankDruckFehler
  5349 "Länder" name=sLandTitel
  5350 "Auswahl Länder" name=sLandAuswahl
  5351 "Es ist ein Fehler beim Druck aufgetreten" name=sLandDruckFehler
  5336 "PLZ-Prefix" name=sLandPlzPrefix
  5352 "Nr" name=sAnredeSpalteNr
  5353 "Land" name=sAnredeSpalteLand
  5354 "Anredetexte" name=sAnredeTitel
  5355 "zu Händen Text" name=sZuHaendenTitel
  5356 "Es ist ein Fehler beim Druck der Liste aufgetreten!" name=sAnredeDruckFehler
  5358 "Rabattgruppen für %s" name=sRabattGrFuer
  5359 "Rabattgruppen" name=sRabattGrListe
  5360 "Es ist ein Fehler beim Druck der Rabattgruppen aufgetreten" name=sRabattGrDruckFehler
}

browse BRPLZ {
    title "die;Postleitzahl;Postleitzahlen"
    table "sPlz" key=8448
    columns 8448 8449 8450
}

browse BRBANK {
    title "die;Bank;Banken"
    table "sBank" key=8576
    columns 8576 8577
}

browse BRLAND {
    title "das;Land;Länder"
    table "sLand" key=8704
    columns 8704 8705 8706 8707 8708 8709
}

# Column 1 is computed: the name of the row's country.
browse BRANREDE {
    title "die;Anrede;Anreden"
    table "sAnrede" key=33792
    columns 8832 1 8835
}

browse BRZUHAENDEN {
    title "der;Zu Händen Text;Zu Händen Texte"
    table "sAnrede" key=33792
    columns 8832 1 8835
}

browse BRABFRABATT {
    title "die;Rabattgruppe;Rabattgruppen"
    table "*ABFRabat" key=33792
    columns 14336 14338 14339
}

layout PLZ {
    caption "Postleitzahl"
    kind page
    number 5337
    word 5337
    group 5337
    item 8448 field-own "sPlz"
    item 8449 field-own "sPlz"
    item 8450 field-own "sPlz"
}

dialog PLZ {
    style WS_CHILD
    place 0 0 260 70
    control 3020 QVXStatic32 "Postleitzahl:" 7 9 70 8
    control 8448 QVXEdit32 "" 80 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Ort:" 7 26 70 8
    control 8449 QVXEdit32 "" 80 24 170 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Vorwahl:" 7 43 70 8
    control 8450 QVXEdit32 "" 80 41 60 12 style=WS_TABSTOP|WS_BORDER
}

layout BANK {
    caption "Bank"
    kind page
    number 5345
    word 5345
    group 5345
    item 8576 field-own "sBank"
    item 8577 field-own "sBank"
    item 8578 field-own "sBank"
}

dialog BANK {
    style WS_CHILD
    place 0 0 260 70
    control 3020 QVXStatic32 "Bankleitzahl:" 7 9 70 8 name=itBankBlzText
    control 8576 QVXEdit32 "" 80 7 80 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Bezeichnung:" 7 26 70 8
    control 8577 QVXEdit32 "" 80 24 170 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Niederlassung:" 7 43 70 8
    control 8578 QVXEdit32 "" 80 41 170 12 style=WS_TABSTOP|WS_BORDER
}

layout LAND {
    caption "Land"
    kind page
    number 5349
    word 5349
    group 5349
    item 8704 field-own "sLand"
    item 8707 field-own "sLand"
    item 8708 field-own "sLand"
    item 8709 field-own "sLand"
    item 8705 field-own "sLand"
    item 8706 field-own "sLand"
}

dialog LAND {
    style WS_CHILD
    place 0 0 280 120
    control 3020 QVXStatic32 "Ländercode:" 7 9 90 8
    control 8704 QVXEdit32 "" 100 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Land:" 7 26 90 8
    control 8707 QVXEdit32 "" 100 24 170 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Sprache:" 7 43 90 8
    control 8708 QVXEdit32 "" 100 41 170 12 style=WS_TABSTOP|WS_BORDER
    control 3023 QVXStatic32 "EG-USt-Kz:" 7 60 90 8
    control 8709 QVXEdit32 "" 100 58 30 12 style=WS_TABSTOP|WS_BORDER
    control 3024 QVXStatic32 "Postleitzahlen-Prefix:" 7 77 90 8
    control 8705 QVXEdit32 "" 100 75 40 12 style=WS_TABSTOP|WS_BORDER
    control 3025 QVXStatic32 "Vorwahl:" 7 94 90 8
    control 8706 QVXEdit32 "" 100 92 60 12 style=WS_TABSTOP|WS_BORDER
}

layout ANREDE {
    caption "Anrede"
    kind page
    number 5354
    word 5354
    group 5354
    item 8832 field-own "sAnrede"
    item 8835 field-own "sAnrede"
    item 8833 field-own "sAnrede"
}

dialog ANREDE {
    style WS_CHILD
    place 0 0 280 70
    control 3020 QVXStatic32 "Nummer:" 7 9 60 8
    control 8832 QVXEdit32 "" 70 7 30 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Text:" 7 26 60 8
    control 8835 QVXEdit32 "" 70 24 200 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Ländercode:" 7 43 60 8
    control 8833 QVXCombo32 "" 70 41 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}

layout RABATTGR {
    caption "Rabattgruppe"
    kind page
    number 5359
    word 5359
    group 5359
    item 14338 field-own "*ABFRabat"
    item 14339 field-own "*ABFRabat"
    item 3001 edit b=1
}

dialog RABATTGR {
    style WS_CHILD
    place 0 0 260 70
    control 3020 QVXStatic32 "Bezeichnung:" 7 9 70 8
    control 14338 QVXEdit32 "" 80 7 170 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Rabattsatz:" 7 26 70 8
    control 14339 QVXEdit32 "" 80 24 50 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Faktor:" 7 43 70 8
    control 3001 QVXEdit32 "$F#" 80 41 50 12 style=WS_TABSTOP|WS_BORDER name=itRabattFaktor
}
