/*
 * Checks the reader on two levels: rtfToPlain for the text alone, and readRtf for runs, formats
 * and paragraph layout. Inputs are short RTF strings in tables and fixture files of several
 * producers. The last test damages the fixtures at random and sends them through reader, writer
 * and reader again. Fixtures are opened by a relative path, so the tests must run in the directory
 * that holds "fixtures".
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "rtf/reader.h"
#include "rtf/rtftext.h"
#include "rtf/writer.h"

using namespace qvx;
using namespace std::string_view_literals;

namespace {

std::string fixture(const std::string& name)
{
    std::ifstream in("fixtures/" + name, std::ios::binary);
    // A missing file is reported without ending the test; the caller goes on with an empty string.
    EXPECT_TRUE(in.good()) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The input is a std::string because cases hold NUL bytes, file contents and generated text, which
// a C string could not all carry.
struct PlainCase {
    const char* name;
    std::string rtf;
    std::string plain;
};

}  // namespace

TEST(RtfReader, PlainTextOfRtf)
{
    const PlainCase cases[] = {
        {"bold words lose their formatting", R"({\rtf1\ansi Fett {\b und} \b normal\b0 .})", "Fett und normal."},
        {"hex escapes in Windows-1252", R"({\rtf1\ansi\ansicpg1252 \'c4\'e4\'d6\'f6\'dc\'fc\'df \'80})", "ÄäÖöÜüß €"},
        {"unicode with one fallback byte", R"({\rtf1 \u8364\'80 \u8594?x})", "€ →x"},
        {"unicode without fallback", R"({\rtf1 {\uc0\u8364 x}\u8364?})", "€x€"},
        {"two fallback characters, scoped to the group", R"({\rtf1 {\uc2\u8364??x}\u8364?y})", "€x€y"},
        {"negative unicode and surrogate pairs", R"({\rtf1 \u-4064?\u-10179?\u-8704?})", "\xEF\x80\xA0😀"},
        {"unpaired surrogate", R"({\rtf1 \u-10179?x})", "\xEF\xBF\xBDx"},
        {"escaped braces and backslash", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
        {"tabs, line breaks and paragraphs", R"({\rtf1 a\tab b\line c\par d})", "a\tb\r\nc\r\nd"},
        {"raw line breaks are no text", "{\\rtf1 ab\r\ncd\nef}", "abcdef"},
        {"backslash newline is a paragraph", "{\\rtf1 ab\\\ncd}", "ab\r\ncd"},
        {"final paragraph mark adds no line", R"({\rtf1 Hallo\par})", "Hallo"},
        {"only a paragraph mark is empty", R"({\rtf1 \par})", ""},
        {"an empty line is a line", R"({\rtf1 \par\par})", "\r\n"},
        {"special characters", R"({\rtf1 \ldblquote a\rdblquote \endash \emdash \bullet \~x})", "“a”–—•\xC2\xA0x"},
        {"code page 1250", R"({\rtf1\ansi\ansicpg1250 \'9a\'e8})", "šč"},
        {"font character set decides the code page",
         R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1 \'cc\'e8\'f0\f0 \'e4})", "Мирä"},
        {"double-byte code page", R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'82\'a0\'82\'a2})", "あい"},
        {"raw Windows-1252 bytes", "{\\rtf1 Gr\xFC\xDF" "e}", "Grüße"},
        {"raw UTF-8 bytes", "{\\rtf1 Grüße}", "Grüße"},
        {"text that is not RTF comes back unchanged", "Zeile 1\r\n{\\b kein RTF}", "Zeile 1\r\n{\\b kein RTF}"},
        {"text after the document is ignored", R"({\rtf1 drin}draussen)", "drin"},
        {"header tables and unknown destinations skipped",
         R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s1 Normal;}}{\info{\title Titel}}{\*\unknown x}{\*\generator g;}Text})",
         "Text"},
    };
    for (const auto& c : cases) EXPECT_EQ(rtfToPlain(c.rtf), c.plain) << c.name;
}

TEST(RtfReader, PlainTextOfProducersFixtures)
{
    // The expected texts fix how list items, table-like tabs and fields come out: each paragraph
    // on its own line, and no picture, binary or footnote content among the text.
    const PlainCase cases[] = {
        {"LibreOffice", fixture("libreoffice.rtf"),
         "Sehr geehrte Damen und Herren,\r\ndie Rechnung über 1.234,56 € ist fällig.\r\nZentriert\trot"},
        {"WordPad", fixture("wordpad.rtf"),
         "Angebot\r\nPosition 1\t10 Stück\t12,50 €\r\nErster Punkt\r\nZweiter Punkt\r\nGruß"},
        {"rich-edit memo", fixture("richedit1.rtf"), "Zeile 1\r\nZeile 2\tmit Tab"},
        {"fields, pictures, binary data, objects, footnotes", fixture("field_pict.rtf"),
         "Siehe Webseite und Bild: Ende.\r\nSchluss"},
    };
    for (const auto& c : cases) EXPECT_EQ(rtfToPlain(c.rtf), c.plain) << c.name;
}

TEST(RtfReader, FormattingOfLibreOfficeDocument)
{
    RtfDocument doc = readRtf(fixture("libreoffice.rtf"));
    ASSERT_EQ(doc.paragraphs.size(), 3u);

    const RtfParagraph& second = doc.paragraphs[1];
    // Runs are split only where the format changes: regular, bold, regular. The ü in the first one
    // must not start a new run.
    ASSERT_EQ(second.runs.size(), 3u);
    EXPECT_EQ(second.runs[0].text, "die Rechnung über ");
    EXPECT_EQ(second.runs[0].format.fontName, "Liberation Serif");
    EXPECT_EQ(second.runs[0].format.family, RtfFontFamily::Roman);
    EXPECT_EQ(second.runs[0].format.pitch, 2);
    EXPECT_EQ(second.runs[0].format.halfPoints, 24);
    EXPECT_FALSE(second.runs[0].format.bold);
    EXPECT_EQ(second.runs[1].text, "1.234,56 €");
    EXPECT_TRUE(second.runs[1].format.bold);
    EXPECT_EQ(second.runs[0].format.color, RtfColor{}) << "\\cf0 is the automatic colour";

    const RtfParagraph& third = doc.paragraphs[2];
    EXPECT_EQ(third.align, RtfAlign::Center);
    // Tab stops are kept in twips: 1134 is 2 cm and 2835 is 5 cm.
    EXPECT_EQ(third.tabStops, (std::vector<int>{1134, 2835}));
    // The paragraph's text contains a tab, which is a character of the run and does not split it.
    ASSERT_EQ(third.runs.size(), 1u);
    EXPECT_TRUE(third.runs[0].format.italic);
    EXPECT_EQ(third.runs[0].format.color, RtfColor::rgb(255, 0, 0));
    EXPECT_EQ(doc.paragraphs[0].align, RtfAlign::Left);
}

TEST(RtfReader, FormattingOfWordPadDocument)
{
    RtfDocument doc = readRtf(fixture("wordpad.rtf"));
    ASSERT_EQ(doc.paragraphs.size(), 5u);
    // at() throws on a paragraph without runs, so a reading error fails the test instead of
    // reading outside the vector.
    const RtfRun& title = doc.paragraphs[0].runs.at(0);
    EXPECT_EQ(title.text, "Angebot");
    EXPECT_TRUE(title.format.bold);
    EXPECT_EQ(title.format.fontName, "Calibri");
    EXPECT_EQ(title.format.halfPoints, 22);

    const RtfParagraph& position = doc.paragraphs[1];
    // The two tabs stay in the first run; only the underlined amount begins a second one.
    ASSERT_EQ(position.runs.size(), 2u);
    EXPECT_FALSE(position.runs[0].format.underline);
    EXPECT_EQ(position.runs[1].text, "12,50 €");
    EXPECT_TRUE(position.runs[1].format.underline);
    EXPECT_EQ(position.runs[1].format.color, RtfColor::rgb(0, 0, 255));

    EXPECT_EQ(doc.paragraphs[4].align, RtfAlign::Right);
    EXPECT_TRUE(doc.paragraphs[4].runs.at(0).format.italic);
}

TEST(RtfReader, RichEditMemoWithoutLeadingAutoColour)
{
    RtfDocument doc = readRtf(fixture("richedit1.rtf"));
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    const RtfRun& run = doc.paragraphs[0].runs.at(0);
    EXPECT_EQ(run.format.fontName, "Arial");
    EXPECT_EQ(run.format.halfPoints, 16);
    EXPECT_EQ(run.format.color, RtfColor::rgb(0, 0, 0)) << "the table's first entry is black here";
    EXPECT_TRUE(doc.paragraphs[1].runs.back().format.bold);
}

TEST(RtfReader, MalformedInputGivesTextReadSoFar)
{
    // Tests the depth limit: "x" stands inside 100000 open groups and "b" behind their closing
    // braces. Both must appear, so groups beyond the limit still have to be counted; otherwise
    // their closing braces would end the document before "b".
    std::string deep = "{\\rtf1 a";
    for (int i = 0; i < 100000; ++i) deep += "{\\b ";
    deep += "x";
    for (int i = 0; i < 100000; ++i) deep += "}";
    deep += "b}";

    const PlainCase cases[] = {
        {"missing closing braces", R"({\rtf1 {\b fett {\i kursiv)", "fett kursiv"},
        {"closing brace too many ends the document", R"({\rtf1 a}}b})", "a"},
        {"truncated control word", R"({\rtf1 abc\pa)", "abc"},
        {"truncated hex escape", R"({\rtf1 abc\'e)", "abc"},
        {"invalid hex escape", R"({\rtf1 a\'zzb})", "azzb"},
        {"lone backslash at the end", "{\\rtf1 abc\\", "abc"},
        {"truncated unicode fallback", R"({\rtf1 a\u8364)", "a€"},
        {"binary data longer than the text", R"({\rtf1 a{\pict\bin999999999 {{{)", "a"},
        {"huge and negative parameters", R"({\rtf1\fs99999999999999\uc-5\cf-3\f-2147483649 x\u99999?y})",
         "x\xEF\xBF\xBDy"},
        {"unknown control words and symbols", R"({\rtf1 a\foo123 b\|c\:d})", "abcd"},
        {"NUL and control bytes", std::string("{\\rtf1 a\0b\x01" "c}"sv), "abc"},
        {"only the opening", "{\\rtf1", ""},
        {"deep nesting", deep, "axb"},
    };
    for (const auto& c : cases) EXPECT_EQ(rtfToPlain(c.rtf), c.plain) << c.name;
}

// Damaged documents (cut, bytes changed, braces and escapes inserted) are
// read without failing, and what the writer makes of them reads back to the
// same document and text.
TEST(RtfReader, DamagedDocumentsReadAndRewriteStably)
{
    // The fixed seed produces the same damage in every run, so the round number in a failure
    // message is enough to find the case again.
    std::mt19937 random(4711);
    // Mostly bytes with a meaning to the reader: group and escape characters, the table separator,
    // and two bytes that are not valid UTF-8 by themselves.
    const char inserts[] = {'{', '}', '\\', '\'', ';', '0', 'u', '\x80', '\xC3', ' '};
    for (const char* name : {"libreoffice.rtf", "wordpad.rtf", "richedit1.rtf", "field_pict.rtf"}) {
        const std::string original = fixture(name);
        for (int round = 0; round < 300; ++round) {
            std::string rtf = original;
            // Counts down to 0 inclusive, which gives one to four changes. Each picks its position
            // anew from the current size, because inserts and erasures move the end.
            for (int k = random() % 4; k >= 0; --k) {
                std::size_t at = random() % rtf.size();
                switch (random() % 3) {
                case 0: rtf[at] = inserts[random() % sizeof inserts]; break;
                case 1: rtf.insert(at, 1, inserts[random() % sizeof inserts]); break;
                default: rtf.erase(at, random() % 8); break;
                }
            }
            // About a quarter of the rounds also lose their tail, often in the middle of a group
            // or control word.
            if (random() % 4 == 0) rtf.resize(random() % rtf.size());

            // The damaged input has no expected text, so the first reading serves as the
            // reference. Its written form must read back to the same text and, written once more,
            // give identical bytes: one pass through the writer has to reach a stable form.
            RtfDocument first = readRtf(rtf);
            std::string written = writeRtf(first);
            RtfDocument again = readRtf(written);
            ASSERT_EQ(again.plainText(), first.plainText()) << name << " round " << round << ":\n" << rtf;
            ASSERT_EQ(writeRtf(again), written) << name << " round " << round << ":\n" << rtf;
        }
    }
}
