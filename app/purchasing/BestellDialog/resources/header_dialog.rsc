# The header dialog "DocKopf" of the purchasing window.

strings {
  14600 "Kopfdaten bearbeiten" name=sKopfdatenBearbeiten
  14637 "Tage mit" name=sTageMit
  14638 "% Skonto" name=sProzentSkonto
  14639 "rein netto" name=sReinNetto
  14658 "Kopftext" name=sKopftext
  14659 "Schlußtext" name=sSchlusstext
  14672 "%s   (*Memo*)" name=sTitelMitMemo
  14673 "*Memo*" name=sMemoMarke
  14674 "Button" name=sTextbausteinKnopf
}

dictionary part=5 {
    # A cash-discount row of the payment terms.
    record 5010 162 {
        field SktTage long mask="$L[3]$F%" caption="Tage"
        field SktText1 text[12] mask="$ST" caption=""
        field SktSatz currency mask="$FC$SR$FC$W[0;100]" caption="Satz"
        field SktText2 text[12] mask="$ST" caption=""
    }
}

menu btnKopfFuss {
  popup "" {
      item 2050 "Kopftext bearbeiten..."
      item 2051 "Fußtext bearbeiten..."
  }
}

layout DocKopf {
    caption "Kopfdaten bearbeiten"
    kind dialog
    number 14
    word 7718
    group 7718
    item 17801 field-own "*BestDok"
    item 17797 field-own "*BestDok"
    item 17798 field-own "*BestDok"
    item 17803 field-own "*BestDok"
    item 17804 field-own "*BestDok"
    item 17805 field-own "*BestDok"
    item 17810 field-own "*BestDok"
    item 17806 field-own "*BestDok"
    item 17808 field-own "*BestDok"
    item 17815 field-own "*BestDok"
    item 17816 field-own "*BestDok"
    item 17826 field-own "*BestDok"
    item 17892 field-own "*BestDok"
    item 17893 field-own "*BestDok"
    item 17897 field-own "*BestDok"
    item 17819 field-own "*BestDok"
    item 20736 grid-own "#5010"
    item 17824 field-own "*BestDok"
    item 17889 field-own "*BestDok"
    item 17890 field-own "*BestDok"
    item 3001 check b=1 "Mit Langtexten drucken"
    item 3002 button b=2 "&Notiz..."
    item 3003 button b=3 "Kommun&ikation"
    item 3004 button b=4 "$M[btnKopfFuss]&Texte"
    item 1 button b=5 "OK"
    item 2 button b=6 "Abbrechen"
}

dialog DocKopf {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 430 270
    caption "Kopfdaten bearbeiten"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Lieferantendaten" 4 2 210 150 style=BS_GROUPBOX
    control 3010 QVXStatic32 "Lieferant" 10 14 60 8
    control 17801 QVXEdit32 "" 72 12 60 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Name" 10 30 60 8
    control 17803 QVXEdit32 "" 72 28 136 12 style=WS_TABSTOP|WS_BORDER
    control 17804 QVXEdit32 "" 72 42 136 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Postanschrift" 10 58 60 8
    control 17805 QVXEdit32 "" 72 56 136 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Land/PLZ, Ort" 10 74 60 8
    control 17806 QVXEdit32 "" 72 72 40 12 style=WS_TABSTOP|WS_BORDER
    control 17808 QVXEdit32 "" 114 72 94 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Ansprechpartner" 10 90 60 8
    control 17810 QVXEdit32 "" 72 88 136 12 style=WS_TABSTOP|WS_BORDER
    control 3015 QVXStatic32 "USt-Schlüssel" 10 106 60 8
    control 17815 QVXCombo32 "" 72 104 136 80 style=WS_TABSTOP|CBS_DROPDOWNLIST
    control 17816 QVXButton32 "Positionen incl. USt." 72 120 136 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3016 QVXStatic32 "Endrabatt (%)" 10 136 60 8
    control 17826 QVXEdit32 "" 72 134 40 12 style=WS_TABSTOP|WS_BORDER
    control 3020 QVXStatic32 "Datum" 222 14 60 8
    control 17798 QVXEdit32 "" 284 12 60 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Projekt" 222 30 60 8
    control 17797 QVXEdit32 "" 284 28 60 12 style=WS_TABSTOP|WS_BORDER
    control 3022 QVXStatic32 "Betreff" 222 46 60 8
    control 17892 QVXEdit32 "" 284 44 140 12 style=WS_TABSTOP|WS_BORDER
    control 17893 QVXEdit32 "" 284 58 140 12 style=WS_TABSTOP|WS_BORDER
    control 3023 QVXStatic32 "Belegwährung" 222 76 60 8
    control 17897 QVXCombo32 "" 284 74 140 80 style=WS_TABSTOP|CBS_DROPDOWNLIST
    control 3024 QVXStatic32 "Lieferdatum" 222 92 60 8
    control 17889 QVXEdit32 "" 284 90 60 12 style=WS_TABSTOP|WS_BORDER
    control 3025 QVXStatic32 "Lieferwoche" 222 108 60 8
    control 17890 QVXEdit32 "" 284 106 60 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXButton32 "Mit Langtexten drucken" 284 124 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itMitLangtext
    control 3030 QVXButton32 "Zahlungskonditionen" 4 156 420 84 style=BS_GROUPBOX
    control 17819 QVXCombo32 "" 10 168 200 80 style=WS_TABSTOP|CBS_DROPDOWNLIST
    control 20736 QVXTable32 "$W[30|50|40|50]" 10 184 200 30 style=WS_TABSTOP|WS_BORDER name=itSkontoZeilen
    control 3031 QVXStatic32 "oder innerhalb" 10 220 60 8
    control 17824 QVXEdit32 "" 72 218 30 12 style=WS_TABSTOP|WS_BORDER
    control 20864 QVXStatic32 "" 106 220 80 8 name=itReinNetto
    control 3002 QVXButton32 "&Notiz..." 10 248 60 14 style=WS_TABSTOP
    control 3003 QVXButton32 "Kommun&ikation" 74 248 60 14 style=WS_TABSTOP
    control 3004 QVXButton32 "$M[btnKopfFuss]&Texte" 138 248 60 14 style=WS_TABSTOP
    control 1 QVXButton32 "OK" 304 248 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 368 248 56 14 style=WS_TABSTOP
}
