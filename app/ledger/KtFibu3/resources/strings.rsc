# Texts of the depreciation engine and the asset postings.

strings {
  7100 "Linear;Degressiv;Leistung;(Historie)" name=sAbschreibungsarten
  7109 "Buchung kann nicht erzeugt werden (Speicher voll ??)" name=sBuchungNichtErzeugt
  7114 "Soll- und Habenkonto (%s) sind gleich." name=sKontenGleich
  7115 "Buchungsfehler %s" name=sBuchungsfehler
  7116 "Kein Statistik-Konto gefunden" name=sKeinStatistikKonto
  7117 "Kein Statistik-GegenKonto gefunden" name=sKeinStatistikGegenKonto
  7136 "Mehrere Programmteile greifen auf die Firmenkonstanten zu.\nBitte schließen Sie alle anderen Programmteile." name=sFKonstGesperrt
  7224 "S DIV" name=sSplitKonto
}
