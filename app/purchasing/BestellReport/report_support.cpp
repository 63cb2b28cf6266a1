#include "BestellReport/report_support.h"

#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "win/module.h"

namespace bestellreport {

HINSTANCE Instance() { return ModuleFind("BestellReport"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

int StatisticsCurrency(HWND mainWindow)
{
    int currency = -1;
    KtGetAbfStatWaehrung(mainWindow, &currency);
    return currency;
}

}  // namespace bestellreport
