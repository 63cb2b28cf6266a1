# Zudi: the application definition (fixed strings, menu, accelerators, toolbar,
# command map and task trees) that the host reads to build the window and route commands.

strings {
  20 "Bestellwesen"
  21 "Kontora Bestellwesen"
  22 "5.00.40"
  23 "Kontora, Software für Buchhaltung und Auftragsbearbeitung"
  90 Zudi
  91 "INIDATEI.INI"
  92 "KtrWin.chm"
  93 "#32512"
  96 "MainToolbar"
  97 "$[170]$[70]$[70]$[20]$D$T"
  98 "MainMenu"
  99 "C"
  1930 "Legt ein neues Dokument an: Preisanfrage"
  1931 "Bestellung aus Preisanfrage"
  1932 "Legt ein neues Dokument an: Bestellung"
  1933 "Auftrag"
  1934 "Legt ein neues Dokument an: Lagerzugang"
  1935 "Lagerzugang"
  1936 "Legt ein neues Dokument an: Inventur"
  1937 "Bestellung"
  1938 "Inventurseite"
  1939 "Speichern"
  1940 "Infodruck"
  1941 "Drucken"
  1942 "Löschen"
  1943 "Ausschneiden"
  1944 "Kopieren"
  1945 "Einfügen"
  1946 "Zeilen löschen"
  1947 "Alles markieren"
  1948 "Zeile einfügen"
  1949 "Kopfdaten"
  1950 "Notiz"
  1951 "Langtext"
  1952 "Positionsdetails"
  1953 "Durchrechnen"
  1954 "Neu numerieren"
  1955 "Stammdaten bearbeiten: Firmenkonstanten"
  1956 "Stammdaten bearbeiten: Auftragskonstanten"
  1957 "Stammdaten bearbeiten: Lieferantengruppen"
  1958 "Stammdaten bearbeiten: Erlösgruppen"
  1959 "Stammdaten bearbeiten: Preisgruppen"
  1960 "Stammdaten bearbeiten: Versandarten"
  1961 "Stammdaten bearbeiten: Lagerorte"
  1962 "Stammdaten bearbeiten: Inkassoverfahren"
  1963 "Stammdaten bearbeiten: Zahlungskonditionen"
  1964 "Stammdaten bearbeiten: Anreden"
  1965 "Stammdaten bearbeiten: Zu-Händen-Texte"
  1966 "Stammdaten bearbeiten: Lieferanten"
  1967 "Stammdaten bearbeiten: Personenkonten schnell ändern"
  1968 "Stammdaten bearbeiten: Textbausteine"
  1969 "Stammdaten bearbeiten: Artikel"
  1970 "Stammdaten bearbeiten: Artikelsuchbaum"
  1971 "Stammdaten bearbeiten: Artikel schnell ändern"
  1972 "Stammdaten bearbeiten: Artikel löschen"
  1973 "Stammdaten bearbeiten: Preislisten"
  1974 "Stammdaten bearbeiten: Rabattstaffeln"
  1975 "Stammdaten bearbeiten: Artikel (Liste)"
  1976 "Stammdaten bearbeiten: NE-Metallkurse"
  1977 "Stammdaten bearbeiten: Formeln"
  1978 "Auswertung drucken: Wareneingangsbuch"
  1979 "Auswertung drucken: Lagerbewegungen"
  1980 "Auswertung drucken: Lagerbestand"
  1981 "Auswertung drucken: Bestellbestand"
  1982 "Auswertung drucken: Bestellungen"
  1983 "Auswertung drucken: Bestellvorschlag"
  1984 "Auswertung drucken: Lieferantenumsatz"
  1985 "Auswertung drucken: Artikel je Lieferant"
  1986 "Formulardesigner"
  1987 "Stammdaten bearbeiten: Schnellauskunft"
  1988 "Inventur"
  1989 "Bestellvorschlag"
  1990 "Stücklistenmontage"
  1991 "Lagerbewegungen löschen"
  1992 "Bestellungen prüfen"
  1993 "Legt ein neues Dokument an: Neu"
  1994 "Öffnen"
  1995 "Drucken"
  1996 "Infodruck"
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
  20200 Zudi
  20201 "DefaultBestDocTyp"
}

menu MAINMENU {
  popup "&Datei" {
    popup "&Neu" {
      item 1930 "&Preisanfrage"
      item 1932 "&Bestellung"
      item 1934 "&Lagerzugang"
      item 1936 "&Inventur"
    }
    popup "Ö&ffnen" {
      item 1931 "&Bestellung aus Preisanfrage..."
      item 1933 "&Auftrag"
      item 1935 "&Lagerzugang..."
      item 1937 "&Bestellung...\tStrg+O"
      item 1938 "&Inventurseite..."
      item 1989 "&Bestellvorschlag..."
    }
    item 1939 "&Speichern\tStrg+S"
    popup "&Drucken" {
      item 1940 "&Infodruck..."
      item 1941 "&Drucken...\tStrg+P"
    }
    item 1942 "&Löschen..."
    separator
    item 111 "S&chließen" name=cmdArbeitsbereichSchliessen
    item 112 "&Arbeitsbereich speichern" name=cmdArbeitsbereichSpeichern
  }
  popup "&Bearbeiten" {
    item 1943 "&Ausschneiden\tStrg+X"
    item 1944 "&Kopieren\tStrg+C"
    item 1945 "&Einfügen\tStrg+V"
    item 1946 "&Zeilen löschen\tStrg+Entf"
    item 1947 "&Alles markieren\tStrg+A"
    item 1948 "&Zeile einfügen\tStrg+B"
    item 1949 "&Kopfdaten...\tF6"
    item 1950 "&Notiz...\tF9"
    item 1951 "&Langtext...\tF3"
    item 1952 "&Positionsdetails..."
    item 1953 "&Durchrechnen\tF8"
    item 1954 "&Neu numerieren"
  }
  popup "&Stammdaten" {
    item 1955 "&Firmenkonstanten..."
    item 1956 "&Auftragskonstanten..."
    popup "&Gruppen" {
      item 1957 "&Lieferantengruppen..."
      item 1958 "&Erlösgruppen..."
      item 1959 "&Preisgruppen..."
    }
    popup "&Codetabellen" {
      item 1960 "&Versandarten..."
      item 1961 "&Lagerorte..."
      item 1962 "&Inkassoverfahren..."
      item 1963 "&Zahlungskonditionen..."
      item 1964 "&Anreden..."
      item 1965 "&Zu-Händen-Texte..."
    }
    item 1966 "&Lieferanten..."
    item 1967 "&Personenkonten schnell ändern..."
    item 1968 "&Textbausteine..."
    item 1969 "&Artikel..."
    item 1970 "&Artikelsuchbaum..."
    item 1971 "&Artikel schnell ändern..."
    item 1972 "&Artikel löschen..."
    item 1973 "&Preislisten..."
    item 1974 "&Rabattstaffeln..."
    item 1975 "&Artikel (Liste)..."
    item 1976 "&NE-Metallkurse..."
    item 1977 "&Formeln..."
    item 1987 "&Schnellauskunft..."
  }
  popup "&Report" {
    item 1978 "&Wareneingangsbuch..."
    item 1979 "&Lagerbewegungen..."
    item 1980 "&Lagerbestand..."
    item 1981 "&Bestellbestand..."
    item 1982 "&Bestellungen..."
    item 1983 "&Bestellvorschlag..."
    item 1984 "&Lieferantenumsatz..."
    item 1985 "&Artikel je Lieferant..."
  }
  popup "E&xtras" {
    item 1986 "&Formulardesigner..."
    item 1988 "&Inventur..."
    item 1990 "&Stücklistenmontage..."
    item 1991 "&Lagerbewegungen löschen..."
    item 1992 "&Bestellungen prüfen..."
  }
}

accelerators MAINMENU {
  key Ctrl+O 1937
  key Ctrl+S 1939
  key Ctrl+P 1941
  key Ctrl+X 1943
  key Ctrl+C 1944
  key Ctrl+V 1945
  key Ctrl+Delete 1946
  key Ctrl+A 1947
  key Ctrl+B 1948
  key F6 1949
  key F9 1950
  key F3 1951
  key F8 1953
}

toolbar MAINTOOLBAR {
  button 1993 help=1993 "$A$I9[58,59,60]Neu_"
  button 1994 help=1994 "$A$I9[1,2]Öffnen_"
  button 1939 help=1939 "$A$I9[67,68,69]Speichern_"
  separator 1
  button 1995 help=1995 "$A$I9[37,38,39]Drucken_"
  button 1996 help=1996 "$A$I9[37,38,39]Infodruck_"
  separator 2
  button 1950 help=1950 "$A$I9[85,86]Notiz_"
}

# module 12: BestellMain
commands module=12 {
  1955 Stamm_Fkonst name=cmdStamm_Fkonst
  1956 Stamm_ABFKonst name=cmdStamm_ABFKonst
  1957 Stamm_LieferantenGr name=cmdStamm_LieferantenGr
  1958 Stamm_ErloesGr name=cmdStamm_ErloesGr
  1959 Stamm_PreisGr name=cmdStamm_PreisGr
  1960 Stamm_Versandart name=cmdStamm_Versandart
  1961 Stamm_Lagerorte name=cmdStamm_Lagerorte
  1962 Stamm_Inkasso name=cmdStamm_Inkasso
  1963 Stamm_ZKD name=cmdStamm_ZKD
  1964 Stamm_Anrede name=cmdStamm_Anrede
  1965 Stamm_ZuHaenden name=cmdStamm_ZuHaenden
  1966 Stamm_Lieferanten name=cmdStamm_Lieferanten
  1967 Stamm_PersKtoSA name=cmdStamm_PersKtoSA
  1968 Stamm_Tbs name=cmdStamm_Tbs
  1969 Stamm_Artikel name=cmdStamm_Artikel
  1970 Stamm_ArtSuchbaum name=cmdStamm_ArtSuchbaum
  1971 Stamm_ArtAendern name=cmdStamm_ArtAendern
  1972 Stamm_ArtLoeschen name=cmdStamm_ArtLoeschen
  1973 Stamm_Preislisten name=cmdStamm_Preislisten
  1974 Stamm_RabattStaffeln name=cmdStamm_RabattStaffeln
  1975 Stamm_Artikel2 name=cmdStamm_Artikel2
  1976 Stamm_NeMetalle name=cmdStamm_NeMetalle
  1977 Stamm_Formeln name=cmdStamm_Formeln
  1986 Extras_StartFormDesigner name=cmdExtras_StartFormDesigner
  1987 Stamm_Schnellauskunft name=cmdStamm_Schnellauskunft
  1990 Extras_Montage name=cmdExtras_Montage
}
# module 13: BestellDialog
commands module=13 {
  1930 DateiNeu_Preisanfrage name=cmdDateiNeu_Preisanfrage
  1931 DateiLaden_BestAusPreisAnfrage name=cmdDateiLaden_BestAusPreisAnfrage
  1932 DateiNeu_Bestellung name=cmdDateiNeu_Bestellung
  1933 DateiLaden_Auftrag name=cmdDateiLaden_Auftrag
  1934 DateiNeu_Lagerzugang name=cmdDateiNeu_Lagerzugang
  1935 DateiLaden_Lager name=cmdDateiLaden_Lager
  1936 DateiNeu_Inventur name=cmdDateiNeu_Inventur
  1937 DateiLaden_Best name=cmdDateiLaden_Best
  1938 DateiLaden_InvSeite name=cmdDateiLaden_InvSeite
  1939 DateiSpeichern name=cmdDateiSpeichern
  1940 DateiDrucken_Info name=cmdDateiDrucken_Info
  1941 DateiDrucken_Richtig name=cmdDateiDrucken_Richtig
  1942 DateiLoeschen name=cmdDateiLoeschen
  1943 Clipboard_Cut name=cmdClipboard_Cut
  1944 Clipboard_Copy name=cmdClipboard_Copy
  1945 Clipboard_Paste name=cmdClipboard_Paste
  1946 BearbeitenLoeschen name=cmdBearbeitenLoeschen
  1947 BearbeitenAllesMarkieren name=cmdBearbeitenAllesMarkieren
  1948 BearbeitenEinfuegen name=cmdBearbeitenEinfuegen
  1949 BearbeitenKopfdaten name=cmdBearbeitenKopfdaten
  1950 BearbeitenNotiz name=cmdBearbeitenNotiz
  1951 BearbeitenText name=cmdBearbeitenText
  1952 BearbeitenDetails name=cmdBearbeitenDetails
  1953 BearbeitenDurchrechnen name=cmdBearbeitenDurchrechnen
  1954 BearbeitenNumerieren name=cmdBearbeitenNumerieren
  1988 InventurMainDlg name=cmdInventurMainDlg
  1989 DateiLaden_Bestellvorschlag name=cmdDateiLaden_Bestellvorschlag
  1991 DeleteBew name=cmdDeleteBew
  1992 CheckBest name=cmdCheckBest
  1993 DateiNeu name=cmdDateiNeu
  1994 DateiLaden name=cmdDateiLaden
  1995 DateiDrucken_RichtigTb name=cmdDateiDrucken_RichtigTb
  1996 DateiDrucken_InfoTb name=cmdDateiDrucken_InfoTb
}
# module 14: BestellReport
commands module=14 {
  1978 WEBuch name=cmdWEBuch
  1979 PrintLagerbewegung name=cmdPrintLagerbewegung
  1980 Lagerbestand name=cmdLagerbestand
  1981 Bestellbestand name=cmdBestellbestand
  1982 Bestellungen name=cmdBestellungen
  1983 Bestellvorschlag name=cmdBestellvorschlag
  1984 LiefUmsatz name=cmdLiefUmsatz
  1985 LiefArtikel name=cmdLiefArtikel
}

tasktree BEST {
  group "Stammdaten" {
    command "Firmenkonstanten" Stamm_Fkonst id=1955 module=12
    command "Auftragskonstanten" Stamm_ABFKonst id=1956 module=12
    command "Lieferanten" Stamm_Lieferanten id=1966 module=12
    command "Personenkonten schnell ändern" Stamm_PersKtoSA id=1967 module=12
    command "Artikel" Stamm_Artikel id=1969 module=12
    command "Artikelsuchbaum" Stamm_ArtSuchbaum id=1970 module=12
    command "Artikel schnell ändern" Stamm_ArtAendern id=1971 module=12
    command "Preislisten" Stamm_Preislisten id=1973 module=12
    command "Rabattstaffeln" Stamm_RabattStaffeln id=1974 module=12
    command "Textbausteine" Stamm_Tbs id=1968 module=12
  }
  group "Report" {
    command "Wareneingangsbuch" WEBuch id=1978 module=14
    command "Lagerbewegungen" PrintLagerbewegung id=1979 module=14
    command "Lagerbestand" Lagerbestand id=1980 module=14
    command "Bestellbestand" Bestellbestand id=1981 module=14
    command "Bestellungen" Bestellungen id=1982 module=14
    command "Bestellvorschlag" Bestellvorschlag id=1983 module=14
    command "Lieferantenumsatz" LiefUmsatz id=1984 module=14
    command "Artikel je Lieferant" LiefArtikel id=1985 module=14
  }
  group "Extras" {
    command "Formulardesigner" Extras_StartFormDesigner id=1986 module=12
    command "Stücklistenmontage" Extras_Montage id=1990 module=12
    command "Inventur" InventurMainDlg id=1988 module=13
  }
  command "Preisanfrage" DateiNeu_Preisanfrage id=1930 module=13
  command "Bestellung aus Preisanfrage" DateiLaden_BestAusPreisAnfrage id=1931 module=13
  command "Bestellung" DateiNeu_Bestellung id=1932 module=13
  command "Bestellung aus Auftrag" DateiLaden_Auftrag id=1933 module=13
  command "Wareneingang" DateiNeu_Lagerzugang id=1934 module=13
  command "Wareneingang aus Bestellung" DateiLaden_Lager id=1935 module=13
  command "Inventur" DateiNeu_Inventur id=1936 module=13
  command "Vorgang öffnen" DateiLaden_Best id=1937 module=13
  command "Inventurseite" DateiLaden_InvSeite id=1938 module=13
  command "Bestellvorschlag" DateiLaden_Bestellvorschlag id=1989 module=13
  command "Lagerbewegungen löschen" DeleteBew id=1991 module=13
}
tasktree BEST_NV {
  group "Stammdaten" {
    command "Firmenkonstanten" Stamm_Fkonst id=1955 module=12
    command "Auftragskonstanten" Stamm_ABFKonst id=1956 module=12
    command "Lieferanten" Stamm_Lieferanten id=1966 module=12
    command "Artikel" Stamm_Artikel id=1969 module=12
    command "Textbausteine" Stamm_Tbs id=1968 module=12
  }
  group "Report" {
    command "Wareneingangsbuch" WEBuch id=1978 module=14
    command "Lagerbestand" Lagerbestand id=1980 module=14
    command "Bestellbestand" Bestellbestand id=1981 module=14
    command "Bestellungen" Bestellungen id=1982 module=14
    command "Bestellvorschlag" Bestellvorschlag id=1983 module=14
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
