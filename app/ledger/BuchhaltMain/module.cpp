// The exports of BuchhaltMain that the command maps and task trees of Zavi name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "BuchhaltMain";

constexpr const char* kHandlers[] = {"Stamm",  "Report", "Extras",         "IFBZuordnung", "Import",
                                     "Export", "Check",  "BrowseBuchJahr", "ReBuildSalden"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers));

}  // namespace
