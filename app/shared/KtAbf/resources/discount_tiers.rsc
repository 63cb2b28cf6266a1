# Discount tiers: the list with its edit page and its print.

strings {
  7864 "Bitte geben Sie eine Datensatznummer an!" name=sDatensatznummerFehlt
  7865 "(keine)" name=sKeine
  7624 "Rabattstaffeln" name=sRabattstaffelnDruck
}

browse PRSSTAFFEL {
    title "die;Rabattstaffeln;Rabattstaffel"
    help 1963
    table "*PrsStaff" key=15744
    columns 15744 15745
}

layout PRSSTAFFEL {
    caption "Rabattstaffel"
    kind page
    number 60
    word 7760
    group 7760
    item 15744 field-own "*PrsStaff"
    item 15745 field-own "*PrsStaff"
    item 15746 field-own "*PrsStaff"
    item 15747 field-own "*PrsStaff"
    item 15748 field-own "*PrsStaff"
    item 15749 field-own "*PrsStaff"
    item 15750 field-own "*PrsStaff"
    item 15751 field-own "*PrsStaff"
    item 15752 field-own "*PrsStaff"
    item 15753 field-own "*PrsStaff"
    item 15754 field-own "*PrsStaff"
    item 15755 field-own "*PrsStaff"
    item 15756 field-own "*PrsStaff"
    item 15757 field-own "*PrsStaff"
    item 15758 field-own "*PrsStaff"
    item 15759 field-own "*PrsStaff"
    item 15760 field-own "*PrsStaff"
    item 15761 field-own "*PrsStaff"
    item 15762 field-own "*PrsStaff"
    item 15763 field-own "*PrsStaff"
    item 15764 field-own "*PrsStaff"
    item 15765 field-own "*PrsStaff"
}

dialog PRSSTAFFEL {
    style WS_CHILD
    place 0 0 250 210
    control 3100 QVXStatic32 "Rabattstaffel-Nr.:" 7 9 70 8
    control 15744 QVXEdit32 "" 80 7 40 12 style=WS_TABSTOP|WS_BORDER
    control 3101 QVXStatic32 "Bezeichnung:" 7 25 70 8
    control 15745 QVXEdit32 "" 80 23 160 12 style=WS_TABSTOP|WS_BORDER
    control 3102 QVXStatic32 "ab Menge" 80 41 70 8
    control 3103 QVXStatic32 "Rabatt %" 160 41 60 8
    control 15746 QVXEdit32 "" 80 51 70 12 style=WS_TABSTOP|WS_BORDER
    control 15756 QVXEdit32 "" 160 51 50 12 style=WS_TABSTOP|WS_BORDER
    control 15747 QVXEdit32 "" 80 66 70 12 style=WS_TABSTOP|WS_BORDER
    control 15757 QVXEdit32 "" 160 66 50 12 style=WS_TABSTOP|WS_BORDER
    control 15748 QVXEdit32 "" 80 81 70 12 style=WS_TABSTOP|WS_BORDER
    control 15758 QVXEdit32 "" 160 81 50 12 style=WS_TABSTOP|WS_BORDER
    control 15749 QVXEdit32 "" 80 96 70 12 style=WS_TABSTOP|WS_BORDER
    control 15759 QVXEdit32 "" 160 96 50 12 style=WS_TABSTOP|WS_BORDER
    control 15750 QVXEdit32 "" 80 111 70 12 style=WS_TABSTOP|WS_BORDER
    control 15760 QVXEdit32 "" 160 111 50 12 style=WS_TABSTOP|WS_BORDER
    control 15751 QVXEdit32 "" 80 126 70 12 style=WS_TABSTOP|WS_BORDER
    control 15761 QVXEdit32 "" 160 126 50 12 style=WS_TABSTOP|WS_BORDER
    control 15752 QVXEdit32 "" 80 141 70 12 style=WS_TABSTOP|WS_BORDER
    control 15762 QVXEdit32 "" 160 141 50 12 style=WS_TABSTOP|WS_BORDER
    control 15753 QVXEdit32 "" 80 156 70 12 style=WS_TABSTOP|WS_BORDER
    control 15763 QVXEdit32 "" 160 156 50 12 style=WS_TABSTOP|WS_BORDER
    control 15754 QVXEdit32 "" 80 171 70 12 style=WS_TABSTOP|WS_BORDER
    control 15764 QVXEdit32 "" 160 171 50 12 style=WS_TABSTOP|WS_BORDER
    control 15755 QVXEdit32 "" 80 186 70 12 style=WS_TABSTOP|WS_BORDER
    control 15765 QVXEdit32 "" 160 186 50 12 style=WS_TABSTOP|WS_BORDER
}

layout PRSSTAFFELPRINT {
    caption "Rabattstaffel-Liste"
    kind dialog
    number 66
    word 7766
    group 7766
    item 3010 edit b=1
    item 3011 edit b=2
    item 3012 check b=3
    item 1 button b=4 "OK"
    item 2 button b=5 "Abbrechen"
}

dialog PRSSTAFFELPRINT {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 220 80
    caption "Rabattstaffel-Liste"
    font "MS Sans Serif" 8
    control 3100 QVXStatic32 "Rabattstaffel von:" 7 9 84 8
    control 3010 QVXEdit32 "$W[0;999999]" 94 7 40 12 style=WS_TABSTOP|WS_BORDER name=itPrsStaffelVon
    control 3101 QVXStatic32 "bis:" 142 9 20 8
    control 3011 QVXEdit32 "$W[0;999999]" 164 7 40 12 style=WS_TABSTOP|WS_BORDER name=itPrsStaffelBis
    control 3012 QVXButton32 "&Rabattsätze anzeigen" 94 26 120 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itPrsStaffelRabatte
    control 1 QVXButton32 "OK" 7 60 56 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON
    control 2 QVXButton32 "Abbrechen" 67 60 56 14 style=WS_TABSTOP
}
