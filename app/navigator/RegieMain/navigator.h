#pragma once
// The navigator: a sheet of HTML pages, one tab per area of the suite, each
// page a flow diagram whose links start program functions; a last tab
// explains the navigator and holds the option to show the help of a linked
// function as well (profile value NavMitHilfe, default on).
//
// Which pages show depends on the product variant, the country and the
// ledger: an income-surplus company gets its own ledger page, Austria calls
// the cash book "Kassabuch", and the euro-conversion tab shows only where a
// conversion can still happen. A variant's own page file is used when it is
// installed, else the general one.
//
// Links run through KtUtils/html_pages.h. The data backup and the two euro
// conversions first ask to close every module (letter case does not matter:
// a link cannot skip the question by spelling).
#include <string>
#include <vector>

#include "win/types.h"

namespace regie {

// What the choice of pages reads of the company.
struct NavigatorFacts {
    LONG variant = 0;            // KtGetAppType
    LONG country = 0;            // KtGetLand
    bool incomeSurplus = false;  // the current fiscal year keeps income-surplus accounts
    bool euroPending = false;    // a fiscal year exists whose booking currency is not the euro
};

// One tab: its caption (a string of RegieMain) and its page files, the
// variant's own first.
struct NavigatorTab {
    UINT caption = 0;
    std::vector<std::string> files;
    bool info = false;  // the page with the help option
};

NavigatorFacts ReadNavigatorFacts(HWND mainWindow);
std::vector<NavigatorTab> NavigatorTabs(const NavigatorFacts& facts);

// Builds the sheet below the main window and makes it the main view; 1, or
// 0 when it cannot be made.
LONG OpenNavigator(HWND mainWindow);
// Stores the help option and removes the sheet; 1 when there was one.
LONG CloseNavigator(HWND mainWindow);
// The sheet while the navigator is open.
HWND NavigatorView();

// A link of a page.
void NavigatorLink(HWND mainWindow, const std::string& address);
// Sets up the menu of the navigator by the participant's rights and the
// company's country.
void InitNavigatorMenu(HWND mainWindow);

}  // namespace regie
