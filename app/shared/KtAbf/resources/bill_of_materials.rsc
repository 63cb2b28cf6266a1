# Bills of materials: their texts, the print line, the roll-up and the
# assembly dialogs.

strings {
  7725 "Stückliste zu Artikel '%s'" name=sStuecklisteTitel
  7726 "Der Artikel '%s' ist noch nicht erfaßt!" name=sUnterartikelFehlt
  7728 "Der Artikel '%s' kann nicht ein Teil\nseiner eigenen Stückliste sein!" name=sEigeneStueckliste
  7729 "Die Stückliste '%s' enthält die Stückliste '%s' als Unterartikel!" name=sStuecklisteZyklus
  7760 "Es sind Fehler aufgetreten!!!\r\n" name=sFehlerAufgetreten
  7824 "Es sind keine Daten vorhanden!" name=sKeineDaten
  7840 "----- Artikel gelöscht -----" name=sArtikelGeloescht
  7856 "Der Artikel hat (noch) keine Nummer,\nBearbeiten der Stückliste nicht möglich!" name=sKeineNummer
  7860 "Achtung:\nDer Artikel %s existiert nicht mehr.\nSoll weiter berechnet werden?" name=sEkArtikelWeg
  7861 "Achtung:\n Der EK des Artikel kann nicht berechnet werden,\nda der Artikel '%s' einen unzulässigen\n Teilartikel enthält ( '%s' )!" name=sEkZyklus
  7862 "Achtung:\n Der EK des Artikel kann nicht berechnet werden,da der Artikel '%s' nicht mehr im Artikelstamm vorhanden ist!" name=sEkArtikelFehlt
  7863 "Wollen Sie alle zusätzlich selektierten Artikel in die Stückliste aufnehmen?" name=sWeitereAufnehmen
  7866 "Es ist ein Fehler während des Drucks aufgetreten." name=sDruckFehler
  7963 "Die Montage ist erst möglich, wenn der Hauptartikel gespeichert wurde." name=sMontageErstNachSpeichern
  7964 "Bitte geben Sie die Anzahl an!" name=sAnzahlFehlt
  7965 "Achtung!\n\nArtikelbestand von %s zu gering!" name=sBestandZuGering
  7966 "Neuer Bestand von %s: %s" name=sNeuerBestand
}

dictionary part=2 {
    # One printed line of "Stückliste".
    record 5036 199 {
        field PosStckListArtNr text[64] mask="$L[63]" caption="Unterartikel"
        field PosStckListText text[96] mask="$L[95]" caption="Bezeichnung"
        field PosStckListMengeStr text[64] mask="$L[63]" caption="Menge"
    }
    # The assembly dialogs: the count, and the one row of the main article
    # with its name.
    record 5029 200 {
        field mtgAnz long mask="$W[0;9999]" caption="Anzahl"
    }
    record 5037 207 {
        field mtgNr text[22] mask="$L[21]$SB" caption="Stückliste"
        field mtgName text[43] mask="$L[42]" caption="Name"
    }
}

layout MONTAGE {
    caption "Stückliste montieren"
    kind dialog
    number 10
    word 7710
    group 7710
    item 26496 grid-own "#5037"
    item 25600 field-own "#5029"
    item 3001 listview b=1
    item 1 button b=2 "Ok"
    item 2 button b=3 "Abbrechen"
}

dialog MONTAGE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 380 190
    caption "Stückliste montieren"
    font "MS Sans Serif" 8
    control 26496 QVXTable32 "$W[100'Stückliste'|240'Name']" 7 5 366 28 \
        style=WS_TABSTOP|WS_BORDER name=itMontageArtikel
    control 3011 QVXStatic32 "Anzahl:" 7 40 60 8
    control 25600 QVXEdit32 "" 70 38 40 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXListView32 "$W[60'Anzahl'|80'Artikel-Nr.'|150'Name'|60'Bestand']" 7 56 366 106 \
        style=WS_TABSTOP|WS_BORDER name=itMontageListe
    control 1 QVXButton32 "Ok" 253 170 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 317 170 56 14 style=WS_TABSTOP
}

layout MONTAGE1 {
    caption "Stückliste montieren"
    kind dialog
    number 11
    word 7711
    group 7711
    item 25600 field-own "#5029"
    item 1 button b=1 "Ok"
    item 2 button b=2 "Abbrechen"
}

dialog MONTAGE1 {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 200 60
    caption "Stückliste montieren"
    font "MS Sans Serif" 8
    control 3011 QVXStatic32 "Anzahl:" 7 9 60 8
    control 25600 QVXEdit32 "" 70 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "Ok" 73 40 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 137 40 56 14 style=WS_TABSTOP
}

dictionary part=3 {
    # One row of the bill-of-materials editor.
    record 5038 201 {
        field StckZeileArtNr text[22] mask="$L[21]$SB" caption="Unterartikel"
        field StckZeileMengeStr text[16] mask="$L[15]$SR" caption="Menge"
        field StckZeileME text[7] mask="$L[6]" caption=""
        field StckZeileText text[44] mask="$L[43]" caption="Beschreibung"
    }
}

layout ARTSTCKLIST {
    caption "Stückliste"
    kind dialog
    number 12
    word 7712
    group 7712
    item 25728 grid-own "#5038"
    item 1 button b=1 "OK"
    item 2 button b=2 "Abbrechen"
    item 3000 button b=3 "Zeile &löschen"
    item 3001 button b=4 "Preise &berechnen"
    item 3002 button b=5 "&Montieren..."
    item 3003 button b=6 "&Drucken..."
}

dialog ARTSTCKLIST {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 420 200
    caption "Stückliste"
    font "MS Sans Serif" 8
    control 25728 QVXTable32 "$W[140'Unterartikel'|72'Menge'|35''|220'Beschreibung']" 7 7 406 160 \
        style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itStckListTabelle
    control 1 QVXButton32 "OK" 7 178 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 67 178 56 14 style=WS_TABSTOP
    control 3000 QVXButton32 "Zeile &löschen" 127 178 66 14 style=WS_TABSTOP name=itStckListLoeschen
    control 3001 QVXButton32 "Preise &berechnen" 197 178 72 14 style=WS_TABSTOP name=itStckListBerechnen
    control 3002 QVXButton32 "&Montieren..." 273 178 66 14 style=WS_TABSTOP name=itStckListMontieren
    control 3003 QVXButton32 "&Drucken..." 343 178 70 14 style=WS_TABSTOP name=itStckListDrucken
}

strings {
  7859 "Bitte speichern Sie die Stückliste vor der Berechnung." name=sBerechnungFehler
  7738 "Stückliste berechnen" name=sStueliTitel
  7739 "Artikel : %s - %s " name=sStueliArtikel
  7734 "Der EK-Preis des Artikels '%s' beträgt %s" name=sEkBerechnet
  7735 "Die VK-Preise des Artikels '%s' betragen:\n%s" name=sVkBerechnet
  7736 "Die Arbeitszeiten des Artikels '%s' betragen:\n%s\n%s\n%s\n\n" name=sZeitenBerechnet
  7737 "Die NE-Basismengen des Artikels '%s' betragen:\n%s\n%s\n%s\n%s" name=sNEBerechnet
  7740 "%s" name=sBerechnetText
}


layout BERSTCKLIST {
    caption "Stückliste berechnen"
    kind dialog
    number 13
    word 7713
    group 7713
    item 3001 check b=1 "&Stückliste gestaffelt berechnen"
    item 3002 check b=2 "&mittl. EK übernehmen"
    item 3003 check b=3 "Pauschal-&VK übernehmen"
    item 3004 check b=4 "&Arbeitszeiten übernehmen"
    item 3005 check b=5 "&NE-Gewichte übernehmen"
    item 1 button b=6 "OK"
    item 2 button b=7 "Abbrechen"
}

dialog BERSTCKLIST {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 120
    caption "Stückliste berechnen"
    font "MS Sans Serif" 8
    control 3001 QVXButton32 "&Stückliste gestaffelt berechnen" 7 7 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBerGestaffelt
    control 3002 QVXButton32 "&mittl. EK übernehmen" 7 24 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBerEK
    control 3003 QVXButton32 "Pauschal-&VK übernehmen" 7 38 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBerVK
    control 3004 QVXButton32 "&Arbeitszeiten übernehmen" 7 52 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBerZeiten
    control 3005 QVXButton32 "&NE-Gewichte übernehmen" 7 66 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itBerNE
    control 3006 QVXStatic32 "(bezogen auf eingestellte Basismenge)" 19 78 190 8
    control 1 QVXButton32 "OK" 91 100 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 157 100 56 14 style=WS_TABSTOP
}

# Which articles the list's price roll-up takes: the selected one or all.
layout GRSTCKLIST {
    caption "Preise berechnen"
    kind dialog
    number 14
    word 7714
    group 7714
    item 3001 radio b=1 "&für ausgewählten Artikel"
    item 3002 radio b=2 "für &alle Artikeln"
    item 1 button b=3 "OK"
    item 2 button b=4 "Abbrechen"
}

dialog GRSTCKLIST {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 180 66
    caption "Preise berechnen"
    font "MS Sans Serif" 8
    control 3001 QVXButton32 "&für ausgewählten Artikel" 7 7 166 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itGrAusgewaehlt
    control 3002 QVXButton32 "für &alle Artikeln" 7 21 166 10 style=BS_AUTORADIOBUTTON name=itGrAlle
    control 1 QVXButton32 "OK" 51 46 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 117 46 56 14 style=WS_TABSTOP
}
