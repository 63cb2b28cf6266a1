# The texts of the import wizard, the exports and the automation calls that
# more than one of them shows.

strings {
  8400 "Datenübernahme-Assistent" name=sDatenuebernahmeAssistent
}
