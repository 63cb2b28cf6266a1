# Texts of the participant context, the periods and the company files.

strings {
  9316 "Mandant anlegen" name=sMandantAnlegen
  9323 "Mandant auswählen" name=sMandantAuswaehlen
  9324 "Mandanten (*.ktr)|*.ktr|" name=sMandantFilter
  9325 "Die Datei$c%s$c$fist nicht vorhanden oder enthält keine Mandantendaten$s" name=sMandantFehlt
  9328 "Die Mandantendatei ist beschädigt oder enthält keine Mandantendaten." name=sMandantBeschaedigt
  9334 "Der gewählte Teilnehmer ist bereits aktiv.\nWollen Sie diesen Teilnehmer trotzdem benutzen?" name=sTlnAktiv
  9335 "beispiel.ktr" name=sBeispielDatei
  9336 "Abschluß" name=sAbschlussPeriode
  9362 "Neuer Mandant" name=sNeuerMandant
  9382 "Der Beispielmandant darf nicht als\nnormaler Mandant geladen werden!" name=sBeispielNichtLaden
  9392 "Das Programm ist nicht ordnungsgemäß installiert.$cBitte installieren Sie das Programm neu." name=sNichtInstalliert
  9397 "Pauschal 1" name=sPreisGrp1
  9398 "Pauschal 2"
  9399 "Pauschal 3"
  9400 "Zeit 1" name=sZeitGrp1
  9401 "Zeit 2"
  9402 "Zeit 3"
  9403 "NE 1" name=sNEMaterial1
  9404 "NE 2"
  9405 "NE 3"
  9406 "NE 4"
  9551 "Sollen die Bilder zu Ihrem Mandanten wirklich gelöscht werden?" name=sBilderLoeschen
}
