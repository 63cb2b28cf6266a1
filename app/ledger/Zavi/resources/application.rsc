# Zavi: the application definition (fixed strings, menu, accelerators, toolbar,
# command map and task trees) that the host reads to build the window and route commands.

strings {
  20 "Finanzbuchhaltung"
  21 "Kontora Finanzbuchhaltung"
  22 "5.00.40"
  23 "Kontora, Software für Buchhaltung und Auftragsbearbeitung"
  90 Zavi
  91 "INIDATEI.INI"
  92 "KtrWin.chm"
  93 "#32512"
  96 "MainToolbar"
  97 "$[-170]$[-120]$[-80]$K"
  98 "MainMenu"
  99 "C"
  111 "Arbeitsbereich schließen"
  112 "Einstellungen für den Arbeitsbereich speichern"
  1770 "Buchungsmemo"
  1771 "Buchungen bearbeiten"
  1772 "OP-Auskunft"
  1773 "Kontenauskunft"
  1774 "OP-Übersicht"
  1775 "Stammdaten bearbeiten: Firmenkonstanten"
  1776 "Stammdaten bearbeiten: Zavi-Konstanten"
  1777 "Stammdaten bearbeiten: Steuerbezeichnungen Kunden"
  1778 "Stammdaten bearbeiten: Steuerbezeichnungen Lieferanten"
  1779 "Stammdaten bearbeiten: Steuerbezeichnungen Sachkonten"
  1780 "Stammdaten bearbeiten: Bezeichnungen Umsatzsteuer"
  1781 "Stammdaten bearbeiten: Bezeichnungen Vorsteuer"
  1782 "Stammdaten bearbeiten: Steuertabelle Umsatzsteuer"
  1783 "Stammdaten bearbeiten: Steuertabelle Vorsteuer"
  1784 "Stammdaten bearbeiten: Umsatzkonten"
  1785 "Stammdaten bearbeiten: Kundengruppen"
  1786 "Stammdaten bearbeiten: Lieferantengruppen"
  1787 "Stammdaten bearbeiten: Zahlungskonditionen"
  1788 "Stammdaten bearbeiten: Inkassoverfahren"
  1789 "Stammdaten bearbeiten: Mahnstufen"
  1790 "Stammdaten bearbeiten: Auswertungstexte"
  1791 "Stammdaten bearbeiten: USt.-Voranmeldungstexte"
  1792 "Stammdaten bearbeiten: Kunden"
  1793 "Stammdaten bearbeiten: Lieferanten"
  1794 "Stammdaten bearbeiten: Schnelländerung der Personenkonten"
  1795 "Stammdaten bearbeiten: Sachkonten"
  1796 "Stammdaten bearbeiten: Anlagen"
  1797 "Stammdaten bearbeiten: Anlagegruppen"
  1798 "Stammdaten bearbeiten: AfA-Tabelle"
  1799 "Stammdaten bearbeiten: Sonder-AfA-Tabellen"
  1800 "Stammdaten bearbeiten: Buchungstexte"
  1801 "Stammdaten bearbeiten: Geschäftsvorfälle"
  1802 "Stammdaten bearbeiten: Gliederungsbaum der Geschäftsvorfälle"
  1803 "Auswertung drucken: Buchungsprotokoll"
  1804 "Auswertung drucken: Buchungsjournal"
  1805 "Auswertung drucken: Kontenblätter"
  1806 "Auswertung drucken: Saldenliste"
  1807 "Auswertung drucken: Anlagenliste"
  1808 "Auswertung drucken: IFB-Liste"
  1809 "Auswertung drucken: Offene-Posten-Liste"
  1810 "Auswertung drucken: Rechnungsjournal"
  1811 "Auswertung drucken: OP-Steuerjournal"
  1812 "Auswertung drucken: OP-Umbuchungsjournal"
  1813 "Auswertung drucken: Mahnungsliste"
  1814 "Auswertung drucken: Offene Posten nach Fälligkeit"
  1815 "Auswertung drucken: Umsatzsteuer-Voranmeldung"
  1816 "Auswertung drucken: Zusammenfassende Meldung"
  1817 "Auswertung drucken: Steuerjournal"
  1818 "Auswertung drucken: Abschluss-Auswertungen"
  1819 "Auswertung drucken: Periodenvergleich"
  1820 "Auswertung drucken: Kontenzuordnung"
  1821 "Formulardesigner"
  1822 "OP-Umbuchung"
  1823 "Saldovortragsassistent"
  1824 "Abschlußarbeiten"
  1825 "Abschlußarbeiten"
  1826 "Periodenabschluß"
  1827 "Anlagen-OP-Abgrenzung"
  1828 "Privatanteile buchen"
  1829 "Privatanteile: Buchungen zurücksetzen"
  1830 "IFB-Zuordnung"
  1831 "DATEV-Schnittstelle"
  1832 "Import"
  1833 "Export"
  1834 "Datenprüfung"
  1835 "Belegdatum ändern"
  1836 "Letzte Buchung zeigen"
  1837 "Belegnummernautomatik"
  1838 "Expertenmodus"
  1839 "Geschäftsvorfallmodus"
  1840 "Offene Akontorechnungen" name=cmdReport_PrintAkonto
  1841 "Buchungsjahre" name=cmdBrowseBuchJahr
  1842 "Salden neu aufbauen" name=cmdReBuildSalden
  1843 "Daten neu lesen" name=cmdExtras_ReRead
  1844 "OP-Abgleich" name=cmdExtras_OpAbgleich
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
  20200 Zavi
  20201 "FibuBelegNrAuto"
  20202 "FibuLastBelegNr"
  20203 "FibuLastBelegDatum"
  20204 "FibuLastBuchungsArt"
  20205 "FibuLastStBerechnung"
  20206 "FibuLastBuchungstext"
  20207 "FibuLastMainKonto"
  20208 "FibuExpertModus"
  20209 "FibuLastGV"
}

menu MAINMENU {
  popup "&Datei" {
    separator
    item 111 "S&chließen" name=cmdArbeitsbereichSchliessen
    item 112 "&Arbeitsbereich speichern" name=cmdArbeitsbereichSpeichern
  }
  popup "&Bearbeiten" {
    item 1770 "Buchungs&memo\tF9"
    item 1771 "Buchungen &bearbeiten...\tF3"
    item 1772 "&OP-Auskunft\tF4"
    item 1773 "Kon&tenauskunft\tF5"
    item 1774 "OP-Über&sicht\tF6" name=mnuOpUebersicht
    separator
    item 1838 "&Expertenmodus"
    item 1839 "&Geschäftsvorfallmodus"
  }
  popup "&Stammdaten" {
    item 1775 "&Firmenkonstanten..."
    item 1776 "Zavi-K&onstanten..."
    separator
    popup "S&teuern" {
      popup "Steuer&bezeichnungen" {
        item 1777 "&Kunden..."
        item 1778 "&Lieferanten..."
        item 1779 "&Sachkonten..."
        separator
        item 1780 "&Umsatzsteuer..."
        item 1781 "&Vorsteuer..."
      }
      item 1782 "Steuertabelle &USt..."
      item 1783 "Steuertabelle &VSt..."
      item 1791 "USt.-Voran&meldungstexte..."
    }
    item 1784 "&Umsatzkonten..." name=mnuUmsatzkonten
    popup "&Gruppen" {
      item 1785 "&Kundengruppen..."
      item 1786 "&Lieferantengruppen..."
    }
    popup "&Codetabellen" {
      item 1787 "&Zahlungskonditionen..."
      item 1788 "&Inkassoverfahren..."
      item 1789 "M&ahnstufen..."
    }
    item 1790 "Auswertungste&xte..."
    separator
    popup "&Personenkonten" {
      item 1792 "&Kunden..."
      item 1793 "&Lieferanten..."
      item 1794 "S&chnelländerung"
    }
    item 1795 "&Sachkonten..."
    popup "&Anlagen" {
      item 1796 "&Anlagenstamm..."
      item 1797 "Anlage&gruppen..."
      item 1798 "AfA-&Tabelle..."
      item 1799 "&SonderAfA-Tabellen..." name=mnuSonderAfA
    }
    separator
    item 1800 "&Buchungstexte..."
    item 1801 "Geschäfts&vorfälle..."
    item 1802 "&Gliederungsbaum..."
  }
  popup "&Report" {
    item 1803 "Buchungs&protokoll..."
    item 1804 "Buchungs&journal..."
    item 1805 "&Kontenblätter..."
    item 1806 "&Saldenlisten..."
    item 1819 "Perioden&vergleich..."
    item 1820 "Kontenzuo&rdnung drucken..."
    separator
    popup "&Offene Posten" {
      item 1809 "&OP-Liste..."
      item 1814 "&OP-Liste..." name=mnuOpFaelligkeit
      item 1810 "OP-&Rechnungsjournal..."
      item 1811 "OP-S&teuerjournal..."
      item 1812 "OP-Um&buchungsjournal..."
      item 1813 "&Mahnungen..."
    }
    popup "St&euern" {
      item 1815 "&USt.-Voranmeldung..."
      item 1816 "&Zusammenfassende Meldung..." name=mnuZusammenfassendeMeldung
      item 1817 "S&teuerjournal..."
    }
    popup "&Anlagen" {
      item 1807 "&Anlagelisten..."
      item 1808 "I&FB-Listen..." name=mnuIfbListe
    }
    separator
    item 1818 "A&bschluß-Auswertungen..."
  }
  popup "E&xtras" {
    item 1821 "&Formulardesigner..."
    separator
    item 1822 "&OP-Umbuchung..." name=mnuOpUmbuchung
    item 1836 "&Letzte Buchung zeigen" name=mnuLetzteBuchung
    item 1837 "&Belegnummernautomatik" name=mnuBelegNrAutomatik
    separator
    item 1823 "Saldo&vortragsassistent" name=mnuSaldovortrag
    item 1824 "A&bschlußarbeiten" name=mnuJahresabschluss
    item 1825 "A&bschlußarbeiten" name=mnuAbschlussAssistent
    item 1826 "&Periodenabschluß..." name=mnuPeriodenabschluss
    item 1827 "A&nlagen-OP-Abgrenzung..." name=mnuAbgrenzungen
    item 1828 "Privatanteile &buchen..." name=mnuPrivatanteileBuchen
    item 1829 "Buchungen &zurücksetzen" name=mnuPrivatanteileZurueck
    item 1830 "&IFB-Zuordnung..." name=mnuIfbZuordnung
    separator
    item 1831 "&DATEV-Schnittstelle..." name=mnuDatevExport
    item 1832 "&Import..." name=mnuImport
    item 1833 "&Export..." name=mnuExport
    item 1834 "&Datenprüfung..."
    item 1835 "&Belegdatum ändern..."
  }
}

accelerators MAINMENU {
  key F9 1770
  key F3 1771
  key F4 1772
  key F5 1773
  key F6 1774
}

toolbar MAINTOOLBAR {
  button 1770 help=1770 "$A$I9[58,59,60]Buchen_"
  button 1771 help=1771 "$A$I9[1,2]Buchungsliste_"
  separator 1
  button 1804 help=1804 "$A$I9[37,38,39]Journal_"
}

# module 11: BuchhaltMain
commands module=11 {
  1775 Stamm_Fkonst name=cmdStamm_Fkonst
  1776 Stamm_FibuKonst name=cmdStamm_FibuKonst
  1777 Stamm_StBezKunden name=cmdStamm_StBezKunden
  1778 Stamm_StBezLieferanten name=cmdStamm_StBezLieferanten
  1779 Stamm_StBezSachkonten name=cmdStamm_StBezSachkonten
  1780 Stamm_StBezUst name=cmdStamm_StBezUst
  1781 Stamm_StBezVst name=cmdStamm_StBezVst
  1782 Stamm_SteuerTabUSt name=cmdStamm_SteuerTabUSt
  1783 Stamm_SteuerTabVSt name=cmdStamm_SteuerTabVSt
  1784 Stamm_UmsatzKto name=cmdStamm_UmsatzKto
  1785 Stamm_KundenGr name=cmdStamm_KundenGr
  1786 Stamm_LieferantenGr name=cmdStamm_LieferantenGr
  1787 Stamm_ZKD name=cmdStamm_ZKD
  1788 Stamm_Inkasso name=cmdStamm_Inkasso
  1789 Stamm_MahnStufen name=cmdStamm_MahnStufen
  1790 Stamm_BilanzTxt name=cmdStamm_BilanzTxt
  1791 Stamm_EditUStVor name=cmdStamm_EditUStVor
  1792 Stamm_Kunden name=cmdStamm_Kunden
  1793 Stamm_Lieferanten name=cmdStamm_Lieferanten
  1794 Stamm_PersKtoSA name=cmdStamm_PersKtoSA
  1795 Stamm_Sachkonten name=cmdStamm_Sachkonten
  1796 Stamm_Anlagen name=cmdStamm_Anlagen
  1797 Stamm_AnlageGr name=cmdStamm_AnlageGr
  1798 Stamm_AfATabelle name=cmdStamm_AfATabelle
  1799 Stamm_SAfATabellen name=cmdStamm_SAfATabellen
  1800 Stamm_Buchungstexte name=cmdStamm_Buchungstexte
  1801 Stamm_Gevo name=cmdStamm_Gevo
  1802 Stamm_Gevobaum name=cmdStamm_Gevobaum
  1803 Report_Buchungsprotokoll name=cmdReport_Buchungsprotokoll
  1804 Report_Buchungsjournal name=cmdReport_Buchungsjournal
  1805 Report_Kontenblaetter name=cmdReport_Kontenblaetter
  1806 Report_SaldenListe name=cmdReport_SaldenListe
  1807 Report_AnlagenListe name=cmdReport_AnlagenListe
  1808 Report_IFBListe name=cmdReport_IFBListe
  1809 Report_OPListe name=cmdReport_OPListe
  1810 Report_RechnungsJournal name=cmdReport_RechnungsJournal
  1811 Report_OPSteuerJournal name=cmdReport_OPSteuerJournal
  1812 Report_OPUmbuchJournal name=cmdReport_OPUmbuchJournal
  1813 Report_MahnungsListe name=cmdReport_MahnungsListe
  1814 Report_OPListe2 name=cmdReport_OPListe2
  1815 Report_UstVoranmeldung name=cmdReport_UstVoranmeldung
  1816 Report_EGMeldung name=cmdReport_EGMeldung
  1817 Report_ZahlungsJournal name=cmdReport_ZahlungsJournal
  1818 Report_Abschlusslisten name=cmdReport_Abschlusslisten
  1819 Report_PeriodenVergleich name=cmdReport_PeriodenVergleich
  1820 Report_Kontenzuordnung name=cmdReport_Kontenzuordnung
  1821 Extras_StartFormDesigner name=cmdExtras_StartFormDesigner
  1823 Extras_Saldovortrag name=cmdExtras_Saldovortrag
  1824 Extras_AbschlWizard2 name=cmdExtras_AbschlWizard2
  1825 Extras_AbschlWizard name=cmdExtras_AbschlWizard
  1826 Extras_PeriodenAbschluss name=cmdExtras_PeriodenAbschluss
  1827 Extras_BuchenAbgrenzung name=cmdExtras_BuchenAbgrenzung
  1828 Extras_BuchenPrivAnteil name=cmdExtras_BuchenPrivAnteil
  1829 Extras_ResetPrivAnteil name=cmdExtras_ResetPrivAnteil
  1830 IFBZuordnung name=cmdIFBZuordnung
  1831 Extras_DATEV name=cmdExtras_DATEV
  1832 Import name=cmdImport
  1833 Export name=cmdExport
  1834 Check name=cmdCheck
  1835 Extras_ChangeBuchdate name=cmdExtras_ChangeBuchdate
}
# module 12: BuchhaltDialog
commands module=12 {
  1770 QVX_EditBuchMemo name=cmdQVX_EditBuchMemo
  1771 QVX_EditBuchBrowser name=cmdQVX_EditBuchBrowser
  1772 QVX_EditShowOpAuskunft name=cmdQVX_EditShowOpAuskunft
  1773 QVX_EditShowKtoAuskunft name=cmdQVX_EditShowKtoAuskunft
  1838 ExpertMode name=cmdExpertMode
  1839 GevoMode name=cmdGevoMode
}

tasktree FIBU {
  group "Stammdaten" {
    group "Konstanten" {
      command "Firmenkonstanten" Stamm_Fkonst id=1775 module=11
      command "Buchhaltungskonstanten" Stamm_FibuKonst id=1776 module=11
    }
    group "Steuern" {
      command "Steuerbezeichnungen Kunden" Stamm_StBezKunden id=1777 module=11
      command "Steuerbezeichnungen Lieferanten" Stamm_StBezLieferanten id=1778 module=11
      command "Steuerbezeichnungen Sachkonten" Stamm_StBezSachkonten id=1779 module=11
      command "Bezeichnungen Umsatzsteuer" Stamm_StBezUst id=1780 module=11
      command "Bezeichnungen Vorsteuer" Stamm_StBezVst id=1781 module=11
      command "Steuertabelle Umsatzsteuer" Stamm_SteuerTabUSt id=1782 module=11
      command "Steuertabelle Vorsteuer" Stamm_SteuerTabVSt id=1783 module=11
      command "Umsatzsteuer-Voranmeldung bearbeiten" Stamm_EditUStVor id=1791 module=11
    }
    group "Personenkonten" {
      command "Kunden" Stamm_Kunden id=1792 module=11
      command "Lieferanten" Stamm_Lieferanten id=1793 module=11
      command "Personenkonten schnell ändern" Stamm_PersKtoSA id=1794 module=11
      command "Kundengruppen" Stamm_KundenGr id=1785 module=11
      command "Lieferantengruppen" Stamm_LieferantenGr id=1786 module=11
    }
    group "Sachkonten" {
      command "Sachkonten" Stamm_Sachkonten id=1795 module=11
      command "Umsatzkonten" Stamm_UmsatzKto id=1784 module=11
      command "Bilanztexte" Stamm_BilanzTxt id=1790 module=11
    }
    group "Anlagen" {
      command "Anlagen" Stamm_Anlagen id=1796 module=11
      command "Anlagegruppen" Stamm_AnlageGr id=1797 module=11
      command "AfA-Tabelle" Stamm_AfATabelle id=1798 module=11
      command "Sonder-AfA-Tabellen" Stamm_SAfATabellen id=1799 module=11
    }
    group "Buchungen" {
      command "Buchungstexte" Stamm_Buchungstexte id=1800 module=11
      command "Geschäftsvorfälle" Stamm_Gevo id=1801 module=11
      command "Geschäftsvorfallbaum" Stamm_Gevobaum id=1802 module=11
      command "Zahlungskonditionen" Stamm_ZKD id=1787 module=11
      command "Inkassoverfahren" Stamm_Inkasso id=1788 module=11
      command "Mahnstufen" Stamm_MahnStufen id=1789 module=11
    }
  }
  group "Report" {
    group "Journale" {
      command "Buchungsprotokoll" Report_Buchungsprotokoll id=1803 module=11
      command "Buchungsjournal" Report_Buchungsjournal id=1804 module=11
      command "Rechnungsjournal" Report_RechnungsJournal id=1810 module=11
      command "Zahlungsjournal" Report_ZahlungsJournal id=1817 module=11
    }
    group "Konten" {
      command "Kontenblätter" Report_Kontenblaetter id=1805 module=11
      command "Saldenliste" Report_SaldenListe id=1806 module=11
      command "Periodenvergleich" Report_PeriodenVergleich id=1819 module=11
      command "Kontenzuordnung" Report_Kontenzuordnung id=1820 module=11
    }
    group "Offene Posten" {
      command "Offene-Posten-Liste" Report_OPListe id=1809 module=11
      command "Offene Posten nach Fälligkeit" Report_OPListe2 id=1814 module=11
      command "OP-Steuerjournal" Report_OPSteuerJournal id=1811 module=11
      command "OP-Umbuchungsjournal" Report_OPUmbuchJournal id=1812 module=11
      command "Mahnungsliste" Report_MahnungsListe id=1813 module=11
      command "Offene Akontorechnungen" Report_PrintAkonto id=1840 module=11
    }
    group "Steuer" {
      command "Umsatzsteuer-Voranmeldung" Report_UstVoranmeldung id=1815 module=11
      command "Zusammenfassende Meldung" Report_EGMeldung id=1816 module=11
    }
    command "Anlagenliste" Report_AnlagenListe id=1807 module=11
    command "IFB-Liste" Report_IFBListe id=1808 module=11
    command "Abschlusslisten" Report_Abschlusslisten id=1818 module=11
  }
  group "Extras" {
    command "Buchungsjahre" BrowseBuchJahr id=1841 module=11
    command "Saldovortrag" Extras_Saldovortrag id=1823 module=11
    command "Abschluss-Assistent" Extras_AbschlWizard id=1825 module=11
    command "Jahresabschluss-Assistent" Extras_AbschlWizard2 id=1824 module=11
    command "Periodenabschluss" Extras_PeriodenAbschluss id=1826 module=11
    command "Abgrenzungen buchen" Extras_BuchenAbgrenzung id=1827 module=11
    command "Privatanteile buchen" Extras_BuchenPrivAnteil id=1828 module=11
    command "Privatanteile zurücksetzen" Extras_ResetPrivAnteil id=1829 module=11
    command "IFB-Zuordnung" IFBZuordnung id=1830 module=11
    command "DATEV-Export" Extras_DATEV id=1831 module=11
    command "Salden neu aufbauen" ReBuildSalden id=1842 module=11
    command "Daten neu lesen" Extras_ReRead id=1843 module=11
    command "OP-Abgleich" Extras_OpAbgleich id=1844 module=11
    command "Belegdatum ändern" Extras_ChangeBuchdate id=1835 module=11
  }
  command "Buchungsmemo" QVX_EditBuchMemo id=1770 module=12
}
tasktree DUVEDA {
  group "Stammdaten" {
    group "Konstanten" {
      command "Firmenkonstanten" Stamm_Fkonst id=1775 module=11
      command "Buchhaltungskonstanten" Stamm_FibuKonst id=1776 module=11
    }
    group "Steuern" {
      command "Steuerbezeichnungen Kunden" Stamm_StBezKunden id=1777 module=11
      command "Steuerbezeichnungen Lieferanten" Stamm_StBezLieferanten id=1778 module=11
      command "Steuerbezeichnungen Sachkonten" Stamm_StBezSachkonten id=1779 module=11
      command "Bezeichnungen Umsatzsteuer" Stamm_StBezUst id=1780 module=11
      command "Bezeichnungen Vorsteuer" Stamm_StBezVst id=1781 module=11
      command "Steuertabelle Umsatzsteuer" Stamm_SteuerTabUSt id=1782 module=11
      command "Steuertabelle Vorsteuer" Stamm_SteuerTabVSt id=1783 module=11
      command "Umsatzsteuer-Voranmeldung bearbeiten" Stamm_EditUStVor id=1791 module=11
    }
    group "Personenkonten" {
      command "Kunden" Stamm_Kunden id=1792 module=11
      command "Lieferanten" Stamm_Lieferanten id=1793 module=11
      command "Personenkonten schnell ändern" Stamm_PersKtoSA id=1794 module=11
      command "Kundengruppen" Stamm_KundenGr id=1785 module=11
      command "Lieferantengruppen" Stamm_LieferantenGr id=1786 module=11
    }
    group "Sachkonten" {
      command "Sachkonten" Stamm_Sachkonten id=1795 module=11
      command "Umsatzkonten" Stamm_UmsatzKto id=1784 module=11
      command "Bilanztexte" Stamm_BilanzTxt id=1790 module=11
    }
    group "Anlagen" {
      command "Anlagen" Stamm_Anlagen id=1796 module=11
      command "Anlagegruppen" Stamm_AnlageGr id=1797 module=11
      command "AfA-Tabelle" Stamm_AfATabelle id=1798 module=11
      command "Sonder-AfA-Tabellen" Stamm_SAfATabellen id=1799 module=11
    }
    group "Buchungen" {
      command "Buchungstexte" Stamm_Buchungstexte id=1800 module=11
      command "Geschäftsvorfälle" Stamm_Gevo id=1801 module=11
      command "Geschäftsvorfallbaum" Stamm_Gevobaum id=1802 module=11
      command "Zahlungskonditionen" Stamm_ZKD id=1787 module=11
      command "Inkassoverfahren" Stamm_Inkasso id=1788 module=11
      command "Mahnstufen" Stamm_MahnStufen id=1789 module=11
    }
  }
  group "Report" {
    group "Journale" {
      command "Buchungsprotokoll" Report_Buchungsprotokoll id=1803 module=11
      command "Buchungsjournal" Report_Buchungsjournal id=1804 module=11
      command "Rechnungsjournal" Report_RechnungsJournal id=1810 module=11
      command "Zahlungsjournal" Report_ZahlungsJournal id=1817 module=11
    }
    group "Konten" {
      command "Kontenblätter" Report_Kontenblaetter id=1805 module=11
      command "Saldenliste" Report_SaldenListe id=1806 module=11
      command "Periodenvergleich" Report_PeriodenVergleich id=1819 module=11
      command "Kontenzuordnung" Report_Kontenzuordnung id=1820 module=11
    }
    group "Offene Posten" {
      command "Offene-Posten-Liste" Report_OPListe id=1809 module=11
      command "Offene Posten nach Fälligkeit" Report_OPListe2 id=1814 module=11
      command "OP-Steuerjournal" Report_OPSteuerJournal id=1811 module=11
      command "OP-Umbuchungsjournal" Report_OPUmbuchJournal id=1812 module=11
      command "Mahnungsliste" Report_MahnungsListe id=1813 module=11
      command "Offene Akontorechnungen" Report_PrintAkonto id=1840 module=11
    }
    group "Steuer" {
      command "Umsatzsteuer-Voranmeldung" Report_UstVoranmeldung id=1815 module=11
      command "Zusammenfassende Meldung" Report_EGMeldung id=1816 module=11
    }
    command "Anlagenliste" Report_AnlagenListe id=1807 module=11
    command "IFB-Liste" Report_IFBListe id=1808 module=11
    command "Abschlusslisten" Report_Abschlusslisten id=1818 module=11
  }
  group "Extras" {
    command "Buchungsmemo" QVX_EditBuchMemo id=1770 module=12
    command "Buchungsjahre" BrowseBuchJahr id=1841 module=11
    command "Saldovortrag" Extras_Saldovortrag id=1823 module=11
    command "Abschluss-Assistent" Extras_AbschlWizard id=1825 module=11
    command "Jahresabschluss-Assistent" Extras_AbschlWizard2 id=1824 module=11
    command "Periodenabschluss" Extras_PeriodenAbschluss id=1826 module=11
    command "Abgrenzungen buchen" Extras_BuchenAbgrenzung id=1827 module=11
    command "Privatanteile buchen" Extras_BuchenPrivAnteil id=1828 module=11
    command "Privatanteile zurücksetzen" Extras_ResetPrivAnteil id=1829 module=11
    command "IFB-Zuordnung" IFBZuordnung id=1830 module=11
    command "DATEV-Export" Extras_DATEV id=1831 module=11
    command "Salden neu aufbauen" ReBuildSalden id=1842 module=11
    command "Daten neu lesen" Extras_ReRead id=1843 module=11
    command "OP-Abgleich" Extras_OpAbgleich id=1844 module=11
    command "Belegdatum ändern" Extras_ChangeBuchdate id=1835 module=11
    command "Datenprüfung" Check id=1834 module=11
  }
}
tasktree VAROVUDUDA {
  group "Stammdaten" {
    group "Konstanten" {
      command "Firmenkonstanten" Stamm_Fkonst id=1775 module=11
      command "Buchhaltungskonstanten" Stamm_FibuKonst id=1776 module=11
    }
    group "Steuern" {
      command "Steuerbezeichnungen Kunden" Stamm_StBezKunden id=1777 module=11
      command "Steuerbezeichnungen Lieferanten" Stamm_StBezLieferanten id=1778 module=11
      command "Steuerbezeichnungen Sachkonten" Stamm_StBezSachkonten id=1779 module=11
      command "Steuertabelle Umsatzsteuer" Stamm_SteuerTabUSt id=1782 module=11
      command "Steuertabelle Vorsteuer" Stamm_SteuerTabVSt id=1783 module=11
    }
    group "Personenkonten" {
      command "Kunden" Stamm_Kunden id=1792 module=11
      command "Lieferanten" Stamm_Lieferanten id=1793 module=11
      command "Personenkonten schnell ändern" Stamm_PersKtoSA id=1794 module=11
    }
    group "Sachkonten" {
      command "Sachkonten" Stamm_Sachkonten id=1795 module=11
      command "Bilanztexte" Stamm_BilanzTxt id=1790 module=11
    }
    group "Buchungen" {
      command "Buchungstexte" Stamm_Buchungstexte id=1800 module=11
      command "Geschäftsvorfälle" Stamm_Gevo id=1801 module=11
      command "Zahlungskonditionen" Stamm_ZKD id=1787 module=11
    }
  }
  group "Report" {
    group "Journale" {
      command "Buchungsprotokoll" Report_Buchungsprotokoll id=1803 module=11
      command "Buchungsjournal" Report_Buchungsjournal id=1804 module=11
      command "Rechnungsjournal" Report_RechnungsJournal id=1810 module=11
    }
    group "Konten" {
      command "Kontenblätter" Report_Kontenblaetter id=1805 module=11
      command "Saldenliste" Report_SaldenListe id=1806 module=11
      command "Periodenvergleich" Report_PeriodenVergleich id=1819 module=11
    }
    command "Offene-Posten-Liste" Report_OPListe id=1809 module=11
    command "Mahnungsliste" Report_MahnungsListe id=1813 module=11
    command "Umsatzsteuer-Voranmeldung" Report_UstVoranmeldung id=1815 module=11
  }
  group "Extras" {
    command "Buchungsmemo" QVX_EditBuchMemo id=1770 module=12
    command "Buchungsjahre" BrowseBuchJahr id=1841 module=11
    command "Saldovortrag" Extras_Saldovortrag id=1823 module=11
    command "Periodenabschluss" Extras_PeriodenAbschluss id=1826 module=11
    command "Salden neu aufbauen" ReBuildSalden id=1842 module=11
    command "Belegdatum ändern" Extras_ChangeBuchdate id=1835 module=11
  }
}
tasktree NORDSTART {
  group "Report" {
    group "Journale" {
      command "Buchungsjournal" Report_Buchungsjournal id=1804 module=11
    }
    command "Saldenliste" Report_SaldenListe id=1806 module=11
    command "Kontenblätter" Report_Kontenblaetter id=1805 module=11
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
