#include "BuchhaltDialog/ledger_settings.h"

#include "KtFibu/closing/ledger_constants.h"

namespace buchhalt {

LONG LedgerSetting(HWND mainWindow, LONG year, LedgerSettingItem item, LONG fallback)
{
    LONG value = 0;
    return ktfibu::LedgerInfo(mainWindow, year, item, &value) ? value : fallback;
}

}  // namespace buchhalt
