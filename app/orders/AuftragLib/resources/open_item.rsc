# The open item and the immediate payment of a posted document: the dialog
# "OpVergabe" for an entry number that already names an open item of the
# customer, and the texts of the payment postings and their messages.

strings {
  2400 "Der OP mit der Nummer %s und dem\nFälligkeitsdatum %s existiert bereits.\nSie können diesen OP bebuchen oder einen\nneuen OP anlegen." name=sOpExistiert
  2401 "Sofortige Zahlung (bar)" name=sSofortigeZahlungBar
  2402 "Sofortige Zahlung (Scheck)" name=sSofortigeZahlungScheck
  2403 "Interner Fehler - keine Inkassodaten" name=sKeineInkassodaten
  2405 "Kreditkarte" name=sInkassoKreditkarte
  2406 "Bitte geben Sie die Nummer des neuen offenen Postens ein." name=sOpNummerFehlt
  2407 "Der Kunde hat bereits einen offenen Posten mit der Nummer %s.\nBitte geben Sie eine andere Nummer ein." name=sOpNummerVergeben
  2408 "In den Auftragskonstanten ist kein Kassenkonto eingetragen.\nDie Barzahlung kann nicht gebucht werden." name=sKassenkontoFehlt
  2409 "In den Auftragskonstanten ist kein Scheckkonto eingetragen.\nDie Scheckzahlung kann nicht gebucht werden." name=sScheckkontoFehlt
  2410 "Die Auftragskonstanten können nicht gelesen werden.\nDie sofortige Zahlung kann nicht gebucht werden." name=sKonstantenFehlen
}

layout OPVERGABE {
    caption "OP-Vergabe"
    kind dialog
    number 2400
    word 2400
    group 2400
    item 3001 static b=1
    item 3003 radio b=2 "&Neuen OP anlegen"
    item 3004 radio b=3 "&Alten OP bebuchen"
    item 3005 static b=4 "Neue OP-Nummer:"
    item 3006 edit b=5
    item 3007 check b=6 "Zahlungskonditionen ändern"
    item 1 button b=7 "Ok"
    item 2 button b=8 "Abbrechen"
}

dialog OPVERGABE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 230 136
    caption "OP-Vergabe"
    font "MS Sans Serif" 8
    control 3001 QVXStatic32 "" 7 7 216 40 name=itOpvText
    control 3003 QVXButton32 "&Neuen OP anlegen" 7 52 120 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itOpvNeu
    control 3004 QVXButton32 "&Alten OP bebuchen" 7 82 120 10 style=BS_AUTORADIOBUTTON name=itOpvAlt
    control 3005 QVXStatic32 "Neue OP-Nummer:" 19 66 70 8 style=WS_GROUP name=itOpvNummerText
    control 3006 QVXEdit32 "$L[20]" 92 64 96 12 style=WS_TABSTOP|WS_BORDER name=itOpvNummer
    control 3007 QVXButton32 "Zahlungskonditionen ändern" 19 96 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itOpvKonditionen
    control 1 QVXButton32 "Ok" 107 116 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 167 116 56 14 style=WS_TABSTOP
}
