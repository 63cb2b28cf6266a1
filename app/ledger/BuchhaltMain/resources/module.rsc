# The ledger's command module: its name and kind, and the texts its
# command handlers show themselves.

strings {
  94 "BuchhaltMain" name=sModulName
  99 "M" name=sModulArt
  13701 "Sie haben keine Berechtigung für die Abschlussarbeiten der Finanzbuchhaltung." name=sKeinAbschlussRecht
  13813 "Buchungs-Import" name=sImportTitel
  13814 "Buchungen Exportieren" name=sExportTitel
  13815 "ASCII (*.ASC)" name=sBuchungsDateiFilter
  13816 "Buchung.ASC" name=sBuchungsDatei
  13819 "Achtung !\n\nDer Op-Abgleich mit den Salden kann\neinige Minuten dauern.\n\nMöchten Sie sie jetzt durchführen ?" name=sOpAbgleichFrage
}
