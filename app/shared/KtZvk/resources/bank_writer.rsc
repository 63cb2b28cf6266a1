# The texts of the data-carrier writers: questions before the file is
# written, the run-log lines of records that could not be written and of
# payments whose data do not fit the file.

strings {
  5744 "Der Dateiname sollte immer %s lauten.\nSind Sie sicher, dass Sie den Dateinamen\n%s verwenden wollen?" name=sDateinameAbweichend
  5745 "Soll die vorhandene Datei\n%s\nüberschrieben werden?" name=sDateiUeberschreiben
  5746 "Die Datei %s  kann nicht geöffnet werden\r\n" name=sDateiNichtOffen
  5747 "E-Datensatz konnte nicht geschrieben werden\r\n" name=sESatzFehler
  5749 "C-Datensatz konnte nicht geschrieben werden" name=sCSatzFehler
  5750 "C-Datensatz (Erw.) konnte nicht geschrieben werden." name=sCErwFehler
  5880 "A-Datensatz konnte nicht geschrieben werden" name=sASatzFehler
  5881 "DTA-Dateiname mußte vorgegeben werden!" name=sDateinameVorgegeben
  5882 "Zahlung %s (%s): %s darf nur Ziffern enthalten.\r\n" name=sZahlungNurZiffern
  5883 "Zahlung %s (%s): %s ist zu lang (maximal %d Stellen).\r\n" name=sZahlungZuLang
  5884 "Zahlung %s (%s): Der Verwendungszweck ist zu lang (maximal %d Zeichen).\r\n" name=sZahlungVZZuLang
  5885 "Die Datei %s konnte nicht fertig geschrieben werden; sie wurde verworfen und keine Zahlung gilt als ausgeführt.\r\n" name=sDateiVerworfen
  5886 "Keine Zahlung konnte in die Datei geschrieben werden; es wurde keine Datei erstellt.\r\n" name=sKeineZahlungGeschrieben
  5887 "Hausbank: %s darf nur Ziffern enthalten (höchstens 8 für die BLZ, 10 für die Konto Nr.).\r\n" name=sHausbankNurZiffern
  5889 "Die %s „%s“ passt nicht in die Bankdatei: sie darf höchstens %d %s haben. Es wurde keine Datei erstellt.\r\n" name=sIdZuLang
}

strings {
  5758 "V-Datensatz konnte nicht geschrieben werden" name=sVSatzFehler
  5759 "S-Datensatz konnte nicht geschrieben werden" name=sSSatzFehler
  5760 "U1-Datensatz konnte nicht geschrieben werden" name=sU1SatzFehler
}

strings {
  5888 "ASCII-Dateiname mußte vorgegeben werden!" name=sAsciiNameVorgegeben
}

strings {
  5890 "Die Referenznummer %s von '%s' ist scheinbar falsch (Prüfziffer).\nSoll trotzdem fortgefahren werden?" name=sReferenzPruefziffer
  5891 "Die Teilnehmernummer %s von '%s' ist scheinbar falsch (Prüfziffer).\nSoll trotzdem fortgefahren werden?" name=sTeilnehmerPruefziffer
  5892 "Die Lastkontonummer %s von '%s' ist scheinbar falsch (Prüfziffer).\nSoll trotzdem fortgefahren werden?" name=sLastkontoPruefziffer
  5893 "Die Bankverbindung der Lastschrift von %s besitzt kein Clearing-Nummer!\nSolche Lastschriften werden im LSV nicht unterstützt!\n" name=sLsvOhneClearing
  5894 "Die Bankverbindung der Lastschrift von %s besitzt ein Clearing-Nummer!\nSolche Lastschriften werden im BAD nicht unterstützt!\n" name=sBadMitClearing
  5895 "TA %s - Datensatz konnte nicht geschrieben werden!\r\n" name=sTASatzFehler
  5896 "Zahlung %s (%s): %s mit falscher Prüfziffer, die Zahlung wurde nicht geschrieben.\r\n" name=sZahlungPruefziffer
  5897 "Hausbank: Die Kontonummer hat weniger als drei Ziffern.\r\n" name=sHausbankKontoKurz
  5874 "Hausbank: Die Kontonummer %s ist kein Postkonto (höchstens neun Ziffern).\r\n" name=sHausbankKeinPostkonto
}

strings {
  5898 "Es wurde keine EDIFACT-Bankenkennung eingegeben." name=sKeineEdifactKennung
  5899 "%s-Segment konnte nicht geschrieben werden\r\n" name=sSegmentFehler
}

# The proposal list.
strings {
  5878 "Analysiere die Daten für die Zahlungsliste" name=sAnalyseZahlungen
  5879 "Analysiere die Daten für die Lastschriftliste" name=sAnalyseLastschriften
}

strings {
  5877 "Die Diskettennummer konnte nicht gespeichert werden.\r\n" name=sDiskNrNichtGespeichert
}
