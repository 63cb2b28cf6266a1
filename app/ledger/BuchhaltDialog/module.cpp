// The exports of BuchhaltDialog that the command maps and task trees of Zavi name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include <cstdio>

#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/pending.h"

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

constexpr const char* kHandlers[] = {"QVX", "ExpertMode", "GevoMode"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers, queryToDo));

}  // namespace
