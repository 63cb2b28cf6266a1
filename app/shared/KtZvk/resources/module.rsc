# The module's name and the texts of the payment run and the bank-file fields.

strings {
  94 "KtZvk" name=sModulName
  5600 "%s %s zu lang (maximal %d Zeichen)" name=sFeldZuLang
  5601 "%s ist zu lang (maximal %d Zeichen)\n" name=sWertZuLang
  5603 "$[keine=0;Übw. D=1;VESR 16=2;VESR 27=3]" name=sFussArten
  5604 "Interimskonto" name=sInterimskonto
  5629 "KNr.$K:" name=sVZKonst
  5630 "Rg. $O vom $D (-$S Skto.);" name=sVZVar
  5631 "$K:" name=sVZKonstKurz
  5632 "$O,$D(-$S);" name=sVZVarKurz
  5770 "Die Hausbank %d konnte nicht gefunden werden.\r\n" name=sHausbankFehlt
  5771 "FKonst konnten nicht geladen werden.\r\n" name=sFKonstFehlt
  5772 "Die Zahlungsart %s ist nicht mit Hausbank %d vereinbart.\r\n" name=sZArtNichtVereinbart
  5773 "Keine Aufträge für diese Zahlungsart!\r\n" name=sKeineAuftraege
  5774 "Kontora-Zahlungsverkehr Protokoll vom " name=sProtokollKopf
  5775 " Uhr\r\nZahlungsart: %s \tHausbank: %s\r\n" name=sProtokollZArt
  5776 "Generiere Verwendungszwecke" name=sGeneriereVZ
  5777 "Zahlungen ausführen" name=sZahlungenAusfuehren
  5785 "%s, Einzugerm." name=sEinzugsermaechtigung
  5797 "%s, Abbuchungsverf." name=sAbbuchungsverfahren
  5780 "Für %s ist kein Empfänger hinterlegt.\r\n" name=sKeinEmpfaenger
  5781 "Für %s ist keine Bankverbindung hinterlegt.\r\n" name=sKeineBankverbindung
  5782 "Die IBAN %s von %s ist ungültig.\r\n" name=sIbanUngueltig
  5783 "Die Bankverbindung im Personenkonto %s ist ungültig.\r\n" name=sBankverbindungFremd
  5764 "Die Bankverbindung (%s) von Konto %s wurde nicht angegeben!\r\n" name=sBankverbindungUnvollstaendig
  5779 "Zahlung für %s ist NEGATIV und wird daher nicht ausgeführt!\r\n" name=sZahlungNegativ
}
