// The chart data set (growth, currency conversion, the 200-point warning),
// the chart dialog with each chart kind drawn offscreen, its toolbar for
// one point and for a paging caller, and the printed chart as PDF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtUtils/chart_dialog.h"
#include "KtUtils/tests/test_support.h"
#include "controls/chart.h"
#include "controls/control.h"
#include "controls/chart_server.h"
#include "db/db.h"
#include "forms/output.h"
#include "ids/KtUtils.h"
#include "qtui/dialog_view.h"

namespace {

namespace u = ids::KtUtils;
using ktutils::test::Messages;
using ktutils::test::Picture;

// Exercises the chart data set and the chart dialog without a screen. Amounts go into a data set,
// the dialog shows it under a script, and the tests read back the picture that the chart server
// holds for the chart control. DoGrafikDlg returns only when the dialog has ended, so a script is
// registered before the call wherever the dialog stays open. The fixture owns one company window
// and one data set; the paging tests pass a step function instead and keep their data in a
// ChartPager.
constexpr int kChartDM = 0, kChartEuro = 1;

// Keeps the company window and one data set per test. data_ stays null until fill() is called, so
// tests may also build sets of their own, which they then release themselves.
class ChartDialogTest : public ktutils::test::CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        window_ = open();
    }
    void TearDown() override
    {
        // The data set was made for the company's window, so it is released before the base class
        // takes the company down. A test that never called fill() has nothing to release.
        if (data_) GraphDataExit(data_);
        CompanyTest::TearDown();
    }
    // A data set of two series in euro, filled with `points` months.
    void fill(int points, const char* title = "Umsätze 2001")
    {
        // An ASSERT in a helper leaves only the helper: after a failure here the calling test
        // still runs on, with the failure recorded. Source and target are both euro, so the
        // amounts reach the chart unchanged.
        ASSERT_TRUE(GraphDataInit(window_, &data_, 2, "Umsätze;Steuersumme", title, "Monat", "EUR", kChartEuro,
                                  kChartEuro, TRUE));
        for (int i = 0; i < points; ++i) {
            // Currency amounts count ten-thousandths, hence the factor 10000. The twelfth month (i
            // = 11) gets 1000 + 2750 = 3750 for the first series and 160 + 440 = 600 for the
            // second.
            tagCY amounts[2] = {{(1000 + 250 * i) * 10000LL}, {(160 + 40 * i) * 10000LL}};
            ASSERT_TRUE(GraphAddPoint(data_, amounts, ("Monat " + std::to_string(i + 1)).c_str()));
        }
    }
    static const qvx::ChartPicture* shown(qvx::DlgDriver& d)
    {
        // The control only knows the number of its chart; the picture itself is looked up at the
        // chart server under that number. A control without chart information gives null, which
        // callers have to check before they read the picture.
        const GraphicCtlInfo* info = GetGraphicCtlInfo(DlgGetItem(d.window(), u::itGrafik));
        return info ? qvx::chartserver::picture(info->chartNumber) : nullptr;
    }
    HWND window_ = nullptr;
    HGRAPHDATA data_ = nullptr;
};

TEST_F(ChartDialogTest, ADataSetGrowsAndConvertsItsAmounts)
{
    // No series at all is refused and leaves the handle null. The calls on a null handle below
    // return FALSE as well, and none of these refusals raises a message, as the last check of the
    // test shows.
    HGRAPHDATA none = nullptr;
    EXPECT_FALSE(GraphDataInit(window_, &none, 0, nullptr, nullptr, nullptr, nullptr, -1, -1, TRUE));
    EXPECT_EQ(none, nullptr);
    tagCY one[1] = {{10000}};
    EXPECT_FALSE(GraphAddPoint(nullptr, one, "x"));
    EXPECT_FALSE(GraphResetData(nullptr, nullptr));
    EXPECT_FALSE(GraphDataExit(nullptr));

    // One conversion of the amount 195.583, stored as 1955830. At 1.95583 marks to the euro it
    // becomes 100 euro (1000000), or, taken as euro, 382.5271 marks (3825271 after rounding). A
    // currency of -1 stands for the company's ledger currency, and convert = FALSE leaves the
    // amount as it is even if the currencies differ.
    struct Case {
        int source, target;
        BOOL convert;
        std::int64_t stored;  // of 195,583
    };
    for (const Case& c : {Case{kChartDM, kChartEuro, TRUE, 1000000}, Case{kChartDM, kChartEuro, FALSE, 1955830},
                          Case{kChartEuro, kChartDM, TRUE, 3825271}, Case{-1, -1, TRUE, 1955830},
                          Case{-1, kChartEuro, TRUE, 1000000}}) {  // the company keeps its ledger in marks
        SCOPED_TRACE(std::to_string(c.source) + " -> " + std::to_string(c.target));
        HGRAPHDATA set = nullptr;
        ASSERT_TRUE(GraphDataInit(window_, &set, 1, nullptr, "Titel", nullptr, nullptr, c.source, c.target, c.convert));
        // 25 points make the set grow past whatever it starts with; the last one is read back
        // afterwards to show that growing kept the values.
        for (int i = 0; i < 25; ++i) {
            // The amount is set up anew in every round because GraphAddPoint overwrites it with
            // the converted value. Declared outside the loop, it would be converted again with
            // each point.
            tagCY amount[1] = {{1955830}};
            ASSERT_TRUE(GraphAddPoint(set, amount, "Punkt"));
            EXPECT_EQ(amount[0].int64, c.stored);  // written back converted
        }
        EXPECT_EQ(set->set.count(), 25);
        EXPECT_EQ(set->set.points()[24].amounts[0].int64, c.stored);
        // Resetting drops the points and replaces the title but keeps the handle valid, so the set
        // still has to be released with GraphDataExit.
        EXPECT_TRUE(GraphResetData(set, "Neu"));
        EXPECT_EQ(set->set.count(), 0);
        EXPECT_EQ(set->set.title(), "Neu");
        EXPECT_TRUE(GraphDataExit(set));
    }
    // A newest fiscal year posted in euro converts from the euro.
    ASSERT_TRUE(dbCommandSQL(window_, "UPDATE bFibuHd SET FKopfBuchWaehrung = 1"));
    HGRAPHDATA euro = nullptr;
    // The source is left to the ledger again, but the ledger is in euro now: 100 euro become
    // 195.583 marks. The currency is therefore taken from the fiscal year's data and not fixed to
    // marks.
    ASSERT_TRUE(GraphDataInit(window_, &euro, 1, nullptr, nullptr, nullptr, nullptr, -1, kChartDM, TRUE));
    tagCY amount[1] = {{1000000}};
    EXPECT_TRUE(GraphAddPoint(euro, amount, "Punkt"));
    EXPECT_EQ(amount[0].int64, 1955830);
    GraphDataExit(euro);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ChartDialogTest, TheTwoHundredFirstPointWarnsOnceAndAnUnknownCurrencyAddsNothing)
{
    // Two points beyond the 200 show both halves of the rule: the 201st raises the message, the
    // 202nd adds no second one, and both are still stored.
    fill(202);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Maximale Anzahl Werte für Grafik erreicht\nBitte Selektion enger wählen");
    EXPECT_EQ(data_->set.count(), 202);  // no empty point behind the warning
    EXPECT_EQ(data_->set.points()[201].label, "Monat 202");

    HGRAPHDATA set = nullptr;
    // 7 is no currency the conversion knows. Creating the set still succeeds; only adding a point
    // fails, and then neither the set nor the caller's amounts are changed.
    ASSERT_TRUE(GraphDataInit(window_, &set, 2, nullptr, nullptr, nullptr, nullptr, kChartDM, 7, TRUE));
    tagCY amounts[2] = {{10000}, {20000}};
    EXPECT_FALSE(GraphAddPoint(set, amounts, "x"));
    EXPECT_EQ(set->set.count(), 0);
    EXPECT_EQ(amounts[1].int64, 20000);
    EXPECT_EQ(Messages().back(), "Die Werte der Grafik lassen sich nicht in die Zielwährung umrechnen.");
    GraphDataExit(set);
}

TEST_F(ChartDialogTest, WithoutPointsAndStepTheDialogDoesNotStay)
{
    // The set exists but holds no points. Without a step function nothing could ever fill it, so
    // the dialog returns 0 by itself and no script is needed to close it.
    fill(0);
    EXPECT_EQ(DoGrafikDlg(window_, data_, nullptr, 0), 0);
    EXPECT_EQ(DoGrafikDlg(window_, nullptr, nullptr, 0), 0);
    EXPECT_TRUE(qvx::HeadlessDialogRuns().empty() || !qvx::HeadlessDialogRuns().back().leftOpen);
}

TEST_F(ChartDialogTest, EachChartKindIsDrawnAndTheChartIsPrinted)
{
    fill(12);
    // One toolbar command and the state the chart must have after it. Kind and style are expected
    // values for the running dialog, so the order of the steps matters.
    struct Step {
        WORD command;
        int kind, style;
        const char* picture;
    };
    // The styles carry over from step to step. The grid commands toggle: the first cmdGrafikYAchse
    // adds the Y grid and the second removes it. Choosing a kind keeps the grids, but
    // cmdGrafik3DBalken drops the depth rows that cmdGrafik3DBalken2 had set. Command 0 presses
    // nothing and checks the state at opening.
    const std::vector<Step> steps = {
        {0, qvx::CHART_BAR3D, 0, "grafikdlg_3dbalken.png"},
        {u::cmdGrafik2DBalken, qvx::CHART_BAR, 0, "grafikdlg_2dbalken.png"},
        {u::cmdGrafik3DBalken2, qvx::CHART_BAR3D, qvx::CHART_STYLE_DEPTH_ROWS, "grafikdlg_3dbalken2.png"},
        {u::cmdGrafikYAchse, qvx::CHART_BAR3D, qvx::CHART_STYLE_DEPTH_ROWS | qvx::CHART_STYLE_YGRID, nullptr},
        {u::cmdGrafik3DBalken, qvx::CHART_BAR3D, qvx::CHART_STYLE_YGRID, nullptr},
        {u::cmdGrafikLinie, qvx::CHART_LINE, qvx::CHART_STYLE_YGRID, "grafikdlg_linie.png"},
        {u::cmdGrafikXAchse, qvx::CHART_LINE, qvx::CHART_STYLE_YGRID | qvx::CHART_STYLE_XGRID, nullptr},
        {u::cmdGrafikYAchse, qvx::CHART_LINE, qvx::CHART_STYLE_XGRID, nullptr},
        {u::cmdGrafikStreifen, qvx::CHART_STRIP, qvx::CHART_STYLE_XGRID, "grafikdlg_streifen.png"},
    };
    // The recording output is shared, so the pages of an earlier print are cleared; otherwise they
    // could pass for the page printed here.
    qvx::forms::DefaultRecordingOutput().last = {};
    company_->frame().global_forms = KTUTILS_FORMS;
    ktutils::test::PicturedPrint pdf("grafik_druck", "ktutils");
    qvx::ScriptDialog("GrafikDlg", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Umsätze 2001");
        EXPECT_TRUE(d.visible(u::itGrafik));
        EXPECT_FALSE(d.visible(u::itGrafikKeineDaten));
        const std::vector<WORD> commands = d.toolbarCommands();
        // Commands 10 and 11 page forward and back through a step function. This call passes none,
        // so the toolbar must not offer them.
        EXPECT_EQ(std::count(commands.begin(), commands.end(), 10), 0);  // no step function
        EXPECT_EQ(std::count(commands.begin(), commands.end(), u::cmdGrafikLinie), 1);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.command);
            if (s.command) {
                EXPECT_TRUE(d.command(s.command));
            }
            // Fetched again after each command, so that the checks read the current picture and
            // not one from before the change.
            const qvx::ChartPicture* pic = shown(d);
            ASSERT_NE(pic, nullptr);
            EXPECT_EQ(pic->kind, s.kind);
            EXPECT_EQ(pic->style, s.style);
            EXPECT_EQ(DlgToolbarIsItemChecked(d.window(), u::cmdGrafikYAchse),
                      (s.style & qvx::CHART_STYLE_YGRID) ? TRUE : FALSE);
            EXPECT_EQ(DlgToolbarIsItemChecked(d.window(), u::cmdGrafik3DBalken2),
                      s.kind == qvx::CHART_BAR3D && (s.style & qvx::CHART_STYLE_DEPTH_ROWS) ? TRUE : FALSE);
            EXPECT_EQ(pic->points, 12);
            EXPECT_EQ(pic->legends, (std::vector<std::string>{"Umsätze", "Steuersumme"}));
            EXPECT_EQ(pic->labelOf(11), "Monat 12");
            // The value comes back in whole currency units: the stored 37500000 ten-thousandths
            // are 3750.0.
            EXPECT_DOUBLE_EQ(pic->valueAt(11, 0), 3750.0);
            if (s.picture) {
                Picture(d.window(), s.picture);
            }
        }
        EXPECT_TRUE(d.command(u::cmdGrafikDrucken));
        EXPECT_TRUE(d.command(u::cmdGrafikZwischenablage));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(DoGrafikDlg(window_, data_, nullptr, 0), 1);
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].allText().find("Umsätze 2001"), std::string::npos);
    int pictures = 0;
    // Adds 1 for each picture item, since the comparison counts as 0 or 1.
    for (const auto& item : pages[0].items) pictures += item.type == qvx::forms::RecordedItem::Picture;
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(ChartDialogTest, OnePointHasNoLineAndNoStrip)
{
    // A line or a strip needs two points to join. With a single one their buttons are missing
    // while the bars stay available.
    fill(1);
    qvx::ScriptDialog("GrafikDlg", [&](qvx::DlgDriver& d) {
        const std::vector<WORD> commands = d.toolbarCommands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), u::cmdGrafikLinie), 0);
        EXPECT_EQ(std::count(commands.begin(), commands.end(), u::cmdGrafikStreifen), 0);
        EXPECT_EQ(std::count(commands.begin(), commands.end(), u::cmdGrafik2DBalken), 1);
        Picture(d.window(), "grafikdlg_ein_punkt.png");
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(DoGrafikDlgEx(window_, data_, nullptr, 0, qvx::CHART_BAR), 1);
}

// A paging caller: starts without a data set, hands one out on the first
// step forward and refills it on each further step.
struct ChartPager {
    HWND window = nullptr;
    HGRAPHDATA set = nullptr;
    int page = 0;
};

// Moves the page first and then rebuilds the data for it: page n gets the title "Seite n" and 3 *
// n points with the values 1, 2, 3 and so on. Below page 1 it returns FALSE and leaves the handle
// alone. The dialog passes the pager through as the user value.
BOOL ChartPagerStep(int forward, HGRAPHDATA* data, LPARAM user)
{
    ChartPager& p = *reinterpret_cast<ChartPager*>(user);
    p.page += forward ? 1 : -1;
    if (p.page < 1) return FALSE;
    // Created on the first successful step only and reused afterwards, so the dialog gets the same
    // handle each time with other contents.
    if (!p.set) GraphDataInit(p.window, &p.set, 1, "Umsatz", nullptr, nullptr, nullptr, kChartEuro, kChartEuro, FALSE);
    const std::string title = "Seite " + std::to_string(p.page);
    GraphResetData(p.set, title.c_str());
    for (int i = 0; i < 3 * p.page; ++i) {
        tagCY amount[1] = {{(i + 1) * 10000LL}};
        GraphAddPoint(p.set, amount, std::to_string(i + 1).c_str());
    }
    *data = p.set;
    return TRUE;
}

TEST_F(ChartDialogTest, AStepFunctionPagesThroughItsData)
{
    ChartPager pager{window_};
    qvx::ScriptDialog("GrafikDlg", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.visible(u::itGrafikKeineDaten));
        EXPECT_FALSE(d.visible(u::itGrafik));
        Picture(d.window(), "grafikdlg_keine_daten.png");
        // From page 0 the first step forward reaches page 1 with 3 points, the second page 2 with
        // 6; the step back returns to page 1, refilled with 3.
        EXPECT_TRUE(d.command(10));
        EXPECT_EQ(d.caption(), "Seite 1");
        EXPECT_TRUE(d.visible(u::itGrafik));
        EXPECT_TRUE(d.command(10));
        EXPECT_EQ(shown(d)->points, 6);
        EXPECT_TRUE(d.command(11));
        EXPECT_EQ(d.caption(), "Seite 1");
        EXPECT_EQ(shown(d)->points, 3);
        Picture(d.window(), "grafikdlg_blaettern.png");
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(DoGrafikDlg(window_, nullptr, ChartPagerStep, reinterpret_cast<LPARAM>(&pager)), 1);
    // The caller owns the set that its step function handed out, so it is released here, after the
    // dialog has ended.
    GraphDataExit(pager.set);
}

// The dialog sizes automatically: drawn larger and smaller, the chart grows
// and shrinks with it, and the note stays in the middle of the frame.
TEST_F(ChartDialogTest, TheChartFollowsTheDialogsSize)
{
    constexpr int kWidth = 990, kHeight = 534;  // the dialog at its template size
    fill(12);
    qvx::ScriptDialog("GrafikDlg", [&](qvx::DlgDriver& d) {
        const qvx::Control* chart = qvx::ControlFromWindow(DlgGetItem(d.window(), u::itGrafik));
        ASSERT_NE(chart, nullptr);
        // A copy, not a reference to the control's rectangle: both sizes below are measured
        // against the position at template size, even after the dialog has been drawn at another
        // size.
        const qvx::Rect before = chart->rect();
        struct Size {
            int dx, dy;
            const char* picture;
        };
        // The differences apply to the template size and do not add up: the dialog is drawn at
        // 1290 x 734 and then at 690 x 434. The chart's upper left corner stays put and its width
        // and height take up the whole difference.
        for (const Size& s : {Size{300, 200, "grafikdlg_gross.png"}, Size{-300, -100, "grafikdlg_klein.png"}}) {
            SCOPED_TRACE(s.picture);
            std::string why;
            EXPECT_TRUE(qvx::RenderDialogToPngAt(d.window(), kWidth + s.dx, kHeight + s.dy,
                                                 ktutils::test::PicturePath(s.picture), &why))
                << why;
            EXPECT_EQ(chart->rect().left, before.left);
            EXPECT_EQ(chart->rect().top, before.top);
            EXPECT_EQ(chart->rect().width(), before.width() + s.dx);
            EXPECT_EQ(chart->rect().height(), before.height() + s.dy);
        }
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(DoGrafikDlg(window_, data_, nullptr, 0), 1);

    // No step is made here, so the dialog shows its note for missing data, and the pager never
    // creates a set that would have to be released.
    ChartPager pager{window_};
    qvx::ScriptDialog("GrafikDlg", [&](qvx::DlgDriver& d) {
        std::string why;
        EXPECT_TRUE(qvx::RenderDialogToPngAt(d.window(), 1300, 700,
                                             ktutils::test::PicturePath("grafikdlg_gross_keine_daten.png"), &why))
            << why;
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(DoGrafikDlg(window_, nullptr, ChartPagerStep, reinterpret_cast<LPARAM>(&pager)), 1);
}

}  // namespace
