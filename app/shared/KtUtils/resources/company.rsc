# The company constants dialog, the company set-up wizard, the first-start
# wizard and the data-structure upgrade: texts and pages.

strings {
  1307 "Firmenkonstanten drucken" name=cmdFKonstDrucken
  9312 "Die Zahlungsart VESR wurde mit der selektierten Hausbank nicht vereinbart." name=sVesrNichtVereinbart
  9318 "Mandant bearbeiten - %s" name=sMandantBearbeiten
  9320 "$CDie Datei$C%s$f$centhält Mandantendaten.$cÜberschreiben?" name=sDateiUeberschreiben
  9321 "$CDer Mandant$C%s$Ckonnte nicht angelegt werden." name=sMandantNichtAngelegt
  9326 "$CDie Mandanteneingabe ist unvollständig:$Cdas Feld$C%s$Cdarf nicht leer sein." name=sMandantUnvollstaendig
  9366 "Name:\t\t" name=sSumName
  9367 "Datei:\t\t" name=sSumDatei
  9368 "Land:\t\t" name=sSumLand
  9369 "Kontenrahmen:\t" name=sSumKontenrahmen
  9370 "\t\tSollversteuerung" name=sSumSoll
  9371 "\t\tIstversteuerung" name=sSumIst
  9372 "\t\tfür Einnahmen-/Überschuß-Rechnung" name=sSumEuer
  9373 "\t\tfür Bilanzierung" name=sSumBilanz
  9374 "Beginn des Wirtschaftsjahrs:\r\n\t\t%s %d" name=sSumBeginn
  9375 "Die Buchhaltung wird in %s geführt." name=sSumWaehrung
  9377 "Kann Mandantenvorlage$c%s$cnicht lesen" name=sVorlageFehlt
  9381 "Mandant" name=sMandantTitel
  9384 "Die eingegebene Steuernummer ist im angegebenen Bundesland nicht gültig.$cDas für dieses Bundesland gültige Format ist %s, %s" name=sStNrUngueltig
  9385 "FFBBBUUUUP" name=sStNrFormat10
  9386 "FFFBBBUUUUP" name=sStNrFormat11
  9387 "BBBUUUUP" name=sStNrFormatBerlin
  9388 "FFFBBBBUUUP" name=sStNrFormatNrw
  9394 "0FFBBBUUUUP" name=sStNrFormatHessen
  9395 " oder " name=sStNrFormatOder
  9389 "$cwobei $cF die Finanzamtsnummer,$cB die Bezirksnummer,$cU die Unterscheidungsnummer und$cP die Prüfziffer darstellt." name=sStNrLegende
  9390 "Bitte geben Sie das Bundesland an, in dem Sie Ihre Vorsteueranmeldung abgeben." name=sBundeslandFehlt
  9393 "Bitte legen Sie ein neues Buchungsjahr an." name=sNeuesBuchJahrAnlegen
  9426 "Sie haben keine Hausbank aber eine Zahlungsart ausgewählt." name=sKeineHausbank
  9434 "Bei der Mandantenanlage zum ersten Start des Programmes ist ein Verlassen\ndes Dialoges nur über den \nButton 'Speichern' möglich" name=sNurSpeichern
  9435 "Treuhänder" name=sTreuhaender
  9484 "Für diese Mandanteneingabe ist die Buchwährung EURO erforderlich. \nWollen Sie als Buchwährung den EURO einführen? " name=sEuroErforderlich
  9485 "Der Text wurde geändert.\nSoll dieser gespeichert werden?" name=sTextGeaendert
  9690 "Kennwort des Benutzers %s für die Datenbank %s auf %s:" name=sServerKennwortFrage
  9691 "Der Mandant konnte auf dem Datenbankserver nicht angelegt werden:\n%s" name=sServerMandantNichtAngelegt
  9692 "Server:\t\t" name=sSumServer
  9693 "(Anmeldename)" name=sServerAnmeldename
  9660 "Datenaktualisierung" name=sUpdTitel
  9661 "Sie haben im Datenverzeichnis '%s' nicht genügend freien Speicherplatz\num eine Datenaktualisierung durchführen zu können!" name=sUpdKeinPlatz
  9662 "Der Mandant konnte nicht gespeichert werden. Wollen Sie trotzdem aktualisieren?" name=sUpdOhneSicherung
  9663 "Protokolldatei >%s< kann nicht angelegt werden." name=sUpdProtokollFehlt
  9664 "Protokoll Datenaktualisierung vom %s\n" name=sUpdProtokollKopf
  9665 "Die Tabellen werden aktualisiert!" name=sUpdFortschritt
  9666 "Die Tabellenliste der Anwendung konnte nicht geladen werden !" name=sUpdTabellenlisteFehlt
  9667 "RecordResource %s konnte nicht geladen werden !" name=sUpdRecordFehlt
  9668 "DB-Record %s konnte nicht angelegt werden !" name=sUpdRecordNichtAngelegt
  9669 "Record %s bearbeiten" name=sUpdTabelle
  9670 "Die Datenaktualisierung wurde erfolgreich abgeschlossen.\n" name=sUpdErfolgreich
  9671 "\nDatenaktualisierung beendet: %s" name=sUpdEnde
  9672 "Protokoll Datenaktualisierung " name=sUpdProtokollTitel
  9673 "Die Version des Mandanten konnte nicht gespeichert werden !" name=sUpdVersionNichtGeschrieben
  9674 "Die Datenaktualisierung ist fehlgeschlagen.\nDer Mandant wurde aus der Sicherung wiederhergestellt." name=sUpdWiederhergestellt
  9680 "Es sind Fehler aufgetreten.\nDas Programm wird beendet." name=sStartFehler
  9681 "Ein Verzeichnis für Abbildungen konnte nicht erstellt werden.\nEs können keine Bilder im Artikelstamm eingefügt werden." name=sBilderVerzeichnisFehlt
  9682 "Bitte vergeben Sie ein Kennwort für den Administrator (mindestens 8 Zeichen)." name=sAdminKennwortFehlt
  9683 "Die beiden Kennwörter stimmen nicht überein." name=sKennwoerterUngleich
  9684 "Name oder Kennwort ist nicht richtig." name=sAnmeldungFalsch
  9685 "Für dieses Land sind noch keine Kontenrahmen eingerichtet.\r\nDer Mandant wird ohne Konten angelegt." name=sKeineKontenrahmen
  9686 "Das Kennwort des Administrators konnte nicht gespeichert werden." name=sAdminKennwortNichtGespeichert
}

# ------------------------------------------------ company constants (edit)

toolbar FKONSTEDITTB {
    button 1307 help=3 "$A$I9[37,38,39]&Drucken..._"
    button 1 help=1 "$A$I9[67,68,69]Speichern_"
    button 2 help=2 "$A$I9[64,65]Verwerfen_"
}

layout FKONSTEDIT {
    caption "Mandant"
    kind page
    number 40
    word 9040
    group 9040
    item 8322 field-own "*sFKonst"
    item 8323 field-own "*sFKonst"
    item 8324 field-own "*sFKonst"
    item 8325 field-own "*sFKonst"
    item 8327 field-own "*sFKonst"
    item 8328 field-own "*sFKonst"
    item 8329 field-own "*sFKonst"
    item 8330 field-own "*sFKonst"
    item 8326 droplist b=1
    item 8354 droplist b=2
}

dialog FKONSTEDIT {
    style WS_CHILD
    place 0 0 300 150
    control 3100 QVXStatic32 "Kurzbezeichnung:" 7 9 84 8
    control 8322 QVXEdit32 "" 94 7 150 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Name:" 7 26 84 8
    control 8323 QVXEdit32 "" 94 24 190 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Name 2:" 7 43 84 8
    control 8324 QVXEdit32 "" 94 41 190 12 style=WS_TABSTOP|WS_BORDER
    control 3103 QVXStatic32 "Straße:" 7 60 84 8
    control 8325 QVXEdit32 "" 94 58 190 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "PLZ / Ort:" 7 77 84 8
    control 8327 QVXEdit32 "" 94 75 45 12 style=WS_TABSTOP|WS_BORDER
    control 8328 QVXEdit32 "" 143 75 141 12 style=WS_TABSTOP|WS_BORDER
    control 3105 QVXStatic32 "Telefon / Telefax:" 7 94 84 8
    control 8329 QVXEdit32 "" 94 92 93 12 style=WS_TABSTOP|WS_BORDER
    control 8330 QVXEdit32 "" 191 92 93 12 style=WS_TABSTOP|WS_BORDER
    control 3106 QVXStatic32 "Land:" 7 111 84 8
    control 8326 QVXCombo32 "" 94 109 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3107 QVXStatic32 "Buchungswährung:" 7 128 84 8
    control 8354 QVXCombo32 "" 94 126 140 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}

layout FKONSTSTEUER {
    caption "Steuerberater"
    kind page
    number 41
    word 9041
    group 9041
    item 3054 static b=1 "Steuerberater"
    item 8343 field-own "*sFKonst"
    item 8344 field-own "*sFKonst"
    item 8345 field-own "*sFKonst"
    item 8346 field-own "*sFKonst"
    item 8347 field-own "*sFKonst"
    item 8348 field-own "*sFKonst"
    item 8349 field-own "*sFKonst"
}

dialog FKONSTSTEUER {
    style WS_CHILD
    place 0 0 300 150
    control 3054 QVXStatic32 "Steuerberater" 7 7 200 8 name=itSteuerUeberschrift
    control 3110 QVXStatic32 "Name:" 7 24 84 8
    control 8343 QVXEdit32 "" 94 22 190 12 style=WS_TABSTOP|WS_BORDER
    control 3111 QVXStatic32 "Name 2:" 7 41 84 8
    control 8344 QVXEdit32 "" 94 39 190 12 style=WS_TABSTOP|WS_BORDER
    control 3112 QVXStatic32 "Straße:" 7 58 84 8
    control 8345 QVXEdit32 "" 94 56 190 12 style=WS_TABSTOP|WS_BORDER
    control 3113 QVXStatic32 "PLZ / Ort:" 7 75 84 8
    control 8346 QVXEdit32 "" 94 73 45 12 style=WS_TABSTOP|WS_BORDER
    control 8347 QVXEdit32 "" 143 73 141 12 style=WS_TABSTOP|WS_BORDER
    control 3114 QVXStatic32 "Telefon / Telefax:" 7 92 84 8
    control 8348 QVXEdit32 "" 94 90 93 12 style=WS_TABSTOP|WS_BORDER
    control 8349 QVXEdit32 "" 191 90 93 12 style=WS_TABSTOP|WS_BORDER
}

layout FKONSTFINANZ {
    caption "Finanzamt"
    kind page
    number 42
    word 9042
    group 9042
    item 8335 field-own "*sFKonst"
    item 8336 field-own "*sFKonst"
    item 8337 field-own "*sFKonst"
    item 8338 field-own "*sFKonst"
    item 8339 field-own "*sFKonst"
    item 8340 field-own "*sFKonst"
    item 8341 field-own "*sFKonst"
    item 8353 field-own "*sFKonst"
    item 8350 field-own "*sFKonst"
    item 8332 field-own "*sFKonst"
    item 8360 field-own "*sFKonst"
    item 3120 static b=1 "Bundesland:"
    item 3121 static b=2 "Referat:"
}

dialog FKONSTFINANZ {
    style WS_CHILD
    place 0 0 300 150
    control 3122 QVXStatic32 "Finanzamt:" 7 9 84 8
    control 8335 QVXEdit32 "" 94 7 190 12 style=WS_TABSTOP|WS_BORDER
    control 3123 QVXStatic32 "Finanzamt 2:" 7 24 84 8
    control 8336 QVXEdit32 "" 94 22 190 12 style=WS_TABSTOP|WS_BORDER
    control 3124 QVXStatic32 "Straße:" 7 39 84 8
    control 8337 QVXEdit32 "" 94 37 190 12 style=WS_TABSTOP|WS_BORDER
    control 3125 QVXStatic32 "PLZ / Ort:" 7 54 84 8
    control 8338 QVXEdit32 "" 94 52 45 12 style=WS_TABSTOP|WS_BORDER
    control 8339 QVXEdit32 "" 143 52 141 12 style=WS_TABSTOP|WS_BORDER
    control 3126 QVXStatic32 "Telefon / Telefax:" 7 69 84 8
    control 8340 QVXEdit32 "" 94 67 93 12 style=WS_TABSTOP|WS_BORDER
    control 8341 QVXEdit32 "" 191 67 93 12 style=WS_TABSTOP|WS_BORDER
    control 3120 QVXStatic32 "Bundesland:" 7 86 84 8 name=itBundeslandText
    control 8353 QVXCombo32 "" 94 84 140 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3127 QVXStatic32 "Steuernummer:" 7 103 84 8
    control 8350 QVXEdit32 "$L[12]$C[#]" 94 101 93 12 style=WS_TABSTOP|WS_BORDER
    control 3128 QVXStatic32 "USt-IdNr.:" 7 120 84 8
    control 8332 QVXEdit32 "" 94 118 93 12 style=WS_TABSTOP|WS_BORDER
    control 3121 QVXStatic32 "Referat:" 199 120 40 8 name=itReferatText
    control 8360 QVXEdit32 "" 242 118 42 12 style=WS_TABSTOP|WS_BORDER
}

layout FKONSTMAILTEXT {
    caption "Mailtexte"
    kind page
    number 43
    word 9043
    group 9043
    item 3075 droplist b=1
    item 3073 edit b=2
    item 3074 droplist b=3
}

dialog FKONSTMAILTEXT {
    style WS_CHILD
    place 0 0 300 150
    control 3072 QVXStatic32 "Vorgabetext für Mails aus der" 7 9 124 8
    control 3075 QVXCombo32 "" 134 7 150 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itMailTextArt
    control 3073 QVXMlEdit32 "" 7 24 277 98 style=WS_TABSTOP|WS_BORDER|ES_MULTILINE name=itMailText
    control 3076 QVXStatic32 "Variable einfügen:" 7 130 84 8
    control 3074 QVXCombo32 "" 94 128 190 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itMailTextVariable
}

layout FKONSTZVK {
    caption "Zahlungsverkehr"
    kind page
    number 44
    word 9044
    group 9044
    item 8355 field-own "*sFKonst"
    item 8356 field-own "*sFKonst"
    item 8357 field-own "*sFKonst"
    item 8358 droplist b=1
    item 3081 droplist b=2
    item 8363 field-own "*sFKonst"
    item 8364 field-own "*sFKonst"
    item 8365 field-own "*sFKonst"
    item 8366 droplist b=3
    item 3083 droplist b=4
}

dialog FKONSTZVK {
    style WS_CHILD
    place 0 0 300 150
    control 3130 QVXStatic32 "Zahlungen" 7 4 100 8
    control 3131 QVXStatic32 "Hausbank:" 7 17 84 8
    control 8355 QVXEdit32 "$L[6]$F%" 94 15 45 12 style=WS_TABSTOP|WS_BORDER
    control 3132 QVXStatic32 "Zahlungsart:" 154 17 50 8
    control 8358 QVXCombo32 "" 206 15 78 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itZahlArt
    control 3133 QVXStatic32 "Verwendungszweck:" 7 33 84 8
    control 8356 QVXEdit32 "" 94 31 190 12 style=WS_TABSTOP|WS_BORDER
    control 8357 QVXEdit32 "" 94 45 190 12 style=WS_TABSTOP|WS_BORDER
    control 3134 QVXStatic32 "Variable:" 7 61 84 8
    control 3081 QVXCombo32 "" 94 59 190 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itZvkVariable
    control 3135 QVXStatic32 "Mahnungen" 7 80 100 8
    control 3136 QVXStatic32 "Hausbank:" 7 93 84 8
    control 8363 QVXEdit32 "$L[6]$F%" 94 91 45 12 style=WS_TABSTOP|WS_BORDER
    control 3137 QVXStatic32 "Zahlungsart:" 154 93 50 8
    control 8366 QVXCombo32 "" 206 91 78 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itMahnZahlArt
    control 3138 QVXStatic32 "Verwendungszweck:" 7 109 84 8
    control 8364 QVXEdit32 "" 94 107 190 12 style=WS_TABSTOP|WS_BORDER
    control 8365 QVXEdit32 "" 94 121 190 12 style=WS_TABSTOP|WS_BORDER
    control 3139 QVXStatic32 "Variable:" 7 137 84 8
    control 3083 QVXCombo32 "" 94 135 190 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itMahnVariable
}

# ------------------------------------------------ company set-up wizard

layout FKONSTWIZSTART {
    caption "Mandant anlegen"
    kind wizard
    number 45
    word 9045
    group 9045
    item 3140 static b=1
}

dialog FKONSTWIZSTART {
    style WS_CHILD
    place 0 0 300 150
    control 3140 QVXStatic32 "Dieser Assistent legt einen neuen Mandanten an.\r\n\r\nSie brauchen:\r\n - Name und Anschrift der Firma,\r\n - Steuerberater, Finanzamt und Steuernummer,\r\n - Versteuerung und Gewinnermittlung,\r\n - den Beginn des ersten Wirtschaftsjahrs." 7 7 277 120 name=itWizEinleitung
}

layout FKONSTWIZNAME {
    caption "Name und Datei"
    kind wizard
    number 46
    word 9046
    group 9046
    item 8322 field-own "*sFKonst"
    item 3041 edit b=1
    item 3042 button b=2 "&Durchsuchen..."
    item 3043 droplist b=3
    item 3045 droplist b=4
    item 3181 radio b=5 "auf diesem Rechner"
    item 3182 radio b=6 "auf einem Datenbankserver"
    item 3184 edit b=7
    item 3186 edit b=8
    item 3188 edit b=9
    item 3190 edit b=10
}

dialog FKONSTWIZNAME {
    style WS_CHILD
    place 0 0 300 150
    control 3141 QVXStatic32 "Kurzbezeichnung:" 7 9 84 8
    control 8322 QVXEdit32 "" 94 7 150 12 style=WS_TABSTOP|WS_BORDER
    control 3142 QVXStatic32 "Datei:" 7 26 84 8
    control 3041 QVXEdit32 "$L[200]" 94 24 120 12 style=WS_TABSTOP|WS_BORDER name=itWizDatei
    control 3042 QVXButton32 "&Durchsuchen..." 218 23 66 14 style=WS_TABSTOP name=itWizDurchsuchen
    control 3143 QVXStatic32 "Land:" 7 43 84 8
    control 3043 QVXCombo32 "" 94 41 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itWizLand
    control 3144 QVXStatic32 "Buchungswährung:" 7 60 84 8
    control 3045 QVXCombo32 "" 94 58 140 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itWizWaehrung
    control 3180 QVXStatic32 "Daten:" 7 77 84 8
    control 3181 QVXButton32 "auf diesem Rechner" 94 76 190 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itWizLokal
    control 3182 QVXButton32 "auf einem Datenbankserver" 94 88 190 10 style=BS_AUTORADIOBUTTON name=itWizServer
    control 3183 QVXStatic32 "Server:" 7 105 84 8 name=itWizServerHostText
    control 3184 QVXEdit32 "$L[200]" 94 103 120 12 style=WS_TABSTOP|WS_BORDER name=itWizServerHost
    control 3185 QVXStatic32 "Port:" 220 105 20 8 name=itWizServerPortText
    control 3186 QVXEdit32 "$L[5]" 242 103 42 12 style=WS_TABSTOP|WS_BORDER name=itWizServerPort
    control 3187 QVXStatic32 "Datenbank:" 7 121 84 8 name=itWizServerDatenbankText
    control 3188 QVXEdit32 "$L[63]" 94 119 120 12 style=WS_TABSTOP|WS_BORDER name=itWizServerDatenbank
    control 3189 QVXStatic32 "Benutzer:" 7 137 84 8 name=itWizServerBenutzerText
    control 3190 QVXEdit32 "$L[63]" 94 135 120 12 style=WS_TABSTOP|WS_BORDER name=itWizServerBenutzer
}

# The password of a company's database server, asked when the server wants
# one that the user's ~/.pgpass does not hold; never stored.
layout SERVERKENNWORT {
    caption "Anmeldung am Datenbankserver"
    kind dialog
    number 62
    word 9062
    group 9062
    item 3191 static b=1
    item 3192 edit b=2
    item 1 button b=3 "OK"
    item 2 button b=4 "Abbrechen"
}

dialog SERVERKENNWORT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 76
    caption "Anmeldung am Datenbankserver"
    font "MS Sans Serif" 8
    control 3191 QVXStatic32 "" 7 7 206 24 name=itServerAnmeldung
    control 3192 QVXEdit32 "$L[128]" 7 35 206 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itServerKennwort
    control 1 QVXButton32 "OK" 97 55 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 158 55 55 14 style=WS_TABSTOP
}

layout FKONSTWIZEDIT {
    caption "Anschrift"
    kind wizard
    number 47
    word 9047
    group 9047
    item 8323 field-own "*sFKonst"
    item 8324 field-own "*sFKonst"
    item 8325 field-own "*sFKonst"
    item 8327 field-own "*sFKonst"
    item 8328 field-own "*sFKonst"
    item 8329 field-own "*sFKonst"
    item 8330 field-own "*sFKonst"
}

dialog FKONSTWIZEDIT {
    style WS_CHILD
    place 0 0 300 150
    control 3101 QVXStatic32 "Name:" 7 9 84 8
    control 8323 QVXEdit32 "" 94 7 190 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Name 2:" 7 26 84 8
    control 8324 QVXEdit32 "" 94 24 190 12 style=WS_TABSTOP|WS_BORDER
    control 3103 QVXStatic32 "Straße:" 7 43 84 8
    control 8325 QVXEdit32 "" 94 41 190 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "PLZ / Ort:" 7 60 84 8
    control 8327 QVXEdit32 "" 94 58 45 12 style=WS_TABSTOP|WS_BORDER
    control 8328 QVXEdit32 "" 143 58 141 12 style=WS_TABSTOP|WS_BORDER
    control 3105 QVXStatic32 "Telefon / Telefax:" 7 77 84 8
    control 8329 QVXEdit32 "" 94 75 93 12 style=WS_TABSTOP|WS_BORDER
    control 8330 QVXEdit32 "" 191 75 93 12 style=WS_TABSTOP|WS_BORDER
}

layout FKONSTWIZINFO1 {
    caption "Versteuerung und Gewinnermittlung"
    kind wizard
    number 48
    word 9048
    group 9048
    item 3044 static b=1 "Die Umsatzsteuer wird berechnet"
    item 3017 radio b=2 "nach vereinbarten Entgelten (Soll-Versteuerung)"
    item 3018 radio b=3 "nach vereinnahmten Entgelten (Ist-Versteuerung)"
    item 3050 static b=4 "Der Gewinn wird ermittelt durch"
    item 3052 radio b=5 "Bilanz / GuV"
    item 3051 radio b=6 "Einnahmen-/Überschuß-Rechnung"
}

dialog FKONSTWIZINFO1 {
    style WS_CHILD
    place 0 0 300 150
    control 3044 QVXStatic32 "Die Umsatzsteuer wird berechnet" 7 7 277 8 name=itWizVersteuerungText
    control 3017 QVXButton32 "nach vereinbarten Entgelten (Soll-Versteuerung)" 15 20 250 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itWizSoll
    control 3018 QVXButton32 "nach vereinnahmten Entgelten (Ist-Versteuerung)" 15 33 250 10 style=BS_AUTORADIOBUTTON name=itWizIst
    control 3050 QVXStatic32 "Der Gewinn wird ermittelt durch" 7 56 277 8 name=itWizGewinnText
    control 3052 QVXButton32 "Bilanz / GuV" 15 69 250 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itWizBilanz
    control 3051 QVXButton32 "Einnahmen-/Überschuß-Rechnung" 15 82 250 10 style=BS_AUTORADIOBUTTON name=itWizEuer
}

layout FKONSTWIZSKR {
    caption "Kontenrahmen"
    kind wizard
    number 49
    word 9049
    group 9049
    item 3059 list b=1
    item 3060 static b=2
}

dialog FKONSTWIZSKR {
    style WS_CHILD
    place 0 0 300 150
    control 3145 QVXStatic32 "Bitte wählen Sie den Kontenrahmen:" 7 7 277 8
    control 3059 QVXList32 "" 7 18 277 90 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itWizKontenrahmen
    control 3060 QVXStatic32 "" 7 112 277 24 name=itWizKontenrahmenHinweis
}

layout FKONSTWIZBUJAHR {
    caption "Erstes Wirtschaftsjahr"
    kind wizard
    number 50
    word 9050
    group 9050
    item 3013 droplist b=1
    item 3061 edit b=2
}

dialog FKONSTWIZBUJAHR {
    style WS_CHILD
    place 0 0 300 150
    control 3146 QVXStatic32 "Das erste Wirtschaftsjahr beginnt im" 7 9 277 8
    control 3147 QVXStatic32 "Monat:" 7 26 84 8
    control 3013 QVXCombo32 "" 94 24 90 120 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itWizMonat
    control 3148 QVXStatic32 "Jahr:" 7 43 84 8
    control 3061 QVXEdit32 "$L[4]$F%$W[1980;2080]" 94 41 40 12 style=WS_TABSTOP|WS_BORDER name=itWizJahr
}

layout FKONSTWIZINFO2 {
    caption "Zusammenfassung"
    kind wizard
    number 51
    word 9051
    group 9051
    item 3068 edit b=1
}

dialog FKONSTWIZINFO2 {
    style WS_CHILD
    place 0 0 300 150
    control 3149 QVXStatic32 "Mit \"Fertig stellen\" wird der Mandant so angelegt:" 7 7 277 8
    control 3068 QVXMlEdit32 "" 7 18 277 120 style=WS_BORDER|ES_MULTILINE|ES_READONLY name=itWizZusammenfassung
}

# ------------------------------------------------ first start

layout APPSTART1 {
    caption "Anmeldung"
    kind wizard
    number 52
    word 9052
    group 9052
    item 3003 edit b=1
    item 3005 edit b=2
}

dialog APPSTART1 {
    style WS_CHILD
    place 0 0 300 150
    control 3150 QVXStatic32 "Bitte melden Sie sich an." 7 7 277 8
    control 3151 QVXStatic32 "Name:" 7 26 84 8
    control 3003 QVXEdit32 "$L[40]" 94 24 120 12 style=WS_TABSTOP|WS_BORDER name=itStartName
    control 3152 QVXStatic32 "Kennwort:" 7 43 84 8
    control 3005 QVXEdit32 "$L[40]" 94 41 120 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itStartKennwort
}

# The administrator's password, asked while the built-in participant has none.
layout APPSTARTADMIN {
    caption "Kennwort des Administrators"
    kind wizard
    number 53
    word 9053
    group 9053
    item 3006 edit b=1
    item 3007 edit b=2
}

dialog APPSTARTADMIN {
    style WS_CHILD
    place 0 0 300 150
    control 3153 QVXStatic32 "Der Administrator \"QVX\" hat noch kein Kennwort.\r\nBitte vergeben Sie eines mit mindestens 8 Zeichen." 7 7 277 24
    control 3154 QVXStatic32 "Kennwort:" 7 43 84 8
    control 3006 QVXEdit32 "$L[40]" 94 41 120 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itAdminKennwort
    control 3155 QVXStatic32 "Wiederholung:" 7 60 84 8
    control 3007 QVXEdit32 "$L[40]" 94 58 120 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itAdminKennwort2
}

layout APPSTART2 {
    caption "Mandant"
    kind wizard
    number 54
    word 9054
    group 9054
    item 3008 radio b=1 "&Neuen Mandant anlegen"
    item 3009 radio b=2 "&Beispiel-Mandant öffnen"
    item 3011 radio b=3 "bestehenden Mandant ö&ffnen"
    item 3012 list b=4
    item 3014 button b=5 "Weitere &Mandanten..."
}

dialog APPSTART2 {
    style WS_CHILD
    place 0 0 300 150
    control 3008 QVXButton32 "&Neuen Mandant anlegen" 7 7 200 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itStartNeu
    control 3009 QVXButton32 "&Beispiel-Mandant öffnen" 7 20 200 10 style=BS_AUTORADIOBUTTON name=itStartBeispiel
    control 3011 QVXButton32 "bestehenden Mandant ö&ffnen" 7 33 200 10 style=BS_AUTORADIOBUTTON name=itStartBestehend
    control 3012 QVXList32 "" 17 46 267 80 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itStartMandanten
    control 3014 QVXButton32 "Weitere &Mandanten..." 190 130 94 14 style=WS_TABSTOP name=itStartWeitere
}

layout APPSTART3 {
    caption "Belegdatum"
    kind wizard
    number 55
    word 9055
    group 9055
    item 3019 edit b=1
    item 3020 check b=2 "&Systemdatum als Belegdatum verwenden"
    item 3021 check b=3 "Belegdatum bei Mandantenwechsel &abfragen"
}

dialog APPSTART3 {
    style WS_CHILD
    place 0 0 300 150
    control 3156 QVXStatic32 "Belegdatum:" 7 9 84 8
    control 3019 QVXEdit32 "$FD" 94 7 62 12 style=WS_TABSTOP|WS_BORDER name=itStartBelegdatum
    control 3020 QVXButton32 "&Systemdatum als Belegdatum verwenden" 7 27 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itStartSystemdatum
    control 3021 QVXButton32 "Belegdatum bei Mandantenwechsel &abfragen" 7 41 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itStartDatumFragen
}
