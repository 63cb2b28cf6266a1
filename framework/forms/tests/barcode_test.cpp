#include <gtest/gtest.h>

#include "forms/barcode.h"
#include "forms/recording.h"

using namespace qvx::forms;

namespace {

// The symbol as a module string ('1' bar, '0' space).
std::string modules(const BarcodeSymbol& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.widths.size(); ++i) out.append(s.widths[i], i % 2 == 0 ? '1' : '0');
    return out;
}

}  // namespace

// Check digits of the examples the standards' documents publish.
TEST(Barcode, CheckDigitsOfPublishedExamples)
{
    EXPECT_EQ(Modulo10CheckDigit("400638133393"), 1);  // EAN-13 4006381333931
    EXPECT_EQ(Modulo10CheckDigit("590123412345"), 7);  // EAN-13 5901234123457
    EXPECT_EQ(Modulo10CheckDigit("9638507"), 4);       // EAN-8 96385074
    EXPECT_EQ(Code39CheckChar("ABC"), 'X');            // 10 + 11 + 12 = 33
    EXPECT_EQ(Code39CheckChar("CODE 39"), 'R');        // 113 mod 43 = 27
}

// EAN-13 4006381333931 and EAN-8 96385074 as published bar by bar (guard
// bars, left half in the parity sets of the leading digit, right half).
// clang-format off
TEST(Barcode, EanSymbolsMatchThePublishedPatterns)
{
    std::optional<BarcodeSymbol> ean13 = EncodeBarcode(kBarcodeEan13, "400638133393", 0);
    ASSERT_TRUE(ean13);
    EXPECT_EQ(ean13->text, "4006381333931");
    EXPECT_EQ(modules(*ean13), "101"
                               "0001101" "0100111" "0101111" "0111101" "0001001" "0110011"  // 4: sets ABAABB
                               "01010"
                               "1000010" "1000010" "1000010" "1110100" "1000010" "1100110"
                               "101");
    std::optional<BarcodeSymbol> ean8 = EncodeBarcode(kBarcodeEan8, "96385074", 0);
    ASSERT_TRUE(ean8);
    EXPECT_EQ(modules(*ean8), "101"
                              "0001011" "0101111" "0111101" "0110111"
                              "01010"
                              "1001110" "1110010" "1000100" "1011100"
                              "101");
}
// clang-format on

TEST(Barcode, EncodingsAndRefusals)
{
    struct Case {
        int kind, option;
        const char* text;
        const char* shown;  // nullptr: refused
        int modules;        // 0: not checked
    } cases[] = {
        {kBarcodeCode39, 0, "abc-1", "ABC-1", 0},
        {kBarcodeCode39, 1, "ABC", "ABCX", 6 * 16 - 1},  // start, 4 characters, stop; gaps between
        {kBarcodeCode39, 0, "A#B", nullptr, 0},
        {kBarcodeCode39, 0, "Straße", nullptr, 0},
        {kBarcodeInterleaved2of5, 0, "12345", "012345", 4 + 3 * 18 + 5},
        {kBarcodeInterleaved2of5, 1, "1234567", "12345670", 0},
        {kBarcodeInterleaved2of5, 0, "12a4", nullptr, 0},
        {kBarcodeEan13, 0, "4006381333931", "4006381333931", 95},
        {kBarcodeEan13, 0, "4006381333932", nullptr, 0},
        {kBarcodeEan13, 0, "40063813", nullptr, 0},
        {kBarcodeEan8, 0, "9638507", "96385074", 67},
        {kBarcodeCode128, 0, "PJJ123C", "PJJ123C", 0},
        {kBarcodeCode128, 0, "", nullptr, 0},
        {kBarcodeCode128, 0, "Müller", nullptr, 0},
        // Start, FNC1, 8 pairs, check, stop.
        {kBarcodeGs1_128, 0, "0104006381333931", "0104006381333931", 11 * 11 + 13},
        {99, 0, "123", nullptr, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<BarcodeSymbol> s = EncodeBarcode(c.kind, c.text, c.option, &error);
        if (!c.shown) {
            EXPECT_FALSE(s) << c.kind << " " << c.text;
            EXPECT_FALSE(error.empty()) << c.kind << " " << c.text;
            continue;
        }
        ASSERT_TRUE(s) << c.kind << " " << c.text << ": " << error;
        EXPECT_EQ(s->text, c.shown) << c.kind;
        if (c.modules) {
            EXPECT_EQ(s->modules(), c.modules) << c.kind << " " << c.text;
        }
        EXPECT_EQ(s->widths.size() % 2, 1u) << "a symbol ends with a bar: " << c.text;
    }
}

// Code 128: every symbol of the table is 11 modules with an even bar sum
// (the standard's self-check), digit runs are packed in set C and the check
// symbol is the weighted sum modulo 103.
TEST(Barcode, Code128PacksDigitsAndChecks)
{
    std::optional<BarcodeSymbol> all = EncodeBarcode(kBarcodeCode128, "1234", 0);
    ASSERT_TRUE(all);
    // Start C, 12, 34, check (105 + 12 + 2 * 34) % 103 = 82, stop.
    EXPECT_EQ(all->modules(), 11 * 4 + 13);
    std::optional<BarcodeSymbol> mixed = EncodeBarcode(kBarcodeCode128, "AB12345678x", 0);
    ASSERT_TRUE(mixed);
    // Start B, A, B, code C, 12 34 56 78, code B, x, check, stop.
    EXPECT_EQ(mixed->modules(), 11 * 11 + 13);
    std::optional<BarcodeSymbol> control = EncodeBarcode(kBarcodeCode128, "A\tB", 0);
    ASSERT_TRUE(control);  // set A for the tab
    for (const char* text : {"!", "~", "\x7f"}) {
        std::optional<BarcodeSymbol> s = EncodeBarcode(kBarcodeCode128, text, 0);
        ASSERT_TRUE(s) << text;
        for (std::size_t i = 0; i + 6 < s->widths.size(); i += 6) {
            const int sum = s->widths[i] + s->widths[i + 1] + s->widths[i + 2] + s->widths[i + 3] + s->widths[i + 4] +
                            s->widths[i + 5];
            EXPECT_EQ(sum, 11) << text << " symbol " << i / 6;
            EXPECT_EQ((s->widths[i] + s->widths[i + 2] + s->widths[i + 4]) % 2, 0) << text;
        }
    }
}

TEST(Barcode, DrawnAsBarsOrNotAtAll)
{
    RecordingPainter rec;
    rec.beginPage(0);
    BarcodeItem item;
    item.kind = kBarcodeEan8;
    item.text = "9638507";
    item.left = 100, item.top = 100, item.right = 100 + 87 * 4, item.bottom = 500;
    ASSERT_TRUE(DrawBarcodeBars(rec, item));
    const std::vector<RecordedItem>& drawn = rec.pages.back().items;
    ASSERT_EQ(drawn.size(), 22u + 1u);     // 22 bars and the text line
    EXPECT_EQ(drawn[0].x1, 100 + 10 * 4);  // after the quiet zone, 4 pixels a module
    EXPECT_EQ(drawn[0].x2 - drawn[0].x1, 4);
    EXPECT_EQ(drawn.back().type, RecordedItem::Text);
    EXPECT_EQ(drawn.back().text, "96385074");

    // Narrower than one pixel a module, or a text the kind refuses: nothing.
    item.right = item.left + 86;
    EXPECT_FALSE(DrawBarcodeBars(rec, item));
    item.right = item.left + 1000;
    item.text = "12";
    EXPECT_FALSE(DrawBarcodeBars(rec, item));
    EXPECT_EQ(rec.pages.back().items.size(), 23u);
}

TEST(Barcode, StoredTypeIdsAndTheKindsTheyDrawAs)
{
    struct Case {
        int id, kind;
        bool legacy;
        int option;
    } cases[] = {{1, kBarcodeEan8, true, 0},          {266, kBarcodeEan8, true, 0},
                 {129, kBarcodeEan8, false, 0},       {2, kBarcodeEan13, true, 0},
                 {131, kBarcodeGs1_128, false, 0},    {4, kBarcodeInterleaved2of5, true, 0},
                 {134, kBarcodeCode39, false, 0},     {16, kBarcodeInterleaved2of5, false, kBarcodeWideTwice},
                 {300, 44, false, 0},                 {259, kBarcodeInterleaved2of5, false, 0},
                 {0, 0, false, 0},                    {7, 0, false, 0},
                 {512, 0, false, 0}};
    for (const Case& c : cases) {
        const BarcodeType t = BarcodeTypeOf(c.id);
        EXPECT_EQ(t.kind, c.kind) << c.id;
        EXPECT_EQ(t.legacy, c.legacy) << c.id;
        EXPECT_EQ(t.option, c.option) << c.id;
    }
    int w = 0, h = 0;
    DefaultBarcodeSize(129, w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(218, 150));
    DefaultBarcodeSize(2, w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(305, 150));
    DefaultBarcodeSize(16, w, h);
    EXPECT_EQ(std::pair(w, h), std::pair(100, 100));
    const std::vector<BarcodeChoice> choices = BarcodeTypeChoices();
    ASSERT_GE(choices.size(), 3u);
    EXPECT_EQ(choices[0].name, "Kein Barcode");
    EXPECT_EQ(choices[1].id, 256 + kBarcodeInterleaved2of5);
    EXPECT_EQ(choices[2].id, 16);  // the parcel code follows interleaved 2 of 5
}

TEST(Barcode, TheParcelCodesWideElementsAreTwiceTheNarrowOnes)
{
    const auto normal = EncodeBarcode(kBarcodeInterleaved2of5, "1234", 0);
    const auto parcel = EncodeBarcode(kBarcodeInterleaved2of5, "1234", BarcodeTypeOf(16).option);
    ASSERT_TRUE(normal && parcel);
    ASSERT_EQ(normal->widths.size(), parcel->widths.size());
    EXPECT_EQ(*std::max_element(normal->widths.begin(), normal->widths.end()), 3);
    EXPECT_EQ(*std::max_element(parcel->widths.begin(), parcel->widths.end()), 2);
    EXPECT_LT(parcel->modules(), normal->modules());
    std::string error;
    EXPECT_FALSE(EncodeBarcode(BarcodeTypeOf(5).kind, "1234", 0, &error));  // industrial 2 of 5: not drawn
    EXPECT_FALSE(error.empty());
}
