// The exports of ZahlungDialog that the command maps and task trees of Zvk name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "ZahlungDialog";

constexpr const char* kHandlers[] = {"QVX", "DMisc"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers));

}  // namespace
