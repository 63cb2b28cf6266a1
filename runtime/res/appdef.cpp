/*
 * Turns "commands" and task tree source blocks into resource bytes and reads such bytes back into
 * structs. The compile functions fill the same structs that the readers return and pass them to
 * the write functions, so the field order of a writer and its reader must change together. The
 * structs hold UTF-8; Windows-1252 appears only at the byte level. Source errors go to the
 * Diagnostics object while compiling goes on, but a reader gives up its whole result on a failure.
 */
#include "res/appdef.h"

#include <map>

#include "res/bytes.h"
#include "res/restypes.h"
#include "utils/codepage.h"

namespace qvx {

// ---------------------------------------------------------------- command maps

std::string_view HandlerExportName(std::string_view handler)
{
    // Without a '_' find gives npos and substr returns the whole text: "Open_Main" gives "Open",
    // and "Open" stays "Open". The result is a view into the caller's text and lives no longer
    // than that text.
    return handler.substr(0, handler.find('_'));
}

std::vector<std::uint8_t> WriteCommandMapEntry(const CommandMapEntry& entry)
{
    ByteWriter w;
    w.u16(1);
    w.u16(entry.module);
    w.cstr(utf8ToCp1252(entry.handler));
    return w.take();
}

std::optional<CommandMapEntry> ReadCommandMapEntry(std::span<const std::uint8_t> data,
                                                   std::string* error)
{
    ByteReader r(data);
    CommandMapEntry e;
    std::uint16_t version = r.u16();
    // Reads after a failure return zeros and empty texts, so the checks apply only while the
    // reader is intact and the first message reaches the caller.
    if (r.ok() && version != 1) r.fail("command map version " + std::to_string(version) + " is not 1");
    e.module = r.u16();
    e.handler = cp1252ToUtf8(r.cstr());
    if (r.ok() && e.handler.empty()) r.fail("command map entry without handler text");
    if (!FinishRead(r, error)) return std::nullopt;
    return e;
}

namespace {

// A handler names an export: letters, digits and '_' only.
bool validHandler(std::string_view h)
{
    // A leading '_' would leave HandlerExportName with an empty name.
    if (h.empty() || h[0] == '_') return false;
    for (char c : h) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::vector<CompiledResource> CompileCommandMaps(const SourceSet& sources, Diagnostics& diag)
{
    std::vector<CompiledResource> out;
    for (const Block* b : sources.ofKind("commands")) {
        if (!b->args.empty()) diag.error(*b, "\"commands\" takes no name");
        // 0 lies outside the allowed 1..65535 and stands for "no module given"; a module= on a
        // line goes before this default.
        auto defModule = AttrInt(*b, "module", 0, 1, 0xFFFF, diag);
        for (const Node& line : b->children) {
            auto id = ParseSourceInteger(line.kind);
            if (!id || *id < 0 || *id > 0xFFFF) {
                diag.error(line, "a command line begins with its id (0..65535), not \"" +
                                     line.kind + "\"");
                // Without a usable id the resource cannot be named, so the line is dropped. The
                // later errors are reported too, but their entry is still added.
                continue;
            }
            CommandMapEntry e;
            e.handler = ArgText(line, 0, diag);
            if (line.args.size() > 1 || line.isBlock)
                diag.error(line, "a command line holds the id, the handler and module=");
            if (!e.handler.empty() && !validHandler(e.handler))
                diag.error(line, "handler \"" + e.handler + "\" is no export name");
            e.module = static_cast<std::uint16_t>(AttrInt(line, "module", defModule, 1, 0xFFFF, diag));
            if (e.module == 0) diag.error(line, "command " + line.kind + " needs module= (here or on its block)");
            out.push_back({ResId(kResCommandMap), ResId(static_cast<std::uint16_t>(*id)),
                           WriteCommandMapEntry(e)});
        }
    }
    return out;
}

// ---------------------------------------------------------------- task trees

namespace {

// The length counts the zero byte: "Open" is written as 5, four letters and a zero, an empty text
// as 1 and a zero. From 65535 raw bytes on the 16-bit length would wrap, which is why checkedText
// reports such texts.
void writeText(ByteWriter& w, const std::string& utf8)
{
    std::string raw = utf8ToCp1252(utf8);
    w.u16(static_cast<std::uint16_t>(raw.size() + 1));
    w.cstr(raw);
}

void writeNodes(ByteWriter& w, const std::vector<TaskNode>& nodes)
{
    for (const TaskNode& n : nodes) {
        writeText(w, n.caption);
        writeText(w, n.description);
        w.u16(n.module);
        // The reader decides from the module word whether these three fields follow, so the word
        // must be written before them.
        if (n.module != 0) {
            writeText(w, n.command);
            w.u16(n.id);
            w.u16(n.flags);
        }
        w.u16(static_cast<std::uint16_t>(n.children.size()));
        writeNodes(w, n.children);
    }
}

std::string readText(ByteReader& r, const char* what)
{
    std::size_t at = r.pos();
    std::uint16_t len = r.u16();
    if (!r.ok()) return {};
    if (len == 0) {
        r.fail(std::string(what) + " at offset " + std::to_string(at) + " has length 0");
        return {};
    }
    std::string raw = r.bytes(len);
    if (!r.ok()) return {};
    // The first zero must be the last byte: for "ab" and its zero, len is 3 and find gives 2. A
    // text without a zero gives npos and fails as well.
    if (raw.find('\0') != len - 1u) {
        r.fail(std::string(what) + " at offset " + std::to_string(at) +
               " does not end with its only zero byte");
        return {};
    }
    raw.pop_back();
    return cp1252ToUtf8(raw);
}

bool readNodes(ByteReader& r, std::size_t count, std::vector<TaskNode>& out, int depth)
{
    if (depth > kMaxTaskTreeDepth) {
        r.fail("task tree deeper than " + std::to_string(kMaxTaskTreeDepth) + " levels");
        return false;
    }
    for (std::size_t i = 0; i < count && r.ok(); ++i) {
        TaskNode n;
        std::size_t at = r.pos();
        n.caption = readText(r, "caption");
        n.description = readText(r, "description");
        n.module = r.u16();
        if (n.module != 0) {
            n.command = readText(r, "command text");
            n.id = r.u16();
            n.flags = r.u16();
        }
        std::uint16_t children = r.u16();
        if (!r.ok()) return false;
        if (n.isGroup() && children == 0) {
            r.fail("group node at offset " + std::to_string(at) + " has no children");
            return false;
        }
        if (!n.isGroup() && children != 0) {
            r.fail("command node at offset " + std::to_string(at) + " has children");
            return false;
        }
        if (!readNodes(r, children, n.children, depth + 1)) return false;
        out.push_back(std::move(n));
    }
    return r.ok();
}

}  // namespace

std::vector<std::uint8_t> WriteTaskTree(const TaskTree& tree)
{
    ByteWriter w;
    w.u16(static_cast<std::uint16_t>(tree.nodes.size()));
    writeNodes(w, tree.nodes);
    return w.take();
}

std::optional<TaskTree> ReadTaskTree(std::span<const std::uint8_t> data, std::string* error)
{
    ByteReader r(data);
    TaskTree tree;
    std::uint16_t count = r.u16();
    // The result can be ignored because a failure stays in the reader, where FinishRead finds it.
    readNodes(r, count, tree.nodes, 1);
    if (!FinishRead(r, error)) return std::nullopt;
    return tree;
}

namespace {

std::string checkedText(const Node& at, std::string text, Diagnostics& diag)
{
    // The limit applies to the converted bytes, not to the UTF-8 length. The text is returned
    // unconverted, as writeText converts it later.
    if (ToCp1252(at, text, diag).size() >= 0xFFFF) diag.error(at, "text too long");
    return text;
}

void compileNodes(const Node& parent, long long defModule, bool flat, int depth,
                  std::vector<TaskNode>& out, Diagnostics& diag)
{
    if (parent.children.empty()) {
        diag.error(parent, "\"" + parent.kind + "\" needs at least one node");
        return;
    }
    if (depth > kMaxTaskTreeDepth) {
        diag.error(parent, "task trees are at most " + std::to_string(kMaxTaskTreeDepth) + " levels deep");
        return;
    }
    for (std::size_t i = 0; i < parent.children.size(); ++i) {
        const Node& n = parent.children[i];
        TaskNode t;
        t.caption = checkedText(n, ArgText(n, 0, diag), diag);
        t.description = checkedText(n, AttrText(n, "description"), diag);
        long long module = AttrInt(n, "module", defModule, 1, 0xFFFF, diag);
        if (n.kind == "group") {
            // The flag word counts among the arguments: a caption and "flat" make two, which
            // leaves one.
            std::size_t extra = n.args.size() - (n.hasFlag("flat") ? 1 : 0);
            if (extra > 1 || n.attr("id") || n.attr("flags"))
                diag.error(n, "a group holds a caption, description=, module= and \"flat\"");
            // The group's module number is handed down as the default while t.module stays 0,
            // which marks the node as a group. "flat" reaches the direct children only; a nested
            // group needs its own flag.
            compileNodes(n, module, n.hasFlag("flat"), depth + 1, t.children, diag);
        } else if (n.kind == "command") {
            if (n.isBlock) diag.error(n, "a command node has no children");
            if (module == 0) diag.error(n, "command node needs module= (here or on a group above)");
            t.module = static_cast<std::uint16_t>(module);
            t.command = checkedText(n, ArgText(n, 1, diag), diag);
            if (n.args.size() > 2) diag.error(n, "a command node holds a caption and a handler");
            t.id = static_cast<std::uint16_t>(RequireAttrInt(n, "id", 0, 0xFFFF, diag));
            // The last command of a flat group gets 0x01 | 0x08 | 0x10 = 0x19, a top-level command
            // 0x01 | 0x10 = 0x11. The place counts groups too, so where a group comes last no
            // command beside it is marked as last.
            std::uint16_t flags = kTaskCommand;
            if (depth > 1 && i + 1 == parent.children.size()) flags |= kTaskLastOfGroup;
            if (depth == 1 || flat) flags |= kTaskFlat;
            // A flags= attribute replaces the computed value instead of adding to it.
            t.flags = static_cast<std::uint16_t>(AttrInt(n, "flags", flags, 0, 0xFFFF, diag));
        } else {
            diag.error(n, "a task tree holds \"group\" and \"command\" nodes, not \"" + n.kind + "\"");
            continue;
        }
        out.push_back(std::move(t));
    }
}

}  // namespace

std::vector<std::uint8_t> CompileTaskTree(const Block& block, Diagnostics& diag)
{
    TaskTree tree;
    compileNodes(block, AttrInt(block, "module", 0, 1, 0xFFFF, diag), false, 1, tree.nodes, diag);
    return WriteTaskTree(tree);
}

}  // namespace qvx
