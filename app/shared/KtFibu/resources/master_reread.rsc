# Re-reading evaluation texts, business transactions and VAT pre-return
# texts from a chart's company template.

layout REREAD {
    caption "Daten neu lesen"
    kind dialog
    number 79
    word 6431
    group 6431
    item 3000 static b=1
    item 3005 static b=2
    item 3001 check b=3 "Auswertungstexte"
    item 3002 check b=4 "Geschäftsvorfälle"
    item 3003 check b=5 "USt.-Voranmeldungstexte"
    item 3006 static b=6
    item 3004 list b=7
    item 1 button b=8 "Ok"
    item 2 button b=9 "Abbrechen"
}

dialog REREAD {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 166
    caption "Daten neu lesen"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Bitte wählen Sie aus, welche Parameter aus welchem Kontenrahmen neu eingelesen werden sollen. " 7 7 286 18
    control 3005 QVXButton32 "Parameter" 7 28 132 112 style=BS_GROUPBOX
    control 3001 QVXButton32 "&Auswertungstexte" 14 42 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itReReadAuswertung
    control 3002 QVXButton32 "&Geschäftsvorfälle" 14 58 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itReReadGevo
    control 3003 QVXButton32 "&USt.-Voranmeldungstexte" 14 74 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itReReadUstVa
    control 3006 QVXButton32 "Kontenrahmen" 145 28 148 112 style=BS_GROUPBOX
    control 3004 QVXList32 "" 152 42 134 92 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY name=itReReadRahmen
    control 1 QVXButton32 "Ok" 177 146 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 238 146 55 14 style=WS_TABSTOP
}

strings {
  6419 "Achtung !\n\nWenn Sie neue USt.-Voranmeldungstexte einlesen, \nkönnen anschließend nur die neuen Formulare gedruckt werden.\n\nSie sollten diese Funktion nur ausführen, \nwenn Sie die bisherigen Formulare nicht mehr benötigen.\n\nMöchten Sie fortfahren ?" name=sReReadUstVaFrage
  6420 "Achtung !\n\nBeim Einlesen ist ein Fehler aufgetreten !" name=sReReadFehler
  6421 "Achtung !\n\nWenn Sie neue Auswertungstexte einlesen, \nkann anschließend die Zuordnung der Konten zur Auswertung fehlerhaft sein.\n\nMöchten Sie fortfahren?" name=sReReadAuswertungFrage
  6431 "Daten neu lesen" name=sReReadTitel
  6432 "Bitte geben Sie die einzulesenden Parameter an !" name=sReReadKeineParameter
  6433 "Bitte geben Sie einen Kontenrahmen an !" name=sReReadKeinRahmen
  6512 "Kann Mandantenvorlage$c%s$cnicht lesen" name=sMandantenvorlageFehlt
}
