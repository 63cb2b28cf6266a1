// The read cursors over open items, their movements and the items a
// payment run may pay, on a few items stored in the fixture company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/open_items/open_items.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtMain1/collection.h"

namespace ledger::test {
namespace {

using namespace ktfibu;
using Keys = std::vector<std::string>;

// Stores five items of three accounts and reads them back through the cursors for items, movements
// and payment runs. Each cursor is opened into a handle, stepped with First and Next until one of
// them returns 0, and then closed; calls such as OpoGetInkasso answer for the item read or found
// last. Because 0 means both end and failure, the error call is needed to tell them apart. The
// items differ in due date, rest, discount terms, flags and currency, and the expected lists
// depend on these values, so a change to one item can alter several tests.
class OpenItemCursors : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // D10000 has two items, the later invoice falling due first.
        StoreItem(window(), {"D10000", "R1", Date(1, 1, 2025), Date(31, 1, 2025), "119,00", "119,00", 10, 0, 30, "2,00",
                             "0", INKASSO_MAHNWESEN | INKASSO_ZAHLUNGSVERKEHR});
        // R2 has a rest of 0: the item cursor still reads it, the payment run does not.
        StoreItem(window(), {"D10000", "R2", Date(3, 1, 2025), Date(17, 1, 2025), "50,00", "0", 0, 0, 14});
        StoreItem(window(), {"D10001", "R3", Date(1, 12, 2024), Date(15, 12, 2024), "80,00", "30,00", 0, 0, 14, "0",
                             "0", INKASSO_ZAHLUNGSVERKEHR, 2, "100,00", "37,50"});
        // An unassigned payment: no gross, a negative rest.
        StoreItem(window(), {"D10001", "Z9", Date(5, 1, 2025), Date(5, 1, 2025), "0", "-20,00"});
        // E1 has a discount period of 14 days from 2 January, which ends on 16 January, long
        // before it falls due on 1 March.
        StoreItem(window(), {"K70000", "E1", Date(2, 1, 2025), Date(1, 3, 2025), "200,00", "200,00", 14, 0, 60, "3,00",
                             "0", INKASSO_ZAHLUNGSVERKEHR});
    }

    // Reads a filter to its end and gives "account/number" keys in cursor order. The error check
    // after the loop makes sure that it stopped at the end of the rows and not at a failed read.
    Keys read(const char* filter)
    {
        HOPOREAD cursor = nullptr;
        EXPECT_EQ(OpoReadOpen(window(), filter, &cursor), 1);
        Keys keys;
        OpoItem item;
        for (int ok = OpoReadFirst(cursor, &item); ok; ok = OpoReadNext(cursor, &item))
            keys.push_back(item.konto + "/" + item.nummer);
        std::string error;
        EXPECT_EQ(OpoReadGetError(cursor, &error), 0) << error;
        EXPECT_EQ(OpoReadClose(cursor), 1);
        return keys;
    }

    // Does the same for a payment run and compares the count reported on opening with the rows
    // read. The count starts at -1, so a call that left it unset would fail even for an empty
    // result.
    Keys payable(const char* from, const char* to, BOOL withDiscount, tagKDATE key, const DWORD* flags)
    {
        HOPOZAHLUNGREAD cursor = nullptr;
        LONG count = -1;
        EXPECT_EQ(OpoZahlungReadOpen(window(), from, to, &cursor, withDiscount, key, flags, &count), 1);
        Keys keys;
        OpoPaymentItem item;
        for (int ok = OpoZahlungReadFirst(cursor, &item); ok; ok = OpoZahlungReadNext(cursor, &item))
            keys.push_back(item.konto + "/" + item.nummer);
        EXPECT_EQ(count, static_cast<LONG>(keys.size()));
        EXPECT_EQ(OpoZahlungReadClose(cursor), 1);
        return keys;
    }
};

TEST_F(OpenItemCursors, TheFilterReadsAKindAnAccountOrEverythingByDueDate)
{
    // Rows come by account first and by due date within it: R2 (17 January) precedes R1 (31
    // January), while R3, due in December, still follows them because its account is higher. A
    // filter without matches opens normally and gives no rows.
    const struct {
        const char* filter;
        Keys expected;
    } cases[] = {
        {"D", {"D10000/R2", "D10000/R1", "D10001/R3", "D10001/Z9"}},
        {"D10000", {"D10000/R2", "D10000/R1"}},
        {"K", {"K70000/E1"}},
        {nullptr, {"D10000/R2", "D10000/R1", "D10001/R3", "D10001/Z9", "K70000/E1"}},
        {"D10002", {}},
        {"S", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.filter), c.expected) << (c.filter ? c.filter : "(null)");
}

TEST_F(OpenItemCursors, AReadGivesTheItemsValues)
{
    HOPOREAD cursor = nullptr;
    ASSERT_EQ(OpoReadOpen(window(), "K", &cursor), 1);
    OpoItem item;
    ASSERT_EQ(OpoReadFirst(cursor, &item), 1);
    EXPECT_EQ(item.rgDatum.day, 2);
    EXPECT_EQ(item.faelligDatum.month, 3);
    EXPECT_EQ(item.brutto, Money("200,00"));
    EXPECT_EQ(item.rest, Money("200,00"));
    EXPECT_EQ(item.terms.days, (std::array<LONG, 3>{14, 0, 60}));
    EXPECT_EQ(item.terms.rates[0], Money("3,00"));
    // E1 is the one supplier item, so the next read finds the end. The target may be null when the
    // values are not wanted.
    EXPECT_EQ(OpoReadNext(cursor, nullptr), 0);
    EXPECT_EQ(OpoReadClose(cursor), 1);
}

TEST_F(OpenItemCursors, FindMakesTheItemCurrentAndAMissLeavesEverythingAsItWas)
{
    HOPOREAD cursor = nullptr;
    ASSERT_EQ(OpoReadOpen(window(), nullptr, &cursor), 1);
    OpoItem item;
    ASSERT_EQ(OpoFind(cursor, "D10001", "R3", &item), 1);
    EXPECT_EQ(item.rest, Money("30,00"));

    // The copy starts out as R3, so a miss that wrote to its target would show in the number.
    OpoItem untouched = item;
    EXPECT_EQ(OpoFind(cursor, "D10001", "R4", &untouched), 0);
    EXPECT_EQ(untouched.nummer, "R3");

    // The calls on the current item still answer for R3.
    OpoInkasso inkasso;
    ASSERT_EQ(OpoGetInkasso(cursor, &inkasso), 1);
    EXPECT_EQ(inkasso.flags, static_cast<DWORD>(INKASSO_ZAHLUNGSVERKEHR));
    OpoMahnWaehrung values;
    ASSERT_EQ(OpoGetMKZAndWaehrung(cursor, &values), 1);
    EXPECT_EQ(values.waehrung, 2);
    // Invoice and rest in currency 2 stand in the same ratio as in the ledger: 37,50 / 100,00 =
    // 30,00 / 80,00.
    EXPECT_EQ(values.waehrungBrutto, Money("100,00"));
    EXPECT_EQ(values.waehrungRest, Money("37,50"));
    EXPECT_EQ(OpoReadClose(cursor), 1);
}

TEST_F(OpenItemCursors, NullHandlesAndTextsAnswerZero)
{
    OpoItem item;
    // The preset text shows that an error query returning 0 leaves its target as it was.
    std::string text = "vorher";
    EXPECT_EQ(OpoReadFirst(nullptr, &item), 0);
    EXPECT_EQ(OpoReadNext(nullptr, &item), 0);
    EXPECT_EQ(OpoFind(nullptr, "D10000", "R1", &item), 0);
    EXPECT_EQ(OpoGetInkasso(nullptr, nullptr), 0);
    EXPECT_EQ(OpoGetMKZAndWaehrung(nullptr, nullptr), 0);
    EXPECT_EQ(OpoReadGetError(nullptr, &text), 0);
    EXPECT_EQ(OpoReadClose(nullptr), 0);
    EXPECT_EQ(OpoSubReadFirst(nullptr, nullptr), 0);
    EXPECT_EQ(OpoSubReadClose(nullptr), 0);
    EXPECT_EQ(OpoZahlungReadFirst(nullptr, nullptr), 0);
    EXPECT_EQ(OpoZahlungReadGetError(nullptr, &text), 0);
    EXPECT_EQ(OpoZahlungReadClose(nullptr), 0);
    EXPECT_EQ(text, "vorher");

    HOPOREAD cursor = nullptr;
    ASSERT_EQ(OpoReadOpen(window(), nullptr, &cursor), 1);
    // Before any read there is no current item.
    EXPECT_EQ(OpoGetInkasso(cursor, nullptr), 0);
    // A refused call without a current item is not recorded as a read error.
    EXPECT_EQ(OpoReadGetError(cursor, nullptr), 0);
    EXPECT_EQ(OpoReadClose(cursor), 1);
}

TEST_F(OpenItemCursors, AFailingReadKeepsItsErrorNumber)
{
    HOPOREAD cursor = nullptr;
    ASSERT_EQ(OpoReadOpen(window(), "D", &cursor), 1);
    ASSERT_EQ(OpoReadFirst(cursor, nullptr), 1);
    // Dropping the table between two reads forces the next one to fail while the cursor is open.
    ASSERT_TRUE(dbCommandSQL(window(), "DROP TABLE bOpoMain"));
    // The return value is the same 0 as at the end of the rows; the error query below is what
    // reveals the failure.
    EXPECT_EQ(OpoReadNext(cursor, nullptr), 0);
    std::string text;
    ASSERT_EQ(OpoReadGetError(cursor, &text), 1);
    EXPECT_EQ(text, "OpoRead Fehler Nr 3\n");
    // A later failure does not replace the first.
    EXPECT_EQ(OpoReadFirst(cursor, nullptr), 0);
    // The number was already fetched once, so fetching does not clear it either.
    ASSERT_EQ(OpoReadGetError(cursor, &text), 1);
    EXPECT_EQ(text, "OpoRead Fehler Nr 3\n");
    EXPECT_EQ(OpoReadClose(cursor), 1);
}

TEST_F(OpenItemCursors, MovementsComeByRunningNumberForTheirItemOnly)
{
    // Number 2 is stored before number 1, so the order read below must come from sorting and not
    // from storing. The movement of R2 checks that a neighbouring item of the same account is kept
    // out.
    StoreMovement(window(), {"D10000", "R1", 2, kOpArtZE, MakePeriode(1, 2025), 17, "58,31", "1,19"});
    StoreMovement(window(), {"D10000", "R1", 1, kOpArtRA, MakePeriode(1, 2025), 12, "119,00"});
    StoreMovement(window(), {"D10000", "R2", 1, kOpArtRA, MakePeriode(1, 2025), 13, "50,00"});

    HOPOSUBREAD cursor = nullptr;
    ASSERT_EQ(OpoSubReadOpen(window(), "D10000", "R1", &cursor), 1);
    std::vector<OpoMovement> seen;
    OpoMovement m;
    for (int ok = OpoSubReadFirst(cursor, &m); ok; ok = OpoSubReadNext(cursor, &m)) seen.push_back(m);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].lfdNr, 1);
    EXPECT_EQ(seen[0].opArt, kOpArtRA);
    EXPECT_EQ(seen[0].buchungsNr, 12u);
    EXPECT_EQ(seen[1].lfdNr, 2);
    EXPECT_EQ(seen[1].betrag, Money("58,31"));
    EXPECT_EQ(seen[1].skonto, Money("1,19"));
    EXPECT_EQ(seen[1].periode, MakePeriode(1, 2025));
    EXPECT_EQ(OpoSubReadClose(cursor), 1);

    // The account is compared exactly: another case is another item.
    ASSERT_EQ(OpoSubReadOpen(window(), "d10000", "R1", &cursor), 1);
    EXPECT_EQ(OpoSubReadFirst(cursor, &m), 0);
    EXPECT_EQ(OpoSubReadClose(cursor), 1);
}

TEST_F(OpenItemCursors, ThePaymentRunSelectsByAccountsDueDateFlagsAndDiscount)
{
    // The flags are handed over by pointer, with null for no restriction, so they need variables
    // of their own.
    const DWORD dunning = INKASSO_MAHNWESEN;
    const DWORD payments = INKASSO_ZAHLUNGSVERKEHR;
    // The key date is inclusive: on 31 January R1 is payable on its due date, and on 14 December
    // R3 is still one day short. A required flag drops items without it, so Z9 is missing from
    // both flag cases, while R1 carries both flags and appears in each.
    const struct {
        const char* name;
        const char* from;
        const char* to;
        BOOL withDiscount;
        tagKDATE key;
        const DWORD* flags;
        Keys expected;
    } cases[] = {
        // Settled R2 never; the negative rest of Z9 always when due.
        {"all due", "", "", FALSE, Date(31, 12, 2025), nullptr, {"D10000/R1", "D10001/R3", "D10001/Z9", "K70000/E1"}},
        {"suppliers", "K", "K999999", FALSE, Date(31, 12, 2025), nullptr, {"K70000/E1"}},
        {"from an account on",
         "D10001",
         "",
         FALSE,
         Date(31, 12, 2025),
         nullptr,
         {"D10001/R3", "D10001/Z9", "K70000/E1"}},
        {"due by the key date", "", "", FALSE, Date(31, 1, 2025), nullptr, {"D10000/R1", "D10001/R3", "D10001/Z9"}},
        {"not yet due", "", "", FALSE, Date(14, 12, 2024), nullptr, {}},
        // R1's discount deadline (11.1.) and E1's (16.1.) count with the
        // switch, inclusive; a period of 0 days has none.
        {"before any deadline", "", "", TRUE, Date(10, 1, 2025), nullptr, {"D10001/R3", "D10001/Z9"}},
        {"discount deadline", "", "", TRUE, Date(11, 1, 2025), nullptr, {"D10000/R1", "D10001/R3", "D10001/Z9"}},
        {"both deadlines",
         "",
         "",
         TRUE,
         Date(16, 1, 2025),
         nullptr,
         {"D10000/R1", "D10001/R3", "D10001/Z9", "K70000/E1"}},
        {"without the switch", "", "", FALSE, Date(16, 1, 2025), nullptr, {"D10001/R3", "D10001/Z9"}},
        {"flags required", "", "", FALSE, Date(31, 12, 2025), &dunning, {"D10000/R1"}},
        {"payment flag", "D", "D999999", FALSE, Date(31, 12, 2025), &payments, {"D10000/R1", "D10001/R3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(payable(c.from, c.to, c.withDiscount, c.key, c.flags), c.expected) << c.name;
}

TEST_F(OpenItemCursors, EveryPaymentReadGivesBothCurrenciesInTheSamePlaces)
{
    HOPOZAHLUNGREAD cursor = nullptr;
    // Using the same account as lower and upper bound selects just that account, so both bounds
    // are inclusive.
    ASSERT_EQ(OpoZahlungReadOpen(window(), "D10001", "D10001", &cursor, FALSE, Date(31, 12, 2025), nullptr, nullptr),
              1);
    OpoPaymentItem first, next;
    ASSERT_EQ(OpoZahlungReadFirst(cursor, &first), 1);
    ASSERT_EQ(OpoZahlungReadNext(cursor, &next), 1);
    // R3 in currency 2: ledger amounts in brutto/rest on the first read as well.
    EXPECT_EQ(first.nummer, "R3");
    EXPECT_EQ(first.brutto, Money("80,00"));
    EXPECT_EQ(first.rest, Money("30,00"));
    EXPECT_EQ(first.waehrung, 2);
    EXPECT_EQ(first.waehrungBrutto, Money("100,00"));
    EXPECT_EQ(first.waehrungRest, Money("37,50"));
    EXPECT_EQ(first.inkassoFlags, static_cast<DWORD>(INKASSO_ZAHLUNGSVERKEHR));
    EXPECT_EQ(next.nummer, "Z9");
    EXPECT_EQ(next.rest, Money("-20,00"));
    // Z9 was stored without a foreign currency; its ledger rest is given in the currency field as
    // well, so a caller can read that field for either sort of item.
    EXPECT_EQ(next.waehrungRest, Money("-20,00"));
    EXPECT_EQ(OpoZahlungReadNext(cursor, &next), 0);
    // Reading past the end leaves the target with the last item, so the return value has to be
    // checked before the item is used.
    EXPECT_EQ(next.nummer, "Z9");
    EXPECT_EQ(OpoZahlungReadClose(cursor), 1);
}

TEST_F(OpenItemCursors, TheKindsLabelsAndWhetherTheyCreateItems)
{
    // The position in the list is the kind number, so the list needs an entry for each kind the
    // loop visits. Numbers outside the known labels give an empty text.
    const Keys labels = {"", "RE", "ZA", "RA", "ZE", "SK", "REA", "RAA", "", ""};
    for (LONG kind = 0; kind <= 9; ++kind) EXPECT_EQ(OpArtLabel(kind), labels[kind]) << kind;
    Keys creating;
    for (LONG kind = 0; kind <= 9; ++kind)
        if (OpArtCreatesItem(kind)) creating.push_back(std::to_string(kind));
    // Invoices (1, 3) and their variants 6 and 7 create items, payments and SK do not. Kind 8
    // creates one although its label is empty, so a missing label says nothing about this.
    EXPECT_EQ(creating, (Keys{"1", "3", "6", "7", "8"}));
}

}  // namespace
}  // namespace ledger::test
