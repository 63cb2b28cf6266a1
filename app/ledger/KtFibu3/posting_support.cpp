/*
 * Fetches ledger values for the asset postings and shows their errors. The readers start from a
 * zero or empty result and do not check what the query answers, so a query that writes nothing
 * yields that default. Callers therefore cannot tell a missing value from a stored zero.
 */
#include "KtFibu3/posting_support.h"

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu3/module_instance.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "ids/KtFibu3.h"
#include "utils/msgbox.h"

namespace ktfibu3 {

tagKDATE Today()
{
    tagKDATE d{};
    GetCurDate(&d);
    return d;
}

int PostingCurrency(HWND window)
{
    LONG currency = 0;
    FibuGetInfo(window, 0, ktutils::kInfoYearCurrency, &currency);
    return static_cast<int>(currency);
}

LONG LedgerNumber(HWND window, LONG year, int item)
{
    LONG value = 0;
    ktfibu::LedgerInfo(window, year, item, &value);
    return value;
}

std::string LedgerAccount(HWND window, int item)
{
    char account[16] = "";
    ktfibu::LedgerInfo(window, 0, item, account);
    return account;
}

void ShowPostingError(HWND window, const std::string& reason)
{
    DLLMsgBox(Instance(), ktutils::kInfoBox, window, ids::KtFibu3::sBuchungsfehler, reason.c_str());
}

}  // namespace ktfibu3
