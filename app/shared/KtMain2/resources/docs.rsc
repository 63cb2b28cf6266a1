# The office documents of the correspondence: a new document for an account
# (dialog "KorresNeu"), the account's defaults of new documents
# ("KorresDefault"), the details of a row ("KorresKurzbezeichnung"), adding
# a file, and recording the documents of a folder tree.

strings {
  9737 "Korrespondenz anlegen in" name=sKorrAnlegenIn
  9738 "Der Dateiname fehlt!" name=sKorrDateinameFehlt
  9754 "Textdokumente (*.odt)|*.odt|" name=sKorrFilterText
  9755 "Tabellendokumente (*.ods)|*.ods|" name=sKorrFilterTabelle
  9756 "Präsentationen (*.odp)|*.odp|" name=sKorrFilterPraesentation
  7254 "Für dieses Dokument sind keine\nInformationen mehr verfügbar." name=sKorrKeineInformationen
  7253 "Word-, Excel- und PowerPoint-Dateien (*.docx, *.xlsx, *.pptx)|*.docx;*.xlsx;*.pptx|" name=sKorrFilterOffice
  9801 "Diese Datei gehört zu einem anderen Mandanten und kann nicht verwendet werden!" name=sKorrAndererMandant
  9802 "Diese Datei wird schon in einer anderen Korrespondenzliste verwendet!\nWenn Sie diese Mehrfachverwendung nicht ausdrücklich wollen,\nsollten Sie einen anderen Dateinamen wählen.\nWollen Sie trotzdem weitermachen?" name=sKorrAnderesKonto
  9833 "(keine Vorlage verwenden)" name=sKorrKeineVorlage
  9835 "Datei hinzufügen" name=sKorrDateiHinzufuegen
  9862 "Diese Datei ist mit einer älteren Version von " name=sKorrAlteVersion
  9863 " erstellt worden!" name=sKorrAlteVersion2
  9864 "In der Vorlage wurde keine gültige Textmarke gefunden!" name=sKorrKeineTextmarke
  9866 "Die voreingestellte Vorlage ist nicht mehr vorhanden." name=sKorrVorlageFehlt
  9990 "Es wurden keine neuen Dateien gefunden." name=sKorrKeineNeuenDateien
  9991 "Es wurden %d neue Dateien gefunden." name=sKorrNeueDateien
  9992 "Suche beginnen in" name=sKorrSucheIn
  9993 "Diese Datei ist weder ein OpenDocument- noch ein Word-, Excel- oder PowerPoint-Dokument und kann nicht hinzugefügt werden." name=sKorrKeinDokument
  9994 "Die Datei\n%s\nbesteht bereits. Soll sie ersetzt werden?" name=sKorrDateiErsetzen
  9995 "Das Dokument\n%s\nkonnte nicht angelegt werden." name=sKorrNichtAngelegt
  9996 "Textdokument" name=sKorrTypText
  9997 "Tabelle" name=sKorrTypTabelle
  9998 "Der Pfad der Datei\n%s\nist länger als 250 Zeichen und kann nicht in der Korrespondenz gespeichert werden." name=sKorrPfadZuLang
}

layout KORRESNEU {
    caption "Neue Korrespondenz anlegen"
    kind dialog
    number 116
    word 9988
    group 9988
    item 3101 droplist b=1
    item 3102 droplist b=2
    item 3103 edit b=3
    item 3104 edit b=4
    item 3105 edit b=5
    item 1 button b=6 "OK"
    item 2 button b=7 "Abbrechen"
}

dialog KORRESNEU {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 118
    caption "Neue Korrespondenz anlegen"
    font "MS Sans Serif" 8
    control 3111 QVXStatic32 "Dateityp:" 7 9 72 8
    control 3101 QVXCombo32 "" 82 7 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKorrTyp
    control 3112 QVXStatic32 "Vorlage:" 7 26 72 8
    control 3102 QVXCombo32 "" 82 24 211 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKorrVorlage
    control 3113 QVXStatic32 "Dateiname:" 7 43 72 8
    control 3103 QVXEdit32 "$L[250]$Sb" 82 41 211 12 style=WS_TABSTOP|WS_BORDER name=itKorrDateiname
    control 3114 QVXStatic32 "Kurzbezeichnung:" 7 60 72 8
    control 3104 QVXEdit32 "$L[40]" 82 58 211 12 style=WS_TABSTOP|WS_BORDER name=itKorrKurzbez
    control 3115 QVXStatic32 "Projekt:" 7 77 72 8
    control 3105 QVXEdit32 "$L[6]" 82 75 50 12 style=WS_TABSTOP|WS_BORDER name=itKorrProjektNeu
    control 1 QVXButton32 "OK" 178 98 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 238 98 55 14 style=WS_TABSTOP
}

layout KORRESDEFAULT {
    caption "Standardkorrespondenz einstellen"
    kind dialog
    number 117
    word 9988
    group 9988
    item 3101 droplist b=1
    item 3102 droplist b=2
    item 3106 check b=3 "Standardwerte benutzen"
    item 1 button b=4 "OK"
    item 2 button b=5 "Abbrechen"
}

dialog KORRESDEFAULT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 84
    caption "Standardkorrespondenz einstellen"
    font "MS Sans Serif" 8
    control 3111 QVXStatic32 "Dateityp:" 7 9 72 8
    control 3101 QVXCombo32 "" 82 7 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3112 QVXStatic32 "Vorlage:" 7 26 72 8
    control 3102 QVXCombo32 "" 82 24 211 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3106 QVXButton32 "Standardwerte benutzen" 82 43 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKorrStandardwerte
    control 1 QVXButton32 "OK" 178 64 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 238 64 55 14 style=WS_TABSTOP
}

layout KORRESKURZBEZEICHNUNG {
    caption "Details ändern"
    kind dialog
    number 118
    word 9988
    group 9988
    item 3104 edit b=1
    item 3105 edit b=2
    item 1 button b=3 "OK"
    item 2 button b=4 "Abbrechen"
}

dialog KORRESKURZBEZEICHNUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 66
    caption "Details ändern"
    font "MS Sans Serif" 8
    control 3114 QVXStatic32 "Kurzbezeichnung:" 7 9 72 8
    control 3104 QVXEdit32 "$L[40]" 82 7 211 12 style=WS_TABSTOP|WS_BORDER
    control 3115 QVXStatic32 "Projekt:" 7 26 72 8
    control 3105 QVXEdit32 "$L[6]" 82 24 50 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "OK" 178 46 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 238 46 55 14 style=WS_TABSTOP
}

# The items a dunning letter or account statement of the correspondence
# named.
layout KORRESMAHNVIEW {
    caption "Dokumentinhalt"
    kind dialog
    number 119
    word 9988
    group 9988
    item 3002 listview b=1
    item 1 button b=2 "Schließen"
}

dialog KORRESMAHNVIEW {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 460 170
    caption "Dokumentinhalt"
    font "MS Sans Serif" 8
    control 3002 QVXListView32 "$W[105'OP-Nummer'|115'Rechnungsdatum'|80'fällig seit'|-85'Betrag'|65'Währung'|40'MKZ'|165'Buchungstext']" \
        7 7 446 136 style=WS_TABSTOP|WS_BORDER name=itKorrMahnPositionen
    control 1 QVXButton32 "Schließen" 398 150 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}
