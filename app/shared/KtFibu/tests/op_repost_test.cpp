// Re-posting open items onto a new or an existing number, and the log of
// re-postings, on items stored in the fixture company.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/open_items/op_repost.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/records_p.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/open_items_support.h"
#include "wux/field_values.h"

namespace ledger::test {
namespace {

using namespace ktfibu;
namespace f = ids::KtFibu;

constexpr int kUsd = 2;  // 1.0825 per euro in the fixture's currency list
const char* const kKonto = "D10000";

// One amount of an item under its key; which of the item's slots it takes is left to
// SetTopfWertEx.
struct PotRow {
    LONG key;
    const char* amount;
};

// Keeps all items on one account, so the helpers need just the item number. They read from the
// tables again on each call, and thus show what a re-posting really stored.
class OpRepostTest : public LedgerTest {
protected:
    // An empty pointer means that there is no such item, which is how the tests see that a source
    // has been removed.
    qvx::RecordPtr item(const char* nummer) { return detail::FindOpoItem(window(), kKonto, nummer); }

    // The temporary record lives until the end of the full expression, so the value is read before
    // the record is released.
    Currency money(const char* nummer, WORD id) { return detail::MoneyOf(item(nummer).get(), id); }
    LONG number(const char* nummer, WORD id) { return detail::ValueOf<LONG>(item(nummer).get(), id); }

    // Stores the item with its pots and its movements 1..n of the amounts.
    void storeItem(const char* nummer, const char* brutto, const char* rest, std::vector<PotRow> pots,
                   std::vector<const char*> movements)
    {
        StoreItem(window(), {kKonto, nummer, Date(1, 3, 2025), Date(31, 3, 2025), brutto, rest});
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$bOpoMain", 1));
        SetFieldValue(r.get(), f::OpMainKonto, kKonto);
        SetFieldValue(r.get(), f::OpMainNummer, nummer);
        // The account and number set above are the key of this search; the fields below are then
        // changed in the record found and written back with dbUpdate.
        ASSERT_TRUE(dbFind(r.get(), f::OpMainMainIndex));
        // Slots are marked free explicitly because 0 is a usable key: the test with ten pots uses
        // the keys 0 to 9.
        for (int slot = 0; slot < kPotSlots; ++slot) SetVectorFieldValue(r.get(), f::OpMainBuchBruttoTopfIdx, slot, &kPotFree);
        for (const PotRow& pot : pots)
            ASSERT_TRUE(SetTopfWertEx(r.get(), f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, pot.key,
                                      Money(pot.amount)));
        // Has to agree with the movements stored below, since the tests expect the sum of both
        // counts after a merge.
        const LONG count = static_cast<LONG>(movements.size());
        SetFieldValue(r.get(), f::OpMainAnzNeben, &count);
        const char stArt = 'U';
        SetFieldValue(r.get(), f::OpMainBuchStArt, &stArt);
        // Set so that a test can see that this field does not move to the new item.
        SetFieldValue(r.get(), f::OpMainVertreter, "V01");
        ASSERT_TRUE(dbUpdate(r.get(), f::OpMainMainIndex));
        // Elements of a braced list are evaluated from left to right, so the later use of lfdNr
        // sees the raised value: the first movement gets number 1 and posting 101, the second 2
        // and 102.
        LONG lfdNr = 0;
        for (const char* amount : movements)
            StoreMovement(window(), {kKonto, nummer, ++lfdNr, kOpArtRA, 0, static_cast<DWORD>(100 + lfdNr), amount});
    }

    Currency pot(const char* nummer, LONG key)
    {
        Currency value;
        GetTopfWert(item(nummer).get(), f::OpMainBuchBruttoTopf, f::OpMainBuchBruttoTopfIdx, key, &value);
        return value;
    }

    // The movements of the item as "lfdNr:amount/amount in the item's currency".
    std::vector<std::string> movements(const char* nummer)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$bOpoSub", 3));
        std::vector<std::string> rows;
        // Walks all movements in index order and picks those of the item. The account needs no
        // comparison, as the fixture uses just one.
        for (BOOL ok = dbGetFirst(r.get(), f::OpSubMainIndex); ok; ok = dbGetNext(r.get(), f::OpSubMainIndex)) {
            if (qvx::TextField(r.get(), f::OpSubNummer) != nummer) continue;
            rows.push_back(std::to_string(detail::ValueOf<LONG>(r.get(), f::OpSubLfdNr)) + ":" +
                           detail::MoneyOf(r.get(), f::OpSubBetrag).ToStr(2, 0) + "/" +
                           detail::MoneyOf(r.get(), f::OpSubOPWaehrungBetrag).ToStr(2, 0));
        }
        return rows;
    }

    // These terms differ from what storeItem writes, so a test can tell whether a value came from
    // here or from the item.
    OpUmbuchungNeu terms() const
    {
        OpUmbuchungNeu neu;
        neu.zkd = 101;
        neu.rgDatum = Date(10, 4, 2025);
        // The last value sets the due date: 10 April plus 30 days is 10 May, which the first test
        // checks.
        neu.tage = {10, 0, 30};
        neu.saetze = {Money("2,00"), Currency()};
        neu.mahnKz = 2;
        neu.refNr = "REF-7";
        neu.inkassoFlags = 3;
        neu.inkassoIdx = 4;
        neu.waehrung = kUsd;
        return neu;
    }
};

// R9 does not exist yet, so it is created from R1: amounts, pots and movements come from the
// source, currency, dunning and due date from terms().
TEST_F(OpRepostTest, ANewNumberKeepsTheAmountsTakesTheGivenTermsAndMovesTheMovements)
{
    storeItem("R1", "119,00", "19,00", {{1, "119,00"}}, {"119,00", "-100,00"});

    ASSERT_EQ(OPUmbuchen(window(), kKonto, "R9", "R1", terms()), 1);

    EXPECT_FALSE(item("R1")) << "the source item is gone";
    ASSERT_TRUE(item("R9"));
    EXPECT_EQ(money("R9", f::OpMainBruttoBetrag), Money("119,00"));
    EXPECT_EQ(money("R9", f::OpMainRestBetrag), Money("19,00"));
    EXPECT_EQ(pot("R9", 1), Money("119,00"));
    // The field holds a single character, so just the low byte of the number is compared.
    EXPECT_EQ(number("R9", f::OpMainBuchStArt) & 0xff, 'U');
    EXPECT_EQ(number("R9", f::OpMainZKD), 101);
    EXPECT_EQ(number("R9", f::OpMainMahnKz), 2);
    EXPECT_EQ(number("R9", f::OpMainInkassoFlags), 3);
    EXPECT_EQ(number("R9", f::OpMainInkassoIdx), 4);
    EXPECT_EQ(number("R9", f::OpMainWaehrung), kUsd);
    // 119.00 * 1.0825 = 128.8175, rounded to 128.82; the rest is 19.00 * 1.0825 = 20.5675, rounded
    // to 20.57.
    EXPECT_EQ(money("R9", f::OpMainWaehrungBrutto), Money("128,82")) << "119.00 EUR in USD";
    EXPECT_EQ(money("R9", f::OpMainWaehrungRest), Money("20,57"));
    EXPECT_EQ(qvx::TextField(item("R9").get(), f::OpMainRefNr), "REF-7");
    EXPECT_EQ(qvx::TextField(item("R9").get(), f::OpMainVertreter), "") << "the representative stays behind";
    const tagKDATE due = detail::ValueOf<tagKDATE>(item("R9").get(), f::OpMainFaelligDatum);
    EXPECT_EQ(due.day, 10);
    EXPECT_EQ(due.month, 5);
    EXPECT_EQ(number("R9", f::OpMainAnzNeben), 2);
    // Movements without currency amounts take their ledger amounts converted.
    EXPECT_EQ(movements("R9"), (std::vector<std::string>{"1:119,00/128,82", "2:-100,00/-108,25"}));
    // The movements have been moved, not copied: none is left under the old number.
    EXPECT_TRUE(movements("R1").empty());
}

TEST_F(OpRepostTest, AMergeAddsRestsAndPotsAndNumbersTheMovementsOn)
{
    // The first pair evens out, -40.00 + 40.00 = 0.00, and must be marked as settled; the second
    // leaves 20.00 + 10.00 = 30.00 open.
    const struct {
        const char* target;
        const char* source;
        const char* targetRest;
        const char* sourceRest;
        const char* mergedRest;
        LONG settled;
    } cases[] = {
        {"T1", "S1", "-40,00", "40,00", "0,00", 1},
        {"T2", "S2", "20,00", "10,00", "30,00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sourceRest);
        // The target has three movements and the source two, so the source's become numbers 4 and
        // 5. Key 1 is in both items and is added up; key 2 is only in the source and has to be
        // taken over as 5.00.
        storeItem(c.target, c.targetRest, c.targetRest, {{1, c.targetRest}}, {c.targetRest, "0", "0"});
        storeItem(c.source, c.sourceRest, c.sourceRest, {{1, c.sourceRest}, {2, "5,00"}}, {c.sourceRest, "0"});

        // The terms ask for USD, but an existing target keeps its own currency, so the rest in
        // currency equals the merged rest.
        ASSERT_EQ(OPUmbuchen(window(), kKonto, c.target, c.source, terms()), 1);

        EXPECT_FALSE(item(c.source));
        EXPECT_EQ(money(c.target, f::OpMainRestBetrag), Money(c.mergedRest));
        EXPECT_EQ(money(c.target, f::OpMainWaehrungRest), Money(c.mergedRest)) << "the target's currency is kept";
        EXPECT_EQ(number(c.target, f::OpMainAusgleich), c.settled);
        EXPECT_EQ(number(c.target, f::OpMainWaehrung), 0);
        EXPECT_EQ(pot(c.target, 1), Money(c.mergedRest)) << "a pot evened out holds 0";
        EXPECT_EQ(pot(c.target, 2), Money("5,00"));
        EXPECT_EQ(number(c.target, f::OpMainAnzNeben), 5);
        const auto rows = movements(c.target);
        ASSERT_EQ(rows.size(), 5u);
        // Only the number is compared, because the amount of this movement differs between the
        // cases.
        EXPECT_EQ(rows[3].substr(0, 2), "4:");
        EXPECT_EQ(rows[4], "5:0,00/0,00");
    }
}

TEST_F(OpRepostTest, ARefusedRePostingLeavesBothItemsAsTheyWere)
{
    // The target's ten pots hold other keys than the source's.
    std::vector<PotRow> ten;
    // Fills every slot, so the source's key 20 finds neither an equal key nor a free place and the
    // merge has to be refused.
    for (LONG key = 0; key < kPotSlots; ++key) ten.push_back({key, "1,00"});
    storeItem("T", "10,00", "10,00", ten, {"10,00"});
    storeItem("S", "7,00", "7,00", {{20, "7,00"}}, {"7,00", "0"});

    EXPECT_EQ(OPUmbuchen(window(), kKonto, "T", "S", terms()), 0) << "more than ten pots";
    EXPECT_EQ(OPUmbuchen(window(), kKonto, "S", "S", terms()), 0) << "equal numbers";
    EXPECT_EQ(OPUmbuchen(window(), kKonto, "T", "X", terms()), 0) << "no source";
    EXPECT_EQ(OPUmbuchen(window(), kKonto, "", "S", terms()), 0) << "no target number";

    EXPECT_EQ(money("T", f::OpMainRestBetrag), Money("10,00"));
    EXPECT_EQ(money("S", f::OpMainRestBetrag), Money("7,00"));
    EXPECT_EQ(number("T", f::OpMainAnzNeben), 1);
    // The counts and numbers are checked besides the amounts: a merge stopped halfway could have
    // moved or renumbered the movements of S.
    EXPECT_EQ(movements("T"), (std::vector<std::string>{"1:10,00/0,00"}));
    EXPECT_EQ(movements("S"), (std::vector<std::string>{"1:7,00/0,00", "2:0,00/0,00"}));
}

TEST_F(OpRepostTest, TheLogKeepsASnapshotAndLosesOnlyPrintedLines)
{
    storeItem("R1", "119,00", "19,00", {{1, "119,00"}}, {"119,00"});
    EXPECT_EQ(WriteOPUmBuchLine(window(), kKonto, "R9", "X", Money("1,00"), 0), 0) << "no such item";
    ASSERT_NE(WriteOPUmBuchLine(window(), kKonto, "R9", "R1", Money("100,00"), kUsd), 0);
    ASSERT_NE(WriteOPUmBuchLine(window(), kKonto, "R8", "R1", Money("10,00"), 0), 0);

    qvx::RecordPtr log(dbCreateOpenRecord(window(), Instance(), "$OpProt", 3));
    ASSERT_TRUE(dbGetFirst(log.get(), f::OpProtIndex));
    EXPECT_EQ(qvx::TextField(log.get(), f::pNummer), "R1");
    EXPECT_EQ(qvx::TextField(log.get(), f::pNummerNeu), "R9");
    EXPECT_EQ(detail::MoneyOf(log.get(), f::pRestBetrag), Money("19,00"));
    // 100.00 / 1.0825 = 92.378, rounded to 92.38.
    EXPECT_EQ(detail::MoneyOf(log.get(), f::pOPBetragNeu), Money("92,38")) << "100.00 USD in the item's euro";
    const LONG first = detail::ValueOf<LONG>(log.get(), f::pLfdNr);
    ASSERT_TRUE(dbGetNext(log.get(), f::OpProtIndex));
    // The numbers run on without a gap, and the first one is used below to mark a single line.
    EXPECT_EQ(detail::ValueOf<LONG>(log.get(), f::pLfdNr), first + 1);
    // Releases the record before the log is changed; the count afterwards uses a newly opened one.
    log.reset();

    // Marking and deleting are separate steps. Only the marked line goes, so one logged between
    // the print and the answer to the question is not lost unprinted.
    ASSERT_EQ(MarkOPUmbProtPrinted(window(), {first}), 1);
    ASSERT_EQ(DeletePrintedOPUmbProt(window()), 1);
    log.reset(dbCreateOpenRecord(window(), Instance(), "$OpProt", 3));
    EXPECT_EQ(dbGetRecordCount(log.get()), 1) << "the line written after the print stays";
    ASSERT_TRUE(dbGetFirst(log.get(), f::OpProtIndex));
    EXPECT_EQ(qvx::TextField(log.get(), f::pNummerNeu), "R8");
}

}  // namespace
}  // namespace ledger::test
