# The to-do list of the company: texts, the list of entries due
# (ToDoListe), the entry editor's three pages (ToDoAllgemein, ToDoAktion,
# ToDoTermin) with their toolbar.

strings {
  9678 " nach Nummer" name=sToDoNachNummer
  9731 "Bitte wählen Sie zuerst eine Programmfunktion aus" name=sToDoKeineFunktion
  9732 "Bitte wählen Sie ein gültiges Personenkonto aus" name=sToDoKeinKonto
  9733 "(Funktion)" name=sToDoFunktionZeile
  9875 "Aufgabenliste" name=sToDoListe
  9925 "Diesem Eintrag ist keine Aktion zugeordnet." name=sToDoKeineAktion
  9926 "Die Programmfunktion \"%s\" ist nicht verfügbar, oder Sie haben nicht das Recht, sie auszuführen." name=sToDoFunktionGesperrt
  9927 "Die Erledigt-Markierungen konnten nicht gespeichert werden." name=sToDoMarkenFehler
  9928 "Die Aufgabe konnte nicht gespeichert werden." name=sToDoSpeichernFehler
  9929 "<keine Einträge>" name=sToDoKeineEintraege
  9947 "Aufgabe bearbeiten" name=sToDoBearbeiten
  9948 "Tage;Wochen;Monate" name=sToDoIntervalle
  9949 "hoch;normal;niedrig" name=sToDoPrioritaeten
}

toolbar TBOKCANCEL {
    button 1 help=1 "$A$I9[67,68,69]Ok_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

# The entries due: done mark, date, description, linked account or
# function, short name; the memo of the current entry below.
layout TODOLISTE {
    caption "Anstehende Aufgaben"
    kind dialog
    number 90
    word 9947
    group 9947
    item 3012 list b=1
    item 3014 edit b=2
    item 3015 button b=3 "&Erledigt"
    item 3016 button b=4 "&Drucken"
    item 3017 button b=5 "&Ausführen"
    item 1 button b=6 "Schließen"
}

dialog TODOLISTE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 380 226
    caption "Anstehende Aufgaben"
    font "MS Sans Serif" 8
    control 3012 QVXList32 "Erl.;Datum;Bezeichnung;Verknüpfung;Name$H$T[24;74;214;270]" 7 7 366 118 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itToDoZeilen
    control 3013 QVXStatic32 "Notiz:" 7 131 60 8
    control 3014 QVXMlEdit32 "" 7 141 366 56 style=WS_BORDER|WS_VSCROLL|ES_MULTILINE|ES_READONLY name=itToDoNotiz
    control 3015 QVXButton32 "&Erledigt" 7 204 70 14 style=WS_TABSTOP name=itToDoErledigt
    control 3017 QVXButton32 "&Ausführen" 81 204 70 14 style=WS_TABSTOP name=itToDoAusfuehren
    control 3016 QVXButton32 "&Drucken" 155 204 70 14 style=WS_TABSTOP name=itToDoDrucken
    control 1 QVXButton32 "Schließen" 303 204 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}

# Description, memo and whether the entry is active.
layout TODOALLGEMEIN {
    caption "Allgemein"
    kind page
    number 91
    word 9947
    group 9947
    item 12033 field-own "*ToDo"
    item 3022 edit b=1
    item 12042 field-own "*ToDo"
}

dialog TODOALLGEMEIN {
    style WS_CHILD
    place 0 0 300 160
    control 3020 QVXStatic32 "Bezeichnung:" 7 9 60 8
    control 12033 QVXEdit32 "" 70 7 223 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Notiz:" 7 26 60 8
    control 3022 QVXMlEdit32 "" 70 24 223 108 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|ES_MULTILINE name=itToDoMemo
    control 12042 QVXButton32 "a&ktiviert" 70 140 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

# What the entry leads to: nothing, a customer, a supplier, an address or a
# program function of the installed applications.
layout TODOAKTION {
    caption "Aktion"
    kind page
    number 92
    word 9947
    group 9947
    item 3000 radio b=1 "keine &Verknüpfung"
    item 3001 radio b=2 "&Kunde"
    item 3002 edit b=3
    item 3003 static b=4
    item 3004 radio b=5 "&Lieferant"
    item 3005 edit b=6
    item 3006 static b=7
    item 3007 radio b=8 "A&dresse"
    item 3008 edit b=9
    item 3009 static b=10
    item 3010 radio b=11 "&Programmfunktion"
    item 3011 treeview b=12
}

dialog TODOAKTION {
    style WS_CHILD
    place 0 0 300 160
    control 3000 QVXButton32 "keine &Verknüpfung" 7 7 120 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itToDoOhne
    control 3001 QVXButton32 "&Kunde" 7 22 60 10 style=BS_AUTORADIOBUTTON name=itToDoKunde
    control 3002 QVXEdit32 "$L[8]$SU" 70 21 50 12 style=WS_TABSTOP|WS_BORDER name=itToDoKundeNr
    control 3003 QVXStatic32 "" 126 23 167 8 name=itToDoKundeName
    control 3004 QVXButton32 "&Lieferant" 7 38 60 10 style=BS_AUTORADIOBUTTON name=itToDoLieferant
    control 3005 QVXEdit32 "$L[8]$SU" 70 37 50 12 style=WS_TABSTOP|WS_BORDER name=itToDoLieferantNr
    control 3006 QVXStatic32 "" 126 39 167 8 name=itToDoLieferantName
    control 3007 QVXButton32 "A&dresse" 7 54 60 10 style=BS_AUTORADIOBUTTON name=itToDoAdresse
    control 3008 QVXEdit32 "$L[8]$SU" 70 53 50 12 style=WS_TABSTOP|WS_BORDER name=itToDoAdresseNr
    control 3009 QVXStatic32 "" 126 55 167 8 name=itToDoAdresseName
    control 3010 QVXButton32 "&Programmfunktion" 7 70 100 10 style=BS_AUTORADIOBUTTON name=itToDoFunktion
    control 3011 QVXTreeView32 "$SG" 19 83 274 70 style=WS_TABSTOP|WS_BORDER|0x27 name=itToDoFunktionen
}

# The date of the next reminder, the repetition and the priority.
layout TODOTERMIN {
    caption "Termin"
    kind page
    number 93
    word 9947
    group 9947
    item 12035 field-own "*ToDo"
    item 12039 field-own "*ToDo"
    item 7803 radio b=1 "&Regelmäßig"
    item 7804 radio b=2 "&deaktiviert"
    item 7805 radio b=3 "&programmgesteuert"
    item 3032 static b=4 "alle"
    item 12037 field-own "*ToDo"
    item 12038 field-own "*ToDo"
    item 12050 field-own "*ToDo"
    item 12049 field-own "*ToDo"
}

dialog TODOTERMIN {
    style WS_CHILD
    place 0 0 300 160
    control 3030 QVXStatic32 "Datum:" 7 9 60 8
    control 12035 QVXEdit32 "" 70 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3031 QVXStatic32 "Wiederholung:" 7 28 60 8
    control 12039 QVXButton32 "&Einmal" 70 28 100 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
    control 7803 QVXButton32 "&Regelmäßig" 70 42 60 10 style=BS_AUTORADIOBUTTON name=itToDoRegelmaessig
    control 7804 QVXButton32 "&deaktiviert" 70 56 100 10 style=BS_AUTORADIOBUTTON name=itToDoDeaktiviert
    control 7805 QVXButton32 "&programmgesteuert" 70 70 100 10 style=BS_AUTORADIOBUTTON name=itToDoProgrammgesteuert
    control 3032 QVXStatic32 "alle" 134 43 20 8 name=itToDoAlleText
    control 12037 QVXEdit32 "" 156 41 30 12 style=WS_TABSTOP|WS_BORDER|WS_GROUP
    control 12038 QVXCombo32 "" 192 41 70 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 12050 QVXButton32 "&Priorität" 7 92 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 12049 QVXCombo32 "" 70 90 70 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}
