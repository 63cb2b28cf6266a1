# The dialogs that close the periods and the fiscal year of the ledger, their
# values and messages, and the messages of the period-range check the report
# dialogs share.

strings {
  6807 "Um dieses Jahr abzuschließen, müssen Sie das Buchungsjournal bis zur \n Periode 12 ausdrucken." name=sJournalBis12
  6815 "Die Perioden %d bis %d wurden bereits abgeschlossen" name=sBereitsAbgeschlossen
  6816 "Der Jahresabschluß für das Jahr %d kann erst durchgeführt werden,\nwenn Sie ein Folgejahr (%d) angelegt haben.\n\nMöchten Sie jetzt ein neues Buchungsjahr anlegen ?" name=sFolgejahrAnlegen
  6817 "Der endgültige Jahresabschluß für das Jahr %d wurde schon durchgeführt.\n" name=sJahrAbgeschlossen
  6818 "ACHTUNG\n\n$SWollen Sie wirklich alle Abschlüsse für das\nBuchungsjahr %d zurücksetzen ?" name=sJahrZuruecksetzen
  6819 "ACHTUNG\n\n$SDas\nBuchungsjahr %d\nkann erst zurückgesetzt werden, wenn die\nBuchungsjahre danach\nzurückgesetzt worden sind." name=sSpaetereJahre
  6823 "Die Ausgabe des Reports ist nur innerhalb eines Jahres möglich!" name=sNurEinJahr
  6824 "Ungültiger Periodenbereich angegeben!" name=sUngueltigerBereich
  6833 "Bitte schließen Sie zunächst die Anlagenbuchhaltung vollständig ab." name=sAnlagenOffen
  6834 "Bitte buchen Sie zunächst die Privatanteile." name=sPrivatanteileBuchen
  6835 "Möchten Sie vor dem endgültigen Abschluß noch Korrekturbuchungen vornehmen?" name=sKorrekturbuchungen
  6836 "Sie haben Privatanteile gebucht. Wenn Sie vor dem endgültigen Abschluß noch Korrekturbuchungen vornehmen wollen, werden die Buchungen der Privatanteile zurückgesetzt.\nMöchten Sie jetzt Korrekturbuchungen vornehmen?" name=sPrivatanteileZuruecksetzen
  6844 "Das Buchungsjahr %d kann nicht mehr geöffnet werden:\nDas Nachfolgejahr ist ein EURO-Buchungsjahr." name=sEuroFolgejahr
  6851 "Das Buchungsjahr %d kann nicht mehr geöffnet werden:\nDas Vorjahr wurde gelöscht." name=sVorjahrGeloescht
  6852 "Periodenabschluß" name=sPeriodenabschluss
  6865 "Saldenübernahme" name=sSaldenuebernahme
  6866 "Saldovortrag" name=sSaldovortrag
  6867 "Ein Buchungsjahr kann nur ein Administrator zurücksetzen." name=sNurAdministrator
  6864 "Sollen die Perioden bis %d des Buchungsjahres %d jetzt abgeschlossen werden?\nAbgeschlossene Perioden nehmen keine Buchungen mehr an." name=sPeriodenAbschliessen
  6853 "Jahresabschluß" name=sJahresabschluss
}

dictionary part=1 {
    # The fiscal year of a closing dialog.
    record 5001 102 {
        field tDlgBuchJahr long mask="$L[6]$F%$SS$SI$W[1980;2080]" caption="Buchungsjahr"
    }
    # The periods of the period closing.
    record 5002 103 {
        field tDlgMonatVon long mask="$L[6]$F%$SS$SI" caption="von Periode"
        field tDlgMonatBis long mask="$L[6]$F%$SS$SI" caption="bis Periode"
    }
}

layout PERIODENABSCHLUSS {
    caption "Periodenabschluß"
    kind dialog
    number 5001
    word 6852
    group 6852
    item 13056 field-own "#5001"
    item 13184 field-own "#5002"
    item 13185 field-own "#5002"
    item 3001 check b=1 "für &Bilanzkonten"
    item 3003 button b=2 "Buchungsjahr &zurücksetzen"
    item 1 button b=3 "Ok"
    item 2 button b=4 "Abbrechen"
}

dialog PERIODENABSCHLUSS {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 262 128
    caption "Periodenabschluß"
    font "MS Sans Serif" 8
    control 3010 QVXStatic32 "Buchungsjahr:" 14 11 70 8
    control 13056 QVXEdit32 "" 90 9 40 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXButton32 "Periodenabschluß" 7 28 180 36 style=BS_GROUPBOX name=itPerAbschlussGruppe
    control 3011 QVXStatic32 "von Periode:" 14 44 52 8
    control 13184 QVXEdit32 "" 68 42 24 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "bis Periode:" 102 44 52 8
    control 13185 QVXEdit32 "" 156 42 24 12 style=WS_TABSTOP|WS_BORDER
    control 3000 QVXButton32 "Saldovortragskorrektur" 7 70 180 28 style=BS_GROUPBOX name=itPerKorrekturGruppe
    control 3001 QVXButton32 "für &Bilanzkonten" 14 82 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itPerBilanzkonten
    control 3003 QVXButton32 "Buchungsjahr &zurücksetzen" 7 106 120 14 style=WS_TABSTOP name=itPerZuruecksetzen
    control 1 QVXButton32 "Ok" 196 9 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 196 26 58 14 style=WS_TABSTOP
}

layout JAHRESABSCHLUSS {
    caption "Jahresabschluß"
    kind dialog
    number 5001
    word 6853
    group 6853
    item 13056 field-own "#5001"
    item 3007 check b=1 "für &Bilanzkonten"
    item 3006 check b=2 "für &Personenkonten"
    item 3009 radio b=3 "Budgetwerte &nicht übernehmen"
    item 3010 radio b=4 "&Werte ins nächste Jahr übernehmen"
    item 3011 radio b=5 "&Saldo als Budgetwert übernehmen"
    item 3012 check b=6 "&Jahr vollständig abschließen (13.Periode)"
    item 3013 button b=7 "Buchungsjahr &zurücksetzen"
    item 1 button b=8 "Ok"
    item 2 button b=9 "Abbrechen"
}

dialog JAHRESABSCHLUSS {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 196
    caption "Jahresabschluß"
    font "MS Sans Serif" 8
    control 3014 QVXStatic32 "Buchungsjahr:" 14 11 70 8
    control 13056 QVXEdit32 "" 90 9 40 12 style=WS_TABSTOP|WS_BORDER
    control 3005 QVXButton32 "Saldovortragskorrektur" 7 28 220 40 style=BS_GROUPBOX name=itJahrKorrekturGruppe
    control 3007 QVXButton32 "für &Bilanzkonten" 14 40 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itJahrBilanzkonten
    control 3006 QVXButton32 "für &Personenkonten" 14 52 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itJahrPersonenkonten
    control 3008 QVXButton32 "Budget" 7 72 220 52 style=BS_GROUPBOX
    control 3009 QVXButton32 "Budgetwerte &nicht übernehmen" 14 84 166 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itJahrBudgetNicht
    control 3010 QVXButton32 "&Werte ins nächste Jahr übernehmen" 14 96 166 10 style=BS_AUTORADIOBUTTON name=itJahrBudgetWerte
    control 3011 QVXButton32 "&Saldo als Budgetwert übernehmen" 14 108 166 10 style=BS_AUTORADIOBUTTON name=itJahrBudgetSaldo
    control 3004 QVXButton32 "Jahresabschluß" 7 128 220 28 style=BS_GROUPBOX name=itJahrAbschlussGruppe
    control 3012 QVXButton32 "&Jahr vollständig abschließen (13.Periode)" 14 140 206 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itJahrVollstaendig
    control 3013 QVXButton32 "Buchungsjahr &zurücksetzen" 7 174 120 14 style=WS_TABSTOP name=itJahrZuruecksetzen
    control 1 QVXButton32 "Ok" 234 9 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 234 26 58 14 style=WS_TABSTOP
}
