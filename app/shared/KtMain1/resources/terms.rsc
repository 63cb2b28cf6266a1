# Payment terms, collection procedures and dunning levels: their tables,
# browse lists, edit pages and texts.

dictionary part=2 {
    # Payment terms; term 0 "Sofortige Zahlung" always exists.
    table $sZKD 152 {
        field ZkdNr long key=0 keyflags=2 mask="$L[3]$F%$W[0;999]" caption="Nr."
        field ZkdBez text[62] mask="$L[61]" caption="Bezeichnung"
        field ZkdTage1 long mask="$L[3]$F%$W[0;999]" caption="Tage 1"
        field ZkdSatz1 currency mask="$L[6]$F!$W[0;100]" caption="Skonto 1"
        field ZkdTage2 long mask="$L[3]$F%$W[0;999]" caption="Tage 2"
        field ZkdSatz2 currency mask="$L[6]$F!$W[0;100]" caption="Skonto 2"
        field ZkdTage3 long mask="$L[3]$F%$W[0;999]" caption="Netto"
        field ZkdInkassoIdx long caption="Inkassoverfahren"
        # The procedure's flags, copied when the term is saved.
        field ZkdInkassoFlags options list=4 caption="Inkasso-Eigenschaften"
    }

    # Stored collection procedures; procedure 0 "Rechnung" is built in.
    table $sInkasso 154 {
        field InkassoNr serial key=0 keyflags=2 mask="$L[5]$F%" caption="Nr."
        field InkassoName text[41] key=1 keyflags=2 mask="$L[40]" caption="Bezeichnung"
        field InkassoFlags options list=4 caption="Eigenschaften"
    }

    # Dunning levels 0 to 99 with a reminder text per language country.
    table $sMahn 155 {
        field MahnNr ulong key=0 keyflags=2 mask="$L[2]$F%$W[0;99]" caption="Stufe"
        field MahnBez text[22] mask="$L[21]" caption="Bezeichnung"
        field MahnGeb currency mask="$L[10]$F!" caption="Gebühr"
        field MahnText memo[10] caption="Mahntext"
        field MahnTextLand long[10] caption="Land"
        field MahnFrist long mask="$L[3]$F%$W[0;999]" caption="Frist"
        field MahnBerechArt yesno caption="in Prozent"
    }
}

tablelist TERMS {
    table $sZKD 152
    table $sInkasso 154
    table $sMahn 155
}

strings {
  5314 "m - manuell" name=sZkdManuell
  5315 "m  manuell" name=sZkdManuellKurz
  5361 "Sofortige Zahlung" name=sZkdSofort
  5362 "Zahlungskonditionen" name=sZkdListe
  5382 "Sie könen nur maximal 10 Länder\nzu einem Mahntext erfassen, bitte löschen Sie zunächst einen anderen Text" name=sMahnZuVieleLaender
  5383 "Nicht gemahnt" name=sMahnNichtGemahnt
  5384 "Mahnstufe %d" name=sMahnStufe
  5385 "Mahnstufen" name=sMahnListe
  5387 "Es ist ein Fehler beim Druck der Liste aufgetreten!" name=sMahnDruckFehler
  5388 "Rechnung" name=sInkassoRechnung
  5389 "Das Inkassoverfahren '%s' existiert bereits." name=sInkassoExistiert
  5390 "Die Standard-Zahlungskondition 0 kann nicht gelöscht werden." name=sZkdNullLoeschen
  5391 "Bitte geben Sie eine Bezeichnung ein." name=sTermsBezeichnungFehlt
  5392 "Sortiert nach Nummer" name=sInkassoSortiert
  5393 "Es sind bereits alle Nummern von 0 bis 999 vergeben." name=sZkdNummernVoll
  5394 "Inkassoverfahren" name=sInkassoListe
  5395 "Es ist ein Fehler beim Drucken aufgetreten." name=sInkassoDruckFehler
}

browse BRZKD {
    title "die;Zahlungskondition;Zahlungskonditionen"
    table "$sZKD" key=19456
    columns 19456 19457 19458 19459 19460 19461 19462
}

browse BRINKASSO {
    title "das;Inkassoverfahren;Inkassoverfahren"
    table "$sInkasso" key=19712
    columns 19712 19713
}

browse BRMAHN {
    title "die;Mahnstufe;Mahnstufen"
    table "$sMahn" key=19840
    columns 19840 19841 19863 19842
}

# A payment term reads as one sentence: payable within n days with r %
# discount, or within ..., or within n days net.
layout ZKD {
    caption "Zahlungskondition"
    kind page
    number 1
    word 5361
    group 5361
    item 19456 field-own "$sZKD"
    item 19457 field-own "$sZKD"
    item 19463 field-own "$sZKD"
    item 19458 field-own "$sZKD"
    item 19459 field-own "$sZKD"
    item 19460 field-own "$sZKD"
    item 19461 field-own "$sZKD"
    item 19462 field-own "$sZKD"
}

dialog ZKD {
    style WS_CHILD
    place 0 0 300 128
    control 3020 QVXStatic32 "Nummer:" 7 9 90 8
    control 19456 QVXEdit32 "" 100 7 30 12 style=WS_BORDER
    control 3021 QVXStatic32 "Bezeichnung:" 7 26 90 8
    control 19457 QVXEdit32 "" 100 24 190 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Inkassoverfahren:" 7 43 90 8
    control 19463 QVXCombo32 "" 100 41 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3023 QVXStatic32 "Zahlbar innerhalb von" 7 66 90 8
    control 19458 QVXEdit32 "" 100 64 24 12 style=WS_TABSTOP|WS_BORDER
    control 3024 QVXStatic32 "Tagen mit" 128 66 40 8
    control 19459 QVXEdit32 "" 170 64 34 12 style=WS_TABSTOP|WS_BORDER
    control 3025 QVXStatic32 "% Skonto," 208 66 60 8
    control 3026 QVXStatic32 "oder innerhalb von" 7 84 90 8
    control 19460 QVXEdit32 "" 100 82 24 12 style=WS_TABSTOP|WS_BORDER
    control 3027 QVXStatic32 "Tagen mit" 128 84 40 8
    control 19461 QVXEdit32 "" 170 82 34 12 style=WS_TABSTOP|WS_BORDER
    control 3028 QVXStatic32 "% Skonto," 208 84 60 8
    control 3029 QVXStatic32 "oder innerhalb von" 7 102 90 8
    control 19462 QVXEdit32 "" 100 100 24 12 style=WS_TABSTOP|WS_BORDER
    control 3030 QVXStatic32 "Tagen ohne Abzug." 128 102 100 8
}

# A collection procedure: its name and its four properties, one check box
# per bit of InkassoFlags.
layout INKASSO {
    caption "Inkassoverfahren"
    kind page
    number 2
    word 5394
    group 5394
    item 19713 field-own "$sInkasso"
    item 19714 field-own "$sInkasso"
    item 7803 check b=1 "Im &Zahlungsverkehr vorschlagen"
    item 7804 check b=2 "Besitzt Zahlungs&konditionen"
    item 7805 check b=3 "&OP-Referenznummer (Kreditkarte)"
}

dialog INKASSO {
    style WS_CHILD
    place 0 0 260 90
    control 3020 QVXStatic32 "Bezeichnung:" 7 9 60 8
    control 19713 QVXEdit32 "" 70 7 180 12 style=WS_TABSTOP|WS_BORDER
    control 19714 QVXButton32 "Nimmt am &Mahnwesen teil" 7 30 240 10 style=WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX
    control 7803 QVXButton32 "Im &Zahlungsverkehr vorschlagen" 7 44 240 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itInkassoZahlungsverkehr
    control 7804 QVXButton32 "Besitzt Zahlungs&konditionen" 7 58 240 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itInkassoKonditionen
    control 7805 QVXButton32 "&OP-Referenznummer (Kreditkarte)" 7 72 240 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itInkassoReferenz
}

# A dunning level with its reminder text per country; the two buttons insert
# the placeholders of the payment date and the key date.
layout MAHN {
    caption "Mahnstufe"
    kind page
    number 3
    word 5385
    group 5385
    item 19840 field-own "$sMahn"
    item 19841 field-own "$sMahn"
    item 19863 field-own "$sMahn"
    item 19842 field-own "$sMahn"
    item 3003 static b=1
    item 3007 check b=2 "Berechnung in Prozent vom Mahnbetrag"
    item 3001 droplist b=3
    item 1100 button b=4 "&Zahltermin"
    item 1101 button b=5 "&Stichtag"
    item 3006 richedit b=6
}

dialog MAHN {
    style WS_CHILD
    place 0 0 330 226
    control 3020 QVXStatic32 "Mahnstufe:" 7 9 70 8
    control 19840 QVXEdit32 "" 80 7 24 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Bezeichnung:" 7 26 70 8
    control 19841 QVXEdit32 "" 80 24 120 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Zahlungsfrist:" 7 43 70 8
    control 19863 QVXEdit32 "" 80 41 24 12 style=WS_TABSTOP|WS_BORDER
    control 3023 QVXStatic32 "Tage" 108 43 30 8
    control 3024 QVXStatic32 "Mahngebühr:" 7 60 70 8
    control 19842 QVXEdit32 "" 80 58 50 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "" 134 60 30 8 name=itMahnEinheit
    control 3007 QVXButton32 "Berechnung in Prozent vom Mahnbetrag" 80 76 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itMahnProzent
    control 3000 QVXStatic32 "&Land:" 7 96 70 8
    control 3001 QVXCombo32 "" 80 94 100 90 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itMahnLand
    control 3025 QVXStatic32 "Einfügen:" 186 96 40 8
    control 1100 QVXButton32 "&Zahltermin" 228 93 50 14 style=WS_TABSTOP name=itMahnZahltermin
    control 1101 QVXButton32 "&Stichtag" 280 93 46 14 style=WS_TABSTOP name=itMahnStichtag
    control 3006 QVXRichEdit32 "" 7 113 319 107 style=WS_TABSTOP|WS_BORDER name=itMahnText
}
