# KtrWin: the application definition (fixed strings, menu, accelerators, toolbar,
# command map and task trees) that the host reads to build the window and route commands.

strings {
  20 "Kontora"
  21 "Kontora"
  22 "5.00.40"
  23 "Kontora, Software für Buchhaltung und Auftragsbearbeitung"
  25 " "
  90 KtrWin
  91 "INIDATEI.INI"
  92 "KtrWin.chm"
  93 "#32512"
  96 "MainToolbar"
  97 "$D$T$K"
  98 "MainMenu"
  99 "A"
  112 "Speichern des Arbeitsbereiches"
  1000 "Teilnehmer wechseln"
  1001 "Mandanten"
  1002 "Stammdaten bearbeiten: Steuerbezeichnungen Kunden"
  1003 "Stammdaten bearbeiten: Steuerbezeichnungen Lieferanten"
  1004 "Stammdaten bearbeiten: Steuerbezeichnungen Sachkonten"
  1005 "Stammdaten bearbeiten: Steuerbezeichnungen Artikel"
  1006 "Stammdaten bearbeiten: Bezeichnungen Umsatzsteuer"
  1007 "Stammdaten bearbeiten: Bezeichnungen Vorsteuer"
  1008 "Stammdaten bearbeiten: Steuertabelle Umsatzsteuer"
  1009 "Stammdaten bearbeiten: Steuertabelle Vorsteuer"
  1010 "Stammdaten bearbeiten: Kundengruppen"
  1011 "Stammdaten bearbeiten: Lieferantengruppen"
  1012 "Stammdaten bearbeiten: Mitarbeiterzeilen"
  1013 "Stammdaten bearbeiten: Erlösgruppen"
  1014 "Stammdaten bearbeiten: Provisionsgruppen Artikel"
  1015 "Stammdaten bearbeiten: Provisionsgruppen Vertreter"
  1016 "Stammdaten bearbeiten: Zahlungskonditionen"
  1017 "Stammdaten bearbeiten: Inkassoverfahren"
  1018 "Stammdaten bearbeiten: Mahnstufen"
  1019 "Stammdaten bearbeiten: Anreden"
  1020 "Stammdaten bearbeiten: Zu-Händen-Texte"
  1021 "Stammdaten bearbeiten: Versandarten"
  1022 "Stammdaten bearbeiten: Lagerorte"
  1023 "Stammdaten bearbeiten: Länder"
  1024 "Stammdaten bearbeiten: Postleitzahlen"
  1025 "Stammdaten bearbeiten: Banken"
  1026 "Teilnehmer"
  1027 "Stammdaten bearbeiten: Kunden"
  1028 "Stammdaten bearbeiten: Lieferanten"
  1029 "Stammdaten bearbeiten: Personenkonten schnell ändern"
  1030 "Stammdaten bearbeiten: Mitarbeiter"
  1031 "Stammdaten bearbeiten: Adressen"
  1032 "Stammdaten bearbeiten: Sachkonten"
  1033 "Stammdaten bearbeiten: Textbausteine"
  1034 "Stammdaten bearbeiten: Artikel (Liste)"
  1035 "Stammdaten bearbeiten: Artikel"
  1036 "Stammdaten bearbeiten: Artikelsuchbaum"
  1037 "Stammdaten bearbeiten: Artikel schnell ändern"
  1038 "Stammdaten bearbeiten: Artikel löschen"
  1039 "Stammdaten bearbeiten: Preislisten"
  1040 "Stammdaten bearbeiten: Rabattstaffeln"
  1041 "Passwort ändern"
  1042 "Reorganisation"
  1043 "Datensicherung"
  1044 "Datensicherung einlesen"
  1045 "Formulardesigner"
  1046 "DATEV-Import und -Export"
  1047 "Import"
  1048 "Export"
  1049 "Erweiterte Aufbewahrung"
  1050 "Serienbriefe und Etiketten"
  1051 "Serienbrief"
  1052 "Korrespondenz aktualisieren"
  1053 "Belegdatum ändern"
  1054 "Währungen"
  1055 "Listen-Assistent"
  1056 "Euro-Umstellung"
  1057 "Systemeinstellungen"
  1058 "Euro-Umstellung des Mandanten" name=cmdEuroCnvWizardInMandant
  5000 "Kontora" name=sVarianteAllgemein
  5001 "Kontora Komplett" name=sVarianteKomplett
  5002 "Kontora Office" name=sVarianteOffice
  5003 "Kontora Buchhaltung" name=sVarianteBuchhaltung
  5004 "Kontora Start" name=sVarianteStart
  5005 "Kontora Handel" name=sVarianteHandel
  5006 "Kontora Profi" name=sVarianteProfi
  5007 "Kontora Kasse" name=sVarianteKasse
  5008 "Kontora Faktura" name=sVarianteFaktura
  5009 "Kontora Einnahmen" name=sVarianteEinnahmen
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
  20200 KtrWin
}

menu MAINMENU {
  popup "&Datei" {
    item 1000 "&Teilnehmer wechseln..."
    item 1001 "&Mandanten..."
    item 1041 "&Passwort ändern..."
    item 1053 "&Belegdatum ändern..."
    separator
    item 112 "&Arbeitsbereich speichern" name=cmdArbeitsbereichSpeichern
  }
  popup "&Stammdaten" {
    popup "S&teuern" {
      item 1002 "&Steuerbezeichnungen Kunden..."
      item 1003 "&Steuerbezeichnungen Lieferanten..."
      item 1004 "&Steuerbezeichnungen Sachkonten..."
      item 1005 "&Steuerbezeichnungen Artikel..."
      item 1006 "&Bezeichnungen Umsatzsteuer..."
      item 1007 "&Bezeichnungen Vorsteuer..."
      item 1008 "&Steuertabelle Umsatzsteuer..."
      item 1009 "&Steuertabelle Vorsteuer..."
    }
    popup "&Gruppen" {
      item 1010 "&Kundengruppen..."
      item 1011 "&Lieferantengruppen..."
      item 1012 "&Mitarbeiterzeilen..."
      item 1013 "&Erlösgruppen..."
      item 1014 "&Provisionsgruppen Artikel..."
      item 1015 "&Provisionsgruppen Vertreter..."
    }
    popup "&Codetabellen" {
      item 1016 "&Zahlungskonditionen..."
      item 1017 "&Inkassoverfahren..."
      item 1018 "&Mahnstufen..."
      item 1019 "&Anreden..."
      item 1020 "&Zu-Händen-Texte..."
      item 1021 "&Versandarten..."
      item 1022 "&Lagerorte..."
      item 1023 "&Länder..."
      item 1024 "&Postleitzahlen..."
      item 1025 "&Banken..."
    }
    item 1027 "&Kunden..."
    item 1028 "&Lieferanten..."
    item 1029 "&Personenkonten schnell ändern..."
    item 1030 "&Mitarbeiter..."
    item 1031 "&Adressen..."
    item 1032 "&Sachkonten..."
    item 1033 "&Textbausteine..."
    item 1034 "&Artikel (Liste)..."
    item 1035 "&Artikel..."
    item 1036 "&Artikelsuchbaum..."
    item 1037 "&Artikel schnell ändern..."
    item 1038 "&Artikel löschen..."
    item 1039 "&Preislisten..."
    item 1040 "&Rabattstaffeln..."
  }
  popup "&Verwaltung" {
    item 1026 "&Teilnehmer..."
    item 1042 "&Reorganisation..."
    item 1043 "&Datensicherung..."
    item 1044 "&Datensicherung einlesen..."
    item 1049 "&Erweiterte Aufbewahrung..."
    item 1054 "&Währungen..."
    item 1057 "&Systemeinstellungen..."
  }
  popup "E&xtras" {
    item 1045 "&Formulardesigner..."
    item 1046 "&DATEV-Import und -Export..."
    item 1047 "&Import..."
    item 1048 "&Export..."
    item 1050 "&Serienbriefe und Etiketten..."
    item 1051 "&Serienbrief..."
    item 1052 "&Korrespondenz aktualisieren"
    item 1055 "&Listen-Assistent..."
    item 1056 "&Euro-Umstellung..."
  }
}

toolbar MAINTOOLBAR {
  button 1001 help=1001 "$A$I9[1,2]Mandanten_"
  button 1026 help=1026 "$A$I9[58,59,60]Teilnehmer_"
  separator 1
  button 1043 help=1043 "$A$I9[67,68,69]Datensicherung_"
  button 1033 help=1033 "$A$I9[145,146]Textbausteine_"
}

# module 11: KtSys
commands module=11 {
  1000 ChangeTeilnehmer name=cmdChangeTeilnehmer
  1001 Mandanten name=cmdMandanten
  1002 Stamm_StBezKunden name=cmdStamm_StBezKunden
  1003 Stamm_StBezLieferanten name=cmdStamm_StBezLieferanten
  1004 Stamm_StBezSachkonten name=cmdStamm_StBezSachkonten
  1005 Stamm_StBezArtikel name=cmdStamm_StBezArtikel
  1006 Stamm_StBezUSt name=cmdStamm_StBezUSt
  1007 Stamm_StBezVSt name=cmdStamm_StBezVSt
  1008 Stamm_SteuerTabUSt name=cmdStamm_SteuerTabUSt
  1009 Stamm_SteuerTabVSt name=cmdStamm_SteuerTabVSt
  1010 Stamm_KundenGr name=cmdStamm_KundenGr
  1011 Stamm_LieferantenGr name=cmdStamm_LieferantenGr
  1012 Stamm_MitarbeiterZeilen name=cmdStamm_MitarbeiterZeilen
  1013 Stamm_ErloesGr name=cmdStamm_ErloesGr
  1014 Stamm_ProvArtikel name=cmdStamm_ProvArtikel
  1015 Stamm_ProvMitarb name=cmdStamm_ProvMitarb
  1016 Stamm_ZKD name=cmdStamm_ZKD
  1017 Stamm_Inkasso name=cmdStamm_Inkasso
  1018 Stamm_MahnStufen name=cmdStamm_MahnStufen
  1019 Stamm_Anrede name=cmdStamm_Anrede
  1020 Stamm_ZuHaenden name=cmdStamm_ZuHaenden
  1021 Stamm_VersandArt name=cmdStamm_VersandArt
  1022 Stamm_Lagerorte name=cmdStamm_Lagerorte
  1023 Stamm_Land name=cmdStamm_Land
  1024 Stamm_Plz name=cmdStamm_Plz
  1025 Stamm_Bank name=cmdStamm_Bank
  1026 Teilnehmer name=cmdTeilnehmer
  1027 Stamm_Kunden name=cmdStamm_Kunden
  1028 Stamm_Lieferanten name=cmdStamm_Lieferanten
  1029 Stamm_PersKtoSA name=cmdStamm_PersKtoSA
  1030 Stamm_Mitarbeiter name=cmdStamm_Mitarbeiter
  1031 Stamm_Adressen name=cmdStamm_Adressen
  1032 Stamm_Sachkonten name=cmdStamm_Sachkonten
  1033 Stamm_TBS name=cmdStamm_TBS
  1034 Stamm_Artikel2 name=cmdStamm_Artikel2
  1035 Stamm_Artikel name=cmdStamm_Artikel
  1036 Stamm_ArtSuchbaum name=cmdStamm_ArtSuchbaum
  1037 Stamm_ArtAendern name=cmdStamm_ArtAendern
  1038 Stamm_ArtLoeschen name=cmdStamm_ArtLoeschen
  1039 Stamm_Preislisten name=cmdStamm_Preislisten
  1040 Stamm_RabattStaffeln name=cmdStamm_RabattStaffeln
  1041 SetPasswort name=cmdSetPasswort
  1042 Reorg name=cmdReorg
  1043 DatenSichern name=cmdDatenSichern
  1044 DatenSichernEin name=cmdDatenSichernEin
  1045 StartFormDesigner name=cmdStartFormDesigner
  1046 DatevImExport name=cmdDatevImExport
  1047 ImportWizard name=cmdImportWizard
  1048 Export name=cmdExport
  1049 ErweiterteAufbewahrung name=cmdErweiterteAufbewahrung
  1050 SerBriefundEtiketten name=cmdSerBriefundEtiketten
  1051 SerBrief name=cmdSerBrief
  1052 KorresAktualisieren name=cmdKorresAktualisieren
  1053 ChangeBuchdate name=cmdChangeBuchdate
  1054 WaehrungBearbeiten name=cmdWaehrungBearbeiten
  1055 ListenLine name=cmdListenLine
  1056 EuroCnvWizard name=cmdEuroCnvWizard
  1057 SystemSetup name=cmdSystemSetup
}

tasktree KTRWIN {
  group "Extras" {
    command "Datensicherung" DatenSichern id=1043 module=11
    command "Korrespondenz aktualisieren" KorresAktualisieren id=1052 module=11
    command "Euro-Umstellung des Mandanten" EuroCnvWizardInMandant id=1058 module=11
  }
}
tasktree NORDST {
  group "Extras" {
    command "Datensicherung" DatenSichern id=1043 module=11
    command "Korrespondenz aktualisieren" KorresAktualisieren id=1052 module=11
  }
}
tasktree KTRWINREGIE {
  command "Mandanten" Mandanten id=1001 module=11
  command "Teilnehmer" Teilnehmer id=1026 module=11
  command "Kunden" Stamm_Kunden id=1027 module=11
  command "Lieferanten" Stamm_Lieferanten id=1028 module=11
  command "Mitarbeiter" Stamm_Mitarbeiter id=1030 module=11
  command "Adressen" Stamm_Adressen id=1031 module=11
  command "Sachkonten" Stamm_Sachkonten id=1032 module=11
  command "Artikel" Stamm_Artikel id=1035 module=11
  command "Artikel (Liste)" Stamm_Artikel2 id=1034 module=11
  command "Artikelsuchbaum" Stamm_ArtSuchbaum id=1036 module=11
  command "Artikel schnell ändern" Stamm_ArtAendern id=1037 module=11
  command "Artikel löschen" Stamm_ArtLoeschen id=1038 module=11
  command "Preislisten" Stamm_Preislisten id=1039 module=11
  command "Rabattstaffeln" Stamm_RabattStaffeln id=1040 module=11
  command "Textbausteine" Stamm_TBS id=1033 module=11
  command "Zahlungskonditionen" Stamm_ZKD id=1016 module=11
  command "Inkassoverfahren" Stamm_Inkasso id=1017 module=11
  command "Mahnstufen" Stamm_MahnStufen id=1018 module=11
  command "Anreden" Stamm_Anrede id=1019 module=11
  command "Zu-Händen-Texte" Stamm_ZuHaenden id=1020 module=11
  command "Versandarten" Stamm_VersandArt id=1021 module=11
  command "Lagerorte" Stamm_Lagerorte id=1022 module=11
  command "Länder" Stamm_Land id=1023 module=11
  command "Postleitzahlen" Stamm_Plz id=1024 module=11
  command "Banken" Stamm_Bank id=1025 module=11
  command "Personenkonten schnell ändern" Stamm_PersKtoSA id=1029 module=11
  command "Datensicherung" DatenSichern id=1043 module=11
  command "Datensicherung einlesen" DatenSichernEin id=1044 module=11
  command "Reorganisation" Reorg id=1042 module=11
  command "Formulardesigner" StartFormDesigner id=1045 module=11
  command "DATEV-Import und -Export" DatevImExport id=1046 module=11
  command "Import" ImportWizard id=1047 module=11
  command "Export" Export id=1048 module=11
  command "Serienbriefe und Etiketten" SerBriefundEtiketten id=1050 module=11
  command "Korrespondenz aktualisieren" KorresAktualisieren id=1052 module=11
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
