// The exports of BuchhaltDialog that the command maps and task trees of Zavi
// name: the module entry of the posting workspace and its toolbar commands.
#include <cstdio>

#include "BuchhaltDialog/last_posting.h"
#include "BuchhaltDialog/posting_list.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/pending.h"

namespace buchhalt {
namespace {

constexpr char kLibrary[] = "BuchhaltDialog";

// The ledger's task tree: the reduced trees of the office and start
// editions first, then the Austrian one, else the full tree.
LONG queryToDo(HWND mainWindow, char* buffer)
{
    const LONG variant = KtGetAppType(mainWindow);
    const char* name = "FIBU";
    if (variant == ktutils::kVariantOffice)
        name = "VAROVUDUDA";
    else if (variant == ktutils::kVariantStart)
        name = "NORDSTART";
    else if (KtGetLand(mainWindow) == ktutils::kOesterreich)
        name = "DUVEDA";
    std::snprintf(buffer, MODULE_TODO_NAME_SIZE, "%s", name);
    return 1;
}

// Opens the ledger, the list of the last postings (hidden) and the
// last-posting memory, which may show the list again where it was left.
LONG openWorkspace(HWND mainWindow)
{
    if (!FibuInit(mainWindow)) return 0;
    PostingList().create(mainWindow);
    LastBuchOpen(mainWindow);
    return 1;
}

LONG closeWorkspace(HWND mainWindow)
{
    LastBuchClose();
    PostingList().close();
    FibuExit(mainWindow);
    return 1;
}

using Entry = ktutils::Entry<kLibrary>;

LONG notYet(UINT id) { return KtNotIncluded(Entry::window(), id); }

const qvx::ModuleRegistration kRegistration(Entry::exportsWithView<openWorkspace, closeWorkspace>()
                                                .queryToDo(queryToDo)
                                                .handler("QVX", notYet)
                                                .handler("ExpertMode", notYet)
                                                .handler("GevoMode", notYet));

}  // namespace
}  // namespace buchhalt
