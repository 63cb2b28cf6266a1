# Texts of the depreciation engine, the asset postings, the accruals and the
# asset year-end closing.

strings {
  7100 "Linear;Degressiv;Leistung;(Historie)" name=sAbschreibungsarten
  7109 "Buchung kann nicht erzeugt werden (Speicher voll ??)" name=sBuchungNichtErzeugt
  7110 "Jahres-AfA" name=sJahresAfA
  7111 "Jahres-AfA %s" name=sJahresAfAText
  7112 "Die AfA für die Anlage %d konnte nicht gebucht werden;\nbitte prüfen Sie die Kontenzuordnung in Anlage und Zavi-Konstanten." name=sAfANichtGebucht
  7113 "Zwischen den monatlich errechneten und den gebuchten AfA-Abgrenzungsbeträgen kommt es zu Differenzen,\nweil einige Perioden bereits abgeschlossen sind.\nSollen die Differenzen aufsummiert und in die\nnächste freie Periode gebucht werden?" name=sAbgrenzungDifferenzen
  7114 "Soll- und Habenkonto (%s) sind gleich." name=sKontenGleich
  7115 "Buchungsfehler %s" name=sBuchungsfehler
  7116 "Kein Statistik-Konto gefunden" name=sKeinStatistikKonto
  7117 "Kein Statistik-GegenKonto gefunden" name=sKeinStatistikGegenKonto
  7136 "Mehrere Programmteile greifen auf die Firmenkonstanten zu.\nBitte schließen Sie alle anderen Programmteile." name=sFKonstGesperrt
  7224 "S DIV" name=sSplitKonto
  7234 "Die Abschreibungen können nicht gebucht werden: In den Zavi-Konstanten ist kein Abgrenzungskonto angegeben.\nBitte tragen Sie es unter „Stammdaten > Zavi-Konstanten...“ auf der Seite „Anlagenbuchhaltung“ ein." name=sAbgrKontoFehlt
  7235 "Die Abschreibungen können nicht gebucht werden: Das Abgrenzungskonto der Zavi-Konstanten ist im Kontenplan nicht vorhanden.\nBitte wählen Sie unter „Stammdaten > Zavi-Konstanten...“ auf der Seite „Anlagenbuchhaltung“ ein Aufwandskonto des Kontenplans." name=sAbgrKontoUnbekannt
  7236 "Die Abschreibungen können nicht gebucht werden: Die Anlage %d „%s“ hat kein Anlagenkonto des Kontenplans.\nEine Anlage erhält ihre Konten aus ihrer Anlagegruppe (Stammdaten > Anlagen > Anlagegruppen...)." name=sAnlagenKontoFehlt
  7237 "Die Abschreibungen können nicht gebucht werden: Die Anlage %d „%s“ hat kein AfA-Konto des Kontenplans.\nEine Anlage erhält ihre Konten aus ihrer Anlagegruppe (Stammdaten > Anlagen > Anlagegruppen...)." name=sAfAKontoFehlt
}
