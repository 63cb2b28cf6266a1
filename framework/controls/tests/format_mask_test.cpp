/*
 * Checks how a mask string such as "$SU$FK$L[7]" becomes a filled tagFORMATINFO, and how the
 * format table hands out numbered handles for such masks. The FormatMask tests parse through two
 * small helpers and compare the resulting fields. The FormatTable tests work on one table shared
 * by the whole process and assert exact handle numbers and capacities. They need an empty table at
 * the start and must release what they create, or a leftover handle breaks the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "controls/control_messages.h"
#include "controls/format_locale.h"
#include "controls/format_mask.h"
#include "controls/format_table.h"
#include "utils/msgbox.h"
#include "win/window.h"

using namespace qvx;

namespace {

// A failed parse is reported with its mask but does not stop the test, so later mismatches in the
// same test may only be its consequence.
tagFORMATINFO parsed(const char* mask)
{
    tagFORMATINFO f;
    EXPECT_EQ(FormatParse(mask, &f, nullptr), 1) << mask;
    return f;
}

std::string literalOf(const char* mask)
{
    tagFORMATINFO f;
    const char* literal = reinterpret_cast<const char*>(1);
    EXPECT_EQ(FormatParse(mask, &f, &literal), 1) << mask;
    return literal ? literal : "<none>";
}

// Parsed masks take over the separators of the current locale, and one test below switches to
// Swiss ones. Restoring the default before each test keeps expectations such as ".," independent
// of the test order.
class FormatMask : public ::testing::Test {
protected:
    void SetUp() override { setFormatLocale(FormatLocale{}); }
};

}  // namespace

// Modifiers and type letter share one byte, and their order counts: "$Fnz%" gives 0x40 + 0x10 +
// 0x01 = 0x51, while in "$Fzn%" the later n drops the 0x40 and leaves 0x11. $FW after $FD only
// adds the wildcard and keeps the type 0x85. In these rows a type with bit 0x80 comes without
// FA_MINUS.
TEST_F(FormatMask, TypeByteAndAllowedCharacters)
{
    struct Case {
        const char* mask;
        int type;
        int allowed;
    } cases[] = {
        {"$Fnz%", 0x51, FA_DIGITS | FA_MINUS},
        {"$Fzn%", 0x11, FA_DIGITS | FA_MINUS},
        {"$FU%", 0x81, FA_DIGITS},  // no negatives: no minus sign
        {"$FC$SR$FZC", 0x44, FA_DIGITS | FA_MINUS},
        {"$F%", 0x01, FA_DIGITS | FA_MINUS},
        {"$FD", 0x85, FA_DIGITS},
        {"$FT", 0x86, FA_DIGITS},
        {"$FF", 0x89, FA_DIGITS | FA_LETTERS | FA_DOT},
        {"$FK", 0x0A, FA_DIGITS | FA_MINUS},
        {"$FE", 0x8B, FA_DIGITS},
        {"$FP", 0x8C, FA_DIGITS},
        {"$FP12", 0x8E, FA_DIGITS},
        {"$FQ", 0x8D, FA_DIGITS},
        {"$FN$", 0x14, FA_DIGITS | FA_MINUS},
        {"$FOR", 0x27, FA_DIGITS | FA_MINUS},
        {"$FA", 0x00, FA_ALL},
        {"$FD$FW", 0x85, FA_DIGITS | FA_WILDCARD},
    };
    for (const Case& c : cases) {
        tagFORMATINFO f = parsed(c.mask);
        EXPECT_EQ(f.type, c.type) << c.mask;
        EXPECT_EQ(f.allowed, c.allowed) << c.mask;
    }
}

TEST_F(FormatMask, TypeLettersSetTheirFields)
{
    tagFORMATINFO amount = parsed("$F$");
    EXPECT_EQ(amount.realCurrency, 1u);
    EXPECT_EQ(amount.decimals, 2);
    EXPECT_EQ(amount.fieldLen, 15);
    // The thousands separator comes first, then the decimal separator.
    EXPECT_STREQ(amount.singles, ".,");
    EXPECT_EQ(parsed("$L[9]$FC").fieldLen, 9);  // an earlier length stays

    tagFORMATINFO real = parsed("$F#");
    EXPECT_EQ(real.decimals, 0);
    EXPECT_EQ(real.maxDecimals, 6);
    EXPECT_EQ(parsed("$F!").decimals, 2);

    tagFORMATINFO date = parsed("$FD");
    // The date separator is followed by the shortcut letters that can be typed instead of a date.
    EXPECT_STREQ(date.singles, ".smtjrv");
    EXPECT_EQ(date.fieldLen, 10);
    EXPECT_STREQ(parsed("$FT").singles, ":sS");

    tagFORMATINFO account = parsed("$FK");
    EXPECT_EQ(account.prefix, 'S');
    EXPECT_EQ(account.fieldLen, 7);
    EXPECT_EQ(parsed("$FF").decimals, 3);
    EXPECT_EQ(parsed("$FE").fieldLen, 50);
}

TEST_F(FormatMask, AccountMasks)
{
    tagFORMATINFO f = parsed("$SU$FK$L[7]$C[S#]$PS$SB");
    EXPECT_EQ(f.type, FT_ACCOUNT);
    // $FK alone also allows a minus sign; the $C list read after it replaces that set.
    EXPECT_EQ(f.allowed, FA_DIGITS);
    EXPECT_STREQ(f.singles, "S");
    EXPECT_EQ(f.prefix, 'S');
    EXPECT_EQ(f.fieldLen, 7);
    EXPECT_EQ(f.style, FS_KIND_STYLED | FS_UPPER | FS_LOOKUP);

    // The kind letter becomes the prefix; with several the given $P stays.
    EXPECT_EQ(parsed("$FK$C[D#]").prefix, 'D');
    EXPECT_EQ(parsed("$FK$C[DKS#]$PS").prefix, 'S');
    EXPECT_EQ(parsed("$FK$C[KDS#]$PK").prefix, 'K');
    // With two kind letters and no $P, the first one listed takes the place of the 'S' that $FK
    // sets by itself.
    EXPECT_EQ(parsed("$FK$C[DK#]").prefix, 'D');
    // k replaces a modifier read before it.
    EXPECT_EQ(parsed("$FZK$C[D#]").prefix, 'D');
}

TEST_F(FormatMask, NumbersOfCodes)
{
    EXPECT_EQ(parsed("$L[8]$SU$FK$L[7]").fieldLen, 7);
    EXPECT_EQ(parsed("$L").fieldLen, 0);
    // The length stops at 65535; cutting 99999 to 16 bits would give 34463.
    EXPECT_EQ(parsed("$L[99999.999]").fieldLen, 0xFFFF);

    // $K and $D each reset the field of the other, so their order decides which of the two numbers
    // survives.
    tagFORMATINFO kd = parsed("$K[2]$D[4]");
    EXPECT_EQ(kd.decimals, 0);
    EXPECT_EQ(kd.maxDecimals, 4);
    tagFORMATINFO dk = parsed("$D[4]$K[2]");
    EXPECT_EQ(dk.decimals, 2);
    EXPECT_EQ(dk.maxDecimals, 0);

    // Bounds are kept in hundredths, so 5 is stored as 500. One number serves as minimum and
    // maximum with step 0; two numbers bring a step of 1, stored as 100. Empty places count as 0,
    // and a $W without a bracket clears all three fields.
    struct Case {
        const char* mask;
        LONG minimum, maximum, step;
    } ranges[] = {
        {"$W[5]", 500, 500, 0},
        {"$W[0;999]", 0, 99900, 100},
        {"$W[;;1]", 0, 0, 100},
        {"$W[-100;100]", -10000, 10000, 100},
        {"$W[1-0;2;5]", -1000, 200, 500},  // a minus anywhere makes it negative
        {"$W[99999.999;1x]", 9999900, 100, 100},
        {"$W[5]$W", 0, 0, 0},
    };
    for (const Case& c : ranges) {
        tagFORMATINFO f = parsed(c.mask);
        EXPECT_EQ(f.minimum, c.minimum) << c.mask;
        EXPECT_EQ(f.maximum, c.maximum) << c.mask;
        EXPECT_EQ(f.step, c.step) << c.mask;
    }

    tagFORMATINFO xy = parsed("$X[5;2]$Y[3]");
    EXPECT_EQ(xy.xPair[0], 5);
    EXPECT_EQ(xy.xPair[1], 2);
    EXPECT_EQ(xy.yPair[0], 3);
    EXPECT_EQ(xy.yPair[1], 0);
}

// A bound is packed as number + year * factor, so that it compares as one integer. The factor 14
// leaves room for periods up to 13, and 54 for weeks up to 53. "0105" is period 1 of 2005: 1 +
// 2005 * 14 = 28071. In the week mask the type follows the bounds, so they cannot be converted
// while $W is being read.
TEST_F(FormatMask, PeriodAndWeekBounds)
{
    tagFORMATINFO p = parsed("$FP$W[0105;1299]");
    EXPECT_EQ(p.minimum, 1 + 2005 * 14);
    EXPECT_EQ(p.maximum, 12 + 1999 * 14);
    tagFORMATINFO w = parsed("$W[012024;522025]$FQ");
    EXPECT_EQ(w.minimum, 1 + 2024 * 54);
    EXPECT_EQ(w.maximum, 52 + 2025 * 54);
    EXPECT_EQ(parsed("$FP12$W[0;1369]").minimum, 0);

    // A later set-format without $W leaves converted bounds alone.
    tagFORMATINFO again = p;
    // ParseMask works on the filled struct here; converting 28071 a second time as if it were a
    // raw bound would ruin it.
    ASSERT_EQ(ParseMask(&again, "$SR", nullptr), 1);
    EXPECT_EQ(again.minimum, p.minimum);

    // The argument is in hundredths like a stored bound: 6900 means 69, that is number 0 of year
    // 69. The century changes between 69 (2069) and 70 (1970).
    EXPECT_EQ(ConvertWeekPeriodBound(6900, 14), 2069 * 14);
    EXPECT_EQ(ConvertWeekPeriodBound(7000, 14), 1970 * 14);
}

TEST_F(FormatMask, CharacterLists)
{
    tagFORMATINFO f = parsed("$C[a-z#]");
    EXPECT_EQ(f.allowed, FA_DIGITS);
    EXPECT_EQ(f.rangeStart[0], 'a');
    EXPECT_EQ(f.rangeEnd[0], 'z');
    EXPECT_EQ(f.singles[0], 0);

    // Seven symbols set one flag bit each. The '-' between ',' and '+' counts as the minus sign
    // here, not as a range.
    tagFORMATINFO all = parsed("$C[#$.,-+_]");
    EXPECT_EQ(all.allowed, 0x7F);
    EXPECT_EQ(parsed("$F%$C").allowed, FA_ALL);
    // Ten characters fill the array completely and leave no terminator, so it has to be read with
    // its size.
    const tagFORMATINFO ten = parsed("$C[ABCDEFGHIJ]");
    EXPECT_EQ(std::string(ten.singles, sizeof ten.singles), "ABCDEFGHIJ");

    tagFORMATINFO bad;
    EXPECT_EQ(FormatParse("$C[ABCDEFGHIJK]", &bad, nullptr), 0);     // eleventh single
    EXPECT_EQ(FormatParse("$C[a-bc-de-fg-h]", &bad, nullptr), 0);   // fourth range
}

// Letters of one group displace each other: C removes the bit of R, L that of U, and K takes back
// the alignment. After P, O, N and S only the spin bit remains, so the password bit is gone.
TEST_F(FormatMask, StyleLetters)
{
    EXPECT_EQ(parsed("$SR$SC").style, FS_KIND_STYLED | FS_CENTER);
    EXPECT_EQ(parsed("$SU$SL").style, FS_KIND_STYLED | FS_LOWER);
    EXPECT_EQ(parsed("$SR$SK").style, FS_KIND_STYLED);
    EXPECT_EQ(parsed("$SP$SO$SN$SS").style, FS_KIND_STYLED | FS_SPIN);

    // The first number goes into the lowest byte, hence 0x030201. Only the form with a bracket
    // sets frame style 5 as well.
    tagFORMATINFO t = parsed("$ST[1;2;3]");
    EXPECT_EQ(t.backColor, 0x030201u);
    EXPECT_EQ(t.frameStyle, 5);
    tagFORMATINFO title = parsed("$ST");
    EXPECT_EQ(title.backColor, FormatLocale{}.titleColor);
    EXPECT_EQ(title.frameStyle, 0);
    EXPECT_EQ(parsed("$SG").frameStyle, 5);

    // Left-out components keep those of the earlier bracket of the letter.
    EXPECT_EQ(parsed("$SW[1;2;3]$SW[9]").textColor, 0x030209u);
    EXPECT_EQ(parsed("$ST[1;2;3]$SW[9]").textColor, 9u);
    // Each component keeps just its low byte: 256, 257 and 258 become 0, 1 and 2.
    EXPECT_EQ(parsed("$SW[256;257;258]").textColor, 0x020100u);

    // A picture mask clears every style bit.
    EXPECT_EQ(parsed("$SR$GI[3]").style, FS_KIND_PICTURE);
}

TEST_F(FormatMask, FrameAndOtherCodes)
{
    // Letters and styles are paired by index; '3' and 'd' both mean style 2.
    const char* frames = "u3d12swg";
    const int styles[] = {1, 2, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
        const char mask[] = {'$', 'B', frames[i], 0};
        EXPECT_EQ(parsed(mask).frameStyle, styles[i]) << mask;
    }
    // $U takes the very next character, so the blank is the fill character and not a gap between
    // codes.
    tagFORMATINFO f = parsed("$[Mo;Di;Mi]$U $PK$N$Z$12");
    EXPECT_EQ(f.listText, "Mo;Di;Mi");
    EXPECT_EQ(f.fill, ' ');
    EXPECT_EQ(f.prefix, 'K');

    // $R resets and swallows the next character.
    tagFORMATINFO r = parsed("$F%$SR$RX$L[5]");
    EXPECT_EQ(r.type, 0);
    EXPECT_EQ(r.style, 0u);
    EXPECT_EQ(r.allowed, FA_ALL);
    EXPECT_EQ(r.fieldLen, 5);

    tagFORMATINFO g = parsed("$GB[7]");
    EXPECT_EQ(g.bitmapId, 7);
    EXPECT_EQ(parsed("$GC[4]").cursorId, 4);
    EXPECT_EQ(parsed("$GM").metafileId, 0);
}

// A refused mask must not keep a table slot either, because the table tests below count handles
// from 1.
TEST_F(FormatMask, SyntaxErrors)
{
    const char* bad[] = {"$Bx", "$SM", "$SA", "$S1", "$FX", "$F", "$", "$L[5", "$C[#", "$[a;b",
                         "$GX", "$GI[3", "$Q", "$W[1;2", "$ST[1;2", "$P", "abc$"};
    for (const char* mask : bad) {
        tagFORMATINFO f;
        EXPECT_EQ(FormatParse(mask, &f, nullptr), 0) << mask;
        EXPECT_EQ(FormatCreate(mask), 0u) << mask;
    }
    EXPECT_EQ(FormatParse(nullptr, nullptr, nullptr), 0);
}

// The literal begins behind the codes or at the second '$' of "$$", and a later beginning replaces
// an earlier one, so "ab$$cd" loses its "ab". For $GI it begins at the number in the bracket,
// unless that number is 0.
TEST_F(FormatMask, LiteralText)
{
    EXPECT_EQ(literalOf("$SV&Suche nach:"), "&Suche nach:");
    EXPECT_EQ(literalOf("$$5"), "$5");
    EXPECT_EQ(literalOf("ab$$cd"), "$cd");
    EXPECT_EQ(literalOf("$SR"), "<none>");
    EXPECT_EQ(literalOf("Titel$SR"), "Titel$SR");  // reaches to the end of the mask
    EXPECT_EQ(literalOf("$GI[32]"), "32]");
    EXPECT_EQ(literalOf("$GB[5]"), "$GB[5]");
    EXPECT_EQ(literalOf("$GI[0]"), "<none>");
    tagFORMATINFO f;
    EXPECT_EQ(FormatParse("$SV&Suche", &f, nullptr), 1);
    EXPECT_EQ(f.style, FS_KIND_STYLED | FS_VARFONT);
}

// The password and spin bits of the target survive, while its right alignment gives way to the
// centring of the source. The list text disappears because the source has none.
TEST_F(FormatMask, MergeKeepsBehaviourBitsAndTakesTheRest)
{
    tagFORMATINFO target = parsed("$SP$SS$SR$BU$[a;b]$X[1;1]");
    target.realCurrency = 1;
    target.maxDecimals = 3;
    const tagFORMATINFO source = parsed("$SC$SW[1;2;3]$FD$BS");
    MergeFormat(&target, &source);
    EXPECT_EQ(target.frameStyle, 1);  // kept: the target has one
    EXPECT_EQ(target.style, FS_KIND_STYLED | FS_PASSWORD | FS_SPIN | FS_CENTER | FS_TEXTCOLOR);
    EXPECT_EQ(target.textColor, 0x030201u);
    EXPECT_EQ(target.type, 0x85);
    EXPECT_STREQ(target.singles, ".smtjrv");
    EXPECT_EQ(target.fieldLen, 10);
    EXPECT_FALSE(target.listText.has_value());
    EXPECT_EQ(target.realCurrency, 1u);
    EXPECT_EQ(target.maxDecimals, 3);
    EXPECT_EQ(target.xPair[0], 1);

    tagFORMATINFO plain = parsed("");
    MergeFormat(&plain, &source);
    EXPECT_EQ(plain.frameStyle, 5);
}

TEST_F(FormatMask, LocaleSeparatorsEnterTheMasks)
{
    FormatLocale swiss;
    swiss.thousandsSep = '\'';
    swiss.decimalSep = '.';
    swiss.currencyDecimals = 2;
    setFormatLocale(swiss);
    EXPECT_STREQ(parsed("$F#").singles, "'.");
}

// The table: handles from 1, reuse of released slots, growth and limit.
TEST(FormatTable, HandlesAndAccessors)
{
    // Only an empty table gives out 1 and 2, and the remaining checks build on these numbers,
    // hence the ASSERTs.
    const DWORD a = FormatCreate("$SU$FK$L[7]$C[S#]$PS$SB");
    const DWORD b = FormatCreate("$F$");
    ASSERT_EQ(a, 1u);
    ASSERT_EQ(b, 2u);
    EXPECT_EQ(FormatGetFieldLen(a), 7);
    char prefix = 0;
    EXPECT_EQ(FormatGetPrefixChar(a, &prefix), 1);
    EXPECT_EQ(prefix, 'S');
    EXPECT_EQ(FormatGetPrefixChar(a, nullptr), 0);
    EXPECT_EQ(FormatCanAlpha(a), 0);
    EXPECT_EQ(IsFormatRealCurrency(b), 1u);
    EXPECT_EQ(IsFormatRealCurrency(a), 0u);

    const DWORD text = FormatCreate("$FA");
    EXPECT_EQ(FormatCanAlpha(text), 1);

    EXPECT_EQ(FormatDestroy(a), 1);
    EXPECT_EQ(FormatDestroy(a), 0);
    EXPECT_EQ(FormatGetFieldLen(a), 0);
    EXPECT_EQ(FormatGetFieldLen(0), 0);
    EXPECT_EQ(FormatCreate("$L[3]"), a);  // the lowest free slot is reused
    EXPECT_EQ(FormatDestroy(a), 1);
    EXPECT_EQ(FormatDestroy(b), 1);
    EXPECT_EQ(FormatDestroy(text), 1);

    // The last release frees the table; the next handle is 1 again.
    EXPECT_EQ(formatTableState().capacity, 0);
    EXPECT_EQ(FormatCreate(""), 1u);
    EXPECT_EQ(FormatDestroy(1), 1);
}

// A FormatAccess keeps the table busy as long as it lives. AllocFormat must answer 0 and log
// during that time, since waiting would block this thread on its own lock.
TEST(FormatTable, LockedTableRefusesNewSlotsInsteadOfWaiting)
{
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    const std::filesystem::path dir = tmp ? tmp : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(dir);
    const std::filesystem::path log = dir / "format_table.log";
    // A message left by an earlier run would satisfy the search below.
    std::filesystem::remove(log);
    SetLogPath(log.string());

    const DWORD h = FormatCreate("$F%");
    {
        FormatAccess f(h);
        ASSERT_TRUE(f);
        EXPECT_EQ(formatTableState().busy, 1);
        EXPECT_EQ(AllocFormat(), 0u);
        std::stringstream written;
        written << std::ifstream(log).rdbuf();
        EXPECT_NE(written.str().find("AllocFormat: 1 Formatzugriffe offen"), std::string::npos);
        // Releasing the slot meanwhile does not leave the count up.
        EXPECT_EQ(FormatDestroy(h), 1);
    }
    EXPECT_EQ(formatTableState().busy, 0);
    EXPECT_EQ(LockFormat(h), nullptr);
    const DWORD again = AllocFormat();
    EXPECT_EQ(again, 1u);
    FormatDestroy(again);
}

// Capacity 300 holds handles 1 to 299, so request 300 grows the table to 400. The limit looks at
// the highest slot in use: freeing 5000 does not help while 60001 is taken, but once 60001 is
// released the gap at 5000 is filled.
TEST(FormatTable, GrowsByHundredAndStopsAbove60000)
{
    DWORD last = 0;
    for (DWORD i = 1; i <= 60001; ++i) {
        last = AllocFormat();
        ASSERT_EQ(last, i);
        if (i == 299) {
            EXPECT_EQ(formatTableState().capacity, 300);
        } else if (i == 300) {
            EXPECT_EQ(formatTableState().capacity, 400);
        }
    }
    EXPECT_EQ(AllocFormat(), 0u);
    EXPECT_EQ(FormatDestroy(5000), 1);
    EXPECT_EQ(AllocFormat(), 0u);  // the highest slot in use still counts
    FormatDestroy(last);
    EXPECT_EQ(AllocFormat(), 5000u);
    // This includes 60001, released above; a second release only returns 0.
    for (DWORD i = 1; i <= 60001; ++i) FormatDestroy(i);
    EXPECT_EQ(formatTableState().capacity, 0);
}

// The mask travels as a pointer in lParam, and the result of the window procedure comes back as
// the result of WindowSetFormat. A destroyed window gives 0.
TEST(FormatTable, WindowSetFormatSendsTheMaskToTheControl)
{
    HWND control = CreateWindowHandle(nullptr);
    std::string received;
    SetWindowProc(control, [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
        if (msg != QM_SETFORMAT) return 0;
        received = reinterpret_cast<const char*>(lParam);
        return 1;
    });
    EXPECT_EQ(WindowSetFormat(control, "$SR$F%"), 1);
    EXPECT_EQ(received, "$SR$F%");
    DestroyWindow(control);
    EXPECT_EQ(WindowSetFormat(control, "$SR"), 0);
}
