# The DATEV exchange wizard: its pages and texts.

strings {
  6756 "DATEV-Assistent" name=sDatevTitel
  6842 "Die Berater- oder Mandantennummer ist nicht aus dem Nummernkreis\nfür Erweiterte Ordnungsbegriffe.\nBitte prüfen Sie die Nummern und demarkieren Sie ggf.\ndie OBE-Option auf dieser Seite." name=sDatevObe
  6770 "Sie importieren\n" name=sDatevSieImportieren
  6771 "Sie übergeben\n" name=sDatevSieUebergeben
  6772 "\tKontenbeschriftungen\n" name=sDatevZfBeschriftungen
  6773 "\tKontensalden\n" name=sDatevZfSalden
  6775 "\tUmsätze\n" name=sDatevZfUmsaetze
  6776 "\tKontenbewegungen\n" name=sDatevZfBewegungen
  6792 "\tDoppelübergaben werden unterdrückt\n" name=sDatevZfDoppel
  6794 "\tkumulierte Umsätze\n" name=sDatevZfUmsaetzeKum
  6795 "\tkumulierte Salden\n" name=sDatevZfSaldenKum
  6777 "\tfür\n" name=sDatevZfFuer
  6778 "\t\tSachkonten\n" name=sDatevZfSachkonten
  6779 "\t\tDebitoren\n" name=sDatevZfDebitoren
  6780 "\t\tKreditoren\n" name=sDatevZfKreditoren
  6781 "\n\tmit der Datenträgernummer %s\n" name=sDatevZfDTNr
  6782 "\tund der Abrechnungsnummer %s\n" name=sDatevZfAbrNr
  6783 "\tfür das Abrechnungsjahr %s\n" name=sDatevZfJahr
  6784 "\tin die Kontora-Periode %d/%d\n" name=sDatevZfPeriode
  6785 "\tnicht vorhandene Konten werden angelegt\n\t(%s)\n" name=sDatevZfAnlegen
  6786 "DATEV-Kontonummern rechtsseitig erweitern" name=sDatevZfRechts
  6787 "DATEV-Kontonummern linksseitig erweitern" name=sDatevZfLinks
  6788 "\taus der DATEV-Abrechnung %04u/%02u" name=sDatevZfAbrechnung
  6789 "\taus dem Abrechnungszeitraum\n\t\t%d.%02d.%d bis %d.%02d.%d\n" name=sDatevZfImportZeitraum
  6790 "\tals Stornobuchungen\n" name=sDatevZfStorno
  6791 "\t(nur Buchungen aus Buchungsjournal)\n" name=sDatevZfJournal
  6793 "\t(DATEV-Kontonummern werden aus Kontora-Kontonummern abgeleitet)\n" name=sDatevZfAbgeleitet
  6797 "\tfür die Kontora-Perioden %d bis %d %d\n" name=sDatevZfPerioden
  6798 "\tmit dem Abrechnungszeitraum\n\t\t%d.%02d.%d bis %d.%02d.%d\n" name=sDatevZfZeitraum
  6799 "\t%d ausgewählte Buchungen\n" name=sDatevZfAusgewaehlt
  6801 "\tKontenbewegungen für\n" name=sDatevZfBewegungenFuer
  6802 "\t\tAuftragsbearbeitung\n" name=sDatevZfAuftrag
  6803 "\t\tZahlungsverkehr\n" name=sDatevZfZahlung
  6804 "\t\tKassenbuch\n" name=sDatevZfKasse
  6805 "\t\tSaldovortragsbuchungen\n" name=sDatevZfSaldovortrag
  6806 "\t\tSonstige Buchungen\n" name=sDatevZfSonstige
  6652 "Das Verzeichnis ist nicht vorhanden." name=sDatevKeinVerzeichnis
  6877 "Die DATEV-Schnittstelle übergibt Daten an Steuerberater in Deutschland; für Mandanten anderer Länder steht sie nicht zur Verfügung." name=sDatevNurDeutschland
}

layout DLGDATEVIMPWIZ01 {
    caption "Einführung"
    kind wizard
    number 6601
    word 6756
    group 6756
    item 3000 static b=1
    item 3002 static b=2
}

dialog DLGDATEVIMPWIZ01 {
    style WS_CHILD
    place 0 0 300 160
    # A static shows at most 256 characters: one paragraph each.
    control 3000 QVXStatic32 "Dieser Assistent übergibt Kontenbeschriftungen und Buchungen an Ihren Steuerberater im DATEV-Format und übernimmt DATEV-Buchungen und Kontenbeschriftungen von ihm." 7 7 286 34 name=itDatevEinfuehrung
    control 3002 QVXStatic32 "Die Dateien werden im DATEV-Format (CSV) in ein Verzeichnis geschrieben bzw. aus ihm gelesen." 7 44 286 24 name=itDatevEinfuehrungDateien
}

layout DLGDATEVIMPWIZ02 {
    caption "Richtung"
    kind wizard
    number 6602
    word 6756
    group 6756
    item 3008 radio b=1 "Daten an DATEV &exportieren"
    item 3010 radio b=2 "Daten von DATEV &importieren"
    item 3013 check b=3 "DATEV-&Grundlagen bearbeiten"
}

dialog DLGDATEVIMPWIZ02 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Was möchten Sie tun?" 7 7 286 8
    control 3008 QVXButton32 "Daten an DATEV &exportieren" 16 24 200 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itDatevExport
    control 3010 QVXButton32 "Daten von DATEV &importieren" 16 38 200 10 style=BS_AUTORADIOBUTTON name=itDatevImport
    control 3013 QVXButton32 "DATEV-&Grundlagen bearbeiten" 16 64 200 10 style=WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX name=itDatevGrundlagen
}

layout DLGDATEVWIZ01 {
    caption "Grundlagen"
    kind wizard
    number 6603
    word 6756
    group 6756
    item 24065 field-own "$sGrundl"
    item 24066 field-own "$sGrundl"
    item 24067 field-own "$sGrundl"
    item 24068 field-own "$sGrundl"
    item 24069 field-own "$sGrundl"
}

dialog DLGDATEVWIZ01 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Beratername:" 7 9 90 8
    control 24065 QVXEdit32 "" 100 7 80 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "Beraternummer:" 7 25 90 8
    control 24066 QVXEdit32 "" 100 23 60 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "DFV-Kürzel:" 7 41 90 8
    control 24067 QVXEdit32 "" 100 39 30 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "DATEV-Mandant:" 7 57 90 8
    control 24068 QVXEdit32 "" 100 55 50 12 style=WS_TABSTOP|WS_BORDER
    control 24069 QVXButton32 "mit &erweiterten Ordnungsbegriffen" 7 75 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

layout DLGDATEVWIZ02 {
    caption "Kontonummern"
    kind wizard
    number 6604
    word 6756
    group 6756
    item 24071 field-own "$sGrundl"
    item 24070 field-own "$sGrundl"
    item 3098 button b=1 "Konten&verweise..."
}

dialog DLGDATEVWIZ02 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Die DATEV-Personenkontonummern werden gebildet aus:" 7 7 286 8
    control 24071 QVXCombo32 "" 16 22 170 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3002 QVXStatic32 "Kürzen auf:" 16 42 60 8
    control 24070 QVXCombo32 "" 80 40 106 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3098 QVXButton32 "Konten&verweise..." 16 62 90 14 style=WS_TABSTOP name=itDatevVerweise
}

layout DLGDATEVWIZ03 {
    caption "Personenkonten"
    kind wizard
    number 6605
    word 6756
    group 6756
    item 24075 field-own "$sGrundl"
}

dialog DLGDATEVWIZ03 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Buchungen auf Debitoren und Kreditoren können der DATEV auf dem Personensammelkonto übergeben werden." 7 7 286 16
    control 24075 QVXButton32 "Personenbuchungen als &Sammelkonto" 7 30 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

layout DLGDATEVIMPWIZ03 {
    caption "Quellverzeichnis"
    kind wizard
    number 6606
    word 6756
    group 6756
    item 3021 edit b=1
    item 3019 button b=2 "&Verzeichnis..."
}

dialog DLGDATEVIMPWIZ03 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Aus welchem Verzeichnis sollen die DATEV-Dateien gelesen werden?" 7 7 286 8
    control 3021 QVXEdit32 "" 7 22 220 12 style=WS_BORDER|ES_AUTOHSCROLL|ES_READONLY name=itDatevOrdner
    control 3019 QVXButton32 "&Verzeichnis..." 231 21 62 14 style=WS_TABSTOP name=itDatevOrdnerWahl
}

layout DLGDATEVIMPWIZ04 {
    caption "Vorlauf"
    kind wizard
    number 6607
    word 6756
    group 6756
    item 3020 listview b=1
    item 24073 field-own "$sGrundl"
    item 24070 field-own "$sGrundl"
    item 24216 field-own "$sVorlauf"
    item 3023 static b=2
}

dialog DLGDATEVIMPWIZ04 {
    style WS_CHILD
    place 0 0 300 160
    control 3020 QVXListView32 "$R'DatevImport'$W[30'Nr'|45'Jahr'|50'AbrNr'|95'Inhalt'|60'Mandant'|60'von'|60'bis'|35'PN'|40'DFV']" 7 4 286 80 style=WS_TABSTOP|WS_BORDER name=itDatevImportListe
    control 24073 QVXButton32 "nicht vorhandene Konten &anlegen" 7 90 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3022 QVXStatic32 "Kontonummern:" 7 107 80 8
    control 24070 QVXCombo32 "" 92 105 100 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3024 QVXStatic32 "Buchen in Periode:" 7 124 80 8
    control 24216 QVXEdit32 "" 92 122 50 12 style=WS_TABSTOP|WS_BORDER
    control 3023 QVXStatic32 "" 150 124 143 8 name=itDatevPeriodeText
}

layout DLGDATEVEXPWIZ01 {
    caption "Übergabeart"
    kind wizard
    number 6608
    word 6756
    group 6756
    item 3031 radio b=1 "Konten&beschriftungen"
    item 3037 radio b=2 "Kontenbe&wegungen"
    item 3036 radio b=3 "Perioden&umsätze"
    item 3035 radio b=4 "Perioden&salden"
}

dialog DLGDATEVEXPWIZ01 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Welche Daten möchten Sie übergeben?" 7 7 286 8
    control 3031 QVXButton32 "Konten&beschriftungen" 16 24 200 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itDatevArtBeschriftungen
    control 3037 QVXButton32 "Kontenbe&wegungen" 16 38 200 10 style=BS_AUTORADIOBUTTON name=itDatevArtBewegungen
    control 3036 QVXButton32 "Perioden&umsätze" 16 52 200 10 style=BS_AUTORADIOBUTTON name=itDatevArtUmsaetze
    control 3035 QVXButton32 "Perioden&salden" 16 66 200 10 style=BS_AUTORADIOBUTTON name=itDatevArtSalden
}

layout DLGDATEVEXPWIZ03 {
    caption "Kontenbeschriftungen"
    kind wizard
    number 6609
    word 6756
    group 6756
    item 3042 check b=1 "&Sachkonten"
    item 3043 check b=2 "&Debitoren"
    item 3044 check b=3 "&Kreditoren"
}

dialog DLGDATEVEXPWIZ03 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Die Beschriftungen welcher Konten möchten Sie übergeben?" 7 7 286 8
    control 3042 QVXButton32 "&Sachkonten" 16 24 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDatevSachkonten
    control 3043 QVXButton32 "&Debitoren" 16 38 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDatevDebitoren
    control 3044 QVXButton32 "&Kreditoren" 16 52 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDatevKreditoren
}

layout DLGDATEVEXPWIZ02 {
    caption "Doppelübergaben"
    kind wizard
    number 6610
    word 6756
    group 6756
    item 3039 check b=1 "&Doppelübergaben unterdrücken"
}

dialog DLGDATEVEXPWIZ02 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Bereits übergebene Konten können ausgelassen werden." 7 7 286 8
    control 3039 QVXButton32 "&Doppelübergaben unterdrücken" 16 24 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDatevDoppelKonten
}

layout DLGDATEVEXPWIZ06 {
    caption "Stornobuchungen"
    kind wizard
    number 6611
    word 6756
    group 6756
    item 24206 field-own "$sVorlauf"
    item 3061 static b=1
    item 24072 field-own "$sGrundl"
}

dialog DLGDATEVEXPWIZ06 {
    style WS_CHILD
    place 0 0 300 160
    control 24206 QVXButton32 "als &Stornobuchungen übergeben" 7 9 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3061 QVXStatic32 "Alle Beträge werden mit umgekehrtem Vorzeichen übergeben; die Buchungen werden nicht als übergeben gekennzeichnet." 7 26 286 24 name=itDatevStornoHinweis
    control 24072 QVXButton32 "&Nullumsätze protokollieren" 7 56 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

layout DLGDATEVEXPWIZ07 {
    caption "Doppelübergaben"
    kind wizard
    number 6612
    word 6756
    group 6756
    item 24210 field-own "$sVorlauf"
    item 24207 field-own "$sVorlauf"
}

dialog DLGDATEVEXPWIZ07 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Bereits übergebene Buchungen können ausgelassen werden." 7 7 286 8
    control 24210 QVXButton32 "&Doppelübergaben unterdrücken" 16 24 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 24207 QVXButton32 "Umsätze &kumulieren" 16 40 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

layout DLGDATEVEXPWIZ08 {
    caption "Zeitraum"
    kind wizard
    number 6613
    word 6756
    group 6756
    item 24198 field-own "$sVorlauf"
    item 24199 field-own "$sVorlauf"
    item 24201 field-own "$sVorlauf"
    item 24202 field-own "$sVorlauf"
}

dialog DLGDATEVEXPWIZ08 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Perioden von:" 7 9 108 8
    control 24198 QVXEdit32 "" 115 7 30 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "bis:" 153 9 20 8
    control 24199 QVXEdit32 "" 175 7 30 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "Abrechnungszeitraum von:" 7 27 108 8
    control 24201 QVXEdit32 "" 115 25 55 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "bis:" 178 27 20 8
    control 24202 QVXEdit32 "" 200 25 55 12 style=WS_TABSTOP|WS_BORDER
}

layout DLGDATEVEXPWIZ09 {
    caption "Buchungsauswahl"
    kind wizard
    number 6614
    word 6756
    group 6756
    item 3076 radio b=1 "&alle Buchungen"
    item 3077 radio b=2 "Buchungen aus &Bereichen"
    item 3070 check b=3 "Auftragsbearbeitung"
    item 3071 check b=4 "Zahlungsverkehr"
    item 3072 check b=5 "Kassenbuch"
    item 3073 check b=6 "Saldovortragsbuchungen"
    item 3074 check b=7 "alle anderen Buchungen"
    item 24212 field-own "$sVorlauf"
    item 3078 radio b=8 "aus&gewählte Buchungen"
}

dialog DLGDATEVEXPWIZ09 {
    style WS_CHILD
    place 0 0 300 160
    control 3076 QVXButton32 "&alle Buchungen" 7 7 200 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itDatevAlle
    control 3077 QVXButton32 "Buchungen aus &Bereichen" 7 21 200 10 style=BS_AUTORADIOBUTTON name=itDatevBereiche
    control 3070 QVXButton32 "Auftragsbearbeitung" 24 35 150 10 style=WS_TABSTOP|WS_GROUP|BS_AUTOCHECKBOX name=itDatevBereich1
    control 3071 QVXButton32 "Zahlungsverkehr" 24 47 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDatevBereich2
    control 3072 QVXButton32 "Kassenbuch" 24 59 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDatevBereich4
    control 3073 QVXButton32 "Saldovortragsbuchungen" 24 71 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDatevBereich8
    control 3074 QVXButton32 "alle anderen Buchungen" 24 83 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDatevBereich16
    control 3078 QVXButton32 "aus&gewählte Buchungen" 7 95 200 10 style=BS_AUTORADIOBUTTON name=itDatevAuswahl
    control 24212 QVXButton32 "nur Buchungen aus &Buchungsjournal" 7 113 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

layout DLGDATEVEXPWIZ10 {
    caption "Buchungen auswählen"
    kind wizard
    number 6621
    word 6756
    group 6756
    item 3080 listview b=1
    item 3083 button b=2 "&Alle"
    item 3084 button b=3 "&Keine"
}

dialog DLGDATEVEXPWIZ10 {
    style WS_CHILD
    place 0 0 300 160
    control 3080 QVXListView32 "$SO$R'DatevAuswahl'$W[18|60'Periode'|60'Buch-Nr'|50'Beleg'|70'Datum'|120'Buchungstext'|60'Herkunft'|65'Konto'|65'Gegenkto'|-70'Betrag']" 7 4 286 128 style=WS_TABSTOP|WS_BORDER name=itDatevBuchungen
    control 3083 QVXButton32 "&Alle" 7 138 60 14 style=WS_TABSTOP name=itDatevAlleMarkieren
    control 3084 QVXButton32 "&Keine" 71 138 60 14 style=WS_TABSTOP name=itDatevKeineMarkieren
}

layout DLGDATEVEXPWIZ04 {
    caption "Abrechnung"
    kind wizard
    number 6615
    word 6756
    group 6756
    item 24193 field-own "$sVorlauf"
    item 24194 field-own "$sVorlauf"
    item 24197 field-own "$sVorlauf"
    item 3046 static b=1
    item 3047 static b=2
}

dialog DLGDATEVEXPWIZ04 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "Datenträgernummer:" 7 9 100 8
    control 24193 QVXEdit32 "" 110 7 30 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "Abrechnungsnummer:" 7 25 100 8
    control 24194 QVXEdit32 "" 110 23 40 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "Abrechnungsjahr:" 7 41 100 8
    control 24197 QVXEdit32 "" 110 39 40 12 style=WS_TABSTOP|WS_BORDER
    control 3046 QVXStatic32 "Kontenbeschriftungen werden immer mit der Abrechnungsnummer 99 übergeben." 7 62 286 16 name=itDatevHinweis99
    control 3047 QVXStatic32 "Zulässig sind die Abrechnungsnummern 1-69 und 1001-1069." 7 62 286 16 name=itDatevHinweisNr
}

layout DLGDATEVEXPWIZ11 {
    caption "Zielverzeichnis"
    kind wizard
    number 6616
    word 6756
    group 6756
    item 3021 edit b=1
    item 3019 button b=2 "&Verzeichnis..."
}

dialog DLGDATEVEXPWIZ11 {
    style WS_CHILD
    place 0 0 300 160
    control 3001 QVXStatic32 "In welches Verzeichnis sollen die DATEV-Dateien geschrieben werden?" 7 7 286 8
    control 3021 QVXEdit32 "" 7 22 220 12 style=WS_BORDER|ES_AUTOHSCROLL|ES_READONLY
    control 3019 QVXButton32 "&Verzeichnis..." 231 21 62 14 style=WS_TABSTOP
}

layout DLGDATEVWIZ04 {
    caption "Zusammenfassung"
    kind wizard
    number 6617
    word 6756
    group 6756
    item 3056 edit b=1
    item 3107 button b=2 "&Probelauf"
    item 3110 button b=3 "Übergabe &starten"
}

dialog DLGDATEVWIZ04 {
    style WS_CHILD
    place 0 0 300 160
    control 3056 QVXMlEdit32 "" 7 4 286 120 style=WS_BORDER|WS_VSCROLL|ES_MULTILINE|ES_READONLY name=itDatevZusammenfassung
    control 3107 QVXButton32 "&Probelauf" 7 132 90 14 style=WS_TABSTOP name=itDatevProbelauf
    control 3110 QVXButton32 "Übergabe &starten" 103 132 90 14 style=WS_TABSTOP name=itDatevStart
}

layout DLGDATEVIMPWIZ05 {
    caption "Vorläufe"
    kind wizard
    number 6618
    word 6756
    group 6756
    item 3024 listview b=1
    item 3029 button b=2 "&Löschen"
    item 3027 button b=3 "&Protokoll..."
    item 3028 button b=4 "&Drucken..."
}

dialog DLGDATEVIMPWIZ05 {
    style WS_CHILD
    place 0 0 300 160
    control 3024 QVXListView32 "$R'DatevVorlaeufe'$W[35'Nr'|20''|45'Jahr'|50'AbrNr'|45'DTNr'|40'PN#'|125'Übergabeart'|75'Datum'|50'Sätze'|50'Fehler']" 7 4 286 128 style=WS_TABSTOP|WS_BORDER name=itDatevVorlaeufe
    control 3029 QVXButton32 "&Löschen" 7 138 70 14 style=WS_TABSTOP name=itDatevLoeschen
    control 3027 QVXButton32 "&Protokoll..." 83 138 70 14 style=WS_TABSTOP name=itDatevProtokoll
    control 3028 QVXButton32 "&Drucken..." 159 138 70 14 style=WS_TABSTOP name=itDatevListeDrucken
}

# The references of person accounts to DATEV numbers: created one after the
# other for a range of accounts, or deleted.

strings {
  6636 "Kontenverweise bearbeiten" name=sDatevVerweiseTitel
  6751 "Automatische Personenkontenverweise anlegen ?" name=sDatevVerweiseAnlegen
  6754 "Wollen Sie die Personenkontenverweise wirklich löschen ?" name=sDatevVerweiseLoeschen
}

dictionary part=5 {
    # The values of the two pages.
    record 5005 106 {
        field FortVon text[9] mask="$L[8]$SU$FK$L[7]$C[DK#]$PD$SB" caption="von Kontonr."
        field FortBis text[9] mask="$L[8]$SU$FK$L[7]$C[DK#]$PD$SB" caption="bis Kontonr."
        field FortBeginn text[6] mask="$L[5]$C[#]$L[5]$FR" caption="beginnend bei"
        field FortSchrittweite long mask="$L[11]$F%$FUZ%$L[3]$W[1;999;1]$SS" caption="Schrittweite"
        field LoeschVon text[9] mask="$L[8]$SU$FK$L[7]$C[DK#]$PD$SB" caption="von Kontonr."
        field LoeschBis text[9] mask="$L[8]$SU$FK$L[7]$C[DK#]$PD$SB" caption="bis Kontonr."
    }
}

toolbar TBVERWEISE {
    button 1 help=1 "$A$I9[67,68,69]Ausführen_"
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

layout FORTLAUFEND {
    caption "Verweise generieren"
    kind page
    number 6619
    word 6636
    group 6636
    item 13568 field-own "#5005"
    item 13569 field-own "#5005"
    item 13570 field-own "#5005"
    item 13571 field-own "#5005"
    item 3000 check b=1 "auf mehrfache Kontenverweise &prüfen"
}

dialog FORTLAUFEND {
    style WS_CHILD
    place 0 0 300 120
    control 3001 QVXStatic32 "von Kontonr.:" 7 9 80 8
    control 13568 QVXEdit32 "" 92 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "bis Kontonr.:" 7 25 80 8
    control 13569 QVXEdit32 "" 92 23 60 12 style=WS_TABSTOP|WS_BORDER
    control 3003 QVXStatic32 "beginnend bei:" 7 41 80 8
    control 13570 QVXEdit32 "" 92 39 40 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "Schrittweite:" 7 57 80 8
    control 13571 QVXEdit32 "" 92 55 40 12 style=WS_TABSTOP|WS_BORDER
    control 3000 QVXButton32 "auf mehrfache Kontenverweise &prüfen" 7 75 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itDatevVerweisPruefen
}

layout LOESCHEN {
    caption "Verweise löschen"
    kind page
    number 6620
    word 6636
    group 6636
    item 13572 field-own "#5005"
    item 13573 field-own "#5005"
}

dialog LOESCHEN {
    style WS_CHILD
    place 0 0 300 120
    control 3001 QVXStatic32 "von Kontonr.:" 7 9 80 8
    control 13572 QVXEdit32 "" 92 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "bis Kontonr.:" 7 25 80 8
    control 13573 QVXEdit32 "" 92 23 60 12 style=WS_TABSTOP|WS_BORDER
}
