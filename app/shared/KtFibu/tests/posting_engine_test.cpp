// The posting engine: opening and closing with its transaction, errors,
// posting headers and lines with their balances.
#include "KtFibu/postings/posting_engine.h"

#include <gtest/gtest.h>

#include "KtFibu/postings/fixed_accounts.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/tests/posting_support.h"

namespace {

using namespace ledger::test;

class PostingEngineTest : public PostingTest {};

// The fixture checks itself: what the postings below rely on is there.
TEST_F(PostingEngineTest, FixtureIsReadyToPost)
{
    char rounding[16] = "";
    EXPECT_GT(GetFestKto(window(), nullptr, ktfibu::kFestRundung, rounding, kYear), 0);
    EXPECT_STREQ(rounding, kRounding);
    std::string collective;
    EXPECT_EQ(GetPersSammelKonto(window(), nullptr, nullptr, kCustomer, &collective), 1);
    EXPECT_EQ(collective, kReceivables);
    EXPECT_EQ(GetPersSammelKonto(window(), nullptr, nullptr, kSupplier, &collective), 1);
    EXPECT_EQ(collective, kPayables);
    Currency rate;
    std::string tax;
    const tagKDATE day = Date(15, 3, kYear);
    EXPECT_EQ(GetStTab(window(), ktfibu::kOutputTax, kKeyOutput19, &day, &rate, &tax, nullptr, nullptr, nullptr,
                       nullptr, 0),
              1);
    EXPECT_EQ(rate, Currency(19));
    EXPECT_EQ(tax, kOutputTax);
    EXPECT_FALSE(ReadBalance(window(), kBank, Period(1)).exists);
    EXPECT_EQ(ReadHeader(window(), 1).number, 0u);
    EXPECT_TRUE(ReadLines(window(), 1).empty());
    EXPECT_FALSE(ReadItem(window(), kCustomer, "RE1").exists);
    EXPECT_TRUE(ReadMovements(window(), kCustomer, "RE1").empty());
    EXPECT_EQ(CountRows(window(), "$bBuchung"), 0);
}

}  // namespace
