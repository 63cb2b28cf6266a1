// The programmatic document interface on a company made from the shipped
// SKR 03 chart, with an article and a customer stored as their dialogs
// store them: an order and its delivery note through create, add, update
// and commit, with entry numbers, order statistics, stock and reservation;
// what create and add refuse; a cancelled commit that leaves nothing
// behind; the entry-number counter.
#include <gtest/gtest.h>

#include <string>

#include "KtAbf2/reorganisation.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace docapi_test {
namespace {

namespace k = ids::KtrWin;
using namespace ktabf2;
using ktabf2::test::DocumentInterfaceTest;
using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;
using ktabf2::test::Text;
using qvx::LongField;
using qvx::MoneyField;
using qvx::SetLongField;
using qvx::TextField;

// An order of 3 and its delivery note raised to 5: the numbers of both,
// the order statistics, stock and the reservation the delivery releases.
TEST_F(DocumentInterfaceTest, OrderAndItsDeliveryNote)
{
    LONG orderId = 0, deliveryId = 0;
    ASSERT_NO_FATAL_FAILURE(orderAndDeliveryNote(&orderId, &deliveryId));
    EXPECT_NE(deliveryId, orderId);

    qvx::RecordPtr o = document(orderId);
    EXPECT_EQ(TextField(o.get(), k::ABFDocAuftragNr), "A000001");
    EXPECT_EQ(LongField(o.get(), k::ABFDocAuftragId), orderId);
    EXPECT_EQ(TextField(o.get(), k::ABFDocKundenNr), kCustomer);
    const Currency unit = unitPrice(orderId);
    EXPECT_TRUE(unit > Currency()) << "priced from the article";
    EXPECT_EQ(Text(MoneyField(o.get(), k::ABFDocNetto)), Text(unit * 3));
    {
        qvx::RecordPtr p(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
        ASSERT_TRUE(FindPosition(p.get(), orderId, 1));
        EXPECT_EQ(Text(MoneyField(p.get(), k::ABFPosBuchNetto)), Text(unit * 3)) << "the posting amount is stored";
    }
    qvx::RecordPtr l = document(deliveryId);
    EXPECT_EQ(TextField(l.get(), k::ABFDocAuftragNr), "A000001");
    EXPECT_EQ(LongField(l.get(), k::ABFDocAuftragId), orderId);
    EXPECT_EQ(Text(MoneyField(l.get(), k::ABFDocNetto)), Text(unit * 5)) << "the total follows the quantity";
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000002");
    EXPECT_EQ(counter(k::FKAbfNrLS), "L000002");

    qvx::RecordPtr stat = positionStatistics(orderId);
    EXPECT_EQ(Text(MoneyField(stat.get(), k::ABFPSBestellt)), "3,00");
    EXPECT_EQ(Text(MoneyField(stat.get(), k::ABFPSGeliefert)), "5,00");
    qvx::RecordPtr stock = quantities();
    EXPECT_EQ(Text(MoneyField(stock.get(), k::ArtBestand)), "-5,00");
    EXPECT_EQ(Text(MoneyField(stock.get(), k::ArtReserviert)), "0,00") << "the order's 3 released, not 5";

    // The consistency check rebuilds from the documents the rows the
    // commits wrote.
    const std::string written = statisticsRows();
    EXPECT_NE(written.find("artbeweg " + std::string(kArticle) + " L000001 2 "), std::string::npos) << written;
    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(ReorgAbf(window(), kReorgDocuments), 1);
    EXPECT_EQ(statisticsRows(), written);
}

// An order opened again and its quantity raised: the statistics take only
// the difference, and each commit counts the document's use up by one.
TEST_F(DocumentInterfaceTest, ChangedOrderMovesTheDifference)
{
    Doc order = records();
    ASSERT_TRUE(create(order, doc_kind::kAuftrag, 0));
    tagCY three = Currency(3).Cy();
    ASSERT_TRUE(
        ABFDocAddPosition(order.handle, 0, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &three, 0, nullptr));
    LONG orderId = 0;
    ASSERT_EQ(commit(order, &orderId), "A000001");
    const LONG uses = LongField(document(orderId).get(), k::ABFDocUsageCount);

    // Read only: the positions in display order, and no commit.
    Doc reading = records();
    SetLongField(reading.document.get(), k::ABFDocId, orderId);
    ASSERT_TRUE(ABFDocOpen(window(), reading.document.get(), reading.position.get(), FALSE, &reading.handle));
    EXPECT_EQ(dbTransLevel(window()), 0);
    std::string seen;
    while (ABFDocGetPosition(reading.handle)) seen += TextField(reading.position.get(), k::ABFPosArtNr) + ";";
    EXPECT_EQ(seen, std::string(kArticle) + ";");
    EXPECT_TRUE(ABFDocClose(reading.handle));

    Doc again = records();
    SetLongField(again.document.get(), k::ABFDocId, orderId);
    ASSERT_TRUE(ABFDocOpen(window(), again.document.get(), again.position.get(), TRUE, &again.handle));
    ASSERT_TRUE(ABFDocUpdatePosition(again.handle, 1, Currency(4).Cy()));
    EXPECT_EQ(commit(again), "A000001") << "an opened document keeps its number";
    qvx::RecordPtr o = document(orderId);
    EXPECT_EQ(LongField(o.get(), k::ABFDocUsageCount), uses + 1);
    EXPECT_EQ(Text(MoneyField(o.get(), k::ABFDocNetto)), Text(unitPrice(orderId) * 4));
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000002");

    EXPECT_EQ(Text(MoneyField(positionStatistics(orderId).get(), k::ABFPSBestellt)), "4,00");
    qvx::RecordPtr stock = quantities();
    EXPECT_EQ(Text(MoneyField(stock.get(), k::ArtReserviert)), "4,00");
}

// Create and add refuse what the kind does not allow; nothing stays open.
TEST_F(DocumentInterfaceTest, RefusedCreationsAndPositions)
{
    Doc invoice = records();
    EXPECT_FALSE(create(invoice, doc_kind::kRechnung, 0)) << "an invoice needs an order";
    EXPECT_FALSE(create(invoice, doc_kind::kProformarechnung, 0)) << "a pro-forma invoice is not made here";
    EXPECT_FALSE(create(invoice, doc_kind::kAkontoforderung, 0)) << "a down-payment request needs an order";
    EXPECT_EQ(dbTransLevel(window()), 0);

    Doc order = records();
    ASSERT_TRUE(create(order, doc_kind::kAuftrag, 0));
    tagCY one = Currency(1).Cy();
    EXPECT_FALSE(ABFDocAddPosition(order.handle, 0, pos_type::kNormal, nullptr, "GIBT-ES-NICHT", nullptr, nullptr, &one,
                                   0, nullptr));
    EXPECT_FALSE(
        ABFDocAddPosition(order.handle, 0, pos_type::kNormal, nullptr, "", nullptr, nullptr, &one, 0, nullptr));
    EXPECT_FALSE(
        ABFDocAddPosition(order.handle, 1, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &one, 0, nullptr))
        << "an order takes no order positions";
    ASSERT_TRUE(
        ABFDocAddPosition(order.handle, 0, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &one, 0, nullptr));
    LONG orderId = 0;
    ASSERT_EQ(commit(order, &orderId), "A000001");

    Doc ofOrder = records();
    ASSERT_TRUE(create(ofOrder, doc_kind::kLieferschein, orderId));
    EXPECT_FALSE(
        ABFDocAddPosition(ofOrder.handle, 0, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &one, 0, nullptr))
        << "a delivery note of an order takes only the order's positions";
    EXPECT_FALSE(
        ABFDocAddPosition(ofOrder.handle, 2, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &one, 0, nullptr))
        << "the order has no position 2";
    EXPECT_TRUE(ABFDocAbort(ofOrder.handle));

    Doc independent = records();
    ASSERT_TRUE(create(independent, doc_kind::kLieferschein, 0));
    EXPECT_TRUE(ABFDocAddPosition(independent.handle, 0, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &one,
                                  0, nullptr));
    EXPECT_EQ(commit(independent), "L000001");
    EXPECT_EQ(rows("ABFDok"), 2) << "the aborted delivery note left no row";

    // Without the right to edit documents nothing is made.
    const DWORD none = 0;
    ASSERT_TRUE(SetModuleRights(window(), 2, &none));
    Doc refused = records();
    EXPECT_FALSE(create(refused, doc_kind::kAuftrag, 0));
    EXPECT_EQ(dbTransLevel(window()), 0);
}

// A commit cancelled in its progress window leaves no placeholder row and
// no number drawn; the next commit takes that number.
TEST_F(DocumentInterfaceTest, CancelledCommitLeavesNothing)
{
    Doc order = records();
    ASSERT_TRUE(create(order, doc_kind::kAuftrag, 0));
    tagCY two = Currency(2).Cy();
    ASSERT_TRUE(
        ABFDocAddPosition(order.handle, 0, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &two, 0, nullptr));
    qvx::HeadlessProgress().cancelAfter(2);
    EXPECT_FALSE(ABFDocCommit(order.handle, nullptr, nullptr, nullptr));
    EXPECT_EQ(dbTransLevel(window()), 0);
    EXPECT_EQ(rows("ABFDok"), 0);
    EXPECT_EQ(rows("ABFPos"), 0);
    EXPECT_EQ(counter(k::FKAbfNrAuftrag), "A000001");

    Doc again = records();
    ASSERT_TRUE(create(again, doc_kind::kAuftrag, 0));
    ASSERT_TRUE(
        ABFDocAddPosition(again.handle, 0, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &two, 0, nullptr));
    EXPECT_EQ(commit(again), "A000001");
}

TEST(EntryCounter, StepsAndWraps)
{
    const struct {
        const char* counter;
        const char* next;
    } cases[] = {
        {"A000001", "A000002"},
        {"L000099", "L000100"},
        {"A999999", "A000000"},
        {"P099999", "P100000"},
    };
    for (const auto& c : cases) EXPECT_EQ(NextEntryCounter(c.counter), c.next) << c.counter;
}

}  // namespace
}  // namespace docapi_test
