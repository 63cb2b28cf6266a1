# Texts of the booking exchange file: export, import and their failures.

strings {
  6770 "Die Datei %s kann nicht geöffnet werden." name=sBuchDateiOeffnen
  6771 "Der Buchungsautomat kann nicht gestartet werden." name=sBuchDateiAutomat
  6772 "Buchungsimport" name=sBuchDateiImportTitel
  6773 "Fehler beim Datenexport$CFehler beim Lesen von %s" name=sBuchDateiExportFehler
  6774 "Es wurden %d Buchungssätze exportiert." name=sBuchDateiExportiert
  6775 "Fehler beim Datenimport$C%s$cZeile %d" name=sBuchDateiImportFehler
  6776 "Es wurden %d Buchungssätze importiert.\n\nKann die Importdatei gelöscht werden?" name=sBuchDateiImportiert
  6777 "Fehler in Zeile %d" name=sBuchDateiZeile
  6778 "Abgebrochen" name=sBuchDateiAbgebrochen
  6779 "Feld %d (%s) ungültig: \"%s\"" name=sBuchDateiFeld
  6911 "Die Datei %s wurde bereits am %s eingelesen (%d Buchungssätze).\n\nSoll sie trotzdem noch einmal gebucht werden?" name=sBuchDateiSchonImportiert
}

# The journal of imported booking files: one row per file content, so that
# the same file is not posted twice unnoticed.
dictionary part=2 {
    table $bBuchImport 185 {
        field BImpPruefsumme text[65] key=0 keyflags=2 caption="Prüfsumme"
        field BImpDatum date caption="Eingelesen am"
        field BImpAnzahl long caption="Buchungssätze"
        field BImpDatei text[255] caption="Datei"
    }
}

tablelist LEDGER_BOOKING_FILE {
    table $bBuchImport 185
}
