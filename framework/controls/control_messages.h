#pragma once
// Private window messages shared by the classes of the control library.
#include "win/types.h"

enum : UINT {
    QM_SETFORMAT = 1280,       // lParam: mask text laid over the control's format
    QM_MERGEFORMAT = 1281,     // wParam: format handle laid over the control's format
    QM_PUTVALUE = 1282,        // wParam: value type, lParam: pointer to the value
    QM_GETVALUE = 1283,        // wParam: value type, lParam: pointer to the value
    QM_LAYOUTDONE = 1288,      // the dialog has been laid out
    QM_CLASSCODE = 1289,       // answered with the class code
    QM_DRAGQUERY = 1290,
    QM_DROP = 1291,
    QM_NORMALISE = 1292,       // bring the text into the mask's form
    QM_RETURNSTOP = 1316,      // is the control a Return-navigation stop
    QM_NEXTRETURNSTOP = 1317,
    QM_SETDEFAULT = 1325,      // default text: wParam value type, lParam value
    QM_GIVEFOCUS = 1327,
    QM_SEARCHMODE = 1333,
    QM_MENUBUTTONGET = 1340,
    QM_MENUBUTTONSET = 1341,
    QM_MENUBUTTON = 1342,
    QM_LOOKUP = 1343,
    QM_CURRENCYPAIR = 1346,    // wParam, lParam: pointers to field and entry currency
};
