// The exports of ZahlungDialog that the host, the command maps and the task
// trees of Zvk name: the module entry of the payment workspace and its
// command handler. The statement reconciliation and the payment reports
// (DMisc) are still to come and say so.
#include "ZahlungDialog/module.h"

#include "KtUtils/entry.h"
#include "KtUtils/pending.h"
#include "ZahlungDialog/workspace.h"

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

bool workspaceCommand(UINT id) { return (id >= 1400 && id <= 1405) || (id >= 1410 && id <= 1414) || id == 1432; }

}  // namespace

LONG ZVKToolbar(HWND, UINT commandId) { return TheWorkspace().toolbar(commandId); }

LONG QVX(UINT commandId) { return workspaceCommand(commandId) ? ZVKToolbar(Entry::window(), commandId) : 0; }

LONG ModuleQueryEnd(HWND, LPARAM) { return TheWorkspace().queryEnd(); }

namespace {

const qvx::ModuleRegistration kRegistration(
    Entry::exportsWithView<openWorkspace, closeWorkspace>()
        .handler("QVX", QVX)
        .placeholder("DMisc", [](UINT id) -> LONG { return KtNotIncluded(Entry::window(), id); })
        .add("ZVKToolbar", ZVKToolbar)
        .add("ModuleQueryEnd", ModuleQueryEnd));

}  // namespace
}  // namespace zvkdlg
