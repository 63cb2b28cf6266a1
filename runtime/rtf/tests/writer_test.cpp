/*
 * Checks the writer mainly by reading its output back: plain texts go through AnsiToRtf and
 * RtfToAnsi, a formatted document through writeRtf and readRtf. Where the exact form matters, such
 * as the header, escapes and font entry, the RTF itself is searched. The exported functions return
 * strings the caller must free; take() does so for results needed only as a value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rtf/memo.h"
#include "rtf/reader.h"
#include "rtf/rtftext.h"
#include "rtf/writer.h"
#include "utils/strings.h"

using namespace qvx;

namespace {

// A run-time string result as std::string; null as "<null>".
std::string take(char* s)
{
    // The copy has to be made before the release, and a null must not reach the std::string
    // constructor.
    std::string out = s ? s : "<null>";
    StringFree(&s);
    return out;
}

bool isAscii(const std::string& s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

TEST(RtfWriter, PlainTextRoundTrip)
{
    // The less obvious cases: digits after an escaped character must not be read as part of the
    // escape, and a trailing line break must survive although the reader adds no line for the
    // final \par.
    const char* texts[] = {
        "",
        "Hallo",
        "Grüße aus Köln: Ärger, Öl, Übermaß",
        "Preis: 1.234,56 € – „netto“",
        "C:\\Daten\\{Mandant}\\rechnung.rtf",
        "{\\rtf1 kein Steuerwort}",
        "Spalte 1\tSpalte 2\t\tSpalte 4",
        "Zeile 1\r\nZeile 2\r\n\r\nZeile 4",
        "Zeile mit Umbruch am Ende\r\n",
        "\r\n\r\n",
        "  führende und folgende Blanks  ",
        "Ωμέγα, Кириллица, 漢字, 😀",
        "Ziffern nach Sonderzeichen: ä1 €2 →3 \\4",
    };
    for (const char* t : texts) {
        char* rtf = AnsiToRtf(t, nullptr);
        ASSERT_NE(rtf, nullptr);
        EXPECT_TRUE(isAscii(rtf)) << rtf;
        EXPECT_EQ(take(RtfToAnsi(rtf)), t) << rtf;
        // Released last, because the failure messages above still print it.
        StringFree(&rtf);
    }
}

TEST(RtfWriter, EscapesAndHeader)
{
    std::string rtf = plainToRtf("a\\b{c}\tä€→\r\nx", memoDefaultFormat());
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("{\\colortbl ;}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\fs16 a\\\\b\\{c\\}\\tab \\'e4\\'80\\u8594?\\par"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\pard x\\par"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.back(), '}');
    // Inside a run a line end is \line, not \par, "\r\n" counts once, and other control characters
    // are dropped.
    EXPECT_EQ(rtfEscape("a\r\nb\nc\rd\x01"), "a\\line b\\line c\\line d");
    EXPECT_EQ(rtfEscape("ä😀", false), "\\u228?\\u-10179?\\u-8704?");
}

TEST(RtfWriter, AnsiToRtfTakesTheFontRecord)
{
    LogFont font;
    font.setFace("Courier New");
    font.height = -13;  // 10 pt at 96 dpi
    font.weight = 700;
    font.italic = 1;
    font.underline = 1;  // the memo text is written without underline
    font.charSet = 0;
    font.pitchAndFamily = 0x31;  // modern, fixed pitch

    std::string rtf = take(AnsiToRtf("Text", &font));
    EXPECT_NE(rtf.find("{\\f0\\fmodern\\fcharset0\\fprq1 Courier New;}"), std::string::npos) << rtf;
    RtfDocument doc = readRtf(rtf);
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const RtfCharFormat& f = doc.paragraphs[0].runs.at(0).format;
    EXPECT_EQ(f.fontName, "Courier New");
    EXPECT_EQ(f.halfPoints, 20);
    EXPECT_TRUE(f.bold);
    EXPECT_TRUE(f.italic);
    EXPECT_FALSE(f.underline);
    EXPECT_TRUE(f.color.automatic);

    // In a font of another character set \'hh would be read in that code
    // page, so the umlaut is written as \u.
    font.charSet = 238;
    rtf = take(AnsiToRtf("ä", &font));
    EXPECT_NE(rtf.find("\\u228?"), std::string::npos) << rtf;
    EXPECT_EQ(take(RtfToAnsi(rtf.c_str())), "ä");
}

TEST(RtfWriter, FormattedDocumentRoundTrip)
{
    RtfCharFormat plain = memoDefaultFormat();
    RtfCharFormat bold = plain;
    bold.bold = true;
    RtfCharFormat red = plain;
    red.fontName = "Times New Roman";
    red.family = RtfFontFamily::Roman;
    red.halfPoints = 28;
    red.italic = true;
    red.underline = true;
    red.strike = true;
    red.color = RtfColor::rgb(200, 0, 10);

    RtfDocument doc;
    doc.paragraphs.resize(3);
    doc.paragraphs[0].append("normal ", plain);
    doc.paragraphs[0].append("fett", bold);
    doc.paragraphs[0].append(" {rot}", red);
    doc.paragraphs[1].align = RtfAlign::Center;
    doc.paragraphs[1].tabStops = {567, 2835};
    // The "\n" belongs to the run: it is written as \line and must come back as "\n", not as a new
    // paragraph.
    doc.paragraphs[1].append("a\tb\nc", red);
    doc.paragraphs[2].align = RtfAlign::Right;
    // Text that begins with digits shows that a delimiter separates it from the control word
    // before it; without one, the digits would become its parameter.
    doc.paragraphs[2].append("1234", plain);

    EXPECT_EQ(readRtf(writeRtf(doc)), doc) << writeRtf(doc);
}

TEST(RtfWriter, IsRtfEmpty)
{
    EXPECT_EQ(IsRTFEmpty(nullptr, nullptr), TRUE);
    EXPECT_EQ(IsRTFEmpty(nullptr, ""), TRUE);
    EXPECT_EQ(IsRTFEmpty(nullptr, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs16\\par}"), TRUE);
    // Even an empty text is written with formatting and a paragraph mark, so emptiness can only be
    // judged from the plain text.
    EXPECT_EQ(IsRTFEmpty(nullptr, take(AnsiToRtf("", nullptr)).c_str()), TRUE);
    EXPECT_EQ(IsRTFEmpty(nullptr, take(AnsiToRtf("\r\n", nullptr)).c_str()), FALSE) << "a line break is a character";
    EXPECT_EQ(IsRTFEmpty(nullptr, "{\\rtf1 \\line}"), FALSE);
    EXPECT_EQ(IsRTFEmpty(nullptr, "{\\rtf1 \\tab}"), FALSE);
    EXPECT_EQ(IsRTFEmpty(nullptr, "kein RTF"), FALSE);
    EXPECT_EQ(RtfToAnsi(nullptr), nullptr);
    EXPECT_EQ(AnsiToRtf(nullptr, nullptr), nullptr);
}
