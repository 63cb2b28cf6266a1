// The print of an item's result through the form "Chefübersicht": the
// heading and row blocks are repeated once per shown column, and the form
// asks the item for each field's text.
#include "KtChef/item.h"
#include "KtChef/item_support.h"
#include "KtChef/module_instance.h"
#include "KtUtils/chart_dialog.h"
#include "KtUtils/module_instance.h"
#include "forms/form.h"
#include "forms/qvxform.h"
#include "ids/KtChef.h"
#include "utils/list.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace s = ids::KtChef;
using namespace ktchef;

namespace {

constexpr char kLibrary[] = "KtChef";
constexpr char kForm[] = "Chefübersicht";
constexpr int kBlockTitle = 1;
constexpr int kBlockHeadings = 2;
constexpr int kBlockFooter = 5;
constexpr int kBlockRow = 3;
constexpr int kBlockEnd = 4;
constexpr int kBlockChart = 6;
// A field number is the base plus the column: column 3 is heading field 203 and row field 103. At
// most 32 columns are printed, so the two ranges cannot meet.
constexpr int kHeadingField = 200;
constexpr int kRowField = 100;
constexpr int kTitleSysField = 8;
// Form units per pixel of a column's width.
constexpr double kUnitsPerPixel = 2.1;

// Frees its list on each way out of Print, the early returns included.
struct ListOwner {
    HLIST list = ListNew(sizeof(int));
    ~ListOwner() { ListFree(list); }
};

// The item and the row being printed, for the form's value events.
struct PrintState {
    CCLItem* item = nullptr;
    // Print moves this on before each row block, and printEvent reads it while the block is
    // printed.
    std::size_t row = 0;
};

int printEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    auto* state = static_cast<PrintState*>(user);
    if (event != FORMEVENT_VALUE || !p || !state) return 1;
    const int field = p->iField;
    const auto& titles = state->item->Titles();
    const auto& rows = state->item->Rows();
    // Headings are tested first because their numbers would also pass the test for row fields.
    // Field 203 gets title 3 and field 103 gets cell 3 of the current row; a column out of range
    // leaves the field's value as it is.
    if (field >= kHeadingField) {
        const auto column = static_cast<std::size_t>(field - kHeadingField);
        if (column < titles.size()) p->hValue = StringSet(p->hValue, titles[column].c_str());
    } else if (field >= kRowField && state->row < rows.size()) {
        const auto column = static_cast<std::size_t>(field - kRowField);
        if (column < rows[state->row].size()) p->hValue = StringSet(p->hValue, rows[state->row][column].c_str());
    }
    return 1;
}

}  // namespace

int CCLItem::Print()
{
    if (m_Rows.empty()) return 1;
    // These are parallel lists: entry i of each describes the same visible column, so all four
    // have to grow together.
    ListOwner widths, alignments, headings, cells;
    if (!widths.list || !alignments.list || !headings.list || !cells.list) return 0;
    for (std::size_t c = 0; c < m_Titles.size() && c < 32; ++c) {
        if (!(m_nVisibleColumns & (1u << c))) continue;
        // Truncated to whole form units: 75 pixels are 157.5 units and become 157.
        const int width = static_cast<int>((c < m_Widths.size() ? m_Widths[c] : 0) * kUnitsPerPixel);
        const int align = c < m_ValueFlags.size() && m_ValueFlags[c] ? 2 : 0;
        const int heading = kHeadingField + static_cast<int>(c);
        const int cell = kRowField + static_cast<int>(c);
        ListAppend(widths.list, &width);
        ListAppend(alignments.list, &align);
        ListAppend(headings.list, &heading);
        ListAppend(cells.list, &cell);
    }
    HFORM form = FormInit(m_windows.main, Text(s::sChefuebersicht).c_str());
    if (!form) return 1;
    if (!FormOpen(form, kLibrary, kForm, ktutils::kFormOptions)) {
        FormExit(form);
        return 1;
    }
    const std::string title = GetCompleteTitle(1);
    FormSetSysFieldValue(form, kTitleSysField, QVT_TEXT, title.c_str());
    // No records: every field's text comes from the value events.
    FormSetRecord(form, SETFIRSTHEADER, kBlockTitle, nullptr);
    FormSetRecord(form, SETHEADER, kBlockHeadings, nullptr);
    FormSetRecord(form, SETFOOTER, kBlockFooter, nullptr);
    for (int block : {kBlockChart, kBlockRow, kBlockEnd}) FormSetRecord(form, SETBLOCK, block, nullptr);
    FormDuplicateBlock(form, kBlockHeadings, widths.list, alignments.list, headings.list);
    FormDuplicateBlock(form, kBlockRow, widths.list, alignments.list, cells.list);
    // The form is given the address of this local, so it has to outlive the printing calls. The
    // event is set before the first block because the field texts come through it.
    PrintState state{this, 0};
    FormSetEvent(form, printEvent, &state);
    FormPrintHeader(form);
    // The chart is printed above the table; when no picture comes back, the table is printed
    // alone.
    if (m_nViewType != kViewList) {
        if (auto picture = ktutils::ChartPrintPicture(m_windows.chart)) {
            // The job owns the picture from here on.
            FormSetPictureHandle(form, 1, 1, picture.release());
            FormPrintBlock(form, kBlockChart);
        }
    }
    FormPrintBlock(form, kBlockHeadings);
    LateProgress progress(m_windows.main, Text(s::sDrucken));
    // The loop counts in state.row itself, so printEvent sees the row whose block is being
    // printed. After the loop it equals the number of rows, and printEvent then leaves row fields
    // untouched.
    for (state.row = 0; state.row < m_Rows.size(); ++state.row) {
        progress.step(static_cast<long>(state.row), [&] { return static_cast<long>(m_Rows.size()); });
        FormPrintBlock(form, kBlockRow);
    }
    FormPrintBlock(form, kBlockEnd);
    progress.close();
    FormClose(form);
    FormPrint(form);
    FormExit(form);
    return 1;
}
