# The ledger settings: the pages "Allgemein", "Festkonten" and
# "Anlagenbuchhaltung" of the constants dialog with their texts.

strings {
  6473 "FiBu-Konstanten" name=sFKonstTitel
  6476 "Sie beabsichtigen, die monatliche Abgrenzung auszuschalten.\nDieser Vorgang kann nicht mehr rückgängig gemacht werden!\n Wollen Sie trotzdem fortfahren?" name=sFKonstAbgrAus
  6475 "Sie beabsichtigen, die monatlichen Abgrenzungsbuchungen umzustellen.\nBitte löschen Sie zuerst die AfA-Abgrenzungsbuchungen (Perioden 1-12) des Jahres %d" name=sFKonstAbgrBuchungen
  6474 "Die FiBu-Konstanten konnten nicht gespeichert werden.\nEs wurde nichts geändert." name=sFKonstSpeichern
  6518 "Kontrollsumme [%s]" name=sFKonstKontrollSumme
  6519 "Erinnerungswert [%s]" name=sFKonstErinnerungswert
  6520 "Limit für GwG [%s]" name=sFKonstGwG
  6521 "Anlagenaufnahme [%s]" name=sFKonstAnlagenAb
}

toolbar FIBUKONSTTB {
    button 1 help=1 "$A$I9[67,68,69]Speichern_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
    button 1160 help=1160 "$A$I9[37,38,39]Drucken_"
}

layout FIBUKONST {
    caption "Allgemein"
    kind page
    number 6473
    word 6473
    group 6473
    item 19970 field-own "$sFibuK"
    item 19971 field-own "$sFibuK"
    item 19972 field-own "$sFibuK"
    item 19973 field-own "$sFibuK"
    item 19974 field-own "$sFibuK"
    item 20009 field-own "$sFibuK"
    item 19975 field-own "$sFibuK"
    item 19976 field-own "$sFibuK"
    item 19977 field-own "$sFibuK"
    item 20011 field-own "$sFibuK"
    item 20007 field-own "$sFibuK"
    item 20010 field-own "$sFibuK"
    item 3001 check b=1 "Warnung, wenn Belegdatum außerhalb der aktuellen Buchungsperiode"
    item 3002 check b=2 "Bei Buchungseingaben den Steuerbetragsdialog ausschalten"
    item 3003 check b=3 "Endgültige Buchungsbestätigung ausschalten"
}

dialog FIBUKONST {
    style WS_CHILD
    place 0 0 330 260
    control 3010 QVXButton32 "Vorgaben" 7 4 316 178 style=BS_GROUPBOX name=itFKonstVorgaben
    control 3011 QVXStatic32 "Incl./Excl. Steuer:" 14 18 120 8
    control 19970 QVXCombo32 "" 140 16 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3012 QVXStatic32 "Ausgeglichene OP's:" 14 33 120 8
    control 19971 QVXCombo32 "" 140 31 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 19972 QVXButton32 "Letzte Buchung übernehmen" 14 47 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3013 QVXStatic32 "Kontrollsummen Kz.:" 14 63 120 8
    control 19973 QVXEdit32 "" 140 61 60 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Kontrollsumme:" 14 78 120 8 name=itFKonstKontrollSummeTitel
    control 19974 QVXEdit32 "" 140 76 80 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXStatic32 "Belegwährung:" 14 93 120 8
    control 20009 QVXCombo32 "" 140 91 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3016 QVXStatic32 "Maximaler Skontosatz:" 14 108 120 8
    control 19975 QVXEdit32 "$W[0;100]" 140 106 50 12 style=WS_TABSTOP|WS_BORDER
    control 3017 QVXStatic32 "Firmenkopf:" 14 123 120 8
    control 19976 QVXEdit32 "" 140 121 110 12 style=WS_TABSTOP|WS_BORDER
    control 3018 QVXStatic32 "Mahngebühren-Konto:" 14 138 120 8
    control 19977 QVXEdit32 "" 140 136 60 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXStatic32 "Zession:" 14 153 120 8 name=itFKonstZessionTitel
    control 20011 QVXCombo32 "" 140 151 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 20007 QVXButton32 "Kassenbuch-Konten auch in Zavi bebuchen" 14 167 220 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 20010 QVXButton32 "Überweisung auf Mahnungsformular" 14 167 220 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3020 QVXButton32 "Optionen" 7 186 316 66 style=BS_GROUPBOX name=itFKonstOptionen
    control 3001 QVXButton32 "Warnung, wenn Belegdatum außerhalb der aktuellen Buchungsperiode" 14 200 300 10 \
        style=WS_TABSTOP|BS_AUTOCHECKBOX name=itFKonstPeriodenWarnung
    control 3002 QVXButton32 "Bei Buchungseingaben den Steuerbetragsdialog ausschalten" 14 216 300 10 \
        style=WS_TABSTOP|BS_AUTOCHECKBOX name=itFKonstSteuerDlgAus
    control 3003 QVXButton32 "Endgültige Buchungsbestätigung ausschalten" 14 232 300 10 \
        style=WS_TABSTOP|BS_AUTOCHECKBOX name=itFKonstBuchDlgAus
}

layout FKONSTFESTKTO {
    caption "Festkonten"
    kind page
    number 6474
    word 6473
    group 6473
    item 20738 field-own "$sFestKto"
    item 20739 field-own "$sFestKto"
    item 20740 field-own "$sFestKto"
    item 20747 field-own "$sFestKto"
    item 20737 field-own "$sFestKto"
    item 20742 field-own "$sFestKto"
    item 20741 field-own "$sFestKto"
}

dialog FKONSTFESTKTO {
    style WS_CHILD
    place 0 0 330 260
    control 3030 QVXButton32 "Festkonten" 7 4 316 96 style=BS_GROUPBOX
    control 3031 QVXStatic32 "Saldovortrag Kunden:" 14 18 140 8
    control 20738 QVXEdit32 "" 160 16 60 12 style=WS_TABSTOP|WS_BORDER
    control 3032 QVXStatic32 "Saldovortrag Lieferanten:" 14 33 140 8
    control 20739 QVXEdit32 "" 160 31 60 12 style=WS_TABSTOP|WS_BORDER
    control 3033 QVXStatic32 "Saldovortrag Sachkonten:" 14 48 140 8
    control 20740 QVXEdit32 "" 160 46 60 12 style=WS_TABSTOP|WS_BORDER
    control 3034 QVXStatic32 "Rundungsdifferenzen:" 14 63 140 8
    control 20747 QVXEdit32 "" 160 61 60 12 style=WS_TABSTOP|WS_BORDER
    control 3035 QVXStatic32 "Sammelkto.USt.-Statistik:" 14 78 140 8
    control 20737 QVXEdit32 "" 160 76 60 12 style=WS_TABSTOP|WS_BORDER
    control 3036 QVXButton32 "Privatanteil" 7 104 316 30 style=BS_GROUPBOX name=itFKonstPrivatRahmen
    control 3037 QVXStatic32 "Sammelkonto Privat/n.abz.:" 14 118 140 8 name=itFKonstPrivatTitel
    control 20742 QVXEdit32 "" 160 116 60 12 style=WS_TABSTOP|WS_BORDER
    control 3038 QVXButton32 "DATEV" 7 138 316 30 style=BS_GROUPBOX
    control 3039 QVXStatic32 "Summenvortragskonto:" 14 152 140 8
    control 20741 QVXEdit32 "" 160 150 60 12 style=WS_TABSTOP|WS_BORDER
}

layout ANBUKONST {
    caption "Anlagenbuchhaltung"
    kind page
    number 6477
    word 6473
    group 6473
    item 19979 field-own "$sFibuK"
    item 19978 field-own "$sFibuK"
    item 19983 field-own "$sFibuK"
    item 20014 field-own "$sFibuK"
    item 19980 field-own "$sFibuK"
    item 20015 field-own "$sFibuK"
    item 19981 field-own "$sFibuK"
    item 20016 field-own "$sFibuK"
    item 19982 field-own "$sFibuK"
    item 19996 field-own "$sFibuK"
    item 19999 field-own "$sFibuK"
    item 20000 field-own "$sFibuK"
    item 20001 field-own "$sFibuK"
    item 19990 field-own "$sFibuK"
    item 19986 field-own "$sFibuK"
    item 19988 field-own "$sFibuK"
    item 19984 field-own "$sFibuK"
    item 19992 field-own "$sFibuK"
    item 19994 field-own "$sFibuK"
}

dialog ANBUKONST {
    style WS_CHILD
    place 0 0 330 272
    control 3050 QVXButton32 "Konfigurationswerte und Festkonten" 7 4 316 264 style=BS_GROUPBOX
    control 3051 QVXStatic32 "Limit für GwG:" 14 18 94 8 name=itFKonstGwGTitel
    control 19979 QVXEdit32 "" 110 16 66 12 style=WS_TABSTOP|WS_BORDER
    control 3052 QVXStatic32 "Erinnerungswert:" 14 33 94 8 name=itFKonstErinnerungTitel
    control 19978 QVXEdit32 "" 110 31 66 12 style=WS_TABSTOP|WS_BORDER
    control 3053 QVXStatic32 "Anlagenaufnahme ab:" 14 48 94 8 name=itFKonstAnlagenAbTitel
    control 19983 QVXEdit32 "" 110 46 66 12 style=WS_TABSTOP|WS_BORDER
    control 3064 QVXButton32 "Limit für den degr. AfA-Satz" 184 10 132 60 style=BS_GROUPBOX
    control 3065 QVXStatic32 "Gültig ab" 194 21 56 8
    control 3066 QVXStatic32 "Satz in %" 258 21 52 8
    control 20014 QVXEdit32 "" 194 30 56 11 style=WS_TABSTOP|WS_BORDER
    control 19980 QVXEdit32 "$W[0;100]" 258 30 40 11 style=WS_TABSTOP|WS_BORDER
    control 20015 QVXEdit32 "" 194 43 56 11 style=WS_TABSTOP|WS_BORDER
    control 19981 QVXEdit32 "$W[0;100]" 258 43 40 11 style=WS_TABSTOP|WS_BORDER
    control 20016 QVXEdit32 "" 194 56 56 11 style=WS_TABSTOP|WS_BORDER
    control 19982 QVXEdit32 "$W[0;100]" 258 56 40 11 style=WS_TABSTOP|WS_BORDER
    control 3054 QVXButton32 "Buchungsoptionen" 14 74 150 96 style=BS_GROUPBOX
    control 19996 QVXButton32 "monatl. AfA-Abgrenzungen" 20 90 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 20001 QVXButton32 "USt.-Statistikbuchungen" 20 104 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3055 QVXStatic32 "Mit dieser Option werden Automatikbuchungen für Anlagenverkäufe gebucht!" 20 118 138 48
    control 3056 QVXButton32 "Anzeigeoptionen" 168 74 148 96 style=BS_GROUPBOX
    control 19999 QVXButton32 "GwG anzeigen" 174 90 136 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 20000 QVXButton32 "abgeschr. Anlagen anzeigen" 174 104 136 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3057 QVXStatic32 "Entscheiden Sie hier, ob geringwertige Wirtschaftsgüter oder/und abgeschriebene Anlagen im Anlagenbrowser angezeigt werden!" \
        174 118 136 48
    control 3058 QVXStatic32 "Abgrenzungskonto:" 14 178 120 8
    control 19990 QVXEdit32 "" 140 176 60 12 style=WS_TABSTOP|WS_BORDER
    control 3059 QVXStatic32 "Verlust aus Anl.Abgang:" 14 193 120 8
    control 19986 QVXEdit32 "" 140 191 60 12 style=WS_TABSTOP|WS_BORDER
    control 3060 QVXStatic32 "Gewinn aus Anl.Abgang:" 14 208 120 8
    control 19988 QVXEdit32 "" 140 206 60 12 style=WS_TABSTOP|WS_BORDER
    control 3061 QVXStatic32 "Konto außergew. Aufw.:" 14 223 120 8
    control 19984 QVXEdit32 "" 140 221 60 12 style=WS_TABSTOP|WS_BORDER
    control 3062 QVXStatic32 "Abgrenzung Anlagenzugang:" 14 240 120 8 name=itFKonstAnlEKTitel
    control 19992 QVXEdit32 "" 140 238 60 12 style=WS_TABSTOP|WS_BORDER
    control 3063 QVXStatic32 "Abgrenzung Anlagenabgang:" 14 255 120 8 name=itFKonstAnlVKTitel
    control 19994 QVXEdit32 "" 140 253 60 12 style=WS_TABSTOP|WS_BORDER
}
