# The open-item lists (items of an account or of a kind of accounts, the
# movements of an item and the lines of a movement's posting), the question
# before an item is deleted with its postings, the assignment data of an
# item and the details dialog with its payment terms.

strings {
  5919 "Zu diesem Offenen Posten gehören %d Buchungssätze." name=sOpoLoeschenAnzahl
  5920 "Offenen Posten %s löschen" name=sOpoLoeschenTitel
  5923 "Das Zessionsdatum darf nicht kleiner als das Rechnungsdatum sein!" name=sZessionDatumZuFrueh
  5924 "Der Zessionspartner darf nicht leer sein!" name=sZessionPartnerLeer
  6114 "OP-Liste" name=sOpoListeTitel
  6326 " - Kreditoren" name=sOpoTitelKreditoren
  6327 " - Debitoren" name=sOpoTitelDebitoren
  6328 " - Debitoren/Kreditoren" name=sOpoTitelPersonen
  6329 " - Konto " name=sOpoTitelKonto
  6330 "OP.Art" name=sOpoSpalteArt
  6331 "Bel.Datum" name=sOpoSpalteBelegDatum
  6332 "Bel.Nr" name=sOpoSpalteBelegNr
  6333 "Buch.Art" name=sOpoSpalteBuchArt
  6347 "OP-Nr %s von %s nicht gefunden" name=sOpoNichtGefunden
  6349 "Beim Löschen des OPs ist ein Fehler aufgetreten" name=sOpoLoeschenFehler
  6460 "(Für die Mahnstufe %d gilt die Frist von %d Tagen.)" name=sOpoMahnFrist
  6487 "Tagen mit" name=sOpoTagenMit
  6820 "ZKD" name=sOpoSpalteZkd
  6821 "Kurzbezeichnung" name=sOpoSpalteKurzbez
  6822 "Whrg" name=sOpoSpalteWhrg
  6823 "man." name=sOpoZkdManuell
  6824 "Währung" name=sOpoSpalteWaehrung
  6825 "Bitte tragen Sie ein Rechnungsdatum ein!!" name=sOpoRgDatumFehlt
  6826 "Sie haben keine Berechtigung, Offene Posten zu löschen." name=sOpoLoeschenKeinRecht
}

toolbar BROPOTB {
    button 1167 help=1167 "$A$I9[58,59,60]&Bearbeiten..._"
}

toolbar BROPOSUBTB {
    button 185 help=185 "$A$I9[58,59,60]&Bearbeiten..._"
}

# The items of one account (by number) ...
browse BROPO {
    title "den;Offenen Posten;Offene Posten"
    table "$bOpoMain" key=0x8400
    columns 21121 21122 21148 21149 21123 21151 21152 21163 21184 21185 21183 123 1
}

# ... and of several accounts, with account and short name.
browse BROPOKONTO {
    title "den;Offenen Posten;Offene Posten (Übersicht)"
    toolbar BrOpoTb
    table "$bOpoMain" key=0x8400
    columns 21120 21121 21122 21148 21149 21123 21151 21152 21163 21184 21185 21183 123 1 2
}

# The movements of an item: computed 1 kind, 2-4 voucher date, voucher
# number and text of the posting, 123 the voucher currency.
browse BROPOSUB {
    title "die;OP Bewegungen;OP Bewegungen"
    toolbar BrOpoSubTb
    table "$bOpoSub" key=0x8400
    columns 21251 1 21259 123 21255 21256 21254 2 3 4
}

# The lines of a movement's posting: computed 1 origin, 123 currency.
browse BROPOBUCHSUB {
    title "die;Buchungszeile;Buchungszeilen"
    table "$bBuchSub" key=0x8400
    columns 20994 20995 20996 20997 20998 123 20999 1
}

# The question before an item goes with all its postings.
layout DELOPO {
    caption "Offenen Posten löschen"
    kind dialog
    number 6821
    word 6820
    group 6820
    item 3000 static b=1 "ACHTUNG: "
    item 3003 static b=2
    item 3004 static b=3 "Mit dem Offenen Posten werden alle diese Buchungen gelöscht."
    item 3005 static b=4 "Dieser Vorgang kann nicht mehr rückgängig gemacht werden"
    item 3006 static b=5 "Wollen Sie den Offenen Posten wirklich löschen ?"
    item 1 button b=6 "Ok"
    item 2 button b=7 "Abbrechen"
}

dialog DELOPO {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 100
    caption "Offenen Posten löschen"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "$SFACHTUNG: " 8 8 284 10
    control 3003 QVXStatic32 "" 8 21 284 10 name=itDelOpoAnzahl
    control 3004 QVXStatic32 "Mit dem Offenen Posten werden alle diese Buchungen gelöscht." 8 34 284 10
    control 3005 QVXStatic32 "Dieser Vorgang kann nicht mehr rückgängig gemacht werden." 8 47 284 10
    control 3006 QVXStatic32 "Wollen Sie den Offenen Posten wirklich löschen ?" 8 60 284 10
    control 1 QVXButton32 "Ok" 172 79 58 14 style=WS_TABSTOP
    control 2 QVXButton32 "Abbrechen" 234 79 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}

# The assignment (cession) of a customer's item: mark, date and assignee.
layout OPZESSION {
    caption "Zessionsdaten erfassen"
    kind dialog
    number 6822
    word 6820
    group 6820
    item 3010 check b=1 "Op ist zediert"
    item 3011 static b=2 "Zessionsdatum:"
    item 3012 edit b=3
    item 3013 static b=4 "Zessionspartner:"
    item 3014 edit b=5
    item 1 button b=6 "Ok"
    item 2 button b=7 "Abbrechen"
}

dialog OPZESSION {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 78
    caption "Zessionsdaten erfassen"
    font "MS Sans Serif" 8
    control 3010 QVXButton32 "Op ist zediert" 7 8 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itZessionZediert
    control 3011 QVXStatic32 "Zessionsdatum:" 7 26 70 8
    control 3012 QVXEdit32 "$FD" 80 24 60 12 style=WS_TABSTOP|WS_BORDER name=itZessionDatum
    control 3013 QVXStatic32 "Zessionspartner:" 7 42 70 8
    control 3014 QVXEdit32 "$L[51]$B" 80 40 163 12 style=WS_TABSTOP|WS_BORDER name=itZessionPartner
    control 1 QVXButton32 "Ok" 124 59 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 185 59 58 14 style=WS_TABSTOP
}

# The details of an item: invoice date, dunning level, payment terms,
# reference, collection and credit card, with the terms as text below.
layout OPZKD {
    caption "OP-Details"
    kind dialog
    number 6823
    word 6820
    group 6820
    item 3020 static b=1 "OP-Nr.:"
    item 3021 edit b=2
    item 3022 static b=3 "Rg.Datum:"
    item 3023 edit b=4
    item 3024 static b=5 "Whrg.:"
    item 3025 droplist b=6
    item 3026 static b=7 "MKZ:"
    item 3027 droplist b=8
    item 3028 static b=9 "Zahlungskonditionen:"
    item 3029 droplist b=10
    item 3030 static b=11 "Zahlbar innerhalb"
    item 3031 edit b=12
    item 3032 static b=13 "Tagen mit"
    item 3033 edit b=14
    item 3034 static b=15 "% Skonto"
    item 3035 static b=16 "oder innerhalb"
    item 3036 edit b=17
    item 3037 static b=18 "Tagen mit"
    item 3038 edit b=19
    item 3039 static b=20 "% Skonto"
    item 3040 static b=21 "oder innerhalb"
    item 3041 edit b=22
    item 3042 static b=23 "Tage ohne Abzug"
    item 3043 static b=24 "Vertreter:"
    item 3044 edit b=25
    item 3045 static b=26 "Provision:"
    item 3046 edit b=27
    item 3047 static b=28 "OP-Ref.Nr.:"
    item 3048 edit b=29
    item 3049 static b=30 "Inkassoart:"
    item 3050 droplist b=31
    item 3051 check b=32 "Nimmt am &Mahnwesen teil"
    item 3052 check b=33 "Im &Zahlungsverkehr vorschlagen"
    item 3053 check b=34 "Besitzt Zahlungs&konditionen"
    item 3054 check b=35 "&OP-Referenznummer (Kreditkarte)"
    item 3055 static b=36 "Kreditkartennummer:"
    item 3056 edit b=37
    item 3057 static b=38 "gültig bis:"
    item 3058 edit b=39
    item 3059 static b=40
    item 3010 button b=41 "&Bewegungen ..."
    item 3011 button b=42 "Z&ession ..."
    item 1 button b=43 "Ok"
    item 2 button b=44 "Abbrechen"
}

dialog OPZKD {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 384 270
    caption "OP-Details"
    font "MS Sans Serif" 8
    control 3060 QVXButton32 "OP-Daten" 7 4 302 52 style=BS_GROUPBOX
    control 3020 QVXStatic32 "OP-Nr.:" 14 17 44 8
    control 3021 QVXEdit32 "$L[20]" 60 15 100 12 style=WS_TABSTOP|WS_BORDER name=itOpzNummer
    control 3022 QVXStatic32 "Rg.Datum:" 168 17 44 8
    control 3023 QVXEdit32 "$FD" 214 15 66 12 style=WS_TABSTOP|WS_BORDER name=itOpzRgDatum
    control 3024 QVXStatic32 "Whrg.:" 14 37 44 8
    control 3025 QVXCombo32 "" 60 35 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpzWaehrung
    control 3026 QVXStatic32 "MKZ:" 168 37 44 8 name=itOpzMahnKzText
    control 3027 QVXCombo32 "" 214 35 88 100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpzMahnKz
    control 3061 QVXButton32 "Zahlungskonditionen" 7 60 302 76 style=BS_GROUPBOX
    control 3028 QVXStatic32 "Kondition:" 14 73 44 8
    control 3029 QVXCombo32 "" 60 71 242 120 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpzZkd
    control 3030 QVXStatic32 "Zahlbar innerhalb" 14 89 72 8
    control 3031 QVXEdit32 "$L[3]$F%" 88 87 26 12 style=WS_TABSTOP|WS_BORDER name=itOpzTage1
    control 3032 QVXStatic32 "Tagen mit" 118 89 40 8 name=itOpzTagenMit1
    control 3033 QVXEdit32 "$F!" 160 87 40 12 style=WS_TABSTOP|WS_BORDER name=itOpzSatz1
    control 3034 QVXStatic32 "% Skonto" 204 89 60 8 name=itOpzSkonto1
    control 3035 QVXStatic32 "oder innerhalb" 14 105 72 8
    control 3036 QVXEdit32 "$L[3]$F%" 88 103 26 12 style=WS_TABSTOP|WS_BORDER name=itOpzTage2
    control 3037 QVXStatic32 "Tagen mit" 118 105 40 8 name=itOpzTagenMit2
    control 3038 QVXEdit32 "$F!" 160 103 40 12 style=WS_TABSTOP|WS_BORDER name=itOpzSatz2
    control 3039 QVXStatic32 "% Skonto" 204 105 60 8 name=itOpzSkonto2
    control 3040 QVXStatic32 "oder innerhalb" 14 121 72 8
    control 3041 QVXEdit32 "$L[3]$F%" 88 119 26 12 style=WS_TABSTOP|WS_BORDER name=itOpzTage3
    control 3042 QVXStatic32 "Tage ohne Abzug" 118 121 90 8 name=itOpzOhneAbzug
    control 3043 QVXStatic32 "Vertreter:" 14 144 44 8 name=itOpzVertreterText
    control 3044 QVXEdit32 "$L[8]$SU" 60 142 66 12 style=WS_TABSTOP|WS_BORDER name=itOpzVertreter
    control 3045 QVXStatic32 "Provision:" 168 144 44 8 name=itOpzProvisionText
    control 3046 QVXEdit32 "$Fc" 214 142 88 12 style=WS_BORDER|ES_READONLY name=itOpzProvision
    control 3047 QVXStatic32 "OP-Ref.Nr.:" 14 160 44 8
    control 3048 QVXEdit32 "$L[41]" 60 158 242 12 style=WS_TABSTOP|WS_BORDER name=itOpzRefNr
    control 3062 QVXButton32 "Inkasso" 7 176 302 72 style=BS_GROUPBOX
    control 3049 QVXStatic32 "Inkassoart:" 14 189 44 8
    control 3050 QVXCombo32 "" 60 187 242 100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpzInkasso
    control 3051 QVXButton32 "Nimmt am &Mahnwesen teil" 14 203 132 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpzMahnwesen
    control 3052 QVXButton32 "Im &Zahlungsverkehr vorschlagen" 148 203 158 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpzZahlungsverkehr
    control 3053 QVXButton32 "Besitzt Zahlungs&konditionen" 14 217 132 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpzKonditionen
    control 3054 QVXButton32 "&OP-Referenznummer (Kreditkarte)" 148 217 158 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpzReferenz
    control 3055 QVXStatic32 "Kreditkarte:" 14 233 48 8
    control 3056 QVXEdit32 "$L[17]" 64 231 96 12 style=WS_TABSTOP|WS_BORDER name=itOpzKarte
    control 3057 QVXStatic32 "gültig bis:" 168 233 44 8
    control 3058 QVXEdit32 "$L[7]" 214 231 50 12 style=WS_TABSTOP|WS_BORDER name=itOpzGueltigBis
    control 3059 QVXStatic32 "" 7 254 370 10 style=SS_SUNKEN name=itOpzZahlInfo
    control 1 QVXButton32 "Ok" 316 8 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 316 25 62 14 style=WS_TABSTOP
    control 3010 QVXButton32 "&Bewegungen ..." 316 50 62 14 style=WS_TABSTOP name=itOpzBewegungen
    control 3011 QVXButton32 "Z&ession ..." 316 67 62 14 style=WS_TABSTOP name=itOpzZession
}

# The next dunning date after the dunning level was lowered.
layout OPOMAHNDATUM {
    caption "Nächstes Mahndatum ändern"
    kind dialog
    number 6824
    word 6820
    group 6820
    item 3000 static b=1 "Die Mahnstufe wurde zurückgesetzt."
    item 3001 static b=2 "Bitte geben Sie das Datum ein, an dem das nächste mal gemahnt werden soll:"
    item 3002 edit b=3
    item 3003 static b=4
    item 1 button b=5 "Ok"
    item 2 button b=6 "Abbrechen"
}

dialog OPOMAHNDATUM {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 92
    caption "Nächstes Mahndatum ändern"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Die Mahnstufe wurde zurückgesetzt." 7 7 236 10
    control 3001 QVXStatic32 "Bitte geben Sie das Datum ein, an dem das nächste mal gemahnt werden soll:" 7 20 236 18
    control 3002 QVXEdit32 "$FD" 7 41 60 12 style=WS_TABSTOP|WS_BORDER name=itMahnDatum
    control 3003 QVXStatic32 "(Für die neue Mahnstufe gilt die Frist von 14 Tagen.)" 7 57 236 10 name=itMahnDatumFrist
    control 1 QVXButton32 "Ok" 124 73 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 185 73 58 14 style=WS_TABSTOP
}
