# The article quick change: texts, the change rules and threshold tables,
# the twelve pages of the wizard and its dialogs (extended thresholds, rule
# editor). Generated layout and template pairs are kept side by side.

layout ARTSCHAENDERWIZ1 {
    caption "Artikelauswahl"
    kind wizard
    number 67
    word 7657
    group 7657
    item 3002 static b=1
    item 3003 edit b=2
    item 3010 static b=3
    item 3005 radio b=4 "&Bereich"
    item 3007 radio b=5 "&Manuell"
    item 3006 button b=6 "Auswahl..."
    item 3008 button b=7 "Auswahl..."
    item 3009 static b=8
    item 3011 static b=9
}

dialog ARTSCHAENDERWIZ1 {
    style WS_CHILD
    place 0 0 320 160
    control 3001 QVXButton32 "Lieferant" 7 4 306 36 style=BS_GROUPBOX
    control 3002 QVXStatic32 "Lieferant:" 16 18 50 8
    control 3003 QVXEdit32 "$SU$FK$L[7]$C[K#]$PK$SB" 70 16 70 12 style=WS_TABSTOP|WS_BORDER name=itASLieferant
    control 3010 QVXStatic32 "alle Lieferanten selektiert" 150 18 150 8 name=itASLieferantText
    control 3004 QVXButton32 "Artikel" 7 46 306 60 style=BS_GROUPBOX
    control 3005 QVXButton32 "&Bereich" 16 60 70 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itASBereich
    control 3007 QVXButton32 "&Manuell" 16 84 70 10 style=BS_AUTORADIOBUTTON name=itASManuell
    control 3006 QVXButton32 "Auswahl..." 90 58 60 14 style=WS_TABSTOP name=itASBereichAuswahl
    control 3008 QVXButton32 "Auswahl..." 90 82 60 14 style=WS_TABSTOP name=itASManuellAuswahl
    control 3009 QVXStatic32 "keine Einschränkung" 158 61 150 8 name=itASBereichText
    control 3011 QVXStatic32 "alle Artikel selektiert" 158 85 150 8 name=itASManuellText
}

layout ARTSCHAENDERWIZ2 {
    caption "Datenfelder"
    kind wizard
    number 68
    word 7657
    group 7657
    item 3012 static b=1
    item 3013 check b=2 "&Preisfindung"
    item 3014 static b=3
    item 3015 check b=4 "&Basisinformationen"
    item 3016 static b=5
    item 3017 check b=6 "B&uchhaltung"
    item 3018 static b=7
    item 3019 check b=8 "&Lagerbestände"
    item 3020 static b=9
    item 3021 check b=10 "&NE-Basisnotierungen"
    item 3022 check b=11 "&Sonstiges"
    item 3023 static b=12
    item 3024 check b=13 "S&chwellenpreise"
}

dialog ARTSCHAENDERWIZ2 {
    style WS_CHILD
    place 0 0 320 160
    control 3012 QVXStatic32 "Welche Datenfelder sollen geändert werden?" 7 4 300 8
    control 3013 QVXButton32 "&Preisfindung" 7 16 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASPreisfindung
    control 3014 QVXStatic32 "" 19 27 290 8 name=itASPreisfindungText
    control 3015 QVXButton32 "&Basisinformationen" 7 38 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASBasis
    control 3016 QVXStatic32 "" 19 49 290 16 name=itASBasisText
    control 3017 QVXButton32 "B&uchhaltung" 7 66 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASBuchhaltung
    control 3018 QVXStatic32 "" 19 77 290 8 name=itASBuchhaltungText
    control 3019 QVXButton32 "&Lagerbestände" 7 88 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASLager
    control 3020 QVXStatic32 "" 19 99 290 8 name=itASLagerText
    control 3021 QVXButton32 "&NE-Basisnotierungen" 7 110 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASMetalle
    control 3022 QVXButton32 "&Sonstiges" 7 122 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASSonstiges
    control 3023 QVXStatic32 "" 19 133 290 8 name=itASSonstigesText
    control 3024 QVXButton32 "S&chwellenpreise" 7 144 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASSchwellen
}

layout ARTSCHAENDERWIZ3 {
    caption "Preisfindung (Preise, Rabatte)"
    kind wizard
    number 69
    word 7657
    group 7657
    item 3027 check b=1 "&Preise"
    item 3029 droplist b=2
    item 3042 radio b=3 "&Formel"
    item 3043 radio b=4 "Wert &setzen"
    item 3044 radio b=5 "Änderung &absolut"
    item 3045 radio b=6 "Änderung prozent&ual"
    item 3040 edit b=7
    item 3041 edit b=8
    item 3046 check b=9 "mittl. EK aus Stück&liste berechnen"
    item 3032 static b=10
    item 3036 static b=11
    item 3033 static b=12
    item 3037 static b=13
    item 3034 static b=14
    item 3038 static b=15
    item 3035 static b=16
    item 3039 static b=17
    item 3048 check b=18 "&Rabatte"
    item 3049 droplist b=19
    item 3054 radio b=20 "F&ormel"
    item 3055 radio b=21 "Wert s&etzen"
    item 3056 radio b=22 "Änderung a&bsolut"
    item 3051 edit b=23
    item 3053 edit b=24
    item 3057 check b=25 "Rabatts&taffel"
    item 3058 droplist b=26
}

dialog ARTSCHAENDERWIZ3 {
    style WS_CHILD
    place 0 0 320 160
    control 3027 QVXButton32 "&Preise" 7 6 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASPreise
    control 3029 QVXCombo32 "" 70 4 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASPreisWahl
    control 3042 QVXButton32 "&Formel" 190 6 60 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itASPreisFormelArt
    control 3043 QVXButton32 "Wert &setzen" 190 17 60 10 style=BS_AUTORADIOBUTTON name=itASPreisSetzen
    control 3044 QVXButton32 "Änderung &absolut" 250 6 66 10 style=BS_AUTORADIOBUTTON name=itASPreisAbsolut
    control 3045 QVXButton32 "Änderung prozent&ual" 250 17 66 10 style=BS_AUTORADIOBUTTON name=itASPreisProzent
    control 3040 QVXEdit32 "$L[15]" 70 20 60 12 style=WS_TABSTOP|WS_BORDER name=itASPreisBetrag
    control 3041 QVXEdit32 "$L[100]$SB" 70 34 246 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY name=itASPreisFormel
    control 3046 QVXButton32 "mittl. EK aus Stück&liste berechnen" 70 48 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASStueckliste
    control 3032 QVXStatic32 "VK 1:" 7 62 24 8
    control 3036 QVXStatic32 "" 32 62 30 8 name=itASWaehrung1
    control 3033 QVXStatic32 "VK 2:" 70 62 24 8
    control 3037 QVXStatic32 "" 95 62 30 8 name=itASWaehrung2
    control 3034 QVXStatic32 "VK 3:" 133 62 24 8
    control 3038 QVXStatic32 "" 158 62 30 8 name=itASWaehrung3
    control 3035 QVXStatic32 "MEK:" 196 62 24 8
    control 3039 QVXStatic32 "" 221 62 30 8 name=itASWaehrungMek
    control 3048 QVXButton32 "&Rabatte" 7 80 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASRabatte
    control 3049 QVXCombo32 "" 70 78 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASRabattWahl
    control 3054 QVXButton32 "F&ormel" 190 80 60 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itASRabattFormelArt
    control 3055 QVXButton32 "Wert s&etzen" 190 91 60 10 style=BS_AUTORADIOBUTTON name=itASRabattSetzen
    control 3056 QVXButton32 "Änderung a&bsolut" 250 80 66 10 style=BS_AUTORADIOBUTTON name=itASRabattAbsolut
    control 3051 QVXEdit32 "$L[15]" 70 94 60 12 style=WS_TABSTOP|WS_BORDER name=itASRabattBetrag
    control 3053 QVXEdit32 "$L[100]$SB" 70 108 246 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY name=itASRabattFormel
    control 3057 QVXButton32 "Rabatts&taffel" 7 130 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASStaffel
    control 3058 QVXCombo32 "" 70 128 170 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASStaffelWahl
}

layout ARTSCHAENDERWIZ10 {
    caption "Arbeitszeiten"
    kind wizard
    number 70
    word 7657
    group 7657
    item 3124 check b=1 "Ar&beitszeiten"
    item 3125 droplist b=2
    item 3126 radio b=3 "Wert &setzen"
    item 3127 radio b=4 "Änderung prozent&ual"
    item 3128 radio b=5 "Änderung &absolut"
    item 3129 radio b=6 "&Formel"
    item 3130 edit b=7
    item 3131 edit b=8
}

dialog ARTSCHAENDERWIZ10 {
    style WS_CHILD
    place 0 0 320 160
    control 3124 QVXButton32 "Ar&beitszeiten" 7 6 60 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASZeiten
    control 3125 QVXCombo32 "" 70 4 110 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASZeitWahl
    control 3126 QVXButton32 "Wert &setzen" 190 6 60 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itASZeitSetzen
    control 3127 QVXButton32 "Änderung prozent&ual" 190 17 80 10 style=BS_AUTORADIOBUTTON name=itASZeitProzent
    control 3128 QVXButton32 "Änderung &absolut" 190 28 80 10 style=BS_AUTORADIOBUTTON name=itASZeitAbsolut
    control 3129 QVXButton32 "&Formel" 190 39 60 10 style=BS_AUTORADIOBUTTON name=itASZeitFormelArt
    control 3130 QVXEdit32 "$L[15]" 70 20 60 12 style=WS_TABSTOP|WS_BORDER name=itASZeitBetrag
    control 3131 QVXEdit32 "$L[100]$SB" 70 54 246 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY name=itASZeitFormel
}

layout ARTSCHAENDERWIZ4 {
    caption "Basisdaten"
    kind wizard
    number 71
    word 7657
    group 7657
    item 3060 check b=1 "Alternative &Artikelnummer"
    item 3061 droplist b=2
    item 3062 check b=3 "Artikel&gruppe"
    item 3063 droplist b=4
    item 3064 check b=5 "&Suchschlüssel"
    item 3065 edit b=6
    item 3066 check b=7 "&Matchcode"
    item 3067 edit b=8
    item 3068 check b=9 "Mengen&einheit"
    item 3069 droplist b=10
    item 3070 check b=11 "Alter&native Mengeneinheit"
    item 3071 droplist b=12
    item 3072 check b=13 "&Umrechnungsfaktor"
    item 3073 edit b=14
    item 3074 check b=15 "&Preiseinheit"
    item 3075 droplist b=16
}

dialog ARTSCHAENDERWIZ4 {
    style WS_CHILD
    place 0 0 320 160
    control 3060 QVXButton32 "Alternative &Artikelnummer" 7 6 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASAltNr
    control 3061 QVXCombo32 "" 120 4 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASAltNrWahl
    control 3062 QVXButton32 "Artikel&gruppe" 7 22 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASGruppe
    control 3063 QVXCombo32 "" 120 20 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASGruppeWahl
    control 3064 QVXButton32 "&Suchschlüssel" 7 38 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASSuch
    control 3065 QVXEdit32 "$L[40]$SB" 120 36 190 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY name=itASSuchWert
    control 3066 QVXButton32 "&Matchcode" 7 54 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASMatchcode
    control 3067 QVXEdit32 "$L[20]" 120 52 120 12 style=WS_TABSTOP|WS_BORDER name=itASMatchcodeWert
    control 3068 QVXButton32 "Mengen&einheit" 7 70 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASME
    control 3069 QVXCombo32 "" 120 68 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASMEWahl
    control 3070 QVXButton32 "Alter&native Mengeneinheit" 7 86 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASAltME
    control 3071 QVXCombo32 "" 120 84 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASAltMEWahl
    control 3072 QVXButton32 "&Umrechnungsfaktor" 7 102 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASFaktor
    control 3073 QVXEdit32 "$L[15]" 120 100 60 12 style=WS_TABSTOP|WS_BORDER name=itASFaktorWert
    control 3074 QVXButton32 "&Preiseinheit" 7 118 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASPE
    control 3075 QVXCombo32 "" 120 116 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASPEWahl
}

layout ARTSCHAENDERWIZ11 {
    caption "Optionen"
    kind wizard
    number 72
    word 7657
    group 7657
    item 3135 check b=1 "nicht ändern (Option &rabattfähig)"
    item 3137 check b=2 "nicht ändern (Option &Lagerführung)"
    item 3139 static b=3
    item 3138 droplist b=4
    item 3140 check b=5 "nicht ändern (Option &provisionierbar)"
    item 3141 check b=6 "nicht ändern (Option &Favoriten)"
}

dialog ARTSCHAENDERWIZ11 {
    style WS_CHILD
    place 0 0 320 160
    control 3135 QVXButton32 "nicht ändern (Option &rabattfähig)" 7 8 200 10 style=WS_TABSTOP|BS_AUTO3STATE name=itASOptRabatt
    control 3137 QVXButton32 "nicht ändern (Option &Lagerführung)" 7 24 200 10 style=WS_TABSTOP|BS_AUTO3STATE name=itASOptLager
    control 3139 QVXStatic32 "Lagerort:" 19 40 50 8
    control 3138 QVXCombo32 "" 70 38 150 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASLagerort
    control 3140 QVXButton32 "nicht ändern (Option &provisionierbar)" 7 58 200 10 style=WS_TABSTOP|BS_AUTO3STATE name=itASOptProvision
    control 3141 QVXButton32 "nicht ändern (Option &Favoriten)" 7 74 200 10 style=WS_TABSTOP|BS_AUTO3STATE name=itASOptFavorit
}

layout ARTSCHAENDERWIZ5 {
    caption "Buchhaltung"
    kind wizard
    number 73
    word 7657
    group 7657
    item 3077 check b=1 "&Erlösgruppe"
    item 3078 droplist b=2
    item 3079 check b=3 "&Umsatzsteuerschlüssel"
    item 3080 droplist b=4
}

dialog ARTSCHAENDERWIZ5 {
    style WS_CHILD
    place 0 0 320 160
    control 3077 QVXButton32 "&Erlösgruppe" 7 8 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASErloes
    control 3078 QVXCombo32 "" 120 6 180 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASErloesWahl
    control 3079 QVXButton32 "&Umsatzsteuerschlüssel" 7 26 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASUst
    control 3080 QVXCombo32 "" 120 24 180 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASUstWahl
}

layout ARTSCHAENDERWIZ6 {
    caption "Mengen"
    kind wizard
    number 74
    word 7657
    group 7657
    item 3083 droplist b=1
    item 3084 radio b=2 "Wert &setzen"
    item 3085 radio b=3 "Änderung &prozentual"
    item 3086 radio b=4 "Änderung &absolut"
    item 3087 radio b=5 "&Formel"
    item 3088 edit b=6
    item 3089 edit b=7
}

dialog ARTSCHAENDERWIZ6 {
    style WS_CHILD
    place 0 0 320 160
    control 3083 QVXCombo32 "" 7 4 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASMengeWahl
    control 3084 QVXButton32 "Wert &setzen" 150 6 80 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itASMengeSetzen
    control 3085 QVXButton32 "Änderung &prozentual" 150 17 80 10 style=BS_AUTORADIOBUTTON name=itASMengeProzent
    control 3086 QVXButton32 "Änderung &absolut" 150 28 80 10 style=BS_AUTORADIOBUTTON name=itASMengeAbsolut
    control 3087 QVXButton32 "&Formel" 150 39 80 10 style=BS_AUTORADIOBUTTON name=itASMengeFormelArt
    control 3088 QVXEdit32 "$L[15]" 7 20 60 12 style=WS_TABSTOP|WS_BORDER name=itASMengeBetrag
    control 3089 QVXEdit32 "$L[100]$SB" 7 54 300 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY name=itASMengeFormel
}

layout ARTSCHAENDERWIZ7 {
    caption "NE-Basisnotierungen"
    kind wizard
    number 75
    word 7657
    group 7657
    item 3094 check b=1 "NE-Notierung &1"
    item 3095 edit b=2
    item 3096 check b=3 "NE-Notierung &2"
    item 3097 edit b=4
    item 3098 check b=5 "NE-Notierung &3"
    item 3099 edit b=6
    item 3100 check b=7 "NE-Notierung &4"
    item 3101 edit b=8
}

dialog ARTSCHAENDERWIZ7 {
    style WS_CHILD
    place 0 0 320 160
    control 3094 QVXButton32 "NE-Notierung &1" 7 8 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASNE1
    control 3095 QVXEdit32 "$L[15]" 140 6 60 12 style=WS_TABSTOP|WS_BORDER name=itASNE1Wert
    control 3096 QVXButton32 "NE-Notierung &2" 7 24 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASNE2
    control 3097 QVXEdit32 "$L[15]" 140 22 60 12 style=WS_TABSTOP|WS_BORDER name=itASNE2Wert
    control 3098 QVXButton32 "NE-Notierung &3" 7 40 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASNE3
    control 3099 QVXEdit32 "$L[15]" 140 38 60 12 style=WS_TABSTOP|WS_BORDER name=itASNE3Wert
    control 3100 QVXButton32 "NE-Notierung &4" 7 56 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASNE4
    control 3101 QVXEdit32 "$L[15]" 140 54 60 12 style=WS_TABSTOP|WS_BORDER name=itASNE4Wert
}

layout ARTSCHAENDERWIZ8 {
    caption "Sonstiges"
    kind wizard
    number 76
    word 7657
    group 7657
    item 3103 check b=1 "Bewer&tungssatz"
    item 3106 edit b=2
    item 3107 radio b=3 "Wert &setzen"
    item 3108 radio b=4 "Änderung &absolut"
    item 3109 radio b=5 "&Formel"
    item 3110 edit b=6
    item 3112 check b=7 "&Verschnittsatz"
    item 3114 edit b=8
    item 3115 radio b=9 "Wert s&etzen"
    item 3116 radio b=10 "Änderung a&bsolut"
    item 3118 check b=11 "&Nachkommastellen"
    item 3119 edit b=12
    item 3120 check b=13 "&Provisionsgruppe"
    item 3121 droplist b=14
}

dialog ARTSCHAENDERWIZ8 {
    style WS_CHILD
    place 0 0 320 160
    control 3103 QVXButton32 "Bewer&tungssatz" 7 6 80 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASBewert
    control 3106 QVXEdit32 "$L[15]" 90 4 50 12 style=WS_TABSTOP|WS_BORDER name=itASBewertBetrag
    control 3107 QVXButton32 "Wert &setzen" 150 6 70 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itASBewertSetzen
    control 3108 QVXButton32 "Änderung &absolut" 150 17 70 10 style=BS_AUTORADIOBUTTON name=itASBewertAbsolut
    control 3109 QVXButton32 "&Formel" 230 6 50 10 style=BS_AUTORADIOBUTTON name=itASBewertFormelArt
    control 3110 QVXEdit32 "$L[100]$SB" 90 30 220 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY name=itASBewertFormel
    control 3112 QVXButton32 "&Verschnittsatz" 7 50 80 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASVerschnitt
    control 3114 QVXEdit32 "$L[15]" 90 48 50 12 style=WS_TABSTOP|WS_BORDER name=itASVerschnittBetrag
    control 3115 QVXButton32 "Wert s&etzen" 150 50 70 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itASVerschnittSetzen
    control 3116 QVXButton32 "Änderung a&bsolut" 150 61 70 10 style=BS_AUTORADIOBUTTON name=itASVerschnittAbsolut
    control 3118 QVXButton32 "&Nachkommastellen" 7 80 80 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASNKS
    control 3119 QVXEdit32 "$L[1]" 90 78 30 12 style=WS_TABSTOP|WS_BORDER name=itASNKSWert
    control 3120 QVXButton32 "&Provisionsgruppe" 7 98 80 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASProvision
    control 3121 QVXCombo32 "" 90 96 180 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASProvisionWahl
}

layout ARTSCHAENDERWIZ12 {
    caption "Schwellenpreise"
    kind wizard
    number 77
    word 7657
    group 7657
    item 3146 check b=1 "&Schwellenpreise bilden"
    item 3145 static b=2
    item 3144 droplist b=3
    item 3148 button b=4 "&Erweitert..."
}

dialog ARTSCHAENDERWIZ12 {
    style WS_CHILD
    place 0 0 320 160
    control 3146 QVXButton32 "&Schwellenpreise bilden" 7 8 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itASSchwellenBilden
    control 3145 QVXStatic32 "Preisgruppe:" 7 26 60 8
    control 3144 QVXCombo32 "" 70 24 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASSchwellenWahl
    control 3148 QVXButton32 "&Erweitert..." 210 23 70 14 style=WS_TABSTOP name=itASErweitert
}

layout ARTSCHAENDERWIZ9 {
    caption "Abschluß"
    kind wizard
    number 78
    word 7657
    group 7657
    item 3122 edit b=1
}

dialog ARTSCHAENDERWIZ9 {
    style WS_CHILD
    place 0 0 320 160
    control 3122 QVXMlEdit32 "" 7 6 306 150 style=WS_BORDER|WS_VSCROLL|ES_MULTILINE|ES_READONLY name=itASZusammenfassung
}

layout ARTSCHAENDERWIZ12EXT {
    caption "Schwellenpreise - Erweiterte Optionen"
    kind dialog
    number 79
    word 7657
    group 7657
    item 3149 static b=1
    item 3150 static b=2
    item 3151 static b=3
    item 3152 static b=4
    item 3153 static b=5
    item 22144 grid-own "#5039"
    item 1 button b=6 "OK"
    item 2 button b=7 "Abbrechen"
}

dialog ARTSCHAENDERWIZ12EXT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 310 178
    caption "Schwellenpreise - Erweiterte Optionen"
    font "MS Sans Serif" 8
    control 3149 QVXStatic32 "Bis zur Grenze einer Zeile gilt ihre Regel, über allen Grenzen die letzte." 7 4 300 8
    control 3150 QVXStatic32 "Preis bis: die obere Grenze der Zeile, von Zeile zu Zeile steigend." 7 14 300 8
    control 3151 QVXStatic32 "Aufrunden ab: ab dieser Endung wird aufgerundet, darunter abgerundet." 7 24 300 8
    control 3152 QVXStatic32 "Runden auf: der Rundungsschritt (nicht Null)." 7 34 300 8
    control 3153 QVXStatic32 "Abzug: wird vom gerundeten Preis abgezogen." 7 44 300 8
    control 22144 QVXTable32 "$W[100'Preis bis'|100'Aufrunden ab'|100'Runden auf'|100'Abzug']" 7 58 296 96 \
        style=WS_TABSTOP|WS_BORDER name=itASSchwellenTabelle
    control 1 QVXButton32 "OK" 180 158 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 245 158 56 14 style=WS_TABSTOP
}

layout ARTVORSCHRCALC {
    caption "Eingabe-Vorschrift"
    kind dialog
    number 80
    word 7657
    group 7657
    item 3001 static b=1
    item 3010 edit b=2
    item 3002 static b=3
    item 3011 list b=4
    item 3003 static b=5
    item 3012 droplist b=6
    item 3004 static b=7
    item 3013 droplist b=8
    item 3005 static b=9
    item 3014 edit b=10
    item 6800 button b=11 "+"
    item 6801 button b=12 "-"
    item 6802 button b=13 "*"
    item 6803 button b=14 "/"
    item 6804 button b=15 "("
    item 6805 button b=16 ")"
    item 6806 button b=17 "Vorkomma"
    item 6807 button b=18 "Nachkomma"
    item 6808 button b=19 "Abs"
    item 6819 button b=20 "&Formel testen"
    item 1 button b=21 "Ok"
    item 2 button b=22 "Abbrechen"
}

dialog ARTVORSCHRCALC {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 314 170
    caption "Eingabe-Vorschrift"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Eingabe-Vorschrift für..." 7 4 300 8 name=itASVorschriftTitel
    control 3010 QVXEdit32 "$L[100]" 7 16 300 12 style=WS_TABSTOP|WS_BORDER name=itASVorschrift
    control 3002 QVXStatic32 "Felder" 7 34 60 8
    control 3011 QVXList32 "" 7 44 150 80 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itASFelder
    control 3000 QVXButton32 "Optionen" 165 34 142 90 style=BS_GROUPBOX
    control 3003 QVXStatic32 "Unzulässige Werte" 172 48 70 8
    control 3012 QVXCombo32 "" 245 46 58 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASKontrolle
    control 3004 QVXStatic32 "Rundung" 172 66 70 8
    control 3013 QVXCombo32 "" 245 64 58 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itASRundung
    control 3005 QVXStatic32 "Fester Wert" 172 84 70 8
    control 3014 QVXEdit32 "$L[15]" 245 82 58 12 style=WS_TABSTOP|WS_BORDER name=itASFesterWert
    control 6800 QVXButton32 "+" 7 130 31 14 style=WS_TABSTOP name=itASOp0
    control 6801 QVXButton32 "-" 40 130 31 14 style=WS_TABSTOP name=itASOp1
    control 6802 QVXButton32 "*" 73 130 31 14 style=WS_TABSTOP name=itASOp2
    control 6803 QVXButton32 "/" 106 130 31 14 style=WS_TABSTOP name=itASOp3
    control 6804 QVXButton32 "(" 139 130 31 14 style=WS_TABSTOP name=itASOp4
    control 6805 QVXButton32 ")" 172 130 31 14 style=WS_TABSTOP name=itASOp5
    control 6806 QVXButton32 "Vorkomma" 205 130 31 14 style=WS_TABSTOP name=itASOp6
    control 6807 QVXButton32 "Nachkomma" 238 130 31 14 style=WS_TABSTOP name=itASOp7
    control 6808 QVXButton32 "Abs" 271 130 31 14 style=WS_TABSTOP name=itASOp8
    control 6819 QVXButton32 "&Formel testen" 7 148 70 14 style=WS_TABSTOP name=itASFormelTesten
    control 1 QVXButton32 "Ok" 186 150 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 250 150 56 14 style=WS_TABSTOP
}

layout ARTAENDERPROMPT {
    caption "Aktueller Artikel"
    kind dialog
    number 85
    word 7657
    group 7657
    item 3001 static b=1
    item 3010 edit b=2
    item 3002 static b=3
    item 3011 edit b=4
    item 3003 static b=5
    item 3012 edit b=6
    item 3005 static b=7
    item 3013 edit b=8
    item 3006 static b=9
    item 3014 edit b=10
    item 3030 static b=11
    item 3020 edit b=12
    item 3031 static b=13
    item 3021 edit b=14
    item 3032 static b=15
    item 3022 edit b=16
    item 3033 static b=17
    item 3023 edit b=18
    item 3034 static b=19
    item 3024 edit b=20
    item 3035 static b=21
    item 3025 edit b=22
    item 3036 static b=23
    item 3026 edit b=24
    item 3037 static b=25
    item 3041 static b=26
    item 3042 static b=27
    item 3043 static b=28
    item 3044 edit b=29
    item 3045 edit b=30
    item 3046 edit b=31
    item 3038 static b=32
    item 3047 edit b=33
    item 3048 edit b=34
    item 3049 edit b=35
    item 3039 static b=36
    item 3050 edit b=37
    item 3051 edit b=38
    item 3052 edit b=39
    item 1 button b=40 "Ok"
    item 2 button b=41 "Abbrechen"
}

dialog ARTAENDERPROMPT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 320 274
    caption "Aktueller Artikel"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Artikel" 7 4 306 60 style=BS_GROUPBOX
    control 3001 QVXStatic32 "Artikelnummer" 16 16 60 8
    control 3010 QVXEdit32 "$L[21]" 80 14 100 12 style=WS_BORDER|ES_READONLY name=itAPArtNr
    control 3002 QVXStatic32 "Name 1" 16 30 60 8
    control 3011 QVXEdit32 "$L[43]" 80 28 220 12 style=WS_BORDER|ES_READONLY name=itAPName1
    control 3003 QVXStatic32 "Name 2" 16 44 60 8
    control 3012 QVXEdit32 "$L[43]" 80 42 220 12 style=WS_BORDER|ES_READONLY name=itAPName2
    control 3004 QVXButton32 "Daten" 7 70 306 110 style=BS_GROUPBOX
    control 3005 QVXStatic32 "mittl. EK-Preis" 16 84 60 8
    control 3013 QVXEdit32 "$L[15]" 80 82 60 12 style=WS_TABSTOP|WS_BORDER name=itAPEkQuer
    control 3006 QVXStatic32 "Bewertungssatz" 16 98 60 8
    control 3014 QVXEdit32 "$L[15]" 80 96 60 12 style=WS_TABSTOP|WS_BORDER name=itAPBewertSatz
    control 3030 QVXStatic32 "minimal" 160 84 60 8
    control 3020 QVXEdit32 "$L[15]" 225 82 70 12 style=WS_TABSTOP|WS_BORDER name=itAPMinimal
    control 3031 QVXStatic32 "melden bei" 160 97 60 8
    control 3021 QVXEdit32 "$L[15]" 225 95 70 12 style=WS_TABSTOP|WS_BORDER name=itAPMelden
    control 3032 QVXStatic32 "aktuell" 160 110 60 8
    control 3022 QVXEdit32 "$L[15]" 225 108 70 12 style=WS_TABSTOP|WS_BORDER name=itAPBestand
    control 3033 QVXStatic32 "disponiert" 160 123 60 8
    control 3023 QVXEdit32 "$L[15]" 225 121 70 12 style=WS_TABSTOP|WS_BORDER name=itAPDisponiert
    control 3034 QVXStatic32 "bestellt" 160 136 60 8
    control 3024 QVXEdit32 "$L[15]" 225 134 70 12 style=WS_TABSTOP|WS_BORDER name=itAPBestellt
    control 3035 QVXStatic32 "verfügbar" 160 149 60 8
    control 3025 QVXEdit32 "$L[15]" 225 147 70 12 style=WS_TABSTOP|WS_BORDER name=itAPVerfuegbar
    control 3036 QVXStatic32 "maximal" 160 162 60 8
    control 3026 QVXEdit32 "$L[15]" 225 160 70 12 style=WS_TABSTOP|WS_BORDER name=itAPMaximal
    control 3007 QVXButton32 "Preise" 7 184 306 62 style=BS_GROUPBOX
    control 3041 QVXStatic32 "1" 80 196 60 8 name=itAPPreisTitel1
    control 3042 QVXStatic32 "2" 150 196 60 8 name=itAPPreisTitel2
    control 3043 QVXStatic32 "3" 220 196 60 8 name=itAPPreisTitel3
    control 3037 QVXStatic32 "Pauschal-VK" 16 210 60 8
    control 3044 QVXEdit32 "$L[15]" 80 208 60 12 style=WS_TABSTOP|WS_BORDER name=itAPVk1
    control 3045 QVXEdit32 "$L[15]" 150 208 60 12 style=WS_TABSTOP|WS_BORDER name=itAPVk2
    control 3046 QVXEdit32 "$L[15]" 220 208 60 12 style=WS_TABSTOP|WS_BORDER name=itAPVk3
    control 3038 QVXStatic32 "Rabatt" 16 226 60 8 name=itAPRabattTitel
    control 3047 QVXEdit32 "$L[15]" 80 224 60 12 style=WS_TABSTOP|WS_BORDER name=itAPRabatt1
    control 3048 QVXEdit32 "$L[15]" 150 224 60 12 style=WS_TABSTOP|WS_BORDER name=itAPRabatt2
    control 3049 QVXEdit32 "$L[15]" 220 224 60 12 style=WS_TABSTOP|WS_BORDER name=itAPRabatt3
    control 3039 QVXStatic32 "Arbeitszeit" 16 226 60 8 name=itAPZeitTitel
    control 3050 QVXEdit32 "$L[15]" 80 224 60 12 style=WS_TABSTOP|WS_BORDER name=itAPZeit1
    control 3051 QVXEdit32 "$L[15]" 150 224 60 12 style=WS_TABSTOP|WS_BORDER name=itAPZeit2
    control 3052 QVXEdit32 "$L[15]" 220 224 60 12 style=WS_TABSTOP|WS_BORDER name=itAPZeit3
    control 1 QVXButton32 "Ok" 190 252 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 254 252 56 14 style=WS_TABSTOP
}

