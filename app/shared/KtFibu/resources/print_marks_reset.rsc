# The texts of taking back final-print marks and closed periods.

strings {
  6169 "$C$SDas Buchungsjournal konnte nicht zurückgesetzt werden\n$FDas Buchungsjahr %d existiert nicht" name=sJournalResetJahrFehlt
  6170 "$C$SDas Buchungsjournal konnte nicht zurückgesetzt werden\n$FEs wurden schon Kontenblätter für das Jahr %d gedruckt" name=sJournalResetKontenblaetter
  6171 "$C$SDas Buchungsjournal konnte nicht zurückgesetzt werden\n$FTeile des Buchungsjahres %d sind\nschon abgeschlossen" name=sJournalResetAbgeschlossen
  6172 "Teile des Buchungsjahres %d sind\nschon abgeschlossen" name=sJahrTeilweiseAbgeschlossen
  6416 "Das Buchungsjournal für das Buchungsjahr %d wurde zurückgesetzt." name=sProtJournalReset
  6417 "Die Kontenblätter für das Buchungsjahr %d wurden zurückgesetzt." name=sProtKontenblaetterReset
  6418 "Das Buchungsjahr %d wurde ab Periode %d wieder geöffnet." name=sProtBuchJahrReset
}
