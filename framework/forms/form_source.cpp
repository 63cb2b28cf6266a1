/*
 * Compiles form definitions written as text, one statement per line, into the storage tree of a
 * form library. Compiler::run splits each line into tokens and adds the statement to lib_, where a
 * new variant, block or field attaches to the form, variant or block opened last. Errors are
 * collected rather than thrown, so one pass reports as many as it can, and any error keeps build
 * from running. The order is run for each text, then stampRelease if wanted, then finish, then
 * build.
 */
#include "forms/form_source.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "forms/formlib_format.h"
#include "forms/formlib_records.h"
#include "rtf/logfont.h"
#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/strings.h"

namespace qvx::forms {
namespace {

// The quoted mark tells a flag from a text: bold is a flag, "bold" is a positional text.
struct Token {
    std::string key;    // attribute name, or empty for a positional value
    std::string value;
    bool quoted = false;
};

struct BlockDef {
    std::string name;
    int id = 0, band = 0;
    // Kept with the block because build reports errors after reading has finished, when line_ no
    // longer points at the statement.
    std::string where;  // "<file>: Zeile <n>: " for messages
    // Full-size records with their extra bytes; they are compacted only in build.
    std::vector<Bytes> records;
};

struct VariantDef {
    std::string name;
    int line = 0;
    std::vector<BlockDef> blocks;
};

struct FormDef {
    std::string name, subject;
    int id = 0;
    std::string where;
    std::vector<Bytes> globals[4];
    // Tells a list that was declared but has no fields from one that was not declared; only
    // declared lists get a stream.
    bool hasGlobals[4] = {};
    std::vector<VariantDef> variants;
};

struct LibraryDef {
    std::string name, release;
    int version = kCurrentVersion;
    std::vector<FormDef> forms;
};

// Splits one line into tokens: text "Summe" x=100 bold gives the word text, the quoted Summe, key
// x with value 100, and the word bold. Returns false with a message when a quote is not closed.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error)
{
    std::size_t i = 0;
    auto readQuoted = [&](std::string& value) {
        ++i;  // opening quote
        while (i < line.size() && line[i] != '"') {
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            value.push_back(line[i++]);
        }
        if (i >= line.size()) {
            error = "Anführungszeichen nicht geschlossen";
            return false;
        }
        ++i;
        return true;
    };
    while (i < line.size()) {
        // Carriage returns count as blanks, so texts with CRLF line ends read the same.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A # starts a comment only at the start of the line or after a blank. In color=#FF0000 it
        // is part of the value, which the loop further down has consumed before this test could
        // see it.
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) break;  // comment
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            if (!readQuoted(t.value)) return false;
            out.push_back(std::move(t));
            continue;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '=' && line[i] != '\r') ++i;
        std::string word(line.substr(start, i - start));
        if (i < line.size() && line[i] == '=') {
            ++i;
            t.key = word;
            if (i < line.size() && line[i] == '"') {
                t.quoted = true;
                if (!readQuoted(t.value)) return false;
            } else {
                // An unquoted value ends only at a blank, so it may hold commas and further equals
                // signs: pen=0,1,#FF0000 stays one token.
                start = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                t.value = std::string(line.substr(start, i - start));
            }
        } else {
            t.value = word;
        }
        out.push_back(std::move(t));
    }
    return true;
}

// The attributes of one statement after its keyword.
class Statement {
public:
    // Needs at least one token, the keyword; run makes sure of that. Pointers returned by text()
    // and attr() point into tokens_ and are valid only while the statement lives.
    explicit Statement(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    const std::string& keyword() const { return tokens_[0].value; }
    // The first quoted positional value (the name or text).
    const std::string* text() const
    {
        for (std::size_t i = 1; i < tokens_.size(); ++i)
            if (tokens_[i].key.empty() && tokens_[i].quoted) return &tokens_[i].value;
        return nullptr;
    }
    // Looks for a bare word and marks it as used. Only the first match is marked, so a flag given
    // twice is reported by unused() as unknown.
    bool flag(const std::string& name)
    {
        for (std::size_t i = 1; i < tokens_.size(); ++i)
            if (tokens_[i].key.empty() && !tokens_[i].quoted && tokens_[i].value == name) {
                used_.insert(i);
                return true;
            }
        return false;
    }
    // Takes the first match, as flag() does: in x=1 x=2 the value is 1 and the second token is
    // left over for the error message.
    const std::string* attr(const std::string& name)
    {
        for (std::size_t i = 1; i < tokens_.size(); ++i)
            if (tokens_[i].key == name) {
                used_.insert(i);
                return &tokens_[i].value;
            }
        return nullptr;
    }
    // The first token the statement did not use, or null.
    const Token* unused() const
    {
        // Quoted positional values are passed over, since text() does not mark them. Call this
        // only after every flag and attribute of the statement has been asked for, or valid ones
        // are reported as unknown.
        for (std::size_t i = 1; i < tokens_.size(); ++i)
            if (!used_.count(i) && !(tokens_[i].key.empty() && tokens_[i].quoted)) return &tokens_[i];
        return nullptr;
    }

private:
    std::vector<Token> tokens_;
    std::set<std::size_t> used_;
};

// The whole string must be a number: "12x", "+5", " 5", the empty string and values too large for
// long long are refused. On "12x" out has already been set to 12.
bool parseInt(const std::string& s, long long& out)
{
    const char* b = s.data();
    const char* e = b + s.size();
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && !s.empty();
}

bool parseColor(const std::string& s, std::uint32_t& out)
{
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    auto r = std::from_chars(s.data() + 1, s.data() + 7, v, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + 7) return false;
    // Swaps red and blue: #FF8000 is read as 0xFF8000 and stored as 0x0080FF.
    out = ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);  // RRGGBB -> COLORREF
    return true;
}

// An empty part in the middle is kept, but one at the end is dropped: "1,,2" gives three parts,
// "1,2," gives two and an empty string none.
std::vector<std::string> splitComma(const std::string& s)
{
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ',')) parts.push_back(part);
    return parts;
}

// Holds the state that lasts across texts (lib_, haveLibrary_, errors) and the state run resets
// for each text (source_, line_, target_ and the library check).
class Compiler {
public:
    // One definition text; a library made of several texts runs each in
    // turn (source names it in messages), then finish() checks the whole.
    void run(std::string_view text, std::string source = "");
    bool finish();
    bool build(cfb::Node& root);
    // A release text ending in "*" takes the fingerprint of the texts in
    // its place, so that a library with changed forms has a new release.
    void stampRelease(std::uint32_t fingerprint);
    std::vector<std::string> errors;

private:
    // Both statement() and field() work on the statement of the line line_, from which fail()
    // builds its message prefix.
    void statement(Statement& st);
    void field(Statement& st);
    std::vector<Bytes>* target();
    void fail(const std::string& message) { errors.push_back(where(line_) + message); }
    std::string where(int line) const
    {
        return (source_.empty() ? "" : source_ + ": ") + "Zeile " + std::to_string(line) + ": ";
    }
    bool number(Statement& st, const char* key, long long& out, long long def, long long lo, long long hi,
                bool required = false);
    void textAttributes(Statement& st, Bytes& r, bool dataLike);
    void put(Bytes& r, std::size_t off, long long v) { putU32(r, off, static_cast<std::uint32_t>(v)); }

    LibraryDef lib_;
    bool haveLibrary_ = false;
    // The library statement of the current text, the forms before it.
    bool libraryInText_ = false;
    std::size_t formsBeforeText_ = 0;
    std::string source_;
    // Says where the next field record goes; form and variant statements set it back to None, so a
    // field must follow a block or global statement.
    enum class Target { None, Block, Global } target_ = Target::None;
    int global_ = 0;
    int line_ = 0;
};

// Reads an integer attribute within lo to hi. out is set to the default first, so it has a value
// even when the attribute is missing. A value outside the range stays in out, but the recorded
// error keeps it from being built; for that reason most callers can ignore the result.
bool Compiler::number(Statement& st, const char* key, long long& out, long long def, long long lo, long long hi,
                      bool required)
{
    out = def;
    const std::string* v = st.attr(key);
    if (!v) {
        if (required) fail(std::string("Angabe ") + key + "= fehlt");
        return !required;
    }
    if (!parseInt(*v, out) || out < lo || out > hi) {
        fail(std::string("ungültiger Wert für ") + key + ": " + *v);
        return false;
    }
    return true;
}

std::vector<Bytes>* Compiler::target()
{
    // The result points into the vectors of lib_ and must be used before another form, variant or
    // block is added.
    if (lib_.forms.empty()) return nullptr;
    FormDef& f = lib_.forms.back();
    if (target_ == Target::Global) return &f.globals[global_];
    if (target_ == Target::Block && !f.variants.empty() && !f.variants.back().blocks.empty())
        return &f.variants.back().blocks.back().records;
    return nullptr;
}

// Fills the members that text fields and data or system fields share but keep at different
// offsets. The choice by dataLike must match the one the FieldRec getters make by kind, or the
// layout reads the wrong words.
void Compiler::textAttributes(Statement& st, Bytes& r, bool dataLike)
{
    std::size_t fontIndex = dataLike ? open::DataFontIndex : open::TextFontIndex;
    std::size_t flagsAt = dataLike ? open::DataTextFlags : open::TextFlags;
    std::size_t styleAt = dataLike ? open::DataFontStyle : open::TextFontStyle;
    std::size_t sizeAt = dataLike ? open::DataFontSize : open::TextFontSize;
    std::size_t logFontAt = dataLike ? open::DataLogFont : open::TextLogFont;
    std::size_t colorAt = dataLike ? open::DataTextColor : open::TextColor;
    std::size_t barcodeAt = dataLike ? open::DataBarcodeKind : open::TextBarcodeKind;
    std::size_t barcodeOptAt = dataLike ? open::DataBarcodeOption : open::TextBarcodeOption;

    long long font = 0, size = 0, barcode = 0;
    const std::string* face = st.attr("face");
    number(st, "font", font, 0, 0, 4);
    // A field with its own typeface gets size 100 unless it says otherwise; one using a form font
    // gets 0.
    number(st, "size", size, face ? 100 : 0, 0, 2550);
    put(r, sizeAt, size);
    if (face) {
        // Index -1 stands for the typeface stored in the record itself; 0 to 4 choose one of the
        // form's fonts. A font= given beside face= is checked but has no effect.
        put(r, fontIndex, -1);
        LogFont lf;
        lf.setFace(*face);
        lf.weight = 400;
        std::string bytes = lf.toBytes();
        std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(logFontAt));
    } else {
        put(r, fontIndex, font);
    }

    // The bits must agree with the TF_ values in form.h: align=right with wrap gives 2 + 4 = 6.
    // Left alignment is 0.
    int flags = 0;
    if (const std::string* a = st.attr("align")) {
        if (*a == "center")
            flags |= 1;
        else if (*a == "right")
            flags |= 2;
        else if (*a != "left")
            fail("ungültige Ausrichtung: " + *a);
    }
    if (st.flag("wrap")) flags |= 4;
    // The flag is not asked for on a plain text field, so red there stays unused and is reported
    // as unknown.
    if (dataLike && st.flag("red")) flags |= 8;
    if (st.flag("bottom")) flags |= 16;
    if (st.flag("nogrow")) flags |= 32;
    put(r, flagsAt, flags);

    // These bits must agree with the FS_ values in form.h: bold with underline gives 1 + 4 = 5.
    int style = 0;
    if (st.flag("bold")) style |= 1;
    if (st.flag("italic")) style |= 2;
    if (st.flag("underline")) style |= 4;
    if (st.flag("spaced")) style |= 8;
    if (st.flag("strike")) style |= 16;
    put(r, styleAt, style);

    // Without color= the word keeps the zero of the fresh record, which is black.
    if (const std::string* c = st.attr("color")) {
        std::uint32_t color = 0;
        if (!parseColor(*c, color))
            fail("ungültige Farbe: " + *c);
        else
            putU32(r, colorAt, color);
    }
    number(st, "barcode", barcode, 0, 0, 65535);
    put(r, barcodeAt, barcode);
    put(r, barcodeOptAt, st.flag("check") ? 1 : 0);
}

// Turns one field statement into a record in the open layout and appends it to the current block
// or global list. Later errors do not stop it, so that several mistakes on one line are all
// reported.
void Compiler::field(Statement& st)
{
    std::vector<Bytes>* records = target();
    if (!records) {
        fail("Feld außerhalb eines Blocks oder einer globalen Liste");
        return;
    }
    static const std::map<std::string, std::uint8_t> kinds = {
        {"text", kText}, {"data", kDataField}, {"system", kSystemField},
        {"line", kLine}, {"frame", kFrame},    {"picture", kPicture}};
    // at() cannot fail here because statement() passes on only these six keywords; a new field
    // kind has to be added in both places.
    std::uint8_t kind = kinds.at(st.keyword());
    long long x, line, width, lines;
    number(st, "x", x, 0, 0, 65535, true);
    number(st, "line", line, 0, 0, kMaxFieldLine, true);
    number(st, "width", width, 0, 0, 65535, true);
    number(st, "lines", lines, 1, 0, 65535);
    // Starts with zeros, so members that the kind does not set are 0.
    Bytes r(kOpenRecordSize, 0);
    put(r, open::Kind, kind);
    put(r, open::X, x);
    put(r, open::FirstLine, line);
    put(r, open::Width, width);
    put(r, open::LineCount, lines);
    put(r, open::Visible, st.flag("hidden") ? 0 : 1);
    std::string extra;
    const std::string* text = st.text();

    if (kind == kText) {
        textAttributes(st, r, false);
        put(r, open::TextOption, st.flag("escape") ? 1 : 0);
        // Records hold Windows-1252, which is what the readers of extra texts and field names
        // expect.
        if (text) extra = utf8ToCp1252(*text);
    } else if (kind == kDataField || kind == kSystemField) {
        textAttributes(st, r, true);
        // A system field keeps type 12, as type= is read for data fields only.
        long long id = 0, type = 12;
        if (kind == kDataField) {
            number(st, "id", id, 0, 0, 65535, true);
            number(st, "type", type, 12, 0, 255);
            const std::string* name = st.attr("name");
            if (!name) {
                fail("Angabe name= fehlt");
            } else {
                std::string raw = utf8ToCp1252(*name);
                // The length is checked after conversion, in bytes. 47 leaves room for the closing
                // zero in the 48-byte member, and the copy below is cut to that length so that a
                // name already reported as too long cannot overwrite the next member.
                if (raw.size() > 47) fail("Feldname länger als 47 Zeichen: " + *name);
                std::copy_n(raw.begin(), std::min<std::size_t>(raw.size(), 47), r.begin() + open::FieldName);
            }
        } else {
            // The range matches the 18 entries of SysFields.
            number(st, "number", id, 0, 0, 17, true);
            if (text) extra = utf8ToCp1252(*text);
        }
        put(r, open::FieldId, id);
        put(r, open::DataType, type);
        if (const std::string* f = st.attr("format")) {
            auto parts = splitComma(*f);
            long long v = 0;
            if (parts.size() != 8) fail("format= braucht acht Zahlen");
            // Also bounded by 8, so a list that is too long cannot write past the format bytes.
            for (std::size_t i = 0; i < parts.size() && i < 8; ++i) {
                if (!parseInt(parts[i], v) || v < 0 || v > 255)
                    fail("ungültige Zahl in format=: " + parts[i]);
                else
                    r[open::NumberFormat + i] = static_cast<std::uint8_t>(v);
            }
        }
    } else if (kind == kLine || kind == kFrame) {
        // Defaults in file order: pen style, width, colour, then brush style, hatch, colour. They
        // apply when pen= or brush= is not given.
        long long pen[3] = {0, 1, 0}, brush[3] = {1, 0, 0};
        // Reads two integers and a colour, as in pen=0,2,#FF0000, which gives 0, 2 and 0x0000FF.
        // Any other number of parts is an error.
        auto triple = [&](const char* key, long long (&out)[3]) {
            const std::string* v = st.attr(key);
            if (!v) return;
            auto parts = splitComma(*v);
            std::uint32_t color = 0;
            if (parts.size() != 3 || !parseInt(parts[0], out[0]) || !parseInt(parts[1], out[1]) ||
                !parseColor(parts[2], color)) {
                fail(std::string("ungültige Angabe ") + key + "=" + *v);
                return;
            }
            out[2] = color;
        };
        triple("pen", pen);
        bool toNext = st.flag("tonext");
        if (kind == kLine) {
            long long style = 0;
            number(st, "style", style, 0, 0, 255);
            put(r, open::PenStyle, pen[0]);
            put(r, open::PenWidth, pen[1]);
            put(r, open::PenColor, pen[2]);
            put(r, open::LineStyle, style);
            put(r, open::LineToNextBlock, toNext ? 1 : 0);
        } else {
            // Asked for on frames only, so brush= on a line is reported as unknown.
            triple("brush", brush);
            long long word7 = 0;
            number(st, "word7", word7, 0, 0, 0x7FFFFFFF);
            long long words[7] = {pen[0], pen[1], pen[2], brush[0], brush[1], brush[2], word7};
            // The seven words lie side by side, four bytes each, in the order that form.h gives
            // for the frame words of a form file.
            for (int i = 0; i < 7; ++i) put(r, open::FrameParams + 4 * static_cast<std::size_t>(i), words[i]);
            put(r, open::FrameToNextBlock, toNext ? 1 : 0);
        }
    } else {  // picture
        long long number_ = 0, option = 0;
        number(st, "number", number_, 0, 0, 255);
        number(st, "option", option, 0, 0, 255);
        put(r, open::PictureInLine, st.flag("inline") ? 1 : 0);
        put(r, open::PictureNumber, number_);
        put(r, open::PictureOption, option);
        put(r, open::PictureFromFile, st.flag("companybitmap") ? 1 : 0);
        put(r, open::PictureMode, st.flag("metafile") ? 1 : 0);
        if (const std::string* file = st.attr("file")) extra = utf8ToCp1252(*file);
    }
    // Has to come after all the branches above, since each marks the attributes it knows.
    if (const Token* t = st.unused()) fail("unbekannte Angabe: " + (t->key.empty() ? t->value : t->key));
    // The record size covers the fixed part and the extra bytes, and the field walk steps by it.
    // The text "Summe" adds 5 to kOpenRecordSize; no closing zero is stored, as ExtraLength gives
    // the length.
    put(r, open::RecordSize, static_cast<long long>(kOpenRecordSize + extra.size()));
    put(r, open::ExtraLength, static_cast<long long>(extra.size()));
    r.insert(r.end(), extra.begin(), extra.end());
    records->push_back(std::move(r));
}

// Handles one statement by its keyword. Forms, variants and blocks open a new level at the end of
// lib_, and what follows belongs to it.
void Compiler::statement(Statement& st)
{
    const std::string& kw = st.keyword();
    const std::string* name = st.text();
    auto needName = [&](const char* what) {
        if (!name || name->empty()) {
            fail(std::string(what) + " ohne Namen");
            return false;
        }
        // These names become storage names in the compound file, which limits their length.
        if (cutChars(*name, cfb::kMaxNameLength) != *name) {
            fail(std::string(what) + "name länger als 31 Zeichen: " + *name);
            return false;
        }
        return true;
    };
    if (kw == "library") {
        // Comparing with the count taken at the start of the text lets each further text have its
        // own library statement, as long as it stands before that text's first form.
        if (libraryInText_ || lib_.forms.size() != formsBeforeText_)
            fail("library muss am Anfang stehen und einmal vorkommen");
        // Set before the early return below, as run checks it for each text. Name, release and
        // version of later texts are not read.
        libraryInText_ = true;
        // The first text names the library; the others add their forms.
        if (haveLibrary_) return;
        haveLibrary_ = true;
        if (const std::string* v = st.attr("name")) lib_.name = *v;
        if (const std::string* v = st.attr("release")) lib_.release = *v;
        long long version;
        if (number(st, "version", version, kCurrentVersion, 0, kCurrentVersion)) lib_.version = static_cast<int>(version);
    } else if (kw == "form") {
        if (!needName("Formular")) return;
        // Compared without case because compound files treat names that differ only in case as the
        // same.
        for (const FormDef& f : lib_.forms)
            if (compareNoCase(f.name, *name) == 0) fail("Formular doppelt: " + *name);
        FormDef f;
        f.name = *name;
        // Kept for finish, which reports a missing default variant only after all texts are read.
        f.where = where(line_);
        long long id;
        number(st, "id", id, 0, 0, 65535);
        f.id = static_cast<int>(id);
        if (const std::string* s = st.attr("subject")) f.subject = *s;
        lib_.forms.push_back(std::move(f));
        target_ = Target::None;
    } else if (kw == "global") {
        static const std::map<std::string, int> lists = {{"form", 0}, {"pos", 1}, {"head", 2}, {"foot", 3}};
        // Only the first list word found is used up; a second one on the same line is reported as
        // unknown at the end.
        const std::string which = st.flag("form") ? "form" : st.flag("pos") ? "pos" : st.flag("head") ? "head"
                                 : st.flag("foot")                                                 ? "foot"
                                                                                                   : "";
        if (lib_.forms.empty() || which.empty()) {
            fail("global braucht ein Formular und form, pos, head oder foot");
            return;
        }
        global_ = lists.at(which);
        // Set even if no field follows, so an empty list is still written. Naming the same list
        // again continues it.
        lib_.forms.back().hasGlobals[global_] = true;
        target_ = Target::Global;
    } else if (kw == "variant") {
        if (lib_.forms.empty()) {
            fail("Variante außerhalb eines Formulars");
            return;
        }
        if (!needName("Varianten")) return;
        FormDef& f = lib_.forms.back();
        for (const VariantDef& v : f.variants)
            if (compareNoCase(v.name, *name) == 0) fail("Variante doppelt: " + *name);
        f.variants.push_back(VariantDef{*name, line_, {}});
        target_ = Target::None;
    } else if (kw == "block") {
        if (lib_.forms.empty() || lib_.forms.back().variants.empty()) {
            fail("Block außerhalb einer Variante");
            return;
        }
        if (!needName("Block")) return;
        VariantDef& v = lib_.forms.back().variants.back();
        long long id, band;
        // Ids go up to 99 because block records are kept in an array of 100 indexed by id.
        number(st, "id", id, 0, 0, 99, true);
        number(st, "band", band, 0, 0, 65535);
        for (const BlockDef& b : v.blocks) {
            if (compareNoCase(b.name, *name) == 0) fail("Block doppelt: " + *name);
            // Id 0 may occur more than once in a variant; other ids must be unique, as
            // FindBlockIndex returns the first match.
            if (id != 0 && b.id == id) fail("Block-Nummer doppelt: " + std::to_string(id));
        }
        v.blocks.push_back(BlockDef{*name, static_cast<int>(id), static_cast<int>(band), where(line_), {}});
        target_ = Target::Block;
    } else if (kw == "text" || kw == "data" || kw == "system" || kw == "line" || kw == "frame" || kw == "picture") {
        field(st);
        // field() has already looked for unused tokens, so falling through would report the same
        // one twice.
        return;
    } else {
        fail("unbekannte Anweisung: " + kw);
        return;
    }
    if (const Token* t = st.unused()) fail("unbekannte Angabe: " + (t->key.empty() ? t->value : t->key));
}

// Reads one text line by line. lib_ and errors are kept from earlier calls, so forms of several
// texts end up in one library and duplicates are found across texts.
void Compiler::run(std::string_view text, std::string source)
{
    source_ = std::move(source);
    line_ = 0;
    libraryInText_ = false;
    formsBeforeText_ = lib_.forms.size();
    target_ = Target::None;
    std::size_t pos = 0;
    // With <= the last line is read even without a line end, and an empty text still counts as one
    // empty line. The loop ends because pos becomes text.size() + 1.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        ++line_;
        std::vector<Token> tokens;
        std::string error;
        if (!tokenize(text.substr(pos, end - pos), tokens, error))
            fail(error);
        else if (!tokens.empty() && tokens[0].key.empty() && !tokens[0].quoted) {
            Statement st(std::move(tokens));
            statement(st);
        } else if (!tokens.empty()) {
            fail("Anweisung erwartet");
        }
        pos = end + 1;
    }
    if (!libraryInText_) errors.push_back((source_.empty() ? "" : source_ + ": ") + "Die Anweisung library fehlt.");
}

// Makes the checks that need complete forms: each must have a variant named Default, in any case.
// Succeeds only if no error has been recorded since the first run, including those from reading.
bool Compiler::finish()
{
    for (const FormDef& f : lib_.forms) {
        bool hasDefault = false;
        for (const VariantDef& v : f.variants) hasDefault = hasDefault || compareNoCase(v.name, "Default") == 0;
        if (!hasDefault) errors.push_back(f.where + "Formular " + f.name + " hat keine Variante \"Default\"");
    }
    return errors.empty();
}

// Replaces the star by eight hex digits: "R*" with fingerprint 0x1a2b becomes "R00001a2b". Any
// other release stays as it is. Must run before build, which writes the release into the library
// header.
void Compiler::stampRelease(std::uint32_t fingerprint)
{
    if (lib_.release.empty() || lib_.release.back() != '*') return;
    // Eight digits and the closing zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", fingerprint);
    lib_.release.replace(lib_.release.size() - 1, 1, hex);
}

// Writes lib_ as nested storages: library, forms, variants, blocks. Call it only after finish has
// succeeded, since it checks no names or references itself.
bool Compiler::build(cfb::Node& root)
{
    root = cfb::Node{};
    root.storage = true;
    LibraryHeader h;
    h.version = static_cast<std::uint16_t>(lib_.version);
    h.name = lib_.name;
    h.release = lib_.release;
    root.addStream(element::FormLib30, BuildLibraryHeader30(h));
    for (const FormDef& f : lib_.forms) {
        cfb::Node& form = root.addStorage(f.name);
        form.addStream(element::FormHeader30,
                       BuildFormHeader30({f.name, f.subject, static_cast<std::uint32_t>(f.id), {}}));
        for (int i = 0; i < 4; ++i) {
            if (!f.hasGlobals[i]) continue;
            // A global list has no header stream, so its field count goes in the first four bytes,
            // ahead of the compacted records. For blocks the count stands in the block header
            // instead.
            Bytes all, fields(4, 0);
            for (const Bytes& r : f.globals[i]) all.insert(all.end(), r.begin(), r.end());
            putU32(fields, 0, static_cast<std::uint32_t>(f.globals[i].size()));
            Bytes compact;
            if (!CompactFieldRecords(all, static_cast<std::uint32_t>(f.globals[i].size()), compact, nullptr))
                return false;
            fields.insert(fields.end(), compact.begin(), compact.end());
            form.addStream(std::string(kGlobalFieldStreams[i]) + "30", std::move(fields));
        }
        for (const VariantDef& v : f.variants) {
            cfb::Node& variant = form.addStorage(v.name);
            for (const BlockDef& b : v.blocks) {
                cfb::Node& block = variant.addStorage(b.name);
                auto count = static_cast<std::uint32_t>(b.records.size());
                block.addStream(element::BlockHeader30,
                                BuildBlockHeader30({b.name, static_cast<std::uint32_t>(b.id),
                                                    static_cast<std::uint32_t>(b.band), count}));
                Bytes all, fields, fonts;
                for (const Bytes& r : b.records) all.insert(all.end(), r.begin(), r.end());
                // Compacting a block also gathers the typefaces of its fields into fonts, which
                // gets its own stream only when there are any. It fails when the block has too
                // many of them.
                if (!CompactFieldRecords(all, count, fields, &fonts)) {
                    errors.push_back(b.where + "zu viele eigene Schriften im Block");
                    return false;
                }
                block.addStream(element::BlockFields30, std::move(fields));
                if (!fonts.empty()) block.addStream(element::BlockFonts30, std::move(fonts));
            }
        }
    }
    return true;
}

}  // namespace

bool CompileFormSource(std::string_view text, cfb::Node& root, std::vector<std::string>& errors)
{
    Compiler c;
    c.run(text);
    // build runs only if finish found no errors. The errors are copied after both, because build
    // can add one.
    bool ok = c.finish() && c.build(root);
    errors = c.errors;
    // A failed build can leave a half-filled tree, so the caller gets an empty one.
    if (!ok) root = cfb::Node{};
    return ok;
}

bool CompileFormSourceFiles(const std::vector<std::string>& sourcePaths, const std::string& libraryPath,
                            std::vector<std::string>& errors)
{
    Compiler c;
    // The hash runs on from one file to the next, so it depends on the order of the paths as well
    // as on their bytes.
    std::uint32_t fingerprint = 2166136261u;  // FNV-1a over every text
    for (const std::string& path : sourcePaths) {
        std::optional<std::string> text = ReadWholeFile(path);
        if (!text) {
            errors = {"Die Datei \"" + path + "\" kann nicht gelesen werden."};
            return false;
        }
        for (unsigned char ch : *text) fingerprint = (fingerprint ^ ch) * 16777619u;
        c.run(*text, path);
    }
    c.stampRelease(fingerprint);
    cfb::Node root;
    bool ok = !sourcePaths.empty() && c.finish() && c.build(root);
    errors = c.errors;
    if (!ok) return false;
    std::string error;
    // The library is written only after the whole tree has been built, so a compile error leaves
    // an existing file at that path untouched.
    if (!cfb::writeFile(libraryPath, root, error)) {
        errors = {error};
        return false;
    }
    return true;
}

bool CompileFormSourceFile(const std::string& sourcePath, const std::string& libraryPath,
                           std::vector<std::string>& errors)
{
    return CompileFormSourceFiles({sourcePath}, libraryPath, errors);
}

}  // namespace qvx::forms
