# Person accounts on screen: the four browse lists (customers, suppliers,
# employees, addresses) with their toolbars, the pages of the account's
# edit dialog and the toolbar of the stand-alone dialog.

strings {
  9603 "Interessent" name=sPersKtoInteressent
  9606 "Kundengruppe" name=sPersKtoKundengruppe
  9607 "Lieferantengruppe" name=sPersKtoLieferantengruppe
  9608 "eigene Lief.-Nr." name=sPersKtoEigeneLiefNr
  9615 "Bitte geben Sie einen Namen ein!" name=sPersKtoNameLeer
  9616 "Bitte geben Sie eine Kurzbezeichnung ein!" name=sPersKtoKurzbezLeer
  9619 "$c$fDie Änderung der Kundengruppe\n" name=sPersKtoGruppeKunde
  9620 "$c$fDie Änderung der Lieferantengruppe\n" name=sPersKtoGruppeLieferant
  9621 "$c$fkönnte beim Druck von Kontenblättern\n$c$fzu falschen Ergebnissen führen.\n" name=sPersKtoGruppeFolgen
  9622 "$c$fSoll die Änderung trotzdem gespeichert werden?" name=sPersKtoGruppeFrage
  9635 "$FWollen Sie die Bankverbindung wirklich löschen?$C" name=sPersKtoBankLoeschen
  9650 "Keine Steuer" name=sPersKtoKeineSteuer
  9651 "Inklusive" name=sPersKtoInclusive
  9652 "Exklusive" name=sPersKtoExclusive
  9902 "Tage mit" name=sPersKtoTageMit
  9903 "% Skonto" name=sPersKtoSkonto
  9904 "Tage ohne Abzug" name=sPersKtoOhneAbzug
  9909 "Die Währung wurde geändert. Soll das Kreditlimit umgerechnet werden ?" name=sPersKtoKreditlimitUmrechnen
  9930 "Bitte wählen Sie ein Institut aus" name=sPersKtoInstitutWaehlen
  9931 "Der Standard eMail-Empfänger existiert bereits.\nEs darf nur ein Eintrag dieses Typs vorhanden sein." name=sPersKtoMailDruckDoppelt
  9932 "Die Bankverbindungen des Kontos %s konnten nicht gespeichert werden." name=sPersKtoBankFehler
  9933 "Die Daten des Personenkontos %s konnten nicht vollständig gelöscht werden.\nDas Konto bleibt unverändert." name=sPersKtoLoeschFehler
  9934 "Die Mitarbeiterdaten des Kontos %s konnten nicht gespeichert werden." name=sPersKtoMaZusFehler
  9935 "Kundennummer" name=sPersKtoKundennummer
  9936 "Lieferantennummer" name=sPersKtoLieferantennummer
  9937 "Mitarbeiternummer" name=sPersKtoMitarbeiternummer
  9938 "Adresse" name=sPersKtoAdresse
  9939 "Kreditlimit" name=sPersKtoKreditlimit
  9940 "Vorschlag\tInstitut" name=sPersKtoBankTitel
  9941 "keine Mahnung" name=sPersKtoKeineMahnung
  9942 "Mahnung" name=sPersKtoMahnung
  9943 "Kontoauszug" name=sPersKtoKontoauszug
  9944 "keine" name=sPersKtoKeineLastschrift
  9945 "Einzugsermächtigung" name=sPersKtoEinzug
  9946 "Abbuchungsverfahren" name=sPersKtoAbbuchung
  1316 "&Salden..." name=cmdPersKtoSalden
  1317 "&Kundenkartei..." name=cmdPersKtoKartei
  1318 "&Rabattgruppen..." name=cmdPersKtoRabattGr
  1319 "K&orrespondenz..." name=cmdPersKtoKorres
  1320 "M&ahnung..." name=cmdPersKtoMahnung
  1321 "Adresse überne&hmen..." name=cmdPersKtoAdrUebernehmen
  1322 "Artikel..." name=cmdPersKtoArtikel
  1323 "Adresse &umwandeln..." name=cmdPersKtoAdrUmwandeln
}

# ------------------------------------------------------------ browse lists

toolbar TBPERSKTOKUNDEN {
    button 1316 help=1316 "$A$I9[1,2]&Salden..._"
    button 1317 help=1317 "&Kundenkartei..."
    button 1319 help=1319 "K&orrespondenz..."
    button 1320 help=1320 "M&ahnung..."
    button 1321 help=1321 "Adresse überne&hmen..."
}

toolbar TBPERSKTOLIEF {
    button 1316 help=1316 "$A$I9[1,2]&Salden..._"
    button 1318 help=1318 "&Rabattgruppen..."
    button 1319 help=1319 "K&orrespondenz..."
    button 1321 help=1321 "Adresse überne&hmen..."
    button 1322 help=1322 "Artikel..."
}

toolbar TBPERSKTO {
    button 1319 help=1319 "K&orrespondenz..."
    button 1320 help=1320 "M&ahnung..."
    button 1323 help=1323 "Adresse &umwandeln..."
}

browse BRKUNDEN {
    title "den;Kunden;Kunden"
    style 7
    help 3502
    toolbar tbPersKtoKunden
    table "*sPersKto" key=10240
    columns 10240 10251 10253 10252 10262 10261 10280 10282 10292
}

browse BRLIEFERANTEN {
    title "den;Lieferanten;Lieferanten"
    style 8
    help 3503
    toolbar tbPersKtoLief
    table "*sPersKto" key=10240
    columns 10240 10251 10253 10252 10262 10261 10280 10282 10292
}

browse BRMITARBEITER {
    title "den;Mitarbeiter;Mitarbeiter"
    style 9
    help 3505
    toolbar tbPersKto
    table "*sPersKto" key=10240
    columns 10240 10251 10253 10261 10252
}

browse BRADRESSEN {
    title "die;Adresse;Adressen"
    style 10
    help 3501
    toolbar tbPersKto
    table "*sPersKto" key=10240
    columns 10240 10251 10253 10261 10252
}

# ------------------------------------------------------------ edit pages

toolbar TBEDITPERSKTO {
    button 1 help=1 "$A$I9[67,68,69]Ok_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

# Postal and house address, phone, short name, selection code, web address.
layout PERSKTOADRESSE {
    caption "Adressdaten"
    kind page
    number 80
    word 9930
    group 9930
    item 10242 field-own "*sPersKto"
    item 10243 field-own "*sPersKto"
    item 10244 field-own "*sPersKto"
    item 10246 field-own "*sPersKto"
    item 10247 field-own "*sPersKto"
    item 10248 field-own "*sPersKto"
    item 10249 field-own "*sPersKto"
    item 10250 field-own "*sPersKto"
    item 10253 field-own "*sPersKto"
    item 10254 field-own "*sPersKto"
    item 10245 field-own "*sPersKto"
    item 10251 field-own "*sPersKto"
    item 10261 field-own "*sPersKto"
    item 10312 field-own "*sPersKto"
    item 10259 field-own "*sPersKto"
    item 10257 field-own "*sPersKto"
    item 10313 field-own "*sPersKto"
    item 3002 static b=1
    item 3004 button b=2 "&Wechseln zu"
}

dialog PERSKTOADRESSE {
    style WS_CHILD
    place 0 0 510 196
    control 3040 QVXStatic32 "Name 1:" 7 9 80 8
    control 10242 QVXEdit32 "" 90 7 410 12 style=WS_TABSTOP|WS_BORDER
    control 3041 QVXStatic32 "Name 2:" 7 24 80 8
    control 10243 QVXEdit32 "" 90 22 410 12 style=WS_TABSTOP|WS_BORDER
    control 3042 QVXStatic32 "Straße/Postfach:" 7 39 80 8
    control 10244 QVXEdit32 "" 90 37 410 12 style=WS_TABSTOP|WS_BORDER
    control 3043 QVXStatic32 "PLZ/Ort:" 7 54 80 8
    control 10246 QVXEdit32 "" 90 52 50 12 style=WS_TABSTOP|WS_BORDER
    control 10247 QVXEdit32 "" 144 52 356 12 style=WS_TABSTOP|WS_BORDER
    control 3044 QVXStatic32 "Hausanschrift:" 7 69 80 8
    control 10248 QVXEdit32 "" 90 67 410 12 style=WS_TABSTOP|WS_BORDER
    control 3045 QVXStatic32 "PLZ/Ort:" 7 84 80 8
    control 10249 QVXEdit32 "" 90 82 50 12 style=WS_TABSTOP|WS_BORDER
    control 10250 QVXEdit32 "" 144 82 356 12 style=WS_TABSTOP|WS_BORDER
    control 3046 QVXStatic32 "Land:" 7 99 80 8
    control 10245 QVXCombo32 "" 90 97 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3047 QVXStatic32 "Telefon:" 7 114 80 8
    control 10253 QVXEdit32 "" 90 112 100 12 style=WS_TABSTOP|WS_BORDER
    control 3048 QVXStatic32 "Fax:" 200 114 30 8
    control 10254 QVXEdit32 "" 236 112 120 12 style=WS_TABSTOP|WS_BORDER
    control 3049 QVXStatic32 "Kurzbezeichnung:" 7 129 80 8
    control 10251 QVXEdit32 "" 90 127 250 12 style=WS_TABSTOP|WS_BORDER
    control 3050 QVXStatic32 "Selektion:" 7 144 80 8
    control 10261 QVXEdit32 "" 90 142 60 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "" 156 144 340 8 name=itPersKtoSelText
    control 3051 QVXStatic32 "Homepage:" 7 159 80 8
    control 10312 QVXEdit32 "" 90 157 340 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXButton32 "&Wechseln zu" 434 156 56 14 style=WS_TABSTOP name=itPersKtoWechseln
    control 10257 QVXButton32 "Vertreter Kz." 160 176 80 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 10259 QVXCombo32 "" 244 174 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 10313 QVXButton32 "Favoriten" 90 176 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

# Invoicing: contact, salutation, own number, discount, representative.
layout PERSKTOABF {
    caption "Rechnungsstellung"
    kind page
    number 81
    word 9931
    group 9931
    item 10252 field-own "*sPersKto"
    item 10255 field-own "*sPersKto"
    item 10256 field-own "*sPersKto"
    item 10262 field-own "*sPersKto"
    item 10280 field-own "*sPersKto"
    item 10278 field-own "*sPersKto"
    item 10282 field-own "*sPersKto"
    item 10283 field-own "*sPersKto"
    item 10258 field-own "*sPersKto"
    item 10281 field-own "*sPersKto"
    item 10306 field-own "*sPersKto"
    item 3005 static b=1
    item 3006 static b=2
    item 3007 static b=3
}

dialog PERSKTOABF {
    style WS_CHILD
    place 0 0 510 196
    control 3040 QVXStatic32 "Ansprechpartner:" 7 9 80 8
    control 10252 QVXEdit32 "" 90 7 410 12 style=WS_TABSTOP|WS_BORDER
    control 3041 QVXStatic32 "Anrede:" 7 24 80 8
    control 10255 QVXEdit32 "" 90 22 410 12 style=WS_TABSTOP|WS_BORDER
    control 3042 QVXStatic32 "Zu Händen:" 7 39 80 8
    control 10256 QVXEdit32 "" 90 37 410 12 style=WS_TABSTOP|WS_BORDER
    control 3005 QVXStatic32 "eigene Kd.-Nr.:" 7 54 80 8 name=itPersKtoEigeneNrTitel
    control 10262 QVXEdit32 "" 90 52 100 12 style=WS_TABSTOP|WS_BORDER
    control 3043 QVXStatic32 "Rabatt %:" 7 69 80 8
    control 10280 QVXEdit32 "" 90 67 50 12 style=WS_TABSTOP|WS_BORDER
    control 3044 QVXStatic32 "Preisgruppe:" 7 84 80 8 name=itPersKtoPreisGruppeTitel
    control 10278 QVXCombo32 "" 90 82 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3045 QVXStatic32 "Letzter Umsatz:" 7 99 80 8
    control 10282 QVXEdit32 "" 90 97 60 12 style=WS_TABSTOP|WS_BORDER
    control 10283 QVXButton32 "Sammelrechnung" 160 99 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3046 QVXStatic32 "Vertreter:" 7 114 80 8 name=itPersKtoVertreterTitel
    control 10258 QVXEdit32 "" 90 112 60 12 style=WS_TABSTOP|WS_BORDER
    control 3006 QVXStatic32 "" 156 114 340 8 name=itPersKtoVertreterName
    control 3047 QVXStatic32 "Rechnungsempf.:" 7 129 80 8 name=itPersKtoRgEmpfTitel
    control 10281 QVXEdit32 "" 90 127 60 12 style=WS_TABSTOP|WS_BORDER
    control 3007 QVXStatic32 "" 156 129 340 8 name=itPersKtoRgEmpfName
    control 3048 QVXStatic32 "Versandart:" 7 144 80 8
    control 10306 QVXCombo32 "" 90 142 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}

# Employees and addresses: contact, salutation and eight info lines.
layout MAZUSATZINFO {
    caption "Zusatzinformationen"
    kind page
    number 82
    word 9932
    group 9932
    item 10252 field-own "*sPersKto"
    item 10255 field-own "*sPersKto"
    item 10256 field-own "*sPersKto"
    item 10389 field-own "*sMAZus"
    item 10390 field-own "*sMAZus"
    item 10391 field-own "*sMAZus"
    item 10392 field-own "*sMAZus"
    item 10393 field-own "*sMAZus"
    item 10394 field-own "*sMAZus"
    item 10395 field-own "*sMAZus"
    item 10396 field-own "*sMAZus"
}

dialog MAZUSATZINFO {
    style WS_CHILD
    place 0 0 510 196
    control 3040 QVXStatic32 "Ansprechpartner:" 7 9 80 8
    control 10252 QVXEdit32 "" 90 7 410 12 style=WS_TABSTOP|WS_BORDER
    control 3041 QVXStatic32 "Anrede:" 7 24 80 8
    control 10255 QVXEdit32 "" 90 22 410 12 style=WS_TABSTOP|WS_BORDER
    control 3042 QVXStatic32 "Zu Händen:" 7 39 80 8
    control 10256 QVXEdit32 "" 90 37 410 12 style=WS_TABSTOP|WS_BORDER
    control 3050 QVXStatic32 "Info 1:" 7 60 80 8 name=itMaInfo1
    control 10389 QVXEdit32 "" 90 58 120 12 style=WS_TABSTOP|WS_BORDER
    control 3051 QVXStatic32 "Info 2:" 7 75 80 8 name=itMaInfo2
    control 10390 QVXEdit32 "" 90 73 120 12 style=WS_TABSTOP|WS_BORDER
    control 3052 QVXStatic32 "Info 3:" 7 90 80 8 name=itMaInfo3
    control 10391 QVXEdit32 "" 90 88 120 12 style=WS_TABSTOP|WS_BORDER
    control 3053 QVXStatic32 "Info 4:" 7 105 80 8 name=itMaInfo4
    control 10392 QVXEdit32 "" 90 103 120 12 style=WS_TABSTOP|WS_BORDER
    control 3054 QVXStatic32 "Info 5:" 7 120 80 8 name=itMaInfo5
    control 10393 QVXEdit32 "" 90 118 120 12 style=WS_TABSTOP|WS_BORDER
    control 3055 QVXStatic32 "Info 6:" 7 135 80 8 name=itMaInfo6
    control 10394 QVXEdit32 "" 90 133 120 12 style=WS_TABSTOP|WS_BORDER
    control 3056 QVXStatic32 "Info 7:" 7 150 80 8 name=itMaInfo7
    control 10395 QVXEdit32 "" 90 148 120 12 style=WS_TABSTOP|WS_BORDER
    control 3057 QVXStatic32 "Info 8:" 7 165 80 8 name=itMaInfo8
    control 10396 QVXEdit32 "" 90 163 120 12 style=WS_TABSTOP|WS_BORDER
}

# Bank connections and the purpose of payment.
layout PERSKTOBANK {
    caption "Bankverbindung"
    kind page
    number 83
    word 9933
    group 9933
    item 3014 button b=1 "&Neu"
    item 3015 button b=2 "&Bearbeiten"
    item 3016 button b=3 "&Löschen"
    item 3017 list b=4
    item 3019 radio b=5 "&Standard-Verwendungszweck verwenden"
    item 3020 radio b=6 "&Fester Verwendungszweck"
    item 10300 field-own "*sPersKto"
    item 3021 button b=7 "$M[PKKONSTVAR]"
    item 10301 field-own "*sPersKto"
    item 3022 button b=8 "$M[PKVARVAR]"
}

dialog PERSKTOBANK {
    style WS_CHILD
    place 0 0 510 196
    control 3040 QVXStatic32 "Bankverbindungen:" 7 7 200 8
    control 3017 QVXList32 "$H$T[60]Vorschlag;Institut" 7 18 430 90 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itPersKtoBankListe
    control 3014 QVXButton32 "&Neu" 443 18 60 14 style=WS_TABSTOP name=itPersKtoBankNeu
    control 3015 QVXButton32 "&Bearbeiten" 443 36 60 14 style=WS_TABSTOP name=itPersKtoBankBearbeiten
    control 3016 QVXButton32 "&Löschen" 443 54 60 14 style=WS_TABSTOP name=itPersKtoBankLoeschen
    control 3019 QVXButton32 "&Standard-Verwendungszweck verwenden" 7 116 200 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itPersKtoVZStandard
    control 3020 QVXButton32 "&Fester Verwendungszweck" 7 129 200 10 style=BS_AUTORADIOBUTTON name=itPersKtoVZFest
    control 3041 QVXStatic32 "Fester Teil:" 7 146 70 8
    control 10300 QVXEdit32 "" 80 144 400 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXButton32 "$M[PKKONSTVAR]" 484 143 19 14 style=WS_TABSTOP name=itPersKtoVZKonstMenu
    control 3042 QVXStatic32 "Variabler Teil:" 7 162 70 8
    control 10301 QVXEdit32 "" 80 160 400 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXButton32 "$M[PKVARVAR]" 484 159 19 14 style=WS_TABSTOP name=itPersKtoVZVarMenu
}

# The variables a purpose of payment may hold, offered by the menu buttons
# beside its constant and its variable part.
menu PKKONSTVAR {
  popup "" {
    item 1324 "$K  eigene Kundennummer beim Lieferanten" name=cmdVZKundennummer
    item 1325 "$Z  Zahlbetrag" name=cmdVZZahlbetrag
    item 1326 "$P  Skontosatz" name=cmdVZSkontosatz
    item 1327 "$S  Skontobetrag" name=cmdVZSkontobetrag
    item 1328 "$A  aktuelles Datum" name=cmdVZDatum
    item 1329 "$T  aktueller Tag" name=cmdVZTag
    item 1330 "$M  aktueller Monat" name=cmdVZMonat
    item 1331 "$J  aktuelles Jahr" name=cmdVZJahr
  }
}

menu PKVARVAR {
  popup "" {
    item 1332 "$O  OP-Nummer" name=cmdVZOpNummer
    item 1333 "$R  OP-Referenznummer" name=cmdVZOpReferenz
    item 1334 "$D  OP-Datum" name=cmdVZOpDatum
    item 1335 "$B  OP-Betrag" name=cmdVZOpBetrag
    item 1336 "$K  eigene Kundennummer beim Lieferanten" name=cmdVZVarKundennummer
    item 1337 "$Z  Zahlbetrag" name=cmdVZVarZahlbetrag
    item 1338 "$P  Skontosatz" name=cmdVZVarSkontosatz
    item 1339 "$S  Skontobetrag" name=cmdVZVarSkontobetrag
  }
}

# The communication rows of the account.
layout PERSKTOKOMM {
    caption "Kommunikation"
    kind page
    number 84
    word 9934
    group 9934
    item 23424 grid-own "#5053"
    item 3034 button b=1 "&Löschen"
    item 3035 button b=2 "&Wählen"
}

dialog PERSKTOKOMM {
    style WS_CHILD
    place 0 0 510 196
    control 23424 QVXTable32 "$W[120'Typ'|180'Art'|300'Nummer'|260'Ansprechpartner']" 7 7 496 160 \
        style=WS_TABSTOP|WS_BORDER
    control 3034 QVXButton32 "&Löschen" 379 174 60 14 style=WS_TABSTOP name=itPersKtoKommLoeschen
    control 3035 QVXButton32 "&Wählen" 443 174 60 14 style=WS_TABSTOP name=itPersKtoKommWaehlen
}

# Payment terms, dunning, collection, credit card and direct debit.
layout PERSKTOZKD {
    caption "Zahlungskonditionen"
    kind page
    number 85
    word 9935
    group 9935
    item 10265 field-own "*sPersKto"
    item 10266 field-own "*sPersKto"
    item 10267 field-own "*sPersKto"
    item 10268 field-own "*sPersKto"
    item 10269 field-own "*sPersKto"
    item 10270 field-own "*sPersKto"
    item 10273 field-own "*sPersKto"
    item 10296 field-own "*sPersKto"
    item 10297 field-own "*sPersKto"
    item 10298 field-own "*sPersKto"
    item 10311 field-own "*sPersKto"
    item 10274 field-own "*sPersKto"
    item 3011 static b=1
}

dialog PERSKTOZKD {
    style WS_CHILD
    place 0 0 510 196
    control 3040 QVXStatic32 "Zahlungskondition:" 7 9 80 8
    control 10265 QVXEdit32 "" 90 7 30 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "" 126 9 370 8 name=itPersKtoZkdText
    control 10266 QVXEdit32 "" 90 24 30 12 style=WS_TABSTOP|WS_BORDER
    control 3041 QVXStatic32 "Tage mit" 124 26 40 8
    control 10267 QVXEdit32 "" 166 24 40 12 style=WS_TABSTOP|WS_BORDER
    control 3042 QVXStatic32 "% Skonto" 210 26 60 8
    control 10268 QVXEdit32 "" 90 39 30 12 style=WS_TABSTOP|WS_BORDER
    control 3043 QVXStatic32 "Tage mit" 124 41 40 8
    control 10269 QVXEdit32 "" 166 39 40 12 style=WS_TABSTOP|WS_BORDER
    control 3044 QVXStatic32 "% Skonto" 210 41 60 8
    control 10270 QVXEdit32 "" 90 54 30 12 style=WS_TABSTOP|WS_BORDER
    control 3045 QVXStatic32 "Tage ohne Abzug" 124 56 80 8
    control 3046 QVXStatic32 "Mahnkennzeichen:" 7 76 80 8 name=itPersKtoMahnkzTitel
    control 10273 QVXCombo32 "" 90 74 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3047 QVXStatic32 "Inkassoverfahren:" 7 93 80 8
    control 10296 QVXCombo32 "" 90 91 160 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3048 QVXStatic32 "Kreditkarte:" 7 110 80 8 name=itPersKtoKarteTitel
    control 10297 QVXEdit32 "" 90 108 110 12 style=WS_TABSTOP|WS_BORDER
    control 3049 QVXStatic32 "gültig bis:" 206 110 40 8 name=itPersKtoKarteBis
    control 10298 QVXEdit32 "" 250 108 50 12 style=WS_TABSTOP|WS_BORDER
    control 3050 QVXStatic32 "Lastschrift:" 7 127 80 8 name=itPersKtoLastschriftTitel
    control 10311 QVXCombo32 "" 90 125 160 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3051 QVXStatic32 "Letzte Mahnung:" 7 144 80 8 name=itPersKtoMahnungTitel
    control 10274 QVXEdit32 "" 90 142 60 12 style=WS_TABSTOP|WS_BORDER
}

# Ledger data: taxes, currency, group, credit limit, DATEV.
layout PERSKTOFIBU {
    caption "Fibudaten"
    kind page
    number 86
    word 9936
    group 9936
    item 10271 field-own "*sPersKto"
    item 10272 field-own "*sPersKto"
    item 10263 field-own "*sPersKto"
    item 10310 field-own "*sPersKto"
    item 10260 field-own "*sPersKto"
    item 10279 field-own "*sPersKto"
    item 10276 field-own "*sPersKto"
    item 10292 field-own "*sPersKto"
    item 10293 field-own "*sPersKto"
    item 3008 static b=1
    item 3009 static b=2
    item 3010 static b=3
}

dialog PERSKTOFIBU {
    style WS_CHILD
    place 0 0 510 196
    control 3040 QVXStatic32 "Steuerberechnung:" 7 9 80 8
    control 10271 QVXCombo32 "" 90 7 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3041 QVXStatic32 "Steuerschlüssel:" 7 26 80 8
    control 10272 QVXCombo32 "" 90 24 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3042 QVXStatic32 "USt-IdNr.:" 7 43 80 8
    control 10263 QVXEdit32 "" 90 41 100 12 style=WS_TABSTOP|WS_BORDER
    control 3043 QVXStatic32 "Währung:" 7 60 80 8
    control 10310 QVXCombo32 "" 90 58 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3010 QVXStatic32 "Gruppe:" 7 77 80 8 name=itPersKtoGruppeTitel
    control 10260 QVXCombo32 "" 90 75 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3008 QVXStatic32 "Kreditlimit:" 7 94 80 8 name=itPersKtoKreditlimitTitel
    control 10279 QVXEdit32 "" 90 92 80 12 style=WS_TABSTOP|WS_BORDER
    control 10276 QVXButton32 "Dreiecksgeschäft" 90 110 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3009 QVXStatic32 "DATEV-Konto:" 7 127 80 8 name=itPersKtoDatevTitel
    control 10292 QVXEdit32 "" 90 125 50 12 style=WS_TABSTOP|WS_BORDER
    control 10293 QVXEdit32 "" 146 125 60 12 style=WS_TABSTOP|WS_BORDER
}
