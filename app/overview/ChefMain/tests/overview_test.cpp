// The executive overview opened by the host on a copy of the sample
// company: the folders and fixed items of the tree, an item chosen and
// shown, the period typed, the export to a spreadsheet file, and the items
// the user keeps across closing and opening again.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChefMain/overview.h"
#include "KtChef/formula_items.h"
#include "KtChef/op_item.h"
#include "KtChef/turnover_item.h"
#include "KtUtils/context.h"
#include "KtUtils/tlninfo.h"
#include "controls/control.h"
#include "controls/listview.h"
#include "controls/status_control.h"
#include "controls/treeview.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "host/window_services.h"
#include "ids/ChefDef.h"
#include "ids/ChefMain.h"
#include "qtui/dialog_view.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"
#include "utils/files.h"
#include "utils/values.h"
#include "wux/record_ptr.h"

using namespace qvx;
using namespace qvx::fixture;
namespace c = ids::ChefDef;
namespace m = ids::ChefMain;
namespace fs = std::filesystem;

namespace {

TEST(ChefPeriod, ATypedPeriodOutsideTheYearMovesOnOrBack)
{
    struct Case {
        unsigned previous, typed, year;
        unsigned period, resultYear;
    } cases[] = {
        {13, 14, 2025, 1, 2026},  // past the closing period: the next year
        {1, 0, 2025, 13, 2025},   // before period 1: the closing period of the year
        {5, 14, 2025, 1, 2025},   // from within the year: period 1
        {5, 7, 2025, 7, 2025},    // a period of the year is taken
        {13, 13, 2025, 13, 2025},
    };
    for (const Case& k : cases) {
        const PERIODE p = chef::CorrectedPeriod(MakePeriode(k.previous, 2025), MakePeriode(k.typed, k.year));
        EXPECT_EQ(PeriodeGetPeriode(p), k.period) << k.previous << " " << k.typed;
        EXPECT_EQ(PeriodeGetJahr(p), k.resultYear) << k.previous << " " << k.typed;
    }
}

class OverviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = qvx::testing::TestDir("chefmain");
        const fs::path copy = folder_ / "beispiel.ktr";
        fs::copy_file(KONTORA_SAMPLE_COMPANY, copy, fs::copy_options::overwrite_existing);
        company_ = std::make_unique<FixtureCompany>();
        // The participant works on the copy from the next opening on.
        open();
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(ws_->window(), &info));
        ASSERT_TRUE(info->SetMandantDatei(copy.string().c_str()));
        reopen();
    }
    void TearDown() override
    {
        company_->frame().closeAll();
        company_.reset();
    }
    void open()
    {
        ws_ = OpenApplication(*company_, "ChefDef");
        ASSERT_NE(ws_, nullptr);
        ASSERT_TRUE(overview().isOpen());
    }
    void reopen()
    {
        ASSERT_TRUE(company_->frame().close(ws_));
        ASSERT_FALSE(overview().isOpen());
        open();
    }
    static chef::Overview& overview() { return chef::TheOverview(); }
    HTREEITEM next(HTREEITEM node) const
    {
        return reinterpret_cast<HTREEITEM>(
            SendMessage(tree(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(node)));
    }
    // The last item of the ledger's folder: the open items.
    HTREEITEM openItems() const
    {
        HTREEITEM node = TreeViewGetChildItem(tree(), overview().zaviDaten());
        while (node && next(node)) node = next(node);
        return node;
    }
    HWND tree() const { return overview().tree(); }
    // The direct child of the node with the text; null when there is none.
    HTREEITEM child(HTREEITEM parent, const std::string& text) const
    {
        for (HTREEITEM n = TreeViewGetChildItem(tree(), parent); n; n = next(n)) {
            char shown[200] = "";
            TreeViewGetItemText(tree(), n, shown, sizeof shown);
            if (text == shown) return n;
        }
        return nullptr;
    }
    std::vector<std::string> texts(HTREEITEM parent) const
    {
        std::vector<std::string> out;
        for (HTREEITEM n = parent ? TreeViewGetChildItem(tree(), parent) : TreeViewGetFirstItem(tree()); n;
             n = next(n)) {
            char text[200] = "";
            TreeViewGetItemText(tree(), n, text, sizeof text);
            out.push_back(text);
        }
        return out;
    }
    // The turnover by customers of December 2025 chosen in the tree.
    void chooseTurnoverByCustomers()
    {
        typePeriod("12/2025");
        HTREEITEM turnover = child(overview().abfDaten(), "Umsatz");
        ASSERT_NE(turnover, nullptr);
        TreeViewSetCurSel(tree(), turnover);
        HTREEITEM customers = child(turnover, "Nach Kunden");
        ASSERT_NE(customers, nullptr);
        TreeViewSetCurSel(tree(), customers);
    }
    // A menu command as the user gives it.
    void command(UINT id) { company_->frame().command(ws_, id, true); }
    long storedItems()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(ws_->window(), FixtureCompany::library("ChefMain"), "*clItem", 3));
        return r ? dbGetRecordCount(r.get()) : -1;
    }
    // The period as the user types it into the period field.
    void typePeriod(const char* text)
    {
        DlgSetItemValue(overview().dialog(), m::itPeriode, QVT_TEXT, text);
        overview().enterPeriod();
    }

    fs::path folder_;
    std::unique_ptr<FixtureCompany> company_;
    Workspace* ws_ = nullptr;
};

TEST_F(OverviewTest, OpensWithTheFoldersAndTheFixedItemsOfTheLedger)
{
    EXPECT_EQ(texts(nullptr),
              (std::vector<std::string>{"Favoriten", "Kenndaten", "Listen", "Zavi-Daten", "ABF-Daten"}));
    EXPECT_TRUE(texts(overview().favoriten()).empty());
    EXPECT_TRUE(texts(overview().kenndaten()).empty());
    EXPECT_TRUE(texts(overview().listen()).empty());
    // Each fixed item went on top of its folder: the last made comes first.
    const auto ledger = texts(overview().zaviDaten());
    ASSERT_EQ(ledger.size(), 7u);
    EXPECT_EQ(ledger[1], "Kreditoren");
    EXPECT_EQ(ledger[2], "Debitoren");
    EXPECT_EQ(ledger[3], "Sachkonten");
}

// The window follows the main window's size: the tree keeps its width and
// stretches in height, the result side beside the splitter takes the room
// the window gains.
TEST_F(OverviewTest, TheResultSideTakesTheRoomTheWindowGains)
{
    const HWND dialog = overview().dialog();
    auto rectOf = [&](WORD id) {
        const Control* c = ControlFromWindow(DlgGetItem(dialog, id));
        return c ? c->rect() : Rect{};
    };
    const Rect list = rectOf(m::itErgebnis), tree = rectOf(m::itBaum), chart = rectOf(m::itGrafik);
    ASSERT_GT(list.width(), 0);
    // Drawn at two sizes: what the second gains goes wholly to the result side.
    std::string why;
    ASSERT_TRUE(RenderDialogToPngAt(dialog, 1400, 800, (folder_ / "gross.png").string(), &why)) << why;
    const Rect grown = rectOf(m::itErgebnis), grownTree = rectOf(m::itBaum);
    EXPECT_GT(grown.width(), list.width());
    EXPECT_GT(grown.height(), list.height());
    EXPECT_EQ(grownTree.width(), tree.width());
    EXPECT_GT(grownTree.height(), tree.height());
    ASSERT_TRUE(RenderDialogToPngAt(dialog, 1700, 950, (folder_ / "groesser.png").string(), &why)) << why;
    EXPECT_EQ(rectOf(m::itErgebnis).width(), grown.width() + 300);
    EXPECT_EQ(rectOf(m::itErgebnis).height(), grown.height() + 150);
    EXPECT_EQ(rectOf(m::itGrafik).width(), chart.width() + (grown.width() - list.width()) + 300);
    EXPECT_EQ(rectOf(m::itBaum).left, tree.left);
    EXPECT_EQ(rectOf(m::itBaum).width(), tree.width());
    EXPECT_EQ(rectOf(m::itBaum).height(), grownTree.height() + 150);
}

TEST_F(OverviewTest, AChosenItemIsShownAndExportedAndAnotherPeriodRecalculatesIt)
{
    HTREEITEM op = openItems();
    ASSERT_NE(op, nullptr);
    TreeViewSetCurSel(tree(), op);
    CCLItem* item = overview().displayedItem();
    ASSERT_NE(item, nullptr);
    EXPECT_NE(dynamic_cast<CCLOp*>(item), nullptr);
    EXPECT_TRUE(item->IsCalculated());
    EXPECT_FALSE(item->Rows().empty());
    EXPECT_EQ(item->CalculationPeriod(), overview().period());

    // The spreadsheet goes into the file the user chose.
    const fs::path file = folder_ / "op.xlsx";
    HeadlessFiles().reset();
    HeadlessFiles().pick(file.string());
    command(c::cmdExcel);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_GT(fs::file_size(file), 0u);

    // Period 14 after the closing period is period 1 of the next year.
    typePeriod("13/2025");
    EXPECT_EQ(overview().period(), MakePeriode(13, 2025));
    typePeriod("14/2025");
    EXPECT_EQ(overview().period(), MakePeriode(1, 2026));
    EXPECT_EQ(item->CalculationPeriod(), MakePeriode(1, 2026));
    char shown[40] = "";
    DlgGetItemValue(overview().dialog(), m::itPeriode, QVT_TEXT, shown, sizeof shown);
    EXPECT_EQ(std::string(shown), "01/2026");
    // Text that is no period leaves the period as it was.
    typePeriod("Mai");
    EXPECT_EQ(overview().period(), MakePeriode(1, 2026));
}

TEST_F(OverviewTest, AFavouriteIsKeptAndRestoredWithItsRecord)
{
    HTREEITEM op = openItems();
    TreeViewSetCurSel(tree(), op);
    command(c::cmdQVX_GRFAVORIT);
    const auto favourites = texts(overview().favoriten());
    ASSERT_EQ(favourites.size(), 1u);

    reopen();
    EXPECT_EQ(texts(overview().favoriten()), favourites);
    EXPECT_EQ(storedItems(), 1);
    // Kept again under its number, not as a second record.
    reopen();
    EXPECT_EQ(texts(overview().favoriten()), favourites);
    EXPECT_EQ(storedItems(), 1);

    // Deleting asks first; yes removes the node and its record.
    HTREEITEM stored = TreeViewGetChildItem(tree(), overview().favoriten());
    TreeViewSetCurSel(tree(), stored);
    ASSERT_TRUE(overview().displayedItem());
    HeadlessMessages().reset();
    HeadlessMessages().answer(IDYES);
    command(c::cmdQVX_GRDEL);
    EXPECT_TRUE(texts(overview().favoriten()).empty());
    EXPECT_EQ(storedItems(), 0);
}

TEST_F(OverviewTest, TheSearchFindsANodeOrSaysSo)
{
    overview().setSearchText("kredit");
    ASSERT_TRUE(overview().findNext());
    char text[200] = "";
    TreeViewGetItemText(tree(), TreeViewGetCurSel(tree()), text, sizeof text);
    EXPECT_EQ(std::string(text), "Kreditoren");

    HeadlessMessages().reset();
    overview().setSearchText("gibt es nicht");
    EXPECT_FALSE(overview().findNext());
    ASSERT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(ShownTexts()[0], "Der gesuchte Eintrag wurde nicht gefunden.");
}

TEST_F(OverviewTest, TheOrderFolderHoldsTheBacklogsAndABreakdownByCustomerGoesOutAsLetters)
{
    // Made in the order purchase orders, sales orders, each on top.
    const auto orders = texts(overview().abfDaten());
    ASSERT_GE(orders.size(), 2u);
    EXPECT_EQ(orders[orders.size() - 1], "Bestellbestand");
    EXPECT_EQ(orders[orders.size() - 2], "Auftragsbestand");
    HTREEITEM backlog = TreeViewGetChildItem(tree(), overview().abfDaten());
    for (std::size_t i = 0; backlog && orders[i] != "Auftragsbestand"; ++i) backlog = next(backlog);
    ASSERT_NE(backlog, nullptr);
    EXPECT_EQ(texts(backlog), (std::vector<std::string>{"Nach Lieferwochen", "Nach Artikeln", "Nach Kunden",
                                                        "Nach Auftragsnummern"}));
    // The total is no list of persons: no letters.
    TreeViewSetCurSel(tree(), backlog);
    ASSERT_TRUE(overview().displayedItem());
    EXPECT_EQ(overview().displayedItem()->Rows().size(), 1u);
    EXPECT_FALSE(overview().displayedItem()->CanBeSentAsLetter());

    HTREEITEM customers = next(next(TreeViewGetChildItem(tree(), backlog)));
    TreeViewSetCurSel(tree(), customers);
    CCLItem* item = overview().displayedItem();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->Rows().size(), 2u);
    EXPECT_EQ(item->Rows()[0].at(0), "D000001");
    EXPECT_TRUE(item->CanBeSentAsLetter());
    // The letters go to the customers of the first column.
    bool opened = false;
    ScriptDialog("SerBriefAusListe", [&](DlgDriver& d) {
        opened = true;
        EXPECT_EQ(d.caption(), "Serienbriefe erstellen");
        EXPECT_TRUE(d.cancel());
    });
    command(c::cmdBrief);
    EXPECT_TRUE(opened);
}

TEST_F(OverviewTest, AFormulaMadeInTheWindowSumsItsMembersAndIsRestored)
{
    // The turnover of order processing is the top item of its folder.
    const auto sales = texts(overview().abfDaten());
    ASSERT_FALSE(sales.empty());
    EXPECT_EQ(sales.front(), "Umsatz");

    typePeriod("13/2025");  // the sample company's year
    TreeViewSetCurSel(tree(), overview().kenndaten());
    command(c::cmdQVX_GRNEW);
    ASSERT_EQ(texts(overview().kenndaten()), (std::vector<std::string>{"Neue Kennzahl"}));
    auto* formula = dynamic_cast<CCLCalculator*>(overview().displayedItem());
    ASSERT_NE(formula, nullptr);

    // Edit mode: the customers' and the suppliers' account items become A
    // and B, the formula is typed into its field.
    command(c::cmdQVX_GREDITMODE);
    ASSERT_TRUE(overview().editMode());
    Currency expected;
    for (const char* member : {"Debitoren", "Kreditoren"}) {
        HTREEITEM node = child(overview().zaviDaten(), member);
        ASSERT_NE(node, nullptr) << member;
        TreeViewSetCurSel(tree(), node);
        command(c::cmdQVX_EDPLUS);
        // The member's own figure for the overview's period.
        std::unique_ptr<CCLItem> copy(ktchef::DuplicateItem(ktchef::ItemOfNode(tree(), node)));
        PERIODE p = overview().period();
        copy->Calculate(&p, 0);
        ASSERT_TRUE(copy->IsCalculated());
        expected += Currency(copy->GetValue());
    }
    ASSERT_NE(expected, Currency());
    EXPECT_EQ(ListViewGetItemCount(DlgGetItem(overview().dialog(), m::itMitglieder)), 2);
    DlgSetItemValue(overview().dialog(), m::itFormel, QVT_TEXT, "A+B");
    command(c::cmdQVX_GREDITMODE);
    ASSERT_FALSE(overview().editMode());
    ASSERT_EQ(overview().displayedItem(), formula);
    EXPECT_EQ(formula->GetFormula(), "A+B");
    ASSERT_EQ(formula->Rows().size(), 1u);
    EXPECT_EQ(ktchef::CellAmount(formula->Rows()[0][0]), expected);

    // Kept at closing and made again at the next opening.
    reopen();
    EXPECT_EQ(storedItems(), 1);
    HTREEITEM restored = TreeViewGetChildItem(tree(), overview().kenndaten());
    ASSERT_NE(restored, nullptr);
    auto* again = dynamic_cast<CCLCalculator*>(ktchef::ItemOfNode(tree(), restored));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetFormula(), "A+B");
    EXPECT_EQ(again->Members().size(), 2u);
    TreeViewSetCurSel(tree(), restored);
    EXPECT_EQ(ktchef::CellAmount(again->Rows().at(0).at(0)), expected);
}

TEST_F(OverviewTest, DetailsOfTheContextMenuDrillIntoTheRightClickedRow)
{
    DlgDriver d(overview().dialog());
    // Nothing shown: the result list is hidden and cannot be clicked.
    EXPECT_FALSE(d.rightClick(m::itErgebnis, -1));
    EXPECT_TRUE(d.popupEntries().empty());

    ASSERT_NO_FATAL_FAILURE(chooseTurnoverByCustomers());
    command(c::cmdListe);
    CCLItem* shown = overview().displayedItem();
    ASSERT_NE(dynamic_cast<CCLUmsatz*>(shown), nullptr);
    ASSERT_EQ(shown->Rows().size(), 2u);
    ASSERT_EQ(shown->Rows()[1][0], "D000002");

    // Beside the rows: the views, exports, back and refresh, no details.
    ASSERT_TRUE(d.rightClick(m::itErgebnis, -1)) << d.error();
    struct State {
        bool greyed, checked;
        std::string popup;
    };
    std::map<WORD, State> offered;
    for (const auto& e : d.popupEntries()) offered[e.id] = {e.greyed, e.checked, e.popup};
    // The list has several value columns: no pies.
    const struct {
        WORD id;
        bool greyed, checked;
    } views[] = {{c::cmdListe, false, true}, {c::cmd2DTorte, true, false}, {c::cmd3DTorte, true, false},
                 {c::cmd2DBalken, false, false}, {c::cmdStreifen, false, false}};
    for (const auto& v : views) {
        ASSERT_TRUE(offered.count(v.id)) << v.id;
        EXPECT_EQ(offered[v.id].popup, "Ansicht") << v.id;
        EXPECT_EQ(offered[v.id].greyed, v.greyed) << v.id;
        EXPECT_EQ(offered[v.id].checked, v.checked) << v.id;
    }
    EXPECT_EQ(offered[c::cmdExcel].popup, "Exportieren");
    EXPECT_FALSE(offered[c::cmdExcel].greyed);
    EXPECT_TRUE(offered[c::cmdPowerPoint].greyed);
    EXPECT_TRUE(offered.count(c::cmdZurueck) && offered.count(c::cmdAktualisieren));
    EXPECT_FALSE(offered.count(ktchef::kDrillDownCommand + 2));
    EXPECT_FALSE(d.popupCommand(c::cmd2DTorte));

    // On the second customer: "Details" by articles shows its articles.
    ASSERT_TRUE(d.rightClick(m::itErgebnis, 1)) << d.error();
    const WORD byArticles = ktchef::kDrillDownCommand + 2;
    bool details = false;
    for (const auto& e : d.popupEntries())
        if (e.id == byArticles) details = e.popup == "Details" && e.text == "Nach Artikeln";
    ASSERT_TRUE(details);
    ASSERT_TRUE(d.popupCommand(byArticles)) << d.error();
    EXPECT_TRUE(d.popupEntries().empty());
    auto* articles = dynamic_cast<CCLUmsatz*>(overview().selectedItem());
    ASSERT_NE(articles, nullptr);
    EXPECT_EQ(articles->Customer(), "D000002");
    EXPECT_EQ(articles->ViewKind(), ktchef::kUmsArtikel);
    EXPECT_EQ(overview().displayedItem(), articles);
    EXPECT_EQ(TreeViewGetCurSel(tree()), articles->GetTreeItem());
    EXPECT_TRUE(articles->IsCalculated());
}

// The splitter bar dragged: the tree ends beside it, the result side starts
// beside it and keeps its right edge; the bar keeps off the window's edges.
// The room the window gains afterwards still goes to the result side.
TEST_F(OverviewTest, DraggingTheSplitterMovesTheTreesEdgeAndTheResultSide)
{
    DlgDriver d(overview().dialog());
    const DlgPixels bar = d.place(m::itSplitter), tree = d.place(m::itBaum), list = d.place(m::itErgebnis),
                    formula = d.place(m::itFormel), title = d.place(m::itTitel);
    auto right = [](const DlgPixels& p) { return p.x + p.width; };
    ASSERT_TRUE(d.moveSplitbar(m::itSplitter, bar.x + 60)) << d.error();
    const int edge = bar.x + 60 + bar.width;
    EXPECT_EQ(d.place(m::itBaum).x, tree.x);
    EXPECT_EQ(right(d.place(m::itBaum)), bar.x + 60 - 2);
    for (WORD id : {m::itErgebnis, m::itGrafik, m::itBild, m::itMitglieder, m::itFormelText})
        EXPECT_EQ(d.place(id).x, edge + 8) << id;
    EXPECT_EQ(right(d.place(m::itErgebnis)), right(list));
    EXPECT_EQ(d.place(m::itFormel).x, edge + 108);
    EXPECT_EQ(right(d.place(m::itFormel)), right(formula));
    EXPECT_EQ(d.place(m::itTitel).x, edge + 4);
    EXPECT_EQ(right(d.place(m::itTitel)), right(title));
    // The control the item draws into has the same place.
    const Control* shown = ControlFromWindow(DlgGetItem(overview().dialog(), m::itErgebnis));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->rect().left, edge + 8);

    // Drawn larger: the tree keeps its new width, the list takes the room.
    std::string why;
    ASSERT_TRUE(RenderDialogToPngAt(overview().dialog(), 1400, 800, (folder_ / "geteilt.png").string(), &why))
        << why;
    EXPECT_EQ(d.place(m::itBaum).width, bar.x + 60 - 2 - tree.x);
    EXPECT_EQ(d.place(m::itErgebnis).x, edge + 8);
    EXPECT_GT(right(d.place(m::itErgebnis)), right(list));
    EXPECT_EQ(ControlFromWindow(DlgGetItem(overview().dialog(), m::itBaum))->rect().width(),
              d.place(m::itBaum).width);

    // Against the left edge: the bar stays 5 pixels inside, 2 wide.
    ASSERT_TRUE(d.moveSplitbar(m::itSplitter, 0));
    EXPECT_EQ(d.place(m::itSplitter).x, 5);
    EXPECT_EQ(d.place(m::itSplitter).width, 2);
    EXPECT_EQ(d.place(m::itBaum).width, 0);
    EXPECT_EQ(d.place(m::itErgebnis).x, 5 + 2 + 8);
}

// The mouse over a point of the chart shows the point's text in the
// status bar.
TEST_F(OverviewTest, TheMouseOverAChartPointShowsItsTextInTheStatusBar)
{
    ASSERT_NO_FATAL_FAILURE(chooseTurnoverByCustomers());
    CCLItem* shown = overview().displayedItem();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->GetViewType(), ktchef::kViewList);
    ASSERT_EQ(shown->Rows().size(), 2u);
    DlgDriver d(overview().dialog());
    ASSERT_TRUE(d.visible(m::itGrafik));
    auto* status = ControlAs<StatusControl>(StatusGetHandle(ws_->window()));
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(d.hoverChart(m::itGrafik, 1, 0)) << d.error();
    const std::string text = status->paneTexts().at(0);
    EXPECT_EQ(text, shown->GetStatusText(1, 0));
    EXPECT_NE(text.find("D000002"), std::string::npos) << text;
    ASSERT_TRUE(d.hoverChart(m::itGrafik, 0, 0)) << d.error();
    EXPECT_NE(status->paneTexts().at(0).find("D000001"), std::string::npos);
    // No third customer: no point to move onto.
    EXPECT_FALSE(d.hoverChart(m::itGrafik, 2, 0));
}

// An item makes its children when its node is opened.
TEST_F(OverviewTest, OpeningANodeMakesTheItemsChildren)
{
    HTREEITEM customers = child(overview().zaviDaten(), "Debitoren");
    ASSERT_NE(customers, nullptr);
    ASSERT_EQ(texts(customers), std::vector<std::string>{""});  // the placeholder
    DlgDriver d(overview().dialog());
    ASSERT_TRUE(d.expandNode(m::itBaum, customers)) << d.error();
    const auto accounts = texts(customers);
    ASSERT_FALSE(accounts.empty());
    EXPECT_FALSE(accounts.front().empty());
    // Opened again: no second set.
    ASSERT_TRUE(d.expandNode(m::itBaum, customers));
    EXPECT_EQ(texts(customers), accounts);
}

// F2 edits the node text of a formula item: the text becomes its title and
// is kept; the texts of the fixed items cannot be changed.
TEST_F(OverviewTest, AFormulasNodeTextIsItsTitleTheFixedItemsKeepTheirs)
{
    TreeViewSetCurSel(tree(), overview().kenndaten());
    command(c::cmdQVX_GRNEW);
    auto* formula = dynamic_cast<CCLCalculator*>(overview().displayedItem());
    ASSERT_NE(formula, nullptr);
    command(m::cmdUmbenennen);
    EXPECT_EQ(ControlAs<TreeView>(tree())->labelEditRequest(), formula->GetTreeItem());
    DlgDriver d(overview().dialog());
    ASSERT_TRUE(d.editNodeText(m::itBaum, formula->GetTreeItem(), "Liquidität")) << d.error();
    EXPECT_EQ(formula->GetTitle(0), "Liquidität");
    EXPECT_EQ(d.text(m::itTitel), formula->GetTitle(1));
    EXPECT_EQ(texts(overview().kenndaten()), std::vector<std::string>{"Liquidität"});

    HTREEITEM suppliers = child(overview().zaviDaten(), "Kreditoren");
    ASSERT_NE(suppliers, nullptr);
    EXPECT_FALSE(d.editNodeText(m::itBaum, suppliers, "Lieferanten"));
    EXPECT_NE(child(overview().zaviDaten(), "Kreditoren"), nullptr);

    reopen();
    EXPECT_EQ(texts(overview().kenndaten()), std::vector<std::string>{"Liquidität"});
    auto* again = dynamic_cast<CCLCalculator*>(
        ktchef::ItemOfNode(tree(), TreeViewGetChildItem(tree(), overview().kenndaten())));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetTitle(0), "Liquidität");
}

}  // namespace
