# The formula calculator with its variable dialog, the calculation
# formulas (browse list, edit page, formula toolbar), the text blocks and
# the text-block and article search trees with the level editor.

dictionary part=9 {
    # One row per variable of the variable dialog.
    record 5004 153 {
        field FormelVarsTitle text[21] mask="$L[20]" caption="Titel"
        field FormelVarsValue currency caption="Wert"
    }
    # One row per child node of the level editor.
    record 5006 157 {
        field TmpTbsNr short mask="$L[5]$F%$W[0;32767]" caption="Nr"
        field TmpTbsName text[30] mask="$L[29]" caption="Bezeichnung"
    }
}

strings {
    5300 "Speicherplatz reicht nicht aus, um die Funktion zu berechnen" name=sCalcErr0
    5301 "Öffnende Klammer erwartet" name=sCalcErr1
    5302 "Schließende Klammer erwartet" name=sCalcErr2
    5303 "Unerwartes Ende der Eingabe" name=sCalcErr3
    5304 "Konstante, Variable oder Funktion erwartet" name=sCalcErr4
    5305 "Mathematischer Operand erwartet" name=sCalcErr5
    5306 "Ungültiges Zeichen in der Formeleingabe" name=sCalcErr6
    5307 "Variable zu lang (maximal 20 Zeichen)" name=sCalcErr7
    5308 "Zu viele Variablen (maximal 10 Variablen)" name=sCalcErr8
    5309 "Fehler bei Rechenoperationen" name=sCalcErr9
    5310 "Unerlaubte Feldbezeichnung : %s" name=sCalcErr10
    5311 "Allgemein" name=sSuchbaumAllgemein
    5322 "Das Ergebnis der Berechnung beträgt : %s %s" name=sCalcErgebnis
    5364 "Achtung\nAlle Einträge in diesem Ast werden\n auf die Ebene 'Allgemein' verschoben !" name=sSuchbaumVerschieben
    5365 "Nummer ist bereits vergeben!" name=sSuchbaumNummerVergeben
    5366 "Suchbaumliste" name=sSuchbaumListe
    5367 "Es ist ein Fehler beim Druck des Suchbaums aufgetreten" name=sSuchbaumDruckFehler
    5368 "Ungültiger Suchbaumschlüssel" name=sTbsSuchcodeUngueltig
    5369 "Textbausteinliste" name=sTbsListe
    5373 "( " name=sFormelKlammerAuf
    5374 "Die Formel ist keine gültige Formel\noder die Formel existiert nicht im Formelstamm,\noder die Formel wurde mit falschen Paramater aufgerufen !\nFormat: Formelnamme(Wert Variable1;Wert Variable2;..)" name=sFormelUngueltig
    5375 "Die Formel überschreitet die maximale Länge (max %d Zeichen)" name=sFormelZuLang
    5376 "Bitte geben Sie eine Formel an !" name=sFormelFehlt
    5377 "Mengeneinheiten" name=sFormelEinheiten
    5378 "Auswahl Formel" name=sFormelAuswahl
    5379 "Es ist ein Fehler beim Druck der Formelliste aufgetreten" name=sFormelDruckFehler
    5381 "Formelliste" name=sFormelListe
    5397 "Text" name=sTbsSpalteText
}

# The values of the formula's variables.
layout FORMELVARS {
    caption "Eingabe Variablen"
    kind dialog
    number 5004
    word 5004
    group 5004
    item 19584 grid-composite "#5004"
    item 1 button b=1 "Ok"
    item 2 button b=2 "Abbrechen"
}

dialog FORMELVARS {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 132
    caption "Eingabe Variablen"
    font "MS Sans Serif" 8
    control 19584 QVXTable32 "$W[110'Titel'|80'Wert']" 7 7 206 98 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL
    control 1 QVXButton32 "Ok" 100 112 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 158 112 55 14 style=WS_TABSTOP
}

# Operators and functions put into the formula field.
toolbar TBFORMELN {
    button 6800 help=6800 "&Plus"
    button 6801 help=6801 "&Minus"
    button 6802 help=6802 "M&al"
    button 6803 help=6803 "&Geteilt durch"
    button 6804 help=6804 "&Klammer auf"
    button 6805 help=6805 "Klammer &zu"
    button 6806 help=6806 "&Integer"
    button 6807 help=6807 "&Frac"
    button 6808 help=6808 "&Absolut"
    button 6809 help=6809 "&Hoch"
    button 6810 help=6810 "&Pi"
    button 6811 help=6811 "&Quadrat"
    button 6812 help=6812 "&Wurzel"
    button 6813 help=6813 "L&ogarithmus naturalis"
    button 6814 help=6814 "&Sinus"
    button 6815 help=6815 "&Cosinus"
    button 6816 help=6816 "&Tangens"
    button 6817 help=6817 "Arcus &Tangens"
    button 6818 help=6818 "&Exp"
}

# The formula list's own command: the unit filter off.
toolbar TBFORMELNBR {
    button 183 help=183 "Alle &Einheiten"
}

browse BRFORMELN {
    title "die;Formel;Formeln"
    toolbar tbFormelnBr
    table "sFormeln" key=13824
    columns 13824 13826 13825
}

# The formula: name, formula text, unit and the trial calculation.
layout FORMELN {
    caption "Formel"
    kind page
    number 5005
    word 5005
    group 5005
    item 13824 field-own "sFormeln"
    item 13826 field-own "sFormeln"
    item 13825 field-own "sFormeln"
    item 3001 button b=1 "&Formeltest"
}

dialog FORMELN {
    style WS_CHILD
    place 0 0 300 128
    control 3010 QVXStatic32 "Name:" 7 9 50 8
    control 13824 QVXEdit32 "" 60 7 160 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Formel:" 7 26 50 8
    control 13826 QVXMlEdit32 "" 60 24 233 64 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|ES_MULTILINE
    control 3012 QVXStatic32 "Einheit:" 7 97 50 8
    control 13825 QVXCombo32 "" 60 95 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3001 QVXButton32 "&Formeltest" 223 95 70 14 style=WS_TABSTOP name=itFormeltest
}

# Text blocks, with the tree of their nodes beside the list.
browse BROWSERTBS {
    title "der;Textbaustein;Textbausteine"
    link lookup
    table "*Tbs" key=14464
    linkfield 14465
    second "*TbsBaum" key=14592 shown=14593
    columns 14464 1
}

# The text block: name, search-tree node and the rich text.
layout TEXTBAUSTEIN {
    caption "Textbaustein"
    kind page
    number 5007
    word 5007
    group 5007
    item 14464 field-own "*Tbs"
    item 14465 field-own "*Tbs"
    item 3000 static b=1
    item 3001 richedit b=2
}

dialog TEXTBAUSTEIN {
    style WS_CHILD
    place 0 0 320 176
    control 3010 QVXStatic32 "Name:" 7 9 50 8
    control 14464 QVXEdit32 "" 60 7 100 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Suchbaum:" 7 26 50 8
    control 14465 QVXEdit32 "$SB" 60 24 70 12 style=WS_TABSTOP|WS_BORDER
    control 3000 QVXStatic32 "" 136 26 177 8 name=itTbsKnoten
    control 3001 QVXRichEdit32 "" 7 42 306 127 style=WS_TABSTOP|WS_BORDER name=itTbsText
}

browse BRTBSBAUM {
    title "der;Textbaustein-Suchbaum;Textbaustein-Suchbaum"
    link tree
    table "*TbsBaum" key=14592
    linkfield 14592
    second "*TbsBaum" key=14592 shown=14593
    columns 14592 14593
}

browse BRARTSUCHBAUM {
    title "der;Artikel-Suchbaum;Artikel-Suchbaum"
    link tree
    table "*ABFBaum" key=14208
    linkfield 14208
    second "*ABFBaum" key=14208 shown=14210
    columns 14208 14210
}

# The children of one node of a search tree.
layout SUCHBAUM {
    caption "Suchbaum bearbeiten"
    kind dialog
    number 5008
    word 5008
    group 5008
    item 3000 static b=1 "Ebene"
    item 3001 static b=2
    item 20096 grid-composite "#5006"
    item 1 button b=3 "Ok"
    item 2 button b=4 "Abbrechen"
}

dialog SUCHBAUM {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 240 170
    caption "Suchbaum bearbeiten"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Ebene" 7 8 30 8
    control 3001 QVXStatic32 "" 40 8 193 8 name=itSuchbaumKnoten
    control 20096 QVXTable32 "$W[40'Nr'|150'Bezeichnung']" 7 22 226 122 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL
    control 1 QVXButton32 "Ok" 120 150 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 178 150 55 14 style=WS_TABSTOP
}
