# The quick change of many person accounts (the wizard's six pages and its
# range dialog) and the conversion of an address into an account.

strings {
  9915 "Personenkonten-Schnelländerung" name=sSATitel
  9916 "Sollen die Änderungen jetzt durchgeführt werden?\nDieser Vorgang kann nicht rückgängig gemacht werden!" name=sSAFrage
  9917 "Keine Sätze zum Bearbeiten ausgewählt!" name=sSAKeineSaetze
  9918 "Sätze wurden erfolgreich bearbeitet." name=sSAErfolg
  9919 "Während der Bearbeitung sind Fehler aufgetreten!\nEs wurde nichts geändert." name=sSAFehler
  9897 "Die eingegebene Nummer ist ungültig.\nBitte geben Sie eine gültige Nummer ein." name=sAdrNummerUngueltig
  9898 "Die Nummer %s ist schon vorhanden" name=sAdrNummerVorhanden
  9899 "Die Datei %s konnte nicht kopiert werden." name=sAdrDateiKopie
  9900 "Die Adresse %s konnte nicht umgewandelt werden.\nEs wurde nichts geändert." name=sAdrUmwandelnFehler
}

# ------------------------------------------------ quick-change wizard

layout PERSSCHAENDERWIZ1 {
    caption "Personenkontenauswahl"
    kind wizard
    number 132
    word 9915
    group 9915
    item 3004 radio b=1 "&Kunden"
    item 3005 radio b=2 "&Lieferanten"
    item 3007 radio b=3 "&Bereich"
    item 3009 radio b=4 "&Manuell"
    item 3008 button b=5 "Auswahl..."
    item 3010 button b=6 "Auswahl..."
    item 3011 static b=7
    item 3012 static b=8
}

dialog PERSSCHAENDERWIZ1 {
    style WS_CHILD
    place 0 0 300 150
    control 3001 QVXButton32 "Personenkonten" 7 4 286 40 style=BS_GROUPBOX
    control 3004 QVXButton32 "&Kunden" 16 16 120 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itSAKunden
    control 3005 QVXButton32 "&Lieferanten" 16 28 120 10 style=BS_AUTORADIOBUTTON name=itSALieferanten
    control 3002 QVXButton32 "Auswahl" 7 50 286 62 style=BS_GROUPBOX
    control 3007 QVXButton32 "&Bereich" 16 64 70 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itSABereich
    control 3009 QVXButton32 "&Manuell" 16 88 70 10 style=BS_AUTORADIOBUTTON name=itSAManuell
    control 3008 QVXButton32 "Auswahl..." 90 62 60 14 style=WS_TABSTOP|WS_GROUP name=itSABereichAuswahl
    control 3010 QVXButton32 "Auswahl..." 90 86 60 14 style=WS_TABSTOP name=itSAManuellAuswahl
    control 3011 QVXStatic32 "keine Einschränkung" 158 65 130 8 name=itSABereichStatus
    control 3012 QVXStatic32 "keine Einschränkung" 158 89 130 8 name=itSAManuellStatus
}

layout PERSSCHAENDERWIZ2 {
    caption "Art der Datenänderung"
    kind wizard
    number 133
    word 9915
    group 9915
    item 3014 check b=1 "&Finanzbuchhaltungsdaten"
    item 3019 check b=2 "&Zahlungskonditionen"
    item 3024 check b=3 "&Rechnungsstellung"
    item 3015 static b=4
    item 3020 static b=5
    item 3025 static b=6
}

dialog PERSSCHAENDERWIZ2 {
    style WS_CHILD
    place 0 0 300 150
    control 3013 QVXStatic32 "Welche Daten sollen geändert werden?" 7 6 286 8
    control 3014 QVXButton32 "&Finanzbuchhaltungsdaten" 7 22 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSAFibu
    control 3015 QVXStatic32 "" 19 34 274 16 name=itSAFibuText
    control 3019 QVXButton32 "&Zahlungskonditionen" 7 56 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSAZahlung
    control 3020 QVXStatic32 "" 19 68 274 16 name=itSAZahlungText
    control 3024 QVXButton32 "&Rechnungsstellung" 7 90 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSARechnung
    control 3025 QVXStatic32 "" 19 102 274 16 name=itSARechnungText
}

layout PERSSCHAENDERWIZ3 {
    caption "Finanzbuchhaltungsdaten"
    kind wizard
    number 134
    word 9915
    group 9915
    item 3029 check b=1 "&Steuerberechnung"
    item 3030 droplist b=2
    item 3031 check b=3 "&Währung"
    item 3032 droplist b=4
    item 3033 check b=5 "&Kundengruppe"
    item 3034 check b=6 "&Lieferantengruppe"
    item 3035 droplist b=7
    item 3036 check b=8 "&Favorit"
    item 3037 droplist b=9
    item 3027 static b=10
    item 3028 static b=11
}

dialog PERSSCHAENDERWIZ3 {
    style WS_CHILD
    place 0 0 300 150
    control 3029 QVXButton32 "&Steuerberechnung" 7 8 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSASteuer
    control 3030 QVXCombo32 "" 112 6 150 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSASteuerWahl
    control 3031 QVXButton32 "&Währung" 7 26 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSAWaehrung
    control 3032 QVXCombo32 "" 112 24 150 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAWaehrungWahl
    control 3033 QVXButton32 "&Kundengruppe" 7 44 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSAKundengruppe
    control 3034 QVXButton32 "&Lieferantengruppe" 7 44 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSALieferantengruppe
    control 3035 QVXCombo32 "" 112 42 150 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAGruppeWahl
    control 3036 QVXButton32 "&Favorit" 7 62 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSAFavorit
    control 3037 QVXCombo32 "" 112 60 150 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAFavoritWahl
    control 3027 QVXStatic32 "Änderungen der Kundengruppe im laufenden Geschäftsjahr können zu fehlerhaften Auswertungen führen." 7 90 286 20 name=itSAKundengruppeWarnung
    control 3028 QVXStatic32 "Änderungen der Lieferantengruppe im laufenden Geschäftsjahr können zu fehlerhaften Auswertungen führen." 7 90 286 20 name=itSALieferantengruppeWarnung
}

layout PERSSCHAENDERWIZ4 {
    caption "Zahlungskonditionen"
    kind wizard
    number 135
    word 9915
    group 9915
    item 3038 check b=1 "&Zahlungskonditionen"
    item 3039 droplist b=2
    item 3040 check b=3 "&Inkassoverfahren"
    item 3041 droplist b=4
    item 3042 check b=5 "&Mahnkennzeichen"
    item 3043 droplist b=6
    item 3044 check b=7 "&Lastschriftverfahren"
    item 3045 droplist b=8
}

dialog PERSSCHAENDERWIZ4 {
    style WS_CHILD
    place 0 0 300 150
    control 3038 QVXButton32 "&Zahlungskonditionen" 7 8 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSAZkd
    control 3039 QVXCombo32 "" 112 6 180 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAZkdWahl
    control 3040 QVXButton32 "&Inkassoverfahren" 7 26 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSAInkasso
    control 3041 QVXCombo32 "" 112 24 180 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAInkassoWahl
    control 3042 QVXButton32 "&Mahnkennzeichen" 7 44 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSAMahnkz
    control 3043 QVXCombo32 "" 112 42 180 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAMahnkzWahl
    control 3044 QVXButton32 "&Lastschriftverfahren" 7 62 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSALastschrift
    control 3045 QVXCombo32 "" 112 60 180 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSALastschriftWahl
}

layout PERSSCHAENDERWIZ5 {
    caption "Rechnungsstellung"
    kind wizard
    number 136
    word 9915
    group 9915
    item 3046 check b=1 "&Preisgruppe"
    item 3047 droplist b=2
    item 3048 check b=3 "&Sammelrechnung"
    item 3049 droplist b=4
}

dialog PERSSCHAENDERWIZ5 {
    style WS_CHILD
    place 0 0 300 150
    control 3046 QVXButton32 "&Preisgruppe" 7 8 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSAPreisgruppe
    control 3047 QVXCombo32 "" 112 6 180 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAPreisgruppeWahl
    control 3048 QVXButton32 "&Sammelrechnung" 7 26 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSASammelRg
    control 3049 QVXCombo32 "" 112 24 180 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSASammelRgWahl
}

layout PERSSCHAENDERWIZ6 {
    caption "Abschluß"
    kind wizard
    number 137
    word 9915
    group 9915
    item 3050 edit b=1
}

dialog PERSSCHAENDERWIZ6 {
    style WS_CHILD
    place 0 0 300 150
    control 3050 QVXMlEdit32 "" 7 6 286 138 style=WS_BORDER|WS_VSCROLL|ES_MULTILINE|ES_READONLY name=itSAZusammenfassung
}

# The range of the accounts to change: from and to values side by side.
layout PERSSCHAENDERVONBIS {
    caption "Bereichselektion"
    kind dialog
    number 138
    word 9915
    group 9915
    item 3101 edit b=1
    item 3102 edit b=2
    item 3103 droplist b=3
    item 3104 droplist b=4
    item 3105 droplist b=5
    item 3106 droplist b=6
    item 3107 droplist b=7
    item 3108 droplist b=8
    item 3109 droplist b=9
    item 3110 droplist b=10
    item 3111 edit b=11
    item 3112 edit b=12
    item 3100 static b=13
    item 1 button b=14 "OK"
    item 2 button b=15 "Abbrechen"
}

dialog PERSSCHAENDERVONBIS {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 330 150
    caption "Bereichselektion"
    font "MS Sans Serif" 8
    control 3113 QVXStatic32 "von" 100 6 100 8
    control 3114 QVXStatic32 "bis" 212 6 100 8
    control 3115 QVXStatic32 "Nummer" 7 20 88 8
    control 3101 QVXEdit32 "" 100 18 100 12 style=WS_TABSTOP|WS_BORDER name=itSAVonNummer
    control 3102 QVXEdit32 "" 212 18 100 12 style=WS_TABSTOP|WS_BORDER name=itSABisNummer
    control 3116 QVXStatic32 "Steuerberechnung" 7 37 88 8
    control 3103 QVXCombo32 "" 100 35 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAVonSteuer
    control 3104 QVXCombo32 "" 212 35 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSABisSteuer
    control 3117 QVXStatic32 "Währung" 7 54 88 8
    control 3105 QVXCombo32 "" 100 52 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAVonWaehrung
    control 3106 QVXCombo32 "" 212 52 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSABisWaehrung
    control 3100 QVXStatic32 "Kundengruppe" 7 71 88 8 name=itSAGruppeTitel
    control 3107 QVXCombo32 "" 100 69 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAVonGruppe
    control 3108 QVXCombo32 "" 212 69 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSABisGruppe
    control 3118 QVXStatic32 "Zahlungskonditionen" 7 88 88 8
    control 3109 QVXCombo32 "" 100 86 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSAVonZkd
    control 3110 QVXCombo32 "" 212 86 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSABisZkd
    control 3119 QVXStatic32 "Selektionskennz." 7 105 88 8
    control 3111 QVXEdit32 "$L[8]$SU$SB" 100 103 100 12 style=WS_TABSTOP|WS_BORDER name=itSAVonSelkz
    control 3112 QVXEdit32 "$L[8]$SU$SB" 212 103 100 12 style=WS_TABSTOP|WS_BORDER name=itSABisSelkz
    control 1 QVXButton32 "OK" 196 128 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 262 128 60 14 style=WS_TABSTOP
}

# ------------------------------------------------ converting an address

layout ADRUMWANDELN {
    caption "Adresse umwandeln"
    kind dialog
    number 139
    word 9900
    group 9900
    item 3001 radio b=1 "Kundenadresse"
    item 3002 radio b=2 "Lieferantenadresse"
    item 3003 radio b=3 "Mitarbeiteradresse"
    item 3004 check b=4 "Adresse im Adressenstamm belassen"
    item 3005 edit b=5
    item 3006 edit b=6
    item 3007 edit b=7
    item 1 button b=8 "OK"
    item 2 button b=9 "Abbrechen"
}

dialog ADRUMWANDELN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 230 112
    caption "Adresse umwandeln"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "$WAdresse umwandeln nach" 7 4 216 60 style=BS_GROUPBOX
    control 3001 QVXButton32 "Kundenadresse" 16 17 110 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itAdrKunde
    control 3002 QVXButton32 "Lieferantenadresse" 16 32 110 10 style=BS_AUTORADIOBUTTON name=itAdrLieferant
    control 3003 QVXButton32 "Mitarbeiteradresse" 16 47 110 10 style=BS_AUTORADIOBUTTON name=itAdrMitarbeiter
    control 3005 QVXEdit32 "$SU$FK$L[7]$C[D#]$PD" 140 16 70 12 style=WS_TABSTOP|WS_GROUP|WS_BORDER name=itAdrKundenNr
    control 3006 QVXEdit32 "$SU$FK$L[7]$C[K#]$PK" 140 31 70 12 style=WS_TABSTOP|WS_BORDER name=itAdrLieferantenNr
    control 3007 QVXEdit32 "$SU$FK$L[7]$C[M#]$PM" 140 46 70 12 style=WS_TABSTOP|WS_BORDER name=itAdrMitarbeiterNr
    control 3004 QVXButton32 "Adresse im Adressenstamm belassen" 7 71 216 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itAdrBelassen
    control 1 QVXButton32 "OK" 97 92 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 163 92 60 14 style=WS_TABSTOP
}
