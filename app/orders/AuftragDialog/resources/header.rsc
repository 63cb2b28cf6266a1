# The header pages of the document window: customer and delivery address,
# the document's dates and print options, conditions and payment terms,
# the pre-calculation and the revenue overview, their toolbar and texts.

strings {
  2285 "Kopftext zu aktuellem Vorgang bearbeiten"
  2286 "Fußtext zu aktuellem Vorgang bearbeiten"
  2287 "Notiz zu aktuellem Vorgang bearbeiten"
  2288 "Kommunikationsnummern des Kunden"
  16400 "Kopfdaten bearbeiten" name=sKopfTitel
  16404 "Kopftext zu " name=sKopfKopftextZu
  16405 "Fußtext zu " name=sKopfFusstextZu
  16406 "Notiz zu " name=sKopfNotizZu
  16426 "Zu diesem Datum ist kein Kurs registriert: %s" name=sKopfKeinKurs
  16428 "Projekt %s nicht vorhanden. Anlegen?" name=sKopfProjektAnlegen
  16437 "Vertreter %s nicht vorhanden." name=sKopfVertreterFehlt
  16500 "Tage mit" name=sKopfTageMit
  16501 "% Skonto" name=sKopfProzentSkonto
  16502 "rein netto" name=sKopfReinNetto
  16930 "   (*Memo*)" name=sKopfMemoTitel
  16931 "*Memo*" name=sKopfMemoStatus
  16932 " [Telefon]" name=sKopfKommTelefon
  16933 " [Fax]" name=sKopfKommFax
  16934 " [eMail]" name=sKopfKommEMail
  16935 " [Daten]" name=sKopfKommDaten
  16936 " [EDI]" name=sKopfKommEDI
  16937 "Vorgabe Nettoendbetrag" name=sKopfVorgabeNetto
  16938 "Vorgabe Bruttoendbetrag" name=sKopfVorgabeBrutto
  16939 "Material" name=sKopfZeileMaterial
  16940 "Arbeitszeit" name=sKopfZeileArbeitszeit
  16941 "fest kalkuliert" name=sKopfZeileFest
  16942 "Summe" name=sKopfZeileSumme
  16943 "MZ_ - normal" name=sKopfOptNormal
  16944 "M_V - verdeckt, auf Material" name=sKopfOptMaterial
  16945 "_ZV - verdeckt, auf Arbeitszeit" name=sKopfOptZeit
  16946 "MZV - verdeckt, auf Material und Arbeitszeit" name=sKopfOptBeide
}

dictionary part=2 {
    # One row of the surcharge table of the pre-calculation page: a
    # surcharge row of the document with its range and options.
    record 5010 232 {
        field DKZPosNr text[11] mask="$L[10]" caption="Pos."
        field DKZTyp choice mask="$0$[Positionsnummer;Artikelgruppe;Artikelnummer]" caption="Art"
        field DKZVon text[23] mask="$L[22]" caption="von"
        field DKZBis text[23] mask="$L[22]" caption="bis"
        field DKZSatz currency mask="$SR$F#$K[2]$W[0;100]" caption="Satz"
        field DKZBetrag currency mask="$SR$F#$K[2]" caption="Betrag"
        field DKZOpt long caption="Option"
        field DKZPosID long caption="Position"
        field DKZIndex long caption="Index"
    }
    # One row of the figures of the pre-calculation page: material, working
    # time, positions of their own price basis and the sum.
    record 5007 233 {
        field DKFZeile text[21] mask="$L[20]" caption="Kalkulation"
        field DKFEK currency mask="$SR$F#$K[2]" caption="EK"
        field DKFVK currency mask="$SR$F#$K[2]" caption="VK"
        field DKFRoherloes currency mask="$SR$F#$K[2]" caption="Roherlös"
    }
}

# The dialog's toolbar: note, the customer's communication numbers, header
# and footer text, OK and Cancel. The note button's look says whether the
# document has a note.
toolbar ABFKOPFTOOLBAR {
    button 2287 help=2287 "$A$I9[88,89]&Notiz..._"
    button 2288 help=2288 "$A$I9[1,2]Kommun&ikation..._"
    button 2285 help=2285 "$A$I9[88,89]&Kopftext..._"
    button 2286 help=2286 "$A$I9[88,89]&Fußtext..._"
    separator 1
    button 1 help=1 "$A$I9[67,68,69]Ok_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

# Customer data: the document, the customer's address with sales
# representative and commission, and a different delivery address.
layout DOCKOPF_MAIN {
    caption "Kundendaten"
    kind page
    number 1
    word 16400
    group 16400
    item 16133 field-own "*ABFDok"
    item 16131 field-own "*ABFDok"
    item 16132 field-own "*ABFDok"
    item 16137 field-own "*ABFDok"
    item 16134 field-own "*ABFDok"
    item 16136 field-own "*ABFDok"
    item 16141 field-own "*ABFDok"
    item 16142 field-own "*ABFDok"
    item 16144 field-own "*ABFDok"
    item 16145 field-own "*ABFDok"
    item 16146 field-own "*ABFDok"
    item 16147 field-own "*ABFDok"
    item 16150 field-own "*ABFDok"
    item 16148 field-own "*ABFDok"
    item 16149 field-own "*ABFDok"
    item 16163 field-own "*ABFDok"
    item 16164 field-own "*ABFDok"
    item 16165 field-own "*ABFDok"
    item 16278 field-own "*ABFDok"
    item 16279 field-own "*ABFDok"
    item 16166 field-own "*ABFDok"
    item 16167 field-own "*ABFDok"
    item 16168 field-own "*ABFDok"
    item 3003 static b=1
    item 3004 static b=2
    item 3005 static b=3
    item 3006 static b=4
}

dialog DOCKOPF_MAIN {
    style WS_CHILD
    place 0 0 470 262
    control 3000 QVXButton32 "Vorgang" 7 3 456 46 style=BS_GROUPBOX
    control 3100 QVXStatic32 "Auftrags-Nr.:" 14 16 56 8
    control 16133 QVXEdit32 "" 72 14 50 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Vorgangsart:" 130 16 54 8
    control 16131 QVXEdit32 "" 186 14 80 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Erfassungs-Nr.:" 276 16 66 8
    control 16132 QVXEdit32 "" 344 14 60 12 style=WS_TABSTOP|WS_BORDER
    control 3113 QVXStatic32 "Datum:" 276 32 66 8
    control 16137 QVXEdit32 "" 344 30 60 12 style=WS_TABSTOP|WS_BORDER
    control 3005 QVXStatic32 "Rechnungs-Nr.:" 14 32 56 8 name=itKopfRechnungNrTitel
    control 16134 QVXEdit32 "" 72 30 50 12 style=WS_TABSTOP|WS_BORDER
    control 3006 QVXStatic32 "Projekt:" 14 32 56 8 name=itKopfProjektTitel
    control 16136 QVXEdit32 "" 72 30 50 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXButton32 "Kundenadresse" 7 52 250 206 style=BS_GROUPBOX
    control 3103 QVXStatic32 "Kunden-Nr.:" 14 66 56 8
    control 16141 QVXEdit32 "" 72 64 54 12 style=WS_TABSTOP|WS_BORDER
    control 16142 QVXEdit32 "" 130 64 120 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "Name:" 14 82 56 8
    control 16144 QVXEdit32 "" 72 80 178 12 style=WS_TABSTOP|WS_BORDER
    control 16145 QVXEdit32 "" 72 94 178 12 style=WS_TABSTOP|WS_BORDER
    control 3105 QVXStatic32 "Straße:" 14 110 56 8
    control 16146 QVXEdit32 "" 72 108 178 12 style=WS_TABSTOP|WS_BORDER
    control 3106 QVXStatic32 "PLZ, Ort:" 14 126 56 8
    control 16147 QVXEdit32 "" 72 124 44 12 style=WS_TABSTOP|WS_BORDER
    control 16150 QVXEdit32 "" 120 124 130 12 style=WS_TABSTOP|WS_BORDER
    control 3107 QVXStatic32 "Telefon:" 14 142 56 8
    control 16148 QVXEdit32 "" 72 140 110 12 style=WS_TABSTOP|WS_BORDER
    control 3108 QVXStatic32 "Telefax:" 14 158 56 8
    control 16149 QVXEdit32 "" 72 156 110 12 style=WS_TABSTOP|WS_BORDER
    control 3109 QVXStatic32 "Vertreter:" 14 178 56 8
    control 16163 QVXEdit32 "" 72 176 54 12 style=WS_TABSTOP|WS_BORDER
    control 16164 QVXEdit32 "" 130 176 120 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "Provision:" 14 194 56 8 name=itKopfProvTitel
    control 16165 QVXCombo32 "" 72 192 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3003 QVXStatic32 "" 206 194 44 8 name=itKopfProvSatz
    control 3002 QVXButton32 "Abweichende Lieferadresse" 263 52 200 206 style=BS_GROUPBOX
    control 3110 QVXStatic32 "Name:" 270 66 40 8
    control 16278 QVXEdit32 "" 312 64 144 12 style=WS_TABSTOP|WS_BORDER
    control 16279 QVXEdit32 "" 312 78 144 12 style=WS_TABSTOP|WS_BORDER
    control 3111 QVXStatic32 "Straße:" 270 94 40 8
    control 16166 QVXEdit32 "" 312 92 144 12 style=WS_TABSTOP|WS_BORDER
    control 3112 QVXStatic32 "PLZ, Ort:" 270 110 40 8
    control 16167 QVXEdit32 "" 312 108 40 12 style=WS_TABSTOP|WS_BORDER
    control 16168 QVXEdit32 "" 356 108 100 12 style=WS_TABSTOP|WS_BORDER
}

# The document's data: contact, invoice recipient, shipping, delivery date,
# the customer's references, subject, currency and the print options.
layout DOCKOPF_2 {
    caption "Vorgangsdaten"
    kind page
    number 2
    word 16401
    group 16401
    item 16143 field-own "*ABFDok"
    item 16153 field-own "*ABFDok"
    item 16154 field-own "*ABFDok"
    item 16169 field-own "*ABFDok"
    item 16171 field-own "*ABFDok"
    item 16170 field-own "*ABFDok"
    item 16158 field-own "*ABFDok"
    item 16159 field-own "*ABFDok"
    item 16160 field-own "*ABFDok"
    item 16161 field-own "*ABFDok"
    item 16162 field-own "*ABFDok"
    item 16273 field-own "*ABFDok"
    item 16241 field-own "*ABFDok"
    item 16240 field-own "*ABFDok"
    item 16265 field-own "*ABFDok"
    item 16244 field-own "*ABFDok"
    item 16243 field-own "*ABFDok"
    item 16242 field-own "*ABFDok"
}

dialog DOCKOPF_2 {
    style WS_CHILD
    place 0 0 470 262
    control 3000 QVXButton32 "Vorgang" 7 3 456 170 style=BS_GROUPBOX
    control 3100 QVXStatic32 "Ansprechpartner:" 14 18 124 8
    control 16143 QVXCombo32 "" 142 16 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN
    control 3101 QVXStatic32 "Rg.-Empfänger:" 14 34 124 8
    control 16153 QVXEdit32 "" 142 32 54 12 style=WS_TABSTOP|WS_BORDER
    control 16154 QVXEdit32 "" 200 32 142 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Versandart:" 14 50 124 8
    control 16169 QVXCombo32 "" 142 48 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3103 QVXStatic32 "Lieferwoche:" 14 66 124 8
    control 16171 QVXEdit32 "" 142 64 54 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "Liefertermin:" 214 66 60 8
    control 16170 QVXEdit32 "" 278 64 64 12 style=WS_TABSTOP|WS_BORDER
    control 3105 QVXStatic32 "Kd.-Auftragsnr:" 14 82 124 8
    control 16158 QVXEdit32 "" 142 80 110 12 style=WS_TABSTOP|WS_BORDER
    control 3106 QVXStatic32 "vom" 258 82 18 8
    control 16159 QVXEdit32 "" 278 80 64 12 style=WS_TABSTOP|WS_BORDER
    control 3107 QVXStatic32 "Lieferanten-Nr. beim Kunden:" 14 98 124 8
    control 16160 QVXEdit32 "" 142 96 110 12 style=WS_TABSTOP|WS_BORDER
    control 3108 QVXStatic32 "Betreff:" 14 114 124 8
    control 16161 QVXEdit32 "" 142 112 314 12 style=WS_TABSTOP|WS_BORDER
    control 16162 QVXEdit32 "" 142 126 314 12 style=WS_TABSTOP|WS_BORDER
    control 3109 QVXStatic32 "Belegwährung:" 14 148 124 8
    control 16273 QVXCombo32 "" 142 146 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3001 QVXButton32 "Druckeinstellungen" 7 176 456 60 style=BS_GROUPBOX
    control 16241 QVXButton32 "Langtext anzeigen" 14 190 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 16240 QVXButton32 "Dim.-Text anzeigen" 14 204 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 16265 QVXButton32 "Feste Rabatte nicht ausweisen" 14 218 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 16244 QVXButton32 "Stückliste ausweisen" 240 190 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 16243 QVXButton32 "NE-Anteil ausweisen" 240 204 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 16242 QVXButton32 "Zeit ausweisen" 240 218 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

# Conditions: end discount or target total, price and time basis, tax kind,
# prices with tax; payment terms with the cash discounts; the collection
# method with the card data.
layout DOCKOPF_KALK {
    caption "Konditionen"
    kind page
    number 3
    word 16402
    group 16402
    item 16187 field-own "*ABFDok"
    item 16173 field-own "*ABFDok"
    item 16175 field-own "*ABFDok"
    item 16157 field-own "*ABFDok"
    item 16230 field-own "*ABFDok"
    item 16172 field-own "*ABFDok"
    item 16252 field-own "*ABFDok"
    item 16253 field-own "*ABFDok"
    item 16254 field-own "*ABFDok"
    item 16255 field-own "*ABFDok"
    item 16256 field-own "*ABFDok"
    item 16257 field-own "*ABFDok"
    item 16268 field-own "*ABFDok"
    item 16269 field-own "*ABFDok"
    item 16270 field-own "*ABFDok"
    item 16264 field-own "*ABFDok"
    item 16261 field-own "*ABFDok"
    item 3001 static b=1
    item 3002 static b=2
    item 3003 static b=3
    item 3004 static b=4
    item 3005 static b=5
    item 3006 static b=6
    item 3007 static b=7
    item 3008 static b=8
    item 3009 static b=9
    item 3010 static b=10
    item 3011 static b=11
    item 3012 static b=12
    item 3013 static b=13
    item 3014 static b=14
    item 3015 static b=15
    item 3016 static b=16
    item 3017 static b=17
    item 3018 static b=18
}

dialog DOCKOPF_KALK {
    style WS_CHILD
    place 0 0 470 262
    control 3000 QVXButton32 "Berechnungsgrundlagen" 7 3 456 78 style=BS_GROUPBOX
    control 3001 QVXStatic32 "End-Rabatt(%):" 14 18 90 8 name=itKopfRabattTitel
    control 16187 QVXEdit32 "" 108 16 50 12 style=WS_TABSTOP|WS_BORDER
    control 3100 QVXStatic32 "Preisbasis:" 14 34 90 8
    control 16173 QVXCombo32 "" 108 32 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3002 QVXStatic32 "Zeitbasis:" 14 50 90 8 name=itKopfZeitTitel
    control 16175 QVXCombo32 "" 108 48 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3101 QVXStatic32 "St.-Schlüssel:" 236 18 104 8
    control 16157 QVXCombo32 "" 342 16 114 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3003 QVXStatic32 "Vorgabe Nettoendbetrag:" 236 34 104 8 name=itKopfVorgabeTitel
    control 16230 QVXEdit32 "" 342 32 56 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "ohne MwSt." 402 34 54 8 name=itKopfOhneMwSt
    control 16172 QVXButton32 "Positionen incl. USt." 236 50 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3005 QVXButton32 "Zahlungskonditionen" 7 84 456 88 style=BS_GROUPBOX name=itKopfZahlGruppe
    control 3006 QVXStatic32 "Zahlungskond.:" 14 98 90 8 name=itKopfZkdTitel
    control 16252 QVXCombo32 "" 108 96 240 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3007 QVXStatic32 "Zahlbar innerhalb" 14 116 90 8 name=itKopfSkonto1Titel
    control 16253 QVXEdit32 "" 108 114 30 12 style=WS_TABSTOP|WS_BORDER
    control 3008 QVXStatic32 "Tage mit" 142 116 40 8 name=itKopfSkonto1Mit
    control 16254 QVXEdit32 "" 184 114 40 12 style=WS_TABSTOP|WS_BORDER
    control 3009 QVXStatic32 "% Skonto" 228 116 50 8 name=itKopfSkonto1Prozent
    control 3010 QVXStatic32 "oder innerhalb" 14 132 90 8 name=itKopfSkonto2Titel
    control 16255 QVXEdit32 "" 108 130 30 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Tage mit" 142 132 40 8 name=itKopfSkonto2Mit
    control 16256 QVXEdit32 "" 184 130 40 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "% Skonto" 228 132 50 8 name=itKopfSkonto2Prozent
    control 3013 QVXStatic32 "Netto Tage:" 14 150 90 8 name=itKopfNettoTitel
    control 16257 QVXEdit32 "" 108 148 30 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "rein netto" 142 150 60 8 name=itKopfSkontoNetto
    control 3015 QVXButton32 "Inkasso" 7 175 456 78 style=BS_GROUPBOX
    control 3102 QVXStatic32 "Inkassoart:" 14 190 90 8
    control 16268 QVXCombo32 "" 108 188 150 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 16261 QVXButton32 "mit Teilzahlung" 280 190 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3016 QVXStatic32 "Kreditkarten-Nr.:" 14 206 90 8 name=itKopfKarteTitel
    control 16269 QVXEdit32 "" 108 204 110 12 style=WS_TABSTOP|WS_BORDER
    control 3017 QVXStatic32 "Ablaufdatum:" 230 206 60 8 name=itKopfAblaufTitel
    control 16270 QVXEdit32 "" 292 204 50 12 style=WS_TABSTOP|WS_BORDER
    control 3018 QVXStatic32 "Genehmigungs-Nr:" 14 222 90 8 name=itKopfGenehmigungTitel
    control 16264 QVXEdit32 "" 108 220 200 12 style=WS_TABSTOP|WS_BORDER
}

# Pre-calculation: purchase and sales value of material and working time
# at other price and time bases, metal rates and surcharges.
layout DOCKOPF_KALK2 {
    caption "Vorkalkulation"
    kind page
    number 4
    word 16403
    group 16403
    item 3101 droplist b=1
    item 3102 droplist b=2
    item 29824 grid-own "#5007"
    item 3103 edit b=3
    item 3104 edit b=4
    item 3105 edit b=5
    item 3106 static b=6
    item 3110 static b=7
    item 3111 static b=8
    item 3112 static b=9
    item 3113 static b=10
    item 3114 static b=11
    item 3115 static b=12
    item 3116 static b=13
    item 16185 field-own "*ABFDok"
    item 16177 field-own "*ABFDok"
    item 16178 field-own "*ABFDok"
    item 16179 field-own "*ABFDok"
    item 16180 field-own "*ABFDok"
    item 16186 field-own "*ABFDok"
    item 16181 field-own "*ABFDok"
    item 16182 field-own "*ABFDok"
    item 16183 field-own "*ABFDok"
    item 16184 field-own "*ABFDok"
    item 16237 field-own "*ABFDok"
    item 29696 grid-own "#5010"
}

dialog DOCKOPF_KALK2 {
    style WS_CHILD
    place 0 0 470 262
    control 3100 QVXStatic32 "Preisbasis Material:" 7 8 80 8
    control 3101 QVXCombo32 "" 90 6 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKalkPreisbasis
    control 3107 QVXStatic32 "Zeitbasis Arbeitszeit:" 214 8 90 8
    control 3102 QVXCombo32 "" 306 6 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKalkZeitbasis
    control 29824 QVXTable32 "$W[125'Kalkulation'|-95'EK'|-95'VK'|-110'Roherlös'#]" 7 22 300 58 style=WS_BORDER name=itKalkZahlen
    control 3108 QVXStatic32 "Steuer:" 316 24 56 8
    control 3103 QVXEdit32 "" 376 22 80 12 style=WS_BORDER|ES_RIGHT name=itKalkSteuer
    control 3109 QVXStatic32 "Endbetrag:" 316 40 56 8
    control 3104 QVXEdit32 "" 376 38 80 12 style=WS_BORDER|ES_RIGHT name=itKalkEndbetrag
    control 3106 QVXStatic32 "Vorgabe Nettoendbetrag:" 7 86 120 8 name=itKalkVorgabeTitel
    control 3105 QVXEdit32 "" 130 84 70 12 style=WS_BORDER|ES_RIGHT name=itKalkVorgabe
    control 3117 QVXStatic32 "ohne MwSt." 204 86 50 8
    control 3000 QVXButton32 "NE-Kurse" 7 100 456 62 style=BS_GROUPBOX name=itKalkNEGruppe
    control 3110 QVXStatic32 "NE 1" 110 112 80 8 name=itKalkNE1
    control 3111 QVXStatic32 "NE 2" 194 112 80 8 name=itKalkNE2
    control 3112 QVXStatic32 "NE 3" 278 112 80 8 name=itKalkNE3
    control 3113 QVXStatic32 "NE 4" 362 112 80 8 name=itKalkNE4
    control 3114 QVXStatic32 "Angebot:" 14 126 36 8 name=itKalkAngebotTitel
    control 16185 QVXEdit32 "" 52 124 54 12 style=WS_TABSTOP|WS_BORDER
    control 16177 QVXEdit32 "" 110 124 80 12 style=WS_TABSTOP|WS_BORDER
    control 16178 QVXEdit32 "" 194 124 80 12 style=WS_TABSTOP|WS_BORDER
    control 16179 QVXEdit32 "" 278 124 80 12 style=WS_TABSTOP|WS_BORDER
    control 16180 QVXEdit32 "" 362 124 80 12 style=WS_TABSTOP|WS_BORDER
    control 3115 QVXStatic32 "Rechnung:" 14 142 36 8 name=itKalkRechnungTitel
    control 16186 QVXEdit32 "" 52 140 54 12 style=WS_TABSTOP|WS_BORDER
    control 16181 QVXEdit32 "" 110 140 80 12 style=WS_TABSTOP|WS_BORDER
    control 16182 QVXEdit32 "" 194 140 80 12 style=WS_TABSTOP|WS_BORDER
    control 16183 QVXEdit32 "" 278 140 80 12 style=WS_TABSTOP|WS_BORDER
    control 16184 QVXEdit32 "" 362 140 80 12 style=WS_TABSTOP|WS_BORDER
    control 16237 QVXButton32 "NE-Differenz ausweisen" 110 154 120 8 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3116 QVXButton32 "Zuschläge" 7 166 456 92 style=BS_GROUPBOX name=itKalkZuschlagGruppe
    control 29696 QVXTable32 "$W[40'Pos.'|100'Art'|100'von'|100'bis'|-50'Satz'|-90'Betrag'|*200'Option'#]" \
        14 178 442 74 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itKalkZuschlaege
}

# Revenue overview: sales and purchase value, commission and gross profit
# of every position.
layout DOCKOPF_INFO {
    caption "Erlösübersicht"
    kind page
    number 5
    word 16404
    group 16404
    item 3101 edit b=1
    item 3102 list b=2
}

dialog DOCKOPF_INFO {
    style WS_CHILD
    place 0 0 470 262
    control 3100 QVXStatic32 "Währung:" 7 8 40 8
    control 3101 QVXEdit32 "" 50 6 40 12 style=WS_BORDER name=itInfoWaehrung
    control 3102 QVXList32 "$H$T[60;160;230;300;380]Pos;Artikelnr;VK;EK;Provision;Roherlös" \
        7 24 456 232 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_USETABSTOPS name=itInfoListe
}
