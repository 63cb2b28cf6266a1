# The open-item assignment dialogs: the grid row, the sums below the grid,
# the account of the cash book, the four layouts and their messages.

strings {
  6341 "Es werden %s als Rundungsdifferenz gebucht!\nWollen Sie fortfahren?" name=sOpRundungsdifferenz
  6342 "Der Restbetrag ist keine Rundungsdifferenz.\nEs kann kein OP-Ausgleich gebucht werden! Gleichen Sie erst den Restbetrag aus!" name=sOpKeineRundungsdifferenz
  6449 "Wollen Sie Ihre Eingaben verwerfen?" name=sOpEingabenVerwerfen
  6450 "Der gewählte OP existiert bereits und ist ein Anlagen-OP, der nicht durch einen weiteren Rechnungseingang bebucht werden darf." name=sOpAnlagenOp
  6451 "Ein OP ohne OP-Nummer kann nicht gespeichert werden!" name=sOpOhneNummer
  6452 "Ein OP ohne Zahlbetrag kann nicht gespeichert werden!" name=sOpOhneZahlbetrag
  6453 "Die Vorzeichen von Skonto und Betrag stimmen nicht überein!" name=sOpVorzeichenSkonto
  6454 "ACHTUNG\n\n$C$SSie haben einen Skontosatz von$c$smehr als %s %% verwendet!" name=sOpSkontoZuHoch
  6455 "$FDie Eingabezeile kann nicht abgeschlossen werden\r\n$S$C" name=sOpZeileNichtAbgeschlossen
  6456 "Ein OP ohne Rechnungsbetrag kann nicht gespeichert werden." name=sOpOhneRechnungsbetrag
  6457 "Es wurde keine Zahlungskondition eingegeben" name=sOpOhneKondition
  6840 "Personenkonto %s nicht gefunden" name=sOpKontoFehlt
  6841 "Sie haben einen ausgeglichenen OP ausgewählt!\nWollen Sie ihn wirklich wieder öffnen?" name=sOpWiederOeffnen
  6842 "Konten sind nicht gleich" name=sOpKontenUngleich
  6843 "UNGÜLTIGES KONTO !!" name=sOpKontoUngueltig
  6844 "Neu-" name=sOpNeu
  6845 "%sOP %s :" name=sOpStatusZeile
  6846 " - Info" name=sOpInfo
}

dictionary part=2 {
    # One row of the assignment grid.
    record 5011 177 {
        field tOPNummer text[21] mask="$L[20]" caption="OP-Nummer"
        field tOPRgRestBetrag currency caption="OP-Betrag alt"
        field tOPZahlBetrag currency caption="Zahl.Betrag"
        field tOPSkontoBetrag currency caption="Skto.Betrag"
        field tOPBetragNeu currency caption="OP-Betrag neu"
        field tOPZKD long mask="$L[3]$F%" caption="ZKD"
        field tOPAusgleich yesno caption="Ausgl."
        field tOPMahnKz long mask="$L[2]$F%" caption="MKZ"
        field tOPRgBetrag currency caption="Rg.Betrag"
        field tOPZKDSktTage1 long caption="Skontotage 1"
        field tOPZKDSktSatz1 currency caption="Skontosatz 1"
        field tOPZKDSktTage2 long caption="Skontotage 2"
        field tOPZKDSktSatz2 currency caption="Skontosatz 2"
        field tOPZKDSktTage3 long caption="Tage netto"
        field tOPZKDVertreter text[9] mask="$L[8]$SU" caption="Vertreter"
        field tOPZKDProvision currency caption="Provision"
        field tOPRgDatum date caption="Rg.Datum"
        field tOPFlag char caption="Art"
        field tOpTmpNummer text[21] caption="OP-Nummer zuletzt"
        field tOpTmpZahlBetrag currency caption="Zahlbetrag gezählt"
        field tOpTmpSkontoBetrag currency caption="Skonto gezählt"
        field tOPRefNr text[42] mask="$L[41]" caption="OP-Ref.Nr."
        field tOpTmpZKD long caption="ZKD zuletzt"
        field tOPInkassoFlags options list=4 caption="Inkasso-Eigenschaften"
        field tOPKredKart text[18] mask="$L[17]" caption="Kreditkarte"
        field tOPKredDat period caption="Gültig bis"
        field tOPInkassoIdx long caption="Inkassoverfahren"
        field tOPWaehrung long caption="Währung"
        field tOPRgBeleg currency caption="Rg.Betrag (Währung)"
        field tOPRgRestBeleg currency caption="Rest (Währung)"
        field tOPZediert yesno caption="Zediert"
        field tOPZessionDate date caption="Zessionsdatum"
        field tOPZessionPart text[52] mask="$L[51]" caption="Zessionar"
    }
    # The sums below the grid.
    record 5012 178 {
        field tOPSumme currency caption="Summe"
    }
    record 5013 179 {
        field tOPRest currency caption="Rest"
    }
    record 5014 180 {
        field tOPSkontoSumme currency caption="Skonto"
    }
    # The account of a cash entry.
    record 5015 181 {
        field tOPKonto text[9] mask="$SU$L[8]" caption="Konto"
    }
    # The grid of a new invoice: its amount is the invoice amount.
    composite 6056 {
        section 5011 {
            field tOPNummer
            field tOPRgRestBetrag
            field tOPZahlBetrag caption="Rg.Betrag"
            field tOPBetragNeu
            field tOPZKD
            field tOPMahnKz
            field tOPRefNr
            field tOPAusgleich
        }
    }
    # The grid of a single payment: invoice amount and rest beside the payment.
    composite 6057 {
        section 5011 {
            field tOPNummer
            field tOPRgBetrag
            field tOPRgRestBetrag caption="Rest.Betrag"
            field tOPZahlBetrag
            field tOPSkontoBetrag
            field tOPBetragNeu
            field tOPZKD
            field tOPAusgleich
            field tOPMahnKz
        }
    }
}

layout OPZAHLUNG {
    caption "Ausgleich Offene Posten"
    kind dialog
    number 60
    word 6449
    group 6449
    item 22656 grid-own "#5011"
    item 3004 button b=1 "&Bearbeiten..."
    item 3005 button b=2 "Ok"
    item 2 button b=3 "Abbrechen"
    item 3006 static b=4
    item 22784 edit "Summe"
    item 22912 edit "Buchung Rest"
    item 23040 edit
    item 3007 check b=5 "Restbetrag als Rundungsdifferenz buchen"
    item 21 static b=6
}

dialog OPZAHLUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 490 200
    caption "Ausgleich Offene Posten"
    font "MS Sans Serif" 8
    control 22656 QVXTable32 "$W[105'OP-Nummer'|110'OP-Betrag alt'|110'Zahl.Betrag'|110'Skto.Betrag'|110'OP-Betrag neu'|45'ZKD'|55'Ausgl.'|48'MKZ']" 7 7 476 120 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itOpZeilen
    control 3006 QVXStatic32 "Summe" 7 135 40 8 name=itOpSummeText
    control 22784 QVXEdit32 "" 50 133 60 12 style=WS_BORDER|ES_READONLY
    control 3008 QVXStatic32 "Skonto" 118 135 30 8
    control 23040 QVXEdit32 "" 150 133 60 12 style=WS_BORDER|ES_READONLY
    control 3009 QVXStatic32 "Buchung Rest" 218 135 62 8 name=itOpRestText
    control 22912 QVXEdit32 "" 282 133 60 12 style=WS_BORDER|ES_READONLY
    control 3007 QVXButton32 "Restbetrag als Rundungsdifferenz buchen" 7 151 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpRundung
    control 3004 QVXButton32 "&Bearbeiten..." 7 166 70 14 style=WS_TABSTOP name=itOpBearbeiten
    control 3005 QVXButton32 "Ok" 349 166 64 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itOpOk
    control 2 QVXButton32 "Abbrechen" 419 166 64 14 style=WS_TABSTOP
    control 21 QVXStatic32 "" 7 186 476 10 style=WS_BORDER name=itOpStatus
}

layout OPRECHNUNG {
    caption "Neuanlage Offene Posten"
    kind dialog
    number 60
    word 6449
    group 6449
    item 22656 grid-composite "#6056"
    item 3004 button b=1 "&Bearbeiten..."
    item 3005 button b=2 "Ok"
    item 2 button b=3 "Abbrechen"
    item 3006 static b=4
    item 22784 edit "Summe"
    item 22912 edit "Beleg Rest"
    item 21 static b=5
}

dialog OPRECHNUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 490 200
    caption "Neuanlage Offene Posten"
    font "MS Sans Serif" 8
    control 22656 QVXTable32 "$W[105'OP-Nummer'|110'OP-Betrag alt'|110'Rg.Betrag'|110'OP-Betrag neu'|45'ZKD'|48'MKZ'|110'OP-Ref.Nr.'|55'Ausgl.']" 7 7 476 120 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL
    control 3006 QVXStatic32 "Summe" 7 135 40 8
    control 22784 QVXEdit32 "" 50 133 60 12 style=WS_BORDER|ES_READONLY
    control 3009 QVXStatic32 "Beleg Rest" 218 135 62 8
    control 22912 QVXEdit32 "" 282 133 60 12 style=WS_BORDER|ES_READONLY
    control 3004 QVXButton32 "&Bearbeiten..." 7 166 70 14 style=WS_TABSTOP
    control 3005 QVXButton32 "Ok" 349 166 64 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 419 166 64 14 style=WS_TABSTOP
    control 21 QVXStatic32 "" 7 186 476 10 style=WS_BORDER
}

layout ZVKOPZAHLUNG {
    caption "Ausgleich Offene Posten"
    kind dialog
    number 60
    word 6449
    group 6449
    item 22656 grid-composite "#6057"
    item 3004 button b=1 "&Bearbeiten..."
    item 3005 button b=2 "Ok"
    item 2 button b=3 "Abbrechen"
    item 3006 static b=4
    item 22784 edit "Summe"
    item 22912 edit "Buchung Rest"
    item 23040 edit
    item 3007 check b=5 "Restbetrag als Rundungsdifferenz buchen"
    item 3010 static b=6 "Verwendungszweck"
    item 3011 static b=7
    item 21 static b=8
}

dialog ZVKOPZAHLUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 540 214
    caption "Ausgleich Offene Posten"
    font "MS Sans Serif" 8
    control 3010 QVXStatic32 "Verwendungszweck" 7 9 80 8
    control 3011 QVXStatic32 "" 90 7 443 12 style=WS_BORDER name=itOpZweck
    control 22656 QVXTable32 "$W[105'OP-Nummer'|100'Rg.Betrag'|100'Rest.Betrag'|100'Zahl.Betrag'|100'Skto.Betrag'|110'OP-Betrag neu'|45'ZKD'|55'Ausgl.'|48'MKZ']" 7 23 526 120 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL
    control 3006 QVXStatic32 "Summe" 7 151 40 8
    control 22784 QVXEdit32 "" 50 149 60 12 style=WS_BORDER|ES_READONLY
    control 3008 QVXStatic32 "Skonto" 118 151 30 8
    control 23040 QVXEdit32 "" 150 149 60 12 style=WS_BORDER|ES_READONLY
    control 3009 QVXStatic32 "Buchung Rest" 218 151 62 8
    control 22912 QVXEdit32 "" 282 149 60 12 style=WS_BORDER|ES_READONLY
    control 3007 QVXButton32 "Restbetrag als Rundungsdifferenz buchen" 7 166 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3004 QVXButton32 "&Bearbeiten..." 7 180 70 14 style=WS_TABSTOP
    control 3005 QVXButton32 "Ok" 399 180 64 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 469 180 64 14 style=WS_TABSTOP
    control 21 QVXStatic32 "" 7 200 526 10 style=WS_BORDER
}

layout KABUOPZAHLUNG {
    caption "Ausgleich Offene Posten"
    kind dialog
    number 60
    word 6449
    group 6449
    item 23168 edit "Konto"
    item 22656 grid-composite "#6057"
    item 3004 button b=1 "&Bearbeiten..."
    item 3005 button b=2 "Ok"
    item 2 button b=3 "Abbrechen"
    item 3006 static b=4
    item 22784 edit "Summe"
    item 22912 edit "Rest"
    item 23040 edit
    item 3007 check b=5 "Restbetrag als Rundungsdifferenz buchen"
    item 21 static b=6
}

dialog KABUOPZAHLUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 540 214
    caption "Ausgleich Offene Posten"
    font "MS Sans Serif" 8
    control 3010 QVXStatic32 "Konto" 7 9 40 8
    control 23168 QVXEdit32 "$SU$L[8]" 50 7 60 12 style=WS_TABSTOP|WS_BORDER name=itOpKonto
    control 22656 QVXTable32 "$W[105'OP-Nummer'|100'Rg.Betrag'|100'Rest.Betrag'|100'Zahl.Betrag'|100'Skto.Betrag'|110'OP-Betrag neu'|45'ZKD'|55'Ausgl.'|48'MKZ']" 7 23 526 120 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL
    control 3006 QVXStatic32 "Summe" 7 151 40 8
    control 22784 QVXEdit32 "" 50 149 60 12 style=WS_BORDER|ES_READONLY
    control 3008 QVXStatic32 "Skonto" 118 151 30 8
    control 23040 QVXEdit32 "" 150 149 60 12 style=WS_BORDER|ES_READONLY
    control 3009 QVXStatic32 "Rest" 218 151 62 8
    control 22912 QVXEdit32 "" 282 149 60 12 style=WS_BORDER|ES_READONLY
    control 3007 QVXButton32 "Restbetrag als Rundungsdifferenz buchen" 7 166 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3004 QVXButton32 "&Bearbeiten..." 7 180 70 14 style=WS_TABSTOP
    control 3005 QVXButton32 "Ok" 399 180 64 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 469 180 64 14 style=WS_TABSTOP
    control 21 QVXStatic32 "" 7 200 526 10 style=WS_BORDER
}
