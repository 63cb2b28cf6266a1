// Sales statistics of posted positions: what posting adds, reversing takes
// out again, and which positions count how.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AuftragLib/sales_statistics.h"
#include "KtMain1/tests/master_data_test.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace docstat_sales_test {
namespace {

namespace k = ids::KtrWin;

// Posts positions into the article and sales statistics and compares both tables as text.
// document() prepares the document record, which stays in force for each post() until the next
// document() call; post() fills the position and returns the result of BuchPosStat. rows() then
// reads both tables back through records of its own, so it shows what was stored and leaves the
// records used for posting alone.
class SalesStatistics : public masterdata::test::MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        doc_.reset(CreateRecord(window(), nullptr, "*ABFDok"));
        pos_.reset(CreateRecord(window(), nullptr, "*ABFPos"));
        articleStats_.reset(dbCreateOpenRecord(window(), nullptr, "*ArtStat", 1));
        salesStats_.reset(dbCreateOpenRecord(window(), nullptr, "*AbfStat", 1));
        ASSERT_TRUE(doc_ && pos_ && articleStats_ && salesStats_);
    }
    void document(LONG flags)
    {
        // Clears the currency as well, so a test that needs another one sets it after this call.
        ClearRecord(doc_.get());
        qvx::SetLongField(doc_.get(), k::ABFDocId, 7);
        qvx::SetLongField(doc_.get(), k::ABFDocAuftragId, 7);
        qvx::SetLongField(doc_.get(), k::ABFDocType, flags);
        SetFieldValue(doc_.get(), k::ABFDocKundenNr, "D100000");
        // The order number field is left unset, and the expected sales rows carry this text in the
        // order column.
        SetFieldValue(doc_.get(), k::ABFDocErfNr, "*neu*");
        tagKDATE date{16, 12, 2026};
        SetFieldValue(doc_.get(), k::ABFDocDatum, &date);
    }
    // A position: type, article, quantity, net (profit and contribution
    // half of the net).
    LONG post(LONG type, const char* article, int quantity, int net, int mode)
    {
        ClearRecord(pos_.get());
        qvx::SetLongField(pos_.get(), k::ABFPosType, type);
        SetFieldValue(pos_.get(), k::ABFPosArtNr, article);
        qvx::SetMoneyField(pos_.get(), k::ABFPosMenge, Currency(quantity));
        qvx::SetMoneyField(pos_.get(), k::ABFPosBuchNetto, Currency(net));
        // Integer division; the nets used here are even, so the half is exact.
        qvx::SetMoneyField(pos_.get(), k::ABFPosRoherloes, Currency(net / 2));
        qvx::SetMoneyField(pos_.get(), k::ABFPosDBR, Currency(net / 2));
        return BuchPosStat(doc_.get(), pos_.get(), articleStats_.get(), salesStats_.get(), mode);
    }
    std::string rows()
    {
        std::ostringstream out;
        qvx::RecordPtr a(dbCreateOpenRecord(window(), nullptr, "*ArtStat", 3));
        // Rows come in key order, which puts "(Manuell)" before "A" in the expected text.
        for (bool on = dbGetFirst(a.get(), k::ArtKeyArtikel); on; on = dbGetNext(a.get(), k::ArtKeyArtikel))
            out << "Art " << qvx::TextField(a.get(), k::ArtStatNr) << " " << qvx::LongField(a.get(), k::ArtStatPeriode)
                << "/" << qvx::LongField(a.get(), k::ArtStatJahr) << " "
                << qvx::MoneyField(a.get(), k::ArtStatMenge).ToStr(0, 0) << " "
                << qvx::MoneyField(a.get(), k::ArtStatUmsatz).ToStr(2, 0) << " "
                << qvx::MoneyField(a.get(), k::ArtStatRohErloes).ToStr(2, 0) << "\n";
        qvx::RecordPtr s(dbCreateOpenRecord(window(), nullptr, "*AbfStat", 3));
        for (bool on = dbGetFirst(s.get(), k::ABFStatPrimKey); on; on = dbGetNext(s.get(), k::ABFStatPrimKey))
            out << "Abf " << qvx::TextField(s.get(), k::ABFStatKundenNr) << " "
                << qvx::TextField(s.get(), k::ABFStatArtNr) << " " << qvx::TextField(s.get(), k::ABFStatAuftragNr)
                << " " << qvx::MoneyField(s.get(), k::ABFStatMenge).ToStr(0, 0) << " "
                << qvx::MoneyField(s.get(), k::ABFStatUmsatz).ToStr(2, 0) << " "
                << qvx::MoneyField(s.get(), k::ABFStatUmsatzBeleg).ToStr(2, 0) << " "
                << qvx::MoneyField(s.get(), k::ABFStatRoherloes).ToStr(2, 0) << "\n";
        // Empty when neither table has a row.
        return out.str();
    }

    qvx::RecordPtr doc_, pos_, articleStats_, salesStats_;
};

TEST_F(SalesStatistics, TwoLinesOfOneArticleShareTheRowsAndReversingRemovesThem)
{
    document(4 + 32);
    ASSERT_EQ(post(0, "A", 2, 20, auftraglib::kStatAdd), 1);
    ASSERT_EQ(post(0, "A", 3, 30, auftraglib::kStatAdd), 1);
    ASSERT_EQ(post(7, "", 1, 8, auftraglib::kStatAdd), 1);
    // These types are accepted with 1 but leave no trace: quantity 9 and net 90 are missing from
    // the rows below.
    for (LONG notCounted : {1, 2, 6, 9}) ASSERT_EQ(post(notCounted, "A", 9, 90, auftraglib::kStatAdd), 1);
    // The two lines of A merge into one row per table: quantity 2+3, revenue 20+30, profit 10+15.
    // The manual position gets rows of its own.
    EXPECT_EQ(rows(), "Art (Manuell) 12/2026 1 8,00 4,00\n"
                      "Art A 12/2026 5 50,00 25,00\n"
                      "Abf D100000 (Manuell) *neu* 1 8,00 8,00 4,00\n"
                      "Abf D100000 A *neu* 5 50,00 50,00 25,00\n");
    // Each line is reversed with the values it was posted with, which brings the sums to exactly
    // zero; at that point the rows are deleted.
    ASSERT_EQ(post(0, "A", 2, 20, auftraglib::kStatRemove), 1);
    ASSERT_EQ(post(0, "A", 3, 30, auftraglib::kStatRemove), 1);
    ASSERT_EQ(post(7, "", 1, 8, auftraglib::kStatRemove), 1);
    EXPECT_EQ(rows(), "") << "rows back at zero go";
}

TEST_F(SalesStatistics, CreditNotesLowerRevenueWithOrWithoutQuantity)
{
    document(4 + 32);
    ASSERT_EQ(post(0, "A", 5, 50, auftraglib::kStatAdd), 1);
    document(4 + 16);  // on value only
    ASSERT_EQ(post(0, "A", 1, 10, auftraglib::kStatAdd), 1);
    // Revenue falls from 50 to 40. Profit falls from 25 to 15, by the full 10 and not by the 5 in
    // the position, because no goods come back to offset it.
    EXPECT_EQ(rows(), "Art A 12/2026 5 40,00 15,00\nAbf D100000 A *neu* 5 40,00 40,00 15,00\n")
        << "quantity kept, profit lowered by the whole net";
    document(4 + 16 + 32);  // goods returned
    ASSERT_EQ(post(0, "A", 2, 20, auftraglib::kStatAdd), 1);
    // With the goods returned, quantity drops from 5 to 3 and revenue from 40 to 20, while profit
    // falls by the position's own 10, from 15 to 5.
    EXPECT_EQ(rows(), "Art A 12/2026 3 20,00 5,00\nAbf D100000 A *neu* 3 20,00 20,00 5,00\n");
}

TEST_F(SalesStatistics, ForeignCurrencyKeepsBothAmounts)
{
    document(4 + 32);
    // Set after document(), which would clear it.
    qvx::SetLongField(doc_.get(), k::ABFDocWaehrungIdx, qvx::fixture::kFranken);
    ASSERT_EQ(post(0, "A", 1, 9312, auftraglib::kStatAdd), 1);
    // 9312 francs become 10000 euros, and the profit of 4656 becomes 5000 at the same rate. The
    // article row holds euros alone; the sales row also keeps the 9312 of the document.
    EXPECT_EQ(rows(), "Art A 12/2026 1 10000,00 5000,00\nAbf D100000 A *neu* 1 10000,00 9312,00 5000,00\n")
        << "in euros, the statistics currency, and in the francs of the document";
}

}  // namespace
}  // namespace docstat_sales_test
