# The dunning run: its texts, the records its letters and payment forms
# print from, the table of dunning positions and the dialog that starts a
# run.

strings {
  5998 "$c$fWar der Ausdruck der\n$c$sMahnungen\n$c$ferfolgreich?\n\n$sWarten Sie bitte, bis alle Seiten tatsächlich gedruckt\nwurden, bis Sie diese Frage bestätigen." name=sMahnDruckErfolgreich
  5999 "Mahnungen" name=sMahnAuftrag
  6000 "Mahnung" name=sMahnTitelMahnung
  6001 "Kontoauszug" name=sMahnTitelKontoauszug
  6002 "Keiner da" name=sMahnKeinBuchText
  6003 "Mahngebühr" name=sMahnGebuehr
  6470 "Der Zahlungsverkehr ist in dieser Version nicht enthalten: Zahlscheine zu Mahnungen können nicht ausgefüllt werden." name=sMahnZahlscheinOhneZvk
  6477 "Überweisung" name=sMahnUeberweisung
  6478 "ESR-Vordruck" name=sMahnEsrVordruck
  6479 "Die Hausbank für Zahlscheine in den Firmenkonstanten ist ungültig" name=sMahnHausbankUngueltig
  6501 "Das Konto für Mahngebühren ist nicht angegeben oder kein gültiges Konto." name=sMahnGebuehrKontoFehlt
  7010 "Infodruck" name=sMahnInfodruck
  7011 "Mahnungsdruck vom %s" name=sMahnBuchungstext
  7012 "Mahnung / Kontoauszug" name=sMahnMailVorgang
  7013 "Alle" name=sMahnAuswahlAlle
  7014 "Die Mahngebühr für %s konnte nicht gebucht werden:\n%s" name=sMahnGebuehrFehler
  7015 "Die Mahnung für %s konnte nicht gespeichert werden.\nDer Mahnlauf wurde abgebrochen; die bis dahin gedruckten Mahnungen sind vermerkt." name=sMahnSpeichernFehler
  7016 "Bitte geben Sie den Stichtag und das Druckdatum an." name=sMahnDatumFehlt
  7017 "Mahnungen drucken" name=sMahnDialog
}

dictionary part=2 {
    # The dunning positions: one row per printed line of a final dunning
    # letter, by letter number and position.
    table *MahnPositionen 84 {
        field MahnPosLfdMahnNr long caption="Mahnnummer"
        field MahnPosLfdPosNr long caption="Position"
        field MahnPosNummer text[21] mask="$L[20]" caption="OP-Nummer"
        field MahnPosDatumseit date caption="Fällig seit"
        field MahnPosRgDatum date caption="Rg.Datum"
        field MahnPosBetrag currency caption="Betrag"
        field MahnPosMKZ long caption="Mahnstufe"
        field MahnPosBuchText text[255] mask="$L[254]" caption="Buchungstext"
        field MahnPosWaehrungIdx long caption="Währung"
        index MahnPosPosition key=0 keyflags=2 caption="Mahnung/Position" MahnPosLfdMahnNr MahnPosLfdPosNr
    }

    # A line of a letter (and, used a second time, the letter's totals).
    record 5062 215 {
        field fbMahnNummer text[21] mask="$L[20]" caption="OP-Nummer"
        field fbMahnRefNr text[51] mask="$L[50]" caption="Referenz"
        field fbMahnDatumseit date caption="Fällig seit"
        field fbMahnRgDatum date caption="Rg.Datum"
        field fbMahnBetrag currency caption="Betrag"
        field fbMahnBetragBeleg currency caption="Betrag (Beleg)"
        field fbMahnWaehrung long caption="Währung"
        field fbMahnKZ long caption="Mahnstufe"
        field fbMahnBuchText text[255] mask="$L[254]" caption="Buchungstext"
        field fbMahnRgBetrag currency caption="Rg.Betrag"
        field fbMahnZahlBetrag currency caption="Bezahlt"
    }
    # The fee line of a letter.
    record 5063 216 {
        field fbGebTxt text[31] mask="$L[30]" caption="Text"
        field fbGebBetrag currency caption="Gebühr"
        field fbGEBMKZ long caption="Mahnstufe"
    }
    # A payment form: payee bank, reference, purpose, amount and customer.
    record 5065 217 {
        field fbUebwBankName text[42] mask="$L[41]" caption="Bank"
        field fbUebwAnschrift text[41] mask="$L[40]" caption="Empfänger"
        field fbUebwStrasse text[41] mask="$L[40]" caption="Straße"
        field fbUebwOrt text[41] mask="$L[40]" caption="Ort"
        field fbUebwBLZ text[16] mask="$L[15]" caption="BLZ"
        field fbUebwKtoNr text[21] mask="$L[20]" caption="Konto"
        field fbUebwOPRefNr text[42] mask="$L[41]" caption="Referenznummer"
        field fbUebwZweck1 text[56] mask="$L[55]" caption="Verwendungszweck 1"
        field fbUebwZweck2 text[56] mask="$L[55]" caption="Verwendungszweck 2"
        field fbUebwBetrag text[55] mask="$L[54]" caption="Betrag"
        field fbUebwBetragDM text[21] mask="$L[20]" caption="Betrag (ganz)"
        field fbUebwBetragPf text[5] mask="$L[4]" caption="Betrag (Cent)"
        field fbUebwWaehrungCode text[5] mask="$L[4]" caption="Währung"
        field fbUebwCodeZeile text[129] mask="$L[128]" caption="Codierzeile"
        field fbUebwKundeKurzbez text[42] mask="$L[41]" caption="Kunde"
        field fbUebwKundeBLZ1 text[16] mask="$L[15]" caption="BLZ 1"
        field fbUebwKundeKto1 text[41] mask="$L[40]" caption="Konto 1"
        field fbUebwKundeBLZ2 text[16] mask="$L[15]" caption="BLZ 2"
        field fbUebwKundeKto2 text[41] mask="$L[40]" caption="Konto 2"
        field fbUebwKundeStrasse text[42] mask="$L[41]" caption="Straße"
        field fbUebwKundePlz text[12] mask="$L[11]" caption="PLZ"
        field fbUebwKundeOrt text[41] mask="$L[40]" caption="Ort"
    }
    # The letter head: title, date, salutation, level text and letterhead,
    # then the company constants and the customer's account.
    composite 6070 {
        section fbMahnKopf2 218 {
            field fbMahnKopf text[42] mask="$L[41]" caption="Titel"
            field fbMahnDatum date caption="Datum"
            field fbMahnGebucht date caption="Gebucht"
            field fbMahnAnrede text[82] mask="$L[81]" caption="Anrede"
            field fbMahnMemo memo caption="Mahntext"
            field fbMahnKopfText memo caption="Firmenkopf"
            field fbMahnBez text[42] mask="$L[41]" caption="Mahnstufe"
        }
        section *sFKonst from="../../../system/KtrWin/resources/dictionary.rsc" all
        section *sPersKto from="../../../system/KtrWin/resources/dict_persons.rsc" all
    }
    # The payment form printed as a form of its own.
    composite 6071 {
        section 5065 all
        section *sFKonst from="../../../system/KtrWin/resources/dictionary.rsc" {
            field FKonstKurzbez
            field FKonstName1
            field FKonstName2
            field FKonstStrasse
            field FKonstLaendercode
            field FKonstLandPlz
            field FKonstOrt
            field FKonstTelefon
            field FKonstTelefax
        }
    }
    # The payment form in the last footer of a letter, with the letter total.
    composite 6069 {
        section 5065 all
        section *sFKonst from="../../../system/KtrWin/resources/dictionary.rsc" {
            field FKonstKurzbez
            field FKonstName1
            field FKonstName2
            field FKonstStrasse
            field FKonstLaendercode
            field FKonstLandPlz
            field FKonstOrt
            field FKonstTelefon
            field FKonstTelefax
        }
        section 5062 {
            field fbMahnBetrag
        }
    }
}

tablelist LEDGER_DUNNING {
    table *MahnPositionen 84
}

# The dunning dialog: what to print, the key date, the customers and their
# groups, the dates of the letters and whether fees become open items.
layout MAHNUNGEN {
    caption "Mahnungen drucken"
    kind dialog
    number 60
    word 7017
    group 7017
    item 3000 static b=0
    item 3001 droplist b=1
    item 3002 static b=2
    item 3011 edit b=3
    item 3003 static b=4
    item 3004 static b=5
    item 3005 static b=6
    item 3012 edit b=7
    item 3013 edit b=8
    item 3006 static b=9
    item 3014 droplist b=10
    item 3015 droplist b=11
    item 3007 static b=12
    item 3016 edit b=13
    item 3008 static b=14
    item 3017 edit b=15
    item 3009 check b=16 "&Mahngebühren als zusätzliche neue OP buchen"
    item 1 button b=17 "&Druck..."
    item 3010 button b=18 "&Infodruck..."
    item 2 button b=19 "Abbrechen"
}

dialog MAHNUNGEN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 345 168
    caption "Mahnungen drucken"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Druckauswahl" 7 9 70 8
    control 3001 QVXCombo32 "" 80 7 90 50 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itMahnAuswahl
    control 3002 QVXStatic32 "Stichtag" 7 27 70 8
    control 3011 QVXEdit32 "$FD" 80 25 70 12 style=WS_TABSTOP|WS_BORDER name=itMahnStichtag
    control 3004 QVXStatic32 "von" 80 43 60 8
    control 3005 QVXStatic32 "bis" 175 43 60 8
    control 3003 QVXStatic32 "Kunde" 7 56 70 8
    control 3012 QVXEdit32 "$L[8]$SU$FK$L[7]$C[D#]$PD$SB" 80 54 60 12 style=WS_TABSTOP|WS_BORDER name=itMahnKundeVon
    control 3013 QVXEdit32 "$L[8]$SU$FK$L[7]$C[D#]$PD$SB" 175 54 60 12 style=WS_TABSTOP|WS_BORDER name=itMahnKundeBis
    control 3006 QVXStatic32 "Kundengruppe" 7 72 70 8
    control 3014 QVXCombo32 "" 80 70 90 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itMahnGruppeVon
    control 3015 QVXCombo32 "" 175 70 90 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itMahnGruppeBis
    control 3007 QVXStatic32 "Druckdatum" 7 92 70 8
    control 3016 QVXEdit32 "$FD" 80 90 70 12 style=WS_TABSTOP|WS_BORDER name=itMahnDruckdatum
    control 3008 QVXStatic32 "Zahlungstermin" 7 108 70 8
    control 3017 QVXEdit32 "$FD" 80 106 70 12 style=WS_TABSTOP|WS_BORDER name=itMahnZahlungstermin
    control 3009 QVXButton32 "&Mahngebühren als zusätzliche neue OP buchen" 7 126 210 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itMahnGebuehrOp
    control 1 QVXButton32 "&Druck..." 273 7 65 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3010 QVXButton32 "&Infodruck..." 273 25 65 14 style=WS_TABSTOP name=itMahnInfodruck
    control 2 QVXButton32 "Abbrechen" 273 147 65 14 style=WS_TABSTOP
}
