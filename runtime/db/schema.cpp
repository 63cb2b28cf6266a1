#include "db/schema.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>

#include "db/db.h"
#include "db/text.h"
#include "res/dictionary.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/text.h"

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

// The text SQLite holds for the key's index in the schema, if it has one.
std::optional<std::string> storedIndexSql(SqlBackend& c, const std::string& schema, const std::string& table,
                                          std::uint16_t key)
{
    auto existing =
        c.prepareStatement("SELECT sql FROM " + quoteIdent(schema) + ".sqlite_schema WHERE type = 'index' AND name = ?1");
    existing->bind(1, SqlValue(indexName(table, key)));
    if (!existing->step()) return std::nullopt;
    return existing->column(0).text();
}

// Whether the server holds the key's index (the name in lower case, as the
// server's statements write every quoted name).
bool serverIndexPresent(SqlBackend& c, const std::string& schema, const std::string& table, std::uint16_t key)
{
    auto present = c.prepareStatement("SELECT 1 WHERE to_regclass($1) IS NOT NULL");
    present->bind(1, SqlValue(asciiLower(qualifiedTable(schema, indexName(table, key)))));
    return present->step();
}

// Creates the index of the key, or makes it anew where SQLite holds one of
// another text (the server keeps what is there).
void ensureIndex(SqlBackend& c, const std::string& schema, const std::string& table, const KeyColumns& k,
                 const std::vector<Column>& cols)
{
    const SqlDialect dialect = c.dialect();
    std::string wanted = indexSql(dialect, schema, table, k, cols, k.unique);
    if (dialect == SqlDialect::SQLite) {
        if (const std::optional<std::string> have = storedIndexSql(c, schema, table, k.id)) {
            // The stored text is the one we wrote (schema prefix left out).
            if (*have == indexSql(dialect, "main", table, k, cols, k.unique) || *have == wanted) return;
            c.exec("DROP INDEX " + qualifiedTable(schema, indexName(table, k.id)));
        }
    } else if (serverIndexPresent(c, schema, table, k.id)) {
        // The server's CREATE INDEX takes a share lock on the table even
        // when the index is there; in a transaction that lock would last to
        // its end and make two workstations writing the table wait for each
        // other in a circle.
        return;
    }
    try {
        c.exec(wanted);
    } catch (const DbError& e) {
        if (!k.unique || e.code() != DBERR_DUPLICATE) throw;
        // Rows that break the key already exist: keep them readable.
        LogMsg(-1, "Datenbank: Schlüssel %04X von %s nicht eindeutig angelegt: %s", k.id, table.c_str(), e.what());
        c.exec(indexSql(dialect, schema, table, k, cols, false));
    }
}

}  // namespace

std::string indexName(const std::string& table, std::uint16_t id)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", id);
    return "qvx_" + table + "_" + buf;
}

bool indexEndsWithRowid(SqlDialect dialect, bool unique, bool mixed)
{
    return dialect == SqlDialect::PostgreSQL && !unique && !mixed;
}

std::string indexSql(SqlDialect dialect, const std::string& schema, const std::string& table, const KeyColumns& k,
                     const std::vector<Column>& cols, bool unique)
{
    // The server puts an index into the schema of its table and names it
    // without one.
    const bool pg = dialect == SqlDialect::PostgreSQL;
    std::string s = std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + (pg ? "IF NOT EXISTS " : "") +
                    (pg ? quoteIdent(indexName(table, k.id)) : qualifiedTable(schema, indexName(table, k.id))) +
                    " ON " + (pg ? qualifiedTable(schema, table) : quoteIdent(table)) + " (";
    // Keys that run one way are stepped forward or backward on an ascending
    // index; only mixed keys need the directions in the index.
    for (size_t i = 0; i < k.columns.size(); ++i)
        s += (i ? ", " : "") + quoteIdent(cols[static_cast<size_t>(k.columns[i])].name) +
             (k.mixed() && k.desc[i] ? " DESC" : "");
    if (indexEndsWithRowid(dialect, unique, k.mixed())) s += ", rowid";
    return s + ")";
}

std::string createTableSql(SqlDialect dialect, const std::string& schema, const std::string& table,
                           const std::vector<Column>& cols)
{
    // SQLite gives every row a rowid of its own; the server's tables get it
    // as their first column, numbered by the server.
    const bool pg = dialect == SqlDialect::PostgreSQL;
    std::string sql = "CREATE TABLE " + qualifiedTable(schema, table) + " (" +
                      (pg ? "rowid BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY" : "");
    for (size_t i = 0; i < cols.size(); ++i)
        sql += (i || pg ? ", " : "") + quoteIdent(cols[i].name) + " " + declaredType(cols[i].type, dialect);
    return sql + ")";
}

std::string addColumnSql(SqlDialect dialect, const std::string& schema, const std::string& table, const Column& col)
{
    return "ALTER TABLE " + qualifiedTable(schema, table) + " ADD COLUMN " + quoteIdent(col.name) + " " +
           declaredType(col.type, dialect);
}

bool inAnyKey(const std::vector<KeyColumns>& keys, int column)
{
    return std::any_of(keys.begin(), keys.end(), [&](const KeyColumns& k) {
        return std::find(k.columns.begin(), k.columns.end(), column) != k.columns.end();
    });
}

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

std::string declaredType(std::uint16_t type, SqlDialect dialect)
{
    const bool pg = dialect == SqlDialect::PostgreSQL;
    switch (type) {
    case dict::ftText:
    case dict::ftMemo: return std::string("TEXT COLLATE ") + (pg ? kPgTextCollation : kTextCollation);
    case dict::ftDouble: return pg ? "DOUBLE PRECISION" : "REAL";
    case dict::ftSearchCode: return pg ? "BYTEA" : "BLOB";
    default: return pg ? "BIGINT" : "INTEGER";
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

// A running number is taken as one above the highest in its column: an
// index on the column reads that from the index's last entry instead of the
// whole table. Each running-number column that leads no usable key gets one,
// named as the index of a key on its field would be.
std::vector<KeyColumns> runningNumberIndexes(const RecordDef& def, const std::vector<Column>& cols,
                                             const std::vector<KeyColumns>& keys)
{
    std::vector<KeyColumns> indexes;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (cols[i].type != dict::ftSerial) continue;
        const int column = static_cast<int>(i);
        const bool leads = std::any_of(keys.begin(), keys.end(),
                                       [&](const KeyColumns& k) { return k.usable && k.columns.front() == column; });
        if (leads) continue;
        KeyColumns k;
        k.id = def.fields()[static_cast<size_t>(cols[i].field)].id;
        k.columns = {column};
        k.desc = {false};
        indexes.push_back(std::move(k));
    }
    return indexes;
}

// Whether another key's index finds and orders the rows as the key's own
// would: the same columns in the same order, both running one way. SQLite
// ends every index with the rowid, so the key's order (its columns, then
// the rowid) is the other index's. A unique key keeps its own index, for it
// refuses duplicates; of two alike keys of one kind the first is made.
// Every insert writes one index fewer.
bool servedByAnotherIndex(const std::vector<KeyColumns>& keys, const KeyColumns& k)
{
    if (k.unique || k.mixed()) return false;
    bool earlier = true;
    for (const KeyColumns& other : keys) {
        if (&other == &k) {
            earlier = false;
            continue;
        }
        const bool alike = other.usable && !other.mixed() && other.columns == k.columns;
        if (alike && (earlier || other.unique)) return true;
    }
    return false;
}

// Drops the key's index where a file of an earlier version has it.
void dropIndex(SqlBackend& c, const std::string& schema, const std::string& table, std::uint16_t key)
{
    if (storedIndexSql(c, schema, table, key)) c.exec("DROP INDEX " + qualifiedTable(schema, indexName(table, key)));
}

}  // namespace

bool tableEnsured(const SqlBackend& c, const std::string& schema, const std::string& table, const RecordDef& def)
{
    return c.ensured.count(ensuredMark(schema, table, &def)) != 0;
}

void forgetTable(SqlBackend& c, const std::string& schema, const std::string& table)
{
    std::string prefix = ensuredMark(schema, table, nullptr);
    std::erase_if(c.ensured, [&](const auto& m) { return m.first.compare(0, prefix.size(), prefix) == 0; });
}

ColumnSetup columnSetup(const RecordDef& def, const std::string& schema, const std::string& table,
                        const std::vector<std::string>* present)
{
    ColumnSetup setup;
    setup.cols = columnsOf(def);
    if (present) {
        std::vector<Column> kept;
        size_t next = 0;
        for (const Column& c : setup.cols)
            if (const size_t at = findColumnName(*present, c.name, next); at != std::string::npos) {
                kept.push_back(c);
                next = at + 1;
            }
        setup.cols = std::move(kept);
    }
    for (size_t i = 0; i < setup.cols.size(); ++i) {
        if (setup.cols[i].type == dict::ftMemo) setup.memoColumns.push_back(i);
        if (setup.cols[i].type == dict::ftSerial) setup.serialColumns.push_back(i);
    }
    setup.stamped = std::any_of(def.fields().begin(), def.fields().end(),
                                [](const dict::FieldDef& f) { return f.lastChange != 0; });
    setup.keys = keysOf(def, setup.cols);
    setup.qtable = qualifiedTable(schema, table);
    setup.selectList = "rowid";
    for (const Column& c : setup.cols) {
        setup.selectList += ", ";
        setup.selectList += quoteIdent(c.name);
    }
    return setup;
}

size_t findColumnName(const std::vector<std::string>& names, std::string_view name, size_t from)
{
    if (from < names.size() && compareNoCase(names[from], name) == 0) return from;
    for (size_t i = 0; i < names.size(); ++i)
        if (i != from && compareNoCase(names[i], name) == 0) return i;
    return std::string::npos;
}

void ensureColumns(SqlBackend& c, const std::string& schema, const std::string& table, const std::vector<Column>& cols,
                   const std::vector<KeyColumns>& keys)
{
    const SqlDialect dialect = c.dialect();
    std::vector<std::string> have = c.tableColumns(schema, table);
    if (have.empty()) {
        c.exec(createTableSql(dialect, schema, table, cols));
        return;
    }
    size_t next = 0;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (const size_t at = findColumnName(have, cols[i].name, next); at != std::string::npos) {
            next = at + 1;
            continue;
        }
        c.exec(addColumnSql(dialect, schema, table, cols[i]));
        // Key columns hold values in every row, so that stepping in key
        // order passes the old rows too.
        if (!inAnyKey(keys, static_cast<int>(i))) continue;
        auto fill = c.prepareStatement("UPDATE " + qualifiedTable(schema, table) + " SET " + quoteIdent(cols[i].name) +
                                       (dialect == SqlDialect::PostgreSQL ? " = $1" : " = ?1"));
        fill->bind(1, emptyValue(cols[i].type));
        fill->step();
    }
}

std::shared_ptr<const ColumnSetup> ensureTable(SqlBackend& c, const std::string& schema, const std::string& table,
                                               const RecordDef& def)
{
    std::string mark = ensuredMark(schema, table, &def);
    if (auto known = c.ensured.find(mark); known != c.ensured.end()) return known->second;
    auto setup = std::make_shared<const ColumnSetup>(columnSetup(def, schema, table, nullptr));
    const std::vector<Column>& cols = setup->cols;
    const std::vector<KeyColumns>& keys = setup->keys;
    ensureColumns(c, schema, table, cols, keys);
    for (const KeyColumns& k : keys) {
        if (!k.usable) continue;
        if (c.dialect() == SqlDialect::SQLite && servedByAnotherIndex(keys, k))
            dropIndex(c, schema, table, k.id);
        else
            ensureIndex(c, schema, table, k, cols);
    }
    for (const KeyColumns& k : runningNumberIndexes(def, cols, keys)) ensureIndex(c, schema, table, k, cols);
    c.ensured.emplace(std::move(mark), setup);
    return setup;
}

namespace {

// The value of a column seldom bound or read (a real number, a search code,
// a memo, whose text the row does not hold); not inline, so that the loops
// over the columns stay short.
[[gnu::noinline]] SqlValue rareValue(const std::uint8_t* p, const Column& col)
{
    if (col.type == dict::ftDouble) return SqlValue(load<double>(p));
    if (col.type != dict::ftSearchCode) return SqlValue();
    tagTREEVAL v = load<tagTREEVAL>(p);
    std::string b;
    for (int i = 9; i >= 0; --i) {
        b += static_cast<char>(v.level[i] >> 8);
        b += static_cast<char>(v.level[i] & 0xFF);
    }
    return SqlValue::blob(b);
}

// Calls f with the value of the column in the row in its stored form: a
// whole number as std::int64_t, a text as a std::string_view into the row,
// any other as an SqlValue (a memo, whose text the row does not hold, as
// NULL). Reading, binding and comparing a column all go through here, so
// that they convert alike.
template <class F>
[[gnu::always_inline]] inline decltype(auto) withRowValue(const std::uint8_t* row, const Column& col, F&& f)
{
    const std::uint8_t* p = row + col.offset;
    switch (col.type) {
    case dict::ftChar:
    case dict::ftByte: return f(std::int64_t{p[0]});
    case dict::ftShort: return f(std::int64_t{load<std::int16_t>(p)});
    case dict::ftLong:
    case dict::ftChoice: return f(std::int64_t{load<std::int32_t>(p)});
    case dict::ftYesNo: return f(std::int64_t{load<std::int32_t>(p) != 0 ? 1 : 0});
    case dict::ftDouble: return f(rareValue(p, col));
    case dict::ftMoney: return f(load<std::int64_t>(p));
    case dict::ftText: {
        const char* t = reinterpret_cast<const char*>(p);
        return f(std::string_view(t, strnlen(t, col.size)));
    }
    case dict::ftDate: {
        tagKDATE d = load<tagKDATE>(p);
        return f(std::int64_t{DateToJulian(&d)});
    }
    case dict::ftTime: {
        tagKTIME t = load<tagKTIME>(p);
        return f(std::int64_t{((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hsecond});
    }
    case dict::ftMemo:
    case dict::ftSearchCode: return f(rareValue(p, col));
    default: return f(std::int64_t{load<std::uint32_t>(p)});  // serial, ulong, options, period, week
    }
}

// The same for the record's row, a memo with its text.
template <class F>
[[gnu::always_inline]] inline decltype(auto) withColumnValue(const tagWUXRECORD* rec, const Column& col, F&& f)
{
    if (col.type == dict::ftMemo) {
        const char* t = RecordMemoText(rec, col.field, col.element);
        return f(std::string_view(t ? t : ""));
    }
    return withRowValue(rec->data(), col, f);
}

// The value as an SqlValue, whichever form withRowValue gives it in.
struct ToSqlValue {
    SqlValue operator()(std::int64_t v) const { return SqlValue(v); }
    SqlValue operator()(std::string_view v) const { return SqlValue(v); }
    SqlValue operator()(SqlValue v) const { return v; }
};

template <class Statement>
[[gnu::always_inline]] inline void bindColumn(Statement& s, int index, const tagWUXRECORD* rec, const Column& col)
{
    withColumnValue(rec, col, [&](const auto& v) __attribute__((always_inline)) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::int64_t>) {
            s.bindInteger(index, v);
        } else if constexpr (std::is_same_v<V, std::string_view>) {
            s.bindTextBorrowed(index, v);
        } else {
            s.bind(index, v);
        }
    });
}

template <class Statement>
int bindEach(Statement& s, const tagWUXRECORD* rec, const std::vector<Column>& cols, const std::uint8_t* only)
{
    // Two loops, not one with a test per column: a store binds every column
    // of every row it writes (one loop of 9 million instructions fewer in a
    // posting of 4,000 invoices).
    if (!only) {
        for (size_t i = 0; i < cols.size(); ++i) bindColumn(s, static_cast<int>(i) + 1, rec, cols[i]);
        return static_cast<int>(cols.size());
    }
    int n = 0;
    for (size_t i = 0; i < cols.size(); ++i)
        if (only[i]) bindColumn(s, ++n, rec, cols[i]);
    return n;
}

}  // namespace

int bindColumns(SqlStatement& s, const tagWUXRECORD* rec, const std::vector<Column>& cols, const std::uint8_t* only)
{
    // SQLite's statement class is final: its binds are called directly and
    // inline.
    if (Stmt* lite = s.sqliteStatement()) return bindEach(*lite, rec, cols, only);
    return bindEach(s, rec, cols, only);
}

bool columnEquals(const tagWUXRECORD* rec, const Column& col, const SqlValue& value)
{
    return withColumnValue(rec, col, [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::int64_t>) {
            const std::int64_t* n = value.integerIf();
            return n && *n == v;
        } else if constexpr (std::is_same_v<V, std::string_view>) {
            return value.kind() == SqlValue::Kind::Text && value.textView() == v;
        } else {
            return v == value;
        }
    });
}

SqlValue readColumnAt(const std::uint8_t* row, const Column& col) { return withRowValue(row, col, ToSqlValue{}); }

SqlValue readColumn(const tagWUXRECORD* rec, const Column& col) { return withColumnValue(rec, col, ToSqlValue{}); }

namespace {

void writeText(std::uint8_t* p, const Column& col, std::string_view whole)
{
    std::string_view s = qvx::utf8Cut(whole, col.size ? col.size - 1u : 0u);
    std::memset(p, 0, col.size);
    std::memcpy(p, s.data(), s.size());
}

// A date stored as its Julian day; no date for 0 and numbers out of range.
tagKDATE storedDate(std::int64_t n)
{
    tagKDATE d{};
    if (n > 0 && n <= 0xFFFFFFFF) JulianToDate(&d, static_cast<DWORD>(n));
    return d;
}

// A character stored as a number, or as text (by an SQL text): its first byte.
char storedChar(const SqlValue::Kind kind, std::string_view text, std::int64_t n)
{
    return static_cast<char>(kind == SqlValue::Kind::Text ? (text.empty() ? 0 : text[0]) : n);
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
    case dict::ftDate: store(p, storedDate(n)); return true;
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
    case dict::ftChar: p[0] = static_cast<std::uint8_t>(storedChar(value.kind(), value.textView(), n)); return;
    case dict::ftDouble: store(p, value.real()); return;
    case dict::ftText: {
        std::string number;  // a number stored in a text column, as its text
        writeText(p, col,
                  value.kind() == SqlValue::Kind::Text ? value.textView() : std::string_view(number = value.text()));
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

namespace {

// Column i of a statement's row, read through the statement's column calls.
struct StatementColumn {
    const SqlStatement& s;
    int i;
    SqlValue::Kind kind() const { return s.columnKind(i); }
    std::string_view text() const { return s.columnText(i); }
    std::int64_t integer() const { return s.columnInt(i); }
    SqlValue value() const { return s.column(i); }
};

// A text or a whole number straight from the column, other values through
// an SqlValue.
template <class Source>
[[gnu::always_inline]] inline void writeSourceColumn(std::uint8_t* row, const Column& col, const Source& v)
{
    const SqlValue::Kind kind = v.kind();
    if (kind == SqlValue::Kind::Text && col.type == dict::ftText) {
        writeText(row + col.offset, col, v.text());
        return;
    }
    if (kind == SqlValue::Kind::Integer && writeWholeNumber(row + col.offset, col, v.integer())) return;
    writeValue(row, col, v.value());
}

}  // namespace

void writeStatementColumn(std::uint8_t* row, const Column& col, const SqlStatement& s, int i)
{
    writeSourceColumn(row, col, StatementColumn{s, i});
}

void writeStatementColumn(std::uint8_t* row, const Column& col, const Stmt& s, int i)
{
    writeSourceColumn(row, col, s.cell(i));
}

}  // namespace qvx::db

namespace qvx {

std::int64_t DbRow::integer(int column) const { return s_.columnInt(column); }

std::string_view DbRow::text(int column) const { return s_.columnText(column); }

char DbRow::character(int column) const
{
    const SqlValue::Kind kind = s_.columnKind(column);
    return db::storedChar(kind, kind == SqlValue::Kind::Text ? s_.columnText(column) : std::string_view(),
                          s_.columnInt(column));
}

tagKDATE DbRow::date(int column) const { return db::storedDate(s_.columnInt(column)); }

}  // namespace qvx

namespace qvx::db {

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
