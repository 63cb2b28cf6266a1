# Final invoices of a project: the project and invoice date of the run, the
# dialogs "SchlRgProj" and "GenSchlussRg", the progress texts and messages.

dictionary part=2 {
    # The one row of the dialog "SchlRgProj".
    record 5008 223 {
        field GenSchRgPrj text[7] mask="$L[6]$SU$FL$L[6]$SB" caption="Projekt"
        field GenSchRgDatum date mask="$FD$SS" caption="Rg.-Datum"
    }
}

strings {
  16707 "%s / %d.%02d.%04d" name=sSchlRgKopfText
  16739 "Lieferadresse:" name=sSchlRgLieferadresse
  16771 "Achtung!\nDer Vorgang %s hat einen abweichenden\nEndrabatt von %s%%.\nEventuell ist eine manuelle Nachbearbeitung nötig." name=sSchlRgAbweichenderRabatt
  16782 "Fehler beim Einfügen der Lieferschein-Nummer" name=sSchlRgKopfFehler
  16783 "$cDatenbankfehler$c%s" name=sSchlRgDatenbankfehler
  16824 "Für diese Aktion haben Sie keine Berechtigung!" name=sSchlRgKeinRecht
  16825 "Es kann keine Schlußrechnung erstellt werden,\n da die Rechnung %s vom %d.%02d.%d\nnoch nicht gebucht wurde." name=sSchlRgRechnungUngebucht
  16826 "Suche Dokumente für Projekt %s - Kunde %s" name=sSchlRgSuche
  16827 "Erstelle Schlußrechnung für %s" name=sSchlRgErstelle
  16828 "Erstelle Schlußrechnung für %s: Prüfe %s" name=sSchlRgPruefe
  16829 "Erstelle Schlußrechnung für %s: Position %d" name=sSchlRgPosition
  16830 "Es wurden %d Schlußrechnung(en) bearbeitet." name=sSchlRgFertig
  16831 "Es wurden %d Schlußrechnung(en) bearbeitet;\n%d Rechnung(en) konnten nicht gebucht werden." name=sSchlRgTeilweise
  16832 "Es wurden keine abzurechnenden Positionen$cim Auswahlbereich gefunden." name=sSchlRgNichtsGefunden
  16833 "Beim Erstellen der Schlußrechnungen sind %d Fehler aufgetreten." name=sSchlRgFehler
  16834 "Die Erzeugung wurde abgebrochen, da das\nDokument %s eine andere Währung besitzt." name=sSchlRgAndereWaehrung
  16835 "Schlußrechnungen erstellen" name=sSchlRgTitel
  16836 "Berechne Buchungszeilen der Schlußrechnung für %s" name=sSchlRgBuchungszeilen
  16837 "Die Schlußrechnung %s wurde nicht gedruckt\nund muß von Hand nachbearbeitet werden." name=sSchlRgNichtGedruckt
  16838 "Die Schlußrechnung für %s konnte nicht erstellt werden." name=sSchlRgNichtErstellt
  16839 "Drucke Schlußrechnung %s..." name=sSchlRgDrucke
  16840 "Dieses Projekt ist bereits fertiggesetzt." name=sSchlRgProjektFertig
  16841 "Es ist ein Fehler aufgetreten." name=sSchlRgAllgemeinerFehler
  16842 "%s vom %s" name=sSchlRgAbschlag
}

layout SCHLRGPROJ {
    caption "Schlußrechnung für Projekt"
    kind dialog
    number 2950
    word 2950
    group 2950
    item 28544 grid-own "#5008"
    item 1 button b=1 "Ok"
    item 3002 button b=2 "&Speichern"
    item 2 button b=3 "Abbrechen"
}

dialog SCHLRGPROJ {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 80
    caption "Schlußrechnung für Projekt"
    font "MS Sans Serif" 8
    control 28544 QVXTable32 "$W[80'Projekt'|80'Rg.-Datum']" 7 7 206 34 style=WS_TABSTOP|WS_BORDER
    control 1 QVXButton32 "Ok" 7 58 64 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3002 QVXButton32 "&Speichern" 78 58 64 14 style=WS_TABSTOP name=itSchlRgSpeichern
    control 2 QVXButton32 "Abbrechen" 149 58 64 14 style=WS_TABSTOP
}

layout GENSCHLUSSRG {
    caption "Schlußrechnung erzeugen"
    kind dialog
    number 2951
    word 2951
    group 2951
    item 3000 static b=0
    item 3001 static b=1
    item 3005 radio b=2 "&Gelieferte Mengen berechnen"
    item 3006 static b=3
    item 3007 radio b=4 "&Auftragsmengen berechnen"
    item 3008 static b=5
    item 1 button b=6 "Ok"
    item 2 button b=7 "Abbrechen"
}

dialog GENSCHLUSSRG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 300 150
    caption "Schlußrechnung erzeugen"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "Sie wollen eine Schlußrechnung erstellen, obwohl ein zum Projekt gehörender Auftrag noch nicht komplett geliefert wurde." 7 7 286 18
    control 3001 QVXStatic32 "Wie soll mit den Restmengen verfahren werden ?" 7 30 286 10
    control 3005 QVXButton32 "&Gelieferte Mengen berechnen" 7 46 200 10 style=WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON name=itSchlRgGeliefert
    control 3006 QVXStatic32 "Die Schlußrechnung enthält nur die Mengen, die auch laut Lieferschein geliefert wurden." 19 58 274 18
    control 3007 QVXButton32 "&Auftragsmengen berechnen" 7 80 200 10 style=BS_AUTORADIOBUTTON name=itSchlRgBestellt
    control 3008 QVXStatic32 "Die Schlußrechnung enthält die im Auftrag vereinbarten Mengen." 19 92 274 10
    control 1 QVXButton32 "Ok" 165 128 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 233 128 60 14 style=WS_TABSTOP
}
