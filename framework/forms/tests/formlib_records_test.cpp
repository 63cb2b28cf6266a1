/*
 * Converts field records between the open layout, a fixed part of kOpenRecordSize bytes plus extra
 * text, and the shorter stored layout, whose length depends on the kind and which keeps own fonts
 * in a separate stream. Most tests build open records by offset, send them through
 * CompactFieldRecords and ExpandFieldRecords by way of roundTrip, and compare the bytes. The rest
 * check the length table, the one-byte font size and the refusal of records whose length, count or
 * line number is out of range.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "forms/formlib_format.h"
#include "forms/formlib_records.h"

using namespace qvx::forms;

namespace {

// The size field counts the extra bytes as well, and they follow the fixed part directly. The same
// number goes into ExtraLength, so the two fields must change together.
Bytes openRecord(std::uint8_t kind, std::string_view extra = {})
{
    Bytes r(kOpenRecordSize, 0);
    putU32(r, open::RecordSize, static_cast<std::uint32_t>(kOpenRecordSize + extra.size()));
    putU32(r, open::Kind, kind);
    putU32(r, open::X, 150);
    putU32(r, open::FirstLine, 2);
    putU32(r, open::Width, 400);
    putU32(r, open::LineCount, 1);
    putU32(r, open::Visible, 1);
    // A value other than zero, so that the byte comparison after a round trip fails if this field
    // is dropped.
    putU32(r, open::Reserved28, 0xBEEF);
    putU32(r, open::ExtraLength, static_cast<std::uint32_t>(extra.size()));
    r.insert(r.end(), extra.begin(), extra.end());
    return r;
}

// The offsets are those of a Windows LOGFONT: height at 0, weight at 16, face name at 28. At most
// 31 characters are copied into the 32 bytes, and as the record starts out zeroed the name stays
// terminated.
void setLogFont(Bytes& r, std::size_t off, const char* face)
{
    putU32(r, off, static_cast<std::uint32_t>(-13));  // height
    putU32(r, off + 16, 700);                         // weight
    std::strncpy(reinterpret_cast<char*>(r.data() + off + 28), face, 31);
}

// Compacts and expands again, passing the same font stream to both sides or to neither. The
// caller's count must match the records it joined; the check that nothing remains shows that
// expanding consumed exactly what compacting wrote.
Bytes roundTrip(const Bytes& records, std::uint32_t count, bool withFonts, Bytes* fontsOut = nullptr)
{
    Bytes fields, fonts;
    EXPECT_TRUE(CompactFieldRecords(records, count, fields, withFonts ? &fonts : nullptr));
    if (fontsOut) *fontsOut = fonts;
    StreamReader in{fields};
    Bytes back;
    EXPECT_TRUE(ExpandFieldRecords(in, count, withFonts ? &fonts : nullptr, back));
    EXPECT_EQ(in.remaining(), 0u);
    return back;
}

}  // namespace

TEST(FormLibRecords, FixedLengthByKind)
{
    // Only the low byte of the kind counts: 0x103 gives the 42 of kind 3, and 0x20A the 33 of kind
    // 10. Numbers outside the special cases, such as 11 and 255, get 87.
    struct Case {
        std::uint16_t kind;
        std::uint32_t size;
    } cases[] = {{0, 87}, {1, 87}, {2, 87}, {3, 42}, {4, 57}, {5, 57}, {6, 87}, {7, 87},
                 {8, 87}, {9, 87}, {10, 33}, {11, 87}, {255, 87}, {0x103, 42}, {0x20A, 33}};
    for (auto c : cases) EXPECT_EQ(GetFieldSizeFromType(c.kind), c.size) << c.kind;
}

TEST(FormLibRecords, FontSizeByte)
{
    // Tenths are stored as whole units in one byte, so 95 becomes 9 and reads back as 90. Too
    // large a value stops at 255, which reads back as 2550. Negative sizes become 10, but -5 gives
    // 0, since dividing by ten has already made it zero.
    struct Case {
        std::int32_t tenths;
        std::uint8_t stored;
        std::int32_t readBack;
    } cases[] = {{100, 10, 100}, {95, 9, 90}, {600, 60, 60}, {0, 0, 0},
                 {-5, 0, 0},     {-15, 10, 100},  {-200, 10, 100}, {3000, 255, 2550}, {2600, 255, 2550},
                 {120, 12, 120}, {500, 50, 500}, {650, 65, 650}};
    for (auto c : cases) {
        EXPECT_EQ(EncodeFontSize(c.tenths), c.stored) << c.tenths;
        EXPECT_EQ(DecodeFontSize(c.stored), c.readBack) << c.tenths;
    }
}

TEST(FormLibRecords, EveryKindSurvivesTheStoredLayout)
{
    Bytes all;
    Bytes text = openRecord(kText, "Rechnung Nr.");
    // An index other than -1 means the record has no font of its own, so nothing is added to the
    // font stream for it.
    putU32(text, open::TextFontIndex, 2);
    putU32(text, open::TextFlags, 1 | 4);
    // A multiple of ten, as the stored byte would lose the last digit and the comparison would
    // fail.
    putU32(text, open::TextFontSize, 120);
    putU32(text, open::TextColor, 0x00FF00);
    putU32(text, open::TextOption, 1);
    Bytes data = openRecord(kDataField);
    putU32(data, open::FieldId, 10241);
    std::strcpy(reinterpret_cast<char*>(data.data() + open::FieldName), "PersKtoName1");
    putU32(data, open::DataType, 12);
    putU32(data, open::DataFontSize, 80);
    // Eight different bytes, so a swap or a shift by one shows up.
    for (int i = 0; i < 8; ++i) data[open::NumberFormat + i] = static_cast<std::uint8_t>(i + 1);
    Bytes line = openRecord(kLine);
    putU32(line, open::PenWidth, 3);
    putU32(line, open::LineStyle, 8);
    putU32(line, open::LineToNextBlock, 1);
    Bytes frame = openRecord(kFrame);
    for (int i = 0; i < 7; ++i) putU32(frame, open::FrameParams + 4 * i, 100 + i);
    Bytes pic = openRecord(kPicture, "logo.bmp");
    putU32(pic, open::PictureNumber, 169);
    putU32(pic, open::PictureFromFile, 1);
    Bytes k10 = openRecord(10);
    // Raw offsets with arbitrary contents: the bytes of this kind merely have to come back where
    // they were.
    k10[56] = 9;
    putU32(k10, 60, 0x12345678);
    // The number of records listed here must agree with the count given to roundTrip.
    for (const Bytes* r : {&text, &data, &line, &frame, &pic, &k10}) all.insert(all.end(), r->begin(), r->end());

    Bytes back = roundTrip(all, 6, true);
    EXPECT_EQ(back, all);
}

TEST(FormLibRecords, EqualOwnFontsAreStoredOnce)
{
    Bytes a = openRecord(kText, "A"), b = openRecord(kText, "B"), c = openRecord(kSystemField);
    // Index -1 marks a record that carries its own font. A and B carry identical ones and c, whose
    // font lies at the data offsets, a different one, so three records leave two entries in the
    // stream.
    for (Bytes* r : {&a, &b}) {
        putU32(*r, open::TextFontIndex, static_cast<std::uint32_t>(-1));
        setLogFont(*r, open::TextLogFont, "Arial");
    }
    putU32(c, open::DataFontIndex, static_cast<std::uint32_t>(-1));
    setLogFont(c, open::DataLogFont, "Courier New");
    Bytes all = a;
    all.insert(all.end(), b.begin(), b.end());
    all.insert(all.end(), c.begin(), c.end());

    Bytes fonts;
    Bytes back = roundTrip(all, 3, true, &fonts);
    EXPECT_EQ(fonts.size(), 2 * kLogFontSize);
    // Sharing an entry must not be visible after expanding: A and B each get the full font back.
    EXPECT_EQ(back, all);
}

TEST(FormLibRecords, OwnFontWithoutFontStreamFallsBackToFontZero)
{
    Bytes a = openRecord(kText, "Kopf");
    putU32(a, open::TextFontIndex, static_cast<std::uint32_t>(-1));
    setLogFont(a, open::TextLogFont, "Arial");
    // Without a font stream the -1 would point to a font nobody has. The index therefore becomes 0
    // and the font bytes are cleared.
    Bytes back = roundTrip(a, 1, false);
    EXPECT_EQ(getU32(back, open::TextFontIndex), 0u);
    EXPECT_EQ(Bytes(back.begin() + open::TextLogFont, back.begin() + open::TextLogFont + kLogFontSize),
              Bytes(kLogFontSize, 0));
}

TEST(FormLibRecords, ShortAndBrokenStoredRecords)
{
    // A line record stored with only 30 bytes: loads without extra bytes.
    Bytes stream(30, 0);
    // The length counts its own four bytes. The kind follows at byte 4 and the horizontal position
    // at byte 5.
    putU32(stream, 0, 30);
    stream[4] = kLine;
    stream[5] = 10;
    {
        StreamReader in{stream};
        Bytes out;
        ASSERT_TRUE(ExpandFieldRecords(in, 1, nullptr, out));
        EXPECT_EQ(out.size(), kOpenRecordSize);
        EXPECT_EQ(getU32(out, open::ExtraLength), 0u);
        EXPECT_EQ(getU32(out, open::X), 10u);
    }
    // Length past the end of the stream, a length too small to hold a kind,
    // and a count larger than the records present are refused.
    for (std::uint32_t bad : {31u, 4u, 0u, 0xFFFFFFFFu}) {
        Bytes s = stream;
        putU32(s, 0, bad);
        StreamReader in{s};
        Bytes out;
        EXPECT_FALSE(ExpandFieldRecords(in, 1, nullptr, out)) << bad;
    }
    StreamReader in{stream};
    // The loop below uses this buffer again, so it relies on the first record being in it even
    // though the missing second one makes the call fail.
    Bytes out;
    EXPECT_FALSE(ExpandFieldRecords(in, 2, nullptr, out));
    // A field past the last line a block may have, as the compiler refuses
    // it, in the stored and in the open layout.
    for (std::uint32_t line : {kMaxFieldLine, kMaxFieldLine + 1, 65535u}) {
        SCOPED_TRACE(line);
        const bool allowed = line <= kMaxFieldLine;
        Bytes s = stream;
        // The stored line number takes bytes 7 and 8, low byte first.
        s[7] = static_cast<std::uint8_t>(line);
        s[8] = static_cast<std::uint8_t>(line >> 8);
        StreamReader r{s};
        Bytes expanded;
        EXPECT_EQ(ExpandFieldRecords(r, 1, nullptr, expanded), allowed);
        Bytes moved = out;  // the open record read above, moved to that line
        putU32(moved, open::FirstLine, line);
        EXPECT_EQ(CheckOpenRecords(moved.data(), moved.size(), 1).has_value(), allowed);
    }
}
