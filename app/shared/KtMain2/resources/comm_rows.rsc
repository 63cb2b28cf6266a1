# Communication rows of person accounts: texts, the grid row and the dialog
# PersKomm over the rows of one account.

strings {
  5316 "Telefon" name=sKommTelefon
  5317 "FAX" name=sKommFax
  5318 "&Senden..." name=sKommSenden
  5319 "An&wählen..." name=sKommAnwaehlen
  5320 "Die Daten wurden von einem anderen Teilnehmer geändert.\nSollen die Änderungen des anderen Teilnehmers überschrieben werden ?" name=sKommKonflikt
  5396 "Um die erweiterten Funktionalitäten zu nutzen, müssen Sie sowohl eine Telefonnummer bzw. eMail-Adresse als auch einen Ansprechpartner angeben." name=sKommUnvollstaendig
  9910 "Die Nummer kann nicht gewählt oder adressiert werden: Es ist kein Programm dafür eingerichtet oder die Nummer ist ungültig." name=sKommKeinProgramm
  9911 "Die Kommunikationszeilen konnten nicht gespeichert werden." name=sKommSpeichernFehler
}

dictionary part=2 {
    # One row of the communication grid.
    record 5053 183 {
        field KommZeileTyp choice mask="$0$[Sprache;FAX;EMail;Data;EDI;MailDruck]" caption="Typ"
        field KommZeileName text[31] mask="$L[30]" caption="Art"
        field KommZeileNr text[41] mask="$L[40]" caption="Nummer"
        field KommZeileAnsprech text[41] mask="$L[40]" caption="Ansprechpartner"
        field KommZeileLfdNr long caption="Lfd. Nr."
    }
}

layout PERSKOMM {
    caption "Telefonnummern"
    kind dialog
    number 66
    word 9910
    group 9910
    item 3000 edit b=1
    item 23424 grid-own "#5053"
    item 1 button b=2 "Speichern"
    item 2 button b=3 "Abbrechen"
    item 3001 button b=4 "Zeile &anfügen"
    item 3002 button b=5 "Zeile &löschen"
    item 3003 button b=6 "Nummer &wählen"
}

dialog PERSKOMM {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 400 170
    caption "Telefonnummern"
    font "MS Sans Serif" 8
    control 3004 QVXStatic32 "Nummer:" 7 9 50 8
    control 3000 QVXEdit32 "$L[8]" 60 7 60 12 style=WS_BORDER name=itKommKonto
    control 23424 QVXTable32 "$W[90'Typ'|130'Art'|250'Nummer'|200'Ansprechpartner']" 7 26 386 116 \
        style=WS_TABSTOP|WS_BORDER name=itKommZeilen
    control 1 QVXButton32 "Speichern" 7 150 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 71 150 60 14 style=WS_TABSTOP
    control 3001 QVXButton32 "Zeile &anfügen" 165 150 72 14 style=WS_TABSTOP name=itKommAnfuegen
    control 3002 QVXButton32 "Zeile &löschen" 241 150 72 14 style=WS_TABSTOP name=itKommLoeschen
    control 3003 QVXButton32 "Nummer &wählen" 317 150 76 14 style=WS_TABSTOP name=itKommWaehlen
}
