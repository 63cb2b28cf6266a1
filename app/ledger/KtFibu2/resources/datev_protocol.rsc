# The protocol of a DATEV batch: its list with the master-data commands and
# the print of the protocol and of the list of batches; the progress window
# of a transfer.

strings {
  6602 ";;Kontenbeschriftungen %lu-%04u/%u" name=sDatevTitelBeschriftungen
  6603 " (Probelauf)" name=sDatevTitelProbelauf
  6604 "%s-Protokoll zu Vorlauf %lu-%04u/%02u " name=sDatevProtokollTitel
  6605 "Export" name=sDatevExport
  6606 "Import" name=sDatevImport
  6611 "Protokoll" name=sDatevProtokoll
  6612 "Ist der Ausdruck in Ordnung ?" name=sDatevAusdruckOk
  6613 ";;Kontenbewegungen %lu-%04u/%u" name=sDatevTitelBewegungen
  6614 "Buch-Nr" name=sDatevSpalteBuchNr
  6615 ";;Periodenumsätze %lu-%04u/%u" name=sDatevTitelUmsaetze
  6616 "Ums von" name=sDatevSpalteUmsVon
  6617 ";;Periodensalden %lu-%04u/%u" name=sDatevTitelSalden
  6618 "Saldo von" name=sDatevSpalteSaldoVon
  6655 "Speicherfehler.\nKeine Buchungsauswahl möglich." name=sDatevSpeicherfehler
  6676 "Bitte warten ..." name=sDatevBitteWarten
  6678 "Verarbeite Satz #%05u, %s" name=sDatevVerarbeiteSatz
  6727 "Probelauf Kontenbeschriftungen" name=sDatevProbeBeschriftungen
  6728 "Übergabe Kontenbeschriftungen" name=sDatevUebergabeBeschriftungen
  6729 "Übernahme Kontenbeschriftungen" name=sDatevUebernahmeBeschriftungen
  6730 "Probelauf Periodensalden" name=sDatevProbeSalden
  6731 "Übergabe Periodensalden" name=sDatevUebergabeSalden
  6733 "Probelauf Periodenumsätze" name=sDatevProbeUmsaetze
  6734 "Übergabe Periodenumsätze" name=sDatevUebergabeUmsaetze
  6736 "Probelauf Kontenbewegungen" name=sDatevProbeBewegungen
  6737 "Übergabe Kontenbewegungen" name=sDatevUebergabeBewegungen
  6738 "Übernahme Kontenbewegungen" name=sDatevUebernahmeBewegungen
  6808 "Vorlaufliste drucken" name=sDatevVorlaufListeDrucken
  6809 "-Vorläufe nach laufender Nummer sortiert" name=sDatevSortNummer
  6810 "-Vorläufe nach laufender Nummer absteigend sortiert" name=sDatevSortNummerAb
  6811 "-Vorläufe nach Abrechnungsnummer und -jahr sortiert" name=sDatevSortAbrechnung
  6812 "-Vorläufe nach Abrechnungsjahr und Datenträgernummer sortiert" name=sDatevSortDatentraeger
  6813 "-Vorläufe" name=sDatevSortSonst
  6814 "DATEV-Vorläufe" name=sDatevVorlaeufeTitel
  6619 "Der Ausdruck ist fehlgeschlagen." name=sDatevDruckFehler
}

# The master data a finding of the protocol refers to, and the print.
toolbar TBPROTOKOLL {
    button 1200 help=1200 "&Sachkontenstamm"
    button 1201 help=1201 "&Debitorenstamm"
    button 1202 help=1202 "&Kreditorenstamm"
    button 1203 help=1203 "&USt-Tabelle"
    button 1204 help=1204 "&VSt-Tabelle"
    button 1205 help=1205 "&Festkonten"
    button 1210 help=1210 "&Drucken"
}

# The protocol rows of a label batch.
browse BRBESCHRSAETZE {
    title ";;Kontenbeschriftungen"
    toolbar TbProtokoll
    table "$sBeschr" key=0x8400
    columns 23809 23810 23811 23812 23813 23814
}

# The protocol rows of a posting, turnover or balance batch.
browse BRBUCHSAETZE {
    title ";;Kontenbewegungen"
    toolbar TbProtokoll
    table "$sBuch" key=0x8400
    columns 23937 23938 23939 23945 23946 23940 23941 23942 23944 23948 23949 23950 23953 23951 23952
}
