// The exports of AktuellMain that the command maps and task trees of Aktuell name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "AktuellMain";

constexpr const char* kHandlers[] = {"Cmds"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers));

}  // namespace
