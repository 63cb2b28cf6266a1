# Booking types and the business-transaction tree: their tables, the browse
# list of the business transactions with its edit page, the tree list and
# the texts of both.

dictionary part=3 {
    # One kind of ledger posting: the account kinds of both sides, the side
    # of the main account, tax kind and side, open-item kind and the
    # proposals. An empty mask marks a business transaction of the tree;
    # masks E and F are the expert mask's internal types.
    table $sBuchArt 193 {
        field BuchArtNr long key=2 keyflags=2 mask="$L[4]$F%" caption="Nummer"
        field BuchArtName text[42] key=3 keyflags=1 mask="$L[41]" caption="Bezeichnung"
        field BuchArtOpArt long caption="OP-Art"
        field BuchArtStArt char caption="Steuerart"
        field BuchArtStSeite char caption="Steuerseite"
        field BuchArtSvBuchung yesno caption="Saldovortrag"
        field BuchArtGeneralUm yesno caption="Generalumkehr"
        field BuchArtSeite char mask="$L[1]$SU" caption="Seite"
        field BuchArtSollArten text[11] mask="$L[10]$SU" caption="Arten Soll"
        field BuchArtHabenArten text[11] mask="$L[10]$SU" caption="Arten Haben"
        field BuchArtBuchTxtNummer long mask="$L[4]$F%$W[0;9999]" caption="Buchungstext"
        field BuchArtUser yesno caption="Benutzerbuchungsart"
        field BuchArtUserGroup ulong caption="Benutzergruppen"
        field BuchArtKtoVorschlag text[9] mask="$L[8]$SU" caption="Konto"
        field BuchArtGegenKtoVorschlag text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field BuchArtBaumCode searchcode key=4 keyflags=1 caption="Ast"
        field BuchArtSortierung long key=5 keyflags=1 caption="Sortierung"
        field BuchArtMaske char caption="Maske"
        field BuchArtBez memo caption="Beschreibung"
        index MaskenSort key=0 keyflags=1 caption="Maske/Sortierung" BuchArtMaske BuchArtSortierung
        index TreeSort key=1 keyflags=1 caption="Ast/Sortierung" BuchArtBaumCode BuchArtSortierung
    }

    # The named nodes of the business-transaction tree; the code of all
    # zeros is the top node.
    table $GEVOBaum 194 {
        field GEVOBaumCode searchcode key=0 keyflags=2 caption="Suchcode"
        field GEVOBaumEbene short caption="Ebene"
        field GEVOBaumName text[30] mask="$L[29]" caption="Bezeichnung"
    }
}

tablelist LEDGER_BOOKING_TYPES {
    table $sBuchArt 193
    table $GEVOBaum 194
}

strings {
  5908 "Geschäftsvorfälle" name=sGevoWurzel
  6311 "Geschäftsvorfall" name=sGevoSpalteName
  6312 "Geschäftsvorfälle" name=sGevoListeTitel
  6313 "$F$CDie Buchungsart %s$Ckann nicht gelöscht werden.$C$VSie können nur selbst angelegte Buchungsarten$Clöschen" name=sGevoNichtLoeschbar
  6374 "Konto" name=sGevoSpalteKonto
  6375 "Geg.Konto" name=sGevoSpalteGegenKonto
  6800 "Interner Geschäftsvorfall nicht gefunden! \n Kombination der Konten gestattet keine Verbuchung" name=sGevoIntern
  6801 "Es dürfen nur Geschäftsvorfall-Nummern unter 1000 eingegeben werden" name=sGevoNummerZuGross
  6802 "Bitte wählen Sie eine andere Bezeichnung !" name=sGevoNameVergeben
  6803 "Das Konto hat die falsche Kontenart!" name=sGevoFalscheKontenart
  6804 "Achtung\nAlle Einträge in diesem Ast werden\n auf die Ebene 'Geschäftsvorfälle' verschoben !" name=sGevoAstVerschieben
}

# The business transactions with the tree of their nodes beside the list.
browse BRGEVO {
    title "den;Geschäftsvorfall;Geschäftsvorfälle"
    toolbar BrBuchArtGevo
    link lookup
    table "$sBuchArt" key=24704
    linkfield 24719
    second "$GEVOBaum" key=24832 shown=24834
    columns 24704 24705 2 3 4 24717 24718 5
}

# Every booking type, to choose one.
browse BRBUCHART {
    title "die;Buchungsart;Buchungsarten"
    table "$sBuchArt" key=24704
    columns 24704 24705 24712 24713 24707 24711 24721
}

# The tree of business transactions.
browse BRGEVOBAUM {
    title "den;Ast;Geschäftsvorfall-Baum"
    link tree
    table "$GEVOBaum" key=24832
    linkfield 24832
    second "$GEVOBaum" key=24832 shown=24834
    columns 24832 24834
}

toolbar BRBUCHARTGEVO {
    button 1161 "$A$I9[19,20]Sortierung..._"
}

# One business transaction: number, name, tree node, text, proposals, the
# user groups and the description.
layout BUCHARTGEVO {
    caption "Geschäftsvorfall"
    kind page
    number 70
    word 6311
    group 6311
    item 24704 field-own "$sBuchArt"
    item 24705 field-own "$sBuchArt"
    item 24719 field-own "$sBuchArt"
    item 24712 field-own "$sBuchArt"
    item 24713 field-own "$sBuchArt"
    item 24711 field-own "$sBuchArt"
    item 24714 field-own "$sBuchArt"
    item 24717 field-own "$sBuchArt"
    item 24718 field-own "$sBuchArt"
    item 3001 static b=0
    item 3002 static b=1
    item 3003 static b=2
    item 3005 check b=3
    item 3006 check b=4
    item 3007 check b=5
    item 3008 richedit b=6
}

dialog BUCHARTGEVO {
    style WS_CHILD
    place 0 0 330 248
    control 3010 QVXStatic32 "Nummer:" 7 9 70 8
    control 24704 QVXEdit32 "" 80 7 30 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 7 26 70 8
    control 24705 QVXEdit32 "" 80 24 170 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Ast:" 7 43 70 8
    control 24719 QVXEdit32 "$SB" 80 41 100 12 style=WS_TABSTOP|WS_BORDER
    control 3018 QVXStatic32 "Kontenarten Soll:" 7 60 70 8
    control 24712 QVXEdit32 "" 80 58 50 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXStatic32 "Haben:" 140 60 30 8
    control 24713 QVXEdit32 "" 175 58 50 12 style=WS_TABSTOP|WS_BORDER
    control 3020 QVXStatic32 "Seite:" 235 60 30 8
    control 24711 QVXEdit32 "" 270 58 15 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Buchungstext:" 7 77 70 8
    control 24714 QVXEdit32 "" 80 75 30 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "" 115 77 210 8 name=itGevoText
    control 3014 QVXStatic32 "Konto:" 7 94 70 8
    control 24717 QVXEdit32 "" 80 92 50 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXStatic32 "" 135 94 190 8 name=itGevoKontoName
    control 3015 QVXStatic32 "Gegenkonto:" 7 111 70 8
    control 24718 QVXEdit32 "" 80 109 50 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "" 135 111 190 8 name=itGevoGegenKontoName
    control 3016 QVXStatic32 "Gruppen:" 7 128 70 8
    control 3005 QVXButton32 "1" 80 127 25 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itGevoGruppe1
    control 3006 QVXButton32 "2" 110 127 25 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itGevoGruppe2
    control 3007 QVXButton32 "3" 140 127 25 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itGevoGruppe3
    control 3017 QVXStatic32 "Beschreibung:" 7 145 70 8
    control 3008 QVXRichEdit32 "" 7 156 316 86 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itGevoBeschreibung
}

# The order of the booking types: the names in their order, moved up and
# down.
layout GEVOSORT {
    caption "Geschäftsvorfälle sortieren"
    kind dialog
    number 74
    word 6312
    group 6312
    item 3000 list b=0
    item 3001 button b=1
    item 3002 button b=2
    item 1 button b=3 "Ok"
    item 2 button b=4 "Abbrechen"
}

dialog GEVOSORT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 160
    caption "Geschäftsvorfälle sortieren"
    font "MS Sans Serif" 8
    control 3000 QVXList32 "" 7 7 180 146 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itGevoSortListe
    control 3001 QVXButton32 "nach &oben" 193 7 60 14 style=WS_TABSTOP name=itGevoSortHoch
    control 3002 QVXButton32 "nach &unten" 193 24 60 14 style=WS_TABSTOP name=itGevoSortRunter
    control 1 QVXButton32 "Ok" 193 122 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 193 139 60 14 style=WS_TABSTOP
}
