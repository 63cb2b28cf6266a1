#pragma once
// What the item classes share beside the base class: the late progress
// window of long loops and the cell text of a result field.
#include <chrono>
#include <functional>
#include <string>

#include "res/dictionary.h"
#include "utils/progress.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktchef {

// A progress window that appears only when a loop has run for more than
// five seconds; from then on it shows the row before each row.
class LateProgress {
public:
    LateProgress(HWND main, std::string text);
    ~LateProgress() { close(); }
    LateProgress(const LateProgress&) = delete;
    LateProgress& operator=(const LateProgress&) = delete;
    // Before row `row`: opens the window when it is due (range: the number
    // of rows, asked only then) and updates it; false when the user
    // cancelled.
    bool step(long row, const std::function<long()>& range);
    void close();

private:
    HWND main_;
    std::string text_;
    std::chrono::steady_clock::time_point start_;
    HDLGCOMP window_ = nullptr;
};

// Whether a display mask shows a real currency amount (one converted
// between currencies and titled with the currency code).
bool RealCurrencyMask(const std::string& mask);

// The text of a field of the record by its display mask (at most 200
// characters); a real-currency amount is converted from the internal to
// the display currency first when both are set and differ.
std::string FieldCellText(const tagWUXRECORD* record, const qvx::dict::FieldDef& field, int internCurrency,
                          int displayCurrency);

}  // namespace ktchef
