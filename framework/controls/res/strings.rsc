# Strings of the control library.
strings {
  640 "S Div.  "
}

# A date or amount field whose text cannot be taken: the text as typed.
strings {
  660 "\"%s\" ist kein gültiges Datum.\nBitte geben Sie das Datum als TT.MM.JJJJ, TT.MM.JJ, TTMMJJ oder TT.MM. ein." name=sDatumUngueltig
  661 "\"%s\" ist kein gültiger Betrag.\nBitte geben Sie den Betrag mit Ziffern ein, zum Beispiel 1.234,56 oder -12,50." name=sBetragUngueltig
  662 "Der Betrag \"%s\" hat mehr als %d Nachkommastellen." name=sBetragNachkomma
  663 "Der Betrag \"%s\" darf nicht negativ sein." name=sBetragNegativ
}

# Window classes: start-up failure, the month calendar's buttons.
strings {
  645 "Fehler bei RegisterClassEx (%s)"
  654 "Abbrechen"
  655 "&Heute"
}

# Shown in place of a toolbar whose resource is missing.
toolbar 6000 {
  label 65535 width=5 "$BUFehler: Toolbar nicht definiert!"
  button 1 right "$A$I9[67,68,69]Speichern_"
  separator 1
  button 2 right "$A$I9[64,65]Verwerfen_"
}
