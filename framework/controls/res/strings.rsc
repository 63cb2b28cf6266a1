# Strings of the control library.
strings {
  640 "S Div.  "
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
