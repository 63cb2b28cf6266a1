// The exports of BestellDialog that the command maps and task trees of Zudi name.
// The module itself is still to come: each of its commands tells the user
// that it is not part of this version.
#include "KtUtils/pending.h"

namespace {

constexpr char kLibrary[] = "BestellDialog";

constexpr const char* kHandlers[] = {"DateiNeu",
                                     "DateiLaden",
                                     "DateiSpeichern",
                                     "DateiDrucken",
                                     "DateiLoeschen",
                                     "Clipboard",
                                     "BearbeitenLoeschen",
                                     "BearbeitenAllesMarkieren",
                                     "BearbeitenEinfuegen",
                                     "BearbeitenKopfdaten",
                                     "BearbeitenNotiz",
                                     "BearbeitenText",
                                     "BearbeitenDetails",
                                     "BearbeitenDurchrechnen",
                                     "BearbeitenNumerieren",
                                     "InventurMainDlg",
                                     "DeleteBew",
                                     "CheckBest"};
const qvx::ModuleRegistration kRegistration(KtPendingModule<kLibrary>(kHandlers));

}  // namespace
