# The module's name.

strings {
  94 "KtMain1" name=sModulName
}
