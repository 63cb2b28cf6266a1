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
  5977 "$c$fEs konnten keine Perioden berechnet werden!\nBitte prüfen sie den Veranlagungszeitraum!" name=sUvaKeinePerioden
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
  7112 "$[Januar;Februar;März;April;Mai;Juni;Juli;August;September;Oktober;November;Dezember;1. Kalender-Quartal;2. Kalender-Quartal;3. Kalender-Quartal;4. Kalender-Quartal;Kalenderjahr (Per.:1-12);Kalenderjahr (Per.:1-13)]" name=sUvaZeitraeume
  7113 "Treuhänder" name=sUvaTreuhaender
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

# The dialog of the VAT pre-return: year and return period, carry-forward,
# check print, the tax adviser's address, the declarations of the final
# print and the print currency.
layout UVADRUCK {
    caption "Umsatzsteuer-Voranmeldung"
    kind dialog
    number 7111
    word 7111
    group 7111
    item 3000 groupbox b=1 "Zeitraum"
    item 3001 static b=2 "Jahr:"
    item 3002 edit b=3
    item 3003 static b=4 "Zeitraum:"
    item 3004 droplist b=5
    item 3005 check b=6 "Mit &Saldovortrag"
    item 3006 check b=7 "&Infodruck mit Vergleich der Steuerkonten"
    item 3010 groupbox b=8 "Steuerberater"
    item 3011 static b=9 "Name:"
    item 3012 edit b=10
    item 3013 edit b=11
    item 3014 static b=12 "Straße:"
    item 3015 edit b=13
    item 3016 static b=14 "PLZ, Ort:"
    item 3017 edit b=15
    item 3018 static b=16 "Telefon:"
    item 3019 edit b=17
    item 3020 static b=18 "Telefax:"
    item 3021 edit b=19
    item 3030 groupbox b=20 "Angaben zur Anmeldung"
    item 3031 check b=21 "&Berichtigte Anmeldung"
    item 3032 check b=22 "&Verrechnung des Erstattungsbetrages"
    item 3033 check b=23 "&Widerruf der Einzugsermächtigung"
    item 3040 static b=24 "Währung:"
    item 3041 droplist b=25
    item 1 button b=26 "&Druck..."
    item 2 button b=27 "Abbrechen"
}

dialog UVADRUCK {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 262
    caption "Umsatzsteuer-Voranmeldung"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Zeitraum" 7 4 218 78 style=BS_GROUPBOX
    control 3001 QVXStatic32 "Jahr:" 14 18 60 8
    control 3002 QVXEdit32 "$L[4]$SS$F%" 80 16 36 12 style=WS_TABSTOP|WS_BORDER name=itUvaJahr
    control 3003 QVXStatic32 "Zeitraum:" 14 34 60 8
    control 3004 QVXCombo32 "" 80 32 130 120 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itUvaZeitraum
    control 3005 QVXButton32 "Mit &Saldovortrag" 14 50 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itUvaSaldovortrag
    control 3006 QVXButton32 "&Infodruck mit Vergleich der Steuerkonten" 14 64 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itUvaInfodruck
    control 3010 QVXButton32 "Steuerberater" 7 86 286 100 style=BS_GROUPBOX name=itUvaBerater
    control 3011 QVXStatic32 "Name:" 14 100 60 8
    control 3012 QVXEdit32 "$L[41]" 80 98 206 12 style=WS_TABSTOP|WS_BORDER name=itUvaSName1
    control 3013 QVXEdit32 "$L[41]" 80 114 206 12 style=WS_TABSTOP|WS_BORDER name=itUvaSName2
    control 3014 QVXStatic32 "Straße:" 14 132 60 8
    control 3015 QVXEdit32 "$L[41]" 80 130 206 12 style=WS_TABSTOP|WS_BORDER name=itUvaSStrasse
    control 3016 QVXStatic32 "PLZ, Ort:" 14 148 60 8
    control 3017 QVXEdit32 "$L[48]" 80 146 206 12 style=WS_TABSTOP|WS_BORDER name=itUvaSOrt
    control 3018 QVXStatic32 "Telefon:" 14 166 60 8
    control 3019 QVXEdit32 "$L[23]" 80 164 70 12 style=WS_TABSTOP|WS_BORDER name=itUvaSTelefon
    control 3020 QVXStatic32 "Telefax:" 160 166 40 8
    control 3021 QVXEdit32 "$L[23]" 206 164 80 12 style=WS_TABSTOP|WS_BORDER name=itUvaSTelefax
    control 3030 QVXButton32 "Angaben zur Anmeldung" 7 190 286 50 style=BS_GROUPBOX
    control 3031 QVXButton32 "&Berichtigte Anmeldung" 14 202 270 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itUvaBericht
    control 3032 QVXButton32 "&Verrechnung des Erstattungsbetrages" 14 214 270 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itUvaVerrechnung
    control 3033 QVXButton32 "&Widerruf der Einzugsermächtigung" 14 226 270 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itUvaEinzug
    control 3040 QVXStatic32 "Währung:" 14 248 60 8 name=itUvaWaehrungText
    control 3041 QVXCombo32 "" 80 246 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itUvaWaehrung
    control 1 QVXButton32 "&Druck..." 232 8 61 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 232 26 61 14 style=WS_TABSTOP
}
