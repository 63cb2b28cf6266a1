# The closing wizard ("Abschlußarbeiten"): its sixteen pages, the fields its
# cells show and its texts.

strings {
  7137 "Abschlußarbeiten" name=sWizTitel
  7138 "Es ist noch kein Buchungsjahr vorhanden.Bitte legen Sie erst eines an." name=sWizKeinJahr
  7139 "Neues Buchungsjahr anlegen" name=sZfNeuesJahr
  7140 "Sollversteuerung" name=sZfSoll
  7141 "Istversteuerung (nur USt)" name=sZfIstUSt
  7142 "Istversteuerung (USt und VSt)" name=sZfIstUStVSt
  7143 "Das Buchungsjahr %d wurde erfolgreich angelegt." name=sErgNeuesJahr
  7144 "Buchungsjahr %d löschen" name=sZfJahrLoeschen
  7145 "Die Abschlußarbeiten wurden abgebrochen" name=sWizAbgebrochen
  7146 "Das Buchungsjahr %d wurde erfolgreich gelöscht." name=sErgJahrGeloescht
  7148 "Perioden abschließen" name=sZfPerioden
  7149 "Buchungswährung : %s" name=sZfWaehrung
  7150 "Versteuerungart : %s" name=sZfVersteuerung
  7151 "Buchungsjahr   \t   : %d" name=sZfJahr
  7152 "von Periode    \t   : %d" name=sZfVon
  7153 "bis Periode    \t   : %d" name=sZfBis
  7154 "Sortierung     \t   : %s" name=sZfSortierung
  7155 "Saldovortragskorrektur für Bilanzkonten" name=sZfKorrBilanz
  7156 "Keine Saldovortragskorrektur für Bilanzkonten" name=sZfKeineKorrBilanz
  7159 "Die Perioden von %d bis %d wurden erfolgreich abgeschlossen." name=sErgPerioden
  7160 "Buchungsjournal abschließen" name=sZfJournal
  7161 "Mit Buchungsmemo" name=sZfMitMemo
  7162 "Ohne Buchungsmemo" name=sZfOhneMemo
  7163 "Buchungsnr" name=sZfBuchungsnr
  7164 "Buchungsdatum" name=sZfBuchungsdatum
  7165 "Kontenblätter abschließen" name=sZfKontenblaetter
  7166 "Mit Kundenkonten" name=sZfKunden
  7167 "Mit Lieferantenkonten" name=sZfLieferanten
  7168 "Mit Sachkonten" name=sZfSachkonten
  7169 "(Das Buchungsjournal für Periode %d wird nur dann gedruckt, wenn seit dem letzten Ausdruck zusätzliche Buchungen in der Periode gemacht wurden)" name=sJournalHinweis
  7170 "\nMöchten Sie weiterarbeiten ?" name=sWeiterarbeiten
  7171 "Salden übernehmen" name=sZfSalden
  7172 "Saldovortragskorrektur für Personenkonten" name=sZfKorrPersonen
  7173 "Budgetwert ins nächste Jahr übernehmen" name=sZfBudgetUebernehmen
  7174 "Saldo als Budgetwert übernehmen" name=sZfSaldoAlsBudget
  7175 "Die Salden aus dem Jahr %d wurden erfolgreich ins Buchungsjahr %d übernommen." name=sErgSalden
  7176 "Abschreibung buchen" name=sZfAfA
  7177 "Buchungsjahr für Abschreibungen abschließen" name=sZfAfAJahr
  7178 "Die Afa-Abgrenzungsbuchung für die Periode 13/%d wurde erfolgreich durchgeführt" name=sErgAbgrenzung
  7179 "Die Afa-Buchung für das Jahr %d wurde erfolgreich durchgeführt." name=sErgAfA
  7180 "Die Afa-Buchung wurde abgebrochen!" name=sErgAfAAbgebrochen
  7181 "Jahr abschließen" name=sZfJahrAbschluss
  7182 "Das Jahr %d wurde erfolgreich abgeschlossen." name=sErgJahrAbschluss
  7183 "Das Buchungsjournal für die Perioden von %d bis %d wurde erfolgreich abgeschlossen." name=sErgJournal
  7184 "Die Kontenblätter für die Perioden von %d bis %d wurden erfolgreich abgeschlossen." name=sErgKontenblaetter
  7185 "Perioden öffnen" name=sZfPeriodenOeffnen
  7186 "Kontenblätter zurücksetzen" name=sZfKontenblaetterZurueck
  7187 "Buchungsjournal zurücksetzen" name=sZfJournalZurueck
  7188 "Afa-Abschlüsse zurücksetzen" name=sZfAfAZurueck
  7189 "Alle Abschlüsse und Ausdrucke zurücksetzen" name=sZfAllesZurueck
  7190 "Die Perioden für das Jahr %d wurden erfolgreich geöffnet" name=sErgPeriodenOeffnen
  7191 "Die Kontenblätter-Ausdrucke für das Jahr %d wurden erfolgreich zurückgesetzt" name=sErgKontenblaetterZurueck
  7192 "Die Buchungsjournal-Ausdrucke für das Jahr %d wurden erfolgreich zurückgesetzt" name=sErgJournalZurueck
  7193 "Die Afa-Abschlüsse für das Jahr %d wurden erfolgreich zurückgesetzt" name=sErgAfAZurueck
  7194 "Alle Abschlüsse und Ausdrucke für das Jahr %d wurden erfolgreich zurückgesetzt" name=sErgAllesZurueck
  7195 "Es sind noch Anlagen-OP-Abgrenzungen des Jahres %d offen.\nDiese müssen erst zurückgesetzt werden!" name=sAbgrenzungenOffen
  7196 "Bitte schließen Sie zunächst die Anlagenbuchhaltung vollständig ab." name=sAnlagenOffen
  7197 "Sie haben Privatanteile gebucht. Wenn Sie vor dem endgültigen Abschluß noch Korrekturbuchungen vornehmen wollen, werden die Buchungen der Privatanteile zurückgesetzt.\nMöchten Sie jetzt Korrekturbuchungen vornehmen?" name=sPrivatanteileGebucht
  7198 "Möchten Sie vor dem endgültigen Abschluß noch Korrekturbuchungen vornehmen?" name=sKorrekturbuchungen
  7199 "Bitte buchen Sie zunächst die Privatanteile." name=sPrivatanteileBuchen
  7201 "Bj abschließen,konvertieren" name=sAbschliessenKonvertieren
  7202 "Buchungsjahr abschließen und konvertieren" name=sZfAbschliessenKonvertieren
  7203 "Neues Buchungsjahr in Euro anlegen" name=sZfNeuesJahrEuro
  7204 "Altes Buchungsjahr abschließen" name=sZfAltesJahr
  7205 "Abf und Zavi konvertieren" name=sZfKonvertieren
  7206 "Die Euro-Konvertierung wurde erfolgreich abgeschlossen" name=sErgKonvertierung
  7207 "Wollen Sie wirklich die Versteuerungsmethode ändern ?" name=sVersteuerungAendern
  7208 "Das Buchungsjahr %d existiert bereits" name=sJahrExistiert
  7209 "Das Buchungsjahr %d kann nicht angelegt werden" name=sJahrNichtAngelegt
  7212 "Saldovortrag für Bilanzkonten" name=sZfVortragBilanz
  7213 "Saldovortrag für Personenkonten" name=sZfVortragPersonen
  7214 "Das Buchungsjahr wird geöffnet. (Nur die 13. Periode)" name=sZfJahrOeffnen
  7215 "Das Buchungsjahr %d wurde erfolgreich geöffnet. (Nur die 13. Periode)" name=sErgJahrOeffnen
  7216 "Alle Abschlüsse des Buchungsjahres werden zurückgesetzt: die abgeschlossenen Perioden werden geöffnet," name=sAllesText1
  7217 "die Ausdrucke von Buchungsjournal und Kontenblättern und der AfA-Abschluss werden zurückgesetzt." name=sAllesText2
  7218 "Das endgültig abgeschlossene Buchungsjahr wird wieder geöffnet:" name=sOeffnenText1
  7219 "nur die 13. Periode wird zurückgesetzt, alle anderen Abschlüsse bleiben bestehen." name=sOeffnenText2
  7220 "Buchungsjahr öffnen" name=sJahrOeffnen
  7225 "Alle Abschlüsse zurücksetzen" name=sAllesZurueck
  7226 "Jahresabschlüsse, Kontenblätter und Buchungsjournal  zurücksetzen" name=sAllesGruppe
  7221 "Um den Mandanten für das neue Buchungsjahr zu konvertieren, müssen Sie alle\nAbschlüsse durchführen und dann den Konvertierungsassistenten über \n <Extras/Euro konvertieren...> im Verwaltungsmenü  oder über \ndas Programmodul <Navigator> aufrufen." name=sKonvertierungsassistent
  7222 "Das abweichende Buchungsjahr 2001, welches in das Jahr 2002 hineinreicht,\nmuss in der Buchwährung Euro anlegt werden.%s" name=sAbweichendesJahr2001
  7223 "\nBitte starten Sie zuerst den Konvertierungsassistenten über \n <Extras/Euro konvertieren...> im Verwaltungsmenü  oder über \ndas Programmodul <Navigator>." name=sKonvertierungZuerst
}

dictionary part=1 {
    # The cells of the wizard's pages: currency, fiscal year, period range,
    # journal order and what a year deletion removes.
    record 5101 101 {
        field tDlgWaehrung long caption="Währung"
    }
    record 5102 102 {
        field tDlgBuchJahr long mask="$L[6]$F%$SS$SI$W[1980;2080]" caption="Buchungsjahr"
    }
    record 5103 103 {
        field tDlgMonatVon long mask="$L[6]$F%$SS$SI" caption="von Periode"
        field tDlgMonatBis long mask="$L[6]$F%$SS$SI" caption="bis Periode"
    }
    record 5104 104 {
        field tDlgBuchSortierung choice mask="$0$[(FiBu-)Buchungsnummer;Belegdatum]" caption="Sortierung"
    }
    record 5106 157 {
        field DelBudget yesno caption="&Budgetwerte löschen"
        field DelSV yesno caption="&Saldovorträge löschen"
        field DelBewegung yesno caption="&Bewegungsdaten löschen"
        field DelBuchJahr yesno caption="&Gesamtes Buchungsjahr löschen"
    }
}

layout ABSCHLWIZSTART {
    caption "Einführung und Auswahl"
    kind wizard
    number 7301
    word 7137
    group 7137
    item 3002 radio b=1 "neues Buchungsjahr anlegen"
    item 3003 radio b=2 "Periode(n) abschließen"
    item 3004 radio b=3 "Abschreibung buchen"
    item 3005 radio b=4 "Buchungsjournal abschließen"
    item 3006 radio b=5 "Kontenblätter abschließen"
    item 3007 radio b=6 "Salden übernehmen"
    item 3008 radio b=7 "Jahr endgültig abschließen"
    item 3009 radio b=8 "Abschlüsse/Ausdrucke zurücksetzen"
    item 3010 radio b=9 "Buchungsjahr löschen"
    item 3012 list b=10
    item 3013 static b=11
}

dialog ABSCHLWIZSTART {
    style WS_CHILD
    place 0 0 330 170
    control 3001 QVXStatic32 "Was möchten Sie tun?" 7 4 150 8
    control 3002 QVXButton32 "neues Buchungsjahr anlegen" 10 15 145 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itWizNeuesJahr
    control 3003 QVXButton32 "Periode(n) abschließen" 10 26 150 10 style=BS_AUTORADIOBUTTON name=itWizPerioden
    control 3004 QVXButton32 "Abschreibung buchen" 10 37 150 10 style=BS_AUTORADIOBUTTON name=itWizAfA
    control 3005 QVXButton32 "Buchungsjournal abschließen" 10 48 150 10 style=BS_AUTORADIOBUTTON name=itWizJournal
    control 3006 QVXButton32 "Kontenblätter abschließen" 10 59 150 10 style=BS_AUTORADIOBUTTON name=itWizKontenblaetter
    control 3007 QVXButton32 "Salden übernehmen" 160 15 165 10 style=BS_AUTORADIOBUTTON name=itWizSalden
    control 3008 QVXButton32 "Jahr endgültig abschließen" 160 26 165 10 style=BS_AUTORADIOBUTTON name=itWizJahrAbschluss
    control 3009 QVXButton32 "Abschlüsse/Ausdrucke zurücksetzen" 160 37 165 10 style=BS_AUTORADIOBUTTON name=itWizZuruecksetzen
    control 3010 QVXButton32 "Buchungsjahr löschen" 160 48 165 10 style=BS_AUTORADIOBUTTON name=itWizJahrLoeschen
    control 3011 QVXStatic32 "Stand der Buchungsjahre:" 7 74 150 8
    control 3012 QVXList32 "" 7 84 316 66 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itWizStatus
    control 3013 QVXStatic32 "Das letzte Buchungsjahr kann jetzt endgültig abgeschlossen werden." 7 154 316 8 name=itWizHinweis
}

layout ABSCHLWIZNEUBUCHJAHR {
    caption "Neues Buchungsjahr anlegen"
    kind wizard
    number 7302
    word 7137
    group 7137
    item 13056 edit b=1
    item 12928 combo b=2
    item 3025 radio b=3 "Nach vereinbarten Entgelten (SOLL-Versteuerung)"
    item 3026 radio b=4 "Nach vereinnahmten Entgelten (IST-Versteuerung)"
    item 3027 static b=5
}

dialog ABSCHLWIZNEUBUCHJAHR {
    style WS_CHILD
    place 0 0 330 170
    control 3020 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Buchungswährung:" 7 27 80 8
    control 12928 QVXCombo32 "" 90 25 120 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3024 QVXButton32 "Versteuerung" 7 46 316 44 style=BS_GROUPBOX
    control 3025 QVXButton32 "Nach vereinbarten Entgelten (SOLL-Versteuerung)" 14 58 300 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itWizSoll
    control 3026 QVXButton32 "Nach vereinnahmten Entgelten (IST-Versteuerung)" 14 72 300 10 style=BS_AUTORADIOBUTTON name=itWizIst
    control 3027 QVXStatic32 "Bei der IST-Versteuerung wird die Umsatzsteuer erst mit dem Zahlungseingang fällig." 7 96 316 16 name=itWizIstHinweis
}

layout ABSCHLWIZZURUECKSETZEN {
    caption "Zurücksetzen"
    kind wizard
    number 7303
    word 7137
    group 7137
    item 3016 radio b=1 "Perioden öffnen"
    item 3017 radio b=2 "Kontenblätter zurücksetzen"
    item 3018 radio b=3 "Buchungsjournal zurücksetzen"
    item 3019 radio b=4 "AfA-Abschluß zurücksetzen"
    item 3020 radio b=5 "Alles zurücksetzen"
    item 3021 list b=6
}

dialog ABSCHLWIZZURUECKSETZEN {
    style WS_CHILD
    place 0 0 330 170
    control 3015 QVXStatic32 "Was möchten Sie zurücksetzen?" 7 4 200 8
    control 3016 QVXButton32 "Perioden öffnen" 10 15 150 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itWizResetPerioden
    control 3017 QVXButton32 "Kontenblätter zurücksetzen" 10 26 150 10 style=BS_AUTORADIOBUTTON name=itWizResetKontenblaetter
    control 3018 QVXButton32 "Buchungsjournal zurücksetzen" 10 37 150 10 style=BS_AUTORADIOBUTTON name=itWizResetJournal
    control 3019 QVXButton32 "AfA-Abschluß zurücksetzen" 160 15 165 10 style=BS_AUTORADIOBUTTON name=itWizResetAfA
    control 3020 QVXButton32 "Alles zurücksetzen" 160 26 165 10 style=BS_AUTORADIOBUTTON name=itWizResetAlles
    control 3022 QVXStatic32 "Stand der Buchungsjahre:" 7 54 150 8
    control 3021 QVXList32 "" 7 64 316 90 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itWizResetStatus
}

layout ABSCHLWIZBUCHUNGSJAHRLOESCHEN {
    caption "Buchungsjahr löschen"
    kind wizard
    number 7304
    word 7137
    group 7137
    item 13056 edit b=1
    item 20096 check b=2 "&Budgetwerte löschen"
    item 20097 check b=3 "&Saldovorträge löschen"
    item 20098 check b=4 "&Bewegungsdaten löschen"
    item 20099 check b=5 "&Gesamtes Buchungsjahr löschen"
}

dialog ABSCHLWIZBUCHUNGSJAHRLOESCHEN {
    style WS_CHILD
    place 0 0 330 170
    control 3030 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 20096 QVXButton32 "&Budgetwerte löschen" 14 30 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 20097 QVXButton32 "&Saldovorträge löschen" 14 44 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 20098 QVXButton32 "&Bewegungsdaten löschen" 14 58 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 20099 QVXButton32 "&Gesamtes Buchungsjahr löschen" 14 72 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

layout ABSCHLWIZPERIODENABSCHLUSS {
    caption "Periodenabschluß"
    kind wizard
    number 7305
    word 7137
    group 7137
    item 13056 edit b=1
    item 13184 edit b=2
    item 13185 edit b=3
    item 3040 check b=4 "für &Bilanzkonten"
}

dialog ABSCHLWIZPERIODENABSCHLUSS {
    style WS_CHILD
    place 0 0 330 170
    control 3031 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3032 QVXStatic32 "von Periode:" 7 27 80 8
    control 13184 QVXEdit32 "$L[2]$SS$F%" 90 25 25 12 style=WS_TABSTOP|WS_BORDER
    control 3033 QVXStatic32 "bis Periode:" 130 27 60 8
    control 13185 QVXEdit32 "$L[2]$SS$F%" 192 25 25 12 style=WS_TABSTOP|WS_BORDER
    control 3039 QVXButton32 "Saldovortragskorrektur" 7 46 316 28 style=BS_GROUPBOX
    control 3040 QVXButton32 "für &Bilanzkonten" 14 58 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWizPerBilanz
}

layout ABSCHLWIZJOURNALDRUCKEN {
    caption "Buchungsjournal abschließen"
    kind wizard
    number 7306
    word 7137
    group 7137
    item 13056 edit b=1
    item 13184 edit b=2
    item 13185 edit b=3
    item 13312 combo b=4
    item 12928 combo b=5
    item 3046 static b=6
    item 3045 check b=7 "&Buchungsmemo drucken"
    item 3047 check b=8 "&Abschließen, aber nicht drucken!"
}

dialog ABSCHLWIZJOURNALDRUCKEN {
    style WS_CHILD
    place 0 0 330 170
    control 3041 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3042 QVXStatic32 "von Periode:" 7 27 80 8
    control 13184 QVXEdit32 "$L[2]$SS$F%" 90 25 25 12 style=WS_TABSTOP|WS_BORDER
    control 3043 QVXStatic32 "bis Periode:" 130 27 60 8
    control 13185 QVXEdit32 "$L[2]$SS$F%" 192 25 25 12 style=WS_TABSTOP|WS_BORDER
    control 3044 QVXStatic32 "Sortierung:" 7 45 80 8
    control 13312 QVXCombo32 "" 90 43 127 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3048 QVXStatic32 "Währung:" 7 63 80 8
    control 12928 QVXCombo32 "" 90 61 127 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3046 QVXStatic32 "" 7 80 316 24 name=itWizJournalHinweis
    control 3045 QVXButton32 "&Buchungsmemo drucken" 14 108 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWizJournalMemo
    control 3047 QVXButton32 "&Abschließen, aber nicht drucken!" 14 122 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWizJournalOhneDruck
}

layout ABSCHLWIZKONTENDRUCKEN {
    caption "Kontenblätter abschließen"
    kind wizard
    number 7307
    word 7137
    group 7137
    item 13056 edit b=1
    item 13184 edit b=2
    item 13185 edit b=3
    item 12928 combo b=4
    item 3051 check b=5 "&Kunden"
    item 3052 check b=6 "&Lieferanten"
    item 3053 check b=7 "&Sachkonten"
    item 3054 check b=8 "&Abschließen, aber nicht drucken!"
}

dialog ABSCHLWIZKONTENDRUCKEN {
    style WS_CHILD
    place 0 0 330 170
    control 3055 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3056 QVXStatic32 "von Periode:" 7 27 80 8
    control 13184 QVXEdit32 "$L[2]$SS$F%" 90 25 25 12 style=WS_TABSTOP|WS_BORDER
    control 3057 QVXStatic32 "bis Periode:" 130 27 60 8
    control 13185 QVXEdit32 "$L[2]$SS$F%" 192 25 25 12 style=WS_TABSTOP|WS_BORDER
    control 3049 QVXStatic32 "Währung:" 7 45 80 8
    control 12928 QVXCombo32 "" 90 43 127 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3050 QVXButton32 "Kontenblätter für" 7 62 316 50 style=BS_GROUPBOX
    control 3051 QVXButton32 "&Kunden" 14 74 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWizKunden
    control 3052 QVXButton32 "&Lieferanten" 14 86 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWizLieferanten
    control 3053 QVXButton32 "&Sachkonten" 14 98 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWizSachkonten
    control 3054 QVXButton32 "&Abschließen, aber nicht drucken!" 14 120 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWizKontenOhneDruck
}

layout ABSCHLWIZSALDENUEBERNEHMEN {
    caption "Saldenübernahme"
    kind wizard
    number 7308
    word 7137
    group 7137
    item 13056 edit b=1
    item 3058 check b=2 "für &Personenkonten"
    item 3059 check b=3 "für &Bilanzkonten"
    item 3062 radio b=4 "Budgetwerte &nicht übernehmen"
    item 3063 radio b=5 "&Werte ins nächste Jahr übernehmen"
    item 3064 radio b=6 "&Saldo als Budgetwert übernehmen"
}

dialog ABSCHLWIZSALDENUEBERNEHMEN {
    style WS_CHILD
    place 0 0 330 170
    control 3060 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3057 QVXButton32 "Saldovortragskorrektur" 7 26 316 38 style=BS_GROUPBOX
    control 3058 QVXButton32 "für &Personenkonten" 14 38 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWizPersonen
    control 3059 QVXButton32 "für &Bilanzkonten" 14 50 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWizBilanz
    control 3061 QVXButton32 "Budgetwerte" 7 70 316 50 style=BS_GROUPBOX
    control 3062 QVXButton32 "Budgetwerte &nicht übernehmen" 14 82 250 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itWizBudgetNicht
    control 3063 QVXButton32 "&Werte ins nächste Jahr übernehmen" 14 94 250 10 style=BS_AUTORADIOBUTTON name=itWizBudgetWerte
    control 3064 QVXButton32 "&Saldo als Budgetwert übernehmen" 14 106 250 10 style=BS_AUTORADIOBUTTON name=itWizBudgetSaldo
}

layout ABSCHLWIZAFABUCHEN {
    caption "AfA buchen"
    kind wizard
    number 7309
    word 7137
    group 7137
    item 13056 edit b=1
    item 3067 check b=2 "&Jahr für Abschreibungen abschließen"
}

dialog ABSCHLWIZAFABUCHEN {
    style WS_CHILD
    place 0 0 330 170
    control 3065 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3066 QVXStatic32 "Ohne Jahresabschluss werden die AfA-Abgrenzungsbuchungen der offenen Perioden erstellt. Der Jahresabschluss der AfA-Buchungen ist nur möglich, wenn die Perioden 1 bis 12 bereits abgeschlossen sind." 7 28 316 32
    control 3067 QVXButton32 "&Jahr für Abschreibungen abschließen" 14 66 250 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itWizAfAJahr
}

layout ABSCHLWIZJAHRABSCHL {
    caption "Jahresabschluß"
    kind wizard
    number 7310
    word 7137
    group 7137
    item 13056 edit b=1
    item 3058 check b=2 "für &Personenkonten"
    item 3059 check b=3 "für &Bilanzkonten"
    item 3062 radio b=4 "Budgetwerte &nicht übernehmen"
    item 3063 radio b=5 "&Werte ins nächste Jahr übernehmen"
    item 3064 radio b=6 "&Saldo als Budgetwert übernehmen"
}

dialog ABSCHLWIZJAHRABSCHL {
    style WS_CHILD
    place 0 0 330 170
    control 3068 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3057 QVXButton32 "Saldovortrag" 7 26 316 38 style=BS_GROUPBOX
    control 3058 QVXButton32 "für &Personenkonten" 14 38 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3059 QVXButton32 "für &Bilanzkonten" 14 50 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3061 QVXButton32 "Budgetwerte" 7 70 316 50 style=BS_GROUPBOX
    control 3062 QVXButton32 "Budgetwerte &nicht übernehmen" 14 82 250 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
    control 3063 QVXButton32 "&Werte ins nächste Jahr übernehmen" 14 94 250 10 style=BS_AUTORADIOBUTTON
    control 3064 QVXButton32 "&Saldo als Budgetwert übernehmen" 14 106 250 10 style=BS_AUTORADIOBUTTON
}

layout ABSCHLWIZPERIODENZURUECK {
    caption "Perioden öffnen"
    kind wizard
    number 7311
    word 7137
    group 7137
    item 13056 edit b=1
    item 13184 edit b=2
    item 13185 edit b=3
}

dialog ABSCHLWIZPERIODENZURUECK {
    style WS_CHILD
    place 0 0 330 170
    control 3070 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
    control 3071 QVXStatic32 "von Periode:" 7 27 80 8
    control 13184 QVXEdit32 "$L[2]$SS$F%" 90 25 25 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
    control 3072 QVXStatic32 "bis Periode:" 130 27 60 8
    control 13185 QVXEdit32 "$L[2]$SS$F%" 192 25 25 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
    control 3073 QVXStatic32 "Die abgeschlossenen Perioden dieses Bereichs werden wieder geöffnet." 7 46 316 16
}

layout ABSCHLWIZKONTENZURUECK {
    caption "Kontenblattdruck zurücksetzen"
    kind wizard
    number 7312
    word 7137
    group 7137
    item 13056 edit b=1
    item 13184 edit b=2
    item 13185 edit b=3
}

dialog ABSCHLWIZKONTENZURUECK {
    style WS_CHILD
    place 0 0 330 170
    control 3074 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
    control 3075 QVXStatic32 "von Periode:" 7 27 80 8
    control 13184 QVXEdit32 "$L[2]$SS$F%" 90 25 25 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
    control 3076 QVXStatic32 "bis Periode:" 130 27 60 8
    control 13185 QVXEdit32 "$L[2]$SS$F%" 192 25 25 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
    control 3077 QVXStatic32 "Der endgültige Druck der Kontenblätter dieses Bereichs wird zurückgesetzt." 7 46 316 16
}

layout ABSCHLWIZJOURNALZURUECK {
    caption "Buchungsjournaldruck zurücksetzen"
    kind wizard
    number 7313
    word 7137
    group 7137
    item 13056 edit b=1
    item 13184 edit b=2
    item 13185 edit b=3
}

dialog ABSCHLWIZJOURNALZURUECK {
    style WS_CHILD
    place 0 0 330 170
    control 3078 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
    control 3079 QVXStatic32 "von Periode:" 7 27 80 8
    control 13184 QVXEdit32 "$L[2]$SS$F%" 90 25 25 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
    control 3080 QVXStatic32 "bis Periode:" 130 27 60 8
    control 13185 QVXEdit32 "$L[2]$SS$F%" 192 25 25 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
    control 3081 QVXStatic32 "Der endgültige Druck des Buchungsjournals dieses Bereichs wird zurückgesetzt." 7 46 316 16
}

layout ABSCHLWIZAFAZURUECK {
    caption "Afa-Abschluß zurücksetzen"
    kind wizard
    number 7314
    word 7137
    group 7137
    item 13056 edit b=1
}

dialog ABSCHLWIZAFAZURUECK {
    style WS_CHILD
    place 0 0 330 170
    control 3082 QVXStatic32 "Buchungsjahr:" 7 9 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 7 40 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
    control 3083 QVXStatic32 "Die Jahres-AfA-Buchungen und der AfA-Abschluss dieses Jahres werden zurückgesetzt; die AfA-Abgrenzungsbuchungen bleiben bestehen." 7 28 316 24
}

layout ABSCHLWIZALLESZURUECK {
    caption "Alle Abschlüsse zurücksetzen"
    kind wizard
    number 7315
    word 7137
    group 7137
    item 3086 groupbox b=1
    item 3084 static b=2
    item 3085 static b=3
    item 13056 edit b=4
}

dialog ABSCHLWIZALLESZURUECK {
    style WS_CHILD
    place 0 0 330 170
    control 3086 QVXButton32 "Jahresabschlüsse, Kontenblätter und Buchungsjournal  zurücksetzen" 7 4 316 60 style=BS_GROUPBOX name=itWizAllesGruppe
    control 3084 QVXStatic32 "" 14 18 300 16 name=itWizAllesText1
    control 3085 QVXStatic32 "" 14 38 300 16 name=itWizAllesText2
    control 3087 QVXStatic32 "Buchungsjahr:" 7 75 80 8
    control 13056 QVXEdit32 "$L[4]$SS$F%" 90 73 40 12 style=WS_TABSTOP|WS_BORDER|ES_READONLY
}

layout ABSCHLWIZZUSAMMENFASSUNG {
    caption "Zusammenfassung"
    kind wizard
    number 7316
    word 7137
    group 7137
    item 3029 edit b=1
}

dialog ABSCHLWIZZUSAMMENFASSUNG {
    style WS_CHILD
    place 0 0 330 170
    control 3028 QVXStatic32 "Sie haben folgende Aktionen ausgewählt" 7 4 316 8
    control 3029 QVXMlEdit32 "" 7 16 316 140 style=WS_BORDER|WS_VSCROLL|ES_MULTILINE|ES_READONLY name=itWizZusammenfassung
}
