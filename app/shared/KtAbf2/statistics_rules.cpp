/*
 * Turns a document's flags and a position's type into yes-or-no decisions and signed amounts,
 * working only on its arguments, with no database access and no state. MovesQuantities is the
 * wider gate and MovesOrderStatistics narrows it; PositionDeltaFor then gives the change a
 * position brings.
 */
#include "KtAbf2/statistics_rules.h"

#include "KtAbf2/document_kinds.h"

namespace ktabf2 {


StatColumns StatColumnsFor(LONG f)
{
    StatColumns c;
    // The bare kMitMengen value is compared whole, so one further flag defeats that branch.
    // Otherwise an order counts as ordered unless it is also an invoice without being a delivery.
    c.ordered = f == doc_flag::kMitMengen || ((f & doc_flag::kAuftrag) && ((f & doc_flag::kLieferschein) || !(f & doc_flag::kRechnung)));
    c.delivered = (f & doc_flag::kLieferschein) != 0;
    c.invoiced = (f & doc_flag::kRechnung) != 0;
    return c;
}

bool MovesQuantities(LONG f, LONG type)
{
    // A component row (kStueckliste) passes here but not in MovesOrderStatistics.
    return (f & (doc_flag::kStorno | doc_flag::kMitMengen)) && (type == pos_type::kNormal || type == pos_type::kStueckliste || type == pos_type::kManuell);
}

bool MovesOrderStatistics(LONG f, LONG type)
{
    return MovesQuantities(f, type) && (type == pos_type::kNormal || type == pos_type::kManuell) && (!(f & doc_flag::kStorno) || (f & doc_flag::kRueckrechnung));
}

bool IsReservingOrder(LONG f) { return (f & doc_flag::kAuftrag) && !(f & (doc_flag::kRechnung | doc_flag::kLieferschein | doc_flag::kStorno)); }

bool IsDelivery(LONG f) { return (f & doc_flag::kLieferschein) != 0; }

bool IsReversal(LONG f) { return (f & doc_flag::kStorno) != 0; }

// A delivery that draws on an order's reservation: neither an independent
// delivery (which is its own order) nor a return.
bool ReleasesReservation(LONG f) { return (f & doc_flag::kLieferschein) && !(f & (doc_flag::kAuftrag | doc_flag::kStorno)); }

LONG MovementKind(LONG f) { return (f & doc_flag::kStorno) ? 4 : 2; }

Currency OpenReservation(const Currency& ordered, const Currency& delivered)
{
    const Currency open = ordered - delivered;
    return open < Currency() ? Currency() : open;
}

PositionDelta PositionDeltaFor(LONG f, bool add, const Currency& quantity, const Currency& invoicedBefore,
                               LONG decimals, const Currency& postingNet, const Currency& oldQuantity,
                               const Currency& oldPostingNet)
{
    PositionDelta d{quantity - invoicedBefore, postingNet};
    if (add) {
        d.quantity -= oldQuantity;
        // Decimals outside 0 to 4 round to whole units. With quantity 5, nothing invoiced and 3
        // stored before, the delta is 2, or -2 for a reversal; remove mode ignores the old values
        // and gives -5, or 5 for a reversal.
        d.quantity.Round(decimals >= 0 && decimals <= 4 ? int(decimals) : 0, 0);
        // The old net comes off before the sign turns, as the old quantity
        // does: a reversing document stored twice unchanged moves nothing.
        d.value -= oldPostingNet;
        if (f & doc_flag::kStorno) {
            d.quantity = -d.quantity;
            d.value = -d.value;
        }
    } else if (!(f & doc_flag::kStorno)) {
        d.quantity = -d.quantity;
        d.value = -d.value;
    }
    return d;
}

}  // namespace ktabf2
