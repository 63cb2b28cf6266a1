# The euro conversion: texts of the copy's file check and of the protocol
# lines the ledger conversion fills.

strings {
  7280 "Buchungsperioden von %s bis %s, heutige Periode %s\n" name=sEuroProtPerioden
  7281 "Die Kopie darf nicht die Datei des Mandanten selbst sein:$c%s" name=sEuroKopieIstMandant
  7282 "Der Ordner der Kopie ist nicht vorhanden:$c%s" name=sEuroKopieOrdnerFehlt
}
