# The cover sheet of a data-carrier file: ordering party, file and its
# control sums; printed as original and copies.

dictionary part=6 {
    record 5024 208 {
        field fAgName text[41] mask="$L[40]" caption="Auftraggeber"
        field fAgName2 text[41] mask="$L[40]" caption="Auftraggeber Name 2"
        field fAgStrasse text[41] mask="$L[40]" caption="Straße"
        field fAgLandPlz text[13] mask="$L[12]" caption="Land/Plz"
        field fAgOrt text[41] mask="$L[40]" caption="Ort"
        field fAgKonto text[41] mask="$L[40]" caption="Konto"
        field fAgBlz text[19] mask="$L[18]" caption="BLZ"
        field fAgBank text[46] mask="$L[45]" caption="Bank"
        field fDtaID text[21] mask="$L[20]" caption="Datenträger ID"
        field fDtaFile text[251] mask="$L[250]" caption="Datei"
        field fDatum text[21] mask="$L[20]" caption="Erstellungsdatum"
        field fAnzDaten text[21] mask="$L[20]" caption="Anzahl Datensätze"
        field fSummeDaten text[33] mask="$L[32]" caption="Summe DM"
        field fSummeDatenEuro text[33] mask="$L[32]" caption="Summe Euro"
        field fSummeKonten text[33] mask="$L[32]" caption="Summe Kontonummern"
        field fSummeBlz text[33] mask="$L[32]" caption="Summe Bankleitzahlen"
        field fAuftrNummer text[3] mask="$L[2]" caption="Auftragsnummer"
        field fExecDatum text[21] mask="$L[20]" caption="Ausführungsdatum"
    }
    # The cover sheet of the Swiss files: the fields above and the house
    # bank of the run.
    composite 6006 {
        section 5024 all
        section *sHBank from="../../../system/KtrWin/resources/dict_house_banks.rsc" all
    }
    # EDIFACT cover sheet: the interchange
    record 5027 220 {
        field faeAgName text[41] mask="$L[40]" caption="Auftraggeber"
        field faeAgName2 text[41] mask="$L[40]" caption="Auftraggeber Name 2"
        field faeAgStrasse text[41] mask="$L[40]" caption="Straße"
        field faeAgLandPlz text[13] mask="$L[12]" caption="Land/Plz"
        field faeAgOrt text[41] mask="$L[40]" caption="Ort"
        field faeAgKonto text[41] mask="$L[40]" caption="Konto"
        field faeAgBlz text[19] mask="$L[18]" caption="BLZ"
        field faeAgBank text[46] mask="$L[45]" caption="Bank"
        field faeAnsprechparter text[81] mask="$L[80]" caption="Ansprechpartner"
        field faeTelefon text[41] mask="$L[40]" caption="Telefon"
        field faeDtaFile text[251] mask="$L[250]" caption="Datei"
        field faeDtaID text[21] mask="$L[20]" caption="Datenträger ID"
        field faeDatum text[21] mask="$L[20]" caption="Erstellungsdatum"
        field faeDtaLfn text[5] mask="$L[4]" caption="Laufende Nummer"
        field faeAnzNachrichten text[9] mask="$L[8]" caption="Anzahl Nachrichten"
        field faeAnzNachrichtenDT text[9] mask="$L[8]" caption="Nachrichten je Datenträger"
        field faeNachricht text[9] mask="$L[8]" caption="Nachricht"
        field faeReferenz text[21] mask="$L[20]" caption="Referenz"
        field faeTyp text[9] mask="$L[8]" caption="Nachrichtentyp"
        field faeKontrollSummeGes text[33] mask="$L[32]" caption="Kontrollsumme gesamt"
        field faeKontrollSumme text[33] mask="$L[32]" caption="Kontrollsumme"
    }
    # EDIFACT cover sheet: one order group
    record 5026 221 {
        field feLinNr text[7] mask="$L[6]" caption="Auftragsgruppe"
        field feArt text[7] mask="$L[6]" caption="Auftragsart"
        field feZiel text[5] mask="$L[4]" caption="Geschäftsfunktion"
        field feABO text[5] mask="$L[4]" caption="Zahlungsart"
        field feBestandsreferenz text[61] mask="$L[60]" caption="Referenz"
        field feAgBlz text[19] mask="$L[18]" caption="BLZ"
        field feAgBankWaehr text[5] mask="$L[4]" caption="Kontowährung"
        field feKonto text[41] mask="$L[40]" caption="Konto"
        field feBetragsSumme text[33] mask="$L[32]" caption="Betrag"
        field feBetragsWaehr text[5] mask="$L[4]" caption="Währung"
        field feKursRef text[21] mask="$L[20]" caption="Kursreferenz"
        field feDFDatum text[21] mask="$L[20]" caption="Ausführungsdatum"
        field feAnzSEQ text[9] mask="$L[8]" caption="Anzahl Transaktionen"
    }
    # EDIFACT cover sheet: the total
    record 5028 222 {
        field faeKSumme text[33] mask="$L[32]" caption="Kontrollsumme"
    }
}

strings {
  5751 "Überweisung (Gutschrift)" name=sZettelUeberweisung
  5752 "Sammel-Überweisungsauftrag" name=sZettelSammelUeberweisung
  5753 "Lastschrift" name=sZettelLastschrift
  5754 "Sammel-Einzugsauftrag" name=sZettelSammelEinzug
  5755 "Originalbeleg" name=sZettelOriginal
  5756 "Kopie" name=sZettelKopie
  5757 "zweite Kopie" name=sZettelZweiteKopie
  5876 "Der Begleitzettel wurde nicht gedruckt\n" name=sZettelNichtGedruckt
}
