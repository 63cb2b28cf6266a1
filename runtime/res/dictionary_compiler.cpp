// Compilers of the data dictionary: turn the text form of table lists and
// definitions into resources of types 1003 and 1004.
//
//   tablelist KTRWIN {              one table list, named like string 90
//       table sTln 64               name with its mark; the number, when
//       table *sFKonst 65           given, must be that of the library's
//                                   definition of the table
//       include KTRWIN from="../../system/resources/tablelist.rsc"
//   }                               the names of another file's list
//
//   dictionary part=1 {             definitions of the library; part is the
//                                   high byte of the dictionary group
//       table *sFKonst 65 attr=1 {  kind 2; 65 = table number of field 0
//           field FKonstID long key=0 keyflags=2 mask="$L[6]" caption="ID"
//           field FKonstKurzbez text[42]        42 bytes with the zero
//           field TlnRights long[50]            a vector of 50 values
//           index PersKtoKurzbezNummer key=4 caption="..." Kurzbez Nummer:4
//           index BuchMainIndex key=1 keyflags=2 Periode Nummer   unique
//       }
//       record TDLGMONAT 103 { ... }            kind 1 (also '$' tables)
//       composite 6000 {                        kind 3
//           section *sFKonst from="../../system/resources/dictionary.qrc" {
//               field FKonstName1               taken from the table
//           }
//           section PosZusatz 152 {             fields of its own
//               field PosExtra long
//           }
//       }
//   }
//
// Field attributes: key= and keyflags= (a key by itself), flags=, edit=,
// list= (default: the entries of the mask's choice list for options and
// choices, else 1), seq= (running number in the dictionary group; the
// following fields of the group count on from it), offset= (row offset; the
// following fields are placed after it), the words lastchange and
// favourite, mask= and caption=. Fields are numbered and placed in order:
// a text takes one field number, a vector one per element; numbers are
// aligned to two bytes in the row.
//
// A composite section named after a table takes that table's fields with
// their ids and row offsets ("all" takes every field); the table comes from
// the library's own definitions or from the file named by from= (relative
// to the source file). The tables' rows follow one another in section order;
// sections of the record's own put their fields after them, numbered from 0
// or from the section's first= (fields added to a table taken whole under
// the table's number; an id taken twice is an error).
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "res/dictionary.h"
#include "res/source.h"
#include "utils/strings.h"

namespace qvx::dict {
namespace {

// "long", "text[42]", "currency[13]" -> type and element count.
bool parseTypeWord(const Node& n, std::string_view word, FieldDef& f, Diagnostics& diag)
{
    std::string_view base = word;
    long long count = 1;
    if (auto open = word.find('['); open != std::string_view::npos) {
        if (word.back() != ']') {
            diag.error(n, "field type \"" + std::string(word) + "\" lacks its \"]\"");
            return false;
        }
        base = word.substr(0, open);
        auto num = ParseSourceInteger(word.substr(open + 1, word.size() - open - 2));
        if (!num || *num < 1 || *num > 0xFFFF) {
            diag.error(n, "element count of \"" + std::string(word) + "\" must lie in 1..65535");
            return false;
        }
        count = *num;
    }
    auto type = FieldTypeByName(base);
    if (!type) {
        diag.error(n, "unknown field type \"" + std::string(base) + "\"");
        return false;
    }
    if (*type == ftText && word.find('[') == std::string_view::npos) {
        diag.error(n, "a text field needs its size: text[n]");
        return false;
    }
    f.type = *type;
    f.count = static_cast<std::uint16_t>(count);
    if (static_cast<long long>(f.count) * ElementSize(f.type) > 0xFFFF) {
        diag.error(n, "field \"" + std::string(word) + "\" is larger than 65535 bytes");
        return false;
    }
    return true;
}

// Attributes that a field line may set, also on a field taken from a table.
void applyFieldAttributes(const Node& n, FieldDef& f, Diagnostics& diag)
{
    f.flags = static_cast<std::uint16_t>(AttrInt(n, "flags", f.flags, 0, 0xFFFF, diag));
    f.editHint = static_cast<std::uint16_t>(AttrInt(n, "edit", f.editHint, 0, 0xFFFF, diag));
    if (const auto* m = n.attr("mask"))
        f.mask = m->text;
    if (const auto* c = n.attr("caption"))
        f.caption = c->text;
    if (n.hasFlag("lastchange"))
        f.lastChange = 1;
    if (n.hasFlag("favourite"))
        f.favourite = 1;
    if (n.attr("list"))
        f.listCount = static_cast<std::uint16_t>(AttrInt(n, "list", 1, 0, 0xFFFF, diag));
}

// One library's dictionary: the definitions of its "dictionary" blocks.
class Library {
public:
    Library(std::vector<const Block*> blocks, Diagnostics& diag) : blocks_(std::move(blocks)), diag_(diag) {}

    // Builds every definition; composites last, as they take fields of the
    // tables.
    void build();
    const std::map<std::string, Definition>& definitions() const { return defs_; }
    const Definition* find(std::string_view name) const;
    // The line that defines a definition of definitions().
    const Node& node(const std::string& key) const { return *nodes_.at(key); }

private:
    struct Pending {
        const Node* node;
        std::uint8_t part;
    };

    void buildSimple(const Node& n, std::uint8_t part);
    void buildComposite(const Node& n, std::uint8_t part);
    bool buildField(const Node& n, std::uint16_t group, FieldDef& f);
    void placeFields(const Node& at, std::vector<FieldDef>& fields, std::vector<const Node*> const& lines,
                     std::uint16_t table, std::uint32_t offset, std::uint32_t number = 0);
    void assignKeys(const Node& n, Definition& def, std::vector<const Node*> const& indexLines);
    void checkKeyNumbers(const Node& n, const Definition& def);
    const Definition* tableForSection(const Node& section);
    void add(const Node& n, Definition def);

    std::vector<const Block*> blocks_;
    Diagnostics& diag_;
    std::map<std::string, Definition> defs_;  // by resource name (upper case)
    std::map<std::string, const Node*> nodes_;  // the same keys
    std::map<std::uint16_t, std::uint32_t> nextSeq_;  // per dictionary group
    std::map<std::string, std::unique_ptr<Library>> imported_;  // by file path
    std::vector<std::unique_ptr<std::vector<Block>>> importedBlocks_;
};

const Definition* Library::find(std::string_view name) const
{
    auto it = defs_.find(asciiUpper(name));
    return it == defs_.end() ? nullptr : &it->second;
}

void Library::build()
{
    std::vector<Pending> composites;
    for (const Block* b : blocks_) {
        auto part = static_cast<std::uint8_t>(AttrInt(*b, "part", 0, 0, 255, diag_));
        for (const auto& n : b->children) {
            if (n.kind == "table" || n.kind == "record")
                buildSimple(n, part);
            else if (n.kind == "composite")
                composites.push_back({&n, part});
            else
                diag_.error(n, "a dictionary holds table, record and composite blocks, not \"" + n.kind + "\"");
        }
    }
    for (const auto& c : composites)
        buildComposite(*c.node, c.part);
}

bool Library::buildField(const Node& n, std::uint16_t group, FieldDef& f)
{
    f.name = ArgText(n, 0, diag_);
    if (f.name.empty() || !parseTypeWord(n, n.args.size() > 1 ? n.args[1].text : std::string(), f, diag_))
        return false;
    applyFieldAttributes(n, f, diag_);
    if (!n.attr("list") && (f.type == ftOptions || f.type == ftChoice))
        f.listCount = ChoiceListCount(f.mask);
    if (n.attr("key") || n.attr("keyflags")) {
        f.keyNumber = static_cast<std::uint16_t>(RequireAttrInt(n, "key", 0, 0xFFFE, diag_));
        f.keyFlags = static_cast<std::uint16_t>(RequireAttrInt(n, "keyflags", 1, 0xFFFF, diag_));
    }
    f.group = group;
    auto& next = nextSeq_[group];
    if (n.attr("seq"))
        next = static_cast<std::uint32_t>(AttrInt(n, "seq", 0, 0, 0xFFFF, diag_));
    f.runningNumber = static_cast<std::uint16_t>(next++);
    return true;
}

// Numbers and places the fields of one table or section; offset= on a line
// moves the place of that field and of those after it.
void Library::placeFields(const Node& at, std::vector<FieldDef>& fields, std::vector<const Node*> const& lines,
                          std::uint16_t table, std::uint32_t offset, std::uint32_t number)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (lines[i]->attr("offset")) {
            auto wanted = static_cast<std::uint32_t>(AttrInt(*lines[i], "offset", 0, 0, 0xFFFF, diag_));
            std::uint16_t align = FieldAlignment(fields[i].type);
            if (wanted < offset || wanted % align != 0)
                diag_.error(*lines[i], "offset " + std::to_string(wanted) + " overlaps the field before or is not aligned");
            offset = wanted;
        }
        offset = LayoutFields(std::span(&fields[i], 1), table, number, offset);
        number += fields[i].idSpan();
    }
    if (static_cast<std::uint32_t>(table) * kFieldsPerTable + number > 0x8400)
        diag_.error(at, "the field ids run into the index ids");
    if (offset > 0xFFFF)
        diag_.error(at, "the row is longer than 65535 bytes");
}

void Library::assignKeys(const Node& n, Definition& def, std::vector<const Node*> const& indexLines)
{
    for (const Node* line : indexLines) {
        IndexEntry e;
        e.keyId = static_cast<std::uint16_t>(kIndexIdBase + def.indexes.size());
        e.name = ArgText(*line, 0, diag_);
        e.keyNumber = static_cast<std::uint16_t>(RequireAttrInt(*line, "key", 0, 0xFFFE, diag_));
        e.caption = AttrText(*line, "caption");
        if (line->args.size() < 2 || line->args.size() > 1 + kSegmentCount)
            diag_.error(*line, "an index has 1 to 5 segments");
        for (std::size_t k = 1; k < line->args.size() && k <= kSegmentCount; ++k) {
            std::string_view word = line->args[k].text;
            std::uint16_t flags = 0;
            if (auto colon = word.find(':'); colon != std::string_view::npos) {
                auto v = ParseSourceInteger(word.substr(colon + 1));
                if (!v || *v < 0 || *v > 0xFFFF)
                    diag_.error(*line, "segment flags of \"" + std::string(word) + "\" must be a number");
                flags = static_cast<std::uint16_t>(v.value_or(0));
                word = word.substr(0, colon);
            }
            auto f = std::find_if(def.fields.begin(), def.fields.end(), [&](const FieldDef& d) { return d.name == word; });
            if (f == def.fields.end()) {
                diag_.error(*line, "index segment names no field: " + std::string(word));
                continue;
            }
            e.segments[k - 1] = {f->size, f->offset, f->type, flags};
        }
        // keyflags= names the flags of the whole key (1 duplicates allowed,
        // 2 none); an index keeps them in its segments.
        if (line->attr("keyflags")) {
            const auto keyFlags = static_cast<std::uint16_t>(RequireAttrInt(*line, "keyflags", 1, 0xFFFF, diag_));
            for (std::size_t k = 0; k < e.segmentCount(); ++k) e.segments[k].flags |= keyFlags;
        }
        def.indexes.push_back(std::move(e));
    }
    (void)n;
}

// Keys 0..K-1 without gaps and without doubles, over key fields and indexes.
void Library::checkKeyNumbers(const Node& n, const Definition& def)
{
    std::set<std::uint16_t> keys;
    std::size_t total = 0;
    for (const auto& f : def.fields)
        if (f.isKey()) {
            keys.insert(f.keyNumber);
            ++total;
        }
    for (const auto& e : def.indexes) {
        keys.insert(e.keyNumber);
        ++total;
    }
    if (keys.size() != total)
        diag_.error(n, "two keys of " + n.name() + " have the same number");
    else if (!keys.empty() && *keys.rbegin() != keys.size() - 1)
        diag_.error(n, "the keys of " + n.name() + " are not numbered 0.." + std::to_string(keys.size() - 1));
}

void Library::add(const Node& n, Definition def)
{
    if (auto err = Validate(def); !err.empty()) {
        diag_.error(n, n.name() + ": " + err);
        return;
    }
    std::string key = asciiUpper(n.name());
    if (defs_.count(key)) {
        diag_.error(n, "definition " + n.name() + " given twice");
        return;
    }
    nodes_.emplace(key, &n);
    defs_.emplace(std::move(key), std::move(def));
}

void Library::buildSimple(const Node& n, std::uint8_t part)
{
    Definition def;
    def.kind = n.kind == "table" ? kKindTable : kKindRecord;
    def.attributes = static_cast<std::uint16_t>(AttrInt(n, "attr", 0, 0, 0xFFFF, diag_));
    std::string name = ArgText(n, 0, diag_);
    auto table = static_cast<std::uint16_t>(ArgInt(n, 1, 1, 0x8400 / kFieldsPerTable - 1, diag_));
    std::uint16_t group = DictionaryGroup(part, name);
    std::vector<const Node*> fieldLines, indexLines;
    for (const auto& c : n.children) {
        if (c.kind == "field") {
            FieldDef f;
            if (buildField(c, group, f)) {
                def.fields.push_back(std::move(f));
                fieldLines.push_back(&c);
            }
        } else if (c.kind == "index") {
            indexLines.push_back(&c);
        } else {
            diag_.error(c, "a definition holds field and index lines, not \"" + c.kind + "\"");
        }
    }
    if (def.fields.empty())
        diag_.error(n, name + " has no field");
    placeFields(n, def.fields, fieldLines, table, 0);
    std::uint32_t end = 0;
    for (const auto& f : def.fields)
        end = std::max<std::uint32_t>(end, f.offset + f.size);
    def.recordLength = static_cast<std::uint16_t>(RecordLengthFor(def.fields, end));
    assignKeys(n, def, indexLines);
    checkKeyNumbers(n, def);
    add(n, std::move(def));
}

const Definition* Library::tableForSection(const Node& section)
{
    std::string table = section.name();
    const auto* from = section.attr("from");
    if (!from)
        return find(table);
    namespace fs = std::filesystem;
    std::string path = (fs::path(section.file).parent_path() / from->text).lexically_normal().string();
    auto it = imported_.find(path);
    if (it == imported_.end()) {
        auto blocks = std::make_unique<std::vector<Block>>();
        if (!ParseResourceFile(path, *blocks, diag_))
            return nullptr;
        std::vector<const Block*> dictBlocks;
        for (const auto& b : *blocks)
            if (b.kind == "dictionary")
                dictBlocks.push_back(&b);
        auto lib = std::make_unique<Library>(std::move(dictBlocks), diag_);
        lib->build();
        importedBlocks_.push_back(std::move(blocks));
        it = imported_.emplace(path, std::move(lib)).first;
    }
    return it->second->find(table);
}

void Library::buildComposite(const Node& n, std::uint8_t part)
{
    Definition def;
    def.kind = kKindComposite;
    def.attributes = static_cast<std::uint16_t>(AttrInt(n, "attr", 0, 0, 0xFFFF, diag_));
    std::uint32_t tablesEnd = 0;  // the tables' rows, one after the other
    std::vector<std::pair<const Node*, std::size_t>> ownSections;  // placed after the tables
    for (const auto& s : n.children) {
        if (s.kind != "section") {
            diag_.error(s, "a composite record holds sections, not \"" + s.kind + "\"");
            continue;
        }
        std::string name = ArgText(s, 0, diag_);
        Section sec{static_cast<std::uint16_t>(def.fields.size()), 0, name};
        if (s.args.size() > 1 && !s.hasFlag("all")) {
            ownSections.push_back({&s, def.sections.size()});
            def.sections.push_back(sec);
            continue;
        }
        const Definition* table = tableForSection(s);
        if (!table || table->kind == kKindComposite) {
            diag_.error(s, "section " + name + " names no table of the dictionary");
            continue;
        }
        std::vector<FieldDef> taken;
        if (s.hasFlag("all"))
            taken = table->fields;
        for (const auto& line : s.children) {
            auto f = std::find_if(table->fields.begin(), table->fields.end(),
                                  [&](const FieldDef& d) { return d.name == line.name(); });
            if (line.kind != "field" || f == table->fields.end()) {
                diag_.error(line, "table " + name + " has no field \"" + line.name() + "\"");
                continue;
            }
            FieldDef copy = *f;
            applyFieldAttributes(line, copy, diag_);
            taken.push_back(std::move(copy));
        }
        for (auto& f : taken)
            f.offset = static_cast<std::uint16_t>(f.offset + tablesEnd);
        tablesEnd += table->recordLength;
        sec.fieldCount = static_cast<std::uint16_t>(taken.size());
        def.fields.insert(def.fields.end(), taken.begin(), taken.end());
        def.sections.push_back(sec);
    }
    // Own sections: fields of their own after the rows of the tables.
    std::uint32_t end = tablesEnd;
    for (auto [s, index] : ownSections) {
        auto table = static_cast<std::uint16_t>(ArgInt(*s, 1, 1, 0x8400 / kFieldsPerTable - 1, diag_));
        std::vector<FieldDef> own;
        std::vector<const Node*> lines;
        for (const auto& line : s->children) {
            FieldDef f;
            if (line.kind == "field" && buildField(line, DictionaryGroup(part, s->name()), f)) {
                own.push_back(std::move(f));
                lines.push_back(&line);
            } else if (line.kind != "field") {
                diag_.error(line, "a section holds field lines, not \"" + line.kind + "\"");
            }
        }
        // first= numbers the section's fields from there, so that a
        // section may add fields to a table taken whole under its number.
        const auto first = static_cast<std::uint32_t>(AttrInt(*s, "first", 0, 0, kFieldsPerTable - 1, diag_));
        placeFields(*s, own, lines, table, end, first);
        for (const auto& f : own)
            if (std::any_of(def.fields.begin(), def.fields.end(), [&](const FieldDef& d) { return d.id == f.id; }))
                diag_.error(*s, "field " + f.name + " takes an id the record has already");
        for (const auto& f : own)
            end = std::max<std::uint32_t>(end, f.offset + f.size);
        // The section's fields go to its place in the field list.
        auto at = def.fields.begin() + def.sections[index].firstField;
        def.fields.insert(at, own.begin(), own.end());
        def.sections[index].fieldCount = static_cast<std::uint16_t>(own.size());
        for (std::size_t k = index + 1; k < def.sections.size(); ++k)
            def.sections[k].firstField = static_cast<std::uint16_t>(def.sections[k].firstField + own.size());
    }
    if (def.sections.empty())
        diag_.error(n, "composite record " + n.name() + " has no section");
    def.recordLength = static_cast<std::uint16_t>(std::max(RecordLengthFor(def.fields, end), tablesEnd));
    add(n, std::move(def));
}

// The names of the table list `include NAME from="file"` names, read from
// that file's tablelist block of that name (relative to the source file).
std::vector<std::string> includedList(const Node& line, Diagnostics& diag)
{
    std::string wanted = ArgText(line, 0, diag);
    const auto* from = line.attr("from");
    if (!from) {
        diag.error(line, "include needs from=\"file\"");
        return {};
    }
    namespace fs = std::filesystem;
    std::string path = (fs::path(line.file).parent_path() / from->text).lexically_normal().string();
    std::vector<Block> blocks;
    if (!ParseResourceFile(path, blocks, diag))
        return {};
    for (const auto& b : blocks) {
        if (b.kind != "tablelist" || asciiUpper(b.name()) != asciiUpper(wanted))
            continue;
        std::vector<std::string> names;
        for (const auto& t : b.children)
            if (t.kind == "table" && !t.args.empty())
                names.push_back(t.args[0].text);
        return names;
    }
    diag.error(line, path + " has no table list " + wanted);
    return {};
}

// The line of a definition that names a field or an index: the first line
// of the definition or of one of its sections not taken yet; the
// definition's own line when the name comes with a whole table ("section
// ... all").
const Node& lineNaming(const Node& def, std::string_view kind, std::string_view name,
                       std::set<const Node*>& taken)
{
    auto fits = [&](const Node& n) { return n.kind == kind && n.name() == name && taken.insert(&n).second; };
    for (const auto& c : def.children) {
        if (fits(c))
            return c;
        for (const auto& g : c.children)
            if (fits(g))
                return g;
    }
    return def;
}

}  // namespace

std::vector<CompiledResource> CompileDictionaries(const SourceSet& sources, Diagnostics& diag)
{
    Library lib(sources.ofKind("dictionary"), diag);
    lib.build();
    std::vector<CompiledResource> out;
    for (const auto& [name, def] : lib.definitions()) {
        CompiledResource r{ResId(kDefinitionType), ResId(name), {}};
        std::string error;
        if (!WriteDefinition(def, r.data, &error)) {
            diag.error("(dictionary)", 0, name + ": " + error);
            continue;
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<CompiledResource> CompileTableLists(const SourceSet& sources, Diagnostics& diag)
{
    // The definitions only serve the number check here; their faults are
    // reported by the dictionary compiler.
    Diagnostics quiet;
    Library lib(sources.ofKind("dictionary"), quiet);
    lib.build();
    std::vector<CompiledResource> out;
    for (const Block* b : sources.ofKind("tablelist")) {
        TableList list;
        std::set<std::string> seen;
        auto addName = [&](const Node& line, std::string name) {
            if (!seen.insert(asciiUpper(name)).second)
                diag.error(line, "table " + name + " listed twice");
            list.names.push_back(std::move(name));
        };
        for (const auto& line : b->children) {
            if (line.kind == "include") {
                for (auto& name : includedList(line, diag))
                    addName(line, std::move(name));
                continue;
            }
            std::string name = line.kind == "table" ? ArgText(line, 0, diag) : std::string();
            if (name.empty()) {
                diag.error(line, "a table list holds \"table <name> [number]\" and \"include\" lines");
                continue;
            }
            const Definition* def = lib.find(name);
            if (line.args.size() > 1 && def && !def->fields.empty()) {
                auto number = ArgInt(line, 1, 0, 0xFFFF, diag);
                if (def->fields.front().id / kFieldsPerTable != number)
                    diag.error(line, name + " is table " + std::to_string(def->fields.front().id / kFieldsPerTable)
                                         + " in the dictionary, not " + std::to_string(number));
            }
            addName(line, std::move(name));
        }
        CompiledResource r{ResId(kTableListType), ResId(b->name()), {}};
        std::string error;
        if (b->name().empty())
            diag.error(*b, "a table list needs its name");
        else if (!WriteTableList(list, r.data, &error))
            diag.error(*b, error);
        else
            out.push_back(std::move(r));
    }
    return out;
}

std::vector<DefinitionNames> DictionaryNames(const SourceSet& sources)
{
    Diagnostics quiet;  // the dictionary compiler reports the faults
    Library lib(sources.ofKind("dictionary"), quiet);
    lib.build();
    std::vector<DefinitionNames> out;
    for (const auto& [key, def] : lib.definitions()) {
        const Node& n = lib.node(key);
        DefinitionNames names{n.kind, n.name(), n.where(), std::nullopt, {}};
        if (def.kind != kKindComposite && !def.fields.empty())
            names.table = static_cast<std::uint16_t>(def.fields.front().id / kFieldsPerTable);
        std::set<const Node*> taken;
        for (const auto& f : def.fields)
            names.entries.push_back({f.name, f.id, lineNaming(n, "field", f.name, taken).where()});
        for (const auto& e : def.indexes)
            names.entries.push_back({e.name, e.keyId, lineNaming(n, "index", e.name, taken).where()});
        out.push_back(std::move(names));
    }
    return out;
}

}  // namespace qvx::dict
