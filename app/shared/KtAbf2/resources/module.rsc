# The module's name.

strings {
  1000 "KtAbf2" name=sModulName
}
