# ChefDef: the application definition (fixed strings, menu, accelerators, toolbar,
# command map and task trees) that the host reads to build the window and route commands.

strings {
  20 "Chefübersicht"
  21 "Chefübersicht"
  22 "5.00.40"
  23 "Kontora, Software für Buchhaltung und Auftragsbearbeitung"
  90 ChefDef
  91 "INIDATEI.INI"
  92 "KtrWin.chm"
  93 "#32512"
  96 "MainToolbar"
  97 "$[-300]$D$T$K"
  98 "MainMenu"
  99 "C"
  111 "Arbeitsbereich schließen"
  112 "Einstellungen für den Arbeitsbereich speichern"
  2090 "Druckt die Ansicht des Eintrags"
  2091 "Legt eine neue Kennzahl oder Liste an"
  2092 "Fügt den Eintrag den Favoriten hinzu"
  2093 "Löscht den gespeicherten Eintrag"
  2094 "Fügt den gewählten Eintrag der bearbeiteten Kennzahl hinzu"
  2095 "Sucht einen Eintrag im Baum"
  2096 "Schaltet den Bearbeitungsmodus ein und aus"
  2097 "Zeigt das Ergebnis als Liste"
  2098 "Zeigt das Ergebnis als 2D-Torte"
  2099 "Zeigt das Ergebnis als 3D-Torte"
  2100 "Zeigt das Ergebnis als 2D-Balken"
  2101 "Zeigt das Ergebnis als 3D-Balken"
  2102 "Zeigt das Ergebnis als Linien"
  2103 "Zeigt das Ergebnis als Streifen"
  2104 "Zeigt die X-Achse"
  2105 "Zeigt die Y-Achse"
  2106 "Zeigt die Legende"
  2107 "Zeigt die Vorjahreswerte daneben"
  2108 "Geht zum übergeordneten Eintrag"
  2109 "Berechnet den Eintrag neu"
  2110 "Einstellungen der Chefübersicht"
  2111 "Exportiert das Ergebnis als Textdokument"
  2112 "Exportiert das Ergebnis als Tabelle"
  2113 "Exportiert die Grafik als Präsentation"
  2114 "Kopiert das Ergebnis in die Zwischenablage"
  2115 "Startet den Formulardesigner"
  2116 "Sendet das Ergebnis als Brief"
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
  20200 ChefDef
}

menu MAINMENU {
  popup "&Datei" {
    item 2090 "&Drucken...\tStrg+P" name=cmdDrucken
    separator
    item 111 "S&chließen" name=cmdArbeitsbereichSchliessen
    item 112 "&Arbeitsbereich speichern" name=cmdArbeitsbereichSpeichern
  }
  popup "&Bearbeiten" {
    item 2091 "&Neu..." name=cmdNeu
    item 2092 "Fa&vorit hinzufügen..." name=cmdFavorit
    item 2093 "&Löschen\tStrg+Entf" name=cmdLoeschen
    item 2094 "&Hinzufügen" name=cmdHinzufuegen
    item 2096 "Bea&rbeitungsmodus" name=cmdBearbeitungsmodus
    separator
    item 2095 "&Suchen...\tStrg+F" name=cmdSuchen
  }
  popup "&Ansicht" {
    popup "&Grafik" {
      item 2097 "&Liste" name=cmdListe
      item 2098 "2D-&Torte" name=cmd2DTorte
      item 2099 "3D-T&orte" name=cmd3DTorte
      item 2100 "2D-&Balken" name=cmd2DBalken
      item 2101 "3D-B&alken" name=cmd3DBalken
      item 2102 "L&inien" name=cmdLinien
      item 2103 "&Streifen" name=cmdStreifen
    }
    item 2104 "&X-Achse" name=cmdXAchse
    item 2105 "&Y-Achse" name=cmdYAchse
    item 2106 "L&egende" name=cmdLegende
    separator
    item 2107 "&Vorjahreswerte" name=cmdVorjahreswerte
    item 2108 "&Zurück" name=cmdZurueck
    item 2109 "&Aktualisieren\tF5" name=cmdAktualisieren
  }
  popup "&Export" {
    item 2111 "&Word..." name=cmdWord
    item 2112 "&Excel..." name=cmdExcel
    item 2113 "&PowerPoint..." name=cmdPowerPoint
    item 2114 "&Zwischenablage" name=cmdZwischenablage
    item 2116 "Als &Brief senden" name=cmdBrief
  }
  popup "E&xtras" {
    item 2110 "&Optionen..." name=cmdOptionen
    item 2115 "&Formulardesigner..." name=cmdFormulardesigner
  }
}

menu DRILLDOWNMENU {
  popup "" {
    item 2117 ""
    item 2118 ""
    item 2119 ""
    item 2120 ""
    item 2121 ""
    item 2122 ""
    item 2123 ""
    item 2124 ""
  }
}

accelerators MAINMENU {
  key Ctrl+P 2090
  key Ctrl+Delete 2093
  key Ctrl+F 2095
  key F5 2109
}

toolbar MAINTOOLBAR {
  button 2091 help=2091 "$A$I9[58,59,60]Neu_"
  button 2093 help=2093 "$A$I9[64,65,66]Löschen_"
  button 2090 help=2090 "$A$I9[37,38,39]Drucken_"
  separator 1
  button 2096 help=2096 "$A$I9[49,50,51]Bearbeitungsmodus_"
  button 2094 help=2094 "$A$I9[58,59,60]Hinzufügen_"
  button 2092 help=2092 "$A$I9[31,32,33]Favorit_"
  button 2107 help=2107 "$A$I9[43,44,45]Vorjahreswerte_"
  separator 1
  button 2108 help=2108 "$A$I9[19,20,21]Zurück_"
}

# module 11: ChefMain
commands module=11 {
  2091 QVX_GRNEW name=cmdQVX_GRNEW
  2092 QVX_GRFAVORIT name=cmdQVX_GRFAVORIT
  2093 QVX_GRDEL name=cmdQVX_GRDEL
  2094 QVX_EDPLUS name=cmdQVX_EDPLUS
  2096 QVX_GREDITMODE name=cmdQVX_GREDITMODE
  2107 QVX_GrVergleich name=cmdQVX_GrVergleich
  2108 QVX_GrBack name=cmdQVX_GrBack
  2110 QVX_GREIGENSCH name=cmdQVX_GREIGENSCH
  2115 Extras_StartFormDesigner name=cmdExtras_StartFormDesigner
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
