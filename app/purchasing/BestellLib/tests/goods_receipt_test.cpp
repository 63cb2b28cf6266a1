// The road of a goods receipt on a company from the shipped SKR 03 chart
// with a supplier and a stock-kept article (stock 5, minimum 10): a purchase
// order of 3 raises the ordered quantity; a receipt of 4 against it raises
// the stock, clears the ordered and outstanding quantities, writes one
// stock movement and the mean purchase price; posting writes a statistics
// row per normal or manual position and one journal row; deleting the
// receipt undoes it all and gives the order back its 3 once.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "BestellLib/document_deletion.h"
#include "BestellLib/position_statistics.h"
#include "BestellLib/posting.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtMain2/article_suppliers.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib::test {
namespace {

namespace b = ids::BestellLib;
// The manual position of the first receipt carries this number, but its statistics row is looked
// up under '(Frei)' instead.
constexpr char kFree[] = "ANFAHRT";

// The helpers read through fresh records or plain SQL, so each check sees what was stored and not
// what a record in memory still holds.
class GoodsReceipt : public PurchaseTest {
protected:
    // Rows of a table that a condition names, counted.
    long count(const char* sql, LONG id) { return dbGetNumberFromSQL(window(), sql, {qvx::SqlValue(id)}); }
    long statisticsRows(LONG id) { return count("SELECT Count(*) FROM BestStat WHERE BestStatDocId = ?", id); }
    long journalRows(LONG id) { return count("SELECT Count(*) FROM WEBuch WHERE WEDocId = ?", id); }
    // Counts the movements of kind 0 across all articles, which is why it takes no document. The
    // tests rely on the company starting without such rows.
    long movementRows() { return count("SELECT Count(*) FROM artbeweg WHERE ArtBewegTyp = ?", 0); }
    // Opens its own article record on each call, so a price read before a receipt and one read
    // after its deletion come from two separate reads.
    Currency meanPrice()
    {
        qvx::RecordPtr a(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 3));
        SetFieldValue(a.get(), k::ArtNr, kArticle);
        EXPECT_TRUE(dbFind(a.get(), k::ArtNr));
        return qvx::MoneyField(a.get(), k::ArtEkQuer);
    }
    // Loads the document anew before posting, so marks and links written by earlier steps are
    // included. The tests expect 1 for success and 0 for a posting that left nothing behind.
    LONG post(LONG id)
    {
        qvx::RecordPtr d = document(id);
        return BuchSingleDoc(window(), d.get());
    }
    // The answer is queued first because the question comes up inside DeleteDocument. With IDNO
    // the tests expect 0 and unchanged figures.
    LONG remove(LONG id, int answer = IDYES)
    {
        qvx::HeadlessMessages().answer(answer);
        qvx::RecordPtr d = document(id);
        return DeleteDocument(window(), d.get());
    }
    // Gives an empty text when nothing was shown, so a search in it fails the check instead of
    // reading past an empty list.
    std::string lastMessage()
    {
        const auto shown = qvx::HeadlessMessages().shown();
        return shown.empty() ? "" : shown.back().plain;
    }
};

// Follows one receipt through its life in a fixed order: each block starts from the figures the
// block before left, so a step moved or removed changes the numbers expected further down.
TEST_F(GoodsReceipt, ReceivedPostedAndDeletedAgainstItsOrder)
{
    const LONG order = storeDocument(doc_kind::kBestellung, {{kArticle, 3, Currency(2, 5000)}});
    ASSERT_NE(order, 0);
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(3));
    EXPECT_EQ(outstanding(order, 1), Currency(3));
    // Has to be read before the receipt is stored, since storing it already changes the mean
    // price.
    const Currency meanBefore = meanPrice();

    // The trailing 1 of the first position ties it to position 1 of the order; the manual and the
    // text position have no such link. Receiving 4 with 3 outstanding gives stock 5 + 4 = 9 and
    // ordered 3 - 3 = 0.
    const LONG receipt = storeDocument(doc_kind::kWareneingang,
                                       {{kArticle, 4, Currency(2, 5000), pos_type::kNormal, 1},
                                        {kFree, 1, Currency(30), pos_type::kManuell},
                                        {"", 0, Currency(), pos_type::kText}},
                                       order);
    ASSERT_NE(receipt, 0);
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(9));
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(0)) << "only the 3 outstanding leave the ordered quantity";
    EXPECT_EQ(stockFigure(k::ArtVerfuegbar), Currency(-1)) << "stock 9 less minimum 10";
    EXPECT_EQ(outstanding(order, 1), Currency(0));
    EXPECT_TRUE(qvx::LongField(document(order).get(), k::BestDocOptGeliefert));
    // One movement for three positions: the manual and the text position move no stock. That also
    // makes the first row read below the right one.
    EXPECT_EQ(movementRows(), 1);
    qvx::RecordPtr m(dbCreateOpenRecord(window(), nullptr, "*artbeweg", 3));
    ASSERT_TRUE(dbGetFirst(m.get(), k::ArtBewegArtKey));
    EXPECT_EQ(qvx::MoneyField(m.get(), k::ArtBewegMenge), Currency(4));
    // 4 pieces at 2,50 are 10,00; the manual position's 30,00 is not part of it.
    EXPECT_EQ(qvx::MoneyField(m.get(), k::ArtBewegBetragBeleg), Currency(10));
    EXPECT_EQ(qvx::TextField(m.get(), k::ArtBewegDocNr), "LS-4711");
    EXPECT_EQ(qvx::TextField(m.get(), k::ArtBewegPerson), kSupplier);
    // Mean price: the stock of 5 at the old mean price and 4 at 2,50.
    Currency expected = (meanBefore * 5 + Currency(10)) / 9;
    // The division by 9 rarely comes out even, so the expected price is rounded before it is
    // compared with the stored one.
    expected.Round(2, 0);
    EXPECT_EQ(meanPrice(), expected);

    ASSERT_EQ(post(receipt), 1);
    EXPECT_TRUE(qvx::LongField(document(receipt).get(), k::BestDocOptGebucht));
    EXPECT_EQ(statisticsRows(receipt), 2) << "the article and the manual position, not the text";
    EXPECT_EQ(count("SELECT Count(*) FROM BestStat WHERE BestStatDocId = ? AND BestStatArtNr = '(Frei)'", receipt), 1);
    EXPECT_EQ(journalRows(receipt), 1);
    ASSERT_TRUE(FindPosition(purchasePositions(), receipt, 1));
    // Posting writes the number of the statistics row back into the position. It is kept here to
    // show later that a second posting reuses that row instead of adding another.
    const LONG statNumber = qvx::LongField(purchasePositions(), k::BestPosBestStatNr);
    EXPECT_NE(statNumber, 0);
    qvx::RecordPtr supplier(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
    SetFieldValue(supplier.get(), k::PersKtoNummer, kSupplier);
    ASSERT_TRUE(dbFind(supplier.get(), k::PersKtoNummer));
    // Posting also moves the supplier's date of last turnover to the day of the test; the two
    // dates are compared as Julian day numbers.
    const auto lastTurnover = qvx::FieldValue<tagKDATE>(supplier.get(), k::PersKtoLetzterUmsatz);
    EXPECT_EQ(DateToJulian(&today_), DateToJulian(&lastTurnover));

    // Posted again after the journal printed it: the same rows, the journal
    // row not printed any more.
    ASSERT_TRUE(dbCommandSQL(window(), "UPDATE WEBuch SET WEDocOptGedruckt = True WHERE WEDocId = ?", {receipt}));
    // Counting 2 rows again is not enough to prove reuse, so the position's statistics number is
    // compared with the one from the first posting as well.
    ASSERT_EQ(post(receipt), 1);
    EXPECT_EQ(statisticsRows(receipt), 2);
    ASSERT_TRUE(FindPosition(purchasePositions(), receipt, 1));
    EXPECT_EQ(qvx::LongField(purchasePositions(), k::BestPosBestStatNr), statNumber);
    EXPECT_EQ(count("SELECT Count(*) FROM WEBuch WHERE WEDocId = ? AND WEDocOptGedruckt = False", receipt), 1);

    // The manual position taken out: its row goes at the next posting.
    ASSERT_TRUE(FindPosition(purchasePositions(), receipt, 2));
    // The position is deleted directly, without touching the statistics, so its row is left over
    // until the next posting brings the count from 2 down to 1.
    ASSERT_TRUE(DeletePosition(purchasePositions()));
    ASSERT_EQ(post(receipt), 1);
    EXPECT_EQ(statisticsRows(receipt), 1);

    // Printed in the goods-receipt journal: the deletion is refused.
    qvx::RecordPtr d = document(receipt);
    // The same loaded record sets the printed mark and later takes it back, while remove() works
    // on a copy of its own. The refused deletion must leave the document in place for the second
    // update to succeed.
    qvx::SetLongField(d.get(), k::BestDocOptWEGedruckt, 1);
    ASSERT_EQ(UpdateDocument(window(), d.get()), DocWrite::kOk);
    EXPECT_EQ(remove(receipt), 0);
    EXPECT_NE(lastMessage().find("kann nicht gelöscht werden"), std::string::npos);
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(9));
    qvx::SetLongField(d.get(), k::BestDocOptWEGedruckt, 0);
    ASSERT_EQ(UpdateDocument(window(), d.get()), DocWrite::kOk);

    // Declined: nothing happens.
    EXPECT_EQ(remove(receipt, IDNO), 0);
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(9));

    // The deletion starts from a posted receipt, so it has to take back stock, order figures,
    // movement, statistics and journal together. The stock goes from 9 to 5, and the ordered
    // quantity rises by the 3 that had left it, not by the 4 received.
    ASSERT_EQ(remove(receipt), 1);
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(5));
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(3)) << "the order's 3 come back once";
    EXPECT_EQ(outstanding(order, 1), Currency(3));
    EXPECT_FALSE(qvx::LongField(document(order).get(), k::BestDocOptGeliefert));
    EXPECT_EQ(movementRows(), 0);
    EXPECT_EQ(statisticsRows(receipt), 0);
    EXPECT_EQ(journalRows(receipt), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM BestPos WHERE BestPosDocId = ?", receipt), 0);
    EXPECT_FALSE(FindDocument(purchaseDocs(), receipt));
    // The old mean price must come back exactly, although the price in between was rounded.
    EXPECT_EQ(meanPrice(), meanBefore);
}

// Posting takes the purchase price over into the supplier's article row when the option set here
// is on. The row starts at 1,50 so that the new price of 2,00 can be told from the old one.
TEST_F(GoodsReceipt, PostingCarriesTheNetPriceIntoTheSupplierArticle)
{
    tagWUXRECORD* constants = nullptr;
    // TRUE is passed here, where the constants are changed and stored; the tests that just read
    // them pass FALSE.
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    qvx::SetLongField(constants, k::FKAbfOptLiefEKNeu, 1);
    ASSERT_TRUE(KtUpdateFKAbf(window()));
    qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
    // The row is prepared for the supplier first, then given its article and price. Supplier and
    // article together are the key under which it is found again after posting.
    ktmain2::ArtLiefInitRow(row.get(), kSupplier);
    SetFieldValue(row.get(), k::ArtLiefArtNr, kArticle);
    qvx::SetMoneyField(row.get(), k::ArtLiefEKPreis, Currency(1, 5000));
    ASSERT_TRUE(dbStore(row.get(), k::ArtLiefLiefArt));

    // Must be set before the document is stored, because it makes the prices of that document
    // include the tax: 2,38 / 1,19 = 2,00 net.
    inclusive_ = true;
    const LONG receipt = storeDocument(doc_kind::kWareneingang, {{kArticle, 4, Currency(2, 3800)}});
    ASSERT_EQ(post(receipt), 1);
    // Reads the row again by the key still held in the record, replacing the 1,50 left in its
    // fields with what posting stored.
    ASSERT_TRUE(dbFind(row.get(), k::ArtLiefLiefArt));
    EXPECT_EQ(qvx::MoneyField(row.get(), k::ArtLiefEKPreis), Currency(2)) << "2,38 less the 19 % it includes";
    EXPECT_EQ(qvx::MoneyField(row.get(), k::ArtEKEffPreis), Currency(2));
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(0)) << "a receipt without order leaves the ordered quantity";
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(9));
}

// Two positions of the same article on one receipt are summed in one movement row, so changing or
// removing one of them must adjust the row by its share and leave the other's share standing.
TEST_F(GoodsReceipt, PositionsOfOneArticleShareTheirMovementRow)
{
    const LONG receipt = storeDocument(doc_kind::kWareneingang,
                                       {{kArticle, 2, Currency(2)}, {kArticle, 3, Currency(3)}});
    // Reading the first row is enough as long as there is just one movement, which is checked
    // right before its first use.
    const auto movement = [&] {
        qvx::RecordPtr m(dbCreateOpenRecord(window(), nullptr, "*artbeweg", 3));
        EXPECT_TRUE(dbGetFirst(m.get(), k::ArtBewegArtKey));
        return std::make_pair(qvx::MoneyField(m.get(), k::ArtBewegMenge),
                              qvx::MoneyField(m.get(), k::ArtBewegBetragBeleg));
    };
    EXPECT_EQ(movementRows(), 1);
    // Quantity 2 + 3 = 5, amount 2 × 2,00 + 3 × 3,00 = 13,00.
    EXPECT_EQ(movement(), std::make_pair(Currency(5), Currency(13)));

    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    qvx::RecordPtr d = document(receipt);
    // Both records are opened with mode 1, which these tests use where rows are written; the
    // records that are just read use mode 3.
    qvx::RecordPtr quantities(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 1));
    qvx::RecordPtr movements(dbCreateOpenRecord(window(), nullptr, "*artbeweg", 1));
    // The first position taken out: the row keeps the second's share.
    ASSERT_TRUE(FindPosition(purchasePositions(), receipt, 1));
    Currency two(2);
    // Passes the position's own quantity of 2 to have it taken out of stock and movement. This
    // comes before the deletion, while the record still holds the position: 13,00 - 4,00 leaves
    // 9,00, and stock 10 - 2 leaves 8.
    ASSERT_EQ(DoPosStat(constants, d.get(), purchasePositions(), quantities.get(), movements.get(), nullptr, nullptr,
                        doc_kind::kWareneingang, &two, nullptr, 1),
              1);
    ASSERT_TRUE(DeletePosition(purchasePositions()));
    EXPECT_EQ(movement(), std::make_pair(Currency(3), Currency(9)));
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(8));
    // Raised to 4 and stored again in full-value mode: the row holds the
    // position whole.
    tagWUXRECORD* p = purchasePositions();
    ASSERT_TRUE(FindPosition(p, receipt, 2));
    // Quantity and total are both set by hand, since the movement takes its amount from the
    // position: 4 × 3,00 = 12,00.
    qvx::SetMoneyField(p, k::BestPosMenge, Currency(4));
    qvx::SetMoneyField(p, k::BestPosGPreis, Currency(12));
    Currency one(1);
    const Currency four(4);
    // Gets two quantities: the change of 1 (from 3 to 4), which moves the stock from 8 to 9, and
    // the whole 4, which the movement row then holds. Swapping them would book the stock three too
    // high.
    ASSERT_EQ(DoPosStatEx(constants, d.get(), p, quantities.get(), movements.get(), nullptr, nullptr,
                          doc_kind::kWareneingang, &one, &four, nullptr, nullptr, 0, 1),
              1);
    ASSERT_TRUE(UpdatePosition(p));
    EXPECT_EQ(movement(), std::make_pair(Currency(4), Currency(12)));
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(9));
    ASSERT_EQ(remove(receipt), 1);
    EXPECT_EQ(movementRows(), 0) << "the last position takes the row with it";
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(5));
}

TEST_F(GoodsReceipt, AReceiptBeyondTheOrderLowersTheOrderedQuantityOnlyByWhatWasOutstanding)
{
    // The order of 3 is received as 2 and then 5. The first receipt lowers the ordered quantity to
    // 1, the second by that 1 alone, while the stock takes both in full: 5 + 2 + 5 = 12.
    const LONG order = storeDocument(doc_kind::kBestellung, {{kArticle, 3, Currency(2)}});
    const LONG first = storeDocument(doc_kind::kWareneingang, {{kArticle, 2, Currency(2), pos_type::kNormal, 1}}, order,
                                     "LS-1");
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(1));
    EXPECT_EQ(outstanding(order, 1), Currency(1));
    // With 2 of 3 received the order must not be marked as delivered yet.
    EXPECT_FALSE(qvx::LongField(document(order).get(), k::BestDocOptGeliefert));
    const LONG second = storeDocument(doc_kind::kWareneingang, {{kArticle, 5, Currency(2), pos_type::kNormal, 1}},
                                      order, "LS-2");
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(0));
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(12));
    EXPECT_EQ(outstanding(order, 1), Currency(0));
    EXPECT_EQ(movementRows(), 2) << "one row per delivery note";

    // Taking the first receipt out gives back its 2, the second's excess
    // still covers the rest of the order.
    ASSERT_EQ(remove(first), 1);
    // The second receipt's 5 still exceed the 3 ordered, so nothing becomes outstanding again. The
    // 3 return when that receipt goes too.
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(0));
    ASSERT_EQ(remove(second), 1);
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(3));
    EXPECT_EQ(outstanding(order, 1), Currency(3));
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(5));
}

TEST_F(GoodsReceipt, DeletingAnOrderLowersTheOrderedQuantityByItsOutstandingAndUnlinksItsReceipts)
{
    const LONG order = storeDocument(doc_kind::kBestellung, {{kArticle, 3, Currency(2)}});
    const LONG receipt = storeDocument(doc_kind::kWareneingang, {{kArticle, 1, Currency(2), pos_type::kNormal, 1}},
                                       order);
    // Of the 3 ordered 1 has come in, so deleting the order may lower the ordered quantity by the
    // remaining 2 and not by 3, which would leave it at -1.
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(2));
    ASSERT_EQ(remove(order), 1);
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(0));
    qvx::RecordPtr r = document(receipt);
    // The receipt had taken these numbers from its order. They are emptied and the position's link
    // is set to 0, so that nothing points to the deleted order.
    EXPECT_EQ(qvx::TextField(r.get(), k::BestDocErfNr), "");
    EXPECT_EQ(qvx::TextField(r.get(), k::BestDocOPNr), "");
    ASSERT_TRUE(FindPosition(purchasePositions(), receipt, 1));
    EXPECT_EQ(qvx::LongField(purchasePositions(), k::BestPosBestDocId), 0);
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(6)) << "the receipt keeps its stock";
    // The freed number is given again.
    EXPECT_EQ(qvx::TextField(document(storeDocument(doc_kind::kBestellung, {{kArticle, 1, Currency(2)}})).get(),
                             k::BestDocErfNr),
              "B000001");
}

TEST_F(GoodsReceipt, AnArticleWithoutQuantitiesGetsTheirRow)
{
    constexpr char kNut[] = "MUTTER-8";
    // Stores the article alone, without a row of quantities. The order stored next has to create
    // that row, or its 2 pieces would have nowhere to be counted.
    ktabf2::test::StoreArticle(window(), kNut, "Mutter M8", Currency(1));
    const LONG order = storeDocument(doc_kind::kBestellung, {{kNut, 2, Currency(1)}});
    ASSERT_NE(order, 0);
    EXPECT_EQ(stockFigure(k::ArtBestellt, kNut), Currency(2));
    ASSERT_NE(storeDocument(doc_kind::kWareneingang, {{kNut, 2, Currency(1), pos_type::kNormal, 1}}, order), 0);
    EXPECT_EQ(stockFigure(k::ArtBestand, kNut), Currency(2));
    EXPECT_EQ(stockFigure(k::ArtBestellt, kNut), Currency(0));
}

// The constants hold the next number to give. It steps back when the inquiry with the last number
// is deleted, and stays put when an earlier one is.
TEST_F(GoodsReceipt, DeletingAPriceInquiryMovesNothingAndFreesItsNumber)
{
    const LONG first = storeDocument(doc_kind::kPreisanfrage, {{kArticle, 7, Currency(2)}});
    const LONG second = storeDocument(doc_kind::kPreisanfrage, {{kArticle, 7, Currency(2)}});
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(0));
    ASSERT_EQ(remove(first), 1);
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrPreisanfrage), "F000003") << "F000001 was not the last one";
    ASSERT_EQ(remove(second), 1);
    // Fetched again so that the number is read after the second deletion; F000002 is free now, and
    // the counter moves from F000003 back to it.
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrPreisanfrage), "F000002");
}

TEST_F(GoodsReceipt, APostingThatCannotStoreTheReceiptLeavesNothing)
{
    const LONG receipt = storeDocument(doc_kind::kWareneingang, {{kArticle, 4, Currency(2)}});
    // Another record holds the receipt's row locked: its posted mark cannot
    // be stored, so neither statistics nor journal nor supplier date stay.
    qvx::RecordPtr other = document(receipt);
    // The record is brought to its stored row before the lock is taken. The lock must stay until
    // the checks are done, as it is what makes the posting fail.
    ASSERT_TRUE(dbKeyFind(other.get(), k::BestDocID) && dbLock(other.get(), 1));
    EXPECT_EQ(post(receipt), 0);
    EXPECT_EQ(statisticsRows(receipt), 0);
    EXPECT_EQ(journalRows(receipt), 0);
    EXPECT_FALSE(qvx::LongField(document(receipt).get(), k::BestDocOptGebucht));
    qvx::RecordPtr supplier(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
    SetFieldValue(supplier.get(), k::PersKtoNummer, kSupplier);
    ASSERT_TRUE(dbFind(supplier.get(), k::PersKtoNummer));
    const auto lastTurnover = qvx::FieldValue<tagKDATE>(supplier.get(), k::PersKtoLetzterUmsatz);
    // Day number 0 stands for a date never set, so the failed posting left the supplier untouched.
    EXPECT_EQ(DateToJulian(&lastTurnover), 0u);
    ASSERT_TRUE(dbUnlock(other.get()));
    // The same receipt posts once the lock is gone, and its single statistics row shows that the
    // failed attempt left none behind.
    EXPECT_EQ(post(receipt), 1);
    EXPECT_EQ(statisticsRows(receipt), 1);
}

TEST_F(GoodsReceipt, AFailedDeletionRollsBackWhole)
{
    const LONG order = storeDocument(doc_kind::kBestellung, {{kArticle, 3, Currency(2)}});
    const LONG receipt = storeDocument(doc_kind::kWareneingang, {{kArticle, 4, Currency(2), pos_type::kNormal, 1}},
                                       order);
    // Posting first is needed: it creates the journal row that is removed next and marks the
    // receipt as posted, so that the deletion expects to find the row.
    ASSERT_EQ(post(receipt), 1);
    // The journal row gone elsewhere: the posted receipt cannot take it out.
    qvx::RecordPtr journal = OpenJournal(window(), 1);
    // Removes the journal row alone; the posted mark stays on the document, and this mismatch is
    // what breaks the deletion.
    ASSERT_EQ(UpdateWEBuch(document(receipt).get(), nullptr, journal.get(), 0), 1);
    EXPECT_EQ(remove(receipt), 0);
    EXPECT_NE(lastMessage().find("Löschen nicht ausgeführt"), std::string::npos);
    // Stock, order figures, statistics, movement and position must all stand as after the posting,
    // whichever of them the deletion had already changed when it failed.
    EXPECT_EQ(stockFigure(k::ArtBestand), Currency(9));
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(0));
    EXPECT_EQ(statisticsRows(receipt), 1);
    EXPECT_EQ(movementRows(), 1);
    EXPECT_TRUE(FindPosition(purchasePositions(), receipt, 1));
}

}  // namespace
}  // namespace bestelllib::test
