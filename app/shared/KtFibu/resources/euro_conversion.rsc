# The euro conversion of the ledger into a new company, and of the fixed
# assets in both variants.

strings {
  6525 "Fehler beim Öffnen der Sachkontentabelle.\nKonvertierung wird abgebrochen." name=sEuroSachKtoFehler
  6526 "Sachkonto '%s' nicht vorhanden oder kein Sammelkonto" name=sEuroSachKtoFehlt
  7188 "Kreiere neues Buchungsjahr..." name=sEuroStNeuesJahr
  7189 "Konvertiere Zavi-Konstanten...." name=sEuroStKonstanten
  7190 "Initialisiere temporäre Tabellen ..." name=sEuroStTabellen
  7191 "Lösche Saldenliste vor Buchungsjahr %d" name=sEuroStSaldenLoeschen
  7192 "Konvertiere Saldenliste ..." name=sEuroStSalden
  7193 "Trage Salden vor ..." name=sEuroStVortraege
  7194 "Bearbeite OP-Daten ..." name=sEuroStOps
  7195 "EURO-SV" name=sEuroSVBeleg
  7196 "EURO-SV %s" name=sEuroSVText
  7197 "Der EURO-Saldovortrag des Kontos %s konnte nicht gebucht werden.\nKonvertierung wird abgebrochen." name=sEuroSVFehler
  7160 "Konvertiere Anlagenliste ..." name=sEuroStAnlagen
  7161 "Konvertiere Anlagenhistory ..." name=sEuroStAnlHist
  7162 "Konvertiere Anlagenauswertungsliste ..." name=sEuroStAnlAusw
  7198 "Das Personenkonto %s ist nicht vorhanden.\nKonvertierung wird abgebrochen." name=sEuroPersKtoFehlt
}
