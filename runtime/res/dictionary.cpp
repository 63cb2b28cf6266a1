/*
 * Turns dictionary definitions and table lists into little byte formats and back, and computes the
 * field layout that such a definition must satisfy. Both directions of a definition go through
 * Validate: the writer calls it before the first byte, the reader after the last, so neither hands
 * out a definition that breaks its rules. Texts are UTF-8 in memory and Windows-1252 in the bytes.
 * The write and read helpers come in pairs with the same field order, so a change to one needs the
 * same change in the other. Failures are reported by the return value, with a message if the
 * caller passed an error string. The functions at the end assign ids, offsets and sizes and derive
 * small values from masks and table names.
 */
#include "res/dictionary.h"

#include <algorithm>
#include <cstring>

#include "res/bytes.h"
#include "utils/codepage.h"
#include "utils/strings.h"

namespace qvx::dict {

// ------------------------------------------------------------ field types

std::uint16_t ElementSize(std::uint16_t type)
{
    // Bytes of one element, not of the whole field, which may hold several. The result 0 doubles
    // as the test for an unknown type in FieldTypeByName, validateField and validateIndex, so a
    // new type must be added here before they accept it.
    switch (type) {
    case ftChar:
    case ftByte:
    case ftText:
        return 1;
    case ftShort:
        return 2;
    case ftLong:
    case ftSerial:
    case ftULong:
    case ftYesNo:
    case ftDate:
    case ftTime:
    case ftOptions:
    case ftChoice:
    case ftMemo:
    case ftPeriod:
    case ftWeek:
        return 4;
    case ftDouble:
    case ftMoney:
        return 8;
    case ftSearchCode:
        return 20;
    default:
        return 0;
    }
}

// Wider types start at even offsets; even the 8-byte ones need no more than 2. LayoutFields and
// RecordLengthFor both depend on this, so changing it moves offsets in newly laid out records.
std::uint16_t FieldAlignment(std::uint16_t type)
{
    return (type == ftChar || type == ftByte || type == ftText) ? 1 : 2;
}

// Accepts a type either by its lower-case word or by its decimal number. The match on words is
// exact and case-sensitive.
std::optional<std::uint16_t> FieldTypeByName(std::string_view word)
{
    struct Name {
        const char* word;
        std::uint16_t type;
    };
    static const Name names[] = {
        {"char", ftChar},       {"byte", ftByte},         {"long", ftLong},     {"short", ftShort},
        {"serial", ftSerial},   {"ulong", ftULong},       {"double", ftDouble}, {"yesno", ftYesNo},
        {"currency", ftMoney},  {"text", ftText},         {"date", ftDate},     {"time", ftTime},
        {"options", ftOptions}, {"choice", ftChoice},     {"memo", ftMemo},     {"searchcode", ftSearchCode},
        {"period", ftPeriod},   {"week", ftWeek},
    };
    for (const auto& n : names)
        if (word == n.word)
            return n.type;
    // At most three digits, so std::stoi sees 999 at the highest and cannot throw. The number
    // still has to be a type that ElementSize knows; otherwise the word counts as unknown.
    if (!word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })
        && word.size() <= 3) {
        int v = std::stoi(std::string(word));
        if (ElementSize(static_cast<std::uint16_t>(v)) != 0)
            return static_cast<std::uint16_t>(v);
    }
    return std::nullopt;
}

std::size_t IndexEntry::segmentCount() const
{
    std::size_t n = 0;
    for (const auto& s : segments)
        if (!s.unused())
            ++n;
    return n;
}

// ------------------------------------------------------------- validation

namespace {

// Falls back to the id so that a field without a name can still be found from the message.
std::string fieldLabel(const FieldDef& f)
{
    return "field " + (f.name.empty() ? std::to_string(f.id) : f.name);
}

// Checks one field by itself and returns the first problem, or an empty string if there is none.
// Overlaps between fields are left to overlappingFields.
std::string validateField(const FieldDef& f, std::uint16_t recordLength)
{
    std::uint16_t elem = ElementSize(f.type);
    if (elem == 0)
        return fieldLabel(f) + ": unknown field type " + std::to_string(f.type);
    if (f.count == 0 || f.size == 0)
        return fieldLabel(f) + ": empty field";
    // Compared at 32 bits, because the product can exceed the 16-bit size: 16385 elements of 4
    // bytes make 65540, which would wrap to 4 and match a size of 4.
    if (static_cast<std::uint32_t>(f.count) * elem != f.size)
        return fieldLabel(f) + ": size " + std::to_string(f.size) + " does not match "
               + std::to_string(f.count) + " elements of type " + std::to_string(f.type);
    // A field may end exactly at the record length: offset 96 with size 4 fits a record of 100,
    // offset 97 does not.
    if (static_cast<std::uint32_t>(f.offset) + f.size > recordLength)
        return fieldLabel(f) + ": lies outside the record length " + std::to_string(recordLength);
    if (f.isKey() != (f.keyFlags != 0))
        return fieldLabel(f) + ": key number and key flags must be given together";
    // A field can take up several consecutive ids, so the last one, not just the first, must stay
    // within 16 bits.
    if (static_cast<std::uint32_t>(f.id) + f.idSpan() > 0x10000)
        return fieldLabel(f) + ": field id out of range";
    return {};
}

std::string validateIndex(const IndexEntry& e, std::uint16_t recordLength)
{
    // Used segments must come first. Once an unused slot has been seen, a later used one is an
    // error, so the used ones form a run from the start.
    bool ended = false;
    for (const auto& s : e.segments) {
        if (s.unused()) {
            ended = true;
            continue;
        }
        if (ended)
            return "index " + e.name + ": a segment follows an unused one";
        if (s.length == 0 || static_cast<std::uint32_t>(s.offset) + s.length > recordLength)
            return "index " + e.name + ": segment outside the record";
        if (ElementSize(s.type) == 0)
            return "index " + e.name + ": unknown segment type " + std::to_string(s.type);
    }
    if (e.segmentCount() == 0)
        return "index " + e.name + ": no segment";
    return {};
}

// Two fields on the same bytes would make one value read as another (a
// number as a memo reference, say).
std::string overlappingFields(const std::vector<FieldDef>& fields)
{
    std::vector<const FieldDef*> byOffset;
    for (const auto& f : fields)
        byOffset.push_back(&f);
    // After sorting by offset it is enough to compare neighbours: if each field ends before the
    // next begins, no pair further apart can overlap. Equal offsets are caught too, since
    // validateField has already refused empty fields.
    std::sort(byOffset.begin(), byOffset.end(), [](const FieldDef* a, const FieldDef* b) { return a->offset < b->offset; });
    for (std::size_t i = 1; i < byOffset.size(); ++i)
        if (byOffset[i - 1]->offset + byOffset[i - 1]->size > byOffset[i]->offset)
            return fieldLabel(*byOffset[i]) + ": overlaps " + fieldLabel(*byOffset[i - 1]);
    return {};
}

}  // namespace

// Returns an empty string for a valid definition, else the first problem found. The order matters:
// fields are checked singly before the overlap test, which relies on their sizes being right.
std::string Validate(const Definition& def)
{
    if (def.kind < kKindRecord || def.kind > kKindComposite)
        return "unknown kind " + std::to_string(def.kind);
    if (def.kind != kKindComposite && !def.sections.empty())
        return "sections in a definition of kind " + std::to_string(def.kind);
    // Both counts are stored as 16 bits. Sections need no such test: they are non-empty and
    // together cover the field list exactly, so there cannot be more of them than fields.
    if (def.fields.size() > 0xFFFF || def.indexes.size() > 0xFFFF)
        return "too many entries";
    for (const auto& f : def.fields)
        if (auto err = validateField(f, def.recordLength); !err.empty())
            return err;
    if (auto err = overlappingFields(def.fields); !err.empty())
        return err;
    for (std::size_t i = 0; i < def.indexes.size(); ++i) {
        // The key id is tied to the position in the list, so the third index must have 0x8402.
        // Inserting or reordering indexes means renumbering those that follow.
        if (def.indexes[i].keyId != kIndexIdBase + i)
            return "index " + def.indexes[i].name + ": key id must be 0x8400 + its position";
        if (auto err = validateIndex(def.indexes[i], def.recordLength); !err.empty())
            return err;
    }
    // Sections must split the field list without gaps or overlaps. With 17 fields, sections
    // starting at 0 with 12 fields and at 12 with 5 pass; a second one starting at 13 is refused
    // because next is 12.
    std::size_t next = 0;
    for (const auto& s : def.sections) {
        if (s.firstField != next || s.fieldCount == 0)
            return "section " + s.table + " does not continue the field list";
        next += s.fieldCount;
    }
    if (def.kind == kKindComposite && next != def.fields.size())
        return "the sections do not cover the field list";
    return {};
}

// ----------------------------------------------------------------- writing

namespace {

// UTF-8 to Windows-1252 for a byte format; false when a character has no
// place in the code page.
bool toCp1252(std::string_view utf8, std::string& out, std::string* error, std::string_view what)
{
    bool ok = true;
    out = utf8ToCp1252(utf8, &ok);
    if (!ok && error)
        *error = std::string(what) + " \"" + std::string(utf8) + "\" is not Windows-1252 text";
    return ok;
}

// Writes a text padded with zero bytes to exactly width bytes. The width counts Windows-1252
// bytes, so an "ä" takes one here although it has two in UTF-8.
bool writeFixed(ByteWriter& w, std::string_view utf8, std::size_t width, std::string* error,
                std::string_view what)
{
    std::string raw;
    if (!toCp1252(utf8, raw, error, what))
        return false;
    // At least one byte stays free for the terminator: a width of 8 takes 7 characters. A zero
    // inside the text is refused because readFixed would cut the text there.
    if (raw.size() >= width || raw.find('\0') != std::string::npos) {
        if (error)
            *error = std::string(what) + " \"" + std::string(utf8) + "\" is longer than "
                     + std::to_string(width - 1) + " bytes";
        return false;
    }
    w.bytes(raw);
    for (std::size_t i = raw.size(); i < width; ++i)
        w.u8(0);
    return true;
}

bool writeCstr(ByteWriter& w, std::string_view utf8, std::string* error, std::string_view what)
{
    std::string raw;
    if (!toCp1252(utf8, raw, error, what))
        return false;
    // The reader stops at the first zero, so one inside the text would end it early and shift
    // everything read after it.
    if (raw.find('\0') != std::string::npos) {
        if (error)
            *error = std::string(what) + " holds a zero byte";
        return false;
    }
    w.cstr(raw);
    return true;
}

bool writeIndex(ByteWriter& w, const IndexEntry& e, std::string* error)
{
    w.u16(e.keyId);
    w.u16(e.keyNumber);
    if (!writeFixed(w, e.name, kIndexNameSize, error, "index name"))
        return false;
    // All segment slots are written, the unused ones too, because readIndex takes the same fixed
    // number of them without a count.
    for (const auto& s : e.segments) {
        w.u16(s.length);
        w.u16(s.offset);
        w.u16(s.type);
        w.u16(s.flags);
    }
    return writeCstr(w, e.caption, error, "index caption");
}

bool writeField(ByteWriter& w, const FieldDef& f, std::string* error)
{
    w.u16(f.id);
    w.u16(f.type);
    w.u16(f.lastChange);
    w.u16(f.favourite);
    w.u16(f.flags);
    w.u16(f.size);
    w.u16(f.count);
    w.u16(f.offset);
    w.u16(f.keyFlags);
    w.u16(f.keyNumber);
    w.u32(f.reserved);
    w.u16(f.editHint);
    w.u16(f.listCount);
    w.u16(f.runningNumber);
    w.u16(f.group);
    // The three texts are written in this order, and the chain stops at the first that fails,
    // which leaves its message in error.
    return writeFixed(w, f.name, kFieldNameSize, error, "field name")
           && writeCstr(w, f.mask, error, "display mask")
           && writeCstr(w, f.caption, error, "field caption");
}

}  // namespace

// Builds the bytes in a local writer and hands them over at the end, so out keeps its old content
// when the function returns false.
bool WriteDefinition(const Definition& def, std::vector<std::uint8_t>& out, std::string* error)
{
    if (auto err = Validate(def); !err.empty()) {
        if (error)
            *error = err;
        return false;
    }
    ByteWriter w;
    w.u16(def.kind);
    w.u16(def.attributes);
    w.u16(def.recordLength);
    // The narrowing casts lose nothing, since Validate has bounded all three counts. They stand
    // together in the head so that ReadDefinition can check them against the data size before
    // reading entries.
    w.u16(static_cast<std::uint16_t>(def.sections.size()));
    w.u16(static_cast<std::uint16_t>(def.indexes.size()));
    w.u16(static_cast<std::uint16_t>(def.fields.size()));
    for (const auto& s : def.sections) {
        w.u16(s.firstField);
        w.u16(s.fieldCount);
        if (!writeCstr(w, s.table, error, "section name"))
            return false;
    }
    for (const auto& e : def.indexes)
        if (!writeIndex(w, e, error))
            return false;
    for (const auto& f : def.fields)
        if (!writeField(w, f, error))
            return false;
    out = w.take();
    return true;
}

bool WriteTableList(const TableList& list, std::vector<std::uint8_t>& out, std::string* error)
{
    if (list.names.size() > 0xFFFF) {
        if (error)
            *error = "too many table names";
        return false;
    }
    ByteWriter w;
    w.u16(list.version);
    w.u16(static_cast<std::uint16_t>(list.names.size()));
    for (const auto& n : list.names) {
        // An empty name is refused here as in ReadTableList, which counts on at least two bytes
        // per name.
        if (n.empty()) {
            if (error)
                *error = "empty table name";
            return false;
        }
        if (!writeCstr(w, n, error, "table name"))
            return false;
    }
    out = w.take();
    return true;
}

// ----------------------------------------------------------------- reading

namespace {

// A text of a fixed width up to its first zero byte.
std::string readFixed(ByteReader& r, std::size_t width)
{
    // Always consumes the full width, so the next read starts at the right place however short the
    // text is. Bytes behind the first zero are dropped.
    std::string raw = r.bytes(width);
    if (auto z = raw.find('\0'); z != std::string::npos)
        raw.resize(z);
    return cp1252ToUtf8(raw);
}

// A zero-terminated text (the reader fails when the data ends before the
// terminator).
std::string readCstr(ByteReader& r)
{
    return cp1252ToUtf8(r.cstr());
}

// Mirrors writeIndex. A short read is not reported here; the caller checks r.ok() before the next
// entry and finish refuses the result.
IndexEntry readIndex(ByteReader& r)
{
    IndexEntry e;
    e.keyId = r.u16();
    e.keyNumber = r.u16();
    e.name = readFixed(r, kIndexNameSize);
    for (auto& s : e.segments) {
        s.length = r.u16();
        s.offset = r.u16();
        s.type = r.u16();
        s.flags = r.u16();
    }
    e.caption = readCstr(r);
    return e;
}

FieldDef readField(ByteReader& r)
{
    FieldDef f;
    f.id = r.u16();
    f.type = r.u16();
    f.lastChange = r.u16();
    f.favourite = r.u16();
    f.flags = r.u16();
    f.size = r.u16();
    f.count = r.u16();
    f.offset = r.u16();
    f.keyFlags = r.u16();
    f.keyNumber = r.u16();
    f.reserved = r.u32();
    f.editHint = r.u16();
    f.listCount = r.u16();
    f.runningNumber = r.u16();
    f.group = r.u16();
    f.name = readFixed(r, kFieldNameSize);
    f.mask = readCstr(r);
    f.caption = readCstr(r);
    return f;
}

// T appears in no parameter that could supply it, so callers have to name it, as in
// refuse<Definition>(error, ...).
template <class T>
std::optional<T> refuse(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return std::nullopt;
}

// The reader's result: refused when it failed or did not end exactly at the
// end of the data.
template <class T>
std::optional<T> finish(ByteReader& r, T value, std::string* error)
{
    // A failed read is reported first, because the number of bytes left over would only hide the
    // real cause.
    if (!r.ok())
        return refuse<T>(error, r.error());
    if (!r.atEnd())
        return refuse<T>(error, std::to_string(r.remaining()) + " bytes after the last entry");
    return value;
}

}  // namespace

std::optional<Definition> ReadDefinition(std::span<const std::uint8_t> data, std::string* error)
{
    ByteReader r(data);
    Definition def;
    def.kind = r.u16();
    def.attributes = r.u16();
    def.recordLength = r.u16();
    std::uint16_t sections = r.u16();
    std::uint16_t indexes = r.u16();
    std::uint16_t fields = r.u16();
    // Each entry needs at least its fixed part: a count that cannot fit the
    // data is refused before anything is allocated for it.
    std::size_t least = sections * 5u + indexes * (kIndexEntrySize + 1) + fields * (kFieldEntrySize + 2);
    // If the head itself was cut short, the test is skipped, the loops do not run and finish
    // passes on the reader's own error.
    if (r.ok() && least > r.remaining())
        return refuse<Definition>(error, "the counts of the head need more bytes than the definition has");
    for (std::uint16_t i = 0; i < sections && r.ok(); ++i) {
        Section s;
        s.firstField = r.u16();
        s.fieldCount = r.u16();
        s.table = readCstr(r);
        def.sections.push_back(std::move(s));
    }
    for (std::uint16_t i = 0; i < indexes && r.ok(); ++i)
        def.indexes.push_back(readIndex(r));
    for (std::uint16_t i = 0; i < fields && r.ok(); ++i)
        def.fields.push_back(readField(r));
    auto result = finish(r, std::move(def), error);
    if (!result)
        return result;
    // The bytes may be complete and still describe an impossible record, so the same rules as for
    // writing apply before the caller sees the result.
    if (auto err = Validate(*result); !err.empty())
        return refuse<Definition>(error, err);
    return result;
}

std::optional<TableList> ReadTableList(std::span<const std::uint8_t> data, std::string* error)
{
    ByteReader r(data);
    TableList list;
    list.version = r.u16();
    std::uint16_t count = r.u16();
    if (r.ok() && list.version != kTableListVersion)
        return refuse<TableList>(error, "table list version " + std::to_string(list.version));
    // Two bytes are the least a name can take: one character and the terminator.
    if (r.ok() && count * 2u > r.remaining())
        return refuse<TableList>(error, "the count needs more bytes than the table list has");
    for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
        std::string name = readCstr(r);
        // Marking the reader as failed ends the loop, and finish then returns this message. The
        // r.ok() test keeps an earlier read error from being replaced by this one.
        if (r.ok() && name.empty())
            r.fail("empty table name at entry " + std::to_string(i));
        list.names.push_back(std::move(name));
    }
    return finish(r, std::move(list), error);
}

// ------------------------------------------------------------------ layout

std::uint32_t LayoutFields(std::span<FieldDef> fields, std::uint16_t table, std::uint32_t firstNumber,
                           std::uint32_t offset)
{
    std::uint32_t id = static_cast<std::uint32_t>(table) * kFieldsPerTable + firstNumber;
    for (auto& f : fields) {
        std::uint16_t align = FieldAlignment(f.type);
        // Rounds up to the next multiple of the alignment. Five chars at offset 0 end at 5; a long
        // after them goes to (5 + 1) / 2 * 2 = 6 and ends at 10.
        offset = (offset + align - 1) / align * align;
        f.id = static_cast<std::uint16_t>(id);
        f.offset = static_cast<std::uint16_t>(offset);
        f.size = static_cast<std::uint16_t>(f.count * ElementSize(f.type));
        // Advances by the ids the field occupies, so the next field does not reuse one of them.
        id += f.idSpan();
        offset += f.size;
    }
    return offset;
}

std::uint32_t RecordLengthFor(std::span<const FieldDef> fields, std::uint32_t end)
{
    // One field with 2-byte alignment makes the whole record even: an end of 11 gives 12. A record
    // of chars, bytes and texts alone keeps 11.
    bool wide = std::any_of(fields.begin(), fields.end(), [](const FieldDef& f) { return FieldAlignment(f.type) > 1; });
    return wide ? (end + 1) / 2 * 2 : end;
}

// Counts the entries of a "$[...]" list in a display mask: "$[Yes;No]" has one semicolon and gives
// 2. A mask without a list gives 1, and so does an empty list.
std::uint16_t ChoiceListCount(std::string_view mask)
{
    auto open = mask.find("$[");
    if (open == std::string_view::npos)
        return 1;
    // Without a closing bracket the list runs to the end of the mask. Semicolons behind the
    // bracket do not count.
    auto close = mask.find(']', open);
    std::string_view list = mask.substr(open + 2, close == std::string_view::npos ? std::string_view::npos
                                                                                   : close - open - 2);
    return static_cast<std::uint16_t>(std::count(list.begin(), list.end(), ';') + 1);
}

// Returns the leading '*' or '$' itself, or 0 if there is none, so the result can also be used as
// a condition.
char TableMark(std::string_view name)
{
    return (!name.empty() && (name[0] == '*' || name[0] == '$')) ? name[0] : 0;
}

std::string_view TableNameWithoutMark(std::string_view name)
{
    // Removes a single mark; a second one stays part of the name.
    return TableMark(name) ? name.substr(1) : name;
}

// Packs the part into the high byte and the first character of the unmarked name, lowered and less
// one, into the low byte. Part 2 with "*order" gives 'o' = 0x6F, less one 0x6E, so 0x026E.
std::uint16_t DictionaryGroup(std::uint8_t part, std::string_view tableName)
{
    std::string_view bare = TableNameWithoutMark(tableName);
    // An empty name, or one that is just a mark, uses 1 so that the low byte becomes 0 instead of
    // wrapping to 255.
    unsigned char first = bare.empty() ? 1 : static_cast<unsigned char>(asciiLower(bare[0]));
    return static_cast<std::uint16_t>((part << 8) | static_cast<std::uint8_t>(first - 1));
}

}  // namespace qvx::dict
