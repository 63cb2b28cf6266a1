// The entry of the cash book: ModuleOpen/ModuleClose on the participant context,
// the task tree by product variant and the handlers of its commands. The
// master-data commands open their lists through the master-data table
// (KtMain2/master_data_commands.h), the booking texts the ledger's list and
// the voucher types the cash book's; the form designer starts as a program
// of its own.
#include "KasseLib/voucher_types.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtMain2/master_data_commands.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/company_services.h"
#include "KtUtils/entry.h"
#include "KtUtils/form_designer.h"
#include "KtUtils/pending.h"
#include "ids/Kabu.h"

namespace {

namespace id = ids::Kabu;
using ktutils::CommandRoute;
constexpr char kLibrary[] = "KasseMain";
using Entry = ktutils::Entry<kLibrary>;

constexpr CommandRoute kStamm[] = {
    {id::cmdStamm_Fkonst, ktutils::EditMandantCommand}, {id::cmdStamm_Kunden, ktmain2::MasterDataCommand},
    {id::cmdStamm_Liefer, ktmain2::MasterDataCommand},  {id::cmdStamm_PersKtoSA, ktmain2::MasterDataCommand},
    {id::cmdStamm_SachKto, ktmain2::MasterDataCommand},
    {id::cmdStamm_BuchTxt, [](HWND w, UINT) -> LONG { return BrowseBuchTxt(w, nullptr, nullptr, TRUE); }},
    {id::cmdStamm_Belege, [](HWND w, UINT) -> LONG { return BrowseBelege(w, nullptr), 1; }},
};
constexpr CommandRoute kExtras[] = {
    {id::cmdExtras_StartFormDesigner, ktutils::StartFormDesignerCommand},
};

const ktutils::EntryVariants kTrees = {.start = "Kabu", .office = "Kabu", .other = "Kabu"};

LONG queryToDo(HWND mainWindow, char* buffer) { return ktutils::EntryQueryToDo(mainWindow, buffer, kTrees); }

LONG stamm(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kStamm); }
LONG extras(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kExtras); }
LONG changeBuchdate(UINT) { return KtChangeBuchDate(Entry::window()); }
// The cash-book commands of this export are handled by the cash-book dialog library.
LONG qvxCommands(UINT) { return 0; }

const qvx::ModuleRegistration kRegistration(Entry::exports()
                                                .queryToDo(queryToDo)
                                                .handler("Stamm", stamm)
                                                .handler("Extras", extras)
                                                .handler("ChangeBuchdate", changeBuchdate)
                                                .handler("QVX", qvxCommands));

}  // namespace
