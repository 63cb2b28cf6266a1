# The open-item rebooking wizard: its four pages and values.

strings {
  6858 "OP-Umbuchungsassistent" name=sOpUmbTitel
  6859 "(kein Konto gewählt)" name=sOpUmbKeinKonto
  6860 "Tagen mit" name=sOpUmbTagenMit
  6861 "% Skonto" name=sOpUmbProzentSkonto
  6862 "Tage ohne Abzug" name=sOpUmbOhneAbzug
  6863 "Die Offenen Posten konnten nicht zusammengefasst werden; es wurde nichts geändert." name=sOpUmbFehlgeschlagen
}

dictionary part=3 {
    # The values of the wizard's pages.
    record 5004 105 {
        field OpUmKto text[9] mask="$L[8]$SU" caption="Konto"
        field OpUmNr text[16] mask="$L[15]" caption="OP-Nr"
        field OpUmRgDatum date mask="$FD" caption="RgDatum"
        field OpUmZKD long mask="$L[6]$F%$SB" caption="ZKD"
        field OpUmRefNr text[42] mask="$L[41]" caption="OP-Ref.Nr."
        field ZKDTage1 long mask="$L[6]$F%$SR$W[0;999]" caption="Tage"
        field ZKDSatz1 currency mask="$FC$SR$FC$W[0;100]" caption="Rabattsatz"
        field ZKDTage2 long mask="$L[6]$F%$SR$W[0;999]" caption="Tage"
        field ZKDSatz2 currency mask="$FC$SR$FC$W[0;100]" caption="Rabattsatz"
        field ZKDNettoTage long mask="$L[6]$F%$SR$W[0;999]" caption="Tage"
    }
}

layout OPUMBUCHUNG {
    caption "Konto"
    kind wizard
    number 5004
    word 6858
    group 6858
    item 13440 field-own "#5004"
    item 3002 static b=1
}

dialog OPUMBUCHUNG {
    style WS_CHILD
    place 0 0 420 186
    control 3000 QVXStatic32 "Dieser Assistent unterstützt Sie bei der Zusammenfassung von Offenen Posten." 7 6 286 16
    control 3001 QVXStatic32 "Bitte wählen Sie zunächst den Debitor bzw. Kreditor, dessen OPs Sie zusammenfassen möchten:" 7 28 286 16
    control 3007 QVXStatic32 "Konto:" 7 52 40 8
    control 13440 QVXEdit32 "" 50 50 70 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "(kein Konto gewählt)" 128 52 165 8 name=itOpUmKurzbez
    control 3003 QVXStatic32 "Hinweis: Um einen Kreditor auszuwählen, geben Sie bitte K ein und betätigen Sie dann den Auswahl-Knopf [?]. (Sie können natürlich auch die Kontonummer direkt eingeben)" 7 76 286 32
}

layout OPUMBUCHUNG1 {
    caption "Offene Posten"
    kind wizard
    number 5004
    word 6858
    group 6858
    item 3004 listview b=1
}

dialog OPUMBUCHUNG1 {
    style WS_CHILD
    place 0 0 420 186
    control 3005 QVXStatic32 "Zu dem angegebenen Konto wurden die folgenden OPs gefunden:" 7 4 406 8
    control 3006 QVXStatic32 "Sie können durch Doppelklicken mit der Maus die OPs auswählen, die Sie zusammenfassen möchten." 7 14 406 8
    control 3004 QVXListView32 "$SO$R'OP-Umbuchung'$W[18|80'OP-Nr'|75'Datum'|55'Währung'|-85'Belegbetrag'|-85'Restbetrag'|75'fällig'|-60'Skonto'|35'ZKD'|35'MKZ']" 7 26 406 140 style=WS_TABSTOP|WS_BORDER name=itOpUmListe
}

layout OPUMBUCHUNG2 {
    caption "Neue OP-Nr"
    kind wizard
    number 5004
    word 6858
    group 6858
    item 13441 field-own "#5004"
    item 3008 listview b=1
}

dialog OPUMBUCHUNG2 {
    style WS_CHILD
    place 0 0 420 186
    control 3012 QVXStatic32 "Neue OP-Nr:" 7 8 50 8
    control 13441 QVXEdit32 "" 60 6 90 12 style=WS_TABSTOP|WS_BORDER
    control 3008 QVXListView32 "$R'OP-UmNeuListe'$W[100'OP-Nr'|80'Datum'|-90'Belegbetrag'|60'Währung']" 7 26 406 140 style=WS_TABSTOP|WS_BORDER name=itOpUmNeuListe
}

layout OPUMBUCHUNG2A {
    caption "Neuer OP"
    kind wizard
    number 5004
    word 6858
    group 6858
    item 13443 field-own "#5004"
    item 13442 field-own "#5004"
    item 13444 field-own "#5004"
    item 3013 droplist b=1
    item 13445 field-own "#5004"
    item 13446 field-own "#5004"
    item 13447 field-own "#5004"
    item 13448 field-own "#5004"
    item 13449 field-own "#5004"
    item 3014 check b=2 "Nimmt am &Mahnwesen teil"
    item 3015 check b=3 "Im &Zahlungsverkehr vorschlagen"
    item 3016 check b=4 "Besitzt Zahlungs&konditionen"
    item 3017 check b=5 "&OP-Referenznummer (Kreditkarte)"
    item 3018 droplist b=6
}

dialog OPUMBUCHUNG2A {
    style WS_CHILD
    place 0 0 420 186
    control 3010 QVXStatic32 "Geben Sie hier die Daten zu Ihrem neuen OP ein, zu dem die ausgewählten OPs zusammengefaßt werden sollen." 7 2 406 20
    control 3020 QVXStatic32 "ZKD:" 7 26 80 8
    control 13443 QVXEdit32 "" 92 24 30 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "RgDatum:" 200 26 50 8
    control 13442 QVXEdit32 "" 252 24 55 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "OP-Ref.Nr.:" 7 42 80 8
    control 13444 QVXEdit32 "" 92 40 215 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
    control 3023 QVXStatic32 "Inkassoart:" 7 58 80 8
    control 3013 QVXCombo32 "" 92 56 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpUmInkassoart
    control 3032 QVXStatic32 "Währung:" 200 58 50 8
    control 3018 QVXCombo32 "" 252 56 80 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpUmWaehrung
    control 3024 QVXStatic32 "Zahlbar innerhalb von" 7 76 92 8
    control 13445 QVXEdit32 "" 100 74 24 12 style=WS_TABSTOP|WS_BORDER
    control 3025 QVXStatic32 "Tagen mit" 130 76 40 8
    control 13446 QVXEdit32 "" 172 74 36 12 style=WS_TABSTOP|WS_BORDER
    control 3026 QVXStatic32 "% Skonto" 212 76 40 8
    control 3027 QVXStatic32 "oder innerhalb von" 7 90 92 8
    control 13447 QVXEdit32 "" 100 88 24 12 style=WS_TABSTOP|WS_BORDER
    control 3028 QVXStatic32 "Tagen mit" 130 90 40 8
    control 13448 QVXEdit32 "" 172 88 36 12 style=WS_TABSTOP|WS_BORDER
    control 3029 QVXStatic32 "% Skonto" 212 90 40 8
    control 3030 QVXStatic32 "oder innerhalb von" 7 104 92 8
    control 13449 QVXEdit32 "" 100 102 24 12 style=WS_TABSTOP|WS_BORDER
    control 3031 QVXStatic32 "Tage ohne Abzug" 130 104 80 8
    control 3009 QVXButton32 "Inkassoeigenschaften" 7 118 406 34 style=BS_GROUPBOX
    control 3014 QVXButton32 "Nimmt am &Mahnwesen teil" 14 128 190 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpUmMahnwesen
    control 3015 QVXButton32 "Im &Zahlungsverkehr vorschlagen" 210 128 190 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpUmZahlungsverkehr
    control 3016 QVXButton32 "Besitzt Zahlungs&konditionen" 14 140 190 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpUmKonditionen
    control 3017 QVXButton32 "&OP-Referenznummer (Kreditkarte)" 210 140 190 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpUmReferenz
    control 3011 QVXStatic32 "(Die bereits eingetragenen Werte sind Vorschlagswerte des jüngsten umzubuchenden OPs und können von Ihnen überschrieben werden. Die Währung kann nur bei Neuanlage eines OPs geändert werden.)" 7 156 406 28
}
