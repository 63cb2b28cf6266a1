# The programmatic document interface.

strings {
  1400 "Vorgang durchrechnen" name=sVorgangDurchrechnen
}
