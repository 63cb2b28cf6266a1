# The import of a company of the DOS version and of the DOS craft-trade
# product: the importers' texts, the country page for the postal-code and
# bank tables and the craft-trade search-tree page.

strings {
  8488 "Kontora(DOS)" name=sDosName
  8489 "Datenübernahme aus dem Kontora für DOS ab Version 1.61. Beachten Sie bitte, daß das Programm auf dem Rechner installiert sein muß und die Daten lokal gespeichert sein müssen." name=sDosBeschreibung
  8490 "PRG\\Handel.exe" name=sDosFilter
  8491 "Werkoraplus (DOS)" name=sMvoName
  8492 "Datenübernahme aus dem Werkoraplus für DOS. Beachten Sie bitte, daß das Programm auf dem Rechner installiert sein muß und die Daten lokal gespeichert sein müssen." name=sMvoBeschreibung
  8493 "Die ABF-Grundlagen konnten nicht importiert werden\n" name=sMvoGrundlagenFehler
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

layout ImportWizMVODOS01 {
    caption "Artikelsuchbaum"
    kind wizard
    number 1
    word 8491
    group 8491
    item 3002 static b=1
    item 3003 check b=2 "Suchbaum übernehmen"
    item 3004 check b=3 "Neuen Ast 'Import' anlegen"
    item 3005 static b=4
}

dialog ImportWizMVODOS01 {
    style WS_CHILD
    place 0 0 320 160
    control 3002 QVXStatic32 "Ihre Artikel sind in einem Suchbaum eingeordnet. Diesen Suchbaum können Sie mit importieren." 7 4 306 16
    control 3003 QVXButton32 "Suchbaum übernehmen" 7 26 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itMvoSuchbaum
    control 3004 QVXButton32 "Neuen Ast 'Import' anlegen" 19 40 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itMvoNeuerAst
    control 3005 QVXStatic32 "Sie können den neu importierten Suchbaum nach dem Import umbenennen, ohne die Zuordnung der Artikel zu verlieren." 7 58 306 16
    control 65535 QVXStatic32 "$GB[9100]" 170 80 140 70
}
