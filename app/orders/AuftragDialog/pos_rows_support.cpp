// The shared helpers of the special rows (see pos_rows_support.h).
#include "AuftragDialog/pos_rows_support.h"

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/module_window_p.h"
#include "KtAbf/article_record.h"
#include "controls/grid_api.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace k = ids::KtrWin;

// The panes the rows of the table write (an article row four): the status
// of one row replaces that of the row before.
constexpr int kStatusPanes = 4;

}  // namespace

// A duplicate of the work record has the same fields but can be filled without disturbing it.
// Without a work record this one stays empty and read answers false.
PosRowRecord::PosRowRecord() : record_(Win().posWorkRec ? CreateDuplicateRecord(Win().posWorkRec.get()) : nullptr) {}

bool PosRowRecord::read(int row)
{
    // The row is checked against the table first; a negative result of the table call also counts
    // as not read.
    return record_ && row >= 0 && row < PosRowCount() && DlgTableGetRecord(Win().posTable, 0, record_.get(), row) >= 0;
}

bool WritePosRow(tagWUXRECORD* record, int row)
{
    // Only a missing record and a negative row are refused here; the upper end is left to the
    // table.
    return record && row >= 0 && DlgTableSetRecord(Win().posTable, 0, record, row);
}

std::vector<RowValue> PosRowValues()
{
    std::vector<RowValue> rows;
    PosRowRecord r;
    // Stops at the first row that cannot be read, so index i of the result is row i of the table.
    // An empty table gives an empty list.
    for (int i = 0; r.read(i); ++i) {
        const tagWUXRECORD* p = r.get();
        rows.push_back({qvx::LongField(p, k::ABFPosType),
                        qvx::MoneyField(p, k::ABFPosGPreis) + qvx::MoneyField(p, k::ABFPosRabatt),
                        (qvx::LongField(p, k::ABFPosArtOption) & ktabf::kOptionDiscount) != 0,
                        qvx::MoneyField(p, k::ABFPosUStSatz)});
    }
    return rows;
}

std::vector<LONG> PosRowTypes()
{
    std::vector<LONG> types;
    // Built from the same pass over the rows, so kinds and values share their indexes.
    for (const RowValue& r : PosRowValues()) types.push_back(r.type);
    return types;
}

// Without a document the prices count as exclusive of tax.
bool DocInclusive() { return Win().docRec && qvx::LongField(Win().docRec.get(), k::ABFDocOptInclusive) != 0; }

std::optional<ktabf::OrderRounding> DocRounding()
{
    ktabf::OrderRounding rules;
    // The empty result lets a caller tell missing rules from rules that were read; the functions
    // of the rules take a null pointer for the former.
    if (!ktabf::ReadOrderRounding(Win().mainWnd, &rules)) return std::nullopt;
    return rules;
}

void SetPosCellStates(int row, std::initializer_list<std::pair<WORD, BYTE>> states)
{
    for (const auto& [field, state] : states)
        DlgTableItemSetState(Win().posTable, 0, static_cast<WORD>(row), field, state);
}

void SetPosRowStyle(int row, WORD bits) { DlgTableSetStyle(Win().posTable, 0, row, bits, TRUE); }

void ShowStatus(const std::vector<std::string>& texts)
{
    // Goes over the panes, not the texts: two texts fill panes 0 and 1 and empty 2 and 3, and a
    // fifth text would not be shown.
    for (int pane = 0; pane < kStatusPanes; ++pane)
        StatusSetText(Win().mainWnd, pane, pane < static_cast<int>(texts.size()) ? texts[size_t(pane)].c_str() : "");
}

bool PercentOfText(const std::string& text, Currency* value)
{
    // Parsed into a local first, so the caller's value is untouched when the text is no number.
    tagCY parsed{};
    if (!atocurr(text.c_str(), &parsed, 0)) return false;
    *value = Currency(parsed);
    return true;
}

HeaderTotals DocHeaderTotals()
{
    const tagWUXRECORD* doc = Win().docRec.get();
    return {qvx::MoneyField(doc, k::ABFDocRabatt), qvx::MoneyField(doc, k::ABFDocSteuer),
            qvx::MoneyField(doc, k::ABFDocSumme)};
}

void ShowHeaderTotals(const HeaderTotals& totals)
{
    tagWUXRECORD* doc = Win().docRec.get();
    if (!doc) return;
    // What the user typed into the header stays: it is taken in first.
    PullDocument();
    // Set after the pull so that values taken in from the dialog cannot replace the new totals,
    // and before the push that shows them.
    qvx::SetMoneyField(doc, k::ABFDocRabatt, totals.discount);
    qvx::SetMoneyField(doc, k::ABFDocSteuer, totals.tax);
    qvx::SetMoneyField(doc, k::ABFDocSumme, totals.total);
    PushDocument();
}

}  // namespace auftragdlg
