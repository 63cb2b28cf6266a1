# The columns of the statement exports of the home-banking programs, in
# the order each program writes them; every value is text.

dictionary part=4 {
    # StarMoney.
    record 5011 198 {
        field tImpSMEmpfName text[101] mask="$L[100]" caption="EmpfName"
        field tImpSMEmpfKto text[31] mask="$L[30]" caption="EmpfKto"
        field tImpSMEmpfBLZ text[31] mask="$L[30]" caption="EmpfBLZ"
        field tImpSMEmpfInst text[101] mask="$L[100]" caption="EmpfInst"
        field tImpSMKto text[31] mask="$L[30]" caption="Kto"
        field tImpSMBLZ text[31] mask="$L[30]" caption="BLZ"
        field tImpSMInst text[101] mask="$L[100]" caption="Inst"
        field tImpSMBuchDatum text[31] mask="$L[30]" caption="BuchDatum"
        field tImpSMWertDatum text[31] mask="$L[30]" caption="WertDatum"
        field tImpSMBetrag text[31] mask="$L[30]" caption="Betrag"
        field tImpSMBtgWaehr text[31] mask="$L[30]" caption="BtgWaehr"
        field tImpSMSaldo text[31] mask="$L[30]" caption="Saldo"
        field tImpSMSdoWaehr text[31] mask="$L[30]" caption="SdoWaehr"
        field tImpSMStorno text[31] mask="$L[30]" caption="Storno"
        field tImpSMVWZ1 text[31] mask="$L[30]" caption="VWZ1"
        field tImpSMVWZ2 text[31] mask="$L[30]" caption="VWZ2"
        field tImpSMVWZ3 text[31] mask="$L[30]" caption="VWZ3"
        field tImpSMVWZ4 text[31] mask="$L[30]" caption="VWZ4"
        field tImpSMVWZ5 text[31] mask="$L[30]" caption="VWZ5"
        field tImpSMVWZ6 text[31] mask="$L[30]" caption="VWZ6"
        field tImpSMVWZ7 text[31] mask="$L[30]" caption="VWZ7"
        field tImpSMVWZ8 text[31] mask="$L[30]" caption="VWZ8"
        field tImpSMVWZ9 text[31] mask="$L[30]" caption="VWZ9"
        field tImpSMVWZ10 text[31] mask="$L[30]" caption="VWZ10"
        field tImpSMVWZ11 text[31] mask="$L[30]" caption="VWZ11"
        field tImpSMVWZ12 text[31] mask="$L[30]" caption="VWZ12"
        field tImpSMVWZ13 text[31] mask="$L[30]" caption="VWZ13"
        field tImpSMVWZ14 text[31] mask="$L[30]" caption="VWZ14"
        field tImpSMKategorie text[31] mask="$L[30]" caption="Kategorie"
        field tImpSMUnterkat text[31] mask="$L[30]" caption="Unterkat"
    }
    # StarMoney S-Edition.
    record 5012 199 {
        field tImpSMSESaldo text[31] mask="$L[30]" caption="Saldo"
        field tImpSMSESdoWaehr text[31] mask="$L[30]" caption="SdoWaehr"
        field tImpSMSEAgBlz text[31] mask="$L[30]" caption="AgBlz"
        field tImpSMSEAgKto text[31] mask="$L[30]" caption="AgKto"
        field tImpSMSEAgName1 text[101] mask="$L[100]" caption="AgName1"
        field tImpSMSEStorno text[31] mask="$L[30]" caption="Storno"
        field tImpSMSEOrigBtg text[31] mask="$L[30]" caption="OrigBtg"
        field tImpSMSEBetrag text[31] mask="$L[30]" caption="Betrag"
        field tImpSMSEBtgWaehr text[31] mask="$L[30]" caption="BtgWaehr"
        field tImpSMSEOCMTBetr text[31] mask="$L[30]" caption="OCMTBetr"
        field tImpSMSEOCMTWaehr text[31] mask="$L[30]" caption="OCMTWaehr"
        field tImpSMSETextschl text[31] mask="$L[30]" caption="Textschl"
        field tImpSMSEVWZ1 text[31] mask="$L[30]" caption="VWZ1"
        field tImpSMSEVWZ2 text[31] mask="$L[30]" caption="VWZ2"
        field tImpSMSEVWZ3 text[31] mask="$L[30]" caption="VWZ3"
        field tImpSMSEVWZ4 text[31] mask="$L[30]" caption="VWZ4"
        field tImpSMSEVWZ5 text[31] mask="$L[30]" caption="VWZ5"
        field tImpSMSEVWZ6 text[31] mask="$L[30]" caption="VWZ6"
        field tImpSMSEVWZ7 text[31] mask="$L[30]" caption="VWZ7"
        field tImpSMSEVWZ8 text[31] mask="$L[30]" caption="VWZ8"
        field tImpSMSEVWZ9 text[31] mask="$L[30]" caption="VWZ9"
        field tImpSMSEVWZ10 text[31] mask="$L[30]" caption="VWZ10"
        field tImpSMSEVWZ11 text[31] mask="$L[30]" caption="VWZ11"
        field tImpSMSEVWZ12 text[31] mask="$L[30]" caption="VWZ12"
        field tImpSMSEVWZ13 text[31] mask="$L[30]" caption="VWZ13"
        field tImpSMSEVWZ14 text[31] mask="$L[30]" caption="VWZ14"
        field tImpSMSEBuchDatum text[31] mask="$L[30]" caption="BuchDatum"
        field tImpSMSEWertDatum text[31] mask="$L[30]" caption="WertDatum"
        field tImpSMSEPrimanota text[31] mask="$L[30]" caption="Primanota"
        field tImpSMSEKategorie text[31] mask="$L[30]" caption="Kategorie"
        field tImpSMSEUnterkat text[31] mask="$L[30]" caption="Unterkat"
    }
    # ZV-Light and SFirm.
    record 5013 209 {
        field tIMPZVLAuftraggeber text[31] mask="$L[30]" caption="Auftraggeber"
        field tIMPZVLBank text[31] mask="$L[30]" caption="Bank"
        field tIMPZVLBetrag text[31] mask="$L[30]" caption="Betrag"
        field tIMPZVLKontonummer text[31] mask="$L[30]" caption="Kontonummer"
        field tIMPZVLOriginalbetrag text[31] mask="$L[30]" caption="Originalbetrag"
        field tIMPZVLOriginalwaehrung text[31] mask="$L[30]" caption="Originalwährung"
        field tIMPZVLSchlussaldo text[31] mask="$L[30]" caption="Schlußsaldo"
        field tIMPZVLStartsaldo text[31] mask="$L[30]" caption="Startsaldo"
        field tIMPZVLVerwendungszweck text[31] mask="$L[30]" caption="Verwendungszweck"
        field tIMPZVLVZ2 text[31] mask="$L[30]" caption="VZ 2"
        field tIMPZVLWaehrung text[31] mask="$L[30]" caption="Währung"
        field tIMPZVLStorno text[31] mask="$L[30]" caption="Storno"
        field tIMPZVLValuta text[31] mask="$L[30]" caption="Valuta"
    }
    # WISO home banking.
    record 5014 214 {
        field tImpBuhlKto text[31] mask="$L[30]" caption="Kto"
        field tImpBuhlBLZ text[31] mask="$L[30]" caption="BLZ"
        field tImpBuhlInst text[101] mask="$L[100]" caption="Inst"
        field tImpBuhlBuchDatum text[31] mask="$L[30]" caption="BuchDatum"
        field tImpBuhlWertDatum text[31] mask="$L[30]" caption="WertDatum"
        field tImpBuhlBetrag text[31] mask="$L[30]" caption="Betrag"
        field tImpBuhlBtgWaehr text[31] mask="$L[30]" caption="BtgWaehr"
        field tImpBuhlSaldo text[31] mask="$L[30]" caption="Saldo"
        field tImpBuhlSdoWaehr text[31] mask="$L[30]" caption="SdoWaehr"
        field tImpBuhlStorno text[31] mask="$L[30]" caption="Storno"
        field tImpBuhlVWZ1 text[31] mask="$L[30]" caption="VWZ1"
        field tImpBuhlVWZ2 text[31] mask="$L[30]" caption="VWZ2"
    }
}

strings {
  5716 "Sie haben als Teilnehmer keine Rechte, dem BTX-Zahlungsverkehr auszuführen" name=sKeinRechtOnlineZahlung
  5905 "Sie haben als Teilnehmer keine Rechte, die Online-Einstellungen zu ändern." name=sKeinRechtOnline
  5906 "Online" name=sOnlineTitel
}

# The set-up wizard of the home-banking type: the program and the file for
# payments, then for statements.
layout ONLINEWIZ1 {
    caption "Zahlungen"
    kind wizard
    number 5618
    word 5618
    group 5618
    item 3020 radio b=1 "StarMoney"
    item 3021 radio b=2 "ZV-light/ Geno Cash/ Geno Light"
    item 3022 radio b=3 "WISO HomeBanking 2.0/ WISO Mein Geld"
    item 3023 radio b=4 "StarMoney S-Edition"
    item 3024 radio b=5 "SFirm/SFirm32 (Betrag mit Dezimalpunkt und Minuszeichen)"
    item 3007 edit b=6
    item 3005 button b=7 "Durchsuchen..."
}

dialog ONLINEWIZ1 {
    style WS_CHILD
    place 0 0 300 150
    control 3001 QVXButton32 "Programm für Zahlungen und Lastschriften" 7 4 286 80 style=BS_GROUPBOX
    control 3020 QVXButton32 "StarMoney" 16 16 270 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itOnlZart1
    control 3021 QVXButton32 "ZV-light/ Geno Cash/ Geno Light" 16 29 270 10 style=BS_AUTORADIOBUTTON name=itOnlZart2
    control 3022 QVXButton32 "WISO HomeBanking 2.0/ WISO Mein Geld" 16 42 270 10 style=BS_AUTORADIOBUTTON name=itOnlZart3
    control 3023 QVXButton32 "StarMoney S-Edition" 16 55 270 10 style=BS_AUTORADIOBUTTON name=itOnlZart4
    control 3024 QVXButton32 "SFirm/SFirm32 (Betrag mit Dezimalpunkt und Minuszeichen)" 16 68 270 10 style=BS_AUTORADIOBUTTON name=itOnlZart5
    control 3002 QVXStatic32 "Export-Datei" 7 94 286 8
    control 3007 QVXEdit32 "$L[200]" 7 106 220 12 style=WS_TABSTOP|WS_BORDER|WS_GROUP name=itOnlExPfad
    control 3005 QVXButton32 "Durchsuchen..." 231 105 62 14 style=WS_TABSTOP name=itOnlExDurchsuchen
}

layout ONLINEWIZ2 {
    caption "Kontoauszüge"
    kind wizard
    number 5619
    word 5619
    group 5619
    item 3030 radio b=1 "StarMoney"
    item 3031 radio b=2 "ZV-light/ Geno Cash/ Geno Light"
    item 3032 radio b=3 "WISO HomeBanking 2.0/ WISO Mein Geld"
    item 3033 radio b=4 "StarMoney S-Edition"
    item 3034 radio b=5 "SFirm/SFirm32 (Betrag mit Dezimalpunkt und Minuszeichen)"
    item 3008 edit b=6
    item 3011 button b=7 "Durchsuchen..."
}

dialog ONLINEWIZ2 {
    style WS_CHILD
    place 0 0 300 150
    control 3001 QVXButton32 "Programm für Kontoauszüge" 7 4 286 80 style=BS_GROUPBOX
    control 3030 QVXButton32 "StarMoney" 16 16 270 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itOnlAbgl1
    control 3031 QVXButton32 "ZV-light/ Geno Cash/ Geno Light" 16 29 270 10 style=BS_AUTORADIOBUTTON name=itOnlAbgl2
    control 3032 QVXButton32 "WISO HomeBanking 2.0/ WISO Mein Geld" 16 42 270 10 style=BS_AUTORADIOBUTTON name=itOnlAbgl3
    control 3033 QVXButton32 "StarMoney S-Edition" 16 55 270 10 style=BS_AUTORADIOBUTTON name=itOnlAbgl4
    control 3034 QVXButton32 "SFirm/SFirm32 (Betrag mit Dezimalpunkt und Minuszeichen)" 16 68 270 10 style=BS_AUTORADIOBUTTON name=itOnlAbgl5
    control 3002 QVXStatic32 "Import-Datei" 7 94 286 8
    control 3008 QVXEdit32 "$L[200]" 7 106 220 12 style=WS_TABSTOP|WS_BORDER|WS_GROUP name=itOnlImPfad
    control 3011 QVXButton32 "Durchsuchen..." 231 105 62 14 style=WS_TABSTOP name=itOnlImDurchsuchen
}
