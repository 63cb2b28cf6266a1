# Texts of the browse lists (library "QVXBr"): the list's own commands, its
# questions and messages.

strings {
    1 "&Übernehmen"
    2 "&Zurück"
    3 "&Neu"
    4 "&Bearbeiten"
    5 "&Kopieren"
    6 "&Löschen"
    7 "&Druck..."
    8 "Suchen:"
    10 "Wollen Sie %s %s wirklich löschen?"
    11 "Wollen Sie den Datensatz wirklich löschen?"
    12 "Der Datensatz konnte nicht gespeichert werden."
    13 "Ein Datensatz mit diesem Schlüssel ist bereits vorhanden."
    14 "Der Datensatz konnte nicht gelöscht werden."
    15 "Der Datensatz wird gerade von einem anderen Benutzer bearbeitet."
    16 "%s bearbeiten"
    17 "%s neu anlegen"
    18 "%s kopieren"
    19 "Datensatz"
    20 "Das Bearbeitungsfenster konnte nicht geöffnet werden."
    21 "Der Datensatz ist nicht mehr vorhanden."
    22 "(alle)"
    23 "Auswahl"
}
