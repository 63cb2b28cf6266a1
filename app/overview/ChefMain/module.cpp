// The exports of ChefMain that the command maps and task trees of ChefDef name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "ChefMain";

constexpr const char* kHandlers[] = {"QVX", "Extras"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers));

}  // namespace
