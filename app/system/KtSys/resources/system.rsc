# Texts of the system commands and the catalogue's payments entries.

strings {
  8720 "Diese Funktion ist nicht in diesem Programm enthalten." name=sNichtEnthalten
  8721 "Anruf %s" name=sAnruf
  8722 "Stammdaten nach Nummer durchsuchen ..." name=sAnrufSuche
  8723 "Diese Funktion ist in dieser Ausgabe noch nicht enthalten." name=sNochNichtEnthalten
  8724 "Die Datensicherung wurde gespeichert:$c%s" name=sSicherungGespeichert
  8725 "Die Datensicherung ist fehlgeschlagen:\n%s" name=sSicherungFehlgeschlagen
  8790 "Nicht jede Anwendung ließ sich schließen. Bitte schließen Sie die noch geöffneten selbst: sie zeigen noch Daten des vorigen Mandanten." name=sAnwendungenOffen
  8727 "Datensicherung einlesen" name=sEinlesenTitel
  8728 "Datensicherungen von %s|%s_*%s|" name=sEinlesenFilter
  8729 "Der Mandant \"%s\" wird durch die Datensicherung\n%s\nersetzt. Alle Eingaben seit dieser Sicherung gehen verloren.\n\nWollen Sie die Datensicherung einlesen?" name=sEinlesenFrage
  8733 "Die Datensicherung wurde eingelesen." name=sEingelesen
  8734 "Die Datensicherung konnte nicht eingelesen werden; der Mandant ist unverändert:\n%s" name=sEinlesenFehlgeschlagen
  8735 "Zum Einlesen müssen alle anderen Programme geschlossen sein. Bitte schließen Sie sie und wählen Sie den Befehl erneut." name=sEinlesenProgrammeOffen
  8726 "Eine Telefonleitung kann auf diesem System nicht überwacht werden: es gibt hier keine Telefonie." name=sKeineTelefonie
}
