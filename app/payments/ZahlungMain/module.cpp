// The entry of payments: ModuleOpen/ModuleClose on the participant context,
// the task tree by product variant and the handlers of its commands. The
// master-data commands open their lists through the master-data table
// (KtMain2/master_data_commands.h); the other lists and dialogs belong to
// parts of the suite still to come, and until then each says so.
#include "KtMain2/master_data_commands.h"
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
    {id::cmdStamm_Fkonst, ktutils::EditMandantCommand},     {id::cmdStamm_ZVKonst, ktmain2::MasterDataCommand},
    {id::cmdStamm_KundenGr, ktmain2::MasterDataCommand},    {id::cmdStamm_LieferantenGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_ZKD, ktmain2::MasterDataCommand},         {id::cmdStamm_Inkasso, ktmain2::MasterDataCommand},
    {id::cmdStamm_Banken, ktmain2::MasterDataCommand},      {id::cmdStamm_Kunden, ktmain2::MasterDataCommand},
    {id::cmdStamm_Lieferanten, ktmain2::MasterDataCommand}, {id::cmdStamm_PersKtoSA, ktmain2::MasterDataCommand},
    {id::cmdStamm_Sachkonten, ktmain2::MasterDataCommand},  {id::cmdStamm_Mitarbeiter, ktmain2::MasterDataCommand},
    {id::cmdStamm_Adressen, ktmain2::MasterDataCommand},    {id::cmdStamm_Hausbanken, ktmain2::MasterDataCommand},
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
