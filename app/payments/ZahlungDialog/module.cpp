// The exports of ZahlungDialog that the host, the command maps and the task
// trees of Zvk name: the module entry of the payment workspace and its
// command handler, the statement reconciliation and the payment reports
// (DMisc).
#include "ZahlungDialog/module.h"

#include "KtUtils/entry.h"
#include "ZahlungDialog/reconciliation_dialog.h"
#include "ZahlungDialog/workspace.h"
#include "ZahlungLib/collective_order.h"
#include "ZahlungLib/reconciliation.h"

namespace zvkdlg {
namespace {

constexpr char kLibrary[] = "ZahlungDialog";
using Entry = ktutils::Entry<kLibrary>;

LONG openWorkspace(HWND mainWindow) { return TheWorkspace().open(mainWindow); }

LONG closeWorkspace(HWND)
{
    TheWorkspace().close();
    return 1;
}

LONG validPersKto(const char* text) { return zahlung::ValidPersKto(text ? text : ""); }

bool workspaceCommand(UINT id) { return (id >= 1400 && id <= 1405) || (id >= 1410 && id <= 1414) || id == 1432; }

}  // namespace

LONG ZVKToolbar(HWND, UINT commandId) { return TheWorkspace().toolbar(commandId); }

LONG QVX(UINT commandId) { return workspaceCommand(commandId) ? ZVKToolbar(Entry::window(), commandId) : 0; }

LONG ModuleQueryEnd(HWND, LPARAM) { return TheWorkspace().queryEnd(); }

LONG DMisc(UINT commandId)
{
    switch (commandId) {
    case 1443: return DoAbgleich(Entry::window());
    case 1444: return zahlung::ZReport(Entry::window(), 1);
    case 1445: return zahlung::ZReport(Entry::window(), 2);
    default: return 0;
    }
}

namespace {

const qvx::ModuleRegistration kRegistration(
    Entry::exportsWithView<openWorkspace, closeWorkspace>()
        .handler("QVX", QVX)
        .handler("DMisc", DMisc)
        .add("DoAbgleich", DoAbgleich)
        .add("ValidPersKto", validPersKto)
        .add("ZVKToolbar", ZVKToolbar)
        .add("ModuleQueryEnd", ModuleQueryEnd));

}  // namespace
}  // namespace zvkdlg
