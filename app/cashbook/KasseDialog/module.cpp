// The exports of KasseDialog that the command maps and task trees of Kabu name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "KasseDialog";

constexpr const char* kHandlers[] = {"QVX"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers));

}  // namespace
