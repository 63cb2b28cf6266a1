// The article entry in the window's position table: a number typed into
// the order-number cell fills the row from the supplier's article, a
// quantity below the supplier's minimum order is raised on "Ja", and a new
// supplier who does not carry the article takes its row away.
#include "BestellDialog/tests/window_support.h"
#include "KtMain2/tests/dialog_store.h"

namespace bestelldlg::test {
namespace {

class EntryWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
        SetFieldValue(r.get(), k::ArtLiefArtNr, kArticle);
        SetFieldValue(r.get(), k::ArtLiefLiefNr, kSupplier);
        ASSERT_TRUE(dbFind(r.get(), k::ArtLiefArtLief));
        qvx::SetMoneyField(r.get(), k::ArtBestellMinimum, Currency(20));
        ASSERT_TRUE(dbUpdate(r.get(), k::ArtLiefArtLief));
        grant(0xFF);
        ASSERT_TRUE(openApplication());
        ASSERT_NO_FATAL_FAILURE(newOrder());
        ASSERT_GE(RowCount(), 1);
    }
    qvx::DlgDriver driver() { return qvx::DlgDriver(Win().mainDlg); }
};

TEST_F(EntryWindow, TypedArticleTakesThePriceAndAQuantityBelowTheMinimumIsRaisedOnYes)
{
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.enterCell(kItemPositions, 0, k::BestPosBestNr, kArticle)) << d.error();
    EXPECT_EQ(rowText(0, k::BestPosArtNr), kArticle);
    EXPECT_EQ(qvx::MoneyField(row(0).get(), k::BestPosEPreis), Currency(1, 5000));
    // Stock 5 below the minimum 10: 5 to reach it, raised to the minimum order.
    EXPECT_EQ(qvx::MoneyField(row(0).get(), k::BestPosMenge), Currency(20));
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_TRUE(d.enterCell(kItemPositions, 0, k::BestPosMengeStr, "3")) << d.error();
    EXPECT_EQ(shownTexts(), std::vector<std::string>{
                                "Die Bestellmenge unterschreitet das Bestellminimum.\nSoll die Mindestbestellmenge "
                                "eingesetzt werden ?"});
    EXPECT_EQ(qvx::MoneyField(row(0).get(), k::BestPosMenge), Currency(20));
    EXPECT_EQ(qvx::MoneyField(row(0).get(), k::BestPosGPreis), Currency(30));
}

TEST_F(EntryWindow, ATypedNumberNobodyKnowsIsRefusedAndTheOldTextReturns)
{
    qvx::DlgDriver d = driver();
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDNO);  // no link of the number to the supplier
    ASSERT_TRUE(d.enterCell(kItemPositions, 0, k::BestPosBestNr, "GIBTSNICHT")) << d.error();
    const auto shown = shownTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Artikelnummer nicht vorhanden!");
    EXPECT_EQ(rowText(0, k::BestPosBestNr), "");
    EXPECT_EQ(rowText(0, k::BestPosArtNr), "");
}

TEST_F(EntryWindow, ASupplierWhoDoesNotCarryTheArticleTakesItsRowAway)
{
    masterdata::test::StoreNewPersonOfKind(window(), 'K', "K000002", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Muttern Huber");
        SetFieldValue(r, k::PersKtoKurzbez, "HUBER");
    });
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.enterCell(kItemPositions, 0, k::BestPosBestNr, kArticle)) << d.error();
    ASSERT_EQ(rowText(0, k::BestPosArtNr), kArticle);
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDNO);  // no link of the article to the new supplier
    ASSERT_TRUE(d.enterCell(kItemHeader, 0, k::BestDocLiefNr, "K000002")) << d.error();
    EXPECT_EQ(qvx::TextField(DocRec(), k::BestDocLiefNr), "K000002");
    for (int i = 0; i < RowCount(); ++i) EXPECT_NE(rowText(i, k::BestPosArtNr), kArticle) << "row " << i;
}

}  // namespace
}  // namespace bestelldlg::test
