# The order-processing constants: the dialog's six pages, its toolbar and
# texts.

strings {
  7720 "auf" name=sAuf
  7803 "ABF-/Bestell-Konstanten" name=sKonstantenTitel
  7804 "Das %s existiert nicht (mehr)." name=sKontoFehlt
  7805 "Kassenkonto" name=sKassenkonto
  7806 "Scheckkonto" name=sScheckkonto
  7807 "Angebot" name=sDocAngebot
  7808 "Auftrag" name=sDocAuftrag
  7809 "Lieferschein" name=sDocLieferschein
  7810 "Lieferung" name=sDocLieferung
  7811 "Rechnung" name=sDocRechnung
  7812 "Barrechnung" name=sDocBarrechnung
  7813 "Netto" name=sNetto
  7814 "Brutto" name=sBrutto
  7815 "Statistikwährung: " name=sStatistikwaehrung
  7816 "Sie haben den Kontenaufbau der Erlösgruppen geändert. \nBitte beachten Sie, daß diese Einstellungen\nmit dem Sachkontenstamm harmonieren müssen.\nNähere Informationen entnehmen Sie bitte dem Handbuch.\nSollen die Änderungen dennoch übernommen werden?" name=sKontenaufbauGeaendert
  7817 "ABF-Konstanten" name=sKonstantenDruck
  7818 "Fehler bei der Preisumrechnung für Preisgruppe %d!" name=sPreisumrechnungFehler
  7819 "Fehler bei der Grundpreisberechnung für Preisgruppe %d!" name=sGrundpreisFehler
  7968 "Preisanfrage" name=sBestPreisanfrage
  7969 "Bestellung" name=sBestBestellung
  7970 "Wareneingang" name=sBestWareneingang
  7892 "Die Konstanten konnten nicht gespeichert werden." name=sKonstantenNichtGespeichert
}

toolbar ABFKONSTTB {
    button 1 help=1 "$A$I9[67,68,69]Speichern_"
    button 2 help=2 "$A$I9[64,65]Verwerfen_"
    button 1243 help=1243 "$A$I9[37,38,39]&Drucken_"
}

layout FIRMENKONST1 {
    caption "Nummernkreise"
    kind page
    number 30
    word 7730
    group 7730
    item 13595 field-own "*sABFKons"
    item 13596 field-own "*sABFKons"
    item 13597 field-own "*sABFKons"
    item 13598 field-own "*sABFKons"
    item 13599 field-own "*sABFKons"
    item 13600 field-own "*sABFKons"
    item 13687 field-own "*sABFKons"
    item 13660 field-own "*sABFKons"
    item 13677 field-own "*sABFKons"
    item 13641 field-own "*sABFKons"
    item 13642 field-own "*sABFKons"
    item 13678 field-own "*sABFKons"
    item 13679 field-own "*sABFKons"
    item 13680 field-own "*sABFKons"
    item 13699 field-own "*sABFKons"
    item 3020 static b=1
    item 3021 static b=2
}

dialog FIRMENKONST1 {
    style WS_CHILD
    place 0 0 400 220
    control 3000 QVXButton32 "Vorgänge" 7 3 190 164 style=BS_GROUPBOX
    control 3100 QVXStatic32 "Angebot:" 14 17 90 8
    control 13595 QVXEdit32 "$L[7]$SU" 108 15 60 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Auftrag:" 14 33 90 8
    control 13596 QVXEdit32 "$L[7]$SU" 108 31 60 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Lieferschein:" 14 49 90 8
    control 13597 QVXEdit32 "$L[7]$SU" 108 47 60 12 style=WS_TABSTOP|WS_BORDER
    control 3103 QVXStatic32 "Rechnung:" 14 65 90 8
    control 13598 QVXEdit32 "$L[7]$SU" 108 63 60 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "Proforma:" 14 81 90 8
    control 13599 QVXEdit32 "$L[7]$SU" 108 79 60 12 style=WS_TABSTOP|WS_BORDER
    control 3105 QVXStatic32 "Bestellung:" 14 97 90 8
    control 13600 QVXEdit32 "$L[7]$SU" 108 95 60 12 style=WS_TABSTOP|WS_BORDER
    control 3106 QVXStatic32 "Preisanfrage:" 14 113 90 8
    control 13687 QVXEdit32 "$L[7]$SU" 108 111 60 12 style=WS_TABSTOP|WS_BORDER
    control 3107 QVXStatic32 "Akonto:" 14 129 90 8
    control 13660 QVXEdit32 "$L[7]$SU" 108 127 60 12 style=WS_TABSTOP|WS_BORDER
    control 3108 QVXStatic32 "Aufmaß:" 14 145 90 8
    control 13677 QVXEdit32 "$L[7]$SU" 108 143 60 12 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXButton32 "Reports" 203 3 190 54 style=BS_GROUPBOX
    control 3110 QVXStatic32 "Seite Rechnungsausgangsbuch:" 210 17 132 8
    control 13641 QVXEdit32 "$W[0;9999]" 346 15 40 12 style=WS_TABSTOP|WS_BORDER
    control 3111 QVXStatic32 "Seite Wareneingangsbuch:" 210 33 132 8
    control 13642 QVXEdit32 "$W[0;9999]" 346 31 40 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXButton32 "Einstellungen für Inkassobuchungen" 203 61 190 86 style=BS_GROUPBOX
    control 3020 QVXStatic32 "Kassenkonto:" 210 75 100 8 name=itKonstKassenTitel
    control 13678 QVXEdit32 "" 314 73 60 12 style=WS_TABSTOP|WS_BORDER
    control 3021 QVXStatic32 "Kassenkonto:" 210 91 100 8 name=itKonstKassenEURTitel
    control 13699 QVXEdit32 "" 314 89 60 12 style=WS_TABSTOP|WS_BORDER
    control 3112 QVXStatic32 "Scheckkonto:" 210 107 100 8
    control 13679 QVXEdit32 "" 314 105 60 12 style=WS_TABSTOP|WS_BORDER
    control 3113 QVXStatic32 "Belegart:" 210 123 100 8
    control 13680 QVXEdit32 "" 314 121 30 12 style=WS_TABSTOP|WS_BORDER
}

layout FIRMENKONSTOPT {
    caption "Optionen"
    kind page
    number 31
    word 7731
    group 7731
    item 13588 field-own "*sABFKons"
    item 13589 field-own "*sABFKons"
    item 13686 field-own "*sABFKons"
    item 13676 field-own "*sABFKons"
    item 13645 field-own "*sABFKons"
    item 13672 field-own "*sABFKons"
    item 13607 field-own "*sABFKons"
    item 13694 field-own "*sABFKons"
}

dialog FIRMENKONSTOPT {
    style WS_CHILD
    place 0 0 400 220
    control 3000 QVXButton32 "Eingabe" 7 3 190 74 style=BS_GROUPBOX
    control 13588 QVXButton32 "&Mengenprüfung" 14 16 170 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13589 QVXButton32 "&Kundennotiz anzeigen" 14 30 170 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13686 QVXButton32 "K&reditlimit prüfen" 14 44 170 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13676 QVXButton32 "&Projektauswahl" 14 58 170 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3001 QVXButton32 "Berechnung" 203 3 190 46 style=BS_GROUPBOX
    control 13645 QVXButton32 "&Lieferanten-EK übernehmen" 210 16 170 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13672 QVXButton32 "Rabatte &intern" 210 30 170 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3002 QVXButton32 "Standardvorgang" 7 82 386 48 style=BS_GROUPBOX
    control 3100 QVXStatic32 "Auftragsbearbeitung:" 14 96 90 8
    control 13607 QVXCombo32 "" 108 94 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3101 QVXStatic32 "Bestellwesen:" 14 112 90 8
    control 13694 QVXCombo32 "" 108 110 100 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
}

layout FIRMENKONSTDRUCK {
    caption "Druckoptionen"
    kind page
    number 32
    word 7732
    group 7732
    item 13593 field-own "*sABFKons"
    item 13651 field-own "*sABFKons"
    item 13652 field-own "*sABFKons"
    item 13667 field-own "*sABFKons"
    item 13668 field-own "*sABFKons"
    item 13685 field-own "*sABFKons"
    item 13689 field-own "*sABFKons"
    item 13692 field-own "*sABFKons"
    item 13650 field-own "*sABFKons"
    item 13696 field-own "*sABFKons"
    item 13695 field-own "*sABFKons"
    item 13698 field-own "*sABFKons"
}

dialog FIRMENKONSTDRUCK {
    style WS_CHILD
    place 0 0 400 220
    control 3000 QVXButton32 "Auftragsbearbeitung" 7 3 220 130 style=BS_GROUPBOX
    control 13593 QVXButton32 "Immer &Lieferschein" 14 16 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13651 QVXButton32 "&Rechnungsanschrift im Fuß" 14 30 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13652 QVXButton32 "Lang&text drucken" 14 44 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13667 QVXButton32 "&Betrag nach Skonto" 14 58 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13668 QVXButton32 "Ü&berweisungsformular" 14 72 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13685 QVXButton32 "&Endsumme in beiden Währungen" 14 86 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13689 QVXButton32 "Langtext mit &Seitenumbruch" 14 100 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13692 QVXButton32 "&Nachlieferung drucken" 14 114 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3001 QVXButton32 "Bestellwesen" 233 3 160 84 style=BS_GROUPBOX
    control 13650 QVXButton32 "Rechnungsanschrift im &Fuß" 240 16 145 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13696 QVXButton32 "Lan&gtext drucken" 240 30 145 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13695 QVXButton32 "&Stückliste drucken" 240 44 145 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13698 QVXButton32 "Grundpreis &drucken" 240 58 145 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3100 QVXStatic32 "(nur bei inclusiv Kunden)" 252 70 133 8
}

layout FIRMENKONST2 {
    caption "Preise"
    kind page
    number 33
    word 7733
    group 7733
    item 13653 field-own "*sABFKons"
    item 13611 field-own "*sABFKons"
    item 13591 field-own "*sABFKons"
    item 13649 field-own "*sABFKons"
    item 13688 field-own "*sABFKons"
    item 13616 field-own "*sABFKons"
    item 13617 field-own "*sABFKons"
    item 13618 field-own "*sABFKons"
    item 3031 droplist b=2
    item 3032 droplist b=3
    item 3033 droplist b=4
    item 3034 droplist b=5
    item 3035 droplist b=6
    item 3036 droplist b=7
    item 13669 field-own "*sABFKons"
    item 13670 field-own "*sABFKons"
    item 13671 field-own "*sABFKons"
    item 13631 field-own "*sABFKons"
    item 13632 field-own "*sABFKons"
    item 13633 field-own "*sABFKons"
    item 13634 field-own "*sABFKons"
    item 13673 field-own "*sABFKons"
    item 3008 static b=8
}

dialog FIRMENKONST2 {
    style WS_CHILD
    place 0 0 400 220
    control 3000 QVXButton32 "Erlöskonto-Aufbau" 7 3 130 30 style=BS_GROUPBOX
    control 13653 QVXCombo32 "" 14 15 110 120 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3001 QVXButton32 "International" 143 3 250 74 style=BS_GROUPBOX
    control 3100 QVXStatic32 "Artikel-Steuerschlüssel steuerfrei:" 150 16 136 8
    control 13611 QVXCombo32 "" 290 14 96 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 13591 QVXButton32 "Steuer &ausweisen" 150 30 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3101 QVXStatic32 "Rundung der Summe:" 150 45 120 8
    control 13649 QVXCombo32 "" 274 43 60 100 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3102 QVXStatic32 "Rundung:" 150 60 120 8
    control 13688 QVXCombo32 "" 274 58 80 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3002 QVXButton32 "Preisgruppen" 7 80 386 70 style=BS_GROUPBOX
    control 3103 QVXStatic32 "Nr." 14 92 14 8
    control 3104 QVXStatic32 "Bezeichnung" 30 92 100 8
    control 3105 QVXStatic32 "St.-Art" 140 92 60 8
    control 3106 QVXStatic32 "Währung" 206 92 60 8
    control 3107 QVXStatic32 "Staffel" 330 92 50 8
    control 3110 QVXStatic32 "1" 14 104 14 8
    control 13616 QVXEdit32 "" 30 102 104 12 style=WS_TABSTOP|WS_BORDER
    control 3031 QVXCombo32 "" 140 102 60 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3034 QVXCombo32 "" 206 102 118 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 13669 QVXButton32 "" 330 104 12 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3111 QVXStatic32 "2" 14 119 14 8
    control 13617 QVXEdit32 "" 30 117 104 12 style=WS_TABSTOP|WS_BORDER
    control 3032 QVXCombo32 "" 140 117 60 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3035 QVXCombo32 "" 206 117 118 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 13670 QVXButton32 "" 330 119 12 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3112 QVXStatic32 "3" 14 134 14 8
    control 13618 QVXEdit32 "" 30 132 104 12 style=WS_TABSTOP|WS_BORDER
    control 3033 QVXCombo32 "" 140 132 60 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3036 QVXCombo32 "" 206 132 118 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 13671 QVXButton32 "" 330 134 12 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3003 QVXButton32 "Preiseinheiten" 7 153 190 34 style=BS_GROUPBOX
    control 13631 QVXEdit32 "$W[0;99999]" 14 166 40 12 style=WS_TABSTOP|WS_BORDER
    control 13632 QVXEdit32 "$W[0;99999]" 58 166 40 12 style=WS_TABSTOP|WS_BORDER
    control 13633 QVXEdit32 "$W[0;99999]" 102 166 40 12 style=WS_TABSTOP|WS_BORDER
    control 13634 QVXEdit32 "$W[0;99999]" 146 166 40 12 style=WS_TABSTOP|WS_BORDER
    control 3113 QVXStatic32 "Brutto für Kunden:" 203 160 80 8
    control 13673 QVXCombo32 "" 286 158 107 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3008 QVXStatic32 "" 203 176 190 8 name=itKonstStatistikWaehrung
}

layout FIRMENKONST4 {
    caption "Texte"
    kind page
    number 34
    word 7734
    group 7734
    item 3015 droplist b=1
    item 13569 field-own "*sABFKons"
    item 13647 field-own "*sABFKons"
    item 3019 edit b=2
    item 3018 button b=3 "&Texte entfernen"
    item 3020 edit b=4
    item 1240 button b=5 "&Artikelnummer"
    item 1241 button b=6 "Mengen&einheit"
    item 1242 button b=7 "&Restmenge"
}

dialog FIRMENKONST4 {
    style WS_CHILD
    place 0 0 400 220
    control 3000 QVXButton32 "Allgemeine Texte" 7 3 386 104 style=BS_GROUPBOX
    control 3100 QVXStatic32 "Textart:" 14 17 40 8
    control 3015 QVXCombo32 "" 58 15 90 60 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itKonstTextart
    control 3101 QVXStatic32 "Textbaustein:" 156 17 60 8
    control 13569 QVXEdit32 "" 220 15 100 12 style=WS_TABSTOP|WS_BORDER
    control 13647 QVXEdit32 "" 220 15 100 12 style=WS_TABSTOP|WS_BORDER
    control 3019 QVXMlEdit32 "" 14 32 372 52 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itKonstText
    control 3018 QVXButton32 "&Texte entfernen" 14 88 80 14 style=WS_TABSTOP name=itKonstTexteEntfernen
    control 3001 QVXButton32 "Nachlieferungstext" 7 110 386 104 style=BS_GROUPBOX
    control 3020 QVXMlEdit32 "" 14 122 372 52 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itKonstNachLiefText
    control 3102 QVXStatic32 "Variablen für den Nachlieferungstext" 14 180 200 8
    control 1240 QVXButton32 "&Artikelnummer" 14 192 100 14 style=WS_TABSTOP
    control 1241 QVXButton32 "Mengen&einheit" 118 192 100 14 style=WS_TABSTOP
    control 1242 QVXButton32 "&Restmenge" 222 192 100 14 style=WS_TABSTOP
}

layout FIRMENKONST3 {
    caption "Kalkulation"
    kind page
    number 35
    word 7735
    group 7735
    item 13622 field-own "*sABFKons"
    item 13623 field-own "*sABFKons"
    item 13624 field-own "*sABFKons"
    item 13577 field-own "*sABFKons"
    item 3014 button b=1 "&Preisgruppen..."
    item 13571 field-own "*sABFKons"
    item 13572 field-own "*sABFKons"
    item 13573 field-own "*sABFKons"
    item 13574 field-own "*sABFKons"
    item 13575 field-own "*sABFKons"
    item 13674 field-own "*sABFKons"
    item 13675 field-own "*sABFKons"
    item 13626 field-own "*sABFKons"
    item 13627 field-own "*sABFKons"
    item 13628 field-own "*sABFKons"
    item 13629 field-own "*sABFKons"
    item 13630 field-own "*sABFKons"
    item 13656 field-own "*sABFKons"
    item 13657 field-own "*sABFKons"
    item 13658 field-own "*sABFKons"
    item 13659 field-own "*sABFKons"
    item 3030 static b=2
}

dialog FIRMENKONST3 {
    style WS_CHILD
    place 0 0 400 220
    control 3000 QVXButton32 "Arbeitszeitgruppen" 7 3 190 86 style=BS_GROUPBOX
    control 3100 QVXStatic32 "1" 14 17 10 8
    control 13622 QVXEdit32 "" 28 15 90 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "2" 14 32 10 8
    control 13623 QVXEdit32 "" 28 30 90 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "3" 14 47 10 8
    control 13624 QVXEdit32 "" 28 45 90 12 style=WS_TABSTOP|WS_BORDER
    control 3030 QVXStatic32 "Mittellohn pro min:" 14 64 112 8 name=itKonstLohnTitel
    control 13577 QVXEdit32 "" 128 62 60 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXButton32 "&Preisgruppen..." 122 14 70 14 style=WS_TABSTOP
    control 3001 QVXButton32 "Einheitspreis-Rundung" 203 3 190 62 style=BS_GROUPBOX
    control 3103 QVXStatic32 "bis" 210 17 20 8
    control 13571 QVXEdit32 "" 232 15 60 12 style=WS_TABSTOP|WS_BORDER
    control 3104 QVXStatic32 "auf" 298 17 20 8
    control 13572 QVXEdit32 "" 320 15 60 12 style=WS_TABSTOP|WS_BORDER
    control 3105 QVXStatic32 "bis" 210 32 20 8
    control 13573 QVXEdit32 "" 232 30 60 12 style=WS_TABSTOP|WS_BORDER
    control 3106 QVXStatic32 "auf" 298 32 20 8
    control 13574 QVXEdit32 "" 320 30 60 12 style=WS_TABSTOP|WS_BORDER
    control 3107 QVXStatic32 "darüber" 210 47 40 8
    control 3108 QVXStatic32 "auf" 298 47 20 8
    control 13575 QVXEdit32 "" 320 45 60 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXButton32 "Preiskalkulation" 203 68 190 44 style=BS_GROUPBOX
    control 3109 QVXStatic32 "Standardlieferant:" 210 82 70 8
    control 13674 QVXEdit32 "" 284 80 60 12 style=WS_TABSTOP|WS_BORDER
    control 13675 QVXButton32 "&Lieferantenrabatt" 210 97 170 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 13626 QVXButton32 "mit &NE-Metallen" 7 96 190 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3003 QVXButton32 "Bezeichnung NE-Metalle" 7 112 386 84 style=BS_GROUPBOX name=itKonstNERahmen
    control 3110 QVXStatic32 "NE-Kurs-Basis [kg]" 150 124 80 8 name=itKonstNEBasisTitel
    control 3111 QVXStatic32 "NE 1" 14 138 30 8 name=itKonstNE1
    control 13627 QVXEdit32 "" 48 136 96 12 style=WS_TABSTOP|WS_BORDER
    control 13656 QVXEdit32 "$W[0;99999]" 150 136 60 12 style=WS_TABSTOP|WS_BORDER
    control 3112 QVXStatic32 "NE 2" 14 153 30 8 name=itKonstNE2
    control 13628 QVXEdit32 "" 48 151 96 12 style=WS_TABSTOP|WS_BORDER
    control 13657 QVXEdit32 "$W[0;99999]" 150 151 60 12 style=WS_TABSTOP|WS_BORDER
    control 3113 QVXStatic32 "NE 3" 14 168 30 8 name=itKonstNE3
    control 13629 QVXEdit32 "" 48 166 96 12 style=WS_TABSTOP|WS_BORDER
    control 13658 QVXEdit32 "$W[0;99999]" 150 166 60 12 style=WS_TABSTOP|WS_BORDER
    control 3114 QVXStatic32 "NE 4" 14 183 30 8 name=itKonstNE4
    control 13630 QVXEdit32 "" 48 181 96 12 style=WS_TABSTOP|WS_BORDER
    control 13659 QVXEdit32 "$W[0;99999]" 150 181 60 12 style=WS_TABSTOP|WS_BORDER
}
