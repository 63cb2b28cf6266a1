/*
 * Turns resource source text into compiled resources in two stages. Parsing joins continued lines,
 * splits each statement into tokens and nests the resulting nodes by their braces. Compiling looks
 * up each top-level block's kind in a process-wide table of compiler functions, which has to be
 * filled before the lookup, and gathers the results without duplicates in a fixed order. Errors do
 * not stop the work: they collect in one Diagnostics object, and a stage notices failure by its
 * message count growing, so one run can report many mistakes.
 */
#include "res/source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <map>
#include <set>

#include "utils/codepage.h"
#include "utils/files.h"
#include "utils/strings.h"

namespace qvx {

// ---------------------------------------------------------------- Node

const std::string& Node::name() const
{
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string none;
    return args.empty() ? none : args.front().text;
}

const SourceValue* Node::attr(std::string_view key) const
{
    for (const auto& a : attrs)
        if (a.key == key) return &a.value;
    return nullptr;
}

bool Node::hasFlag(std::string_view word) const
{
    // Quoted arguments do not count, so a text that happens to equal the flag word does not switch
    // the flag on.
    return std::any_of(args.begin(), args.end(),
                       [&](const SourceValue& v) { return !v.quoted && v.text == word; });
}

const Node* Node::child(std::string_view k) const
{
    for (const auto& c : children)
        if (c.kind == k) return &c;
    return nullptr;
}

std::vector<const Node*> Node::childrenOf(std::string_view k) const
{
    // The pointers lead into this node's children and hold only as long as that vector is neither
    // changed nor destroyed.
    std::vector<const Node*> out;
    for (const auto& c : children)
        if (c.kind == k) out.push_back(&c);
    return out;
}

std::string Node::where() const { return file + ":" + std::to_string(line); }

// ---------------------------------------------------------------- Diagnostics

void Diagnostics::error(const Node& at, std::string_view message)
{
    error(at.file, at.line, message);
}

void Diagnostics::error(std::string_view file, int line, std::string_view message)
{
    std::string m(file);
    if (line > 0) m += ":" + std::to_string(line);
    m += ": error: ";
    m += message;
    messages_.push_back(std::move(m));
}

// ---------------------------------------------------------------- parser

namespace {

// Counting '\r' as a blank lets files with CRLF line ends parse like those with plain '\n'.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Decides whether the text before a '=' makes the word an attribute. In "a/b=c" the '/' rules that
// out, so the whole word stays a positional argument, and so does "4=x" because of its leading
// digit.
bool isKey(std::string_view s)
{
    if (s.empty()) return false;
    auto first = static_cast<unsigned char>(s[0]);
    if (!(std::isalpha(first) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == '.';
    });
}

struct Token {
    SourceValue value;
    std::string key;  // set for key=value
    bool isAttr = false;
};

struct LogicalLine {
    int line = 0;
    std::vector<Token> tokens;
    bool opens = false;   // ends in "{"
    bool closes = false;  // the line is "}"
    bool empty = false;   // ends in "{ }"
};

// Works on one statement at a time and keeps nothing between calls except the file name and the
// error collector. After a false result the output line may be half filled and must be dropped.
class LineParser {
public:
    LineParser(std::string_view file, Diagnostics& diag) : file_(file), diag_(diag) {}

    // Splits one logical line into tokens; false on a syntax error.
    bool tokenize(std::string_view text, int line, LogicalLine& out)
    {
        out.line = line;
        std::size_t i = 0;
        while (true) {
            while (i < text.size() && isBlank(text[i])) ++i;
            if (i >= text.size()) break;
            // This is tested only where a token could begin, so the slashes in a word such as
            // "a//b" remain part of it.
            if (text.compare(i, 2, "//") == 0 && (i == 0 || isBlank(text[i - 1]))) break;
            Token tok;
            if (text[i] == '"') {
                if (!quoted(text, i, line, tok.value)) return false;
            } else {
                // A bare word also stops at a quote, which lets key="..." hand over to quoted()
                // with i standing on that quote.
                std::size_t start = i;
                while (i < text.size() && !isBlank(text[i]) && text[i] != '"') ++i;
                std::string_view word = text.substr(start, i - start);
                // The first '=' divides the word: "a=b=c" gives key "a" and value "b=c".
                auto eq = word.find('=');
                if (eq != std::string_view::npos && isKey(word.substr(0, eq))) {
                    tok.isAttr = true;
                    tok.key = std::string(word.substr(0, eq));
                    // The quote has to follow the '=' directly. With a blank in between, the
                    // attribute gets an empty value and the quoted text becomes a separate
                    // argument.
                    if (eq + 1 == word.size() && i < text.size() && text[i] == '"') {
                        if (!quoted(text, i, line, tok.value)) return false;
                    } else {
                        tok.value.text = std::string(word.substr(eq + 1));
                    }
                } else {
                    tok.value.text = std::string(word);
                }
                // quoted() leaves i on a blank or at the end, so only a bare word or bare value
                // that runs into a quote, such as ab"c", gets here.
                if (i < text.size() && text[i] == '"') {
                    diag_.error(file_, line, "a quote inside a word; quote the whole value");
                    return false;
                }
            }
            out.tokens.push_back(std::move(tok));
        }
        return structure(out);
    }

private:
    // Expects i on the opening quote and leaves it just past the closing one. The resolved text is
    // appended to v.text; a false result means that the error has been reported already.
    bool quoted(std::string_view text, std::size_t& i, int line, SourceValue& v)
    {
        v.quoted = true;
        ++i;  // opening quote
        while (i < text.size()) {
            char c = text[i++];
            if (c == '"') {
                if (i < text.size() && !isBlank(text[i])) {
                    diag_.error(file_, line, "a blank must follow a closing quote");
                    return false;
                }
                return true;
            }
            if (c != '\\') {
                v.text += c;
                continue;
            }
            // A backslash as the very last character has nothing to escape, so it ends up at the
            // "not closed" error below.
            if (i >= text.size()) break;
            char e = text[i++];
            switch (e) {
            case '"': v.text += '"'; break;
            case '\\': v.text += '\\'; break;
            case 'n': v.text += '\n'; break;
            case 'r': v.text += '\r'; break;
            case 't': v.text += '\t'; break;
            case 'u': {
                auto close = text.find('}', i);
                if (i >= text.size() || text[i] != '{' || close == std::string_view::npos) {
                    diag_.error(file_, line, "escape \\u needs the form \\u{hex}");
                    return false;
                }
                std::string_view hex = text.substr(i + 1, close - i - 1);
                unsigned long cp = 0;
                auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), cp, 16);
                // The digits must be used up completely, and zero, surrogates (D800..DFFF) and
                // values above 10FFFF are refused because they cannot stand as characters in the
                // text.
                if (hex.empty() || ec != std::errc() || p != hex.data() + hex.size() || cp == 0 ||
                    cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                    diag_.error(file_, line, "bad code point in \\u{...}");
                    return false;
                }
                appendUtf8(v.text, static_cast<char32_t>(cp));
                i = close + 1;
                break;
            }
            default:
                diag_.error(file_, line, std::string("unknown escape \\") + e);
                return false;
            }
        }
        diag_.error(file_, line, "quoted text not closed on its line");
        return false;
    }

    // Quoted tokens and attribute values are excluded, so "{" in quotes remains ordinary text.
    static bool isWord(const Token& t, std::string_view w)
    {
        return !t.isAttr && !t.value.quoted && t.value.text == w;
    }

    // Recognises "{", "{ }" and "}" and checks that they stand where allowed.
    bool structure(LogicalLine& l)
    {
        auto& t = l.tokens;
        // A line holding only a comment has no tokens. That is no error; the caller leaves it out.
        if (t.empty()) return true;
        if (t.size() == 1 && isWord(t[0], "}")) {
            l.closes = true;
            t.clear();
            return true;
        }
        // The pair has to be tested before the single "{", since its last token is "}" and the
        // loop below would otherwise report it as misplaced.
        if (t.size() >= 2 && isWord(t.back(), "}") && isWord(t[t.size() - 2], "{")) {
            l.opens = l.empty = true;
            t.resize(t.size() - 2);
        } else if (isWord(t.back(), "{")) {
            l.opens = true;
            t.pop_back();
        }
        // The permitted braces are gone from the tokens by now, so a brace still here is
        // misplaced, as in "a } {" or "a }".
        for (const auto& tok : t) {
            if (isWord(tok, "{") || isWord(tok, "}")) {
                diag_.error(file_, l.line, "a brace stands only at the end of a line or alone");
                return false;
            }
        }
        // Tokens can only run out here when the line consisted of nothing but "{" or "{ }".
        if (t.empty()) {
            diag_.error(file_, l.line, "a block needs a kind before its \"{\"");
            return false;
        }
        // makeNode takes the first token's text as the kind without looking at it again, so this
        // check has to come first.
        if (t[0].isAttr || t[0].value.quoted) {
            diag_.error(file_, l.line, "a line begins with its kind (a bare word)");
            return false;
        }
        return true;
    }

    std::string file_;
    Diagnostics& diag_;
};

// Moves the texts out of the line's tokens, which are spent afterwards. The line needs at least
// one token, so closing lines must not be passed in.
Node makeNode(LogicalLine& l, std::string_view file, Diagnostics& diag)
{
    Node n;
    n.file = std::string(file);
    n.line = l.line;
    n.isBlock = l.opens;
    n.kind = std::move(l.tokens[0].value.text);
    for (std::size_t k = 1; k < l.tokens.size(); ++k) {
        auto& tok = l.tokens[k];
        if (!tok.isAttr) {
            n.args.push_back(std::move(tok.value));
            continue;
        }
        // The first value stays and later ones are reported and dropped. This keeps the keys
        // unique, so attr() can stop at its first match.
        if (n.attr(tok.key)) {
            diag.error(file, l.line, "attribute \"" + tok.key + "\" given twice");
            continue;
        }
        n.attrs.push_back({std::move(tok.key), std::move(tok.value)});
    }
    return n;
}

// Builds the nodes of one nesting level from lines[i...]; returns after the
// closing "}" of the level (or at the end).
void buildLevel(std::vector<LogicalLine>& lines, std::size_t& i, std::vector<Node>& out,
                int openedAt, std::string_view file, Diagnostics& diag)
{
    while (i < lines.size()) {
        // The index is shared by reference through all levels, so after a nested call returns,
        // this level goes on behind the child's closing brace.
        auto& l = lines[i++];
        if (l.closes) {
            // openedAt is the line of the block's opening brace, or 0 at the top level, which is
            // unambiguous because lines count from 1. A stray "}" there is reported and skipped,
            // so the blocks after it are still parsed.
            if (openedAt == 0) diag.error(file, l.line, "\"}\" without an open block");
            else return;
            continue;
        }
        out.push_back(makeNode(l, file, diag));
        // The nested call only adds to the children of the last node and leaves out itself alone,
        // so the reference stays valid throughout.
        if (l.opens && !l.empty) buildLevel(lines, i, out.back().children, l.line, file, diag);
    }
    if (openedAt != 0)
        diag.error(file, openedAt, "block not closed before the end of the file");
}

}  // namespace

std::vector<Block> ParseResourceSource(std::string_view text, std::string_view fileName,
                                       Diagnostics& diag)
{
    std::vector<Block> out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The whole text is checked before any parsing, and a bad byte yields no blocks at all. The
    // line is one more than the newlines before the byte: after two newlines it is 3.
    if (auto bad = invalidUtf8At(text); bad != std::string_view::npos) {
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + bad, '\n'));
        diag.error(fileName, line, "the file is not valid UTF-8");
        return out;
    }
    LineParser parser(fileName, diag);
    std::vector<LogicalLine> lines;
    std::string pending;  // text of a continued line
    int pendingLine = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    // Using <= gives a last line without a newline its turn. A text that ends in a newline gets
    // one more empty round, which also finishes a statement whose last line ended in a
    // continuation.
    while (pos <= text.size()) {
        auto nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view raw = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        std::size_t first = 0;
        while (first < raw.size() && isBlank(raw[first])) ++first;
        // Blank and '#' lines are skipped only between statements. Inside a continuation a blank
        // line ends the statement, and a '#' line is joined to it as ordinary text.
        if (pending.empty() && (first == raw.size() || raw[first] == '#')) continue;
        std::size_t end = raw.size();
        while (end > first && isBlank(raw[end - 1])) --end;
        // The backslash must stand alone, so a word like "dir\" at the line end does not continue.
        // Trailing comments are cut only after joining, so a comment ending in a lone backslash
        // swallows the next line too.
        bool continues = end > first && raw[end - 1] == '\\' &&
                         (end - 1 == first || isBlank(raw[end - 2]));
        if (pending.empty()) pendingLine = lineNo;
        // The blank separates the joined parts, and it also makes pending non-empty when a line
        // holds only the backslash, which marks the continuation as begun.
        pending += ' ';
        pending += raw.substr(0, continues ? end - 1 : end);
        // If the text ends here, no further line will come, so the statement is processed as it
        // stands.
        if (continues && pos <= text.size()) continue;
        LogicalLine l;
        // A closing line has had its tokens cleared and needs its own test. A line with a syntax
        // error is left out entirely, so if it opened a block, its children and its "}" are taken
        // as belonging to the enclosing level.
        if (parser.tokenize(pending, pendingLine, l) && (l.closes || !l.tokens.empty()))
            lines.push_back(std::move(l));
        pending.clear();
    }
    std::size_t i = 0;
    buildLevel(lines, i, out, 0, fileName, diag);
    return out;
}

bool ParseResourceFile(const std::string& path, std::vector<Block>& out, Diagnostics& diag)
{
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        diag.error(path, 0, "cannot read the file");
        return false;
    }
    // Syntax errors show only in diag and do not make the result false. The new blocks are
    // appended, so one vector can collect several files.
    auto blocks = ParseResourceSource(*text, path, diag);
    for (auto& b : blocks) out.push_back(std::move(b));
    return true;
}

// ---------------------------------------------------------------- values

std::optional<long long> ParseSourceInteger(std::string_view text)
{
    bool negative = false;
    std::string_view t = text;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short for this branch and then fails as a decimal number, because the
    // parse stops at the 'x'.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    if (t.empty()) return std::nullopt;
    unsigned long long v = 0;
    // An unsigned parse accepts no sign of its own, so "--5" fails.
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, base);
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    // Limiting the magnitude to LLONG_MAX keeps the negation below from overflowing; the price is
    // that LLONG_MIN itself cannot be written.
    if (v > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
    auto s = static_cast<long long>(v);
    return negative ? -s : s;
}

namespace {

// Returning lo after an error gives the calling compiler a value at the lower bound to go on with,
// so it can report further mistakes. A number in quotes counts as text and is refused.
long long checkedInt(const Node& n, const SourceValue& v, std::string_view what, long long lo,
                     long long hi, Diagnostics& diag)
{
    auto value = v.quoted ? std::nullopt : ParseSourceInteger(v.text);
    if (!value) {
        diag.error(n, std::string(what) + " of \"" + n.kind + "\" must be a number, not \"" +
                          v.text + "\"");
        return lo;
    }
    if (*value < lo || *value > hi) {
        diag.error(n, std::string(what) + " of \"" + n.kind + "\" must lie in " +
                          std::to_string(lo) + ".." + std::to_string(hi) + ", not " + v.text);
        return lo;
    }
    return *value;
}

}  // namespace

long long ArgInt(const Node& n, std::size_t index, long long lo, long long hi, Diagnostics& diag)
{
    std::string what = "argument " + std::to_string(index + 1);
    if (index >= n.args.size()) {
        diag.error(n, what + " of \"" + n.kind + "\" is missing");
        return lo;
    }
    return checkedInt(n, n.args[index], what, lo, hi, diag);
}

long long AttrInt(const Node& n, std::string_view key, long long def, long long lo, long long hi,
                  Diagnostics& diag)
{
    const auto* v = n.attr(key);
    // The default is not checked against the range, so it can mark absence: with def -1 and range
    // 0..100 a missing key gives -1, while a written -1 is reported and gives 0.
    return v ? checkedInt(n, *v, std::string(key), lo, hi, diag) : def;
}

long long RequireAttrInt(const Node& n, std::string_view key, long long lo, long long hi,
                         Diagnostics& diag)
{
    const auto* v = n.attr(key);
    if (!v) {
        diag.error(n, "\"" + n.kind + "\" needs " + std::string(key) + "=");
        return lo;
    }
    return checkedInt(n, *v, std::string(key), lo, hi, diag);
}

std::string ArgText(const Node& n, std::size_t index, Diagnostics& diag)
{
    if (index >= n.args.size()) {
        diag.error(n, "argument " + std::to_string(index + 1) + " of \"" + n.kind +
                          "\" is missing");
        return {};
    }
    return n.args[index].text;
}

std::string AttrText(const Node& n, std::string_view key, std::string_view def)
{
    const auto* v = n.attr(key);
    return v ? v->text : std::string(def);
}

std::string ToCp1252(const Node& at, std::string_view utf8, Diagnostics& diag)
{
    bool ok = true;
    std::string out = utf8ToCp1252(utf8, &ok);
    if (!ok) diag.error(at, "text \"" + std::string(utf8) + "\" holds characters outside Windows-1252");
    return out;
}

// ---------------------------------------------------------------- compilers

std::vector<const Block*> SourceSet::ofKind(std::string_view kind) const
{
    // The pointers lead into blocks, so the set must outlive them and must not gain or lose blocks
    // while they are in use.
    std::vector<const Block*> out;
    for (const auto& b : blocks)
        if (b.kind == kind) out.push_back(&b);
    return out;
}

namespace {

// Each registration function sets exactly one of the two pointers, and CompileResources tells the
// two sorts apart by which one is null. The type matters only for a single compiler, since a multi
// compiler gives each resource its own type.
struct CompilerEntry {
    ResId type;
    ResourceCompiler single = nullptr;
    MultiResourceCompiler multi = nullptr;
};

std::map<std::string, CompilerEntry, std::less<>>& compilers()
{
    // Building the table on first use makes it ready for registrations from namespace-scope
    // initializers of other source files, whose order of execution is not fixed.
    static std::map<std::string, CompilerEntry, std::less<>> table;
    return table;
}

}  // namespace

bool RegisterResourceCompiler(std::string_view kind, ResId type, ResourceCompiler fn)
{
    // emplace leaves an existing entry untouched, so the first registration of a kind wins, even
    // against one from the multi function.
    return compilers().emplace(std::string(kind), CompilerEntry{std::move(type), fn, nullptr}).second;
}

bool RegisterMultiResourceCompiler(std::string_view kind, MultiResourceCompiler fn)
{
    return compilers().emplace(std::string(kind), CompilerEntry{ResId(), nullptr, fn}).second;
}

void RegisterBuiltinResourceCompilers();  // builtin.cpp

std::vector<CompiledResource> CompileResources(const SourceSet& sources, Diagnostics& diag)
{
    RegisterBuiltinResourceCompilers();
    std::vector<CompiledResource> out;
    std::map<std::pair<ResId, ResId>, std::string> seen;  // -> where it was defined
    // Both loops below deliver through this function, so a clash between a single and a multi
    // compiler is found as well. The first definition is kept and the later one is dropped with a
    // message naming both places.
    auto add = [&](CompiledResource r, const std::string& where) {
        auto key = std::make_pair(r.type, r.name);
        auto [it, fresh] = seen.emplace(key, where);
        if (!fresh) {
            diag.error(where, 0, "resource " + r.type.toString() + " " + r.name.toString() +
                                     " defined twice (also at " + it->second + ")");
            return;
        }
        out.push_back(std::move(r));
    };

    for (const auto& b : sources.blocks) {
        auto it = compilers().find(b.kind);
        if (it == compilers().end()) {
            diag.error(b, "unknown resource kind \"" + b.kind + "\"");
            continue;
        }
        // Kinds with a multi compiler wait for the second loop, and their blocks need no name.
        if (!it->second.single) continue;
        if (b.name().empty()) {
            diag.error(b, "\"" + b.kind + "\" needs a resource name");
            continue;
        }
        ResId name(b.name());
        bool digits = std::all_of(b.name().begin(), b.name().end(), [](char c) {
            return (c >= '0' && c <= '9') || c == '#';
        });
        // A name of digits that ResId did not accept as a number is reported here, so that it does
        // not slip through as a text name.
        if (digits && !name.isNumeric()) {
            diag.error(b, "numeric resource name " + b.name() + " lies outside 0..65535");
            continue;
        }
        // A compiler returns only bytes, so failure is recognised by new messages. The block's
        // result is then dropped, and the remaining blocks are still compiled.
        auto before = diag.count();
        auto data = it->second.single(b, diag);
        if (diag.count() == before) add({it->second.type, name, std::move(data)}, b.where());
    }
    for (const auto& [kind, entry] : compilers()) {
        if (!entry.multi || sources.ofKind(kind).empty()) continue;
        auto before = diag.count();
        // The compiler receives the whole set, not just the blocks of its own kind. If it reports
        // even one error, everything it produced is discarded.
        auto produced = entry.multi(sources, diag);
        if (diag.count() != before) continue;
        for (auto& r : produced) add(std::move(r), "(" + kind + ")");
    }
    // No two entries share both type and name, so this order is unambiguous and does not depend on
    // the order of the source blocks.
    std::sort(out.begin(), out.end(), [](const CompiledResource& a, const CompiledResource& b) {
        return a.type == b.type ? a.name < b.name : a.type < b.type;
    });
    return out;
}

}  // namespace qvx
