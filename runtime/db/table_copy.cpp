/*
 * Rebuilds the tables of one database in another by reading the source's catalog into neutral
 * shapes and writing them out as SQL for the target. For each table, copyTables takes its shape,
 * creates the table, copies the rows and then makes the indexes. Catalog queries differ by
 * backend, while the shapes are the same for both, so a copy works from a file to the server and
 * back. No transaction is begun or ended here; that is left to the caller.
 */
#include "db/table_copy.h"

#include <algorithm>

#include "db/connection.h"
#include "db/schema.h"
#include "res/dictionary.h"
#include "utils/strings.h"
#include "win/text.h"

namespace qvx::db {

namespace {

// columns and desc run in parallel: desc[k] belongs to columns[k], so an entry must be added to or
// removed from both.
struct IndexShape {
    std::string name;
    bool unique = false;
    std::vector<std::string> columns;
    std::vector<bool> desc;
};

// columns leaves the rowid out, and the flag tells columnList and copyRows whether to carry it
// along.
struct TableShape {
    std::string name;
    std::vector<Column> columns;  // without the rowid
    bool rowid = true;            // the server's tables of the layer's own may have none
    std::vector<IndexShape> indexes;
};

bool onServer(const SqlBackend& c) { return c.dialect() == SqlDialect::PostgreSQL; }

std::vector<std::string> readColumn0(SqlBackend& c, const std::string& sql)
{
    auto s = c.prepareStatement(sql);
    std::vector<std::string> out;
    while (s->step()) out.push_back(s->column(0).text());
    return out;
}

// SQLite's internal tables are left out, since their names are reserved and cannot be created. The
// underscore is escaped because LIKE would otherwise take it for any character.
std::vector<std::string> allTables(SqlBackend& c)
{
    return readColumn0(c, onServer(c) ? "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                        "current_schema() AND table_type = 'BASE TABLE' ORDER BY 1"
                                      : "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                                        "'sqlite\\_%' ESCAPE '\\' ORDER BY name");
}

// The field type that stands for a declared column type of either backend
// (SQLite's affinity rules, the server's type names); declaredType gives it
// back in the target's words.
std::uint16_t kindOfDeclared(const std::string& declared)
{
    // The order of the tests decides: "BIGINT" and "INTEGER" match the first, "double precision"
    // and "numeric" the second. A type that none of them knows, or an empty one, counts as text.
    const std::string t = asciiLower(declared);
    if (t.find("int") != std::string::npos) return dict::ftMoney;
    if (t.find("real") != std::string::npos || t.find("floa") != std::string::npos ||
        t.find("doub") != std::string::npos || t.find("num") != std::string::npos)
        return dict::ftDouble;
    if (t.find("blob") != std::string::npos || t == "bytea") return dict::ftSearchCode;
    return dict::ftText;
}

// Collects the indexes and then adapts them for the other side; partial indexes are already left
// out by the queries. The index of a table's own key gets a name that can be created:
// "sqlite_autoindex_Konto_1" becomes "Konto_key_1".
std::vector<IndexShape> indexesOf(SqlBackend& c, const std::string& table)
{
    // One row per key column: index, unique, column (null for an
    // expression), descending.
    const std::string sql =
        onServer(c)
            ? "SELECT i.relname, x.indisunique, a.attname, (k.opt & 1) = 1 FROM pg_index x "
              "JOIN pg_class t ON t.oid = x.indrelid JOIN pg_class i ON i.oid = x.indexrelid "
              "CROSS JOIN LATERAL unnest(x.indkey::int2[], x.indoption::int2[]) WITH ORDINALITY AS k(attnum, opt, n) "
              "LEFT JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
              "WHERE t.relnamespace = (SELECT oid FROM pg_namespace WHERE nspname = current_schema()) AND t.relname = ?1 AND x.indpred IS NULL "
              "ORDER BY i.relname, k.n"
            : "SELECT il.name, il.\"unique\", ix.name, ix.\"desc\" FROM pragma_index_list(?1) AS il, "
              "pragma_index_xinfo(il.name) AS ix WHERE ix.key = 1 AND il.partial = 0 ORDER BY il.name, ix.seqno";
    auto s = c.prepareStatement(sql);
    s->bind(1, SqlValue(table));
    std::vector<IndexShape> indexes;
    std::vector<std::string> unusable;
    while (s->step()) {
        std::string name = s->column(0).text();
        // Relies on the queries sorting by index name and key position: a new name starts a new
        // index, and its columns arrive in key order.
        if (indexes.empty() || indexes.back().name != name) indexes.push_back({name, s->columnInt(1) != 0, {}, {}});
        // An index with an expression is only noted here and erased after the loop; its columns
        // are still added, so that the rows that follow find the same entry.
        if (s->columnKind(2) == SqlValue::Kind::Null) unusable.push_back(name);
        indexes.back().columns.push_back(s->column(2).text());
        indexes.back().desc.push_back(s->columnInt(3) != 0);
    }
    // A key index on the server ends with the rowid, which SQLite's index
    // entries hold anyway; the other side's index is made without it.
    for (IndexShape& i : indexes)
        if (i.columns.size() > 1 && i.columns.back() == "rowid") {
            // Turns (betrag, rowid) back into (betrag). An index on the rowid alone is not
            // shortened, which would leave it without columns, but erased below.
            i.columns.pop_back();
            i.desc.pop_back();
        }
    // The server's own key of the rowid is made with the table; an index of
    // an expression cannot be written for the other side.
    std::erase_if(indexes, [&](const IndexShape& i) {
        return std::find(unusable.begin(), unusable.end(), i.name) != unusable.end() ||
               std::find(i.columns.begin(), i.columns.end(), "rowid") != i.columns.end();
    });
    // SQLite names the index of a table's own key itself, in a reserved form.
    for (IndexShape& i : indexes)
        if (i.name.starts_with("sqlite_autoindex_")) i.name = table + "_key" + i.name.substr(i.name.rfind('_'));
    return indexes;
}

TableShape shapeOf(SqlBackend& c, const std::string& table)
{
    // A table in a file starts with a rowid; one on the server gets it only when the loop below
    // meets a column of that name.
    TableShape shape{table, {}, !onServer(c), indexesOf(c, table)};
    auto s = c.prepareStatement(onServer(c) ? "SELECT column_name, data_type FROM information_schema.columns "
                                              "WHERE table_schema = current_schema() AND table_name = ?1 "
                                              "ORDER BY ordinal_position"
                                            : "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
    s->bind(1, SqlValue(table));
    while (s->step()) {
        std::string name = s->column(0).text();
        if (onServer(c) && name == "rowid") {
            shape.rowid = true;
            continue;
        }
        Column col;
        col.name = name;
        col.type = kindOfDeclared(s->column(1).text());
        shape.columns.push_back(col);
    }
    return shape;
}

std::string indexSqlOf(SqlDialect dialect, const std::string& table, const IndexShape& i)
{
    std::string sql = std::string("CREATE ") + (i.unique ? "UNIQUE " : "") + "INDEX " + quoteIdent(i.name) + " ON " +
                      quoteIdent(table) + " (";
    for (size_t k = 0; k < i.columns.size(); ++k)
        sql += (k ? ", " : "") + quoteIdent(i.columns[k]) + (i.desc[k] ? " DESC" : "");
    const bool anyDesc = std::find(i.desc.begin(), i.desc.end(), true) != i.desc.end();
    // The reverse of the cut in indexesOf, decided by the target's dialect: a plain index on
    // Betrag gets the rowid at its end on the server.
    if (indexEndsWithRowid(dialect, i.unique, anyDesc)) sql += ", rowid";
    return sql + ")";
}

// The column list of a table's rows, the rowid first when it has one.
std::string columnList(const TableShape& t)
{
    std::string list = t.rowid ? "rowid" : "";
    for (const Column& c : t.columns) list += (list.empty() ? "" : ", ") + quoteIdent(c.name);
    return list;
}

void copyRows(SqlBackend& from, SqlBackend& to, const TableShape& t)
{
    // The same list serves the SELECT and the INSERT, so value i of a row always belongs to
    // parameter i + 1.
    const std::string columns = columnList(t);
    const size_t n = t.columns.size() + (t.rowid ? 1 : 0);
    std::string marks;
    // For three columns this gives "?1, ?2, ?3".
    for (size_t i = 1; i <= n; ++i) marks += (i > 1 ? ", ?" : "?") + std::to_string(i);
    auto read = from.prepareStatement("SELECT " + columns + " FROM " + quoteIdent(t.name) +
                                      (t.rowid ? " ORDER BY rowid" : ""));
    auto write = to.prepareStatement("INSERT INTO " + quoteIdent(t.name) + " (" + columns + ") VALUES (" + marks + ")");
    std::vector<SqlValue> row(n);
    while (read->step()) {
        for (size_t i = 0; i < n; ++i) row[i] = read->column(static_cast<int>(i));
        write->bindNumbered(row);
        write->step();
        // The statement is prepared once and must be reset before it can take the next row.
        write->reset();
    }
    // Rowids inserted explicitly do not advance the server's sequence, so the next new row would
    // collide with a copied one. After a highest rowid of 4 the next is 5. For an empty table max
    // is null and setval leaves the sequence alone.
    if (onServer(to))
        to.exec("SELECT setval(pg_get_serial_sequence('" + asciiLower(quoteIdent(t.name)) + "', 'rowid'), max(rowid)) "
                "FROM " + quoteIdent(t.name));
}

}  // namespace

void copyTables(SqlBackend& from, SqlBackend& to)
{
    for (const std::string& table : allTables(from)) {
        const TableShape t = shapeOf(from, table);
        to.exec(createTableSql(to.dialect(), "main", t.name, t.columns));
        copyRows(from, to, t);
        // Indexes come after the rows, so a unique one is checked against the complete table, and
        // duplicates make its creation fail.
        for (const IndexShape& i : t.indexes) to.exec(indexSqlOf(to.dialect(), t.name, i));
    }
    // Done once the tables have changed, as at the end of dropTables, so that the connection does
    // not go on with what it kept about the old ones.
    to.touch();
    to.ensured.clear();
    to.forgetSchema();
}

bool holdsTables(SqlBackend& c) { return !allTables(c).empty(); }

// The list of names is read completely before the first table is dropped. A failure partway leaves
// the earlier drops done unless the caller holds a transaction.
void dropTables(SqlBackend& c)
{
    for (const std::string& table : allTables(c))
        c.exec("DROP TABLE " + quoteIdent(table) + (onServer(c) ? " CASCADE" : ""));
    c.touch();
    c.ensured.clear();
    c.forgetSchema();
}

}  // namespace qvx::db
