// The exports of AuftragReport that the command maps and task trees of Abf name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "AuftragReport";

constexpr const char* kHandlers[] = {
    "RABuch",          "Auftragseingangsbuch", "TUListe",        "AngebotsBestand",    "AuftragsBestand",
    "OffeneAuftraege", "KundenUmsatzListe",    "KundenKartei",   "ArtikelUmsatzListe", "AGRUmsatzliste",
    "ArtikelKartei",   "VertreterUmsatzListe", "Provisionsliste"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers));

}  // namespace
