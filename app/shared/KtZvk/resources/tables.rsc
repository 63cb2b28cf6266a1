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
    # The payment proposal list: one line per open item proposed for payment
    # or collection, with copies of the proposed values beside the edited ones.
    table $DlgDaten 156 {
        field tDlgKonto text[9] mask="$L[8]$SU" caption="Konto"
        field tDlgKurzBez text[42] mask="$L[41]" caption="Kurzbezeichnung"
        field tDlgOpNr text[21] mask="$L[20]" caption="OP-Nummer"
        field tDlgOpDatum date caption="Datum"
        field tDlgOpRestBetrag currency caption="Restbetrag"
        field tDlgSkontoSatz currency caption="Skontosatz"
        field tDlgZahlBetrag currency caption="Zahlbetrag"
        field tDlgWaehrungNr choice mask="$0$[EUR;CHF;USD]" caption="Währung"
        field tDlgZahlArt choice mask="$0$[-- --;Zahlen;Scheck;Einziehen]" caption="Zahlungsart"
        field tDlgOk char caption="Ok"
        field tDlgTmpKonto text[9] mask="$L[8]$SU" caption="Konto (Vorschlag)"
        field tDlgTmpOpNr text[21] mask="$L[20]" caption="OP-Nummer (Vorschlag)"
        field tDlgTmpSkontoSatz currency caption="Skontosatz (Vorschlag)"
        field tDlgTmpZahlBetrag currency caption="Zahlbetrag (Vorschlag)"
        field tDlgTmpSkontoBetrag currency caption="Skontobetrag (Vorschlag)"
        field tDlgTmpZahlArt long caption="Zahlungsart (Vorschlag)"
        field tDlgTmpWaehrungNr long caption="Währung (Vorschlag)"
        field tDlgOpRefNr text[43] mask="$L[42]" caption="Referenznummer"
        field tDlgFlag short caption="Kennzeichen"
        field tDlgVZ long caption="Verwendungszweck"
        field tDlgZahlLast long caption="Zahlung"
        field tDlgSachKonto text[9] mask="$L[8]$SU" caption="Sachkonto"
        field tDlgHasOP yesno caption="Mit OP"
        field tDlgOrgWaehrungNr long caption="Ursprungswährung"
        index tDlgIndex key=0 keyflags=2 caption="Konto und OP" tDlgKonto tDlgOpNr
        index tDlgKtoBetr key=1 keyflags=1 caption="Konto und Betrag" tDlgKonto tDlgZahlBetrag
    }
    # The purpose-text archive: per person account the purpose text, booking
    # text and voucher number of its next payment.
    table $VZ 158 {
        field VZNr long caption="Nummer"
        field VZ memo caption="Verwendungszweck"
        field BelNr text[51] mask="$L[50]" caption="Belegnummer"
        field BuchTxt text[61] mask="$L[60]" caption="Buchungstext"
        field VZPKto text[9] key=0 keyflags=2 mask="$L[8]$SU" caption="Personenkonto"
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
    # The online-banking settings of a house bank. PINs and TANs are never
    # stored: the account holder types them in each online session.
    table $ZBTX 218 {
        field BTX_HBNr long key=0 keyflags=2 mask="$L[6]$F%" caption="HB-Nr"
        field BTX_BLZ text[16] mask="$L[15]" caption="Bankleitzahl"
        field BTX_KtoNr text[41] mask="$L[40]" caption="Kontonummer"
        field BTX_BtxKtoNr text[11] mask="$L[10]" caption="BTX-Kontonummer"
        field BTX_BankZus text[5] mask="$L[4]" caption="Filialnummer"
        field BTX_Unterschr1 text[6] mask="$L[5]" caption="Unterschrift 1"
        field BTX_Unterschr2 text[6] mask="$L[5]" caption="Unterschrift 2"
        field BTX_Name text[28] mask="$L[27]" caption="Bereichsname"
        field BTX_ZweiPIN yesno caption="Zugang mit zwei PINs"
        field BTX_AuftragNr long mask="$L[11]$F%" caption="Auftragsnummer"
        field BTX_RZNr long mask="$L[6]$F%" caption="Rechenzentrum Nr."
        field BTX_lAZDatum text[13] mask="$L[12]" caption="Letztes Auszugdatum"
        index BLZKtoNrKey key=1 keyflags=1 caption="BLZ/Kontonummer" BTX_BLZ BTX_KtoNr
    }
    # The statement lines each house bank has taken in, by fingerprint.
    table $ZUmsatzImport 191 {
        field ZUIHBNr long caption="Hausbank"
        field ZUISchluessel text[65] mask="$L[64]" caption="Schlüssel"
        index ZUIKey key=0 keyflags=2 caption="Hausbank und Schlüssel" ZUIHBNr ZUISchluessel
    }
    # The account under which the bank runs the VESR procedure for a house bank.
    table $VESRDaten 184 {
        field VESR_HBNr long key=0 keyflags=2 mask="$L[6]$F%" caption="HB-Nr"
        field VESR_BankNr text[21] mask="$L[20]" caption="Konto der Bank"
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
    table $DlgDaten 156
    table $VZ 158
    table $ZStapel 159
    table $ZScheck 161
    table $ZDDTA 162
    table $ZASCII 163
    table $ZOnline 176
    table $ZUmsatzImport 191
    table $VESRDaten 184
    table $ZBTX 218
}
