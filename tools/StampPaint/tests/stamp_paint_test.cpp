/*
 * Checks the code's texts, the address splitting and the drawn imprint without a real output
 * device. sampleCode builds a code with known fields, hexText turns it into the painter's input,
 * and a RecordingPainter collects what Draw emits between beginPage and endPage. The tests then
 * look texts up by content and compare their pixel positions, while decodeSymbol repaints the
 * recorded rectangles and lets libdmtx read them back. That closes the circle from the bytes
 * through the drawing to the bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StampPaint/matrix_code.h"
#include "StampPaint/stamp_painter.h"
#include "StampPaint/tests/dmtx_decode.h"
#include "forms/recording.h"

namespace qvx::stamp {
namespace {

using forms::RecordedItem;
using forms::RecordingPainter;

// A franking code of the fields the imprint prints; the other bytes run
// through every value so that the symbol carries binary data.
std::vector<std::uint8_t> sampleCode(int cents, int dateWord)
{
    std::vector<std::uint8_t> code(kCodeBytes);
    // As 37 is odd, the 57 values all differ modulo 256: 200, 237, 18 and so on. A swapped or
    // shifted byte therefore shows up in the comparison.
    for (int i = 0; i < kCodeBytes; ++i) code[i] = static_cast<std::uint8_t>(i * 37 + 200);
    const std::uint8_t id[] = {0x0A, 0x1B, 0x2C, 0x3D, 0xFE};
    std::copy(std::begin(id), std::end(id), code.begin() + 5);
    code[10] = 0x01, code[11] = 0x00, code[12] = 0x02;  // serial 65538
    // High byte first, as the helper reads it: 1250 cents become 04 E2.
    code[40] = static_cast<std::uint8_t>(cents >> 8), code[41] = static_cast<std::uint8_t>(cents);
    code[42] = static_cast<std::uint8_t>(dateWord >> 8), code[43] = static_cast<std::uint8_t>(dateWord);
    return code;
}

std::string hexText(const std::vector<std::uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : bytes) out += {digits[b >> 4], digits[b & 15]};
    return out;
}

// The dark rectangles of a page inside an area painted into a grey image
// with a white margin, read back by libdmtx; empty when nothing decodes.
std::vector<std::uint8_t> decodeSymbol(const forms::RecordedPage& page, int left, int top, int right, int bottom)
{
    // A DataMatrix reader needs a light border around the symbol to find it.
    const int margin = 40;
    const int w = right - left + 2 * margin, h = bottom - top + 2 * margin;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h, 255);
    for (const RecordedItem& item : page.items) {
        if (item.type != RecordedItem::Rect || item.brush.color != 0) continue;
        // Rectangles reaching beyond the area are skipped, which also keeps the writes below
        // inside the pixel buffer.
        if (item.x1 < left || item.y1 < top || item.x2 > right || item.y2 > bottom) continue;
        // Right and bottom edges are exclusive, so rectangles that share an edge neither overlap
        // nor leave a gap.
        for (int y = item.y1; y < item.y2; ++y)
            for (int x = item.x1; x < item.x2; ++x)
                pixels[static_cast<std::size_t>(y - top + margin) * w + (x - left + margin)] = 0;
    }
    return testing::DecodeDataMatrix(pixels, w, h);
}

// Finds the first text that matches exactly, or null; callers assert on the pointer before they
// use it.
const RecordedItem* textItem(const forms::RecordedPage& page, const std::string& text)
{
    for (const RecordedItem* t : page.texts())
        if (t->text == text) return t;
    return nullptr;
}

}  // namespace

TEST(MatrixCode, PrintableTextsOfTheCode)
{
    // dateWord holds the day of the year times 100 plus the year. 6004 is day 60 of 2004, which is
    // 29 February only because that year is a leap year; 65535 is the largest price two bytes can
    // hold.
    struct Case {
        int cents, dateWord;
        const char *price, *date;
    } cases[] = {
        {55, 3202, "0,55 EUR", "01.02.02"},      // day 32 of 2002
        {1250, 6004, "12,50 EUR", "29.02.04"},   // leap year
        {0, 36526, "0,00 EUR", "31.12.26"},      // day 365 of 2026
        {65535, 101, "655,35 EUR", "01.01.01"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = sampleCode(c.cents, c.dateWord);
        // The helper copies the bytes while it is constructed, so the temporary strings here and
        // in the next line may end with their statements.
        BSMatrixCodeHelper fromHex(hexText(bytes), BSMatrixCodeHelper::HexText);
        BSMatrixCodeHelper fromBytes(std::string(bytes.begin(), bytes.end()), BSMatrixCodeHelper::Binary);
        for (const BSMatrixCodeHelper* code : {&fromHex, &fromBytes}) {
            EXPECT_EQ(code->PrintablePrice(), c.price) << c.cents;
            EXPECT_EQ(code->PrintableDate(), c.date) << c.dateWord;
            EXPECT_EQ(code->PrintableID(), "0A1B2C3DFE");
            EXPECT_EQ(code->PrintableStampSerial(), "65538");
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), code->BinaryMatrixCode().begin()));
        }
    }
    BSMatrixCodeHelper none("", BSMatrixCodeHelper::HexText);
    // Joined into one string, the four texts are empty only if each of them is.
    EXPECT_EQ(none.PrintablePrice() + none.PrintableDate() + none.PrintableID() + none.PrintableStampSerial(), "");
    // Text that stops being hexadecimal leaves the rest zero.
    BSMatrixCodeHelper cut("FFx1FF", BSMatrixCodeHelper::HexText);
    EXPECT_EQ(cut.BinaryMatrixCode()[0], 0xFF);
    EXPECT_EQ(cut.BinaryMatrixCode()[1], 0);
    // The third pair, FF, would be valid by itself, but reading has already ended at x1.
    EXPECT_EQ(cut.BinaryMatrixCode()[2], 0);
}

TEST(StampPainter, AddressLinesBreakAtEveryLineEnd)
{
    using Lines = std::vector<std::string>;
    // Two different break characters in a row count as one break, in either order.
    EXPECT_EQ(BSStampPainter::AddressLines("Anna\r\nHauptstr. 1\n\r12345 Ort"), (Lines{"Anna", "Hauptstr. 1", "12345 Ort"}));
    EXPECT_EQ(BSStampPainter::AddressLines("A\n\nB"), (Lines{"A", "", "B"}));
    // Two equal characters are two breaks, hence the empty line in the middle; the final CR adds
    // the empty line at the end.
    EXPECT_EQ(BSStampPainter::AddressLines("A\r\rB\r"), (Lines{"A", "", "B", ""}));
    EXPECT_TRUE(BSStampPainter::AddressLines("").empty());
}

// The imprint of a code at an origin of the page: value and date end at
// 74.2 mm, the imprint number starts at 42.8 mm, and the symbol in the
// corner reads back as the 57 bytes.
TEST(StampPainter, ImprintOfACodeReadsBack)
{
    const std::vector<std::uint8_t> code = sampleCode(55, 3202);
    RecordingPainter rec;
    rec.beginPage(0);
    // An origin away from zero, different in x and y, exposes a forgotten or swapped offset.
    const int ox = 300, oy = 500;
    ImprintTarget target(rec, ox, oy);
    BSStampPainter painter;
    LogFont font;
    font.setFace("Arial");
    font.height = -353;
    // Passing the target has the line height measured at its resolution; GetAddressHeight below
    // relies on the same stored value.
    painter.SetAddressFont(font, &target);
    painter.SetAddress("Müller GmbH\nHauptstraße 1\n50667 Köln");
    painter.SetProductInfo("Standardbrief");
    painter.Draw(target, hexText(code).c_str(), kCodeBytes);
    rec.endPage();
    const forms::RecordedPage& page = rec.pages.at(0);

    // Repeats the unit conversion for 300 dpi independently of the code under test: 630 units are
    // 74 pixels. The origin is added outside, as ImprintTarget does.
    auto px = [](int units) { return static_cast<int>(units * 300 / 2540.0 + 0.5); };
    const RecordedItem* value = textItem(page, "0,55 EUR");
    ASSERT_NE(value, nullptr);
    // The recorded x1 is the left end of the text, so its width is added to get the right edge
    // that the layout fixes.
    EXPECT_EQ(value->x1 + rec.textWidth(value->font, value->text), ox + px(7420));
    EXPECT_EQ(value->y1, oy + px(630));
    EXPECT_FALSE(value->font.strikeOut);
    const RecordedItem* date = textItem(page, "01.02.02");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->x1 + rec.textWidth(date->font, date->text), ox + px(7420));
    EXPECT_EQ(date->y1, oy + px(1450));
    const RecordedItem* id = textItem(page, "0A1B2C3DFE");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->x1, ox + px(4280));
    EXPECT_EQ(textItem(page, " MUSTER "), nullptr);

    // Address lines from 19 mm down, one line height apart; the product
    // beside the first line, ending at the value's right edge.
    const RecordedItem* first = textItem(page, "Müller GmbH");
    const RecordedItem* last = textItem(page, "50667 Köln");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->x1, ox);
    // The recorded y1 is the baseline; taking off the ascent gives the top of the line, from which
    // the address is laid out.
    EXPECT_EQ(first->y1 - rec.metrics(first->font).ascent, oy + px(1900));
    // The third line starts two line heights below the first.
    EXPECT_EQ(last->y1 - rec.metrics(last->font).ascent, oy + px(1900 + painter.GetAddressHeight(2)));
    const RecordedItem* product = textItem(page, "Standardbrief");
    ASSERT_NE(product, nullptr);
    EXPECT_TRUE(product->font.italic);
    EXPECT_EQ(product->x1 + rec.textWidth(product->font, product->text), ox + px(7420));

    // 57 bytes make a 32 x 32 symbol of 0.5 mm modules: 16 mm.
    const MatrixSymbol symbol = EncodeDataMatrix(code.data(), kCodeBytes);
    EXPECT_EQ(symbol.rows, 32);
    // The solid edges are the left column and the bottom row. If the row order were not turned
    // round after libdmtx, the solid row would be at the top and this would fail.
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(symbol.at(i, 0) && symbol.at(31, i)) << i;  // the finder's L
    // At 300 dpi the symbol is 189 pixels wide for 32 modules, so modules are 5 or 6 pixels wide;
    // decoding shows that this uneven rounding does no harm.
    EXPECT_EQ(decodeSymbol(page, ox, oy, ox + px(1600), oy + px(1600)), code);
}

TEST(StampPainter, SpecimenShowsTheStoredTextsStruckThrough)
{
    RecordingPainter rec;
    rec.beginPage(0);
    ImprintTarget target(rec, 0, 0, 7500, 2000);
    BSStampPainter painter;
    painter.SetDate("17.12.26");
    // Set on purpose without SetAddressFont, so that the checks below can show that both texts
    // stay away.
    painter.SetAddress("Anna");
    painter.SetProductInfo("Standardbrief");
    painter.Draw(target, nullptr, 0);
    rec.endPage();
    const forms::RecordedPage& page = rec.pages.at(0);
    ASSERT_NE(textItem(page, " MUSTER "), nullptr);
    const RecordedItem* value = textItem(page, "0,00 EUR");
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->font.strikeOut);
    EXPECT_NE(textItem(page, "17.12.26"), nullptr);
    EXPECT_NE(textItem(page, "1111111111"), nullptr);
    // Without an address font neither address nor product information.
    EXPECT_EQ(textItem(page, "Anna"), nullptr);
    EXPECT_EQ(textItem(page, "Standardbrief"), nullptr);

    // Changes the stored text only; the page recorded above is already closed.
    painter.SetPrice(0.55f);
    EXPECT_EQ(painter.price(), "0,55 EUR");
    // Init also discards the date set at the start of the test.
    painter.Init(nullptr);
    EXPECT_EQ(painter.price(), "0,00 EUR");
    EXPECT_EQ(painter.date(), "01.01.01");
}

// The activated style hatches the whole imprint, unless it is suppressed.
TEST(StampPainter, ActivatedStyleHatchesTheImprint)
{
    // Both cases request the style, so only the suppression decides the outcome.
    for (bool suppressed : {true, false}) {
        RecordingPainter rec;
        rec.beginPage(0);
        ImprintTarget target(rec, 0, 0, 7500, 2540);
        BSStampPainter painter;
        painter.DrawActivatedStyle(true);
        painter.DisableActivatedStyle(suppressed);
        painter.Draw(target, nullptr, 0);
        rec.endPage();
        const auto& items = rec.pages.at(0).items;
        const bool hatched = std::any_of(items.begin(), items.end(), [](const RecordedItem& i) {
            // The target's far corner at 300 dpi: 7500 units round to 886 pixels, and 2540 units
            // are exactly 300. The size tells the hatching apart from other rectangles on the
            // page.
            return i.type == RecordedItem::Rect && i.brush.style == 2 && i.x2 == 886 && i.y2 == 300;
        });
        EXPECT_EQ(hatched, !suppressed);
    }
}

}  // namespace qvx::stamp
