// The rules of a take-over into a follow-up document and its report, as
// plain functions of values.
#include <algorithm>
#include <string>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "KtAbf2/document_kinds.h"
#include "ids/AuftragDialog.h"
#include "utils/strings.h"

namespace auftragdlg {

namespace {

namespace s = ids::AuftragDialog;
namespace flag = ktabf2::doc_flag;

// True only when every one of the bits is set; the plain & tests below are satisfied by a single
// one.
bool has(LONG flags, LONG bits) { return (flags & bits) == bits; }

Currency smaller(const Currency& a, const Currency& b) { return a < b ? a : b; }

}  // namespace

// DerivePositions reads the order statistics and calls DecideTakeOver only when this holds;
// otherwise it takes normal and manual rows unchanged.
bool TakeOverNeedsOrderQuantities(LONG targetFlags)
{
    return (targetFlags & (flag::kRechnung | flag::kLieferschein)) != 0;
}

// The combined flag tests must stay ahead of the plain ones, which would match the same documents.
// As take starts out false, an early return without setting it refuses the position. The source
// and taken lines are left to the caller to count.
TakeOverDecision DecideTakeOver(LONG targetFlags, const Currency& quantity, const OrderQuantities& order,
                                const StockLevel& stock, bool openQuantity, TakeOverCounts& counts)
{
    TakeOverDecision d;
    d.quantity = quantity;
    const Currency zero;
    // Takes the delivered quantity whole, whatever the source row says, and counts no report line
    // when it is zero.
    if (has(targetFlags, flag::kRechnung | flag::kExtern)) {
        d.quantity = order.delivered;
        d.take = order.delivered != zero;
        return d;
    }
    if (has(targetFlags, flag::kLieferschein | flag::kStorno)) {
        if (order.delivered == zero) {
            ++counts.line[kLineNotYet];
            return d;
        }
        d.quantity = smaller(quantity, order.delivered);
        d.take = true;
        return d;
    }
    if (targetFlags & flag::kLieferschein) {
        // Refusing equal and over-delivered positions here keeps the open quantity below above
        // zero.
        if (order.delivered >= order.ordered) {
            ++counts.line[kLineDone];
            return d;
        }
        Currency open = order.ordered - order.delivered;
        if (stock.present) {
            if (stock.stock <= zero) {
                ++counts.line[kLineNotAvailable];
                d.missing = open - stock.stock;
                return d;
            }
            // Must run before open is cut to the stock. Stock 10, minimum 4 and open 8 would leave
            // 2, so the line is counted; the position is still taken. A minimum of zero turns the
            // check off.
            if (stock.minimum > zero && stock.stock - open < stock.minimum) ++counts.line[kLineBelowMinimum];
            // With open 8 and stock 5, 3 go to the back-order and open shrinks to 5.
            if (stock.stock < open) {
                ++counts.line[kLinePartly];
                d.missing = open - stock.stock;
                open = stock.stock;
            }
        }
        d.quantity = smaller(quantity, open);
        d.take = true;
        return d;
    }
    if (targetFlags & flag::kRechnung) {
        if (order.delivered == zero) {
            ++counts.line[kLineNotYet];
            return d;
        }
        // A cancellation can reverse only what was invoiced; otherwise delivered 10 and invoiced 4
        // leave 6 open.
        const Currency open = (targetFlags & flag::kStorno) ? order.invoiced : order.delivered - order.invoiced;
        if (open == zero) {
            ++counts.line[kLineDone];
            return d;
        }
        d.quantity = openQuantity ? open : smaller(quantity, open);
        d.take = true;
        return d;
    }
    d.take = true;
    return d;
}

// The source and taken lines appear even at zero, the others only with a count. Done and not-yet
// counts share their slots between both document kinds, so the target flags pick the wording.
std::string TakeOverReport(LONG targetFlags, const TakeOverCounts& counts)
{
    const bool delivery = (targetFlags & flag::kLieferschein) != 0;
    std::string text = Text(s::sUebernahmeStatistik) + "\r\r";
    auto line = [&](UINT id, int count) {
        text += qvx::LoadFormatted(Instance(), id, count);
        text += "\r";
    };
    line(s::sUebernahmeQuelle, counts.line[kLineSource]);
    if (counts.line[kLineDone] > 0)
        line(delivery ? s::sUebernahmeGeliefert : s::sUebernahmeAbgerechnet, counts.line[kLineDone]);
    if (counts.line[kLineNotYet] > 0)
        line(delivery ? s::sUebernahmeLieferumfang : s::sUebernahmeNichtGeliefert, counts.line[kLineNotYet]);
    if (delivery && counts.line[kLineNotAvailable] > 0) line(s::sUebernahmeNichtLieferbar, counts.line[kLineNotAvailable]);
    if (delivery && counts.line[kLinePartly] > 0) line(s::sUebernahmeTeilweise, counts.line[kLinePartly]);
    if (counts.line[kLineBelowMinimum] > 0) line(s::sUebernahmeMindestmenge, counts.line[kLineBelowMinimum]);
    text += "\r";
    text += qvx::LoadFormatted(Instance(), s::sUebernahmeUebernommen, counts.line[kLineTaken]);
    if (counts.line[kLineTaken] == 0) text += "\r" + Text(s::sVorgangserzeugungAbgebrochen);
    return text;
}

std::string BackOrderText(const std::string& pattern, const std::string& article, const std::string& unit,
                          const Currency& missing, LONG decimals)
{
    // The clamp keeps a decimals value from the record within 0 to 4.
    const std::string quantity = missing.ToStr(static_cast<int>(std::clamp<LONG>(decimals, 0, 4)), 1);
    std::string text;
    // One pass over the pattern: inserted values are not scanned again, so a $ inside an article
    // number stays literal.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '$' && i + 1 < pattern.size()) {
            const char macro = pattern[i + 1];
            const std::string* value = macro == 'A' ? &article : macro == 'E' ? &unit : macro == 'M' ? &quantity : nullptr;
            // An unknown macro such as $X, or a $ at the very end, falls through and is copied as
            // it stands.
            if (value) {
                text += *value;
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

}  // namespace auftragdlg
