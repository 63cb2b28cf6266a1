// Chart control and chart programming interface without a screen: the
// definition calls and their limits, drawing into the chart server, clicks
// and mouse moves reported to the parent, the free-standing chart calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/chart.h"
#include "controls/control_messages.h"
#include "controls/win_messages.h"
#include "win/window.h"

namespace {

// Currency amounts count ten-thousandths, so cy(10000) stands for 1,00.
tagCY cy(std::int64_t tenThousandths) { return tagCY{tenThousandths}; }

HWND createChart(HWND parent, const char* text = "", WORD id = 0)
{
    qvx::ControlCreate create;
    create.parent = parent;
    create.text = text;
    create.id = id;
    return qvx::CreateGraphicControl(create);
}

// A dialog window that records the WM_COMMAND notifications of its controls.
class ChartFixture : public ::testing::Test {
protected:
    // The recorder is installed before the chart exists, so no notification is missed. The size
    // message fixes the 400 by 300 area that centreOf relies on, and the final delivered() drains
    // what these steps posted, so that each test starts with an empty queue.
    void SetUp() override
    {
        dialog = CreateWindowHandle(nullptr);
        SetWindowProc(dialog, [this](HWND, UINT msg, WPARAM wParam, LPARAM) {
            // WM_COMMAND carries the control id in the low word of wParam and the notification
            // code in the high word.
            if (msg == qvx::wm::Command) {
                EXPECT_EQ(qvx::LoWord(wParam), ids);
                codes.push_back(qvx::HiWord(wParam));
            }
            return LRESULT{0};
        });
        chart = createChart(dialog, "$d", 3003);
        SendMessage(chart, qvx::wm::Size, 0, qvx::wm::makeLong(400, 300));
        delivered();
    }
    void TearDown() override { DestroyWindow(dialog); }

    // Two points of one series: 100,00 and 50,00 as 2D bars.
    void drawBars()
    {
        // GrEnd can show a chart only after GrClear has created one, so this call comes first.
        ASSERT_EQ(GrClear(chart), 1);
        GrDefinition* def = GrBegin(chart, 2, 1, qvx::CHART_BAR, 0, 0, "Umsatz");
        ASSERT_NE(def, nullptr);
        tagCY a = cy(1000000), b = cy(500000);
        // The arguments are series, then point: both amounts belong to series 0, at points 0 and
        // 1.
        ASSERT_TRUE(GrSetPoint(def, 0, 0, &a));
        ASSERT_TRUE(GrSetPoint(def, 0, 1, &b));
        GrSetLabel(def, 0, "Jan");
        GrSetLabel(def, 1, "Feb");
        ASSERT_EQ(GrEnd(def, 1), 1);
    }

    // Centre of the drawn region of a point, in the chart window.
    qvx::ChartPointF centreOf(int point, int series)
    {
        // Lays out the current picture again at the size set in SetUp, so the result matches the
        // window only while that size is unchanged. A chart must have been drawn, since pic is
        // dereferenced.
        const auto* pic = qvx::chartserver::picture(GetGraphicCtlInfo(chart)->chartNumber);
        auto scene = qvx::layoutChartForView(*pic, 400, 300);
        for (const auto& hit : scene.hits)
            if (hit.point == point && hit.series == series) {
                qvx::ChartPointF c;
                for (auto p : hit.polygon) {
                    c.x += p.x / hit.polygon.size();
                    c.y += p.y / hit.polygon.size();
                }
                return c;
            }
        ADD_FAILURE() << "no region for point " << point;
        return {};
    }

    // The notification codes posted to the dialog since the last call.
    std::vector<WORD> delivered()
    {
        // Notifications are posted, not sent, so they reach the recorder only during the dispatch
        // below. Clearing first limits the result to what was posted since the last call.
        codes.clear();
        qvx::DispatchPostedMessages();
        return codes;
    }

    // The message goes to the inner chart window, not to the control. The coordinates are cut to
    // whole pixels and packed into lParam.
    void mouse(UINT msg, qvx::ChartPointF at)
    {
        SendMessage(GetGraphicCtlInfo(chart)->chartWindow, msg, 0,
                    qvx::wm::makeLong(static_cast<int>(at.x), static_cast<int>(at.y)));
    }

    HWND dialog = nullptr;
    HWND chart = nullptr;
    // The id that each recorded WM_COMMAND must carry; it matches the one given to createChart in
    // SetUp.
    WORD ids = 3003;
    std::vector<WORD> codes;
};

TEST_F(ChartFixture, ControlAnswersClassAndKeepsItsRecord)
{
    EXPECT_EQ(SendMessage(chart, QM_CLASSCODE, 0, 0), 20);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(GetProp(chart, "CtlClass")), 20);
    GraphicCtlInfo* st = GetGraphicCtlInfo(chart);
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->frame, 2);
    EXPECT_EQ(st->valid, 1);
    EXPECT_EQ(qvx::ControlId(chart), 3003);
    // A new format updates the existing record in place, so st stays usable: the frame goes from 2
    // for "$d" to 0 for "$C".
    SendMessage(chart, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>("$C"));
    EXPECT_EQ(st->frame, 0);
    EXPECT_EQ(GetGraphicCtlInfo(dialog), nullptr);
}

TEST(ChartFrame, FrameCodesOfTheWindowText)
{
    // The frame code may follow plain text or "$u", and W counts in either case. After "$x" the
    // "$d" no longer counts, and a lone "$" gives no frame.
    struct Case {
        const char* text;
        WORD frame;
    } cases[] = {
        {"", 0}, {"$d", 2}, {"$S", 2}, {"$u$W", 2}, {"Text $w", 2}, {"$x$d", 0}, {"$", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GraphicFrameFromText(c.text), c.frame) << c.text;
}

TEST_F(ChartFixture, DefinitionLimits)
{
    EXPECT_EQ(GrBegin(dialog, 2, 1, 3, 0, 0, nullptr), nullptr);  // not a chart control
    EXPECT_EQ(GrBegin(chart, -1, 1, 3, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GrBegin(chart, 1, 0x10000 + 1, 3, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GrBegin(chart, 0xFFFF, 0xFFFF, 3, 0, 0, nullptr), nullptr);  // more values than allowed

    // Three points of two series hold six values, indexed point * 2 + series. Series 1 of point 2
    // is index 5, the last one, and point 3 would start at 6. Series 2 of point 0 would be index
    // 2, which belongs to point 1, so the series needs its own check.
    GrDefinition* def = GrBegin(chart, 3, 2, 3, 0, 0, nullptr);
    ASSERT_NE(def, nullptr);
    tagCY v = cy(10000);
    EXPECT_TRUE(GrSetPoint(def, 1, 2, &v));   // last value
    EXPECT_FALSE(GrSetPoint(def, 0, 3, &v));  // index 6 = P x S
    EXPECT_FALSE(GrSetPoint(def, 2, 0, &v));  // series beyond S would land on the next point
    EXPECT_FALSE(GrSetPoint(def, -1, 0, &v));
    EXPECT_FALSE(GrSetPoint(def, 0, 0, nullptr));
    EXPECT_FALSE(GrSetPoint(nullptr, 0, 0, &v));
    // The label limit is a fixed one and does not depend on the three points of this definition.
    EXPECT_TRUE(GrSetLabel(def, 0xFFFE, "x"));
    EXPECT_FALSE(GrSetLabel(def, 0xFFFF, "x"));
    EXPECT_FALSE(GrSetColor(def, -1, 9));
    EXPECT_TRUE(GrSetColor(def, 1, 12));
    EXPECT_FALSE(GrSetXTitle(nullptr, "x"));
    EXPECT_EQ(GrEnd(def, 0), 0);
}

TEST_F(ChartFixture, EndDrawsOnlyWithTheShowFlag)
{
    GraphicCtlInfo* st = GetGraphicCtlInfo(chart);
    // Without a chart (no GrClear) the control refuses to be made current.
    GrDefinition* early = GrBegin(chart, 1, 1, qvx::CHART_BAR, 0, 0, nullptr);
    EXPECT_EQ(GrEnd(early, 1), 0);

    ASSERT_EQ(GrClear(chart), 1);
    GrDefinition* hidden = GrBegin(chart, 1, 1, qvx::CHART_BAR, 0, 0, nullptr);
    // Flag 0 ends the definition without handing a picture to the chart server.
    EXPECT_EQ(GrEnd(hidden, 0), 0);
    EXPECT_EQ(qvx::chartserver::picture(st->chartNumber), nullptr);

    GrDefinition* def = GrBegin(chart, 2, 2, qvx::CHART_BAR3D, 8, 0, "Titel");
    // The amounts stand for 1234,5678, -0,50 and 25,00; the last is the distance of point 1.
    tagCY a = cy(12345678), b = cy(-5000), d = cy(250000);
    GrSetPoint(def, 1, 0, &a);
    GrSetPoint(def, 0, 1, &b);
    GrSetDist(def, 1, &d);
    GrSetColor(def, 0, 9);
    GrSetColor(def, 1, 12);
    GrSetColor(def, 2, 14);  // beyond S: not handed to the chart
    GrSetLegend(def, 1, "Vorjahr");
    GrSetYTitle(def, "EUR");
    // GrEnd returns the show flag it was given, not a plain 1.
    EXPECT_EQ(GrEnd(def, 7), 7);
    const qvx::ChartPicture* pic = qvx::chartserver::picture(st->chartNumber);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->kind, qvx::CHART_BAR3D);
    EXPECT_EQ(pic->style, 8);
    EXPECT_EQ(pic->title, "Titel");
    EXPECT_EQ(pic->yTitle, "EUR");
    EXPECT_EQ(pic->colors, (std::vector<LONG>{9, 12}));
    // Series 0 was given no legend and gets an empty string, so the list keeps one entry per
    // series.
    EXPECT_EQ(pic->legends, (std::vector<std::string>{"", "Vorjahr"}));
    EXPECT_DOUBLE_EQ(pic->distances.at(1), 25.0);

    tagCY out{};
    // The order here is point, then series, the reverse of GrSetPoint: the amount set with (1, 0)
    // is read with (0, 1).
    EXPECT_EQ(GrDataGetAmp(0, 1, &out), 1);  // point 0, series 1
    EXPECT_EQ(out.int64, 12345678);
    EXPECT_EQ(GrDataGetAmp(1, 0, &out), 1);
    EXPECT_EQ(out.int64, -5000);
    EXPECT_EQ(GrDataGetAmp(2, 0, &out), 0);

    // GrClear gives an empty chart again.
    EXPECT_EQ(GrClear(chart), 1);
    EXPECT_EQ(qvx::chartserver::picture(st->chartNumber), nullptr);
}

struct CountingView : qvx::ControlView {
    int changes = 0;
    void controlChanged() override { ++changes; }
};

TEST_F(ChartFixture, ValidFlagAndViewNotice)
{
    CountingView view;
    // The control keeps a pointer to a local object, so the view has to be taken off again before
    // the test returns; the chart is destroyed later, in TearDown.
    qvx::ControlFromWindow(chart)->setView(&view);
    int& notices = view.changes;
    GraphicCtlInfo* st = GetGraphicCtlInfo(chart);
    EXPECT_EQ(GrValid(chart, FALSE), 1);
    EXPECT_EQ(st->valid, 0);
    EXPECT_EQ(notices, 1);
    ASSERT_EQ(GrClear(chart), 1);
    GrDefinition* def = GrBegin(chart, 1, 1, qvx::CHART_PIE, 0, 0, nullptr);
    EXPECT_EQ(st->valid, 1);  // GrBegin shows the chart again
    GrEnd(def, 1);
    // GrValid accounts for the first notice; the clearing and drawing calls must add at least two
    // more. The exact number is left open.
    EXPECT_GE(notices, 3);
    qvx::ControlFromWindow(chart)->setView(nullptr);
}

TEST_F(ChartFixture, ClicksReachTheParent)
{
    // Three answers are told apart: 0 for a chart without a click yet, -1 for a window that is no
    // chart, and otherwise the code of the last click.
    EXPECT_EQ(GrGetMouseButton(chart), 0);  // before any click
    EXPECT_EQ(GrGetMouseButton(dialog), -1);
    LONG point = -5, series = -5;
    EXPECT_EQ(GrGetMousePos(chart, &point, &series), 1);
    EXPECT_EQ(point, -1);  // no point reported yet
    drawBars();

    mouse(qvx::wm::LButtonDown, centreOf(1, 0));
    EXPECT_EQ(delivered(), std::vector<WORD>{GRN_POINT_CLICK});
    EXPECT_EQ(GrGetMouseButton(chart), GRN_POINT_CLICK);
    EXPECT_EQ(GrGetMousePos(chart, &point, &series), 1);
    EXPECT_EQ(point, 1);
    EXPECT_EQ(series, 0);

    // Beside the bars the parent receives the same code as for a right click on a point.
    // GrGetMouseButton tells the two apart, and point and series are both -1.
    mouse(qvx::wm::RButtonDown, {1, 1});  // beside the bars
    EXPECT_EQ(delivered(), std::vector<WORD>{GRN_POINT_RCLICK});
    EXPECT_EQ(GrGetMouseButton(chart), GRN_RBUTTON);
    GrGetMousePos(chart, &point, &series);
    EXPECT_EQ(point, -1);
    EXPECT_EQ(series, -1);

    mouse(qvx::wm::RButtonDown, centreOf(0, 0));
    EXPECT_EQ(GrGetMouseButton(chart), GRN_POINT_RCLICK);
}

TEST_F(ChartFixture, MouseMoveFindsThePointAndGivesTheTooltip)
{
    drawBars();
    // Drops whatever drawing has posted, so that the next check sees the mouse move alone.
    delivered();
    mouse(qvx::wm::MouseMove, centreOf(0, 0));
    EXPECT_EQ(delivered(), (std::vector<WORD>{GRN_HOVER_POINT, GRN_POINT_CHANGED}));
    EXPECT_EQ(GrGetMouseButton(chart), 0);  // a move is no click
    EXPECT_EQ(GrTooltipText(chart), "100,00");

    // Neither move may post anything: the first stays on the known point, and the second hits no
    // point, which does not reset the last one.
    mouse(qvx::wm::MouseMove, centreOf(0, 0));  // same point: nothing new
    mouse(qvx::wm::MouseMove, {1, 1});          // beside the bars: the point stays
    EXPECT_TRUE(delivered().empty());

    // A different point triggers both notifications again and changes the tooltip to its amount,
    // 500000 ten-thousandths.
    mouse(qvx::wm::MouseMove, centreOf(1, 0));
    EXPECT_EQ(delivered(), (std::vector<WORD>{GRN_HOVER_POINT, GRN_POINT_CHANGED}));
    EXPECT_EQ(GrTooltipText(chart), "50,00");

    // A real click after the moves is taken as a click.
    mouse(qvx::wm::LButtonDown, centreOf(0, 0));
    EXPECT_EQ(delivered(), std::vector<WORD>{GRN_POINT_CLICK});
}

TEST_F(ChartFixture, ResizeNotifiesAndClipboardKeepsTheChart)
{
    SendMessage(chart, qvx::wm::Size, 0, qvx::wm::makeLong(320, 200));
    EXPECT_EQ(delivered(), std::vector<WORD>{GRN_SIZE});
    // The clipboard call reports success as 0, so any other value means that there was no chart to
    // copy.
    EXPECT_NE(GrClipWrite(chart), 0);  // nothing drawn yet
    EXPECT_EQ(GrGetMetafile(chart), nullptr);
    drawBars();
    EXPECT_EQ(GrClipWrite(chart), 0);
    ASSERT_NE(qvx::chartserver::clipboard(), nullptr);
    // The copy has the size from the last size message, 320 by 200, not the one from SetUp.
    EXPECT_EQ(qvx::chartserver::clipboard()->width, 320);

    qvx::ChartMetafile* meta = GrGetMetafile(chart);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->picture.labels, (std::vector<std::string>{"Jan", "Feb"}));
    EXPECT_EQ(meta->height, 200);
    // The caller owns the metafile and has to release it with this call.
    GrFreeMetafile(meta);

    // The clipboard holds its own copy: clearing the chart does not touch it, and reading it back
    // gives the control a picture again.
    GrClear(chart);
    EXPECT_EQ(GrClipRead(chart), 0);
    EXPECT_NE(qvx::chartserver::picture(GetGraphicCtlInfo(chart)->chartNumber), nullptr);
    EXPECT_EQ(GrPrint(chart), 1);
}

TEST(ChartServer, OpenAndCloseArePairedPerControl)
{
    // Both counters are process-wide, so the checks compare with the values found at the start
    // instead of fixed numbers.
    int before = qvx::chartserver::openCount();
    int controls = GraphicControlCount();
    HWND dialog = CreateWindowHandle(nullptr);
    HWND a = createChart(dialog);
    HWND b = createChart(dialog);
    EXPECT_EQ(qvx::chartserver::openCount(), before + 2);
    EXPECT_EQ(GraphicControlCount(), controls + 2);
    ASSERT_EQ(GrClear(a), 1);
    HWND chartWindow = GetGraphicCtlInfo(a)->chartWindow;
    EXPECT_TRUE(IsWindow(chartWindow));

    // The inner chart window goes with its control, and the server count drops by one for this
    // control alone. Calls with the dead handle return 0 rather than the -1 for a foreign window.
    DestroyWindow(a);
    EXPECT_FALSE(IsWindow(chartWindow));
    EXPECT_EQ(GrGetMouseButton(a), 0);  // gone
    EXPECT_EQ(GrGetMousePos(a, nullptr, nullptr), 0);
    EXPECT_EQ(qvx::chartserver::openCount(), before + 1);
    EXPECT_EQ(GrClear(b), 1);  // the other control still draws

    // Destroying the dialog takes the remaining chart with it, which brings both counters back to
    // their start.
    DestroyWindow(dialog);
    EXPECT_EQ(qvx::chartserver::openCount(), before);
    EXPECT_EQ(GraphicControlCount(), controls);
}

TEST(FreeChart, CallsAndFailures)
{
    int before = qvx::chartserver::openCount();
    EXPECT_EQ(KtrGSStart(nullptr, "x"), 0);
    LONG chart = 0;
    // The calls that follow name no chart; they work on the one started here until KtrGSEnd.
    ASSERT_EQ(KtrGSStart(&chart, "Kundenumsätze"), 1);
    EXPECT_GT(chart, 0);
    EXPECT_EQ(qvx::chartserver::openCount(), before + 1);

    const char* labels[] = {"10000", "10001", "10002"};
    double values[] = {1500.0, 700.5, 90.0};
    EXPECT_EQ(KtrGSLabels(3, nullptr), 0);
    EXPECT_EQ(KtrGSLabels(3, labels), 1);
    EXPECT_EQ(KtrGSSetData(3, 1, nullptr), 0);
    EXPECT_EQ(KtrGSSetData(-1, 1, values), 0);
    EXPECT_EQ(KtrGSSetData(3, 1, values), 1);
    EXPECT_EQ(KtrGSShow(99, 0, 0), 0);  // unknown kind
    EXPECT_EQ(KtrGSWriteJPEG("unused.jpg"), 0);  // nothing drawn yet
    EXPECT_EQ(KtrGSShow(qvx::CHART_BAR3D, 0, 0), 1);

    const qvx::ChartPicture* pic = qvx::chartserver::picture(chart);
    ASSERT_NE(pic, nullptr);
    // With a single series, each of the three points gets its own colour number, counting up from
    // 40.
    EXPECT_EQ(pic->colors, (std::vector<LONG>{40, 41, 42}));
    EXPECT_EQ(pic->title, "Kundenumsätze");
    EXPECT_EQ(pic->backgroundColor(), (qvx::ChartColor{255, 255, 230}));
    EXPECT_EQ(pic->seriesColor(0, 1), (qvx::ChartColor{255, 0, 0}));  // one colour per point

    // Without the drawing services of the view no image can be made, and no
    // file is left behind.
    if (!qvx::chartDrawing().rasterize) {
        std::string path = std::string(std::getenv("KONTORA_TEST_TMP") ? std::getenv("KONTORA_TEST_TMP") : ".") +
                           "/chart_no_raster.jpg";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_EQ(KtrGSWriteJPEG(path.c_str()), 0);
        // Comparing the start of the name also catches a leftover file that has something appended
        // to it.
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
            EXPECT_FALSE(e.path().filename().string().starts_with("chart_no_raster.jpg")) << e.path();
    }

    EXPECT_EQ(KtrGSEnd(chart), 1);
    EXPECT_FALSE(qvx::chartserver::chartExists(chart));
    EXPECT_EQ(qvx::chartserver::openCount(), before);
}

TEST(FreeChart, EndWithoutChartClosesOnlyTheServer)
{
    int before = qvx::chartserver::openCount();
    LONG chart = 0;
    ASSERT_EQ(KtrGSStart(&chart, nullptr), 1);
    // With -1 the server is closed once but the chart stays. The extra open() below gives the
    // second KtrGSEnd a matching open, so the count balances while the chart is removed.
    EXPECT_EQ(KtrGSEnd(-1), 1);
    EXPECT_EQ(qvx::chartserver::openCount(), before);
    EXPECT_TRUE(qvx::chartserver::chartExists(chart));  // left open, as asked
    qvx::chartserver::open();
    EXPECT_EQ(KtrGSEnd(chart), 1);
    EXPECT_FALSE(qvx::chartserver::chartExists(chart));
}

}  // namespace
