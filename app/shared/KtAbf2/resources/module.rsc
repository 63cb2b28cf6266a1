# The module's name and the texts of the document records.

strings {
  1000 "KtAbf2" name=sModulName
  1001 "Der Vorgang %s wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Bitte den Vorgang neu laden; Ihre Änderungen wurden nicht gespeichert." name=sDokGeaendert
  1002 "Der Vorgang %s konnte nicht gespeichert werden." name=sDokNichtGespeichert
}
