// The entry of payments: ModuleOpen/ModuleClose on the participant context,
// the task tree by product variant and the handlers of its commands. The
// lists and dialogs they open belong to parts of the suite still to come;
// until then each says so.
#include "KtUtils/company_dialog.h"
#include "KtUtils/entry.h"
#include "KtUtils/pending.h"
#include "ids/Zvk.h"

namespace {

namespace id = ids::Zvk;
using ktutils::CommandRoute;
constexpr char kLibrary[] = "ZahlungMain";
using Entry = ktutils::Entry<kLibrary>;

constexpr CommandRoute kStamm[] = {
    {id::cmdStamm_Fkonst, ktutils::EditMandantCommand},        {id::cmdStamm_ZVKonst, nullptr},    {id::cmdStamm_KundenGr, nullptr},
    {id::cmdStamm_LieferantenGr, nullptr}, {id::cmdStamm_ZKD, nullptr},        {id::cmdStamm_Inkasso, nullptr},
    {id::cmdStamm_Banken, nullptr},        {id::cmdStamm_Kunden, nullptr},     {id::cmdStamm_Lieferanten, nullptr},
    {id::cmdStamm_PersKtoSA, nullptr},     {id::cmdStamm_Sachkonten, nullptr}, {id::cmdStamm_Mitarbeiter, nullptr},
    {id::cmdStamm_Adressen, nullptr},      {id::cmdStamm_Hausbanken, nullptr},
};
constexpr CommandRoute kExtras[] = {
    {id::cmdExtras_StartFormDesigner, nullptr},
    {id::cmdExtras_Reorg, nullptr},
    {id::cmdExtras_BTXSTRUpdate, nullptr},
    {id::cmdExtras_BTXAZDatum, nullptr},
};
constexpr CommandRoute kMisc[] = {
    {id::cmdMisc_StartAutoMakeZahllist, nullptr}, {id::cmdMisc_StartAutoMakeLastschrift, nullptr},
    {id::cmdMisc_StartVorschlagZL, nullptr},      {id::cmdMisc_StartVorschlagLZ, nullptr},
    {id::cmdMisc_StartExecZL, nullptr},           {id::cmdMisc_StartExecLZ, nullptr},
};

const ktutils::EntryVariants kTrees = {.start = "KTRPro", .office = "KTROffice", .other = "KTRPro"};

LONG queryToDo(HWND mainWindow, char* buffer) { return ktutils::EntryQueryToDo(mainWindow, buffer, kTrees); }

LONG stamm(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kStamm); }
LONG extras(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kExtras); }
LONG misc(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kMisc); }

const qvx::ModuleRegistration kRegistration(
    Entry::exports().queryToDo(queryToDo).handler("Stamm", stamm).handler("Extras", extras).handler("Misc", misc));

}  // namespace
