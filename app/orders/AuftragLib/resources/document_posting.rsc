# Posting documents to the ledger: posting texts, the name of a revenue
# account made for a revenue group, and the messages of the posting.

strings {
  2300 "Allgemeiner Fehler beim Erzeugen der Buchung!$cBitte wiederholen Sie den endgültigen Ausdruck." name=sBuchungNichtErzeugt
  2301 "Rechnungsausgang %s" name=sTextRechnungsausgang
  2302 "Gutschrift %s zu Rechnung %s" name=sTextGutschrift
  2303 "Stornorechnung %s zu Rechnung %s" name=sTextStornorechnung
  2304 "*** Erlöse Steuersatz %d Erlöscode %d" name=sErloeskontoName
  2305 "Das Buchungsjahr %d ist noch nicht angelegt.$cDer Vorgang kann nicht gebucht werden." name=sBuchungsjahrFehlt
  2306 "unerwarteter Positionstyp in Schlußrechnung" name=sPositionstypUnerwartet
  2307 "Akonto-Konto (StSatz %d) für Akonto-Umbuchung nicht vorhanden" name=sAkontoKontoFehlt
  2308 "Verrechnung %s auf %s" name=sTextVerrechnung
  2309 "Achtung !\nDas Rechnungsausgangsbuch ist inkonsistent.\nBitte drucken Sie das \nRechnungsausgangsbuch endgültig aus\nund versuchen Sie es dann erneut !" name=sRABuchInkonsistent
  2310 "Rechnungsausgangsdatei kann nicht aktualisiert werden" name=sRABuchNichtAktualisiert
  2311 "Die Tagesumsatzliste kann nicht aktualisiert werden" name=sTUBuchNichtAktualisiert
  2312 "Sie haben keine Berechtigung, Vorgänge zu buchen." name=sKeinBuchungsrecht
}
