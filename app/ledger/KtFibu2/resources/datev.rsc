# The DATEV exchange: its tables in the company, its texts.

strings {
  6600 "Fehler" name=sDatevFehler
  6601 "Warnung" name=sDatevWarnung
  6607 "Kontenbeschriftungen" name=sDatevArtBeschriftungen
  6608 "Kontenbewegungen" name=sDatevArtBewegungen
  6609 "Periodensalden" name=sDatevArtSalden
  6610 "Periodenumsätze" name=sDatevArtUmsaetze
  6625 "Fehler beim Abspeichern der DATEV-Grundlagen." name=sDatevGrundlagenFehler
  6626 "Sie müssen eine Datenträgernummer angeben." name=sDatevKeineDTNr
  6627 "Für Kontenbeschriftungen muß die Abrechnungsnummer 99 verwendet werden." name=sDatevAbrNr99
  6628 "Die Abrechnungsnummer ist für Kontenbewegungen nicht zulässig.$cZulässig sind 1-69 und 1001-1069." name=sDatevAbrNrBewegungen
  6637 "$R 'bis Kontonr.' ungültig," name=sDatevBisUngueltig
  6638 " kein Debitor." name=sDatevKeinDebitor
  6639 " kein Kreditor." name=sDatevKeinKreditor
  6640 "$R 'bis Kontonr.' kleiner als 'von Kontonr.'" name=sDatevBisKleiner
  6641 "$R DATEV-Debitorennummer nicht im Bereich 10000 - 69999." name=sDatevDebitorBereich
  6642 "$R DATEV-Kreditorennummer nicht im Bereich 70000 - 99999." name=sDatevKreditorBereich
  6650 "Bitte wählen Sie das Laufwerk oder Verzeichnis, in dem die DATEV-Dateien liegen." name=sDatevOrdnerImport
  6651 "Bitte wählen Sie das Laufwerk oder Verzeichnis, in das die DATEV-Dateien geschrieben werden sollen." name=sDatevOrdnerExport
  6657 "Bewegungen" name=sDatevInhaltBewegungen
  6658 "Beschriftungen" name=sDatevInhaltBeschriftungen
  6659 "(unbekannt)" name=sDatevInhaltUnbekannt
  6759 "Diese Diskette enthält Daten eines anderen Beraters!" name=sDatevAndererBerater
  6643 "Verarbeitung wird abgebrochen." name=sDatevAuswahlAbbruch
  6644 "Unter dem Vorlauf %lu-%04u/%02u ist bereits eine DATEV-Übergabe erfolgt.$cSollen anhand des Protokolls neue DATEV-Sendedateien erzeuget werden ?$c(NEIN um Sendedateien neu zu generieren)" name=sDatevWiederholung
  6653 "ACHTUNG:\nEs sind noch keine Steuerschlüsselverweise\nin der USt-/VSt-Tabelle angelegt !" name=sDatevKeineSteuerVerweise
  6668 "Protokoll zu Vorlauf %lu-%04u/%02u noch nicht gedruckt.\nTrotzdem löschen ?" name=sDatevLoeschenUngedruckt
  6669 "Vorlauf %lu-%04u/%02u wirklich löschen ?" name=sDatevLoeschenFrage
  6670 "Verarbeitung läuft ..." name=sDatevVerarbeitungLaeuft
  6671 "Fehler beim Zugriff auf die Vorlaufdatei." name=sDatevVorlaufFehler
  6673 "Verarbeitung abgebrochen." name=sDatevAbgebrochen
  6674 "\nVerarbeitung wird abgebrochen." name=sDatevAbbruch
  6675 "Fehler beim Zugriff auf die Protokolldatei." name=sDatevProtokollFehler
  6677 "Zugriff auf Protokolldatei nicht möglich." name=sDatevProtokollZugriff
  6679 "(Konto) ungültiges DATEV-Personenkonto" name=sDatevBeschrUngueltig
  6680 "verarbeitet am " name=sDatevVerarbeitetAm
  6681 "(Konto) DATEV-Nullverweis" name=sDatevBeschrNullverweis
  6682 "(Konto) Kontoverweis nicht angelegt" name=sDatevBeschrKeinVerweis
  6683 "Kontoverweis kann nicht angelegt werden." name=sDatevVerweisNichtAngelegt
  6684 "Konto kann nicht angelegt werden." name=sDatevKontoNichtAngelegt
  6686 "Zugriff auf Festkontenstamm nicht möglich oder Buchungsjahr nicht angelegt." name=sDatevFestkontenFehler
  6688 "Fehler beim Zugriff auf den Kontenstamm." name=sDatevKontenstammFehler
  6694 "Speicherfehler, Zugriff auf Nebenbuchungssätze nicht möglich." name=sDatevKeineZeilen
  6695 "Fehler beim Zugriff auf die Steuertabelle oder undefinierter Steuerschlüssel." name=sDatevSteuerFehler
  6696 "Ausgleichsbuchung zu %06lu" name=sDatevAusgleich
  6697 "Buchung #%06lu" name=sDatevBuchungLabel
  6702 "(Konto) ungültiges DATEV-Personenkonto" name=sDatevKtoUngueltig
  6703 "(Gegenkonto) ungültiges DATEV-Personenkonto" name=sDatevGgKtoUngueltig
  6704 "(Konto) Personensammelkonto" name=sDatevKtoSammel
  6705 "(Gegenkonto) Personensammelkonto" name=sDatevGgKtoSammel
  6706 "(Konto) DATEV-Nullverweis" name=sDatevKtoNull
  6707 "(Gegenkonto) DATEV-Nullverweis" name=sDatevGgKtoNull
  6708 "(Konto) Kontoverweis nicht angelegt" name=sDatevKtoKeinVerweis
  6709 "(Gegenkonto) Kontoverweis nicht angelegt" name=sDatevGgKtoKeinVerweis
  6710 "Konto und Gegenkonto identisch" name=sDatevKtoGleich
  6712 "Nullumsatz" name=sDatevNullumsatz
  6713 "dubioser DATEV-Steuerschlüssel" name=sDatevDubios
  6714 "EG-Buchung ohne EG-Länderkz./EG-USt-IdNr." name=sDatevEgOhneId
  6715 "EG-Länderkz./EG-USt-IdNr. ohne EG-Schlüssel" name=sDatevIdOhneEg
  6716 "Fehler beim Zugriff auf die Kontensalden." name=sDatevSaldenFehler
  6718 "Saldo %02u/%02u" name=sDatevTextSaldo
  6719 "Kum. Salden %02u bis %02u/%02u" name=sDatevTextSaldoKum
  6720 "Saldovortrag %02u/%02u" name=sDatevTextVortrag
  6721 "Kum. SV %02u bis %02u/%02u" name=sDatevTextVortragKum
  6722 "Soll-Umsatz %02u/%02u" name=sDatevTextSoll
  6723 "Haben-Umsatz %02u/%02u" name=sDatevTextHaben
  6724 "Kum. Soll-Ums. %02u bis %02u/%02u" name=sDatevTextSollKum
  6725 "Kum. Haben-Ums. %02u bis %02u/%02u" name=sDatevTextHabenKum
  6740 "Fehler beim Abspeichern der Vorlaufdaten." name=sDatevVorlaufSpeichern
  6742 "Probelauf beendet:  kein Satz verarbeitet." name=sDatevProbeKein
  6743 "DATEV-Übergabe beendet:  kein Satz verarbeitet." name=sDatevUebergabeKein
  6744 "Probelauf beendet:\n1 Satz verarbeitet, %u Warnung(en) oder Fehler." name=sDatevProbeEins
  6745 "DATEV-Übergabe beendet:\n1 Satz verarbeitet, %u Warnung(en) oder Fehler." name=sDatevUebergabeEins
  6746 "Probelauf beendet:\n%u Sätze verarbeitet, %u Warnung(en) oder Fehler." name=sDatevProbeMehr
  6747 "DATEV-Übergabe beendet:\n%u Sätze verarbeitet, %u Warnung(en) oder Fehler." name=sDatevUebergabeMehr
  6870 "Keiner der %u Sätze kann übergeben werden. Der erste: %s" name=sDatevKeinSatzGrund
  6871 "Buchung %s, Konto %s, Gegenkonto %s: %s." name=sDatevSatzBuchung
  6872 "Konto %s: %s." name=sDatevSatzKonto
  6873 "\nTragen Sie die DATEV-Kontonummer im Konto nach; Kunden und Lieferanten erhalten sie auch im DATEV-Assistenten unter \"Kontenverweise\"." name=sDatevVerweisNachtragen
  6874 "In den Perioden %ld bis %ld/%ld steht keine Buchung der gewählten Bereiche." name=sDatevKeineBuchungen
  6875 "Es gibt keine Konten der gewählten Art." name=sDatevKeineKonten
  6876 "In den Perioden %ld bis %ld/%ld gibt es keine Salden, die übergeben werden können." name=sDatevKeineSalden
  6878 "Satz %u: Der Betrag %s ist zu groß (höchstens %s)." name=sDatevBetragZuGross
  6879 "Bezeichnung auf %u Zeichen gekürzt" name=sDatevBezGekuerzt
  6882 "Betrag zu groß (Protokoll: höchstens %u Stellen)" name=sDatevBetragProtokoll
  6881 "Neue DATEV-Kontonummern für Kunden und Lieferanten: %d." name=sDatevVerweiseVergeben
  6752 "$S%s:$C$Fein Verweis auf das DATEV-Personenkonto$C$S%s$C$Fexistiert bereits !$CKontenverweis trotzdem anlegen ?" name=sDatevVerweisDoppelt
  6753 "ACHTUNG:$cEnde der zulässigen DATEV-Personenkontonummern erreicht!$cDie Numerierung wird abgebrochen." name=sDatevNummernEnde
  6755 "kein Buchungstext vorhanden" name=sDatevKeinText
  6757 "Saldenvorträge" name=sDatevArtVortraege
  6761 "*** DATEV-Abrechnung %02u/%04u vom " name=sDatevKontoNeu
  6764 "$sProbelauf beendet." name=sDatevImportProbe
  6765 "$sDATEV-Import beendet." name=sDatevImportEnde
  6766 "$cKein Satz verarbeitet" name=sDatevImportKein
  6767 "$cEin Satz verarbeitet" name=sDatevImportEins
  6768 "%d Sätze verarbeitet" name=sDatevImportMehr
  6769 ", %d Warnungen oder Fehler." name=sDatevImportFehler
  6880 "$cEs wurde nichts gebucht: Der Stapel wird nur ganz gebucht. Das Protokoll nennt jeden Satz, der nicht gebucht werden kann, mit seinem Grund." name=sDatevImportNichtsGebucht
}

dictionary part=4 {
    # The basics of the DATEV connection: one row.
    table $sGrundl 188 {
        field GrundZPfad text[261] mask="$L[260]$SB" caption="Zielpfad"
        field GrundBeraterName text[10] mask="$L[9]$C[$#]" caption="Beratername"
        field GrundBeraterNr text[8] mask="$L[7]$C[#]" caption="Beraternr."
        field GrundDFVKuerzel text[3] mask="$L[2]$C[$]$SU" caption="DFV-Kürzel"
        field GrundDatevMandant text[6] mask="$L[5]$C[#]" caption="DATEV-Mandant"
        field GrundOBE yesno caption="mit erweiterten Ordnungsbegriffen"
        field GrundKuerzen choice mask="$0$[rechte 5 Stellen;linke 5 Stellen]" caption="Kürzen"
        field GrundVerweisRegel choice mask="$0$[Kontora-Kontonummern;DATEV-Kontenverweise]" caption="Verweisregel"
        field GrundNullUmsatz yesno caption="Nullumsätze protokollieren"
        field GrundKontenAnlegen yesno caption="nicht vorhandene Konten anlegen"
        field GrundLfdNr long key=0 keyflags=2 mask="$L[6]$F%" caption="lfdNr"
        field GrundPersSammelKonto yesno caption="Personenbuchungen als Sammelkonto"
        field GrundBeschriftungen options mask="$0$[Sachkonten;Debitoren;Kreditoren]" caption="Übergebene Konten"
        field GrundUebergabeArt choice mask="$0$[Kontenbeschriftungen;Kontenbewegungen;Periodenumsätze;Periodensalden;Saldovorträge]" caption="Letzte Übergabe"
        field GrundAbrechnungsNr long caption="Letzte AbrechnungsNr"
    }

    # The batches of every transfer, export and import.
    table $sVorlauf 189 {
        field VorLfdNr serial key=0 keyflags=2 mask="$L[6]$F%$L[4]$FL" caption="Lfd.Nr"
        field VorDTNr text[4] mask="$L[3]$C[$#]" caption="DTNr"
        field VorAbrechnungsNr long mask="$L[6]$F%$C[#]$L[4]$FL" caption="ARNr"
        field VorPNSeite long mask="$L[6]$F%$C[#]$L[3]$W[0;999]$FZL$SS" caption="PNSeite"
        field VorKennwort text[5] mask="$L[4]$C[$#]$SP" caption="Kennwort"
        field VorAbrechnungsJahr long mask="$L[6]$F%$C[#]$L[4]$W[1980;2080;1]$SS" caption="AbrechnungsJahr"
        field VorVonPeriode long mask="$L[6]$F%$C[#]$L[2]$W[1;13;1]$SS" caption="von Periode"
        field VorBisPeriode long mask="$L[6]$F%$C[#]$L[2]$W[1;13;1]$SS" caption="bis Periode"
        field VorUebergabeAm date mask="$FD" caption="verarb."
        field VorVonDatum date mask="$FD$SS" caption="von Datum"
        field VorBisDatum date mask="$FD$SS" caption="bis Datum"
        field VorAnwendungsNr long mask="$L[6]$F%" caption="Anwendung"
        field VorUebergabeVon choice mask="$0$[Kontenbeschriftungen;Kontenbewegungen;Periodenumsätze;Periodensalden;Saldovorträge]" caption="Art"
        field VorProbelauf yesno caption="Probelauf"
        field VorStornobuchungen yesno caption="Stornobuchungen"
        field VorKumulieren yesno caption="Umsätze kumulieren"
        field VorBereiche options mask="$0$[Auftragsbearbeitung;Zahlungsverkehr;Kassenbuch;Saldovortragsbuchungen;alle anderen Buchungen]" caption="Bereiche"
        field VorBeschriftungen options mask="$0$[Sachkonten;Debitoren;Kreditoren]" caption="Beschriftungen"
        field VorPruefen yesno caption="Doppelübergaben unterdrücken"
        field VorPersSammel yesno caption="Personensammelkonten"
        field VorAusJournal yesno caption="nur Buchungen aus Buchungsjournal"
        field VorBuchAuswahl yesno caption="Buchungsauswahl"
        field VorGedruckt yesno caption="Druck"
        field VorExport yesno caption="Export"
        field VorBuchPeriode period mask="$FP$SS" caption="gebucht in"
        field VorMemo memo caption="Notiz"
        field VorSaetze long caption="Anzahl Datensätze"
        field VorFehler long caption="Anzahl Warnungen/Fehler"
        index VorLfdNrAbsteigend key=1 keyflags=1 caption="Lfd.Nr absteigend" VorExport VorAbrechnungsJahr:0x40 VorLfdNr:0x40
        index VorJahrARNr key=2 keyflags=1 caption="Abrechnungsjahr/ARNr." VorExport VorAbrechnungsJahr VorAbrechnungsNr VorLfdNr
        index VorJahrDTNr key=3 keyflags=1 caption="Abrechnungsjahr/DTNr." VorExport VorAbrechnungsJahr VorDTNr VorLfdNr
    }

    # The protocol rows of a label batch.
    table $sBeschr 186 {
        field BeschrVorlNr long caption="Vorlauf"
        field BeschrSatzNr long caption="Zeile"
        field BeschrKTRKto text[9] caption="Kontora-Kto"
        field BeschrDATEVKto text[6] caption="Konto"
        field BeschrKtoBez text[42] caption="Bezeichnung"
        field BeschrStatus text[9] caption="Status"
        field BeschrInfo text[51] caption="Meldung"
        index BeschrSchluessel1 key=0 keyflags=2 caption="Schlüssel1" BeschrVorlNr BeschrSatzNr
    }

    # The protocol rows of a posting, turnover or balance batch.
    table $sBuch 187 {
        field BuchVorlNr long caption="Vorlauf"
        field BuchSatzNr long caption="Zeile"
        field BuchBuchNr text[8] caption="Buch-Nr"
        field BuchUmsatz text[12] caption="Umsatz"
        field BuchKTRGgKonto text[9] caption="Kontora-Kto"
        field BuchDATEVGegenKonto text[8] caption="Gegenkto"
        field BuchBeleg1 text[7] caption="Beleg1"
        field BuchBeleg2 text[7] caption="Beleg2"
        field BuchDatumS4 text[5] caption="Datum"
        field BuchKTRKonto text[9] caption="Kontora-Kto"
        field BuchDATEVKonto text[6] caption="Konto"
        field BuchSkonto text[8] caption="Skonto"
        field BuchBuchText text[31] caption="Buchungstext"
        field BuchEGUStIdNr text[16] caption="EG-UStId-Nr"
        field BuchStSatz text[5] caption="St-Satz"
        field BuchStatus text[9] caption="Status"
        field BuchInfo text[51] caption="Meldung"
        field BuchDatevWaehrKz text[4] caption="Datev-Währungskennzeichen"
        field BuchJahr text[5] caption="Jahr"
        index BuchSchluessel1 key=0 keyflags=2 caption="Schlüssel1" BuchVorlNr BuchSatzNr
    }
}

tablelist LEDGER_DATEV {
    table $sGrundl 188
    table $sVorlauf 189
    table $sBeschr 186
    table $sBuch 187
}
