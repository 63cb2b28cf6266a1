/*
 * Turns a document into one RTF string in two passes. The first collects the distinct fonts and
 * colours, because the tables stand in the header and the body refers to their entries by number.
 * The second writes each paragraph's layout and then its runs, giving only the format changes
 * against the run before. Text and font names both pass through rtfEscape(), which picks the
 * shortest form the font's character set allows.
 */
#include "rtf/writer.h"

#include <algorithm>

#include "rtf/codepages.h"
#include "utils/strings.h"

namespace qvx {
namespace {

// Indexed by the numeric value of the format's family, so the order matters.
constexpr const char* kFamilyWords[] = {
    "\\fnil", "\\froman", "\\fswiss", "\\fmodern", "\\fscript", "\\fdecor", "\\ftech", "\\fbidi",
};

bool ansiCharset(int charset) { return charset == 0 || charset == 1; }

void appendUnicode(std::string& out, char32_t cp)
{
    auto unit = [&out](unsigned u) {
        out += "\\u" + std::to_string(static_cast<int>(static_cast<short>(u))) + '?';
    };
    if (cp > 0xFFFF) {
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
    } else {
        unit(cp);
    }
}

// The fonts and colours of a document in order of first use.
struct Tables {
    std::vector<RtfCharFormat> fonts;  // only the font members matter
    std::vector<RtfColor> colors;      // without the automatic colour

    // The result is the N of \fN, or -1 when not yet collected. An empty font name equals an
    // explicit default face, so both share one entry.
    int font(const RtfCharFormat& f) const
    {
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (faceOf(fonts[i]) == faceOf(f) && fonts[i].charset == f.charset) return static_cast<int>(i);
        return -1;
    }
    // Index 0 is the automatic colour, the empty first entry of the colour table, so collected
    // colours count from 1.
    int color(const RtfColor& c) const
    {
        if (c.automatic) return 0;
        auto it = std::find(colors.begin(), colors.end(), c);
        return it == colors.end() ? -1 : static_cast<int>(it - colors.begin()) + 1;
    }
    static std::string_view faceOf(const RtfCharFormat& f)
    {
        return f.fontName.empty() ? kRtfDefaultFace : std::string_view(f.fontName);
    }
};

Tables collectTables(const RtfDocument& doc)
{
    Tables t;
    for (const RtfParagraph& p : doc.paragraphs) {
        for (const RtfRun& r : p.runs) {
            if (t.font(r.format) < 0) t.fonts.push_back(r.format);
            if (t.color(r.format.color) < 0) t.colors.push_back(r.format.color);
        }
    }
    // A document without runs still needs an entry: \deff0 refers to font 0 and writeRtf() reads
    // fonts[0].
    if (t.fonts.empty()) t.fonts.emplace_back();
    return t;
}

// Control words that take the character format from `from` to `to`.
std::string formatChange(const RtfCharFormat& from, const RtfCharFormat& to, const Tables& t)
{
    std::string out;
    auto flag = [&out](bool before, bool after, const char* on, const char* off) {
        if (before != after) out += after ? on : off;
    };
    // Table numbers are compared, not names, so going from an empty name to the default face
    // writes nothing. Both formats must have been collected, or -1 would be written.
    int font = t.font(to);
    if (font != t.font(from)) out += "\\f" + std::to_string(font);
    if (to.halfPoints != from.halfPoints) out += "\\fs" + std::to_string(to.halfPoints);
    flag(from.bold, to.bold, "\\b", "\\b0");
    flag(from.italic, to.italic, "\\i", "\\i0");
    flag(from.underline, to.underline, "\\ul", "\\ulnone");
    flag(from.strike, to.strike, "\\strike", "\\strike0");
    int color = t.color(to.color);
    if (color != t.color(from.color)) out += "\\cf" + std::to_string(color);
    return out;
}

std::string paragraphLayout(const RtfParagraph& p)
{
    // \pard clears the layout of the paragraph before, so left alignment needs no word of its own.
    std::string out = "\\pard";
    switch (p.align) {
    case RtfAlign::Center: out += "\\qc"; break;
    case RtfAlign::Right: out += "\\qr"; break;
    case RtfAlign::Justify: out += "\\qj"; break;
    case RtfAlign::Left: break;
    }
    for (int tab : p.tabStops) out += "\\tx" + std::to_string(tab);
    return out;
}

}  // namespace

std::string rtfEscape(std::string_view text, bool ansiBytes)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t len = utf8Decode(text, i, cp);
        if (len == 0) {  // not UTF-8: the byte is taken as Windows-1252
            // A lone byte is converted by itself, and len is set to 1 so that the loop moves on.
            utf8Decode(validUtf8(text.substr(i, 1)), 0, cp);
            len = 1;
        }
        i += len;
        if (cp == U'\r' || cp == U'\n') {
            if (cp == U'\r' && i < text.size() && text[i] == '\n') ++i;
            // The blank ends the control word and is swallowed by the reader: "a\r\nb" becomes
            // "a\line b".
            out += "\\line ";
        } else if (cp == U'\t') {
            out += "\\tab ";
        } else if (cp == U'\\' || cp == U'{' || cp == U'}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp < 0x20 || cp == 0x7F) {
            continue;
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (int b = ansiBytes ? cp1252Byte(cp) : -1; b >= 0) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\'";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            appendUnicode(out, cp);
        }
    }
    return out;
}

std::string rtfFontEntry(int index, const RtfCharFormat& font)
{
    std::string out = "\\f" + std::to_string(index);
    auto family = static_cast<std::size_t>(font.family);
    // A family outside the table falls back to \fnil.
    out += kFamilyWords[family < std::size(kFamilyWords) ? family : 0];
    out += "\\fcharset" + std::to_string(font.charset);
    if (font.pitch != 0) out += "\\fprq" + std::to_string(font.pitch);
    std::string face(font.fontName.empty() ? kRtfDefaultFace : std::string_view(font.fontName));
    std::erase(face, ';');  // the entry's terminator cannot be part of a name
    out += ' ' + rtfEscape(face, ansiCharset(font.charset)) + ';';
    return out;
}

std::string writeRtf(const RtfDocument& doc)
{
    Tables t = collectTables(doc);
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < t.fonts.size(); ++i)
        out += "{" + rtfFontEntry(static_cast<int>(i), t.fonts[i]) + "}";
    out += "}\r\n{\\colortbl ;";
    for (const RtfColor& c : t.colors) {
        out += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
               std::to_string(c.blue) + ';';
    }
    out += "}\r\n\\viewkind4\\uc1";

    // Starting from font 0 lets the first run omit \f when it uses that font. The variable lives
    // across paragraphs because \pard leaves the character format alone, which is also why \plain
    // is written only once.
    RtfCharFormat current;  // the format after \plain: font 0, 12 pt, automatic colour
    current.fontName = t.fonts[0].fontName;
    current.charset = t.fonts[0].charset;
    for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
        const RtfParagraph& p = doc.paragraphs[i];
        out += paragraphLayout(p);
        if (i == 0) out += "\\plain";
        // Text right after a control word needs one blank, or its letters would join the word. A
        // blank anywhere else would show as text, so a run without a format change gets none: bold
        // A followed by plain B gives "\b A\b0 B".
        bool delimit = true;  // a control word was the last thing written
        for (const RtfRun& r : p.runs) {
            std::string change = formatChange(current, r.format, t);
            if (!change.empty()) {
                out += change;
                delimit = true;
            }
            if (delimit) out += ' ';
            delimit = false;
            out += rtfEscape(r.text, ansiCharset(r.format.charset));
            current = r.format;
        }
        out += "\\par\r\n";
    }
    out += "}";
    return out;
}

}  // namespace qvx
