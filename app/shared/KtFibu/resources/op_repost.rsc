# The log of open-item re-postings: one line per re-posted item, a snapshot
# of the item as it was before, with the target number and the amount.

dictionary part=2 {
    table $OpProt 167 {
        field pbPrinted yesno caption="Gedruckt"
        field pDate date caption="Datum"
        field pTime time caption="Zeit"
        field pKonto text[9] mask="$L[8]$SU" caption="Konto"
        field pNummer text[21] mask="$L[20]" caption="OP-Nr"
        field pRgDatum date caption="Rg.Datum"
        field pFaelligDatum date caption="Fällig am"
        field pBuchBruttoSumme currency caption="BuchBruttoSumme"
        field pBuchBruttoTopf currency[10] caption="BruttoTopf"
        field pBuchBruttoTopfIdx long[10] caption="BruttoTopfIdx"
        field pBuchStArt char caption="Buch St.Art"
        field pBuchStSeite char caption="Buch St.Seite"
        field pAusgleich yesno caption="Ausgeglichen"
        field pBruttoBetrag currency caption="Rg.Betrag"
        field pRestBetrag currency caption="Rest Betrag"
        field pSkontoBetrag currency caption="Skonto Betrag"
        field pMahnKz long caption="MKZ"
        field pZKD long caption="ZKD"
        field pZKDSktTage1 long caption="SktTage1"
        field pZKDSktSatz1 currency caption="SktSatz1"
        field pZKDSktTage2 long caption="SktTage2"
        field pZKDSktSatz2 currency caption="SktSatz2"
        field pZKDSktTage3 long caption="SktTage3"
        field pStBeiAnz currency caption="StSchlBeiAnz"
        field pVertreter text[9] mask="$L[8]$SU" caption="Vertreter"
        field pProvision currency caption="Provision"
        field pKommentar memo caption="Kommentar"
        field pAnzNeben long caption="AnzNeben"
        field pRefNr text[42] mask="$L[41]" caption="OP-Ref.Nr."
        field pDateEx date caption="umgebucht am"
        field pNummerNeu text[21] mask="$L[20]" caption="neue OP-Nr."
        field pLfdNr serial caption="Lfd.Nr"
        field pWaehrung long caption="Belegwährung"
        field pWaehrungBruttoBetrag currency caption="Rg.Betrag Whrg."
        field pWaehrungRestBetrag currency caption="Rest Betrag Whrg."
        field pWaehrungSkontoBetrag currency caption="Skonto Betrag Whrg."
        field pOPBetragNeu currency caption="OP-Betrag neu"
        index pDateKto key=0 keyflags=1 caption="Datum/Konto" pDateEx pKonto
        index OpProtIndex key=1 keyflags=2 caption="Konto,OP-Nr.,Lfd.Nr." pKonto pNummer pLfdNr
    }

    # A line of the journal: the log line and the account's short name.
    composite 6066 {
        section $OpProt all {
        }
        section *sPersKto from="../../../system/KtrWin/resources/dict_persons.rsc" {
            field PersKtoKurzbez
        }
    }
}

tablelist LEDGER_OPPROT {
    table $OpProt 167
}

# The journal's dialog: the sort order, print and the printer set-up.
layout OPUMBUCHUNGSJOURNAL {
    caption "OP-Umbuchungsjournal drucken"
    kind dialog
    number 60
    word 6790
    group 6790
    item 3000 static b=0
    item 3001 droplist b=1
}

dialog OPUMBUCHUNGSJOURNAL {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 212 64
    caption "OP-Umbuchungsjournal drucken"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Sortierung" 7 9 50 8
    control 3001 QVXCombo32 "" 60 7 70 50 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itOpUmbSortierung
    control 1 QVXButton32 "&Druck..." 142 7 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 142 24 62 14 style=WS_TABSTOP
    control 3004 QVXButton32 "Einstellungen" 142 41 62 14 style=WS_TABSTOP name=itOpUmbEinstellungen
}

strings {
  6790 "Umbuchungsjournal (sortiert nach %s)" name=sOpUmbSelektion
  6791 "Datum" name=sOpUmbNachDatum
  6792 "Konten" name=sOpUmbNachKonto
  6793 "Es sind keine Protokolldaten zu Umbuchungen vorhanden." name=sOpUmbKeineDaten
  6794 "Sollen die gedruckten Umbuchungen aus dem Protokoll gelöscht werden?\n(Wählen Sie hier nur 'Ja', wenn der Ausdruck \nfehlerfrei auf dem Papier erfolgte.)" name=sOpUmbLoeschen
  6795 "nach Datum" name=sOpUmbNachDatumEintrag
  6796 "nach Konto" name=sOpUmbNachKontoEintrag
}
