# Collective invoices over the open delivery notes of customers billed
# collectively: the range record, the dialog "Sammelrechnung" and the texts
# of the run.

dictionary part=28 {
    # One end of the range: customer (invoice recipient) and delivery date.
    record 5006 219 {
        field GenLiefKundenNr text[11] mask="$L[8]$SU$FK$L[7]$C[D#]$PD$SB" caption="Kunde"
        field GenLiefDatum date caption="Datum"
    }
}

strings {
  2900 "Sammelrechnungen erstellen" name=sSrErstellen
  2901 "Suche nach Lieferungen an %s..." name=sSrSucheAn
  2902 "Suche nach Lieferungen..." name=sSrSuche
  2903 "$cErlöskonto-Definition in ABF-Konstanten nicht lesbar$cBitte prüfen Sie die Einstellungen." name=sSrErloeskontoFehlt
  2904 "*auto*" name=sSrAuto
  2905 "Erstelle Sammelrechnung für %s" name=sSrErstelleFuer
  2906 "Erstelle Sammelrechnung für %s: Prüfe %s" name=sSrPruefe
  2907 "Erstelle Sammelrechnung für %s: Position %d" name=sSrPosition
  2908 "Fehler beim Einfügen der Lieferschein-Nummer" name=sSrLieferscheinNrFehler
  2910 "Achtung!\nDer Vorgang %s hat einen abweichenden\nEndrabatt von %s%%.\nEventuell ist eine manuelle Nachbearbeitung nötig." name=sSrEndrabatt
  2911 "Berechne Buchungszeilen der Sammelrechnung für %s" name=sSrBerechne
  2912 "Die Sammelrechnung für %s konnte nicht erstellt werden." name=sSrNichtErstellt
  2913 "Die Sammelrechnung %s wurde nicht gedruckt\nund muß von Hand nachbearbeitet werden." name=sSrNichtGedruckt
  2914 "Drucke Sammelrechnung %s..." name=sSrDrucke
  2916 "Es wurden %d Sammelrechnung(en) bearbeitet." name=sSrBearbeitet
  2917 "Es wurden %d Sammelrechnung(en) bearbeitet;\nbei %d Rechnung(en) ist ein Fehler aufgetreten." name=sSrBearbeitetFehler
  2918 "Es wurden keine abzurechnenden Positionen$cim Auswahlbereich gefunden." name=sSrNichtsGefunden
  2919 "Beim Erstellen der Sammelrechnungen sind %d Fehler aufgetreten." name=sSrFehler
  2920 "%s / %d.%02d.%04d" name=sSrLieferscheinZeile
  2921 "Lieferadresse:" name=sSrLieferadresse
  2922 "Der Lieferschein %s ist in einer anderen Währung ausgestellt\nals die Sammelrechnung für %s.\nEr wird nicht in die Sammelrechnung übernommen." name=sSrAndereWaehrung
  2923 "Sie haben keine Berechtigung, Sammelrechnungen zu erstellen." name=sSrKeinRecht
}

layout SAMMELRECHNUNG {
    caption "Sammelrechnungen"
    kind dialog
    number 2900
    word 2900
    group 2900
    item 28032 grid-own "#5006"
    item 3003 edit b=1
    item 3004 check b=2 "Sofort &buchen"
    item 1 button b=3 "&Druck..."
    item 3000 button b=4 "&Speichern"
    item 2 button b=5 "Abbrechen"
}

dialog SAMMELRECHNUNG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 262 146
    caption "Sammelrechnungen"
    font "MS Sans Serif" 8
    control 3002 QVXButton32 "Bereich" 7 4 248 62 style=BS_GROUPBOX
    control 3005 QVXStatic32 "von" 14 29 24 8
    control 3006 QVXStatic32 "bis" 14 41 24 8
    control 28032 QVXTable32 "$W[90'Kunde'|80'Datum']" 42 16 200 40 style=WS_TABSTOP|WS_BORDER
    control 3001 QVXButton32 "Einstellungen" 7 70 248 50 style=BS_GROUPBOX
    control 3007 QVXStatic32 "Rechnungsdatum" 14 86 80 8
    control 3003 QVXEdit32 "$FD" 100 84 60 12 style=WS_TABSTOP|WS_BORDER name=itSrRechnungsdatum
    control 3004 QVXButton32 "Sofort &buchen" 14 102 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSrSofortBuchen
    control 1 QVXButton32 "&Druck..." 7 126 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 3000 QVXButton32 "&Speichern" 73 126 60 14 style=WS_TABSTOP
    control 2 QVXButton32 "Abbrechen" 195 126 60 14 style=WS_TABSTOP
}
