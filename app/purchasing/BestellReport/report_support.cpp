#include "BestellReport/report_support.h"

#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace bestellreport {

HINSTANCE Instance() { return ModuleFind("BestellReport"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

LONG ResultCode(auftragreport::Result result)
{
    using auftragreport::Result;
    return result == Result::kDone ? 1 : result == Result::kNoData ? 3 : result == Result::kFailed ? 0 : 2;
}

int StatisticsCurrency(HWND mainWindow)
{
    int currency = -1;
    KtGetAbfStatWaehrung(mainWindow, &currency);
    return currency;
}

}  // namespace bestellreport
