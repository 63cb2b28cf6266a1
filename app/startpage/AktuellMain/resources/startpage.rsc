# The start page's texts.

strings {
  1 "Keine Aufgaben fällig." name=sKeineAufgaben
  2 "Online-Anfrage" name=sOnlineAnfrage
  3 "Start" name=sStartSeite
}
