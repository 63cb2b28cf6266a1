// A purchase order from a sales order: the supplier's articles ordered, a
// component per unit of its article, a quantity below the supplier's
// minimum raised on "Ja", articles the supplier does not carry counted,
// services and text positions left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BestellLib/order_from_sales.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtAbf2/document_records.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib::test {
namespace {

// Builds sales orders directly from record fields, turns them into purchase orders with
// GenFromAuftrag and checks the positions, the message texts and the number range. The setup links
// only the screw to the supplier, so the nut is the article he does not carry until a test links
// it. Each message box takes the next queued answer, so the order of the lines in a sales order
// decides which question an answer meets. boxes() returns the texts shown and empties the log for
// the next step.
constexpr char kPart[] = "MUTTER-8";
constexpr char kService[] = "MONTAGE";

// One line of a sales order. The tests use type 0 for an article, 5 for a component and 1 for a
// text; a component's quantity counts per unit of the article above it.
struct SalesLine {
    LONG type;
    const char* article;
    int quantity;
};

class OrderFromSales : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        // A fatal failure in the base setup only returns from that function, so it has to be asked
        // for here before anything is stored.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(StoreStockedArticle(window(), kPart, "Mutter M8", Currency(1), 0, {}));
        ktabf2::test::StoreArticle(window(), kService, "Montage", Currency(45), 0, [](tagWUXRECORD* r) {
            // Takes away just the stock bit and keeps the article's other options. The tests
            // expect this article to be neither ordered nor counted as undeliverable.
            qvx::SetLongField(r, k::ArtOptionen, qvx::LongField(r, k::ArtOptionen) & ~ktabf::kOptionStock);
        });
        // The supplier carries the screw (minimum 10, 2,00 less 10 %).
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 3));
        // Stays empty on purpose: with the order number set in `row` and no article given, the
        // dialog locks the number and asks for the article.
        qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 3));
        ClearRecord(row.get());
        SetFieldValue(row.get(), k::ArtLiefLiefNr, kSupplier);
        SetFieldValue(row.get(), k::ArtLiefBestellNr, "S-8");
        // Answers the question whether to link the article, which comes before the dialog.
        qvx::HeadlessMessages().answer(IDYES);
        qvx::ScriptDialog("CreateArtLief", [](qvx::DlgDriver& d) {
            EXPECT_FALSE(d.enabled(k::ArtLiefBestellNr)) << "the order number is given";
            EXPECT_TRUE(d.enter(k::ArtLiefArtNr, kArticle));
            EXPECT_EQ(d.text(k::ArtBestellMinStr), "1") << "a chosen article proposes 1";
            EXPECT_TRUE(d.enter(k::ArtLiefEKPreis, "2"));
            EXPECT_TRUE(d.enter(k::ArtLiefRabatt, "10"));
            // Entered after the article number, because choosing the article puts 1 into this
            // field.
            EXPECT_TRUE(d.enter(k::ArtBestellMinStr, "10"));
            EXPECT_TRUE(d.ok());
        });
        ASSERT_EQ(GetArtLief(window(), row.get(), article.get()), 1);
        EXPECT_EQ(qvx::TextField(row.get(), k::ArtLiefArtNr), kArticle);
        // Drops the setup's own box, so that boxes() counts only what a test causes.
        qvx::HeadlessMessages().reset();
    }

    // A sales order of the lines, as the document records store it.
    qvx::RecordPtr salesOrder(const std::vector<SalesLine>& lines)
    {
        qvx::RecordPtr doc = ktabf2::OpenDocuments(window(), 1);
        ClearRecord(doc.get());
        qvx::SetLongField(doc.get(), k::ABFDocType, 2 + 32);
        qvx::SetLongField(doc.get(), k::ABFDocVisType, 1);
        SetFieldValue(doc.get(), k::ABFDocErfNr, "A000001");
        EXPECT_TRUE(ktabf2::StoreNewDocument(window(), doc.get()));
        // The id exists only once the document is stored, and the positions below need it as their
        // link.
        const LONG id = qvx::LongField(doc.get(), k::ABFDocId);
        qvx::RecordPtr pos = ktabf2::OpenPositions(window(), 1);
        LONG n = 0;
        for (const SalesLine& l : lines) {
            // One record serves all lines, so it is emptied each time to keep a field of the
            // previous line from being stored again.
            ClearRecord(pos.get());
            ++n;
            qvx::SetLongField(pos.get(), k::ABFPosDocId, id);
            qvx::SetLongField(pos.get(), k::ABFPosId, n);
            // Counts from 1 like the position id, which keeps the lines in the order they were
            // given.
            qvx::SetLongField(pos.get(), k::ABFPosSortId, n);
            qvx::SetLongField(pos.get(), k::ABFPosType, l.type);
            SetFieldValue(pos.get(), k::ABFPosArtNr, l.article);
            // The article number doubles as the name, which is why the message reads "SCHRAUBE-8 -
            // SCHRAUBE-8".
            SetFieldValue(pos.get(), k::ABFPosName1, l.article);
            SetFieldValue(pos.get(), k::ABFPosEinheit, "Stk");
            qvx::SetLongField(pos.get(), k::ABFPosArtOption, 7);
            qvx::SetMoneyField(pos.get(), k::ABFPosMenge, Currency(l.quantity));
            EXPECT_TRUE(ktabf2::StorePosition(pos.get()));
        }
        return doc;
    }

    // Creates the order for kSupplier and hands the new header back through `header`, so the test
    // can read the order's id and number. Returns 1 when an order was made.
    LONG order(tagWUXRECORD* sales, qvx::RecordPtr* header)
    {
        qvx::RecordPtr supplier(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
        SetFieldValue(supplier.get(), k::PersKtoNummer, kSupplier);
        // The search by the number set above loads the supplier's record that the order is made
        // from.
        EXPECT_TRUE(dbFind(supplier.get(), k::PersKtoNummer));
        *header = qvx::RecordPtr(CreateRecord(window(), nullptr, "*BestDok"));
        return GenFromAuftrag(window(), header->get(), supplier.get(), sales);
    }

    std::vector<std::string> boxes()
    {
        std::vector<std::string> texts;
        for (const auto& shown : qvx::HeadlessMessages().shown()) texts.push_back(shown.plain);
        // The texts are copied before the reset, so a second call returns only later boxes.
        qvx::HeadlessMessages().reset();
        return texts;
    }
};

TEST_F(OrderFromSales, OrdersTheCarriedArticlesAndCountsTheOthers)
{
    // The screw 3 times with 2 nuts each (a component), 4 screws more, a
    // service and a text.
    qvx::RecordPtr sales = salesOrder(
        {{0, kArticle, 3}, {5, kPart, 2}, {0, kArticle, 4}, {0, kService, 1}, {1, "", 0}});
    // One answer per box, in line order: the first screw line, the nut, the second screw line, the
    // result. The service and the text raise no question.
    qvx::HeadlessMessages().answer(IDNO);   // 3 below the minimum 10: keep 3
    qvx::HeadlessMessages().answer(IDNO);   // link the nut? no
    qvx::HeadlessMessages().answer(IDYES);  // 4 below the minimum: order 10
    qvx::HeadlessMessages().answer(IDOK);   // the result
    qvx::RecordPtr header;
    ASSERT_EQ(order(sales.get(), &header), 1);
    const std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[0].find("Die im Auftrag angegebene Menge (3) für Artikel\nSCHRAUBE-8 - SCHRAUBE-8\nist kleiner "
                            "als die Mindestbestellmenge des Lieferanten (10)."),
              std::string::npos)
        << shown[0];
    EXPECT_NE(shown[1].find("Artikel MUTTER-8 ist"), std::string::npos) << shown[1];
    // The two screw lines are the inserted positions and the nut is the one not deliverable. The
    // service appears in neither count.
    EXPECT_EQ(shown[3], "Bestellung wurde erzeugt.\n\n2 Position(en) eingefügt.\n1 Position(en) sind vom "
                        "Lieferanten K000001 nicht lieferbar.");
    const LONG id = qvx::LongField(header.get(), k::BestDocID);
    EXPECT_EQ(qvx::TextField(header.get(), k::BestDocErfNr), "B000001");
    ASSERT_TRUE(FindPosition(purchasePositions(), id, 1));
    EXPECT_EQ(qvx::MoneyField(purchasePositions(), k::BestPosMenge), Currency(3));
    // The second value is in ten-thousandths: 6,00 less 0,60 is 5,40.
    EXPECT_EQ(qvx::MoneyField(purchasePositions(), k::BestPosGPreis), Currency(5, 4000)) << "3 x 2,00 less 10 %";
    // The skipped nut leaves no gap: the second screw line follows directly as position 2.
    ASSERT_TRUE(FindPosition(purchasePositions(), id, 2));
    EXPECT_EQ(qvx::MoneyField(purchasePositions(), k::BestPosMenge), Currency(10));
    EXPECT_FALSE(FindPosition(purchasePositions(), id, 3));
    // 3 kept and 10 raised from 4 make 13 on order.
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(13));
}

TEST_F(OrderFromSales, AComponentCountsPerUnitAndNothingCarriedMakesNoOrder)
{
    // The nut linked now: 2 per screw, 12 screws give 24 nuts.
    qvx::RecordPtr sales = salesOrder({{0, kArticle, 12}, {5, kPart, 2}});
    // 12 screws are above the minimum of 10, so no question about the quantity comes first and
    // this answer meets the nut.
    qvx::HeadlessMessages().answer(IDYES);  // link the nut
    qvx::ScriptDialog("CreateArtLief", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(k::ArtLiefArtNr), kPart);
        // ok() tells that the button could be pressed, ended() whether the dialog closed. Both
        // refused attempts therefore expect true and then false, and each uses one of the message
        // answers queued below.
        EXPECT_TRUE(d.ok()) << "OK without order number stays";
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(k::ArtLiefBestellNr, "S-8"));
        EXPECT_TRUE(d.ok()) << "the screw's order number stays";
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(k::ArtLiefBestellNr, "M-8"));
        EXPECT_TRUE(d.ok());
    });
    qvx::HeadlessMessages().answer(IDOK);  // "Bestellnummer und Artikelnummer müssen angegeben werden!"
    qvx::HeadlessMessages().answer(IDOK);  // the order number is taken
    qvx::HeadlessMessages().answer(IDOK);  // the result
    qvx::RecordPtr header;
    ASSERT_EQ(order(sales.get(), &header), 1);
    const std::vector<std::string> shown = boxes();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1], "Bestellnummer und Artikelnummer müssen angegeben werden!");
    EXPECT_NE(shown[2].find("Der Artikel SCHRAUBE-8 wird bereits"), std::string::npos) << shown[2];
    EXPECT_EQ(shown[3], "Bestellung wurde erzeugt.\n\n2 Position(en) eingefügt.\nAlle Positionen lieferbar");
    ASSERT_TRUE(FindPosition(purchasePositions(), qvx::LongField(header.get(), k::BestDocID), 2));
    // 12 screws with 2 nuts each.
    EXPECT_EQ(qvx::MoneyField(purchasePositions(), k::BestPosMenge), Currency(24));
    EXPECT_EQ(qvx::TextField(purchasePositions(), k::BestPosBestNr), "M-8");

    // Only the service and a nut the next supplier does not carry: no order.
    masterdata::test::StoreNewPersonOfKind(window(), 'K', "K000002", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Schrauben Huber");
        SetFieldValue(r, k::PersKtoOrt, "Passau");
    });
    qvx::RecordPtr other = salesOrder({{0, kService, 1}, {0, kPart, 1}});
    // Declines linking the nut to the second supplier, which leaves no position to order.
    qvx::HeadlessMessages().answer(IDNO);
    qvx::HeadlessMessages().answer(IDOK);
    qvx::RecordPtr supplier(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 3));
    SetFieldValue(supplier.get(), k::PersKtoNummer, "K000002");
    ASSERT_TRUE(dbFind(supplier.get(), k::PersKtoNummer));
    // No header is passed, and the result is 0 because no order came about.
    EXPECT_EQ(GenFromAuftrag(window(), nullptr, supplier.get(), other.get()), 0);
    EXPECT_EQ(boxes().back(),
              "Keine Bestellung erzeugt.\n\n1 Position(en) sind vom Lieferanten K000002 nicht lieferbar.");
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    // The first order took B000001, so the counter must still stand where that order left it.
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrBestellung), "B000002") << "no number used up";
}

}  // namespace
}  // namespace bestelllib::test
