# Deleting documents, purging old documents and movement data, and the done
# state of orders: texts, and the dialogs of the housekeeping commands.

strings {
  2000 "Die Buchung zu diesem Vorgang wurde gelöscht, der Vorgang danach aber nicht gespeichert.\nDurch das Löschen dieses Vorgangs werden die Lagerbestände verfälscht.\nTrotzdem löschen?" name=sBuchungOhneVorgang
  2001 "$FWollen Sie das Angebot$C$S%s$C$Fwirklich löschen?$C" name=sAngebotLoeschen
  2002 "$FWollen Sie den Auftrag$C$S%s mit allen Vorgängen$C$Fwirklich löschen?$C" name=sAuftragLoeschen
  2003 "$FWollen Sie den Vorgang$C$S%s$C$Fwirklich löschen?$C" name=sVorgangLoeschen
  2004 "$FWollen Sie den Vorgang$C$S%s zu Auftrag %s$C$Fwirklich löschen?$C" name=sVorgangZuAuftragLoeschen
  2005 "Vorgang %s kann nicht gelöscht werden!" name=sNichtLoeschbar
  2006 "$cVorgang %s ist nicht der neueste Vorgang im Rechnungsausgangsbuch$cund kann deshalb nicht gelöscht werden." name=sNichtNeuesteRechnung
  2007 "Die Buchung zum gewählten Vorgang ist$cin einer bereits abgeschlossenen Periode.$CSie kann nicht gelöscht werden." name=sPeriodeAbgeschlossen
  2008 "Kassenbuch konnte nicht aktualisiert werden." name=sKassenbuchNichtAktualisiert
  2009 "Kassenbuchzeile konnte nicht entfernt werden. Bitte überprüfen Sie den Inhalt\ndes Kassenbuchs oder führen Sie einen Buchungsabgleich durch." name=sKassenbuchzeileNichtEntfernt
  2010 "$CDieser Lieferschein kann nicht gelöscht werden, $Cda er bereits im Lagerbewegungsprotokoll gedruckt wurde." name=sLieferscheinGedruckt
  2011 "$CVorgang %s muss bis zum %s aufbewahrt werden$Cund kann deshalb nicht gelöscht werden." name=sAufbewahrungsfrist
  2012 "Löschen alter Vorgänge" name=sLoeschenAlterVorgaenge
  2013 "Prüfe Vorgang %s" name=sPruefeVorgang
  2014 "Lösche Vorgang %s" name=sLoescheVorgang
  2015 "Lösche Auftrag %s, Vorgang %s" name=sLoescheAuftragVorgang
  2016 "Positionsdatei bereinigen" name=sPositionenBereinigen
}
