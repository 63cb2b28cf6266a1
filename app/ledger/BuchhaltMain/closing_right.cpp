// The closing right of the ledger.
#include "BuchhaltMain/closing_right.h"

#include "BuchhaltMain/module_instance.h"
#include "KtUtils/module_instance.h"
#include "ids/BuchhaltMain.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

namespace buchhaltmain {

namespace {
// The ledger's rights word and its closing bit.
constexpr int kLedgerRights = 1;
constexpr DWORD kClosingRight = 0x20;
}  // namespace

bool HasClosingRight(HWND mainWindow) { return HasModuleRight(mainWindow, kLedgerRights, kClosingRight) != 0; }

bool MayDoClosingWork(HWND mainWindow)
{
    if (HasClosingRight(mainWindow)) return true;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, ids::BuchhaltMain::sKeinAbschlussRecht);
    return false;
}

}  // namespace buchhaltmain
