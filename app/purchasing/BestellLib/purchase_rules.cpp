/*
 * Computes the quantities and values of goods receipts from plain arguments, without shared state
 * or record access. Outstanding quantities are held at zero or above, and a zero quantity is
 * caught before it divides. The mean price first takes out an earlier receipt, then averages in
 * the new one.
 */
#include "BestellLib/purchase_rules.h"

#include <algorithm>

namespace bestelllib {
namespace {

Currency lessPercent(const Currency& amount, const Currency& rate, int mode)
{
    tagCY result = amount.Cy();
    CurrSubPercent(&result, amount.Cy(), rate.Cy(), mode);
    return Currency(result);
}

}  // namespace

Currency Outstanding(const Currency& ordered, const Currency& received)
{
    return std::max(Currency(), ordered - received);
}

Currency PositionOutstanding(const Currency& outstanding, const Currency& quantity, const Currency& ordered,
                             bool remove)
{
    const Currency left = remove ? outstanding + quantity : outstanding - quantity;
    // With 4 outstanding of 10, a receipt of 6 gives -2 and is held at 0. The inner max keeps the
    // upper bound from falling below the lower, which std::clamp requires.
    return std::clamp(left, Currency(), std::max(Currency(), ordered));
}

Currency NetUnitValue(const Currency& total, const Currency& quantity, bool inclusive, const Currency& taxRate,
                      const Currency& factor, const Currency& endDiscount)
{
    if (quantity == Currency()) return Currency();
    Currency value = inclusive ? lessPercent(total, taxRate, 0) : total;
    value = value / quantity * factor;
    return lessPercent(value, endDiscount, 1);
}

Currency MovementValue(const Currency& total, const Currency& change, const Currency& quantity, bool fullValue,
                       bool remove)
{
    if (fullValue) return total;
    if (quantity == Currency()) return Currency();
    // Multiplying first avoids loss in the four decimals of a CY: 100 * 3 / 3 stays 100, while 100
    // / 3 * 3 gives 99.9999.
    Currency value = total * change / quantity;
    value.Round(2, 0);
    return remove ? -value : value;
}

MeanPrice NewMeanPrice(const Currency& meanPrice, const Currency& stockBefore, const Currency& change,
                       const Currency& total, const Currency& previousPrice, const Currency& unitValue, bool remove)
{
    Currency e = meanPrice, s = stockBefore, q = change;
    // Mean 4, stock 30, change 2, total 12, previous price 6, unit value 5: v is -10, which leaves
    // 20 at 3, and 12 at 5 then make 3.75.
    const Currency v = change - total;
    if (remove) {
        q = -q;
    } else if (v != Currency()) {
        // The earlier receipt of the position goes out at its old value.
        const Currency w = e * s + v * previousPrice;
        e = s + v != Currency() ? w / (s + v) : w;
        s += v;
        q = total;
    }
    if (s < Currency()) s = Currency();
    e = e * s + unitValue * q;
    s += q;
    if (s != Currency()) e = e / s;
    e.Round(2, 0);
    return {e, q};
}

}  // namespace bestelllib
