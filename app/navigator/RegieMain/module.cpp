// The entry of the navigator: ModuleOpen/ModuleClose on the participant
// context with the sheet of pages (navigator.h), and its one handler "Cmds"
// for the commands of its menu and task tree (it names no task tree: the
// host shows the one named like the application). The master-data commands
// open their lists through the master-data table
// (KtMain2/master_data_commands.h); the other lists and dialogs belong to
// parts of the suite still to come, and until then each says so. The incoming-calls item (2762) is no command of the
// handler: the host hands it to the sheet, which starts the system module's line watch.
#include "KtApi/import/import_wizard.h"
#include "KtAbf/article_browse.h"
#include "KtAbf/article_deletion.h"
#include "KtAbf/article_quick_change.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/price_lists.h"
#include "KtAbf/module_instance.h"
#include "KtApi/export/exports.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtMain2/master_data_commands.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/company_services.h"
#include "KtUtils/entry.h"
#include "KtUtils/euro_conversion_wizard.h"
#include "KtUtils/form_designer.h"
#include "KtUtils/pending.h"
#include "RegieMain/navigator.h"
#include "ids/Regie.h"

namespace {

namespace id = ids::Regie;
using ktutils::CommandRoute;
constexpr char kLibrary[] = "RegieMain";
using Entry = ktutils::Entry<kLibrary>;

LONG changeBuchDate(HWND mainWindow, UINT) { return KtChangeBuchDate(mainWindow); }
LONG datev(HWND mainWindow, UINT) { return ktfibu2::DatevWizard(mainWindow); }
LONG euroConversion(HWND mainWindow, UINT) { return EuroCnvWizard(mainWindow); }
LONG exportMasterData(HWND mainWindow, UINT) { return RunExport(mainWindow); }


constexpr CommandRoute kCmds[] = {
    {id::cmdCmds_FKonst, ktutils::EditMandantCommand},
    {id::cmdCmds_StBezKunden, ktmain2::MasterDataCommand},
    {id::cmdCmds_StBezLieferanten, ktmain2::MasterDataCommand},
    {id::cmdCmds_StBezSachkonten, ktmain2::MasterDataCommand},
    {id::cmdCmds_StBezArtikel, ktmain2::MasterDataCommand},
    {id::cmdCmds_StBezUSt, ktmain2::MasterDataCommand},
    {id::cmdCmds_StBezVSt, ktmain2::MasterDataCommand},
    {id::cmdCmds_SteuerTabUSt, ktmain2::MasterDataCommand},
    {id::cmdCmds_SteuerTabVSt, ktmain2::MasterDataCommand},
    {id::cmdCmds_KundenGr, ktmain2::MasterDataCommand},
    {id::cmdCmds_LieferantenGr, ktmain2::MasterDataCommand},
    {id::cmdCmds_MitarbeiterZeilen, ktmain2::MasterDataCommand},
    {id::cmdCmds_ErloesGr, ktmain2::MasterDataCommand},
    {id::cmdCmds_ProvArtikel, ktmain2::MasterDataCommand},
    {id::cmdCmds_ProvMitarb, ktmain2::MasterDataCommand},
    {id::cmdCmds_ZKD, ktmain2::MasterDataCommand},
    {id::cmdCmds_Inkasso, ktmain2::MasterDataCommand},
    {id::cmdCmds_MahnStufen, ktmain2::MasterDataCommand},
    {id::cmdCmds_Anrede, ktmain2::MasterDataCommand},
    {id::cmdCmds_ZuHaenden, ktmain2::MasterDataCommand},
    {id::cmdCmds_VersandArt, ktmain2::MasterDataCommand},
    {id::cmdCmds_Lagerorte, ktmain2::MasterDataCommand},
    {id::cmdCmds_Land, ktmain2::MasterDataCommand},
    {id::cmdCmds_Plz, ktmain2::MasterDataCommand},
    {id::cmdCmds_Bank, ktmain2::MasterDataCommand},
    {id::cmdCmds_Kunden, ktmain2::MasterDataCommand},
    {id::cmdCmds_Lieferanten, ktmain2::MasterDataCommand},
    {id::cmdCmds_PersKtoSA, ktmain2::MasterDataCommand},
    {id::cmdCmds_Sachkonten, ktmain2::MasterDataCommand},
    {id::cmdCmds_Mitarbeiter, ktmain2::MasterDataCommand},
    {id::cmdCmds_Adressen, ktmain2::MasterDataCommand},
    {id::cmdCmds_TBS, ktmain2::MasterDataCommand},
    {id::cmdCmds_Artikel2, ktabf::ArticleListCommand},
    {id::cmdCmds_Artikel, ktabf::ArticleListCommand},
    {id::cmdCmds_ArtSuchbaum, ktmain2::MasterDataCommand},
    {id::cmdCmds_ArtAendern, ktabf::RunEntry<ArtSAWizWizard>},
    {id::cmdCmds_ArtLoeschen, ktabf::RunEntry<ArtikelLoeschProc>},
    {id::cmdCmds_Preislisten, ktabf::RunEntry<ktabf::BrowsePriceLists>},
    {id::cmdCmds_RabattStaffeln, ktabf::RunEntry<ktabf::BrowseDiscountTiers>},
    {id::cmdCmds_StartFormDesigner, ktutils::StartFormDesignerCommand},
    {id::cmdCmds_DatevImExport, datev},
    {id::cmdCmds_ImportWizard, ImportWizardCommand},
    {id::cmdCmds_Export, exportMasterData},
    {id::cmdCmds_SerBriefundEtiketten, ktmain2::MasterDataCommand},
    {id::cmdCmds_SerBrief, ktmain2::MasterDataCommand},
    {id::cmdCmds_KorresAktualisieren, ktmain2::MasterDataCommand},
    {id::cmdCmds_ChangeBuchdate, changeBuchDate},
    {id::cmdCmds_EuroCnvWizard, euroConversion},
    {id::cmdCmds_SteuerVorUSt, ktmain2::MasterDataCommand},
    {id::cmdCmds_SteuerVorVSt, ktmain2::MasterDataCommand},
};

LONG cmds(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kCmds); }

const qvx::ModuleRegistration kRegistration(
    Entry::exportsWithView<regie::OpenNavigator, regie::CloseNavigator>().handler("Cmds", cmds));

}  // namespace
