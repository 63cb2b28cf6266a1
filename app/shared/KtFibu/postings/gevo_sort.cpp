// The sort dialog of the booking types: their names in sort order, moved
// up and down; OK numbers them 5, 10, 15, ... in the order shown.
#include <string>
#include <utility>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/booking_types.h"
#include "KtFibu/postings/gevo.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

// Works on a copy of the order in entries_; the table is written only by OnOk, so leaving the
// dialog another way changes nothing.
class GevoSortDialog : public CDlg {
public:
    explicit GevoSortDialog(HWND mainWindow) : mainWindow_(mainWindow) {}
    int OnInitDialog() override;
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnOk() override;
    // False until OnOk has stored the order, and also after a failed store.
    bool stored() const { return stored_; }

private:
    void show(int selected);

    HWND mainWindow_;
    std::vector<SortEntry> entries_;
    bool stored_ = false;
};

int GevoSortDialog::OnInitDialog()
{
    entries_ = SortedBookingTypes(mainWindow_);
    show(entries_.empty() ? -1 : 0);
    return 1;
}

// Rebuilds the whole list from entries_, so list and vector share the same indexes. The selection
// is set last, as clearing the list loses it; -1 selects nothing.
void GevoSortDialog::show(int selected)
{
    ListClear(f::itGevoSortListe);
    for (const SortEntry& e : entries_) ListAddString(f::itGevoSortListe, e.name.c_str(), e.number);
    if (selected >= 0) DlgListSetCurIndex(m_hWnd, f::itGevoSortListe, selected);
}

int GevoSortDialog::OnClick(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID != f::itGevoSortHoch && p->nItemID != f::itGevoSortRunter) return 0;
    const int index = ListGetCurIndex(f::itGevoSortListe);
    // The selection follows the moved entry, so repeated clicks carry it further. At either end
    // the old index comes back and the list looks unchanged.
    show(MoveSortEntry(entries_, index, p->nItemID == f::itGevoSortHoch ? -1 : 1));
    return 1;
}

int GevoSortDialog::OnOk()
{
    stored_ = StoreSortOrder(mainWindow_, entries_);
    // The result is the same whether or not storing worked; the caller learns that from stored().
    return 0;
}

}  // namespace

// Of three entries, index 1 with step -1 swaps with index 0 and returns 0; index 2 with step 1
// would reach 3 and returns 2 unchanged. An index of -1, with nothing selected, is returned as it
// is.
int MoveSortEntry(std::vector<SortEntry>& entries, int index, int step)
{
    const int other = index + step;
    if (index < 0 || index >= static_cast<int>(entries.size()) || other < 0 ||
        other >= static_cast<int>(entries.size()))
        return index;
    std::swap(entries[static_cast<size_t>(index)], entries[static_cast<size_t>(other)]);
    return other;
}

std::vector<SortEntry> SortedBookingTypes(HWND mainWindow)
{
    std::vector<SortEntry> entries;
    qvx::RecordPtr types = detail::OpenForReading(mainWindow, "$sBuchArt");
    // A failure to open gives an empty list, which the caller can't tell from a table without
    // sorted types.
    if (!types || !dbOpenQuerySQL(types.get(), ktutils::kOpenRead, sql::kBuchArtenSortiert)) return entries;
    for (BOOL more = dbStepFirst(types.get()); more; more = dbStepNext(types.get()))
        entries.push_back({qvx::LongField(types.get(), f::BuchArtNr), qvx::TextField(types.get(), f::BuchArtName)});
    return entries;
}

bool StoreSortOrder(HWND mainWindow, const std::vector<SortEntry>& entries)
{
    qvx::RecordPtr types(dbCreateOpenRecord(mainWindow, Instance(), "$sBuchArt", ktutils::kOpenReadWrite));
    if (!types || !dbBeginTrans(mainWindow)) return false;
    LONG sort = 0;
    for (const SortEntry& e : entries) {
        // The number advances before the row is looked up, so a type deleted meanwhile leaves a
        // gap: of three entries with the second gone, the others get 5 and 15.
        sort += kSortStep;
        SetFieldValue(types.get(), f::BuchArtNr, &e.number);
        if (!dbFind(types.get(), f::BuchArtNr)) continue;
        SetFieldValue(types.get(), f::BuchArtSortierung, &sort);
        // One failed update takes back the rows already written, so the old order stays whole.
        if (!dbUpdate(types.get(), f::BuchArtNr)) {
            dbAbortTrans(mainWindow);
            return false;
        }
    }
    return dbEndTrans(mainWindow) != 0;
}

}  // namespace ktfibu

using namespace ktfibu;

// Returns 0 for a dialog that did not open, was left without OK or could not store.
LONG InitGevoSortDlg(HWND mainWindow)
{
    GevoSortDialog dialog(mainWindow);
    if (!dialog.Open(mainWindow, Instance(), "GevoSort")) return 0;
    dialog.Run();
    return dialog.stored() ? 1 : 0;
}
