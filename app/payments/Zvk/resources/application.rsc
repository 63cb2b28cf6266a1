# Zvk: the application definition (fixed strings, menu, accelerators, toolbar,
# command map and task trees) that the host reads to build the window and route commands.

strings {
  20 "Zahlungsverkehr"
  21 "Kontora Zahlungsverkehr"
  22 "5.00.40"
  23 "Kontora, Software für Buchhaltung und Auftragsbearbeitung"
  90 Zvk
  91 "INIDATEI.INI"
  92 "KtrWin.chm"
  93 "#32512"
  96 "MainToolbar"
  97 "$[-170]$[+150]$[+80]$K"
  98 "MainMenu"
  99 "C"
  111 "Arbeitsbereich schließen"
  112 "Einstellungen für den Arbeitsbereich speichern"
  1400 "Zahlungsliste erstellen"
  1401 "Zeile löschen"
  1402 "Konto"
  1403 "Zahlung anzeigen"
  1404 "OP-Historie"
  1405 "Zahlungsliste löschen"
  1406 "Alles markieren"
  1407 "Markierung aufheben"
  1408 "Suchen"
  1409 "Summen"
  1410 "Zahlungsliste ausführen"
  1411 "Abgleich"
  1412 "Überweisungen"
  1413 "Lastschriften"
  1414 "Sortieren"
  1415 "Stammdaten bearbeiten: Firmenkonstanten"
  1416 "Stammdaten bearbeiten: Konstanten Zahlungsverkehr"
  1417 "Stammdaten bearbeiten: Kundengruppen"
  1418 "Stammdaten bearbeiten: Lieferantengruppen"
  1419 "Stammdaten bearbeiten: Zahlungskonditionen"
  1420 "Stammdaten bearbeiten: Inkassoverfahren"
  1421 "Stammdaten bearbeiten: Banken"
  1422 "Stammdaten bearbeiten: Kunden"
  1423 "Stammdaten bearbeiten: Lieferanten"
  1424 "Stammdaten bearbeiten: Personenkonten schnell ändern"
  1425 "Stammdaten bearbeiten: Sachkonten"
  1426 "Stammdaten bearbeiten: Mitarbeiter"
  1427 "Stammdaten bearbeiten: Adressen"
  1428 "Stammdaten bearbeiten: Hausbanken"
  1429 "Auswertung drucken: Zahlungsliste drucken"
  1430 "Auswertung drucken: Avise drucken"
  1431 "Auswertung drucken: Scheckliste drucken"
  1432 "Zahlungsvorschlag"
  1433 "Formulardesigner"
  1434 "Reorganisation"
  1435 "Bankdaten aktualisieren"
  1436 "Auszugsdatum"
  1437 "Automatische Überweisungen" name=cmdMisc_StartAutoMakeZahllist
  1438 "Automatische Lastschriften" name=cmdMisc_StartAutoMakeLastschrift
  1439 "Vorschlag Überweisungen" name=cmdMisc_StartVorschlagZL
  1440 "Vorschlag Lastschriften" name=cmdMisc_StartVorschlagLZ
  1441 "Überweisungen ausführen" name=cmdMisc_StartExecZL
  1442 "Lastschriften ausführen" name=cmdMisc_StartExecLZ
  1443 "Kontoabgleich" name=cmdDMisc_DoAbgleich
  1444 "Zahlungsliste drucken" name=cmdDMisc_RepZahlung
  1445 "Lastschriftliste drucken" name=cmdDMisc_RepLast
  20000 "Mandant"
  20002 "Mandantendatei"
  20004 "Belegdatum"
  20008 "SystemdatumAlsBelegdatum"
  20009 "BelegdatumAbfragen"
  20001 "TlnAktiv"
  20003 "SavePosOnExit"
  20005 "BuchPeriode"
  20006 "DefTln"
  20007 "RestorePosOnStart"
  20100 "FkABF"
  20101 "ShowInkassoDlg"
  20102 "AbfAnzeigeLangtext"
  20103 "AbfAnzeigeDimtext"
  20104 "AbfAnzeigeZeile2"
  20200 Zvk
}

menu MAINMENU {
  popup "&Datei" {
    separator
    item 111 "S&chließen" name=cmdArbeitsbereichSchliessen
    item 112 "&Arbeitsbereich speichern" name=cmdArbeitsbereichSpeichern
  }
  popup "&Bearbeiten" {
    item 1400 "Zahlungs&vorschläge erstellen"
    item 1401 "Zeile lösc&hen\tStrg+Entf"
    item 1402 "&Lieferant...\tF5"
    item 1405 "Liste lösche&n\tF8"
    item 1406 "alle z&ahlen"
    item 1407 "alle per S&check"
    item 1408 "alle &einziehen"
    item 1410 "Zahlungen aus&führen"
    item 1411 "Kontoauszug &Schnellerfassung..."
  }
  popup "&Ansicht" {
    item 1403 "&Zahlungsvorschau\tF4"
    item 1404 "&Offener Posten...\tF6"
    item 1409 "alle zu&rückstellen"
    item 1412 "&Zahlungsliste"
    item 1413 "&Lastschriftliste"
    item 1414 "Liste &sortieren"
    item 1432 "&Vorschlagsliste..."
  }
  popup "&Stammdaten" {
    item 1415 "&Firmenkonstanten..."
    item 1416 "Zahlungsverkehr K&onstanten"
    popup "&Gruppen" {
      item 1417 "&Kundengruppen..."
      item 1418 "&Lieferantengruppen..."
    }
    popup "&Codetabellen" {
      item 1419 "&Zahlungskonditionen..."
      item 1420 "&Inkassoverfahren..."
      item 1421 "&Banken..."
    }
    item 1422 "&Kunden..."
    item 1423 "&Lieferanten..."
    item 1424 "&Personenkonten schnell ändern..."
    item 1425 "&Sachkonten..."
    item 1426 "&Mitarbeiter..."
    item 1427 "&Adressen..."
    item 1428 "&Hausbanken..."
  }
  popup "&Report" {
    item 1429 "&Zahlungen..."
    item 1430 "&Lastschriften..."
    item 1431 "&Scheckliste drucken..."
  }
  popup "E&xtras" {
    item 1433 "&Formulardesigner..."
    item 1434 "&Reorganisation..."
    item 1435 "&Bankdaten aktualisieren..."
    item 1436 "Auszug&datum ändern..."
  }
}

accelerators MAINMENU {
  key Ctrl+Delete 1401
  key F5 1402
  key F4 1403
  key F6 1404
  key F8 1405
}

toolbar MAINTOOLBAR {
  button 1400 help=1400 "$A$I9[58,59,60]Zahlungsliste_"
  button 1410 help=1410 "$A$I9[148]Ausführen_"
  separator 1
  button 1403 help=1403 "$A$I9[1,2]Zahlung_"
}

# module 12: ZahlungMain
commands module=12 {
  1415 Stamm_Fkonst name=cmdStamm_Fkonst
  1416 Stamm_ZVKonst name=cmdStamm_ZVKonst
  1417 Stamm_KundenGr name=cmdStamm_KundenGr
  1418 Stamm_LieferantenGr name=cmdStamm_LieferantenGr
  1419 Stamm_ZKD name=cmdStamm_ZKD
  1420 Stamm_Inkasso name=cmdStamm_Inkasso
  1421 Stamm_Banken name=cmdStamm_Banken
  1422 Stamm_Kunden name=cmdStamm_Kunden
  1423 Stamm_Lieferanten name=cmdStamm_Lieferanten
  1424 Stamm_PersKtoSA name=cmdStamm_PersKtoSA
  1425 Stamm_Sachkonten name=cmdStamm_Sachkonten
  1426 Stamm_Mitarbeiter name=cmdStamm_Mitarbeiter
  1427 Stamm_Adressen name=cmdStamm_Adressen
  1428 Stamm_Hausbanken name=cmdStamm_Hausbanken
  1433 Extras_StartFormDesigner name=cmdExtras_StartFormDesigner
  1434 Extras_Reorg name=cmdExtras_Reorg
  1435 Extras_BTXSTRUpdate name=cmdExtras_BTXSTRUpdate
  1436 Extras_BTXAZDatum name=cmdExtras_BTXAZDatum
}
# module 13: ZahlungDialog
commands module=13 {
  1400 QVX_EditMakeList name=cmdQVX_EditMakeList
  1401 QVX_EditDeleteLine name=cmdQVX_EditDeleteLine
  1402 QVX_EditKonto name=cmdQVX_EditKonto
  1403 QVX_ShowZahlung name=cmdQVX_ShowZahlung
  1404 QVX_ShowOpHist name=cmdQVX_ShowOpHist
  1405 QVX_ZListDelete name=cmdQVX_ZListDelete
  1410 QVX_EditDoList name=cmdQVX_EditDoList
  1411 QVX_EditAbgleich name=cmdQVX_EditAbgleich
  1412 QVX_EditZahlList name=cmdQVX_EditZahlList
  1413 QVX_EditLastList name=cmdQVX_EditLastList
  1414 QVX_ZListSort name=cmdQVX_ZListSort
  1432 QVX_VorschlList name=cmdQVX_VorschlList
}

tasktree KTRPRO {
  group "Stammdaten" {
    command "Firmenkonstanten" Stamm_Fkonst id=1415 module=12
    command "Konstanten Zahlungsverkehr" Stamm_ZVKonst id=1416 module=12
    command "Kundengruppen" Stamm_KundenGr id=1417 module=12
    command "Lieferantengruppen" Stamm_LieferantenGr id=1418 module=12
    command "Zahlungskonditionen" Stamm_ZKD id=1419 module=12
    command "Inkassoverfahren" Stamm_Inkasso id=1420 module=12
    command "Banken" Stamm_Banken id=1421 module=12
    command "Kunden" Stamm_Kunden id=1422 module=12
    command "Lieferanten" Stamm_Lieferanten id=1423 module=12
    command "Hausbanken" Stamm_Hausbanken id=1428 module=12
  }
  group "Extras" flat {
    command "Automatische Überweisungen" Misc_StartAutoMakeZahllist id=1437 module=12
    command "Automatische Lastschriften" Misc_StartAutoMakeLastschrift id=1438 module=12
    command "Vorschlag Überweisungen" Misc_StartVorschlagZL id=1439 module=12
    command "Vorschlag Lastschriften" Misc_StartVorschlagLZ id=1440 module=12
    command "Überweisungen ausführen" Misc_StartExecZL id=1441 module=12
    command "Lastschriften ausführen" Misc_StartExecLZ id=1442 module=12
    command "Kontoabgleich" DMisc_DoAbgleich id=1443 module=13
    command "Zahlungsliste drucken" DMisc_RepZahlung id=1444 module=13
    command "Lastschriftliste drucken" DMisc_RepLast id=1445 module=13
    command "Reorganisation" Extras_Reorg id=1434 module=12
  }
}
tasktree KTROFFICE {
  group "Stammdaten" {
    command "Firmenkonstanten" Stamm_Fkonst id=1415 module=12
    command "Konstanten Zahlungsverkehr" Stamm_ZVKonst id=1416 module=12
    command "Zahlungskonditionen" Stamm_ZKD id=1419 module=12
    command "Banken" Stamm_Banken id=1421 module=12
    command "Kunden" Stamm_Kunden id=1422 module=12
    command "Lieferanten" Stamm_Lieferanten id=1423 module=12
    command "Hausbanken" Stamm_Hausbanken id=1428 module=12
  }
  group "Extras" flat {
    command "Automatische Überweisungen" Misc_StartAutoMakeZahllist id=1437 module=12
    command "Automatische Lastschriften" Misc_StartAutoMakeLastschrift id=1438 module=12
    command "Überweisungen ausführen" Misc_StartExecZL id=1441 module=12
    command "Lastschriften ausführen" Misc_StartExecLZ id=1442 module=12
    command "Kontoabgleich" DMisc_DoAbgleich id=1443 module=13
    command "Zahlungsliste drucken" DMisc_RepZahlung id=1444 module=13
    command "Lastschriftliste drucken" DMisc_RepLast id=1445 module=13
  }
}

# The palette, the same in every application definition: twenty static
# colours of the default palette at both ends, a grey ramp and a colour cube between.
rcdata PALETTE {
  text "RIFF"
  u32 1040
  text "PAL "
  text "data"
  u32 1028
  u16 0x300 256
  bytes 00 00 00 00 80 00 00 00 00 80 00 00 80 80 00 00 00 00 80 00 80 00 80 00 00 80 80 00 C0 C0 C0 00
  bytes C0 DC C0 00 A6 CA F0 00 00 00 00 00 08 08 08 00 10 10 10 00 19 19 19 00 21 21 21 00 29 29 29 00
  bytes 31 31 31 00 3A 3A 3A 00 42 42 42 00 4A 4A 4A 00 52 52 52 00 5A 5A 5A 00 63 63 63 00 6B 6B 6B 00
  bytes 73 73 73 00 7B 7B 7B 00 84 84 84 00 8C 8C 8C 00 94 94 94 00 9C 9C 9C 00 A5 A5 A5 00 AD AD AD 00
  bytes B5 B5 B5 00 BD BD BD 00 C5 C5 C5 00 CE CE CE 00 D6 D6 D6 00 DE DE DE 00 E6 E6 E6 00 EF EF EF 00
  bytes F7 F7 F7 00 FF FF FF 00 00 00 00 00 00 00 33 00 00 00 66 00 00 00 99 00 00 00 CC 00 00 00 FF 00
  bytes 00 33 00 00 00 33 33 00 00 33 66 00 00 33 99 00 00 33 CC 00 00 33 FF 00 00 66 00 00 00 66 33 00
  bytes 00 66 66 00 00 66 99 00 00 66 CC 00 00 66 FF 00 00 99 00 00 00 99 33 00 00 99 66 00 00 99 99 00
  bytes 00 99 CC 00 00 99 FF 00 00 CC 00 00 00 CC 33 00 00 CC 66 00 00 CC 99 00 00 CC CC 00 00 CC FF 00
  bytes 00 FF 00 00 00 FF 33 00 00 FF 66 00 00 FF 99 00 00 FF CC 00 00 FF FF 00 33 00 00 00 33 00 33 00
  bytes 33 00 66 00 33 00 99 00 33 00 CC 00 33 00 FF 00 33 33 00 00 33 33 33 00 33 33 66 00 33 33 99 00
  bytes 33 33 CC 00 33 33 FF 00 33 66 00 00 33 66 33 00 33 66 66 00 33 66 99 00 33 66 CC 00 33 66 FF 00
  bytes 33 99 00 00 33 99 33 00 33 99 66 00 33 99 99 00 33 99 CC 00 33 99 FF 00 33 CC 00 00 33 CC 33 00
  bytes 33 CC 66 00 33 CC 99 00 33 CC CC 00 33 CC FF 00 33 FF 00 00 33 FF 33 00 33 FF 66 00 33 FF 99 00
  bytes 33 FF CC 00 33 FF FF 00 66 00 00 00 66 00 33 00 66 00 66 00 66 00 99 00 66 00 CC 00 66 00 FF 00
  bytes 66 33 00 00 66 33 33 00 66 33 66 00 66 33 99 00 66 33 CC 00 66 33 FF 00 66 66 00 00 66 66 33 00
  bytes 66 66 66 00 66 66 99 00 66 66 CC 00 66 66 FF 00 66 99 00 00 66 99 33 00 66 99 66 00 66 99 99 00
  bytes 66 99 CC 00 66 99 FF 00 66 CC 00 00 66 CC 33 00 66 CC 66 00 66 CC 99 00 66 CC CC 00 66 CC FF 00
  bytes 66 FF 00 00 66 FF 33 00 66 FF 66 00 66 FF 99 00 66 FF CC 00 66 FF FF 00 99 00 00 00 99 00 33 00
  bytes 99 00 66 00 99 00 99 00 99 00 CC 00 99 00 FF 00 99 33 00 00 99 33 33 00 99 33 66 00 99 33 99 00
  bytes 99 33 CC 00 99 33 FF 00 99 66 00 00 99 66 33 00 99 66 66 00 99 66 99 00 99 66 CC 00 99 66 FF 00
  bytes 99 99 00 00 99 99 33 00 99 99 66 00 99 99 99 00 99 99 CC 00 99 99 FF 00 99 CC 00 00 99 CC 33 00
  bytes 99 CC 66 00 99 CC 99 00 99 CC CC 00 99 CC FF 00 99 FF 00 00 99 FF 33 00 99 FF 66 00 99 FF 99 00
  bytes 99 FF CC 00 99 FF FF 00 CC 00 00 00 CC 00 33 00 CC 00 66 00 CC 00 99 00 CC 00 CC 00 CC 00 FF 00
  bytes CC 33 00 00 CC 33 33 00 CC 33 66 00 CC 33 99 00 CC 33 CC 00 CC 33 FF 00 CC 66 00 00 CC 66 33 00
  bytes CC 66 66 00 CC 66 99 00 CC 66 CC 00 CC 66 FF 00 CC 99 00 00 CC 99 33 00 CC 99 66 00 CC 99 99 00
  bytes CC 99 CC 00 CC 99 FF 00 CC CC 00 00 CC CC 33 00 CC CC 66 00 CC CC 99 00 CC CC CC 00 CC CC FF 00
  bytes CC FF 00 00 CC FF 33 00 CC FF 66 00 CC FF 99 00 CC FF CC 00 CC FF FF 00 FF 00 00 00 FF 00 33 00
  bytes FF 00 66 00 FF 00 99 00 FF 00 CC 00 FF 00 FF 00 FF 33 00 00 FF 33 33 00 FF 33 66 00 FF 33 99 00
  bytes FF 33 CC 00 FF 33 FF 00 FF 66 00 00 FF 66 33 00 FF 66 66 00 FF 66 99 00 FF 66 CC 00 FF 66 FF 00
  bytes FF 99 00 00 FF 99 33 00 FF 99 66 00 FF 99 99 00 FF 99 CC 00 FF 99 FF 00 FF FB F0 00 A0 A0 A4 00
  bytes 80 80 80 00 FF 00 00 00 00 FF 00 00 FF FF 00 00 00 00 FF 00 FF 00 FF 00 00 FF FF 00 FF FF FF 00
}
