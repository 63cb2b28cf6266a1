/*
 * Feeds definition strings to grids and headers and checks the columns, rows, titles, sizes and
 * flags that come out, and how widths and heights follow the window. Most grid tests build a
 * TableGrid straight from create() and compare whole vectors from titles(), sizes() and flags(),
 * so a wrong count fails as well as a wrong value. The test of neighbouring grids works with real
 * windows under a dialog, since it needs two of them side by side and a message. The header tests
 * read the items and bitmap blocks of a HeaderControl.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/grid.h"
#include "controls/grid_api.h"
#include "win/module.h"
#include "win/window.h"

using namespace qvx;

namespace {

// Base units 7 x 13: a width n is n pixels, a height n is n pixels.
GridCreate create(const char* text, DWORD style = 0, int width = 400, int height = 300)
{
    GridCreate c;
    c.style = style | WS_VISIBLE;
    c.text = text;
    c.width = width;
    c.height = height;
    c.baseX = 7;
    c.baseY = 13;
    return c;
}

// A line without a title reads "-", which keeps it apart from a line whose title is empty. A
// definition under test should therefore not use "-" as a title.
std::vector<std::string> titles(const GridLines& lines)
{
    std::vector<std::string> out;
    for (int i = 0; i < lines.count(); ++i) out.push_back(lines.at(i).title.value_or("-"));
    return out;
}

std::vector<int> sizes(const GridLines& lines)
{
    std::vector<int> out;
    for (int i = 0; i < lines.count(); ++i) out.push_back(lines.at(i).size);
    return out;
}

std::vector<int> flags(const GridLines& lines)
{
    std::vector<int> out;
    for (int i = 0; i < lines.count(); ++i) out.push_back(lines.at(i).flags);
    return out;
}

}  // namespace

TEST(GridDefinition, DefinitionStringsGiveTablesTitlesAndSizes)
{
    struct Case {
        const char* text;
        int cols, rows, rowTitleWidth, titleHeight;
        bool transposed;
        int headerItems;  // -1: no header
        std::vector<std::string> colTitles, rowTitles;
    };
    // Without a $T height, the cases with titled columns get a title height of 19 and the untitled
    // ones 0. The letters and numbers that $S3$Z3 gives as titles bring neither a header nor a
    // title height.
    const Case cases[] = {
        {"$C1$H['Abgrenzungskonto'|'Verlust aus Anl.Abgang'|'Gewinn aus Anl.Abgang'|'Konto außergew. Aufw.']$T[180]$W[80]",
         1, 4, 180, 0, true, -1, {"-"},
         {"Abgrenzungskonto", "Verlust aus Anl.Abgang", "Gewinn aus Anl.Abgang", "Konto außergew. Aufw."}},
        {"$R1$W[*100'von'|*100'bis']$H['Periode']$T[110]", 2, 1, 110, 19, false, 2, {"von", "bis"}, {"Periode"}},
        {"$R1$W[-80'Betrag';40]$T[;20]", 2, 1, 0, 20, false, 1, {"Betrag", "-"}, {"-"}},
        {"$T[90;]", 0, 0, 90, 0, false, -1, {}, {}},
        {"$S3$Z3", 3, 3, 0, 0, false, -1, {"A", "B", "C"}, {"0", "1", "2"}},
        // An unknown code stops the reading; what came before stays.
        {"$C2$W[50|60]$F$R5", 2, 0, 0, 0, false, -1, {"-", "-"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TableGrid g(create(c.text));
        EXPECT_EQ(g.columnCount(), c.cols);
        EXPECT_EQ(g.fixedRowCount(), c.rows);
        EXPECT_EQ(g.rowTitleWidth(), c.rowTitleWidth);
        EXPECT_EQ(g.titleHeight(), c.titleHeight);
        EXPECT_EQ((g.flags() & TBL_TRANSPOSED) != 0, c.transposed);
        // A missing header is mapped to -1, so it cannot be mistaken for a header with 0 items.
        EXPECT_EQ(g.header() ? g.header()->itemCount() : -1, c.headerItems);
        EXPECT_EQ(titles(g.columns()), c.colTitles);
        EXPECT_EQ(titles(g.rows()), c.rowTitles);
    }
}

TEST(GridDefinition, FlagsAndSizesOfTheItems)
{
    TableGrid periods(create("$R1$W[*100'von'|*100'bis']$H['Periode']$T[110]"));
    EXPECT_EQ(sizes(periods.columns()), (std::vector<int>{100, 100}));
    EXPECT_EQ(flags(periods.columns()), (std::vector<int>{TLF_CENTER | TLF_SEPARATOR, TLF_CENTER | TLF_SEPARATOR}));
    // One fixed row: title height plus the row, at the creation.
    EXPECT_EQ(periods.windowRect().height(), 19 + 20);
    // The size comes from the content and not from the 400 x 300 that create() asks for: 110 for
    // the row title plus two columns of 100.
    EXPECT_EQ(periods.windowRect().width(), 110 + 200);

    // The ';' puts both columns under one header item, 80 + 40 = 120 wide, and the first column
    // carries no separator.
    TableGrid amount(create("$R1$W[-80'Betrag';40]$T[;20]"));
    EXPECT_EQ(flags(amount.columns()), (std::vector<int>{TLF_RIGHT, TLF_SEPARATOR}));
    ASSERT_TRUE(amount.header());
    EXPECT_EQ(amount.header()->item(0).width, 120);
    EXPECT_EQ(amount.header()->item(0).data, 0);

    // Base units scale: 6 x 16 make a width n n*6/7 and a height n n*16/13.
    GridCreate scaled = create("$R2$W[70|35]$T[14;26]");
    // Both bases must be set before the grid is built from the struct. The width 70 becomes 70 * 6
    // / 7 = 60 and the title height 26 becomes 26 * 16 / 13 = 32.
    scaled.baseX = 6;
    scaled.baseY = 16;
    TableGrid s(scaled);
    EXPECT_EQ(sizes(s.columns()), (std::vector<int>{60, 30}));
    EXPECT_EQ(s.rowTitleWidth(), 12);
    EXPECT_EQ(s.titleHeight(), 32);
    // Integer division drops the remainder: 320 / 13 gives 24.
    EXPECT_EQ(s.defaultRowHeight(), 20 * 16 / 13);
    EXPECT_EQ(s.defaultColumnWidth(), 40 * 6 / 6);
}

TEST(GridDefinition, FourteenColumnsInTwoLinesWithAStretchColumn)
{
    // '#' in place of '|' marks the column before it as the stretch column, and '/' ends the first
    // line after eight columns. The five bars that follow separate six empty columns, which makes
    // 14. A column without a width takes that of the column before it: 90 for the fifth, 35 for
    // the last six.
    const char* text = "$W[80'Wertstellung'|200'OP-Ref.Nr./Verw.Zweck'#80'Konto'|90'Zahlung (-)'|'Einzahlung (+)'|"
                       "55'Währung'|18'Z'|35'!'/|||||]";
    TableGrid g(create(text));
    ASSERT_EQ(g.columnCount(), 14);
    EXPECT_EQ(sizes(g.columns()), (std::vector<int>{80, 200, 80, 90, 90, 55, 18, 35, 35, 35, 35, 35, 35, 35}));
    EXPECT_EQ(*g.columns().at(4).title, "Einzahlung (+)");
    EXPECT_EQ(g.columns().at(1).flags, TLF_SEPARATOR | TLF_STRETCH);
    EXPECT_EQ(g.columns().at(7).flags, TLF_SEPARATOR | TLF_BREAK);
    for (int c = 8; c < 14; ++c) {
        EXPECT_FALSE(g.columns().at(c).title) << c;
        EXPECT_EQ(g.columns().at(c).flags, TLF_SEPARATOR) << c;
    }
    // The window is as wide as the first line.
    EXPECT_EQ(g.windowRect().width(), 80 + 200 + 80 + 90 + 90 + 55 + 18 + 35);

    // A wider window: the stretch column takes up the difference.
    g.initOnRecord({0, 14, 0});
    // The first line is 648 wide, so the window grows to 748 and the whole 100 goes to the stretch
    // column, from 200 to 300.
    g.setWindowSize(g.windowRect().width() + 100, 200);
    EXPECT_EQ(g.columns().at(1).size, 300);
    EXPECT_EQ(g.columns().at(0).size, 80);
}

TEST(GridDefinition, WithAScrollBarTheLastShownColumnTakesUpTheWidth)
{
    TableGrid g(create("$W[50'a'|60'b'|40'c']", WS_VSCROLL));
    g.initOnRecord({0, 3, 0});
    // The dialog engine hides a column by width 0; a wider window leaves it hidden.
    const LONG hidden = 0;
    const int state = 0;
    g.setItemInfo(2, &hidden, &state, nullptr, nullptr, nullptr, nullptr);
    // Of the 226 pixels, 16 are left for the scroll bar. The first column keeps 50 of the
    // remaining 210, and the second grows from 60 to 160 because the third is hidden.
    g.setWindowSize(50 + 60 + 100 + 16, 200);
    EXPECT_EQ(sizes(g.columns()), (std::vector<int>{50, 160, 0}));
}

TEST(GridDefinition, WithoutIntegralHeightNoPartialRowIsShown)
{
    // The title and four rows take 19 + 80 = 99 of the 105 pixels; a fifth row would need 119, so
    // the window shrinks to 99. With the style below it keeps its 105.
    TableGrid whole(create("$C1$W[50'x']", 0, 100, 105));
    EXPECT_EQ(whole.windowRect().height(), 19 + 4 * 20);
    TableGrid free(create("$C1$W[50'x']", TBS_NOINTEGRALHEIGHT, 100, 105));
    EXPECT_EQ(free.windowRect().height(), 105);
}

TEST(GridDefinition, NeighbouringGridsJoinWhenLessThanThreePixelsApart)
{
    // The two gaps lie on either side of the limit. A fresh dialog for each keeps the widening of
    // the first round out of the second.
    for (int gap : {2, 3}) {
        HWND dialog = CreateWindowHandle(nullptr);
        HWND left = TableCreate(dialog, nullptr, 1, 0, "$R2$W[50|50]", 0, 0, 0, 0);
        ASSERT_TRUE(left);
        // The rectangle and the column width are copied before TBM_ALIGN, because the message
        // changes both and the checks compare against the old values.
        const GridRect r = TableFromWindow(left)->windowRect();
        const int before = TableFromWindow(left)->columns().at(1).size;
        HWND right = TableCreate(dialog, nullptr, 2, 0, "$R2$W[40]", r.right + gap, 0, 0, 0);
        ASSERT_TRUE(right);
        SendMessage(left, TBM_ALIGN, 0, 0);
        // With a gap of 2 the last column and the window both grow by 2, so the left grid reaches
        // the right one; with 3 nothing moves.
        EXPECT_EQ(TableFromWindow(left)->columns().at(1).size, gap < 3 ? before + gap : before) << gap;
        EXPECT_EQ(TableFromWindow(left)->windowRect().width(), r.width() + (gap < 3 ? gap : 0)) << gap;
        DestroyWindow(dialog);
    }
}

TEST(GridHeader, DefinitionListWidthsAlignmentAndMeasuredWidth)
{
    // The measuring function counts 5 pixels per byte, which makes the width of the '~' item
    // predictable without a font.
    HeaderControl h(nullptr, "$W[80'Konto'|*60'Betrag'|~'Währung']", [](std::string_view t) {
        return static_cast<int>(t.size()) * 5;
    });
    ASSERT_EQ(h.itemCount(), 3);
    EXPECT_EQ(h.item(0).width, 80);
    EXPECT_EQ(h.item(0).format, HDF_LEFT_ALIGN | HDF_STRING_ITEM);
    EXPECT_EQ(h.item(1).width, 60);
    // The mask leaves just the alignment bits, since the format also holds bits such as
    // HDF_STRING_ITEM.
    EXPECT_EQ(h.item(1).format & 0x3, HDF_CENTER_ALIGN);
    // "Währung" is 8 bytes in UTF-8: measured 40, plus 12.
    EXPECT_EQ(h.item(2).width, 52);
    EXPECT_EQ(h.item(2).format & 0x3, HDF_CENTER_ALIGN);
    EXPECT_EQ(h.item(2).text, "Währung");
    // A second text adds its items at the front, up to 100 blocks.
    h.define("$T[x]$W[-30'Neu']");
    ASSERT_EQ(h.itemCount(), 4);
    EXPECT_EQ(h.item(0).text, "Neu");
    EXPECT_EQ(h.item(0).format & 0x3, HDF_RIGHT_ALIGN);
    std::string many = "$W[";
    for (int i = 0; i < 120; ++i) many += "10'x'|";
    h.define((many + "]").c_str());
    EXPECT_EQ(static_cast<int>(h.blocks().size()), HEADER_MAX_BLOCKS);
}

TEST(GridHeader, BitmapsFromTheCreatingInstanceOrTheLibrary)
{
    // A 16-colour bitmap of width 24: its colour 13 becomes the item colour.
    std::vector<std::uint8_t> dib(40 + 16 * 4 + 24, 0);
    // These are the header size, width, height, planes and bits per pixel of a BITMAPINFOHEADER.
    // The values are small enough for the low byte of each little-endian field.
    dib[0] = 40;
    dib[4] = 24;
    dib[8] = 4;
    dib[12] = 1;
    dib[14] = 4;
    HINSTANCE module = ModuleRegister("GridHeaderTest");
    ModuleAddResource(module, 2, 301, dib);
    HeaderControl h(module, "$W[I301'x'|I302'y']");
    ASSERT_EQ(h.blocks().size(), 2u);
    EXPECT_EQ(h.blocks()[0].bitmapWidth, 24 + 12);
    // The palette starts after the 40-byte header with four bytes per colour, blue first and red
    // third, so colour 13 is at offset 92. It was filled with zeros, so these values show that the
    // entry was replaced.
    EXPECT_EQ(h.blocks()[0].bitmap[40 + 13 * 4], 0xFF);      // blue
    EXPECT_EQ(h.blocks()[0].bitmap[40 + 13 * 4 + 2], 0x80);  // red
    EXPECT_TRUE(h.item(0).format & HDF_BITMAP_ITEM);
    // A missing bitmap leaves the item without one.
    EXPECT_TRUE(h.blocks()[1].bitmap.empty());
    EXPECT_FALSE(h.item(1).format & HDF_BITMAP_ITEM);
    // Ids below 300 come from the control library, not from the module.
    ModuleAddResource(module, 2, 12, dib);
    // The module does hold a bitmap 12 by now, so an empty block shows that it was not taken from
    // there.
    HeaderControl low(module, "$W[I12'z']");
    EXPECT_TRUE(low.blocks()[0].bitmap.empty());
}
