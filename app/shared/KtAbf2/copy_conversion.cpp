/*
 * Converts the prices of a copied position and rebuilds its total. The constants and rounding
 * rules are read before the first write, so a failure there leaves the record as it was. The total
 * has to follow the conversion of the unit price, because it is calculated from the converted
 * price read back out of the record.
 */
#include "KtAbf2/copy_conversion.h"

#include "KtMain1/order_combos.h"
#include "KtUtils/context.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktabf2 {

Currency CopyTotal(const ktabf::OrderRounding& rules, const Currency& unitPrice, const Currency& quantity,
                   const Currency& divisor)
{
    Currency total = unitPrice * quantity;
    // A unit price of 25.00, quantity 8 and divisor 100 give 2.00 before rounding; with an empty
    // divisor the amount stays 200.00.
    if (divisor.Value() != 0) total /= divisor;
    ktabf::RoundAmount(rules, total, true);
    return total;
}

Currency PriceUnitDivisor(const tagWUXRECORD* constants, LONG index)
{
    if (index < 0 || index > 9) index = 0;
    tagCY unit{};
    return ktmain1::PriceUnitValue(constants, int(index), unit) ? Currency(unit) : Currency();
}

}  // namespace ktabf2

namespace {

void ConvertField(tagWUXRECORD* position, WORD field, LONG from, LONG to, const tagKDATE* date)
{
    Currency value = qvx::MoneyField(position, field);
    // A failed conversion writes nothing, so the field keeps the amount it had.
    if (from != to && value.DoConvert(int(from), int(to), date)) qvx::SetMoneyField(position, field, value);
}

}  // namespace

LONG ConvertCopy(tagWUXRECORD* position, LONG from, LONG to)
{
    if (!position) return 0;
    const HWND mainWindow = position->mainWindow;
    tagWUXRECORD* constants = nullptr;
    ktabf::OrderRounding rules;
    if (!KtGetFKAbf(mainWindow, &constants, FALSE) || !constants || !ktabf::ReadOrderRounding(mainWindow, &rules))
        return 0;
    const Currency quantity = qvx::MoneyField(position, k::ABFPosMenge);
    ConvertField(position, k::ABFPosEkPreis, from, to, nullptr);
    tagKDATE today{};
    GetCurDate(&today);
    // The unit price alone is converted with today's date; the purchase price and the internal
    // price are converted without one.
    ConvertField(position, k::ABFPosEPreis, from, to, &today);
    const Currency divisor = ktabf2::PriceUnitDivisor(constants, qvx::LongField(position, k::ABFPosPreisEinheit));
    qvx::SetMoneyField(position, k::ABFPosGPreis,
                       ktabf2::CopyTotal(rules, qvx::MoneyField(position, k::ABFPosEPreis), quantity, divisor));
    ConvertField(position, k::ABFPosEPreisInt, from, to, nullptr);
    return 1;
}
