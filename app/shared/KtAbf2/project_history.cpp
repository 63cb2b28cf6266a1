/*
 * Gathers the history of one project, fills a dialog's list with it and prints the same rows on
 * request. BrowseProjInfo collects the rows once, before the dialog opens, so list and print both
 * show that state. The click handler reaches them through the dialog's user value, a pointer into
 * BrowseProjInfo's stack frame, which has to stay alive until DlgDo returns.
 */
#include "KtAbf2/project_history.h"

#include <string>
#include <vector>

#include "KtAbf2/module_instance.h"
#include "KtAbf2/project_prints.h"
#include "KtAbf2/projects.h"
#include "KtUtils/module_instance.h"
#include "controls/listview.h"
#include "dlg/dlg.h"
#include "ids/KtAbf2.h"
#include "utils/msgbox.h"
#include "utils/strings.h"

namespace s = ids::KtAbf2;

namespace ktabf2::projects {
namespace {

struct HistoryState {
    HWND mainWindow = nullptr;
    std::string project;
    std::vector<HistoryRow> rows;
};

int historyEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& h = *reinterpret_cast<HistoryState*>(user);
    if (event != DLGEVENT_CLICK || p->nItemID != s::itProjInfDrucken) return 0;
    const LONG result = PrintProjectHistory(h.mainWindow, h.project, h.rows);
    if (result == kPrintFailed) DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg, s::sProjDruckFehler);
    return 1;
}

}  // namespace
}  // namespace ktabf2::projects

LONG BrowseProjInfo(HWND mainWindow, const char* project)
{
    using namespace ktabf2::projects;
    // A null project becomes an empty text here, because std::string must not be built from a null
    // pointer.
    HistoryState h{mainWindow, project ? project : "", {}};
    // No dialog opens for a failed read or for an empty history; both end with the same message.
    if (!CollectHistory(mainWindow, h.project, &h.rows) || h.rows.empty()) {
        DLLMsgBox(ktabf2::Instance(), ktutils::kInfoBox, mainWindow, s::sProjInfLeer);
        return 1;
    }
    HWND dialog = DlgOpen(mainWindow, ktabf2::Instance(), "PROJINFDLG", reinterpret_cast<LPARAM>(&h));
    if (!dialog) return 1;
    DlgSetCaption(dialog, qvx::FormatText(ktabf2::Text(s::sProjInfTitel).c_str(), h.project.c_str()).c_str());
    HWND view = DlgGetItem(dialog, s::itProjInfListe);
    for (const std::string& line : HistoryLines(h.rows, StatisticsCurrency(mainWindow)))
        ListViewInsertItem(view, -1, line.c_str(), 0);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, historyEvent);
    DlgDo(dialog);
    DlgClose(dialog);
    return 1;
}
