# The tables of the payment workspace: the payment list of older companies,
# the executed runs, their single payments and the items these paid, and the
# records of the library's dialogs and prints.

dictionary part=1 {
    # One row per open item taken into a payment or debit list, with what
    # became of it.
    table $bZList 157 {
        field zlKonto text[9] mask="$L[8]$SU$FK$L[7]$C[SKD#]$PS$SB$SI" caption="Konto"
        field zlOpNr text[21] mask="$L[20]" caption="OP-Nr."
        field zlOpRefNr text[43] mask="$L[42]" caption="OP-RefNr"
        field zlOpDatum date caption="OP-Datum"
        field zlOpRestBetrag currency caption="OP-Restbetrag"
        field zlLfdNr serial caption="LfdNr"
        field zlSkontoSatz currency caption="Skto.Satz"
        field zlSkontoBetrag currency caption="Skto.Betrag"
        field zlBetrag currency caption="Zahl.Betrag"
        field zlZVKType long caption="Z.Typ"
        field zlZahlArt long caption="Z.Art"
        field zlHausBank long caption="H.Bank"
        field zlHausbankName text[42] mask="$L[41]" caption="Hausbank"
        field zlBuchNr1 ulong caption="Buchungs Nr."
        field zlBuchNr2 ulong caption="Buchungs Nr.2"
        field zlBuchPeriode period caption="BuchPeriode"
        field zlBuchDate date caption="BuchDate"
        field zlGegenKto text[11] mask="$L[10]" caption="Gegenkto"
        field zlBuchTxt text[42] mask="$L[41]" caption="Buchungstext"
        field zlAuftraggeberTxt text[82] mask="$L[81]" caption="Auftraggeber"
        field zlEmpfZahlerTxt text[82] mask="$L[81]" caption="Empfänger"
        field zlBuchNr3 ulong caption="BuchNr3"
        field zlBuchPeriode3 period caption="BuchPeriode3"
        field zlBuchDate3 date caption="BuchDate3"
        field zlAuszugNr text[21] mask="$L[20]" caption="Auszug Nr."
        field zlVZNr long caption="VZ-Nummer"
        field zlState long caption="State"
        index zlMainIndex key=0 keyflags=2 caption="Konto, OP und Nummer" zlKonto zlOpNr zlLfdNr
        index zlHausbankIndex key=1 keyflags=1 caption="Hausbank" zlHausbankName zlBuchDate
        index zlSortIndex2 key=2 keyflags=1 caption="Betrag" zlBetrag zlKonto zlOpNr
        index zlSortIndex3 key=3 keyflags=1 caption="Restbetrag" zlOpRestBetrag zlKonto zlOpNr
    }
    # One row per posted payment run (collective payment).
    table $BSmlZlg 154 {
        field BSZITranNr serial key=0 keyflags=2 caption="I-Transaktions-Nr"
        field BSZDatum date caption="Zahlungs-Datum"
        field BSZAnzahl long caption="Anzahl EinzelZ."
        field BSZSumme currency caption="Zahlungs-Summe"
        field BSZBUCHKONTO text[21] mask="$L[20]" caption="Bebuchtes Konto"
        field BSZWaehrungNr long caption="Kontowährung"
        field BSZVerbucht yesno caption="Verbucht"
        field BSZTeilVerbucht yesno caption="TeilVerbucht"
        field BSZUebernommen yesno caption="Uebernommen"
        field BSZTeilUebernommen yesno caption="TeilUebernommen"
        # The statement reconciliation looks collective payments up by sum and date.
        index BSZSummeIndex key=1 keyflags=1 caption="Summe und Datum" BSZSumme BSZDatum
    }
    # One row per recorded single payment.
    table $BZahl 155 {
        field BZZITranNr long caption="I-Transaktions-Nr"
        field BZZOPIndex serial key=1 keyflags=2 caption="OP-Index"
        field BZZPersKto text[9] mask="$L[8]$SU" caption="Pers.Konto"
        field BZZBETRAG currency caption="Summe"
        field BZZWaehrungNr long caption="Währung"
        field BZZKontoBetrag currency caption="Summe in Kontowährung"
        field BZZEmpfKonto text[21] mask="$L[20]" caption="Ziel-Bankkonto"
        field BZZEmpfBlz text[21] mask="$L[20]" caption="Ziel-BLZ"
        field BZZEmpfBank text[41] mask="$L[40]" caption="Ziel-Bankname"
        field BZZVZ memo caption="Verwendungszweck"
        field BZZTAN long caption="TAN"
        field BZZDatum date caption="Datum"
        field BZZHausBank long caption="H.Bank-Nr"
        field BZZHausbankName text[42] mask="$L[41]" caption="Hausbank"
        field BZZZahlMedium long caption="Medium"
        field BZZZArtTitel text[21] mask="$L[20]" caption="Medium-Titel"
        field BZZZArt long caption="Zahlungsart"
        field BZZVerbucht yesno caption="Verbucht"
        field BZZBelegBetrag currency caption="Belegbetrag"
        field BZZBelegWaehrung long caption="Belegwährung"
        field BZZUebernommen yesno caption="Uebernommen"
        index BZZMainIndex key=0 keyflags=1 caption="Datum und Transaktion" BZZDatum BZZITranNr BZZTAN
        # The statement reconciliation looks payments up by amount and date.
        index BZZBetragIndex key=2 keyflags=1 caption="Betrag und Datum" BZZKontoBetrag BZZDatum
    }
    # One row per open item a recorded payment paid.
    table $BOPZahl 158 {
        field BZKonto text[9] mask="$L[8]$SU" caption="Konto"
        field BZOpNr text[21] mask="$L[20]" caption="OP-Nr."
        field BZOpRefNr text[43] mask="$L[42]" caption="OP-RefNr"
        field BZOpDatum date caption="OP-Datum"
        field BZRestBetrag currency caption="OP-Restbetrag"
        field BZSkontoSatz currency caption="Skto.Satz"
        field BZSkontoBetrag currency caption="Skto.Betrag"
        field BZBetrag currency caption="Zahl.Betrag"
        field BZBelegwaehrung long caption="Belegwährung"
        field BZOPIndex long caption="OP-Index"
        index BZIndex key=0 keyflags=1 caption="Konto und OP" BZKonto BZOpNr
    }
    # The lines a statement reconciliation did not post, per house bank,
    # kept for the next reconciliation.
    table $Abgleich 172 {
        field tZAWert date caption="Wertstellung"
        field tZAOpRefNr text[101] mask="$L[100]" caption="OP-Ref.Nr./Verw.Zweck"
        field tZAKonto text[9] mask="$L[8]$SU" caption="Konto"
        field tZAAusgang currency caption="Zahlung (-)"
        field tZAEingang currency caption="Einzahlung (+)"
        field tZAWaehrung choice mask="$0$[EUR]" caption="Whrg"
        field tZAFlag text[2] mask="$L[1]" caption="Z"
        field tZABuchen text[2] mask="$L[1]" caption="!"
        field tZAZVKType long caption="Typ"
        field tZAKontoKurzbez text[61] mask="$L[60]" caption="Kto"
        field tZABuchTxt text[61] mask="$L[60]" caption="BuchTxt"
        field tOpPtr long caption="Ptr"
        field tZABankNr long caption="BankNr"
        field tZAVZweck memo caption="VZ"
        field tZAStatus long caption="Status"
        field tZAEingelesen long caption="Eingelesen"
        field tZAZahlIndex long caption="ZahlList Index"
        field tZASammelIndex long caption="Sammelzahlung Index"
        field tZAIndex serial key=0 keyflags=2 caption="Index"
    }
    # The open items assigned to a kept line; the rows of a line share
    # AOpIndex.
    table $Abgl_OP 174 {
        field AOpIndex long caption="Index"
        field AOpBank long caption="Bank"
        field AOpNummer text[21] mask="$L[20]" caption="OP-Nummer"
        field AOpRgBetrag currency caption="Rg.Betrag"
        field AOpZahlBetrag currency caption="Zahl.Betrag"
        field AOpSkontoBetrag currency caption="Skto.Betrag"
        field AOpSachKto text[16] mask="$L[15]" caption="SachKonto"
        field AOpWaehrung long caption="Währung"
        field AOpStBetrag currency caption="StBetrag"
        field AOpStSchl long caption="StSchl"
        field AOpStArt text[2] mask="$L[1]" caption="StArt"
        field AOpStSeite text[2] mask="$L[1]" caption="StSeite"
        field AOpLfdNr serial key=0 keyflags=2 caption="LfdNr"
    }
    # The last statement reconciled, one row per house bank.
    table $ZAbglDat 175 {
        field AZ_BankNr long key=0 keyflags=2 caption="Bank-Nr."
        field AZ_Nr long caption="Auszug-Nr-Alt."
        field AZ_Datum date caption="Auszug-Datum"
        field AZ_BuchPeriode period caption="BuchPeriode"
        field AZNr text[21] mask="$L[20]" caption="Auszug-Nr."
    }
}

dictionary part=2 {
    # The protocol of an execution as the dialogs show it.
    record 5005 159 {
        field ProtoMemo memo caption="Protokoll"
    }
    # The collective order: header, recipient, item, purpose text, totals.
    record 5007 161 {
        field bsHausbank text[42] mask="$L[41]" caption="Hausbank"
        field bsFibuKto text[9] mask="$L[8]" caption="Fibukonto"
        field bsGeldtransitKto text[9] mask="$L[8]" caption="Geldtransitkonto"
        field bsScheckKreditor text[9] mask="$L[8]" caption="Scheckkreditor"
        field bsAuftraggeber text[82] mask="$L[81]" caption="Auftraggeber"
        field bsZArt text[41] mask="$L[40]" caption="Zahlungsart"
        field bsEinAus text[51] mask="$L[50]" caption="Auftrag"
    }
    record 5008 162 {
        field bsKonto text[9] mask="$L[8]" caption="Konto"
        field bsEmpfang text[82] mask="$L[81]" caption="Empfänger"
        field bsEmpfBank text[82] mask="$L[81]" caption="Bank"
        field bsScheckNr text[33] mask="$L[32]" caption="Scheck-Nr."
    }
    record 5009 163 {
        field bsNummer long caption="Nr."
        field bsOpNr text[21] mask="$L[20]" caption="OP-Nr."
        field bsOpRefNr text[43] mask="$L[42]" caption="Referenz"
        field bsOpDatum date caption="Datum"
        field bsOpBetrag text[31] mask="$L[30]" caption="OP-Betrag"
        field bsSkontoBetragOP text[31] mask="$L[30]" caption="Skonto (Beleg)"
        field bsSkontoBetrag text[31] mask="$L[30]" caption="Skonto"
        field bsZahlBetragOP text[31] mask="$L[30]" caption="Zahlbetrag (Beleg)"
        field bsZahlBetrag text[31] mask="$L[30]" caption="Zahlbetrag"
        field bsSumme text[31] mask="$L[30]" caption="Summe"
    }
    record 5010 164 {
        field bsVZweck text[255] mask="$L[254]" caption="Verwendungszweck"
    }
    record 5011 165 {
        field bsSummeSkonto text[31] mask="$L[30]" caption="Summe Skonto"
        field bsSummeZahlBetrag text[31] mask="$L[30]" caption="Summe Zahlbetrag"
    }
    record 5012 166 {
        field bsPosSumme text[31] mask="$L[30]" caption="Summe"
        field bsPosSummeOP text[31] mask="$L[30]" caption="Summe (Beleg)"
    }
    # The house bank of the protocol print.
    record 5016 170 {
        field pkHausbank text[42] mask="$L[41]" caption="Hausbank"
        field pkBLZ text[16] mask="$L[15]" caption="BLZ"
        field pkKonto text[41] mask="$L[40]" caption="Konto"
        field pkBankName text[151] mask="$L[150]" caption="Bank"
        field pkZeile text[255] mask="$L[254]" caption="Protokollzeile"
    }
    # The parameters of a new proposal.
    record 5014 168 {
        field ZVorVon date mask="$FD" caption="Von"
        field ZVorBis date mask="$FD" caption="Bis"
        field ZVorKontoVon text[9] mask="$SU$FK$L[7]$C[K#]$PK" caption="Konto von"
        field ZVorKontoBis text[9] mask="$SU$FK$L[7]$C[K#]$PK" caption="Konto bis"
        field ZVorScheckVon currency mask="$SR" caption="Ab einem Betrag von"
        field ZVorScheckBis currency mask="$SR" caption="Bis zu einem Betrag von"
    }
    record 5015 169 {
        field ZVorStichtag date mask="$FD" caption="Stichtag"
    }
    # The date of the next statement query.
    record 5018 176 {
        field AbglDatDatum date mask="$SS$FD" caption="Letztes Auszugdatum"
    }
    # A line and the totals of the list of the recorded payments, and its
    # start date.
    record 5019 178 {
        field FZLKonto text[9] mask="$L[8]" caption="Konto"
        field FZLDatum date caption="Datum"
        field FZLEmpfaenger text[82] mask="$L[81]" caption="Empfänger"
        field FZLBetrag text[31] mask="$L[30]" caption="Betrag"
    }
    record 5022 179 {
        field FZLSummeLokal text[31] mask="$L[30]" caption="Summe"
        field FZLSummeEUR text[31] mask="$L[30]" caption="Summe Fremdwährung"
    }
    record 5023 177 {
        field ZREPDatum date mask="$SS$FD" caption="Datum"
    }
    # The limits of an execution.
    record 5017 171 {
        field ExPeriode period mask="$SS$FP12" caption="Buchen in Periode"
        field ExMinBetrag currency mask="$SR" caption="Ab einem Betrag von"
        field ExMaxSumme currency mask="$SR" caption="Bis zu einem Gesamtbetrag von"
    }
}

tablelist ZAHLUNGLIB_TABLES {
    table $bZList 157
    table $BSmlZlg 154
    table $BZahl 155
    table $BOPZahl 158
    table $Abgleich 172
    table $Abgl_OP 174
    table $ZAbglDat 175
}
