# General services of KtUtils: the company's currency table, the database
# protocol table with the record of its range dialog, the dialogs "Tipp des
# Tages" and "Protokolldatei drucken", and the texts these services show.

dictionary part=9 {
    # Currencies of the company; WhrgNr is the index of the currency list.
    table $Waehrung 164 {
        field WhrgNr long key=0 keyflags=2 mask="$L[6]$F%" caption="Nr."
        field WhrgCode text[5] mask="$L[4]" caption="Kürzel"
        field WhrgName text[41] mask="$L[40]" caption="Bezeichnung"
        # Units of this currency per unit of the reference currency.
        field WhrgKurs double caption="Kurs"
        field WhrgFloating yesno caption="var."
        field WhrgReferenz yesno caption="Referenz"
        field WhrgISO text[4] mask="$L[3]" caption="ISO"
    }

    # Rows of the database protocol file, numbered without gaps.
    table $DbProt 157 {
        field DbpPrinted yesno caption="Gedruckt"
        field DbpDate date caption="Datum"
        field DbpTime time caption="Zeit"
        # Wide enough for every table name, action and participant name the
        # protocol writer puts into a line.
        field DbpRecId text[41] mask="$L[40]" caption="Record"
        field DbpAction text[13] mask="$L[12]" caption="Aktion"
        field DbpFields memo caption="Felder"
        field DbpNummer ulong key=0 keyflags=2 caption="Lfd.Nr"
        field DbpTln text[41] mask="$L[40]" caption="Bearbeiter"
        index DbpDateTime key=1 keyflags=1 caption="Datum/Zeit" DbpDate DbpTime
    }

    # Date range of the protocol print.
    record 5010 163 {
        field TPVonDatum date caption="Von"
        field TPBisDatum date caption="Bis"
    }
}

tablelist SERVICES {
    table $Waehrung 164
    table $DbProt 157
}

strings {
    9407 "Weitere Tipps erhalten Sie bei unserem Support" name=sKeineWeiterenTipps
    9410 "Protokolldatei einlesen" name=sProtEinlesen
    9411 "Keine Änderungen seit dem letzten Protokolldruck!" name=sProtKeineAenderungen
    9412 "Fehler beim Drucken aufgetreten!" name=sProtDruckFehler
    9413 "Sollen die ausgegebenen Vorgänge gelöscht werden?\n(Wählen Sie hier nur 'Ja', wenn der Ausdruck \nfehlerfrei auf dem Papier erfolgte.)" name=sProtLoeschenFrage
    9414 "Dieser Ausdruck wurde automatisch von %s auf %s umgerechnet und kann daher Rundungsdifferenzen aufweisen, die jedoch kein Hinweis auf Fehler in der Buchhaltung sein müssen." name=sUmgerechnet
    9415 "Fehler beim Einlesen der Protokolldatei" name=sProtEinlesenFehler
    9416 "Vorgang %d" name=sProtVorgang
    9417 "Vorgänge löschen" name=sProtLoeschen
    9418 "Datensatz %d" name=sProtDatensatz
    9419 "%d Datensätze gelöscht" name=sProtGeloescht
    9420 "Formular wird gedruckt..." name=sFormularDruck
    9421 "Fehler beim Löschen der Vorgänge" name=sProtLoeschenFehler
    9422 "Nur ein Administrator darf Protokolleinträge löschen." name=sProtNurAdmin
    9423 "Sie haben keine Berechtigung für das Datenbankprotokoll." name=sProtKeinRecht
}

# Tip of the day.
layout TIPOFTHEDAY {
    caption "Tipp des Tages"
    kind dialog
    number 1
    word 9500
    group 9500
    item 3001 static b=1 "$SFWußten Sie schon..."
    item 3003 static b=2
    item 3010 edit b=3
    item 3005 static b=4 "$SFQuelle:"
    item 3004 static b=5
    item 3002 static b=6 "$GB[9504]"
    item 3007 check b=7 "Tipps bei jedem Programmstart anzeigen"
    item 3006 check b=8 "Nur Programmtipps"
    item 3008 button b=9 "&Nächster Tipp"
    item 3009 button b=10 "Tipps &zurücksetzen"
    item 1 button b=11 "Schließen"
}

dialog TIPOFTHEDAY {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 344 176
    caption "Tipp des Tages"
    font "MS Sans Serif" 8
    control 3002 QVXStatic32 "$GB[9504]" 10 8 28 28 name=itTipBild
    control 3001 QVXStatic32 "$SFWußten Sie schon..." 48 8 200 10 name=itTipKopf
    control 3003 QVXStatic32 "" 48 24 200 10 name=itTipTitel
    control 3010 QVXMlEdit32 "" 48 38 200 80 style=WS_BORDER|WS_VSCROLL|ES_MULTILINE|ES_READONLY name=itTipText
    control 3005 QVXStatic32 "$SFQuelle:" 48 123 40 8 name=itTipQuelleText
    control 3004 QVXStatic32 "" 90 123 158 8 name=itTipQuelle
    control 3008 QVXButton32 "&Nächster Tipp" 256 38 80 14 style=WS_TABSTOP name=itNaechsterTipp
    control 3009 QVXButton32 "Tipps &zurücksetzen" 256 56 80 14 style=WS_TABSTOP name=itTippsZuruecksetzen
    control 3007 QVXButton32 "Tipps bei jedem Programmstart anzeigen" 7 140 240 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itTipsAnzeigen
    control 3006 QVXButton32 "Nur Programmtipps" 7 154 240 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itNurProgrammtipps
    control 1 QVXButton32 "Schließen" 256 154 80 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
}

# Range of the database protocol print.
layout PROTAUSW {
    caption "Protokolldatei drucken"
    kind dialog
    number 2
    word 9501
    group 9501
    item 3023 groupbox b=1 "Bereich"
    item 20864 grid-composite "#5010"
    item 1 button b=2 "Ok"
    item 2 button b=3 "Abbrechen"
}

dialog PROTAUSW {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 200 74
    caption "Protokolldatei drucken"
    font "MS Sans Serif" 8
    control 3023 QVXButton32 "Bereich" 7 5 186 44 style=BS_GROUPBOX name=itProtBereich
    control 20864 QVXTable32 "$W[122'Von'|122'Bis']" 14 18 172 24 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "Ok" 80 54 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 138 54 55 14 style=WS_TABSTOP
}
