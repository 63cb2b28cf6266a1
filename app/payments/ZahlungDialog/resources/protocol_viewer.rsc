# The protocol viewer: a long protocol text shown read-only, with closing,
# saving a copy and printing in its toolbar and a status line below.

strings {
  11048 "Die Protokoll-Datei %s konnte nicht geschrieben werden." name=sProtokollNichtGespeichert
}

toolbar TBPROTODLG {
    button 1 "$A$I9[64,65]&Schließen_"
    button 6803 "&Speichern..."
    button 6804 "$A$I9[37,38,39]&Drucken..._"
}

layout PROTODLG {
    caption "Protokoll"
    toolbar tbProtoDlg
    kind dialog
    number 11038
    word 11038
    group 11038
    item 3000 viewer b=1
    item 3001 static b=2
}

dialog PROTODLG {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|WS_THICKFRAME
    place 0 0 420 260
    caption "Protokoll"
    font "MS Sans Serif" 8
    control 3000 QVXView32 "" 4 4 412 236 style=WS_BORDER|WS_VSCROLL|WS_HSCROLL name=itProtoText
    control 3001 QVXStatic32 "" 4 246 412 10 style=WS_BORDER name=itProtoStatus
}

dictionary part=2 {
    # One line of the printed protocol.
    record 5030 190 {
        field ProtoZeile text[256] mask="$L[255]" caption="Zeile"
    }
}
