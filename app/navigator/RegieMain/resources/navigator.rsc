# The navigator's sheet: the captions of its tabs, the text of its
# information page and the questions of the links that close every module.

strings {
  1 "Grundlagen" name=sTabGrundlagen
  2 "Finanzbuchhaltung" name=sTabZavi
  3 "Auftragsbearbeitung" name=sTabAbf
  4 "Bestellwesen" name=sTabBestellwesen
  5 "Kassenbuch" name=sTabKassenbuch
  6 "Kassabuch" name=sTabKassabuch
  8 "Info" name=sTabInfo
  9 "€-Konv." name=sTabEuro
  12 "Zahlungsverkehr" name=sTabZvk
  10 "Für diese Programmfunktion müssen alle Module geschlossen werden!\nSie werden vor dem Schließen noch gefragt, ob eventuell nicht gespeicherte Daten gespeichert werden sollen.\nWollen Sie fortfahren?" name=sModuleSchliessen
  11 "Ein oder mehrere Module konnten nicht geschlossen werden!\nBitte schließen Sie alle Module manuell und führen Sie die Programmfunktion erneut aus." name=sNichtGeschlossen
  13 "&Hilfe immer mitstarten" name=sHilfeMitstarten
}
