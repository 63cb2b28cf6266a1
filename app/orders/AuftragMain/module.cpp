// The entry of order processing: ModuleOpen/ModuleClose on the participant
// context, the task tree by product variant, and the handlers of the
// master-data, project and extras commands. The master-data commands open
// their lists through the master-data table (KtMain2/master_data_commands.h),
// the others the dialogs of the order-processing libraries.
#include "AuftragLib/batch_print.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/down_payments.h"
#include "KtApi/catalog/catalog_dialog.h"
#include "KtApi/import/import_wizard.h"
#include "KtFibu/closing/fiscal_year_browse.h"
#include "KtAbf/article_browse.h"
#include "KtAbf/article_deletion.h"
#include "KtAbf/article_quick_change.h"
#include "KtAbf/quick_information.h"
#include "KtAbf/discount_tiers.h"
#include "KtAbf/price_lists.h"
#include "KtAbf/surcharges.h"
#include "KtAbf2/print_queue.h"
#include "KtAbf/metal_rates.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/order_constants.h"
#include "KtAbf2/document_viewers.h"
#include "KtAbf2/down_payment_list.h"
#include "KtAbf2/project_browse.h"
#include "KtAbf2/project_prints.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtMain2/master_data_commands.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/form_designer.h"
#include "KtUtils/pending.h"
#include "ids/Abf.h"
#include "ids/KtrWin.h"
#include "db/db.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace {

namespace id = ids::Abf;
using ktutils::CommandRoute;
// Nothing here is called directly by the rest of the program: the registration at the end hands
// the handlers over under their names when the library is loaded. A handler gets just the command
// id and takes the main window from Entry. Three of them look the id up in their route table, the
// others start one dialog or print. The name is an array and not a pointer so that it can serve as
// a template argument.
constexpr char kLibrary[] = "AuftragMain";
using Entry = ktutils::Entry<kLibrary>;

// The quick information of a customer, nothing preset.
LONG salesInformation(HWND mainWindow) { return PreisSchnellauskunft(mainWindow, nullptr, nullptr, nullptr, TRUE); }

// The project list from the menu: every project, finished ones too.
LONG projectList(HWND mainWindow) { return BrowseProjektEx(mainWindow, nullptr, 0, nullptr, FALSE); }

// A command is handled here only if it has a row; for an id without one, such as that of a report,
// the handler reports 0. MasterDataCommand stands in many rows and gets the id to tell them apart.
// RunEntry wraps a function that knows only the main window, so that it fits the signature of a
// route.
constexpr CommandRoute kStamm[] = {
    {id::cmdStamm_Fkonst, ktutils::EditMandantCommand},
    {id::cmdStamm_ABFKonst, ktabf::RunEntry<PromptFKAbf>},
    {id::cmdStamm_StBezKunden, ktmain2::MasterDataCommand},
    {id::cmdStamm_StBezArtikel, ktmain2::MasterDataCommand},
    {id::cmdStamm_StBezUSt, ktmain2::MasterDataCommand},
    {id::cmdStamm_SteuerTabUSt, ktmain2::MasterDataCommand},
    {id::cmdStamm_KundenGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_LieferantenGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_ErloesGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_PreisGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_ProvArtikel, ktmain2::MasterDataCommand},
    {id::cmdStamm_ProvMitarb, ktmain2::MasterDataCommand},
    {id::cmdStamm_Versandart, ktmain2::MasterDataCommand},
    {id::cmdStamm_Lagerorte, ktmain2::MasterDataCommand},
    {id::cmdStamm_ZKD, ktmain2::MasterDataCommand},
    {id::cmdStamm_Inkasso, ktmain2::MasterDataCommand},
    {id::cmdStamm_Anrede, ktmain2::MasterDataCommand},
    {id::cmdStamm_ZuHaenden, ktmain2::MasterDataCommand},
    {id::cmdStamm_Plz, ktmain2::MasterDataCommand},
    {id::cmdStamm_Bank, ktmain2::MasterDataCommand},
    {id::cmdStamm_Kunden, ktmain2::MasterDataCommand},
    {id::cmdStamm_Lieferanten, ktmain2::MasterDataCommand},
    {id::cmdStamm_PersKtoSA, ktmain2::MasterDataCommand},
    {id::cmdStamm_Mitarbeiter, ktmain2::MasterDataCommand},
    {id::cmdStamm_Adressen, ktmain2::MasterDataCommand},
    {id::cmdStamm_Hausbanken, ktmain2::MasterDataCommand},
    {id::cmdStamm_Tbs, ktmain2::MasterDataCommand},
    {id::cmdStamm_Artikel, ktabf::ArticleListCommand},
    {id::cmdStamm_ArtSuchbaum, ktmain2::MasterDataCommand},
    {id::cmdStamm_ArtAendern, ktabf::RunEntry<ArtSAWizWizard>},
    {id::cmdStamm_ArtLoeschen, ktabf::RunEntry<ArtikelLoeschProc>},
    {id::cmdStamm_Zuschlaege, ktabf::RunEntry<ktabf::BrowseSurcharges>},
    {id::cmdStamm_Preislisten, ktabf::RunEntry<ktabf::BrowsePriceLists>},
    {id::cmdStamm_RabattStaffeln, ktabf::RunEntry<ktabf::BrowseDiscountTiers>},
    {id::cmdStamm_Artikel2, ktabf::ArticleListCommand},
    {id::cmdStamm_Projekte, ktabf::RunEntry<projectList>},
    {id::cmdStamm_NeMetalle, ktabf::RunEntry<ktabf::BrowseMetalRates>},
    {id::cmdStamm_Formeln, ktmain2::MasterDataCommand},
    {id::cmdStamm_Schnellauskunft, ktabf::RunEntry<salesInformation>},
    {id::cmdStamm_ASCIIImport2, ImportWizardCommand},
};
// These rows mix both kinds of functions: the form designer and the catalog upload take the
// command id themselves, the print queue's editor needs the wrapper.
constexpr CommandRoute kExtras[] = {{id::cmdExtras_StartFormDesigner, ktutils::StartFormDesignerCommand},
                                    {id::cmdExtras_EditDruckstapel, ktabf::RunEntry<EditDruckstapel>},
                                    {id::cmdExtras_CatalogUpload, ktapi::CatalogUploadCommand}};
// Each handler searches its own table, so the id of the customer list gives 0 when it is sent to
// the project handler.
constexpr CommandRoute kProjekt[] = {{id::cmdProjekt_Uebersicht, ktabf::RunEntry<ProjListe>},
                                     {id::cmdProjekt_Status, ktabf::RunEntry<ProjStatus>}};

// The product variant picks one of the three trees. In the entry test variant 5 gets the start
// tree, 7 the office tree and 1 the remaining one.
const ktutils::EntryVariants kTrees = {.start = "Abf_NVSTART", .office = "Abf_NV", .other = "Abf"};

LONG queryToDo(HWND mainWindow, char* buffer) { return ktutils::EntryQueryToDo(mainWindow, buffer, kTrees); }
// The result of RunRoute goes back unchanged: 0 tells the caller that the id does not belong to
// this handler.
LONG stamm(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kStamm); }
LONG extras(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kExtras); }
LONG projekt(UINT commandId) { return ktutils::RunRoute(Entry::window(), commandId, kProjekt); }
// The id is ignored because a node of the task tree calls this handler too, and the test does so
// with 0. The command counts as handled whatever happens in the list.
LONG fiscalYears(UINT)
{
    BrowseFibuKopfMitRecht(Entry::window());
    return 1;
}
// Unlike its neighbours this handler passes on what the wizard returns.
LONG datev(UINT) { return ktfibu2::DatevWizard(Entry::window()); }
// This handler has no table, yet it uses the same wrapper, which takes window and id as a route
// would.
LONG batchPrint(UINT commandId) { return ktabf::RunEntry<StapeldruckDlg>(Entry::window(), commandId); }
// The result is 1 even when the user cancels the selection.
LONG akonto(UINT)
{
    PrnAkto(Entry::window());
    return 1;
}

// The document lists below order processing open a down-payment request in
// its overview, where a payment is recorded and posted.
void showAcontoRequest(HWND mainWindow, HWND, LONG documentId)
{
    // The record carries just the id when it goes to the overview; this function does not look the
    // document up. It is released on return, so AcontoView must be done with it by then. The
    // second window of the signature is not used.
    qvx::RecordPtr request(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", auftraglib::docfields::kOpenRead));
    if (!request) return;
    qvx::SetLongField(request.get(), ids::KtrWin::ABFDocId, documentId);
    AcontoView(mainWindow, request.get());
}
// The comma expression makes the call part of initialising a constant, so the viewer is set when
// the library is loaded, without a call from ModuleOpen. The lists can thus open the overview
// without depending on this library.
const bool kAcontoViewer = (ktabf2::SetAcontoViewer(showAcontoRequest), true);

// The strings are the names under which callers look the handlers up, so a changed name has to
// change there as well. The object registers the module by being constructed, which is why nothing
// else refers to it.
const qvx::ModuleRegistration kRegistration(Entry::exports()
                                                .queryToDo(queryToDo)
                                                .handler("Stamm", stamm)
                                                .handler("Extras", extras)
                                                .handler("Projekt", projekt)
                                                .handler("DoPrintAkonto", akonto)
                                                .handler("DoStapeldruck", batchPrint)
                                                .handler("DoDATEVExport", datev)
                                                .handler("BrowseBuchJahr", fiscalYears));

}  // namespace
