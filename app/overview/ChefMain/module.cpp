// The entry of the executive overview: ModuleOpen starts the participant
// context and opens the overview window, ModuleClose closes it (storing the
// user's items) and stops the context; ModuleQueryEnd detaches the window's
// events. The handler QVX serves the commands of the command map, Extras
// the form designer.
#include "ChefMain/overview.h"
#include "KtUtils/entry.h"
#include "KtUtils/form_designer.h"
#include "KtUtils/pending.h"
#include "KtUtils/services.h"
#include "dlg/dlg.h"
#include "ids/ChefDef.h"

namespace {

constexpr char kLibrary[] = "ChefMain";
using Entry = ktutils::Entry<kLibrary>;

LONG openOverview(HWND mainWindow) { return chef::TheOverview().open(mainWindow) ? 1 : 0; }
LONG closeOverview(HWND) { return chef::TheOverview().close(), 1; }

LONG qvx(UINT commandId) { return chef::TheOverview().command(commandId); }
// The form designer, as in the other applications.
constexpr ktutils::CommandRoute kExtras[] = {
    {ids::ChefDef::cmdExtras_StartFormDesigner, ktutils::StartFormDesignerCommand}};
LONG extras(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kExtras); }
LONG queryEnd(HWND, LPARAM)
{
    if (chef::TheOverview().isOpen()) DlgOnEvent(chef::TheOverview().dialog(), 0, -1, nullptr);
    return 1;
}

const qvx::ModuleRegistration kRegistration(Entry::exportsWithView<openOverview, closeOverview>()
                                                .handler("QVX", qvx)
                                                .handler("Extras", extras)
                                                .add("ModuleQueryEnd", queryEnd));

}  // namespace
