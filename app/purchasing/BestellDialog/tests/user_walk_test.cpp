// A buyer's path through the real widgets: purchasing opens from the suite
// on a company the set-up wizard made from SKR 03, a new purchase order is
// started from the menu for the supplier, the article is typed into the
// order-number cell (stock 5, reorder level 10, maximum 50: 45 proposed at
// the supplier's price), the order is saved from the menu and numbered
// B000001; a goods receipt taken from it in the list of open orders gets
// its delivery note typed and is printed for good from the menu: the stock rises by 45, the order is
// delivered and the window shows a new document. The supplier's invoice of
// the delivery, posted in the ledger, is then proposed for payment.
#include <memory>
#include <string>
#include <vector>

#include "BestellDialog/tests/window_support.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/posting_engine.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/proposal_list.h"
#include "controls/grid.h"
#include "ids/KtZvk.h"
#include "controls/qt/control_widgets.h"
#include "qtui/host_window.h"
#include "testing/qt_app.h"
#include "testing/qt_input.h"
#include "testing/qt_menu.h"

namespace bestelldlg::test {
namespace {

class PurchaseWalk : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        // Reorder level and maximum typed on the article's quantity page.
        ASSERT_NO_FATAL_FAILURE(bestelllib::test::TypeStockLimits(window(), kArticle, {10, 10, 50}));
        grant(0xFF);
        ASSERT_TRUE(openApplication());
        view_ = std::make_unique<qvx::QtHostWindow>(company().frame());
        view_->resize(1100, 720);
        view_->show();
        view_->refresh();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        view_.reset();
        WindowTest::TearDown();
    }

    // An item of a menu, also one inside a popup of it ("&Datei", "&Neu",
    // "&Bestellung").
    QAction* item(const QString& top, const QString& popup, const QString& start)
    {
        QAction* sub = qvx::testing::MenuAction(view_.get(), top, popup);
        if (!sub || !sub->menu()) return nullptr;
        for (QAction* a : sub->menu()->actions())
            if (a->text().startsWith(start)) return a;
        return nullptr;
    }
    void trigger(QAction* action)
    {
        ASSERT_TRUE(action && action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }
    // Clicks into a cell of a table of the window, the way the user starts typing.
    void clickCell(WORD table, int row, WORD field)
    {
        HWND grid = DlgGetItem(Win().mainDlg, table);
        qvx::TableGrid* g = qvx::TableFromWindow(grid);
        QWidget* w = qvx::WindowWidget(grid);
        ASSERT_TRUE(g && w);
        qvx::GridRect r;
        ASSERT_TRUE(g->cellRect(row, g->fieldIndex(field), r));
        const QPointF at((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
        qvx::testing::ClickAt(w, at);
        if (!qvx::testing::FocusInTextField()) qvx::testing::ClickAt(w, at);
        ASSERT_TRUE(qvx::testing::FocusInTextField());
    }
    static void typeAndTab(const std::string& text)
    {
        qvx::testing::SelectAll();
        qvx::testing::TypeText(text);
        qvx::testing::PressTab();
        QApplication::processEvents();
    }
    std::string cell(WORD table, int row, WORD field)
    {
        return qvx::DlgDriver(Win().mainDlg).cellText(table, row, field);
    }

    // The supplier's invoice as the posting mask posts it: the gross amount
    // on the purchase account with 19 % input tax (SKR 03: 3400, key 9)
    // against the supplier, with its open item, dated today.
    void postSupplierInvoice(const char* number, const Currency& gross)
    {
        tagKDATE today{};
        GetCurDate(&today);
        ktfibu::CBuchungsAutomat engine;
        ASSERT_TRUE(engine.Open(window(), ktfibu::kBuchAutoSteuer));
        ASSERT_NE(engine.BuchungsSatz(1, -1, MakePeriode(today.month, today.year), number, today, "Rechnung", nullptr,
                                      "S340000", kSupplier, gross, 'V', 'S', 9, nullptr, ktfibu::kOpArtRE, number,
                                      nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0),
                  0u)
            << engine.GetErrorText();
        ASSERT_TRUE(engine.Close(true));
    }
    // The payment proposal of the next 60 days as the payments workspace
    // makes it; the items proposed for the supplier.
    std::vector<std::string> proposedItems()
    {
        tagKDATE today{};
        GetCurDate(&today);
        ktzvk::VorschlagsEinstellungen settings;
        settings.stichtag = today;
        JulianToDate(&settings.periodenEnde, DateToJulian(&today) + 60);
        int added = 0;
        EXPECT_EQ(ktzvk::MakeListEx(window(), settings, &added), 1);
        std::vector<std::string> items;
        qvx::RecordPtr lines(dbCreateOpenRecord(window(), ktzvk::Instance(), "$DlgDaten", ktutils::kOpenRead));
        EXPECT_TRUE(lines);
        for (BOOL on = lines && dbGetFirst(lines.get(), 0); on; on = dbGetNext(lines.get(), 0))
            if (qvx::TextField(lines.get(), ids::KtZvk::tDlgKonto) == kSupplier)
                items.push_back(qvx::TextField(lines.get(), ids::KtZvk::tDlgOpNr));
        return items;
    }

    std::unique_ptr<qvx::QtHostWindow> view_;
};

TEST_F(PurchaseWalk, OrderTypedSavedReceivedAndPrintedRaisesTheStock)
{
    chooseSupplier(kSupplier);
    trigger(item("&Datei", "&Neu", "&Bestellung"));
    ASSERT_EQ(Win().currentDocType, bestelllib::doc_kind::kBestellung);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(cell(kItemHeader, 0, k::BestDocErfNr), "*neu*");

    clickCell(kItemPositions, 0, k::BestPosBestNr);
    typeAndTab(kArticle);
    EXPECT_EQ(cell(kItemPositions, 0, k::BestPosMengeStr), "45") << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(cell(kItemPositions, 0, k::BestPosEPreis), "1,50");
    EXPECT_EQ(cell(kItemPositions, 0, k::BestPosGPreis), "67,50");

    trigger(qvx::testing::MenuAction(view_.get(), "&Datei", "&Speichern"));
    EXPECT_EQ(cell(kItemHeader, 0, k::BestDocErfNr), "B000001") << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(ordered(), Currency(45));
    const LONG orderId = qvx::LongField(DocRec(), k::BestDocID);

    // The goods receipt from the order, chosen in the list of open orders.
    qvx::ScriptBrowser("DocLoad", [](qvx::BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 1);
        EXPECT_EQ(list.cell(0, k::BestDocErfNr), "B000001");
        EXPECT_TRUE(list.choose()) << list.error();
    });
    trigger(item("&Datei", "Ö&ffnen", "&Lagerzugang"));
    ASSERT_EQ(Win().currentDocType, bestelllib::doc_kind::kWareneingang) << ::testing::PrintToString(shownTexts());
    view_->refresh();
    QApplication::processEvents();
    EXPECT_EQ(cell(kItemPositions, 0, k::BestPosMengeStr), "45");
    clickCell(kItemDeliveryNote, 0, k::BestDocLSNr);
    typeAndTab("LS-4711");

    trigger(item("&Datei", "&Drucken", "&Drucken"));
    EXPECT_EQ(stock(), Currency(50)) << ::testing::PrintToString(shownTexts());
    EXPECT_EQ(ordered(), Currency());
    EXPECT_TRUE(qvx::LongField(document(orderId).get(), k::BestDocOptGeliefert)) << "the order is delivered";
    EXPECT_EQ(qvx::LongField(DocRec(), k::BestDocID), 0) << "a new document follows the posted receipt";

    // Purchasing posts nothing into the ledger: the supplier's invoice for
    // the 45 screws (67,50 and 19 % input tax) is posted there, and the
    // payment proposal takes it.
    EXPECT_TRUE(proposedItems().empty());
    ASSERT_NO_FATAL_FAILURE(postSupplierInvoice("ER-4711", Currency(80, 3300)));
    EXPECT_EQ(proposedItems(), std::vector<std::string>{"ER-4711"}) << ::testing::PrintToString(shownTexts());
}

}  // namespace
}  // namespace bestelldlg::test
