# The import of a company of the DOS version: the importer's texts and its
# country page for the postal-code and bank tables.

strings {
  8488 "Kontora(DOS)" name=sDosName
  8489 "Datenübernahme aus dem Kontora für DOS ab Version 1.61. Beachten Sie bitte, daß das Programm auf dem Rechner installiert sein muß und die Daten lokal gespeichert sein müssen." name=sDosBeschreibung
  8490 "PRG\\Handel.exe" name=sDosFilter
}

layout ImportWizKTRDOS01 {
    caption "Land für Banken- und Postleitstamm wählen"
    kind wizard
    number 1
    word 8488
    group 8488
    item 3000 static b=1
    item 3001 combo b=2
}

dialog ImportWizKTRDOS01 {
    style WS_CHILD
    place 0 0 320 160
    control 3000 QVXStatic32 "Zum Einlesen von Postleitzahlen und Banken stehen mehrere Länderversionen zur Verfügung.\nBitte wählen Sie das Land aus, dessen Informationen gelesen werden sollen." 7 4 306 20
    control 3001 QVXCombo32 "" 7 30 150 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itDosLand
    control 65535 QVXStatic32 "$GB[9100]" 170 30 140 100
}
