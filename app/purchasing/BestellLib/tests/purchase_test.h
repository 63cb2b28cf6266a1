#pragma once
// The fixture of the purchasing tests: the SKR 03 company of the document
// tests with a supplier and a stock-kept article stored as their dialogs
// store them (the article with its opening stock, minimum 10), and helpers
// that make purchasing documents through the record functions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BestellLib/position_statistics.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/tests/stock_setup.h"
#include "KtAbf/quantities.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtAbf2/tests/document_test.h"
#include "KtMain2/tests/dialog_store.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib::test {

namespace k = ids::KtrWin;

inline constexpr char kSupplier[] = "K000001";
inline constexpr char kArticle[] = "SCHRAUBE-8";

// A line of a purchasing document: the article (empty for a text row), the
// quantity, the unit price; the order position a receipt line receives.
struct Line {
    std::string article;
    int quantity = 0;
    Currency price;
    LONG type = pos_type::kNormal;
    LONG orderPosition = 0;
};

class PurchaseTest : public ktabf2::test::DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::HeadlessMessages().reset();
        GetCurDate(&today_);
        masterdata::test::StoreNewPersonOfKind(window(), 'K', kSupplier, [](tagWUXRECORD* r) {
            SetFieldValue(r, k::PersKtoName1, "Schrauben Maier");
            SetFieldValue(r, k::PersKtoOrt, "Augsburg");
        });
        ASSERT_NO_FATAL_FAILURE(
            StoreStockedArticle(window(), kArticle, "Schraube M8", Currency(1), openingStock_, openingLimits_));
        docs_ = OpenDocuments(window(), 1);
        poss_ = OpenPositions(window(), 1);
        ASSERT_TRUE(docs_ && poss_);
    }
    void TearDown() override
    {
        docs_.reset();
        poss_.reset();
        EXPECT_EQ(qvx::HeadlessMessages().pending(), 0u) << "an answer scripted for a box never shown";
        DocumentTest::TearDown();
    }

    // A stock figure of the article as stored.
    Currency stockFigure(WORD field, const char* article = kArticle)
    {
        qvx::RecordPtr q(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 3));
        SetFieldValue(q.get(), k::ArtMengeNr, article);
        EXPECT_TRUE(dbFind(q.get(), k::ArtMengeNr)) << article;
        return qvx::MoneyField(q.get(), field);
    }

    // A new document header of the kind for the supplier, dated today.
    qvx::RecordPtr header(LONG kind, const char* deliveryNote = "")
    {
        qvx::RecordPtr d = OpenDocuments(window(), 1);
        ClearRecord(d.get());
        qvx::SetLongField(d.get(), k::BestDocType, kind);
        SetFieldValue(d.get(), k::BestDocErfNr, kNewNumber);
        SetFieldValue(d.get(), k::BestDocLiefNr, kSupplier);
        SetFieldValue(d.get(), k::BestDocKurzbez, "MAIER");
        SetFieldValue(d.get(), k::BestDocLSNr, deliveryNote);
        SetFieldValue(d.get(), k::BestDocDatum, &today_);
        qvx::SetLongField(d.get(), k::BestDocOptInclusive, inclusive_ ? 1 : 0);
        // The supplier's currency, as choosing the supplier copies it.
        qvx::RecordPtr supplier(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        SetFieldValue(supplier.get(), k::PersKtoNummer, kSupplier);
        EXPECT_TRUE(dbFind(supplier.get(), k::PersKtoNummer));
        qvx::SetLongField(d.get(), k::BestDocWaehrungIdx, qvx::LongField(supplier.get(), k::PersKtoDefWaehrungIdx));
        return d;
    }

    // Runs the change as the window's save does: in one transaction with the
    // order-processing constants locked; committed when it returns true.
    bool saved(const std::function<bool(tagWUXRECORD* constants)>& change)
    {
        tagWUXRECORD* constants = nullptr;
        if (!KtGetFKAbf(window(), &constants, TRUE)) return false;
        if (!dbBeginTrans(window())) return KtUnlockFKAbf(window()) && false;
        if (change(constants) && dbEndTrans(window())) return KtUpdateFKAbf(window()) != FALSE;
        dbAbortTrans(window());
        KtUnlockFKAbf(window());
        return false;
    }

    // Stores a new document of the kind with its lines as the window's save
    // does: number and id drawn, then each line moved into quantities and
    // stock (DoPosStatEx, the change being the whole line) before it is
    // stored. A receipt of an order takes the order's number and links each
    // line to its order position; the order is delivered once nothing is
    // outstanding. The document's id, 0 when the save failed.
    LONG storeDocument(LONG kind, const std::vector<Line>& lines, LONG orderId = 0, const char* note = "LS-4711")
    {
        qvx::RecordPtr d = header(kind, kind == doc_kind::kWareneingang ? note : "");
        LONG id = 0;
        const bool ok = saved([&](tagWUXRECORD* constants) {
            std::string number = DrawDocumentNumber(purchaseDocs(), constants, kind);
            if (orderId != 0) {
                qvx::RecordPtr order = OpenDocuments(window(), 3);
                if (!FindDocument(order.get(), orderId)) return false;
                number = qvx::TextField(order.get(), k::BestDocErfNr);
                SetFieldValue(d.get(), k::BestDocOPNr, number.c_str());
            }
            SetFieldValue(d.get(), k::BestDocErfNr, number.c_str());
            qvx::SetLongField(d.get(), k::BestDocPosCount, LONG(lines.size()));
            if (!StoreNewDocument(window(), d.get())) return false;
            id = qvx::LongField(d.get(), k::BestDocID);
            qvx::RecordPtr quantities(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 1));
            qvx::RecordPtr movements(dbCreateOpenRecord(window(), nullptr, "*artbeweg", 1));
            qvx::RecordPtr articles(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
            qvx::RecordPtr suppliers(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
            LONG complete = 1;
            LONG next = 1;
            for (const Line& line : lines) {
                tagWUXRECORD* p = purchasePositions();
                fillPosition(p, line, articles.get());
                qvx::SetLongField(p, k::BestPosDocId, id);
                qvx::SetLongField(p, k::BestPosId, line.orderPosition ? line.orderPosition : next);
                qvx::SetLongField(p, k::BestPosBestDocId, line.orderPosition ? orderId : 0);
                qvx::SetLongField(p, k::BestPosSortId, next++ - 1);
                Currency change(line.quantity);
                const Currency total(line.quantity);
                if (!DoPosStatEx(constants, d.get(), p, quantities.get(), movements.get(), articles.get(),
                                 suppliers.get(), kind, &change, &total, nullptr, &complete, 0, 0) ||
                    !StorePosition(p))
                    return false;
            }
            if (orderId == 0 || !complete) return true;
            qvx::RecordPtr order = OpenDocuments(window(), 1);
            if (!FindDocument(order.get(), orderId)) return false;
            qvx::SetLongField(order.get(), k::BestDocOptGeliefert, 1);
            return UpdateDocument(window(), order.get()) == DocWrite::kOk;
        });
        return ok ? id : 0;
    }

    // A stored row of the document or its position.
    qvx::RecordPtr document(LONG id)
    {
        qvx::RecordPtr d = OpenDocuments(window(), 1);
        EXPECT_TRUE(FindDocument(d.get(), id)) << id;
        return d;
    }
    Currency outstanding(LONG docId, LONG posId)
    {
        EXPECT_TRUE(FindPosition(purchasePositions(), docId, posId));
        return qvx::MoneyField(purchasePositions(), k::BestPosAusstand);
    }

    tagWUXRECORD* purchaseDocs() { return docs_.get(); }
    tagWUXRECORD* purchasePositions() { return poss_.get(); }
    tagKDATE today_{};
    bool inclusive_ = false;  // new documents' prices include tax
    // The opening stock and limits of the fixture's article; a fixture
    // sets others in its constructor.
    int openingStock_ = 5;
    StockLimits openingLimits_{10, 0, 0};

private:
    // A position row as the article entry fills it.
    void fillPosition(tagWUXRECORD* p, const Line& line, tagWUXRECORD* articles)
    {
        ClearRecord(p);
        qvx::SetLongField(p, k::BestPosType, line.type);
        if (line.type == pos_type::kText) {
            const char* text = "Lieferung frei Haus";
            SetFieldValue(p, k::BestPosText, &text);
            return;
        }
        SetFieldValue(p, k::BestPosBestNr, line.article.c_str());
        SetFieldValue(p, k::BestPosName1, line.article.c_str());
        SetFieldValue(p, k::BestPosEinheit, "Stck");
        if (line.type == pos_type::kNormal) {
            SetFieldValue(p, k::BestPosArtNr, line.article.c_str());
            SetFieldValue(articles, k::ArtNr, line.article.c_str());
            if (dbFind(articles, k::ArtNr))
                qvx::SetLongField(p, k::BestPosArtOption, qvx::LongField(articles, k::ArtOptionen));
        }
        const Currency quantity(line.quantity);
        qvx::SetMoneyField(p, k::BestPosMenge, quantity);
        qvx::SetMoneyField(p, k::BestPosAusstand, quantity);
        SetFieldValue(p, k::BestPosMengeStr, quantity.ToStr(0, 0).c_str());
        qvx::SetMoneyField(p, k::BestPosEPreis, line.price);
        qvx::SetMoneyField(p, k::BestPosGPreis, line.price * line.quantity);
        qvx::SetMoneyField(p, k::BestPosUStSatz, Currency(19));
    }

    qvx::RecordPtr docs_, poss_;
};

}  // namespace bestelllib::test
