# Texts of the payment postings: the log line of each posted line and the
# failures that the payment postings report themselves.

strings {
  6750 "Buchung OP-Nr %s: %s an %s\n" name=sZahlungLogZeile
  6751 "Die Hausbank %d ist nicht vorhanden" name=sZahlungHausbankFehlt
  6752 "Die Zahlung enthält keine Posten" name=sZahlungOhnePosten
  6753 "Die Scheckbuchung konnte nicht geschrieben werden" name=sZahlungScheckFehler
  6754 "Die Zahlung konnte nicht gespeichert werden" name=sZahlungTransaktion
}
