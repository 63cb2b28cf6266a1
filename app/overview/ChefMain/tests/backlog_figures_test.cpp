// The backlogs on documents the product writes, every figure reckoned by
// hand. Purchase orders made by purchasing's order generation and received
// by its goods receipts: values in a foreign currency divided by its rate,
// delivered orders left out, the article breakdown by the quantities still
// outstanding. Sales orders committed through the document interface,
// delivered in part by a delivery note, one of them set done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragLib/order_completion.h"
#include "BestellLib/order_generation.h"
#include "BestellLib/order_proposal_rules.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtAbf2/tests/document_interface_test.h"
#include "KtChef/backlog_items.h"
#include "KtUtils/currencies.h"
#include "br/br_driver.h"
#include "controls/treeview.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"

namespace {

namespace k = ids::KtrWin;
using bestelllib::test::kArticle;
using bestelllib::test::kSupplier;

// The national currency of the made company: DM at 1,95583 to the euro.
constexpr int kMark = 0;

class PurchaseBacklogTest : public bestelllib::test::PurchaseTest {
protected:
    // One position of a purchase order: quantity, unit price, discount in
    // percent.
    struct Position {
        int quantity;
        Currency price;
        Currency discount;
    };
    // A purchase order of the supplier made as the order generation makes
    // it, in the currency and for the delivery week given; its id.
    LONG generateOrder(const std::vector<Position>& positions, int currency, unsigned week = 0)
    {
        bestelllib::BestVorContext c;
        EXPECT_TRUE(c.open(window()));
        SetFieldValue(c.supplier.get(), k::PersKtoNummer, kSupplier);
        EXPECT_TRUE(dbFind(c.supplier.get(), k::PersKtoNummer));
        EXPECT_EQ(NewBestDok(&c), 1);
        qvx::SetLongField(c.doc.get(), k::BestDocWaehrungIdx, currency);
        qvx::SetLongField(c.doc.get(), k::BestDocLiefKW, static_cast<LONG>(week));
        for (const Position& p : positions) {
            tagWUXRECORD* pos = c.pos.get();
            ClearRecord(pos);
            qvx::SetLongField(pos, k::BestPosType, bestelllib::pos_type::kNormal);
            SetFieldValue(pos, k::BestPosArtNr, kArticle);
            SetFieldValue(pos, k::BestPosName1, "Schraube M8");
            const Currency quantity(p.quantity);
            qvx::SetMoneyField(pos, k::BestPosMenge, quantity);
            qvx::SetMoneyField(pos, k::BestPosAusstand, quantity);
            qvx::SetMoneyField(pos, k::BestPosEPreis, p.price);
            qvx::SetMoneyField(pos, k::BestPosRabattSatz, p.discount);
            qvx::SetMoneyField(
                pos, k::BestPosGPreis,
                bestelllib::PositionTotal(p.price, p.discount, quantity, bestelllib::PriceUnit(c.constants, 0)));
            EXPECT_EQ(StoreBestPos(&c), 1);
        }
        EXPECT_EQ(FinishBestDok(&c, 1), 1);
        const LONG id = qvx::LongField(c.doc.get(), k::BestDocID);
        c.close();
        return id;
    }
    // The item's rows for the view kind.
    std::vector<std::vector<std::string>> rows(int kind, const char* supplier = nullptr)
    {
        CCLBestellBestand item(window(), nullptr, nullptr, nullptr, nullptr);
        item.SetData(kind, supplier, nullptr, nullptr, 0);
        PERIODE period = MakePeriode(1, 2026);
        EXPECT_EQ(item.Calculate(&period, 0), 1);
        EXPECT_TRUE(item.IsCalculated()) << dbErrorMessage(window());
        return item.Rows();
    }
};

TEST_F(PurchaseBacklogTest, OpenPurchaseOrdersAreValuedInTheReferenceCurrency)
{
    double markRate = 0;
    ASSERT_TRUE(KtGetWaehrungsKurs(kMark, &markRate));
    ASSERT_DOUBLE_EQ(markRate, 1.95583);
    const unsigned week7 = 7u | (2026u << 16);
    // A: 10 at 2,00 less 10 % = 18,00 in euro, for week 7 of 2026, of which
    // 4 arrive; B: 50 at 2,00 = 100,00 DM = 51,13 euro; C: 3 at 1,00,
    // received in full and so delivered.
    const LONG a = generateOrder({{10, Currency(2), Currency(10)}}, KtGetReferenzWaehrung(), week7);
    const LONG b = generateOrder({{50, Currency(2), Currency()}}, kMark);
    const LONG c = generateOrder({{3, Currency(1), Currency()}}, KtGetReferenzWaehrung());
    ASSERT_TRUE(a && b && c);
    ASSERT_TRUE(storeDocument(bestelllib::doc_kind::kWareneingang, {{kArticle, 4, Currency(2), 0, 1}}, a));
    ASSERT_TRUE(storeDocument(bestelllib::doc_kind::kWareneingang, {{kArticle, 3, Currency(1), 0, 1}}, c, "LS-4712"));
    ASSERT_EQ(qvx::LongField(document(c).get(), k::BestDocOptGeliefert), 1);
    ASSERT_EQ(outstanding(a, 1), Currency(6));
    const std::string numberA = qvx::TextField(document(a).get(), k::BestDocErfNr);
    const std::string numberB = qvx::TextField(document(b).get(), k::BestDocErfNr);

    // 18,00 + 100,00 / 1,95583 = 18,00 + 51,13; the total ignores filters.
    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(rows(ktchef::kBacklogTotal), (Rows{{"69,13"}}));
    EXPECT_EQ(rows(ktchef::kBacklogTotal, "K999999"), (Rows{{"69,13"}}));
    // The larger order in its own currency first.
    const Rows byOrder = rows(ktchef::kBacklogByOrder);
    ASSERT_EQ(byOrder.size(), 2u);
    EXPECT_EQ(byOrder[0].at(0), numberB);
    EXPECT_EQ(byOrder[0].at(3), "51,13");
    EXPECT_EQ(byOrder[1].at(0), numberA);
    EXPECT_EQ(byOrder[1].at(1), kSupplier);
    EXPECT_EQ(byOrder[1].at(3), "18,00");
    const Rows byPerson = rows(ktchef::kBacklogByPerson);
    ASSERT_EQ(byPerson.size(), 1u);
    EXPECT_EQ(byPerson[0].at(0), kSupplier);
    EXPECT_EQ(byPerson[0].at(2), "69,13");
    // Ordered 10 + 50, outstanding 6 + 50: 6 x 2,00 less 10 % = 10,80 and
    // 51,13; C has nothing outstanding.
    EXPECT_EQ(rows(ktchef::kBacklogByArticle), (Rows{{kArticle, "Schraube M8", "60,00", "56,00", "69,13", "61,93"}}));
    // By delivery week: without week first, the packed week in the hidden
    // column.
    const Rows byWeek = rows(ktchef::kBacklogByWeek);
    ASSERT_EQ(byWeek.size(), 2u);
    EXPECT_EQ(byWeek[0].at(2), "51,13");
    EXPECT_EQ(byWeek[1].at(1), std::to_string(week7));
    EXPECT_EQ(byWeek[1].at(2), "18,00");
    // A supplier filter that matches no order.
    EXPECT_TRUE(rows(ktchef::kBacklogByOrder, "K999999").empty());

    // "Neu" below the breakdown by purchase order lists the two open orders;
    // the one chosen becomes a child restricted to it.
    qvx::ControlCreate treeControl;
    treeControl.parent = window();
    treeControl.id = 3004;
    HWND tree = qvx::CreateTreeView(treeControl);
    ASSERT_TRUE(tree);
    // The tree owns the children of the item, as the overview's tree does.
    SendMessage(tree, 1280, 0, reinterpret_cast<LPARAM>("$SD"));
    CCLBestellBestand orders(window(), nullptr, nullptr, nullptr, tree);
    HTREEITEM node = TreeViewInsertItemEx(tree, TVI_LAST, nullptr, "", 0, 0, 0);
    orders.SetData(ktchef::kBacklogByOrder, nullptr, nullptr, nullptr, 0);
    orders.SetTreeItem(node);
    long listed = -1;
    std::string chosen;
    qvx::ScriptBrowser("Bestell", [&](qvx::BrowseDriver& list) {
        listed = list.rowCount();
        chosen = list.rowTexts(0).at(0);
        EXPECT_TRUE(list.doubleClick(0)) << list.error();
    });
    CCLItem* child = orders.GetFreeChild();
    ASSERT_TRUE(child);
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(chosen == numberA || chosen == numberB) << chosen;
    EXPECT_EQ(child->GetTitle(0), chosen);
    EXPECT_EQ(static_cast<CCLBestellBestand*>(child)->Filter().order, chosen);
}

class SalesBacklogTest : public ktabf2::test::DocumentInterfaceTest {
protected:
    // An order of the cables, committed: its id.
    LONG order(int cables)
    {
        Doc d = records();
        EXPECT_TRUE(create(d, ktabf2::doc_kind::kAuftrag, 0));
        tagCY quantity = Currency(cables).Cy();
        EXPECT_TRUE(ABFDocAddPosition(d.handle, 0, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle, nullptr,
                                      nullptr, &quantity, 0, nullptr));
        LONG id = 0;
        EXPECT_NE(commit(d, &id), "");
        return id;
    }
    // The order's delivery note for some of its cables: its id.
    LONG deliver(LONG orderId, int cables)
    {
        Doc d = records();
        EXPECT_TRUE(create(d, ktabf2::doc_kind::kLieferschein, orderId));
        tagCY none{};
        LONG position = 0;
        EXPECT_TRUE(ABFDocAddPosition(d.handle, 1, ktabf2::pos_type::kNormal, nullptr, ktabf2::test::kArticle, nullptr,
                                      nullptr, &none, 0, &position));
        EXPECT_TRUE(ABFDocUpdatePosition(d.handle, position, Currency(cables).Cy()));
        LONG id = 0;
        EXPECT_NE(commit(d, &id), "");
        return id;
    }
    std::vector<std::vector<std::string>> rows(int kind)
    {
        CCLAuftragsBestand item(window(), nullptr, nullptr, nullptr, nullptr);
        item.SetData(kind, nullptr, nullptr, nullptr, nullptr, 0);
        PERIODE period = MakePeriode(1, 2026);
        EXPECT_EQ(item.Calculate(&period, 0), 1);
        EXPECT_TRUE(item.IsCalculated()) << dbErrorMessage(window());
        return item.Rows();
    }
};

TEST_F(SalesBacklogTest, OpenOrdersSumOrderedAndDeliveredValuesOfTheirPositions)
{
    // A000001: 3 cables at 12,50, 2 delivered; A000002: 4 cables; A000003:
    // 1 cable, set done and so no longer open.
    const LONG first = order(3);
    ASSERT_TRUE(deliver(first, 2));
    ASSERT_TRUE(order(4));
    const LONG done = order(1);
    qvx::RecordPtr stats(dbCreateOpenRecord(window(), nullptr, "*ABFPStat", 3));
    qvx::RecordPtr quantities(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 1));
    ASSERT_EQ(SetAuftragReady(document(done).get(), stats.get(), quantities.get(), FALSE, TRUE), 1);

    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(rows(ktchef::kBacklogTotal), (Rows{{"87,50", "25,00"}}));
    const Rows byOrder = rows(ktchef::kBacklogByOrder);
    ASSERT_EQ(byOrder.size(), 2u);
    EXPECT_EQ(byOrder[0].at(0), "A000002");
    EXPECT_EQ(byOrder[0].at(1), ktabf2::test::kCustomer);
    EXPECT_EQ(byOrder[0].at(3), "50,00");
    EXPECT_EQ(byOrder[0].at(4), "0,00");
    EXPECT_EQ(byOrder[1].at(0), "A000001");
    EXPECT_EQ(byOrder[1].at(3), "37,50");
    EXPECT_EQ(byOrder[1].at(4), "25,00");
    const Rows byArticle = rows(ktchef::kBacklogByArticle);
    ASSERT_EQ(byArticle.size(), 1u);
    EXPECT_EQ(byArticle[0],
              (std::vector<std::string>{ktabf2::test::kArticle, "Kabel 10 m", "7,00", "2,00", "87,50", "25,00"}));
}

}  // namespace
