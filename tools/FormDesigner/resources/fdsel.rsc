# The designer's choice of forms and blocks, the block properties and the
# reorganisation of a form library: their texts, the dialogs "FormAuswahl"
# and "BlockAuswahl" and the property dialogs of a form and of a block.

strings {
  61499 "Die Variante '%s' existiert bereits.\nGeben Sie bitte einen anderen Namen ein." name=sVarianteExistiert
  61543 "Reorganisation" name=sReorganisation
  61558 "Wollen SIe wirklich das Formular '%s'\nlöschen?" name=sFormularLoeschen
  # Texts of this system's own.
  64700 "Kopiere Datei..." name=sKopiereDatei
  64701 "Ein Formular mit dem Namen '%s' gibt es in dieser Datei bereits.\nGeben Sie bitte einen anderen Namen ein." name=sFormularExistiert
  64702 "Einen Block mit dem Namen '%s' gibt es in dieser Variante bereits.\nGeben Sie bitte einen anderen Namen ein." name=sBlockNameVergeben
  64703 "Die Formulardatei\n'%s'\nkonnte nicht reorganisiert werden:\n%s\nDie Datei ist unverändert." name=sNichtReorganisiert
  64705 "Bitte geben Sie einen Namen ein." name=sNameFehlt
  64706 "Reorganisation abgebrochen. Die Formulardatei ist unverändert." name=sReorgAbgebrochen
  64713 "Die Sicherungskopie (.bak) konnte nicht angelegt werden." name=sKeineSicherung
  64708 "&Reorganisation" name=sMenuReorganisation
  64709 "F&ormular" name=sMenuFormular
  64710 "Formular &auswählen..." name=sMenuFormularAuswaehlen
  64711 "Block&eigenschaften..." name=sMenuBlockeigenschaften
  64712 "Block &kopieren..." name=sMenuBlockKopieren
  64707 "Die neue Datei konnte nicht an ihre Stelle kopiert werden." name=sNichtZurueckkopiert
}

layout FormAuswahl {
    caption "Formular auswählen"
    kind dialog
    number 141
    word 141
    group 141
    item 1067 treeview b=1
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
    item 1032 button b=4 "&Neu"
    item 1094 button b=5 "&Bearbeiten"
    item 1095 button b=6 "&Kopieren"
    item 1093 button b=7 "&Löschen"
}

dialog FormAuswahl {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 210
    caption "Formular auswählen"
    font "MS Sans Serif" 8
    control 1067 QVXTreeView32 "$SG" 7 7 170 196 style=WS_TABSTOP|WS_BORDER|0x27 name=itFormBaum
    control 1 QVXButton32 "OK" 186 7 57 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 186 25 57 14 style=WS_TABSTOP
    control 1032 QVXButton32 "&Neu" 186 61 57 14 style=WS_TABSTOP name=itFormNeu
    control 1094 QVXButton32 "&Bearbeiten" 186 79 57 14 style=WS_TABSTOP name=itFormBearbeiten
    control 1095 QVXButton32 "&Kopieren" 186 97 57 14 style=WS_TABSTOP name=itFormKopieren
    control 1093 QVXButton32 "&Löschen" 186 115 57 14 style=WS_TABSTOP name=itFormLoeschen
}

layout BlockAuswahl {
    caption "Blockauswahl"
    kind dialog
    number 143
    word 143
    group 143
    item 1054 listview b=1
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog BlockAuswahl {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 170
    caption "Blockauswahl"
    font "MS Sans Serif" 8
    control 1054 QVXListView32 "$SA$SM$W[200'Name'|80'Bereich']" 7 7 170 156 style=WS_TABSTOP|WS_BORDER name=itBlockListe
    control 1 QVXButton32 "OK" 186 7 57 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 186 25 57 14 style=WS_TABSTOP
}

# The form's name, topic and number.
layout FormEigenschaften {
    caption "Formulareigenschaften"
    kind dialog
    number 144
    word 144
    group 144
    item 1100 edit b=1
    item 1101 edit b=2
    item 1102 edit b=3
    item 1 button b=4 "OK"
    item 2 button b=5 "Abbrechen"
}

dialog FormEigenschaften {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 236 92
    caption "Formulareigenschaften"
    font "MS Sans Serif" 8
    control 1103 QVXButton32 "Allgemein" 7 4 222 62 style=BS_GROUPBOX
    control 1104 QVXStatic32 "&Name" 14 18 50 8
    control 1100 QVXEdit32 "$L[31]" 68 16 154 12 style=WS_TABSTOP|WS_BORDER name=itFormName
    control 1105 QVXStatic32 "&Thema" 14 33 50 8
    control 1101 QVXEdit32 "$L[253]" 68 31 154 12 style=WS_TABSTOP|WS_BORDER name=itFormThema
    control 1106 QVXStatic32 "N&ummer" 14 48 50 8
    control 1102 QVXEdit32 "$F%$W[0;65535]" 68 46 50 12 style=WS_TABSTOP|WS_BORDER name=itFormNummer
    control 1 QVXButton32 "OK" 112 72 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 174 72 55 14 style=WS_TABSTOP
}

# A block's name, band type and id.
layout BlockEigenschaften {
    caption "Blockeigeschaften"
    kind dialog
    number 158
    word 158
    group 158
    item 1089 edit b=1
    item 1082 droplist b=2
    item 1090 edit b=3
    item 1 button b=4 "OK"
    item 2 button b=5 "Abbrechen"
}

dialog BlockEigenschaften {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 236 92
    caption "Blockeigeschaften"
    font "MS Sans Serif" 8
    control 1107 QVXButton32 "Allgemein" 7 4 222 62 style=BS_GROUPBOX
    control 1108 QVXStatic32 "&Name" 14 18 50 8
    control 1089 QVXEdit32 "$L[30]" 68 16 154 12 style=WS_TABSTOP|WS_BORDER name=itBlockName
    control 1109 QVXStatic32 "&Typ" 14 33 50 8
    control 1082 QVXCombo32 "" 68 31 80 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBlockTyp
    control 1092 QVXStatic32 "&Id" 14 48 50 8 name=itBlockIdText
    control 1090 QVXEdit32 "$F%$W[0;255]" 68 46 50 12 style=WS_TABSTOP|WS_BORDER name=itBlockId
    control 1 QVXButton32 "OK" 112 72 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 174 72 55 14 style=WS_TABSTOP
}
