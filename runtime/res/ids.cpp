#include "res/ids.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "res/dictionary.h"

namespace qvx {
namespace {

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isCppName(std::string_view s)
{
    return !s.empty() && !(s[0] >= '0' && s[0] <= '9') && std::all_of(s.begin(), s.end(), isNameChar);
}

// A dictionary or library name as a C++ name; bytes of UTF-8 letters stay.
std::string cppName(std::string_view name)
{
    std::string out;
    if (!name.empty() && name[0] >= '0' && name[0] <= '9')
        out += '_';
    for (char c : name)
        out += static_cast<unsigned char>(c) >= 0x80 || isNameChar(c) ? c : '_';
    return out;
}

// One namespace of the header, in which a name stands for one id.
class Names {
public:
    explicit Names(Diagnostics& diag) : diag_(diag) {}

    // True for a new name. A name given the same id again is taken once; one
    // given another id is reported at `where` with the first place.
    bool add(const std::string& name, std::uint16_t value, const std::string& where)
    {
        auto [it, fresh] = seen_.emplace(name, Place{value, where});
        if (!fresh && it->second.value != value)
            diag_.error(where, 0, "the name " + name + " stands for " + std::to_string(value) +
                                      " here and for " + std::to_string(it->second.value) + " at " +
                                      it->second.where);
        return fresh;
    }

private:
    struct Place {
        std::uint16_t value;
        std::string where;
    };
    std::map<std::string, Place> seen_;
    Diagnostics& diag_;
};

// The lines whose id name= may name: the kind of their resource block, the
// kind of the line (empty: any line of the block) and the argument that
// holds the id (-1: the line's first word).
struct NamedLine {
    std::string_view block;
    std::string_view line;
    int idArg;
};
constexpr NamedLine kNamedLines[] = {
    {"strings", "", -1},
    {"commands", "", -1},
    {"dialog", "control", 0},
    {"menu", "item", 0},
    {"accelerators", "key", 1},
};

std::optional<long long> namedId(const Block& block, const Node& n)
{
    for (const auto& r : kNamedLines) {
        if (r.block != block.kind || &n == &block || (!r.line.empty() && r.line != n.kind))
            continue;
        if (r.idArg < 0)
            return ParseSourceInteger(n.kind);
        if (static_cast<std::size_t>(r.idArg) < n.args.size())
            return ParseSourceInteger(n.args[r.idArg].text);
    }
    return std::nullopt;
}

void collectNamed(const Block& block, const Node& n, Names& names, std::vector<SymbolicIds::Constant>& out,
                  Diagnostics& diag)
{
    if (const SourceValue* name = n.attr("name")) {
        auto id = namedId(block, n);
        if (!id || *id < 0 || *id > 0xFFFF) {
            diag.error(n, "name= names no id on a \"" + n.kind + "\" line of \"" + block.kind + "\"");
        } else if (!isCppName(name->text)) {
            diag.error(n, "name=" + name->text + " is no C++ name (letters, digits and _)");
        } else {
            auto value = static_cast<std::uint16_t>(*id);
            std::string note = block.name().empty() ? block.kind : block.kind + " " + block.name();
            if (names.add(name->text, value, n.where()))
                out.push_back({name->text, value, std::move(note)});
        }
    }
    for (const auto& c : n.children)
        collectNamed(block, c, names, out, diag);
}

}  // namespace

SymbolicIds CollectSymbolicIds(const SourceSet& sources, Diagnostics& diag)
{
    SymbolicIds ids;
    Names names(diag);
    Names tables(diag);
    auto definitions = dict::DictionaryNames(sources);
    std::map<std::string, std::set<std::uint16_t>> idsOfName;
    for (const auto& d : definitions)
        for (const auto& e : d.entries)
            idsOfName[e.name].insert(e.id);
    for (const auto& d : definitions) {
        std::string def = cppName(dict::TableNameWithoutMark(d.name));
        SymbolicIds::Group group{d.kind + " " + d.name, {}};
        if (d.table) {
            group.title += " " + std::to_string(*d.table);
            if (tables.add(def, *d.table, d.where))
                ids.tables.push_back({def, *d.table, def == d.name ? std::string() : d.name});
        }
        for (const auto& e : d.entries) {
            std::string name = idsOfName[e.name].size() > 1 ? def + "_" + cppName(e.name) : cppName(e.name);
            if (names.add(name, e.id, e.where))
                group.constants.push_back({name, e.id, {}});
        }
        if (!group.constants.empty())
            ids.groups.push_back(std::move(group));
    }
    SymbolicIds::Group named{"Named by name= in the sources", {}};
    for (const auto& b : sources.blocks)
        collectNamed(b, b, names, named.constants, diag);
    std::sort(named.constants.begin(), named.constants.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    if (!named.constants.empty())
        ids.groups.push_back(std::move(named));
    return ids;
}

std::string WriteIdsHeader(std::string_view library, const SymbolicIds& ids)
{
    std::string ns = cppName(library);
    std::ostringstream o;
    auto constant = [&](const SymbolicIds::Constant& c) {
        o << "inline constexpr std::uint16_t " << c.name << " = " << c.value << ";";
        if (!c.note.empty())
            o << "  // " << c.note;
        o << "\n";
    };
    o << "// Generated by qvxrc from the resource sources of " << library << "; do not edit.\n"
      << "// The ids the sources name (see runtime/res/ids.h), in namespace ids::" << ns << ":\n"
      << "//   <field>        table number * 128 + field number (a vector's first element)\n"
      << "//   <index>        0x8400 + the index's place among its definition's indexes\n"
      << "//   <NAME>         name=NAME of a string, dialog control, menu item, accelerator\n"
      << "//                  or command map entry\n"
      << "//   table::<name>  a table's or record's number, named without its mark\n"
      << "// A field or index name that two definitions give different ids is written\n"
      << "// <definition>_<name>.\n"
      << "#pragma once\n\n#include <cstdint>\n\nnamespace ids::" << ns << " {\n";
    for (const auto& g : ids.groups) {
        o << "\n// " << g.title << "\n";
        for (const auto& c : g.constants)
            constant(c);
    }
    if (!ids.tables.empty()) {
        o << "\nnamespace table {\n";
        for (const auto& c : ids.tables)
            constant(c);
        o << "}  // namespace table\n";
    }
    o << "\n}  // namespace ids::" << ns << "\n";
    return o.str();
}

}  // namespace qvx
