# The dialog "Auftrag": a purchase order for one supplier from the article
# positions of a sales order.

strings {
  14660 "Bitte geben Sie einen gültigen Lieferanten an !" name=sLieferantUngueltig
  14661 "Bitte geben Sie einen gültigen Auftrag an !" name=sAuftragUngueltig
}

dictionary part=4 {
    # The sales order and the supplier to order from.
    record 5012 164 {
        field BADAuftrag text[8] mask="$L[7]$SU$FK$L[7]$C[A#]$PA$SB" caption="Auftrag"
        field BADLieferant text[9] mask="$L[8]$SU$FK$L[7]$C[K#]$PK$SB" caption="Lieferant"
    }
}

layout Auftrag {
    caption "Bestellung aus Auftrag erzeugen"
    kind dialog
    number 14
    word 7717
    group 7717
    item 20992 field-own "#5012"
    item 20993 field-own "#5012"
    item 1 button b=1 "OK"
    item 2 button b=2 "Abbrechen"
}

dialog Auftrag {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 250 106
    caption "Bestellung aus Auftrag erzeugen"
    font "MS Sans Serif" 8
    control 3002 QVXStatic32 "Auftrag" 7 9 60 8
    control 20992 QVXEdit32 "" 70 7 80 12 style=WS_TABSTOP|WS_BORDER
    control 3004 QVXStatic32 "Lieferant" 7 25 60 8
    control 20993 QVXEdit32 "" 70 23 80 12 style=WS_TABSTOP|WS_BORDER
    control 3000 QVXButton32 "Einstellungen" 7 42 236 36 style=BS_GROUPBOX
    control 3001 QVXStatic32 "Beachten Sie bitte, daß nur Artikel, die dem ausgewählten Lieferanten zugeordnet sind, berücksichtigt werden können." 12 48 226 26
    control 1 QVXButton32 "OK" 121 86 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 187 86 56 14 style=WS_TABSTOP
}
