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
