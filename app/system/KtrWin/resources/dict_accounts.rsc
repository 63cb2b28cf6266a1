# The general-ledger accounts (*sSachKto, table 85) and the key descriptions
# (*sSchlbez, table 89) of a company.
# Field numbers follow the company files' layout (table x 128 + field).

dictionary part=1 {

    # General-ledger accounts: "S" and six digits.
    table *sSachKto 85 {
        field SachKtoNummer text[9] key=0 keyflags=2 mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Kontonummer"
        field SachKtoBuchsperre yesno caption="Buchungssperre"
        field SachKtoSysKto yesno caption="Systemkonto"
        field SachKtoBezeichnung text[42] key=7 keyflags=1 mask="$L[41]" caption="Bezeichnung"
        field SachKtoKontenArt char caption="Kontenart"
        # Number of a ledger-account tax description (key descriptions of kind 6).
        field SachKtoStSchl long mask="$L[6]$F%" caption="Steuerschlüssel"
        # "-" none, "U" output tax, "V" input tax, "B" either.
        field SachKtoStArt char caption="Steuerart"
        field SachKtoSammelbuchung yesno caption="Sammelbuchung"
        field SachKtoUstAuswertungsKz long mask="$L[3]$F%$W[0;255]" caption="USt-Kennzeichen"
        field SachKtoSysAuswertKz1 text[9] mask="$L[8]$SU" caption="System-Kennz. 1"
        field SachKtoSysAuswertKz2 text[9] mask="$L[8]$SU" caption="System-Kennz. 2"
        field SachKtoAnwAuswertKz1 text[9] mask="$L[8]$SU" caption="Anwender-Kennz. 1"
        field SachKtoAnwAuswertKz2 text[9] mask="$L[8]$SU" caption="Anwender-Kennz. 2"
        field SachKtoSelektionsKz text[9] mask="$L[8]$SU" caption="Selektionskennz."
        field SachKtoReportKz text[11] mask="$L[10]" caption="Reportkennz."
        field SachKtoDATEVNr text[5] mask="$L[4]$C[#]" caption="DATEV-Konto"
        field SachKtoDATEVAuto yesno caption="DATEV-Automatik"
        field SachKtoDATEVDatum date caption="Letzte DATEV-Übergabe"
        field SachKtoJahr long caption="Jahr"
        field SachKtoUstAuswertKzBeiIst yesno caption="USt.-Kennz. immer verwenden"
        field SachKtoFavorit yesno favourite caption="Favorit"
        field SachKtoAenderDatum date lastchange caption="Änderungsdatum"
        field SachKtoPrivatAnteil currency mask="$K[2]$W[0;100]" caption="Privatanteil %"
        field SachKtoSelbstbehalt choice mask="$0$[kein;Privatanteil]" caption="Selbstbehalt"
        index SachKtoSelKz key=1 keyflags=1 caption="Selektionskennzeichen" SachKtoSelektionsKz SachKtoNummer
        index SachKtoUstKz key=2 keyflags=1 caption="USt-Kennzeichen" SachKtoUstAuswertungsKz SachKtoNummer
        index SachKtoSysKz1 key=3 keyflags=1 caption="System-Kennzeichen 1" SachKtoSysAuswertKz1 SachKtoNummer
        index SachKtoSysKz2 key=4 keyflags=1 caption="System-Kennzeichen 2" SachKtoSysAuswertKz2 SachKtoNummer
        index SachKtoAnwKz1 key=5 keyflags=1 caption="Anwender-Kennzeichen 1" SachKtoAnwAuswertKz1 SachKtoNummer
        index SachKtoAnwKz2 key=6 keyflags=1 caption="Anwender-Kennzeichen 2" SachKtoAnwAuswertKz2 SachKtoNummer
    }

    # Key descriptions: the numbered code lists of every kind.
    table *sSchlbez 89 {
        field SchlbezTyp long caption="Art"
        field SchlbezNr long mask="$L[6]$F%$SR$W[0;300]" caption="Nummer"
        field SchlbezBez text[22] mask="$L[21]" caption="Bezeichnung"
        field SchlbezSammelKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Sammelkonto"
        field SchlbezMatFaktor currency mask="$F#$K[3]" caption="Materialfaktor"
        field SchlbezLohnFaktor currency mask="$F#$K[3]" caption="Lohnfaktor"
        field SchlbezSatz currency mask="$K[2]$W[0;100]" caption="Satz %"
        field SchlbezSammelKonto2 text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="AfA-Konto"
        field SchlbezFlag1 yesno caption="mit Staffelrabatt"
        field SchlbezFlag2 yesno caption="Bruttopreise"
        field SchlbezDefPreis long caption="Standardpreise"
        field SchlbezLohnFaktorStd currency mask="$F#$K[3]" caption="Lohnfaktor Std"
        field SchlbezPrsLstWaehrungIdx long caption="Währung"
        index SchlbezTypNr key=0 keyflags=2 caption="Art/Nummer" SchlbezTyp SchlbezNr
        index SchlbezNrTyp key=1 keyflags=1 caption="Nummer/Art" SchlbezNr SchlbezTyp
        index SchlbezTypName key=2 keyflags=1 caption="Art/Bezeichnung" SchlbezTyp SchlbezBez
    }
}
