// Recalculating, storing, loading and deriving the document in the window,
// on the wizard company of the window tests: totals and posting amounts,
// prices inclusive of tax, the entry number and its counter, the stock a
// stored row moves and gives back, alternative rows, the change of another
// workstation, and a delivery note that takes what its order has open.
#include <gtest/gtest.h>

#include <string>

#include "AuftragDialog/tests/doc_store_support.h"
#include "AuftragLib/document_deletion.h"
#include "KtAbf2/document_interface.h"

namespace doc_store_test {
namespace {

using namespace auftragdlg;
using namespace auftragdlg::test;
namespace kind = ktabf2::doc_kind;
namespace flag = ktabf2::doc_flag;
namespace pos = ktabf2::pos_type;

using DocStore = StoreTest;

// The recalculation has to succeed on a table with no rows. It returns 1, sets every total checked
// here to zero and clears both pending flags, so a new document does not stay marked as needing a
// recalculation.
TEST_F(DocStore, AnEmptyDocumentRecalculatesToZero)
{
    newOrder();
    EXPECT_EQ(RecalcDocument(true, true), 1);
    for (WORD total : {k::ABFDocNetto, k::ABFDocSteuer, k::ABFDocSumme, k::ABFDocRabatt})
        EXPECT_EQ(docMoney(total), Currency()) << total;
    EXPECT_FALSE(Win().recalcPending);
    EXPECT_FALSE(Win().postingRecalcPending);
}

// Six rows hold seven lamps, so the net total is 7 x 3,33 = 23,31. At 19 percent the five single
// rows give 0,63 tax each and the double row 1,27, together 4,42, while the tax on 23,31 is 4,43.
// The posting amounts of the rows must absorb that cent, because their sums are compared with the
// document's totals.
TEST_F(DocStore, PostingAmountsAddUpToTheTotals)
{
    newOrder();
    // Seven lamps of 3,33 in rows whose tax rounds apart from the total's.
    for (const char* quantity : {"1", "1", "1", "2", "1", "1"}) addArticle(kLamp, quantity);
    // The run is not forced and works all the same, because addRow marks the window changed after
    // each row.
    ASSERT_EQ(RecalcDocument(true, false), 1);
    Currency net, tax;
    for (int i = 0; i < PosRowCount(); ++i) {
        net += rowMoney(i, k::ABFPosBuchNetto);
        tax += rowMoney(i, k::ABFPosBuchSteuer);
    }
    EXPECT_EQ(net, docMoney(k::ABFDocNetto));
    EXPECT_EQ(tax, docMoney(k::ABFDocSteuer));
    EXPECT_EQ(docMoney(k::ABFDocNetto), Currency(23, 3100));
    // A change the window was not told of waits for a forced run.
    qvx::RecordPtr r = row(0);
    // The row is written without MarkChanged, so the window does not know its amounts are out of
    // date. The test depends on leaving that call out.
    SetFieldValue(r.get(), k::ABFPosMengeStr, "3");
    WritePosRow(0, r.get());
    // The run reports success with 1 although it recalculates nothing, so the return value does
    // not tell whether the totals are fresh.
    ASSERT_EQ(RecalcDocument(true, false), 1);
    EXPECT_EQ(docMoney(k::ABFDocNetto), Currency(23, 3100));
    // The forced run reads the rows again: the first row now has 3 lamps instead of 1, which makes
    // 9 x 3,33 = 29,97.
    ASSERT_EQ(RecalcDocument(true, true), 1);
    EXPECT_EQ(docMoney(k::ABFDocNetto), Currency(29, 9700));
}

// The cable's net price of 12,50 becomes 12,50 x 1,19 = 14,875 and its row total 2 x 14,875 =
// 29,75. Four decimals are kept, so switching back gives exactly the amounts saved before. The
// text row and the subtotal row are there to show that rows without a price of their own are left
// as they were.
TEST_F(DocStore, TheInclusiveSwitchConvertsOnlyPricedRows)
{
    newOrder();
    addArticle(kCable, "2");
    addRow(pos::kText, "Hinweis");
    addRow(pos::kZwischensumme, "");
    ASSERT_EQ(RecalcDocument(false, true), 1);
    const Currency unit = rowMoney(0, k::ABFPosEPreis), total = rowMoney(0, k::ABFPosGPreis);
    const Currency subtotal = rowMoney(2, k::ABFPosGPreis);
    // The gross prices expected below hold only for a rate of 19 percent, so any other rate ends
    // the test here.
    ASSERT_EQ(rowMoney(0, k::ABFPosUStSatz), Currency(19));
    ConvertPricesInclusive(true);
    EXPECT_EQ(rowMoney(0, k::ABFPosEPreis), Currency(14, 8750));
    EXPECT_EQ(rowMoney(0, k::ABFPosGPreis), Currency(29, 7500));
    // The subtotal is compared with its value from before the switch: the conversion neither
    // converts it nor adds it up again from the new row totals.
    EXPECT_EQ(rowMoney(2, k::ABFPosGPreis), subtotal);
    EXPECT_EQ(rowMoney(1, k::ABFPosEPreis), Currency());
    ConvertPricesInclusive(false);
    EXPECT_EQ(rowMoney(0, k::ABFPosEPreis), unit);
    EXPECT_EQ(rowMoney(0, k::ABFPosGPreis), total);
}

// The first order takes the number in the counter, A000001, and moves the counter on to A000002.
// An order is its own origin, so the same number also stands in ABFDocAuftragNr. The rows are then
// read back from the store into a cleared table, so nothing left in the window can satisfy the
// checks.
TEST_F(DocStore, AStoredOrderLoadsBackWithItsEntryNumber)
{
    newOrder();
    addArticle(kCable, "3");
    addArticle(kLamp, "2");
    ASSERT_EQ(store(), 1) << boxes();
    const LONG id = qvx::LongField(doc(), k::ABFDocId);
    EXPECT_EQ(qvx::TextField(doc(), k::ABFDocErfNr), "A000001");
    EXPECT_EQ(qvx::TextField(doc(), k::ABFDocAuftragNr), "A000001");
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000002");
    // Back into an empty window from what was stored.
    DlgTableClear(table(), 0);
    qvx::RecordPtr stored = storedDocument(id);
    EXPECT_EQ(qvx::LongField(stored.get(), k::ABFDocPosCount), 2);
    ASSERT_EQ(LoadPositions(dialog(), stored.get()), 1);
    ASSERT_EQ(PosRowCount(), 2);
    EXPECT_EQ(qvx::TextField(row(0).get(), k::ABFPosArtNr), kCable);
    EXPECT_EQ(rowMoney(0, k::ABFPosMenge), Currency(3));
    // 3 cables at 12,50 make 37,50.
    EXPECT_EQ(rowMoney(0, k::ABFPosGPreis), Currency(37, 5000));
    // A loaded row carries its stored quantity in ABFPosMengeAlt as well, beside the quantity the
    // user can change.
    EXPECT_EQ(rowMoney(1, ids::AuftragDialog::ABFPosMengeAlt), Currency(2));
    // The boxes() behind the assertion above runs only when that assertion fails, so this check
    // covers the messages of storing and of loading.
    EXPECT_EQ(boxes(), "");
}

// The same two rows are refused in an order and accepted in an offer, so the kind of document
// alone decides.
TEST_F(DocStore, OnlyAnOfferStoresAlternativeRows)
{
    newOrder();
    addArticle(kCable, "1");
    addRow(pos::kAlternativ, kLamp, "1");
    EXPECT_EQ(store(), 0);
    EXPECT_NE(boxes().find("enthält Alternativpositionen"), std::string::npos);
    // A refused document must not be left with an id, or it would look as if it had been stored.
    EXPECT_EQ(qvx::LongField(doc(), k::ABFDocId), 0);

    // newDocument clears the table and the header, so the offer starts without the rows of the
    // refused order.
    newOffer();
    addArticle(kCable, "1");
    addRow(pos::kAlternativ, kLamp, "1");
    ASSERT_EQ(store(), 1) << boxes();
    EXPECT_TRUE(qvx::LongField(storedDocument(qvx::LongField(doc(), k::ABFDocId)).get(), k::ABFDocHasAlterPos));
}

// There are two refusals, each with its own message. The row added in between removes the first
// reason, so the second attempt can fail only because of the customer.
TEST_F(DocStore, EmptyOrCustomerlessDocumentsAreNotStored)
{
    newOrder();
    EXPECT_EQ(store(), 0);
    EXPECT_NE(boxes().find("ist leer"), std::string::npos);
    addArticle(kCable, "1");
    // The number is removed from the record behind the window, and PushDocument then brings the
    // window into line with it before the next attempt.
    SetFieldValue(doc(), k::ABFDocKundenNr, "");
    PushDocument();
    EXPECT_EQ(store(), 0);
    EXPECT_NE(boxes().find("keinem Kunden zugeordnet"), std::string::npos);
}

// No stock was entered for either article, so storing the note takes them to -5 and -2. After the
// cable row is removed and the note is stored again, the cable is back at zero.
TEST_F(DocStore, ARowRemovedFromAStoredDeliveryNoteGivesItsStockBack)
{
    // A delivery note that is its own order moves stock when stored.
    newDocument(kind::kLieferschein, flag::kAuftrag | flag::kLieferschein | flag::kMitMengen);
    addArticle(kCable, "5");
    addArticle(kLamp, "2");
    ASSERT_EQ(store(), 1) << boxes();
    EXPECT_EQ(stock(kCable), Currency(-5));
    EXPECT_EQ(stock(kLamp), Currency(-2));
    // This takes the row out of the window's table only. The stock is checked after the next
    // store, which has to notice that a stored row is gone.
    DeletePosRow(0);
    ASSERT_EQ(store(), 1) << boxes();
    EXPECT_EQ(stock(kCable), Currency());
    // The lamp row is stored a second time unchanged and must not move stock again, which would
    // give -4.
    EXPECT_EQ(stock(kLamp), Currency(-2));
    EXPECT_EQ(qvx::LongField(storedDocument(qvx::LongField(doc(), k::ABFDocId)).get(), k::ABFDocPosCount), 1);
}

// Both sides start from the stored quantity 3. The other one commits 4 through the document
// interface while the window still holds the old state and then asks for 5, so the store has to
// detect the conflict and ask.
TEST_F(DocStore, AnotherWorkstationsChangeIsOverwrittenOnlyWhenTheUserSaysSo)
{
    newOrder();
    addArticle(kCable, "3");
    ASSERT_EQ(store(), 1) << boxes();
    const LONG id = qvx::LongField(doc(), k::ABFDocId);

    // Another workstation raises the quantity to 4 and commits.
    qvx::RecordPtr otherDoc(CreateRecord(appWindow(), nullptr, "*ABFDok"));
    qvx::RecordPtr otherPos(CreateRecord(appWindow(), nullptr, "*ABFPos"));
    qvx::SetLongField(otherDoc.get(), k::ABFDocId, id);
    ABFDocHandle* other = nullptr;
    ASSERT_TRUE(ABFDocOpen(appWindow(), otherDoc.get(), otherPos.get(), 1, &other));
    ASSERT_TRUE(ABFDocUpdatePosition(other, 1, Currency(4).Cy()));
    ASSERT_TRUE(ABFDocCommitEx(other, nullptr, FALSE, nullptr, nullptr));

    // This window changes it to 5: "No" keeps the other's document and the
    // window's rows.
    qvx::RecordPtr r = row(0);
    SetFieldValue(r.get(), k::ABFPosMengeStr, "5");
    WritePosRow(0, r.get());
    MarkChanged();
    // The answer has to be waiting before store() is called, because the question comes up inside
    // that call.
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(store(), 0);
    EXPECT_NE(boxes().find("von einem anderen Teilnehmer geändert"), std::string::npos);
    qvx::RecordPtr stored = ktabf2::OpenPositions(appWindow(), 3);
    ASSERT_TRUE(ktabf2::FindPosition(stored.get(), id, 1));
    EXPECT_EQ(qvx::MoneyField(stored.get(), k::ABFPosMenge), Currency(4));
    EXPECT_EQ(qvx::TextField(row(0).get(), k::ABFPosMengeStr), "5");

    // "Yes" stores the window's document over it.
    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_EQ(store(), 1) << boxes();
    // The position is looked up again because the record still holds the values found before the
    // second store.
    ASSERT_TRUE(ktabf2::FindPosition(stored.get(), id, 1));
    EXPECT_EQ(qvx::MoneyField(stored.get(), k::ABFPosMenge), Currency(5));
}

// After "No" the window keeps the old id and nothing is stored. After "Yes" the document is stored
// as a new one, with a new id and its row.
TEST_F(DocStore, ADocumentDeletedElsewhereIsStoredAgainOnlyWhenTheUserSaysSo)
{
    newOrder();
    addArticle(kCable, "2");
    ASSERT_EQ(store(), 1) << boxes();
    const LONG id = qvx::LongField(doc(), k::ABFDocId);
    qvx::RecordPtr stored = ktabf2::OpenDocuments(appWindow(), 1);
    ASSERT_TRUE(ktabf2::FindDocument(stored.get(), id));
    qvx::HeadlessMessages().answer(IDOK);
    ASSERT_EQ(DeleteDocument(appWindow(), stored.get(), FALSE), 1) << boxes();
    // Drops the messages of the deletion, so that the search below sees only what storing reports.
    boxes();

    MarkChanged();
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(store(), 0);
    EXPECT_NE(boxes().find("aus der Datei gelöscht"), std::string::npos);
    EXPECT_EQ(qvx::LongField(doc(), k::ABFDocId), id);

    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_EQ(store(), 1) << boxes();
    const LONG again = qvx::LongField(doc(), k::ABFDocId);
    EXPECT_NE(again, id);
    // An order refers to itself through ABFDocAuftragId. The reference has to move to the new id,
    // as the old one belongs to a document that no longer exists.
    EXPECT_EQ(qvx::LongField(storedDocument(again).get(), k::ABFDocAuftragId), again);
    EXPECT_EQ(qvx::LongField(storedDocument(again).get(), k::ABFDocPosCount), 1);
}

// The letter stays and the six digits wrap from 999999 to 000000, so the number keeps its length.
// In the second half the counter again offers A999999, which the first order holds. The store goes
// on to A000000, which is free, and leaves the counter at A000001.
TEST_F(DocStore, TheEntryNumberCounterKeepsSevenCharactersAndSkipsUsedNumbers)
{
    setCounter(k::FKAbfNrAuftrag, "A999999");
    newOrder();
    addArticle(kCable, "1");
    ASSERT_EQ(store(), 1) << boxes();
    EXPECT_EQ(qvx::TextField(doc(), k::ABFDocErfNr), "A999999");
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000000");

    // The counter set back onto a number in use goes past it.
    setCounter(k::FKAbfNrAuftrag, "A999999");
    newOrder();
    addArticle(kCable, "1");
    ASSERT_EQ(store(), 1) << boxes();
    EXPECT_EQ(qvx::TextField(doc(), k::ABFDocErfNr), "A000000");
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000001");
}

// The order has 10 units. The first note is cut from the proposed quantity to 6 and stored, so the
// second derivation must offer 10 - 6 = 4, both as an amount and as the text in the row.
TEST_F(DocStore, ADeliveryNoteTakesWhatItsOrderStillHasOpen)
{
    newOrder();
    addArticle(kService, "10");
    ASSERT_EQ(store(), 1) << boxes();
    qvx::RecordPtr order = storedDocument(qvx::LongField(doc(), k::ABFDocId));
    // Without the order flag the note is not its own order, unlike the delivery note in the stock
    // test above.
    const LONG delivery = flag::kLieferschein | flag::kMitMengen;

    // A first delivery note of 6.
    ASSERT_EQ(DerivePositions(dialog(), order.get(), delivery, false, true, false, false, -1), 1);
    // Discards the report of the first derivation, so that the counts checked at the end come from
    // the second one.
    boxes();
    CopyRecord(doc(), order.get());
    // The copied header still carries the order's id. Setting it to 0 makes the store create a new
    // document instead of writing over the order, while the copied reference to the order stays.
    qvx::SetLongField(doc(), k::ABFDocId, 0);
    qvx::SetLongField(doc(), k::ABFDocType, delivery);
    qvx::SetLongField(doc(), k::ABFDocVisType, kind::kLieferschein);
    PushDocument();
    qvx::RecordPtr r = row(0);
    SetFieldValue(r.get(), k::ABFPosMengeStr, "6");
    WritePosRow(0, r.get());
    MarkChanged();
    ASSERT_EQ(store(), 1) << boxes();

    // The next takes the 4 still open.
    ASSERT_EQ(DerivePositions(dialog(), order.get(), delivery, false, true, false, false, -1), 1);
    // The row of 6 from the first note was still in the table, so a count of 1 shows that deriving
    // replaces the rows and does not append to them.
    ASSERT_EQ(PosRowCount(), 1);
    EXPECT_EQ(rowMoney(0, k::ABFPosMenge), Currency(4));
    EXPECT_EQ(qvx::TextField(row(0).get(), k::ABFPosMengeStr), "4");
    const std::string report = boxes();
    EXPECT_NE(report.find("1 Position(en) sind im Ursprungsdokument"), std::string::npos) << report;
    EXPECT_NE(report.find("1 Position(en) wurden übernommen."), std::string::npos) << report;
}

}  // namespace
}  // namespace doc_store_test
