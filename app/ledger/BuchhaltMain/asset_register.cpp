// The fixed-asset register: the browse list of the assets and the next
// asset number.
#include "BuchhaltMain/asset_register.h"

#include <climits>
#include <iterator>

#include "BuchhaltMain/asset_editor.h"
#include "BuchhaltMain/asset_master_list.h"
#include "BuchhaltMain/asset_wizard_save.h"
#include "BuchhaltMain/closing_right.h"
#include "BuchhaltMain/module_instance.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "br/br.h"
#include "db/db.h"
#include "host/window_services.h"
#include "ids/KtrWin.h"
#include "ids/Zavi.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace z = ids::Zavi;

namespace buchhaltmain {

namespace {

// Ledger settings of the register.
constexpr int kInfoShowLowValue = 21;
constexpr int kInfoShowDepreciated = 22;
// The list lets the user search and choose; new assets, changes and
// deletions go through the asset dialogs: a new asset through the wizard,
// the print command prints the master list. Deleting an asset deletes its
// postings: only with the closing right.
constexpr DWORD kListFlags = 0x4000 | BRF_SEARCH | BRF_CHOOSE | BRF_EDIT | BRF_COPY | BRF_NEW | BRF_PRINT;

// A setting that cannot be read counts as switched off.
bool ledgerFlag(HWND mainWindow, int item)
{
    LONG value = 0;
    return ktfibu::LedgerInfo(mainWindow, 0, item, &value) && value;
}

// open must succeed before Run: it loads the settings and year limits that OnFilter compares each
// record with. They are read once, so a changed setting shows when the list is next opened.
class AssetList : public CBrowser {
public:
    explicit AssetList(HWND mainWindow) : mainWindow_(mainWindow), editor_(mainWindow) {}
    bool open(tagWUXRECORD* preselection);
    int OnFilter(tagWUXRECORD* record) override;
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override
    {
        // Events the asset editor claims go to it alone; the rest keep the browser's standard
        // handling.
        return AssetEditor::Handles(event) ? editor_.onEvent(event, p) : CBrowser::OnEvent(event, p);
    }
    int OnCommand(WORD id, tagBROWSEREVENTPARAMS* params) override;

private:
    HWND mainWindow_;
    bool showLowValue_ = false;
    bool showDepreciated_ = false;
    // The fiscal year of the first open posting period, and the first day
    // of the fiscal year after it.
    LONG openYear_ = 0;
    tagKDATE nextYearStart_{};
    AssetEditor editor_;
};

int AssetList::OnCommand(WORD id, tagBROWSEREVENTPARAMS* params)
{
    if (id == BRCMD_NEW) {
        // The list is refilled only when the wizard reports success, so that the new asset
        // appears.
        if (AnlageWizard2(mainWindow_)) Fill();
        return 1;
    }
    if (id == BRCMD_PRINT) {
        AnlageListeStamm(mainWindow_);
        return 1;
    }
    return CBrowser::OnCommand(id, params);
}

bool AssetList::open(tagWUXRECORD* preselection)
{
    showLowValue_ = ledgerFlag(mainWindow_, kInfoShowLowValue);
    showDepreciated_ = ledgerFlag(mainWindow_, kInfoShowDepreciated);
    PERIODE first = 0, last = 0;
    if (FibuGetFirstLastBuchPeriode(mainWindow_, &first, &last)) {
        openYear_ = static_cast<LONG>(PeriodeGetJahr(first));
        // Only the year is moved on, so the limit keeps the day and month on which the fiscal year
        // starts. With 4/2023 as first open period and a year starting on 1 January, period 1
        // gives 1.1.2023 and the limit becomes 1.1.2024.
        if (PeriodeToDate(mainWindow_, MakePeriode(1, PeriodeGetJahr(first)), &nextYearStart_))
            nextYearStart_.year += 1;
    }
    const DWORD flags = kListFlags | (HasClosingRight(mainWindow_) ? DWORD{BRF_DELETE} : DWORD{0});
    if (!Open(mainWindow_, Instance(), "BrAnl2", preselection, flags)) return false;
    AssetEditor::AddPages(*this);
    // The fields the filter's decision rests on, partly read through YearInAssetLife; keep them in
    // step with OnFilter.
    const WORD fields[] = {k::AnlGering, k::AnlDate, k::AnlJahrFertig, k::AnlPerFertig};
    return UseFilter(static_cast<int>(std::size(fields)), fields);
}

// Only gathers the facts about the record; the decision lies in AssetShown, which needs neither
// window nor record.
int AssetList::OnFilter(tagWUXRECORD* record)
{
    AssetFilterView view;
    view.showLowValue = showLowValue_;
    view.showDepreciated = showDepreciated_;
    view.lowValue = qvx::LongField(record, k::AnlGering) != 0;
    view.inLife = YearInAssetLife(mainWindow_, record, openYear_);
    const tagKDATE bought = qvx::FieldValue<tagKDATE>(record, k::AnlDate);
    view.boughtLater = DateCmp(&bought, &nextYearStart_) >= 0;
    return AssetShown(view) ? BRFILTER_SHOW : BRFILTER_SKIP;
}

}  // namespace

bool AssetShown(const AssetFilterView& view)
{
    // This test comes first, so a hidden low-value asset stays hidden even while depreciated
    // assets are shown. One that passes must still meet the rules below.
    if (view.lowValue && !view.showLowValue) return false;
    if (view.showDepreciated) return true;
    return view.inLife || view.boughtLater;
}

bool YearInAssetLife(HWND mainWindow, const tagWUXRECORD* asset, LONG year)
{
    return BuchJahrInAnlLife(mainWindow, asset, year) != 0;
}

// Searches for the largest possible key and takes the nearest stored one at or below it, which is
// the highest number: with 1, 2 and 7 stored, the result is 8.
LONG SetNextFreeNumber(HWND mainWindow, tagWUXRECORD* record, const char* table, WORD field)
{
    // The search runs on a record of its own, because it overwrites the key field and loads the
    // row found.
    qvx::RecordPtr last(dbCreateOpenRecord(mainWindow, nullptr, table, ktutils::kOpenRead));
    bool found = false;
    if (last) {
        qvx::SetLongField(last.get(), field, INT_MAX);
        found = dbFindLessEq(last.get(), field);
    }
    // A table that cannot be opened is treated like an empty one: number 1 and return value 0.
    qvx::SetLongField(record, field, found ? qvx::LongField(last.get(), field) + 1 : 1);
    return found ? 1 : 0;
}

}  // namespace buchhaltmain

LONG FindNextFreeNumber(HWND mainWindow, tagWUXRECORD* record)
{
    return buchhaltmain::SetNextFreeNumber(mainWindow, record, "*sAnlagen", k::AnlNummer);
}

LONG BrowseAnl2(HWND mainWindow, tagWUXRECORD* preselection, LONG)
{
    {
        // The inner block destroys the list before the assets are counted.
        buchhaltmain::AssetList list(mainWindow);
        if (!list.open(preselection)) return 0;
        list.Run();
    }
    // Counted only now, since assets may have been added or deleted in the list. When the list
    // could not be opened, the menu items keep their state.
    const long count = CountAnlagen(mainWindow);
    MenuEnableItem(mainWindow, z::cmdIFBZuordnung, count != 0);
    MenuEnableItem(mainWindow, z::cmdExtras_BuchenAbgrenzung, count != 0);
    return 1;
}
