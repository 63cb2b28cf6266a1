// The rules of a dunning run without a company: due items, placeholders,
// fees, the payment purpose and the Swiss reference's check digit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/open_items/dunning_rules.h"
#include "KtFibu/tests/ledger_test.h"

namespace ledger::test {
namespace {

using namespace ktfibu::dunning;

Currency RulesAmount(int units) { return Currency(units); }

TEST(DunningRules, AnItemIsDueByItsDateThePeriodAndTheLastLetter)
{
    // The zero date none stands for an item that was never dunned. Key date and print date are the
    // same day, so the rows differ only in the item and its last letter.
    const tagKDATE none{}, due = Date(1, 3, 2026), keyDate = Date(31, 3, 2026), printDate = Date(31, 3, 2026);
    struct Case {
        const char* what;
        DueFacts item;
        tagKDATE last;
        bool due;
    };
    // A period ending on the reference day already counts: 1.3. plus 30 days is 31.3. and due,
    // plus 31 is 1.4. and not. The last letter is measured the same way, 25.3. plus 6 days
    // reaching 31.3. while 10 days do not. The credit row breaks every one of these conditions and
    // is still due.
    const Case cases[] = {
        {"due, never dunned", {RulesAmount(10), due, 10, true}, none, true},
        {"due plus period after the key date", {RulesAmount(10), due, 31, true}, none, false},
        {"due plus period on the key date", {RulesAmount(10), due, 30, true}, none, true},
        {"dunned fewer days ago than the period", {RulesAmount(10), due, 10, true}, Date(25, 3, 2026), false},
        {"dunned exactly the period ago", {RulesAmount(10), due, 6, true}, Date(25, 3, 2026), true},
        {"no posting behind the item", {RulesAmount(10), due, 0, false}, none, false},
        {"settled", {Currency(), due, 0, true}, none, false},
        {"a credit, not yet due and without posting",
         {RulesAmount(-5), Date(1, 12, 2026), 30, false},
         Date(30, 3, 2026),
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDue(c.item, c.last, printDate, keyDate), c.due) << c.what;
}

TEST(DunningRules, LevelsRiseToTheHighestOnly)
{
    EXPECT_EQ(RaisedLevel(0, 3), 1);
    // Level 2 of 3 may still rise, while level 3 stays where it is instead of running past the
    // highest level.
    EXPECT_EQ(RaisedLevel(2, 3), 3);
    EXPECT_EQ(RaisedLevel(3, 3), 3);
    EXPECT_EQ(RaisedLevel(0, 0), 0) << "no levels defined";
}

TEST(DunningRules, PlaceholdersAreReplacedAndUnknownOnesDropped)
{
    const std::map<char, std::string> values{{'S', "31.03.2026"}, {'Z', "10.04.2026"}};
    EXPECT_EQ(ExpandPlaceholders("Stand $S, zahlbar bis $Z.", values), "Stand 31.03.2026, zahlbar bis 10.04.2026.");
    // X has no value and the closing $ has no letter after it; both vanish without an error.
    EXPECT_EQ(ExpandPlaceholders("a$Xb$", values), "ab");
    // The second $ is taken as the letter of the first and dropped as unknown, so the S left over
    // is plain text and not the date.
    EXPECT_EQ(ExpandPlaceholders("$$S", values), "S");
}

TEST(DunningRules, APercentageFeeIsTakenFromTheLetterTotal)
{
    // With the flag true the first amount is a rate: 5 % of 200 is 10.
    EXPECT_EQ(LetterFee(RulesAmount(5), true, RulesAmount(200), 0, 0), RulesAmount(10));
    Currency third = RulesAmount(100) / 3;  // 33.3333
    // 5 % of 33.3333 is about 1.6667, shown with two places as 1,67.
    EXPECT_EQ(LetterFee(RulesAmount(5), true, third, 0, 0).ToStr(2, 0), "1,67");
    // Without the flag the 5 is the fee itself and the letter total of 200 has no influence.
    EXPECT_EQ(LetterFee(RulesAmount(5), false, RulesAmount(200), 0, 0), RulesAmount(5));
}

TEST(DunningRules, ThePurposeEndsWithDotsWhenLinesDoNotFitAndContinuesOnLineTwo)
{
    const std::vector<std::string> lines(6, "Rechnung 2026-000123");
    const Purpose p = PaymentPurpose("Mahnung vom 31.03.2026", lines);
    EXPECT_EQ(p.line1.size(), 54u);
    // The two lines are joined without a separator, because the break may fall inside the text and
    // the dots have to end the whole.
    const std::string whole = p.line1 + p.line2;
    EXPECT_LT(whole.size(), 108u + 3u);
    EXPECT_EQ(whole.substr(whole.size() - 3), "...");
    EXPECT_EQ(PaymentPurpose("Kurz", {"R1", "R2"}).line1, "Kurz R1 R2");
    EXPECT_TRUE(PaymentPurpose("Kurz", {"R1"}).line2.empty());
}

}  // namespace
}  // namespace ledger::test
