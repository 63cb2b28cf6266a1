// The payment constants with their defaults, the payment batch and the
// purpose-text macros on the fixture company.
#include <gtest/gtest.h>

#include <string>

#include "KtZvk/fields.h"
#include "KtZvk/macros.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_batch.h"
#include "KtZvk/payment_constants.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "ids/KtZvk.h"
#include "utils/values.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;

using PaymentStore = ZvkTest;

// The steps build on each other: the defaults have to be read before the write below puts a
// constants record in place, and the second half then reads that record back.
TEST_F(PaymentStore, ConstantsHaveDefaultsUntilStored)
{
    qvx::RecordPtr konst(CreateRecord(window(), Instance(), "$sZvkK"));
    ASSERT_TRUE(konst);
    // A return of 0 means no constants are stored, yet the record is still filled with the
    // defaults, so the two field checks below are valid after this result.
    EXPECT_EQ(ZvkReadKonst(window(), konst.get()), 0);
    EXPECT_EQ(qvx::TextField(konst.get(), z::FKZvkVZVar), "Rg. $O vom $D (-$S Skto.);");
    EXPECT_EQ(qvx::TextField(konst.get(), z::FKZvkVZKonst), "KNr.$K:");
    EXPECT_EQ(GetStuhl(window()), '#');
    EXPECT_EQ(GetHaken(window()), '@');
    EXPECT_EQ(GetGabel(window()), '!');
    std::string pattern = "alt";
    // Unlike the record read above, this call does not fall back to the default text: with nothing
    // stored it returns 0 and empties the string, replacing the preset "alt".
    EXPECT_EQ(ZvkReadVZVorschlag(window(), &pattern), 0);
    EXPECT_EQ(pattern, "");
    EXPECT_EQ(ZvkReadKonst(window(), konst.get()), 0) << "reading stores nothing";

    const char hook = 'H';
    // The record still carries the defaults from the earlier reads, so only the two changed fields
    // are set before it is written.
    SetFieldValue(konst.get(), z::cHaken, &hook);
    SetFieldValue(konst.get(), z::FKZvkVZVar, "$O;");
    ASSERT_TRUE(ZvkWriteKonst(window(), konst.get()));
    ASSERT_EQ(ZvkSetUpdateStatus(window(), 3), 1);
    // A fresh record makes the next read prove what was stored, not what konst still holds. It
    // also shows that setting the update status left the constants as written.
    qvx::RecordPtr again(CreateRecord(window(), Instance(), "$sZvkK"));
    EXPECT_EQ(ZvkReadKonst(window(), again.get()), 1);
    EXPECT_EQ(GetHaken(window()), 'H');
    EXPECT_EQ(ZvkReadVZVorschlag(window(), &pattern), 1);
    EXPECT_EQ(pattern, "$O;");
    LONG status = 0;
    EXPECT_EQ(ZvkGetUpdateStatus(window(), &status), 1);
    EXPECT_EQ(status, 3);
}

TEST_F(PaymentStore, BatchStoresOrdersAndRejectsIncompleteOnes)
{
    const Currency amount(250);
    // The one valid order gives just the account and an amount, with no posting account and no
    // open item. It is the only row the walk over the batch may find.
    ASSERT_NE(InsertZahlung(window(), nullptr, "K000001", nullptr, std::nullopt, amount, nullptr), 0);
    EXPECT_EQ(InsertZahlung(window(), "", nullptr, "R1", std::nullopt, amount, nullptr), 0) << "no account at all";
    EXPECT_EQ(InsertZahlung(window(), nullptr, nullptr, "R1", std::nullopt, amount, nullptr), 0);
    EXPECT_EQ(InsertZahlung(window(), "K000002", nullptr, nullptr, std::nullopt, std::nullopt, nullptr), 0)
        << "neither open item nor amount";

    ZahlungStapel batch;
    StapelZahlung order;
    ASSERT_TRUE(batch.First(window(), &order));
    EXPECT_EQ(order.buchKonto, "K000001") << "the account stands in for the posting account";
    EXPECT_EQ(order.konto, "K000001");
    EXPECT_EQ(order.betrag.Value(), amount.Value());
    EXPECT_FALSE(batch.Next(&order)) << "rejected orders stored nothing";

    ASSERT_TRUE(ZahlungStapelLoeschen(window()));
    ZahlungStapel empty;
    EXPECT_FALSE(empty.First(window(), &order));
    EXPECT_NE(InsertZahlung(window(), "S001200", "K000001", "R2", Currency(2), amount, nullptr), 0)
        << "the batch takes orders after being emptied";
}

TEST_F(PaymentStore, MacrosExpandAsTheirTypes)
{
    storePerson("K000001", "Müller & Co");
    const tagKDATE date{5, 3, 2026};
    std::string out;
    // The discount of -2,38 is written as whole part -2 and fraction -3800 in ten-thousandths. $S
    // prints it unsigned; the minus in the result comes from the pattern itself.
    ASSERT_EQ(ZVKExpandMacro(window(), "R4711", "REF", date, Currency(-119), Currency(-2, -3800),
                             "Rg. $O vom $D (-$S Skto.);", &out, "K000001", 100),
              1);
    EXPECT_EQ(out, "Rg. R4711 vom 05.03.2026 (-2,38 Skto.);");
    // With an amount of 200 and a discount of 4, $P gives 4 / 200 = 2,00 percent and $Z gives 200
    // - 4 = 196,00. The empty reference makes $R expand to nothing.
    ASSERT_EQ(ZVKExpandMacro(window(), "R1", "", date, Currency(200), Currency(4), "$P%|$Z|$B|$K|$R.", &out, "K000009",
                             100),
              1);
    EXPECT_EQ(out, "2,00%|196,00|200,00|K000009|.");
    // Without a discount $P stays empty, while $Z is the full amount.
    ASSERT_EQ(ZVKExpandMacro(window(), "R1", "", date, Currency(200), std::nullopt, "$P|$Z", &out, "", 100), 1);
    EXPECT_EQ(out, "|200,00") << "a discount without value";
    // "Rg. R4711" has 9 characters against a bound of 6: the call fails and empties the output
    // instead of cutting the text short.
    EXPECT_EQ(ZVKExpandMacro(window(), "R4711", "", date, Currency(1), Currency(0), "Rg. $O", &out, "", 6), 0);
    EXPECT_EQ(out, "");
    ASSERT_EQ(ZVKExpandMacro(window(), "R1", "", date, Currency(1), Currency(0), "100$ $$ $X $", &out, "", 100), 1);
    EXPECT_EQ(out, "100$ $$ $X $") << "no macro letter: the text stays";
    // The bound counts characters, not bytes.
    EXPECT_EQ(ZVKExpandMacro(window(), "R1", "", date, Currency(1), Currency(0), "Grüße $O", &out, "", 8), 1);
    EXPECT_EQ(out, "Grüße R1");
    // "Grüße R1" has 8 characters but 10 bytes in UTF-8. The bound is inclusive, so 8 was enough
    // above and 7 fails.
    EXPECT_EQ(ZVKExpandMacro(window(), "R1", "", date, Currency(1), Currency(0), "Grüße $O", &out, "", 7), 0);
}

}  // namespace
}  // namespace ktzvk::test
