# The open-item list in its five kinds: its texts, its print records and the
# query record of one section.

strings {
  # Also the dunning run's message when nothing is selected.
  5997 "Es sind keine OPs für die angegebene Auswahl vorhanden." name=sKeineOpsAuswahl
  6107 "Tagen" name=sOpListeTagen
  6108 "Monaten" name=sOpListeMonaten
  6109 "Jahren" name=sOpListeJahren
  6115 "Offene Posten Bewegungen" name=sOpListeBewegungen
  6116 "Analyse zukünftig fälliger OP" name=sOpListeAnalyseZukunft
  6117 "Analyse bereits fälliger OP" name=sOpListeAnalyseFaellig
  6119 "Offene Posten nach Kreditlimit" name=sOpListeKreditlimit
  6120 "Offene Posten zum Stichtag " name=sOpListeStichtag
  6121 " sortiert nach Kurzbezeichnung" name=sOpListeNachKurzbez
  6122 " sortiert nach Nummer" name=sOpListeNachNummer
  6125 "Forderung wurde am %s an %s zediert." name=sOpListeZediert
  6126 "Forderung wurde am %s an %s abgetreten." name=sOpListeAbgetreten
  6127 "\nBewertet zum " name=sOpListeBewertetZum
  6458 "Skonto" name=sOpListeSkonto

  # Labels of the movements and the restriction in the title.
  6990 "Rechnungseingang" name=sOpListeRechnungseingang
  6991 "Zahlungsausgang" name=sOpListeZahlungsausgang
  6992 "Rechnungsausgang" name=sOpListeRechnungsausgang
  6993 "Zahlungseingang" name=sOpListeZahlungseingang
  6994 "Belastung" name=sOpListeBelastung
  6995 "Gutschrift" name=sOpListeGutschrift
  6996 " für " name=sOpListeFuer
}

dictionary part=2 {
    # An account line, an item line, the account totals and the section
    # totals.
    record 5054 210 {
        field fbOPMKonto text[9] mask="$L[8]$SU" caption="Konto"
        field fbOPMKurzbez text[42] mask="$L[41]" caption="Kurzbez."
        field fbOPMLimit currency caption="Kreditlimit"
        field fbOPMNummer text[21] mask="$L[20]" caption="OP-Nummer"
        field fbOPMDatum date caption="Rg.Datum"
        field fbOPMFaelliam date caption="Fällig am"
        field fbOPMAlter long caption="Alter"
        field fbOPMMKZ long caption="MKZ"
        field fbOPMRechnung currency caption="Rg-Betrag"
        field fbOPMZahlung currency caption="Zahlbetrag"
        field fbOPMRest currency caption="Restbetrag"
        field fbOPMRechnungBeleg currency caption="Beleg-Rg-Betrag"
        field fbOPMZahlungBeleg currency caption="Beleg-Zahlbetrag"
        field fbOPMRestBeleg currency caption="Beleg-Restbetrag"
        field fbOPMWaehrung long caption="Belegwährung(Index)"
        field fbOPMRefNr text[42] mask="$L[41]" caption="OP-Referenznummer"
        field fbOPMZediert yesno caption="Op ist zediert"
        field fbOPMZessionDate date caption="Zessionsdatum"
        field fbOPMZessionPart text[52] mask="$L[51]" caption="Zessionspartner"
        field fbOPMZession long caption="Zessionsart"
    }

    # One movement of an item, or the totals of an item's movements.
    record 5056 211 {
        field fbOPSArt text[31] mask="$L[30]" caption="Art"
        field fbOPSPeriode period caption="Periode"
        field fbOPSBuchungsNr ulong caption="Buchungsnummer"
        field fbOPSRechnung currency caption="Rechnung"
        field fbOPSZahlung currency caption="Zahlung"
        field fbOPSSkonto currency caption="Skonto"
        field fbOPSRest currency caption="Rest"
        field fbOPSRechnungBeleg currency caption="Beleg-Rechnung"
        field fbOPSZahlungBeleg currency caption="Beleg-Zahlung"
        field fbOPSWaehrung long caption="Belegwährung(Index)"
    }

    # A line of the due-date analysis with the amounts of its four buckets.
    record 5057 212 {
        field fbOPABereichTxt1 text[21] mask="$L[20]" caption="Bereich 1"
        field fbOPABereichTxt2 text[21] mask="$L[20]" caption="Bereich 2"
        field fbOPABereichTxt3 text[21] mask="$L[20]" caption="Bereich 3"
        field fbOPABereichTxt4 text[21] mask="$L[20]" caption="Bereich 4"
        field fbOPAText text[41] mask="$L[40]" caption="Text"
        field fbOPANummer text[16] mask="$L[15]" caption="OP-Nummer"
        field fbOPADatum date caption="Rg.Datum"
        field fbOPAFaelligam date caption="Fällig am"
        field fbOPAMahnKz long caption="MKZ"
        field fbOPABereich1 currency caption="Betrag 1"
        field fbOPABereich2 currency caption="Betrag 2"
        field fbOPABereich3 currency caption="Betrag 3"
        field fbOPABereich4 currency caption="Betrag 4"
    }

    # One row of a section: the person account joined with its item.
    composite 6000 {
        section *sPersKto from="../../../system/KtrWin/resources/dict_persons.rsc" {
            field PersKtoNummer
            field PersKtoKurzbez
            field PersKtoKreditlimit
            field PersKtoGruppe
            field PersKtoDefWaehrungIdx
        }
        section $bOpoMain {
            field OpMainKonto
            field OpMainFaelligDatum
            field OpMainAusgleich
            field OpMainRgDatum
            field OpMainMahnKz
            field OpMainNummer
            field OpMainAnzNeben
            field OpMainRefNr
            field OpMainRestBetrag
            field OpMainBruttoBetrag
            field OpMainInkassoIdx
            field OpMainZediert
            field OpMainZessionDate
            field OpMainZessionPart
            field OpMainZession
            field OpMainWaehrung
            field OpMainWaehrungBrutto
            field OpMainWaehrungRest
        }
    }
}
