# Kabu: the application definition (fixed strings, menu, accelerators, toolbar,
# command map and task trees) that the host reads to build the window and route commands.

strings {
  20 "Kassenbuch"
  21 "Kontora Kassenbuch"
  22 "5.00.40"
  23 "Kontora, Software für Buchhaltung und Auftragsbearbeitung"
  90 Kabu
  91 "INIDATEI.INI"
  92 "KtrWin.chm"
  93 "#32512"
  96 "MainToolbar"
  97 "$[-170]$[-120]$[-70]$K"
  98 "MainMenu"
  99 "C"
  111 "Arbeitsbereich schließen"
  112 "Einstellungen für den Arbeitsbereich speichern"
  1670 "Kassenbuch öffnen"
  1671 "Ausschneiden"
  1672 "Kopieren"
  1673 "Zeilen am Ende anfügen"
  1674 "Zeilen löschen"
  1675 "Alles markieren"
  1676 "Suchen"
  1677 "Ersetzen"
  1678 "Notiz"
  1679 "Details"
  1680 "Neu numerieren"
  1681 "Sortieren"
  1682 "Stammdaten bearbeiten: Firmenkonstanten"
  1683 "Stammdaten bearbeiten: Kunden"
  1684 "Stammdaten bearbeiten: Lieferanten"
  1685 "Stammdaten bearbeiten: Personenkonten schnell ändern"
  1686 "Stammdaten bearbeiten: Sachkonten"
  1687 "Stammdaten bearbeiten: Buchungstexte"
  1688 "Stammdaten bearbeiten: Belegarten"
  1689 "Auswertung drucken: Kassenbericht"
  1690 "Auswertung drucken: Kassensturz"
  1691 "Auswertung drucken: Steuerauswertung"
  1692 "Auswertung drucken: Belegauswertung"
  1693 "Formulardesigner"
  1694 "Kassenbuch importieren"
  1695 "Kassenbuch exportieren"
  1696 "Abgleich mit der Buchhaltung"
  1697 "Buchungsübergabe an die Buchhaltung"
  1698 "Belegdatum ändern"
  1699 "Kassenbericht" name=cmdKassenBerichtTODO
  1700 "Kassensturz" name=cmdKassenSturzTODO
  1701 "Steuerauswertung" name=cmdStAuswertungTODO
  1702 "Belegauswertung" name=cmdBelAuswertungTODO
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
  20200 Kabu
}

menu MAINMENU {
  popup "&Datei" {
    item 1670 "Ö&ffnen\tStrg+O"
    item 1697 "&Buchungsübergabe"
    separator
    item 111 "S&chließen" name=cmdArbeitsbereichSchliessen
    item 112 "&Arbeitsbereich speichern" name=cmdArbeitsbereichSpeichern
  }
  popup "&Bearbeiten" {
    item 1671 "A&usschneiden\tStrg+X"
    item 1672 "&Kopieren\tStrg+C"
    item 1673 "Zeilen am Ende anfü&gen\tStrg+V"
    item 1674 "&Löschen\tStrg+Entf"
    item 1675 "&Alles markieren\tStrg+A" name=cmdKabuSelectAll
    separator
    item 1676 "&Suchen..."
    item 1677 "&Ersetzen..."
    separator
    item 1678 "Noti&z...\tF9"
    item 1679 "&Details..."
    item 1680 "Neu &numerieren..."
    item 1681 "So&rtieren"
  }
  popup "&Stammdaten" {
    item 1682 "&Firmenkonstanten..."
    item 1683 "&Kunden..."
    item 1684 "&Lieferanten..."
    item 1685 "&Personenkonten schnell ändern..."
    item 1686 "&Sachkonten..."
    item 1687 "&Buchungstexte..."
    item 1688 "B&elegarten..."
  }
  popup "&Report" {
    item 1689 "&Kassenbericht..."
    item 1690 "Kassen&sturz..."
    item 1691 "S&teuerauswertung..."
    item 1692 "&Belegauswertung..."
  }
  popup "E&xtras" {
    item 1693 "Formular&designer..."
    item 1694 "Kassenbuch &Import..." name=cmdKabuImport
    item 1695 "Kassenbuch &Export..." name=cmdKabuExport
    item 1696 "Buchungsabgleich" name=cmdKabuAbgleich
    item 1698 "Beleg&datum ändern..."
  }
}

accelerators MAINMENU {
  key Ctrl+O 1670
  key Ctrl+X 1671
  key Ctrl+C 1672
  key Ctrl+V 1673
  key Ctrl+Delete 1674
  key Ctrl+A 1675
  key F9 1678
}

toolbar MAINTOOLBAR {
  button 1670 help=1670 "$A$I9[1,2]Öffnen_"
  button 1697 help=1697 "$A$I9[67,68,69]Buchen_"
  separator 1
  button 1678 help=1678 "$A$I9[85,86]Notiz_"
  button 1689 help=1689 "$A$I9[37,38,39]Kassenbericht_"
}

# module 12: KasseMain
commands module=12 {
  1682 Stamm_Fkonst name=cmdStamm_Fkonst
  1683 Stamm_Kunden name=cmdStamm_Kunden
  1684 Stamm_Liefer name=cmdStamm_Liefer
  1685 Stamm_PersKtoSA name=cmdStamm_PersKtoSA
  1686 Stamm_SachKto name=cmdStamm_SachKto
  1687 Stamm_BuchTxt name=cmdStamm_BuchTxt
  1688 Stamm_Belege name=cmdStamm_Belege
  1693 Extras_StartFormDesigner name=cmdExtras_StartFormDesigner
  1698 ChangeBuchdate name=cmdChangeBuchdate
}
# module 13: KasseDialog
commands module=13 {
  1670 QVX_LoadKabu name=cmdQVX_LoadKabu
  1671 QVX_KabuCut name=cmdQVX_KabuCut
  1672 QVX_KabuCopy name=cmdQVX_KabuCopy
  1673 QVX_KabuPaste name=cmdQVX_KabuPaste
  1674 QVX_DelLine name=cmdQVX_DelLine
  1676 QVX_KabuSearch name=cmdQVX_KabuSearch
  1677 QVX_KabuReplace name=cmdQVX_KabuReplace
  1678 QVX_KabuMemo name=cmdQVX_KabuMemo
  1679 QVX_KabuDetail name=cmdQVX_KabuDetail
  1680 QVX_KabuRenumber name=cmdQVX_KabuRenumber
  1681 QVX_SortKabu name=cmdQVX_SortKabu
  1697 QVX_StoreKabu name=cmdQVX_StoreKabu
}
# module 14: KasseReport
commands module=14 {
  1689 KassenBericht name=cmdKassenBericht
  1690 KassenSturz name=cmdKassenSturz
  1691 StAuswertung name=cmdStAuswertung
  1692 BelAuswertung name=cmdBelAuswertung
}

tasktree KABU {
  group "Kassenbuch" {
    command "Kassenbuch öffnen" QVX_LoadKabu id=1670 module=13
    command "Buchungsübergabe" QVX_StoreKabu id=1697 module=13
  }
  group "Stammdaten" {
    command "Firmenkonstanten" Stamm_Fkonst id=1682 module=12
    command "Kunden" Stamm_Kunden id=1683 module=12
    command "Lieferanten" Stamm_Liefer id=1684 module=12
    command "Sachkonten" Stamm_SachKto id=1686 module=12
    command "Buchungstexte" Stamm_BuchTxt id=1687 module=12
    command "Belegarten" Stamm_Belege id=1688 module=12
  }
  group "Report" {
    command "Kassenbericht" KassenBerichtTODO id=1699 module=14
    command "Kassensturz" KassenSturzTODO id=1700 module=14
    command "Steuerauswertung" StAuswertungTODO id=1701 module=14
    command "Belegauswertung" BelAuswertungTODO id=1702 module=14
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
