# The ledger constants and the texts of the fiscal-year checks, the period
# closing and the carry-forward corrections.

dictionary part=6 {
    # The one record of ledger settings of a company.
    table $sFibuK 156 {
        field FKFibuMandantenNr long key=0 keyflags=2 caption="Mandant"
        field FKFibuIsStatistikBuch choice mask="$0$[Automatisch;Manuell]" caption="Statistikbuchung"
        field FKFibuManInclExcl choice mask="$0$[Aus Personenkonto;Manuell]" caption="Incl./Excl. Steuer"
        field FKFibuShowOp choice mask="$0$[Anzeigen;Nicht anzeigen]" caption="Ausgeglichene OP's"
        field FKFibuGetLastBuch yesno caption="Letzte Buchung übernehmen"
        field FKFibuKontrollSumKz text[9] mask="$L[8]$SU" caption="Kontrollsummen Kz."
        field FKFibuKontrollSumme currency caption="Kontrollsumme"
        field FKFibuMaxSkonto currency caption="Maximaler Skontosatz"
        field FKFibuMahnKopf text[24] mask="$L[23]" caption="Firmenkopf"
        field FKFibuMahnKto text[9] mask="$L[8]$SU" caption="Mahngebühren-Konto"
        field FKAnbuRem currency caption="Erinnerungswert"
        field FKAnbuGwG currency caption="Limit für GwG"
        field FKAnbuDegrP currency[3] caption="Höchstsatz bei degr. AfA"
        field FKAnbuAb currency caption="Anlagenaufnahme ab"
        field SAfAKto text[9] mask="$L[8]$SU"
        field SAfAKtoBez text[42] mask="$L[41]"
        field AufwKto text[9] mask="$L[8]$SU"
        field AufwKtoBez text[42] mask="$L[41]"
        field ErtrKto text[9] mask="$L[8]$SU"
        field ErtrKtoBez text[42] mask="$L[41]"
        field AbgrKto text[9] mask="$L[8]$SU"
        field AbgrKtoBez text[42] mask="$L[41]"
        field AbgrKtoAnlEK text[9] mask="$L[8]$SU"
        field AbgrKtoAnlEKBez text[42] mask="$L[41]"
        field AbgrKtoAnlVK text[9] mask="$L[8]$SU"
        field AbgrKtoAnlVKBez text[42] mask="$L[41]"
        field FKAnbuAbgr yesno caption="monatl. AfA-Abgrenzungen"
        field FKAnbuWechselDL yesno caption="autom. Wechsel degressiv/linear"
        field FKAnbuVereinfachung yesno caption="Halbjahresregel anwenden"
        field FKAnbuShowGwG yesno caption="GwG anzeigen"
        field FKAnbuShowOver yesno caption="abgeschr. Anlagen anzeigen"
        field FKAnbuStatistik yesno caption="USt.-Statistikbuchungen"
        field FKSammelUStStat text[9] mask="$L[8]$SU" caption="Sammelkto.USt.-Statistik"
        field FKSVDebitor text[9] mask="$L[8]$SU"
        field FKSVKreditor text[9] mask="$L[8]$SU"
        field FKSVSachkonten text[9] mask="$L[8]$SU"
        field FKDATEVSummen text[9] mask="$L[8]$SU" caption="Summenvortragskonto"
        field FKFibuKabuAbgleich yesno caption="Kassenbuch-Konten auch in Zavi bebuchen"
        field FKInterneWaehrung long
        field FKFibuManWaehrung choice mask="$0$[Aus Personenkonto;Manuell]" caption="Belegwährung"
        field FKPrintInFooter yesno caption="Überweisung auf Mahnungsformular"
        field FKZession choice mask="$0$[Keine Zession;Stille Zession;Abtretung]" caption="Zession"
        field ShowSteuerDlg yesno caption="Steuerbetrag-Dialog anzeigen"
        field ShowBuchDlg yesno caption="Buchungsbestätigung anzeigen"
        field FKAnbuDegrPDate date[3] caption="Gültig ab"
    }
}

tablelist LEDGER_CONSTANTS {
    table $sFibuK 156
}

strings {
  5925 "Nicht genügend Speicher für den Vorgang vorhanden." name=sAbschlussFehler
  5926 "Der Periodeabschluß wurde abgebrochen" name=sPerAbschlussAbbruch
  5927 "Der Jahresabschluß wurde abgebrochen" name=sJahresAbschlussAbbruch
  5929 "Das Buchungsjahr %d ist nicht vorhanden" name=sBuchJahrFehlt
  5930 "Die gewählten Perioden sind bereits abgeschlossen" name=sPeriodenSchonZu
  5931 "Das Buchungsjahr %d ist bereits abgeschlossen" name=sBuchJahrSchonZu
  5933 "Saldovortragskorrektur" name=sSVKorrektur
  5934 "Saldovortragskorrektur Periode %d" name=sSVKorrekturPeriode
  5936 "Die Saldovortragskorrektur konnte nicht gebucht werden" name=sSVKorrekturFehler
  5937 "Es wurden noch nicht alle Buchungsperioden geschlossen" name=sNichtAllePerioden
  5938 "Das Buchungsjournal wurde noch nicht vollständig gedruckt." name=sJournalNichtGedruckt
  5940 "Die Kontenblätter wurden noch nicht vollständig gedruckt." name=sKontenblNichtGedruckt
  5943 "Die Privatanteile sind noch nicht gebucht worden." name=sPrivatNichtGebucht
  5944 "$C$SDer Jahresabschluss für das Jahr %d kann nicht durchgeführt werden.\n$F" name=sJahresAbschlussNicht
  5954 "Saldovortrag" name=sSaldovortrag
  5955 "Saldovortragsbuchung" name=sSaldovortragsbuchung
  5996 "Saldovorträge" name=sSaldovortraege
  6009 "$LAchtung:\n\n$FEs ist kein offenes Buchungsjahr vorhanden.\nWollen Sie jetzt ein Buchungsjahr anlegen ?" name=sKeinBuchJahr
  6029 "Periodenabschluß" name=sPeriodenabschluss
  6031 "Es müssen erst alle 13 Perioden des Jahres %d gedruckt werden" name=sErst13Gedruckt
  6032 "Es müssen erst alle 12 Perioden des Jahres %d gedruckt werden" name=sErst12Gedruckt
  6033 "Die Periode %d wurde bereits gedruckt" name=sPeriodeGedruckt
  6034 "Es müssen erst alle 13 Perioden des Jahres %d abgeschlossen werden" name=sErst13Abgeschlossen
  6035 "Es müssen erst alle 12 Perioden des Jahres %d abgeschlossen werden" name=sErst12Abgeschlossen
  6036 "Die Periode %d wurde bereits abgeschlossen" name=sPeriodeAbgeschlossen
  6860 "Es gibt bis Periode %d/%d noch %d ungebuchte Kassenbucheinträge.\nWollen Sie diese erst buchen?" name=sKassenbuchOffen
  6861 "Es befinden sich noch Buchungsvorlagen im Saldovortragsassistenten!\n Soll(en) die Periode(n) trotzdem abgeschlossen werden" name=sSVAssistOffen
  6862 "SV" name=sSVBeleg
  6863 "SV von %s" name=sSVText
  6864 "SV %s" name=sSVAssistBeleg
}
