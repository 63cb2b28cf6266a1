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
  2090 "Drucken"
  2091 "Neue Grafik"
  2092 "Als Favorit"
  2093 "Grafik löschen"
  2094 "Kennzahl hinzufügen"
  2095 "Speichern"
  2096 "Bearbeitungsmodus"
  2097 "Balken"
  2098 "Säulen"
  2099 "Linien"
  2100 "Flächen"
  2101 "Torte"
  2102 "Dreidimensional"
  2103 "Legende"
  2104 "Gitternetz"
  2105 "Werte anzeigen"
  2106 "Tabelle"
  2107 "Vergleich"
  2108 "Zurück"
  2109 "Aktualisieren"
  2110 "Eigenschaften"
  2111 "Als Textdatei"
  2112 "Als Tabellendatei"
  2113 "In die Zwischenablage"
  2114 "Als Bild"
  2115 "Formulardesigner"
  2116 "Optionen"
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
    item 2090 "&Drucken...\tStrg+P"
    item 2095 "&Speichern\tStrg+S"
    separator
    item 111 "S&chließen" name=cmdArbeitsbereichSchliessen
    item 112 "&Arbeitsbereich speichern" name=cmdArbeitsbereichSpeichern
  }
  popup "&Bearbeiten" {
    item 2091 "&Neue Grafik..."
    item 2092 "&Als Favorit"
    item 2093 "&Grafik löschen\tStrg+Entf"
    item 2094 "&Kennzahl hinzufügen..."
    item 2110 "&Eigenschaften..."
  }
  popup "&Ansicht" {
    item 2096 "&Bearbeitungsmodus"
    item 2107 "&Vergleich"
    item 2108 "&Zurück"
    item 2109 "&Aktualisieren\tF5"
    popup "&Grafik" {
      item 2097 "Balken"
      item 2098 "Säulen"
      item 2099 "Linien"
      item 2100 "Flächen"
      item 2101 "Torte"
      item 2102 "Dreidimensional"
      item 2103 "Legende"
      item 2104 "Gitternetz"
      item 2105 "Werte anzeigen"
      item 2106 "Tabelle"
    }
  }
  popup "&Export" {
    item 2111 "&Als Textdatei..."
    item 2112 "&Als Tabellendatei..."
    item 2113 "&In die Zwischenablage"
    item 2114 "&Als Bild..."
  }
  popup "E&xtras" {
    item 2115 "&Formulardesigner..."
    item 2116 "&Optionen..."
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
  key Ctrl+S 2095
  key F5 2109
}

toolbar MAINTOOLBAR {
  button 2091 help=2091 "$A$I9[58,59,60]Neue Grafik_"
  button 2095 help=2095 "$A$I9[67,68,69]Speichern_"
  button 2090 help=2090 "$A$I9[37,38,39]Drucken_"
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
