/*
 * Reads ledger settings and the posting date, with a fallback where no value can be had.
 */
#include "BuchhaltDialog/ledger_settings.h"

#include "KtFibu/closing/ledger_constants.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace buchhalt {

LONG LedgerSetting(HWND mainWindow, LONG year, LedgerSettingItem item, LONG fallback)
{
    LONG value = 0;
    return ktfibu::LedgerInfo(mainWindow, year, item, &value) ? value : fallback;
}

tagKDATE PostingDate(HWND mainWindow)
{
    tagKDATE date{};
    // A stored date with year 0 counts as unset, so today replaces it.
    if (!GlobGetValue(mainWindow, kGlobBuchDatum, QVT_DATE, nullptr, &date) || date.year == 0) GetCurDate(&date);
    return date;
}

}  // namespace buchhalt
