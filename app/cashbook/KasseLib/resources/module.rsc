# The module's name and the texts of the cash registers, the posting run and
# the exchange files. Texts that name a register exist twice: the "Kassa"
# form for Austrian companies.

strings {
  94 "KasseLib" name=sModulName
  12238 "Es wurde keine Periode ausgewählt !" name=sKeinePeriode
  12243 "Kassenbuch Export" name=sExportTitel
  12244 "Beim Exportieren ist ein Fehler aufgetreten" name=sExportFehler
  12245 "Kassenbuch Import" name=sImportTitel
  12246 "Die Zeile %d enthält eine Kreditor/Debitor Zahlung" name=sImportOpZeile
  12247 "Die Zeile %d enthält keinen Betrag" name=sImportKeinBetrag
  12248 "Beim Import der Zeile %d ist ein Fehler aufgetreten" name=sImportZeileFehler
  12249 "Belegnummer : " name=sImportBelegNr
  12250 "Es wurden %d Zeilen Importiert" name=sImportErgebnis
  12251 "Der Import wurde abgebrochen!" name=sImportAbbruch
  12254 "Das Kassenbuch ist\nvon einem anderen Teilnehmer geöffnet worden." name=sKabuGeoeffnet
  12261 "Die Splitdatei '%s' wurde nicht gefunden." name=sSplitDateiFehlt
  12262 "Die Kasse '%d' wird benutzt.\nBitte wählen Sie eine andere Kasse aus." name=sKasseBenutzt
  12263 "Die Kassa '%d' wird benutzt.\nBitte wählen Sie eine andere Kassa aus." name=sKassaBenutzt
  12266 "Das Kassenkonto '%s' wird benutzt.\nBitte wählen Sie eine andere Kasse aus." name=sKassenkontoBenutzt
  12267 "Das Kassakonto '%s' wird benutzt.\nBitte wählen Sie eine andere Kassa aus." name=sKassakontoBenutzt
  12279 "Fehler (%d) beim Anlegen der Datei '%s'" name=sSperrdateiFehler
  12280 "Kasse und Importdaten haben in der Zeile %d\nunterschiedliche Währungen." name=sImportWaehrung
  12281 "Es ist ein unbekannter Fehler aufgetreten." name=sUnbekannterFehler
  12282 "Die Zeile %d gehört zu einer Periode, die nicht mehr bebucht werden kann." name=sImportPeriode
  12283 "Die Zeile %d hat die unbekannte Belegart %d." name=sImportBelegart
  12285 "Die Zeile kann nicht mit einer Aufteilung gebucht werden und wurde nicht gebucht." name=sSplitNichtGebucht
  12804 "Fehler beim Verarbeiten des Kassenbuchs!" name=sVerarbeitungsFehler
  12806 "Wollen Sie Ihre Kassenzeilen jetzt buchen?" name=sJetztBuchen
  12807 "Verarbeite Zeile %d" name=sVerarbeiteZeile
  12809 "Der Buchungslauf wurde abgebrochen!" name=sBuchungslaufAbbruch
  12810 "Es konnte nicht gebucht werden,da noch Buchungen im Kassenbuch vorhanden sind,\ndie bereits in der Zavi glöscht wurden!\nUm korrekt zu buchen, sollte vorher der Menuepunkt Buchungsabgleich durch geführt werden! \n" name=sZaviGeloescht
  12815 "Achtung:\nEs kann nicht gebucht werden,\nda der Kassenbestand unterschritten wird!" name=sBestandUnterschritten
  12816 "Achtung\nDie aktuelle Periode ist nicht mehr bebuchbar,\nda das Buchungsjournal bereits gedruckt wurde!\nUm in diese Periode zu buchen, müssen Sie das Buchungsjournal zurücksetzen!" name=sJournalGedruckt
  12817 "Die Zeilen können nicht in die nächste Periode verschoben,\nda sonst der Kassenbestand negativ würde.\nBitte setzen Sie das Buchungsjournal zurück, um in diese Periode zu buchen." name=sUebertragNegativ
  12818 "Die Zeilen konnten nicht verschoben werden !" name=sUebertragFehler
  12819 "Achtung\nDie aktuelle Periode ist nicht mehr bebuchbar,\nda das Buchungsjournal bereits gedruckt wurde!\nUm in diese Periode zu buchen, müßen Sie das Buchungsjournal zurück setzen!" name=sJournalGedrucktFrage
  12820 "Übertragen" name=sUebertragen
  12821 "Buchen" name=sBuchen
  12822 "FIBU-Übergabe" name=sFibuUebergabe
  12823 "Bitte warten!" name=sBitteWarten
  12824 "Warten auf Buchungsfreigabe..." name=sWartenAufFreigabe
}

# Taking over order processing's cash sales.
strings {
  12268 "Es wurde keine Kasse mit dem DM-Konto '%s', bzw. Euro-Konto '%s' gefunden.\nBitte legen Sie eine entsprechende Kasse für Barverkäufe an." name=sKeineAbfKasse
  12269 "Das Belegdatum der Buchung %d liegt vor dem Eröffnungsdatum der Kasse" name=sAbfVorEroeffnung
  12270 "Der Kassenbericht wurde schon gedruckt. Es können keine weiteren Einträge vorgenommen werden." name=sAbfBerichtGedruckt
  12272 "Es gibt keine Belegart für das Konto '%s'\nBitte legen Sie eine Belegart für dieses Konto an\nund tragen diese in den ABF-Konstanten ein." name=sAbfKeineBelegart
  12273 "Es wurde keine Kassa mit dem ATS-Konto '%s', bzw. Euro-Konto '%s' gefunden.\nBitte legen Sie eine entsprechende Kassa für Barverkäufe an." name=sKeineAbfKassa
  12274 "Das Belegdatum der Buchung %d liegt vor dem Eröffnungsdatum der Kassa" name=sAbfVorEroeffnungAT
  12275 "Der Kassabericht wurde schon gedruckt. Es können keine weiteren Einträge vorgenommen werden." name=sAbfBerichtGedrucktAT
  12278 "Es wurde keine Kasse mit dem Konto '%s' gefunden.\nBitte legen Sie eine entsprechende Kasse für Barverkäufe an." name=sKeineAbfKasseCH
  12284 "Abf-Abgleich" name=sAbfAbgleich
}

# The voucher types.
strings {
  12224 "(ungültig)" name=sUngueltig
  12225 "Belegdaten" name=sBelegdaten
  12229 "$R Gegenkonto existiert nicht" name=sGegenkontoFehlt
  12230 "Es muß ein Gegenkonto angegeben werden,\nsonst können Sie die Belegart nicht speichern!" name=sGegenkontoLeer
  12231 "Beleg ohne Bezeichnung" name=sBelegOhneBez
  12232 "Kassenbuchung" name=sKassenbuchung
  12252 "Das Gegenkonto hat eine Buchungssperre!" name=sGegenkontoGesperrt
  12253 "Das Gegenkonto %s ist nicht vorhanden." name=sGegenkontoNichtVorhanden
  12277 "Das Gegenkonto darf nicht mit dem Kassenkonto identisch sein." name=sGegenkontoKasse
}

# The voucher types every new company starts with: name and posting text.
strings {
  12300 "Bareinnahme" name=sStdBareinnahme
  12301 "Bareinnahme" name=sStdBareinnahmeText
  12302 "Wareneinkauf" name=sStdWareneinkauf
  12303 "Wareneinkauf bar" name=sStdWareneinkaufText
  12304 "Bankeinzahlung" name=sStdBankeinzahlung
  12305 "Einzahlung auf das Bankkonto" name=sStdBankeinzahlungText
  12306 "Bankabhebung" name=sStdBankabhebung
  12307 "Abhebung vom Bankkonto" name=sStdBankabhebungText
  12308 "Privatentnahme" name=sStdPrivatentnahme
  12309 "Privatentnahme" name=sStdPrivatentnahmeText
  12310 "Barverkauf" name=sStdBarverkauf
  12311 "Barverkauf" name=sStdBarverkaufText
}

# Creating, changing and deleting registers.
strings {
  12206 "Die Kasse existiert bereits,$cbitte wählen Sie eine andere Bezeichnung!" name=sKasseExistiert
  12207 "Das Konto wird bereits von einer anderen Kasse verwendet.$cBitte wählen Sie eine anderes Konto" name=sKontoVerwendet
  12209 "$FDas Konto$C$S%s$C$Fist kein gültiges Kassenkonto !$C" name=sKeinKassenkonto
  12210 "Es wurde kein Eröffnungsdatum angegeben !" name=sKeinEroeffnungsdatum
  12211 "(ohne Bezeichnung)" name=sOhneBezeichnung
  12220 "Die aktuelle Kasse kann nicht gelöscht werden!" name=sAktuelleKasse
  12221 "Die aktuelle Kassa kann nicht gelöscht werden!" name=sAktuelleKassa
  12222 "$FWollen Sie die Kasse$C$S%s$C$Fwirklich löschen?$C" name=sKasseLoeschen
  12223 "$FDie Kasse$C$S%s$C$Fkonnte nicht gelöscht werden !$C" name=sKasseNichtGeloescht
  12242 "Es wurden nicht alle Zeilen gebucht.\nWollen Sie die Kasse trotzdem löschen?" name=sNichtAllesGebucht
  12255 "Sie haben kein Kassenkonto angegeben!\nOhne Angabe des Kassenkontos besteht keine Anbindung an die Finanzbuchhaltung." name=sOhneKassenkonto
  12264 "Die Kasse '%s' wird benutzt.\nBitte wählen Sie eine andere Kasse aus." name=sKasseNameBenutzt
  12265 "Die Kassa '%s' wird benutzt.\nBitte wählen Sie eine andere Kassa aus." name=sKassaNameBenutzt
  12289 "Das Eröffnungsdatum liegt außerhalb der Perioden, die bebucht werden können." name=sEroeffnungAusserhalb
  12290 "Es wurde bereits ein Saldovortrag\nals Eröffnungsbestand gebucht." name=sSaldovortragGebucht
}
