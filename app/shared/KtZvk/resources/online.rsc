# The online-banking payment type: the access data asked for in an online
# session, the account's settings and the texts of the online run.

strings {
  5641 "Wird ihr Zugang durch 2 PINs gesichert, benötigen Sie auch 2 TANs." name=sZweiTansNoetig
  5642 "Sie benötigen nur 1 TAN, die TAN %s wird nicht benutzt." name=sTanUnbenutzt
  5643 "Es ist noch eine TAN gespeichert. Diese wird benutzt." name=sEineTanGespeichert
  5644 "Es sind noch zwei TANs gespeichert. Diese werden benutzt." name=sZweiTansGespeichert
  5645 "Bitte geben sie die PIN stets als fünfstellige Ziffernfolge ein." name=sPinFuenfstellig
  5646 "Bitte geben sie die TAN stets als sechsstellige Ziffernfolge ein." name=sTanSechsstellig
  5824 "Das Online-Modul fordert Verbindungsdaten für\nBankleitzahl %s, Kontonummer %s an,\ndie aber nicht für diesen Mandanten hinterlegt sind.\nBitte prüfen Sie Ihre Hausbanken-Einstellungen" name=sOnlineUnbekanntesKonto
  5656 "Das Online-Modul konnte nicht gestartet werden." name=sOnlineNichtGestartet
  5657 "Die BTX-Bankverbindung wurde seit der letzten Änderung\nder Hausbankdaten nicht aktualisiert.\nBitte prüfen Sie die Einstellungen." name=sBtxVeraltet
  5659 "Konto %s der Datei stimmt nicht mit dem Konto %s überein!\r\n-> Zurückstellung des %s-Auftrags.\r\n" name=sBtxKontoAnders
  5660 "BLZ %s der Datei stimmt nicht mit der BLZ %s überein!\r\n-> Zurückstellung des %s-Auftrags.\r\n" name=sBtxBlzAnders
  5718 "DER BTX-DECODER WURDE NICHT ORDNUNGSGEMÄSS BEENDET!\n" name=sBtxDecoderNichtBeendet
  5722 "EINZELNE TRANSAKTIONEN WURDEN ZURÜCKGEWIESEN!\nGgf. sind einige Bankverbindungen fehlerhaft.\n" name=sBtxEinzelneAbgelehnt
  5723 "Alle BTX-Positionen wurden nicht übermittelt!\r\n" name=sBtxAlleNicht
  5724 " konnte nicht gelesen werden!\r\n" name=sBtxNichtGelesen
  5725 "Dateiposition " name=sBtxDateiposition
  5726 "Position an " name=sBtxPositionAn
  5727 "- Betrag: " name=sBtxBetrag
  5728 " wurde abgelehnt!\r\n" name=sBtxAbgelehnt
  5729 "Datensatz C auf Position %d wurde nicht interpretiert\r\n-> Feld 14b:%s!\r\n" name=sBtxNichtInterpretiert
}

layout ZUGANGSDATEN {
    caption "Zugangsdaten"
    kind dialog
    number 5620
    word 5620
    group 5620
    item 3003 edit b=1
    item 3005 edit b=2
    item 3007 edit b=3
    item 3009 edit b=4
    item 1 button b=5 "OK"
    item 2 button b=6 "Abbrechen"
}

dialog ZUGANGSDATEN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 136
    caption "Zugangsdaten"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Bitte geben Sie hier die PIN(s) für Ihren Zugang sowie die TAN(s) ein." 7 7 246 16
    control 3001 QVXStatic32 "HINWEIS: Ist Ihr Zugang durch 2 PINs gesichert, benötigen Sie auch 2 TANs." 7 26 246 16
    control 3002 QVXStatic32 "PIN1" 7 48 30 8
    control 3003 QVXEdit32 "$L[5]" 40 46 60 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itZugangPin1
    control 3004 QVXStatic32 "PIN2" 130 48 30 8
    control 3005 QVXEdit32 "$L[5]" 163 46 60 12 style=WS_TABSTOP|WS_BORDER|ES_PASSWORD name=itZugangPin2
    control 3006 QVXStatic32 "TAN1" 7 66 30 8 name=itZugangTan1Text
    control 3007 QVXEdit32 "$C[#]$L[6]" 40 64 60 12 style=WS_TABSTOP|WS_BORDER name=itZugangTan1
    control 3008 QVXStatic32 "TAN2" 130 66 30 8 name=itZugangTan2Text
    control 3009 QVXEdit32 "$C[#]$L[6]" 163 64 60 12 style=WS_TABSTOP|WS_BORDER name=itZugangTan2
    control 3010 QVXStatic32 "" 7 84 246 16 name=itZugangHinweis
    control 1 QVXButton32 "OK" 132 114 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 195 114 58 14 style=WS_TABSTOP
}

strings {
  5717 "Sie haben als Teilnehmer keine Rechte, die BTX-Zugangsdaten zu ändern." name=sKeinRechtBtx
  5908 "Bitte geben Sie zunächst die Bankleitzahl ein." name=sBtxBlzFehlt
  5719 "Die Bankleitzahl und/oder Kontonummer wurden seit dem letzten Aufruf der BTX-Eigenschaften geändert.\nDadurch können die BTX-Zugangsdaten ungültig sein.\nBitte prüfen Sie die Zugangsdaten für diese Hausbank." name=sBtxBankGeaendert
}

# The online-banking settings of a house bank. PINs and TANs are not among
# them: they are asked for in each online session.
layout BTXKONSTANTEN {
    caption "BTX-Konstanten"
    kind dialog
    number 5621
    word 5621
    group 5621
    item 3010 edit b=1
    item 3013 edit b=2
    item 3024 edit b=3
    item 3025 edit b=4
    item 3027 edit b=5
    item 3028 check b=6 "Zugang mit zwei PINs"
    item 3029 edit b=7
    item 1 button b=8 "OK"
    item 2 button b=9 "Abbrechen"
}

dialog BTXKONSTANTEN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 150
    caption "BTX-Konstanten"
    font "MS Sans Serif" 8
    control 3009 QVXStatic32 "BTX-Kontonummer" 7 9 90 8
    control 3010 QVXEdit32 "$L[10]" 100 7 80 12 style=WS_TABSTOP|WS_BORDER name=itBtxKonto
    control 3012 QVXStatic32 "Filialnummer" 7 25 90 8
    control 3013 QVXEdit32 "$L[4]" 100 23 40 12 style=WS_TABSTOP|WS_BORDER name=itBtxFiliale
    control 3023 QVXStatic32 "Unterschriftscodes" 7 41 90 8
    control 3024 QVXEdit32 "$L[5]" 100 39 40 12 style=WS_TABSTOP|WS_BORDER name=itBtxUnterschrift1
    control 3025 QVXEdit32 "$L[5]" 145 39 40 12 style=WS_TABSTOP|WS_BORDER name=itBtxUnterschrift2
    control 3026 QVXStatic32 "Bereichsname" 7 57 90 8
    control 3027 QVXEdit32 "$L[27]" 100 55 150 12 style=WS_TABSTOP|WS_BORDER name=itBtxBereich
    control 3028 QVXButton32 "Zugang mit zwei PINs" 100 72 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBtxZweiPins
    control 3030 QVXStatic32 "Auftragsnummer" 7 89 90 8
    control 3029 QVXEdit32 "$C[#]$L[9]" 100 87 60 12 style=WS_TABSTOP|WS_BORDER name=itBtxAuftragNr
    control 1 QVXButton32 "OK" 132 128 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 195 128 58 14 style=WS_TABSTOP
}
