// The payment proposal list over open items with discounts due and not
// due: exactly the items the window selects, with their rates, dates and
// amounts; a second run adds nothing and keeps the user's edits; cheque
// limits, the probe mode and the debit range.
#include "KtZvk/proposal_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "KtFibu/tests/open_items_support.h"
#include "KtMain1/collection.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/tests/zvk_fixture.h"
#include "ids/KtZvk.h"

namespace ktzvk::test {
namespace {

namespace z = ids::KtZvk;
using ledger::test::ItemRow;
using ledger::test::StoreItem;

tagKDATE D(int day, int month, int year)
{
    return tagKDATE{static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
}
DWORD J(const tagKDATE& date) { return DateToJulian(&date); }

struct Line {
    tagKDATE datum;
    Currency satz, zahl, skonto;
    LONG klasse;
};

class ProposalList : public ZvkTest {
protected:
    void SetUp() override
    {
        ZvkTest::SetUp();
        storePerson("K000001", "Lieferant Eins");
        storePerson("K000002", "Lieferant Zwei");
        const DWORD zv = INKASSO_ZAHLUNGSVERKEHR;
        // Key date 10.3., period end 20.3.
        // A1: first discount date (1.3. + 9 = 10.3.) is the key date: rate 1.
        StoreItem(window(), ItemRow{"K000001", "A1", D(1, 3, 2027), D(31, 3, 2027), "100,00", "100,00", 9, 30, 60,
                                    "3,00", "2,00", zv});
        // A2: first date past (9.3.), second (21.3.) after the period end,
        // due 31.3.: not proposed.
        StoreItem(window(), ItemRow{"K000001", "A2", D(1, 3, 2027), D(31, 3, 2027), "200,00", "200,00", 8, 20, 30,
                                    "3,00", "2,00", zv});
        // A3: first date past, second date 15.3. in the window: rate 2.
        StoreItem(window(), ItemRow{"K000001", "A3", D(20, 2, 2027), D(31, 3, 2027), "50,00", "50,00", 10, 23, 60,
                                    "3,00", "2,00", zv});
        // A4: no discount, due on the period end: proposed in full.
        StoreItem(window(), ItemRow{"K000002", "A4", D(1, 2, 2027), D(20, 3, 2027), "80,00", "80,00", 0, 0, 0, "0",
                                    "0", zv});
        // A5: no discount, due after the period end: not proposed.
        StoreItem(window(), ItemRow{"K000002", "A5", D(1, 2, 2027), D(21, 3, 2027), "70,00", "70,00", 0, 0, 0, "0",
                                    "0", zv});
        // A6: not marked for payment transactions.
        StoreItem(window(), ItemRow{"K000002", "A6", D(1, 2, 2027), D(1, 3, 2027), "60,00", "60,00"});
        // A7: paid already.
        StoreItem(window(), ItemRow{"K000002", "A7", D(1, 2, 2027), D(1, 3, 2027), "60,00", "0", 0, 0, 0, "0", "0", zv});
    }

    VorschlagsEinstellungen settings() const
    {
        VorschlagsEinstellungen s;
        s.stichtag = D(10, 3, 2027);
        s.periodenEnde = D(20, 3, 2027);
        return s;
    }

    std::map<std::string, Line> lines()
    {
        std::map<std::string, Line> out;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$DlgDaten", 0));
        for (bool ok = r && dbGetFirst(r.get(), z::tDlgIndex); ok; ok = dbGetNext(r.get(), z::tDlgIndex)) {
            Line l;
            GetFieldValue(r.get(), z::tDlgOpDatum, &l.datum);
            l.satz = qvx::MoneyField(r.get(), z::tDlgSkontoSatz);
            l.zahl = qvx::MoneyField(r.get(), z::tDlgZahlBetrag);
            l.skonto = qvx::MoneyField(r.get(), z::tDlgTmpSkontoBetrag);
            l.klasse = qvx::LongField(r.get(), z::tDlgZahlArt);
            out[qvx::TextField(r.get(), z::tDlgOpNr)] = l;
        }
        return out;
    }
};

TEST_F(ProposalList, ProposesExactlyTheItemsDueInTheWindow)
{
    int added = -1;
    ASSERT_EQ(MakeListEx(window(), settings(), &added), 1);
    EXPECT_EQ(added, 3);
    auto l = lines();
    ASSERT_EQ(l.size(), 3u);
    ASSERT_TRUE(l.count("A1") && l.count("A3") && l.count("A4"));
    EXPECT_EQ(J(l["A1"].datum), J(D(10, 3, 2027)));
    EXPECT_EQ(l["A1"].satz, Currency(3));
    EXPECT_EQ(l["A1"].skonto, Currency(3));
    EXPECT_EQ(l["A1"].zahl, Currency(97));
    EXPECT_EQ(l["A3"].satz, Currency(2));
    EXPECT_EQ(l["A3"].zahl, Currency(49));
    EXPECT_EQ(J(l["A3"].datum), J(D(15, 3, 2027)));
    EXPECT_EQ(l["A4"].satz, Currency());
    EXPECT_EQ(l["A4"].zahl, Currency(80));
    for (auto& [nr, line] : l) EXPECT_EQ(line.klasse, 1) << nr << ": transfers";

    // The user edits a line; a second run adds nothing and keeps the edit.
    qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$DlgDaten", 1));
    SetFieldValue(r.get(), z::tDlgKonto, "K000001");
    SetFieldValue(r.get(), z::tDlgOpNr, "A1");
    ASSERT_TRUE(dbFind(r.get(), z::tDlgIndex));
    qvx::SetMoneyField(r.get(), z::tDlgZahlBetrag, Currency(50));
    ASSERT_TRUE(dbUpdate(r.get(), z::tDlgIndex));
    r.reset();
    ASSERT_EQ(MakeListEx(window(), settings(), &added), 1);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(lines()["A1"].zahl, Currency(50));
}

TEST_F(ProposalList, AlwaysDiscountChequesAndProbe)
{
    VorschlagsEinstellungen s = settings();
    s.immerSkonto = true;
    s.scheckVon = Currency(0);
    s.scheckBis = Currency(90);
    s.probe = true;
    int added = -1;
    ASSERT_EQ(MakeListEx(window(), s, &added), 1);
    EXPECT_EQ(added, 3);
    EXPECT_TRUE(lines().empty()) << "a probe stores nothing";
    s.probe = false;
    ASSERT_EQ(MakeListEx(window(), s, &added), 1);
    auto l = lines();
    EXPECT_EQ(l["A3"].satz, Currency(3)) << "rate 1 although past its date";
    EXPECT_EQ(l["A3"].zahl, Currency(48, 5000));
    EXPECT_EQ(l["A1"].klasse, 1) << "97.00 above the cheque limit";
    EXPECT_EQ(l["A3"].klasse, 2);
    EXPECT_EQ(l["A4"].klasse, 2);
}

TEST_F(ProposalList, DebitsOnlyForCustomersWithAProcedure)
{
    int added = -1;
    VorschlagsEinstellungen s = settings();
    s.zahlen = false;
    ASSERT_EQ(MakeListEx(window(), s, &added), 1);
    EXPECT_EQ(added, 0) << "suppliers are outside the debit range";
    EXPECT_EQ(std::string(GetSQLFilter4DlgDaten(false)),
              "SELECT * FROM DlgDaten WHERE tDlgZahlLast = ? AND tDlgZahlArt <> 0 ORDER BY tDlgKonto");
}

}  // namespace
}  // namespace ktzvk::test
