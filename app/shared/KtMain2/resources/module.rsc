# The module's name.

strings {
  94 "KtMain2" name=sModulName
}
