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
