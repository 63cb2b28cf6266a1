/*
 * Converts typed values to text and back, and also compares, increments and clears them, with a
 * type number telling the functions how to read the raw memory. Values sit in byte rows at an
 * unaligned address with a fill pattern around them, so writes beyond the value show up. One table
 * of values feeds both the round trip and the null test. The display settings from SetIntl are
 * shared by the whole process, so tests that change them set them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "utils/currency.h"
#include "utils/date.h"
#include "utils/intl.h"
#include "utils/values.h"

#include "cy_value.h"

namespace {

// A value placed at an odd offset of a row buffer, as record rows without
// padding hold them.
struct Row {
    // The fill byte 0xAB marks memory that no value has touched; later checks look for it behind a
    // value or across the entire row.
    std::vector<unsigned char> bytes = std::vector<unsigned char>(64, 0xAB);
    void* at() { return bytes.data() + 1; }
};

// Copies the bytes with memcpy because storing through a typed pointer at an odd address would be
// undefined for types that need alignment. The value must fit into the 63 bytes from at() onwards.
template <typename T>
Row rowWith(const T& v)
{
    Row r;
    std::memcpy(r.at(), &v, sizeof v);
    return r;
}

// The text must work both ways: it is the exact output for the value and, read back, gives the
// same bytes.
struct Case {
    int type;
    Row value;
    const char* text;
};

std::vector<Case> roundTripCases()
{
    // The highest index is the outermost level and is written first: 1 in level 9 and 20 in level
    // 8 give 01.20. The zero levels below are left out.
    tagTREEVAL tree{};
    tree.level[9] = 1;
    tree.level[8] = 20;
    // Currency values count ten-thousandths, so 12345000 is 1234,50. At least two decimals are
    // shown, and four when the amount needs them, as in 1,2345. The smallest 64-bit amount has no
    // positive counterpart, so it cannot be formatted by simply negating it. Output has no
    // thousands separators.
    return {
        {QVT_CHAR, rowWith('D'), "D"},
        {QVT_CHAR, rowWith('\xE4'), "ä"},  // Windows-1252 byte of ä
        {QVT_BYTE, rowWith<std::uint8_t>(255), "255"},
        {QVT_SHORT, rowWith<std::int16_t>(-32768), "-32768"},
        {QVT_LONG, rowWith<std::int32_t>(std::numeric_limits<std::int32_t>::min()), "-2147483648"},
        {QVT_LFDNR, rowWith<std::int32_t>(4711), "4711"},
        {QVT_ULONG, rowWith<std::uint32_t>(4294967295u), "4294967295"},
        {QVT_BOOL, rowWith<std::int32_t>(1), "1"},
        {QVT_BOOL, rowWith<std::int32_t>(0), "0"},
        {QVT_DOUBLE, rowWith(1234.5), "1234,5"},
        {QVT_DOUBLE, rowWith(-0.001), "-0,001"},
        {QVT_DOUBLE, rowWith(1e20), "1e+20"},
        {QVT_CURRENCY, rowWith(cy(12345000)), "1234,50"},
        {QVT_CURRENCY, rowWith(cy(12345)), "1,2345"},
        {QVT_CURRENCY, rowWith(cy(-5)), "-0,0005"},
        {QVT_CURRENCY, rowWith(cy(-9000000)), "-900,00"},
        {QVT_CURRENCY, rowWith(cy(-5000)), "-0,50"},
        {QVT_CURRENCY, rowWith(cy(std::numeric_limits<std::int64_t>::min())), "-922337203685477,5808"},
        {QVT_DATE, rowWith(tagKDATE{29, 2, 2000}), "29.02.2000"},
        {QVT_TIME, rowWith(tagKTIME{23, 5, 9, 0}), "23:05:09"},
        {QVT_OPTIONSET, rowWith<std::uint32_t>(0x80000005u), "2147483653"},
        {QVT_CHOICE, rowWith<std::int32_t>(-1), "-1"},
        {QVT_LISTVALUE, rowWith<std::int32_t>(66), "66"},
        {QVT_SEARCHCODE, rowWith(tree), "01.20"},
        {QVT_PERIODE, rowWith<PERIODE>(MakePeriode(13, 2024)), "13/2024"},
        {QVT_KW, rowWith<KALWOCHE>(MakeKW(53, 2020)), "53/2020"},
    };
}

}  // namespace

TEST(Values, RoundTripPerType)
{
    for (auto& c : roundTripCases()) {
        char text[40];
        ASSERT_TRUE(ValueToStr(c.type, c.value.at(), text)) << c.type << " " << c.text;
        EXPECT_STREQ(text, c.text) << c.type;

        // A fresh row still holds only the fill pattern, so equality below can come only from what
        // StrToValue wrote.
        Row back;
        ASSERT_TRUE(StrToValue(text, c.type, back.at(), 0)) << c.type << " " << text;
        EXPECT_EQ(ValueCompare(back.at(), c.value.at(), c.type), 0) << c.type << " " << text;
        UINT n = ValueGetSize(c.type);
        // Stricter than ValueCompare: the bytes themselves must agree.
        EXPECT_EQ(std::memcmp(back.at(), c.value.at(), n), 0) << c.type << " " << text;
        // The value begins at index 1, so index 1 + n is the first byte behind it.
        EXPECT_EQ(back.bytes[1 + n], 0xAB) << "wrote past the value of type " << c.type;
    }
}

TEST(Values, TextValues)
{
    // Müller takes 7 bytes in UTF-8 and fills the field exactly with its terminator. A text that
    // does not fit is refused and not cut, and the field keeps its old content.
    char field[8] = "alt";
    EXPECT_TRUE(StrToValue("Müller", QVT_TEXT, field, 0, sizeof field));
    EXPECT_STREQ(field, "Müller");
    EXPECT_FALSE(StrToValue("Müllerin", QVT_TEXT, field, 0, sizeof field));  // 9 bytes
    EXPECT_FALSE(StrToValue("x", QVT_TEXT, field, 0));  // no size given
    EXPECT_STREQ(field, "Müller");
    // Four bytes cannot hold the name. The output is then an empty string, not a shortened name
    // that could pass for the real one.
    char out[4];
    EXPECT_FALSE(ValueToStr(QVT_TEXT, field, out));
    EXPECT_STREQ(out, "");
    char big[16];
    EXPECT_TRUE(ValueToStr(QVT_TEXT, field, big));
    EXPECT_STREQ(big, "Müller");
}

TEST(Values, CurrencyRecordKeepsItsCurrency)
{
    const double rates[] = {1.0, 1.95583};
    const char* const codes[] = {"EUR", "DEM"};
    ASSERT_TRUE(Currency::SetCurrencies(2, rates, codes, 0, 1));
    Currency c(10);
    // Converting from currency 0 to 1 leaves the record in currency 1 with a valid conversion, the
    // starting state for the assignment that follows.
    ASSERT_TRUE(c.DoConvert(0, 1));
    ASSERT_EQ(c.ValueCurrency(), 1);
    // Reading a text replaces the amount but leaves the currency index alone. Thousands separators
    // are accepted on input, though the output below has none.
    ASSERT_TRUE(StrToValue("1.234,56", QVT_CURRENCYREC, &c, 0));
    EXPECT_EQ(c.Value(), 12345600);
    EXPECT_EQ(c.ValueCurrency(), 1);
    EXPECT_FALSE(c.IsConversionValid());  // the old conversion no longer holds
    char text[40];
    ASSERT_TRUE(ValueToStr(QVT_CURRENCYREC, &c, text));
    EXPECT_STREQ(text, "1234,56");
    EXPECT_FALSE(ValueIsNull(&c, QVT_CURRENCYREC));
    // One step is a whole unit, 10000 ten-thousandths: 12345600 becomes 12355600.
    ASSERT_TRUE(ValueIncrement(&c, QVT_CURRENCYREC));
    EXPECT_EQ(c.Value(), 12355600);
    ASSERT_TRUE(ValueSetNull(&c, QVT_CURRENCYREC));
    EXPECT_TRUE(ValueIsNull(&c, QVT_CURRENCYREC));
}

TEST(Values, UnreadableTextsLeaveTheValueAlone)
{
    // Several entries sit just outside a range: 2147483648 is one too many for a signed 32-bit
    // value, and 2021 has no week 53. Whole numbers take no thousands separator, and in 1.5 the
    // point is no decimal sign but a separator without three digits behind it. The three-byte
    // character is valid UTF-8 but has no Windows-1252 byte. Type number 19 is refused whatever
    // the text.
    struct Bad {
        int type;
        const char* text;
    } cases[] = {
        {QVT_LONG, "12,5"},        {QVT_LONG, "2147483648"},   {QVT_LONG, "1.000"},
        {QVT_LONG, "+-5"},         {QVT_LONG, "5 5"},          {QVT_SHORT, "40000"},
        {QVT_BYTE, "-1"},          {QVT_BYTE, "256"},          {QVT_ULONG, "-1"},
        {QVT_DOUBLE, "1.5"},       {QVT_DOUBLE, "12.34.5"},    {QVT_DOUBLE, "1,2,3"},
        {QVT_DOUBLE, "e5"},        {QVT_DOUBLE, "-"},          {QVT_CURRENCY, "abc"},
        {QVT_CURRENCY, "1.5"},     {QVT_DATE, "31.02.2024"},   {QVT_DATE, "1.13.2024"},
        {QVT_TIME, "25:00"},       {QVT_PERIODE, "14/2024"},   {QVT_KW, "53/2021"},
        {QVT_BOOL, "vielleicht"},  {QVT_BOOL, "2"},            {QVT_MEMO, "5"},
        {QVT_CHAR, "AB"},          {QVT_CHAR, "\xE2\x82\xBD"}, {QVT_SEARCHCODE, "1..2"},
        {19, "1"},
    };
    for (const auto& c : cases) {
        Row r;
        EXPECT_FALSE(StrToValue(c.text, c.type, r.at(), 0)) << c.type << " " << c.text;
        // The entire row is checked, so a partly written value would be found as well as a write
        // beside it.
        for (unsigned char b : r.bytes) ASSERT_EQ(b, 0xAB) << c.type << " " << c.text;
    }
}

TEST(Values, ReadsWhatUsersType)
{
    double d = 0;
    EXPECT_TRUE(StrToValue("1.234,5", QVT_DOUBLE, &d, 0));
    EXPECT_EQ(d, 1234.5);
    EXPECT_TRUE(StrToValue(" -0,25 ", QVT_DOUBLE, &d, 0));
    EXPECT_EQ(d, -0.25);
    std::int32_t yes = 0;
    EXPECT_TRUE(StrToValue("Ja", QVT_BOOL, &yes, 0));
    EXPECT_EQ(yes, 1);
    char c = 0;
    EXPECT_TRUE(StrToValue("€", QVT_CHAR, &c, 0));
    // Single characters are stored as Windows-1252, where the euro sign is the byte 0x80, although
    // the text arrives as three bytes of UTF-8.
    EXPECT_EQ(c, '\x80');
    tagKDATE date{};
    // A date typed without a year takes it from the current day. Fixing that day makes the
    // expected 2024 independent of the clock, and it is released right after the conversion so
    // that no later test sees it.
    tagKDATE today{15, 6, 2024};
    qvx::setFixedNow(&today);
    EXPECT_TRUE(StrToValue("1.3.", QVT_DATE, &date, 0));
    qvx::setFixedNow(nullptr);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.year, 2024);

    // An empty field is the null value of its type.
    std::int32_t n = 7;
    EXPECT_TRUE(StrToValue("", QVT_LONG, &n, 0));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(StrToValue("  ", QVT_DATE, &date, 0));
    EXPECT_TRUE(ValueIsNull(&date, QVT_DATE));
    char out[8];
    // The way back is symmetrical: a null date is written as an empty text, and this counts as
    // success.
    EXPECT_TRUE(ValueToStr(QVT_DATE, &date, out));
    EXPECT_STREQ(out, "");
}

TEST(Values, SwissSettings)
{
    // Works on a copy of the current settings; nothing takes effect until SetIntl is called with
    // it.
    tagINTL ch = *GetIntl();
    ch.iCountry = 41;
    ch.sThousand = '\'';
    ch.sDecimal = '.';
    ASSERT_TRUE(SetIntl(&ch));
    double d = 0;
    EXPECT_TRUE(StrToValue("1'234.5", QVT_DOUBLE, &d, 0));
    EXPECT_EQ(d, 1234.5);
    char text[40];
    ASSERT_TRUE(ValueToStr(QVT_DOUBLE, &d, text));
    EXPECT_STREQ(text, "1234.5");
    tagCY amount{12345000};
    ASSERT_TRUE(ValueToStr(QVT_CURRENCY, &amount, text));
    EXPECT_STREQ(text, "1234.50");
    // Without currency decimals only the decimals the amount has.
    ch.iCurrDigits = 0;
    // The copy was changed after the first call, so it has to be set again. With no currency
    // decimals required, 12345000 shows just the one it has, and -10000 is a plain -1.
    ASSERT_TRUE(SetIntl(&ch));
    ASSERT_TRUE(ValueToStr(QVT_CURRENCY, &amount, text));
    EXPECT_STREQ(text, "1234.5");
    amount.int64 = -10000;
    ASSERT_TRUE(ValueToStr(QVT_CURRENCY, &amount, text));
    EXPECT_STREQ(text, "-1");
    // Null brings back the German default that the other tests expect.
    SetIntl(nullptr);
}

// Whole units in threes from the decimal separator, the sign outside the
// groups, under each kind of settings (German, Swiss, none).
TEST(Values, GroupedAmounts)
{
    struct Case {
        std::int64_t cy;
        const char *german, *swiss, *plain;
    };
    // The amounts lie on both sides of the first separator: 9990000 is 999,00 and has none,
    // 10000000 is 1.000,00. The negative pair shows that the minus sign does not count as a digit,
    // which would give -.999,00. Decimals are never grouped.
    const Case cases[] = {
        {0, "0,00", "0.00", "0,00"},
        {9990000, "999,00", "999.00", "999,00"},
        {10000000, "1.000,00", "1'000.00", "1000,00"},
        {-10000000, "-1.000,00", "-1'000.00", "-1000,00"},
        {-9990000, "-999,00", "-999.00", "-999,00"},
        {12345678912345, "1.234.567.891,2345", "1'234'567'891.2345", "1234567891,2345"},
        {std::numeric_limits<std::int64_t>::min(), "-922.337.203.685.477,5808", "-922'337'203'685'477.5808",
         "-922337203685477,5808"},
    };
    // Both copies start from the same settings and differ only in the separators; a thousands
    // separator of 0 turns grouping off.
    tagINTL swiss = *GetIntl(), plain = *GetIntl();
    swiss.sThousand = '\'';
    swiss.sDecimal = '.';
    plain.sThousand = 0;
    // One string is used for all calls and starts with text in it, so appending in place of
    // overwriting would fail the first comparison.
    std::string text = "kept memory, overwritten";
    for (const Case& c : cases) {
        const tagCY amount{c.cy};
        // Each amount goes through all three settings, so the German default must be restored at
        // the start of every pass.
        SetIntl(nullptr);
        GroupedMoneyToText(amount, text);
        EXPECT_EQ(text, c.german) << c.cy;
        ASSERT_TRUE(SetIntl(&swiss));
        GroupedMoneyToText(amount, text);
        EXPECT_EQ(text, c.swiss) << c.cy;
        ASSERT_TRUE(SetIntl(&plain));
        GroupedMoneyToText(amount, text);
        EXPECT_EQ(text, c.plain) << c.cy;
    }
    SetIntl(nullptr);
}

TEST(Values, NullValues)
{
    for (auto& c : roundTripCases()) {
        // Clearing happens in a copy because the original value is still needed below as the
        // non-null counterpart.
        Row r = c.value;
        ASSERT_TRUE(ValueSetNull(r.at(), c.type)) << c.type;
        EXPECT_TRUE(ValueIsNull(r.at(), c.type)) << c.type;
        EXPECT_EQ(r.bytes[1 + ValueGetSize(c.type)], 0xAB) << c.type;
        // None of the table's values may count as null except for booleans, where the stored 0 is
        // both false and the null value.
        EXPECT_FALSE(ValueIsNull(c.value.at(), c.type) && c.type != QVT_BOOL) << c.type;
    }
    // For text, null means an empty string.
    char text[4] = "abc";
    EXPECT_FALSE(ValueIsNull(text, QVT_TEXT));
    EXPECT_TRUE(ValueSetNull(text, QVT_TEXT));
    EXPECT_TRUE(ValueIsNull(text, QVT_TEXT));
    std::int32_t v = 1;
    EXPECT_FALSE(ValueSetNull(&v, 19));
    EXPECT_EQ(v, 1);
}

TEST(Values, Compare)
{
    struct Cmp {
        int type;
        Row a, b;
        int expect;
    };
    // The outer level decides: 01.50 comes before 02, although its inner level is larger.
    // Comparing from index 0 upwards would meet the 50 first and give the opposite order.
    tagTREEVAL t1{}, t2{};
    t1.level[9] = 1;
    t1.level[8] = 50;
    t2.level[9] = 2;
    // Some pairs fail under a plain reading of memory: 4000000000 would be negative as a signed
    // number, and 31.12.2023 has the larger day and month but the earlier year. A null date sorts
    // before every real one listed here, and period 13 still belongs before period 1 of the next
    // year.
    Cmp cases[] = {
        {QVT_LONG, rowWith<std::int32_t>(-5), rowWith<std::int32_t>(3), -1},
        {QVT_ULONG, rowWith<std::uint32_t>(4000000000u), rowWith<std::uint32_t>(3), 1},
        {QVT_SHORT, rowWith<std::int16_t>(7), rowWith<std::int16_t>(7), 0},
        {QVT_CURRENCY, rowWith(cy(-10000)), rowWith(cy(1)), -1},
        {QVT_DATE, rowWith(tagKDATE{1, 1, 2024}), rowWith(tagKDATE{31, 12, 2023}), 1},
        {QVT_DATE, rowWith(tagKDATE{0, 0, 0}), rowWith(tagKDATE{1, 1, 1900}), -1},
        {QVT_PERIODE, rowWith<PERIODE>(MakePeriode(13, 2023)), rowWith<PERIODE>(MakePeriode(1, 2024)), -1},
        {QVT_TIME, rowWith(tagKTIME{10, 0, 0, 0}), rowWith(tagKTIME{9, 59, 59, 99}), 1},
        {QVT_SEARCHCODE, rowWith(t1), rowWith(t2), -1},
        {QVT_DOUBLE, rowWith(0.5), rowWith(0.25), 1},
    };
    for (auto& c : cases) {
        EXPECT_EQ(ValueCompare(c.a.at(), c.b.at(), c.type), c.expect) << c.type;
        // Swapping the operands must flip the sign, which a sort relies on; equal values stay at
        // 0.
        EXPECT_EQ(ValueCompare(c.b.at(), c.a.at(), c.type), -c.expect) << c.type;
    }
    // Text comparison heeds case, and the upper case letter comes first.
    EXPECT_EQ(ValueCompare("Bank", "bank", QVT_TEXT), -1);
    EXPECT_EQ(ValueCompare("bank", "bank", QVT_TEXT), 0);
}

TEST(Values, Increment)
{
    struct Inc {
        int type;
        Row value;
        bool ok;
        Row expect;
    };
    // A step carries into the larger unit: periods 12 and 13 both lead to period 1 of the next
    // year, and week 52 leads to 53 only in a year that has one, as 2020 does and 2021 does not.
    // Null periods and dates are refused, but a zero amount cannot be told from null and is
    // raised. Values at the upper end are refused and do not wrap around.
    Inc cases[] = {
        {QVT_PERIODE, rowWith<PERIODE>(MakePeriode(11, 2024)), true, rowWith<PERIODE>(MakePeriode(12, 2024))},
        {QVT_PERIODE, rowWith<PERIODE>(MakePeriode(12, 2024)), true, rowWith<PERIODE>(MakePeriode(1, 2025))},
        {QVT_PERIODE, rowWith<PERIODE>(MakePeriode(13, 2024)), true, rowWith<PERIODE>(MakePeriode(1, 2025))},
        {QVT_PERIODE, rowWith<PERIODE>(0), false, rowWith<PERIODE>(0)},
        {QVT_KW, rowWith<KALWOCHE>(MakeKW(52, 2020)), true, rowWith<KALWOCHE>(MakeKW(53, 2020))},
        {QVT_KW, rowWith<KALWOCHE>(MakeKW(52, 2021)), true, rowWith<KALWOCHE>(MakeKW(1, 2022))},
        {QVT_DATE, rowWith(tagKDATE{28, 2, 2023}), true, rowWith(tagKDATE{1, 3, 2023})},
        {QVT_DATE, rowWith(tagKDATE{28, 2, 2024}), true, rowWith(tagKDATE{29, 2, 2024})},
        {QVT_DATE, rowWith(tagKDATE{31, 12, 9999}), false, rowWith(tagKDATE{31, 12, 9999})},
        {QVT_DATE, rowWith(tagKDATE{0, 0, 0}), false, rowWith(tagKDATE{0, 0, 0})},
        {QVT_TIME, rowWith(tagKTIME{9, 59, 59, 0}), true, rowWith(tagKTIME{10, 0, 0, 0})},
        {QVT_TIME, rowWith(tagKTIME{23, 59, 59, 0}), false, rowWith(tagKTIME{23, 59, 59, 0})},
        {QVT_CURRENCY, rowWith(cy(0)), true, rowWith(cy(10000))},  // null raised to 1,00
        {QVT_CURRENCY, rowWith(cy(std::numeric_limits<std::int64_t>::max())), false,
         rowWith(cy(std::numeric_limits<std::int64_t>::max()))},
        {QVT_SHORT, rowWith<std::int16_t>(32767), false, rowWith<std::int16_t>(32767)},
        {QVT_BYTE, rowWith<std::uint8_t>(254), true, rowWith<std::uint8_t>(255)},
        {QVT_LONG, rowWith<std::int32_t>(-1), true, rowWith<std::int32_t>(0)},
        {QVT_OPTIONSET, rowWith<std::uint32_t>(1), false, rowWith<std::uint32_t>(1)},
    };
    for (auto& c : cases) {
        EXPECT_EQ(ValueIncrement(c.value.at(), c.type) != 0, c.ok) << c.type;
        // For refused steps the expected value equals the input, so this also proves that a
        // failure changes nothing.
        EXPECT_EQ(std::memcmp(c.value.at(), c.expect.at(), ValueGetSize(c.type)), 0) << c.type;
    }
}

TEST(Values, InternalTexts)
{
    // This form uses a decimal point, four currency decimals and year-first dates even while the
    // German display settings are in force, so a stored text can be read back whatever the user
    // has chosen.
    struct Internal {
        int type;
        Row value;
        const char* text;
    } cases[] = {
        {QVT_CURRENCY, rowWith(cy(123400)), "12.3400"},
        {QVT_CURRENCY, rowWith(cy(-5)), "-0.0005"},
        {QVT_DOUBLE, rowWith(1234.5), "1234.5"},
        {QVT_DATE, rowWith(tagKDATE{5, 3, 2024}), "2024-03-05"},
        {QVT_TIME, rowWith(tagKTIME{7, 8, 9, 0}), "07:08:09"},
        {QVT_LONG, rowWith<std::int32_t>(-42), "-42"},
    };
    for (auto& c : cases) {
        char text[40];
        ASSERT_TRUE(InternalValueToStr(c.type, c.value.at(), text)) << c.type;
        EXPECT_STREQ(text, c.text);
        Row back;
        ASSERT_TRUE(InternalStrToValue(text, c.type, back.at(), 0)) << text;
        EXPECT_EQ(std::memcmp(back.at(), c.value.at(), ValueGetSize(c.type)), 0) << text;
    }
    tagCY amount{};
    // Fewer than four decimals are allowed on input and are filled up: 12.34 becomes 123400. The
    // display form with separators is refused, and the amount read before remains.
    EXPECT_TRUE(InternalStrToValue("12.34", QVT_CURRENCY, &amount, 0));
    EXPECT_EQ(amount.int64, 123400);
    EXPECT_FALSE(InternalStrToValue("1.234,5", QVT_CURRENCY, &amount, 0));
    EXPECT_EQ(amount.int64, 123400);
}
