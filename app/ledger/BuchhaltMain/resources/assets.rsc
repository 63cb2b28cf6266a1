# The fixed-asset register.

browse BRANL2 {
    title "die;Anlage;Anlagen"
    table "*sAnlagen" key=9472
    columns 9472 9482 9486 9487 9489 9483
}

# Refusals of the movements of an asset.
strings {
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
