# The new-asset wizard: its pages, the tables of earlier movements and past
# depreciation of an asset taken over, the result list and its texts.

strings {
  13767 "(darf das Dreifache des linearen Satzes oder %d Prozent nicht überschreiten) ..." name=sDegressivHinweis
  13768 "(ab %d)" name=sAbSchwelle
  13791 "Wenn eine Anlage ohne Wechsel degressiv abgeschrieben wird, bleibt immer ein Restwert.\nEs ist nicht sinnvoll diese Option auszuschalten!" name=sWechselSinnvoll
  13793 "Die Absetzung beginnt im Jahr der Anschaffung oder Herstellung, bei monatlicher Abschreibung im Monat der Anschaffung." name=sAbsetzungNeu
  13795 "Die Absetzung eines bereits angeschafften Anlagegutes beginnt am Anfang des aktuellen Buchungsjahres." name=sAbsetzungAlt
  13796 "Anschaffung am" name=sAnschaffungAm
  13797 "Wie hoch sind die Anschaffungskosten (Nettobetrag bei Einkauf) in [%s]?" name=sKostenNeu
  13798 "Wie hoch waren die Anschaffungs- kosten (Nettobetrag bei Einkauf) in [%s]? " name=sKostenAlt
  13799 "Wie hoch ist der Restzeitwert in [%s]?" name=sRestzeitwert
  13800 "Nutzungsdauer in Jahren" name=sNutzungsdauerNeu
  13801 "Gesamtnutzungsdauer in Jahren" name=sNutzungsdauerAlt
  13802 "$cWenn Sie historische AfA-Werte eingeben, muß$cdie Summe der AfA-Werte$cgleich$cder Differenz aus Anschaffungskosten und Zeitwert$fsein." name=sAfASummeFalsch
  13806 " " name=sLeer
  13807 "(nicht abnutzbar)" name=sNichtAbnutzbar
  13826 "Bei einem geringwertigen Wirtschaftsgut muß die Nutzungsdauer 1 Jahr betragen!" name=sGwGEinJahr
  13827 "Bei einem geringwertigen Wirtschaftsgut müssen die Anlagekosten kleiner sein\nals das Limit in den AnBu-Konstanten!\nSind die Kosten größer, müssen Sie zuerst den GwG-Eintrag zurücknehmen !" name=sGwGLimit
  13841 "Das Anschaffungsdatum muß nach der letzten abgeschlossenen Periode liegen" name=sDatumVorOffen
  13842 "Sie können nur Anlagen definieren,\nderen Anschaffungsdatum in einem existieren Buchungsjahr liegt!\nBitte legen Sie erst das Buchungsjahr %d an!" name=sJahrAnlegen
  13843 "Sie haben eine bereits verwendete Anlagennummer eingegeben. \n Sie wird nun automatisch auf die nächste freie Nummer gesetzt." name=sNummerVergeben
  13844 "Fehler beim Speichern der Anlage.\nbitte prüfen Sie Ihre Angaben!" name=sSpeichernFehler
  13845 "Anlageerfassungsassistent" name=sWizardTitel
}

dictionary part=1 {
    # One row of the table of past depreciation.
    record 5020 173 {
        field tAuswJahr long mask="$L[6]$F%" caption="Jahr"
        field tAuswAfAGes currency mask="$FC$SR$FZ$" caption="AfA-Betrag"
    }
    # One row of the table of earlier movements.
    composite 6050 {
        section *sAnlHist from="../../../system/KtrWin/resources/dict_assets.rsc" {
            field sHistDatum
            field sHistVorgang
            field sHistWert
            field sHistMenge
        }
    }
}

layout ANWIZARDSTART {
    caption "Erfassung von Anlagegütern"
    kind page
    number 74
    word 13845
    group 13845
    item 3006 radio b=1 "&Neu erworbenes Wirtschaftsgut erfassen"
    item 3007 radio b=2 "&bereits bestehendes Wirtschaftsgut übernehmen"
}

dialog ANWIZARDSTART {
    style WS_CHILD
    place 0 0 300 170
    control 3001 QVXStatic32 "Dieser Assistent führt Sie durch die Erfassung eines Anlagegutes. Wählen Sie, ob Sie ein neu erworbenes Wirtschaftsgut erfassen oder ein bereits vorhandenes mit seiner Historie übernehmen möchten." 7 7 286 40
    control 3006 QVXButton32 "&Neu erworbenes Wirtschaftsgut erfassen" 14 56 260 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itWizNeu
    control 3007 QVXButton32 "&bereits bestehendes Wirtschaftsgut übernehmen" 14 72 260 10 style=BS_AUTORADIOBUTTON name=itWizAlt
}

layout ANWIZARD {
    caption "Allgemeine Angaben"
    kind page
    number 74
    word 13846
    group 13846
    item 9472 field-own "*sAnlagen"
    item 9475 field-own "*sAnlagen"
    item 9476 field-own "*sAnlagen"
    item 9481 field-own "*sAnlagen"
    item 9482 field-own "*sAnlagen"
    item 9477 field-own "*sAnlagen"
}

dialog ANWIZARD {
    style WS_CHILD
    place 0 0 300 170
    control 3010 QVXStatic32 "Anlagennummer:" 7 9 90 8
    control 9472 QVXEdit32 "" 100 7 50 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Bezeichnung:" 7 25 90 8
    control 9475 QVXEdit32 "" 100 23 190 12 style=WS_TABSTOP|WS_BORDER
    control 9476 QVXEdit32 "" 100 37 190 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Standort:" 7 55 90 8
    control 9481 QVXEdit32 "" 100 53 190 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Kurzbezeichnung:" 7 71 90 8
    control 9482 QVXEdit32 "" 100 69 190 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "Gegenkonto:" 7 91 90 8 name=itWizGegenkontoTitel
    control 9477 QVXEdit32 "" 100 89 60 12 style=WS_TABSTOP|WS_BORDER
    control 3000 QVXStatic32 "" 165 91 125 8 name=itWizKontoName
    control 3002 QVXStatic32 "Geben Sie den Lieferanten (oder ein Sachkonto) an, wenn der Einkauf gebucht werden soll; ohne Gegenkonto wird nichts gebucht." 7 108 286 24 name=itWizGegenkontoText
    control 3003 QVXStatic32 "Bei der Übernahme eines bestehenden Anlagegutes wird kein Einkauf gebucht." 7 136 286 24 name=itWizUebernahmeText
}

layout ANWIZARD1 {
    caption "Auswahl der Anlageart"
    kind page
    number 74
    word 13847
    group 13847
    item 9473 field-own "*sAnlagen"
    item 9498 field-own "*sAnlagen"
}

dialog ANWIZARD1 {
    style WS_CHILD
    place 0 0 300 170
    control 3010 QVXStatic32 "Bewegliche Anlagegüter können degressiv abgeschrieben werden; nicht abnutzbare Anlagegüter (etwa Grundstücke) werden nicht abgeschrieben." 7 7 286 24
    control 9473 QVXButton32 "bewegliches Anlagegut" 14 40 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 9498 QVXButton32 "nicht abnutzbares Anlagegut" 14 56 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
}

layout ANWIZARD1B {
    caption "Geringwertiges Wirtschaftsgut"
    kind page
    number 74
    word 13848
    group 13848
    item 9490 field-own "*sAnlagen"
    item 9491 field-own "*sAnlagen"
}

dialog ANWIZARD1B {
    style WS_CHILD
    place 0 0 300 170
    control 3012 QVXStatic32 "Geringwertige Wirtschaftsgüter werden im Jahr der Anschaffung voll abgeschrieben." 7 4 286 20 name=itWizGwGText1
    control 3013 QVXStatic32 "Ist das Anlagegut ein geringwertiges Wirtschaftsgut?" 7 26 286 10 name=itWizGwGText2
    control 9490 QVXButton32 "GwG" 14 38 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3016 QVXStatic32 "Die Kosten dürfen das Limit der Anlagen-Konstanten nicht übersteigen." 7 50 286 10 name=itWizGwGText3
    control 3017 QVXStatic32 "" 7 60 286 10 name=itWizGwGText4
    control 3014 QVXStatic32 "Nach der Vereinfachungsregel wird im Jahr der Anschaffung bei Anschaffung im ersten Halbjahr die volle, sonst die halbe Jahres-AfA angesetzt." 7 76 286 30 name=itWizVereinfText1
    control 3015 QVXStatic32 "Soll die Vereinfachungsregel angewendet werden?" 7 108 286 10 name=itWizVereinfText2
    control 9491 QVXButton32 "Vereinfachungsregel" 14 120 140 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3018 QVXStatic32 "" 7 134 286 10 name=itWizVereinfText3
    control 3019 QVXStatic32 "" 7 146 286 10 name=itWizVereinfText4
}

layout ANWIZARD1A {
    caption "Auswahl aus AfA-Tabelle"
    kind page
    number 74
    word 13855
    group 13855
    item 3022 treeview b=1
}

dialog ANWIZARD1A {
    style WS_CHILD
    place 0 0 300 170
    control 3020 QVXStatic32 "Wählen Sie die Art des Anlagegutes aus der AfA-Tabelle; ihre Nutzungsdauer und Anlagengruppe werden übernommen." 7 4 286 16
    control 3022 QVXTreeView32 "$SG" 7 22 286 142 style=WS_TABSTOP|WS_BORDER|0x27 name=itWizAfABaum
}

layout ANWIZARD0A {
    caption "Angaben zum Anlagegut"
    kind page
    number 74
    word 13849
    group 13849
    item 9486 field-own "*sAnlagen"
    item 9487 field-own "*sAnlagen"
    item 9531 field-own "*sAnlagen"
    item 9489 field-own "*sAnlagen"
    item 9483 field-own "*sAnlagen"
}

dialog ANWIZARD0A {
    style WS_CHILD
    place 0 0 300 170
    control 3040 QVXStatic32 "Anschaffung am" 7 9 190 8 name=itWizDatumTitel
    control 9486 QVXEdit32 "" 200 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3041 QVXStatic32 "" 7 25 190 16 name=itWizKostenTitel
    control 9487 QVXEdit32 "" 200 23 70 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "" 200 37 70 8 name=itWizSchwelle
    control 3042 QVXStatic32 "" 7 49 190 8 name=itWizRestTitel
    control 9531 QVXEdit32 "" 200 47 70 12 style=WS_TABSTOP|WS_BORDER
    control 3043 QVXStatic32 "" 7 65 190 8 name=itWizDauerTitel
    control 9489 QVXEdit32 "" 200 63 40 12 style=WS_TABSTOP|WS_BORDER
    control 3044 QVXStatic32 "Anlagengruppe:" 7 81 190 8
    control 9483 QVXEdit32 "" 200 79 40 12 style=WS_TABSTOP|WS_BORDER
    control 3008 QVXStatic32 "" 200 93 95 8 name=itWizGruppeName
    control 3003 QVXStatic32 "" 7 110 286 40 name=itWizAbsetzung
}

layout ANWIZARD2 {
    caption "Auswahl der Abschreibungsart"
    kind page
    number 74
    word 13850
    group 13850
    item 3030 radio b=1 "linear"
    item 3031 radio b=2 "degressiv"
    item 9493 field-own "*sAnlagen"
    item 9494 field-own "*sAnlagen"
}

dialog ANWIZARD2 {
    style WS_CHILD
    place 0 0 300 170
    control 3030 QVXButton32 "linear" 14 10 120 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itWizLinear
    control 3031 QVXButton32 "degressiv" 14 26 120 10 style=BS_AUTORADIOBUTTON name=itWizDegressiv
    control 3032 QVXStatic32 "Prozentsatz:" 28 44 80 8
    control 9493 QVXEdit32 "" 110 42 50 12 style=WS_TABSTOP|WS_BORDER
    control 9494 QVXButton32 "Wechsel degressiv/linear" 28 60 160 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3036 QVXStatic32 "" 28 76 265 24 name=itWizDegressivHinweis
}

layout ANWIZARD3 {
    caption "Angaben für Buchung"
    kind page
    number 74
    word 13851
    group 13851
    item 9479 field-own "*sAnlagen"
    item 9478 field-own "*sAnlagen"
    item 9480 field-own "*sAnlagen"
    item 9488 droplist b=1
    item 9107 field-own "*sAnlHist"
}

dialog ANWIZARD3 {
    style WS_CHILD
    place 0 0 300 170
    control 3010 QVXStatic32 "Buchungsperiode:" 7 9 90 8
    control 9479 QVXEdit32 "" 100 7 60 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "Belegnummer:" 7 25 90 8
    control 9478 QVXEdit32 "" 100 23 100 12 style=WS_TABSTOP|WS_BORDER
    control 3012 QVXStatic32 "Buchungstext:" 7 41 90 8
    control 9480 QVXEdit32 "" 100 39 190 12 style=WS_TABSTOP|WS_BORDER
    control 3013 QVXStatic32 "Vorsteuer:" 7 57 90 8
    control 9488 QVXCombo32 "" 100 55 150 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST name=itWizVSt
    control 3014 QVXStatic32 "Steuer:" 7 73 90 8
    control 9107 QVXEdit32 "" 100 71 70 12 style=WS_TABSTOP|WS_BORDER
}

layout ANWIZARD3A {
    caption "Erfassung von Altdaten"
    kind page
    number 74
    word 13852
    group 13852
    item 9089 grid-composite "#6050"
    item 3041 button b=1 "Neue Zeile"
    item 3042 button b=2 "Zeile Löschen"
}

dialog ANWIZARD3A {
    style WS_CHILD
    place 0 0 300 170
    control 3010 QVXStatic32 "Erfassen Sie die Bewegungen zwischen der Anschaffung und der Übernahme." 7 4 286 8
    control 9089 QVXTable32 "$W[70'Datum'|80'Typ'|80'Betrag'|50'Menge']" 7 16 286 122 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itWizHistorie
    control 3041 QVXButton32 "Neue Zeile" 7 146 70 14 style=WS_TABSTOP name=itWizNeueZeile
    control 3042 QVXButton32 "Zeile Löschen" 82 146 70 14 style=WS_TABSTOP name=itWizZeileLoeschen
}

layout ANWIZARD3B {
    caption "Erfassung von Altdaten"
    kind page
    number 74
    word 13853
    group 13853
    item 22144 grid-own "#5020"
}

dialog ANWIZARD3B {
    style WS_CHILD
    place 0 0 300 170
    control 3010 QVXStatic32 "Erfassen Sie die AfA der Jahre vor der Übernahme (oder keine)." 7 4 286 8
    control 22144 QVXTable32 "$W[60'Jahr'|100'AfA-Betrag']" 7 16 200 140 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL name=itWizAfA
}

layout ANWIZARD4 {
    caption "Ermittelte Abschreibung"
    kind page
    number 74
    word 13854
    group 13854
    item 3049 listview b=1
}

dialog ANWIZARD4 {
    style WS_CHILD
    place 0 0 330 170
    control 3049 QVXListView32 "" 7 7 316 156 style=WS_TABSTOP|WS_BORDER name=itWizErgebnis
}
