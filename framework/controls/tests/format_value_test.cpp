/*
 * Checks the ways between typed text, stored values and the text shown in a field, each steered by
 * a mask. IsCharAllowed judges a single character, CheckPartialInput the text so far, and
 * RefusedInput and NormaliseText the finished text. FormatSethGlobal and FormatSetString turn a
 * value into text, and FormatGetStr turns text back into a value. Locale and current date are
 * process-wide settings, so the fixture sets both before each test. A mask takes over the
 * separators when it is parsed, which is why tests that switch the locale do so before parsing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "account_masks.h"
#include "controls/format_locale.h"
#include "controls/format_table.h"
#include "controls/format_value.h"
#include "utils/date.h"
#include "utils/values.h"

using namespace qvx;

namespace {

// The fixed date gives shortcuts and left-out years one expected result. TearDown also runs after
// a failed ASSERT, so neither the date nor the table slots of a test reach the next one.
class FormatValue : public ::testing::Test {
protected:
    void SetUp() override
    {
        setFormatLocale(FormatLocale{});
        const tagKDATE today{15, 2, 2024};
        setFixedNow(&today);
    }
    void TearDown() override
    {
        setFixedNow(nullptr);
        for (DWORD h : handles_) FormatDestroy(h);
    }

    // For functions that take the format itself; no table slot is used, so nothing has to be
    // released.
    tagFORMATINFO mask(const char* text)
    {
        tagFORMATINFO f;
        EXPECT_EQ(FormatParse(text, &f, nullptr), 1) << text;
        return f;
    }
    // For functions that take a handle. The fixture keeps the handle and releases it in TearDown,
    // so tests can create handles inline without storing them.
    DWORD handle(const char* text)
    {
        const DWORD h = FormatCreate(text);
        EXPECT_NE(h, 0u) << text;
        handles_.push_back(h);
        return h;
    }

private:
    std::vector<DWORD> handles_;
};

struct NormaliseCase {
    const char* mask;
    const char* input;
    const char* output;  // null: the text stays as typed (result 0)
};

}  // namespace

// A date or amount as a bookkeeper types it: the text it is stored as, or
// the message that refuses it (today is 15.02.2024).
TEST_F(FormatValue, TypedDatesAndAmountsAreTakenAsMeantOrRefused)
{
    // A left-out year comes from the fixed date, so "15.1." becomes 15.01.2024. Without separators
    // six or eight digits are understood, and the seven of "1501202" are refused. Days are checked
    // against the month and leap year: 29.02. exists in 2000 and 2024 but not in 2026.
    const char* const kDate = "ist kein gültiges Datum.";
    const char* const kAmount = "ist kein gültiger Betrag.";
    const char* const kDecimals = "hat mehr als 2 Nachkommastellen.";
    // In amounts a point groups thousands if three digits follow, so "1.234" is 1234; in "1234.56"
    // and "0.5" it cannot group and is read as the decimal separator. "12,500" is accepted because
    // cutting the third decimal loses only a zero, whereas "12,345" would lose a 5 and is refused.
    // The sign counts only once and in front.
    struct Case {
        const char* mask;
        const char* typed;
        const char* stored;   // null: refused
        const char* message;  // part of the refusal
    } cases[] = {
        {"$FD", "15.01.2026", "15.01.2026", nullptr},
        {"$FD", "15.01.26", "15.01.2026", nullptr},
        {"$FD", "150126", "15.01.2026", nullptr},
        {"$FD", "15012026", "15.01.2026", nullptr},
        {"$FD", "15.1.", "15.01.2024", nullptr},
        {"$FD", "15.1", "15.01.2024", nullptr},
        {"$FD", "15.1.26", "15.01.2026", nullptr},
        {"$FD", "5.3.69", "05.03.2069", nullptr},  // two-digit years below 70 are 20xx
        {"$FD", "5.3.70", "05.03.1970", nullptr},
        {"$FD", "29.02.2024", "29.02.2024", nullptr},
        {"$FD", "29.2.", "29.02.2024", nullptr},
        {"$FD", "29.02.00", "29.02.2000", nullptr},
        {"$FD", "290200", "29.02.2000", nullptr},
        {"$FD", "01.01.00", "01.01.2000", nullptr},
        {"$FD", "", "", nullptr},
        {"$FD", "29.02.2026", nullptr, kDate},
        {"$FD", "31.02.2026", nullptr, kDate},
        {"$FD", "31.04.", nullptr, kDate},
        {"$FD", "15.13.2026", nullptr, kDate},
        {"$FD", "0.1.2026", nullptr, kDate},
        {"$FD", "1a.01.2026", nullptr, kDate},
        {"$FD", "15..2026", nullptr, kDate},
        {"$FD", "1501202", nullptr, kDate},
        {"$FC", "1.234,56", "1.234,56", nullptr},
        {"$FC", "1234,56", "1.234,56", nullptr},
        {"$FC", "1234.56", "1.234,56", nullptr},  // a point that cannot group thousands
        {"$FC", "0.5", "0,50", nullptr},
        {"$FC", "1.234", "1.234,00", nullptr},  // the German reading wins
        {"$FC", "1.234.567,8", "1.234.567,80", nullptr},
        {"$FC", "-12,50", "-12,50", nullptr},
        {"$FC", "-1.234,5", "-1.234,50", nullptr},
        {"$FC", "12,500", "12,50", nullptr},
        {"$FC", "", "", nullptr},
        {"$F!", "3,5", "3,50", nullptr},
        {"$FC", "12a,5b0", nullptr, kAmount},
        {"$FC", "1a0,00", nullptr, kAmount},
        {"$FC", "1,2,3", nullptr, kAmount},
        {"$FC", "1.23,45", nullptr, kAmount},
        {"$FC", "12.34.56", nullptr, kAmount},
        {"$FC", "1,234.56", nullptr, kAmount},
        {"$FC", "12-5", nullptr, kAmount},
        {"$FC", "--5", nullptr, kAmount},
        {"$FC", "-", nullptr, kAmount},
        {"$FC", "12,345", nullptr, kDecimals},
        {"$FC$FZ$$SR$SB", "12,345", nullptr, kDecimals},
        {"$FC$FZ$$SR$SB", "1234.5", "1.234,50", nullptr},
        {"$FUC", "-5", nullptr, "darf nicht negativ sein."},
    };
    for (const Case& c : cases) {
        const tagFORMATINFO f = mask(c.mask);
        // An empty string means that the text is accepted, which holds for empty input too.
        const std::string why = RefusedInput(&f, c.typed);
        if (!c.stored) {
            EXPECT_NE(why.find(c.message), std::string::npos) << c.mask << " " << c.typed << ": " << why;
            EXPECT_NE(why.find('"' + std::string(c.typed) + '"'), std::string::npos) << why;  // names the text
            continue;
        }
        EXPECT_EQ(why, "") << c.mask << " " << c.typed;
        std::string out;
        // On result 0 the typed text itself is what stays in the field, so it is compared instead
        // of out.
        const std::string shown = NormaliseText(&f, c.typed, out, nullptr) ? out : c.typed;
        EXPECT_EQ(shown, c.stored) << c.mask << " " << c.typed;
    }
}

// Result 1 means that out holds the new text. Result 0 covers two situations: the text already has
// its final form, like "S100000", or it cannot be brought into the form, like "12a". Callers then
// keep the text as typed.
TEST_F(FormatValue, NormaliseText)
{
    // Accounts are brought to seven characters. In the general ledger "1000" gets the prefix S and
    // zeros on the right, S100000; for persons "123" gets the prefix D and zeros between prefix
    // and number, D000123. A typed kind letter is kept and made a capital. A number that is too
    // long stays whole, since a shortened one would name a different account.
    const NormaliseCase cases[] = {
        // accounts: general ledger right-filled, person accounts left-filled
        {kGeneralLedger, "1000", "S100000"},
        {kGeneralLedger, "S1000", "S100000"},
        {kGeneralLedger, "S100000", nullptr},
        {kGeneralLedger, "*", "S Div.  "},
        {kPersonAccount, "123", "D000123"},
        {kPersonAccount, "K45", "K000045"},
        {kPersonAccount, "12345678", nullptr},  // too long: kept as typed, never cut
        {kGeneralLedger, "84000000", nullptr},
        {kGeneralLedger, "s8400", "S840000"},
        {"$L[6]$FR", "12", "120000"},
        {"$L[6]$FR", "1A5", nullptr},  // second character no digit: kept
        {"$L[6]$U $FL", "12", "    12"},
        // integers with bounds
        {"$F%$W[0;999]", "1200", "999"},
        {"$F%$W[0;999]", "-5", "0"},
        {"$F%$W[5]", "7", "5"},
        {"$FZ%", "0", ""},
        {"$F%", "007", "7"},
        // amounts
        {"$FC", "1234,5", "1.234,50"},
        {"$FC", "1.234,5", "1.234,50"},
        {"$F!", "-3", "-3,00"},
        {"$FZC", "0", ""},
        {"$FUC", "-5", ""},
        {"$FC", "12a", nullptr},
        // real numbers: the mask's decimals up to its maximum decimals
        {"$F#", "1,50", "1,5"},
        {"$F#", "1.234,1234567", "1234,123457"},
        {"$F#$K[2]", "3", "3,00"},
        {"$F#$D[1]", "-0,04", "0"},
        {"$F#", "x", nullptr},
        // dates, shortcuts relative to 15.02.2024
        {"$FD", "1.2.24", "01.02.2024"},
        {"$FD", "010224", "01.02.2024"},
        {"$FD", "s", "15.02.2024"},
        {"$FD", "M", "01.02.2024"},
        {"$FD", "t", "29.02.2024"},
        {"$FD", "v", "31.01.2024"},
        {"$FD", "j", "01.01.2024"},
        {"$FD", "r", "31.12.2024"},
        {"$FD", "31.02.2024", nullptr},
        // times
        {"$FT", "9:5", "09:05:00"},
        {"$FT", "25:00", nullptr},
        // periods, weeks, tree values
        {"$FP", "13/2024", nullptr},
        {"$FP", "3/24", "03/2024"},
        {"$FP", "3", "03/2024"},
        {"$FP12", "13/2024", "12/2024"},
        {"$FP$W[0105;1299]", "3/2004", "01/2005"},
        {"$FP$W[0105;1299]", "3/2006", "12/1999"},
        {"$FQ", "5/2024", "05/2024"},
        {"$FE", "1.2", "01.02"},
        // texts, file names and search fields stay
        {"$FA", "abc", nullptr},
        {"$FF", "x.txt", nullptr},
        {"$FK$FW", "1*", nullptr},
    };
    // Some results follow from the order of the steps. "-0,04" with one decimal rounds to zero and
    // then shows no minus sign. In "$W[0105;1299]" the packed minimum 28071 lies above the maximum
    // 27998: 3/2004 is 28059, falls below the minimum and becomes 01/2005, although that exceeds
    // the maximum; 3/2006 is 28087, passes the minimum and is lowered to 12/1999.
    for (const NormaliseCase& c : cases) {
        const tagFORMATINFO f = mask(c.mask);
        // The preset text makes a result of 1 without any output visible.
        std::string out = "junk";
        const int result = NormaliseText(&f, c.input, out, nullptr);
        if (c.output) {
            EXPECT_EQ(result, 1) << c.mask << " " << c.input;
            EXPECT_EQ(out, c.output) << c.mask << " " << c.input;
        } else {
            EXPECT_EQ(result, 0) << c.mask << " " << c.input << " -> " << out;
        }
    }
    // A modifier before p is replaced with the type; blank-when-zero periods
    // only come from a merged format.
    tagFORMATINFO period = mask("$FZP");
    EXPECT_EQ(period.type, 0x8C);
    period.type |= FM_BLANKZERO;
    std::string out;
    EXPECT_EQ(NormaliseText(&period, "0", out, nullptr), 1);
    EXPECT_EQ(out, "");

    const tagFORMATINFO text = mask("$FA");
    EXPECT_EQ(NormaliseText(&text, "", out, nullptr), 0);
    EXPECT_EQ(NormaliseText(&text, nullptr, out, nullptr), 0);
}

// The leading "*" marks an amount in the entry currency, here EUR, which is converted into the
// field currency DEM: 100 * 1.95583 = 195.583. The text is rounded to 195,58, while the record
// keeps four decimals as the integer 1955830.
TEST_F(FormatValue, AmountTypedInTheEntryCurrencyIsConverted)
{
    const double rates[] = {1.0, 1.95583};
    const char* const codes[] = {"EUR", "DEM"};
    ASSERT_TRUE(Currency::SetCurrencies(2, rates, codes, 0, 1));
    tagFORMATINFO f = mask("$F$");
    f.fieldCurrency = 1;
    f.entryCurrency = 0;
    Currency record;
    std::string out;
    EXPECT_EQ(NormaliseText(&f, "*100", out, &record), 1);
    EXPECT_EQ(out, "195,58");
    EXPECT_EQ(record.Value(), 1955830);

    // Without a leading "*" the amount is taken in the field currency.
    EXPECT_EQ(NormaliseText(&f, "100", out, &record), 1);
    EXPECT_EQ(out, "100,00");
    EXPECT_EQ(record.Value(), 1000000);
}

// Parsing after the switch is what brings the Swiss separators into the mask. The point is now the
// decimal separator, so "12.345" has three decimals and is refused, where the German reading would
// group thousands.
TEST_F(FormatValue, SwissSeparators)
{
    FormatLocale swiss;
    swiss.thousandsSep = '\'';
    swiss.decimalSep = '.';
    setFormatLocale(swiss);
    const tagFORMATINFO f = mask("$FC");
    std::string out;
    EXPECT_EQ(NormaliseText(&f, "1234.5", out, nullptr), 1);
    EXPECT_EQ(out, "1'234.50");
    EXPECT_EQ(CheckPartialInput(&f, "12.345"), 0);
}

// A minus sign depends on more than the allowed set: it must stand in front unless letters may be
// typed, and a minimum of 0 with a maximum of 999 rules it out. The '$' class covers letters such
// as ß but not the sign §, and '_' stands for the blank. Backspace passes even a mask of digits
// only, as editing would not work otherwise.
TEST_F(FormatValue, IsCharAllowed)
{
    struct Case {
        const char* mask;
        char32_t c;
        int pos;
        int allowed;
    } cases[] = {
        {"$F%", '-', 0, 1},          {"$F%", '-', 1, 0},  // a minus only in front
        {"$C[$-]", '-', 3, 1},                            // ... unless letters may be typed
        {"$C[#-]", '-', 3, 0},       {"$F%$W[0;999]", '-', 0, 0}, {"$F%$W[-5;5]", '-', 0, 1},
        {"$FU%", '-', 0, 0},         {"$F%", '5', 2, 1},          {"$F%", 'a', 0, 0},
        {"$F%", '+', 0, 0},          {"$F%", ' ', 0, 0},          {"$FA", U'ä', 0, 1},
        {"$C[$]", U'ß', 0, 1},       {"$C[$]", U'§', 0, 0},       {"$C[a-z#]", 'q', 0, 1},
        {"$C[a-z#]", 'Q', 0, 0},     {"$C[_#]", ' ', 0, 1},       {"$C[.]", '.', 0, 1},
        {"$C[#]", '.', 0, 0},        {"$FC", ',', 1, 1},  // the decimal separator is a single character
        {"$FK$FW", '*', 0, 1},       {"$FK", '*', 0, 0},          {"$F%", '\b', 0, 1},
        {kGeneralLedger, 'S', 0, 1}, {kGeneralLedger, 'D', 0, 0},
    };
    for (const Case& c : cases) {
        const tagFORMATINFO f = mask(c.mask);
        // The call gets a pointer and may replace the character, so it works on a copy and the
        // table stays unchanged.
        char32_t ch = c.c;
        EXPECT_EQ(IsCharAllowed(&f, &ch, c.pos, c.pos), c.allowed) << c.mask << " " << static_cast<int>(c.c);
    }

    // A comma typed in a date is accepted and turned into the date separator, which helps input
    // from the numeric keypad.
    tagFORMATINFO date = mask("$FD");
    char32_t comma = ',';
    EXPECT_EQ(IsCharAllowed(&date, &comma, 2, 2), 1);
    EXPECT_EQ(comma, U'.');

    tagFORMATINFO money = mask("$F$");
    char32_t star = '*';
    // With both currencies at -1 there is nothing to convert, so the star is refused. With
    // currencies set it is accepted at position 0 only.
    money.fieldCurrency = money.entryCurrency = -1;
    EXPECT_EQ(IsCharAllowed(&money, &star, 0, 0), 0);
    money.fieldCurrency = 1;
    money.entryCurrency = 0;
    EXPECT_EQ(IsCharAllowed(&money, &star, 0, 0), 1);
    EXPECT_EQ(IsCharAllowed(&money, &star, 1, 1), 0);
}

// The question is whether the text can still become valid, not whether it is complete. "0" passes
// as a period because a digit may follow, but "00" can no longer become one. "311300" fails since
// its middle group would be month 13. Limits apply at once: with "$W[0;10]" the text "10,5" is
// 1050 hundredths against a maximum of 1000. File names are held to eight characters, a point and
// three more.
TEST_F(FormatValue, CheckPartialInput)
{
    struct Case {
        const char* mask;
        const char* text;
        int valid;
    } cases[] = {
        {"$FD", "", 1},
        {"$FD", "311299", 1},  // a date typed without separators
        {"$FD", "311300", 0},
        {"$FD", "1.2.2024", 1},
        {"$FD", "31.13", 0},
        {"$FD", "0.", 0},  // zero group before a separator
        {"$FD", "1..", 0},
        {"$FD", "1.2.3.", 0},  // a third separator
        {"$FD", "1.2.20245", 0},
        {"$FT", "24:00", 1},
        {"$FT", "24:00:00", 1},
        {"$FT", "24:60", 0},
        {"$FT", "24:59", 0},  // the hour 24 only with zero minutes
        {"$FT", "23:59:59", 1},
        {"$FT", "123", 0},
        {"$FT", "25", 0},
        {"$FP", "13/2024", 1},
        {"$FP", "14", 0},
        {"$FP", "0", 1},  // may still become 05/2024
        {"$FP", "00", 0},
        {"$FP", "1/2/", 0},
        {"$FP12", "13", 0},
        {"$FP12", "12/20", 1},
        {"$FQ", "53", 1},
        {"$FQ", "54", 0},
        {"$F%$W[0;999]", "999", 1},
        {"$F%$W[0;999]", "1000", 0},
        {"$F%$W[-100;100]", "-", 1},
        {"$F%", "1,5", 0},
        {"$F%", "-1-", 0},
        {"$FC", "12,34", 1},
        {"$FC", "12,345", 0},
        {"$FC", "1,2,", 0},
        {"$FC$K[0]", "1,", 0},
        {"$F#$W[0;10]", "10,5", 0},
        {"$F#$W[0;10]", "9,99", 1},
        {kGeneralLedger, "S123456", 1},
        {kGeneralLedger, "1234567", 0},  // full length must start with a capital
        {kGeneralLedger, "S1234567", 0},
        {kPersonAccount, "DK1", 0},  // a second kind letter
        {"$FE", "1.99", 1},
        {"$FE", "1.100", 0},
        {"$FF", "abcdefgh.txt", 1},
        {"$FF", "abcdefghi", 0},
        {"$FF", "abc.txtx", 0},
    };
    for (const Case& c : cases) {
        const tagFORMATINFO f = mask(c.mask);
        EXPECT_EQ(CheckPartialInput(&f, c.text), c.valid) << c.mask << " " << c.text;
    }
    // The star does not disturb the check of the amount behind it once both currencies are set.
    tagFORMATINFO money = mask("$F$");
    money.fieldCurrency = 1;
    money.entryCurrency = 0;
    EXPECT_EQ(CheckPartialInput(&money, "*100,5"), 1);

    FormatLocale us;
    // Order 0 puts the month first, so "13" is refused at once, although it would be a possible
    // day in the German order.
    us.dateOrder = 0;
    us.dateSep = '/';
    setFormatLocale(us);
    const tagFORMATINFO date = mask("$FD");
    EXPECT_EQ(CheckPartialInput(&date, "12/31/2024"), 1);
    EXPECT_EQ(CheckPartialInput(&date, "13"), 0);
}

// Text and file-name masks write a value as its plain text: a caller that
// knows this writes the same text without the mask's look-up.
TEST_F(FormatValue, PlainTextMasksWriteWhatFormatSethGlobalWrites)
{
    // The cut is the length after which the text is shortened, and 0 means no shortening, as for
    // "$L" without a number. "$FF" brings 12, the length of an eight-character name with point and
    // three-character extension.
    struct MaskCase {
        const char* mask;
        bool plain;
        std::size_t cut;
    } masks[] = {{"$L[5]", true, 5}, {"$L", true, 0},    {"$FF", true, 12}, {"$FC", false, 0},
                 {"$F%", false, 0},  {"$FZ%", false, 0}, {"$FD", false, 0}, {"$[Mo;Di]", true, 0}};
    // The umlauts at the front make sure that both ways shorten the text at the same place there
    // as well.
    const char* longText = "Ärger über Öl und Wasser";
    const LONG zero = 0, negative = -42;
    tagCY amount, none;
    // Currency values count ten-thousandths, so this is -1234.50.
    amount.int64 = -12345000;
    none.int64 = 0;
    const tagKDATE date{15, 2, 2024}, noDate{};
    const double real = 2.5;
    struct ValueCase {
        int type;
        const void* value;
    } values[] = {{QVT_TEXT, longText},  {QVT_TEXT, ""},          {QVT_LONG, &zero},
                  {QVT_LONG, &negative}, {QVT_CURRENCY, &amount}, {QVT_CURRENCY, &none},
                  {QVT_DATE, &date},     {QVT_DATE, &noDate},     {QVT_DOUBLE, &real}};
    for (const MaskCase& m : masks) {
        SCOPED_TRACE(m.mask);
        const DWORD h = handle(m.mask);
        // The preset 99 shows that the function writes the cut itself, including the value 0.
        std::size_t cut = 99;
        ASSERT_EQ(FormatWritesPlainText(h, &cut), m.plain);
        // For the other masks only the negative answer matters; their text needs the full way
        // through the mask.
        if (!m.plain) continue;
        EXPECT_EQ(cut, m.cut);
        for (const ValueCase& v : values) {
            SCOPED_TRACE(v.type);
            std::string general, plain = "junk";
            FormatSethGlobal(h, v.type, v.value, &general);
            ASSERT_TRUE(FormatPlainText(v.type, v.value, cut, plain));
            EXPECT_EQ(plain, general);
        }
        std::string text;
        EXPECT_FALSE(FormatPlainText(QVT_CHOICE, &zero, cut, text));  // lists take FormatSethGlobal
    }
    EXPECT_FALSE(FormatWritesPlainText(0, nullptr));
}

// A choice is an index from 0: -1 means nothing chosen and gives an empty text, an index behind
// the last item gives "?". An option set shows one item only. The expected texts agree with taking
// the next power of two that is not below the value: 3 leads to 4 and so to item 2, "Mi", while 5
// leads to 8, for which the list has no item.
TEST_F(FormatValue, ValueToFieldText)
{
    const DWORD list = handle("$[Mo;Di;Mi]");
    struct ListCase {
        int type;
        LONG value;
        const char* text;
    } lists[] = {
        {QVT_CHOICE, 1, "Di"},    {QVT_CHOICE, 3, "?"},     {QVT_CHOICE, -1, ""},    {QVT_OPTIONSET, 0, ""},
        {QVT_OPTIONSET, 4, "Mi"}, {QVT_OPTIONSET, 3, "Mi"}, {QVT_OPTIONSET, 5, "?"},
    };
    for (const ListCase& c : lists) {
        std::string text = "junk";
        EXPECT_EQ(FormatSethGlobal(list, c.type, &c.value, &text), 1);
        EXPECT_EQ(text, c.text) << c.type << " " << c.value;
    }
    // A mask without a list has no item for the index either, but the call still counts as handled
    // and returns 1.
    const LONG one = 1;
    std::string text;
    EXPECT_EQ(FormatSethGlobal(handle("$FA"), QVT_CHOICE, &one, &text), 1);
    EXPECT_EQ(text, "?");

    // Other values: result 0, the text is what counts.
    EXPECT_EQ(FormatSethGlobal(handle(kGeneralLedger), QVT_TEXT, "1000", &text), 0);
    EXPECT_EQ(text, "S100000");
    tagCY amount;
    // Ten-thousandths again: 12345000 is 1234.50.
    amount.int64 = 12345000;
    EXPECT_EQ(FormatSethGlobal(handle("$FC"), QVT_CURRENCY, &amount, &text), 0);
    EXPECT_EQ(text, "1.234,50");
    const tagKDATE none{};
    text = "junk";
    FormatSethGlobal(handle("$FZD"), QVT_DATE, &none, &text);
    EXPECT_EQ(text, "");
    const DWORD shortText = handle("$L[3]$FA");
    FormatSethGlobal(shortText, QVT_TEXT, "abcdef", &text);
    EXPECT_EQ(text, "abc");
    FormatSethGlobal(handle("$FA"), QVT_TEXT, "abcdef", &text);
    EXPECT_EQ(text, "abcdef");  // no length, no cut

    // An unsupported value type and handle 0 leave the target text untouched, so a caller sees its
    // old contents rather than an empty string.
    text = "kept";
    const LONG memo = 5;
    EXPECT_EQ(FormatSethGlobal(shortText, QVT_MEMO, &memo, &text), 0);
    EXPECT_EQ(FormatSethGlobal(0, QVT_TEXT, "x", &text), 0);
    EXPECT_EQ(text, "kept");
}

// Whole numbers and amounts are written as their plain text brought into
// the mask's form would be, under German and under Swiss separators.
TEST_F(FormatValue, NumbersReadAsTheirPlainText)
{
    // The reference way: write the value as plain text, then normalise it with the same mask, and
    // fall back to the plain text on result 0. FormatSethGlobal has to give the same text for
    // numbers, whatever way it takes. The FormatAccess ends with the lambda, so the table is free
    // again for the next handle.
    auto plainWay = [](DWORD h, int type, const void* value) {
        char raw[80];
        EXPECT_TRUE(ValueToStr(type, value, raw, sizeof raw));
        FormatAccess f(h);
        std::string out;
        return NormaliseText(f.get(), raw, out, nullptr) ? out : std::string(raw);
    };
    const char* const amountMasks[] = {"$FC", "$F!", "$FZC", "$FUC", "$FC$K[0]", "$FC$K[4]", "$F$"};
    // The values aim at the edges: 99995 is 9.9995 and carries over to 10.00 with two decimals,
    // and the two extremes of the type catch an overflow, since INT64_MIN has no positive
    // counterpart.
    const std::int64_t amounts[] = {0, 5, -5, 12345000, -12345678, 99995, 1234567891234567,
                                    INT64_MAX, INT64_MIN};
    const char* const integerMasks[] = {"$F%", "$FZ%", "$F%$W[0;999]", "$F%$W[5]", "$F%$W[-10;10]"};
    const std::int32_t integers[] = {0, 7, -5, 1200, INT32_MAX, INT32_MIN};
    FormatLocale swiss;
    swiss.thousandsSep = '\'';
    swiss.decimalSep = '.';
    for (const FormatLocale& locale : {FormatLocale{}, swiss}) {
        setFormatLocale(locale);
        for (const char* m : amountMasks) {
            // The handle is made anew for each locale, because a mask parsed earlier would still
            // hold the old separators.
            const DWORD h = handle(m);
            for (std::int64_t a : amounts) {
                tagCY cy;
                cy.int64 = a;
                std::string text;
                FormatSethGlobal(h, QVT_CURRENCY, &cy, &text);
                EXPECT_EQ(text, plainWay(h, QVT_CURRENCY, &cy)) << m << " " << a << " " << locale.decimalSep;
            }
        }
        for (const char* m : integerMasks) {
            const DWORD h = handle(m);
            for (std::int32_t v : integers) {
                std::string text;
                FormatSethGlobal(h, QVT_LONG, &v, &text);
                EXPECT_EQ(text, plainWay(h, QVT_LONG, &v)) << m << " " << v;
            }
        }
    }
    // A few of them spelt out.
    setFormatLocale(FormatLocale{});
    tagCY cy;
    // -1234.5678 is rounded to two decimals, not cut, hence the 57 at the end.
    cy.int64 = -12345678;
    std::string text;
    FormatSethGlobal(handle("$FC"), QVT_CURRENCY, &cy, &text);
    EXPECT_EQ(text, "-1.234,57");
    const std::int32_t big = 1200;
    FormatSethGlobal(handle("$F%$W[0;999]"), QVT_LONG, &big, &text);
    EXPECT_EQ(text, "999");
}

// A number needs a buffer of 30 bytes however short its text is: with 29 the "42" is refused and
// the buffer emptied. The result is 0 in both situations, so only the text tells them apart.
TEST_F(FormatValue, SetStringChecksTheBuffer)
{
    const DWORD number = handle("$F%");
    const LONG value = 42;
    char small[29];
    EXPECT_EQ(FormatSetString(number, QVT_LONG, &value, small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    char buffer[30];
    FormatSetString(number, QVT_LONG, &value, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "42");

    const DWORD list = handle("$[Mo;Di]");
    const LONG empty = 0;
    // The text of an empty option set has no characters, yet two bytes are refused and three
    // accepted.
    char tiny[2] = {'x', 0};
    EXPECT_EQ(FormatSetString(list, QVT_OPTIONSET, &empty, tiny, sizeof tiny), 0);
    char three[3];
    EXPECT_EQ(FormatSetString(list, QVT_OPTIONSET, &empty, three, sizeof three), 1);
    // An item needs its own length only; choices are not limited to 32 items.
    const DWORD letters = handle("$[A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;R;S;T;U;V;W;X;Y;Z;0;1;2;3;4;5;6;7]");
    const LONG last = 33;
    EXPECT_EQ(FormatSetString(letters, QVT_CHOICE, &last, tiny, sizeof tiny), 1);
    EXPECT_STREQ(tiny, "7");

    // The whole text, but it must fit in its normalised form too.
    const DWORD account = handle(kGeneralLedger);
    // "1000" with its terminator would fit in five bytes, but the normalised "S100000" needs
    // eight. The buffer is emptied instead of receiving a shortened account number.
    char five[5];
    EXPECT_EQ(FormatSetString(account, QVT_TEXT, "1000", five, sizeof five), 0);
    EXPECT_STREQ(five, "");
    char eight[8];
    FormatSetString(account, QVT_TEXT, "1000", eight, sizeof eight);
    EXPECT_STREQ(eight, "S100000");

    // Handle 0 differs from a buffer that is too small: the old contents stay.
    char out[10] = "kept";
    EXPECT_EQ(FormatSetString(0, QVT_LONG, &value, out, sizeof out), 0);
    EXPECT_STREQ(out, "kept");

    // No size is passed here, yet the five-byte array is still recognised as too small, so the
    // arguments have to be arrays and not plain pointers.
    EXPECT_EQ(FormatSetStr(account, QVT_TEXT, "1000", eight), 0);
    EXPECT_STREQ(eight, "S100000");
    EXPECT_EQ(FormatSetStr(account, QVT_TEXT, "1000", five), 0);
    EXPECT_STREQ(five, "");
}

// Success is any result other than 0. After a failure the target keeps its earlier value, which is
// why the amount is still 12345000 after "12x".
TEST_F(FormatValue, TextToValue)
{
    const DWORD money = handle("$FC");
    tagCY amount;
    EXPECT_NE(FormatGetStr(money, "1.234,50", QVT_CURRENCY, &amount, 0), 0);
    EXPECT_EQ(amount.int64, 12345000);
    EXPECT_EQ(FormatGetStr(money, "12x", QVT_CURRENCY, &amount, 0), 0);
    EXPECT_EQ(amount.int64, 12345000);

    // Option sets, choices and memos cannot be read back from text, and handle 0 has no mask to
    // read with; the 7 must survive all four calls.
    LONG bits = 7;
    EXPECT_EQ(FormatGetStr(money, "1", QVT_OPTIONSET, &bits, 0), 0);
    EXPECT_EQ(FormatGetStr(money, "1", QVT_CHOICE, &bits, 0), 0);
    EXPECT_EQ(FormatGetStr(money, "1", QVT_MEMO, &bits, 0), 0);
    EXPECT_EQ(FormatGetStr(0, "1", QVT_LONG, &bits, 0), 0);
    EXPECT_EQ(bits, 7);

    // Eight bytes hold exactly the seven characters of the account and the terminator.
    char text[8];
    EXPECT_NE(FormatGetStr(handle(kGeneralLedger), "S100000", QVT_TEXT, text, 0, sizeof text), 0);
    EXPECT_STREQ(text, "S100000");
}

TEST(FormatLists, ItemsOfAListText)
{
    // Here each set bit selects an item: 5 is bits 0 and 2, so the first and third items are
    // joined.
    EXPECT_EQ(listItemsFromBits("Mo;Di;Mi", 5), "Mo;Mi");
    EXPECT_EQ(listItemsFromBits("Mo;Di;Mi", 0), "");
    // Bit 31 has no item in a list of three and is passed over without leaving an empty entry.
    EXPECT_EQ(listItemsFromBits("Mo;Di;Mi", 0x80000002u), "Di");
    std::string item;
    EXPECT_TRUE(listItem("Mo;Di;Mi", 2, item));
    EXPECT_EQ(item, "Mi");
    EXPECT_FALSE(listItem("Mo;Di;Mi", 3, item));
    // An empty item between two separators exists, so the result is true with an empty text; only
    // an index behind the last item gives false.
    EXPECT_TRUE(listItem("Mo;;Mi", 1, item));
    EXPECT_EQ(item, "");
}
