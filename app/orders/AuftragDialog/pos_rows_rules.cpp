// The arithmetic of text, subtotal and bill-of-materials rows on plain
// values (see pos_rows_rules.h).
#include "AuftragDialog/pos_rows_rules.h"

#include "AuftragDialog/surcharge_rules.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf/surcharges.h"
#include "utils/strings.h"

namespace auftragdlg {

namespace {

namespace pos = ktabf2::pos_type;

// Factor for turning a ratio into a percent. It is multiplied in before the division, so 30 of 200
// is 3000 / 200 = 15.
const Currency kHundred(100);

// Round changes the object it is called on, so the value is taken as a copy and the caller's
// amount stays unrounded.
Currency cents(Currency value)
{
    value.Round(2, 0, 1);
    return value;
}

bool isZero(const Currency& value) { return value.Value() == 0; }

// Rounds in place; without rounding rules the amount stays exactly as calculated.
void roundAmount(Currency& amount, const ktabf::OrderRounding* rounding)
{
    if (rounding) ktabf::RoundAmount(*rounding, amount, false);
}

// The tax share of a discount: in proportion of the block's tax to its
// discountable part.
Currency taxShare(const SubtotalSums& sums, const Currency& discount)
{
    // A zero discountable part would be a division by zero. The sign follows the discount: -20 of
    // 200 with 38 tax gives -20 * 38 / 200 = -3.80.
    return isZero(sums.discountable) ? Currency() : cents(discount * sums.tax / sums.discountable);
}

}  // namespace

// ------------------------------------------------------------- subtotals

bool CountsInSubtotal(LONG type) { return type == pos::kNormal || type == pos::kZuschlag || type == pos::kManuell; }

Currency TaxOf(const Currency& amount, const Currency& rate, bool inclusive)
{
    // Mode 0 takes the tax out of an amount that contains it (119 at 19 percent holds 19), mode 1
    // reckons it on top (100 at 19 percent gives 19).
    return amount.GetPercent(rate, inclusive ? 0 : 1);
}

SubtotalSums SumBlock(const std::vector<RowValue>& rows, int row, bool inclusive)
{
    SubtotalSums sums;
    // Walks upward from the row above. The upper bound ends the walk at once for a row beyond the
    // end; a row equal to the size sums the last, still open block.
    for (int i = row - 1; i >= 0 && i < static_cast<int>(rows.size()); --i) {
        const RowValue& r = rows[static_cast<size_t>(i)];
        // Tested before the counted kinds: a subtotal is not one of them, so it would be skipped
        // and the walk would run on into the block above.
        if (r.type == pos::kZwischensumme) break;
        if (!CountsInSubtotal(r.type)) continue;
        sums.total += r.value;
        if (!r.discountable) continue;
        sums.discountable += r.value;
        // Taken row by row because each row has its own tax rate, and left unrounded here.
        sums.tax += TaxOf(r.value, r.taxRate, inclusive);
    }
    return sums;
}

int NextSubtotal(const std::vector<RowValue>& rows, int row)
{
    // Starts below the given row, so a subtotal is not its own answer and -1 searches from the
    // top.
    for (int i = row + 1; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<size_t>(i)].type == pos::kZwischensumme) return i;
    return -1;
}

SubtotalDiscount DiscountAtPercent(const SubtotalSums& sums, const Currency& percent,
                                   const ktabf::OrderRounding* rounding)
{
    SubtotalDiscount d;
    d.percent = percent;
    Currency discount = sums.discountable.GetPercent(percent, 1);
    // Rounded while still positive, then negated. With 200 discountable, 38 tax and 10 percent the
    // value is -20 and the tax -3.80; target stays empty.
    roundAmount(discount, rounding);
    d.value = -discount;
    d.tax = -sums.tax.GetPercent(percent, 1);
    return d;
}

std::optional<SubtotalDiscount> DiscountFromAmount(const SubtotalSums& sums, const Currency& amount,
                                                   const Currency& lastPercent, const ktabf::OrderRounding* rounding)
{
    // Without a discountable part both discount and percent become zero, which also avoids the
    // division two lines below.
    Currency discount = isZero(sums.discountable) ? Currency() : amount.Abs();
    roundAmount(discount, rounding);
    const Currency percent = isZero(sums.discountable) ? Currency() : cents(kHundred * discount / sums.discountable);
    // On 200 at a last percent of 10, a typed 20.50 is 10.25 percent and yields nothing, while 24
    // is 12 percent and is applied.
    if ((percent - lastPercent).Abs() < Currency(1)) return std::nullopt;
    SubtotalDiscount d;
    d.percent = percent;
    d.value = -discount;
    d.tax = taxShare(sums, d.value);
    // The target starts from the whole block, not from its discountable part: total 300 less 24 is
    // 276. A zero discount leaves it empty.
    if (!isZero(discount)) d.target = sums.total - discount;
    return d;
}

std::vector<std::string> SubtotalStatus(const SubtotalLabels& labels, const SubtotalSums& sums,
                                        const SubtotalDiscount& discount)
{
    // The stored discount is negative; it is shown positive and subtracted again for the last
    // text.
    const Currency amount = -discount.value;
    return {labels.sum + sums.total.ToStr(2, 1), labels.discount + amount.ToStr(2, 1),
            labels.subtotal + (sums.total - amount).ToStr(2, 1)};
}

// -------------------------------------------------------- running totals

Currency CarryIntoSubtotal(SubtotalSums& sums, SubtotalDiscount& discount, const Currency& change, bool discountable,
                           const Currency& taxRate, bool inclusive, const ktabf::OrderRounding* rounding)
{
    sums.total += change;
    // The discount depends on the discountable part alone, so here it does not move.
    if (!discountable) return Currency();
    sums.discountable += change;
    sums.tax += TaxOf(change, taxRate, inclusive);
    // Needs the sums already moved. At 10 percent a change of 50 takes 200 to 250 and the discount
    // from -20 to -25, so -5 is returned.
    const SubtotalDiscount next = DiscountAtPercent(sums, discount.percent, rounding);
    const Currency moved = next.value - discount.value;
    discount = next;
    return moved;
}

void MoveHeaderTotals(HeaderTotals& totals, const Currency& change, bool discountable, const Currency& finalPercent,
                      bool inclusive, const std::function<Currency(const Currency&)>& taxOf)
{
    Currency net = change;
    if (discountable && !isZero(finalPercent)) {
        // Example without inclusive prices, 10 percent final discount and 19 percent tax: a change
        // of 100 gives -10, net 90, tax 17.10 and 107.10 on the total.
        const Currency finalDiscount = -cents(change.GetPercent(finalPercent, 1));
        totals.discount += finalDiscount;
        net += finalDiscount;
    }
    const Currency tax = cents(taxOf(net));
    totals.tax += tax;
    // With inclusive prices the net already contains the tax, so adding it would count it twice.
    totals.total += inclusive ? net : net + tax;
}

// -------------------------------------------------- bill-of-materials rows

int MainRowOf(const std::vector<LONG>& types, int row)
{
    // Checked first because the loop below reads types[row] straight away.
    if (row < 0 || row >= static_cast<int>(types.size())) return -1;
    while (row >= 0 && types[static_cast<size_t>(row)] == pos::kStueckliste) --row;
    return row < 0 ? -1 : row;
}

ComponentPrices SumComponents(const std::vector<ComponentValue>& rows, int main)
{
    ComponentPrices sums;
    // For main -1 the start index wraps round to 0, so the test of main inside the condition is
    // what keeps the sums empty.
    for (size_t i = static_cast<size_t>(main) + 1; main >= 0 && i < rows.size(); ++i) {
        const ComponentValue& c = rows[i];
        if (c.type != pos::kStueckliste) break;
        // Multiplied before divided: a price per 1000 pieces keeps its decimals.
        Currency price = c.unitPrice * c.quantity;
        Currency purchase = c.purchasePrice * c.quantity;
        // An empty divisor means no price unit and must not be divided by. A price of 250 per 1000
        // with quantity 4 gives 1000 / 1000 = 1.
        if (!isZero(c.divisor)) {
            price = price / c.divisor;
            purchase = purchase / c.divisor;
        }
        sums.unitPrice += price;
        sums.purchasePrice += purchase;
    }
    return sums;
}

bool ExplodableRow(const std::vector<LONG>& types, int row)
{
    const int main = MainRowOf(types, row);
    // The order of the tests guards the indexes: main is known to be valid before it is used, and
    // the next row to exist before its kind is read.
    return main >= 0 && types[size_t(main)] == pos::kNormal && size_t(main) + 1 < types.size() &&
           types[size_t(main) + 1] == pos::kStueckliste;
}

std::vector<std::string> ExplodedNumbers(const std::string& mainNumber, int count)
{
    constexpr size_t kNumberSize = 11;  // ABFPosNr: 10 characters
    // Up to 8 characters plus ".1" make at most 10, which just fills the position number.
    constexpr size_t kGrowsBelow = 9;
    char number[kNumberSize] = "";
    const std::string start = mainNumber.size() < kGrowsBelow ? mainNumber + ".1" : mainNumber;
    // copy writes no terminator; the zero-filled buffer supplies it, and a longer number is cut to
    // 10 characters.
    start.copy(number, kNumberSize - 1);
    std::vector<std::string> numbers;
    for (int i = 0; i < count; ++i) {
        // Stored before counting up, so the first component gets the start number itself. A count
        // of zero or less gives an empty list.
        numbers.push_back(number);
        IncrementString(number, 1);
    }
    return numbers;
}

// --------------------------------------------------------------- surcharges

SurchargePercents SumCoveredSurcharges(const std::vector<SurchargeValue>& surcharges, const PositionKeys& position)
{
    SurchargePercents sums;
    for (const SurchargeValue& s : surcharges) {
        // A fresh definition per surcharge, so nothing of the one before carries over.
        SurchargeDef surcharge;
        surcharge.kind = s.rangeKind;
        ktabf::DecodeRange(s.range, &surcharge.from, &surcharge.to);
        surcharge.flags = s.flags;
        surcharge.rate = s.percent;
        // With no earlier surcharge to compare against, the change is the full percentage this one
        // brings to the position.
        const SurchargePercents reached = CoveredSurchargeChange(nullptr, &surcharge, position);
        sums.material += reached.material;
        sums.time += reached.time;
    }
    return sums;
}

}  // namespace auftragdlg
