#pragma once
// The document model of rich texts (memos, text blocks): paragraphs of runs
// of equally formatted text. Text is UTF-8; inside a run '\t' is a tab and
// '\n' a line break within the paragraph. The reader builds it from RTF, the
// writer turns it into RTF, the memo editor's view maps it to its widget.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvx {

struct RtfColor {
    bool automatic = true;  // the reader's or window's default text colour
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static RtfColor rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {false, r, g, b}; }
    bool operator==(const RtfColor&) const = default;
};

// Font families of the font table; the values are those of the high nibble
// of a Windows pitch-and-family byte (\fnil \froman \fswiss \fmodern \fscript
// \fdecor \ftech \fbidi).
enum class RtfFontFamily { Nil, Roman, Swiss, Modern, Script, Decor, Tech, Bidi };

struct RtfCharFormat {
    std::string fontName;  // empty: the document named no font
    int charset = 0;       // \fcharset: 0 ANSI, 1 default, 2 symbol, 238 Eastern European, ...
    RtfFontFamily family = RtfFontFamily::Nil;
    int pitch = 0;         // \fprq: 0 default, 1 fixed, 2 variable
    int halfPoints = 24;   // \fs: size in half points (RTF's default is 12 pt)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    RtfColor color;

    bool operator==(const RtfCharFormat&) const = default;
};

struct RtfRun {
    std::string text;
    RtfCharFormat format;

    bool operator==(const RtfRun&) const = default;
};

enum class RtfAlign { Left, Center, Right, Justify };

struct RtfParagraph {
    RtfAlign align = RtfAlign::Left;
    std::vector<int> tabStops;  // twips from the left margin, ascending
    std::vector<RtfRun> runs;

    std::string text() const;    // the runs' text joined
    std::size_t length() const;  // its characters
    // Appends text in a format, joining the last run when it has that format.
    void append(std::string_view text, const RtfCharFormat& format);

    bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;

    // The plain text: paragraphs and line breaks as lineBreak, tabs kept.
    std::string plainText(std::string_view lineBreak = "\r\n") const;

    // Length in characters (code points); every paragraph break counts one.
    std::size_t length() const;

    // Replaces the characters [from, to) (counted as length() does) by the
    // paragraphs of piece: the first pasted paragraph joins the text before
    // the range, the last one the text after it. Positions past the end
    // count as the end.
    void replaceRange(std::size_t from, std::size_t to, const RtfDocument& piece);

    // Plain text in one format: "\r\n", "\n" and "\r" end paragraphs; bytes
    // that are not UTF-8 are taken as Windows-1252.
    static RtfDocument fromPlainText(std::string_view text, const RtfCharFormat& format);

    bool operator==(const RtfDocument&) const = default;
};

}  // namespace qvx
