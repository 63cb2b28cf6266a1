#pragma once
// What loading, deriving and storing a document in the window share: the
// rows of the position table read and written through one scratch record,
// the rule by which a follow-up document takes over a position of its
// source, and the report of a take-over. The rules are plain functions of
// values, so they are tested without a window.
#include <array>
#include <string>

#include "KtAbf2/document_kinds.h"
#include "utils/currency.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct tagWUXRECORD;

namespace auftragdlg {

// ------------------------------------------------------ table rows

// The rows of the window's position table (module_window_commands.cpp).
int PosRowCount();
// A fresh scratch record of the row layout ($ABFPosWork); empty on failure.
qvx::RecordPtr NewPosRecord();

// Rows priced from their article or as entered: normal, alternative and
// manual rows.
inline bool IsPricedRow(LONG type)
{
    return type == ktabf2::pos_type::kNormal || type == ktabf2::pos_type::kAlternativ ||
           type == ktabf2::pos_type::kManuell;
}

// Shows a text of the module in a message box of the style over the window.
int Box(UINT style, UINT id);
int Box(UINT style, const std::string& text);

// ------------------------------------------------- take-over rules

// What the order statistics (*ABFPStat) of a position's order position hold.
struct OrderQuantities {
    Currency ordered, delivered, invoiced;
};

// The stock of a position's article (*ArtMenge); present only for an
// article that keeps stock and has a stock row.
struct StockLevel {
    bool present = false;
    Currency stock, minimum;
};

// The lines of the take-over report that count positions.
enum TakeOverLine : int {
    kLineSource = 2,           // positions of the source document
    kLineDone = 3,             // already delivered / settled in full
    kLineNotYet = 4,           // settled as delivered / not yet delivered
    kLineNotAvailable = 5,     // not deliverable now
    kLinePartly = 6,           // deliverable only in part
    kLineBelowMinimum = 7,     // the delivery takes the stock below its minimum
    kLineTaken = 8,            // taken over
};

struct TakeOverCounts {
    std::array<int, 9> line{};
};

struct TakeOverDecision {
    bool take = false;
    Currency quantity;  // the quantity of the new position
    Currency missing;   // what cannot be delivered now (back-order)
};

// Whether and with which quantity a position of the source (quantity) goes
// into a new document of the target flags, by what its order position
// holds and the stock of its article; the report lines it falls under are
// counted. openQuantity takes an invoice's open quantity whole.
TakeOverDecision DecideTakeOver(LONG targetFlags, const Currency& quantity, const OrderQuantities& order,
                                const StockLevel& stock, bool openQuantity, TakeOverCounts& counts);
// Whether the target's rule reads the order statistics at all.
bool TakeOverNeedsOrderQuantities(LONG targetFlags);

// The take-over report, lines separated by a carriage return.
std::string TakeOverReport(LONG targetFlags, const TakeOverCounts& counts);

// The back-order text: $A the article number, $E the unit, $M the missing
// quantity (with the row's decimals).
std::string BackOrderText(const std::string& pattern, const std::string& article, const std::string& unit,
                          const Currency& missing, LONG decimals);

}  // namespace auftragdlg
