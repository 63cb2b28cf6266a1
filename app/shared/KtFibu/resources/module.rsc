# The module's name.

strings {
  94 "KtFibu" name=sModulName
}
