# Texts and dialogs of the year maintenance: the year-end closing, the
# fiscal-year list, deleting a fiscal year and rebuilding its balances.

strings {
  # The year-end closing.
  6880 "Der Abschluss konnte nicht durchgeführt werden." name=sAbschlussNichtMoeglich
  5928 "Das Buchungsjahr %d ist noch nicht vollständig abgeschlossen" name=sVorjahrNichtAbgeschlossen
  5932 "Saldovortragsbuchungen" name=sSaldovortragsbuchungen
  5935 "Die Saldovorträge konnten nicht gebucht werden" name=sSaldovortraegeNichtGebucht
  5953 "Budgetvortrag" name=sBudgetvortrag
  6030 "Jahresabschluß" name=sJahresAbschlussTitel

  # The fiscal-year list and the journal page of a period.
  5989 "Zugriff auf die FIBU-Kopfdatei nicht möglich !" name=sFibuKopfOeffnen
  5990 "Fehler beim Zugriff auf die FIBU-Kopfdatei !" name=sFibuKopfZugriff

  # Deleting a fiscal year.
  6350 "Es kann nur das älteste Buchungsjahr (%d)\noder das letzte (%d) gelöscht werden" name=sJahrNurAeltestesOderLetztes
  6351 "Buchungsjahr %d löschen" name=sJahrLoeschenTitel
  6360 "Das Buchungsjahr %d konnte nicht gelöscht werden" name=sJahrNichtGeloescht
  6361 "Bewegungsdaten löschen" name=sJahrLoeschenFortschritt
  6363 "Fehler beim Löschen der Offenen Posten." name=sJahrLoeschenOpFehler
  6364 "Fehler beim Löschen der Buchungen." name=sJahrLoeschenBuchungenFehler
  6365 "Fehler beim Löschen der Salden." name=sJahrLoeschenSaldenFehler
  6366 "Offene Posten löschen" name=sJahrLoeschenOps
  6368 "Buchungen löschen" name=sJahrLoeschenBuchungen
  6369 "Salden löschen" name=sJahrLoeschenSalden
  6400 "dieses Buchungsjahr kann nicht gelöscht werden,$csolange das Folgejahr (%d) noch nicht abgeschlossen ist." name=sJahrFolgejahrOffen
  6407 "Das Buchungsjahr %d kann noch nicht gelöscht werden." name=sJahrNochNichtLoeschbar
  6408 "$c$fSind Sie sicher, daß Sie" name=sJahrFrageAnfang
  6409 "$sdas gesamte Buchungsjahr %d" name=sJahrFrageGanz
  6410 "$s- die Budgetwerte" name=sJahrFrageBudget
  6411 "$s- die Bewegungsdaten" name=sJahrFrageBewegung
  6412 "$s- die Saldovortragsbuchungen" name=sJahrFrageVortraege
  6413 "$cdes Buchungsjahres %d" name=sJahrFrageJahr
  6414 "$caus Ihrem Mandanten löschen wollen ?$s$sDiese Aktion kann nicht rückgängig gemacht werden!$c" name=sJahrFrageEnde
  6428 "Saldovorträge des Buchungsjahrs %d wurden gelöscht!" name=sJahrProtVortraege
  6429 "Bewegungsdaten des Buchungsjahrs %d wurden gelöscht!" name=sJahrProtBewegung
  6430 "Das Buchungsjahr %d wurde gelöscht!" name=sJahrProtGanz
  6888 "ACHTUNG!\nSie löschen gerade die gesamten Bewegungsdaten Ihrer Finanzbuchhaltung!\nSoll der Löschvorgang fortgesetzt werden?" name=sJahrLoeschenAlles

  # Rebuilding the balances of a fiscal year.
  6425 "Salden erfolgreich neu aufgebaut." name=sSaldenNeuAufgebaut
  6426 "Achtung !\n\nBeim Neuaufbau der Salden ist ein Fehler aufgetreten." name=sSaldenAufbauFehler
  6889 "Fortschritt" name=sSaldenAufbauTitel
  6890 "Konto %s" name=sSaldenAufbauKonto
}

# The year whose balances are rebuilt.
layout SALDENREBUILD {
    caption "Salden neu aufbauen"
    kind dialog
    number 70
    word 6889
    group 6889
    item 3001 edit b=1
    item 1 button b=2 "Ok"
    item 2 button b=3 "Abbrechen"
}

dialog SALDENREBUILD {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 230 82
    caption "Salden neu aufbauen"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Buchungsjahr:" 7 9 60 8
    control 3001 QVXEdit32 "$L[4]$SS$F%" 70 7 40 12 style=WS_TABSTOP|WS_BORDER name=itSaldenRebuildJahr
    control 3002 QVXStatic32 "Achtung:" 7 28 40 8
    control 3003 QVXStatic32 "Der Aufbau der Salden kann längere Zeit in Anspruch nehmen." 50 28 173 18
    control 1 QVXButton32 "Ok" 107 61 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 168 61 55 14 style=WS_TABSTOP
}

# What is deleted of a fiscal year.
layout DELBEW {
    caption "Buchungsjahr löschen"
    kind dialog
    number 71
    word 6361
    group 6361
    item 3001 static b=1
    item 3002 static b=2
    item 3003 static b=3
    item 3004 static b=4
    item 3005 static b=5
    item 3010 check b=6 "Budgetwerte löschen"
    item 3011 check b=7 "Saldovorträge löschen"
    item 3012 check b=8 "Bewegungsdaten löschen"
    item 3013 check b=9 "Gesamtes Buchungsjahr löschen"
    item 1 button b=10 "Ok"
    item 2 button b=11 "Abbrechen"
}

dialog DELBEW {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 340 196
    caption "Buchungsjahr löschen"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "ACHTUNG: " 7 7 50 8
    control 3002 QVXStatic32 "Sie können hier alle Budgetwerte, Bewegungsdaten (Buchungen, Salden etc.) oder das gesamte Buchungsjahr löschen." 60 7 273 20
    control 3003 QVXStatic32 "Dieser Vorgang kann nicht mehr rückgängig gemacht werden!" 60 30 273 10
    control 3004 QVXStatic32 "Wir empfehlen Ihnen dringend, vor dem Löschen des Buchungsjahres eine Datensicherung anzulegen," 60 44 273 20
    control 3005 QVXStatic32 "damit Sie später wieder auf die gelöschten Daten zurückgreifen können." 60 64 273 20
    control 3010 QVXButton32 "Budgetwerte löschen" 60 92 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewBudget
    control 3011 QVXButton32 "Saldovorträge löschen" 60 106 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewVortraege
    control 3012 QVXButton32 "Bewegungsdaten löschen" 60 120 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewBewegung
    control 3013 QVXButton32 "Gesamtes Buchungsjahr löschen" 60 134 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewGanz
    control 1 QVXButton32 "Ok" 217 175 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 278 175 55 14 style=WS_TABSTOP
}

# The fiscal years with their periods and marks.
layout FIBUKOPF {
    caption "Buchungsjahre"
    kind dialog
    number 72
    word 6030
    group 6030
    item 3002 list b=1
    item 3000 button b=2 "&Details..."
    item 3001 button b=3 "&Löschen..."
    item 2 button b=4 "Abbrechen"
}

dialog FIBUKOPF {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 470 190
    caption "Buchungsjahre"
    font "MS Sans Serif" 8
    control 3002 QVXList32 "$H$T[16;42;136;186;224;270;316;342] ;Jahr;Periode;Monat;Journal;Kto.Blätter;Abgeschl.;AfA;Währung" 7 7 390 176 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itFibuKopfListe
    control 3000 QVXButton32 "&Details..." 403 7 60 14 style=WS_TABSTOP name=itFibuKopfDetails
    control 3001 QVXButton32 "&Löschen..." 403 25 60 14 style=WS_TABSTOP name=itFibuKopfLoeschen
    control 2 QVXButton32 "Abbrechen" 403 169 60 14 style=WS_TABSTOP
}

strings {
  # The opening-balance assistant.
  6891 "Sie können den Saldovortragsassistenten nicht aufrufen,\n da die ersten 12 Perioden des ersten Geschäftsjahres \n abgeschlossen sind." name=sSvAssiErstesJahrZu
  6892 "Das Konto kann nicht ausgewählt werden, \n da es sich entweder um ein Konto mit Buchungssperre oder \n um kein Bilanzkonto oder \n Finanzkonto mit Saldovortrag handelt!" name=sSvAssiKontoFalsch
  6893 "Dieses Konto wurde schon einmal verwendet" name=sSvAssiKontoDoppelt
  6865 "Das Konto kann nicht ausgewählt werden, \n da es im Kassenbuch schon mit einem Eröffnungsbestand belegt ist!" name=sSvAssiKassenBestand
  6894 "Es entstand ein Fehler bei der Speicherung der Daten." name=sSvAssiSpeicherFehler
  6895 "Die Eingaben wurden gespeichert und sind beim nächsten Aufruf \n des Assistenten wieder verfügbar." name=sSvAssiGespeichert
  6896 "SV von %s" name=sSvAssiBuchungsText
  6902 "%d Zeile(n) konnten nicht gebucht werden (Konten: %s).\nSie bleiben im Assistenten gespeichert und erscheinen beim nächsten Aufruf wieder." name=sSvAssiNichtGebucht
}

strings {
  # Taking over the balances of customers and suppliers from another company.
  5992 "Personenkonto %s im Zielmandant nicht vorhanden" name=sUebernahmeKontoFehlt
  5993 "Fehler beim Öffnen des Buchungsautomaten" name=sUebernahmeAutomat
  5994 "Saldenübernahme von %s" name=sUebernahmeFortschritt
  5995 "Saldovortrag %s" name=sUebernahmeText
}
