# Texts of the posting read cursors: the account cursor's error heading and
# the error texts of the DATEV cursor.

strings {
  6760 "BuchungRead Fehler Nr %d\n" name=sBuchungReadFehler
  6761 "Speicherfehler, Zugriff nicht möglich !" name=sDatevKeinHandle
  6762 "Zugriff auf Buchungsdateien nicht möglich !" name=sDatevKeinSatz
  6763 "Zugriff auf Buchungshauptdatei nicht möglich !" name=sDatevHauptNichtOffen
  6764 "Zugriff auf Buchungsnebendatei nicht möglich !" name=sDatevNebenNichtOffen
  6765 "Fehler beim Zugriff auf die Buchungshauptdatei !" name=sDatevHauptFehler
  6766 "Fehler beim Zugriff auf die Buchungsnebendatei !" name=sDatevNebenFehler
}
