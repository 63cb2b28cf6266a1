# Texts of deleting postings: refusals, the question before a deletion and
# the notices after it.

strings {
  6730 "Die Buchung kann nicht mehr gelöscht werden,\nda die Periode schon abgeschlossen ist." name=sLoeschenPeriodeAbgeschlossen
  6731 "Fehler in Transaktionsverarbeitung (Buchung löschen)" name=sLoeschenTransaktion
  6732 "Die Buchung Nr %5ld wurde schon endgültig gedruckt\nund kann nicht gelöscht werden." name=sLoeschenGedruckt
  6733 "$C$S%s$C$FWollen Sie die Buchung $C$SBeleg Nr. %s$C$F wirklich löschen?$C" name=sLoeschenFrage
  6734 "Diese Buchung wurde durch die Auftragsbearbeitung generiert." name=sLoeschenHerkunftAuftrag
  6735 "Diese Buchung wurde durch die Anlagenbuchhaltung generiert." name=sLoeschenHerkunftAnlagen
  6736 "Die Rechnung kann nicht gelöscht werden,\nda bereits eine Zahlung auf diese Rechnung gebucht wurde.\nWenn Sie diese Buchung löschen wollen,\nlöschen Sie bitte erst alle darauf getätigten Zahlungen." name=sLoeschenRechnungBezahlt
  6737 "OP Hauptsatz zu Buchungsnummer %ld, OpNr %s nicht gefunden" name=sLoeschenOpFehlt
  6738 "Sie haben eine Autoumbuchung gelöscht.\nSie müssen evtl. auch die dazugehörende \n Hauptbuchung löschen." name=sLoeschenAutoUmbuchung
}
