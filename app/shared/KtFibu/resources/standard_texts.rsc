# Standard posting texts and tax proposals: their tables, the browse list
# of the texts with its edit page, the proposal dialog and their texts.

dictionary part=4 {
    # Numbered posting texts the posting masks and business transactions
    # insert.
    table $sBuchTxt 195 {
        field BuchTxtNummer long key=0 keyflags=2 mask="$L[4]$F%$W[0;9999]" caption="Nummer"
        field BuchTxtText text[63] key=1 keyflags=1 mask="$L[62]" caption="Buchungstext"
    }

    # The tax key proposed for a tax group of a customer or supplier and a
    # tax designation of an account or article, per kind of table (1 to 4);
    # without a row the designation is the key.
    table $sStVor 196 {
        field StVorschlagTyp long caption="Typ"
        field StVorschlagGruppe long caption="Gruppe"
        field StVorschlagStSchl long mask="$L[3]$F%$W[0;999]" caption="Steuerschlüssel"
        field StVorschlagVorschlag long mask="$L[3]$F%$W[0;999]" caption="Steuervorschlag"
        index StVorschlag key=0 keyflags=2 caption="Typ/Gruppe/Steuerschlüssel" StVorschlagTyp StVorschlagGruppe StVorschlagStSchl
    }
}

tablelist LEDGER_STANDARD_TEXTS {
    table $sBuchTxt 195
    table $sStVor 196
}

strings {
  5900 "Steuervorschläge Kunden / Sachkonto" name=sStVorKundenSachkonto
  5901 "Steuervorschläge Lieferanten / Sachkonto" name=sStVorLieferantenSachkonto
  5902 "Steuervorschläge Kunden / Artikel" name=sStVorKundenArtikel
  5903 "Steuervorschläge Lieferanten / Artikel" name=sStVorLieferantenArtikel
  6315 "Buchungstexte" name=sBuchTxtListe
  6316 "Steuervorschlagstabelle konnte nicht gespeichert werden.\n Verwerfen ?" name=sStVorSpeichern
}

browse BRBUCHTXT {
    title "den;Buchungstext;Buchungstexte"
    table "$sBuchTxt" key=24960
    columns 24960 24961
}

# One standard text: its number and text.
layout BUCHTXT {
    caption "Buchungstext"
    kind page
    number 72
    word 6315
    group 6315
    item 24960 field-own "$sBuchTxt"
    item 24961 field-own "$sBuchTxt"
}

dialog BUCHTXT {
    style WS_CHILD
    place 0 0 300 50
    control 3010 QVXStatic32 "Nummer:" 7 9 60 8
    control 24960 QVXEdit32 "" 70 7 35 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Buchungstext:" 7 26 60 8
    control 24961 QVXEdit32 "" 70 24 223 12 style=WS_TABSTOP|WS_BORDER
}

dictionary part=5 {
    # One row of the proposal dialog: the designation with its description
    # and the proposed tax key.
    record 5007 197 {
        field StVorZeileStSchl long mask="$L[3]$F%" caption="Steuerschlüssel"
        field StVorZeileBez text[22] mask="$L[21]" caption="Bezeichnung"
        field StVorZeileVorschlag long mask="$L[3]$F%$W[0;999]" caption="Steuervorschlag"
    }
}

# The proposals of one table: the groups beside, the designations of the
# chosen group with their proposals.
layout STVOR {
    caption "Steuervorschlagstabelle"
    kind dialog
    number 73
    word 6316
    group 6316
    item 3000 static b=0
    item 3001 list b=1
    item 25216 grid-own "#5007"
    item 1 button b=2 "Ok"
    item 2 button b=3 "Abbrechen"
}

dialog STVOR {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 390 170
    caption "Steuervorschlagstabelle"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Gruppe:" 7 7 110 8
    control 3001 QVXList32 "" 7 18 110 124 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itStVorGruppen
    control 25216 QVXTable32 "$W[130'Steuerschlüssel'|140'Bezeichnung'|95'Steuervorschlag']" 124 18 259 124 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itStVorZeilen
    control 1 QVXButton32 "Ok" 261 150 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 323 150 60 14 style=WS_TABSTOP
}
