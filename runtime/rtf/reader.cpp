/*
 * Parses RTF into the document model in a single pass over tokens. Braces save and restore the
 * group state in st_, which decides where words and text go and how text looks. Text bytes gather
 * in bytes_ until another kind of token arrives, are then decoded with the current font's code
 * page and appended to para_, and a paragraph mark moves para_ into the document. Font and colour
 * numbers are resolved when text is appended, so the tables have to come before the text that uses
 * them.
 */
#include "rtf/reader.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "rtf/codepages.h"
#include "rtf/tokenizer.h"
#include "utils/strings.h"

namespace qvx {
namespace {

// Deeper groups share their parent's state; real documents nest far less.
constexpr std::size_t kMaxDepth = 200;
// Further \tx words of a paragraph are ignored once this many stops are held.
constexpr std::size_t kMaxTabStops = 64;
constexpr int kMaxUnicodeSkip = 16;

// What the current group's content is used for. Nested groups inherit it, and the closing brace
// brings back the parent's value.
enum class Dest { Body, FontTable, ColorTable, Skip };

// Layout in force for the paragraph being read; it lives on after a paragraph mark until \pard or
// a closing brace changes it.
struct ParaState {
    RtfAlign align = RtfAlign::Left;
    std::vector<int> tabStops;
};

// Character formatting in force. \plain returns to exactly these initial values, and color is an
// index into the colour table.
struct CharState {
    int font = -1;  // RTF font number; -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;
};

// Everything a closing brace has to restore; opening a group saves a full copy.
struct GroupState {
    Dest dest = Dest::Body;
    CharState chr;
    ParaState para;
    int unicodeSkip = 1;  // \ucN
};

struct FontEntry {
    std::string name;
    int charset = 0;
    RtfFontFamily family = RtfFontFamily::Nil;
    int pitch = 0;
};

// Destinations whose content is not body text.
bool isSkippedDestination(std::string_view w)
{
    // Meeting one of these words discards the rest of the group it stands in, nested groups
    // included.
    static const char* const kWords[] = {
        "stylesheet", "info", "pict", "object", "objdata", "result", "header", "headerl",
        "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
        "annotation", "atnid", "atnauthor", "fldinst", "listtable", "listoverridetable",
        "revtbl", "rsidtbl", "filetbl", "pntext", "pntxta", "pntxtb", "pn", "listtext", "xe",
        "tc", "txe", "bkmkstart", "bkmkend", "generator", "themedata", "colorschememapping",
        "datastore", "latentstyles", "xmlnstbl", "mmathPr", "pgdsctbl", "shp", "shpinst",
        "shprslt", "shppict", "nonshppict", "do", "private", "userprops", "docvar",
        "template", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "upr",
        "comment", "author", "operator", "title", "subject", "keywords", "doccomm",
        "company", "category", "manager", "hlinkbase", "creatim", "revtim", "printim",
        "buptim", "leveltext", "levelnumbers", "listname", "fchars", "lchars",
        "wgrffmtfilter", "blipuid", "picprop", "background", "factoidname", "passwordhash",
    };
    for (const char* k : kWords)
        if (w == k) return true;
    return false;
}

// Control words that stand for one character.
char32_t symbolWord(std::string_view w)
{
    // Table cells become tabs, so a table row reads as one paragraph of tab-separated text that
    // \row ends.
    static const std::unordered_map<std::string_view, char32_t> kSymbols = {
        {"tab", U'\t'},       {"cell", U'\t'},       {"nestcell", U'\t'},  {"line", U'\n'},
        {"emdash", 0x2014},   {"endash", 0x2013},    {"bullet", 0x2022},   {"lquote", 0x2018},
        {"rquote", 0x2019},   {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", U' '},
        {"enspace", U' '},    {"qmspace", U' '},     {"zwj", 0x200D},      {"zwnj", 0x200C},
        {"ltrmark", 0x200E},  {"rtlmark", 0x200F},
    };
    auto it = kSymbols.find(w);
    // 0 means the word is no symbol; bodyWord relies on it being false in a condition.
    return it == kSymbols.end() ? 0 : it->second;
}

bool isUnderlineWord(std::string_view w)
{
    static const char* const kWords[] = {
        "ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
        "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
        "ulwave",
    };
    for (const char* k : kWords)
        if (w == k) return true;
    return false;
}

// found is needed because \fnil and a word that names no family both return Nil.
RtfFontFamily familyWord(std::string_view w, bool& found)
{
    static const std::pair<const char*, RtfFontFamily> kFamilies[] = {
        {"fnil", RtfFontFamily::Nil},       {"froman", RtfFontFamily::Roman},
        {"fswiss", RtfFontFamily::Swiss},   {"fmodern", RtfFontFamily::Modern},
        {"fscript", RtfFontFamily::Script}, {"fdecor", RtfFontFamily::Decor},
        {"ftech", RtfFontFamily::Tech},     {"fbidi", RtfFontFamily::Bidi},
    };
    for (const auto& [name, family] : kFamilies) {
        if (w == name) {
            found = true;
            return family;
        }
    }
    found = false;
    return RtfFontFamily::Nil;
}

// Meant for one call of read(), which moves the finished document out and leaves the parsing state
// used up.
class Reader {
public:
    explicit Reader(std::string_view rtf) : tok_(rtf) {}

    RtfDocument read();

private:
    void openGroup();
    void closeGroup();
    void word(const RtfToken& t);
    void bodyWord(std::string_view w, bool hasParam, int param);
    void fontTableWord(std::string_view w, bool hasParam, int param);
    void colorTableWord(std::string_view w, int param);
    void symbol(char c);
    void textByte(char c, bool hex);
    void unicode(int value);
    void emit(char32_t cp);
    void emitUtf8(std::string_view utf8);
    void flushBytes();
    void flushFontName();
    void endParagraph();
    void commitFont();
    int codePageOfFont(int font) const;
    RtfCharFormat format() const;

    RtfTokenizer tok_;
    // States of the enclosing groups, innermost last; the current group's state is in st_, not
    // here.
    std::vector<GroupState> stack_;
    std::size_t overflow_ = 0;  // groups past kMaxDepth
    GroupState st_;
    bool done_ = false;

    int ansiCodePage_ = 1252;
    int defaultFont_ = 0;
    // Keyed by RTF font number; the first definition of a number stays.
    std::map<int, FontEntry> fonts_;
    std::vector<RtfColor> colors_;

    // Font-table entry being read: its name so far, and bytes of it that
    // await the entry's code page.
    int fontNumber_ = -1;
    FontEntry font_;
    std::string fontNameBytes_;
    // Colour-table entry being read.
    RtfColor color_;

    // Body text bytes awaiting their code page.
    std::string bytes_;
    // Whether bytes_ came unescaped rather than as \'hh. The buffer never mixes the two kinds.
    bool bytesRaw_ = false;
    int skip_ = 0;                 // fallback characters left after \uN
    // First half of a UTF-16 pair waiting for the second; 0 when none is pending.
    char32_t highSurrogate_ = 0;

    RtfDocument doc_;
    RtfParagraph para_;
};

RtfDocument Reader::read()
{
    // The root brace is consumed without a push, so its closing brace finds stack_ empty, which is
    // how closeGroup() knows the document is over.
    RtfToken first = tok_.next();  // the root group's brace
    if (first.kind != RtfToken::GroupOpen) return doc_;
    while (!done_) {
        RtfToken t = tok_.next();
        if (t.kind == RtfToken::End) break;
        // Braces are exempt: they end the fallback early, and dropping one would unbalance the
        // groups.
        bool skipping = skip_ > 0 && t.kind != RtfToken::GroupOpen && t.kind != RtfToken::GroupClose;
        if (skipping) {  // fallback of \uN: one token per character
            --skip_;
            continue;
        }
        // Must come before the token is acted on, since a word or brace may change the font or end
        // the paragraph to which the waiting bytes belong.
        if (t.kind != RtfToken::Text && t.kind != RtfToken::Hex) flushBytes();
        if (t.kind != RtfToken::Word || t.word != "u") {
            if (highSurrogate_ != 0) emit(0xFFFD);
            highSurrogate_ = 0;
        }
        switch (t.kind) {
        case RtfToken::GroupOpen: openGroup(); break;
        case RtfToken::GroupClose: closeGroup(); break;
        case RtfToken::Word: word(t); break;
        case RtfToken::Symbol: symbol(t.ch); break;
        case RtfToken::Hex: textByte(t.ch, true); break;
        case RtfToken::Text: textByte(t.ch, false); break;
        case RtfToken::End: break;
        }
    }
    // Input that stops without a closing brace can still have bytes and a font entry pending.
    flushBytes();
    if (st_.dest == Dest::FontTable) commitFont();
    if (!para_.runs.empty()) {  // text after the last paragraph mark, or a truncated document
        para_.align = st_.para.align;
        para_.tabStops = st_.para.tabStops;
        doc_.paragraphs.push_back(std::move(para_));
    }
    return std::move(doc_);
}

void Reader::openGroup()
{
    skip_ = 0;
    if (stack_.size() >= kMaxDepth) {
        // Only counted, so that closeGroup() can match the closing braces of these groups before
        // it pops a real state.
        ++overflow_;
        return;
    }
    stack_.push_back(st_);
}

void Reader::closeGroup()
{
    skip_ = 0;
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    // Has to run before the parent's state returns. It completes an entry that lacks its
    // semicolon. A skipped group inside an entry has destination Skip and so does not end the
    // entry.
    if (st_.dest == Dest::FontTable) commitFont();
    if (stack_.empty()) {  // the root group ends the document
        done_ = true;
        return;
    }
    st_ = std::move(stack_.back());
    stack_.pop_back();
}

void Reader::word(const RtfToken& t)
{
    // Handled even in skipped groups: a picture's raw bytes could contain braces that would
    // otherwise be counted as groups.
    if (t.word == "bin") {  // binary data may hold any byte, braces included
        tok_.skipBytes(t.hasParam ? t.param : 0);
        return;
    }
    if (st_.dest == Dest::Skip) return;
    if (isSkippedDestination(t.word)) {
        st_.dest = Dest::Skip;
        return;
    }
    if (t.word == "u") {
        unicode(t.param);
        return;
    }
    if (t.word == "uc") {
        // Stored in the group state, so the closing brace restores the outer value.
        if (t.param >= 0) st_.unicodeSkip = std::min(t.param, kMaxUnicodeSkip);
        return;
    }
    switch (st_.dest) {
    case Dest::FontTable: fontTableWord(t.word, t.hasParam, t.param); break;
    case Dest::ColorTable: colorTableWord(t.word, t.param); break;
    default: bodyWord(t.word, t.hasParam, t.param); break;
    }
}

void Reader::bodyWord(std::string_view w, bool hasParam, int param)
{
    // Toggle words switch on without a number or with a nonzero one: \b and \b1 are on, \b0 is
    // off.
    bool on = !hasParam || param != 0;
    CharState& c = st_.chr;
    if (char32_t cp = symbolWord(w)) {
        emit(cp);
    } else if (w == "par" || w == "sect" || w == "page" || w == "row" || w == "nestrow") {
        endParagraph();
    } else if (w == "plain") {
        // This also sets the font back to -1, the default font, and the size to 12 pt.
        c = CharState{};
    } else if (w == "pard") {
        st_.para = ParaState{};
    } else if (w == "f") {
        c.font = param;
    } else if (w == "fs") {
        if (param > 0) c.halfPoints = std::min(param, 3276);
    } else if (w == "b") {
        c.bold = on;
    } else if (w == "i") {
        c.italic = on;
    } else if (isUnderlineWord(w)) {
        c.underline = on;
    } else if (w == "ulnone") {
        c.underline = false;
    } else if (w == "strike" || w == "striked") {
        c.strike = on;
    } else if (w == "cf") {
        c.color = param;
    } else if (w == "ql") {
        st_.para.align = RtfAlign::Left;
    } else if (w == "qc") {
        st_.para.align = RtfAlign::Center;
    } else if (w == "qr") {
        st_.para.align = RtfAlign::Right;
    } else if (w == "qj") {
        st_.para.align = RtfAlign::Justify;
    } else if (w == "tx") {
        auto& tabs = st_.para.tabStops;
        if (param > 0 && tabs.size() < kMaxTabStops &&
            std::find(tabs.begin(), tabs.end(), param) == tabs.end()) {
            // Inserting at the upper bound keeps the stops ascending whatever their order in the
            // file: \tx1440\tx720 gives 720, 1440.
            tabs.insert(std::upper_bound(tabs.begin(), tabs.end(), param), param);
        }
    } else if (w == "fonttbl") {
        // Lasts until the group closes, when the saved Body state comes back.
        st_.dest = Dest::FontTable;
        fontNumber_ = -1;
    } else if (w == "colortbl") {
        st_.dest = Dest::ColorTable;
        color_ = RtfColor{};
    } else if (w == "deff") {
        defaultFont_ = param;
    } else if (w == "ansicpg") {
        if (param > 0) ansiCodePage_ = param;
    } else if (w == "ansi") {
        // In the usual sequence \ansi\ansicpg1250 the second word overrides this, leaving 1250.
        ansiCodePage_ = 1252;
    } else if (w == "mac") {
        ansiCodePage_ = 10000;
    } else if (w == "pc") {
        ansiCodePage_ = 437;
    } else if (w == "pca") {
        ansiCodePage_ = 850;
    }
}

void Reader::fontTableWord(std::string_view w, bool hasParam, int param)
{
    bool isFamily = false;
    RtfFontFamily family = familyWord(w, isFamily);
    if (w == "f" && hasParam) {
        // Finishes the previous entry, for tables that list their fonts without a group or
        // semicolon for each.
        commitFont();
        fontNumber_ = param;
    } else if (isFamily) {
        font_.family = family;
    } else if (w == "fcharset") {
        font_.charset = param;
    } else if (w == "fprq") {
        font_.pitch = param;
    }
}

void Reader::colorTableWord(std::string_view w, int param)
{
    // Clamped before narrowing; a plain cast would wrap 256 to 0.
    auto component = static_cast<std::uint8_t>(std::clamp(param, 0, 255));
    if (w == "red") {
        color_.red = component;
    } else if (w == "green") {
        color_.green = component;
    } else if (w == "blue") {
        color_.blue = component;
    } else {
        return;
    }
    // One component word is enough to make the colour explicit, so \red0 gives black while an
    // entry without components stays automatic.
    color_.automatic = false;
}

void Reader::symbol(char c)
{
    if (st_.dest == Dest::Skip) return;
    if (c == '*') {  // an optional destination this reader does not know
        // The destination word that follows is dropped as well, since word() returns early in
        // Skip.
        st_.dest = Dest::Skip;
        return;
    }
    if (st_.dest != Dest::Body) {
        // Escaped backslashes and braces are literal characters of a font name; other symbols mean
        // nothing in the tables.
        if (c == '\\' || c == '{' || c == '}') textByte(c, false);
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}': emit(static_cast<unsigned char>(c)); break;
    case '~': emit(0x00A0); break;
    case '_': emit(0x2011); break;
    // A backslash at the end of a source line counts as \par.
    case '\r':
    case '\n': endParagraph(); break;
    case '\t': emit(U'\t'); break;
    default: break;  // \- optional hyphen, \| \: and unknown symbols
    }
}

void Reader::textByte(char c, bool hex)
{
    switch (st_.dest) {
    case Dest::Skip: return;
    case Dest::FontTable:
        // Only a literal semicolon ends the entry; one written as \'3b is part of the name.
        if (c == ';' && !hex) {
            commitFont();
        } else {
            fontNameBytes_ += c;
        }
        return;
    case Dest::ColorTable:
        if (c == ';' && !hex) {
            // Every semicolon completes an entry, even an empty one, which keeps the indexes
            // right: in ";\red255\green0\blue0;" entry 0 is automatic and \cf1 is red.
            colors_.push_back(color_);
            color_ = RtfColor{};
        }
        return;
    case Dest::Body: break;
    }
    if (!hex && c == '\t') {
        // Keeps the tab behind the text read before it.
        flushBytes();
        emit(U'\t');
        return;
    }
    // Raw line breaks in the source only wrap the RTF and are not text.
    if (!hex && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) return;
    // bytesRaw_ equal to hex means that the waiting bytes are of the other kind. They are decoded
    // separately because the UTF-8 test applies to unescaped bytes alone.
    if (!bytes_.empty() && bytesRaw_ == hex) flushBytes();
    bytesRaw_ = !hex;
    bytes_ += c;
}

// Body bytes are decoded in runs so that double-byte code pages see their
// lead and trail bytes together. Raw (unescaped) non-ASCII bytes that form
// valid UTF-8 are taken as UTF-8: memos pass through the suite's UTF-8 text
// layer, and a cp1252 text is hardly ever valid UTF-8.
void Reader::flushBytes()
{
    if (bytes_.empty()) return;
    std::string bytes = std::move(bytes_);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    bytes_.clear();
    std::string text = bytesRaw_ && isNonAsciiUtf8(bytes)
                           ? std::move(bytes)
                           : decodeCodePage(bytes, codePageOfFont(st_.chr.font));
    // Escaped control bytes other than the tab carry no text.
    std::erase_if(text, [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; });
    emitUtf8(text);
}

void Reader::unicode(int value)
{
    // Set before the returns below, so both halves of a surrogate pair have their fallback
    // skipped.
    skip_ = st_.unicodeSkip;
    // RTF writes the UTF-16 unit as a signed 16-bit number: -10179 stands for 55357, or 0xD83D.
    auto unit = static_cast<char32_t>(value < 0 ? value + 65536 : value);
    if (value < -32768 || value > 65535) unit = 0xFFFD;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        // Two high surrogates in a row: the first can no longer be completed.
        if (highSurrogate_ != 0) emit(0xFFFD);
        highSurrogate_ = unit;
        return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        char32_t high = highSurrogate_;
        highSurrogate_ = 0;
        // 0xD83D followed by 0xDE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A low half without a
        // high one becomes U+FFFD.
        emit(high == 0 ? 0xFFFD : 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        return;
    }
    if (highSurrogate_ != 0) emit(0xFFFD);
    highSurrogate_ = 0;
    if (unit == U'\t' || (unit >= 0x20 && unit != 0x7F)) emit(unit);
}

void Reader::emit(char32_t cp)
{
    std::string utf8;
    appendUtf8(utf8, cp);
    emitUtf8(utf8);
}

void Reader::emitUtf8(std::string_view utf8)
{
    // In the colour table and in skipped groups the characters are dropped.
    if (st_.dest == Dest::Body) {
        para_.append(utf8, format());
    } else if (st_.dest == Dest::FontTable) {
        // Name bytes read earlier must be decoded first, or this character would land in front of
        // them.
        flushFontName();
        font_.name += utf8;
    }
}

void Reader::flushFontName()
{
    // Uses the character set of the entry being read, so \fcharset has to precede the name bytes
    // it applies to.
    font_.name += decodeCodePage(fontNameBytes_, codePageOfCharset(font_.charset, ansiCodePage_));
    fontNameBytes_.clear();
}

void Reader::endParagraph()
{
    // The layout is taken at the mark, not at the paragraph's start, so a \qc anywhere before \par
    // centres the whole paragraph.
    para_.align = st_.para.align;
    para_.tabStops = st_.para.tabStops;
    doc_.paragraphs.push_back(std::move(para_));
    para_ = RtfParagraph{};
}

void Reader::commitFont()
{
    // With no number pending nothing is stored, so the second commit, at the brace after an
    // entry's semicolon, has no effect.
    if (fontNumber_ >= 0 && !fonts_.contains(fontNumber_)) {
        flushFontName();
        std::string& name = font_.name;
        name = std::string(trim(name, " "));
        fonts_[fontNumber_] = font_;
    }
    fontNumber_ = -1;
    font_ = FontEntry{};
    fontNameBytes_.clear();
}

int Reader::codePageOfFont(int font) const
{
    // The default is looked up on use, so \deff may come before the font table that defines its
    // number.
    auto it = fonts_.find(font < 0 ? defaultFont_ : font);
    return it == fonts_.end() ? ansiCodePage_ : codePageOfCharset(it->second.charset, ansiCodePage_);
}

RtfCharFormat Reader::format() const
{
    const CharState& c = st_.chr;
    RtfCharFormat f;
    auto font = fonts_.find(c.font < 0 ? defaultFont_ : c.font);
    if (font != fonts_.end()) {
        f.fontName = font->second.name;
        f.charset = font->second.charset;
        f.family = font->second.family;
        f.pitch = font->second.pitch;
    }
    f.halfPoints = c.halfPoints;
    f.bold = c.bold;
    f.italic = c.italic;
    f.underline = c.underline;
    f.strike = c.strike;
    // An index outside the table leaves the colour automatic.
    if (c.color >= 0 && static_cast<std::size_t>(c.color) < colors_.size()) f.color = colors_[c.color];
    return f;
}

}  // namespace

bool isRtf(std::string_view text)
{
    std::size_t i = text.find_first_not_of(" \t\r\n");
    return i != std::string_view::npos && text.substr(i, 5) == "{\\rtf";
}

RtfDocument readRtf(std::string_view rtf)
{
    if (!isRtf(rtf)) return RtfDocument::fromPlainText(rtf, RtfCharFormat{});
    // isRtf() has made sure that a brace is the first non-blank character, so this finds it and
    // drops the blanks before it.
    std::size_t start = rtf.find('{');
    return Reader(rtf.substr(start)).read();
}

}  // namespace qvx
