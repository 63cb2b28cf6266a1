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
  16419 "Zuschlag:" name=sZuschlagStatus
  16542 "Zuschlag nicht vorhanden" name=sZuschlagFehlt
  16543 "$HPositionsnr." name=sZuschlListePosition
  16544 "$HArtikelgruppe" name=sZuschlListeGruppe
  16545 "$HArtikelnummer" name=sZuschlListeArtikel
  16467 "Es sind keine Vorgänge vorhanden, zu denen\nein Akonto erstellt werden könnte." name=sAcontoKeineVorgaenge
  16471 "Eine Akontoforderung ohne Betrag kann nicht gespeichert werden!" name=sAcontoOhneBetrag
  16513 "Zuwenig System-Resourcen verfügbar" name=sAcontoKeineTabelle
  16514 "Der angegebene Steuersatz ist ungültig" name=sAcontoSteuersatzUngueltig
  16516 "Akontoforderung kann nicht gespeichert werden (%s)" name=sAcontoNichtGespeichert
  3310 "Akontoforderung kann nicht gespeichert werden." name=sAcontoNichtGespeichertOhneGrund
}

dictionary part=2 {
    # The values of the instalment dialog beside its table.
    record 5330 244 {
        field tmpTZRaten long caption="Anzahl"
        field tmpTZRest currency mask="$SR$Fc" caption="verbleiben"
    }
    # The figures of a down-payment request beside its header: what the
    # order or project came to, the amount requested and its tax key.
    record 5331 243 {
        field AcontoAuftrag currency mask="$SR$Fc" caption="Auftragssumme"
        field AcontoGeliefert currency mask="$SR$Fc" caption="geliefert"
        field AcontoBerechnet currency mask="$SR$Fc" caption="berechnet"
        field AcontoAlt currency mask="$SR$Fc" caption="bisherige Akonti"
        field AcontoForderung currency mask="$SR$Fc" caption="Akonto"
        field AcontoUStSatz long caption="Ust-Satz"
        field AcontoWaehrung text[6] mask="$L[5]" caption="Währung"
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

layout ACONTO {
    caption "Akontoforderung erfassen"
    kind dialog
    number 16467
    word 16467
    group 16467
    item 16132 field-own "*ABFDok"
    item 16137 field-own "*ABFDok"
    item 16133 field-own "*ABFDok"
    item 3011 static b=1
    item 16136 field-own "*ABFDok"
    item 16141 field-own "*ABFDok"
    item 16142 field-own "*ABFDok"
    item 16144 field-own "*ABFDok"
    item 16147 field-own "*ABFDok"
    item 16150 field-own "*ABFDok"
    item 31110 field-own "#5331"
    item 31104 field-own "#5331"
    item 31105 field-own "#5331"
    item 31106 field-own "#5331"
    item 31107 field-own "#5331"
    item 31108 field-own "#5331"
    item 31109 droplist b=2
    item 2285 button b=3
    item 2286 button b=4
    item 3004 button b=5
    item 3005 button b=6
    item 1 button b=7 "Ok"
    item 2 button b=8 "Abbrechen"
}

dialog ACONTO {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 330 236
    caption "Akontoforderung erfassen"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Kopfdaten" 7 3 316 46 style=BS_GROUPBOX
    control 3010 QVXStatic32 "Erfassungs-Nr." 14 16 60 8
    control 16132 QVXEdit32 "" 76 14 60 12 style=WS_BORDER|ES_READONLY
    control 3012 QVXStatic32 "Datum" 170 16 50 8
    control 16137 QVXEdit32 "" 222 14 60 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Auftrags-Nr." 14 32 60 8
    control 16133 QVXEdit32 "" 76 30 60 12 style=WS_BORDER|ES_READONLY
    control 3011 QVXStatic32 "Projekt" 170 32 50 8 name=itAcontoProjektTitel
    control 16136 QVXEdit32 "" 222 30 60 12 style=WS_BORDER|ES_READONLY
    control 3001 QVXButton32 "Rechnungsempfänger" 7 52 316 62 style=BS_GROUPBOX
    control 3014 QVXStatic32 "Kunde" 14 66 60 8
    control 16141 QVXEdit32 "" 76 64 60 12 style=WS_TABSTOP|WS_BORDER
    control 16142 QVXEdit32 "" 140 64 176 12 style=WS_BORDER|ES_READONLY
    control 3015 QVXStatic32 "Adresse" 14 82 60 8
    control 16144 QVXEdit32 "" 76 80 240 12 style=WS_BORDER|ES_READONLY
    control 3016 QVXStatic32 "Land/PLZ/Ort" 14 98 60 8
    control 16147 QVXEdit32 "" 76 96 50 12 style=WS_BORDER|ES_READONLY
    control 16150 QVXEdit32 "" 130 96 186 12 style=WS_BORDER|ES_READONLY
    control 3002 QVXButton32 "Akonto" 7 117 316 92 style=BS_GROUPBOX
    control 3017 QVXStatic32 "Währung" 14 130 60 8
    control 31110 QVXEdit32 "" 76 128 40 12 style=WS_BORDER|ES_READONLY
    control 3018 QVXStatic32 "Auftragssumme" 14 146 60 8
    control 31104 QVXEdit32 "" 76 144 70 12 style=WS_BORDER|ES_READONLY
    control 3019 QVXStatic32 "geliefert" 14 162 60 8
    control 31105 QVXEdit32 "" 76 160 70 12 style=WS_BORDER|ES_READONLY
    control 3020 QVXStatic32 "berechnet" 14 178 60 8
    control 31106 QVXEdit32 "" 76 176 70 12 style=WS_BORDER|ES_READONLY
    control 3021 QVXStatic32 "bisherige Akonti" 170 146 70 8
    control 31107 QVXEdit32 "" 242 144 70 12 style=WS_BORDER|ES_READONLY
    control 3022 QVXStatic32 "Akonto" 170 162 70 8
    control 31108 QVXEdit32 "" 242 160 70 12 style=WS_TABSTOP|WS_BORDER
    control 3023 QVXStatic32 "Ust-Satz" 170 178 70 8
    control 31109 QVXCombo32 "" 242 176 74 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 2285 QVXButton32 "&Kopftext..." 7 216 56 14 style=WS_TABSTOP name=itAcontoKopftext
    control 2286 QVXButton32 "&Fußtext..." 66 216 56 14 style=WS_TABSTOP name=itAcontoFusstext
    control 3004 QVXButton32 "&Notiz..." 125 216 50 14 style=WS_TABSTOP name=itAcontoNotiz
    control 3005 QVXButton32 "&Drucken" 178 216 44 14 style=WS_TABSTOP name=itAcontoDrucken
    control 1 QVXButton32 "Ok" 225 216 48 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 276 216 48 14 style=WS_TABSTOP
}

# The options of a surcharge row, on a record of the surcharge master.
layout ZUSCHLAG {
    caption "Zuschlag-Optionen"
    kind dialog
    number 16542
    word 16542
    group 16542
    item 16000 field-own "*Zuschlag"
    item 16001 field-own "*Zuschlag"
    item 16004 field-own "*Zuschlag"
    item 16012 field-own "*Zuschlag"
    item 16013 field-own "*Zuschlag"
    item 16008 field-own "*Zuschlag"
    item 16009 field-own "*Zuschlag"
    item 16005 field-own "*Zuschlag"
    item 16006 field-own "*Zuschlag"
    item 3000 check b=1
    item 3001 check b=2
    item 3002 check b=3
    item 1 button b=4 "Ok"
    item 2 button b=5 "Abbrechen"
}

dialog ZUSCHLAG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 330 176
    caption "Zuschlag-Optionen"
    font "MS Sans Serif" 8
    control 3100 QVXStatic32 "Zuschlagnr" 7 9 80 8
    control 16000 QVXEdit32 "" 90 7 90 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Bezeichnung" 7 26 80 8
    control 16001 QVXEdit32 "" 90 24 230 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Zuschlag auf" 7 43 80 8
    control 16004 QVXCombo32 "" 90 41 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3103 QVXStatic32 "Steuersatz" 7 60 80 8
    control 16012 QVXCombo32 "" 90 58 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3104 QVXStatic32 "Erlösgruppe" 7 77 80 8
    control 16013 QVXCombo32 "" 90 75 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3105 QVXStatic32 "Multi" 7 96 80 8
    control 16008 QVXEdit32 "" 90 94 50 12 style=WS_TABSTOP|WS_BORDER
    control 3106 QVXStatic32 "Prozent" 150 96 40 8
    control 16009 QVXEdit32 "" 192 94 50 12 style=WS_TABSTOP|WS_BORDER
    control 3107 QVXStatic32 "Bereich von" 7 113 80 8
    control 16005 QVXEdit32 "" 90 111 100 12 style=WS_TABSTOP|WS_BORDER
    control 3108 QVXStatic32 "bis" 198 113 20 8
    control 16006 QVXEdit32 "" 220 111 100 12 style=WS_TABSTOP|WS_BORDER
    control 3000 QVXButton32 "auf Material" 90 130 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itZuschlMaterial
    control 3001 QVXButton32 "auf Arbeitszeit" 90 142 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itZuschlZeit
    control 3002 QVXButton32 "Zuschlag ausweisen" 200 130 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itZuschlAusweisen
    control 1 QVXButton32 "Ok" 207 156 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 267 156 56 14 style=WS_TABSTOP
}

# The values a range of a surcharge can take.
layout ZUSCHLAGLISTE {
    caption "Bereich wählen"
    kind dialog
    number 16543
    word 16543
    group 16543
    item 3003 list b=1
    item 1 button b=2 "Über&nehmen"
    item 2 button b=3 "&Zurück"
}

dialog ZUSCHLAGLISTE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 160 170
    caption "Bereich wählen"
    font "MS Sans Serif" 8
    control 3003 QVXList32 "" 7 7 146 136 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itZuschlListe
    control 1 QVXButton32 "Über&nehmen" 7 150 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "&Zurück" 83 150 70 14 style=WS_TABSTOP
}
