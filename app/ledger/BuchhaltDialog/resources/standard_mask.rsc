# The standard posting mask: header, main row, contra rows, sums and the
# period; its keys and the tree of business transactions.

strings {
  6930 "Sie haben keine Belegnummer eingegeben" name=sKeineBelegnummer
  6931 "Sie haben keine Buchungsart ausgewählt" name=sKeineBuchungsart
  6932 "Sie haben kein Belegdatum eingegeben" name=sKeinBelegdatum
  6933 "Sie haben keine Steuerberechnungsart eingegeben" name=sKeineSteuerberechnung
  6934 "Sie haben keinen Buchungstext eingegeben" name=sKeinBuchungstext
  6935 "$FDie Buchungszeile kann nicht abgeschlossen werden\n$S$C" name=sZeileNichtAbgeschlossen
  6936 "Es wurde kein gültiges Konto angegeben" name=sKeinGueltigesKonto
  6937 "Es wurde kein Sollbetrag angegeben" name=sKeinSollbetrag
  6938 "Es wurde kein Habenbetrag angegeben" name=sKeinHabenbetrag
  6939 "Es wurde kein Konto angegeben" name=sKeinKonto
  6940 "Bitte wählen Sie einen %cSt-Satz aus" name=sStSatzWaehlen
  6941 "%cSt-Satz %d nicht gefunden" name=sStSatzFehlt
  6942 "Periode nicht bebuchbar, da das eingegebene Belegdatum \n sich innerhalb der abgeschlossenen Perioden befindet.\n Es konnte daher keine Anpassung der Buchungsperiode durchgeführt werden.\nBitte geben Sie evtl. ein anderes Belegdatum ein." name=sPeriodeNichtBebuchbar
  6943 "Soll die Periode an das Belegdatum angepaßt werden?" name=sPeriodeAnpassen
  6944 "Soll die Eingabe gebucht werden ?" name=sEingabeBuchen
  6945 "$FEs kann nicht gebucht werden\r\n\r\n$S$C%s" name=sNichtGebucht
  6946 "Buchen: " name=sBuchenFortschritt
  6947 "Kein OP" name=sKeinOp
  6948 "Der ungültige Zeilenzustand verhindert das Buchen." name=sUnbekannterZustand
  6949 "Für das Belegdatum %s ist noch kein Buchungsjahr angelegt.\nDie Buchungsperiode bleibt %s." name=sKeinBuchungsjahr
  6950 "Die Periode %s ist abgeschlossen und kann nicht mehr bebucht werden.\nBebuchbar sind die Perioden %s bis %s." name=sPeriodeAbgeschlossen
  6951 "Für die Periode %s ist kein Buchungsjahr angelegt.\nBebuchbar sind die Perioden %s bis %s." name=sPeriodeOhneJahr
}

accelerators 6800 {
  key Ctrl+Return 6800 name=cmdBuchen
  key Ctrl+Home 6801 name=cmdErsteZeile
  key Ctrl+End 6802 name=cmdLetzteZeile
  key Alt+G 6803 name=cmdGevoBaum
  key Ctrl+G 6803
  key Ctrl+C 6804 name=cmdZeilenPruefen
  key Alt+P 6805 name=cmdPeriode
  key Ctrl+P 6805
}

layout DLGBUCH {
    caption "Buchen"
    kind dialog
    number 80
    word 13401
    group 13401
    item 25856 droplist b=0
    item 25857 field-own "#5005"
    item 25858 field-own "#5005"
    item 25859 droplist b=1
    item 25861 droplist b=2
    item 25860 field-own "#5005"
    item 25862 field-own "#5005"
    item 25984 grid-composite "#6050"
    item 25985 grid-composite "#6051"
    item 26112 grid-own "#5007"
    item 3000 static b=3
    item 3001 static b=4
    item 3002 button b=5 "Ok"
    item 2 button b=6 "Verwerfen"
    item 3003 button b=7 "&GV"
}

dialog DLGBUCH {
    style WS_CHILD|WS_VISIBLE
    place 0 0 560 262
    caption "Buchen"
    font "MS Sans Serif" 8
    control 3010 QVXStatic32 "&Geschäftsvorfall" 7 4 120 8
    control 25856 QVXCombo32 "" 7 14 150 120 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itBuchungsArt
    control 3011 QVXStatic32 "Belegnummer" 162 4 68 8
    control 25857 QVXEdit32 "" 162 14 68 12 style=WS_TABSTOP|WS_BORDER name=itBelegNr
    control 3012 QVXStatic32 "Belegdatum" 235 4 62 8
    control 25858 QVXEdit32 "$FD$SS$SI" 235 14 62 12 style=WS_TABSTOP|WS_BORDER name=itBelegDatum
    control 3013 QVXStatic32 "Steuer" 302 4 80 8
    control 25859 QVXCombo32 "" 302 14 80 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSteuerModus
    control 3014 QVXStatic32 "Währung" 387 4 50 8
    control 25861 QVXCombo32 "" 387 14 50 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itWaehrung
    control 3003 QVXButton32 "&GV" 507 13 46 14 style=WS_TABSTOP name=itGevo
    control 3015 QVXStatic32 "Buchungstext" 7 31 70 8
    control 25860 QVXEdit32 "" 7 41 430 12 style=WS_TABSTOP|WS_BORDER name=itBuchungstext
    control 3016 QVXStatic32 "Buchungs&periode" 442 31 70 8
    control 25862 QVXEdit32 "" 442 41 50 12 style=WS_TABSTOP|WS_BORDER name=itPeriode
    control 3000 QVXStatic32 "$SV" 497 43 60 8 name=itPeriodeText
    control 25984 QVXTable32 "$R1$W[100'Konto'|240'Kurzbezeichnung'#-110'Soll'|-110'Haben'|-60'St.Schl.'|-110'St.Betrag']" 7 60 546 30 \
        style=WS_TABSTOP|WS_BORDER name=itHauptZeile
    control 25985 QVXTable32 "$W[100'Gegenkonto'|240'Kurzbezeichnung'#-110'Soll'|-110'Haben'|-60'St.Schl.'|-110'St.Betrag']" 7 94 546 120 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itGegenZeilen
    control 26112 QVXTable32 "$C1$R1$W[340#-110|-110|-170]" 7 216 546 14 style=WS_BORDER name=itSummen
    control 3017 QVXStatic32 "St.Diff" 460 232 93 8 style=SS_RIGHT name=itSteuerDiffText
    control 3001 QVXStatic32 "" 410 200 10 8 name=itAnker
    control 3002 QVXButton32 "Ok" 423 242 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itBuchenOk
    control 2 QVXButton32 "Verwerfen" 491 242 62 14 style=WS_TABSTOP
}

layout GEVOTREE {
    caption "Geschäftsvorfall"
    kind dialog
    number 81
    word 13401
    group 13401
    item 3000 static b=0
    item 3001 treeview b=1
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog GEVOTREE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 210
    caption "Geschäftsvorfall"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "$SVBitte wählen Sie einen Geschäftsvorfall" 7 7 246 10
    control 3001 QVXTreeView32 "$SG$SE" 7 20 246 164 style=WS_TABSTOP|WS_BORDER|0x27 name=itGevoBaum
    control 1 QVXButton32 "OK" 121 190 62 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON|WS_DISABLED
    control 2 QVXButton32 "Abbrechen" 191 190 62 14 style=WS_TABSTOP
}
