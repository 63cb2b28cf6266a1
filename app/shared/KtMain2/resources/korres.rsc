# Correspondence of the person accounts: the source texts, the browse list
# "Korrespondenz" with its toolbar, and the correspondence page of the
# person-account edit dialog.

strings {
  9830 "die;Korrespondenz;Korrespondenzen - " name=sKorrTitel
  9831 "Dateiname" name=sKorrSpalteDatei
  9832 "Quelle" name=sKorrSpalteQuelle
  9836 "Datei verschoben/gelöscht" name=sKorrDateiFehlt
  9837 "Ersetzt" name=sKorrErsetzt
  9838 "Word" name=sKorrWord
  9839 "Excel" name=sKorrExcel
  9857 "Akontoforderung" name=sKorrAkonto
  9858 "Mahnung" name=sKorrMahnung
  9859 "Kontoauszug" name=sKorrKontoauszug
  9860 "Bestellung" name=sKorrBestellung
  9861 "Preisanfrage" name=sKorrPreisanfrage
  9865 "Wollen Sie die Korrespondenz\nvom %s\nwirklich löschen?" name=sKorrLoeschenFrage
  9970 "PowerPoint" name=sKorrPowerPoint
  9971 "Angebot" name=sKorrAngebot
  9972 "Auftrag" name=sKorrAuftrag
  9973 "Rechnung" name=sKorrRechnung
  9974 "Storno" name=sKorrStorno
  9975 "Serienbrief" name=sKorrSerienbrief
  9976 "Fax " name=sKorrFax
  9977 "E-Mail" name=sKorrEMail
  9978 "Lieferschein" name=sKorrLieferschein
  9979 "Gutschrift" name=sKorrGutschrift
  9980 "Sammelrechnung" name=sKorrSammel
  9981 "Proformarechnung" name=sKorrProforma
  9982 "Schlußrechnung" name=sKorrSchluss
  9983 "Soll die Datei\n%s\nebenfalls gelöscht werden?" name=sKorrDateiLoeschenFrage
  9984 "Die Datei\n%s\nliegt nicht im Dokumentenordner des Mandanten und wird nicht gelöscht." name=sKorrDateiAusserhalb
  9985 "Die Datei\n%s\nkonnte nicht gelöscht werden." name=sKorrDateiNichtGeloescht
  9986 "Die Datei\n%s\nkann nicht geöffnet werden.\nBitte prüfen Sie, ob ein Programm zum Öffnen (xdg-open) eingerichtet ist." name=sKorrKeinProgramm
  9987 "Die Korrespondenz konnte nicht gespeichert werden.\nEs wurde nichts geändert." name=sKorrSpeicherFehler
  9988 "Korrespondenz" name=sKorrSeite
  1340 "&Hinzufügen..." name=cmdKorrHinzufuegen
  1341 "Ö&ffnen" name=cmdKorrOeffnen
  1342 "&Details..." name=cmdKorrDetails
  9989 "Bitte wählen Sie zuerst eine Korrespondenz aus." name=sKorrKeineAuswahl
}

toolbar TBKORRES {
    button 1340 help=1340 "$A$I9[9960]&Hinzufügen..._"
    button 1341 help=1341 "$A$I9[1,2]Ö&ffnen_"
    button 1342 help=1342 "$A$I9[58,59,60]&Details..._"
}

browse KORRESPONDENZ {
    title "die;Korrespondenz;Korrespondenzen"
    style 1
    help 3513
    toolbar tbKorres
    table "*sperskor" key=0x8400
    columns 10626 10627 1 2 10631
}

# The rows of the account with their project; the project field filters
# them; "Neu", "Hinzufügen", "Details" and "Standard" make, add and change
# the office documents (correspondence_documents.h).
layout PERSKTOKORRES {
    caption "Korrespondenz"
    kind page
    number 115
    word 9988
    group 9988
    item 3030 listview b=1
    item 3024 button b=2 "&Neu..."
    item 3025 button b=3 "&Hinzufügen..."
    item 3026 button b=4 "Ö&ffnen"
    item 3027 button b=5 "&Löschen"
    item 3028 button b=6 "&Details..."
    item 3029 button b=7 "&Standard..."
    item 3036 edit b=8
}

dialog PERSKTOKORRES {
    style WS_CHILD
    place 0 0 510 196
    control 3038 QVXStatic32 "Projekt:" 7 9 40 8
    control 3036 QVXEdit32 "$L[6]" 50 7 50 12 style=WS_TABSTOP|WS_BORDER name=itKorrProjekt
    control 3030 QVXListView32 "$R'PersKtoKorres'$W[60'Projekt'|80'Datum'|110'Kurzbezeichnung'|340'Dateiname'|140'Quelle']" \
        7 24 496 146 style=WS_TABSTOP|WS_BORDER name=itKorrListe
    control 3026 QVXButton32 "Ö&ffnen" 7 176 46 14 style=WS_TABSTOP name=itKorrOeffnen
    control 3027 QVXButton32 "&Löschen" 57 176 46 14 style=WS_TABSTOP name=itKorrLoeschen
    control 3024 QVXButton32 "&Neu..." 107 176 50 14 style=WS_TABSTOP name=itKorrNeu
    control 3025 QVXButton32 "&Hinzufügen..." 161 176 56 14 style=WS_TABSTOP name=itKorrHinzufuegen
    control 3028 QVXButton32 "&Details..." 221 176 50 14 style=WS_TABSTOP name=itKorrDetails
    control 3029 QVXButton32 "&Standard..." 275 176 48 14 style=WS_TABSTOP name=itKorrStandard
}
