// The importers' pages in the data-import wizard: template accounts and
// alignment (ImportWizOVRA01), tax keys per rate row (02 for income-surplus
// files, 03 for service files), the payment file's accounts (04) and the
// asset group (05). The pages hold the values; the settings take them when
// a page is checked and before Import.
#include <cstdio>

#include "KtApi/freelancer/importers.h"
#include "KtApi/import/import_wizard.h"
#include "KtApi/module_instance.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/ledger_accounts.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktapi::freelancer {

namespace {

namespace k = ids::KtrWin;

constexpr int kEventClick = 1, kEventExit = 8, kEventSearch = 16;
constexpr WORD kLeftAligned = 3060, kRightAligned = 3061, kDatevReference = 3062;
// The first three are the ids of row 0 in runs of six consecutive controls, and a row's control is
// the base plus the row: the output key of row 3 is 3083, its input key 3093.
constexpr WORD kRateText = 3070, kOutputKey = 3080, kInputKey = 3090, kAssetGroup = 3067;
constexpr LONG kOutputKeys = 13, kInputKeys = 14, kArticleKeys = 7, kAssetGroups = 19;
constexpr char kLedgerBrowseFlags = 66;

// The buffer starts zeroed, so an item that yields nothing reads as an empty text; at most 63
// characters fit.
std::string itemText(HWND page, WORD item)
{
    char text[64] = {};
    DlgGetItemValue(page, item, QVT_TEXT, text, sizeof text);
    return text;
}

LONG itemLong(HWND page, WORD item)
{
    LONG value = 0;
    DlgGetItemValue(page, item, QVT_LONG, &value);
    return value;
}

void setItemText(HWND page, WORD item, const std::string& text) { DlgSetItemValue(page, item, QVT_TEXT, text.c_str()); }

// A key list filled with the kind's entries and the key chosen.
void showKey(HWND mainWindow, HWND page, WORD item, LONG kind, LONG key)
{
    // The list must be filled before the key is looked up, since the index is searched among its
    // entries.
    FillComboSchlbez(mainWindow, page, item, kind, FALSE, nullptr);
    DlgListSetCurIndex(page, item, DlgListFindIndex(page, item, key));
}

// The key chosen in a list; -1 for none.
LONG chosenKey(HWND page, WORD item)
{
    const int index = DlgListGetCurIndex(page, item);
    return index < 0 ? -1 : DlgListGetItemData(page, item, index);
}

void showRates(HWND page, const RateTable& rates)
{
    for (int row = 0; row < 6; ++row) {
        char text[32] = {};
        rates[static_cast<std::size_t>(row)].ToStr(text, sizeof text, 2, 0);
        setItemText(page, static_cast<WORD>(kRateText + row), std::string(text) + " %");
    }
}

// Key 0 counts as chosen. Only a negative value, which chosenKey gives for a list without a
// choice, makes the set incomplete.
bool allKeysChosen(const std::array<LONG, 6>& keys)
{
    for (LONG key : keys)
        if (key < 0) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- shared

bool CFreelancerImport::AddPages(CImportWizard* wizard, int first)
{
    return AddPagesTo(wizard, first);
}

// The pages are kept in the order of PageNames, and that position is the index used by
// AccountItem::page, PageWindow and the page switches. A null frame or a page that cannot be added
// ends the loop with false.
bool CFreelancerImport::AddPagesTo(CMultiDlg* frame, int first)
{
    first_ = first;
    pages_.clear();
    for (const char* name : PageNames()) {
        HWND page = frame ? frame->AddPage(ktapi::Instance(), name) : nullptr;
        if (!page) return false;
        pages_.push_back(page);
    }
    return true;
}

HWND CFreelancerImport::PageWindow(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < pages_.size() ? pages_[std::size_t(index)] : nullptr;
}

// With first_ = 4 and three pages, wizard page 5 gives 1 and page 7 gives -1. Before any pages are
// added first_ is -1 and the answer is -1 for whatever page is asked.
int CFreelancerImport::OwnIndex(int page) const
{
    const int index = page - first_;
    return first_ >= 0 && index >= 0 && static_cast<std::size_t>(index) < pages_.size() ? index : -1;
}

// Checks, shows and stores in one step: the number typed in the edit is looked up, the name or the
// error text goes into the description, and an existing number goes into settings_.
bool CFreelancerImport::ShowAccount(const AccountItem& item)
{
    HWND page = PageWindow(item.page);
    if (!page) return false;
    const std::string number = itemText(page, item.edit);
    std::string name;
    // The first letter of kinds chooses the table: 'K' and 'D' are person accounts, where an empty
    // short name means the account does not exist; other letters go to the general ledger. An
    // empty edit fails without a lookup.
    const bool person = item.kinds[0] == 'K' || item.kinds[0] == 'D';
    const bool exists = !number.empty() && (person ? !(name = ktmain2::PersKtoKurzbez(main_, number)).empty()
                                                   : ktmain2::SachKtoBezeichnung(main_, number.c_str(), &name));
    setItemText(page, item.description, exists ? name : ktapi::Text(ids::KtApi::sUngueltigesKonto));
    // An unknown number is shown as invalid but does not reach settings_, which keeps its last
    // value.
    if (exists) settings_.*item.member = number;
    return exists;
}

// Relies on ShowAccount storing each account it finds, so a true result also means that the page's
// accounts are all in settings_. The first account that does not exist ends the pass.
bool CFreelancerImport::AccountsComplete(int index)
{
    for (const AccountItem& item : AccountItems())
        if (item.page == index && !ShowAccount(item)) return false;
    return true;
}

// Handles leaving an account edit and searching from it. True means the event was dealt with;
// other events and other controls give false.
bool CFreelancerImport::OnPageEvent(int event, tagDLGEVENTPARAMS* params)
{
    if (!params) return false;
    for (const AccountItem& item : AccountItems()) {
        // Both the control id and the page window must match before an item is taken as the source
        // of the event.
        if (params->nItemID != item.edit || PageWindow(item.page) != params->hDlg) continue;
        if (event == kEventExit) {
            ShowAccount(item);
            return true;
        }
        if (event != kEventSearch) return false;
        HWND page = params->hDlg;
        const std::string start = itemText(page, item.edit);
        const bool person = item.kinds[0] == 'K' || item.kinds[0] == 'D';
        qvx::RecordPtr r(dbCreateOpenRecord(main_, nullptr, person ? "*sPersKto" : "*sSachKto", ktutils::kOpenRead));
        // The search starts at the text already typed. For persons only the first kind letter is
        // passed, for ledger accounts the whole string, so "EA" offers both kinds.
        const bool chosen = r && (person ? BrowsePersKto(main_, r.get(), start.c_str(), item.kinds[0])
                                         : BrowseSachKtoReadOnly(main_, r.get(), start.c_str(), item.kinds,
                                                                 kLedgerBrowseFlags));
        if (chosen) {
            // The number must be in the edit before ShowAccount runs, because ShowAccount reads it
            // back from there.
            setItemText(page, item.edit, qvx::TextField(r.get(), person ? k::PersKtoNummer : k::SachKtoNummer));
            ShowAccount(item);
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------- income-surplus

std::vector<const char*> CEURImport::PageNames() const
{
    return {"ImportWizOVRA01", "ImportWizOVRA02", "ImportWizOVRA05"};
}

std::vector<CFreelancerImport::AccountItem> CEURImport::AccountItems() const
{
    return {{0, 3040, 3050, "E", &OvraSettings::income},
            {0, 3041, 3051, "A", &OvraSettings::expense},
            {0, 3042, 3052, "EA", &OvraSettings::privat},
            {0, 3043, 3053, "B", &OvraSettings::investment}};
}

// Uses the rates that SetOptions has already read and does not open the file itself.
void CEURImport::ShowHeader()
{
    if (HWND rates = PageWindow(1)) showRates(rates, rates_);
}

void CEURImport::ShowSettings()
{
    if (HWND accounts = PageWindow(0)) {
        for (const AccountItem& item : AccountItems()) setItemText(accounts, item.edit, settings_.*item.member);
        // The alignment stays unchosen until the user has once chosen one.
        const LONG on = 1;
        if (stored_) DlgSetItemValue(accounts, settings_.rightAligned ? kRightAligned : kLeftAligned, QVT_LONG, &on);
        DlgSetItemValue(accounts, kDatevReference, QVT_LONG, &settings_.datevReference);
    }
    if (HWND keys = PageWindow(1)) {
        for (int row = 0; row < 6; ++row) {
            showKey(main_, keys, static_cast<WORD>(kOutputKey + row), kOutputKeys, settings_.outputKeys[std::size_t(row)]);
            showKey(main_, keys, static_cast<WORD>(kInputKey + row), kInputKeys, settings_.inputKeys[std::size_t(row)]);
        }
    }
    if (HWND assets = PageWindow(2)) showKey(main_, assets, kAssetGroup, kAssetGroups, settings_.assetGroup);
}

// IsPageComplete is called for its side effect of copying a page into settings_; its answer is
// ignored. Without pages first_ is -1, so no window is found and settings_ stays unchanged.
void CEURImport::ReadPages()
{
    for (int index = 0; index < 3; ++index) IsPageComplete(first_ + index);
}

bool CEURImport::IsPageActive(int page, const tagIMPORTOPTIONS* options)
{
    // The template accounts and tax keys are needed only for the chart of accounts, the asset
    // group only for fixed assets.
    switch (OwnIndex(page)) {
    case 0:
    case 1: return options && options->ImpKontenrahmen;
    case 2: return options && options->ImpAnlagen;
    default: return false;
    }
}

// Does two jobs: it takes the page's values into settings_ and says whether they suffice. Besides
// the wizard's check, ReadPages depends on the first job, so a test without the copying would
// leave Import with old answers. A page without a window counts as complete.
bool CEURImport::IsPageComplete(int page)
{
    const int index = OwnIndex(page);
    HWND window = PageWindow(index);
    if (!window) return true;
    switch (index) {
    case 0: {
        // A missing account does not return at once, so that the alignment and the reference flag
        // below are still taken.
        bool complete = AccountsComplete(0);
        // With neither button set the page is incomplete and rightAligned keeps its former value.
        if (itemLong(window, kLeftAligned))
            settings_.rightAligned = 0;
        else if (itemLong(window, kRightAligned))
            settings_.rightAligned = 1;
        else
            complete = false;
        settings_.datevReference = itemLong(window, kDatevReference) ? 1 : 0;
        return complete;
    }
    case 1:
        // The twelve keys are copied before any is tested, so a list without a choice puts -1 into
        // settings_.
        for (int row = 0; row < 6; ++row) {
            settings_.outputKeys[std::size_t(row)] = chosenKey(window, static_cast<WORD>(kOutputKey + row));
            settings_.inputKeys[std::size_t(row)] = chosenKey(window, static_cast<WORD>(kInputKey + row));
        }
        return allKeysChosen(settings_.outputKeys) && allKeysChosen(settings_.inputKeys);
    case 2:
        settings_.assetGroup = chosenKey(window, kAssetGroup);
        return settings_.assetGroup != -1;
    default: return true;
    }
}

// ------------------------------------------------------ service accounting

std::vector<const char*> CLARImport::PageNames() const { return {"ImportWizOVRA03"}; }

void CLARImport::ShowHeader()
{
    HWND keys = PageWindow(0);
    if (!keys) return;
    // A file that cannot be read shows zero rates in the six rows; the key lists are filled all
    // the same.
    const auto header = ReadLarHeader(options_.ImpPfad);
    showRates(keys, header ? header->rates : RateTable{});
    for (int row = 0; row < 6; ++row)
        showKey(main_, keys, static_cast<WORD>(kOutputKey + row), kArticleKeys,
                settings_.articleKeys[std::size_t(row)]);
}

// SetOptions shows the header before it loads the settings, so the key lists are shown again here
// with the loaded keys.
void CLARImport::ShowSettings() { ShowHeader(); }

void CLARImport::ReadPages() { IsPageComplete(first_); }

bool CLARImport::IsPageActive(int page, const tagIMPORTOPTIONS* options)
{
    // The keys are used only by the service writer, so the page is skipped when no articles are
    // imported.
    return OwnIndex(page) != 0 || (options && options->ImpArtikel);
}

// Copies the six choices into settings_ before testing them; ReadPages depends on that. This page
// uses the control ids of the output keys, 3080 to 3085, for the article keys.
bool CLARImport::IsPageComplete(int page)
{
    HWND keys = OwnIndex(page) == 0 ? PageWindow(0) : nullptr;
    if (!keys) return true;
    for (int row = 0; row < 6; ++row)
        settings_.articleKeys[std::size_t(row)] = chosenKey(keys, static_cast<WORD>(kOutputKey + row));
    return allKeysChosen(settings_.articleKeys);
}

// ---------------------------------------------------- payment transactions

std::vector<const char*> CZVKImport::PageNames() const { return {"ImportWizOVRA04"}; }

// The cheque creditor is the only person account here; its 'K' sends lookup and search to the
// person accounts, while the other three go to the ledger. The order is the one in which
// AccountsComplete checks them.
std::vector<CFreelancerImport::AccountItem> CZVKImport::AccountItems() const
{
    return {{0, 3044, 3054, "F", &OvraSettings::bank1},
            {0, 3045, 3055, "F", &OvraSettings::bank2},
            {0, 3046, 3056, "K", &OvraSettings::chequeCreditor},
            {0, 3047, 3057, "F", &OvraSettings::transit}};
}

void CZVKImport::ShowSettings()
{
    if (HWND accounts = PageWindow(0))
        for (const AccountItem& item : AccountItems()) setItemText(accounts, item.edit, settings_.*item.member);
}

void CZVKImport::ReadPages() { IsPageComplete(first_); }

bool CZVKImport::IsPageComplete(int page)
{
    // Without a page window there is nothing to check and the answer is true; otherwise the
    // accounts must exist, and the check stores them.
    return OwnIndex(page) != 0 || !PageWindow(0) || AccountsComplete(0);
}

}  // namespace ktapi::freelancer
