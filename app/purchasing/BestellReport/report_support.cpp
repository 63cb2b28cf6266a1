/*
 * Turns the outcome of a print job into the number and the message the list dialogs work with.
 * Texts and message boxes take their strings through Instance(), which looks the module up again
 * on each call.
 */
#include "BestellReport/report_support.h"

#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "ids/BestellReport.h"
#include "utils/msgbox.h"
#include "win/module.h"

namespace bestellreport {

HINSTANCE Instance() { return ModuleFind("BestellReport"); }

std::string Text(UINT id) { return ktutils::LoadText(id, Instance()); }

LONG ResultCode(auftragreport::Result result)
{
    using auftragreport::Result;
    return result == Result::kDone ? 1 : result == Result::kNoData ? 3 : result == Result::kFailed ? 0 : 2;
}

bool AnswerListResult(HWND mainWindow, LONG result)
{
    if (result == 0) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, ids::BestellReport::sKeinSpeicher);
    if (result == 3) DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, ids::BestellReport::sKeineDaten);
    return result == 1;
}

int StatisticsCurrency(HWND mainWindow)
{
    // Set beforehand, so -1 remains when the call stores no currency.
    int currency = -1;
    KtGetAbfStatWaehrung(mainWindow, &currency);
    return currency;
}

}  // namespace bestellreport
