# The statutory depreciation table of the company's country: its tree list,
# the editor of the entries below a heading and its texts.

strings {
  13702 "AfA-Tabellen" name=sAfATabellen
  13732 "Feld ist leer! Bitte Wert eintragen oder andere Felder austragen!" name=sAfAFeldLeer
  13733 "Die gewählte Nummer ist bereits vergeben!" name=sAfANummerVergeben
  13770 "Tabelleneinträge des Finanzamts können nicht gelöscht werden." name=sFinanzamtLoeschen
  13771 "Es können keine neuen Tabelleneinträge unter Finanzamt eingetragen werden." name=sFinanzamtNeu
  13758 "AfA-Tabelle" name=sAfATabelle
  13759 "Fehler in AfA-Tabelle" name=sAfATabelleFehler
}

browse BRAFATABELLE {
    title "die;AfA-Tabelle;AfA-Tabelle"
    help 7076
    link tree
    table "AfATabel" key=8960
    linkfield 8960
    second "AfATabel" key=8960 shown=8962
    columns 8962 8963 8964 8965
}

dictionary part=1 {
    # One entry below the heading being edited.
    record 5022 175 {
        field TmpTbsNr long mask="$L[6]$F%$L[3]$SR$FL" caption="Nummer"
        field TmpTbsName text[61] mask="$L[60]" caption="Bezeichnung"
        field TmpTbsND long mask="$L[6]$F%$FZ%" caption="Nutzungsdauer"
        field TmpTbsGr long mask="$L[6]$F%$FZ%" caption="Anlagengruppe"
    }
}

layout AFATABD {
    caption "AfA-Tabelle bearbeiten"
    kind dialog
    number 126
    word 6010
    group 6010
    item 3000 static b=1 "Ebene"
    item 3001 static b=2
    item 22400 grid-own "#5022"
    item 1 button b=3 "Ok"
    item 2 button b=4 "Abbrechen"
}

dialog AFATABD {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU
    caption "AfA-Tabelle bearbeiten"
    place 0 0 300 200
    control 3000 QVXStatic32 "Ebene" 7 8 30 8
    control 3001 QVXStatic32 "" 40 8 253 8 name=itAfAEbene
    control 22400 QVXTable32 "$T[;30]$W[40'Nr'|200'Bezeichnung'|55'Dauer'|140'Anlagengruppe']" \
        7 22 286 150 style=WS_TABSTOP|WS_BORDER|WS_VSCROLL|WS_HSCROLL name=itAfAEintraege
    control 1 QVXButton32 "Ok" 168 178 60 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 233 178 60 14 style=WS_TABSTOP
}
