#include "res/browse.h"

#include "res/bytes.h"
#include "utils/codepage.h"

namespace qvx {

std::vector<std::uint8_t> WriteBrowseDef(const BrowseDef& d)
{
    ByteWriter w;
    w.cstr(utf8ToCp1252(d.title));
    w.u16(d.style);
    w.u16(d.helpContext);
    w.cstr(utf8ToCp1252(d.toolbar));
    w.u16(d.linkKind);
    w.cstr(utf8ToCp1252(d.table));
    w.u16(d.key);
    w.u16(d.linkField);
    w.cstr(utf8ToCp1252(d.secondTable));
    w.u16(d.secondKey);
    w.u16(d.shownField);
    w.u16(static_cast<std::uint16_t>(d.columns.size()));
    for (auto c : d.columns) w.u16(c);
    w.u16(0);
    return w.take();
}

std::optional<BrowseDef> ReadBrowseDef(std::span<const std::uint8_t> data, std::string* error)
{
    ByteReader r(data);
    BrowseDef d;
    d.title = cp1252ToUtf8(r.cstr());
    d.style = r.u16();
    d.helpContext = r.u16();
    d.toolbar = cp1252ToUtf8(r.cstr());
    d.linkKind = r.u16();
    d.table = cp1252ToUtf8(r.cstr());
    d.key = r.u16();
    d.linkField = r.u16();
    d.secondTable = cp1252ToUtf8(r.cstr());
    d.secondKey = r.u16();
    d.shownField = r.u16();
    std::uint16_t count = r.u16();
    if (r.ok() && r.remaining() < 2u * count)
        r.fail("column count " + std::to_string(count) + " runs past the end");
    for (std::uint16_t i = 0; i < count && r.ok(); ++i) d.columns.push_back(r.u16());
    std::size_t endAt = r.pos();
    if (r.u16() != 0 && r.ok()) r.fail("end word at offset " + std::to_string(endAt) + " is not 0");
    if (!FinishRead(r, error)) return std::nullopt;
    return d;
}

namespace {

// The value of a single-valued property line ("style 4"), or null.
const Node* property(const Block& b, const char* kind, Diagnostics& diag)
{
    auto lines = b.childrenOf(kind);
    if (lines.size() > 1) diag.error(*lines[1], std::string("\"") + kind + "\" given twice");
    return lines.empty() ? nullptr : lines.front();
}

std::uint16_t word(const Node* n, Diagnostics& diag)
{
    return n ? static_cast<std::uint16_t>(ArgInt(*n, 0, 0, 0xFFFF, diag)) : 0;
}

std::string text(const Node* n, Diagnostics& diag)
{
    if (!n) return {};
    std::string t = ArgText(*n, 0, diag);
    ToCp1252(*n, t, diag);
    return t;
}

}  // namespace

std::vector<std::uint8_t> CompileBrowseDef(const Block& b, Diagnostics& diag)
{
    static const char* const kKnown[] = {"title", "style", "help", "toolbar", "link",
                                         "table", "linkfield", "second", "columns"};
    for (const Node& n : b.children) {
        bool known = false;
        for (const char* k : kKnown) known = known || n.kind == k;
        if (!known) diag.error(n, "unknown browse line \"" + n.kind + "\"");
    }
    BrowseDef d;
    const Node* title = property(b, "title", diag);
    if (!title) diag.error(b, "a browse definition needs a \"title\" line (it may be \"\")");
    d.title = text(title, diag);
    d.style = word(property(b, "style", diag), diag);
    d.helpContext = word(property(b, "help", diag), diag);
    d.toolbar = text(property(b, "toolbar", diag), diag);
    if (const Node* link = property(b, "link", diag)) {
        std::string k = ArgText(*link, 0, diag);
        if (k == "single") d.linkKind = kBrowseSingle;
        else if (k == "lookup") d.linkKind = kBrowseLookup;
        else if (k == "tree") d.linkKind = kBrowseTree;
        else d.linkKind = static_cast<std::uint16_t>(ArgInt(*link, 0, 0, 2, diag));
    }
    const Node* table = property(b, "table", diag);
    if (!table) diag.error(b, "a browse definition needs a \"table\" line");
    d.table = text(table, diag);
    if (table) d.key = static_cast<std::uint16_t>(RequireAttrInt(*table, "key", 0, 0xFFFF, diag));
    d.linkField = word(property(b, "linkfield", diag), diag);
    if (const Node* second = property(b, "second", diag)) {
        d.secondTable = text(second, diag);
        d.secondKey = static_cast<std::uint16_t>(AttrInt(*second, "key", 0, 0, 0xFFFF, diag));
        d.shownField = static_cast<std::uint16_t>(AttrInt(*second, "shown", 0, 0, 0xFFFF, diag));
    }
    for (const Node* cols : b.childrenOf("columns"))
        for (std::size_t i = 0; i < cols->args.size(); ++i)
            d.columns.push_back(static_cast<std::uint16_t>(ArgInt(*cols, i, 0, 0xFFFF, diag)));
    if (d.columns.size() > 0xFFFF) diag.error(b, "too many columns");
    if (d.linkKind != kBrowseSingle && d.secondTable.empty())
        diag.error(b, "link kinds lookup and tree need a \"second\" line");
    return WriteBrowseDef(d);
}

}  // namespace qvx
