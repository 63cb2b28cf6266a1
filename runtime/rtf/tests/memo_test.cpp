/*
 * Pins the memo helpers to literal values: the font read from a profile string and a LOGFONT
 * record, the record's byte layout, and the conversion between twips and centimetre texts. The
 * last test edits an RtfDocument through replaceRange and checks the text, the length and which
 * paragraph keeps its layout. Each test builds its own data, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "rtf/document.h"
#include "rtf/logfont.h"
#include "rtf/memo.h"

using namespace qvx;

namespace {

std::string memofontLF(std::uint8_t charSet, std::uint8_t pitchAndFamily)
{
    LogFont lf;
    lf.setFace("Ignored");
    lf.charSet = charSet;
    lf.pitchAndFamily = pitchAndFamily;
    return lf.toBytes();
}

}  // namespace

TEST(MemoFont, ProfileValues)
{
    // The fields are face, size in tenths of a point, weight, italic and underline: 100 is 10 pt,
    // thus 20 half-points.
    RtfCharFormat f = memoFontFormat("Courier New;100;700;1;0", "");
    EXPECT_EQ(f.fontName, "Courier New");
    EXPECT_EQ(f.halfPoints, 20);
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.italic);
    EXPECT_FALSE(f.underline);

    // 85 tenths are 8.5 pt, or 17 half-points. In 0x22 the high nibble is the swiss family and the
    // low bits are variable pitch, 2.
    f = memoFontFormat("Arial;85;400;0;1", memofontLF(238, 0x22));
    EXPECT_EQ(f.halfPoints, 17);
    EXPECT_FALSE(f.bold) << "weight 400 is regular";
    EXPECT_TRUE(f.underline);
    EXPECT_EQ(f.charset, 238);
    EXPECT_EQ(f.family, RtfFontFamily::Swiss);
    EXPECT_EQ(f.pitch, 2);

    const RtfCharFormat fallback = memoDefaultFormat();
    EXPECT_EQ(fallback.fontName, "Arial");
    EXPECT_EQ(fallback.halfPoints, 16);
    // One bad field discards the whole value: a missing field, a weight that is no number or a
    // size of 0 gives the complete default, not a mix of both.
    for (const char* value : {"", "Courier New", "Courier New;100;700;1", "Courier New;100;x;1;0", "Courier;0;700;1;0"})
        EXPECT_EQ(memoFontFormat(value, ""), fallback) << value;
    EXPECT_EQ(memoFontFormat("", std::string(59, 'x')), fallback) << "a record of the wrong length is not read";
}

TEST(MemoFont, LogFontBytesAndSize)
{
    LogFont lf;
    lf.height = -16;
    lf.weight = 600;
    lf.italic = 1;
    lf.charSet = 204;
    lf.pitchAndFamily = 0x12;
    lf.setFace("Schönschrift");
    std::string bytes = lf.toBytes();
    ASSERT_EQ(bytes.size(), LogFont::kSize);
    // -16 as a little-endian 32-bit integer in two's complement.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xF0\xFF\xFF\xFF", 4));
    // The face starts at byte 28, after five 4-byte integers and eight single bytes. It is stored
    // with one byte per character, ö as F6, while face() gives UTF-8 back.
    EXPECT_EQ(bytes.substr(28, 4), "Sch\xF6");

    std::optional<LogFont> back = LogFont::fromBytes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->face(), "Schönschrift");
    RtfCharFormat f = charFormatOfLogFont(*back);
    EXPECT_EQ(f.halfPoints, 24) << "16 pixels at 96 dpi are 12 pt";
    EXPECT_TRUE(f.bold);
    EXPECT_EQ(f.charset, 204);
    EXPECT_EQ(f.family, RtfFontFamily::Roman);

    // The sign does not change the size: 15 and -15 pixels are both 11.25 pt and give 22. Height 0
    // takes the default 16, and 1 pixel still gives 2. INT32_MIN has no positive counterpart in 32
    // bits and must end at the upper limit.
    const std::pair<int, int> heights[] = {{0, 16}, {-11, 16}, {-13, 20}, {-15, 22}, {15, 22}, {-1, 2}, {INT32_MIN, 3276}};
    for (auto [height, halfPoints] : heights) {
        lf.height = height;
        EXPECT_EQ(charFormatOfLogFont(lf).halfPoints, halfPoints) << height;
    }
    EXPECT_FALSE(LogFont::fromBytes(bytes.substr(1)));
}

TEST(MemoTabStops, CentimetreTexts)
{
    // A centimetre is 1440 / 2.54, about 566.93 twips. 850 twips are 1.499 cm and print as "1,5
    // cm": two decimals at most, without trailing zeros.
    const std::pair<int, const char*> listed[] = {
        {1417, "2,5 cm"}, {567, "1 cm"}, {1134, "2 cm"}, {850, "1,5 cm"}, {720, "1,27 cm"}, {1, "0 cm"},
    };
    for (auto [twips, text] : listed) EXPECT_EQ(tabStopText(twips), text) << twips;

    // 0,01 cm is 5.67 twips and rounds to 6; 55,88 cm is 22 inches, exactly 31680 twips. The next
    // table refuses 55,9, which is about 31691, and 0,0001, which would round to 0.
    const std::pair<const char*, int> typed[] = {
        {"2,5", 1417}, {"2.5", 1417}, {" 2,5 cm", 1417}, {"1", 567}, {"0,01", 6}, {"55,88", 31680},
    };
    for (auto [text, twips] : typed) EXPECT_EQ(tabStopTwips(text), twips) << text;
    for (const char* bad : {"", "0", "-1", "abc", "2,5 mm", "1e400", "55,9", "0,0001", "cm"})
        EXPECT_FALSE(tabStopTwips(bad)) << bad;

    // Two decimals of a centimetre are within 3 twips.
    for (int twips = 6; twips <= kMaxTabStopTwips; twips += 7) {
        // Rounding to a hundredth of a centimetre moves the value by at most 0.005 cm, about 2.8
        // twips, hence the tolerance of 3.
        std::optional<int> back = tabStopTwips(tabStopText(twips));
        ASSERT_TRUE(back) << twips;
        EXPECT_NEAR(*back, twips, 3) << twips;
    }
}

namespace {

RtfCharFormat boldFormat()
{
    RtfCharFormat f;
    f.bold = true;
    return f;
}

}  // namespace

TEST(RtfDocumentEdit, ReplaceRange)
{
    struct Case {
        const char* name;
        size_t from, to;
        const char* piece;
        const char* result;
    };
    // Document "Eins\nZwei\nDrei": positions count a paragraph break as one.
    const Case cases[] = {
        {"insert at the start", 0, 0, "X", "XEins\nZwei\nDrei"},
        {"insert in a word", 2, 2, "X", "EiXns\nZwei\nDrei"},
        {"replace a word", 5, 9, "2", "Eins\n2\nDrei"},
        {"replace across paragraphs", 2, 12, "-", "Ei-ei"},
        {"insert paragraphs", 4, 4, "A\nB", "EinsA\nB\nZwei\nDrei"},
        {"delete a paragraph break", 4, 5, "", "EinsZwei\nDrei"},
        {"append past the end", 99, 99, "!", "Eins\nZwei\nDrei!"},
        {"reversed range", 9, 5, "2", "Eins\n2\nDrei"},
    };
    for (const Case& c : cases) {
        // For the range 2 to 12 the text keeps "Ei" before offset 2 and "ei" from offset 12 on,
        // since both breaks, at 4 and 9, count as one position; with "-" between them this is
        // "Ei-ei".
        RtfDocument doc = RtfDocument::fromPlainText("Eins\nZwei\nDrei", RtfCharFormat{});
        doc.paragraphs[1].align = RtfAlign::Center;
        doc.replaceRange(c.from, c.to, RtfDocument::fromPlainText(c.piece, boldFormat()));
        EXPECT_EQ(doc.plainText("\n"), c.result) << c.name;
        EXPECT_EQ(doc.length(), std::string_view(c.result).size()) << c.name;
    }

    RtfDocument doc = RtfDocument::fromPlainText("Eins\nZwei\nDrei", RtfCharFormat{});
    doc.paragraphs[1].align = RtfAlign::Center;
    // Offset 7 lies between "Zw" and "ei". The first pasted line joins the head to "ZwX" and the
    // last one the tail to "Yei", which makes four paragraphs out of three.
    doc.replaceRange(7, 7, RtfDocument::fromPlainText("X\nY", boldFormat()));
    ASSERT_EQ(doc.paragraphs.size(), 4u);
    EXPECT_EQ(doc.paragraphs[1].align, RtfAlign::Left) << "the pasted paragraph's own layout";
    EXPECT_EQ(doc.paragraphs[2].align, RtfAlign::Center) << "the rest keeps the paragraph's layout";
    ASSERT_EQ(doc.paragraphs[1].runs.size(), 2u);
    EXPECT_EQ(doc.paragraphs[1].runs[1].text, "X");
    EXPECT_TRUE(doc.paragraphs[1].runs[1].format.bold);

    RtfDocument empty;
    empty.replaceRange(0, 0, RtfDocument::fromPlainText("Ä€", boldFormat()));
    EXPECT_EQ(empty.plainText(), "Ä€");
    // Lengths count characters: the two here take five bytes in UTF-8.
    EXPECT_EQ(empty.length(), 2u);
}
