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
