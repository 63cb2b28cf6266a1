# The overview's settings: the one-row table *sClKonst and the dialog that
# edits the TOP count and the VAT return period.

dictionary part=9 {
    # The VAT return period is stored as the entry's index (0 monthly, 1
    # quarterly, 2 yearly), which is how the VAT-liability item reads it.
    table *sClKonst 97 {
        field CKSCHL long key=0 keyflags=2 mask="$L[6]$F%" caption="Schlüssel"
        field CKUStVaZeit choice mask="$0$[Monatlich;Quartalsweise;Jährlich]" \
            caption="Veranlagungszeitraum der USt-Voranmeldung"
        field CKAnsicht choice mask="$0$[Liste;2D-Torte;3D-Torte;2D-Balken;3D-Balken;Linien;Streifen]" \
            caption="Ansicht-Voreinstellung"
        field CKNumberTop long mask="$L[6]$F%$F%$W[1;20]" caption="TOP Anzahl in Abfragen"
        field CKPERIODE period mask="$FP" caption="Die Periode"
    }
    composite 6042 {
        section *sClKonst {
            field CKNumberTop
        }
    }
    composite 6043 {
        section *sClKonst {
            field CKUStVaZeit
        }
    }
}

layout ClKonst {
    caption "Eigenschaften Chefübersicht"
    kind dialog
    number 10137
    word 10137
    group 10137
    item 12419 grid-composite "#6042"
    item 12417 grid-composite "#6043"
    item 3000 groupbox b=1 "Einstellungen"
    item 1 button b=2 "OK"
    item 2 button b=3 "Abbrechen"
}

dialog ClKonst {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 320 92
    caption "Eigenschaften Chefübersicht"
    font "MS Sans Serif" 8
    control 3000 QVXButton32 "Einstellungen" 7 4 306 60 style=BS_GROUPBOX name=itEinstellungen
    control 12419 QVXTable32 "$C1$H['TOP Anzahl in Abfragen']$T[190]$W[110]" 14 16 292 16 \
        style=WS_TABSTOP|WS_BORDER name=itTopAnzahl
    control 12417 QVXTable32 "$C1$H['Veranlagungszeitraum der UVA']$T[190]$W[110]" 14 38 292 16 \
        style=WS_TABSTOP|WS_BORDER name=itUStVaZeit
    control 1 QVXButton32 "OK" 204 70 52 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 261 70 52 14 style=WS_TABSTOP
}
