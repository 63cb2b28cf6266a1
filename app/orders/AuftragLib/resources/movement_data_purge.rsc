# Deleting old movement data: the choice of what to delete, the summary to
# confirm, and the purge of done orders before a key date.

strings {
  2040 "Abgeschlossene Aufträge vor dem " name=sSummeAuftraege
  2041 "Alle Vorgänge außer Angeboten vor dem " name=sSummeAlleVorgaenge
  2042 "Angebote vor dem " name=sSummeAngebote
  2043 "Umsatz-Statistik vor dem " name=sSummeStatistik
  2044 "Datumsangaben der letzten Umsätze\n" name=sSummeLetzterUmsatz
  2045 "Rechnungsausgangsbuch löschen\n" name=sSummeRABuch
  2046 "Artikelbestand zurücksetzen\n" name=sSummeBestand
  2047 "Disponierte Mengen zurücksetzen\n" name=sSummeDisponiert
  2048 "Alle Nummernkreise außer dem der Rechnungen zurücksetzen\n" name=sSummeNummernkreise
  2049 "Artikelstatistik löschen\n" name=sSummeArtikelstatistik
  2050 "Tagesumsatzliste löschen" name=sSummeTagesumsatz
  2051 "Zurücksetzen der Artikel-Mengen" name=sMengenZuruecksetzen
  2052 "Löschen der Umsatz-Statistik" name=sStatistikLoeschen
  2053 "Datum letzter Umsatz zurücksetzen" name=sLetzterUmsatzZuruecksetzen
  2054 "Fehler beim Löschen!\r\nLöschvorgang abgebrochen." name=sFehlerBeimLoeschen
  2055 "Vorgang wurde vom Anwender abgebrochen." name=sAbgebrochen
  2056 "Sollen die abgeschlossenen Originalvorgänge tatsächlich gelöscht werden?" name=sOriginaleLoeschen
  2057 "$CDie gewählten Daten werden endgültig gelöscht$Cund können nicht wiederhergestellt werden.$CWirklich löschen?" name=sEndgueltigLoeschen
  2058 "$C%ld Vorgänge oder Aufträge mit Rechnungen oder Buchungen$Cliegen noch in der gesetzlichen Aufbewahrungsfrist von zehn Jahren$Cund wurden nicht gelöscht." name=sAufbewahrtBehalten
  2059 "Bewegungsdaten löschen" name=sBewegungsdatenLoeschen
}

layout DELBEW {
    caption "Bewegungsdaten löschen"
    kind dialog
    number 2001
    word 2001
    group 2001
    item 3001 check b=1 "Abgeschlossene Aufträge und alle abhängigen Dokumente"
    item 3002 check b=2 "KOMPLETT ALLE Vorgänge außer Angeboten"
    item 3003 check b=3 "Angebote"
    item 3005 edit b=4
    item 3007 check b=5 "Rechnungsausgangsbuch"
    item 3008 check b=6 "Umsatz-Statistik"
    item 3010 edit b=7
    item 3011 check b=8 "Datum letzter Umsatz"
    item 3013 check b=9 "Artikelbestand"
    item 3014 check b=10 "disponierte Mengen"
    item 3015 check b=11 "Nummernkreise"
    item 3016 check b=12 "Artikelstatistik Umsatz/Plan"
    item 3017 check b=13 "Tagesumsatzliste"
    item 1 button b=14 "Ok"
    item 2 button b=15 "Abbrechen"
}

dialog DELBEW {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 250
    caption "Bewegungsdaten löschen"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Vorgänge" 7 5 286 8
    control 3001 QVXButton32 "Abgeschlossene Aufträge und alle abhängigen Dokumente" 15 17 270 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelAuftraege
    control 3002 QVXButton32 "KOMPLETT ALLE Vorgänge außer Angeboten" 15 30 270 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelAlleVorgaenge
    control 3003 QVXButton32 "Angebote" 15 43 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelAngebote
    control 3004 QVXStatic32 "vor" 170 44 20 8
    control 3005 QVXEdit32 "$FD" 195 42 60 12 style=WS_TABSTOP|WS_BORDER name=itDelVorgaengeDatum
    control 3006 QVXStatic32 "Auswertungen" 7 62 286 8
    control 3007 QVXButton32 "Rechnungsausgangsbuch" 15 74 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelRABuch
    control 3008 QVXButton32 "Umsatz-Statistik" 15 87 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelStatistik
    control 3009 QVXStatic32 "vor" 170 88 20 8
    control 3010 QVXEdit32 "$FD" 195 86 60 12 style=WS_TABSTOP|WS_BORDER name=itDelStatistikDatum
    control 3011 QVXButton32 "Datum letzter Umsatz" 15 100 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelLetzterUmsatz
    control 3012 QVXStatic32 "Bewegungsdaten" 7 118 286 8
    control 3013 QVXButton32 "Artikelbestand" 15 130 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBestand
    control 3014 QVXButton32 "disponierte Mengen" 15 143 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelDisponiert
    control 3015 QVXButton32 "Nummernkreise" 15 156 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelNummernkreise
    control 3016 QVXButton32 "Artikelstatistik Umsatz/Plan" 15 169 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelArtikelstatistik
    control 3017 QVXButton32 "Tagesumsatzliste" 15 182 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelTagesumsatz
    control 1 QVXButton32 "Ok" 177 228 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 237 228 56 14 style=WS_TABSTOP
}

layout DELBEWINFO {
    caption "Löschübersicht"
    kind dialog
    number 2002
    word 2002
    group 2002
    item 3021 static b=1
    item 3022 static b=2
    item 1 button b=3 "Ok"
    item 2 button b=4 "Abbrechen"
}

dialog DELBEWINFO {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 170
    caption "Löschübersicht"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "$SVFolgende Daten haben Sie zum Löschen ausgewählt:" 7 7 286 10
    control 3021 QVXStatic32 "" 7 22 286 60 name=itDelSummeVorgaenge
    control 3022 QVXStatic32 "" 7 86 286 60 name=itDelSummeDaten
    control 1 QVXButton32 "Ok" 177 150 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 237 150 56 14 style=WS_TABSTOP
}

layout DELAUFTRAG {
    caption "Fertige Vorgänge löschen"
    kind dialog
    number 2003
    word 2003
    group 2003
    item 3033 edit b=1
    item 1 button b=2 "Ok"
    item 2 button b=3 "Abbrechen"
}

dialog DELAUFTRAG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 100
    caption "Fertige Vorgänge löschen"
    font "MS Sans Serif" 8
    control 3031 QVXStatic32 "$SCDiese Aktion löscht zum Stichtag alle Originalvorgänge, nicht jedoch die davon abgeleiteten Vorgänge." 7 7 246 20
    control 3032 QVXStatic32 "$SCSie kann nicht rückgängig gemacht werden." 7 30 246 10
    control 3034 QVXStatic32 "&Stichtag" 7 52 60 8
    control 3033 QVXEdit32 "$FD" 70 50 60 12 style=WS_TABSTOP|WS_BORDER name=itDelStichtag
    control 1 QVXButton32 "Ok" 137 80 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 197 80 56 14 style=WS_TABSTOP
}
