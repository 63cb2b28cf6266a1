# The to-do entries due at the start.

strings {
  8730 "Anstehende Aufgaben:\n\n%s" name=sAnstehendeAufgaben
  8731 "… und %d weitere" name=sWeitereAufgaben
}
