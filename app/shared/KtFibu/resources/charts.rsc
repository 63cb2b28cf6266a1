# Charts of accounts: the messages of loading, listing and removing a chart.

strings {
  6004 "$CDie Dateien zum Sachkontenrahmen$C%d (%s)$Ckönnen nicht eingelesen werden, oder$Cder Vorgang wurde abgebrochen." name=sSkrNichtEingelesen
  6005 "$CFalsche oder fehlende$C%s" name=sSkrKatalogFehlt
  6780 "Unbekannter Kontenrahmen" name=sSkrUnbekannt
  6781 "$CSoll der Kontenrahmen mit allen Sachkonten, Steuerschlüsseln,$CFestkonten und Auswertungstexten$Cwirklich gelöscht werden?" name=sSkrLoeschenFrage
  6782 "$CSie haben keine Berechtigung,$Cden Kontenrahmen zu löschen." name=sSkrKeinRecht
}
