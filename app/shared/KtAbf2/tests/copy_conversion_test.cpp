// The total of a copied position: unit price times quantity over the
// price-unit divisor, rounded as a unit price.
#include <gtest/gtest.h>

#include "KtAbf2/copy_conversion.h"

namespace ktabf2::conversion_test {
namespace {

Currency Money(const char* text)
{
    tagCY value{};
    EXPECT_TRUE(atocurr(text, &value, 1)) << text;
    return Currency(value);
}

TEST(CopyConversion, TotalFromUnitPriceQuantityAndDivisor)
{
    ktabf::OrderRounding cents;  // no price steps, amounts to the cent
    ktabf::OrderRounding steps = cents;
    steps.tierLimit1 = Money("100");
    steps.tierStep1 = Money("0,05");
    const struct {
        const ktabf::OrderRounding* rules;
        const char *unit, *quantity, *divisor, *total;
    } cases[] = {
        {&cents, "12,345", "3", "0", "37,04"},     // no divisor: not divided
        {&cents, "250", "7", "100", "17,50"},      // price per 100
        {&steps, "12,345", "3", "0", "37,05"},     // the price steps apply to the total
        {&cents, "-4,99", "2", "1", "-9,98"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CopyTotal(*c.rules, Money(c.unit), Money(c.quantity), Money(c.divisor)).ToStr(2, 0), c.total)
            << c.unit << " x " << c.quantity << " / " << c.divisor;
}

}  // namespace
}  // namespace ktabf2::conversion_test
