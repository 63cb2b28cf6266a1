# Deleting purchasing's movement data: the dialog "DelBew" and its texts.

strings {
  14300 "Initialisiere Dateien" name=sDelBewInitialisiere
  14301 "Lösche Bestellungen" name=sDelBewBestellungen
  14302 "Lösche Preisanfragen" name=sDelBewPreisanfragenText
  14303 "Lösche 'Datum letzter Umsatz' im Lieferantenstamm" name=sDelBewLetzterUmsatzText
  14304 "Aktualisiere Artikel-Mengen" name=sDelBewMengen
  14305 "Lösche alte Dateien" name=sDelBewAlteDateien
  14321 "Fehler beim Löschen abgeschlossener Vorgänge." name=sDelBewFehlerVorgaenge
  14329 "Sind Sie sicher, daß die ausgewählten\nBewegungsdaten gelöscht werden sollen?" name=sDelBewSicher
  14330 "Sie haben gewählt, daß die Vorgangsdatei gelöscht werden soll.\nDies sollten Sie nur dann tun, wenn Sie sicher sind,\ndaß das Wareneingangsbuch endgültig gedruckt ist.\nDie Vorgangsdatei wirklich löschen?" name=sDelBewVorgangsdatei
  14388 "Es wird empfohlen eine Konsistenzprüfung durchzuführen\num die Integrität der Daten zu gewährleisten." name=sDelBewKonsistenz
}

layout DELBEW {
    caption "Bewegungsdaten löschen"
    kind dialog
    number 2103
    word 2103
    group 2103
    item 3000 groupbox b=1 "Bewegungsdaten löschen"
    item 3001 check b=2 "abgeschlossene &Vorgänge"
    item 3003 static b=3
    item 3002 check b=4 "&Preisanfragen"
    item 3004 static b=5
    item 3005 edit b=6
    item 3006 check b=7 "laufende &Inventurliste"
    item 3007 check b=8 "Lagerbewegungs&protokoll"
    item 3008 check b=9 "Wareneingangs&buch"
    item 3009 static b=10
    item 3010 groupbox b=11 "Bestellwesen initialisieren"
    item 3011 check b=12 "Vorgangs&datei (ALLE Dokumente + Bestellmengen)"
    item 3012 check b=13 "&Artikelbestand"
    item 3013 check b=14 "Artikel-&Minimal-/Maximal-/Meldebestand"
    item 3014 check b=15 "Datum &letzter Umsatz"
    item 3015 check b=16 "Bestell-&Statistik"
    item 1 button b=17 "OK"
    item 2 button b=18 "Abbrechen"
}

dialog DELBEW {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 244
    caption "Bewegungsdaten löschen"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Bewegungsdaten löschen" 7 4 286 104 style=BS_GROUPBOX
    control 3001 QVXButton32 "abgeschlossene &Vorgänge" 14 16 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewVorgaenge
    control 3003 QVXStatic32 "(Nur selbst gedruckte und im WE-Buch gedruckte)" 126 17 164 8 name=itDelBewVorgaengeHinweis
    control 3002 QVXButton32 "&Preisanfragen" 14 29 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewPreisanfragen
    control 3004 QVXStatic32 "$SV&bis" 14 45 30 8 name=itDelBewBis
    control 3005 QVXEdit32 "$FD" 48 43 60 12 style=WS_TABSTOP|WS_BORDER name=itDelBewDatum
    control 3006 QVXButton32 "laufende &Inventurliste" 14 62 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewInventur
    control 3007 QVXButton32 "Lagerbewegungs&protokoll" 14 75 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewProtokoll
    control 3008 QVXButton32 "Wareneingangs&buch" 14 88 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewWEBuch
    control 3009 QVXStatic32 "(WE-Buch ist dann nicht mehr rücksetzbar)" 126 89 164 8
    control 3010 QVXButton32 "Bestellwesen initialisieren" 7 112 286 104 style=BS_GROUPBOX
    control 3011 QVXButton32 "Vorgangs&datei (ALLE Dokumente + Bestellmengen)" 14 124 270 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewAlleVorgaenge
    control 3012 QVXButton32 "&Artikelbestand" 14 137 270 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewBestand
    control 3013 QVXButton32 "Artikel-&Minimal-/Maximal-/Meldebestand" 14 150 270 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewGrenzen
    control 3014 QVXButton32 "Datum &letzter Umsatz" 14 163 270 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewLetzterUmsatz
    control 3015 QVXButton32 "Bestell-&Statistik" 14 176 270 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDelBewStatistik
    control 1 QVXButton32 "OK" 177 224 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 237 224 56 14 style=WS_TABSTOP
}
