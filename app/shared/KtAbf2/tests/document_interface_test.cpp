// The programmatic document interface on a company made from the shipped
// SKR 03 chart, with an article and a customer stored as their dialogs
// store them: an order and its delivery note through create, add, update
// and commit, with entry numbers, order statistics, stock and reservation;
// what create and add refuse; a cancelled commit that leaves nothing
// behind; the entry-number counter.
#include <gtest/gtest.h>

#include <string>

#include "KtAbf/article_record.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/reorganisation.h"
#include "KtAbf2/tests/document_test.h"
#include "KtMain2/tests/dialog_store.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace docapi_test {
namespace {

namespace k = ids::KtrWin;
using namespace ktabf2;
using qvx::LongField;
using qvx::MoneyField;
using qvx::SetLongField;
using qvx::TextField;

constexpr char kArticle[] = "KABEL-10";
constexpr char kCustomer[] = "D000001";

std::string Text(const Currency& c) { return c.ToStr(2, 0); }

class DocumentInterfaceTest : public ktabf2::test::DocumentTest {
protected:
    void SetUp() override
    {
        ktabf2::test::DocumentTest::SetUp();
        if (HasFatalFailure()) return;
        GetCurDate(&today_);
        storeArticle();
        masterdata::test::StoreNewPerson(window(), kCustomer, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Elektro Huber");
            SetFieldValue(r, k::PersKtoOrt, "Regensburg");
        });
    }
    // The article as the article list stores a new one: its defaults
    // (stock keeping among them), number, name, unit and first sales price.
    void storeArticle()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
        ASSERT_TRUE(r);
        ClearRecord(r.get());
        ArtInitRecord(window(), r.get());
        SetFieldValue(r.get(), k::ArtNr, kArticle);
        SetFieldValue(r.get(), k::ArtName1, "Kabel 10 m");
        SetFieldValue(r.get(), k::ArtME, "Stck");
        const tagCY price = Currency(12, 5000).Cy();
        SetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &price);
        ASSERT_TRUE(dbStore(r.get(), k::ArtNr));
    }

    // A document made of records the test owns.
    struct Doc {
        qvx::RecordPtr document, position;
        ABFDocHandle* handle = nullptr;
    };
    Doc records()
    {
        Doc d;
        d.document.reset(CreateRecord(window(), nullptr, "*ABFDok"));
        d.position.reset(CreateRecord(window(), nullptr, "*ABFPos"));
        EXPECT_TRUE(d.document && d.position);
        return d;
    }
    bool create(Doc& d, LONG kind, LONG orderId)
    {
        return ABFDocCreate(window(), d.document.get(), d.position.get(), kind, orderId, kCustomer, &today_, 1,
                            &d.handle) != 0;
    }
    // Commits the document: its id, "" when the commit failed.
    std::string commit(Doc& d, LONG* id = nullptr)
    {
        char number[8] = {};
        if (!ABFDocCommitEx(d.handle, nullptr, FALSE, id, number)) return "";
        return number;
    }
    // A stored row of the document table by id.
    qvx::RecordPtr document(LONG id)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFDok", 3));
        SetLongField(r.get(), k::ABFDocId, id);
        EXPECT_TRUE(dbFind(r.get(), k::ABFDocId)) << id;
        return r;
    }
    // The order statistics, quantities and stock movements, a line a row.
    std::string statisticsRows()
    {
        struct Table {
            const char* name;
            std::vector<WORD> texts, numbers, amounts;
        };
        const Table tables[] = {
            {"*ABFPStat",
             {k::ABFPSAuftragNr, k::ABFPSArtNr},
             {k::ABFPSAuftragId, k::ABFPSPosId},
             {k::ABFPSBestellt, k::ABFPSGeliefert, k::ABFPSBerechnet, k::ABFPSWertBestellt, k::ABFPSWertGeliefert,
              k::ABFPSWertBestelltBeleg, k::ABFPSWertGeliefertBeleg}},
            {"*ArtMenge", {k::ArtMengeNr}, {}, {k::ArtBestand, k::ArtReserviert}},
            {"*artbeweg",
             {k::ArtBewegArtNr, k::ArtBewegDocNr},
             {k::ArtBewegTyp, k::ArtBewegDocId, k::ArtBewegPosId},
             {k::ArtBewegMenge, k::ArtBewegBetrag, k::ArtBewegBetragBeleg}},
        };
        std::string text;
        for (const Table& t : tables) {
            qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, t.name, 3));
            for (bool on = r && dbGetFirst(r.get(), 0); on; on = dbGetNext(r.get(), 0)) {
                text += t.name + 1;
                for (WORD f : t.texts) text += " " + TextField(r.get(), f);
                for (WORD f : t.numbers) text += " " + std::to_string(LongField(r.get(), f));
                for (WORD f : t.amounts) text += " " + Text(MoneyField(r.get(), f));
                text += "\n";
            }
        }
        return text;
    }
    // The unit price of position 1 of the document.
    Currency unitPrice(LONG id)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFPos", 3));
        EXPECT_TRUE(FindPosition(r.get(), id, 1)) << id;
        return MoneyField(r.get(), k::ABFPosEPreis);
    }
    // The order statistics of position 1 of the order.
    qvx::RecordPtr positionStatistics(LONG orderId)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ABFPStat", 3));
        SetLongField(r.get(), k::ABFPSAuftragId, orderId);
        SetLongField(r.get(), k::ABFPSPosId, 1);
        EXPECT_TRUE(dbFind(r.get(), k::ABFPSlfdNrKey)) << orderId;
        return r;
    }
    // The article's stock quantities.
    qvx::RecordPtr quantities()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 3));
        SetFieldValue(r.get(), k::ArtMengeNr, kArticle);
        EXPECT_TRUE(dbFind(r.get(), k::ArtMengeNr));
        return r;
    }
    std::string counter(WORD field)
    {
        tagWUXRECORD* constants = nullptr;
        EXPECT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
        return TextField(constants, field);
    }
    long rows(const char* table)
    {
        return dbGetNumberFromSQL(window(), (std::string("SELECT COUNT(*) FROM ") + table).c_str());
    }

    tagKDATE today_{};
};

// An order of 3 and its delivery note raised to 5: the numbers of both,
// the order statistics, stock and the reservation the delivery releases.
TEST_F(DocumentInterfaceTest, OrderAndItsDeliveryNote)
{
    Doc order = records();
    ASSERT_TRUE(create(order, doc_kind::kAuftrag, 0));
    tagCY three = Currency(3).Cy();
    LONG position = 0;
    ASSERT_TRUE(ABFDocAddPosition(order.handle, 0, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &three, 0,
                                  &position));
    EXPECT_EQ(position, 1);
    LONG orderId = 0;
    ASSERT_EQ(commit(order, &orderId), "A000001");

    Doc delivery = records();
    ASSERT_TRUE(create(delivery, doc_kind::kLieferschein, orderId));
    tagCY none{};
    ASSERT_TRUE(ABFDocAddPosition(delivery.handle, 1, pos_type::kNormal, nullptr, kArticle, nullptr, nullptr, &none, 0,
                                  &position));
    ASSERT_TRUE(ABFDocUpdatePosition(delivery.handle, position, Currency(5).Cy()));
    LONG deliveryId = 0;
    ASSERT_EQ(commit(delivery, &deliveryId), "L000001");
    EXPECT_NE(deliveryId, orderId);

    qvx::RecordPtr o = document(orderId);
    EXPECT_EQ(TextField(o.get(), k::ABFDocAuftragNr), "A000001");
    EXPECT_EQ(LongField(o.get(), k::ABFDocAuftragId), orderId);
    EXPECT_EQ(TextField(o.get(), k::ABFDocKundenNr), kCustomer);
    const Currency unit = unitPrice(orderId);
    EXPECT_TRUE(unit > Currency()) << "priced from the article";
    EXPECT_EQ(Text(MoneyField(o.get(), k::ABFDocNetto)), Text(unit * 3));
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
    EXPECT_FALSE(create(invoice, doc_kind::kProformarechnung, 0)) << "kinds above 6 are not made here";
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
