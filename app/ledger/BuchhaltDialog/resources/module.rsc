# The posting entry of the ledger: the texts both posting masks share, the
# company tables of the last-posting memory and the dialog-local records of
# the masks (header, posting row, sums).

strings {
  13401 "Buchungsmemo" name=sBuchungsmemo
  13402 "Soll der angefangene Buchungssatz verworfen werden ?" name=sVerwerfen
  13403 "Keine Steuer" name=sKeineSteuer
  13404 "Inklusive USt" name=sInklUSt
  13405 "Exklusive USt" name=sExklUSt
  13406 "Inklusive VSt" name=sInklVSt
  13407 "Exklusive VSt" name=sExklVSt
  13408 "Summe [%s]" name=sSummeWaehrung
  13409 "St.Summe" name=sStSumme
  13410 "St.Diff" name=sStDiff
  13412 "Kontrollsumme: %s %s" name=sKontrollsumme
  13413 "Saldo: %s" name=sSaldo
  13414 "(ungültiges Konto)" name=sUngueltigesKonto
  13415 "(Konto mit gewählter Steuerart nicht bebuchbar)" name=sSteuerartNichtBebuchbar
  13416 "Einnahme/Ausgabe-Modus" name=sEinnahmeAusgabeModus
  13417 "Einnahmen/Ausgaben" name=sEinnahmenAusgaben
  13419 "Finanzbuchhaltung" name=sFinanzbuchhaltung
}

dictionary part=1 {
    # The last posting keyed, one row per company and participant; the row
    # also keeps the place and visibility of the list of the last postings.
    table $LastBuH 200 {
        field LBHFKonstID long caption="Mandant"
        field LBHTlnNr long caption="Teilnehmer"
        field LBHnLines long caption="Zeilen"
        field LBHBuchArt long caption="Buchungsart"
        field LBHStBerech char caption="Steuerberechnung"
        field LBHBelNr text[33] mask="$L[32]" caption="Belegnummer"
        field LBHBelDat date caption="Belegdatum"
        field LBHBuchTxt text[81] mask="$L[80]" caption="Buchungstext"
        field LBHWinX long
        field LBHWinY long
        field LBHWinW long
        field LBHWinH long
        field LBHbOn yesno caption="Sichtbar"
        index LBHMandTlnID key=0 keyflags=2 caption="Mandant/Teilnehmer" LBHFKonstID LBHTlnNr
    }
    # Its lines: 0 the main line, k the k-th contra line.
    table $LastBuN 201 {
        field LBNFKonstID long caption="Mandant"
        field LBNTlnNr long caption="Teilnehmer"
        field LBNLfdNr long caption="Zeile"
        field LBNKonto text[11] mask="$L[10]$SU" caption="Konto"
        field LBNSoll currency caption="Soll"
        field LBNHaben currency caption="Haben"
        field LBNStSchl long caption="St.Schl."
        field LBNStBetrag currency caption="St.Betrag"
        field LBNBelDat date caption="Belegdatum"
        index LBNMandTlnIDLfdNr key=0 keyflags=2 caption="Mandant/Teilnehmer/Zeile" LBNFKonstID LBNTlnNr LBNLfdNr
    }
    # The header of the posting being keyed.
    record 5005 202 {
        field tDlgBuchungsArt long mask="$Z" caption="Geschäftsvorfall"
        field tDlgBelegNr text[21] mask="$L[20]$SS$SI" caption="Belegnummer"
        field tDlgBelegDatum date mask="$FD$SS$SI" caption="Belegdatum"
        field tDlgStBerechnung char caption="Steuer"
        field tDlgBuchungstext text[63] mask="$L[62]$SB" caption="Buchungstext"
        field tDlgBelegWaehrung long caption="Währung"
        field tDlgBuchPeriode period mask="$FP$SS" caption="Buchungsperiode"
    }
    # One posting row: the main row and each contra row.
    record 5006 203 {
        field tDlgKonto text[9] mask="$L[8]$SU$FK$L[7]$C[DKS#]$PS$SB" caption="Konto"
        field tDlgGegenKonto text[9] mask="$L[8]$SU$FK$L[7]$C[S#]$PS$SB" caption="Gegenkonto"
        field tDlgKontoKurzbez text[42] mask="$L[41]" caption="Bezeichnung"
        field tDlgSollBetrag currency mask="$FC$FZ$SR$SB" caption="Soll"
        field tDlgHabenBetrag currency mask="$FC$FZ$SR$SB" caption="Haben"
        field tDlgSteuerSchl long mask="$N$Z" caption="St.Schl."
        field tDlgSteuerBetrag currency mask="$FC$FZ$SR$SB" caption="St.Betrag"
        field tDlgFlag short
        field tDlgKontoArt char
        field tDlgKontoSteuerArt char
        field tDlgKontoSteuerSchl long
        field tDlgKontoSaldo currency mask="$SR$F$" caption="Kontosaldo"
        field tDlgTmpKonto text[9]
        field tDlgTmpSollBetrag currency
        field tDlgTmpHabenBetrag currency
        field tDlgTmpSteuerSchl long
        field tDlgTmpSteuerBetrag currency
    }
    # The sums below the rows.
    record 5007 204 {
        field tDlgSummeText text[30] mask="$SR" caption="Summe"
        field tDlgSollSumme currency mask="$SR$F$" caption="Soll"
        field tDlgHabenSumme currency mask="$SR$F$" caption="Haben"
        field tDlgSteuerDiff currency mask="$SR$FZC" caption="Steuer Diff."
    }
    # The grid of the main row: its account first.
    composite 6050 {
        section 5006 {
            field tDlgKonto
            field tDlgKontoKurzbez
            field tDlgSollBetrag
            field tDlgHabenBetrag
            field tDlgSteuerSchl
            field tDlgSteuerBetrag
            field tDlgFlag
            field tDlgKontoArt
            field tDlgKontoSteuerArt
            field tDlgKontoSteuerSchl
            field tDlgKontoSaldo
            field tDlgTmpKonto
            field tDlgTmpSollBetrag
            field tDlgTmpHabenBetrag
            field tDlgTmpSteuerSchl
            field tDlgTmpSteuerBetrag
        }
    }
    # The grid of the contra rows: the contra account first.
    composite 6051 {
        section 5006 {
            field tDlgGegenKonto
            field tDlgKontoKurzbez
            field tDlgSollBetrag
            field tDlgHabenBetrag
            field tDlgSteuerSchl
            field tDlgSteuerBetrag
            field tDlgFlag
            field tDlgKontoArt
            field tDlgKontoSteuerArt
            field tDlgKontoSteuerSchl
            field tDlgKontoSaldo
            field tDlgTmpKonto
            field tDlgTmpSollBetrag
            field tDlgTmpHabenBetrag
            field tDlgTmpSteuerSchl
            field tDlgTmpSteuerBetrag
        }
    }
}

tablelist BUCHHALTDIALOG {
    table $LastBuH 200
    table $LastBuN 201
}
