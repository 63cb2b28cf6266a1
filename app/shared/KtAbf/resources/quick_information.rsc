# The quick information: its texts and its pages (sales and purchasing).

strings {
  7869 "Bitte geben Sie einen Kunden an!" name=sAuskunftKundeFehlt
  7870 "Bitte geben Sie einen Lieferanten an!" name=sAuskunftLieferantFehlt
  7871 "Bitte geben Sie einen Artikel an!" name=sAuskunftArtikelFehlt
  7872 "Kunden-Notiz bearbeiten" name=sKundenNotiz
  7873 "Lieferanten-Notiz bearbeiten" name=sLieferantenNotiz
  7874 "Artikel-Notiz bearbeiten" name=sArtikelNotiz
  7875 "Der Artikel wird vom gewählten Lieferanten nicht geliefert." name=sNichtGeliefert
  7876 "Telefon" name=sTelefon
  7877 "FAX" name=sFax
  7879 "Für dieses Dokument sind keine\nInformationen mehr verfügbar." name=sKeineInformationen
  7900 "Schnellauskunft" name=sSchnellauskunft
  7901 "(gelöscht)" name=sGeloescht
}

# The dialog's toolbar: close; the print command is hidden as the dialog
# opens.
toolbar TBAUSKUNFT {
    button 1253 help=1253 "$A$I9[37,38,39]&Drucken_"
    button 2 help=2 "$A$I9[64,65]&Schließen_"
}

layout AUSKUNFTINIT {
    caption "Daten"
    kind page
    number 90
    word 7900
    group 7900
    item 3001 static b=1
    item 3010 static b=2
    item 3011 edit b=3
    item 3012 edit b=4
    item 3013 edit b=5
    item 3014 static b=6
    item 3015 edit b=7
    item 3016 edit b=8
    item 3017 edit b=9
    item 3002 button b=10 "&Notiz"
    item 3004 button b=11 "No&tiz"
}

dialog AUSKUNFTINIT {
    style WS_CHILD
    place 0 0 320 160
    control 3000 QVXButton32 "Kunde" 7 4 306 56 style=BS_GROUPBOX
    control 3001 QVXStatic32 "Lieferant" 7 4 60 8 name=itAKLieferantRahmen
    control 3010 QVXStatic32 "Nummer:" 16 18 50 8
    control 3011 QVXEdit32 "$SU$FK$L[7]$C[D#]$PD$SB" 70 16 70 12 style=WS_TABSTOP|WS_BORDER name=itAKPerson
    control 3012 QVXEdit32 "$L[60]" 70 31 236 12 style=WS_BORDER|ES_READONLY name=itAKKurzbez
    control 3013 QVXEdit32 "$L[60]" 70 44 236 12 style=WS_BORDER|ES_READONLY name=itAKName1
    control 3002 QVXButton32 "&Notiz" 250 15 56 14 style=WS_TABSTOP name=itAKPersonNotiz
    control 3003 QVXButton32 "Artikel" 7 66 306 56 style=BS_GROUPBOX
    control 3014 QVXStatic32 "Artikel:" 16 80 50 8
    control 3015 QVXEdit32 "$L[21]$SB" 70 78 100 12 style=WS_TABSTOP|WS_BORDER name=itAKArtikel
    control 3016 QVXEdit32 "$L[60]" 70 93 236 12 style=WS_BORDER|ES_READONLY name=itAKArtName1
    control 3017 QVXEdit32 "$L[60]" 70 106 236 12 style=WS_BORDER|ES_READONLY name=itAKArtName2
    control 3004 QVXButton32 "No&tiz" 250 77 56 14 style=WS_TABSTOP name=itAKArtikelNotiz
}

layout AUSKUNFTUMSATZ {
    caption "Umsatz"
    kind page
    number 91
    word 7900
    group 7900
    item 3005 static b=1
    item 3006 edit b=2
    item 3007 static b=3
    item 3008 edit b=4
    item 3010 droplist b=5
    item 3009 listview b=6
}

dialog AUSKUNFTUMSATZ {
    style WS_CHILD
    place 0 0 320 160
    control 3005 QVXStatic32 "Umsätze von" 7 8 50 8
    control 3006 QVXEdit32 "$FD$SS" 60 6 60 12 style=WS_TABSTOP|WS_BORDER name=itAKVon
    control 3007 QVXStatic32 "bis" 128 8 20 8
    control 3008 QVXEdit32 "$FD$SS" 150 6 60 12 style=WS_TABSTOP|WS_BORDER name=itAKBis
    control 3010 QVXCombo32 "" 220 6 90 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itAKWaehrung
    control 3009 QVXListView32 "$W[60'Datum'|70'Art.-Nr.'|100'Bezeichnung'|50'Menge'|60'Umsatz']" 7 24 306 130 style=WS_TABSTOP|WS_BORDER name=itAKUmsatz
}

layout AUSKUNFTKOMM {
    caption "Kommunikation"
    kind page
    number 92
    word 7900
    group 7900
    item 3001 static b=1
    item 3002 edit b=2
    item 3003 edit b=3
    item 3004 edit b=4
    item 3005 edit b=5
    item 3006 edit b=6
    item 3007 listview b=7
}

dialog AUSKUNFTKOMM {
    style WS_CHILD
    place 0 0 320 160
    control 3001 QVXStatic32 "Vertreter:" 7 8 60 8 name=itAKVertreterTitel
    control 3002 QVXEdit32 "$L[60]" 70 6 80 12 style=WS_BORDER|ES_READONLY name=itAKVertreter
    control 3003 QVXEdit32 "$L[60]" 7 22 150 12 style=WS_BORDER|ES_READONLY name=itAKStrasse
    control 3004 QVXEdit32 "$L[60]" 7 36 150 12 style=WS_BORDER|ES_READONLY name=itAKOrt
    control 3005 QVXEdit32 "$L[60]" 160 22 150 12 style=WS_BORDER|ES_READONLY name=itAKHausStrasse
    control 3006 QVXEdit32 "$L[60]" 160 36 150 12 style=WS_BORDER|ES_READONLY name=itAKHausOrt
    control 3007 QVXListView32 "$W[40'Typ'|70'Name'|100'Nummer'|90'Ansprechpartner']" 7 54 306 100 style=WS_TABSTOP|WS_BORDER name=itAKKontakte
}

layout AUSKUNFTPREIS {
    caption "Preise"
    kind page
    number 93
    word 7900
    group 7900
    item 3001 static b=1
    item 3020 edit b=2
    item 3023 edit b=3
    item 3002 static b=4
    item 3021 edit b=5
    item 3024 edit b=6
    item 3003 static b=7
    item 3022 edit b=8
    item 3025 edit b=9
    item 3015 radio b=10 ""
    item 3016 radio b=11 ""
    item 3017 radio b=12 ""
    item 3018 radio b=13 ""
    item 3026 droplist b=14
    item 3027 edit b=15
    item 3028 edit b=16
    item 3029 edit b=17
    item 3004 static b=18
    item 3030 edit b=19
    item 3005 static b=20
    item 3031 edit b=21
    item 3006 static b=22
    item 3032 edit b=23
    item 3007 static b=24
    item 3033 edit b=25
    item 3008 static b=26
    item 3034 edit b=27
    item 3035 edit b=28
    item 3009 static b=29
    item 3036 edit b=30
}

dialog AUSKUNFTPREIS {
    style WS_CHILD
    place 0 0 320 160
    control 3001 QVXStatic32 "VK 1" 7 8 60 8 name=itAKVk1Titel
    control 3020 QVXEdit32 "$L[60]" 70 6 60 12 style=WS_BORDER|ES_READONLY name=itAKVk1
    control 3023 QVXEdit32 "$L[60]" 135 6 40 12 style=WS_BORDER|ES_READONLY name=itAKRabatt1
    control 3002 QVXStatic32 "VK 2" 7 22 60 8 name=itAKVk2Titel
    control 3021 QVXEdit32 "$L[60]" 70 20 60 12 style=WS_BORDER|ES_READONLY name=itAKVk2
    control 3024 QVXEdit32 "$L[60]" 135 20 40 12 style=WS_BORDER|ES_READONLY name=itAKRabatt2
    control 3003 QVXStatic32 "VK 3" 7 36 60 8 name=itAKVk3Titel
    control 3022 QVXEdit32 "$L[60]" 70 34 60 12 style=WS_BORDER|ES_READONLY name=itAKVk3
    control 3025 QVXEdit32 "$L[60]" 135 34 40 12 style=WS_BORDER|ES_READONLY name=itAKRabatt3
    control 3015 QVXButton32 "" 185 8 12 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itAKWahl1
    control 3016 QVXButton32 "" 185 22 12 10 style=BS_AUTORADIOBUTTON name=itAKWahl2
    control 3017 QVXButton32 "" 185 36 12 10 style=BS_AUTORADIOBUTTON name=itAKWahl3
    control 3018 QVXButton32 "" 185 52 12 10 style=BS_AUTORADIOBUTTON name=itAKWahlListe
    control 3026 QVXCombo32 "" 7 50 90 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itAKPreisliste
    control 3027 QVXEdit32 "$L[60]" 100 50 45 12 style=WS_BORDER|ES_READONLY name=itAKListenPreis
    control 3028 QVXEdit32 "$L[60]" 150 50 30 12 style=WS_BORDER|ES_READONLY name=itAKListenRabatt
    control 3029 QVXEdit32 "$L[60]" 205 50 40 12 style=WS_BORDER|ES_READONLY name=itAKListenWaehrung
    control 3004 QVXStatic32 "Preis je" 7 70 60 8
    control 3030 QVXEdit32 "$L[60]" 70 68 60 12 style=WS_BORDER|ES_READONLY name=itAKPreisJe
    control 3005 QVXStatic32 "Menge" 7 86 60 8
    control 3031 QVXEdit32 "$L[15]" 70 84 60 12 style=WS_TABSTOP|WS_BORDER name=itAKMenge
    control 3006 QVXStatic32 "Staffelrabatt" 7 102 60 8
    control 3032 QVXEdit32 "$L[60]" 70 100 60 12 style=WS_BORDER|ES_READONLY name=itAKStaffel
    control 3007 QVXStatic32 "Netto" 7 120 60 8
    control 3033 QVXEdit32 "$L[60]" 70 118 60 12 style=WS_BORDER|ES_READONLY name=itAKNetto
    control 3008 QVXStatic32 "% MwSt." 140 120 40 8
    control 3034 QVXEdit32 "$L[60]" 180 118 30 12 style=WS_BORDER|ES_READONLY name=itAKMwStSatz
    control 3035 QVXEdit32 "$L[60]" 215 118 60 12 style=WS_BORDER|ES_READONLY name=itAKMwSt
    control 3009 QVXStatic32 "Brutto" 7 136 60 8
    control 3036 QVXEdit32 "$L[60]" 70 134 60 12 style=WS_BORDER|ES_READONLY name=itAKBrutto
}

layout AUSKUNFTPREISLIEF {
    caption "Preise"
    kind page
    number 94
    word 7900
    group 7900
    item 3001 static b=1
    item 3020 edit b=2
    item 3002 static b=3
    item 3021 edit b=4
    item 3003 static b=5
    item 3022 edit b=6
    item 3004 static b=7
    item 3023 edit b=8
    item 3005 static b=9
    item 3024 edit b=10
    item 3006 static b=11
    item 3025 edit b=12
    item 3007 static b=13
    item 3026 edit b=14
    item 3008 static b=15
    item 3027 edit b=16
    item 3028 edit b=17
    item 3009 static b=18
    item 3029 edit b=19
    item 3010 static b=20
    item 3030 edit b=21
    item 3031 edit b=22
    item 3011 static b=23
    item 3032 edit b=24
}

dialog AUSKUNFTPREISLIEF {
    style WS_CHILD
    place 0 0 320 160
    control 3001 QVXStatic32 "mittl. EK" 7 8 80 8 name=itAKEkQuerTitel
    control 3020 QVXEdit32 "$L[60]" 90 6 60 12 style=WS_BORDER|ES_READONLY name=itAKEkQuer
    control 3002 QVXStatic32 "Mindestmenge" 7 22 80 8
    control 3021 QVXEdit32 "$L[60]" 90 20 60 12 style=WS_BORDER|ES_READONLY name=itAKMindestmenge
    control 3003 QVXStatic32 "EK-Preis" 7 36 80 8 name=itAKEkPreisTitel
    control 3022 QVXEdit32 "$L[60]" 90 34 60 12 style=WS_BORDER|ES_READONLY name=itAKEkPreis
    control 3004 QVXStatic32 "Datum EK-Preis" 7 50 80 8
    control 3023 QVXEdit32 "$L[60]" 90 48 60 12 style=WS_BORDER|ES_READONLY name=itAKEkDatum
    control 3005 QVXStatic32 "Preis je" 7 64 80 8
    control 3024 QVXEdit32 "$L[60]" 90 62 60 12 style=WS_BORDER|ES_READONLY name=itAKLiefPreisJe
    control 3006 QVXStatic32 "Menge" 7 80 80 8
    control 3025 QVXEdit32 "$L[15]" 90 78 60 12 style=WS_TABSTOP|WS_BORDER name=itAKLiefMenge
    control 3007 QVXStatic32 "Rabatt" 7 96 80 8
    control 3026 QVXEdit32 "$L[60]" 90 94 60 12 style=WS_BORDER|ES_READONLY name=itAKLiefRabatt
    control 3008 QVXStatic32 "Rabattgruppe" 160 96 50 8
    control 3027 QVXEdit32 "$L[60]" 215 94 40 12 style=WS_BORDER|ES_READONLY name=itAKRabattGruppe
    control 3028 QVXEdit32 "$L[60]" 260 94 40 12 style=WS_BORDER|ES_READONLY name=itAKRabattGruppeSatz
    control 3009 QVXStatic32 "Netto" 7 114 80 8
    control 3029 QVXEdit32 "$L[60]" 90 112 60 12 style=WS_BORDER|ES_READONLY name=itAKLiefNetto
    control 3010 QVXStatic32 "% MwSt." 160 114 40 8
    control 3030 QVXEdit32 "$L[60]" 200 112 30 12 style=WS_BORDER|ES_READONLY name=itAKLiefMwStSatz
    control 3031 QVXEdit32 "$L[60]" 235 112 60 12 style=WS_BORDER|ES_READONLY name=itAKLiefMwSt
    control 3011 QVXStatic32 "Brutto" 7 130 80 8
    control 3032 QVXEdit32 "$L[60]" 90 128 60 12 style=WS_BORDER|ES_READONLY name=itAKLiefBrutto
}

layout AUSKUNFTOP {
    caption "Offene Posten"
    kind page
    number 95
    word 7900
    group 7900
    item 3011 listview b=1
}

dialog AUSKUNFTOP {
    style WS_CHILD
    place 0 0 320 160
    control 3011 QVXListView32 "$W[60'Rechung-Nr.'|50'Rg.-Datum'|60'Rg.-Betrag'|60'Restbetrag'|50'Fällig am'|30'MKZ'|60'OP Ref.-Nr.'|60'Belegbetrag'|60'Beleg-Restbetrag'|40'Belegwährung']" 7 6 306 150 style=WS_TABSTOP|WS_BORDER name=itAKOffenePosten
}

layout AUSKUNFTOBEST {
    caption "Offene Bestellungen"
    kind page
    number 96
    word 7900
    group 7900
    item 3012 listview b=1
}

dialog AUSKUNFTOBEST {
    style WS_CHILD
    place 0 0 320 160
    control 3012 QVXListView32 "$W[80'Bestellung'|60'Datum'|80'Endbetrag'|60'Belegwährung']" 7 6 306 150 style=WS_TABSTOP|WS_BORDER name=itAKOffeneBestellungen
}

layout AUSKUNFTMENGEN {
    caption "Verfügbarkeit"
    kind page
    number 97
    word 7900
    group 7900
    item 3001 static b=1
    item 3010 edit b=2
    item 3002 static b=3
    item 3011 edit b=4
    item 3003 static b=5
    item 3012 edit b=6
    item 3004 static b=7
    item 3013 edit b=8
    item 3005 static b=9
    item 3014 edit b=10
    item 3015 edit b=11
}

dialog AUSKUNFTMENGEN {
    style WS_CHILD
    place 0 0 320 160
    control 3001 QVXStatic32 "Minimal" 7 8 60 8
    control 3010 QVXEdit32 "$L[60]" 70 6 70 12 style=WS_BORDER|ES_READONLY name=itAKMinimal
    control 3002 QVXStatic32 "Bestand" 7 24 60 8
    control 3011 QVXEdit32 "$L[60]" 70 22 70 12 style=WS_BORDER|ES_READONLY name=itAKBestand
    control 3003 QVXStatic32 "disponiert" 7 40 60 8
    control 3012 QVXEdit32 "$L[60]" 70 38 70 12 style=WS_BORDER|ES_READONLY name=itAKDisponiert
    control 3004 QVXStatic32 "bestellt" 7 56 60 8
    control 3013 QVXEdit32 "$L[60]" 70 54 70 12 style=WS_BORDER|ES_READONLY name=itAKBestellt
    control 3005 QVXStatic32 "verfügbar" 7 72 60 8
    control 3014 QVXEdit32 "$L[60]" 70 70 70 12 style=WS_BORDER|ES_READONLY name=itAKVerfuegbar
    control 3015 QVXEdit32 "$L[60]" 145 6 40 12 style=WS_BORDER|ES_READONLY name=itAKME
}

