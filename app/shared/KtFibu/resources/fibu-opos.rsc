# Open items (head and movements) and their texts: the kinds' labels, the
# read cursors' error text and the payment-terms text. The posting headers
# and lines, and the list of the lines behind an account's balance.

dictionary part=2 {
    # Posting headers: one per posting, numbered by the database.
    table $bBuchung 163 {
        field BuchBuchungsNr serial key=1 keyflags=2 caption="Buchungsnummer"
        field BuchJournalBuchNr ulong caption="Journalnummer"
        field BuchPeriode period caption="Periode"
        field BuchKonto text[9] mask="$L[8]$SU" caption="Konto"
        field BuchGegenKonto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field BuchKontoSollKz yesno caption="Soll"
        field BuchOpArt long caption="OP-Art"
        field BuchBelegNr text[21] mask="$L[20]" caption="Belegnummer"
        field BuchBelegDatum date caption="Belegdatum"
        field BuchBuchungsText text[255] mask="$L[254]" caption="Buchungstext"
        field BuchBuchungsMemo memo caption="Notiz"
        field BuchBruttoBetrag currency caption="Brutto"
        field BuchSollBetrag currency caption="Soll"
        field BuchHabenBetrag currency caption="Haben"
        field BuchOPBetrag currency caption="OP-Betrag"
        field BuchSollSumme currency caption="Summe Soll"
        field BuchHabenSumme currency caption="Summe Haben"
        field BuchSkontoSumme currency caption="Skonto"
        field BuchStArt char caption="Steuerart"
        field BuchStSeite char caption="Steuerseite"
        field BuchStSumme currency caption="Steuer"
        field BuchGeneralUm yesno caption="Generalumkehr"
        field BuchSvBuchung yesno caption="Saldovortrag"
        field BuchFlag ulong caption="Herkunft"
        field BuchTeilnehmer long caption="Teilnehmer"
        field BuchJouIsGedruckt yesno caption="Journal gedruckt"
        field BuchKtoIsGedruckt yesno caption="Kontoblatt gedruckt"
        field BuchSteuerTopf currency[10] caption="Steuertopf"
        field BuchNettoTopf currency[10] caption="Nettotopf"
        field BuchTopfIdx long[10] caption="Steuerschlüssel des Topfs"
        field BuchParamEx ulong caption="Parameter"
        field BuchDATEVDatum date caption="DATEV-Datum"
        field BuchBelegWaehrung long caption="Belegwährung"
        field BuchBelegBrutto currency caption="Brutto (Belegwährung)"
        field BuchBelegSteuer currency caption="Steuer (Belegwährung)"
        field BuchWaehrung long caption="Buchungswährung"
        field BuchWhrgDiffBetrag currency caption="Währungsdifferenz"
        field BuchDatum date caption="Erfasst am"
        index BuchMainIndex key=0 keyflags=2 caption="Periode/Nummer" BuchPeriode BuchBuchungsNr
        index BuchMainDesIndex key=2 keyflags=1 caption="Nummer absteigend" BuchBuchungsNr:0x40
    }

    # The lines of a posting, numbered from 1 within it; amounts in the
    # posting currency, the voucher amounts in BSubBelegWaehrung (-1: none).
    table $bBuchSub 164 {
        field BSubBuchungsNr ulong caption="Buchung"
        field BSubPeriode period caption="Periode"
        field BSubLfdNr long caption="Zeile"
        field BSubKonto text[9] mask="$L[8]$SU" caption="Konto"
        field BSubGegenKonto text[9] mask="$L[8]$SU" caption="Gegenkonto"
        field BSubSollBetrag currency mask="$L[12]$F!" caption="Soll"
        field BSubHabenBetrag currency mask="$L[12]$F!" caption="Haben"
        field BSubStSchl long caption="St.-Schl."
        field BSubStBetrag currency mask="$L[14]$F!" caption="Steuer"
        field BSubFlag ulong caption="Herkunft"
        field BSubKtoIsGedruckt yesno caption="Kontoblatt gedruckt"
        field BSubBelegWaehrung long caption="Belegwährung"
        field BSubBelegSoll currency mask="$L[14]$F!" caption="Beleg Soll"
        field BSubBelegHaben currency mask="$L[14]$F!" caption="Beleg Haben"
        field BSubBelegSteuer currency caption="Beleg Steuer"
        field BSubWaehrung long caption="Buchungswährung"
        index BSubMainIndex key=0 keyflags=2 caption="Buchung/Zeile" BSubBuchungsNr BSubLfdNr
        index BSubSekundaerIndex key=1 keyflags=1 caption="Konto/Periode" BSubKonto BSubPeriode BSubBuchungsNr BSubLfdNr
    }

    # One open item per personal account and number. Amounts without
    # "Waehrung" in their name are in the ledger currency, the others in the
    # item's currency (OpMainWaehrung).
    table $bOpoMain 165 {
        field OpMainKonto text[9] mask="$L[8]$SU" caption="Konto"
        field OpMainNummer text[21] mask="$L[20]" caption="OP-Nummer"
        field OpMainRgDatum date caption="Rechnungsdatum"
        field OpMainFaelligDatum date caption="Fällig am"
        field OpMainBuchBruttoSumme currency caption="Brutto gebucht"
        field OpMainBuchBruttoTopf currency[10] caption="Bruttotopf"
        field OpMainBuchBruttoTopfIdx long[10] caption="Steuerschlüssel des Topfs"
        field OpMainBuchStArt char caption="Steuerart"
        field OpMainBuchStSeite char caption="Steuerseite"
        field OpMainAusgleich yesno caption="Ausgeglichen"
        field OpMainBruttoBetrag currency caption="Brutto"
        field OpMainRestBetrag currency caption="Rest"
        field OpMainSkontoBetrag currency caption="Skonto"
        field OpMainMahnKz long caption="Mahnstufe"
        field OpMainZKD long caption="Zahlungskondition"
        field OpMainZKDSktTage1 long caption="Skontotage 1"
        field OpMainZKDSktSatz1 currency caption="Skontosatz 1"
        field OpMainZKDSktTage2 long caption="Skontotage 2"
        field OpMainZKDSktSatz2 currency caption="Skontosatz 2"
        field OpMainZKDSktTage3 long caption="Tage netto"
        field OpMainStBeiAnz currency caption="Steuer bei Anzahlung"
        field OpMainVertreter text[9] mask="$L[8]$SU" caption="Vertreter"
        field OpMainProvision currency caption="Provision"
        field OpMainKommentar memo caption="Kommentar"
        field OpMainAnzNeben long caption="Anzahl Bewegungen"
        field OpMainRefNr text[42] mask="$L[41]" caption="Referenznummer"
        field OpMainKredKart text[18] mask="$L[17]" caption="Kreditkarte"
        field OpMainValidThru period caption="Gültig bis"
        field OpMainInkassoFlags options list=4 caption="Inkasso-Eigenschaften"
        field OpMainInkassoIdx long caption="Inkassoverfahren"
        field OpMainIstSteuerTopf currency[10] caption="Ist-Steuer"
        field OpMainKontoNeu text[9] mask="$L[8]$SU" caption="Neues Konto"
        field OpMainNummerNeu text[21] mask="$L[20]" caption="Neue OP-Nummer"
        field OpMainDisabled yesno caption="passiv"
        field OPMainAnzNebenNull long caption="Bewegungen ohne Betrag"
        field OPMainFlags long caption="Merkmale"
        field OpMainWaehrung long caption="Währung"
        field OpMainWaehrungBrutto currency caption="Brutto (Währung)"
        field OpMainWaehrungRest currency caption="Rest (Währung)"
        field OpMainZediert yesno caption="Zediert"
        field OpMainZessionDate date caption="Zessionsdatum"
        field OpMainZessionPart text[52] mask="$L[51]" caption="Zessionar"
        field OpMainZession long caption="Zession"
        field OpLastMahnung date caption="Letzte Mahnung"
        index OpMainMainIndex key=0 keyflags=2 caption="Konto/Nummer" OpMainKonto OpMainNummer
        index OpMainSekundaerIndex key=1 keyflags=1 caption="Nummer/Konto" OpMainNummer OpMainKonto
        index OpMainAlterIndex key=2 keyflags=1 caption="Konto/Fälligkeit" OpMainKonto OpMainFaelligDatum OpMainNummer
    }

    # The movements of an open item: one per posting that touched it,
    # numbered from 1 within the item.
    table $bOpoSub 166 {
        field OpSubDisabled yesno caption="passiv"
        field OpSubKonto text[9] mask="$L[8]$SU" caption="Konto"
        field OpSubNummer text[21] mask="$L[20]" caption="OP-Nummer"
        field OpSubLfdNr long caption="Lfd. Nr."
        field OpSubOpArt long caption="OP-Art"
        field OpSubPeriode period caption="Periode"
        field OpSubBuchungsNr ulong caption="Buchungsnummer"
        field OpSubBetrag currency caption="Betrag"
        field OpSubSkontoBetrag currency caption="Skonto"
        field OpSubKommentar memo caption="Kommentar"
        field OpSubWaehrung long caption="Belegwährung"
        field OpSubWaehrungBetrag currency caption="Betrag (Belegwährung)"
        field OpSubOPWaehrungBetrag currency caption="Betrag (OP-Währung)"
        field OpSubOPWaehrungSkontoBetrag currency caption="Skonto (OP-Währung)"
        field OpSubWaehrungSkontoBetrag currency caption="Skonto (Belegwährung)"
        index OpSubMainIndex key=0 keyflags=2 caption="Konto/Nummer/Lfd. Nr." OpSubKonto OpSubNummer OpSubLfdNr
        index OpSubSuchIndex key=1 keyflags=1 caption="Periode/Buchung" OpSubPeriode OpSubBuchungsNr OpSubLfdNr
    }
}

tablelist LEDGER_OPOS {
    table $bBuchung 163
    table $bBuchSub 164
    table $bOpoMain 165
    table $bOpoSub 166
}

strings {
  6026 "Typ" name=sSaldenSpalteTyp
  6027 "Buchungstext" name=sSaldenSpalteText
  6149 " bis " name=sOpoBis
  6300 "OpoRead Fehler Nr %d\n" name=sOpoReadFehler
  6334 "RE" name=sOpArtRE
  6335 "ZA" name=sOpArtZA
  6336 "RA" name=sOpArtRA
  6337 "ZE" name=sOpArtZE
  6338 "SK" name=sOpArtSK
  6339 "REA" name=sOpArtREA
  6340 "RAA" name=sOpArtRAA
  6343 "  sofort fällig, ohne Abzug" name=sOpoSofortFaellig
  6344 "  fällig am " name=sOpoFaelligAm
  6345 " ohne Skonto" name=sOpoOhneSkonto
  6346 " Skto " name=sOpoSkonto
  6502 "Belegwährung" name=sSaldenSpalteWaehrung
}

# The posting lines behind the balance of an account: computed columns 1
# (origin), 2 (posting text) and 3 (voucher currency) among the line's fields.
browse SaldenBuchSub {
    title "die;Buchungszeile;Buchungszeilen"
    table "$bBuchSub" key=0x8401
    columns 1 20993 20992 2 20997 20998 3
}
