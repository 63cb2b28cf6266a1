# The module's name.

strings {
  7600 "KtAbf" name=sModulName
}

# Price-group recalculation.
strings {
  7610 "Sollen die Preise der Preisgruppe %d wirklich umgerechnet werden?" name=sPreisgruppeUmrechnen
  7611 "VK-Preise umrechnen" name=sVkPreiseUmrechnen
  7612 "Preisliste umrechnen" name=sPreislisteUmrechnen
  7613 "Artikel im Preisliste umrechnen" name=sArtikelPreislisteUmrechnen
  7614 "Sollen die Grundpreise der Preisgruppe %d angepaßt werden?" name=sGrundpreiseAnpassen
  7615 "Grundpreise werden angepaßt" name=sGrundpreiseWerdenAngepasst
}
