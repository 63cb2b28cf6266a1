# The general-ledger accounts (85) as far as the balances and evaluation
# texts read them, with every field at its id. The master-data definition of
# the accounts replaces this file.

dictionary part=1 {
    table *sSachKto 85 {
        field SachKtoNummer text[9] key=0 keyflags=2 mask="$L[8]$SU" caption="Nummer"
        field SachKtoBuchsperre yesno caption="Buchsperre"
        field SachKtoSysKto yesno caption="Systemkonto"
        field SachKtoBezeichnung text[42] mask="$L[41]" caption="Bezeichnung"
        field SachKtoKontenArt char caption="Kontenart"
        field SachKtoStSchl long caption="St-Schlüssel"
        field SachKtoStArt char caption="St-Art"
        field SachKtoSammelbuchung yesno caption="Sammelbuchung"
        field SachKtoUstAuswertungsKz long caption="USt-Kennzeichen"
        field SachKtoSysAuswertKz1 text[9] mask="$L[8]$SU" caption="System-Kz. 1"
        field SachKtoSysAuswertKz2 text[9] mask="$L[8]$SU" caption="System-Kz. 2"
        field SachKtoAnwAuswertKz1 text[9] mask="$L[8]$SU" caption="Anwender-Kz. 1"
        field SachKtoAnwAuswertKz2 text[9] mask="$L[8]$SU" caption="Anwender-Kz. 2"
        field SachKtoSelektionsKz text[9] mask="$L[8]$SU" caption="Selektions-Kz."
        field SachKtoReportKz text[11] mask="$L[10]" caption="Report-Kz."
        field SachKtoDATEVNr text[5] mask="$L[4]" caption="DATEV-Konto"
        field SachKtoDATEVAuto yesno caption="DATEV-Automatik"
        field SachKtoDATEVDatum date caption="DATEV-Übergabe"
        field SachKtoJahr long caption="Jahr"
        field SachKtoUstAuswertKzBeiIst yesno caption="USt.-Kennz. immer"
        field SachKtoFavorit yesno caption="Favorit"
        field SachKtoAenderDatum date caption="Geändert"
        field SachKtoPrivatAnteil currency caption="Privatanteil"
        field SachKtoSelbstbehalt choice mask="$0$[kein;Privatanteil]" caption="Selbstbehalt"
        index SachKtoSelKz key=1 keyflags=1 SachKtoSelektionsKz SachKtoNummer
        index SachKtoUstKz key=2 keyflags=1 SachKtoUstAuswertungsKz SachKtoNummer
        index SachKtoSysKz1 key=3 keyflags=1 SachKtoSysAuswertKz1 SachKtoNummer
        index SachKtoSysKz2 key=4 keyflags=1 SachKtoSysAuswertKz2 SachKtoNummer
        index SachKtoAnwKz1 key=5 keyflags=1 SachKtoAnwAuswertKz1 SachKtoNummer
        index SachKtoAnwKz2 key=6 keyflags=1 SachKtoAnwAuswertKz2 SachKtoNummer
    }
}
