# The texts of the pages of the navigator and the start page.

strings {
  29910 "Der Verweis \"%s\" kann nicht ausgeführt werden:\nnur Programmfunktionen des Programms (qvx://Modul:Befehl) sind erlaubt." name=sVerweisUngueltig
  29911 "Die Seite %s ist nicht installiert." name=sSeiteFehlt
  29912 "Funktion" name=sToDoFunktion
}
