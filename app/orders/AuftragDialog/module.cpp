// The exports of AuftragDialog that the command maps and task trees of Abf name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "AuftragDialog";

constexpr const char* kHandlers[] = {"DateiNeu",
                                     "DateiErzeugen",
                                     "DateiLaden",
                                     "DateiSpeichern",
                                     "DateiDrucken",
                                     "DateiLoeschen",
                                     "DateiAbleiten",
                                     "Clipboard",
                                     "BearbeitenLoeschen",
                                     "BearbeitenAllesMarkieren",
                                     "BearbeitenEinfuegen",
                                     "BearbeitenAltNormPos",
                                     "StueckListeAufloesen",
                                     "BearbeitenKopfdaten",
                                     "BearbeitenKopfText",
                                     "BearbeitenText",
                                     "BearbeitenDetail",
                                     "BearbeitenAktualisieren",
                                     "BearbeitenDurchrechnen",
                                     "BearbeitenNumerieren",
                                     "DoSammelrechnung",
                                     "OrderDownload",
                                     "Delete",
                                     "CheckAbf",
                                     "ErfOpt"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers));

}  // namespace
