# The prints of the window's document and the article detail dialog.

strings {
  16525 "Aktueller Vorgang" name=sAktuellerVorgang
}
