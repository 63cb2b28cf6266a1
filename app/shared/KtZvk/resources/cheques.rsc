# Cheques: the records the cheque forms print, the options dialog of a
# cheque run and the dialogs that keep the next cheque number of a house
# bank.

dictionary part=3 {
    # A German cheque.
    record 5020 200 {
        field fSDAuftraggeber text[41] mask="$L[40]" caption="Auftraggeber Name"
        field fSDAgPlzOrt text[41] mask="$L[40]" caption="Auftraggeber Plz/Ort"
        field fSDAgKonto text[21] mask="$L[20]" caption="Auftraggeber Konto"
        field fSDAgBlz text[19] mask="$L[18]" caption="Auftraggeber BLZ"
        field fSDAgBank text[41] mask="$L[40]" caption="Auftraggeber Bank"
        field fSDEmpfName1 text[52] mask="$L[51]" caption="Empfänger Name 1"
        field fSDEmpfName2 text[52] mask="$L[51]" caption="Empfänger Name 2"
        field fSDEmpfStrasse text[52] mask="$L[51]" caption="Empfänger Straße"
        field fSDEmpfPlzOrt text[52] mask="$L[51]" caption="Empfänger Plz/Ort"
        field fSDScheckNr text[32] mask="$L[31]" caption="Scheck-Nr."
        field fSDDatum text[21] mask="$L[20]" caption="Datum"
        field fSDBetrag text[23] mask="$L[22]" caption="Betrag"
        field fSDBetragTxt text[81] mask="$L[80]" caption="Betrag Wort"
        field fSDCodierzeile text[81] mask="$L[80]" caption="Codierzeile"
        field fSDVZweck text[81] mask="$L[80]" caption="Verwendungszweck"
        field fSDWaehrungCode text[4] mask="$L[3]" caption="Währung"
    }
    # A line of the remittance advice of a German cheque.
    record 5021 201 {
        field TALKONTO text[81] mask="$L[80]" caption="Kontonummer"
        field TALOPNR text[81] mask="$L[80]" caption="OP-Nummer"
        field TALOPREFNR text[81] mask="$L[80]" caption="OP-Ref.Nummer"
        field TALRGBETRAG currency caption="Rechnungsbetrag"
        field TALRGRESTBETRAG currency caption="Restbetrag"
        field TALSKTOBETRAG currency caption="Skonto-Betrag"
        field TALZAHLBETRAG currency caption="Zahlbetrag"
        field TALWaehrungCode text[4] mask="$L[3]" caption="Währung"
    }
    # An Austrian cheque.
    record 5022 202 {
        field fSAAuftraggeber text[41] mask="$L[40]" caption="Auftraggeber Name"
        field fSAAgPlzOrt text[41] mask="$L[40]" caption="Auftraggeber Plz/Ort"
        field fSAAgKonto text[21] mask="$L[20]" caption="Auftraggeber Konto"
        field fSAAgBlz text[19] mask="$L[18]" caption="Auftraggeber BLZ"
        field fSAAgBank text[41] mask="$L[40]" caption="Auftraggeber Bank"
        field fSAEmpfName1 text[52] mask="$L[51]" caption="Empfänger Name 1"
        field fSAEmpfName2 text[52] mask="$L[51]" caption="Empfänger Name 2"
        field fSAEmpfStrasse text[52] mask="$L[51]" caption="Empfänger Straße"
        field fSAEmpfPlzOrt text[52] mask="$L[51]" caption="Empfänger Plz/Ort"
        field fSAScheckNr text[32] mask="$L[31]" caption="Scheck-Nr."
        field fSADatum text[21] mask="$L[20]" caption="Datum"
        field fSABetrag text[23] mask="$L[22]" caption="Betrag"
        field fSABetragTxt text[81] mask="$L[80]" caption="Betrag Wort"
        field fSACodierzeile text[81] mask="$L[80]" caption="Codierzeile"
        field fSAVZweck text[81] mask="$L[80]" caption="Verwendungszweck"
    }
    # A Swiss cheque.
    record 5023 203 {
        field fSCAuftraggeber text[41] mask="$L[40]" caption="Auftraggeber Name"
        field fSCAgPlzOrt text[41] mask="$L[40]" caption="Auftraggeber Plz/Ort"
        field fSCAgKonto text[31] mask="$L[30]" caption="Auftraggeber Konto"
        field fSCAgBlz text[19] mask="$L[18]" caption="Auftraggeber BC-Nr"
        field fSCAgBank text[41] mask="$L[40]" caption="Auftraggeber Bank"
        field fSCEmpfName1 text[52] mask="$L[51]" caption="Empfänger Name 1"
        field fSCEmpfName2 text[52] mask="$L[51]" caption="Empfänger Name 2"
        field fSCEmpfStrasse text[52] mask="$L[51]" caption="Empfänger Straße"
        field fSCEmpfPlzOrt text[52] mask="$L[51]" caption="Empfänger Plz/Ort"
        field fSCScheckNr text[32] mask="$L[31]" caption="Check Nr."
        field fSCDatum text[21] mask="$L[20]" caption="Datum"
        field fSCBetrag text[23] mask="$L[22]" caption="Betrag"
        field fSCBetragTxt text[81] mask="$L[80]" caption="Betrag Wort"
        field fSCBetragMil text[11] mask="$L[10]" caption="Betrag 1 000 000"
        field fSCBetragHunTau text[11] mask="$L[10]" caption="Betrag 100 000"
        field fSCBetragZeTau text[11] mask="$L[10]" caption="Betrag 10 000"
        field fSCBetragTau text[11] mask="$L[10]" caption="Betrag 1 000"
        field fSCBetragHun text[11] mask="$L[10]" caption="Betrag 100"
        field fSCBetragZe text[11] mask="$L[10]" caption="Betrag 10"
        field fSCBetragEin text[11] mask="$L[10]" caption="Betrag 1"
        field fSCCodierzeile text[81] mask="$L[80]" caption="Codierzeile"
        field fSCVZweck text[81] mask="$L[80]" caption="Verwendungszweck"
    }
}

strings {
  5650 "Scheck" name=sScheck
  5651 "Check" name=sCheck
  5652 "Scheckdruck" name=sScheckdruck
  5653 "Checkdruck" name=sCheckdruck
}

# The options of a cheque run, the next cheque number and the date; the
# number and the date are the house bank's cheque row.
layout EXECSCHECK {
    caption "Scheckdruck"
    kind dialog
    number 5614
    word 5614
    group 5614
    item 7805 check b=1 "Datum drucken"
    item 7806 check b=2 "Auftraggeberbank drucken"
    item 7807 check b=3 "Scheck-Nr. und Codierzeile"
    item 7808 check b=4 "Betrag in Langform drucken"
    item 7809 check b=5 "Seitenvorschub"
    item 7810 check b=6 "Talon"
    item 7811 check b=7 "Orderscheck"
    item 20609 field-own "$ZScheck"
    item 20611 field-own "$ZScheck"
    item 1 button b=8 "OK"
    item 2 button b=9 "Abbrechen"
}

dialog EXECSCHECK {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 280 166
    caption "Scheckdruck"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Optionen" 7 4 266 66 style=BS_GROUPBOX
    control 7805 QVXButton32 "Datum drucken" 14 16 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itScheckDatum
    control 7806 QVXButton32 "Auftraggeberbank drucken" 14 30 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itScheckBank
    control 7807 QVXButton32 "Scheck-Nr. und Codierzeile" 14 44 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itScheckCodierzeile
    control 7808 QVXButton32 "Betrag in Langform drucken" 14 56 130 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itScheckLangform
    control 7809 QVXButton32 "Seitenvorschub" 160 16 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itScheckVorschub
    control 7810 QVXButton32 "Talon" 160 30 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itScheckTalon
    control 7811 QVXButton32 "Orderscheck" 160 44 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itScheckOrder
    control 3001 QVXStatic32 "Bitte geben Sie hier die Nummer des aktuellen Schecks ein." 7 78 266 8
    control 3002 QVXStatic32 "Nächste Schecknummer:" 7 93 125 8
    control 20609 QVXEdit32 "" 135 91 80 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "(Bei vorbedruckten Schecks ist diese Eingabe optional)" 7 108 266 8
    control 3004 QVXStatic32 "Datum:" 7 125 125 8
    control 20611 QVXEdit32 "" 135 123 60 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "OK" 152 146 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 215 146 58 14 style=WS_TABSTOP
}

# The next cheque number of a house bank.
layout SCHECKINFO {
    caption "Scheck"
    kind dialog
    number 5615
    word 5615
    group 5615
    item 3001 edit b=1
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog SCHECKINFO {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 84
    caption "Scheck"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Bitte geben Sie hier die Nummer des aktuellen Schecks ein." 7 7 246 8
    control 3001 QVXEdit32 "$C[#]$L[13]$K[0]" 7 20 80 12 style=WS_TABSTOP|WS_BORDER name=itScheckInfoNr
    control 3002 QVXStatic32 "(Bei vorbedruckten Schecks ist diese Eingabe optional)" 7 38 246 8
    control 1 QVXButton32 "OK" 132 62 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 195 62 58 14 style=WS_TABSTOP
}

# The next cheque number and the bank-internal number of a Swiss house bank.
layout SCHECKINFOCH {
    caption "Check"
    kind dialog
    number 5616
    word 5616
    group 5616
    item 3004 edit b=1
    item 3005 edit b=2
    item 1 button b=3 "OK"
    item 2 button b=4 "Abbrechen"
}

dialog SCHECKINFOCH {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 110
    caption "Check"
    font "MS Sans Serif" 8
    control 3003 QVXStatic32 "Bitte geben Sie die Nummer des aktuellen Schecks ein." 7 7 246 8
    control 3004 QVXEdit32 "$C[#]$L[13]$K[0]" 7 20 80 12 style=WS_TABSTOP|WS_BORDER name=itScheckInfoChNr
    control 3006 QVXStatic32 "Bankinterne Angaben (für den Druck der Codierzeile)" 7 38 246 8
    control 3005 QVXEdit32 "$C[#]$L[5]$K[0]" 7 50 40 12 style=WS_TABSTOP|WS_BORDER name=itScheckInfoChBank
    control 3007 QVXStatic32 "(Bei vorbedruckten Schecks sind diese Eingaben optional)" 7 68 246 8
    control 1 QVXButton32 "OK" 132 88 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 195 88 58 14 style=WS_TABSTOP
}
