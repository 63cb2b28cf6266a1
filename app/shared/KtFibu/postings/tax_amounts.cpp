#include "KtFibu/postings/tax_amounts.h"

#include <cstdint>
#include <limits>

namespace ktfibu {

namespace {

using Wide = __int128;

constexpr Wide kScale = 10000;  // ten-thousandths per unit
constexpr Wide kPerCent = 100;  // ten-thousandths per cent
constexpr Wide kHundred = 100 * kScale;

// numerator / denominator in whole cents, halves away from zero, as an
// amount in ten-thousandths. The quotient is formed once from the exact
// product, so no intermediate rounding can tip a result over a half cent.
Currency centsOf(Wide numerator, Wide denominator)
{
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0) numerator = -numerator;
    if (denominator < 0) denominator = -denominator;
    const Wide cents = (2 * numerator + denominator) / (2 * denominator);
    const Wide value = (negative ? -cents : cents) * kPerCent;
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        throw qvx::CurrencyError("Steuerbetrag nicht berechenbar");
    return Currency(tagCY{static_cast<std::int64_t>(value)});
}

}  // namespace

Currency RoundToCents(Currency amount)
{
    amount.Round(2, 0, 1);  // two decimals, commercially, in steps of one cent
    return amount;
}

// net x rate / 100, the product in (1/10000)^2: one cent is kScale * kHundred.
Currency TaxOfNet(const Currency& net, const Currency& rate)
{
    return centsOf(Wide(net.Value()) * rate.Value(), kHundred * kPerCent);
}

// gross x rate / (100 + rate): the quotient is in ten-thousandths; one cent
// more is a factor kPerCent in the denominator.
Currency TaxInGross(const Currency& gross, const Currency& rate)
{
    const Wide divisor = kHundred + rate.Value();
    if (divisor == 0) throw qvx::CurrencyError("Steuerbetrag nicht berechenbar");
    return centsOf(Wide(gross.Value()) * rate.Value(), divisor * kPerCent);
}

TaxSplit SplitNet(const Currency& net, const Currency& rate)
{
    const Currency cents = RoundToCents(net);
    const Currency tax = TaxOfNet(cents, rate);
    return {cents, tax, cents + tax};
}

TaxSplit SplitGross(const Currency& gross, const Currency& rate)
{
    const Currency cents = RoundToCents(gross);
    const Currency tax = TaxInGross(cents, rate);
    return {cents - tax, tax, cents};
}

}  // namespace ktfibu
