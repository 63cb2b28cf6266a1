# Aktuell: the application definition (fixed strings, menu, accelerators, toolbar,
# command map and task trees) that the host reads to build the window and route commands.

strings {
  20 "Kontora Aktuell"
  21 "Kontora Aktuell"
  22 "5.00.40"
  23 "Kontora, Software für Buchhaltung und Auftragsbearbeitung"
  90 Aktuell
  91 "Aktuell.INI"
  92 "Aktuell.HLP"
  93 "#32512"
  98 "MainMenu"
  99 "C"
  111 "Arbeitsbereich schließen"
  112 "Speichern des Arbeitsbereiches"
  2615 "Stammdaten bearbeiten: Firmenkonstanten"
  2616 "Stammdaten bearbeiten: Steuerbezeichnungen Kunden"
  2617 "Stammdaten bearbeiten: Steuerbezeichnungen Lieferanten"
  2618 "Stammdaten bearbeiten: Steuerbezeichnungen Sachkonten"
  2619 "Stammdaten bearbeiten: Steuerbezeichnungen Artikel"
  2620 "Stammdaten bearbeiten: Bezeichnungen Umsatzsteuer"
  2621 "Stammdaten bearbeiten: Bezeichnungen Vorsteuer"
  2622 "Stammdaten bearbeiten: Steuertabelle Umsatzsteuer"
  2623 "Stammdaten bearbeiten: Steuertabelle Vorsteuer"
  2624 "Stammdaten bearbeiten: Kundengruppen"
  2625 "Stammdaten bearbeiten: Lieferantengruppen"
  2626 "Stammdaten bearbeiten: Mitarbeiterzeilen"
  2627 "Stammdaten bearbeiten: Erlösgruppen"
  2628 "Stammdaten bearbeiten: Provisionsgruppen Artikel"
  2629 "Stammdaten bearbeiten: Provisionsgruppen Vertreter"
  2630 "Stammdaten bearbeiten: Zahlungskonditionen"
  2631 "Stammdaten bearbeiten: Inkassoverfahren"
  2632 "Stammdaten bearbeiten: Mahnstufen"
  2633 "Stammdaten bearbeiten: Anreden"
  2634 "Stammdaten bearbeiten: Zu-Händen-Texte"
  2635 "Stammdaten bearbeiten: Versandarten"
  2636 "Stammdaten bearbeiten: Lagerorte"
  2637 "Stammdaten bearbeiten: Länder"
  2638 "Stammdaten bearbeiten: Postleitzahlen"
  2639 "Stammdaten bearbeiten: Banken"
  2640 "Stammdaten bearbeiten: Kunden"
  2641 "Stammdaten bearbeiten: Lieferanten"
  2642 "Stammdaten bearbeiten: Personenkonten schnell ändern"
  2643 "Stammdaten bearbeiten: Mitarbeiter"
  2644 "Stammdaten bearbeiten: Adressen"
  2645 "Stammdaten bearbeiten: Sachkonten"
  2646 "Stammdaten bearbeiten: Textbausteine"
  2647 "Stammdaten bearbeiten: Artikel (Liste)"
  2648 "Stammdaten bearbeiten: Artikel"
  2649 "Stammdaten bearbeiten: Artikelsuchbaum"
  2650 "Stammdaten bearbeiten: Artikel schnell ändern"
  2651 "Stammdaten bearbeiten: Artikel löschen"
  2652 "Stammdaten bearbeiten: Preislisten"
  2653 "Stammdaten bearbeiten: Rabattstaffeln"
  2654 "Formulardesigner"
  2655 "Serienbriefe und Etiketten"
  2656 "Serienbrief"
  2657 "Korrespondenz aktualisieren"
  2658 "Belegdatum ändern"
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
  20200 Aktuell
}

menu MAINMENU {
  popup "&Datei" {
    separator
    item 111 "S&chließen" name=cmdArbeitsbereichSchliessen
    item 112 "&Arbeitsbereich speichern" name=cmdArbeitsbereichSpeichern
  }
  popup "&Stammdaten" {
    item 2615 "&Firmenkonstanten..."
    popup "S&teuern" {
      item 2616 "&Steuerbezeichnungen Kunden..."
      item 2617 "&Steuerbezeichnungen Lieferanten..."
      item 2618 "&Steuerbezeichnungen Sachkonten..."
      item 2619 "&Steuerbezeichnungen Artikel..."
      item 2620 "&Bezeichnungen Umsatzsteuer..."
      item 2621 "&Bezeichnungen Vorsteuer..."
      item 2622 "&Steuertabelle Umsatzsteuer..."
      item 2623 "&Steuertabelle Vorsteuer..."
    }
    popup "&Gruppen" {
      item 2624 "&Kundengruppen..."
      item 2625 "&Lieferantengruppen..."
      item 2626 "&Mitarbeiterzeilen..."
      item 2627 "&Erlösgruppen..."
      item 2628 "&Provisionsgruppen Artikel..."
      item 2629 "&Provisionsgruppen Vertreter..."
    }
    popup "&Codetabellen" {
      item 2630 "&Zahlungskonditionen..."
      item 2631 "&Inkassoverfahren..."
      item 2632 "&Mahnstufen..."
      item 2633 "&Anreden..."
      item 2634 "&Zu-Händen-Texte..."
      item 2635 "&Versandarten..."
      item 2636 "&Lagerorte..."
      item 2637 "&Länder..."
      item 2638 "&Postleitzahlen..."
      item 2639 "&Banken..."
    }
    item 2640 "&Kunden..."
    item 2641 "&Lieferanten..."
    item 2642 "&Personenkonten schnell ändern..."
    item 2643 "&Mitarbeiter..."
    item 2644 "&Adressen..."
    item 2645 "&Sachkonten..."
    item 2646 "&Textbausteine..."
    item 2647 "&Artikel (Liste)..."
    item 2648 "&Artikel..."
    item 2649 "&Artikelsuchbaum..."
    item 2650 "&Artikel schnell ändern..."
    item 2651 "&Artikel löschen..."
    item 2652 "&Preislisten..."
    item 2653 "&Rabattstaffeln..."
  }
  popup "E&xtras" {
    item 2654 "&Formulardesigner..."
    item 2655 "&Serienbriefe und Etiketten..."
    item 2656 "&Serienbrief..."
    item 2657 "&Korrespondenz aktualisieren"
    item 2658 "&Belegdatum ändern..."
  }
}

# module 11: AktuellMain
commands module=11 {
  2615 Cmds_FKonst name=cmdCmds_FKonst
  2616 Cmds_StBezKunden name=cmdCmds_StBezKunden
  2617 Cmds_StBezLieferanten name=cmdCmds_StBezLieferanten
  2618 Cmds_StBezSachkonten name=cmdCmds_StBezSachkonten
  2619 Cmds_StBezArtikel name=cmdCmds_StBezArtikel
  2620 Cmds_StBezUSt name=cmdCmds_StBezUSt
  2621 Cmds_StBezVSt name=cmdCmds_StBezVSt
  2622 Cmds_SteuerTabUSt name=cmdCmds_SteuerTabUSt
  2623 Cmds_SteuerTabVSt name=cmdCmds_SteuerTabVSt
  2624 Cmds_KundenGr name=cmdCmds_KundenGr
  2625 Cmds_LieferantenGr name=cmdCmds_LieferantenGr
  2626 Cmds_MitarbeiterZeilen name=cmdCmds_MitarbeiterZeilen
  2627 Cmds_ErloesGr name=cmdCmds_ErloesGr
  2628 Cmds_ProvArtikel name=cmdCmds_ProvArtikel
  2629 Cmds_ProvMitarb name=cmdCmds_ProvMitarb
  2630 Cmds_ZKD name=cmdCmds_ZKD
  2631 Cmds_Inkasso name=cmdCmds_Inkasso
  2632 Cmds_MahnStufen name=cmdCmds_MahnStufen
  2633 Cmds_Anrede name=cmdCmds_Anrede
  2634 Cmds_ZuHaenden name=cmdCmds_ZuHaenden
  2635 Cmds_VersandArt name=cmdCmds_VersandArt
  2636 Cmds_Lagerorte name=cmdCmds_Lagerorte
  2637 Cmds_Land name=cmdCmds_Land
  2638 Cmds_Plz name=cmdCmds_Plz
  2639 Cmds_Bank name=cmdCmds_Bank
  2640 Cmds_Kunden name=cmdCmds_Kunden
  2641 Cmds_Lieferanten name=cmdCmds_Lieferanten
  2642 Cmds_PersKtoSA name=cmdCmds_PersKtoSA
  2643 Cmds_Mitarbeiter name=cmdCmds_Mitarbeiter
  2644 Cmds_Adressen name=cmdCmds_Adressen
  2645 Cmds_Sachkonten name=cmdCmds_Sachkonten
  2646 Cmds_TBS name=cmdCmds_TBS
  2647 Cmds_Artikel2 name=cmdCmds_Artikel2
  2648 Cmds_Artikel name=cmdCmds_Artikel
  2649 Cmds_ArtSuchbaum name=cmdCmds_ArtSuchbaum
  2650 Cmds_ArtAendern name=cmdCmds_ArtAendern
  2651 Cmds_ArtLoeschen name=cmdCmds_ArtLoeschen
  2652 Cmds_Preislisten name=cmdCmds_Preislisten
  2653 Cmds_RabattStaffeln name=cmdCmds_RabattStaffeln
  2654 Cmds_StartFormDesigner name=cmdCmds_StartFormDesigner
  2655 Cmds_SerBriefundEtiketten name=cmdCmds_SerBriefundEtiketten
  2656 Cmds_SerBrief name=cmdCmds_SerBrief
  2657 Cmds_KorresAktualisieren name=cmdCmds_KorresAktualisieren
  2658 Cmds_ChangeBuchdate name=cmdCmds_ChangeBuchdate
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
