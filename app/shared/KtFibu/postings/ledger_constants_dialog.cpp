/*
 * Shows and stores the ledger constants, the fixed accounts and the asset accounts on a dialog of
 * three pages, and sets the ledger currency without a dialog. Build reads two records, which the
 * pages then display and readPages fills again for printing or storing. Both records are written
 * in one transaction, while the warning about a change of period lives in the registry and is
 * written after it. Build has to succeed before the dialog is run. OK can keep the dialog open
 * even after storing, when the check of the fixed accounts fails.
 */
#include "KtFibu/postings/ledger_constants_dialog.h"

#include <string>

#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/ledger_constants_print.h"
#include "KtMain1/module_instance.h"
#include "KtMain1/text_blocks.h"
#include "KtMain2/ledger_accounts.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace {

// These are the positions in which Build adds the pages, and both must change together.
constexpr int kPageGeneral = 0, kPageFixed = 1, kPageAssets = 2;
constexpr char kProfile[] = "Profile";
constexpr char kPeriodWarning[] = "FrageNachPeriodenWechsel";
// Only these rights words may change the cash-book reconciliation.
constexpr DWORD kAllRights = 0x4FFF;
constexpr DWORD kAllRightsSet = 0xFFFFFFFF;

// The constants come from ReadFibuKonst and go back through WriteFibuKonst, while fixed_ is an
// open table record that is updated or stored directly.
class CFibuKonstDlg : public CMultiDlg {
public:
    explicit CFibuKonstDlg(HWND mainWindow) : mainWindow_(mainWindow) {}

    // Reads the records and opens the pages; false when any of it fails.
    bool Build();
    int OnInitDialog() override;
    int OnLookup(tagDLGEVENTPARAMS* params) override;
    int OnClick(tagDLGEVENTPARAMS* params) override;
    int OnOk() override;

private:
    void showCurrency();
    bool confirmAccrualsOff();
    void readPages();
    bool store();
    bool lookupAccount(WORD item, int page, const char* kinds);
    bool lookupTextBlock();

    HWND mainWindow_;
    LONG year_ = 0;
    bool incomeSurplus_ = false;
    // Tells store() whether the row of fixed accounts is updated or newly stored.
    bool fixedExists_ = false;
    qvx::RecordPtr constants_;
    qvx::RecordPtr fixed_;
};

// The page that shows an item, for the look-ups.
int pageOfItem(WORD item)
{
    switch (item) {
    case f::FKFibuMahnKopf:
    case f::FKFibuMahnKto: return kPageGeneral;
    case f::SAfAKto:
    case f::AufwKto:
    case f::ErtrKto:
    case f::AbgrKto:
    case f::AbgrKtoAnlEK:
    case f::AbgrKtoAnlVK: return kPageAssets;
    // Everything not listed above is taken to be on the page of fixed accounts, so an account
    // added to another page needs its own case here.
    default: return kPageFixed;
    }
}

// Goes through the kinds instead of listing the items, so a kind added between the two ends gets
// its look-up without a change here.
bool isFixedAccount(WORD item)
{
    for (LONG kind = ktfibu::kFestSammelUStStat; kind <= ktfibu::kFestDATEVSummen; ++kind)
        if (ktfibu::FixedAccountField(kind) == item) return true;
    return false;
}

bool CFibuKonstDlg::Build()
{
    using namespace ktfibu;
    FibuGetBuchJahr(mainWindow_, &year_);
    LONG eur = 0;
    // A year whose setting cannot be read is treated as one without income surplus accounting.
    incomeSurplus_ = FibuGetInfo(mainWindow_, year_, ktutils::kInfoIncomeSurplus, &eur) && eur != 0;
    constants_.reset(CreateRecord(mainWindow_, Instance(), "$sFibuK"));
    fixed_.reset(dbCreateOpenRecord(mainWindow_, Instance(), "$sFestKto", ktutils::kOpenReadWrite));
    if (!constants_ || !fixed_) return false;
    ReadFibuKonst(mainWindow_, constants_.get());
    fixedExists_ = dbGetFirst(fixed_.get(), f::FestJahr) != FALSE;
    // Without a stored row the pages start from an empty record.
    if (!fixedExists_) ClearRecord(fixed_.get());

    if (!Open(mainWindow_, Instance(), Text(f::sFKonstTitel).c_str(), DLGMULTI_PAGES, nullptr, "FibuKonstTb", nullptr))
        return false;
    for (const char* page : {"FibuKonst", "FKonstFestKto", "AnbuKonst"})
        if (!AddPage(Instance(), page)) return false;
    // The titles sit on the pages, so this can only come after all three have been added.
    showCurrency();
    // These accounts apply to income surplus accounting only; elsewhere they are hidden, but they
    // remain part of the records.
    if (!incomeSurplus_) {
        for (WORD item : {f::itFKonstPrivatRahmen, f::itFKonstPrivatTitel, f::FestPrivatAnteil})
            DlgItemShow(GetPage(kPageFixed), item, FALSE);
        for (WORD item : {f::itFKonstAnlEKTitel, f::AbgrKtoAnlEK, f::itFKonstAnlVKTitel, f::AbgrKtoAnlVK})
            DlgItemShow(GetPage(kPageAssets), item, FALSE);
    }
    // Monthly accruals, once off, cannot be switched on here.
    if (qvx::LongField(constants_.get(), f::FKAnbuAbgr) == 0) DlgItemShow(GetPage(kPageAssets), f::FKAnbuAbgr, FALSE);
    SelectPage(kPageGeneral);
    return true;
}

// The amount titles name the ledger currency the pages show.
void CFibuKonstDlg::showCurrency()
{
    LONG currency = 0;
    // When the currency is unknown the titles stay as they are in the dialog template.
    if (!FibuGetInfo(mainWindow_, year_, ktutils::kInfoLedgerCurrency, &currency)) return;
    KtSetDlgWaehrung(GetPage(kPageGeneral), currency);
    KtSetDlgWaehrung(GetPage(kPageAssets), currency);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(currency, code);
    const auto title = [&](int page, WORD item, UINT text) {
        qvx::StringPtr caption(StringLoadf(nullptr, ktfibu::Instance(), text, FALSE, code));
        if (caption) DlgSetItemValue(GetPage(page), item, QVT_TEXT, caption.get());
    };
    title(kPageGeneral, f::itFKonstKontrollSummeTitel, f::sFKonstKontrollSumme);
    title(kPageAssets, f::itFKonstGwGTitel, f::sFKonstGwG);
    title(kPageAssets, f::itFKonstErinnerungTitel, f::sFKonstErinnerungswert);
    title(kPageAssets, f::itFKonstAnlagenAbTitel, f::sFKonstAnlagenAb);
}

int CFibuKonstDlg::OnInitDialog()
{
    const HWND general = GetPage(kPageGeneral);
    // The lists get their entries before SetRecord puts the stored values on the page.
    for (WORD field : {f::FKFibuManInclExcl, f::FKFibuShowOp, f::FKFibuManWaehrung, f::FKZession})
        ktfibu::FillChoiceList(general, constants_.get(), field);
    SetRecord(constants_.get(), -1);
    LONG warn = 0;
    // A missing registry value counts as no warning.
    if (!RegistryGetValue(mainWindow_, kProfile, kPeriodWarning, &warn, QVT_BOOL, ktutils::kProfileScope)) warn = 0;
    ktutils::SetChecked(general, f::itFKonstPeriodenWarnung, warn != 0);
    // A value other than 0 in ShowSteuerDlg ticks the box that turns the dialog off, the reverse
    // of what the field's name suggests; ShowBuchDlg works the same way.
    ktutils::SetChecked(general, f::itFKonstSteuerDlgAus, qvx::LongField(constants_.get(), f::ShowSteuerDlg) != 0);
    ktutils::SetChecked(general, f::itFKonstBuchDlgAus, qvx::LongField(constants_.get(), f::ShowBuchDlg) != 0);
    SetRecord(fixed_.get(), -1);
    const DWORD rights = GetModuleRights(mainWindow_, 0);
    // The whole rights word is compared, not single bits: a user who lacks just one of the rights
    // finds the box disabled.
    DlgItemEnable(general, f::FKFibuKabuAbgleich, rights == kAllRights || rights == kAllRightsSet);
    // The footer option is hidden and held at 0; readPages writes the 0 into the record too, so
    // the next store clears an older setting.
    const LONG off = 0;
    DlgSetItemValue(general, f::FKPrintInFooter, QVT_BOOL, &off);
    DlgItemShow(general, f::FKPrintInFooter, FALSE);
    // The choice for assignments is shown for Austrian companies only.
    const bool austria = KtGetLand(mainWindow_) == ktutils::kOesterreich;
    DlgItemShow(general, f::itFKonstZessionTitel, austria);
    DlgItemShow(general, f::FKZession, austria);
    return 1;
}

// Opens the account list at the typed number, limited to the given kinds, and takes over a chosen
// account. It returns true in every case, so the look-up counts as handled even when nothing was
// chosen.
bool CFibuKonstDlg::lookupAccount(WORD item, int page, const char* kinds)
{
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sSachKto", ktutils::kOpenRead));
    if (!account) return true;
    const std::string typed = ktutils::ItemText(GetPage(page), item);
    if (BrowseSachKto(mainWindow_, account.get(), typed.c_str(), kinds) == 1)
        DlgSetItemValue(GetPage(page), item, QVT_TEXT, qvx::TextField(account.get(), k::SachKtoNummer).c_str());
    return true;
}

// The letterhead of the dunning letters: a text block chosen by its name.
bool CFibuKonstDlg::lookupTextBlock()
{
    char name[ktmain1::kTextBlockNameSize] = "";
    if (BrowseTbs(mainWindow_, nullptr, name)) DlgSetItemValue(GetPage(kPageGeneral), f::FKFibuMahnKopf, QVT_TEXT, name);
    return true;
}

int CFibuKonstDlg::OnLookup(tagDLGEVENTPARAMS* params)
{
    if (!params) return 0;
    const WORD item = params->nItemID;
    switch (item) {
    case f::FKFibuMahnKopf: return lookupTextBlock();
    case f::FKFibuMahnKto:
    case f::ErtrKto: return lookupAccount(item, pageOfItem(item), "E");
    case f::SAfAKto:
    case f::AufwKto: return lookupAccount(item, pageOfItem(item), "A");
    // The accrual account is picked from other kinds under income surplus accounting, which is why
    // the flag is read before the dialog opens.
    case f::AbgrKto: return lookupAccount(item, pageOfItem(item), incomeSurplus_ ? "W" : "A");
    case f::AbgrKtoAnlEK:
    case f::AbgrKtoAnlVK: return lookupAccount(item, pageOfItem(item), "W");
    // The fixed accounts are offered without a limit on the kind; for any other item 0 leaves the
    // look-up unhandled.
    default: return isFixedAccount(item) ? lookupAccount(item, kPageFixed, "*") : 0;
    }
}

// "&Druck..." prints the values as they stand on the pages, stored or not.
int CFibuKonstDlg::OnClick(tagDLGEVENTPARAMS* params)
{
    if (!params || params->nItemID != f::cmdFKonstDruck) return 0;
    // This changes the records in memory only; nothing reaches the tables before OK.
    readPages();
    ktfibu::PrintLedgerConstants(mainWindow_, constants_.get(), fixed_.get(),
                                 ktutils::IsChecked(GetPage(kPageGeneral), f::itFKonstPeriodenWarnung));
    return 1;
}

// Switching the monthly accruals off cannot be undone: the user confirms,
// and the accrual postings of the year's periods 1 to 12 must be deleted
// first (the box is then set back).
bool CFibuKonstDlg::confirmAccrualsOff()
{
    const bool stored = qvx::LongField(constants_.get(), f::FKAnbuAbgr) != 0;
    if (!stored || ktutils::IsChecked(GetPage(kPageAssets), f::FKAnbuAbgr)) return true;
    if (DLLMsgBox(ktfibu::Instance(), MB_YESNO | MB_ICONQUESTION, mainWindow_, f::sFKonstAbgrAus) != IDYES)
        return false;
    // A result of 0 means that no period has such postings, so the accruals may go off.
    if (!ktfibu::FirstAccrualPostingPeriod(mainWindow_, year_)) return true;
    SelectPage(kPageAssets);
    ktutils::SetChecked(GetPage(kPageAssets), f::FKAnbuAbgr, true);
    DLLMsgBox(ktfibu::Instance(), ktutils::kInfoBox, mainWindow_, f::sFKonstAbgrBuchungen, static_cast<int>(year_));
    return false;
}

// The pages into the records, with the boxes that are no fields.
void CFibuKonstDlg::readPages()
{
    const HWND general = GetPage(kPageGeneral);
    // The records are read first and the boxes added afterwards, as they are no fields that
    // GetRecord could fill.
    GetRecord(constants_.get(), -1);
    GetRecord(fixed_.get(), -1);
    const LONG taxDialogOff = ktutils::IsChecked(general, f::itFKonstSteuerDlgAus);
    const LONG postingDialogOff = ktutils::IsChecked(general, f::itFKonstBuchDlgAus);
    const LONG footer = 0;
    SetFieldValue(constants_.get(), f::ShowSteuerDlg, &taxDialogOff);
    SetFieldValue(constants_.get(), f::ShowBuchDlg, &postingDialogOff);
    SetFieldValue(constants_.get(), f::FKPrintInFooter, &footer);
}

// Constants and fixed accounts go in together or not at all.
bool CFibuKonstDlg::store()
{
    const HWND general = GetPage(kPageGeneral);
    readPages();
    if (!dbBeginTrans(mainWindow_)) return false;
    // The chain stops at the first failure, so dbEndTrans is reached only when both writes
    // succeeded. A failed commit ends in the abort below as well.
    const bool written =
        ktfibu::WriteFibuKonst(mainWindow_, constants_.get()) &&
        (fixedExists_ ? dbUpdate(fixed_.get(), f::FestJahr) : dbStore(fixed_.get(), f::FestJahr)) &&
        dbEndTrans(mainWindow_);
    if (!written) {
        dbAbortTrans(mainWindow_);
        return false;
    }
    // The dialog may stay open after this, when the check in OnOk fails. The next OK must then
    // update the row just stored instead of storing a second one.
    fixedExists_ = true;
    const LONG warn = ktutils::IsChecked(general, f::itFKonstPeriodenWarnung);
    // The transaction does not cover the registry, so the warning is written only once the tables
    // are committed.
    RegistrySetValue(mainWindow_, kProfile, kPeriodWarning, &warn, QVT_BOOL, ktutils::kProfileScope);
    return true;
}

// A return of 1 keeps the dialog open, 0 lets it close. Without the right to edit master data it
// closes with nothing stored.
int CFibuKonstDlg::OnOk()
{
    if (!ktmain1::MayEditMasterData(mainWindow_)) return 0;
    if (!confirmAccrualsOff()) return 1;
    if (!store()) {
        DLLMsgBox(ktfibu::Instance(), MB_OK | MB_ICONERROR, mainWindow_, f::sFKonstSpeichern);
        return 1;
    }
    // The check runs on the values already stored: when it fails the dialog stays open for
    // corrections, but the tables keep what was entered.
    return FibuCheck(mainWindow_, ktfibu::kCheckFixedAccounts) ? 0 : 1;
}

}  // namespace

// Returns 0 when the records or pages could not be set up, otherwise the dialog's own result.
LONG PromptFibuKonst(HWND mainWindow)
{
    CFibuKonstDlg dialog(mainWindow);
    if (!dialog.Build()) return 0;
    return dialog.Run();
}

// Reads the complete constants first and changes one field, so that writing them back leaves the
// others as they were. When reading fails nothing is written.
LONG SetWaehrungFibuKonst(HWND mainWindow, LONG currency)
{
    qvx::RecordPtr constants(CreateRecord(mainWindow, ktfibu::Instance(), "$sFibuK"));
    if (!constants || !ktfibu::ReadFibuKonst(mainWindow, constants.get())) return 0;
    SetFieldValue(constants.get(), f::FKInterneWaehrung, &currency);
    return ktfibu::WriteFibuKonst(mainWindow, constants.get()) ? 1 : 0;
}
