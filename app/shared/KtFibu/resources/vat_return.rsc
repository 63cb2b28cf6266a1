# The VAT pre-return: the names of the return periods and of the German
# federal states, the titles, progress texts and messages of the run, and
# the print records of its forms (header and line).

strings {
  5956 "Januar" name=sUvaZeitraum0
  5957 "Februar" name=sUvaZeitraum1
  5958 "März" name=sUvaZeitraum2
  5959 "April" name=sUvaZeitraum3
  5960 "Mai" name=sUvaZeitraum4
  5961 "Juni" name=sUvaZeitraum5
  5962 "Juli" name=sUvaZeitraum6
  5963 "August" name=sUvaZeitraum7
  5964 "September" name=sUvaZeitraum8
  5965 "Oktober" name=sUvaZeitraum9
  5966 "November" name=sUvaZeitraum10
  5967 "Dezember" name=sUvaZeitraum11
  5968 "1. Quartal" name=sUvaZeitraum12
  5969 "2. Quartal" name=sUvaZeitraum13
  5970 "3. Quartal" name=sUvaZeitraum14
  5971 "4. Quartal" name=sUvaZeitraum15
  5972 "Kalenderjahr" name=sUvaZeitraum16
  5973 "Kalenderjahr u. 13.Periode" name=sUvaZeitraum17
  5974 "Umsatzsteuer-Voranmeldung" name=sUvaTitel
  5975 "Umsatzsteuer-Auswertung" name=sUvaTitelSchweiz
  5976 "(Infodruck)" name=sUvaInfodruck
  6086 "UST-Voranmeldung" name=sUvaAuftrag
  6379 "Baden-Württemberg" name=sUvaBundesland0
  6380 "Bayern" name=sUvaBundesland1
  6381 "Berlin" name=sUvaBundesland2
  6382 "Brandenburg" name=sUvaBundesland3
  6383 "Bremen" name=sUvaBundesland4
  6384 "Hamburg" name=sUvaBundesland5
  6385 "Hessen" name=sUvaBundesland6
  6386 "Mecklenburg-Vorpommern" name=sUvaBundesland7
  6387 "Niedersachsen" name=sUvaBundesland8
  6388 "Nordrhein-Westfalen" name=sUvaBundesland9
  6389 "Rheinland-Pfalz" name=sUvaBundesland10
  6390 "Saarland" name=sUvaBundesland11
  6391 "Sachsen" name=sUvaBundesland12
  6392 "Sachsen-Anhalt" name=sUvaBundesland13
  6393 "Schleswig-Holstein" name=sUvaBundesland14
  6394 "Thüringen" name=sUvaBundesland15
  6395 "Sie haben manuelle Buchungen auf Steuerkonten vorgenommen.\nIhre UVA-Auswertung kann dadurch fehlerhaft werden.\nMöchten Sie die Auswertung überprüfen (Info-Druck) und den endgültigen Druck der UVA abbrechen?" name=sUvaManuellFrage
  6396 "Sie haben manuelle Buchungen auf Steuerkonten vorgenommen.\nIhre UVA-Auswertung kann dadurch fehlerhaft werden.\nBitte überprüfen Sie die Auswertung!" name=sUvaManuellInfo
  6401 "USt-Voranmeldung drucken" name=sUvaDrucken
  6402 "lese Voranmeldungsaufbau..." name=sUvaLeseAufbau
  6403 "ermittle Kontensalden..." name=sUvaKontensalden
  6404 "berechne Vergleichswerte..." name=sUvaVergleichswerte
  6405 "Schreibe Formular..." name=sUvaSchreibe
  7110 "Der Aufbau der Umsatzsteuer-Voranmeldung enthält keine Zeilen." name=sUvaKeinAufbau
}

dictionary part=2 {
    # Header of the VAT pre-return: tax office, company, tax adviser, the
    # return's period and declarations.
    record 5047 250 {
        field fbUstFAnschrift text[42] mask="$L[41]" caption="Finanzamt"
        field fbUstFStrasse text[42] mask="$L[41]" caption="Straße"
        field fbUstFPlz text[12] mask="$L[11]" caption="PLZ"
        field fbUstFOrt text[42] mask="$L[41]" caption="Ort"
        field fbUstFTelefon text[24] mask="$L[23]" caption="Telefon"
        field fbUstFTelefax text[24] mask="$L[23]" caption="Telefax"
        field fbUstName1 text[42] mask="$L[41]" caption="Name"
        field fbUstName2 text[42] mask="$L[41]" caption="Name 2"
        field fbUstStrasse text[42] mask="$L[41]" caption="Straße"
        field fbUstPlz text[12] mask="$L[11]" caption="PLZ"
        field fbUstOrt text[42] mask="$L[41]" caption="Ort"
        field fbUstTelefon text[24] mask="$L[23]" caption="Telefon"
        field fbUstTelefax text[24] mask="$L[23]" caption="Telefax"
        field fbUstSAnschrift text[42] mask="$L[41]" caption="Steuerberater"
        field fbUstSAnschrift2 text[42] mask="$L[41]" caption="Steuerberater 2"
        field fbUstSStrasse text[42] mask="$L[41]" caption="Straße"
        field fbUstSOrt text[49] mask="$L[48]" caption="PLZ und Ort"
        field fbUstSTelefon text[24] mask="$L[23]" caption="Telefon"
        field fbUstSTelefax text[24] mask="$L[23]" caption="Telefax"
        field fbUstIdNr text[41] mask="$L[40]" caption="Steuernummer"
        field fbUstReferatNr text[4] mask="$L[3]" caption="Referat"
        field fbUstJahr long mask="$L[4]$F%" caption="Jahr"
        field fbUstMonat long caption="Zeitraum"
        field fbUstMonat2 text[21] mask="$L[20]" caption="Monat"
        field fbUstZeitraum text[31] mask="$L[30]" caption="Voranmeldungszeitraum"
        field fbUstForm text[46] mask="$L[45]" caption="Formular"
        field fbUstBericht long mask="$L[1]$Fz%" caption="Berichtigte Anmeldung"
        field fbUstVerrechnung long mask="$L[1]$Fz%" caption="Verrechnung des Erstattungsbetrages"
        field fbUstEinzug long mask="$L[1]$Fz%" caption="Widerruf der Einzugsermächtigung"
        field fbUstBundesland text[42] mask="$L[41]" caption="Bundesland"
        field fbUstEuroKennz text[4] mask="$L[3]" caption="Euro"
        field fbUstJahr2 long mask="$L[4]$F%" caption="Jahr"
    }
    # A line of the VAT pre-return.
    record 5048 251 {
        field fbUstZeile long mask="$L[6]$F%" caption="Zeile"
        field fbUstText text[129] mask="$L[128]" caption="Text"
        field fbUstUmPosition text[7] mask="$L[6]" caption="Kz. Bemessungsgrundlage"
        field fbUstStPosition text[7] mask="$L[6]" caption="Kz. Steuer"
        field fbUstUmsatz text[16] mask="$L[15]" caption="Bemessungsgrundlage"
        field fbUstSteuer currency mask="$SR$Fzc" caption="Steuer"
        field fbUstSteuerGerundet currency mask="$SR$Fzc$K0" caption="Steuer gerundet"
        field fbUstKtoSteuer currency mask="$SR$Fzc" caption="Steuer lt. Konten"
        field fbUstDiff currency mask="$SR$Fzc" caption="Differenz"
        field fbUStSummeUmsatz currency mask="$SR$Fzc" caption="Summe Umsatz"
        field fbUStSummeSteuer currency mask="$SR$Fzc" caption="Summe Steuer"
    }
}
