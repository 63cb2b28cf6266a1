# The lines of the ledger's opening-balance assistant that wait to be
# posted (100): one row per line entered, kept from one call of the
# assistant to the next until they are posted.
#
# Text sizes count the terminating zero.

dictionary part=1 {

    table *tSVAssist 100 {
        field tKonto text[9] mask="$L[8]$SU" caption="Konto"
        field tKontoKurzbez text[82] mask="$L[81]" caption="Bezeichnung"
        field tSollBetrag currency caption="Soll"
        field tHabenBetrag currency caption="Haben"
        field tSteuerSchl long mask="$L[2]$F%" caption="St.Schl"
        field tBuchNr long
        field tModi yesno
        field tHerkunft long caption="Seite"
        field tOPNr text[21] mask="$L[20]" caption="OP-Nr."
        field tZKDNr1 long caption="Zahlungskondition"
        field tZKDDay1 long caption="Tage"
        field tZKDSatz1 currency caption="Skonto %"
        field tZKDDay2 long caption="Tage"
        field tZKDSatz2 currency caption="Skonto %"
        field tZKDDay3 long caption="Tage netto"
        field tOPRgDate date caption="Rg.Datum"
        field tInkassoFlags byte
        field tMKZ long caption="MKZ"
        field tLfdNr serial
        index tSVAssistLfdNr key=0 keyflags=2 tLfdNr
        index tSVAssistKonto key=1 keyflags=1 tKonto tLfdNr
    }
}
