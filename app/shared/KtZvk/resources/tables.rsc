# The payment tables of a company: the payment constants (one row), the
# payment batch that other modules fill with payment orders, and the cheque
# numbers and options of each house bank.

dictionary part=1 {
    table $sZvkK 153 {
        field FKZvkNr text[9] key=0 keyflags=2 mask="$L[8]" caption="Nummer"
        field FKZvkInterKto text[9] mask="$L[8]$SU" caption="Interimskonto"
        field FKZvkZinsAufKto text[9] mask="$L[8]$SU" caption="Zinsaufwand"
        field FKZvkZinsErtrKto text[9] mask="$L[8]$SU" caption="Zinsertrag"
        field FKZvkBankSpesenKto text[9] mask="$L[8]$SU" caption="Bankspesen"
        field FKZvkNoOldZahl yesno caption="Ausgeführte Zahlungen ausblenden"
        field FKZvkVZKonst text[56] mask="$L[55]" caption="Verwendungszweck konstant"
        field FKZvkVZVar text[56] mask="$L[55]" caption="Verwendungszweck variabel"
        field FKZvkVZKonstKurz text[56] mask="$L[55]" caption="Verwendungszweck konstant (kurz)"
        field FKZvkVZVarKurz text[56] mask="$L[55]" caption="Verwendungszweck variabel (kurz)"
        field cStuhl char caption="Stuhl"
        field cHaken char caption="Haken"
        field cGabel char caption="Gabel"
        field FKZvkUpdatestatus long caption="Stand der Zahlungstabellen"
        field FKZvkZahlSktoBetrag yesno caption="Skonto der Zahlungen als Betrag"
        field FKZvkLastSktoBetrag yesno caption="Skonto der Lastschriften als Betrag"
        field FZVKNeuesIntro yesno caption="Neue Einführung"
        field FZvkAutoZahl yesno caption="Zahlungen automatisch vorschlagen"
        field FKZvkAbteilung text[41] mask="$L[40]" caption="Abteilung"
        field FKZvkAnsprechparter text[41] mask="$L[40]" caption="Ansprechpartner"
        field FKZvkTelefon text[41] mask="$L[40]" caption="Telefon"
    }
    table $ZStapel 159 {
        field ZStapelBuchKonto text[9] key=0 keyflags=1 mask="$L[8]$SU" caption="Buchungskonto"
        field ZStapelKonto text[9] mask="$L[8]$SU" caption="Konto"
        field ZStapelOpNr text[21] mask="$L[20]" caption="OP-Nummer"
        field ZStapelFaelDatum date caption="Fälligkeit"
        field ZStapelSkontoSatz currency caption="Skontosatz"
        field ZStapelZahlBetrag currency caption="Zahlbetrag"
        field ZStapelAusgelesen long caption="Ausgelesen"
    }
    # The bank-file settings of a house bank per order name.
    table $ZDDTA 162 {
        field DTA_HBNr long mask="$L[6]$F%" caption="Hausbank"
        field DTA_Datei text[251] mask="$L[250]$SB" caption="Dateiname"
        field DTA_ID text[21] mask="$L[20]$C[#]$L[10]" caption="Datenträger ID"
        field DTA_Datum date mask="$FD$SS" caption="Verarb.-Datum"
        field DTA_ZArt text[31] mask="$L[30]" caption="Zahlungsart"
        field DTA_DiskNr long mask="$L[6]$F%" caption="Diskettennummer"
        index DTA_MainKey key=0 keyflags=2 caption="Hauptschluessel" DTA_HBNr DTA_ZArt
    }
    # The ASCII export file of a house bank.
    table $ZASCII 163 {
        field ASCII_HBNr long key=0 keyflags=2 mask="$L[6]$F%" caption="Hausbank"
        field ASCII_Datei text[251] mask="$L[250]$SB" caption="Dateiname"
    }
    # The home-banking data of a house bank.
    table $ZOnline 176 {
        field ZOhbNummer long key=0 keyflags=2 caption="Hausbank"
        field ZOZart long caption="Programm für Zahlungen"
        field ZOAbglZart long caption="Programm für Auszüge"
        field ZOExPfad text[201] mask="$L[200]" caption="Exportpfad"
        field ZOImPfad text[201] mask="$L[200]" caption="Importpfad"
        field ZOLastWertDatum date caption="Letztes Wertstellungsdatum"
    }
    table $ZScheck 161 {
        field HBNr long key=0 keyflags=2 caption="Hausbank"
        field SNr currency mask="$FC$C[#]$L[13]$K[0]" caption="Nächste Schecknummer"
        field SOptions long caption="Optionen"
        field SDate date caption="Datum"
        field SBankInt text[6] mask="$L[5]" caption="Bankinterne Angabe"
    }
}


tablelist KTZVK_TABLES {
    table $sZvkK 153
    table $ZStapel 159
    table $ZScheck 161
    table $ZDDTA 162
    table $ZASCII 163
    table $ZOnline 176
}
