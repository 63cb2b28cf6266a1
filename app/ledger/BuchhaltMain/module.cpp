// The ledger's command module: the host calls its handlers for every
// master-data, report and extras command of the ledger that is not a
// posting dialog. It owns no window: each command opens a list, a dialog,
// a wizard or a report of the shared libraries on the main window given to
// ModuleOpen and returns. Commands whose part of the suite is still to come
// tell the user so.
#include "BuchhaltMain/asset_lists.h"
#include "BuchhaltMain/asset_register.h"
#include "BuchhaltMain/closing_right.h"
#include "BuchhaltMain/investment_allowance.h"
#include "BuchhaltMain/module_instance.h"
#include "BuchhaltMain/posting_exchange.h"
#include "BuchhaltMain/special_depreciation_types.h"
#include "BuchhaltMain/statutory_depreciation.h"
#include "KtAbf2/down_payment_list.h"
#include "KtFibu/closing/balance_rebuild.h"
#include "KtFibu/closing/fiscal_year_browse.h"
#include "KtFibu/closing/master_reread.h"
#include "KtFibu/closing/op_reconciliation.h"
#include "KtFibu/closing/opening_balances.h"
#include "KtFibu/evaluation/account_sheet.h"
#include "KtFibu/evaluation/journal.h"
#include "KtFibu/evaluation/period_comparison.h"
#include "KtFibu/open_items/op_repost.h"
#include "KtFibu/postings/gevo.h"
#include "KtFibu/postings/ledger_constants_dialog.h"
#include "KtFibu/postings/private_share.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtFibu3/closing_wizard.h"
#include "KtFibu3/consistency_wizard.h"
#include "KtMain2/evaluation_texts.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/master_data_commands.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/entry.h"
#include "KtUtils/form_designer.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/pending.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BuchhaltMain.h"
#include "ids/Zavi.h"
#include "utils/msgbox.h"
#include "wux/wux.h"

namespace {

namespace id = ids::Zavi;
namespace m = ids::BuchhaltMain;
using ktutils::CommandRoute;
constexpr char kLibrary[] = "BuchhaltMain";
using Entry = ktutils::Entry<kLibrary>;

// The id ranges of the handlers with a command table.
constexpr UINT kFirstStamm = id::cmdStamm_Fkonst, kLastStamm = id::cmdStamm_Gevobaum;

// Tells the windows of the main window that data changed, so that they
// read it again.
void notify(HWND mainWindow) { DlgCustomEvent(mainWindow, 0, 0); }
// Notifies when the called function reports a change; 1, the command is
// handled either way.
LONG notifyOn(HWND mainWindow, LONG result)
{
    if (result) notify(mainWindow);
    return 1;
}

// ------------------------------------------------------------ master data

template <LONG Kind, bool Notify>
LONG keyDescriptions(HWND mainWindow, UINT)
{
    const LONG result = BrowseSchlBez(mainWindow, nullptr, Kind);
    return Notify ? notifyOn(mainWindow, result) : 1;
}

template <char Kind>
LONG taxTable(HWND mainWindow, UINT)
{
    return notifyOn(mainWindow, BrowseStTab(mainWindow, Kind));
}

constexpr char kBalanceSheetTexts = 'B';

constexpr CommandRoute kStamm[] = {
    {id::cmdStamm_Fkonst, [](HWND w, UINT) -> LONG { return KtEditMandant(w); }},
    {id::cmdStamm_FibuKonst, [](HWND w, UINT) -> LONG { return notifyOn(w, PromptFibuKonst(w)); }},
    {id::cmdStamm_StBezKunden, keyDescriptions<ktmain2::kSteuerKunden, true>},
    {id::cmdStamm_StBezLieferanten, keyDescriptions<ktmain2::kSteuerLieferanten, true>},
    {id::cmdStamm_StBezSachkonten, keyDescriptions<ktmain2::kSteuerSachkonten, true>},
    {id::cmdStamm_StBezUst, keyDescriptions<ktmain2::kStbezUst, true>},
    {id::cmdStamm_StBezVst, keyDescriptions<ktmain2::kStbezVst, true>},
    {id::cmdStamm_SteuerTabUSt, taxTable<'U'>},
    {id::cmdStamm_SteuerTabVSt, taxTable<'V'>},
    {id::cmdStamm_UmsatzKto, keyDescriptions<ktmain2::kEurHauptkonten, false>},
    {id::cmdStamm_KundenGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_LieferantenGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_ZKD, ktmain2::MasterDataCommand},
    {id::cmdStamm_Inkasso, ktmain2::MasterDataCommand},
    {id::cmdStamm_MahnStufen, ktmain2::MasterDataCommand},
    {id::cmdStamm_BilanzTxt, [](HWND w, UINT) -> LONG { return BrowseBilanzTxt(w, nullptr, kBalanceSheetTexts, 1); }},
    {id::cmdStamm_EditUStVor, ktmain2::MasterDataCommand},
    {id::cmdStamm_Kunden, ktmain2::MasterDataCommand},
    {id::cmdStamm_Lieferanten, ktmain2::MasterDataCommand},
    {id::cmdStamm_PersKtoSA, ktmain2::MasterDataCommand},
    {id::cmdStamm_Sachkonten, ktmain2::MasterDataCommand},
    {id::cmdStamm_Anlagen, [](HWND w, UINT) -> LONG { return BrowseAnl2(w, nullptr, 0); }},
    {id::cmdStamm_AnlageGr, ktmain2::MasterDataCommand},
    {id::cmdStamm_AfATabelle, [](HWND w, UINT) -> LONG { return BrowseAfATabelle(w, nullptr, nullptr, 0); }},
    {id::cmdStamm_SAfATabellen, [](HWND w, UINT) -> LONG { return notifyOn(w, BrowseSAfATabelle(w, nullptr, 0)); }},
    {id::cmdStamm_Buchungstexte, [](HWND w, UINT) -> LONG { return BrowseBuchTxt(w, nullptr, nullptr, TRUE); }},
    {id::cmdStamm_Gevo, [](HWND w, UINT) -> LONG { return notifyOn(w, BrowseBuchArtGevo(w, 0)); }},
    {id::cmdStamm_Gevobaum, [](HWND w, UINT) -> LONG { return BrowseGevoBaum(w, nullptr, nullptr); }},
};

// Every id of the range answers 1, whatever its list or dialog returned.
LONG stamm(UINT commandId)
{
    if (commandId < kFirstStamm || commandId > kLastStamm) return 0;
    ktutils::RunRoute(Entry::window(), commandId, kStamm);
    return 1;
}

// ---------------------------------------------------------------- reports

// The open-item list of the start edition leaves out the suppliers' side.
LONG openItemList(HWND mainWindow, UINT)
{
    return ktfibu2::OPListe(mainWindow, 1, KtGetAppType(mainWindow) != ktutils::kVariantStart);
}

// The asset lists come with the fixed assets (null: not included).
constexpr CommandRoute kReports[] = {
    {id::cmdReport_Buchungsprotokoll, [](HWND w, UINT) -> LONG { return Buchungsprotokoll(w); }},
    {id::cmdReport_Buchungsjournal, [](HWND w, UINT) -> LONG { return Buchungsjournal(w); }},
    {id::cmdReport_Kontenblaetter, [](HWND w, UINT) -> LONG { return Kontenblaetter(w, 1, 1); }},
    {id::cmdReport_SaldenListe, [](HWND w, UINT) -> LONG { return ktfibu2::SaldenListe(w, 1, 1); }},
    {id::cmdReport_AnlagenListe, [](HWND w, UINT) -> LONG { return AnlageSpiegelVermoegen(w); }},
    {id::cmdReport_IFBListe, [](HWND w, UINT) -> LONG { return IFBListe(w); }},
    {id::cmdReport_OPListe, openItemList},
    {id::cmdReport_RechnungsJournal, [](HWND w, UINT) -> LONG { return ktfibu2::RechnungsJournal(w); }},
    {id::cmdReport_OPSteuerJournal, [](HWND w, UINT) -> LONG { return ktfibu2::OPSteuerJournal(w); }},
    {id::cmdReport_OPUmbuchJournal, [](HWND w, UINT) -> LONG { return OPUmbuchungsJournal(w); }},
    {id::cmdReport_MahnungsListe, [](HWND w, UINT) -> LONG { return ktfibu2::MahnungsListe(w); }},
    {id::cmdReport_OPListe2, openItemList},
    {id::cmdReport_UstVoranmeldung, [](HWND w, UINT) -> LONG { return ktfibu2::USTVoranmeldung(w); }},
    {id::cmdReport_EGMeldung, [](HWND w, UINT) -> LONG { return ktfibu2::EGMeldung(w); }},
    {id::cmdReport_ZahlungsJournal, [](HWND w, UINT) -> LONG { return ktfibu2::ZahlungsJournal(w, 1, 1); }},
    {id::cmdReport_Abschlusslisten, [](HWND w, UINT) -> LONG { return ktfibu2::Abschlusslisten(w); }},
    {id::cmdReport_PeriodenVergleich, [](HWND w, UINT) -> LONG { return PeriodenVergleich(w); }},
    {id::cmdReport_Kontenzuordnung, [](HWND w, UINT) -> LONG { return KontenZuordnungDruck(w); }},
    // The list of open down-payment requests of order processing.
    {id::cmdReport_PrintAkonto, [](HWND w, UINT) -> LONG {
         PrnAkto(w);
         return 1;
     }},
};

// The result of the report the id starts; 0 for the ids of no report.
LONG report(UINT commandId)
{
    if (!ktutils::HasRoute(kReports, commandId)) return 0;
    const HWND mainWindow = Entry::window();
    return ktutils::RunRoute(mainWindow, commandId, kReports);
}

// ----------------------------------------------------------------- extras

// Posting and resetting the private shares and reconciling the open items
// with the balances change the books: they are for whoever may do the
// ledger's closing work (the menu offers the private shares only then; the
// task tree starts all three as well). False after telling the user.
bool mayClose(HWND mainWindow) { return buchhaltmain::MayDoClosingWork(mainWindow); }

// Posting and resetting the private shares switch the two menu commands,
// so that only the one that fits the year is enabled.
void switchPrivateShares(HWND mainWindow, bool posted)
{
    MenuEnableItem(mainWindow, id::cmdExtras_BuchenPrivAnteil, !posted);
    MenuEnableItem(mainWindow, id::cmdExtras_ResetPrivAnteil, posted);
}

LONG postPrivateShares(HWND mainWindow, UINT)
{
    if (mayClose(mainWindow) && PrivAnteilBuchen(mainWindow)) switchPrivateShares(mainWindow, true);
    return 1;
}

LONG resetPrivateShares(HWND mainWindow, UINT)
{
    if (mayClose(mainWindow) && PrivAnteilReset(mainWindow)) switchPrivateShares(mainWindow, false);
    return 1;
}

LONG reconcileOpenItems(HWND mainWindow, UINT)
{
    if (!mayClose(mainWindow)) return 1;
    if (DLLMsgBox(buchhaltmain::Instance(), ktutils::kYesNoBox, mainWindow, m::sOpAbgleichFrage) != IDYES) return 1;
    OPsAbgleich(mainWindow);
    notify(mainWindow);
    return 1;
}

// The form designer starts as a program of its own.
constexpr CommandRoute kExtras[] = {
    {id::cmdExtras_StartFormDesigner, ktutils::StartFormDesignerCommand},
    {id::cmdExtras_Saldovortrag, [](HWND w, UINT) -> LONG { return SaldovortragDlg(w); }},
    {id::cmdExtras_AbschlWizard2, [](HWND w, UINT) -> LONG { return notifyOn(w, StartAbschlWiz(w)); }},
    {id::cmdExtras_AbschlWizard, [](HWND w, UINT) -> LONG { return notifyOn(w, StartAbschlWiz(w)); }},
    {id::cmdExtras_PeriodenAbschluss, [](HWND w, UINT) -> LONG { return ktfibu2::PeriodenAbschluss(w, 1); }},
    {id::cmdExtras_BuchenAbgrenzung, [](HWND w, UINT) -> LONG { return notifyOn(w, ktfibu2::AnlagenAbgrenzung(w)); }},
    {id::cmdExtras_BuchenPrivAnteil, postPrivateShares},
    {id::cmdExtras_ResetPrivAnteil, resetPrivateShares},
    {id::cmdExtras_DATEV, [](HWND w, UINT) -> LONG { return ktfibu2::DatevWizard(w); }},
    {id::cmdExtras_ChangeBuchdate, [](HWND w, UINT) -> LONG { return KtChangeBuchDate(w); }},
    {id::cmdExtras_ReRead, [](HWND w, UINT) -> LONG { return KtFibuReRead(w); }},
    {id::cmdExtras_OpAbgleich, reconcileOpenItems},
};

// 1 for every id it serves, whatever the called function returned; 0 for
// every other id (those of the range without an entry reach their own
// handlers or the posting mask).
LONG extras(UINT commandId)
{
    const HWND mainWindow = Entry::window();
    if (ktutils::HasRoute(kExtras, commandId))
        ktutils::RunRoute(mainWindow, commandId, kExtras);
    else
        return 0;
    return 1;
}

// ------------------------------------------- handlers without a command table

LONG check(UINT)
{
    const HWND mainWindow = Entry::window();
    KonsistenzPruefung(mainWindow);
    notify(mainWindow);
    return 1;
}

LONG rebuildBalances(UINT)
{
    FibuRebuildSaldenDlg(Entry::window());
    return 1;
}

LONG browseFiscalYears(UINT)
{
    const HWND mainWindow = Entry::window();
    BrowseFibuKopfMitRecht(mainWindow);
    notify(mainWindow);
    return 1;
}

LONG investmentAllowance(UINT) { return DotierungIFB(Entry::window()); }

LONG exportPostings(UINT) { return buchhaltmain::Export(Entry::window()); }
LONG importPostings(UINT) { return buchhaltmain::Import(Entry::window()); }

const qvx::ModuleRegistration kRegistration(Entry::exports()
                                                .handler("Stamm", stamm)
                                                .handler("Report", report)
                                                .handler("Extras", extras)
                                                .handler("Check", check)
                                                .handler("ReBuildSalden", rebuildBalances)
                                                .handler("BrowseBuchJahr", browseFiscalYears)
                                                .handler("IFBZuordnung", investmentAllowance)
                                                .handler("Import", importPostings)
                                                .handler("Export", exportPostings));

}  // namespace
