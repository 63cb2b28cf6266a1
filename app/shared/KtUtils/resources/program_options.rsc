# Program options: the two pages "Einstellungen" and "Farben und
# Schriftarten" with their texts.

strings {
  9960 "Programmoptionen" name=sSetupTitel
  9961 "Protokoll eingeschaltet!" name=sSetupProtokollEin
  9962 "Protokoll ausgeschaltet!" name=sSetupProtokollAus
  9963 "%s, %d pt" name=sSetupSchrift
  9964 "Die gespeicherte Schriftart für Memos ist ungültig:\n%s" name=sSetupMemofontUngueltig
}

toolbar SYSTEMTB {
    button 2 help=2 "$A$I9[64,65]Abbrechen_"
}

layout SYSTEM1 {
    caption "Einstellungen"
    kind page
    number 60
    word 9060
    group 9060
    item 3000 check b=1 "&Entertaste springt in jedes Feld"
    item 3001 check b=2 "Datenbank&protokoll"
    item 3002 button b=3 "P&rotokolldatei..."
    item 3003 check b=4 "Portal&zugriff personenbezogen"
    item 3009 groupbox b=5 "Browseroptionen"
    item 3004 check b=6 "Datens&atzbeschränkung im Browser auf:"
    item 3005 edit b=7
    item 3006 check b=8 "&Gitternetzlinien"
    item 3007 check b=9 "&Datensatz mit Mausbewegung markieren"
    item 3008 check b=10 "Letzten Suchbaumast &merken"
    item 3011 groupbox b=11 "Euro-Symbol"
    item 3012 static b=12 "Euro-Symbol:"
    item 3013 edit b=13
    item 3014 static b=14
}

dialog SYSTEM1 {
    style WS_CHILD
    place 0 0 290 214
    control 3000 QVXButton32 "&Entertaste springt in jedes Feld" 7 7 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itSetupReturnAsTab
    control 3001 QVXButton32 "Datenbank&protokoll" 7 22 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSetupProtokoll
    control 3002 QVXButton32 "P&rotokolldatei..." 200 20 80 14 style=WS_TABSTOP name=itSetupProtokollDatei
    control 3003 QVXButton32 "Portal&zugriff personenbezogen" 7 38 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itSetupPersTicket
    control 3009 QVXButton32 "Browseroptionen" 7 54 276 76 style=BS_GROUPBOX name=itSetupBrowserGruppe
    control 3004 QVXButton32 "Datens&atzbeschränkung im Browser auf:" 14 68 186 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itSetupBeschraenkung
    control 3005 QVXEdit32 "$L[6]$F%" 204 66 50 12 style=WS_TABSTOP|WS_BORDER name=itSetupFillMaximum
    control 3006 QVXButton32 "&Gitternetzlinien" 14 84 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSetupGrid
    control 3007 QVXButton32 "&Datensatz mit Mausbewegung markieren" 14 99 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itSetupHotTracking
    control 3008 QVXButton32 "Letzten Suchbaumast &merken" 14 114 200 10 style=WS_TABSTOP|BS_AUTOCHECKBOX \
        name=itSetupLastSelection
    control 3011 QVXButton32 "Euro-Symbol" 7 136 276 72 style=BS_GROUPBOX name=itSetupEuroGruppe
    control 3012 QVXStatic32 "Euro-Symbol:" 14 152 60 8 name=itSetupEuroText
    control 3013 QVXEdit32 "$L[3]" 80 150 30 12 style=WS_TABSTOP|WS_BORDER name=itSetupEuroSymbol
    control 3014 QVXStatic32 "Wenn Sie kein Euro-Symbol sehen oder mit AltGr-E eingeben können, müssen Sie 'EUR' verwenden." \
        14 170 262 30 name=itSetupEuroHinweis
}

layout SYSTEM2 {
    caption "Farben und Schriftarten"
    kind page
    number 61
    word 9061
    group 9061
    item 3021 groupbox b=1 "Farbeinstellungen"
    item 3015 button b=2 "Farbe für &Feldtitel"
    item 3016 button b=3 "Farbe für Feld&titeltext"
    item 3017 static b=4 "$STTitel"
    item 3022 groupbox b=5 "Schriftart für Memos"
    item 3018 static b=6
    item 3019 static b=7
    item 3020 button b=8 "&Schriftauswahl"
}

dialog SYSTEM2 {
    style WS_CHILD
    place 0 0 290 214
    control 3021 QVXButton32 "Farbeinstellungen" 7 7 276 64 style=BS_GROUPBOX name=itSetupFarbGruppe
    control 3015 QVXButton32 "Farbe für &Feldtitel" 14 22 110 14 style=WS_TABSTOP name=itSetupFarbeTitel
    control 3016 QVXButton32 "Farbe für Feld&titeltext" 14 42 110 14 style=WS_TABSTOP name=itSetupFarbeTitelText
    control 3017 QVXStatic32 "$STTitel" 140 30 130 14 name=itSetupFarbMuster
    control 3022 QVXButton32 "Schriftart für Memos" 7 78 276 80 style=BS_GROUPBOX name=itSetupSchriftGruppe
    control 3018 QVXStatic32 "In dieser Schrift werden Memos ohne Formatierung angezeigt und gedruckt." 14 92 262 18 \
        name=itSetupSchriftHinweis
    control 3019 QVXStatic32 "" 14 116 180 20 name=itSetupSchriftMuster
    control 3020 QVXButton32 "&Schriftauswahl" 196 118 80 14 style=WS_TABSTOP name=itSetupSchriftauswahl
}
