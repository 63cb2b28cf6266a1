# The posting voucher: its texts and the record it prints from (the
# posting header, one line at a time, one open-item movement at a time).

strings {
  6292 "Buchungsbelegdruck" name=sBelegDruckAuftrag
  7047 "Skonto" name=sBelegOpSkonto
  9304 "Zahlungsausgang" name=sBelegOpZahlungsausgang
  9305 "Zahlungseingang" name=sBelegOpZahlungseingang
  9306 "Rechnungsausgang" name=sBelegOpRechnungsausgang
  9307 "Rechnungseingang" name=sBelegOpRechnungseingang
}

dictionary part=7 {
    record 5064 228 {
        field fbBuchBuchungsNr ulong caption="Buchungsnummer"
        field fbBuchBelegNr text[21] mask="$L[20]" caption="Belegnummer"
        field fbBuchBelegDatum date caption="Belegdatum"
        field fbBuchBelegWaehrung long caption="Belegwährung"
        field fbBuchKonto text[9] mask="$L[8]$SU" caption="Konto"
        field fbBuchSollKonto text[9] mask="$L[8]$SU" caption="Soll-Konto"
        field fbBuchHabenKonto text[9] mask="$L[8]$SU" caption="Haben-Konto"
        field fbBuchKurzBez text[42] mask="$L[41]" caption="Bezeichnung"
        field fbBuchGegenKonto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field fbBuchSoll currency caption="Soll"
        field fbBuchHaben currency caption="Haben"
        field fbBuchBelegSoll currency caption="Soll (Beleg)"
        field fbBuchBelegHaben currency caption="Haben (Beleg)"
        field fbBuchStArt char caption="Steuerart"
        field fbBuchStSchl long caption="St.-Schl."
        field fbBuchStBetrag currency caption="Steuer"
        field fbBuchBelegStBetrag currency caption="Steuer (Beleg)"
        field fbBuchBuchungsText text[255] mask="$L[254]" caption="Buchungstext"
        field fbBuchVermerk memo caption="Notiz"
        field fbBuchArt ulong caption="Herkunft"
        field fbBuchWaehrungCode text[5] mask="$L[4]" caption="Belegwährung"
        field fbBuchArtText text[31] mask="$L[30]" caption="Buchungsart"
        field fbBuchOpKonto text[9] mask="$L[8]$SU" caption="OP-Konto"
        field fbBuchOpNummer text[21] mask="$L[20]" caption="OP-Nummer"
        field fbBuchOpArtText text[31] mask="$L[30]" caption="Vorgang"
        field fbBuchOpBetrag currency caption="Betrag"
        field fbBuchOpSkonto currency caption="Skonto"
        field fbBuchOpWaehrungCode text[5] mask="$L[4]" caption="OP-Währung"
    }
}
