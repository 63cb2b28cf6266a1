# Participants and rights, company constants services and fiscal years:
# texts, the participant list with its two edit pages and the password
# confirmation, the document-date dialog and the fiscal-year dialogs.

strings {
  1308 "Teilnehmer drucken" name=cmdTlnDrucken
  9308 "Keine" name=sZahlArtKeine
  9309 "Überweisung (D)" name=sZahlArtUeberweisung
  9310 "VESR16" name=sZahlArtVesr16
  9311 "VESR27" name=sZahlArtVesr27
  9341 "Bitte geben Sie einen Teilnehmernamen ein" name=sTlnNameFehlt
  9342 "Der Teilnehmer %s existiert bereits" name=sTlnExistiert
  9345 "Die von Ihnen eingegebenen\nKennwörter waren nicht identisch." name=sTlnKennwortUngleich
  9346 "(ohne)" name=sTlnStartOhne
  9348 "Die Zugriffsrechte dieses Benutzers können nicht geändert werden!" name=sTlnRechteGeschuetzt
  9350 "Teilnehmer" name=sTlnTitel
  9351 "(Allgemein)" name=sTlnAllgemein
  9352 "Ausführen" name=sTlnAusfuehren
  9353 "Diesem Teilnehmer wurde kein Startmandant zugeordnet$cund auch nicht die Berechtigung gegeben,$ceinen Mandanten zu wählen.$cBitte ordnen Sie dem Teilnehmer einen Startmandant zu$coder geben Sie ihm das Recht, einen Mandanten zu wählen." name=sTlnKeinStartmandant
  9354 "Abschluß" name=sBuJahrAbschluss
  9355 "Sollversteuerung" name=sBuJahrSoll
  9356 "Istversteuerung (nur USt)" name=sBuJahrIstUSt
  9357 "Istversteuerung (USt und VSt)" name=sBuJahrIstUStVSt
  9358 "Das Buchungsjahr %d existiert bereits" name=sBuJahrExistiert
  9360 "Das Buchungsjahr %d kann nicht angelegt werden" name=sBuJahrNichtAngelegt
  9378 "Wollen Sie wirklich die Versteuerungsmethode ändern ?" name=sBuJahrMethodeAendern
  9379 "(ohne)" name=sTlnDruckStartOhne
  9380 "(Mandant gelöscht oder nicht lesbar)" name=sTlnDruckMandantFehlt
  9408 "Der Standardteilnehmer kann nicht gelöscht werden!" name=sTlnStandardLoeschen
  9481 "Das abweichende Buchungsjahr 2001, welches in das Jahr 2002 hineinreicht,\nmuss in der Buchwährung Euro anlegt werden.%s" name=sBuJahr2001Euro
  9482 "\nBitte starten Sie zuerst den Konvertierungsassistenten über \n <Extras/Euro konvertieren...> im Verwaltungsmenü  oder über \ndas Programmodul <Navigator>." name=sBuJahrKonvertieren
  9483 "Um den Mandanten für das neue Buchungsjahr zu konvertieren, \nmüssen Sie den Konvertierungsassistenten über \n <Extras/Euro konvertieren...> im Verwaltungsmenü  oder über \ndas Programmodul <Navigator> aufrufen." name=sBuJahrWaehrungWechsel
  9950 "Bitte geben Sie ein Belegdatum an." name=sBelegdatumFehlt
  9951 "Bitte beachten Sie, daß bei der Auswahl der \nSoll-Versteuerung ein späterer Wechsel zur Ist-Versteuerung \nnicht möglich ist." name=sBuJahrSollHinweis
  9952 "Ihre eigenen Zugriffsrechte können Sie nicht ändern." name=sTlnEigeneRechte
  9953 "Zugriffsrechte können nur Administratoren ändern." name=sTlnNurAdmin
  9954 "Das Wirtschaftsjahr beginnt im %s, nicht im Januar.\nIst das abweichende Wirtschaftsjahr richtig?" name=sBuJahrAbweichend
  9965 "Die Saldenübernahme ist erfolgreich durchgeführt worden." name=sSaldenUebernahmeOk
  9966 "Die Saldenübernahme ist nicht erfolgreich durchgeführt worden." name=sSaldenUebernahmeFehler
  9967 "Für die Saldenübernahme müssen\nunterschiedliche Mandanten ausgewählt werden." name=sSaldenUebernahmeGleich
  9968 "Das Löschen von Buchungsjahren" name=sBuJahrLoeschenFunktion
  9969 "Die Saldenübernahme" name=sSaldenUebernahmeFunktion
  9956 "Standardmandant wählen" name=sMandantWaehlen
  9957 "[Ja]" name=sTlnAktivJa
  9958 "[Nein]" name=sTlnAktivNein
  9959 "Der Teilnehmername darf keinen umgekehrten Schrägstrich enthalten." name=sTlnNameZeichen
}

# The print record of the participant sheet and list: one module and one
# right name per printed line.
dictionary part=9 {
    record 5004 156 {
        field ktTlnPrintModule text[50] caption="Modul"
        field ktTlnPrintRights text[80] caption="Recht"
    }
}

toolbar TLNEDITTB {
    button 1308 help=1 "$A$I9[37,38,39]&Drucken..._"
}

browse TEILNEHMER {
    title "den;Teilnehmer;Teilnehmer"
    table "sTln" key=8192
    columns 8192 8193 8250
}

# Page one of the participant: name, password, start module, default company.
layout TEILNEHMER1 {
    caption "Teilnehmer"
    kind page
    number 1
    word 9001
    group 9001
    item 8192 field-own "sTln"
    item 8193 field-own "sTln"
    item 3008 edit b=1
    item 3009 droplist b=2
    item 3001 edit b=3
    item 3010 button b=4 "..."
}

dialog TEILNEHMER1 {
    style WS_CHILD
    place 0 0 280 110
    control 3020 QVXStatic32 "Nummer:" 7 9 78 8
    control 8192 QVXEdit32 "" 88 7 40 12 style=WS_BORDER
    control 3021 QVXStatic32 "Name:" 7 26 78 8
    control 8193 QVXEdit32 "" 88 24 150 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Kennwort:" 7 43 78 8
    control 3008 QVXEdit32 "$L[40]" 88 41 100 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itTlnKennwort
    control 3023 QVXStatic32 "Startmodul:" 7 60 78 8
    control 3009 QVXCombo32 "" 88 58 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itTlnStartModul
    control 3024 QVXStatic32 "Standardmandant:" 7 77 78 8
    control 3001 QVXEdit32 "$L[259]" 88 75 164 12 style=WS_TABSTOP|WS_BORDER name=itTlnMandant
    control 3010 QVXButton32 "..." 256 75 16 12 style=WS_TABSTOP name=itTlnMandantSuchen
}

# Page two: the modules with their access and the rights of the chosen one.
layout TEILNEHMER2 {
    caption "Zugriffsrechte"
    kind page
    number 2
    word 9002
    group 9002
    item 3004 list b=1
    item 3005 list b=2
}

dialog TEILNEHMER2 {
    style WS_CHILD
    place 0 0 280 110
    control 3025 QVXStatic32 "Module (Doppelklick: an/aus):" 7 4 130 8
    control 3004 QVXList32 "" 7 14 128 90 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itTlnModule
    control 3026 QVXStatic32 "Rechte (Doppelklick: an/aus):" 145 4 130 8
    control 3005 QVXList32 "" 145 14 128 90 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itTlnRechte
}

# The new password once more.
layout CHECKPASSWORD {
    caption "Kennwort bestätigen"
    kind dialog
    number 3
    word 9003
    group 9003
    item 3007 edit b=1
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog CHECKPASSWORD {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 200 62
    caption "Kennwort bestätigen"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Bitte geben Sie das Kennwort noch einmal ein:" 7 7 186 8
    control 3007 QVXEdit32 "$L[40]" 7 19 186 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itKennwortBestaetigung
    control 1 QVXButton32 "OK" 77 41 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 138 41 55 14 style=WS_TABSTOP
}

# The document date of new postings.
layout BUCHDATE {
    caption "Belegdatum"
    kind dialog
    number 4
    word 9004
    group 9004
    item 3001 edit b=1
    item 3002 check b=2 "Systemdatum als Belegdatum verwenden"
    item 3003 check b=3 "Belegdatum bei Mandantenwechsel abfragen"
    item 1 button b=4 "OK"
    item 2 button b=5 "Abbrechen"
}

dialog BUCHDATE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 210 84
    caption "Belegdatum"
    font "MS Sans Serif" 8
    control 3031 QVXStatic32 "Belegdatum:" 7 9 60 8
    control 3001 QVXEdit32 "$FD" 70 7 60 12 style=WS_TABSTOP|WS_BORDER name=itBelegdatum
    control 3002 QVXButton32 "Systemdatum als Belegdatum verwenden" 7 27 196 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBelegdatumSystem
    control 3003 QVXButton32 "Belegdatum bei Mandantenwechsel abfragen" 7 41 196 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBelegdatumFragen
    control 1 QVXButton32 "OK" 87 63 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 148 63 55 14 style=WS_TABSTOP
}

# The next fiscal year: the year shown, its currency and taxation.
layout BUJAHRCREATE {
    caption "Neues Buchungsjahr"
    kind dialog
    number 5
    word 9005
    group 9005
    item 3011 edit b=1
    item 3015 droplist b=2
    item 3017 radio b=3 "Sollversteuerung"
    item 3018 radio b=4 "Istversteuerung"
    item 3019 static b=5
    item 1 button b=6 "OK"
    item 2 button b=7 "Abbrechen"
}

dialog BUJAHRCREATE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 130
    caption "Neues Buchungsjahr"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Buchungsjahr:" 7 9 70 8
    control 3011 QVXEdit32 "$L[4]$F%$W[1980;2080]" 80 7 40 12 style=WS_BORDER|ES_READONLY name=itBuJahr
    control 3014 QVXStatic32 "Währung:" 7 26 70 8
    control 3015 QVXCombo32 "" 80 24 60 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBuJahrWaehrung
    control 3016 QVXButton32 "Versteuerung" 7 42 206 36 style=BS_GROUPBOX
    control 3017 QVXButton32 "Sollversteuerung" 14 53 150 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itBuJahrSoll
    control 3018 QVXButton32 "Istversteuerung" 14 65 150 10 style=BS_AUTORADIOBUTTON name=itBuJahrIst
    control 3019 QVXStatic32 "Die Währung und die Versteuerung gelten für das ganze Jahr." 7 83 206 22 name=itBuJahrHinweis
    control 1 QVXButton32 "OK" 97 110 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 158 110 55 14 style=WS_TABSTOP
}

# The confirmation of a fiscal year that does not begin in January.
layout FKONSTWIZABWBUJAHR {
    caption "Abweichendes Wirtschaftsjahr"
    kind dialog
    number 79
    word 9079
    group 9079
    item 3001 static b=1
    item 1 button b=2 "&Ja"
    item 2 button b=3 "&Zurück"
}

dialog FKONSTWIZABWBUJAHR {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 74
    caption "Abweichendes Wirtschaftsjahr"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "" 7 7 206 36 name=itAbwBuJahrText
    control 1 QVXButton32 "&Ja" 97 52 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "&Zurück" 158 52 55 14 style=WS_TABSTOP
}

# The first fiscal year of a company: the year and its start month as well.
layout BUJAHRMAND {
    caption "Erstes Buchungsjahr"
    kind dialog
    number 6
    word 9006
    group 9006
    item 3011 edit b=1
    item 3013 droplist b=2
    item 3015 droplist b=3
    item 3017 radio b=4 "Sollversteuerung"
    item 3018 radio b=5 "Istversteuerung"
    item 3019 static b=6
    item 1 button b=7 "OK"
    item 2 button b=8 "Abbrechen"
}

dialog BUJAHRMAND {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 147
    caption "Erstes Buchungsjahr"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "Buchungsjahr:" 7 9 70 8
    control 3011 QVXEdit32 "$L[4]$F%$W[1980;2080]" 80 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Beginnmonat:" 7 26 70 8
    control 3013 QVXCombo32 "" 80 24 80 120 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBuJahrMonat
    control 3014 QVXStatic32 "Währung:" 7 43 70 8
    control 3015 QVXCombo32 "" 80 41 60 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3016 QVXButton32 "Versteuerung" 7 59 206 36 style=BS_GROUPBOX
    control 3017 QVXButton32 "Sollversteuerung" 14 70 150 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
    control 3018 QVXButton32 "Istversteuerung" 14 82 150 10 style=BS_AUTORADIOBUTTON
    control 3019 QVXStatic32 "Die Währung und die Versteuerung gelten für das ganze Jahr." 7 100 206 22
    control 1 QVXButton32 "OK" 97 127 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 158 127 55 14 style=WS_TABSTOP
}

# The fiscal years of the company with the periods of the expanded one.
layout FKONSTBUJAHR {
    caption "Buchungsjahre"
    kind page
    number 7
    word 9007
    group 9007
    item 3006 list b=1
    item 3007 button b=2 "&Neu..."
    item 3008 button b=2 "&Löschen..."
    item 3009 button b=2 "&Saldenübernahme..."
}

dialog FKONSTBUJAHR {
    style WS_CHILD
    place 0 0 280 130
    control 3040 QVXStatic32 "Jahr: Versteuerung, Journal, Kontoblätter, Abschluss, AfA, Währung" 7 4 266 8
    control 3006 QVXList32 "" 7 14 266 76 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itBuJahrListe
    control 3041 QVXStatic32 "Kontenrahmen:" 7 96 66 8
    control 8352 QVXEdit32 "" 76 94 197 12 style=WS_BORDER|ES_READONLY
    control 3007 QVXButton32 "&Neu..." 7 110 60 14 style=WS_TABSTOP name=itBuJahrNeu
    control 3008 QVXButton32 "&Löschen..." 72 110 60 14 style=WS_TABSTOP name=itBuJahrLoeschen
    control 3009 QVXButton32 "&Saldenübernahme..." 137 110 90 14 style=WS_TABSTOP name=itBuJahrSaldenUebernahme
}
