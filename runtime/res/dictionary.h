#pragma once
// The data dictionary of a library: table lists (resource type 1003) and
// record definitions (type 1004), as parsed structures and as the bytes the
// resources hold. Every record the run time creates comes from one
// definition; the byte layout below is fixed because resource libraries,
// the data-structure upgrade and the database converter share it.
//
// Table list (little-endian): u16 version (2), u16 count, then the table
// names with their marks ('*' company table, '$' table or record of the
// library's own dictionary, none: global table), each Windows-1252 and
// zero-terminated.
//
// Definition: a 12-byte head (kind, attribute word, record length, section
// count, index count, field count), then the sections (kind 3 only: u16
// first field, u16 field count, table name), the index entries (74 bytes
// plus a caption) and the fields (82 bytes plus mask and caption). Texts
// are Windows-1252 in the bytes and UTF-8 in these structures.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "res/source.h"

namespace qvx::dict {

inline constexpr std::uint16_t kTableListType = 1003;
inline constexpr std::uint16_t kDefinitionType = 1004;
inline constexpr std::uint16_t kTableListVersion = 2;

// Kinds of a definition.
inline constexpr std::uint16_t kKindRecord = 1;     // the library's own record
inline constexpr std::uint16_t kKindTable = 2;      // table of a database
inline constexpr std::uint16_t kKindComposite = 3;  // fields of other tables

// Index ids: 0x8400 + the position of the index entry.
inline constexpr std::uint16_t kIndexIdBase = 0x8400;
inline constexpr std::uint16_t kNoKey = 0xFFFF;
inline constexpr std::uint32_t kFieldReserved = 0xFFFFFFFF;
inline constexpr int kFieldsPerTable = 128;

// Fixed widths of the entries.
inline constexpr std::size_t kHeadSize = 12;
inline constexpr std::size_t kIndexEntrySize = 74;  // without the caption
inline constexpr std::size_t kIndexNameSize = 30;
inline constexpr std::size_t kSegmentCount = 5;
inline constexpr std::size_t kFieldEntrySize = 82;  // without mask and caption
inline constexpr std::size_t kFieldNameSize = 50;

// Field types; the same codes are the value types of single values.
enum FieldType : std::uint16_t {
    ftChar = 1,
    ftByte = 2,
    ftLong = 3,
    ftShort = 4,
    ftSerial = 5,
    ftULong = 6,
    ftDouble = 7,
    ftYesNo = 8,
    ftMoney = 11,
    ftText = 12,
    ftDate = 13,
    ftTime = 14,
    ftOptions = 15,
    ftChoice = 16,
    ftMemo = 18,
    ftSearchCode = 20,
    ftPeriod = 21,
    ftWeek = 22,
};

// Bytes of one element of a field type (one character for text); 0 for a
// code that is no field type.
std::uint16_t ElementSize(std::uint16_t type);
// Alignment of a field in the row: 1 for characters and 8-bit values, 2 for
// every other type (the rows are packed to two bytes).
std::uint16_t FieldAlignment(std::uint16_t type);
// Field type by its dictionary word ("long", "text", "currency", ...) or
// number; nullopt for an unknown word.
std::optional<std::uint16_t> FieldTypeByName(std::string_view word);

struct KeySegment {
    std::uint16_t length = 0;
    std::uint16_t offset = 0;
    std::uint16_t type = 0;
    std::uint16_t flags = 0;
    bool unused() const { return length == 0 && offset == 0 && type == 0 && flags == 0; }
};

struct IndexEntry {
    std::uint16_t keyId = 0;      // 0x8400 + position
    std::uint16_t keyNumber = 0;  // number among all keys of the table
    std::string name;             // at most 29 bytes
    KeySegment segments[kSegmentCount];
    std::string caption;
    std::size_t segmentCount() const;
};

struct FieldDef {
    std::uint16_t id = 0;
    std::uint16_t type = 0;
    std::uint16_t lastChange = 0;  // 1: stamped with the date on every store
    std::uint16_t favourite = 0;   // 1: the "Favoriten" flag of a table
    std::uint16_t flags = 0;       // bits 1, 2, 4, 8
    std::uint16_t size = 0;        // bytes in the row
    std::uint16_t count = 1;       // characters with the zero for text, else elements
    std::uint16_t offset = 0;      // in the row
    std::uint16_t keyFlags = 0;    // when the field is a key by itself
    std::uint16_t keyNumber = kNoKey;
    std::uint32_t reserved = kFieldReserved;
    std::uint16_t editHint = 0;  // 0, 3, 11, 12, 15
    std::uint16_t listCount = 1;
    std::uint16_t runningNumber = 0;
    std::uint16_t group = 0;  // high byte dictionary part, low byte letter - 1
    std::string name;         // at most 49 bytes
    std::string mask;
    std::string caption;

    bool isKey() const { return keyNumber != kNoKey; }
    bool isText() const { return type == ftText; }
    // Field numbers the field takes: 1 for text, else its element count.
    std::uint16_t idSpan() const { return isText() ? 1 : count; }
};

struct Section {
    std::uint16_t firstField = 0;  // position in the field list
    std::uint16_t fieldCount = 0;
    std::string table;  // with its mark, or a name of the record's own
};

struct Definition {
    std::uint16_t kind = kKindRecord;
    std::uint16_t attributes = 0;
    std::uint16_t recordLength = 0;
    std::vector<Section> sections;  // kind 3 only
    std::vector<IndexEntry> indexes;
    std::vector<FieldDef> fields;
};

struct TableList {
    std::uint16_t version = kTableListVersion;
    std::vector<std::string> names;  // with their marks
};

// Consistency of a definition, as the run time relies on it: known kind and
// types, sizes that match type and element count, every field and key
// segment inside the record, key number and key flags present together,
// sections (kind 3 only) covering the field list in order. Empty when sound,
// else the first fault.
std::string Validate(const Definition& def);

// Bytes of a definition or table list; false with a message when the
// structure is unsound (Validate) or a text does not fit its field or the
// code page.
bool WriteDefinition(const Definition& def, std::vector<std::uint8_t>& out, std::string* error = nullptr);
bool WriteTableList(const TableList& list, std::vector<std::uint8_t>& out, std::string* error = nullptr);

// Reads the bytes back. Refuses (nullopt, with a message) truncated data,
// data that goes on after the last entry, and unsound definitions.
std::optional<Definition> ReadDefinition(std::span<const std::uint8_t> data, std::string* error = nullptr);
std::optional<TableList> ReadTableList(std::span<const std::uint8_t> data, std::string* error = nullptr);

// Layout help for the compilers: places the fields one after the other from
// `offset` on (aligned by FieldAlignment), numbers them from field number
// `firstNumber` of table `table` (a text takes one number, a vector one per
// element, past 127 the numbering runs on into the next table number) and
// gives the end of the last field.
std::uint32_t LayoutFields(std::span<FieldDef> fields, std::uint16_t table, std::uint32_t firstNumber,
                           std::uint32_t offset);
// Record length for rows whose last field ends at `end`: rounded up to two
// bytes when a field of two-byte alignment is present.
std::uint32_t RecordLengthFor(std::span<const FieldDef> fields, std::uint32_t end);
// Entries of the choice list of a display mask: "$[a;b;c]" gives 3; 1 when
// the mask has no list.
std::uint16_t ChoiceListCount(std::string_view mask);
// Dictionary group of a table name: part in the high byte, the first letter
// after the mark in lower case less one in the low byte.
std::uint16_t DictionaryGroup(std::uint8_t part, std::string_view tableName);

// The resource compilers of the kinds "dictionary" (type 1004) and
// "tablelist" (type 1003), registered with CompileResources; the syntax is
// described in dictionary_compiler.cpp.
std::vector<CompiledResource> CompileDictionaries(const SourceSet& sources, Diagnostics& diag);
std::vector<CompiledResource> CompileTableLists(const SourceSet& sources, Diagnostics& diag);

// The names a library's dictionary gives, for its ids header: per
// definition its table number and the ids of its fields (a vector's first
// element) and indexes, each with the line that names it ("file:line").
struct DefinitionNames {
    struct Entry {
        std::string name;
        std::uint16_t id = 0;
        std::string where;
    };
    std::string kind;  // "table", "record" or "composite"
    std::string name;  // as written, with its mark
    std::string where;
    std::optional<std::uint16_t> table;  // none for a composite record
    std::vector<Entry> entries;          // the fields in order, then the indexes
};
// Every definition of the "dictionary" blocks, in the order of the resource
// names. Faults of the sources are left to CompileDictionaries to report.
std::vector<DefinitionNames> DictionaryNames(const SourceSet& sources);

// The mark of a table name ('*', '$' or 0) and the name without it.
char TableMark(std::string_view name);
std::string_view TableNameWithoutMark(std::string_view name);

}  // namespace qvx::dict
