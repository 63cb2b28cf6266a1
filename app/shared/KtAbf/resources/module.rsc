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

# The article list and its quick entry.
strings {
  7820 "Artikelgruppen" name=sArtikelgruppen
  7821 "Mengeneinheiten" name=sMengeneinheiten
  7833 "Stückliste" name=sSpalteStueckliste
  7899 "Bestand" name=sSpalteBestand
  7971 "Dieser Artikel enthält Umsätze.\nWenn Sie die Artikelnummer für einen anderen Artikel verwenden möchten, wird empfohlen vor der Löschung des Artikels eine Artikelumsatzliste zu drucken damit die Werte nicht verfälscht werden." name=sArtikelHatUmsaetze
}

# Articles, with the article search tree beside the list: number, names,
# alternative number, stock (1), match code, group, revenue group, tax key,
# mean purchase price, the three flat sales prices (2 to 4) and the mark of
# a bill of materials (5).
toolbar TBARTIKEL {
    button 1245 help=1245 "$A$I9[9960]L&ieferanten..._"
    button 1246 help=1246 "S&tüli berechnen..."
}

browse BRARTIKEL {
    title "den;Artikel;Artikel"
    help 1963
    toolbar tbArtikel
    link lookup
    table "*sArtikel" key=14720
    linkfield 14725
    second "*ABFBaum" key=14208 shown=14210
    columns 14720 14721 14722 14776 1 14768 14727 14759 14756 14734 2 3 4 5
}
