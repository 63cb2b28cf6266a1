// The exports of BestellReport that the command maps and task trees of Zudi name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "BestellReport";

constexpr const char* kHandlers[] = {"WEBuch",       "PrintLagerbewegung", "Lagerbestand", "Bestellbestand",
                                     "Bestellungen", "Bestellvorschlag",   "LiefUmsatz",   "LiefArtikel"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers));

}  // namespace
