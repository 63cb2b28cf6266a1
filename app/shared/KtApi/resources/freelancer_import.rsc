# The importers of the freelancer edition's export files: income-surplus
# accounting (*.EUR), service accounting (*.LAR) and payment transactions
# (*.ZVK); their texts, the settings the three share and their wizard pages.

strings {
  8405 "(ungültiges Konto)" name=sUngueltigesKonto
  8459 "Datei ist keine aktuelle %1-Datei oder passwortgeschützt." name=sKeineAktuelleDatei
  8460 "Tessaro Einnahmen-/Überschuß-Rechnung" name=sTessaroEur
  8461 "Einnahmen-/Überschuß-Rechnung (*.eur)|*.EUR|" name=sTessaroEurFilter
  8462 "Fehler beim Einlesen der %1-Datei" name=sFehlerBeimEinlesen
  8463 "Vorgabekonto %1 kann nicht gelesen werden" name=sVorgabekontoFehlt
  8464 "Hausbank %1 gespeichert." name=sHausbankGespeichert
  8465 "Fehler beim Speichern der Hausbank %1" name=sHausbankFehler
  8466 "Sachkonten werden importiert..." name=sSachkontenImport
  8467 "Anlagen werden importiert..." name=sAnlagenImport
  8468 "Kunden werden importiert..." name=sKundenImport
  8469 "Leistungen werden in Artikelstamm importiert..." name=sLeistungenImport
  8470 "Zahlungsempfänger werden in Lieferantenstamm importiert..." name=sZahlungsempfaengerImport
  8471 "Textbausteine werden importiert..." name=sTextbausteineImport
  8482 "Tessaro Leistungsabrechnung" name=sTessaroLar
  8483 "Leistungsabrechnung (*.lar)|*.LAR|" name=sTessaroLarFilter
  8484 "Dieser Datenimport kann nur mit Daten durchgeführt werden, die nicht passwortgeschützt sind und die bereits mit der Programmversion 2.03 oder höher bearbeitet wurden." name=sTessaroBeschreibung
  8485 "Tessaro Zahlungsverkehr" name=sTessaroZvk
  8486 "Zahlungsverkehr (*.zvk)|*.ZVK|" name=sTessaroZvkFilter
  8487 "Historie" name=sHistorie
}

dictionary part=31 {
    # The answers of the three importers' pages, one row kept in the company.
    table $OVRAImport 156 {
        field ImpOVRALfdNr long key=0 keyflags=2 caption="lfdNr"
        field ImpOVRAEinnahmenKto text[9] mask="$L[8]$SU" caption="Einnahmen"
        field ImpOVRAAusgabenKto text[9] mask="$L[8]$SU" caption="Ausgaben"
        field ImpOVRAPrivatKto text[9] mask="$L[8]$SU" caption="Privatbuchungen"
        field ImpOVRAInvestitionsKto text[9] mask="$L[8]$SU" caption="Investitionen"
        field ImpOVRAUStKto text[9] mask="$L[8]$SU" caption="direkte Steuerbuchungen"
        field ImpOVRAUStSchl long[6] caption="USt-Zuordnung"
        field ImpOVRAVStSchl long[6] caption="VSt-Zuordnung"
        field ImpOVRAArtStSchl long[6] caption="Artikel-Zuordnung"
        field ImpOVRABank1Kto text[9] mask="$L[8]$SU" caption="Bank 1"
        field ImpOVRABank2Kto text[9] mask="$L[8]$SU" caption="Bank 2"
        field ImpOVRAScheckKreditorKto text[9] mask="$L[8]$SU" caption="Scheckkreditor"
        field ImpOVRAGeldTransitKto text[9] mask="$L[8]$SU" caption="Geldtransit"
        field ImpOVRAKontenRechts choice mask="$0$[linksbündig;rechtsbündig]" caption="Konten rechts"
        field ImpOVRAKtoInDATEV yesno caption="&EÜR-Kontonummer in DATEV-Verweis übertragen"
        field ImpOVRAAnlGrp long caption="Anlagegruppe"
    }
}
