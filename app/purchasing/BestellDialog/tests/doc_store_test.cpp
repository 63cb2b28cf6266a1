// Storing documents from the window: a purchase order takes its number and
// raises the ordered quantity by what changed since the last save; a row
// deleted from a stored order gives its quantity back; a document changed
// on another workstation since it was loaded asks before it is overwritten
// and, declined, writes nothing and leaves the rows as they were; a goods
// receipt derived from the order, saved and printed for good raises the
// stock once, marks the order delivered and is posted.
#include <gtest/gtest.h>

#include "BestellDialog/tests/window_support.h"
#include "BestellLib/module_instance.h"
#include "db/db.h"

namespace bestelldlg::test {
namespace {

namespace s = ids::BestellDialog;

class DocStore : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        grant(0xFF);
        ASSERT_TRUE(openApplication());
        qvx::HeadlessMessages().reset();
    }
    LONG storedId() { return qvx::LongField(DocRec(), k::BestDocID); }
};

TEST_F(DocStore, AnOrderIsNumberedAndMovesOnlyWhatChanged)
{
    ASSERT_NO_FATAL_FAILURE(newOrder());
    putArticleRow(0, kArticle, 3, Currency(1, 5000));
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1) << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(qvx::TextField(DocRec(), k::BestDocErfNr), "B000001");
    EXPECT_EQ(ordered(), Currency(3));
    EXPECT_TRUE(Win().isSaved && Win().canDelete && Win().canPrint);

    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    EXPECT_EQ(ordered(), Currency(3)) << "saving again moves nothing";
    putArticleRow(0, kArticle, 5, Currency(1, 5000));
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    EXPECT_EQ(ordered(), Currency(5));
    EXPECT_EQ(outstanding(storedId(), 1), Currency(5));

    DlgTableDelIndex(Win().mainDlg, kItemPositions, 0);
    putArticleRow(0, kArticle, 2, Currency(1, 5000));
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    EXPECT_EQ(ordered(), Currency(2)) << "the deleted position gave its 5 back, the new one ordered 2";
}

TEST_F(DocStore, RowsWithoutContentAreDroppedAndAnEmptyDocumentIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(newOrder());
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 0);
    const auto shown = shownTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("Ein Vorgang ohne Positionen"), std::string::npos) << shown.back();
    EXPECT_EQ(RowCount(), 1) << "a new empty row to type into";
    EXPECT_EQ(qvx::TextField(DocRec(), k::BestDocErfNr), "*neu*");
}

TEST_F(DocStore, AChangeByAnotherWorkstationIsOverwrittenOnlyAfterTheQuestion)
{
    ASSERT_NO_FATAL_FAILURE(newOrder());
    putArticleRow(0, kArticle, 3, Currency(1, 5000));
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    // Another workstation saves the same order meanwhile.
    qvx::RecordPtr other = document(storedId());
    SetFieldValue(other.get(), k::BestDocLSNr, "anderswo");
    ASSERT_EQ(bestelllib::UpdateDocument(window(), other.get()), bestelllib::DocWrite::kOk);

    putArticleRow(0, kArticle, 7, Currency(1, 5000));
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 0);
    auto shown = shownTexts();
    ASSERT_GE(shown.size(), 1u);
    EXPECT_NE(shown[0].find("von einem anderen Teilnehmer"), std::string::npos) << shown[0];
    EXPECT_EQ(ordered(), Currency(3)) << "declined: nothing written";
    EXPECT_EQ(qvx::MoneyField(row(0).get(), l::BestPosMengeDisk), Currency(3)) << "the row keeps what was stored";

    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    EXPECT_EQ(ordered(), Currency(7)) << "the 4 more ordered, once";
    EXPECT_EQ(qvx::TextField(document(storedId()).get(), k::BestDocLSNr), "");
}

TEST_F(DocStore, AReceiptFromTheOrderPrintedForGoodRaisesStockAndDeliversTheOrder)
{
    ASSERT_NO_FATAL_FAILURE(newOrder());
    putArticleRow(0, kArticle, 3, Currency(1, 5000));
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    const LONG orderId = storedId();

    // The order taken as the base of a receipt, as the list of orders hands it.
    qvx::RecordPtr order = document(orderId);
    ASSERT_EQ(TakeListedDocument(order.get(), bestelllib::doc_kind::kWareneingang, true, false), 1);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(qvx::MoneyField(row(0).get(), k::BestPosMenge), Currency(3)) << "what the order awaits";
    EXPECT_EQ(qvx::TextField(DocRec(), k::BestDocErfNr), "B000001");
    DlgTableItemSetValue(Win().mainDlg, kItemDeliveryNote, 0, k::BestDocLSNr, QVT_TEXT, "LS-77");
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1) << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(stock(), Currency(8));

    // The final print stores the receipt again: the stock moves once.
    ASSERT_EQ(DateiDrucken(z::cmdDateiDrucken_RichtigTb), 1) << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(stock(), Currency(8));
    EXPECT_EQ(ordered(), Currency());
    EXPECT_TRUE(qvx::LongField(document(orderId).get(), k::BestDocOptGeliefert));
    const LONG receipts = dbGetNumberFromSQL(window(),
                                             "SELECT Count(*) FROM BestDok WHERE BestDocType = 1 AND "
                                             "BestDocOptGedruckt = True AND BestDocOptGebucht = True",
                                             {});
    EXPECT_EQ(receipts, 1) << "printed and posted";
    EXPECT_EQ(qvx::LongField(DocRec(), k::BestDocID), 0) << "a new document follows";
}

// An inventory count stores its counted quantities into the inventory
// list; a row whose line is gone from the list is reported with its row
// number and passed over, the others are stored.
TEST_F(DocStore, AnInventoryCountStoresIntoTheListAndReportsLinesGone)
{
    for (const char* article : {kArticle, "MUTTER-8"}) {
        qvx::RecordPtr line(dbCreateOpenRecord(window(), bestelllib::Instance(), "*Inventur", 1));
        ClearRecord(line.get());
        SetFieldValue(line.get(), l::InvArtNr, article);
        ASSERT_TRUE(dbStore(line.get(), 0));
    }
    ASSERT_EQ(DateiNeu(z::cmdDateiNeu_Inventur), 1) << ::testing::PrintToString(shownTexts());
    ASSERT_EQ(Win().currentDocType, bestelllib::doc_kind::kInventur);
    ASSERT_EQ(RowCount(), 1);
    ASSERT_EQ(InsertPosition(-1), 1) << "the next article of the list";
    EXPECT_EQ(InsertPosition(-1), -1) << "no article left to count";
    ASSERT_EQ(rowText(0, k::BestPosBestNr), kArticle);
    ASSERT_EQ(rowText(1, k::BestPosBestNr), "MUTTER-8");
    for (int i = 0; i < 2; ++i) {
        qvx::RecordPtr r = row(i);
        qvx::SetMoneyField(r.get(), k::BestPosMenge, Currency(7 + i));
        SetFieldValue(r.get(), k::BestPosMengeStr, std::to_string(7 + i).c_str());
        ASSERT_TRUE(WriteRow(i, r.get()));
    }
    // The first line leaves the list meanwhile.
    const LONG gone = qvx::LongField(row(0).get(), k::BestPosDocId);
    ASSERT_TRUE(dbCommandSQL(window(), "DELETE FROM Inventur WHERE InvNr = ?", {qvx::SqlValue(gone)}));
    qvx::HeadlessMessages().reset();

    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    const auto shown = shownTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown[0].find("(Zeile 1) ist nicht in der Inventurliste"), std::string::npos) << shown[0];
    qvx::RecordPtr line(dbCreateOpenRecord(window(), bestelllib::Instance(), "*Inventur", 3));
    SetFieldValue(line.get(), l::InvArtNr, "MUTTER-8");
    ASSERT_TRUE(dbGetFirst(line.get(), 0));
    EXPECT_TRUE(qvx::LongField(line.get(), l::InvErfasst));
    EXPECT_EQ(qvx::MoneyField(line.get(), l::InvMengeNeu), Currency(8));
    EXPECT_NE(Win().currentDocType, bestelllib::doc_kind::kInventur) << "a new document follows";
}

// The look-up key in the article cell of an inventory count opens the
// inventory list at the cell's text; the chosen line fills the row.
TEST_F(DocStore, AnInventoryCountsLookUpTakesTheLineChosenInTheList)
{
    for (const char* article : {kArticle, "MUTTER-8"}) {
        qvx::RecordPtr line(dbCreateOpenRecord(window(), bestelllib::Instance(), "*Inventur", 1));
        ClearRecord(line.get());
        SetFieldValue(line.get(), l::InvArtNr, article);
        SetFieldValue(line.get(), l::InvArtBez, article);
        ASSERT_TRUE(dbStore(line.get(), 0));
    }
    ASSERT_EQ(DateiNeu(z::cmdDateiNeu_Inventur), 1) << ::testing::PrintToString(shownTexts());
    ASSERT_EQ(rowText(0, k::BestPosBestNr), kArticle);
    LONG chosenLine = 0;
    qvx::ScriptBrowser("Inventur", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 2);
        ASSERT_TRUE(list.search("MUTTER")) << list.error();
        EXPECT_TRUE(list.choose()) << list.error();
    });
    ASSERT_TRUE(qvx::DlgDriver(Win().mainDlg).lookupCell(kItemPositions, 0, k::BestPosBestNr));
    EXPECT_EQ(rowText(0, k::BestPosBestNr), "MUTTER-8");
    EXPECT_EQ(rowText(0, k::BestPosName1), "MUTTER-8");
    qvx::RecordPtr line(dbCreateOpenRecord(window(), bestelllib::Instance(), "*Inventur", 3));
    SetFieldValue(line.get(), l::InvArtNr, "MUTTER-8");
    ASSERT_TRUE(dbFind(line.get(), l::InvArtikel));
    chosenLine = qvx::LongField(line.get(), l::InvNr);
    EXPECT_EQ(qvx::LongField(row(0).get(), k::BestPosDocId), chosenLine) << "the row counts that line";
    // A look-up cancelled leaves the row.
    qvx::ScriptBrowser("Inventur", [](qvx::BrowseDriver& list) { EXPECT_TRUE(list.close()); });
    ASSERT_TRUE(qvx::DlgDriver(Win().mainDlg).lookupCell(kItemPositions, 0, k::BestPosBestNr));
    EXPECT_EQ(rowText(0, k::BestPosBestNr), "MUTTER-8");
}

}  // namespace
}  // namespace bestelldlg::test
