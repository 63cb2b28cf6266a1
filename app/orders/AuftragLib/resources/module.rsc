# The module's name.

strings {
  1000 "AuftragLib" name=sModulName
}
