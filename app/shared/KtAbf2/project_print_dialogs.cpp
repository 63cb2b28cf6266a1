#include <string>

#include "KtAbf/article_deletion.h"
#include "KtAbf2/module_instance.h"
#include "KtAbf2/project_prints.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "dlg/dlg.h"
#include "ids/KtAbf2.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace s = ids::KtAbf2;

namespace ktabf2::projects {
namespace {

// The items of the range: project numbers and customer numbers, from / to.
constexpr WORD kFromNumber = 3010, kToNumber = 3011, kFromCustomer = 3012, kToCustomer = 3013;

struct PrintDialog {
    HWND mainWindow = nullptr;
    bool status = false;
};

// Reports what a print left to say: an empty range or a failure.
void report(HWND owner, LONG result)
{
    if (result == kNoData) DLLMsgBox(Instance(), ktutils::kInfoBox, owner, s::sProjKeineDaten);
    if (result == kPrintFailed) DLLMsgBox(Instance(), ktutils::kInfoBox, owner, s::sProjDruckFehler);
}

int printEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    if (event != DLGEVENT_OK) return 0;
    const auto& d = *reinterpret_cast<const PrintDialog*>(user);
    const Range projects{ktabf::TrimmedItemText(p->hDlg, kFromNumber), ktabf::TrimmedItemText(p->hDlg, kToNumber)};
    const Range customers{ktabf::TrimmedItemText(p->hDlg, kFromCustomer), ktabf::TrimmedItemText(p->hDlg, kToCustomer)};
    report(p->hDlg, d.status ? PrintProjectStatus(d.mainWindow, projects, customers,
                                                  ktutils::IsChecked(p->hDlg, s::itPrjStatusDetails))
                             : PrintProjectOverview(d.mainWindow, projects, customers));
    return 1;  // stays open for the next print
}

LONG run(HWND mainWindow, const char* name, bool status)
{
    PrintDialog d{mainWindow, status};
    HWND dialog = DlgOpen(mainWindow, Instance(), name, reinterpret_cast<LPARAM>(&d));
    if (!dialog) return 1;
    if (status) {
        DlgSetItemValue(dialog, kToNumber, QVT_TEXT, Text(s::sProjStatusBisNr).c_str());
        DlgSetItemValue(dialog, kToCustomer, QVT_TEXT, Text(s::sProjStatusBisKunde).c_str());
    }
    DlgOnEvent(dialog, 0, DLGEVENT_OK, printEvent);
    DlgDo(dialog);
    DlgClose(dialog);
    return 1;
}

}  // namespace
}  // namespace ktabf2::projects

LONG ProjListe(HWND mainWindow) { return ktabf2::projects::run(mainWindow, "PRJPRINT", false); }
LONG ProjStatus(HWND mainWindow) { return ktabf2::projects::run(mainWindow, "PRJSTATE", true); }
