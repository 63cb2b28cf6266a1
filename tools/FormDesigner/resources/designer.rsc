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
