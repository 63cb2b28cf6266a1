/*
 * Compiles a "browse" block into the bytes of a browse definition and reads them back. BrowseDef
 * stands between source and bytes: CompileBrowseDef fills it from the block's lines and
 * WriteBrowseDef stores it. The fields carry no tags, so writer and reader must keep the same
 * order. Compiling goes on after an error and still returns bytes; the Diagnostics object tells
 * whether they are usable.
 */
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
    // A column id takes 2 bytes, so a count of 3 with 5 bytes left is refused at once, with a
    // message that names the count instead of the column at which the data ended.
    if (r.ok() && r.remaining() < 2u * count)
        r.fail("column count " + std::to_string(count) + " runs past the end");
    for (std::uint16_t i = 0; i < count && r.ok(); ++i) d.columns.push_back(r.u16());
    // Taken before the read, which moves the position past the end word.
    std::size_t endAt = r.pos();
    // A failed read returns 0 and so keeps its own message.
    if (r.u16() != 0 && r.ok()) r.fail("end word at offset " + std::to_string(endAt) + " is not 0");
    if (!FinishRead(r, error)) return std::nullopt;
    return d;
}

namespace {

std::uint16_t word(const Node* n, Diagnostics& diag)
{
    // A null node means that the line is not in the block, and the field becomes 0.
    return n ? static_cast<std::uint16_t>(ArgInt(*n, 0, 0, 0xFFFF, diag)) : 0;
}

}  // namespace

std::vector<std::uint8_t> CompileBrowseDef(const Block& b, Diagnostics& diag)
{
    static const char* const kKnown[] = {"title", "style", "help", "toolbar", "link",
                                         "table", "linkfield", "second", "columns"};
    for (const Node& n : b.children) {
        bool known = false;
        for (const char* k : kKnown) known = known || n.kind == k;
        // Without this check a misspelt optional line would go unnoticed, as the code below looks
        // up lines by name.
        if (!known) diag.error(n, "unknown browse line \"" + n.kind + "\"");
    }
    BrowseDef d;
    const Node* title = PropertyLine(b, "title", diag);
    if (!title) diag.error(b, "a browse definition needs a \"title\" line (it may be \"\")");
    d.title = PropertyText(title, 0, diag);
    d.style = word(PropertyLine(b, "style", diag), diag);
    d.helpContext = word(PropertyLine(b, "help", diag), diag);
    d.toolbar = PropertyText(PropertyLine(b, "toolbar", diag), 0, diag);
    if (const Node* link = PropertyLine(b, "link", diag)) {
        std::string k = ArgText(*link, 0, diag);
        if (k == "single") d.linkKind = kBrowseSingle;
        else if (k == "lookup") d.linkKind = kBrowseLookup;
        else if (k == "tree") d.linkKind = kBrowseTree;
        else d.linkKind = static_cast<std::uint16_t>(ArgInt(*link, 0, 0, 2, diag));
    }
    const Node* table = PropertyLine(b, "table", diag);
    if (!table) diag.error(b, "a browse definition needs a \"table\" line");
    d.table = PropertyText(table, 0, diag);
    // The key has no default; without a "table" line there is no node to read it from and it stays
    // 0.
    if (table) d.key = static_cast<std::uint16_t>(RequireAttrInt(*table, "key", 0, 0xFFFF, diag));
    d.linkField = word(PropertyLine(b, "linkfield", diag), diag);
    if (const Node* second = PropertyLine(b, "second", diag)) {
        d.secondTable = PropertyText(second, 0, diag);
        d.secondKey = static_cast<std::uint16_t>(AttrInt(*second, "key", 0, 0, 0xFFFF, diag));
        d.shownField = static_cast<std::uint16_t>(AttrInt(*second, "shown", 0, 0, 0xFFFF, diag));
    }
    // Several "columns" lines add up to one list: "columns 1 2" and "columns 3" give 1, 2, 3.
    for (const Node* cols : b.childrenOf("columns"))
        for (std::size_t i = 0; i < cols->args.size(); ++i)
            d.columns.push_back(static_cast<std::uint16_t>(ArgInt(*cols, i, 0, 0xFFFF, diag)));
    if (d.columns.size() > 0xFFFF) diag.error(b, "too many columns");
    // The test is on the table name, so a "second" line with an empty name is refused here too.
    if (d.linkKind != kBrowseSingle && d.secondTable.empty())
        diag.error(b, "link kinds lookup and tree need a \"second\" line");
    return WriteBrowseDef(d);
}

}  // namespace qvx
