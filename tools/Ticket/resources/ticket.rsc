# The sign-in dialog of the online-services client. Its texts are set in the
# user's language when it opens; the German ones stand here.
layout SignIn {
    caption "Velka Online Services"
    kind dialog
    number 201
    word 201
    group 201
    item 201 static b=1
    item 202 static b=2
    item 203 edit b=3
    item 204 static b=4
    item 205 edit b=5
    item 207 check b=6
    item 1 button b=7 "OK"
    item 2 button b=8 "Abbrechen"
}

dialog SignIn {
    style WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME
    place 0 0 272 116
    caption "Velka Online Services"
    font "MS Sans Serif" 8
    control 201 QVXStatic32 "Geben Sie bitte Ihre E-Mail-Adresse und Ihr Kennwort ein." 45 9 220 16 name=itSignInPrompt
    control 202 QVXStatic32 "E-Mail" 45 39 48 8 name=itSignInNameLabel
    control 203 QVXEdit32 "$L[80]" 95 37 170 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL name=itSignInName
    control 204 QVXStatic32 "Kennwort" 45 57 48 8 name=itPasswordLabel
    control 205 QVXEdit32 "$L[20]" 95 55 170 12 style=WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL|ES_PASSWORD name=itPassword
    control 207 QVXButton32 "Kennwort speichern" 45 77 113 10 style=WS_TABSTOP|BS_AUTOCHECKBOX name=itSavePassword
    control 1 QVXButton32 "OK" 160 95 50 14 style=WS_TABSTOP|BS_DEFPUSHBUTTON name=itSignInOk
    control 2 QVXButton32 "Abbrechen" 215 95 50 14 style=WS_TABSTOP name=itSignInCancel
}
