// Purchase orders from the order proposal and the repair of the ordered
// quantities, on the SKR 03 company with a supplier and a stock-kept
// article (stock 5, minimum 10) whose supplier article asks for at least 6.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BestellLib/consistency_check.h"
#include "BestellLib/document_deletion.h"
#include "BestellLib/order_from_sales.h"
#include "BestellLib/order_proposal.h"
#include "BestellLib/tests/purchase_test.h"
#include "KtMain1/order_combos.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "host/host_dialogs.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib::test {
namespace {

namespace b = ids::BestellLib;
constexpr char kOtherSupplier[] = "K000002";

class OrderProposal : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        if (HasFatalFailure()) return;
        qvx::HeadlessHostDialogs().reset();
        ASSERT_NO_FATAL_FAILURE(linkSupplier(kSupplier, "S-8", "2,50", "6"));
        qvx::HeadlessMessages().reset();
    }

    // The supplier's order number, price and minimum of the article, as the
    // dialog "CreateArtLief" stores them after the question to link them.
    void linkSupplier(const char* supplier, const char* orderNumber, const char* price, const char* minimum,
                      const char* articleNumber = kArticle)
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 3));
        qvx::RecordPtr article(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 3));
        ClearRecord(row.get());
        SetFieldValue(row.get(), k::ArtLiefLiefNr, supplier);
        SetFieldValue(article.get(), k::ArtNr, articleNumber);
        ASSERT_TRUE(dbFind(article.get(), k::ArtNr));
        qvx::HeadlessMessages().answer(IDYES);
        qvx::ScriptDialog("CreateArtLief", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.caption(), std::string("Bestelldaten Lieferant ") + supplier);
            EXPECT_EQ(d.text(k::ArtLiefArtNr), articleNumber);
            EXPECT_FALSE(d.enabled(k::ArtLiefArtNr)) << "the article is given";
            EXPECT_TRUE(d.enter(k::ArtLiefBestellNr, orderNumber));
            EXPECT_TRUE(d.enter(k::ArtLiefEKPreis, price));
            EXPECT_TRUE(d.enter(k::ArtBestellMinStr, minimum));
            EXPECT_TRUE(d.ok());
        });
        ASSERT_EQ(GetArtLief(window(), row.get(), article.get()), 1);
        EXPECT_EQ(qvx::TextField(row.get(), k::ArtLiefBestellNr), orderNumber);
    }

    // Runs the proposal with the dialog's defaults and what `choose` sets.
    LONG propose(qvx::RecordPtr* header, LONG* single, const std::function<void(qvx::DlgDriver&)>& choose = {})
    {
        *header = qvx::RecordPtr(CreateRecord(window(), nullptr, "*BestDok"));
        qvx::ScriptDialog("BestVor", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.caption(), "Bestellungen erzeugen");
            EXPECT_EQ(d.cellText(b::BestVorBereich, 0, b::BestVorLieferant), "K000000");
            EXPECT_EQ(d.cellText(b::BestVorBereich, 1, b::BestVorLieferant), "K999999");
            EXPECT_FALSE(d.visible(b::itBestVorMinimal));
            EXPECT_TRUE(d.visible(b::itBestVorAuftrag));
            if (choose) choose(d);
            EXPECT_TRUE(d.ok());
        });
        return MakeBestellung(window(), header->get(), single);
    }

    // A drift of the ordered quantity as an older program left it. No path
    // of this program writes one, so it goes straight into the figures the
    // consistency check repairs.
    void leaveOrdered(int quantity)
    {
        qvx::RecordPtr q(dbCreateOpenRecord(window(), nullptr, "*ArtMenge", 1));
        SetFieldValue(q.get(), k::ArtMengeNr, kArticle);
        ASSERT_TRUE(dbFind(q.get(), k::ArtMengeNr));
        qvx::SetMoneyField(q.get(), k::ArtBestellt, Currency(quantity));
        ArtCalcVerfuegbar(q.get());
        ASSERT_TRUE(dbUpdate(q.get(), k::ArtMengeNr));
    }

    // Runs the consistency check; the protocol shown.
    std::string check(LONG expected = 1)
    {
        qvx::HeadlessHostDialogs().reset();
        qvx::HeadlessMessages().answer(IDYES);
        EXPECT_EQ(ReorgBest(window()), expected);
        const auto views = qvx::HeadlessHostDialogs().views();
        EXPECT_EQ(views.size(), 1u);
        return views.empty() ? "" : views.back().text;
    }

    std::string messages()
    {
        std::string text;
        for (const auto& shown : qvx::HeadlessMessages().shown()) text += shown.plain + "\n";
        qvx::HeadlessMessages().reset();
        return text;
    }
};

TEST_F(OrderProposal, OrdersTheSuppliersMinimumAndTheRepairRebuildsTheOrderedQuantity)
{
    ASSERT_NO_FATAL_FAILURE(leaveOrdered(3));
    qvx::RecordPtr header;
    LONG single = -1;
    EXPECT_EQ(propose(&header, &single), 1);
    EXPECT_EQ(messages(), "Es wurde(n) 1 Bestellung(en) erzeugt!\n");
    ASSERT_EQ(single, 1);
    EXPECT_EQ(qvx::TextField(header.get(), k::BestDocErfNr), "B000001");
    EXPECT_EQ(qvx::TextField(header.get(), k::BestDocLiefNr), kSupplier);
    EXPECT_EQ(qvx::TextField(header.get(), k::BestDocName1), "Schrauben Maier");
    const LONG order = qvx::LongField(header.get(), k::BestDocID);
    ASSERT_TRUE(FindPosition(purchasePositions(), order, 1));
    EXPECT_EQ(qvx::MoneyField(purchasePositions(), k::BestPosMenge), Currency(6)) << "need 2, supplier minimum 6";
    EXPECT_EQ(qvx::MoneyField(purchasePositions(), k::BestPosAusstand), Currency(6));
    EXPECT_EQ(qvx::TextField(purchasePositions(), k::BestPosBestNr), "S-8");
    EXPECT_EQ(qvx::MoneyField(purchasePositions(), k::BestPosGPreis), Currency(15));
    // The article's normal rate gives the domestic supplier the chart's
    // input-tax key of 19 %.
    EXPECT_EQ(qvx::LongField(purchasePositions(), k::BestPosUStIdx), 9);
    EXPECT_EQ(qvx::MoneyField(purchasePositions(), k::BestPosUStSatz), Currency(19));
    EXPECT_FALSE(FindPosition(purchasePositions(), order, 2));
    qvx::RecordPtr stored = document(order);
    EXPECT_EQ(qvx::LongField(stored.get(), k::BestDocPosCount), 1);
    EXPECT_EQ(qvx::MoneyField(stored.get(), k::BestDocNetto), Currency(15));
    EXPECT_EQ(qvx::MoneyField(stored.get(), k::BestDocSteuer), Currency(2, 8500));
    EXPECT_EQ(qvx::MoneyField(stored.get(), k::BestDocSumme), Currency(17, 8500));
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(9)) << "3 before, 6 ordered";
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrBestellung), "B000002");

    // The 3 were ordered by no document: the repair takes them out and says so.
    std::string protocol = check();
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(6));
    EXPECT_NE(protocol.find("Bestellmengen aktualisieren\n    Artikel SCHRAUBE-8: bestellt 6 statt 9\n"
                            "  Datensätze: 1\n"),
              std::string::npos)
        << protocol;

    // A receipt of 4 against the order, then taken out again: the ordered
    // quantity goes to 2 and back to 6 once, and the repair agrees.
    const LONG receipt = storeDocument(doc_kind::kWareneingang,
                                       {{kArticle, 4, Currency(2, 5000), pos_type::kNormal, 1}}, order);
    ASSERT_NE(receipt, 0);
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(2));
    protocol = check();
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(2));
    EXPECT_EQ(protocol.find("bestellt"), std::string::npos) << protocol;
    qvx::HeadlessMessages().answer(IDYES);
    qvx::RecordPtr d = document(receipt);
    ASSERT_EQ(DeleteDocument(window(), d.get()), 1);
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(6));
    protocol = check();
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(6));
    EXPECT_EQ(protocol.find("bestellt"), std::string::npos) << protocol;
}

// The rebuild counts what purchase orders still wait for: a receipt beyond
// its order lowers only to 0, a receipt without order and a price inquiry
// count nothing, two positions of an article count once each.
TEST_F(OrderProposal, TheRepairCountsOrdersLessTheirReceiptsNeverBelowZero)
{
    const LONG small = storeDocument(doc_kind::kBestellung, {{kArticle, 5, Currency(2)}});
    storeDocument(doc_kind::kWareneingang, {{kArticle, 8, Currency(2), pos_type::kNormal, 1}}, small, "LS-1");
    storeDocument(doc_kind::kBestellung, {{kArticle, 2, Currency(2)}, {kArticle, 4, Currency(2)}});
    storeDocument(doc_kind::kWareneingang, {{kArticle, 1, Currency(2)}}, 0, "LS-2");
    storeDocument(doc_kind::kPreisanfrage, {{kArticle, 50, Currency(2)}});
    const Currency live = stockFigure(k::ArtBestellt);
    EXPECT_EQ(live, Currency(6));
    ASSERT_NO_FATAL_FAILURE(leaveOrdered(99));
    const std::string protocol = check();
    EXPECT_EQ(stockFigure(k::ArtBestellt), live);
    EXPECT_NE(protocol.find("bestellt 6 statt 99"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("Bestellmengen aktualisieren\n"), std::string::npos);
    EXPECT_NE(protocol.find("  Datensätze: 4\n"), std::string::npos) << "two orders and two receipts\n" << protocol;
}

TEST_F(OrderProposal, DeclinedCheckChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(leaveOrdered(4));
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(ReorgBest(window()), 1);
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(4));
    EXPECT_TRUE(qvx::HeadlessHostDialogs().views().empty());
}

// Rows left behind by a deleted supplier and a deleted document: the
// supplier article goes with a line naming the supplier; Cancel at the
// first orphan position fails the check, keeps the positions and shows
// the protocol, while the rows deleted before stay deleted.
TEST_F(OrderProposal, GoneSupplierRowsGoAndCancelAtAnOrphanPositionFailsTheCheck)
{
    ASSERT_NO_FATAL_FAILURE(leaveOrdered(4));
    const LONG order = storeDocument(doc_kind::kBestellung, {{kArticle, 3, Currency(2)}});
    qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*ArtLief", 1));
    ClearRecord(row.get());
    SetFieldValue(row.get(), k::ArtLiefArtNr, kArticle);
    SetFieldValue(row.get(), k::ArtLiefLiefNr, "K999999");
    ASSERT_TRUE(dbStore(row.get(), k::ArtLiefArtLief));
    ASSERT_TRUE(
        dbCommandSQL(window(), "DELETE FROM BestDok WHERE BestDocID = ?", {qvx::SqlValue(std::int64_t(order))}));

    qvx::HeadlessHostDialogs().reset();
    qvx::HeadlessMessages().answer(IDYES);
    qvx::HeadlessMessages().answer(IDCANCEL);
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(ReorgBest(window()), 0);
    const auto boxes = qvx::HeadlessMessages().shown();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(boxes[1].plain.find("Dokument '" + std::to_string(order) + "' nicht gefunden."), std::string::npos)
        << boxes[1].plain;
    EXPECT_NE(boxes[2].plain.find("Fehler bei der Prüfung aufgetreten"), std::string::npos) << boxes[2].plain;
    qvx::HeadlessMessages().reset();
    const auto views = qvx::HeadlessHostDialogs().views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NE(views[0].text.find("Artikellieferanten\n    Satz K999999 gelöscht\n  Datensätze: 2\n"), std::string::npos)
        << views[0].text;
    EXPECT_NE(views[0].text.find("Fehler bei der Prüfung aufgetreten\n"), std::string::npos);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM ArtLief WHERE ArtLiefLiefNr = 'K999999'"), 0);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM BestPos WHERE BestPosDocId = ?",
                                 {qvx::SqlValue(std::int64_t(order))}),
              1);
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(7)) << "4 left over and 3 ordered: no rebuild after the failure";
}

// An order that cannot be numbered (a counter without a number) is rolled
// back whole and the user is told: no header, no position, no ordered
// quantity, no number used up.
TEST_F(OrderProposal, AnOrderThatCannotBeNumberedLeavesNothing)
{
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    SetFieldValue(constants, k::FKAbfNrBestellung, "");
    ASSERT_TRUE(KtUpdateFKAbf(window()));
    qvx::RecordPtr header;
    LONG single = -1;
    EXPECT_EQ(propose(&header, &single), 1);
    EXPECT_EQ(single, 0);
    EXPECT_EQ(messages(), "Die Bestellung an den Lieferanten K000001 konnte nicht gespeichert werden.\n"
                          "Die Erzeugung der Bestellungen wurde abgebrochen.\n");
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM BestDok"), 0);
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM BestPos"), 0);
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(0));
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, FALSE));
    EXPECT_EQ(qvx::TextField(constants, k::FKAbfNrBestellung), "");
}

// With "günstigster EK" a tie keeps both suppliers, but the first order
// covers the need: the article is not ordered twice. A cheaper supplier
// orders alone. Basis "Maximalbestand" without maximum and reorder level
// reaches the minimum.
TEST_F(OrderProposal, OnlyTheCheapestSupplierOrdersAndTiesOrderTwice)
{
    masterdata::test::StoreNewPersonOfKind(window(), 'K', kOtherSupplier, [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Schrauben Huber");
        SetFieldValue(r, k::PersKtoOrt, "Passau");
    });
    ASSERT_NO_FATAL_FAILURE(linkSupplier(kOtherSupplier, "H-8", "2,50", "6"));
    qvx::HeadlessMessages().reset();
    qvx::RecordPtr header;
    LONG single = -1;
    const auto cheapest = [](qvx::DlgDriver& d) { EXPECT_TRUE(d.setCheck(b::itBestVorGuenstig, 1)); };
    EXPECT_EQ(propose(&header, &single,
                      [&](qvx::DlgDriver& d) {
                          cheapest(d);
                          EXPECT_TRUE(d.select(b::BestVorBasis, 2));
                          EXPECT_FALSE(d.visible(b::itBestVorAuftrag));
                      }),
              1);
    ASSERT_EQ(single, 1);
    EXPECT_EQ(qvx::TextField(header.get(), k::BestDocLiefNr), kSupplier);
    EXPECT_EQ(messages(), "Es wurde(n) 1 Bestellung(en) erzeugt!\n");
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(6));

    // Stock 5 and 6 ordered cover the minimum 10: nothing is needed.
    EXPECT_EQ(propose(&header, &single, cheapest), 1);
    EXPECT_EQ(single, 0);
    EXPECT_EQ(messages(), "Innerhalb des angegebenen Bereichs ist keine neue Bestellung erforderlich.\n");

    masterdata::test::StoreNewPersonOfKind(window(), 'K', "K000003", [](tagWUXRECORD* r) {
        SetFieldValue(r, k::PersKtoName1, "Schrauben Bauer");
        SetFieldValue(r, k::PersKtoOrt, "Landshut");
    });
    ASSERT_NO_FATAL_FAILURE(linkSupplier("K000003", "B-8", "2,40", "6"));
    ASSERT_NO_FATAL_FAILURE(leaveOrdered(0));
    messages();
    EXPECT_EQ(propose(&header, &single, cheapest), 1);
    ASSERT_EQ(single, 1);
    EXPECT_EQ(qvx::TextField(header.get(), k::BestDocLiefNr), "K000003");
    EXPECT_EQ(qvx::TextField(header.get(), k::BestDocErfNr), "B000002");
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(6));
}

// The article groups learned in the article master are offered in the
// article-group cells of the range table; a group chosen there limits the
// proposal to its articles, while an article of no group, short as well,
// is left out.
TEST_F(OrderProposal, AnArticleGroupChosenInTheRangeTableLimitsTheProposal)
{
    ASSERT_NO_FATAL_FAILURE(StoreStockedArticle(window(), "MUTTER-8", "Mutter M8", Currency(1), 1, {4, 0, 0},
                                                [](tagWUXRECORD* r) { SetFieldValue(r, k::ArtGruppe, "MUTT"); }));
    ASSERT_NO_FATAL_FAILURE(linkSupplier(kSupplier, "M-8", "0,50", "10", "MUTTER-8"));
    qvx::HeadlessMessages().reset();
    CArtGrpCombo learned(window());
    ASSERT_TRUE(learned.Check("MUTT"));
    ASSERT_TRUE(learned.Check("SCHR"));
    qvx::RecordPtr header;
    LONG single = -1;
    EXPECT_EQ(propose(&header, &single,
                      [](qvx::DlgDriver& d) {
                          EXPECT_EQ(d.cellEntries(b::BestVorBereich, b::BestVorArtGrp),
                                    (std::vector<std::string>{"", "MUTT", "SCHR"}));
                          for (int row : {0, 1}) {
                              EXPECT_TRUE(d.enterCell(b::BestVorBereich, row, b::BestVorArtGrp, "MUTT")) << d.error();
                              EXPECT_EQ(d.cellText(b::BestVorBereich, row, b::BestVorArtGrp), "MUTT");
                          }
                      }),
              1);
    ASSERT_EQ(single, 1);
    EXPECT_EQ(messages(), "Es wurde(n) 1 Bestellung(en) erzeugt!\n");
    const LONG order = qvx::LongField(header.get(), k::BestDocID);
    ASSERT_TRUE(FindPosition(purchasePositions(), order, 1));
    EXPECT_EQ(qvx::TextField(purchasePositions(), k::BestPosArtNr), "MUTTER-8");
    EXPECT_EQ(qvx::MoneyField(purchasePositions(), k::BestPosMenge), Currency(10)) << "need 3, supplier minimum 10";
    EXPECT_FALSE(FindPosition(purchasePositions(), order, 2));
    EXPECT_EQ(stockFigure(k::ArtBestellt), Currency(0)) << "the screw of no group is not ordered";
    EXPECT_EQ(stockFigure(k::ArtBestellt, "MUTTER-8"), Currency(10));
}

}  // namespace
}  // namespace bestelllib::test
