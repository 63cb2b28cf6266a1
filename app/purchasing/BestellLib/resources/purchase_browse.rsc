# The browse list of purchasing documents ("DocLoad"): its toolbar, the
# menu of its view modes and the texts of its computed columns 10
# (delivered), 11 (kind) and 12 (currency).

toolbar BRDOCLOADTB {
    button 2034 help=2034 "$AÜ&bersicht..._"
    button 2035 help=2035 "$A&Drucken..._"
    label 2040 width=8 "&Lieferant"
    button 2037 help=2037 "$ANeue L&ieferung_"
    button 2038 help=2038 "$AAls &Kopie laden_"
    button 2039 help=2039 "$A$M[AUSWAHL]&Auswahl"
}

menu AUSWAHL {
  popup "" {
    item 2030 "&Bestellungen"
    item 2031 "&Lieferungen"
    item 2032 "&Preisanfrage"
    separator
    item 2033 "&Alle"
  }
}

browse DOCLOAD {
    title "die;Bestellung;Bestellung auswählen"
    help 7587
    toolbar BrDocLoadTb
    table "*BestDok" key=33792
    columns 17795 17799 17798 17797 17896 17801 17802 17830 12 10 11
}

strings {
  14331 "geliefert" name=sGeliefert
  14335 "Vorgangsart" name=sVorgangsart
  14336 "Währung" name=sWaehrung
  14750 "Vorgang" name=sVorgang
  14751 "Vorgang auswählen" name=sVorgangAuswaehlen
}
