# Key descriptions and general-ledger accounts: texts, the browse lists of
# every kind of key description with their edit pages, the ledger-account
# list with its toolbar, its four edit pages and the selection of the
# account list.

strings {
  9660 "Sammelkonto Kundengruppe %d nicht vorhanden" name=sCheckKdGrLeer
  9661 "Sammelkonto %s Kundengruppe %d nicht vorhanden" name=sCheckKdGrFehlt
  9662 "Das Sammelkonto %s der Kundengruppe %d ist nicht für Buchungen gesperrt!" name=sCheckKdGrOffen
  9663 "Sammelkonto Lieferantengruppe %d nicht angegeben" name=sCheckLiefGrLeer
  9664 "Sammelkonto %s Lieferantengruppe %d nicht vorhanden" name=sCheckLiefGrFehlt
  9665 "Das Sammelkonto %s der Lieferantengruppe %d ist nicht für Buchungen gesperrt!" name=sCheckLiefGrOffen
  9666 "Das Konto hat eine falsche Kontenart." name=sSchlbezFalscheArt
  9667 "Das Konto ist nicht vorhanden" name=sSchlbezKontoFehlt
  9668 "Möchten Sie die Sammelkonten der Gruppen jetzt korrigieren?\n\nMit \"Nein\" wird die Liste trotzdem geschlossen." name=sCheckGruppenKorrigieren
  9669 "Dieser Schlüssel wird vom Programm benötigt und kann nicht gelöscht werden." name=sSchlbezFest
  9680 "Das Feld Sammelkonto darf nicht leer sein!" name=sSchlbezSammelLeer
  9681 "Das Feld AfA-Konto darf nicht leer sein!" name=sSchlbezAfaLeer
  9682 "Das Konto wurde nicht im Sachkontenstamm gefunden!" name=sSchlbezKontoNichtGefunden
  9683 "Das Feld Bezeichnung darf nicht leer sein!" name=sSchlbezBezLeer
  9684 "Es sind nur Preisgruppennummern kleiner 100 möglich." name=sSchlbezPreisGrNr
  9685 "Pauschal %d" name=sSchlbezPauschal
  9686 "Kalkulation %d" name=sSchlbezKalkulation
  9687 "Es ist ein Fehler beim Ausdruck aufgetreten" name=sSchlbezDruckFehler
  9688 "Kundengruppen" name=sListKundenGr
  9689 "Lieferantengruppen" name=sListLieferantenGr
  9690 "Mitarbeitergruppen" name=sListMitarbeiterGr
  9691 "Kunden-Steuerbezeichnungen" name=sListSteuerKunden
  9692 "Lieferanten-Steuerbezeichnungen" name=sListSteuerLieferanten
  9693 "Sachkonten-Steuerbezeichnungen" name=sListSteuerSachkonten
  9694 "Artikel-Steuerbezeichnungen" name=sListSteuerArtikel
  9695 "Versandarten" name=sListVersandArt
  9696 "Erlösgruppen" name=sListErloesgr
  9697 "Preisgruppen" name=sListPreisgr
  9698 "Mitarbeiterzusatzzeilen" name=sListMaZusatz
  9699 "Lagerorte" name=sListLagerorte
  9700 "USt-Bezeichnungen" name=sListStbezUst
  9701 "VSt-Bezeichnungen" name=sListStbezVst
  9702 "Provisionssätze Artikel" name=sListProvArtikel
  9703 "Provisionssätze Vertreter" name=sListProvVertreter
  9704 "Anlagengruppen" name=sListAnlGruppe
  9705 "Umsatzkonten" name=sListEURMaske
  9706 "Lohnsatz pro min" name=sSchlbezLohnMin
  9707 "Lohnsatz pro Std" name=sSchlbezLohnStd
  9708 "Umsatzkonto" name=sSchlbezUmsatzkonto
  9709 "Sachkonto" name=sSachkonto
  9710 "Bitte geben Sie eine Bezeichnung ein!" name=sSachKtoBezLeer
  9711 "Das Sachkonto %s kann nicht gelöscht werden,\nda für das Konto Umsätze vorhanden sind." name=sSachKtoUmsaetze
  9712 "Achtung! Sie beabsichtigen, ein Systemkonto zu löschen.\nSind Sie sicher ?" name=sSachKtoSystemLoeschen
  9713 "Das Deaktivieren der Buchungssperre kann später bei einem \nmanuellen Bebuchens dieses Kontos zu Inkonsistenzen in der OP-Verwaltung bzw. \nder Zavi-Auswertungen führen." name=sSachKtoSperreAus
  9714 "Sachkontenliste" name=sSachKtoListe
  9715 "Es ist ein Fehler beim Druck der Liste aufgetreten!" name=sSachKtoDruckFehler
  9716 "Aufwandskonto" name=sKontenArtA
  9717 "Bilanzkonto" name=sKontenArtB
  9718 "Ertragskonto" name=sKontenArtE
  9719 "Finanzkonto" name=sKontenArtF
  9720 "Vortragskonto" name=sKontenArtV
  9721 "Bewegungskonto" name=sKontenArtW
  9722 "Bestandskonto" name=sKontenArtT
  9723 "Keine Steuerbuchung" name=sStArtKeine
  9724 "Umsatzsteuerbuchung" name=sStArtUSt
  9725 "Vorsteuerbuchung" name=sStArtVSt
  9726 "USt oder VSt" name=sStArtBeide
  9727 "Es sind nur Nummern von %d bis %d möglich." name=sSchlbezNrBereich
  9728 "Es ist keine Nummer von %d bis %d mehr frei." name=sSchlbezNrVoll
  9729 "Die Sachkontenliste konnte nicht exportiert werden." name=sSachKtoExportFehler
  1346 "S&alden..." name=cmdSachKtoSalden
  9730 "kein" name=sSelbstbehaltKein
  9676 "Salden" name=sSachKtoSalden
  9677 "Privatanteil" name=sSelbstbehaltPrivat
}

# ------------------------------------------------------------ key descriptions

browse KUNDENGR {
    title "die;Kundengruppe;Kundengruppen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394 11395
}
browse LIEFERANTENGR {
    title "die;Lieferantengruppe;Lieferantengruppen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394 11395
}
browse MITARBEITERGR {
    title "die;Mitarbeitergruppe;Mitarbeitergruppen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse STEUERKUNDEN {
    title "die;Steuerbezeichnung;Kunden-Steuerbezeichnungen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse STEUERLIEFERANTEN {
    title "die;Steuerbezeichnung;Lieferanten-Steuerbezeichnungen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse STEUERSACHKONTEN {
    title "die;Steuerbezeichnung;Sachkonten-Steuerbezeichnungen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse STEUERARTIKEL {
    title "die;Steuerbezeichnung;Artikel-Steuerbezeichnungen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse VERSANDART {
    title "die;Versandart;Versandarten"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse ERLOESGR {
    title "die;Erlösgruppe;Erlösgruppen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse PREISGR {
    title "die;Preisgruppe;Preisgruppen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394 11396 11397 11403
}
browse BRMAZUSATZZEILEN {
    title "die;Zusatzzeile;Mitarbeiterzusatzzeilen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse LAGERORTE {
    title "den;Lagerort;Lagerorte"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse STBEZUST {
    title "die;USt-Bezeichnung;USt-Bezeichnungen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse STBEZVST {
    title "die;VSt-Bezeichnung;VSt-Bezeichnungen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394
}
browse PROVARTIKEL {
    title "den;Provisionssatz;Provisionssätze Artikel"
    table "*sSchlbez" key=0x8401
    columns 11393 11394 11398
}
browse PROVVERTRETER {
    title "den;Provisionssatz;Provisionssätze Vertreter"
    table "*sSchlbez" key=0x8401
    columns 11393 11394 11398
}
browse ANLGRUPPE {
    title "die;Anlagengruppe;Anlagengruppen"
    table "*sSchlbez" key=0x8401
    columns 11393 11394 11395 11399
}
browse EURMASKE {
    title "das;Umsatzkonto;Umsatzkonten"
    table "*sSchlbez" key=0x8401
    columns 11393 11394 11395
}

# Number and description.
layout SCHLBEZ {
    caption "Schlüssel"
    kind page
    number 20
    word 9680
    group 9680
    item 11393 field-own "*sSchlbez"
    item 11394 field-own "*sSchlbez"
}

dialog SCHLBEZ {
    style WS_CHILD
    place 0 0 240 50
    control 3010 QVXStatic32 "Nummer:" 7 9 70 8
    control 11393 QVXEdit32 "" 80 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 7 26 70 8 name=itSchlbezBezTitel
    control 11394 QVXEdit32 "" 80 24 150 12 style=WS_TABSTOP|WS_BORDER
}

# Groups with their collective account and its name.
layout SCHLBEZSAMMEL {
    caption "Schlüssel"
    kind page
    number 21
    word 9681
    group 9681
    item 11393 field-own "*sSchlbez"
    item 11394 field-own "*sSchlbez"
    item 11395 field-own "*sSchlbez"
    item 3003 static b=1
}

dialog SCHLBEZSAMMEL {
    style WS_CHILD
    place 0 0 240 68
    control 3010 QVXStatic32 "Nummer:" 7 9 70 8
    control 11393 QVXEdit32 "" 80 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 7 26 70 8
    control 11394 QVXEdit32 "" 80 24 150 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Sammelkonto:" 7 43 70 8 name=itSchlbezKontoTitel
    control 11395 QVXEdit32 "" 80 41 60 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "" 80 56 150 8 name=itSchlbezKontoName
}

# Price groups: material factor, time factor per minute and per hour.
layout SCHLBEZFAKTOR {
    caption "Preisgruppe"
    kind page
    number 22
    word 9682
    group 9682
    item 11393 field-own "*sSchlbez"
    item 11394 field-own "*sSchlbez"
    item 11396 field-own "*sSchlbez"
    item 11397 field-own "*sSchlbez"
    item 11403 field-own "*sSchlbez"
}

dialog SCHLBEZFAKTOR {
    style WS_CHILD
    place 0 0 260 102
    control 3010 QVXStatic32 "Nummer:" 7 9 110 8
    control 11393 QVXEdit32 "" 120 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 7 26 110 8
    control 11394 QVXEdit32 "" 120 24 130 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Materialfaktor:" 7 43 110 8
    control 11396 QVXEdit32 "$SR" 120 41 60 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Lohnsatz pro min:" 7 60 110 8 name=itSchlbezLohnMinTitel
    control 11397 QVXEdit32 "$SR" 120 58 60 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Lohnsatz pro Std:" 7 77 110 8 name=itSchlbezLohnStdTitel
    control 11403 QVXEdit32 "$SR" 120 75 60 12 style=WS_TABSTOP|WS_BORDER
}

# Commission keys of articles: rate and the representative's rate on top.
layout SCHLBEZPROVISIONART {
    caption "Provisionssatz"
    kind page
    number 23
    word 9683
    group 9683
    item 11393 field-own "*sSchlbez"
    item 11394 field-own "*sSchlbez"
    item 11398 field-own "*sSchlbez"
    item 11400 field-own "*sSchlbez"
}

dialog SCHLBEZPROVISIONART {
    style WS_CHILD
    place 0 0 240 82
    control 3010 QVXStatic32 "Nummer:" 7 9 70 8
    control 11393 QVXEdit32 "" 80 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 7 26 70 8
    control 11394 QVXEdit32 "" 80 24 150 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Satz %:" 7 43 70 8
    control 11398 QVXEdit32 "$SR" 80 41 50 12 style=WS_TABSTOP|WS_BORDER
    control 11400 QVXButton32 "mit Staffelrabatt" 80 60 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

# Commission keys of representatives.
layout SCHLBEZPROVISION {
    caption "Provisionssatz"
    kind page
    number 24
    word 9684
    group 9684
    item 11393 field-own "*sSchlbez"
    item 11394 field-own "*sSchlbez"
    item 11398 field-own "*sSchlbez"
}

dialog SCHLBEZPROVISION {
    style WS_CHILD
    place 0 0 240 66
    control 3010 QVXStatic32 "Nummer:" 7 9 70 8
    control 11393 QVXEdit32 "" 80 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 7 26 70 8
    control 11394 QVXEdit32 "" 80 24 150 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Satz %:" 7 43 70 8
    control 11398 QVXEdit32 "$SR" 80 41 50 12 style=WS_TABSTOP|WS_BORDER
}

# Asset groups: asset and depreciation account with their names.
layout SCHLBEZANLAGE {
    caption "Anlagengruppe"
    kind page
    number 25
    word 9685
    group 9685
    item 11393 field-own "*sSchlbez"
    item 11394 field-own "*sSchlbez"
    item 11395 field-own "*sSchlbez"
    item 11399 field-own "*sSchlbez"
    item 3001 static b=1
    item 3002 static b=2
}

dialog SCHLBEZANLAGE {
    style WS_CHILD
    place 0 0 260 96
    control 3010 QVXStatic32 "Nummer:" 7 9 70 8
    control 11393 QVXEdit32 "" 80 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 7 26 70 8
    control 11394 QVXEdit32 "" 80 24 150 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Anlagenkonto:" 7 43 70 8
    control 11395 QVXEdit32 "" 80 41 60 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXStatic32 "" 80 55 170 8 name=itSchlbezAnlageName
    control 3013 QVXStatic32 "AfA-Konto:" 7 69 70 8
    control 11399 QVXEdit32 "" 80 67 60 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "" 80 81 170 8 name=itSchlbezAfaName
}

# ------------------------------------------------------------ ledger accounts

toolbar TBSACHKTO {
    button 1346 help=1346 "$A$I9[1,2]S&alden..._"
}

browse BRSACHKTO {
    title "das;Sachkonto;Sachkonten"
    toolbar tbSachKto
    table "*sSachKto" key=10880
    columns 10880 10883 10884 10886 10885 10882 10889 10890 10895 10896 10897
}

# Basic data: name, flags and the account's kind, tax kind and tax key.
layout SACHKTO1 {
    caption "Grunddaten"
    kind page
    number 30
    word 9690
    group 9690
    item 10880 field-own "*sSachKto"
    item 10883 field-own "*sSachKto"
    item 10887 field-own "*sSachKto"
    item 10881 field-own "*sSachKto"
    item 10882 field-own "*sSachKto"
    item 10900 field-own "*sSachKto"
    item 10884 field-own "*sSachKto"
    item 10886 field-own "*sSachKto"
    item 10885 field-own "*sSachKto"
}

dialog SACHKTO1 {
    style WS_CHILD
    place 0 0 290 140
    control 3010 QVXStatic32 "Kontonummer:" 7 9 70 8
    control 10880 QVXEdit32 "" 80 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 7 26 70 8
    control 10883 QVXEdit32 "" 80 24 200 12 style=WS_TABSTOP|WS_BORDER
    control 10887 QVXButton32 "Sa&mmelbuchung" 80 43 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 10881 QVXButton32 "&Buchungssperre" 80 56 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 10882 QVXButton32 "S&ystemkonto" 185 43 95 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 10900 QVXButton32 "&Favorit" 185 56 95 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3012 QVXStatic32 "Kontenart:" 7 75 70 8
    control 10884 QVXCombo32 "" 80 73 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3013 QVXStatic32 "Steuerart:" 7 93 70 8
    control 10886 QVXCombo32 "" 80 91 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3014 QVXStatic32 "Steuerschlüssel:" 7 111 70 8
    control 10885 QVXCombo32 "" 80 109 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}

# Evaluation codes.
layout SACHKTO2 {
    caption "Kennzeichen"
    kind page
    number 31
    word 9691
    group 9691
    item 10893 field-own "*sSachKto"
    item 10888 field-own "*sSachKto"
    item 10889 field-own "*sSachKto"
    item 10890 field-own "*sSachKto"
    item 10891 field-own "*sSachKto"
    item 10892 field-own "*sSachKto"
    item 10899 field-own "*sSachKto"
}

dialog SACHKTO2 {
    style WS_CHILD
    place 0 0 290 140
    control 3010 QVXStatic32 "Selektionskennzeichen:" 7 9 112 8
    control 10893 QVXEdit32 "" 122 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "USt-Kennzeichen:" 7 26 112 8
    control 10888 QVXEdit32 "" 122 24 40 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "System-Kennzeichen 1:" 7 43 112 8
    control 10889 QVXEdit32 "" 122 41 60 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "System-Kennzeichen 2:" 7 60 112 8
    control 10890 QVXEdit32 "" 122 58 60 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Anwender-Kennzeichen 1:" 7 77 112 8
    control 10891 QVXEdit32 "" 122 75 60 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXStatic32 "Anwender-Kennzeichen 2:" 7 94 112 8
    control 10892 QVXEdit32 "" 122 92 60 12 style=WS_TABSTOP|WS_BORDER
    control 10899 QVXButton32 "&USt.-Kennz. immer verwenden" 122 112 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

# DATEV account, automatic tax and last transfer.
layout SACHKTO3 {
    caption "DATEV"
    kind page
    number 32
    word 9692
    group 9692
    item 10895 field-own "*sSachKto"
    item 10896 field-own "*sSachKto"
    item 10897 field-own "*sSachKto"
}

dialog SACHKTO3 {
    style WS_CHILD
    place 0 0 290 140
    control 3010 QVXStatic32 "DATEV-Konto:" 7 9 100 8
    control 10895 QVXEdit32 "" 110 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 10896 QVXButton32 "DATEV-&Automatik" 110 26 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3011 QVXStatic32 "Letzte Übergabe:" 7 43 100 8
    control 10897 QVXEdit32 "" 110 41 60 12 style=WS_TABSTOP|WS_BORDER
}

# Private share of an expense account.
layout SACHKTO4 {
    caption "Privatanteil"
    kind page
    number 33
    word 9693
    group 9693
    item 10902 field-own "*sSachKto"
    item 10903 field-own "*sSachKto"
}

dialog SACHKTO4 {
    style WS_CHILD
    place 0 0 290 140
    control 3010 QVXStatic32 "Selbstbehalt:" 7 9 100 8
    control 10903 QVXCombo32 "" 110 7 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3011 QVXStatic32 "Privatanteil %:" 7 26 100 8
    control 10902 QVXEdit32 "$SR" 110 24 50 12 style=WS_TABSTOP|WS_BORDER
}

# The selection of the account list: number range, flags, kind, sort.
layout SACHKTOAUS {
    caption "Sachkontenliste"
    kind dialog
    number 34
    word 9694
    group 9694
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 droplist b=3
    item 3013 droplist b=4
    item 3014 droplist b=5
    item 3001 check b=6 "&Buchungssperre nicht beachten"
    item 3002 check b=7 "System&konto nicht beachten"
    item 3003 check b=8 "Nur &Favoriten"
    item 3005 droplist b=9
    item 1 button b=10 "&Druck..."
    item 3006 button b=11 "E&xport"
    item 3007 button b=12 "&Zwischenablage"
    item 2 button b=13 "Abbrechen"
}

dialog SACHKTOAUS {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 296 150
    caption "Sachkontenliste"
    font "MS Sans Serif" 8
    control 3020 QVXButton32 "Bereich" 7 5 282 62 style=BS_GROUPBOX
    control 3021 QVXStatic32 "Konto von:" 14 19 66 8
    control 3010 QVXEdit32 "$L[8]$SU$FK$L[7]$C[S#]$PS$SB" 82 17 60 12 style=WS_TABSTOP|WS_BORDER name=itSachKtoVon
    control 3022 QVXStatic32 "bis:" 150 19 54 8
    control 3011 QVXEdit32 "$L[8]$SU$FK$L[7]$C[S#]$PS$SB" 206 17 60 12 style=WS_TABSTOP|WS_BORDER name=itSachKtoBis
    control 3023 QVXStatic32 "Buchungssperre:" 14 35 66 8
    control 3012 QVXCombo32 "" 82 33 60 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSachKtoAusSperre
    control 3024 QVXStatic32 "Systemkonto:" 150 35 54 8
    control 3013 QVXCombo32 "" 206 33 60 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSachKtoAusSystem
    control 3025 QVXStatic32 "Kontenart:" 14 51 66 8
    control 3014 QVXCombo32 "" 82 49 100 90 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSachKtoAusArt
    control 3001 QVXButton32 "&Buchungssperre nicht beachten" 14 73 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSachKtoAusOhneSperre
    control 3002 QVXButton32 "System&konto nicht beachten" 14 86 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSachKtoAusOhneSystem
    control 3003 QVXButton32 "Nur &Favoriten" 14 99 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSachKtoAusFavoriten
    control 3026 QVXStatic32 "Sortierung:" 14 116 66 8
    control 3005 QVXCombo32 "" 82 114 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSachKtoAusSortierung
    control 1 QVXButton32 "&Druck..." 7 131 66 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3006 QVXButton32 "E&xport" 79 131 66 14 style=WS_TABSTOP name=itSachKtoAusExport
    control 3007 QVXButton32 "&Zwischenablage" 151 131 66 14 style=WS_TABSTOP name=itSachKtoAusClipboard
    control 2 QVXButton32 "Abbrechen" 223 131 66 14 style=WS_TABSTOP
}
