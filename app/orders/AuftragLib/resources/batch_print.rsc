# Batch printing of the print queue and the material and time lists: the
# date of the batch's range, the options of a list, the dialogs
# "StapelDruck" and "PrintZeitList" and their texts.

dictionary part=28 {
    # One end of the batch's date range.
    record 5012 235 {
        field SDruckDatum date caption="Datum"
    }
    # The options of a material or time list.
    record 5009 236 {
        field Zusammenfassen yesno caption="Positionen zusammenfassen"
        field ZeitFaktor currency mask="$SR$F#$K[2]" caption="Multiplikator"
    }
}

strings {
  2801 "Keine Daten im selektierten Bereich vorhanden." name=sStapelKeineDaten
  2802 "Sollen die Vorgänge gebucht werden?\n\n(Bitte nur Anwählen, wenn der Ausdruck fehlerfrei war.)" name=sStapelBuchenFrage
  2803 "Der Druck wurde abgebrochen oder\nes ist ein Fehler während des Drucks aufgetreten." name=sStapelDruckFehler
  2805 "Sie haben keine Berechtigung, Vorgänge endgültig zu drucken und zu buchen." name=sStapelKeinRecht
  2806 "Materialliste drucken" name=sMateriallisteDrucken
  2807 "Zeitvorgabeliste drucken" name=sZeitlisteDrucken
  2808 "Material-Liste zu Vorgang %s" name=sMateriallisteTitel
  2809 "Zeitvorgabe-Liste zu Vorgang %s" name=sZeitlisteTitel
}

layout STAPELDRUCK {
    caption "Stapeldruck"
    kind dialog
    number 2850
    word 2850
    group 2850
    item 3000 static b=0
    item 3001 static b=1
    item 3002 check b=2 "Angeb&ote"
    item 3003 check b=3 "&Aufträge"
    item 3004 check b=4 "&Lieferscheine"
    item 3005 check b=5 "&Rechnungen"
    item 3006 check b=6 "&Sammelrechnungen"
    item 3007 check b=7 "&Gutschriften/Storni"
    item 3008 static b=8
    item 3009 static b=9
    item 3010 static b=10
    item 3011 static b=11
    item 3012 static b=12
    item 3013 static b=13
    item 30080 grid-own "#5012"
    item 1 button b=14 "Ok"
    item 2 button b=15 "Abbrechen"
    item 3014 button b=16 "Einstellungen"
    item 3015 button b=17 "Bereich"
}

dialog STAPELDRUCK {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 190
    caption "Stapeldruck"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Die Vorgänge des Druckstapels der gewählten Arten und im gewählten Zeitraum werden endgültig gedruckt." 7 7 286 18
    control 3001 QVXStatic32 "Nach dem Druck können die gedruckten Vorgänge gebucht werden." 7 27 286 10
    control 3002 QVXButton32 "Angeb&ote" 7 44 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSdAngebote
    control 3003 QVXButton32 "&Aufträge" 7 58 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSdAuftraege
    control 3004 QVXButton32 "&Lieferscheine" 7 72 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSdLieferscheine
    control 3005 QVXButton32 "&Rechnungen" 7 86 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSdRechnungen
    control 3006 QVXButton32 "&Sammelrechnungen" 7 100 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSdSammelrechnungen
    control 3007 QVXButton32 "&Gutschriften/Storni" 7 114 110 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSdGutschriften
    control 3008 QVXStatic32 "" 122 45 30 8 name=itSdAnzahlAngebote
    control 3009 QVXStatic32 "" 122 59 30 8 name=itSdAnzahlAuftraege
    control 3010 QVXStatic32 "" 122 73 30 8 name=itSdAnzahlLieferscheine
    control 3011 QVXStatic32 "" 122 87 30 8 name=itSdAnzahlRechnungen
    control 3012 QVXStatic32 "" 122 101 30 8 name=itSdAnzahlSammelrechnungen
    control 3013 QVXStatic32 "" 122 115 30 8 name=itSdAnzahlGutschriften
    control 3016 QVXStatic32 "von" 160 58 24 8
    control 3017 QVXStatic32 "bis" 160 70 24 8
    control 30080 QVXTable32 "$W[80'Datum']" 188 44 100 40 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "Ok" 7 170 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 73 170 60 14 style=WS_TABSTOP
    control 3014 QVXButton32 "Einstellungen" 164 170 60 14 style=WS_TABSTOP
    control 3015 QVXButton32 "Bereich" 230 170 60 14 style=WS_TABSTOP
}

layout PRINTZEITLIST {
    caption "Liste drucken"
    kind dialog
    number 2851
    word 2851
    group 2851
    item 30208 field-own "#5009"
    item 3001 static b=0
    item 30209 field-own "#5009"
    item 1 button b=1 "Ok"
    item 2 button b=2 "Abbrechen"
    item 3002 button b=3 "Einstellungen"
}

dialog PRINTZEITLIST {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 240 74
    caption "Liste drucken"
    font "MS Sans Serif" 8
    control 30208 QVXButton32 "Positionen &zusammenfassen" 7 10 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3001 QVXStatic32 "$SVMultiplikator für Arbeitszeitvorgabe" 7 12 140 8 name=itZeitFaktorText
    control 30209 QVXEdit32 "" 150 10 60 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "Ok" 7 52 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 73 52 60 14 style=WS_TABSTOP
    control 3002 QVXButton32 "Einstellungen" 173 52 60 14 style=WS_TABSTOP
}
