# The euro conversion: texts of the wizard and of the run.

strings {
  9486 "EURO-Konvertierung" name=sEuroTitel
  9487 "%d" name=sEuroJahr
  9488 "Ihren aktuellen Mandanten sichern" name=sEuroSumSichern
  9489 "Alle Salden neu aufbauen" name=sEuroSumSalden
  9490 "Op's abgleichen" name=sEuroSumOps
  9491 "Mandant '%s' nach '%s' kopieren." name=sEuroSumKopieren
  9492 "Statistiken aus Auftragsbearbeitung und Bestellwesen komplett umrechnen." name=sEuroSumStatAbf
  9493 "Statistiken aus Finanzbuchhaltung ab %d umrechnen." name=sEuroSumStatFibu
  9494 "Saldenvorträge für Bilanz- und Personenkonten in den EURO-Mandanten ab 1.%s.%d einbuchen." name=sEuroSumVortraege
  9495 "Offene Posten nach folgenden Kriterien zusammenfassen:" name=sEuroSumOpKriterien
  9496 "    Zahlungskonditionen aus dem Personenstamm" name=sEuroSumZkdStamm
  9497 "    Zahlungskonditionen aus den einzelnen Offenen Posten" name=sEuroSumZkdOps
  9498 "    Mahnkennzeichen neu ab 0" name=sEuroSumMahnNeu
  9499 "    höchstes Mahnkennzeichen der einzelnen Offenen Posten" name=sEuroSumMahnMax
  9500 "    Fälligkeit heute plus Zahlungsziel" name=sEuroSumFaelligHeute
  9501 "    späteste Fälligkeit der einzelnen Offenen Posten" name=sEuroSumFaelligMax
  9502 "Personenstammdaten umrechnen" name=sEuroSumPersonen
  9503 "Hausbankwährung auf Euro setzen und Dispo umrechnen" name=sEuroSumHausbanken
  9504 "Artikelpreise und Preislisten umrechnen" name=sEuroSumPreise
  9505 "Statistiken aus Auftragsbearbeitung, Bestellwesen und Finanzbuchhaltung komplett umrechnen." name=sEuroSumStatAlle
  9506 "Im Mandanten %s Saldenvorträge zum 1.%s.%d buchen. " name=sEuroSumVortraegeIm
  9507 "Abgleich der Kontokorrentsalden mit den Offenen Posten." name=sEuroSumAbgleich
  9508 "Buchen von Rundungsdifferenzen auf ein Rundungsdifferenzkonto." name=sEuroSumRundung
  9509 "Der aktuelle Mandant ist bereits ein EURO-Mandant.\nEin EURO-Mandant kann nicht mehr konvertiert werden.\n" name=sEuroSchonEuro
  9510 "Kein Währungskurs für die Umrechnung zum EURO vorhanden.\nBitte geben Sie erst einen Umrechnungskurs ein.\n" name=sEuroKeinKurs
  9511 "Kein Verweis auf ein Rundungsdifferenzkonto vorhanden.\nBitte geben Sie erst den entsprechenden Verweis ein.\n" name=sEuroKeinRundVerweis
  9512 "Das Buchungsjahr muss nach dem Historienjahr liegen" name=sEuroJahrVorHistorie
  9513 "Kein Rundungsdifferenzkonto eingerichtet.\nBitte geben Sie erst ein entsprechendes Konto ein.\n" name=sEuroKeinRundKonto
  9514 "Der Mandant %s ist schon vorhanden.\n" name=sEuroMandantVorhanden
  9515 "Es sind nicht alle Vorrausetzungen für eine Konvertierung gegeben\nBitte überprüfen Sie folgende Punkte:\n\n" name=sEuroVoraussetzungen
  9516 "\n\nDie Konvertierung wird abgebrochen." name=sEuroWirdAbgebrochen
  9517 "Wenn die Datensicherung in Ordnung war, können Sie mit 'OK' die Konvertierung starten" name=sEuroNachSicherung
  9518 "Fehler beim Mandantenwechsel" name=sEuroWechselFehler
  9519 "Wechsle Mandant ..." name=sEuroWechsle
  9520 "Fehler beim Tabellen schreiben" name=sEuroSchreibFehler
  9521 "Die Konvertierung ist erfolgreich abgeschlossen\nMöchten Sie nun mit dem neuen Mandanten weiterarbeiten ?" name=sEuroFertigNeu
  9522 "Wechsle zum Orginal-Mandanten..." name=sEuroZurueck
  9523 "Die Konvertierung ist erfolgreich abgeschlossen\nSie können nun mit Ihrem Euro-Mandanten arbeiten." name=sEuroFertigIm
  9525 "EURO-Mandant wurde gelöscht." name=sEuroKopieGeloescht
  9526 "Konvertierung wurde abgebrochen\n" name=sEuroAbgebrochen
  9529 "Der endgültige Jahresabschluß für das Jahr %d wurde schon durchgeführt.\n" name=sEuroJahrAbgeschlossen
  9530 "Lösche Temporärdateien" name=sEuroLoescheTemp
  9531 "Euro-Konvertierung" name=sEuroFortschritt
  9532 "Kopiere Mandanten" name=sEuroKopiere
  9533 "Nicht genügend Festplattenspeicher vorhanden" name=sEuroKeinPlatz
  9534 "Januar" name=sEuroMonat1
  9535 "Februar"
  9536 "März"
  9537 "April"
  9538 "Mai"
  9539 "Juni"
  9540 "Juli"
  9541 "August"
  9542 "September"
  9543 "Oktober"
  9544 "November"
  9545 "Dezember"
  9546 "neues Buchungsjahr %d in Euro anlegen" name=sEuroSumNeuesJahr
  9547 "Protokolldatei kann nicht angelegt werden.\nKonvertierung trotzdem durchführen ?" name=sEuroKeinProtokoll
  9548 "Protokoll Euro-Konvertierung vom %s\n" name=sEuroProtKopf
  9549 "\n\nEuro-Konvertierung beendet: %s" name=sEuroProtEnde
  9550 "\n\nKonvertierung wurde abgebrochen : %s" name=sEuroProtAbbruch
  7160 "%s ist in dieser Version nicht verfügbar." name=sEuroNichtVerfuegbar
  7161 "Fehler beim Tabellen schreiben.\nKonvertierung abbrechen ?" name=sEuroZeileFehler
  7162 "Euro-Konvertierung abbrechen ?" name=sEuroAbbrechenFrage
  7163 "Der Mandant wird noch an einem anderen Arbeitsplatz benutzt.\nDie Euro-Konvertierung ist nur möglich, wenn nur ein Teilnehmer aktiv ist." name=sEuroNichtExklusiv
  7164 "Kurs zum EURO: %s\n" name=sEuroProtKurs
  7165 "Auszuführende Aktionen:\n" name=sEuroProtAktionen
  7166 "Protokoll Euro-Konvertierung" name=sEuroProtTitel
  7167 "Setze Mandantenname ..." name=sEuroSetzeName
  7168 "Konvertiere Personenstammdaten ..." name=sEuroStPersonen
  7169 "Konvertiere Hausbanken ..." name=sEuroStHausbanken
  7170 "Konvertiere Artikelpreise ..." name=sEuroStArtikelpreise
  7171 "Konvertiere Preislisten ..." name=sEuroStPreislisten
  7172 "Konvertiere Artikelstamm ..." name=sEuroStArtikelstamm
  7173 "Konvertiere ABF-Konstanten ..." name=sEuroStAbfKonstanten
  7174 "Konvertiere Artikelstatistik ..." name=sEuroStArtStat
  7175 "Konvertiere Artikelbewegungen ..." name=sEuroStArtBeweg
  7176 "Konvertiere ABF Projekte ..." name=sEuroStAbfProj
  7177 "Konvertiere ABF Statistik ..." name=sEuroStAbfStat
  7178 "Konvertiere Auftragsstatistik ..." name=sEuroStAbfPStat
  7179 "Konvertiere Bestellstatistik ..." name=sEuroStBestStat
  7180 "Update ABF Dokumente ..." name=sEuroStAbfDok
  7181 "Die Konvertierung im bestehenden Mandanten" name=sEuroFktFibu2
  7182 "Die Konvertierung der Finanzbuchhaltung" name=sEuroFktFibu
  7183 "Die Konvertierung der Anlagenbuchhaltung" name=sEuroFktAnbu
  7184 "Der Abgleich der Salden mit den Offenen Posten" name=sEuroFktAbgleich
  7185 "Die Datensicherung ist fehlgeschlagen." name=sEuroSicherungFehler
  7186 "ACHTUNG: Sie beginnen jetzt mit der Konvertierung Ihrer Daten.\nDieser Vorgang kann nicht mehr rückgängig gemacht werden!" name=sEuroNachfrage
  7187 "Fehler bei Start der Transaktion.\nDie Konvertierung wird abgebrochen." name=sEuroTransaktionFehler
}

# ------------------------------------------------ euro conversion wizard

layout EUROCNVWIZ01 {
    caption "Willkommen"
    kind wizard
    number 70
    word 9070
    group 9070
    item 3001 static b=1
}

dialog EUROCNVWIZ01 {
    style WS_CHILD
    place 0 0 300 150
    control 3001 QVXStatic32 "Dieser Assistent stellt Ihren Mandanten auf den EURO um.\r\n\r\nSie können die Daten in einen neuen Mandanten übernehmen oder den bestehenden Mandanten umstellen. In beiden Fällen wird vorher eine Kopie des Mandanten angelegt.\r\n\r\nWährend der Umstellung darf nur ein Teilnehmer im Mandanten arbeiten." 7 7 277 130 name=itEuroWillkommen
}

layout EUROCNVWIZ08 {
    caption "Prüfungen vor der Konvertierung"
    kind wizard
    number 71
    word 9071
    group 9071
    item 3054 check b=1 "&Datensicherung jetzt anlegen"
    item 3057 check b=2 "&Saldenaufbau starten"
    item 3056 check b=3 "OPs mit Personensalden abgleichen"
}

dialog EUROCNVWIZ08 {
    style WS_CHILD
    place 0 0 300 150
    control 3052 QVXStatic32 "Vor der Konvertierung sollten Sie:" 7 7 277 8
    control 3054 QVXButton32 "&Datensicherung jetzt anlegen" 15 22 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itEuroSicherung
    control 3057 QVXButton32 "&Saldenaufbau starten" 15 37 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itEuroSaldenaufbau
    control 3056 QVXButton32 "OPs mit Personensalden abgleichen" 15 52 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itEuroOpAbgleich
}

layout EUROCNVWIZ06 {
    caption "Art der Konvertierung"
    kind wizard
    number 72
    word 9072
    group 9072
    item 3038 radio b=1 "Konvertierung in einen neuen Mandanten"
    item 3043 radio b=2 "Konvertierung im bestehenden Mandanten"
}

dialog EUROCNVWIZ06 {
    style WS_CHILD
    place 0 0 300 150
    control 3037 QVXStatic32 "Wie soll konvertiert werden?" 7 7 277 8
    control 3038 QVXButton32 "Konvertierung in einen neuen Mandanten" 15 22 250 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itEuroNeuerMandant
    control 3043 QVXButton32 "Konvertierung im bestehenden Mandanten" 15 37 250 10 style=BS_AUTORADIOBUTTON name=itEuroImMandant
    control 3039 QVXStatic32 "Der neue Mandant beginnt mit Saldenvorträgen und einem Offenen Posten je Kunde und Lieferant. Im bestehenden Mandanten wird vorher eine Sicherheitskopie angelegt." 7 58 277 40
}

layout EUROCNVWIZ02 {
    caption "Kopie des Mandanten"
    kind wizard
    number 73
    word 9073
    group 9073
    item 3006 edit b=1
    item 3008 edit b=2
    item 3010 edit b=3
    item 3011 button b=4 "&Durchsuchen..."
}

dialog EUROCNVWIZ02 {
    style WS_CHILD
    place 0 0 300 150
    control 3005 QVXStatic32 "Aktuelle Datei:" 7 9 84 8
    control 3006 QVXEdit32 "$L[259]" 94 7 190 12 style=WS_BORDER|ES_READONLY name=itEuroAktDatei
    control 3007 QVXStatic32 "Name der Kopie:" 7 26 84 8
    control 3008 QVXEdit32 "$L[41]" 94 24 150 12 style=WS_TABSTOP|WS_BORDER name=itEuroKopieName
    control 3009 QVXStatic32 "Datei der Kopie:" 7 43 84 8
    control 3010 QVXEdit32 "$L[259]" 94 41 120 12 style=WS_TABSTOP|WS_BORDER name=itEuroKopieDatei
    control 3011 QVXButton32 "&Durchsuchen..." 218 40 66 14 style=WS_TABSTOP name=itEuroDurchsuchen
}

layout EUROCNVWIZ03 {
    caption "Buchungsjahre"
    kind wizard
    number 74
    word 9074
    group 9074
    item 3017 droplist b=1
    item 3019 droplist b=2
    item 3020 droplist b=3
}

dialog EUROCNVWIZ03 {
    style WS_CHILD
    place 0 0 300 150
    control 3016 QVXStatic32 "Historische Daten ab Jahr:" 7 9 110 8
    control 3017 QVXCombo32 "" 120 7 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itEuroHistJahr
    control 3018 QVXStatic32 "Erster EURO-Monat:" 7 26 110 8
    control 3019 QVXCombo32 "" 120 24 90 120 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itEuroMonat
    control 3021 QVXStatic32 "Erstes EURO-Jahr:" 7 43 110 8
    control 3020 QVXCombo32 "" 120 41 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itEuroJahr
}

layout EUROCNVWIZ04 {
    caption "Offene Posten"
    kind wizard
    number 75
    word 9075
    group 9075
    item 3024 radio b=1 "aus dem Personenstamm"
    item 3025 radio b=2 "aus den einzelnen Offenen Posten"
    item 3027 radio b=3 "neu ab 0"
    item 3028 radio b=4 "höchstes der einzelnen Offenen Posten"
    item 3030 radio b=5 "heute plus Zahlungsziel"
    item 3031 radio b=6 "späteste der einzelnen Offenen Posten"
}

dialog EUROCNVWIZ04 {
    style WS_CHILD
    place 0 0 300 150
    control 3023 QVXStatic32 "Zahlungskonditionen:" 7 7 277 8
    control 3024 QVXButton32 "aus dem Personenstamm" 15 18 250 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itEuroZkdStamm
    control 3025 QVXButton32 "aus den einzelnen Offenen Posten" 15 30 250 10 style=BS_AUTORADIOBUTTON name=itEuroZkdOps
    control 3026 QVXStatic32 "Mahnkennzeichen:" 7 47 277 8
    control 3027 QVXButton32 "neu ab 0" 15 58 250 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itEuroMahnNeu
    control 3028 QVXButton32 "höchstes der einzelnen Offenen Posten" 15 70 250 10 style=BS_AUTORADIOBUTTON name=itEuroMahnMax
    control 3029 QVXStatic32 "Fälligkeit:" 7 87 277 8
    control 3030 QVXButton32 "heute plus Zahlungsziel" 15 98 250 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itEuroFaelligHeute
    control 3031 QVXButton32 "späteste der einzelnen Offenen Posten" 15 110 250 10 style=BS_AUTORADIOBUTTON name=itEuroFaelligMax
}

layout EUROCNVWIZZUSATZ {
    caption "Stammdaten"
    kind wizard
    number 76
    word 9076
    group 9076
    item 3062 check b=1 "&Personenkonten"
    item 3063 check b=2 "&Artikelpreise und Preislisten"
    item 3064 check b=3 "&Hausbanken"
}

dialog EUROCNVWIZZUSATZ {
    style WS_CHILD
    place 0 0 300 150
    control 3061 QVXStatic32 "Folgende Stammdaten auf EURO umrechnen:" 7 7 277 8
    control 3062 QVXButton32 "&Personenkonten" 15 22 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itEuroPersonen
    control 3063 QVXButton32 "&Artikelpreise und Preislisten" 15 37 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itEuroPreise
    control 3064 QVXButton32 "&Hausbanken" 15 52 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itEuroHausbanken
}

layout EUROCNVWIZ07 {
    caption "Erstes EURO-Jahr"
    kind wizard
    number 77
    word 9077
    group 9077
    item 3020 droplist b=1
}

dialog EUROCNVWIZ07 {
    style WS_CHILD
    place 0 0 300 150
    control 3022 QVXStatic32 "Erstes Buchungsjahr in EURO:" 7 9 110 8
    control 3020 QVXCombo32 "" 120 7 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}

layout EUROCNVWIZ05 {
    caption "Zusammenfassung"
    kind wizard
    number 78
    word 9078
    group 9078
    item 3033 edit b=1
}

dialog EUROCNVWIZ05 {
    style WS_CHILD
    place 0 0 300 150
    control 3032 QVXStatic32 "Mit \"Fertig stellen\" werden folgende Aktionen ausgeführt (1. Es darf nur ein Teilnehmer aktiv sein.):" 7 7 277 16
    control 3033 QVXMlEdit32 "" 7 26 277 116 style=WS_BORDER|ES_MULTILINE|ES_READONLY|WS_VSCROLL name=itEuroZusammenfassung
}
