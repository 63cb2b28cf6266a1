# The import from another company of the same program version: the
# importer's texts, the protocol lines of the table copies and the two
# wizard pages (article tables, collective accounts of the groups).

strings {
  8415 "           %1!d! Datensätze werden importiert:" name=sKopieDatensaetzeEingerueckt
  8417 "           %1!d! Datensatz wird importiert:" name=sKopieDatensatzEingerueckt
  8497 "fremder Mandant" name=sFremderMandant
  8498 "Selektive Datenübernahme aus einem anderen Mandanten der gleichen Programmversion.   z.B. Nach einer Neuanlage mit anderem Kontenrahmen sollen die alten Stammdaten übernommen werden." name=sFremderMandantBeschreibung
  8499 "Mandantendatei (*.ktr)|*.ktr|" name=sFremderMandantFilter
  8503 "Der Datensatz %s in der \n Tabelle: '%s' ist bereits vorhanden. \n \n Überschreiben ?" name=sKopieUeberschreiben
  8504 "Die Tabelle: '%2' aus der Datenbank: '%1' konnte nicht geöffnet werden." name=sKopieTabelleNichtGeoeffnet
  8505 "Vermutlich enthält der alte Mandant diese Tabelle noch nicht." name=sKopieErklaerung1
  8506 "Schalten Sie in diesem Fall den Import dieser Tabelle aus und starten Sie den Import erneut." name=sKopieErklaerung2
  8507 "Ist die Tabelle vorhanden, wird sie vielleicht noch von einem anderen Programm benutzt:" name=sKopieErklaerung3
  8508 "starten Sie dann den Rechner neu und wiederholen Sie den Import." name=sKopieErklaerung4
  8509 "------------------------------------------------------------------------------------------" name=sKopieTrennlinie
  8510 "------ Der Import in die Tabelle %1 wurde gestartet ------" name=sKopieImportGestartet
  8511 "          ------ %1 --------" name=sKopieTabellenTitel
  8513 "------------------------- Der Import aus der Tabelle: '%1' wurde abgebrochen ------------------------" name=sKopieImportTabelleAbgebrochen
}

layout ImportWizKTRWIN32_01 {
    caption "Artikelzusätze"
    kind wizard
    number 1
    word 8497
    group 8497
    item 3001 static b=1
    item 3002 check b=2 "Artikelstamm"
    item 3003 check b=3 "Artikelpreislisten"
    item 3004 check b=4 "Artikelsuchbaum"
    item 3005 check b=5 "Artikelmengen (Bestand)"
    item 3006 check b=6 "Lagerorte"
    item 3007 check b=7 "Lagerbewegungen"
    item 3008 check b=8 "Rabattstaffelpreise"
    item 3009 check b=9 "Stücklisten"
    item 3010 check b=10 "Artikel - Lieferanten"
    item 3011 check b=11 "Artikelstatistiken"
    item 3012 check b=12 "Erlösgruppen"
    item 3013 check b=13 "Provisionsgruppen"
}

dialog ImportWizKTRWIN32_01 {
    style WS_CHILD
    place 0 0 320 160
    control 3001 QVXStatic32 "Möchten Sie Artikelstammdaten importieren?" 7 4 300 8
    control 3002 QVXButton32 "Artikelstamm" 7 18 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieArtStamm
    control 3003 QVXButton32 "Artikelpreislisten" 19 32 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieArtPreislisten
    control 3004 QVXButton32 "Artikelsuchbaum" 19 44 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieArtSuchbaum
    control 3005 QVXButton32 "Artikelmengen (Bestand)" 19 56 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieArtMengen
    control 3006 QVXButton32 "Lagerorte" 19 68 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieArtLagerorte
    control 3007 QVXButton32 "Lagerbewegungen" 19 80 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieArtBewegungen
    control 3008 QVXButton32 "Rabattstaffelpreise" 170 32 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieArtStaffelpreise
    control 3009 QVXButton32 "Stücklisten" 170 44 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieArtStuecklisten
    control 3010 QVXButton32 "Artikel - Lieferanten" 170 56 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieArtLieferanten
    control 3011 QVXButton32 "Artikelstatistiken" 170 68 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieArtStatistik
    control 3012 QVXButton32 "Erlösgruppen" 170 80 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieErloesgruppen
    control 3013 QVXButton32 "Provisionsgruppen" 170 92 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieProvisionsgruppen
}

layout ImportWizKTRWIN32_02 {
    caption "Anpassen von Sammelkonten"
    kind wizard
    number 1
    word 8497
    group 8497
    item 3014 static b=1
    item 3015 static b=2
    item 3016 check b=3 "Kundengruppen"
    item 3017 check b=4 "Lieferantengruppen"
    item 3018 check b=5 "Mitarbeitergruppen"
    item 11393 grid-own
}

dialog ImportWizKTRWIN32_02 {
    style WS_CHILD
    place 0 0 320 160
    control 3014 QVXStatic32 "Die Kontoinformationen der Kunden, Lieferanten und Mitarbeitergruppen könnten sich geändert haben." 7 4 306 16
    control 3015 QVXStatic32 "Bitte passen Sie die Sammelkonnten entsprechend Ihres neuen Kontenrahmens an, sonst könnte es passieren das in Zukunft auf ein falsches oder auf ein nicht existentes Konto gebucht wird." 7 22 306 24
    control 3016 QVXButton32 "Kundengruppen" 7 50 90 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieKundengruppen
    control 3017 QVXButton32 "Lieferantengruppen" 107 50 90 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieLieferantengruppen
    control 3018 QVXButton32 "Mitarbeitergruppen" 207 50 90 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKopieMitarbeitergruppen
    control 11393 QVXTable32 "$W[60'Nr.'|250'Bezeichnung'|130'Sammelkonto']" 7 64 306 92 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itKopieGruppen
}
