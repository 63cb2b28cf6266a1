# The edit dialog of an asset in the asset list: its four pages (base
# data, key values, movements, depreciation), its toolbar, the posting-data
# dialog of a movement and the texts they show.

strings {
  13727 "Soll- und Habenkonto (%s) sind gleich." name=sKontenGleich
  13728 "Der angegebene Lieferant kann nicht gefunden werden!" name=sLieferantFehlt
  13739 "Anlageeinkauf" name=sAnlageeinkauf
  13741 "In die angegebene Buchungsperiode kann nicht gebucht werden!" name=sPeriodeGesperrt
  13744 "Für das Anlagegut existieren Buchungen in abgeschlossenen Perioden!\nWenn Sie das Anlagegut löschen, werden diese Buchungen NICHT gelöscht!\nSolche Buchungen müssen Sie, falls notwendig, selbst korrigieren!" name=sBuchungenAbgeschlossen
  13745 "Es werden nun neben dem Anlagegut auch Buchungen (Afa-, Einkaufsbuchungen etc.) gelöscht." name=sBuchungenWerdenGeloescht
  13762 "Anlagegut: " name=sAnlagegut
  13763 "Zugang am " name=sZugangAm
  13764 "Verkauf am " name=sVerkaufAm
  13765 "Verlust am " name=sVerlustAm
  13805 "Sie haben die Jahres-AfA Beträge für das Jahr %d bereits selbst bestimmt. Die hier vorgenommenen Änderungen an den Anlagedaten werden die Jahres-AfA Beträge wieder überschrieben.\nMöchten Sie die Jahres-AfA Beträge überschreiben?" name=sJahresAfAUeberschreiben
  13808 "Sie können Bewegungsvorgänge nur für das aktuelle Buchungsjahr angeben." name=sNurAktuellesJahr
  13812 "Bitte vergessen Sie nicht, den Anlagenverlust\nin der Buchhaltung nachzuführen!" name=sVerlustNachfuehren
  13818 "Sie haben die Grunddaten der Anlage kopiert. Bitte prüfen Sie die Abschreibungsdaten, indem Sie bei der neuen Anlage die Karteireiter 'Bewegungsdaten' und 'Abschreibung' aufrufen." name=sKopieHinweis
  13829 "Ein Wirtschaftsgut mit Leistungsabschreibung darf nicht kopiert werden." name=sLeistungNichtKopieren
  13830 "Ein Datum für ein nichtbestehendes Buchungsjahr \ndarf nicht eingegeben werden!" name=sJahrFehlt
  13832 "Anschaffungskosten [%s]" name=sKostenTitel
  13833 "Betrag [%s]" name=sBetragTitel
  13834 "Das Anlagegut konnte nicht gelöscht werden.\nSeine Buchungen, Abschreibungswerte und Bewegungen bleiben unverändert." name=sLoeschenFehlgeschlagen
}

dictionary part=1 {
    # The rows of the movements table: the shown columns first.
    composite 6027 {
        section *sAnlHist from="../../../system/KtrWin/resources/dict_assets.rsc" {
            field sHistDatum
            field sHistVorgang
            field sHistKonto
            field sHistWert
            field sHistND
            field sHistDatumZu
            field sHistDummy
            field sHistJA
            field sHistDelete
            field sHistBuchNr
            field sHistBuchPer
            field sHistUSt
            field sHistKurzBez
            field sHistIFBSatz
            field sHistIFBFrist
            field sHistIFBBetrag
            field sHistPer
            field wAnlID
            field sHistMenge
            field sHistSteuer
            field sHistBelegWert
        }
    }
    # The posting data of one movement.
    record 5019 172 {
        field tAnBuchBelegNr text[21] mask="$L[20]" caption="Belegnummer"
        field tAnBuchBuchungstext text[63] mask="$L[62]" caption="Buchungstext"
        field tAnBuchBuchungsPer period mask="$FP$SS$SI$FP" caption="Buchungsperiode"
        field tAnBuchUStVSt long caption="USt/VSt"
        field tAnBuchSteuer currency mask="$FC$SR$FZ$SB$F$" caption="Steuer"
    }
}

layout ADLGNEU {
    caption "Basisdaten"
    kind page
    number 121
    word 6020
    group 6020
    item 9475 field-own "*sAnlagen"
    item 9476 field-own "*sAnlagen"
    item 9481 field-own "*sAnlagen"
    item 9482 field-own "*sAnlagen"
    item 9483 field-own "*sAnlagen"
    item 3000 static b=1
    item 9477 field-own "*sAnlagen"
    item 3001 static b=2
    item 9478 field-own "*sAnlagen"
    item 9479 field-own "*sAnlagen"
    item 9480 field-own "*sAnlagen"
    item 9488 field-own "*sAnlagen"
    item 1920 button b=3 "&Memo..."
}

dialog ADLGNEU {
    style WS_CHILD
    place 0 0 372 236
    control 3010 QVXStatic32 "Bezeichnung1:" 14 9 90 8
    control 9475 QVXEdit32 "" 110 7 180 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung2:" 14 25 90 8
    control 9476 QVXEdit32 "" 110 23 180 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Standort:" 14 41 90 8
    control 9481 QVXEdit32 "" 110 39 180 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Kurzbez.:" 14 57 90 8
    control 9482 QVXEdit32 "" 110 55 180 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Anlagengruppe:" 14 77 90 8
    control 9483 QVXEdit32 "" 110 75 50 12 style=WS_TABSTOP|WS_BORDER
    control 3000 QVXStatic32 "" 166 77 190 8 name=itGruppenName
    control 3002 QVXButton32 "Buchungsdaten:" 7 96 358 134 style=BS_GROUPBOX name=itBuchungsdaten
    control 3015 QVXStatic32 "Belegnummer:" 14 112 90 8
    control 9478 QVXEdit32 "" 110 110 100 12 style=WS_TABSTOP|WS_BORDER
    control 3016 QVXStatic32 "Lieferant:" 14 128 90 8
    control 9477 QVXEdit32 "" 110 126 60 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXStatic32 "" 176 128 180 8 name=itLieferantName
    control 3017 QVXStatic32 "Buchung in:" 14 144 90 8
    control 9479 QVXEdit32 "" 110 142 60 12 style=WS_TABSTOP|WS_BORDER
    control 3018 QVXStatic32 "Buchungstext:" 14 160 90 8
    control 9480 QVXEdit32 "" 110 158 240 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXStatic32 "VSt:" 14 177 90 8
    control 9488 QVXCombo32 "" 110 175 200 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 1920 QVXButton32 "&Memo..." 300 7 60 14 style=WS_TABSTOP name=itAnlMemo
}

layout ADLGNEU2 {
    caption "Eckwerte"
    kind page
    number 122
    word 6021
    group 6021
    item 9486 field-own "*sAnlagen"
    item 9487 field-own "*sAnlagen"
    item 9489 field-own "*sAnlagen"
    item 9533 field-own "*sAnlagen"
    item 9498 field-own "*sAnlagen"
    item 9473 field-own "*sAnlagen"
    item 9490 field-own "*sAnlagen"
    item 9491 field-own "*sAnlagen"
    item 9492 field-own "*sAnlagen"
    item 7804 radio b=1 "degressiv"
    item 7805 radio b=2 "Leistung"
    item 7806 radio b=3 "(Historie)"
    item 7807 radio b=4 "GwG"
    item 9493 field-own "*sAnlagen"
    item 3005 static b=5 "%"
    item 9494 field-own "*sAnlagen"
    item 9495 field-own "*sAnlagen"
    item 9496 field-own "*sAnlagen"
    item 9497 field-own "*sAnlagen"
}

dialog ADLGNEU2 {
    style WS_CHILD
    place 0 0 372 236
    control 3010 QVXStatic32 "Anschaffung am:" 14 9 110 8
    control 9486 QVXEdit32 "" 130 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Anschaffungskosten:" 14 25 110 8 name=itKostenTitel
    control 9487 QVXEdit32 "" 130 23 80 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Nutzungsdauer in Jahren:" 14 41 110 8
    control 9489 QVXEdit32 "" 130 39 30 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Privatanteil:" 220 9 60 8 name=itPrivatTitel
    control 9533 QVXEdit32 "" 282 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 9498 QVXButton32 "nicht abnutzbares Anlagegut" 14 58 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 9473 QVXButton32 "bewegliches Anlagegut" 190 58 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 9490 QVXButton32 "GwG" 14 71 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 9491 QVXButton32 "Vereinfachungsregel" 190 71 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3003 QVXButton32 "Abschreibungsart:" 7 88 358 66 style=BS_GROUPBOX name=itAbschrArtRahmen
    control 9492 QVXButton32 "linear" 14 101 90 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
    control 7804 QVXButton32 "degressiv" 14 114 90 10 style=BS_AUTORADIOBUTTON name=itDegressiv
    control 7805 QVXButton32 "Leistung" 14 127 90 10 style=BS_AUTORADIOBUTTON name=itLeistung
    control 7806 QVXButton32 "(Historie)" 14 140 90 10 style=BS_AUTORADIOBUTTON name=itHistorieArt
    control 7807 QVXButton32 "GwG" 110 101 60 10 style=BS_AUTORADIOBUTTON name=itGwGArt
    control 3014 QVXStatic32 "Prozentsatz:" 190 102 70 8 name=itSatzTitel
    control 9493 QVXEdit32 "" 262 100 50 12 style=WS_TABSTOP|WS_BORDER|WS_GROUP
    control 3005 QVXStatic32 "%" 316 102 20 8 name=itProzent
    control 9494 QVXButton32 "Wechsel degressiv/linear" 190 118 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3004 QVXButton32 "Leistungsabschreibung:" 7 160 358 70 style=BS_GROUPBOX name=itLeistungRahmen
    control 3015 QVXStatic32 "voraussichtliche Gesamtleistung:" 14 175 150 8 name=itLeiTitel1
    control 9495 QVXEdit32 "" 170 173 80 12 style=WS_TABSTOP|WS_BORDER
    control 3016 QVXStatic32 "Dimension:" 14 191 150 8 name=itLeiTitel2
    control 9496 QVXEdit32 "" 170 189 40 12 style=WS_TABSTOP|WS_BORDER
    control 3017 QVXStatic32 "Schätzung monatlicher Verbrauch:" 14 207 150 8 name=itLeiTitel3
    control 9497 QVXEdit32 "" 170 205 80 12 style=WS_TABSTOP|WS_BORDER
}

layout ADLGNEU3 {
    caption "Bewegungsdaten"
    kind page
    number 123
    word 6022
    group 6022
    item 9089 grid-composite "#6027"
    item 3009 droplist b=1
    item 3006 button b=2 "Zeile &löschen"
    item 3007 button b=3 "Zeile &einfügen"
}

dialog ADLGNEU3 {
    style WS_CHILD
    place 0 0 372 236
    control 9089 QVXTable32 "$T[;30]$W[*85'Datum'|110'Typ'|*80'Konto'|*100'Betrag'|*50'Dauer'|*85'Zugang war am']" \
        7 7 358 172 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL name=itHistorie
    control 3010 QVXStatic32 "SonderAfA-Typ:" 7 188 70 8
    control 3009 QVXCombo32 "" 80 186 160 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itSonderTyp
    control 3006 QVXButton32 "Zeile &löschen" 7 210 80 14 style=WS_TABSTOP name=itZeileLoeschen
    control 3007 QVXButton32 "Zeile &einfügen" 92 210 80 14 style=WS_TABSTOP name=itZeileEinfuegen
}

layout AUSWDLG {
    caption "Abschreibung"
    kind page
    number 124
    word 6023
    group 6023
    item 3008 listview b=1
}

dialog AUSWDLG {
    style WS_CHILD
    place 0 0 372 236
    control 3008 QVXListView32 "$SO$R'AfAListe'$W[15|65'Periode'|85'Art'|-110'AfA-Betrag'|-100'Restwert'|-100'kum. AfA']" \
        7 7 358 222 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itAfAListe
}

# The posting data of a movement of the asset history.
layout DLGANBU {
    caption "Anlage-Buchung"
    kind dialog
    number 125
    word 6000
    group 6000
    item 22016 field-own "#5019"
    item 22018 field-own "#5019"
    item 22019 field-own "#5019"
    item 22020 field-own "#5019"
    item 22017 field-own "#5019"
    item 1 button b=1 "Ok"
    item 2 button b=2 "Abbrechen"
    item 3000 static b=3
    item 3001 static b=4
    item 3002 static b=5
}

dialog DLGANBU {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU
    caption "Anlage-Buchung"
    place 0 0 400 150
    control 3000 QVXStatic32 "Bitte geben Sie die Buchungsdaten zu folgendem Vorgang aus der Anlagenbuchhaltung ein:" \
        7 7 386 10
    control 3001 QVXStatic32 "" 7 20 358 8 name=itAnbuAnlage
    control 3002 QVXStatic32 "" 7 31 358 8 name=itAnbuVorgang
    control 3010 QVXStatic32 "Belegnummer:" 7 48 90 8
    control 22016 QVXEdit32 "" 100 46 80 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Buchungsperiode:" 7 64 90 8
    control 22018 QVXEdit32 "" 100 62 80 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "USt/VSt:" 7 80 90 8
    control 22019 QVXCombo32 "" 100 78 160 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3013 QVXStatic32 "Steuer:" 7 96 90 8
    control 22020 QVXEdit32 "" 100 94 80 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Buchungstext:" 7 112 90 8
    control 22017 QVXEdit32 "" 100 110 265 12 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "Ok" 268 130 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 333 130 60 14 style=WS_TABSTOP
}
