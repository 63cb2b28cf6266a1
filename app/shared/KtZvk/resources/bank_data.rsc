# The extras of the payments application: the reorganisation of the house
# banks' dependent data and the bank-data update through the online-banking
# program.

strings {
  11301 "BTX-Stammdaten konnten nicht aktualisiert werden!\n(Fehler %d)" name=sBtxUpdateFehler
  11302 "Es wurde mit dieser Version noch kein Update durchgeführt." name=sBtxKeinUpdate
  11303 "Das letzte Update wurde am " name=sBtxUpdateAm
  11304 " durchgeführt." name=sBtxUpdateDurchgefuehrt
  11305 "Die Reorganisation wurde erfolgreich abgeschlossen." name=sReorgErfolgreich
  11306 "Durch die Reorganisation werden die Hausbankdaten aktualisiert.\nSollen die Daten reorganisiert werden?" name=sReorgFrage
  11307 "Die Reorganisation konnte nicht abgeschlossen werden; es wurde nichts geändert.\n%s" name=sReorgFehler
  11308 "Protokoll der Bankdatenaktualisierung" name=sBtxUpdateProtokoll
}

layout BTXUPD {
    caption "Bankdaten aktualisieren"
    kind dialog
    number 11300
    word 11300
    group 11300
    item 1 button b=1 "Ja"
    item 2 button b=2 "Nein"
}

dialog BTXUPD {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 260 84
    caption "Bankdaten aktualisieren"
    font "MS Sans Serif" 8
    control 3002 QVXStatic32 "Die Bankdaten (Bankleitzahlen und Bankverbindungen) werden mit dem Online-Banking-Programm aktualisiert." 7 7 246 18
    control 3003 QVXStatic32 "" 7 30 246 10 name=itBtxUpdLetztes
    control 3004 QVXStatic32 "Möchten Sie das Update jetzt durchführen?" 7 46 246 10
    control 1 QVXButton32 "Ja" 132 64 58 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Nein" 195 64 58 14 style=WS_TABSTOP
}
