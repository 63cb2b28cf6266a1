# The inventory: the dialogs of the count list ("InvListe"), the empty count
# pages ("InvSeite") and the inventory protocol ("InvProt"), the browse lists
# of the inventory list and its count pages, the records their forms print
# and their messages.

strings {
  14710 "(unbekannt)" name=sLagerortUnbekannt
  14711 "Infodruck" name=sInfodruck
  14712 "Ist der Ausdruck des Inventurprotokolls in Ordnung?" name=sInvProtOk
  14713 "Es ist bereits eine Inventur aktiv.$CSoll die neue Liste die bestehende Inventur erweitern?" name=sInventurErweitern
  14714 "Inventurliste" name=sInventurliste
  14703 "Inventurprotokoll" name=sInvFortschrittProtokoll
  14704 "Seite %d" name=sInvFortschrittSeite
  14715 "(alle)" name=sLagerortAlle
  14716 "Artikelnummer" name=sSortArtNr
  14717 "Artikelbezeichnung" name=sSortArtBez
  14718 "Artikelgruppe" name=sSortAGR
  14719 "Es ist ein Fehler während des Drucks aufgetreten." name=sInvDruckFehler
  14720 "Keine Daten im selektierten Bereich vorhanden." name=sInvKeineDaten
  14721 "Die Inventur wurde während des Drucks an einem anderen Arbeitsplatz geändert.\nEs wurde nichts gebucht; bitte drucken Sie das Protokoll erneut." name=sInvGeaendert
  14722 "Inventur-Protokoll" name=sInventurProtokoll
  14723 "Zum endgültigen Druck des Inventurprotokolls$Cmuß ein Verantwortlicher angegeben werden." name=sInvProtVerantwortlich
  14724 "Es gibt schon eine Inventurliste.\nSoll diese erweitert werden?" name=sInvSeitenErweitern
  14725 "Leerinventurliste" name=sLeerinventurliste
  14726 "Die Seitenanzahl muß zwischen 1 und 200 liegen." name=sInvSeitenAnzahl
}

dictionary part=17 {
    # Date and the one who counted, in the headers and footers of the
    # protocols.
    record 5013 245 {
        field InvProtMakeDate date mask="$FD" caption="Durchführungsdatum"
        field InvProtMakeMan text[42] mask="$L[41]" caption="Durchführender"
    }
    # A line of the count list.
    record 5023 246 {
        field InvRecArtNr text[22] mask="$L[21]" caption="Artikelnummer"
        field InvRecArtName1 text[44] mask="$L[43]" caption="Bezeichnung"
        field InvRecArtName2 text[44] mask="$L[43]" caption="Bezeichnung 2"
        field InvRecIdLagerort long caption="Lagerort-Nr."
        field InvRecLagerort text[42] mask="$L[41]" caption="Lagerort"
        field InvRecArtME text[7] mask="$L[6]" caption="Einheit"
        field InvRecArtBestandStr text[16] mask="$L[15]$SR" caption="Bestand Soll"
    }
    # The sum of an article in the protocol of the count pages.
    record 5025 247 {
        field tmpSummeStr text[16] mask="$L[15]$SR" caption="Summe"
        field tmpME text[7] mask="$L[6]" caption="Einheit"
        field tmpSummeStrAlt text[16] mask="$L[15]$SR" caption="Menge Alt"
        field tmpDiffStr text[16] mask="$L[15]$SR" caption="Differenz"
    }
}

browse INVENTUR {
    title "den;Artikel;Inventur-Liste"
    help 7601
    table "*Inventur" key=0x8401
    columns 19457 19458 19467 19463 19464
}

browse SEITEINV {
    title "die;Seite;Inventurseiten-Liste"
    help 7605
    table "*SeitInv" key=19584
    columns 19584 19585 19586
}

layout INVLISTE {
    caption "Inventurliste"
    kind dialog
    number 2700
    word 2700
    group 2700
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 edit b=3
    item 3013 edit b=4
    item 3014 edit b=5
    item 3015 edit b=6
    item 3016 droplist b=7
    item 3017 droplist b=8
    item 3018 edit b=9
    item 3019 droplist b=10
    item 1 button b=11 "&Druck..."
    item 3004 button b=12 "&Infodruck..."
    item 2 button b=13 "Abbrechen"
}

dialog INVLISTE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 190
    caption "Inventurliste"
    font "MS Sans Serif" 8
    control 3030 QVXStatic32 "von" 95 7 60 8
    control 3031 QVXStatic32 "bis" 195 7 60 8
    control 3032 QVXStatic32 "Artikelnummer" 7 21 85 8
    control 3010 QVXEdit32 "$L[21]$Sb" 95 19 95 12 style=WS_TABSTOP|WS_BORDER name=itInvArtNrVon
    control 3011 QVXEdit32 "$L[21]$Sb" 195 19 95 12 style=WS_TABSTOP|WS_BORDER name=itInvArtNrBis
    control 3033 QVXStatic32 "Artikelbezeichnung" 7 37 85 8
    control 3012 QVXEdit32 "$L[43]$Sb" 95 35 95 12 style=WS_TABSTOP|WS_BORDER name=itInvNameVon
    control 3013 QVXEdit32 "$L[43]$Sb" 195 35 95 12 style=WS_TABSTOP|WS_BORDER name=itInvNameBis
    control 3034 QVXStatic32 "Artikelgruppe" 7 53 85 8
    control 3014 QVXEdit32 "$L[4]$SU" 95 51 95 12 style=WS_TABSTOP|WS_BORDER name=itInvAGRVon
    control 3015 QVXEdit32 "$L[4]$SU" 195 51 95 12 style=WS_TABSTOP|WS_BORDER name=itInvAGRBis
    control 3035 QVXStatic32 "Lagerort" 7 69 85 8
    control 3016 QVXCombo32 "" 95 67 95 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itInvLagerVon
    control 3017 QVXCombo32 "" 195 67 95 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itInvLagerBis
    control 3036 QVXStatic32 "Artikel, deren letzte Inventur vor diesem Datum stattfand, jetzt in die Inventurliste aufnehmen:" 7 87 220 18
    control 3018 QVXEdit32 "$FD" 230 89 60 12 style=WS_TABSTOP|WS_BORDER name=itInvDatum
    control 3037 QVXStatic32 "Sortierung" 7 115 85 8
    control 3019 QVXCombo32 "" 95 113 120 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itInvSortierung
    control 1 QVXButton32 "&Druck..." 40 166 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3004 QVXButton32 "&Infodruck..." 115 166 70 14 style=WS_TABSTOP name=itInvInfodruck
    control 2 QVXButton32 "Abbrechen" 190 166 70 14 style=WS_TABSTOP
}

layout INVSEITE {
    caption "Leerblätter für Inventurliste"
    kind dialog
    number 2701
    word 2701
    group 2701
    item 3020 edit b=1
    item 1 button b=2 "&Druck..."
    item 3005 button b=3 "&Infodruck..."
    item 2 button b=4 "Abbrechen"
}

dialog INVSEITE {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 240 70
    caption "Leerblätter für Inventurliste"
    font "MS Sans Serif" 8
    control 3038 QVXStatic32 "Seitenanzahl" 7 11 90 8
    control 3020 QVXEdit32 "$L[3]$F%" 100 9 40 12 style=WS_TABSTOP|WS_BORDER name=itInvSeitenAnzahl
    control 1 QVXButton32 "&Druck..." 7 44 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3005 QVXButton32 "&Infodruck..." 83 44 70 14 style=WS_TABSTOP name=itInvSeitenInfodruck
    control 2 QVXButton32 "Abbrechen" 163 44 70 14 style=WS_TABSTOP
}

layout INVPROT {
    caption "Inventur-Protokoll"
    kind dialog
    number 2702
    word 2702
    group 2702
    item 3021 edit b=1
    item 3022 edit b=2
    item 3023 check b=3 "Alle Artikel"
    item 1 button b=4 "&Druck..."
    item 3006 button b=5 "&Infodruck..."
    item 2 button b=6 "Abbrechen"
}

dialog INVPROT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 100
    caption "Inventur-Protokoll"
    font "MS Sans Serif" 8
    control 3039 QVXStatic32 "Datum" 7 11 90 8
    control 3021 QVXEdit32 "$FD" 100 9 70 12 style=WS_TABSTOP|WS_BORDER name=itInvProtDatum
    control 3040 QVXStatic32 "Durchführender" 7 29 90 8
    control 3022 QVXEdit32 "$L[41]" 100 27 140 12 style=WS_TABSTOP|WS_BORDER name=itInvProtDurch
    control 3023 QVXButton32 "Alle Artikel" 7 47 150 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itInvProtAlle
    control 1 QVXButton32 "&Druck..." 7 74 70 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3006 QVXButton32 "&Infodruck..." 83 74 70 14 style=WS_TABSTOP name=itInvProtInfodruck
    control 2 QVXButton32 "Abbrechen" 173 74 70 14 style=WS_TABSTOP
}
