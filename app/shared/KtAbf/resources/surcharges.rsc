# Surcharges: the list with its edit page.

strings {
  7619 "Positionsnummer" name=sZuschlAufPosition
  7620 "Artikelgruppe" name=sZuschlAufGruppe
  7621 "Artikelnummer" name=sZuschlAufArtikel
}

browse BRZUSCHLAG {
    title "der;Zuschlag;Zuschläge"
    help 1958
    link lookup
    table "*Zuschlag" key=33792
    linkfield 16003
    second "*ABFBaum" key=14208 shown=14210
    columns 16000 16004 16001 16009
}

# The range is either two article numbers or two article groups (3010,
# 3011), by the kind; a range of position numbers is typed into the article
# number fields as well, shown only for the two other kinds.
layout DLGZUSCHLAG {
    caption "Zuschlag"
    kind page
    number 63
    word 7763
    group 7763
    item 16000 field-own "*Zuschlag"
    item 16001 field-own "*Zuschlag"
    item 16002 field-own "*Zuschlag"
    item 16012 field-own "*Zuschlag"
    item 16013 field-own "*Zuschlag"
    item 16004 field-own "*Zuschlag"
    item 16005 field-own "*Zuschlag"
    item 16006 field-own "*Zuschlag"
    item 16007 field-own "*Zuschlag"
    item 16008 field-own "*Zuschlag"
    item 16009 field-own "*Zuschlag"
    item 3004 static b=1
    item 3010 combo b=2
    item 3011 combo b=3
    item 3000 check b=4
    item 3001 check b=5
    item 3015 button b=6 "Such&baum..."
}

dialog DLGZUSCHLAG {
    style WS_CHILD
    place 0 0 330 210
    control 3100 QVXStatic32 "Zuschlagnr.:" 7 9 80 8
    control 16000 QVXEdit32 "" 90 7 90 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Bezeichnung:" 7 26 80 8
    control 16001 QVXEdit32 "" 90 24 230 12 style=WS_TABSTOP|WS_BORDER
    control 16002 QVXEdit32 "" 90 38 230 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "Suchschlüssel:" 7 57 80 8
    control 3015 QVXButton32 "Such&baum..." 90 54 60 14 style=WS_TABSTOP name=itZuschlSuchbaum
    control 3004 QVXStatic32 "" 154 57 166 8 name=itZuschlSuchPfad
    control 3103 QVXStatic32 "Steuersatz:" 7 76 80 8
    control 16012 QVXCombo32 "" 90 74 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3104 QVXStatic32 "Erlösgruppe:" 7 93 80 8
    control 16013 QVXCombo32 "" 90 91 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3105 QVXStatic32 "Zuschlag auf:" 7 112 80 8
    control 16004 QVXCombo32 "" 90 110 130 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWNLIST
    control 3106 QVXStatic32 "von:" 7 130 80 8 name=itZuschlVonTitel
    control 16005 QVXEdit32 "" 90 128 110 12 style=WS_TABSTOP|WS_BORDER
    control 3010 QVXCombo32 "" 90 128 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN name=itZuschlGrpVon
    control 3107 QVXStatic32 "bis:" 210 130 20 8 name=itZuschlBisTitel
    control 16006 QVXEdit32 "" 232 128 88 12 style=WS_TABSTOP|WS_BORDER
    control 3011 QVXCombo32 "" 232 128 60 80 style=WS_TABSTOP|WS_VSCROLL|CBS_DROPDOWN name=itZuschlGrpBis
    control 3108 QVXStatic32 "Multi:" 7 150 80 8
    control 16008 QVXEdit32 "" 90 148 50 12 style=WS_TABSTOP|WS_BORDER
    control 3109 QVXStatic32 "Prozent:" 150 150 40 8
    control 16009 QVXEdit32 "" 192 148 50 12 style=WS_TABSTOP|WS_BORDER
    control 16007 QVXButton32 "&Aufschlag" 250 149 70 10 style=WS_TABSTOP|BS_AUTOCHECKBOX
    control 3000 QVXButton32 "auf &Material" 90 168 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itZuschlMaterial
    control 3001 QVXButton32 "auf A&rbeitszeit" 90 181 100 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itZuschlArbeitszeit
}
