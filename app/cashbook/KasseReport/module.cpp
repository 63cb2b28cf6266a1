// The exports of KasseReport that the command maps and task trees of Kabu name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "KasseReport";

constexpr const char* kHandlers[] = {"KassenBericht",     "KassenSturz",     "StAuswertung",     "BelAuswertung",
                                     "KassenBerichtTODO", "KassenSturzTODO", "StAuswertungTODO", "BelAuswertungTODO"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers));

}  // namespace
