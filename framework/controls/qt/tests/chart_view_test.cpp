// Charts drawn by Qt: JPEG files of the free-standing charts and of every
// chart kind at a requested size, read back with libjpeg; the chart widget
// on the offscreen screen (screenshots into KONTORA_TEST_TMP) and its clicks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "controls/jpeg_file.h"
#include "controls/win_messages.h"
#include "qt/chart_view.h"
#include "qt_test_support.h"
#include "testing/qt_app.h"
#include "win/window.h"

namespace {

// Exercises chart output along two routes. JPEG files go from the KtrGS calls or a filled
// ChartPicture through the writer and are decoded again, so that size and colours are judged from
// the file itself. The layout and widget tests work on the scene, where text boxes and hit areas
// can be measured, and on screenshots of a live widget. The start hook below installs the Qt
// drawing that these tests rely on, and its counterpart puts an empty drawing back. Pixel checks
// use tolerances and minimum counts because edges and compression blur exact colours.
const bool kChartViewQt = qvx::testing::OnQtStart([] { qvx::installQtChartDrawing(); },
                                                  [] { qvx::setChartDrawing({}); });

// A decoded picture: rgb holds three bytes per pixel, row after row without padding, so its length
// is width * height * 3.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // No range check: x and y must lie inside the picture. The cast comes before the
    // multiplication so that the offset is computed in size_t. In a picture 640 wide, at(1, 1)
    // points to byte (640 + 1) * 3 = 1923.
    const std::uint8_t* at(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
    // Pixels within `tolerance` of the colour in every channel.
    int count(int r, int g, int b, int tolerance = 40) const
    {
        int n = 0;
        // Testing i + 2 against the size keeps the last read inside the buffer and also ends the
        // loop at once for an empty picture, where size() - 2 would wrap around.
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            n += std::abs(rgb[i] - r) <= tolerance && std::abs(rgb[i + 1] - g) <= tolerance &&
                 std::abs(rgb[i + 2] - b) <= tolerance;
        return n;
    }
};

bool decodeJpeg(const char* path, Decoded* out) { return qvx::readJpegFile(path, out->width, out->height, out->rgb); }

// Runs the free-standing chart calls in their order: start, data, labels, show, write, end. The
// picture is decoded after the chart has ended, so the file has to be complete on its own.
TEST(ChartJpeg, FreeChartIsWrittenAtItsSize)
{
    // Starts at -1 and is filled in by KtrGSStart; KtrGSEnd needs this number to close the same
    // chart.
    LONG chart = -1;
    ASSERT_EQ(KtrGSStart(&chart, "Kundenumsätze"), 1);
    const char* labels[] = {"10000", "10001", "10002", "10003", "10004"};
    double values[] = {12000.5, 9000, 4000, 2500, 800};
    ASSERT_EQ(KtrGSSetData(5, 1, values), 1);
    ASSERT_EQ(KtrGSLabels(5, labels), 1);
    ASSERT_EQ(KtrGSShow(qvx::CHART_BAR3D, 0, 0), 1);
    std::string path = qvx::testing::TestTmpPath("KundenUms.jpg");
    // Removes the result of an earlier run, which could otherwise be decoded in place of a file
    // that was not written.
    std::filesystem::remove(path);
    ASSERT_EQ(KtrGSWriteJPEG(path.c_str()), 1);
    ASSERT_EQ(KtrGSWriteJPEG(path.c_str()), 1);  // a second request overwrites the file
    // The folder does not exist, so the write has to report 0. The chart stays usable after that,
    // as the successful end shows.
    EXPECT_EQ(KtrGSWriteJPEG(qvx::testing::TestTmpPath("missing/folder/KundenUms.jpg").c_str()), 0);
    EXPECT_EQ(KtrGSEnd(chart), 1);

    Decoded image;
    ASSERT_TRUE(decodeJpeg(path.c_str(), &image));
    EXPECT_EQ(image.width, kFreeChartWidth);
    EXPECT_EQ(image.height, kFreeChartHeight);
    // One pixel in from the edge lies outside the plot and shows the plain background. The margin
    // of 8 allows for JPEG loss.
    const std::uint8_t* corner = image.at(1, 1);  // background colour 127
    EXPECT_NEAR(corner[0], 255, 8);
    EXPECT_NEAR(corner[1], 255, 8);
    EXPECT_NEAR(corner[2], 230, 8);
    EXPECT_GT(image.count(0, 0, 255), 200);  // first bar: colour 40, blue
    EXPECT_GT(image.count(255, 0, 0), 100);  // second bar: colour 41, red
    // A temporary file is recognised by the final name followed by a dot, such as
    // "KundenUms.jpg.x". The finished file has no further dot after its name and so does not
    // match.
    const std::string name = std::filesystem::path(path).filename().string() + ".";
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_FALSE(e.path().filename().string().starts_with(name)) << e.path();  // no temporary file left
}

// Reuses one picture for all the kinds and changes its kind alone, so a failure points to the
// drawing of that kind and not to the data.
TEST(ChartJpeg, EveryKindAtTheRequestedSize)
{
    qvx::ChartPicture picture;
    picture.points = 4;
    picture.series = 2;
    // Must hold points * series numbers, here 4 * 2 = 8.
    picture.values = {120, 80, 95, 60, 40, 70, 150, 30};
    picture.labels = {"Jan", "Feb", "Mär", "Apr"};
    picture.legends = {"Umsätze", "Steuersumme"};
    picture.title = "Grafische Auswertung";
    picture.xTitle = "Monat";
    picture.yTitle = "EUR";
    picture.style = qvx::CHART_STYLE_XGRID | qvx::CHART_STYLE_YGRID;
    // The sizes range from square to very wide and flat, so a writer with a fixed size or fixed
    // proportions would be noticed.
    struct Case {
        int kind, width, height;
    } cases[] = {
        {qvx::CHART_PIE, 640, 400},   {qvx::CHART_PIE3D, 300, 300}, {qvx::CHART_BAR, 800, 600},
        {qvx::CHART_BAR3D, 460, 260}, {qvx::CHART_LINE, 1024, 200}, {qvx::CHART_STRIP, 200, 150},
    };
    for (const auto& c : cases) {
        picture.kind = c.kind;
        std::string path = qvx::testing::TestTmpPath("chart_kind_" + std::to_string(c.kind) + ".jpg");
        // The assertion ends the whole test at the first kind that fails, since decoding would
        // have nothing to read.
        ASSERT_TRUE(qvx::writeChartJpeg(picture, c.width, c.height, path)) << c.kind;
        Decoded image;
        ASSERT_TRUE(decodeJpeg(path.c_str(), &image)) << c.kind;
        EXPECT_EQ(image.width, c.width) << c.kind;
        EXPECT_EQ(image.height, c.height) << c.kind;
        EXPECT_GT(image.count(68, 119, 170), 50) << c.kind;  // first series colour is drawn
    }
    // The loop has left the kind at the last case, the strip chart, so it is set again along with
    // the added style bit.
    picture.style |= qvx::CHART_STYLE_DEPTH_ROWS;
    picture.kind = qvx::CHART_BAR3D;
    EXPECT_TRUE(qvx::writeChartJpeg(picture, 400, 300, qvx::testing::TestTmpPath("chart_kind_4_rows.jpg")));
    // A width of zero is refused before a file appears, which the exists check below confirms.
    EXPECT_FALSE(qvx::writeChartJpeg(picture, 0, 300, qvx::testing::TestTmpPath("chart_zero.jpg")));
    // JPEG stores width and height in 16 bits, so 65535 is the largest possible side and 70000
    // cannot be written.
    EXPECT_FALSE(qvx::writeChartJpeg(picture, 70000, 10, qvx::testing::TestTmpPath("chart_huge.jpg")));
    EXPECT_FALSE(std::filesystem::exists(qvx::testing::TestTmpPath("chart_zero.jpg")));
}

// Small pictures keep every text whole: the title in a smaller size, every
// n-th month label, the legend below the plot when it does not fit beside it.
TEST(ChartPicture, SmallPicturesCutNoText)
{
    qvx::ChartPicture picture;
    picture.points = 12;
    picture.series = 3;
    // Gives 12 * 3 = 36 repeatable values from 40 to 129: i = 0 gives 40, i = 1 gives 77, and i =
    // 3 gives 40 + 111 % 90 = 61.
    for (int i = 0; i < 36; ++i) picture.values.push_back(40 + (i * 37) % 90);
    picture.labels = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                      "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    picture.legends = {"Umsatz 2025", "Umsatz 2026", "Planzahlen 2026"};
    picture.title = "Umsätze nach Monaten";
    picture.xTitle = "Monat";
    picture.yTitle = "Tsd. EUR";
    picture.style = qvx::CHART_STYLE_YGRID;
    struct Case {
        int kind, width, height;
    } cases[] = {{qvx::CHART_BAR, 260, 170},
                 {qvx::CHART_LINE, 200, 160},
                 {qvx::CHART_PIE, 220, 170},
                 {qvx::CHART_BAR, 640, 360}};
    for (const auto& c : cases) {
        picture.kind = c.kind;
        // The width is part of the name because the bar chart occurs twice, and its second picture
        // would overwrite the first.
        const std::string name = "chart_small_" + std::to_string(c.kind) + "_" + std::to_string(c.width) + ".png";
        ASSERT_TRUE(
            qvx::renderChart(picture, c.width, c.height).save(QString::fromStdString(qvx::testing::TestTmpPath(name))));
        // The saved picture is there to be looked at; the checks measure this scene, laid out for
        // the same picture and size.
        const qvx::ChartScene scene = qvx::layoutChartForView(picture, c.width, c.height);
        int texts = 0;
        for (const auto& shape : scene.shapes) {
            if (shape.kind != qvx::ChartShapeKind::Text) continue;
            ++texts;
            // The two points are opposite corners of the text's box. Vertical text runs along y,
            // so its length is compared with the height of the box and not with its width.
            const double room = shape.vertical ? shape.points[1].y - shape.points[0].y
                                               : shape.points[1].x - shape.points[0].x;
            EXPECT_LE(qvx::measureChartText(shape.text, shape.fontSize, shape.bold), room)
                << name << ": " << shape.text;
            // A text may fit its box while the box itself sticks out of the picture, so the left
            // and right edges are checked separately.
            EXPECT_GE(shape.points[0].x, 0) << name << ": " << shape.text;
            EXPECT_LE(shape.points[1].x, c.width) << name << ": " << shape.text;
        }
        // Title, legend entries, for axis charts the axis titles and labels.
        EXPECT_GE(texts, c.kind == qvx::CHART_PIE ? 1 + 6 : 1 + 2 + 3 + 3) << name;
    }
}

// The count of pixels of a colour in a widget's screenshot.
int countColour(const QImage& image, QColor colour, int tolerance = 30)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // pixelColor converts from whatever format the screenshot has, so the channels can be
            // compared without knowing its byte order.
            QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                 std::abs(c.blue() - colour.blue()) <= tolerance;
        }
    return n;
}

// Follows one chart from its definition to the screen, then a mouse press back to the parent
// window, and finally the switch from chart to message.
TEST(ChartWidget, ShowsTheChartTheMessageAndTakesClicks)
{
    HWND dialog = CreateWindowHandle(nullptr);
    std::vector<WORD> codes;
    // The handler keeps a reference to codes, so the vector has to outlive the window that uses
    // it.
    SetWindowProc(dialog, [&codes](HWND, UINT msg, WPARAM wParam, LPARAM) {
        // The high word of wParam carries the notification code and the low word is left for the
        // control's id, so the shift by 16 leaves the code alone.
        if (msg == qvx::wm::Command) codes.push_back(static_cast<WORD>(wParam >> 16));
        return LRESULT{0};
    });
    qvx::ControlCreate create;
    create.parent = dialog;
    create.text = "$d";
    create.id = 3003;
    HWND chart = qvx::CreateGraphicControl(create);
    {
        // Lives in an inner block so that the widget is gone before the dialog window is destroyed
        // at the end.
        qvx::ChartWidget widget(chart);
        widget.resize(480, 300);
        widget.show();
        // Lets the pending show and resize events run, so that the control's stored size is that
        // of the widget on screen.
        QApplication::processEvents();
        GraphicCtlInfo* st = GetGraphicCtlInfo(chart);
        EXPECT_EQ(st->width, widget.contentsRect().width());  // the client area inside the sunken edge
        EXPECT_LT(st->width, 480);

        ASSERT_EQ(GrClear(chart), 1);
        GrDefinition* def = GrBegin(chart, 3, 1, qvx::CHART_BAR, qvx::CHART_STYLE_YGRID, 0, "Umsätze");
        // Currency counts in ten-thousandths, so 1500000 stands for 150.00.
        tagCY amounts[] = {{1500000}, {900000}, {400000}};
        const char* months[] = {"Januar", "Februar", "März"};
        for (int p = 0; p < 3; ++p) {
            // Series come before points in this call: series 0 is fixed and p walks over the three
            // points announced to GrBegin.
            GrSetPoint(def, 0, p, &amounts[p]);
            GrSetLabel(def, p, months[p]);
        }
        GrSetColor(def, 0, 12);  // red
        ASSERT_EQ(GrEnd(def, 1), 1);

        QImage shot = widget.grab().toImage();
        ASSERT_TRUE(shot.save(QString::fromStdString(qvx::testing::TestTmpPath("chart_widget.png"))));
        EXPECT_GT(countColour(shot, Qt::red), 2000);

        // A click on the middle bar reaches the parent as a click on point 1.
        const auto* picture = qvx::chartserver::picture(st->chartNumber);
        // Uses the control's own client size, so the hit polygons lie where the widget has drawn
        // the bars.
        auto scene = qvx::layoutChartForView(*picture, st->width, st->height);
        QPointF centre;
        for (const auto& hit : scene.hits)
            if (hit.point == 1)
                for (auto p : hit.polygon) centre += QPointF(p.x, p.y) / hit.polygon.size();
        // The scene starts at the client area, mouse positions at the widget's outer corner; the
        // frame offset lies between them.
        centre += widget.contentsRect().topLeft();
        // Delivers what is already queued before clearing, so the comparison below sees the
        // notifications of this click alone.
        qvx::DispatchPostedMessages();
        codes.clear();
        QMouseEvent press(QEvent::MouseButtonPress, centre, widget.mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        // The notification is posted and not sent directly, so codes stays empty until the queue
        // is dispatched.
        qvx::DispatchPostedMessages();
        EXPECT_EQ(codes, std::vector<WORD>{GRN_POINT_CLICK});
        // Both start at -1, so the expected 1 and 0 must come from the call, and series 0 cannot
        // be mistaken for an untouched variable.
        LONG point = -1, series = -1;
        GrGetMousePos(chart, &point, &series);
        EXPECT_EQ(point, 1);
        EXPECT_EQ(series, 0);

        GrValid(chart, FALSE);
        QImage message = widget.grab().toImage();
        ASSERT_TRUE(message.save(QString::fromStdString(qvx::testing::TestTmpPath("chart_widget_invalid.png"))));
        // No red pixel may remain: the message replaces the bars and is not drawn over them.
        EXPECT_EQ(countColour(message, Qt::red), 0);
        // The wider tolerance of 60 also counts the softened edges of the letters.
        EXPECT_GT(countColour(message, widget.palette().color(QPalette::ButtonText), 60), 100);  // the text
    }
    DestroyWindow(dialog);
}

}  // namespace
