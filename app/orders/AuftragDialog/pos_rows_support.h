#pragma once
// What the files of the special rows share: reading and writing rows of
// the position table through a record of their own, the rows as the rules
// of pos_rows_rules.h see them, the document's options the rules need,
// the cell states of a row, the status bar and the header totals.
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AuftragDialog/pos_rows_rules.h"
#include "KtAbf/rounding.h"
#include "utils/currency.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace auftragdlg {

// A cell with no state bit at all (the window's kState... constants of
// doc_window.h name the others).
inline constexpr BYTE kStateNone = 0;

// A record of the table's rows ($ABFPosWork), apart from PosWorkRec.
class PosRowRecord {
public:
    PosRowRecord();
    tagWUXRECORD* get() const { return record_.get(); }
    // The row of the table into the record; false for a row outside.
    bool read(int row);

private:
    qvx::RecordPtr record_;
};
// Writes the record into the row of the position table.
bool WritePosRow(tagWUXRECORD* record, int row);
// Every row of the table as the subtotals see it, and their kinds.
std::vector<RowValue> PosRowValues();
std::vector<LONG> PosRowTypes();

// The document's prices include tax (ABFDocOptInclusive).
bool DocInclusive();
// The rounding rules of the company; none when the constants cannot be read.
std::optional<ktabf::OrderRounding> DocRounding();

// Sets the states of the cells of a row (field id and state).
void SetPosCellStates(int row, std::initializer_list<std::pair<WORD, BYTE>> states);
// Sets the style bits of a row.
void SetPosRowStyle(int row, WORD bits);

// Writes the texts into the first panes of the status bar and empties the
// other panes a row writes.
void ShowStatus(const std::vector<std::string>& texts);
// A percent or quantity text of a cell; false when it is no number.
bool PercentOfText(const std::string& text, Currency* value);

// The header totals of the document in the window, and writing them into
// the document and the dialog.
HeaderTotals DocHeaderTotals();
void ShowHeaderTotals(const HeaderTotals& totals);

}  // namespace auftragdlg
