// The purchasing records on a company from the shipped SKR 03 chart: a new
// document gets its id and the next free number of its kind, a number is
// unique within its kind only, and the one-byte change counter refuses a
// rewrite over another one and wraps from 255 to 0.
#include <gtest/gtest.h>

#include <string>

#include "BestellLib/module_instance.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib::test {
namespace {

class PurchaseRecords : public PurchaseTest {
protected:
    // Numbers and stores the document as the save does, in one transaction
    // with the counter of the constants.
    LONG storeNumbered(tagWUXRECORD* d)
    {
        tagWUXRECORD* constants = nullptr;
        EXPECT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
        EXPECT_TRUE(dbBeginTrans(window()));
        const std::string number = DrawDocumentNumber(purchaseDocs(), constants, qvx::LongField(d, k::BestDocType));
        SetFieldValue(d, k::BestDocErfNr, number.c_str());
        const bool stored = !number.empty() && StoreNewDocument(window(), d);
        EXPECT_TRUE(stored);
        EXPECT_TRUE(stored ? dbEndTrans(window()) && KtUpdateFKAbf(window())
                           : dbAbortTrans(window()) && KtUnlockFKAbf(window()));
        return qvx::LongField(d, k::BestDocID);
    }
};

TEST_F(PurchaseRecords, NewDocumentsTakeTheNextFreeNumberOfTheirKind)
{
    auto order = header(doc_kind::kBestellung);
    const LONG orderId = storeNumbered(order.get());
    EXPECT_GT(orderId, 0);
    EXPECT_EQ(qvx::TextField(order.get(), k::BestDocErfNr), "B000001");
    EXPECT_EQ(qvx::LongField(order.get(), k::BestDocUsageCount), 1);

    auto inquiry = header(doc_kind::kPreisanfrage);
    storeNumbered(inquiry.get());
    EXPECT_EQ(qvx::TextField(inquiry.get(), k::BestDocErfNr), "F000001");

    // A receipt taken from the order carries the order's number; the
    // number stays unique within each kind.
    auto receipt = header(doc_kind::kWareneingang, "LS-1");
    SetFieldValue(receipt.get(), k::BestDocErfNr, "B000001");
    ASSERT_TRUE(StoreNewDocument(window(), receipt.get()));
    EXPECT_GT(qvx::LongField(receipt.get(), k::BestDocID), orderId);
    ASSERT_TRUE(FindDocumentByNumber(purchaseDocs(), doc_kind::kBestellung, "B000001"));
    EXPECT_EQ(qvx::LongField(purchaseDocs(), k::BestDocID), orderId);
    ASSERT_TRUE(FindDocumentByNumber(purchaseDocs(), doc_kind::kWareneingang, "B000001"));
    EXPECT_EQ(qvx::TextField(purchaseDocs(), k::BestDocLSNr), "LS-1");

    // A number a document already carries is skipped.
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    SetFieldValue(constants, k::FKAbfNrBestellung, "B000001");
    ASSERT_TRUE(KtUpdateFKAbf(window()));
    auto second = header(doc_kind::kBestellung);
    storeNumbered(second.get());
    EXPECT_EQ(qvx::TextField(second.get(), k::BestDocErfNr), "B000002");
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrBestellung), "B000003");
}

TEST_F(PurchaseRecords, TheChangeCounterRefusesAStaleRewriteAndWrapsAfter255)
{
    auto order = header(doc_kind::kBestellung);
    ASSERT_TRUE(StoreNewDocument(window(), order.get()));
    const LONG id = qvx::LongField(order.get(), k::BestDocID);
    auto stale = header(doc_kind::kBestellung);
    ASSERT_TRUE(FindDocument(stale.get(), id));

    ASSERT_EQ(UpdateDocument(window(), order.get()), DocWrite::kOk);
    EXPECT_EQ(qvx::LongField(order.get(), k::BestDocUsageCount), 2);
    SetFieldValue(stale.get(), k::BestDocLSNr, "lost");
    EXPECT_EQ(UpdateDocument(window(), stale.get()), DocWrite::kChanged);
    ASSERT_TRUE(FindDocument(stale.get(), id));
    EXPECT_EQ(qvx::TextField(stale.get(), k::BestDocLSNr), "");
    EXPECT_EQ(qvx::LongField(stale.get(), k::BestDocUsageCount), 2);

    for (int i = 2; i < 255; ++i) ASSERT_EQ(UpdateDocument(window(), order.get()), DocWrite::kOk) << i;
    EXPECT_EQ(qvx::LongField(order.get(), k::BestDocUsageCount), 255);
    ASSERT_EQ(UpdateDocument(window(), order.get()), DocWrite::kOk);
    EXPECT_EQ(qvx::LongField(order.get(), k::BestDocUsageCount), 0);
    EXPECT_EQ(UpdateDocument(window(), order.get()), DocWrite::kOk);
    EXPECT_EQ(qvx::LongField(order.get(), k::BestDocUsageCount), 1);
}

TEST_F(PurchaseRecords, PositionsAreVisitedByIdOrRowAndTheWorkRecordCarriesBoth)
{
    auto order = header(doc_kind::kBestellung);
    ASSERT_TRUE(StoreNewDocument(window(), order.get()));
    const LONG id = qvx::LongField(order.get(), k::BestDocID);
    tagWUXRECORD* p = purchasePositions();
    EXPECT_EQ(NextPositionId(window(), id), 1);
    for (LONG n : {1, 2, 3}) {
        ClearRecord(p);
        qvx::SetLongField(p, k::BestPosDocId, id);
        qvx::SetLongField(p, k::BestPosId, n);
        qvx::SetLongField(p, k::BestPosSortId, 3 - n);
        ASSERT_TRUE(StorePosition(p));
    }
    EXPECT_FALSE(StorePosition(p)) << "a position id is unique within its document";
    EXPECT_EQ(NextPositionId(window(), id), 4);
    std::string byId, byRow;
    VisitPositions(p, id, [&](tagWUXRECORD* r) {
        byId += std::to_string(qvx::LongField(r, k::BestPosId));
        // Deleting the position visited leaves the visit on its way.
        return qvx::LongField(r, k::BestPosId) != 2 || DeletePosition(r);
    });
    VisitPositionsSorted(p, id, [&](tagWUXRECORD* r) {
        byRow += std::to_string(qvx::LongField(r, k::BestPosId));
        return true;
    });
    EXPECT_EQ(byId, "123");
    EXPECT_EQ(byRow, "31");

    qvx::RecordPtr work = CreatePositionWork(window());
    ASSERT_TRUE(work);
    ASSERT_TRUE(FindPosition(p, id, 3));
    EXPECT_GT(CopyRecordFields(work.get(), p), 20);
    const Currency disk(4);
    qvx::SetMoneyField(work.get(), ids::BestellLib::BestPosMengeDisk, disk);
    EXPECT_EQ(qvx::LongField(work.get(), k::BestPosId), 3);
    EXPECT_EQ(qvx::MoneyField(work.get(), ids::BestellLib::BestPosMengeDisk), disk);

    // The library's own company tables are made on first use.
    for (const char* table : {"*WEBuch", "*Inventur", "*SeitInv", "*SeitIPos"})
        EXPECT_TRUE(qvx::RecordPtr(dbCreateOpenRecord(window(), Instance(), table, 1))) << table;
}

}  // namespace
}  // namespace bestelllib::test
