# Regie: the application definition (fixed strings, menu, accelerators, toolbar,
# command map and task trees) that the host reads to build the window and route commands.

strings {
  20 "Kontora Navigator"
  21 "Kontora Navigator"
  22 "5.00.40"
  23 "Kontora, Software für Buchhaltung und Auftragsbearbeitung"
  90 Regie
  91 "Regie.INI"
  92 "KtrWin.chm"
  93 "#32512"
  98 "MainMenu"
  99 "C"
  111 "Arbeitsbereich schließen"
  112 "Speichern des Arbeitsbereiches"
  2715 "Stammdaten bearbeiten: Firmenkonstanten"
  2716 "Stammdaten bearbeiten: Steuerbezeichnungen Kunden"
  2717 "Stammdaten bearbeiten: Steuerbezeichnungen Lieferanten"
  2718 "Stammdaten bearbeiten: Steuerbezeichnungen Sachkonten"
  2719 "Stammdaten bearbeiten: Steuerbezeichnungen Artikel"
  2720 "Stammdaten bearbeiten: Bezeichnungen Umsatzsteuer"
  2721 "Stammdaten bearbeiten: Bezeichnungen Vorsteuer"
  2722 "Stammdaten bearbeiten: Steuertabelle Umsatzsteuer"
  2723 "Stammdaten bearbeiten: Steuertabelle Vorsteuer"
  2724 "Stammdaten bearbeiten: Kundengruppen"
  2725 "Stammdaten bearbeiten: Lieferantengruppen"
  2726 "Stammdaten bearbeiten: Mitarbeiterzeilen"
  2727 "Stammdaten bearbeiten: Erlösgruppen"
  2728 "Stammdaten bearbeiten: Provisionsgruppen Artikel"
  2729 "Stammdaten bearbeiten: Provisionsgruppen Vertreter"
  2730 "Stammdaten bearbeiten: Zahlungskonditionen"
  2731 "Stammdaten bearbeiten: Inkassoverfahren"
  2732 "Stammdaten bearbeiten: Mahnstufen"
  2733 "Stammdaten bearbeiten: Anreden"
  2734 "Stammdaten bearbeiten: Zu-Händen-Texte"
  2735 "Stammdaten bearbeiten: Versandarten"
  2736 "Stammdaten bearbeiten: Lagerorte"
  2737 "Stammdaten bearbeiten: Länder"
  2738 "Stammdaten bearbeiten: Postleitzahlen"
  2739 "Stammdaten bearbeiten: Banken"
  2740 "Stammdaten bearbeiten: Kunden"
  2741 "Stammdaten bearbeiten: Lieferanten"
  2742 "Stammdaten bearbeiten: Personenkonten schnell ändern"
  2743 "Stammdaten bearbeiten: Sachkonten"
  2744 "Stammdaten bearbeiten: Mitarbeiter"
  2745 "Stammdaten bearbeiten: Adressen"
  2746 "Stammdaten bearbeiten: Textbausteine"
  2747 "Stammdaten bearbeiten: Artikel (Liste)"
  2748 "Stammdaten bearbeiten: Artikel"
  2749 "Stammdaten bearbeiten: Artikelsuchbaum"
  2750 "Stammdaten bearbeiten: Artikel schnell ändern"
  2751 "Stammdaten bearbeiten: Artikel löschen"
  2752 "Stammdaten bearbeiten: Preislisten"
  2753 "Stammdaten bearbeiten: Rabattstaffeln"
  2754 "Formulardesigner"
  2755 "DATEV-Import und -Export"
  2756 "Import"
  2757 "Export"
  2758 "Serienbriefe und Etiketten"
  2759 "Serienbrief"
  2760 "Korrespondenz aktualisieren"
  2761 "Belegdatum ändern"
  2762 "Listen-Assistent"
  2763 "Euro-Umstellung"
  2764 "Steuervorgaben Umsatzsteuer" name=cmdCmds_SteuerVorUSt
  2765 "Steuervorgaben Vorsteuer" name=cmdCmds_SteuerVorVSt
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
  20200 Regie
}

menu MAINMENU {
  popup "&Datei" {
    separator
    item 111 "S&chließen" name=cmdArbeitsbereichSchliessen
    item 112 "&Arbeitsbereich speichern" name=cmdArbeitsbereichSpeichern
  }
  popup "&Stammdaten" {
    item 2715 "&Firmenkonstanten..."
    popup "S&teuern" {
      item 2716 "&Steuerbezeichnungen Kunden..."
      item 2717 "&Steuerbezeichnungen Lieferanten..."
      item 2718 "&Steuerbezeichnungen Sachkonten..."
      item 2719 "&Steuerbezeichnungen Artikel..."
      item 2720 "&Bezeichnungen Umsatzsteuer..."
      item 2721 "&Bezeichnungen Vorsteuer..."
      item 2722 "&Steuertabelle Umsatzsteuer..."
      item 2723 "&Steuertabelle Vorsteuer..."
    }
    popup "&Gruppen" {
      item 2724 "&Kundengruppen..."
      item 2725 "&Lieferantengruppen..."
      item 2726 "&Mitarbeiterzeilen..."
      item 2727 "&Erlösgruppen..."
      item 2728 "&Provisionsgruppen Artikel..."
      item 2729 "&Provisionsgruppen Vertreter..."
    }
    popup "&Codetabellen" {
      item 2730 "&Zahlungskonditionen..."
      item 2731 "&Inkassoverfahren..."
      item 2732 "&Mahnstufen..."
      item 2733 "&Anreden..."
      item 2734 "&Zu-Händen-Texte..."
      item 2735 "&Versandarten..."
      item 2736 "&Lagerorte..."
      item 2737 "&Länder..."
      item 2738 "&Postleitzahlen..."
      item 2739 "&Banken..."
    }
    item 2740 "&Kunden..."
    item 2741 "&Lieferanten..."
    item 2742 "&Personenkonten schnell ändern..."
    item 2743 "&Sachkonten..."
    item 2744 "&Mitarbeiter..."
    item 2745 "&Adressen..."
    item 2746 "&Textbausteine..."
    item 2747 "&Artikel (Liste)..."
    item 2748 "&Artikel..."
    item 2749 "&Artikelsuchbaum..."
    item 2750 "&Artikel schnell ändern..."
    item 2751 "&Artikel löschen..."
    item 2752 "&Preislisten..."
    item 2753 "&Rabattstaffeln..."
  }
  popup "E&xtras" {
    item 2754 "&Formulardesigner..."
    item 2755 "&DATEV-Import und -Export..."
    item 2756 "&Import..."
    item 2757 "&Export..."
    item 2758 "&Serienbriefe und Etiketten..."
    item 2759 "&Serienbrief..."
    item 2760 "&Korrespondenz aktualisieren"
    item 2761 "&Belegdatum ändern..."
    item 2762 "&Listen-Assistent..."
    item 2763 "&Euro-Umstellung..."
  }
}

# module 11: RegieMain
commands module=11 {
  2715 Cmds_FKonst name=cmdCmds_FKonst
  2716 Cmds_StBezKunden name=cmdCmds_StBezKunden
  2717 Cmds_StBezLieferanten name=cmdCmds_StBezLieferanten
  2718 Cmds_StBezSachkonten name=cmdCmds_StBezSachkonten
  2719 Cmds_StBezArtikel name=cmdCmds_StBezArtikel
  2720 Cmds_StBezUSt name=cmdCmds_StBezUSt
  2721 Cmds_StBezVSt name=cmdCmds_StBezVSt
  2722 Cmds_SteuerTabUSt name=cmdCmds_SteuerTabUSt
  2723 Cmds_SteuerTabVSt name=cmdCmds_SteuerTabVSt
  2724 Cmds_KundenGr name=cmdCmds_KundenGr
  2725 Cmds_LieferantenGr name=cmdCmds_LieferantenGr
  2726 Cmds_MitarbeiterZeilen name=cmdCmds_MitarbeiterZeilen
  2727 Cmds_ErloesGr name=cmdCmds_ErloesGr
  2728 Cmds_ProvArtikel name=cmdCmds_ProvArtikel
  2729 Cmds_ProvMitarb name=cmdCmds_ProvMitarb
  2730 Cmds_ZKD name=cmdCmds_ZKD
  2731 Cmds_Inkasso name=cmdCmds_Inkasso
  2732 Cmds_MahnStufen name=cmdCmds_MahnStufen
  2733 Cmds_Anrede name=cmdCmds_Anrede
  2734 Cmds_ZuHaenden name=cmdCmds_ZuHaenden
  2735 Cmds_VersandArt name=cmdCmds_VersandArt
  2736 Cmds_Lagerorte name=cmdCmds_Lagerorte
  2737 Cmds_Land name=cmdCmds_Land
  2738 Cmds_Plz name=cmdCmds_Plz
  2739 Cmds_Bank name=cmdCmds_Bank
  2740 Cmds_Kunden name=cmdCmds_Kunden
  2741 Cmds_Lieferanten name=cmdCmds_Lieferanten
  2742 Cmds_PersKtoSA name=cmdCmds_PersKtoSA
  2743 Cmds_Sachkonten name=cmdCmds_Sachkonten
  2744 Cmds_Mitarbeiter name=cmdCmds_Mitarbeiter
  2745 Cmds_Adressen name=cmdCmds_Adressen
  2746 Cmds_TBS name=cmdCmds_TBS
  2747 Cmds_Artikel2 name=cmdCmds_Artikel2
  2748 Cmds_Artikel name=cmdCmds_Artikel
  2749 Cmds_ArtSuchbaum name=cmdCmds_ArtSuchbaum
  2750 Cmds_ArtAendern name=cmdCmds_ArtAendern
  2751 Cmds_ArtLoeschen name=cmdCmds_ArtLoeschen
  2752 Cmds_Preislisten name=cmdCmds_Preislisten
  2753 Cmds_RabattStaffeln name=cmdCmds_RabattStaffeln
  2754 Cmds_StartFormDesigner name=cmdCmds_StartFormDesigner
  2755 Cmds_DatevImExport name=cmdCmds_DatevImExport
  2756 Cmds_ImportWizard name=cmdCmds_ImportWizard
  2757 Cmds_Export name=cmdCmds_Export
  2758 Cmds_SerBriefundEtiketten name=cmdCmds_SerBriefundEtiketten
  2759 Cmds_SerBrief name=cmdCmds_SerBrief
  2760 Cmds_KorresAktualisieren name=cmdCmds_KorresAktualisieren
  2761 Cmds_ChangeBuchdate name=cmdCmds_ChangeBuchdate
  2762 Cmds_ListenLine name=cmdCmds_ListenLine
  2763 Cmds_EuroCnvWizard name=cmdCmds_EuroCnvWizard
}

tasktree REGIE {
  command "Firmenkonstanten" Cmds_FKonst id=2715 module=11
  command "Steuerbezeichnungen Kunden" Cmds_StBezKunden id=2716 module=11
  command "Steuerbezeichnungen Lieferanten" Cmds_StBezLieferanten id=2717 module=11
  command "Steuerbezeichnungen Sachkonten" Cmds_StBezSachkonten id=2718 module=11
  command "Steuerbezeichnungen Artikel" Cmds_StBezArtikel id=2719 module=11
  command "Bezeichnungen Umsatzsteuer" Cmds_StBezUSt id=2720 module=11
  command "Bezeichnungen Vorsteuer" Cmds_StBezVSt id=2721 module=11
  command "Steuertabelle Umsatzsteuer" Cmds_SteuerTabUSt id=2722 module=11
  command "Steuertabelle Vorsteuer" Cmds_SteuerTabVSt id=2723 module=11
  command "Kundengruppen" Cmds_KundenGr id=2724 module=11
  command "Lieferantengruppen" Cmds_LieferantenGr id=2725 module=11
  command "Erlösgruppen" Cmds_ErloesGr id=2727 module=11
  command "Provisionsgruppen Artikel" Cmds_ProvArtikel id=2728 module=11
  command "Provisionsgruppen Vertreter" Cmds_ProvMitarb id=2729 module=11
  command "Zahlungskonditionen" Cmds_ZKD id=2730 module=11
  command "Inkassoverfahren" Cmds_Inkasso id=2731 module=11
  command "Mahnstufen" Cmds_MahnStufen id=2732 module=11
  command "Anreden" Cmds_Anrede id=2733 module=11
  command "Zu-Händen-Texte" Cmds_ZuHaenden id=2734 module=11
  command "Versandarten" Cmds_VersandArt id=2735 module=11
  command "Lagerorte" Cmds_Lagerorte id=2736 module=11
  command "Länder" Cmds_Land id=2737 module=11
  command "Postleitzahlen" Cmds_Plz id=2738 module=11
  command "Banken" Cmds_Bank id=2739 module=11
  command "Kunden" Cmds_Kunden id=2740 module=11
  command "Lieferanten" Cmds_Lieferanten id=2741 module=11
  command "Personenkonten schnell ändern" Cmds_PersKtoSA id=2742 module=11
  command "Sachkonten" Cmds_Sachkonten id=2743 module=11
  command "Mitarbeiter" Cmds_Mitarbeiter id=2744 module=11
  command "Adressen" Cmds_Adressen id=2745 module=11
  command "Artikel (Liste)" Cmds_Artikel2 id=2747 module=11
  command "Artikel" Cmds_Artikel id=2748 module=11
  command "Artikelsuchbaum" Cmds_ArtSuchbaum id=2749 module=11
  command "Artikel schnell ändern" Cmds_ArtAendern id=2750 module=11
  command "Artikel löschen" Cmds_ArtLoeschen id=2751 module=11
  command "Preislisten" Cmds_Preislisten id=2752 module=11
  command "Rabattstaffeln" Cmds_RabattStaffeln id=2753 module=11
  command "DATEV-Import und -Export" Cmds_DatevImExport id=2755 module=11
  command "Import" Cmds_ImportWizard id=2756 module=11
  command "Serienbriefe und Etiketten" Cmds_SerBriefundEtiketten id=2758 module=11
  command "Serienbrief" Cmds_SerBrief id=2759 module=11
  command "Korrespondenz aktualisieren" Cmds_KorresAktualisieren id=2760 module=11
  command "Belegdatum ändern" Cmds_ChangeBuchdate id=2761 module=11
  command "Euro-Umstellung" Cmds_EuroCnvWizard id=2763 module=11
  command "Steuervorgaben Umsatzsteuer" Cmds_SteuerVorUSt id=2764 module=11
  command "Steuervorgaben Vorsteuer" Cmds_SteuerVorVSt id=2765 module=11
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
