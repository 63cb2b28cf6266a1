# Person accounts: the kinds' title words and the numbering and deletion
# messages.

strings {
  9618 "Das Konto kann nicht angelegt werden!" name=sPersKtoKeineNummer
  9623 "Das Personenkonto %s kann nicht gelöscht werden,\nda für das Konto Umsätze vorhanden sind." name=sPersKtoHatUmsaetze
  9740 "Die Felder für 'Name1' und 'Ort' müssen ausgefüllt und abgespeichert sein!" name=sPersKtoNameOrtFehlt
  9653 "Lieferant " name=sPersKtoTitelLieferant
  9654 "Kunde " name=sPersKtoTitelKunde
  9655 "Mitarbeiter " name=sPersKtoTitelMitarbeiter
  9656 "Adresse " name=sPersKtoTitelAdresse
  9901 "Fehler bei der EK-Preisumrechnung für Lieferant %s!\nDie Währung des Lieferanten konnte nicht geändert werden." name=sPersKtoEkUmrechnungFehler
  9905 "Die Währung des Lieferanten %s wird geändert.\nDie EK-Preise seiner Artikel werden dazu in die neue Währung umgerechnet.\nFortfahren?" name=sPersKtoEkUmrechnen
}
