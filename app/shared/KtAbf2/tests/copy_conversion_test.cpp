// The total of a copied position: unit price times quantity over the
// price-unit divisor, rounded as a unit price.
#include <gtest/gtest.h>

#include "KtAbf2/copy_conversion.h"

namespace ktabf2::conversion_test {
namespace {

// Parses an amount written with a decimal comma, such as "0,05". A text that does not parse is
// reported with its wording, and the test carries on, since a function returning a value cannot
// use ASSERT_TRUE.
Currency Money(const char* text)
{
    tagCY value{};
    EXPECT_TRUE(atocurr(text, &value, 1)) << text;
    return Currency(value);
}

// The first and third cases share the raw product 12.345 x 3 = 37.035: to the cent it becomes
// 37.04, while the 0.05 step, in force because the total lies below the limit of 100, gives 37.05.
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

#include "KtMain1/tests/master_data_test.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktabf2::conversion_test {
namespace {

namespace k = ids::KtrWin;

class CopiedPosition : public masterdata::test::MasterDataTest {};

// Both currency indexes are 0, yet the total must still be computed: 3 x 12.50 = 37.50 with
// divisor 1, and 37.50 / 100 = 0.375, rounded to 0.38, with divisor 100.
TEST_F(CopiedPosition, EqualCurrenciesStillRecomputeTheTotalByThePriceUnit)
{
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    const LONG units[2] = {1, 100};
    // The position's unit is an index into this vector, not the divisor itself: unit 0 divides by
    // 1 and unit 1 by 100.
    for (int i = 0; i < 2; ++i) SetVectorFieldValue(constants, k::FKAbfPreisEinheit, i, &units[i]);
    ASSERT_TRUE(KtUpdateFKAbf(window()));
    qvx::RecordPtr position(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 1));
    ASSERT_TRUE(position);
    const struct {
        LONG unit;
        const char* total;
    } cases[] = {{0, "37,50"}, {1, "0,38"}, {12, "37,50"}};  // 12 lies outside: the first unit
    for (const auto& c : cases) {
        // The record is reused, so clearing it keeps the total of the case before from passing for
        // a new result. ABFPosGPreis is not set below; the expected total has to come from
        // ConvertCopy.
        ClearRecord(position.get());
        qvx::SetMoneyField(position.get(), k::ABFPosMenge, Money("3"));
        qvx::SetMoneyField(position.get(), k::ABFPosEPreis, Money("12,50"));
        qvx::SetMoneyField(position.get(), k::ABFPosEkPreis, Money("8"));
        qvx::SetLongField(position.get(), k::ABFPosPreisEinheit, c.unit);
        EXPECT_EQ(ConvertCopy(position.get(), 0, 0), 1);
        EXPECT_EQ(qvx::MoneyField(position.get(), k::ABFPosGPreis).ToStr(2, 0), c.total) << "unit " << c.unit;
        // The unit price and the purchase price must come through unchanged; only the total is
        // recomputed.
        EXPECT_EQ(qvx::MoneyField(position.get(), k::ABFPosEPreis).ToStr(2, 0), "12,50");
        EXPECT_EQ(qvx::MoneyField(position.get(), k::ABFPosEkPreis).ToStr(2, 0), "8,00");
    }
}

}  // namespace
}  // namespace ktabf2::conversion_test
