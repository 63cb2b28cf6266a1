// The entry of purchasing: ModuleOpen/ModuleClose on the participant context,
// the task tree by product variant and the handlers of its commands. The
// master-data commands open their lists through the master-data table
// (KtMain2/master_data_commands.h); the other lists and dialogs belong to
// parts of the suite still to come, and until then each says so.
#include "KtAbf/article_browse.h"
#include "KtAbf/article_deletion.h"
#include "KtAbf/article_quick_change.h"
#include "KtAbf/quick_information.h"
#include "KtAbf/assembly.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/price_lists.h"
#include "KtAbf/metal_rates.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/order_constants.h"
#include "KtMain2/master_data_commands.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/entry.h"
#include "KtUtils/form_designer.h"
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

// The quick information of a supplier, nothing preset.
LONG purchaseInformation(HWND mainWindow) { return PreisSchnellauskunft(mainWindow, nullptr, nullptr, nullptr, FALSE); }

constexpr CommandRoute kStamm[] = {
    {id::cmdStamm_Fkonst, ktutils::EditMandantCommand},
    {id::cmdStamm_ABFKonst, ktabf::RunEntry<PromptFKAbf>},
    {id::cmdStamm_LieferantenGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_ErloesGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_PreisGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_Versandart, ktmain2::MasterDataCommand},
    {id::cmdStamm_Lagerorte, ktmain2::MasterDataCommand},
    {id::cmdStamm_Inkasso, ktmain2::MasterDataCommand},
    {id::cmdStamm_ZKD, ktmain2::MasterDataCommand},
    {id::cmdStamm_Anrede, ktmain2::MasterDataCommand},
    {id::cmdStamm_ZuHaenden, ktmain2::MasterDataCommand},
    {id::cmdStamm_Lieferanten, ktmain2::MasterDataCommand},
    {id::cmdStamm_PersKtoSA, ktmain2::MasterDataCommand},
    {id::cmdStamm_Tbs, ktmain2::MasterDataCommand},
    {id::cmdStamm_Artikel, ktabf::ArticleListCommand},
    {id::cmdStamm_ArtSuchbaum, ktmain2::MasterDataCommand},
    {id::cmdStamm_ArtAendern, ktabf::RunEntry<ArtSAWizWizard>},
    {id::cmdStamm_ArtLoeschen, ktabf::RunEntry<ArtikelLoeschProc>},
    {id::cmdStamm_Preislisten, ktabf::RunEntry<ktabf::BrowsePriceLists>},
    {id::cmdStamm_RabattStaffeln, ktabf::RunEntry<ktabf::BrowseDiscountTiers>},
    {id::cmdStamm_Artikel2, ktabf::ArticleListCommand},
    {id::cmdStamm_NeMetalle, ktabf::RunEntry<ktabf::BrowseMetalRates>},
    {id::cmdStamm_Formeln, ktmain2::MasterDataCommand},
    {id::cmdStamm_Schnellauskunft, ktabf::RunEntry<purchaseInformation>},
};
constexpr CommandRoute kExtras[] = {
    {id::cmdExtras_StartFormDesigner, ktutils::StartFormDesignerCommand},
    {id::cmdExtras_Montage, ktabf::RunEntry<KtStckListMontage>},
};

const ktutils::EntryVariants kTrees = {.start = "BEST", .office = "BEST_NV", .other = "BEST"};

LONG queryToDo(HWND mainWindow, char* buffer) { return ktutils::EntryQueryToDo(mainWindow, buffer, kTrees); }

// 1 for every id of the table, also when its dialog was cancelled.
LONG stamm(UINT commandId)
{
    if (ktutils::HasRoute(kStamm, commandId)) {
        ktutils::RunRoute(Entry::window(), commandId, kStamm);
        return 1;
    }
    // An id of no master-data command is a programming error: the handler
    // says so and declines it.
    DLLErrBox(ktutils::Instance(), __LINE__, "Stamm", kLibrary, kErrorBox, Entry::window(),
              "Diese Funktion ist noch nicht implementiert");
    return 0;
}
LONG extras(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kExtras); }

const qvx::ModuleRegistration kRegistration(
    Entry::exports().queryToDo(queryToDo).handler("Stamm", stamm).handler("Extras", extras));

}  // namespace
