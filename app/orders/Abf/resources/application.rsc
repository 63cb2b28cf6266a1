# Abf: the application definition (fixed strings, menu, accelerators, toolbar,
# command map and task trees) that the host reads to build the window and route commands.

strings {
  20 "Auftragsbearbeitung"
  21 "Kontora Auftragsbearbeitung"
  22 "5.00.40"
  23 "Kontora, Software für Buchhaltung und Auftragsbearbeitung"
  90 Abf
  91 "INIDATEI.INI"
  92 "KtrWin.chm"
  93 "#32512"
  96 "MainToolbar"
  # The fourth pane shows the article's stock ("Lagerbestand: …" or
  # "(ohne Lagerführung)"): 100 dialog units, so that it fits the desktop font.
  97 "$[170]$[70]$[70]$[100]$[20]$D$T"
  98 "MainMenu"
  99 "C"
  111 "Arbeitsbereich schließen"
  2135 "Legt ein neues Dokument an: Angebot"
  2136 "Legt ein neues Dokument an: Auftrag"
  2137 "Legt ein neues Dokument an: Nachtrag"
  2138 "Legt ein neues Dokument an: Lieferschein"
  2139 "Legt ein neues Dokument an: Rechnung"
  2140 "Legt ein neues Dokument an: Barrechnung"
  2141 "Legt ein neues Dokument an: Akontorechnung"
  2142 "Legt ein neues Dokument an: Akontorechnung zum Projekt"
  2143 "Legt ein neues Dokument an: Akontorechnung zum Auftrag"
  2144 "Legt ein neues Dokument an: Schlussrechnung"
  2145 "Legt ein neues Dokument an: Schlussrechnung zum Projekt"
  2146 "Legt ein neues Dokument an: Schlussrechnung zum Auftrag"
  2147 "Legt ein neues Dokument an: Proformarechnung"
  2148 "Legt ein neues Dokument an: Gutschrift"
  2149 "Legt ein neues Dokument an: Stornorechnung"
  2150 "Erzeugt ein Dokument aus einem anderen: Angebot"
  2151 "Erzeugt ein Dokument aus einem anderen: Auftrag"
  2152 "Erzeugt ein Dokument aus einem anderen: Lieferschein"
  2153 "Öffnen"
  2154 "Speichern"
  2155 "Infodruck"
  2156 "Drucken"
  2157 "In den Druckstapel"
  2158 "Lieferschein drucken"
  2159 "Überweisungsträger"
  2160 "Einzahlungsschein"
  2161 "Materialliste"
  2162 "Zeitliste"
  2163 "Löschen"
  2164 "Leitet aus dem Dokument ab: Auftrag"
  2165 "Leitet aus dem Dokument ab: Lieferschein"
  2166 "Leitet aus dem Dokument ab: Rechnung aus Lieferscheinen"
  2167 "Leitet aus dem Dokument ab: Rechnung"
  2168 "Leitet aus dem Dokument ab: Akontorechnung"
  2169 "Leitet aus dem Dokument ab: Schlussrechnung"
  2170 "Leitet aus dem Dokument ab: Gutschrift"
  2171 "Leitet aus dem Dokument ab: Stornorechnung"
  2172 "Ausschneiden"
  2173 "Kopieren"
  2174 "Einfügen"
  2175 "Zeilen löschen"
  2176 "Alles markieren"
  2177 "Zeile einfügen"
  2178 "Alternativ-/Normalposition"
  2179 "Stückliste auflösen"
  2180 "Kopfdaten"
  2181 "Notiz"
  2182 "Kopftext"
  2183 "Fußtext"
  2184 "Langtext"
  2185 "Dimensionstext"
  2186 "Positionsdetails"
  2187 "Aktualisieren"
  2188 "Durchrechnen"
  2189 "Neu numerieren"
  2190 "Stammdaten bearbeiten: Firmenkonstanten"
  2191 "Stammdaten bearbeiten: Auftragskonstanten"
  2192 "Stammdaten bearbeiten: Steuerbezeichnungen Kunden"
  2193 "Stammdaten bearbeiten: Steuerbezeichnungen Artikel"
  2194 "Stammdaten bearbeiten: Bezeichnungen Umsatzsteuer"
  2195 "Stammdaten bearbeiten: Steuertabelle Umsatzsteuer"
  2196 "Stammdaten bearbeiten: Kundengruppen"
  2197 "Stammdaten bearbeiten: Lieferantengruppen"
  2198 "Stammdaten bearbeiten: Erlösgruppen"
  2199 "Stammdaten bearbeiten: Preisgruppen"
  2200 "Stammdaten bearbeiten: Provisionsgruppen Artikel"
  2201 "Stammdaten bearbeiten: Provisionsgruppen Vertreter"
  2202 "Stammdaten bearbeiten: Versandarten"
  2203 "Stammdaten bearbeiten: Lagerorte"
  2204 "Stammdaten bearbeiten: Zahlungskonditionen"
  2205 "Stammdaten bearbeiten: Inkassoverfahren"
  2206 "Stammdaten bearbeiten: Anreden"
  2207 "Stammdaten bearbeiten: Zu-Händen-Texte"
  2208 "Stammdaten bearbeiten: Postleitzahlen"
  2209 "Stammdaten bearbeiten: Banken"
  2210 "Stammdaten bearbeiten: Kunden"
  2211 "Stammdaten bearbeiten: Lieferanten"
  2212 "Stammdaten bearbeiten: Personenkonten schnell ändern"
  2213 "Stammdaten bearbeiten: Mitarbeiter"
  2214 "Stammdaten bearbeiten: Adressen"
  2215 "Stammdaten bearbeiten: Hausbanken"
  2216 "Stammdaten bearbeiten: Textbausteine"
  2217 "Stammdaten bearbeiten: Artikel"
  2218 "Stammdaten bearbeiten: Artikelsuchbaum"
  2219 "Stammdaten bearbeiten: Artikel schnell ändern"
  2220 "Stammdaten bearbeiten: Artikel löschen"
  2221 "Stammdaten bearbeiten: Zuschläge"
  2222 "Stammdaten bearbeiten: Preislisten"
  2223 "Stammdaten bearbeiten: Rabattstaffeln"
  2224 "Stammdaten bearbeiten: Artikel (Liste)"
  2225 "Stammdaten bearbeiten: Projekte"
  2226 "Stammdaten bearbeiten: NE-Metallkurse"
  2227 "Stammdaten bearbeiten: Formeln"
  2228 "Auswertung drucken: Rechnungsausgangsbuch"
  2229 "Auswertung drucken: Auftragseingangsbuch"
  2230 "Auswertung drucken: Teilumsatzliste"
  2231 "Auswertung drucken: Projektübersicht"
  2232 "Auswertung drucken: Projektstatus"
  2233 "Auswertung drucken: Angebotsbestand"
  2234 "Auswertung drucken: Auftragsbestand"
  2235 "Auswertung drucken: Offene Aufträge"
  2236 "Auswertung drucken: Offene Akontorechnungen"
  2237 "Auswertung drucken: Kundenumsatzliste"
  2238 "Auswertung drucken: Kundenkartei"
  2239 "Auswertung drucken: Artikelumsatzliste"
  2240 "Auswertung drucken: Umsatzliste Artikelgruppen"
  2241 "Auswertung drucken: Artikelkartei"
  2242 "Auswertung drucken: Vertreterumsatzliste"
  2243 "Auswertung drucken: Provisionsliste"
  2244 "Formulardesigner"
  2245 "Stammdaten bearbeiten: Schnellauskunft"
  2246 "Sammelrechnung"
  2247 "Stapeldruck"
  2248 "Druckstapel bearbeiten"
  2249 "DATEV-Export"
  2250 "Webshop-Bestellungen abholen"
  2251 "Auftrag endgültig löschen"
  2252 "Alle erledigten Dokumente löschen"
  2253 "Dokumente prüfen"
  2254 "Erfassung mit Name 2"
  2255 "Erfassung mit Langtext"
  2256 "Erfassung mit Dimensionstext"
  2257 "Legt ein neues Dokument an: Neu"
  2258 "Drucken"
  2259 "Infodruck"
  2260 "ASCII-Import" name=cmdStamm_ASCIIImport2
  2261 "Online-Katalogangebot bearbeiten"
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
  20200 Abf
  20201 "KdUmsatzgedruckt"
  20202 "VertreterUmsatzgedruckt"
  20203 "ArtUmsatzgedruckt"
  20204 "DefaultABFDocTyp"
  20205 "DefaultABFDocStat"
}

menu MAINMENU {
  popup "&Datei" {
    popup "&Neu" {
      item 2135 "Angeb&ot"
      item 2136 "&Auftrag"
      item 2137 "&Nachtragsauftrag"
      item 2138 "&Lieferschein"
      item 2139 "&Rechnung+Lief."
      item 2140 "&Barrechnung"
      item 2141 "A&kontoforderung..."
      item 2142 "&Akontorechnung zum Projekt"
      item 2143 "&Akontorechnung zum Auftrag"
      item 2144 "&Schlußrechnung..."
      item 2145 "&Schlussrechnung zum Projekt"
      item 2146 "&Schlussrechnung zum Auftrag"
      item 2147 "&Proformarechnung"
      item 2148 "&Gutschrift"
      item 2149 "&Stornorechnung"
    }
    popup "&Erzeugen" {
      item 2150 "N&eu aus Angebot..."
      item 2151 "Ne&u aus Auftrag..."
      item 2152 "Neu aus L&ieferschein..."
    }
    item 2153 "Ö&ffnen...\tStrg+O"
    item 2154 "&Speichern\tStrg+S"
    popup "&Drucken" {
      item 2155 "&Infodruck..."
      item 2156 "&Endgültig...\tStrg+P"
      item 2157 "In Druck&stapel..."
      item 2158 "&Lieferschein..."
      item 2159 "Ü&berweisungsvordruck..."
      item 2160 "ESR-&Vordruck..."
      item 2161 "&Materialliste..."
      item 2162 "&Zeitliste..."
    }
    item 2163 "Lösc&hen"
    popup "&Weiterverarbeiten zu" {
      item 2164 "&Auftrag"
      item 2165 "&Lieferschein"
      item 2166 "&Rechnung+Lief."
      item 2167 "R&echnung"
      item 2168 "&Akontorechnung"
      item 2169 "&Schlussrechnung"
      item 2170 "&Gutschrift"
      item 2171 "&Stornorechnung"
    }
    separator
    item 111 "S&chließen" name=cmdArbeitsbereichSchliessen
    item 112 "&Arbeitsbereich speichern" name=cmdArbeitsbereichSpeichern
  }
  popup "&Bearbeiten" {
    item 2172 "&Ausschneiden\tStrg+X"
    item 2173 "&Kopieren\tStrg+C"
    item 2174 "&Einfügen\tStrg+V"
    item 2175 "&Zeilen löschen\tStrg+Entf"
    item 2176 "&Alles markieren\tStrg+A"
    item 2177 "&Zeile einfügen\tStrg+Einfg"
    item 2178 "Alternativ -> &Normalposition\tStrg+N"
    item 2179 "&Stückliste auflösen"
    item 2180 "&Kopfdaten...\tF6"
    popup "&Texte" {
      item 2181 "&Notiz...\tF9"
      item 2182 "&Kopftext...\tF7"
      item 2183 "&Fußtext...\tUmschalt+F7"
    }
    popup "L&ang- und Dimensionstext" {
      item 2184 "&Langtext...\tF3"
      item 2185 "&Dimensionstext...\tUmschalt+F3"
    }
    item 2186 "&Positionsdetails...\tF4"
    item 2187 "&Aktualisieren"
    item 2188 "&Durchrechnen\tF8"
    item 2189 "&Neu numerieren"
    popup "E&rfassung" {
      item 2254 "&Erfassung mit Name 2"
      item 2255 "&Erfassung mit Langtext"
      item 2256 "&Erfassung mit Dimensionstext"
    }
  }
  popup "&Stammdaten" {
    item 2190 "&Firmenkonstanten..."
    item 2191 "&Auftragskonstanten..."
    popup "S&teuern" {
      item 2192 "&Steuerbezeichnungen Kunden..."
      item 2193 "&Steuerbezeichnungen Artikel..."
      item 2194 "&Bezeichnungen Umsatzsteuer..."
      item 2195 "&Steuertabelle Umsatzsteuer..."
    }
    popup "&Gruppen" {
      item 2196 "&Kundengruppen..."
      item 2197 "&Lieferantengruppen..."
      item 2198 "&Erlösgruppen..."
      item 2199 "&Preisgruppen..."
      item 2200 "&Provisionsgruppen Artikel..."
      item 2201 "&Provisionsgruppen Vertreter..."
    }
    popup "&Codetabellen" {
      item 2202 "&Versandarten..."
      item 2203 "&Lagerorte..."
      item 2204 "&Zahlungskonditionen..."
      item 2205 "&Inkassoverfahren..."
      item 2206 "&Anreden..."
      item 2207 "&Zu-Händen-Texte..."
      item 2208 "&Postleitzahlen..."
      item 2209 "&Banken..."
    }
    item 2210 "&Kunden..."
    item 2211 "&Lieferanten..."
    item 2212 "&Personenkonten schnell ändern..."
    item 2213 "&Mitarbeiter..."
    item 2214 "&Adressen..."
    item 2215 "&Hausbanken..."
    item 2216 "&Textbausteine..."
    item 2217 "&Artikel..."
    item 2218 "&Artikelsuchbaum..."
    item 2219 "&Artikel schnell ändern..."
    item 2220 "&Artikel löschen..."
    item 2221 "&Zuschläge..."
    item 2222 "&Preislisten..."
    item 2223 "&Rabattstaffeln..."
    item 2224 "&Artikel (Liste)..."
    item 2225 "&Projekte..."
    item 2226 "&NE-Metallkurse..."
    item 2227 "&Formeln..."
    item 2245 "&Schnellauskunft..."
  }
  popup "&Report" {
    item 2228 "&Rechnungsausgangsbuch..."
    item 2229 "&Auftragseingangsbuch..."
    item 2230 "&Teilumsatzliste..."
    item 2231 "&Projektübersicht..."
    item 2232 "&Projektstatus..."
    item 2233 "&Angebotsbestand..."
    item 2234 "&Auftragsbestand..."
    item 2235 "&Offene Aufträge..."
    item 2236 "&Offene Akontorechnungen..."
    item 2237 "&Kundenumsatzliste..."
    item 2238 "&Kundenkartei..."
    item 2239 "&Artikelumsatzliste..."
    item 2240 "&Umsatzliste Artikelgruppen..."
    item 2241 "&Artikelkartei..."
    item 2242 "&Vertreterumsatzliste..."
    item 2243 "&Provisionsliste..."
  }
  popup "E&xtras" {
    item 2244 "&Formulardesigner..."
    item 2246 "&Sammelrechnung..."
    item 2247 "&Stapeldruck..."
    item 2248 "&Druckstapel bearbeiten..."
    item 2249 "DATE&V-Schnittstelle..."
    item 2250 "&Webshop-Bestellungen abholen..."
    item 2261 "&Online-Katalogangebot bearbeiten..."
    item 2251 "Ab&geschlossene Vorgänge entfernen..."
    item 2252 "&Bewegungsdaten löschen..."
    item 2253 "&Konsistenzprüfung"
  }
}

accelerators MAINMENU {
  key Ctrl+O 2153
  key Ctrl+S 2154
  key Ctrl+P 2156
  key Ctrl+X 2172
  key Ctrl+C 2173
  key Ctrl+V 2174
  key Ctrl+Delete 2175
  key Ctrl+A 2176
  key Ctrl+Insert 2177
  key Ctrl+N 2178
  key F6 2180
  key F9 2181
  key F7 2182
  key Shift+F7 2183
  key F3 2184
  key Shift+F3 2185
  key F4 2186
  key F8 2188
}

toolbar MAINTOOLBAR {
  button 2257 help=2257 "$A$I9[58,59,60]Neu_"
  button 2153 help=2153 "$A$I9[1,2]Öffnen_"
  button 2154 help=2154 "$A$I9[67,68,69]Speichern_"
  separator 1
  button 2258 help=2258 "$A$I9[37,38,39]Drucken_"
  button 2259 help=2259 "$A$I9[37,38,39]Infodruck_"
  separator 3
  button 2164 help=2164 "$A$I9[58,59,60]Auftrag_"
  button 2165 help=2165 "$A$I9[58,59,60]Lieferschein_"
  button 2166 help=2166 "$A$I9[58,59,60]Rechnung_"
  separator 4
  button 2181 help=2181 "$A$I9[85,86]Notiz_"
}

# module 12: AuftragMain
commands module=12 {
  2190 Stamm_Fkonst name=cmdStamm_Fkonst
  2191 Stamm_ABFKonst name=cmdStamm_ABFKonst
  2192 Stamm_StBezKunden name=cmdStamm_StBezKunden
  2193 Stamm_StBezArtikel name=cmdStamm_StBezArtikel
  2194 Stamm_StBezUSt name=cmdStamm_StBezUSt
  2195 Stamm_SteuerTabUSt name=cmdStamm_SteuerTabUSt
  2196 Stamm_KundenGr name=cmdStamm_KundenGr
  2197 Stamm_LieferantenGr name=cmdStamm_LieferantenGr
  2198 Stamm_ErloesGr name=cmdStamm_ErloesGr
  2199 Stamm_PreisGr name=cmdStamm_PreisGr
  2200 Stamm_ProvArtikel name=cmdStamm_ProvArtikel
  2201 Stamm_ProvMitarb name=cmdStamm_ProvMitarb
  2202 Stamm_Versandart name=cmdStamm_Versandart
  2203 Stamm_Lagerorte name=cmdStamm_Lagerorte
  2204 Stamm_ZKD name=cmdStamm_ZKD
  2205 Stamm_Inkasso name=cmdStamm_Inkasso
  2206 Stamm_Anrede name=cmdStamm_Anrede
  2207 Stamm_ZuHaenden name=cmdStamm_ZuHaenden
  2208 Stamm_Plz name=cmdStamm_Plz
  2209 Stamm_Bank name=cmdStamm_Bank
  2210 Stamm_Kunden name=cmdStamm_Kunden
  2211 Stamm_Lieferanten name=cmdStamm_Lieferanten
  2212 Stamm_PersKtoSA name=cmdStamm_PersKtoSA
  2213 Stamm_Mitarbeiter name=cmdStamm_Mitarbeiter
  2214 Stamm_Adressen name=cmdStamm_Adressen
  2215 Stamm_Hausbanken name=cmdStamm_Hausbanken
  2216 Stamm_Tbs name=cmdStamm_Tbs
  2217 Stamm_Artikel name=cmdStamm_Artikel
  2218 Stamm_ArtSuchbaum name=cmdStamm_ArtSuchbaum
  2219 Stamm_ArtAendern name=cmdStamm_ArtAendern
  2220 Stamm_ArtLoeschen name=cmdStamm_ArtLoeschen
  2221 Stamm_Zuschlaege name=cmdStamm_Zuschlaege
  2222 Stamm_Preislisten name=cmdStamm_Preislisten
  2223 Stamm_RabattStaffeln name=cmdStamm_RabattStaffeln
  2224 Stamm_Artikel2 name=cmdStamm_Artikel2
  2225 Stamm_Projekte name=cmdStamm_Projekte
  2226 Stamm_NeMetalle name=cmdStamm_NeMetalle
  2227 Stamm_Formeln name=cmdStamm_Formeln
  2231 Projekt_Uebersicht name=cmdProjekt_Uebersicht
  2232 Projekt_Status name=cmdProjekt_Status
  2236 DoPrintAkonto name=cmdDoPrintAkonto
  2244 Extras_StartFormDesigner name=cmdExtras_StartFormDesigner
  2245 Stamm_Schnellauskunft name=cmdStamm_Schnellauskunft
  2247 DoStapeldruck name=cmdDoStapeldruck
  2248 Extras_EditDruckstapel name=cmdExtras_EditDruckstapel
  2249 DoDATEVExport name=cmdDoDATEVExport
  2261 Extras_CatalogUpload name=cmdExtras_CatalogUpload
}
# module 13: AuftragDialog
commands module=13 {
  2135 DateiNeu_Angebot name=cmdDateiNeu_Angebot
  2136 DateiNeu_Auftrag name=cmdDateiNeu_Auftrag
  2137 DateiNeu_Nachtrag name=cmdDateiNeu_Nachtrag
  2138 DateiNeu_Lieferschein name=cmdDateiNeu_Lieferschein
  2139 DateiNeu_Rechnung name=cmdDateiNeu_Rechnung
  2140 DateiNeu_Barrechnung name=cmdDateiNeu_Barrechnung
  2141 DateiNeu_Aconto name=cmdDateiNeu_Aconto
  2142 DateiNeu_AcontoProjekt name=cmdDateiNeu_AcontoProjekt
  2143 DateiNeu_AcontoAuftrag name=cmdDateiNeu_AcontoAuftrag
  2144 DateiNeu_Schlussrechnung name=cmdDateiNeu_Schlussrechnung
  2145 DateiNeu_SchlussrechnungProjekt name=cmdDateiNeu_SchlussrechnungProjekt
  2146 DateiNeu_SchlussrechnungAuftrag name=cmdDateiNeu_SchlussrechnungAuftrag
  2147 DateiNeu_Proforma name=cmdDateiNeu_Proforma
  2148 DateiNeu_Gutschrift name=cmdDateiNeu_Gutschrift
  2149 DateiNeu_Storno name=cmdDateiNeu_Storno
  2150 DateiErzeugen_Angebot name=cmdDateiErzeugen_Angebot
  2151 DateiErzeugen_Auftrag name=cmdDateiErzeugen_Auftrag
  2152 DateiErzeugen_Lieferschein name=cmdDateiErzeugen_Lieferschein
  2153 DateiLaden name=cmdDateiLaden
  2154 DateiSpeichern name=cmdDateiSpeichern
  2155 DateiDrucken_Info name=cmdDateiDrucken_Info
  2156 DateiDrucken_Richtig name=cmdDateiDrucken_Richtig
  2157 DateiDrucken_Stapel name=cmdDateiDrucken_Stapel
  2158 DateiDrucken_LS name=cmdDateiDrucken_LS
  2159 DateiDrucken_Uebw name=cmdDateiDrucken_Uebw
  2160 DateiDrucken_ESR name=cmdDateiDrucken_ESR
  2161 DateiDrucken_MatList name=cmdDateiDrucken_MatList
  2162 DateiDrucken_ZeitList name=cmdDateiDrucken_ZeitList
  2163 DateiLoeschen name=cmdDateiLoeschen
  2164 DateiAbleiten_Auftrag name=cmdDateiAbleiten_Auftrag
  2165 DateiAbleiten_Lieferschein name=cmdDateiAbleiten_Lieferschein
  2166 DateiAbleiten_RechnungLS name=cmdDateiAbleiten_RechnungLS
  2167 DateiAbleiten_Rechnung name=cmdDateiAbleiten_Rechnung
  2168 DateiAbleiten_Aconto name=cmdDateiAbleiten_Aconto
  2169 DateiAbleiten_Schlussrechnung name=cmdDateiAbleiten_Schlussrechnung
  2170 DateiAbleiten_Gutschrift name=cmdDateiAbleiten_Gutschrift
  2171 DateiAbleiten_Storno name=cmdDateiAbleiten_Storno
  2172 Clipboard_Cut name=cmdClipboard_Cut
  2173 Clipboard_Copy name=cmdClipboard_Copy
  2174 Clipboard_Paste name=cmdClipboard_Paste
  2175 BearbeitenLoeschen name=cmdBearbeitenLoeschen
  2176 BearbeitenAllesMarkieren name=cmdBearbeitenAllesMarkieren
  2177 BearbeitenEinfuegen name=cmdBearbeitenEinfuegen
  2178 BearbeitenAltNormPos name=cmdBearbeitenAltNormPos
  2179 StueckListeAufloesen name=cmdStueckListeAufloesen
  2180 BearbeitenKopfdaten name=cmdBearbeitenKopfdaten
  2181 BearbeitenKopfText_Notiz name=cmdBearbeitenKopfText_Notiz
  2182 BearbeitenKopfText_Kopf name=cmdBearbeitenKopfText_Kopf
  2183 BearbeitenKopfText_Fuss name=cmdBearbeitenKopfText_Fuss
  2184 BearbeitenText_Lang name=cmdBearbeitenText_Lang
  2185 BearbeitenText_Dim name=cmdBearbeitenText_Dim
  2186 BearbeitenDetail name=cmdBearbeitenDetail
  2187 BearbeitenAktualisieren name=cmdBearbeitenAktualisieren
  2188 BearbeitenDurchrechnen name=cmdBearbeitenDurchrechnen
  2189 BearbeitenNumerieren name=cmdBearbeitenNumerieren
  2246 DoSammelrechnung name=cmdDoSammelrechnung
  2250 OrderDownload name=cmdOrderDownload
  2251 Delete_Auftrag name=cmdDelete_Auftrag
  2252 Delete_All name=cmdDelete_All
  2253 CheckAbf name=cmdCheckAbf
  2254 ErfOpt_Name2 name=cmdErfOpt_Name2
  2255 ErfOpt_Langtext name=cmdErfOpt_Langtext
  2256 ErfOpt_Dimtext name=cmdErfOpt_Dimtext
  2257 DateiNeu name=cmdDateiNeu
  2258 DateiDrucken_RichtigTb name=cmdDateiDrucken_RichtigTb
  2259 DateiDrucken_InfoTb name=cmdDateiDrucken_InfoTb
}
# module 14: AuftragReport
commands module=14 {
  2228 RABuch name=cmdRABuch
  2229 Auftragseingangsbuch name=cmdAuftragseingangsbuch
  2230 TUListe name=cmdTUListe
  2233 AngebotsBestand name=cmdAngebotsBestand
  2234 AuftragsBestand name=cmdAuftragsBestand
  2235 OffeneAuftraege name=cmdOffeneAuftraege
  2237 KundenUmsatzListe name=cmdKundenUmsatzListe
  2238 KundenKartei name=cmdKundenKartei
  2239 ArtikelUmsatzListe name=cmdArtikelUmsatzListe
  2240 AGRUmsatzliste name=cmdAGRUmsatzliste
  2241 ArtikelKartei name=cmdArtikelKartei
  2242 VertreterUmsatzListe name=cmdVertreterUmsatzListe
  2243 Provisionsliste name=cmdProvisionsliste
}

tasktree ABF {
  group "Stammdaten" {
    command "Firmenkonstanten" Stamm_Fkonst id=2190 module=12
    command "Auftragskonstanten" Stamm_ABFKonst id=2191 module=12
    command "Kunden" Stamm_Kunden id=2210 module=12
    command "Lieferanten" Stamm_Lieferanten id=2211 module=12
    command "Mitarbeiter" Stamm_Mitarbeiter id=2213 module=12
    command "Adressen" Stamm_Adressen id=2214 module=12
    command "Personenkonten schnell ändern" Stamm_PersKtoSA id=2212 module=12
    command "Hausbanken" Stamm_Hausbanken id=2215 module=12
    command "Textbausteine" Stamm_Tbs id=2216 module=12
    command "Artikel" Stamm_Artikel id=2217 module=12
    command "Artikelsuchbaum" Stamm_ArtSuchbaum id=2218 module=12
    command "Artikel schnell ändern" Stamm_ArtAendern id=2219 module=12
    command "Artikel löschen" Stamm_ArtLoeschen id=2220 module=12
    command "Zuschläge" Stamm_Zuschlaege id=2221 module=12
    command "Preislisten" Stamm_Preislisten id=2222 module=12
    command "Rabattstaffeln" Stamm_RabattStaffeln id=2223 module=12
    command "Projekte" Stamm_Projekte id=2225 module=12
    command "Zahlungskonditionen" Stamm_ZKD id=2204 module=12
    command "Versandarten" Stamm_Versandart id=2202 module=12
  }
  group "Report" {
    group "Umsatz" {
      command "Kundenumsatzliste" KundenUmsatzListe id=2237 module=14
      command "Artikelumsatzliste" ArtikelUmsatzListe id=2239 module=14
      command "Umsatzliste Artikelgruppen" AGRUmsatzliste id=2240 module=14
      command "Vertreterumsatzliste" VertreterUmsatzListe id=2242 module=14
      command "Provisionsliste" Provisionsliste id=2243 module=14
    }
    command "Rechnungsausgangsbuch" RABuch id=2228 module=14
    command "Auftragseingangsbuch" Auftragseingangsbuch id=2229 module=14
    command "Angebotsbestand" AngebotsBestand id=2233 module=14
    command "Auftragsbestand" AuftragsBestand id=2234 module=14
    command "Offene Aufträge" OffeneAuftraege id=2235 module=14
    command "Offene Akontorechnungen" DoPrintAkonto id=2236 module=12
  }
  group "Extras" {
    command "Formulardesigner" Extras_StartFormDesigner id=2244 module=12
    command "Stapeldruck" DoStapeldruck id=2247 module=12
    command "Druckstapel bearbeiten" Extras_EditDruckstapel id=2248 module=12
    command "DATEV-Export" DoDATEVExport id=2249 module=12
    command "ASCII-Import" Stamm_ASCIIImport2 id=2260 module=12
    command "Webshop-Bestellungen abholen" OrderDownload id=2250 module=13
    command "Online-Katalogangebot bearbeiten" Extras_CatalogUpload id=2261 module=12
  }
  command "Angebot" DateiNeu_Angebot id=2135 module=13
  command "Auftrag" DateiNeu_Auftrag id=2136 module=13
  command "Nachtrag" DateiNeu_Nachtrag id=2137 module=13
  command "Lieferschein" DateiNeu_Lieferschein id=2138 module=13
  command "Rechnung" DateiNeu_Rechnung id=2139 module=13
  command "Barrechnung" DateiNeu_Barrechnung id=2140 module=13
  command "Akontorechnung" DateiNeu_Aconto id=2141 module=13
  command "Schlussrechnung" DateiNeu_Schlussrechnung id=2144 module=13
  command "Proformarechnung" DateiNeu_Proforma id=2147 module=13
  command "Gutschrift" DateiNeu_Gutschrift id=2148 module=13
  command "Stornorechnung" DateiNeu_Storno id=2149 module=13
  command "Angebot" DateiErzeugen_Angebot id=2150 module=13
  command "Auftrag" DateiErzeugen_Auftrag id=2151 module=13
  command "Lieferschein" DateiErzeugen_Lieferschein id=2152 module=13
  command "Öffnen" DateiLaden id=2153 module=13
  command "Auftrag" DateiAbleiten_Auftrag id=2164 module=13
  command "Lieferschein" DateiAbleiten_Lieferschein id=2165 module=13
  command "Rechnung aus Lieferscheinen" DateiAbleiten_RechnungLS id=2166 module=13
  command "Rechnung" DateiAbleiten_Rechnung id=2167 module=13
  command "Sammelrechnung" DoSammelrechnung id=2246 module=13
  command "Projektübersicht" Projekt_Uebersicht id=2231 module=12
  command "Projektstatus" Projekt_Status id=2232 module=12
  command "Schnellauskunft" Stamm_Schnellauskunft id=2245 module=12
}
tasktree ABF_NV {
  group "Stammdaten" {
    command "Firmenkonstanten" Stamm_Fkonst id=2190 module=12
    command "Auftragskonstanten" Stamm_ABFKonst id=2191 module=12
    command "Kunden" Stamm_Kunden id=2210 module=12
    command "Artikel" Stamm_Artikel id=2217 module=12
    command "Textbausteine" Stamm_Tbs id=2216 module=12
    command "Zahlungskonditionen" Stamm_ZKD id=2204 module=12
  }
  group "Report" {
    command "Rechnungsausgangsbuch" RABuch id=2228 module=14
    command "Angebotsbestand" AngebotsBestand id=2233 module=14
    command "Auftragsbestand" AuftragsBestand id=2234 module=14
    command "Kundenumsatzliste" KundenUmsatzListe id=2237 module=14
  }
  group "Extras" {
    command "Formulardesigner" Extras_StartFormDesigner id=2244 module=12
    command "Stapeldruck" DoStapeldruck id=2247 module=12
    command "DATEV-Export" DoDATEVExport id=2249 module=12
    command "Öffnen" DateiLaden id=2153 module=13
    command "Angebot" DateiNeu_Angebot id=2135 module=13
  }
}
tasktree ABF_NVSTART {
  group "Stammdaten" {
    command "Firmenkonstanten" Stamm_Fkonst id=2190 module=12
    command "Auftragskonstanten" Stamm_ABFKonst id=2191 module=12
    command "Kunden" Stamm_Kunden id=2210 module=12
    command "Artikel" Stamm_Artikel id=2217 module=12
    command "Textbausteine" Stamm_Tbs id=2216 module=12
  }
  group "Report" {
    command "Rechnungsausgangsbuch" RABuch id=2228 module=14
    command "Angebotsbestand" AngebotsBestand id=2233 module=14
    command "Auftragsbestand" AuftragsBestand id=2234 module=14
    command "Kundenumsatzliste" KundenUmsatzListe id=2237 module=14
  }
  group "Extras" {
    command "Formulardesigner" Extras_StartFormDesigner id=2244 module=12
    command "Stapeldruck" DoStapeldruck id=2247 module=12
    command "Öffnen" DateiLaden id=2153 module=13
    command "Angebot" DateiNeu_Angebot id=2135 module=13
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
