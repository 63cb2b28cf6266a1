# Surcharge rows of the document window, down-payment requests and the
# instalment plan of an invoice: their dialogs, values and messages.

strings {
  16491 "Achtung !\nDer Rechnungsbetrag wurde nicht vollständig aufgeteilt." name=sTZNichtAufgeteilt
  16494 "Bitte geben Sie die Anzahl der Raten an" name=sTZAnzahlFehlt
  16495 "Bitte geben Sie ein gültiges Datum an" name=sTZDatumFehlt
  3300 "Endbetrag" name=sTZEndbetrag
  3301 "verbleiben" name=sTZVerbleiben
  3302 "Betrag" name=sTZBetrag
  3303 "Es sind höchstens %d Raten möglich." name=sTZZuVieleRaten
}

dictionary part=2 {
    # The values of the instalment dialog beside its table.
    record 5330 244 {
        field tmpTZRaten long caption="Anzahl"
        field tmpTZRest currency mask="$SR$Fc" caption="verbleiben"
    }
    # One row of the instalment plan: due date and amount.
    composite 6330 {
        section *ABFTZ from="../../../system/KtrWin/resources/dict_documents.rsc" {
            field ABFTZDatum
            field ABFTZBetrag mask="$SR$Fc"
        }
    }
}

layout ABFTEILZAHLUNG {
    caption "Teilzahlung"
    kind dialog
    number 16491
    word 16491
    group 16491
    item 3001 static b=1
    item 16229 field-own "*ABFDok"
    item 16514 grid-composite "#6330"
    item 3000 button b=2
    item 31232 field-own "#5330"
    item 3002 static b=3
    item 31233 field-own "#5330"
    item 1 button b=4 "Ok"
    item 2 button b=5 "Abbrechen"
}

dialog ABFTEILZAHLUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 210
    caption "Teilzahlung"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "Endbetrag" 7 9 90 8 name=itTZEndbetragTitel
    control 16229 QVXEdit32 "$SR$Fc" 100 7 80 12 style=WS_BORDER|ES_READONLY
    control 16514 QVXTable32 "$W[90'Zahlungsziel'|110'Betrag']" 7 25 236 120 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itTZPlan
    control 3000 QVXButton32 "gleiche &Raten" 7 152 70 14 style=WS_TABSTOP name=itTZGleicheRaten
    control 3003 QVXStatic32 "Anzahl" 82 155 30 8
    control 31232 QVXEdit32 "" 114 153 30 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "verbleiben" 7 173 90 8 name=itTZRestTitel
    control 31233 QVXEdit32 "$SR$Fc" 100 171 80 12 style=WS_BORDER|ES_READONLY
    control 1 QVXButton32 "Ok" 127 190 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 187 190 56 14 style=WS_TABSTOP
}
