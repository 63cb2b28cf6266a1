# The register list with its periods, and the register dialog.

strings {
  12200 "Neuanlage Kassabuch" name=sNeuKassa
  12201 "Neuanlage Kassenbuch" name=sNeuKasse
  12202 "Kassabuch bearbeiten" name=sAendernKassa
  12203 "Kassenbuch bearbeiten" name=sAendernKasse
  12204 "Kassabuch kopieren" name=sKopierenKassa
  12205 "Kassenbuch kopieren" name=sKopierenKasse
  12212 "$FDas Kassenkonto$C$S%s$C$Fist nicht mehr gültig !$C" name=sKassenkontoUngueltig
  12213 "$RUngültiges Kassenkonto" name=sUngueltigesKassenkonto
  12214 "Kassenbücher" name=sKassenListe
  12215 "Kassabücher" name=sKassaListe
  12216 "Kassenbücher nach Nummern sortiert" name=sKassenNachNummern
  12218 "Fehler beim Drucken der Kassenbuchliste !" name=sKassenDruckFehler
  12219 "Memo bearbeiten" name=sMemoBearbeiten
  12292 "Kassa" name=sKassaTitel
}

layout BRKASSEN {
    caption "Kasse"
    kind dialog
    number 12293
    word 12293
    group 12293
    item 3003 list b=1
    item 3004 list b=2
    item 1 button b=3 "Übernehmen"
    item 2 button b=4 "Abbrechen"
    item 3005 button b=5 "&Neu"
    item 3006 button b=6 "&Bearbeiten"
    item 3007 button b=7 "&Kopieren"
    item 3008 button b=8 "&Löschen"
    item 3009 button b=9 "&Drucken"
}

dialog BRKASSEN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 400 160
    caption "Kasse"
    font "MS Sans Serif" 8
    control 3003 QVXList32 "$H$T[100;150]Kasse;Konto;Währung" 7 7 200 126 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itRegisterListe
    control 3004 QVXList32 "$H$T[50;120]Periode;Monat;KB" 212 7 181 126 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itPeriodenListe
    control 3005 QVXButton32 "&Neu" 7 139 50 14 style=WS_TABSTOP name=itKasseNeu
    control 3006 QVXButton32 "&Bearbeiten" 61 139 50 14 style=WS_TABSTOP name=itKasseAendern
    control 3007 QVXButton32 "&Kopieren" 115 139 50 14 style=WS_TABSTOP name=itKasseKopieren
    control 3008 QVXButton32 "&Löschen" 169 139 50 14 style=WS_TABSTOP name=itKasseLoeschen
    control 3009 QVXButton32 "&Drucken" 223 139 50 14 style=WS_TABSTOP name=itKasseDrucken
    control 1 QVXButton32 "Übernehmen" 281 139 54 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 339 139 54 14 style=WS_TABSTOP
}

layout KASSEN {
    caption "Kassenbuch"
    kind dialog
    number 12294
    word 12294
    group 12294
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 edit b=3
    item 3013 edit b=4
    item 3014 droplist b=5
    item 3000 check b=6 "Negativen &Bestand zulassen"
    item 3015 static b=7
    item 1 button b=8 "OK"
    item 2 button b=9 "Abbrechen"
    item 3016 edit b=10
    item 3017 edit b=11
    item 3002 button b=12 "&Memo"
}

dialog KASSEN {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 270 182
    caption "Kassenbuch"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "Bezeichnung" 7 9 80 8
    control 3010 QVXEdit32 "$L[30]" 90 7 173 12 style=WS_TABSTOP|WS_BORDER name=itKasseBez
    control 3021 QVXStatic32 "Kontonummer" 7 25 80 8
    control 3011 QVXEdit32 "$L[8]$SU$FK$L[7]$C[S#]$PS$SB" 90 23 70 12 style=WS_TABSTOP|WS_BORDER name=itKasseKonto
    control 3022 QVXStatic32 "Eröffnungsdatum" 7 41 80 8
    control 3012 QVXEdit32 "$FD" 90 39 70 12 style=WS_TABSTOP|WS_BORDER name=itKasseEroeffDatum
    control 3023 QVXStatic32 "Eröffnungsbestand" 7 57 80 8
    control 3013 QVXEdit32 "$FC$SR" 90 55 70 12 style=WS_TABSTOP|WS_BORDER name=itKasseEroeffBestand
    control 3024 QVXStatic32 "Währung" 7 73 80 8
    control 3014 QVXCombo32 "" 90 71 70 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKasseWaehrung
    control 3025 QVXStatic32 "Gedruckt bis" 7 89 80 8
    control 3016 QVXEdit32 "$L[10]" 90 87 70 12 style=WS_BORDER|WS_DISABLED name=itKasseGedrBis
    control 3026 QVXStatic32 "Letzte Buchung in" 7 105 80 8
    control 3017 QVXEdit32 "$L[10]" 90 103 70 12 style=WS_BORDER|WS_DISABLED name=itKasseLetzteBuchPer
    control 3000 QVXButton32 "Negativen &Bestand zulassen" 7 124 180 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itKasseNegativ
    control 3002 QVXButton32 "&Memo" 205 121 58 14 style=WS_TABSTOP name=itKasseMemo
    control 3015 QVXStatic32 "" 7 140 256 10 name=itKasseStatus
    control 1 QVXButton32 "OK" 143 160 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 205 160 58 14 style=WS_TABSTOP
}
