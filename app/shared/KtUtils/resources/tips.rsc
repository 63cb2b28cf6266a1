# The tips of the day the suite brings along: written into the empty table
# Tips of a new data folder, title and text of each.

strings {
  9710 "Kontora" name=sTippQuelle
  9711 "Programme im Aufgabenbereich" name=sTipp1Titel
  9712 "Im Aufgabenbereich links öffnen Sie unter \"Programme\" die Finanzbuchhaltung und die anderen Programme mit einem Doppelklick. Beim nächsten Start geht es in dem Programm weiter, in dem Sie zuletzt gearbeitet haben." name=sTipp1Text
  9713 "Datensicherung" name=sTipp2Titel
  9714 "Mit \"Datensicherung\" unter \"Extras\" im Aufgabenbereich sichern Sie den geöffneten Mandanten. Die Sicherung liegt im Ordner \"Backup\" des Datenverzeichnisses; nach jeder Sicherung nennt Ihnen das Programm die Datei." name=sTipp2Text
  9715 "Teilnehmer wechseln" name=sTipp3Titel
  9716 "Über \"Teilnehmer wechseln...\" im Menü \"Datei\" melden Sie sich als anderer Teilnehmer an oder öffnen einen anderen Mandanten, ohne das Programm zu beenden." name=sTipp3Text
  9717 "Startmodul" name=sTipp4Titel
  9718 "In der Teilnehmerverwaltung geben Sie jedem Teilnehmer ein Startmodul. Dieses Programm öffnet sich dann bei jeder Anmeldung des Teilnehmers von selbst." name=sTipp4Text
  9719 "Belegdatum" name=sTipp5Titel
  9720 "Mit \"Belegdatum ändern...\" im Menü \"Datei\" setzen Sie das Datum, das neue Belege vorschlagen." name=sTipp5Text
  9721 "Tipps abschalten" name=sTipp6Titel
  9722 "Wenn Sie \"Tipps bei jedem Programmstart anzeigen\" abwählen, erscheint dieses Fenster beim Start nicht mehr." name=sTipp6Text
}
