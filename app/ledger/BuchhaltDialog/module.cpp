// The exports of BuchhaltDialog that the command maps and task trees of Zavi name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include <cstdio>

#include "KtUtils/context.h"
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "BuchhaltDialog";

// The ledger's task tree: the reduced trees of the product variants 7 and
// 5 first, then the Austrian one, else the full tree.
LONG queryToDo(HWND mainWindow, char* buffer)
{
    const LONG variant = KtGetAppType(mainWindow);
    const char* name = variant == 7 ? "VAROVUDUDA" : variant == 5 ? "NORDSTART" : KtGetLand(mainWindow) == 43 ? "DUVEDA" : "FIBU";
    std::snprintf(buffer, MODULE_TODO_NAME_SIZE, "%s", name);
    return 1;
}

const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>({
    "QVX",
    "ExpertMode",
    "GevoMode",
}, queryToDo));

}  // namespace
