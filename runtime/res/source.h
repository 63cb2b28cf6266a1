#pragma once
// Resource sources: the readable text form of a library's resources and its
// generic parse tree.
//
// Syntax (UTF-8, one statement per line):
//
//   # a comment line            (a '#' as first non-blank character)
//   kind arg arg key=value ... // a trailing comment after blank + "//"
//   kind arg ... {              a block: the lines up to the matching "}"
//     kind arg ...              are its children, nested to any depth
//   }
//
// - Every line is a Node: its first word is the kind, then any mix of
//   positional arguments and attributes key=value (a key is a word of
//   letters, digits, '_' and '.', beginning with a letter or '_').
// - A value is a bare word (anything up to the next blank, without '"')
//   or a quoted text "..." with the escapes \" \\ \n \r \t and
//   \u{hex} (a character by its code point). A quoted value is never a key.
//   key="text" quotes the value of an attribute.
// - A line ending in a lone "{" opens a block; "}" alone on a line closes
//   it. "{ }" at the end of a line is an empty block. A lone brace stands
//   nowhere else (braces inside a word or a quoted text are plain text).
// - A line ending in a blank and "\" continues on the next line.
// - Numbers (read by the accessors below) are decimal or 0x-hexadecimal,
//   optionally signed.
//
// A file holds top-level blocks, each one resource or a group of resources:
// the block's kind selects its compiler, its first argument is usually the
// resource name ("toolbar STVORTB { ... }").
//
// Compilers plug in by kind through RegisterResourceCompiler (one resource
// per block, named by the block's first argument) or
// RegisterMultiResourceCompiler (called once with all sources of a library,
// producing any number of resources). The compiler program qvxrc links every
// object of the rt_res library (whole archive), so a registration placed in
// a namespace-scope initializer of any runtime/res/*.cpp is seen:
//
//   namespace {
//   std::vector<std::uint8_t> compileDictionary(const qvx::Block& b,
//                                               qvx::Diagnostics& d);
//   const bool registered =
//       qvx::RegisterResourceCompiler("dictionary", 1004, &compileDictionary);
//   }
//
// Kinds handled by this folder's own compilers (see docs/architecture.md,
// "Resources"): strings, menu, accelerators, commands, tasktree, browse,
// layout, dialog, toolbar, rcdata, bitmap. The kinds "tablelist" (type
// 1003) and "dictionary" (type 1004) are reserved for the data-dictionary
// compiler.
// Lines of strings, dialog controls, menu items, accelerator keys and command
// maps may name their id with name=NAME for the library's ids header
// (res/ids.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win/module.h"

namespace qvx {

// One value of a line: positional argument or attribute value.
struct SourceValue {
    std::string text;     // escapes resolved, quotes removed
    bool quoted = false;  // written as "..." (never a flag word)
};

struct SourceAttr {
    std::string key;
    SourceValue value;
};

// One line of a source, with the lines of its block.
struct Node {
    std::string kind;
    std::vector<SourceValue> args;
    std::vector<SourceAttr> attrs;  // in written order, keys unique
    std::vector<Node> children;
    bool isBlock = false;  // written with { ... }
    std::string file;
    int line = 0;

    // First positional argument (the resource name of a top-level block);
    // empty when there is none.
    const std::string& name() const;
    // The attribute's value, null when absent.
    const SourceValue* attr(std::string_view key) const;
    // True when a bare (unquoted) positional argument equals word.
    bool hasFlag(std::string_view word) const;
    // First child of that kind, null when none.
    const Node* child(std::string_view kind) const;
    std::vector<const Node*> childrenOf(std::string_view kind) const;
    // "file:line" for messages.
    std::string where() const;
};
using Block = Node;

// Error collector of a compilation; every message names file and line.
class Diagnostics {
public:
    void error(const Node& at, std::string_view message);
    void error(std::string_view file, int line, std::string_view message);
    bool ok() const { return messages_.empty(); }
    std::size_t count() const { return messages_.size(); }
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

// Parses one source text; syntax errors go to diag (the blocks parsed up to
// there are still returned).
std::vector<Block> ParseResourceSource(std::string_view text, std::string_view fileName,
                                       Diagnostics& diag);
// Reads and parses a file; false (with a message) when it cannot be read.
bool ParseResourceFile(const std::string& path, std::vector<Block>& out, Diagnostics& diag);

// Value accessors. Each reports a bad or out-of-range value (or a missing
// required one) to diag at the node's line and then returns lo (or def).
std::optional<long long> ParseSourceInteger(std::string_view text);
long long ArgInt(const Node& n, std::size_t index, long long lo, long long hi, Diagnostics& diag);
long long AttrInt(const Node& n, std::string_view key, long long def, long long lo, long long hi,
                  Diagnostics& diag);
long long RequireAttrInt(const Node& n, std::string_view key, long long lo, long long hi,
                         Diagnostics& diag);
// The positional argument as text; reports a missing one.
std::string ArgText(const Node& n, std::size_t index, Diagnostics& diag);
std::string AttrText(const Node& n, std::string_view key, std::string_view def = {});
// UTF-8 text as Windows-1252 bytes; reports characters outside the code page.
std::string ToCp1252(const Node& at, std::string_view utf8, Diagnostics& diag);

// The one line of that kind in b, a single-valued property such as
// "style 4", or null when b has none; a second line is reported.
inline const Node* PropertyLine(const Block& b, const char* kind, Diagnostics& diag)
{
    auto lines = b.childrenOf(kind);
    if (lines.size() > 1) diag.error(*lines[1], std::string("\"") + kind + "\" given twice");
    return lines.empty() ? nullptr : lines.front();
}

// Argument index of an optional line as Windows-1252 text; empty without
// the line.
inline std::string PropertyText(const Node* n, std::size_t index, Diagnostics& diag)
{
    if (!n) return {};
    std::string t = ArgText(*n, index, diag);
    ToCp1252(*n, t, diag);
    return t;
}

// All top-level blocks of one library's sources.
struct SourceSet {
    std::vector<Block> blocks;
    std::vector<const Block*> ofKind(std::string_view kind) const;
};

struct CompiledResource {
    ResId type;
    ResId name;
    std::vector<std::uint8_t> data;
};

// One block -> one resource of the registered type, named by the block's
// first argument (ResId rules: digits or "#digits" give a numeric name,
// anything else an upper-cased text name).
using ResourceCompiler = std::vector<std::uint8_t> (*)(const Block&, Diagnostics&);
// All blocks of the library -> any number of resources; called once per
// library that has at least one block of the kind.
using MultiResourceCompiler = std::vector<CompiledResource> (*)(const SourceSet&, Diagnostics&);

// False when the kind is taken already.
bool RegisterResourceCompiler(std::string_view kind, ResId type, ResourceCompiler fn);
bool RegisterMultiResourceCompiler(std::string_view kind, MultiResourceCompiler fn);

// Runs the registered compilers over a library's sources. Reports unknown
// kinds and two resources of one type and name; the result is only complete
// when diag.ok().
std::vector<CompiledResource> CompileResources(const SourceSet& sources, Diagnostics& diag);

}  // namespace qvx
