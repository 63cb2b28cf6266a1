// Form objects: snapping, the band lines, record and rectangle in line for
// every kind, hit testing, the text shown and the drawing of lines,
// rectangles and texts.
#include <gtest/gtest.h>

#include "FormDesigner/doc/form_object.h"
#include "forms/recording.h"

namespace designer_test {
namespace {

using namespace qvx::designer;
using namespace qvx::forms;

// One view pixel is one logical unit (a tenth of a millimetre at 100 %).
ViewGeometry Geometry(int zoom = 100, bool snap = false, int grid = 5)
{
    // At 254 dots per inch a millimetre is 10 pixels, so at zoom 100 the pixel values expected
    // below can be read directly as record values. At zoom 200 two pixels make one record unit.
    ViewGeometry g;
    g.zoom = zoom;
    g.dpi = 254;
    g.snap = snap;
    g.xGrid = g.yGrid = grid;
    return g;
}

// The record alone carries the position here. The changed flag is cleared because a set flag makes
// SyncRect take the rectangle as the source and overwrite X, Width and FirstLine with it.
FormElement Placed(Tool tool, int line, int x, int width)
{
    FormElement e = NewElement(tool, 0, 0, 100);
    e.changed = false;
    e.set(open::FirstLine, static_cast<std::uint32_t>(line));
    e.set(open::X, static_cast<std::uint32_t>(x));
    e.set(open::Width, static_cast<std::uint32_t>(width));
    return e;
}

TEST(FormObject, SnapsToTheNearerGridLineAndHalfRoundsDown)
{
    struct Case { int value, grid, snapped; };
    // The grid is given in millimetres and the values in tenths, so grid 5 means steps of 50. 74
    // lies nearer to 50, 76 nearer to 100, and 75, exactly between them, goes down to 50.
    for (const Case c : {Case{74, 5, 50}, Case{76, 5, 100}, Case{75, 5, 50}, Case{0, 5, 0}, Case{123, 1, 120},
                         Case{126, 1, 130}, Case{1234, 10, 1200}})
        EXPECT_EQ(SnapToGrid(c.value, c.grid), c.snapped) << c.value << " grid " << c.grid;
}

TEST(FormObject, LinesFollowTheirLargestFontAndCountEveryPlacedElement)
{
    TextMeasure measure;
    std::vector<FormElement> list{Placed(Tool::Text, 2, 0, 100), Placed(Tool::Rectangle, 4, 0, 100)};
    // Index -1 selects the element's own font. Without it the size set next would not count, since
    // a standard font would decide the height.
    list[0].set(open::TextFontIndex, static_cast<std::uint32_t>(-1));
    list[0].set(open::TextFontSize, 200);  // 20 pt own font: 70 tenths of a millimetre
    list[1].set(open::LineCount, 3);
    const LineTable t = LayoutLines(list, measure, 100);
    EXPECT_EQ(t.height[0], 35);
    EXPECT_EQ(t.height[2], 70);
    EXPECT_EQ(t.top[3], 35 + 35 + 70);
    EXPECT_EQ(t.count, 7);
    EXPECT_EQ(t.lineFromY(0), 0);
    EXPECT_EQ(t.lineFromY(104), 2);
    EXPECT_EQ(t.lineFromY(t.top[150] + 5), 0);  // below every line

    list[1].set(open::Visible, 0);  // an unplaced element counts for nothing
    EXPECT_EQ(LayoutLines(list, measure, 100).count, 3);
    EXPECT_EQ(LayoutLines(list, measure, 200).height[0], 70);
}

// A moved or sized rectangle written into the record, by kind.
TEST(FormObject, MovedRectanglesBecomeRecordValues)
{
    TextMeasure measure;
    const LineTable lines = LayoutLines({}, measure, 100);  // every line 35 high
    struct Case {
        const char* what;
        Tool tool;
        ElementRect moved;
        ViewGeometry g;
        int x, width, line, height;
    };
    const Case cases[] = {
        {"text lands on the line under its middle", Tool::Text, {74, 80, 274, 100}, Geometry(), 74, 200, 2, 1},
        {"text snaps x and width", Tool::Text, {74, 80, 276, 100}, Geometry(100, true), 50, 200, 2, 1},
        {"zoom 200 halves", Tool::Text, {200, 0, 400, 30}, Geometry(200), 100, 100, 0, 1},
        {"rectangle less than a line keeps one", Tool::Rectangle, {10, 36, 90, 40}, Geometry(), 10, 80, 1, 1},
        {"rectangle over three lines", Tool::Rectangle, {10, 35, 90, 139}, Geometry(), 10, 80, 1, 3},
        {"vertical line stays vertical", Tool::VerticalLine, {98, 70, 102, 175}, Geometry(), 100, 0, 2, 3},
        {"horizontal line is one line", Tool::HorizontalLine, {0, 70, 300, 175}, Geometry(), 0, 300, 2, 1},
    };
    for (const Case& c : cases) {
        FormElement e = NewElement(c.tool, 0, 0, 100);
        e.rect = c.moved;
        // The set flag reverses the direction of SyncRect: the rectangle is written into the
        // record, and the flag is cleared so that the next call reads the record again.
        e.changed = true;
        SyncRect(e, lines, c.g);
        EXPECT_FALSE(e.changed);
        EXPECT_EQ(static_cast<int>(e.get(open::X)), c.x) << c.what;
        EXPECT_EQ(static_cast<int>(e.get(open::Width)), c.width) << c.what;
        EXPECT_EQ(static_cast<int>(e.get(open::FirstLine)), c.line) << c.what;
        EXPECT_EQ(static_cast<int>(e.get(open::LineCount)), c.height) << c.what;
    }
}

TEST(FormObject, RectanglesComeFromTheRecordByKind)
{
    TextMeasure measure;
    const LineTable lines = LayoutLines({}, measure, 100);

    FormElement text = Placed(Tool::Text, 2, 100, 300);
    SyncRect(text, lines, Geometry(200));
    EXPECT_EQ(text.rect, (ElementRect{200, 72, 800, 103}));  // line less 2 pixels, zoomed x
    EXPECT_EQ(text.handles, kHandlesLeftRight);

    FormElement vertical = Placed(Tool::VerticalLine, 1, 100, 0);
    vertical.set(open::PenWidth, 4);
    SyncRect(vertical, lines, Geometry());
    // A vertical line has width 0 in its record, so its rectangle gets a margin to be grabbed by:
    // 2 + 4 / 2 = 4 pixels on both sides of x = 100.
    EXPECT_EQ(vertical.rect, (ElementRect{96, 35, 104, 70}));  // 2 + pen/2 each side
    EXPECT_EQ(vertical.handles, kHandlesTopBottom);
    vertical.set(open::LineToNextBlock, 1);
    LineTable longer = lines;
    // The count is set by hand in a copy of the table, so that the end of the band lies far below
    // the one line the element covers itself.
    longer.count = 9;
    SyncRect(vertical, longer, Geometry());
    EXPECT_EQ(vertical.rect.bottom, 9 * 35);  // to the band's last line, whatever its height

    FormElement stamp = NewElement(Tool::Stamp, 10, 10, 100);
    SyncRect(stamp, lines, Geometry());
    // An empty handle mask means the imprint cannot be sized. Its record holds a width of 770 and
    // 6 lines.
    EXPECT_EQ(stamp.handles, 0);
    EXPECT_EQ(stamp.get(open::Width), 770u);
    EXPECT_EQ(stamp.get(open::LineCount), 6u);

    FormElement picture = Placed(Tool::Picture, 0, 123, 500);
    // For a picture this field behaves like a length, not a number of lines: with steps of 50 the
    // 140 goes down to 100, although 150 would be nearer. X snaps to the nearer step, 123 to 100.
    picture.set(open::LineCount, 140);
    FormElement typed = Placed(Tool::Text, 0, 123, 500);
    SyncRect(picture, lines, Geometry(100, true));
    SyncRect(typed, lines, Geometry(100, true));
    EXPECT_EQ(picture.get(open::X), 100u);  // pictures snap at every drawing
    EXPECT_EQ(picture.get(open::LineCount), 100u);
    EXPECT_EQ(typed.get(open::X), 123u);  // texts only when moved

    FormElement stray = Placed(Tool::Text, 170, 0, 100);  // a line past the band reads as line 1
    SyncRect(stray, lines, Geometry());
    EXPECT_EQ(stray.rect.top, 35 + 2);
}

TEST(FormObject, HitTestingAnswersOnlyTheHandlesOfTheMask)
{
    // The answers are 0 to 7 for a handle, 8 for the inside and -1 for a miss. The side handles
    // sit at the middles, y = 115 and x = 150, and reach a few pixels beyond the edge: 203 and 96
    // still hit.
    const ElementRect r{100, 100, 200, 130};
    EXPECT_EQ(HitTest(r, kHandlesLeftRight, 150, 110), 8);
    EXPECT_EQ(HitTest(r, kHandlesLeftRight, 99, 100), -1);      // corner handle not in the mask
    EXPECT_EQ(HitTest(r, kHandlesAll, 99, 99), 0);
    EXPECT_EQ(HitTest(r, kHandlesLeftRight, 203, 115), 5);
    EXPECT_EQ(HitTest(r, kHandlesLeftRight, 96, 115), 7);
    EXPECT_EQ(HitTest(r, kHandlesTopBottom, 150, 133), 6);
    EXPECT_EQ(HitTest(r, 0, 203, 115), -1);                     // the franking imprint only moves
    EXPECT_EQ(HitTest(r, kHandlesAll, 250, 115), -1);
}

TEST(FormObject, TextShownOnTheBand)
{
    FormElement text = NewElement(Tool::Text, 0, 0, 100);
    // The length is passed because the text is stored with its closing zero, and a string built
    // from the literal alone would end before it. DisplayText leaves the zero out.
    text.setExtraBytes(std::string("Abc\0", 4));
    EXPECT_EQ(DisplayText(text), "Abc");
    SetStyleFlag(text, true, kStyleProportional);
    EXPECT_EQ(DisplayText(text), "A b c ");

    FormElement system = NewElement(Tool::Text, 0, 0, 100);
    system.set(open::Kind, kSystemField);
    system.set(open::FieldId, 13);
    // Field 13 shows a condition instead of a name: the sign comes from ConditionSense, 0 for
    // minus and 1 for plus, and the number from ConditionLines.
    system.record[rec::ConditionLines] = 3;
    EXPECT_EQ(DisplayText(system), "@-3");
    system.record[rec::ConditionSense] = 1;
    EXPECT_EQ(DisplayText(system), "@+3");
    system.set(open::FieldId, 0);
    EXPECT_EQ(DisplayText(system), "Seitennummer");
    // A text of its own in the extra bytes goes before the built-in name of the system field.
    system.setExtraBytes(std::string("Blatt\0", 6));
    EXPECT_EQ(DisplayText(system), "Blatt");

    // An own font takes bold into its font record, not the style flags.
    text.set(open::TextFontIndex, static_cast<std::uint32_t>(-1));
    SetStyleFlag(text, true, kStyleBold);
    // The weight is a 32-bit number at offset 16 of a LOGFONT. Its lowest byte comes first, so 700
    // (0x2BC) leaves 0xBC here.
    EXPECT_EQ(text.record[open::TextLogFont + 16], 700 & 0xFF);
    EXPECT_EQ(text.get(open::TextFontStyle), kStyleProportional);
}

// The element is taken by value, so nothing that drawing does to it reaches the caller, and a test
// can draw the same element again with other settings. The line table must be laid out at the same
// zoom.
std::vector<RecordedItem> Drawn(FormElement e, int zoom, const LineTable& lines, DrawSettings settings = {})
{
    RecordingPainter painter;
    painter.beginPage(0);
    DrawElement(painter, e, lines, Geometry(zoom), TextMeasure(), settings);
    painter.endPage();
    return painter.pages.empty() ? std::vector<RecordedItem>{} : painter.pages.front().items;
}

TEST(FormObject, LineStylesPlaceTheirStrokes)
{
    TextMeasure measure;
    const LineTable lines = LayoutLines({}, measure, 100);
    FormElement line = Placed(Tool::HorizontalLine, 2, 0, 300);
    line.set(open::LineStyle, 4);
    const auto two = Drawn(line, 100, lines);
    ASSERT_EQ(two.size(), 2u);
    // Row 2 starts at 70 and is 35 high, so the middle is 70 + 17 = 87. The lower stroke at 92 is
    // drawn first, then the upper one at 82.
    const int middle = 70 + 35 / 2;
    EXPECT_EQ(two[0].y1, middle + 5);  // 0.5 mm each side of the middle
    EXPECT_EQ(two[1].y1, middle - 5);
    const LineTable zoomed = LayoutLines({}, measure, 200);
    const auto wide = Drawn(line, 200, zoomed);
    ASSERT_EQ(wide.size(), 2u);
    // The distance between the strokes follows the zoom: 10 pixels at zoom 100 become 20 at 200.
    EXPECT_EQ(wide[0].y1 - wide[1].y1, 20);

    line.set(open::LineStyle, 8);
    EXPECT_EQ(Drawn(line, 100, lines).at(0).y1, 105);  // bottom edge of the row
    line.set(open::LineStyle, 6);
    EXPECT_EQ(Drawn(line, 100, lines).at(0).y1, 70);   // top edge
    line.set(open::LineStyle, 12);
    EXPECT_TRUE(Drawn(line, 100, lines).empty());
}

TEST(FormObject, RectanglesAndTextsDrawWithTheirColours)
{
    TextMeasure measure;
    const LineTable lines = LayoutLines({}, measure, 100);
    FormElement frame = Placed(Tool::Rectangle, 0, 0, 300);
    frame.set(open::LineCount, 2);
    frame.set(rec::FrameFill, 12);
    frame.set(rec::FrameFillColor, rgb(1, 2, 3));
    auto items = Drawn(frame, 100, lines);
    ASSERT_EQ(items.size(), 1u);
    // The fill number decides the colour. The record's own fill colour is set to something
    // different to show that it is not used for this fill.
    EXPECT_EQ(items[0].brush.color, rgb(0, 255, 255));
    EXPECT_TRUE(items[0].hasPen);
    EXPECT_EQ(items[0].y2, 70);
    frame.set(open::PenStyle, 5);
    frame.set(rec::FrameFill, 0);
    EXPECT_FALSE(Drawn(frame, 100, lines).at(0).hasPen);  // a filled area without frame

    FormElement text = Placed(Tool::Text, 1, 100, 300);
    text.setExtraBytes(std::string("-5\0", 3));
    text.set(open::TextColor, rgb(0, 0, 200));
    EXPECT_EQ(Drawn(text, 100, lines).at(0).color, 0u);  // the record's colour is not shown
    // The low bits hold the alignment, here 2 for right, next to the flag that turns the text of a
    // negative value red.
    text.set(open::TextFlags, kFlagNegativeRed | 2);
    items = Drawn(text, 100, lines);
    EXPECT_EQ(items.at(0).color, rgb(255, 0, 0));
    EXPECT_LE(items.at(0).x1, 400);  // right-aligned against the right edge
    EXPECT_EQ(items.at(0).y1, 35 + 28);  // baseline of line 1
    DrawSettings background;
    background.textBackground = true;
    EXPECT_EQ(Drawn(text, 100, lines, background).size(), 2u);  // with its background mark
    text.setExtraBytes(std::string("Seitennummer Seitennummer\0", 26));  // wider than its rectangle
    const RecordedItem clipped = Drawn(text, 100, lines).at(0);
    EXPECT_GE(clipped.x1, 100);
    // The text has 25 characters, and leading ones are dropped until the rest fits between 100 and
    // 400.
    EXPECT_LT(clipped.text.size(), 25u);
    EXPECT_TRUE(clipped.text.ends_with("nummer"));  // right-aligned: its end stays
}

TEST(FormObject, AMemoFieldShowsInTheFirstStandardFont)
{
    FormElement memo = NewElement(Tool::Text, 0, 0, 100);
    memo.set(open::Kind, kDataField);
    memo.set(rec::DisplayKind, static_cast<std::uint32_t>(kMemoDisplayKind));
    // A data field has its own font index and style, separate from those of a text. For a memo
    // both are passed over, hence normal weight and no italics; with display kind 0 the bold style
    // counts again.
    memo.set(open::DataFontIndex, 3);
    memo.set(open::DataFontStyle, kStyleBold | kStyleItalic);
    TextMeasure measure;
    const qvx::LogFont font = ElementFont(memo, measure, 100);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.italic, 0);
    memo.set(rec::DisplayKind, 0);
    EXPECT_EQ(ElementFont(memo, measure, 100).weight, 700);
}

}  // namespace
}  // namespace designer_test
