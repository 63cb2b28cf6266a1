/*
 * Exercises two layers of text handling: functions on allocated C strings, where the caller passes
 * its pointer in and keeps the one returned, and helpers in qvx that work on text without that
 * ownership. Most checks are tables of input and expected result run through one loop. The texts
 * are UTF-8, so the umlauts take two bytes and the euro sign three, and much of what is tested is
 * whether a length counts bytes or characters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "utils/strings.h"
#include "win/module.h"

TEST(Strings, BuildAndFree)
{
    // A null source still gives an allocated empty string, so the calls below have a real string
    // to replace or extend.
    char* s = StringNew(nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s, "");
    s = StringSet(s, "Konto");
    s = StringAppend(s, " S100000");
    s = StringAppendf(s, ", Saldo %d,%02d €", 12, 5);
    // The limit applies to the appended text, not to the result: one byte of XYZ is taken.
    s = StringnAppend(s, "XYZ", 1);
    EXPECT_STREQ(s, "Konto S100000, Saldo 12,05 €X");
    // Source and destination are the same memory here, so the old text must still be readable
    // while the longer result is built.
    s = StringAppend(s, s);  // a string appended to itself
    EXPECT_STREQ(s, "Konto S100000, Saldo 12,05 €XKonto S100000, Saldo 12,05 €X");
    // Offset 6 skips "Konto ", so the source starts inside the very string being replaced.
    s = StringSet(s, s + 6);  // a tail of itself
    EXPECT_EQ(std::string(s).rfind("S100000", 0), 0u);
    StringFree(&s);
    EXPECT_EQ(s, nullptr);
    StringFree(&s);  // a second free does nothing
}

TEST(Strings, CutsNeverSplitACharacter)
{
    // n counts bytes, and a character that does not fit entirely is dropped. In Größe the ö
    // occupies bytes 2 and 3: a limit of 3 would end inside it and gives Gr, while 4 gives Grö. A
    // limit beyond the end gives the whole text.
    struct Case {
        const char* text;
        size_t n;
        const char* expect;
    } cases[] = {
        {"Größe", 2, "Gr"}, {"Größe", 3, "Gr"}, {"Größe", 4, "Grö"},
        {"€5", 2, ""},      {"abc", 10, "abc"}, {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        char* s = StringnNew(c.text, c.n);
        EXPECT_STREQ(s, c.expect) << c.text << " " << c.n;
        StringFree(&s);
    }
}

TEST(Strings, LoadFromTheModuleStringTable)
{
    HINSTANCE inst = ModuleRegister("StringsTestModule");
    ModuleAddString(inst, 9336, "Abschluß");
    ModuleAddString(inst, 17349, "Von : %s bis %d");

    // The last argument chooses between replacing the string (0) and appending to it (1). Starting
    // from null is allowed and allocates the first string.
    char* s = StringLoad(nullptr, inst, 9336, 0);
    EXPECT_STREQ(s, "Abschluß");
    s = StringLoad(s, inst, 9336, 1);
    EXPECT_STREQ(s, "AbschlußAbschluß");
    s = StringLoad(s, inst, 9336, 0);
    EXPECT_STREQ(s, "Abschluß");
    s = StringLoad(s, inst, 1, 1);  // missing string: nothing appended
    EXPECT_STREQ(s, "Abschluß");
    s = StringLoad(s, inst, 1, 0);  // missing string in place: empty
    EXPECT_STREQ(s, "");
    // The table entry serves as the format, and the arguments after the mode fill its
    // placeholders.
    s = StringLoadf(s, inst, 17349, 0, "01.01.2024", 2025);
    EXPECT_STREQ(s, "Von : 01.01.2024 bis 2025");
    StringFree(&s);

    // The result belongs to the caller and is released with StringFree. Unlike StringLoad, a
    // missing id or a null module gives null here, not an empty string.
    char* data = LoadStringData(inst, 9336);
    EXPECT_STREQ(data, "Abschluß");
    StringFree(&data);
    EXPECT_EQ(LoadStringData(inst, 2), nullptr);
    EXPECT_EQ(LoadStringData(nullptr, 9336), nullptr);
}

TEST(Strings, IncrementStepsTheNumberAtTheEnd)
{
    // Only the digits at the very end count, so 1.9 becomes 1.10. Leading zeros keep the width
    // when counting down (10 becomes 09), and a carry out of the first digit widens the text
    // (R999999 becomes R1000000). Without digits, stepping up appends 1 and stepping down fails.
    // Steps other than 1 and -1 are refused, and a refused text stays as it was.
    struct Case {
        const char* text;
        int step;
        bool ok;
        const char* expect;
    } cases[] = {
        {"RE0099", 1, true, "RE0100"}, {"O000001", 1, true, "O000002"},
        {"R999999", 1, true, "R1000000"}, {"9", 1, true, "10"},
        {"0", 1, true, "1"},           {"", 1, true, "1"},
        {"A", 1, true, "A1"},          {"1.9", 1, true, "1.10"},
        {"5.1", 1, true, "5.2"},       {"RE0100", -1, true, "RE0099"},
        {"10", -1, true, "09"},        {"1", -1, true, "0"},
        {"0", -1, false, "0"},         {"RE000", -1, false, "RE000"},
        {"A", -1, false, "A"},         {"", -1, false, ""},
        {"RE0099", 2, false, "RE0099"}, {"RE0099", 0, false, "RE0099"},
    };
    for (const auto& c : cases) {
        std::string s = c.text;
        EXPECT_EQ(IncrementString(s, c.step) != 0, c.ok) << c.text << " " << c.step;
        EXPECT_EQ(s, c.expect) << c.text << " " << c.step;

        // The same cases run through the overload for char arrays. Sixteen bytes hold the longest
        // result, R1000000, so here no refusal comes from lack of room.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s", c.text);
        EXPECT_EQ(IncrementString(buf, c.step) != 0, c.ok) << c.text;
        EXPECT_STREQ(buf, c.expect) << c.text;
    }
}

TEST(Strings, IncrementRefusesToOverrunTheBuffer)
{
    char buf[4] = "999";  // "1000" needs five bytes
    EXPECT_FALSE(IncrementString(buf, 1));
    EXPECT_STREQ(buf, "999");
    char fits[5] = "999";
    EXPECT_TRUE(IncrementString(fits, 1));
    EXPECT_STREQ(fits, "1000");
    // No terminator lies within the three bytes, so the end of the number cannot be found inside
    // the array and the call must refuse.
    char unterminated[3] = {'1', '2', '3'};
    EXPECT_FALSE(IncrementString(unterminated, 1));
    // A plain pointer carries no array size, hence the explicit third argument.
    EXPECT_FALSE(IncrementString(static_cast<char*>(nullptr), 1, 8));
}

TEST(Strings, MatchPattern)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"S1*", "S100000", true},      {"S1*", "s100000", true},
        {"S1*", "S200000", false},     {"D??????", "D000123", true},
        {"D??????", "D00012", false},  {"*", "", true},
        {"", "", true},                {"", "a", false},
        {"?", "", false},              {"?", "ä", true},
        {"M?nchen", "München", true},  {"münch*", "MÜNCHEN", true},
        {"*bank*", "Sparkasse Bank AG", true}, {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXbY", false},      {"*.frm", "formular.FRM", true},
        {"*.frm", "formular.frf", false}, {"**a", "ba", true},
        {"a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchPattern(c.pattern, c.text) != 0, c.match) << c.pattern << " ~ " << c.text;
    // A null pattern counts as no match, whereas an empty pattern matches the empty text.
    EXPECT_FALSE(MatchPattern(nullptr, "a"));
}

TEST(Strings, CompareWithoutCase)
{
    EXPECT_EQ(qvx::compareNoCase("Ärger", "äRGER"), 0);
    EXPECT_EQ(qvx::compareNoCase("Łódź", "łÓDŹ"), 0);
    // By byte value B (0x42) comes before a (0x61), so this order holds only if case is folded
    // before comparing.
    EXPECT_LT(qvx::compareNoCase("a", "B"), 0);
    EXPECT_LT(qvx::compareNoCase("Bank", "bankhaus"), 0);
    // The two signs lie 0x20 apart, U+00D7 and U+00F7, just like upper and lower case letters in
    // that range, so folding by that distance alone would make them equal.
    EXPECT_NE(qvx::compareNoCase("×", "÷"), 0);  // multiplication sign is no letter
}

TEST(Strings, XmlCompatible)
{
    // The ampersands of the inserted entities must not be escaped again, or the first one would
    // come out as &amp;lt;.
    char* s = MakeXMLCompatible("<Müller & Söhne> \"GmbH\" 'KG'");
    EXPECT_STREQ(s, "&lt;Müller &amp; Söhne&gt; &quot;GmbH&quot; &apos;KG&apos;");
    StringFree(&s);
    s = MakeXMLCompatible(nullptr);
    EXPECT_STREQ(s, "");
    StringFree(&s);
}

TEST(TextHelpers, Utf8CountsAndCutsByCharacter)
{
    // The same n is a number of characters for utf8Left and utf8Offset but of bytes for utf8Cut.
    // For €5 and n = 1 the first gives the whole euro sign, the last nothing, since the sign needs
    // three bytes. The literal with \xFF is split because a hex escape would otherwise swallow the
    // b after it.
    struct Case {
        const char* text;
        size_t n;
        size_t length;     // characters
        const char* left;  // the first n characters
        const char* cut;   // at most n bytes
    } cases[] = {
        {"Größe", 3, 5, "Grö", "Gr"},
        {"€5", 1, 2, "€", ""},
        {"x\xF0\x9F\x92\xB6y", 2, 3, "x\xF0\x9F\x92\xB6", "x"},
        {"a\xFF" "b", 2, 3, "a\xFF", "a\xFF"},  // an invalid byte is one character
        {"abc", 10, 3, "abc", "abc"},
        {"", 2, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qvx::utf8Length(c.text), c.length);
        EXPECT_EQ(qvx::utf8Left(c.text, c.n), c.left);
        // The offset is the byte position behind the first n characters, so it equals the byte
        // length of left; for a text with fewer characters it is the full length.
        EXPECT_EQ(qvx::utf8Offset(c.text, c.n), std::strlen(c.left));
        EXPECT_EQ(qvx::utf8Cut(c.text, c.n), c.cut);
    }
}

TEST(TextHelpers, InvalidUtf8IsFoundWhereItStarts)
{
    // The position is that of the first byte of the bad sequence, and npos means the text is
    // valid. In abcdefg followed by ü the letter fills bytes 7 and 8, across the border of the
    // first eight, and the stray byte after it is reported at 9.
    const size_t none = std::string_view::npos;
    struct Case {
        const char* text;
        size_t invalidAt;
    } cases[] = {
        {"Grüße €", none},
        {"a\xC3", 1},                // sequence cut off
        {"a\x80", 1},                // stray continuation byte
        {"\xC0\x80", 0},             // overlong form of U+0000
        {"\xED\xA0\x80", 0},         // surrogate
        {"ok\xF4\x90\x80\x80", 2},  // past U+10FFFF
        // Past and across runs of eight ASCII bytes.
        {"abcdefgh\xC3", 8},
        {"abcdefghijklmn\x80", 14},
        {"abcdefg\xC3\xBC\x80", 9},
        {"abcdefghijklmnopq Grüße abcdefghijklmnop", none},
    };
    for (const auto& c : cases) EXPECT_EQ(qvx::invalidUtf8At(c.text), c.invalidAt) << c.text;

    // Reading on regardless, an invalid byte is a character of its own value.
    char32_t cp = 0;
    // C3 opens a two-byte sequence, but the bracket after it is no continuation byte. Decoding
    // reports this as length 0, while utf8Next still moves on by one byte, so a loop over broken
    // text always advances.
    EXPECT_EQ(qvx::utf8Decode("\xC3(", 0, cp), 0u);
    EXPECT_EQ(qvx::utf8Next("\xC3(", 0, cp), 1u);
    EXPECT_EQ(cp, 0xC3u);
}

TEST(TextHelpers, UpperCaseReversesFolding)
{
    // Each pair is checked in both directions. The entries mapped to themselves have no upper case
    // partner in this mapping: ß and µ stay as they are, and ÷ is no letter.
    struct Case {
        char32_t lower, upper;
    } cases[] = {
        {U'a', U'A'}, {U'ä', U'Ä'}, {U'ÿ', U'Ÿ'}, {U'š', U'Š'}, {U'œ', U'Œ'}, {U'ž', U'Ž'}, {U'ł', U'Ł'},
        {U'ß', U'ß'}, {U'µ', U'µ'}, {U'÷', U'÷'}, {U'1', U'1'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qvx::upperCase(c.lower), c.upper) << static_cast<unsigned>(c.lower);
        EXPECT_EQ(qvx::foldCase(c.upper), c.lower) << static_cast<unsigned>(c.upper);
    }
    // Across all Latin letters the two agree on which characters are one letter.
    for (char32_t cp = 0; cp < 0x180; ++cp) {
        // The range ends with Latin Extended-A, which holds letters such as Ł and Œ.
        EXPECT_EQ(qvx::upperCase(qvx::foldCase(cp)), qvx::upperCase(cp)) << static_cast<unsigned>(cp);
        EXPECT_EQ(qvx::foldCase(qvx::upperCase(cp)), qvx::foldCase(cp)) << static_cast<unsigned>(cp);
    }
}

TEST(TextHelpers, AsciiCaseLeavesOtherBytesAlone)
{
    // Only the letters a to z change; the bytes of ß, ü and Ä pass through, so the text stays
    // valid UTF-8.
    EXPECT_EQ(qvx::asciiUpper("Straße über Ä 1a"), "STRAßE üBER Ä 1A");
    EXPECT_EQ(qvx::asciiLower("STRASSE ÜBER 1A"), "strasse Über 1a");
    EXPECT_TRUE(qvx::equalNoCaseAscii("Ctrl", "cTRL"));
    EXPECT_FALSE(qvx::equalNoCaseAscii("Ä", "ä"));
    EXPECT_FALSE(qvx::equalNoCaseAscii("Alt", "Alt+"));
}

TEST(TextHelpers, PrefixTrimAndSplit)
{
    struct Prefix {
        const char* text;
        const char* prefix;
        bool starts;
    } prefixes[] = {
        {"Müller", "mÜ", true}, {"Ärger", "är", true}, {"abc", "", true},
        {"Mü", "Müller", false}, {"Abc", "b", false},
    };
    for (const auto& c : prefixes)
        EXPECT_EQ(qvx::startsWithNoCase(c.text, c.prefix), c.starts) << c.text << " " << c.prefix;

    EXPECT_EQ(qvx::trim(" \t a b \t"), "a b");
    EXPECT_EQ(qvx::trim(" \t "), "");
    EXPECT_EQ(qvx::trim("\nx "), "\nx");  // only blanks and tabs unless told
    EXPECT_EQ(qvx::trim("\r\n x\r\n", " \r\n"), "x");

    using Parts = std::vector<std::string>;
    // A text with n separators gives n + 1 parts: three tabs make four parts, with the empty ones
    // in the middle and at the end kept. An empty text is thus one empty part, not none.
    EXPECT_EQ(qvx::split("der;Kunde;die Kunden", ';'), (Parts{"der", "Kunde", "die Kunden"}));
    EXPECT_EQ(qvx::split("a\t\tb\t", '\t'), (Parts{"a", "", "b", ""}));
    EXPECT_EQ(qvx::split("", ';'), (Parts{""}));
}

TEST(TextHelpers, CopiesIntoBuffers)
{
    // The size includes the terminator. Größe has 7 bytes, so a size of 6 leaves room for 5 and
    // the two-byte ß no longer fits: copyText stores Grö and returns 4. copyWholeText stores all
    // or, when the text does not fit, an empty string.
    struct Case {
        const char* text;
        size_t size;
        size_t copied;
        const char* cut;    // copyText
        bool whole;         // copyWholeText
        const char* wholeText;
    } cases[] = {
        {"Größe", 8, 7, "Größe", true, "Größe"},  // 7 bytes and the terminator
        {"Größe", 7, 6, "Größ", false, ""},
        {"Größe", 6, 4, "Grö", false, ""},
        {"Größe", 4, 2, "Gr", false, ""},
        {"Größe", 1, 0, "", false, ""},
        {"", 1, 0, "", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.size));
        // The filling makes leftovers visible if a function fails to terminate its result.
        char buffer[8] = "#######";
        EXPECT_EQ(qvx::copyText(buffer, c.size, c.text), c.copied);
        EXPECT_STREQ(buffer, c.cut);
        std::strcpy(buffer, "#######");
        EXPECT_EQ(qvx::copyWholeText(buffer, c.size, c.text), c.whole);
        EXPECT_STREQ(buffer, c.wholeText);
    }
    // With size 0 there is no room even for a terminator, so nothing may be written.
    char untouched[2] = "#";
    EXPECT_EQ(qvx::copyText(untouched, 0, "x"), 0u);
    EXPECT_FALSE(qvx::copyWholeText(untouched, 0, "x"));
    EXPECT_STREQ(untouched, "#");
}

TEST(Strings, XmlEscapeAndUnescape)
{
    EXPECT_EQ(qvx::xmlEscape("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
    // Numeric references may be decimal or hexadecimal, with x in either case. Anything that is
    // not a complete known reference stays literally as it is: a missing semicolon, an unknown
    // name, no digits or wrong digits.
    const std::pair<const char*, const char*> cases[] = {
        {"M&amp;M &lt;GmbH&gt;", "M&M <GmbH>"},
        {"&#228;&#xFC;&#X20AC;", "äü€"},
        {"Tom &amp amp; &unknown; &#; &#xZZ;", "Tom &amp amp; &unknown; &#; &#xZZ;"},
        {"kein & Ende", "kein & Ende"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(qvx::xmlUnescape(in), out) << in;
    EXPECT_EQ(qvx::xmlUnescape(qvx::xmlEscape("ä & \"x\" <y>")), "ä & \"x\" <y>");
}
