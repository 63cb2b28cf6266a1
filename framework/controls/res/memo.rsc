# The memo editor: its toolbar, context menu, tab-stop dialog and messages.
strings {
  650 "Fehler beim Laden der Datei !"
  651 "Fehler beim Speichern der Datei !"
  652 "Datei öffnen"
  653 "Datei speichern"
}

# The pictures are the library's numbers 10050 to 10059 (controls/library_icons.h).
toolbar RICHEDITTB {
  button 5025 "$A$I9[10050]Datei Öffnen..._"
  button 5026 "$A$I9[10051]Speichern unter..._"
  button 5027 "$A$I9[10052]Textbausteine..._"
  separator 0
  list 5040 width=12 "$BD"
  combo 5041 width=5 "$BD"
  separator 0
  check 5042 "$A$I9[10053]Fett_"
  check 5043 "$A$I9[10054]Kursiv_"
  check 5044 "$A$I9[10055]Unterstrichen_"
  button 5039 "$A$I9[10056]Farbe_"
  separator 0
  check 5045 "$A$I9[10057]Linksbündig_"
  check 5046 "$A$I9[10058]Rechtsbündig_"
  check 5047 "$A$I9[10059]Zentriert_"
}

menu 620 {
  popup "Memo" {
    item 5025 "Ö&ffnen..."
    item 5026 "&Speichern unter..."
    item 5027 "&Textbausteine..."
    separator
    item 5042 "Fe&tt"
    item 5043 "&Kursiv"
    item 5044 "&Unterstrichen"
    item 5039 "Farbe..."
    separator
    item 5045 "&Linksbündig"
    item 5046 "&Rechtsbündig"
    item 5047 "&Zentriert"
    separator
    item 5030 "Tabulatoren..."
    separator
    item 1 "Änderungen annehmen"
  }
}

dialog 602 {
  style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
  place 0 0 170 106
  caption "Tabulatoren"
  font "MS Sans Serif" 8
  control 65535 Static "&Tabstop-Position:" 7 7 90 8
  control 1000 Edit "" 7 18 90 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control 1001 ListBox "" 7 34 90 65 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY
  control 1 Button "OK" 110 7 53 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
  control 2 Button "Abbrechen" 110 24 53 14 style=WS_TABSTOP
  control 1013 Button "S&etzen" 110 48 53 14 style=WS_TABSTOP
  control 1014 Button "Lösche&n" 110 65 53 14 style=WS_TABSTOP
  control 1015 Button "&Alle löschen" 110 82 53 14 style=WS_TABSTOP
}
