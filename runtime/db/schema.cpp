#include "db/schema.h"

#include <algorithm>
#include <cstring>

#include "db/text.h"
#include "res/dictionary.h"
#include "utils/msgbox.h"
#include "utils/strings.h"

namespace qvx::db {

namespace {

constexpr std::uint16_t kSegmentDescending = 0x40;
constexpr std::uint16_t kKeyDuplicates = 0x01;

// A key without the duplicates flag (flags given at all) refuses a second
// row with the same values, as the engine the dictionary was made for did.
bool uniqueKey(const RecordKey& k)
{
    std::uint16_t all = k.flags;
    bool duplicates = (k.flags & kKeyDuplicates) != 0;
    for (const auto& s : k.segments) {
        all |= s.flags;
        duplicates = duplicates || (s.flags & kKeyDuplicates);
    }
    return all != 0 && !duplicates;
}

template <typename T>
T load(const std::uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(std::uint8_t* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

std::string indexName(const std::string& table, std::uint16_t id)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", id);
    return "qvx_" + table + "_" + buf;
}

std::string indexSql(const std::string& schema, const std::string& table, const KeyColumns& k,
                     const std::vector<Column>& cols, bool unique)
{
    std::string s = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " +
                    qualifiedTable(schema, indexName(table, k.id)) + " ON " + quoteIdent(table) + " (";
    // Keys that run one way are stepped forward or backward on an ascending
    // index; only mixed keys need the directions in the index.
    for (size_t i = 0; i < k.columns.size(); ++i)
        s += (i ? ", " : "") + quoteIdent(cols[static_cast<size_t>(k.columns[i])].name) +
             (k.mixed() && k.desc[i] ? " DESC" : "");
    return s + ")";
}

void ensureIndex(Connection& c, const std::string& schema, const std::string& table, const KeyColumns& k,
                 const std::vector<Column>& cols)
{
    std::string wanted = indexSql(schema, table, k, cols, k.unique);
    Stmt existing = c.prepare("SELECT sql FROM " + quoteIdent(schema) + ".sqlite_schema WHERE type = 'index' AND name = ?1");
    existing.bind(1, SqlValue(indexName(table, k.id)));
    if (existing.step()) {
        // The stored text is the one we wrote (schema prefix left out).
        std::string have = existing.column(0).text();
        std::string plain = indexSql("main", table, k, cols, k.unique);
        if (have == plain || have == wanted) return;
        existing = Stmt();
        c.exec("DROP INDEX " + qualifiedTable(schema, indexName(table, k.id)));
    }
    existing = Stmt();
    try {
        c.exec(wanted);
    } catch (const DbError& e) {
        if (!k.unique || e.code() != DBERR_DUPLICATE) throw;
        // Rows that break the key already exist: keep them readable.
        LogMsg(-1, "Datenbank: Schlüssel %04X von %s nicht eindeutig angelegt: %s", k.id, table.c_str(), e.what());
        c.exec(indexSql(schema, table, k, cols, false));
    }
}

}  // namespace

bool KeyColumns::allDesc() const
{
    return !desc.empty() && std::all_of(desc.begin(), desc.end(), [](bool d) { return d; });
}

bool KeyColumns::mixed() const
{
    return std::any_of(desc.begin(), desc.end(), [](bool d) { return d; }) && !allDesc();
}

std::string qualifiedTable(const std::string& schema, const std::string& table)
{
    return schema.empty() || schema == "main" ? quoteIdent(table) : quoteIdent(schema) + "." + quoteIdent(table);
}

std::vector<Column> columnsOf(const RecordDef& def)
{
    std::vector<Column> cols;
    const auto& fields = def.fields();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const dict::FieldDef& f = fields[static_cast<size_t>(i)];
        if (f.isText() || f.count <= 1) {
            cols.push_back({f.name, i, 0, f.type, f.offset, f.size});
            continue;
        }
        std::uint16_t elementSize = dict::ElementSize(f.type);
        for (int k = 0; k < f.count; ++k)
            cols.push_back({f.name + "_" + std::to_string(k), i, k, f.type,
                            static_cast<std::uint16_t>(f.offset + k * elementSize), elementSize});
    }
    return cols;
}

std::vector<KeyColumns> keysOf(const RecordDef& def, const std::vector<Column>& cols)
{
    std::vector<KeyColumns> keys;
    for (const RecordKey& k : def.keys()) {
        KeyColumns kc;
        kc.id = k.id;
        kc.unique = uniqueKey(k);
        for (const auto& seg : k.segments) {
            bool found = false;
            for (size_t c = 0; c < cols.size(); ++c) {
                // The columns whose values lie inside the segment.
                std::uint32_t end = seg.offset + std::max<std::uint32_t>(seg.length, 1);
                if (cols[c].field != seg.field || cols[c].offset < seg.offset || cols[c].offset >= end) continue;
                kc.columns.push_back(static_cast<int>(c));
                kc.desc.push_back((seg.flags & kSegmentDescending) != 0);
                found = true;
            }
            if (!found) kc.usable = false;
        }
        if (kc.columns.empty()) kc.usable = false;
        keys.push_back(std::move(kc));
    }
    return keys;
}

const KeyColumns* findKey(const std::vector<KeyColumns>& keys, std::uint16_t id)
{
    for (const KeyColumns& k : keys)
        if (k.id == id) return &k;
    return nullptr;
}

std::string declaredType(std::uint16_t type)
{
    switch (type) {
    case dict::ftText:
    case dict::ftMemo: return std::string("TEXT COLLATE ") + kTextCollation;
    case dict::ftDouble: return "REAL";
    case dict::ftSearchCode: return "BLOB";
    default: return "INTEGER";
    }
}

SqlValue emptyValue(std::uint16_t type)
{
    switch (type) {
    case dict::ftText:
    case dict::ftMemo: return SqlValue("");
    case dict::ftDouble: return SqlValue(0.0);
    case dict::ftSearchCode: return SqlValue::blob(std::string(20, '\0'));
    default: return SqlValue(0);
    }
}

namespace {

// Names the table and the definition it was made sure of (its identity and
// shape, so that another definition at the same address is not taken for it).
std::string ensuredMark(const std::string& schema, const std::string& table, const RecordDef* def)
{
    std::string mark = schema + "." + table + "#";
    if (def)
        mark += def->name() + "#" + std::to_string(def->fields().size()) + "#" + std::to_string(def->recordLength()) +
                "#" + std::to_string(reinterpret_cast<std::uintptr_t>(def));
    return mark;
}

}  // namespace

bool tableEnsured(const Connection& c, const std::string& schema, const std::string& table, const RecordDef& def)
{
    return std::find(c.ensured.begin(), c.ensured.end(), ensuredMark(schema, table, &def)) != c.ensured.end();
}

void forgetTable(Connection& c, const std::string& schema, const std::string& table)
{
    std::string prefix = ensuredMark(schema, table, nullptr);
    std::erase_if(c.ensured, [&](const std::string& m) { return m.compare(0, prefix.size(), prefix) == 0; });
}

void ensureTable(Connection& c, const std::string& schema, const std::string& table, const RecordDef& def)
{
    if (tableEnsured(c, schema, table, def)) return;
    std::string mark = ensuredMark(schema, table, &def);
    std::vector<Column> cols = columnsOf(def);
    std::vector<KeyColumns> keys = keysOf(def, cols);
    std::vector<std::string> have = c.columnsOf(schema, table);
    if (have.empty()) {
        std::string sql = "CREATE TABLE " + qualifiedTable(schema, table) + " (";
        for (size_t i = 0; i < cols.size(); ++i) sql += (i ? ", " : "") + quoteIdent(cols[i].name) + " " + declaredType(cols[i].type);
        c.exec(sql + ")");
    } else {
        for (size_t i = 0; i < cols.size(); ++i) {
            bool present = std::any_of(have.begin(), have.end(),
                                       [&](const std::string& h) { return compareNoCase(h, cols[i].name) == 0; });
            if (present) continue;
            c.exec("ALTER TABLE " + qualifiedTable(schema, table) + " ADD COLUMN " + quoteIdent(cols[i].name) + " " +
                   declaredType(cols[i].type));
            bool inKey = std::any_of(keys.begin(), keys.end(), [&](const KeyColumns& k) {
                return std::find(k.columns.begin(), k.columns.end(), static_cast<int>(i)) != k.columns.end();
            });
            if (inKey) {
                // Key columns hold values in every row, so that stepping in
                // key order passes the old rows too.
                Stmt fill = c.prepare("UPDATE " + qualifiedTable(schema, table) + " SET " + quoteIdent(cols[i].name) + " = ?1");
                fill.bind(1, emptyValue(cols[i].type));
                fill.step();
            }
        }
    }
    for (const KeyColumns& k : keys)
        if (k.usable) ensureIndex(c, schema, table, k, cols);
    c.ensured.push_back(mark);
}

SqlValue readColumn(const tagWUXRECORD* rec, const Column& col)
{
    const std::uint8_t* p = rec->data() + col.offset;
    switch (col.type) {
    case dict::ftChar:
    case dict::ftByte: return SqlValue(static_cast<int>(p[0]));
    case dict::ftShort: return SqlValue(static_cast<int>(load<std::int16_t>(p)));
    case dict::ftLong:
    case dict::ftChoice: return SqlValue(load<std::int32_t>(p));
    case dict::ftYesNo: return SqlValue(load<std::int32_t>(p) != 0 ? 1 : 0);
    case dict::ftDouble: return SqlValue(load<double>(p));
    case dict::ftMoney: return SqlValue(load<std::int64_t>(p));
    case dict::ftText: {
        const char* s = reinterpret_cast<const char*>(p);
        return SqlValue(std::string(s, strnlen(s, col.size)));
    }
    case dict::ftDate: {
        tagKDATE d = load<tagKDATE>(p);
        return SqlValue(static_cast<std::int64_t>(DateToJulian(&d)));
    }
    case dict::ftTime: {
        tagKTIME t = load<tagKTIME>(p);
        return SqlValue(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hsecond);
    }
    case dict::ftMemo: return SqlValue(RecordMemoText(rec, col.field, col.element));
    case dict::ftSearchCode: {
        tagTREEVAL v = load<tagTREEVAL>(p);
        std::string b;
        for (int i = 9; i >= 0; --i) {
            b += static_cast<char>(v.level[i] >> 8);
            b += static_cast<char>(v.level[i] & 0xFF);
        }
        return SqlValue::blob(b);
    }
    default: return SqlValue(static_cast<std::int64_t>(load<std::uint32_t>(p)));  // serial, ulong, options, period, week
    }
}

namespace {

void writeText(std::uint8_t* p, const Column& col, std::string_view whole)
{
    std::string_view s = qvx::utf8Cut(whole, col.size ? col.size - 1u : 0u);
    std::memset(p, 0, col.size);
    std::memcpy(p, s.data(), s.size());
}

// A number into a field that holds a whole number (a date as its Julian
// day, a time in hundredths); false for the other fields.
bool writeWholeNumber(std::uint8_t* p, const Column& col, std::int64_t n)
{
    switch (col.type) {
    case dict::ftByte: p[0] = static_cast<std::uint8_t>(n); return true;
    case dict::ftShort: store(p, static_cast<std::int16_t>(n)); return true;
    case dict::ftLong:
    case dict::ftChoice:
    case dict::ftYesNo: store(p, static_cast<std::int32_t>(n)); return true;
    case dict::ftMoney: store(p, n); return true;
    case dict::ftDate: {
        tagKDATE d{};
        if (n > 0 && n <= 0xFFFFFFFF) JulianToDate(&d, static_cast<DWORD>(n));
        store(p, d);
        return true;
    }
    case dict::ftTime: {
        tagKTIME t{};
        if (n > 0 && n < 24 * 360000) {
            t.hsecond = static_cast<BYTE>(n % 100);
            t.second = static_cast<BYTE>(n / 100 % 60);
            t.minute = static_cast<BYTE>(n / 6000 % 60);
            t.hour = static_cast<BYTE>(n / 360000);
        }
        store(p, t);
        return true;
    }
    case dict::ftChar:
    case dict::ftDouble:
    case dict::ftText:
    case dict::ftMemo:
    case dict::ftSearchCode: return false;
    default: store(p, static_cast<std::uint32_t>(n)); return true;  // serial, ulong, options, period, week
    }
}

}  // namespace

void writeValue(std::uint8_t* row, const Column& col, const SqlValue& value)
{
    std::uint8_t* p = row + col.offset;
    // Texts are not read as numbers: a text column takes its text as it is.
    const std::int64_t n = col.type == dict::ftText || col.type == dict::ftMemo ? 0 : value.integer();
    if (writeWholeNumber(p, col, n)) return;
    switch (col.type) {
    case dict::ftChar:
        // A character stored as text (by an SQL text) is its first byte.
        p[0] = value.kind() == SqlValue::Kind::Text ? static_cast<std::uint8_t>(value.text().c_str()[0])
                                                    : static_cast<std::uint8_t>(n);
        return;
    case dict::ftDouble: store(p, value.real()); return;
    case dict::ftText: {
        std::string number;  // a number stored in a text column, as its text
        writeText(p, col, value.kind() == SqlValue::Kind::Text ? value.textView() : std::string_view(number = value.text()));
        return;
    }
    case dict::ftMemo: return;  // the text lives outside the row (writeColumn)
    case dict::ftSearchCode: {
        tagTREEVAL v{};
        std::string b = value.kind() == SqlValue::Kind::Blob ? value.text() : std::string();
        if (b.size() == 20)
            for (int i = 0; i < 10; ++i)
                v.level[9 - i] = static_cast<WORD>((static_cast<unsigned char>(b[2 * i]) << 8) |
                                                   static_cast<unsigned char>(b[2 * i + 1]));
        store(p, v);
        return;
    }
    default: return;
    }
}

void writeStatementColumn(std::uint8_t* row, const Column& col, const Stmt& s, int i)
{
    const SqlValue::Kind kind = s.columnKind(i);
    if (kind == SqlValue::Kind::Text && col.type == dict::ftText) {
        writeText(row + col.offset, col, s.columnText(i));
        return;
    }
    if (kind == SqlValue::Kind::Integer && writeWholeNumber(row + col.offset, col, s.columnInt(i))) return;
    writeValue(row, col, s.column(i));
}

std::size_t storedBytes(const Column& col)
{
    switch (col.type) {
    case dict::ftChar:
    case dict::ftByte: return 1;
    case dict::ftShort: return sizeof(std::int16_t);
    case dict::ftDouble: return sizeof(double);
    case dict::ftMoney: return sizeof(std::int64_t);
    case dict::ftText: return col.size;
    case dict::ftDate: return sizeof(tagKDATE);
    case dict::ftTime: return sizeof(tagKTIME);
    case dict::ftMemo: return 0;
    case dict::ftSearchCode: return sizeof(tagTREEVAL);
    default: return sizeof(std::int32_t);  // long, choice, yes/no, serial, ulong, options, period, week
    }
}

void writeColumn(tagWUXRECORD* rec, const Column& col, const SqlValue& value)
{
    if (col.type != dict::ftMemo) {
        writeValue(rec->data(), col, value);
        return;
    }
    std::string s = value.isNull() ? std::string() : value.text();
    if (s != RecordMemoText(rec, col.field, col.element)) RecordSetMemoText(rec, col.field, s, col.element);
}

}  // namespace qvx::db
