# The printed list of the special-depreciation types with their rates for
# one acquisition year: its selection dialog, print records and texts.

strings {
  13736 "Die Auswahl ist falsch:\nVon- und Bis-Wert dürfen nicht leer sein!" name=sVonBisLeer
  13757 "SonderAfA-Typen " name=sSonderAfATypen
  13785 "Bitte geben Sie das 4stellige Jahr an, für das Sie einen Ausdruck wünschen." name=sJahrFuerAusdruck
}

dictionary part=1 {
    # One type of the list.
    record 5017 170 {
        field tTyp long mask="$L[6]$F%" caption="Typ"
        field tBez text[31] mask="$L[30]" caption="Bezeichnung"
        field tP currency mask="$FC$FZC" caption="max. Satz"
        field tDauer long mask="$L[6]$F%" caption="Begünstigungszeitraum"
        field tVonJahr long mask="$L[6]$F%" caption="gültig von"
        field tBisJahr long mask="$L[6]$F%" caption="gültig bis"
    }
    # The rates of the type for the year.
    record 5018 171 {
        field tJahr long mask="$L[6]$F%" caption="Jahr"
        field tPJ1 currency mask="$FC$FZC" caption="Jahr 1"
        field tPJ2 currency mask="$FC$FZC" caption="Jahr 2"
        field tPJ3 currency mask="$FC$FZC" caption="Jahr 3"
        field tPJ4 currency mask="$FC$FZC" caption="Jahr 4"
        field tPJ5 currency mask="$FC$FZC" caption="Jahr 5"
        field tPJ6 currency mask="$FC$FZC" caption="Jahr 6"
        field tPJ7 currency mask="$FC$FZC" caption="Jahr 7"
        field tPJ8 currency mask="$FC$FZC" caption="Jahr 8"
        field tPJ9 currency mask="$FC$FZC" caption="Jahr 9"
        field tPJ10 currency mask="$FC$FZC" caption="Jahr 10"
    }
}

layout SAFADR {
    caption "SonderAfA-Typen"
    kind dialog
    number 127
    word 6035
    group 6035
    item 3002 edit b=1
    item 3003 edit b=2
    item 3004 edit b=3
    item 1 button b=4 "&Druck..."
    item 2 button b=5 "Abbrechen"
}

dialog SAFADR {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU
    caption "SonderAfA-Typen"
    place 0 0 240 112
    control 3000 QVXButton32 "Einstellung" 7 4 226 30 style=BS_GROUPBOX
    control 3010 QVXStatic32 "Buchungsjahr:" 14 17 90 8
    control 3002 QVXEdit32 "$L[4]$F%" 110 15 40 12 style=WS_TABSTOP|WS_BORDER name=itListeJahr
    control 3001 QVXButton32 "Bereich" 7 38 226 48 style=BS_GROUPBOX
    control 3011 QVXStatic32 "Typnummer von:" 14 51 90 8
    control 3003 QVXEdit32 "$L[6]$F%" 110 49 40 12 style=WS_TABSTOP|WS_BORDER name=itListeVon
    control 3012 QVXStatic32 "bis:" 14 67 90 8
    control 3004 QVXEdit32 "$L[6]$F%" 110 65 40 12 style=WS_TABSTOP|WS_BORDER name=itListeBis
    control 1 QVXButton32 "&Druck..." 108 92 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 173 92 60 14 style=WS_TABSTOP
}
