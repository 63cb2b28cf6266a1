# The fixed-asset register.

browse BRANL2 {
    title "die;Anlage;Anlagen"
    table "*sAnlagen" key=9472
    columns 9472 9482 9486 9487 9489 9483
}

# Refusals of the master data and of the movements of an asset.
strings {
  13704 "Die angegebene Anlagegruppe kann nicht gefunden werden!" name=sGruppeFehlt
  13705 "Die Anlageneingabe ist fehlerhaft:\nDas Anschaffungsdatum kann nicht mehr berücksichtigt werden." name=sAnschaffungZuAlt
  13707 "Die Anlageneingabe ist fehlerhaft:\nDas Feld\n '%s' \nist aktiviert." name=sGwGAktiviert
  13708 "Die Anlageneingabe ist fehlerhaft:\nDie Anschaffungskosten sind zu gering für die Aufnahme." name=sKostenZuGering
  13723 "Die Anlageneingabe ist unzulässig:\nDer Wert in Feld\n '%s' \nist zu hoch." name=sSatzZuHoch
  13820 "Anlagengüter mit höheren Kosten als GwG´s müssen mindestens 2 Jahre Laufzeit haben." name=sMindestensZweiJahre
  13709 "Die Eingabe ist unvollständig:\nDas Feld\n '%s' \ndarf nicht leer sein." name=sFeldLeer
  13710 "Falsches Datum: Datum liegt vor dem Anschaffungsdatum." name=sDatumVorAnschaffung
  13718 "Die Anlagenbewegung in Zeile %d wurde bereits in einer anderen Zeile erfaßt." name=sBewegungDoppelt
  13719 "Die Nutzungsdauer stimmt bereits." name=sNutzungsdauerStimmt
  13720 "Anlagekonto stimmt bereits." name=sAnlagekontoStimmt
  13721 "Zeile %d: Der Typ der Anlagenbewegung ist nicht zulässig\nfür die Abschreibungsart dieses Anlagegegenstands." name=sTypNichtZulaessig
  13722 "Zeile %d: Das Datum der Anlagenhistorie ist hier nicht zulässig." name=sDatumNichtZulaessig
  13746 "Der zur Anlage passende SonderAfA-Typ wurde nicht gefunden." name=sSonderTypFehlt
  13788 "SonderAfA wird für Österreich nicht unterstützt." name=sSonderAfAOesterreich
  13809 "Diesen Bewegungsvorgang können Sie nicht im Jahr der Anschaffung angeben." name=sNichtImAnschaffungsjahr
  13810 "Der Bewegungsvorgang 'Übernahme' ist bei diesem neu erworbenen Wirtschaftsgut nicht sinnvoll." name=sUebernahmeNichtSinnvoll
  13860 "Zeile %d: Unter 'Zugang war am' steht kein Zugang dieser Anlage bis zum Datum der Zeile." name=sZugangUnbekannt
}

# Refusals of the rates of a special-depreciation type.
strings {
  13773 "Eintrag für das Jahr %d kann nicht mehr berücksichtigt werden,\nda es als Buchungsjahr bereits abgeschlossen ist!" name=sJahrAbgeschlossen
  13774 "Bitte geben Sie das Anschaffungsjahr ein,\nfür das die Sonder-AfA gelten soll." name=sAnschaffungsjahrFehlt
  13775 "Das Anschaffungsjahr %d befindet sich nicht mehr\nim angegebenen Gültigkeitsbereich!" name=sJahrAusserhalbGueltigkeit
  13776 "Sie dürfen maximal %s%% auf die Jahre verteilen.\nIm Anschaffungsjahr %d haben sie diese Grenze überschritten!" name=sSatzUeberschritten
  13778 "Der angegebene Begünstigungszeitraum wird in der Aufteilung\nfür das Anschaffungsjahr %d überschritten!" name=sZeitraumUeberschritten
  13831 "Bitte beachten Sie, daß im Anschaffungsjahr %d Prozentwerte eingetragen werden müssen." name=sProzentwerteFehlen
}

# ------------------------------------------------ special-depreciation types

strings {
  13738 "Der Gültigkeitszeitraum stimmt nicht." name=sGueltigkeitFalsch
  13760 "Bitte geben Sie die Jahreszahlen des Gültigkeitsbereiches 4-stellig ein!" name=sJahreVierstellig
  13779 "Sie haben die Grundlagen der SAfA-Berechnung verändert.\nSoll die Aufteilung neu vorgeschlagen werden?" name=sNeuVorschlagen
}

browse BRSAFA {
    title "die;SAfA-Tabelle;SAfA-Tabellen"
    table "*SAfATab" key=9600
    columns 9600 9601
}

dictionary part=1 {
    # One row of the rates grid: the acquisition year and its ten rates.
    composite 6044 {
        section *SJAfA from="../../../system/KtrWin/resources/dict_assets.rsc" {
            field SJAfAJahr
            field SAfAPJ1
            field SAfAPJ2
            field SAfAPJ3
            field SAfAPJ4
            field SAfAPJ5
            field SAfAPJ6
            field SAfAPJ7
            field SAfAPJ8
            field SAfAPJ9
            field SAfAPJ10
        }
    }
}

# A type's basic values and its rates per acquisition year.
layout SAFADLG {
    caption "SonderAfA"
    kind page
    number 120
    word 6041
    group 6041
    item 9601 field-own "*SAfATab"
    item 9602 field-own "*SAfATab"
    item 9603 field-own "*SAfATab"
    item 9604 field-own "*SAfATab"
    item 9605 field-own "*SAfATab"
    item 9728 grid-composite "#6044"
}

dialog SAFADLG {
    style WS_CHILD
    place 0 0 372 262
    control 3000 QVXButton32 "Allg. Angaben zur Sonder-AfA" 7 4 358 110 style=BS_GROUPBOX
    control 3010 QVXStatic32 "Bezeichnung:" 14 18 104 8
    control 9601 QVXEdit32 "" 120 16 160 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXStatic32 "max. Satz:" 14 34 104 8
    control 9602 QVXEdit32 "" 120 32 50 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "Prozent" 176 34 50 8
    control 3012 QVXStatic32 "Begünstigungszeitraum:" 14 50 104 8
    control 9603 QVXEdit32 "" 120 48 50 12 style=WS_TABSTOP|WS_BORDER
    control 3005 QVXStatic32 "Jahr(e)" 176 50 50 8
    control 3013 QVXStatic32 "Gültigkeit von Jahr:" 14 66 104 8
    control 9604 QVXEdit32 "" 120 64 50 12 style=WS_TABSTOP|WS_BORDER
    control 3014 QVXStatic32 "bis Jahr:" 176 66 40 8
    control 9605 QVXEdit32 "" 218 64 50 12 style=WS_TABSTOP|WS_BORDER
    control 3002 QVXStatic32 "Der Gültigkeitsbereich gibt den zeitlichen Rahmen der gesetzlichen Bestimmungen an. Der gesetzliche Maximalsatz darf auf den Begünstigungszeitraum aufgeteilt werden." \
        14 84 344 24
    control 3001 QVXButton32 "Aufteilung der Sonder-AfA" 7 118 358 138 style=BS_GROUPBOX
    control 3003 QVXStatic32 "Hier können Sie den oben angegebenen SAfA-Satz auf den Begünstigungszeitraum aufteilen. Für eine Anlage werden immer die Sätze des entsprechenden Anschaffungsjahres benutzt." \
        14 130 344 28
    control 9728 QVXTable32 "$W[92'Anschaffungsj.'|56'Jahr 1'|56'Jahr 2'|56'Jahr 3'|56'Jahr 4'|56'Jahr 5'|56'Jahr 6'|56'Jahr 7'|56'Jahr 8'|56'Jahr 9'|60'Jahr 10']" \
        14 160 344 90 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL name=itSAfARaten
}
