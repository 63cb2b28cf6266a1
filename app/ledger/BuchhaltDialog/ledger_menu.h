#pragma once
// The ledger's menu as both posting masks set it up when they open: the
// commands the company's country, its bookkeeping (income-surplus or
// double-entry), the user's rights and the state of the ledger do not
// allow are deleted or greyed, and the mode commands carry their check.
#include "win/types.h"

namespace buchhalt {

// The facts the menu depends on, read from the company by LedgerMenuFacts.
struct LedgerMenuFacts {
    LONG country = 49;
    bool incomeSurplus = false;    // the last fiscal year follows income-surplus accounting
    bool masterDataRight = false;  // module 0 right 8
    bool reportRight = false;      // module 1 right 8
    bool portalRight = false;      // module 0 right 0x400
    bool closingRight = false;     // module 1 right 0x20
    bool fixedAssets = false;
    bool privateSharesDefined = false;
    bool privateSharesPosted = false;
    bool firstYearOpen = false;  // TestFirstBJ
};

LedgerMenuFacts ReadLedgerMenuFacts(HWND mainWindow);
// Sets up the menu of the main window; expert: the expert mask opens.
// For income-surplus companies also the title and the text of the expert
// command. 1.
int InitFibuMenu(HWND mainWindow, int expert);

}  // namespace buchhalt
