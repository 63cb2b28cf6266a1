# Texts and dialogs of the reconciliation of open items with the balances
# of the person accounts, and of the in-place euro conversion of the ledger.

strings {
  # Reconciliation of open items with account balances.
  6522 "Das Personenkonto %s weist einen Saldo von" name=sAbglKontoSaldo
  6523 "Die Offenen Posten für dieses Konto belaufen sich auf" name=sAbglOpSumme
  6524 "Fehler beim Buchen der Währungsdifferenz" name=sAbglBuchungFehler
  6527 "Wenn der Saldenneuaufbau in Ordnung war, können Sie mit 'OK' die Konvertierung starten" name=sAbglNachSaldenaufbau
  7200 "Euro-Konvertierung abbrechen ?" name=sEuroAbbrechenFrage
  7201 "Währungsdifferenz" name=sWaehrungsdifferenz
  7202 "OP-Abgleich" name=sOpAbgleichTitel
  7203 "Saldenneuaufbau ..." name=sStatusSaldenaufbau
  7204 "OP Abgleich ..." name=sStatusOpAbgleich
  7205 "Für das Buchungsjahr %d ist kein Rundungsdifferenzkonto eingerichtet." name=sAbglKeinRundungskonto
  7206 "Die Offenen Posten können nicht gelesen werden." name=sAbglOpsNichtLesbar

  # The in-place euro conversion and the year checks.
  6528 "Das Buchungsjahr %d existiert bereits" name=sEuroJahrExistiert
  6529 "Das Buchungsjahr %d kann nicht angelegt werden" name=sEuroJahrNichtAngelegt
  6530 "Die Perioden %d bis %d wurden bereits abgeschlossen" name=sEuroPeriodenAbgeschlossen
  7207 "Konvertiere Zavi-Konstanten ..." name=sStatusKonstanten
  7208 "Update Haupt-Buchungstabelle ..." name=sStatusBuchungen
  7209 "Update Neben-Buchungstabelle..." name=sStatusBuchungszeilen
  7210 "Konvertiere OP-Haupttabelle..." name=sStatusOpHaupt
  7211 "Konvertiere OP-Nebentabelle..." name=sStatusOpNeben
  7212 "Setze neue Währung..." name=sStatusNeueWaehrung
  7213 "Überprüfe OP-Daten auf Rundungsdifferenzen..." name=sStatusOpRundung
  7214 "Überprüfe Konten auf Rundungsdifferenzen ..." name=sStatusKontenRundung
  7215 "Differenz zu groß\n\nKonto: %s, OpNum: %s\nOpBetrag: %s, Rest:%s\n     %s, %s \nAusgl:%d" name=sEuroOpDifferenzZuGross
  7216 "Die Euro-Konvertierung der Finanzbuchhaltung ist fehlgeschlagen:\n%s\nDer Mandant wurde nicht verändert." name=sEuroFehlgeschlagen
  7217 "Die Euro-Konvertierung wurde abgebrochen. Der Mandant wurde nicht verändert." name=sEuroAbgebrochen
  7218 "Die Tabelle %s kann nicht geöffnet werden." name=sEuroTabelleFehlt
  7219 "Die Tabelle %s kann nicht geschrieben werden." name=sEuroTabelleSchreiben
  7220 "Der Jahresabschluss des Buchungsjahres %d ist fehlgeschlagen." name=sEuroAbschlussFehler
  7221 "Der Abgleich der Offenen Posten mit den Personensalden ist fehlgeschlagen." name=sEuroAbgleichFehler
  7222 "Euro-Konvertierung" name=sEuroTitel
}

# The person accounts whose open items differ from their balance.
layout ECWABGLKTOS {
    caption "Salden/ OP's abgleichen"
    kind dialog
    number 265
    word 7202
    group 7202
    item 3007 list b=1
    item 1 button b=2 "Fortsetzen"
    item 2 button b=3 "Abbrechen"
}

dialog ECWABGLKTOS {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 340 214
    caption "Salden/ OP's abgleichen"
    font "MS Sans Serif" 8
    control 3007 QVXList32 "$H$T[70;140;210;270]Konto;OPs;Saldo;Differenz;Währung" 7 7 326 130 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|LBS_NOTIFY|LBS_USETABSTOPS name=itAbglKtosListe
    control 3008 QVXStatic32 "Bitte prüfen Sie die Buchungen für diese Konten. Stellen Sie bei Differenzen immer sicher, daß alle Saldenvorträge für das Konto aktualisiert wurden." 7 143 326 26 name=itAbglKtosHinweis
    control 3009 QVXStatic32 "Möchten Sie mit der Konvertierung fortsetzen oder abbrechen ?" 7 172 326 10 name=itAbglKtosFrage
    control 1 QVXButton32 "Fortsetzen" 217 193 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itAbglKtosWeiter
    control 2 QVXButton32 "Abbrechen" 278 193 55 14 style=WS_TABSTOP name=itAbglKtosAbbrechen
}

# One person account whose open items differ from its carry-forward.
layout ECNVWIZABGL {
    caption "Salden/ OP's Abgleich"
    kind dialog
    number 266
    word 7202
    group 7202
    item 3000 static b=1
    item 3001 static b=2
    item 3003 static b=3
    item 3004 static b=4
    item 1 button b=5 "Ja"
    item 7 button b=6 "Nein"
    item 2 button b=7 "Abbruch"
}

dialog ECNVWIZABGL {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 340 150
    caption "Salden/ OP's Abgleich"
    font "MS Sans Serif" 8
    control 3000 QVXStatic32 "" 7 9 228 10 name=itAbglKontoText
    control 3001 QVXStatic32 "" 238 9 56 10 name=itAbglKontoSaldo
    control 3002 QVXStatic32 "auf." 296 9 24 10
    control 3003 QVXStatic32 "" 7 23 228 10 name=itAbglOpText
    control 3004 QVXStatic32 "" 238 23 56 10 name=itAbglOpSumme
    control 3005 QVXStatic32 "Bitte prüfen Sie die Buchungen für dieses Konto. Stellen Sie bei Differenzen immer sicher, daß alle Saldenvorträge für das Konto aktualisiert wurden." 7 43 326 28
    control 3006 QVXStatic32 "Wollen Sie die Differenz auf das Währungsdifferenzkonto zur Nachbearbeitung buchen lassen ?" 7 78 326 20
    control 1 QVXButton32 "Ja" 156 129 55 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itAbglJa
    control 7 QVXButton32 "Nein" 217 129 55 14 style=WS_TABSTOP name=itAbglNein
    control 2 QVXButton32 "Abbruch" 278 129 55 14 style=WS_TABSTOP name=itAbglAbbruch
}
