# Purchase orders from the order proposal: the dialog "BestVor", the range
# rows and the options it shows, and the run's texts.
#
# Table numbers of this dictionary: 200 the range rows (5009), 201 the
# options (5026).

strings {
  14440 "Bestellungen erzeugen" name=sVorschlagTitel
  14441 "Fehler beim Initialisieren der Bestell-Generierung" name=sVorschlagInitFehler
  14442 "Lieferant %s" name=sVorschlagLieferant
  14443 "Lieferant %s - Artikel %s" name=sVorschlagLieferantArtikel
  14444 "Innerhalb des angegebenen Bereichs ist keine neue Bestellung erforderlich." name=sVorschlagKeineBestellung
  14445 "Es wurde(n) %d Bestellung(en) erzeugt!" name=sVorschlagErzeugt
  14446 "Von" name=sVorschlagVon
  14447 "Bis" name=sVorschlagBis
  14435 "Die Bestellung an den Lieferanten %s konnte nicht gespeichert werden.\nDie Erzeugung der Bestellungen wurde abgebrochen." name=sVorschlagBestellungFehler
  14436 "Minimalbestand" name=sVorschlagMinimalbestand
  14437 "Meldebestand" name=sVorschlagMeldebestand
  14438 "Maximalbestand" name=sVorschlagMaximalbestand
  14439 "Auftragsbestand" name=sVorschlagAuftragsbestand
}

dictionary part=17 {
    # One row of the range table: "Von" and "Bis" are two rows of it.
    record 5009 200 {
        field BestVorBereich text[5] mask="$L[4]" caption="Bereich"
        field BestVorLiefGrp long mask="$L[6]$F%" caption="Lieferantengruppe"
        field BestVorLieferant text[9] mask="$L[8]$SU" caption="Lieferant"
        field BestVorArtGrp text[5] mask="$L[4]$SU" caption="Artikelgruppe"
        field BestVorArtNr text[22] mask="$L[21]" caption="Artikelnummer"
    }
    # The basis and the metal rates of the day.
    record 5026 201 {
        field BestVorBasis choice mask="$0$[Minimalbestand;Meldebestand;Maximalbestand;Auftragsbestand]" caption="Grundlage"
        field BestVorNEDatum date mask="$FD" caption="NE-Datum"
        field BestVorNEKurs1 currency mask="$FC$K[2]" caption="NE-Kurs 1"
        field BestVorNEKurs2 currency mask="$FC$K[2]" caption="NE-Kurs 2"
        field BestVorNEKurs3 currency mask="$FC$K[2]" caption="NE-Kurs 3"
        field BestVorNEKurs4 currency mask="$FC$K[2]" caption="NE-Kurs 4"
    }
}

layout BESTVOR {
    caption "Bestellungen erzeugen"
    kind dialog
    number 2101
    word 2101
    group 2101
    item 25600 grid-own "#5009"
    item 25728 field-own "#5026"
    item 3001 check b=1 "NE-Differenzen einrechnen"
    item 3002 check b=2 "nur günstigster EK"
    item 3003 check b=3 "Minimalbestand berücksichtigen"
    item 3004 check b=4 "Auftragsbestand berücksichtigen"
    item 3005 check b=5 "Bestellbestand berücksichtigen"
    item 25729 field-own "#5026"
    item 25730 field-own "#5026"
    item 25731 field-own "#5026"
    item 25732 field-own "#5026"
    item 25733 field-own "#5026"
    item 3011 static b=6
    item 3012 static b=7
    item 3013 static b=8
    item 3014 static b=9
    item 1 button b=10 "OK"
    item 2 button b=11 "Abbrechen"
}

dialog BESTVOR {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 380 226
    caption "Bestellungen erzeugen"
    font "MS Sans Serif" 8
    control 3020 QVXStatic32 "&Grundlage" 7 9 60 8
    control 25728 QVXCombo32 "" 70 7 110 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 25600 QVXTable32 "$W[40'Bereich'|80'Lief.-Gruppe'|72'Lieferant'|50'Art.-Gruppe'|124'Artikelnummer']" 7 26 366 42 style=WS_TABSTOP|WS_BORDER name=itBestVorBereich
    control 3001 QVXButton32 "NE-Differenzen einrechnen" 7 76 180 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBestVorNEDiff
    control 3002 QVXButton32 "nur günstigster EK" 7 89 180 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBestVorGuenstig
    control 3003 QVXButton32 "Minimalbestand berücksichtigen" 7 102 180 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBestVorMinimal
    control 3004 QVXButton32 "Auftragsbestand berücksichtigen" 7 115 180 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBestVorAuftrag
    control 3005 QVXButton32 "Bestellbestand berücksichtigen" 7 128 180 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBestVorBestell
    control 3010 QVXButton32 "NE-Kurse" 200 72 173 104 style=BS_GROUPBOX
    control 3015 QVXStatic32 "Datum" 207 86 70 8
    control 25729 QVXEdit32 "" 290 84 76 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "" 207 102 80 8 name=itBestVorNE1
    control 25730 QVXEdit32 "" 290 100 76 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "" 207 118 80 8 name=itBestVorNE2
    control 25731 QVXEdit32 "" 290 116 76 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "" 207 134 80 8 name=itBestVorNE3
    control 25732 QVXEdit32 "" 290 132 76 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "" 207 150 80 8 name=itBestVorNE4
    control 25733 QVXEdit32 "" 290 148 76 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "OK" 257 206 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 317 206 56 14 style=WS_TABSTOP
}
