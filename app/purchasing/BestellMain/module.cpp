// The entry of purchasing: ModuleOpen/ModuleClose on the participant context,
// the task tree by product variant and the handlers of its commands. The
// lists and dialogs they open belong to parts of the suite still to come;
// until then each says so.
#include "KtUtils/company_dialog.h"
#include "KtUtils/entry.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/pending.h"
#include "ids/Zudi.h"
#include "utils/msgbox.h"

namespace {

namespace id = ids::Zudi;
using ktutils::CommandRoute;
constexpr char kLibrary[] = "BestellMain";
using Entry = ktutils::Entry<kLibrary>;
// Error box: OK, stop sign.
constexpr UINT kErrorBox = 1040;

constexpr CommandRoute kStamm[] = {
    {id::cmdStamm_Fkonst, ktutils::EditMandantCommand},        {id::cmdStamm_ABFKonst, nullptr},
    {id::cmdStamm_LieferantenGr, nullptr}, {id::cmdStamm_ErloesGr, nullptr},
    {id::cmdStamm_PreisGr, nullptr},       {id::cmdStamm_Versandart, nullptr},
    {id::cmdStamm_Lagerorte, nullptr},     {id::cmdStamm_Inkasso, nullptr},
    {id::cmdStamm_ZKD, nullptr},           {id::cmdStamm_Anrede, nullptr},
    {id::cmdStamm_ZuHaenden, nullptr},     {id::cmdStamm_Lieferanten, nullptr},
    {id::cmdStamm_PersKtoSA, nullptr},     {id::cmdStamm_Tbs, nullptr},
    {id::cmdStamm_Artikel, nullptr},       {id::cmdStamm_ArtSuchbaum, nullptr},
    {id::cmdStamm_ArtAendern, nullptr},    {id::cmdStamm_ArtLoeschen, nullptr},
    {id::cmdStamm_Preislisten, nullptr},   {id::cmdStamm_RabattStaffeln, nullptr},
    {id::cmdStamm_Artikel2, nullptr},      {id::cmdStamm_NeMetalle, nullptr},
    {id::cmdStamm_Formeln, nullptr},       {id::cmdStamm_Schnellauskunft, nullptr},
};
constexpr CommandRoute kExtras[] = {
    {id::cmdExtras_StartFormDesigner, nullptr},
    {id::cmdExtras_Montage, nullptr},
};

const ktutils::EntryVariants kTrees = {.start = "BEST", .office = "BEST_NV", .other = "BEST"};

LONG queryToDo(HWND mainWindow, char* buffer) { return ktutils::EntryQueryToDo(mainWindow, buffer, kTrees); }

LONG stamm(UINT commandId)
{
    if (LONG done = ktutils::RunRoute(Entry::window(), commandId, kStamm)) return done;
    // An id of no master-data command: the handler says so and declines it.
    DLLErrBox(ktutils::Instance(), __LINE__, "Stamm", kLibrary, kErrorBox, Entry::window(),
              "Diese Funktion ist noch nicht implementiert");
    return 0;
}
LONG extras(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kExtras); }

const qvx::ModuleRegistration kRegistration(
    Entry::exports().queryToDo(queryToDo).handler("Stamm", stamm).handler("Extras", extras));

}  // namespace
