# Collecting the payment of a cash sale: the collection record the posting
# reads, the dialog "Inkasso" and its messages.

dictionary part=2 {
    record $tABFInkasso 153 {
        field abIKZKassenBetrag currency mask="$SR$Fc" caption="Bar"
        field abIKZScheckBetrag currency mask="$SR$Fc" caption="Scheck"
        field abIKZKartenBetrag currency mask="$SR$Fc" caption="Kreditkarte"
        field abIKZRestBetrag currency caption="zurück"
        field abIKZKassenKonto text[11] mask="$L[10]" caption="Kassenkonto"
        field abIKZScheckKonto text[11] mask="$L[10]" caption="Scheckkonto"
        field abIKZKreditKarte text[18] mask="$L[17]" caption="Karten-Nr."
        field abIKZKreditValid period mask="$FP" caption="Gültig bis"
        field abIKZTANNummer text[42] mask="$L[41]" caption="Genehmigungs-Nr."
        field abIKZScheckWaehrung long caption="Scheckwährung"
        field abIKZBarWaehrung long caption="Barwährung"
    }
}

strings {
  2200 "Achtung!\nDer Zahlbetrag ist nicht ausgeglichen." name=sZahlbetragNichtAusgeglichen
  2201 "Achtung!\nDie Kreditkartendaten sind nicht vollständig." name=sKreditkartendatenUnvollstaendig
}

layout INKASSO {
    caption "Inkasso"
    kind dialog
    number 2200
    word 2200
    group 2200
    item 3001 static b=1
    item 19584 field-own "$tABFInkasso"
    item 19594 droplist b=2
    item 3009 static b=3
    item 3012 edit b=4
    item 19585 field-own "$tABFInkasso"
    item 19593 droplist b=5
    item 3010 static b=6
    item 3013 edit b=7
    item 19586 field-own "$tABFInkasso"
    item 3014 edit b=8
    item 3008 groupbox b=9 "Kreditkartendaten"
    item 19590 field-own "$tABFInkasso"
    item 19591 field-own "$tABFInkasso"
    item 19592 field-own "$tABFInkasso"
    item 1 button b=10 "Ok"
    item 2 button b=11 "Abbrechen"
}

dialog INKASSO {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 196
    caption "Inkasso"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "$SVBetrag:" 7 9 60 8
    control 3001 QVXStatic32 "" 70 9 100 8 name=itIkBetrag
    control 3002 QVXStatic32 "$SVGegeben:" 7 27 60 8
    control 3015 QVXStatic32 "Bar" 7 43 60 8
    control 19584 QVXEdit32 "" 70 41 70 12 style=WS_TABSTOP|WS_BORDER name=itIkBar
    control 19594 QVXCombo32 "" 146 41 40 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itIkBarWaehrung
    control 3009 QVXStatic32 "->" 192 43 12 8
    control 3012 QVXEdit32 "" 206 41 60 12 style=WS_BORDER|ES_READONLY name=itIkBarBeleg
    control 3004 QVXStatic32 "" 270 43 24 8 name=itIkCode1
    control 3016 QVXStatic32 "Scheck" 7 59 60 8
    control 19585 QVXEdit32 "" 70 57 70 12 style=WS_TABSTOP|WS_BORDER name=itIkScheck
    control 19593 QVXCombo32 "" 146 57 40 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itIkScheckWaehrung
    control 3010 QVXStatic32 "->" 192 59 12 8
    control 3013 QVXEdit32 "" 206 57 60 12 style=WS_BORDER|ES_READONLY name=itIkScheckBeleg
    control 3005 QVXStatic32 "" 270 59 24 8 name=itIkCode2
    control 3017 QVXStatic32 "Kreditkarte" 7 75 60 8
    control 19586 QVXEdit32 "" 70 73 70 12 style=WS_TABSTOP|WS_BORDER name=itIkKarte
    control 3006 QVXStatic32 "" 146 75 24 8 name=itIkCode3
    control 3018 QVXStatic32 "zurück" 7 93 60 8
    control 3014 QVXEdit32 "" 70 91 70 12 style=WS_BORDER|ES_READONLY name=itIkZurueck
    control 3007 QVXStatic32 "" 146 93 24 8 name=itIkCode4
    control 3008 QVXButton32 "Kreditkartendaten" 7 110 286 60 style=BS_GROUPBOX name=itIkKartendaten
    control 3019 QVXStatic32 "Karten-Nr." 14 124 70 8 name=itIkKartenNrText
    control 19590 QVXEdit32 "" 90 122 120 12 style=WS_TABSTOP|WS_BORDER name=itIkKartenNr
    control 3020 QVXStatic32 "Gültig bis" 14 138 70 8 name=itIkGueltigText
    control 19591 QVXEdit32 "" 90 136 50 12 style=WS_TABSTOP|WS_BORDER name=itIkGueltig
    control 3021 QVXStatic32 "Genehmigungs-Nr." 14 152 70 8 name=itIkTANText
    control 19592 QVXEdit32 "" 90 150 150 12 style=WS_TABSTOP|WS_BORDER name=itIkTAN
    control 1 QVXButton32 "Ok" 177 176 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 237 176 56 14 style=WS_TABSTOP
}
