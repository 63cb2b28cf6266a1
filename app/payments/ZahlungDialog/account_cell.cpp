// The account cell of the payment grids.
#include "ZahlungDialog/account_cell.h"

#include "KtFibu/postings/ledger_services.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "ZahlungDialog/module_instance.h"
#include "ZahlungLib/reconciliation.h"
#include "controls/grid_api.h"
#include "ids/ZahlungDialog.h"
#include "utils/date.h"
#include "utils/msgbox.h"

namespace zvkdlg {

namespace d = ids::ZahlungDialog;

// Completes what is typed into an account cell before the base look-up sees it, attaches that
// look-up to a grid cell, and checks a ledger account by querying it twice. The prefixed text is
// written back into the edit field itself, because the base class is handed only the window.
int KontoZellenBrowser::Do(HWND edit, int mode)
{
    const std::string text = FieldText(edit);
    if (shortForms_ && zahlung::IstKontoKurzform(text)) return 1;
    if (!text.empty() && text[0] >= '1' && text[0] <= '8') PutFieldText(edit, digitKind_ + text);
    return CMiniBrowserKonto::Do(edit, mode);
}

bool KontoBrowserAnhaengen(HWND dialog, WORD grid, WORD field, const char* kinds, char digitKind, bool shortForms)
{
    auto* browser = new KontoZellenBrowser(digitKind, shortForms);
    browser->SetKontoArt(kinds);
    return DlgTableSetMiniBrowser(dialog, grid, field, browser) != 0;
}

bool SachkontoZulaessig(HWND mainWindow, const std::string& account, int line)
{
    tagKDATE today{};
    GetCurDate(&today);
    char kind = 0;
    std::string name;
    // With TRUE the query also finds a locked account, so failure here means it doesn't exist for
    // the current year.
    if (!GetKontoInfo(mainWindow, account.c_str(), today.year, nullptr, &name, &kind, nullptr, nullptr, nullptr,
                      TRUE)) {
        Message(mainWindow, ktutils::kInfoBox, Formatted(d::sSachkontoFehlt, account.c_str()));
        return false;
    }
    if (std::string("ABEF").find(kind) == std::string::npos) {
        Message(mainWindow, ktutils::kInfoBox, Formatted(d::sSachkontoArt, account.c_str(), line + 1));
        return false;
    }
    // The same query with FALSE fails for a locked account; asking second keeps "locked" apart
    // from "missing" and lets the message use the name already fetched.
    if (!GetKontoInfo(mainWindow, account.c_str(), today.year, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      FALSE)) {
        Message(mainWindow, ktutils::kInfoBox, Formatted(d::sBuchungssperre, account.c_str(), name.c_str()));
        return false;
    }
    return true;
}

}  // namespace zvkdlg
