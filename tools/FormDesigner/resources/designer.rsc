# The form designer's own texts.
strings {
  61466 "Velka\\QVX" name=sRegistryRoot
  61472 "Originalformular" name=sOriginalformular
  61500 "Warnung" name=sWarnung
  61505 "Das Formular '%s' wurde geändert.\nWollen Sie die Änderungen speichern?" name=sFormularGeaendert
  61525 "Rechteck : " name=sRechteck
  61526 "Text : " name=sText
  61527 "Feld :" name=sFeld
  61528 "Linie : " name=sLinie
  61529 "Bild : " name=sBild
  61530 "Fehler" name=sFehler
  61531 "Die Datei\n'%s'\nkonnte nicht geöffnet werden." name=sDateiNichtGeoeffnet
  61540 "Formularblock wird gespeichert\n" name=sBlockWirdGespeichert
  61541 "Formularblock wird geladen\n" name=sBlockWirdGeladen
  63050 "Objekt" name=sObjekt
  # System field names, by number.
  62000 "Seitennummer" name=sSystemfeld0
  62001 "Belegdatum" name=sSystemfeld1
  62002 "Systemdatum" name=sSystemfeld2
  62003 "Systemzeit" name=sSystemfeld3
  62004 "Anzahl von Seiten" name=sSystemfeld4
  62005 "Mand. Name" name=sSystemfeld5
  62006 "Teilnehmer" name=sSystemfeld6
  62007 "Währungssymbol" name=sSystemfeld7
  62008 "Selektion 1" name=sSystemfeld8
  62009 "Selektion 2" name=sSystemfeld9
  62010 "Selektion 3" name=sSystemfeld10
  62011 "Logo" name=sSystemfeld11
  62012 "Referenz" name=sSystemfeld12
  62013 "Bedingung" name=sSystemfeld13
  62014 "Währungskürzel" name=sSystemfeld14
  62015 "Währungsbezeichnung" name=sSystemfeld15
  62016 "Währungsinfo" name=sSystemfeld16
  62017 "Währungssymbol (EMU)" name=sSystemfeld17
  63022 "@%c%d" name=sBedingung
  # Undo step labels of the band views.
  61492 "Ändern der Objekteigenschaften" name=sUndoEigenschaften
  61493 "Löschen" name=sUndoLoeschen
  61495 "Einfügen" name=sUndoEinfuegen
  61496 "Neues Objekt hinzufügen" name=sUndoNeuesObjekt
  61497 "Bewegen oder Größe ändern" name=sUndoBewegen
  61547 "Zeile löschen" name=sUndoZeileLoeschen
  61548 "Zeile einfügen" name=sUndoZeileEinfuegen
  # The placing tools of the band views (status text, then the short name).
  32771 "Rechteck setzen\nRechteck" name=sToolRechteck
  32772 "Horizontale Linie setzen\nHorizontale Linie" name=sToolHLinie
  32773 "Vertikale Linie setzten\nVertikale Linie" name=sToolVLinie
  32774 "Bild setzten\nBild" name=sToolBild
  32791 "Text setzen\nText" name=sToolText
  32792 "Objekte auswählen\nObjektauswahl" name=sToolAuswahl
  32847 "Briefmarke einfügen\nFRANKIERCOM einfügen" name=sToolBriefmarke
  # The band views' context menu.
  57635 "Ausschneiden" name=sMenuAusschneiden
  57634 "Kopieren" name=sMenuKopieren
  57637 "Einfügen" name=sMenuEinfuegen
  32795 "Löschen" name=sMenuLoeschen
  32820 "Zeile einfügen" name=sMenuZeileEinfuegen
  32821 "Zeile löschen" name=sMenuZeileLoeschen
  # The main window's own texts.
  64000 "Formulardesigner" name=sTitel
  64001 "&Datei" name=sMenuDatei
  64002 "Ö&ffnen..." name=sMenuOeffnen
  64003 "&Speichern" name=sMenuSpeichern
  64004 "&Beenden" name=sMenuBeenden
  64005 "Kopf" name=sBandKopf
  64006 "Position" name=sBandPosition
  64007 "Fuß" name=sBandFuss
  64008 "Formularlibrary (*.frm)|*.frm;*.FRM|" name=sDateifilter
  64009 "Formulare" name=sFormulare
  64010 "Die Datei\n'%s'\nkonnte nicht gespeichert werden:\n%s" name=sNichtGespeichert
  64011 "Der Block '%s' enthält mehr als 256 verschiedene Schriften und kann nicht gespeichert werden." name=sZuVieleSchriften
}
