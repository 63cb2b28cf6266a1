#pragma once
// The plain side of the benchmarks that store documents: the rows one store
// of the layer wrote (read from the company file with their tables'
// schema), inserted again into a plain SQLite file of their own, document
// by document, each in a transaction of its own under a new id. In each
// table one column carries the document's id (a text id gets the new id as
// a suffix, so an article's quantities row gets a number of its own).
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "db/sql_functions.h"
#include "paired.h"

namespace kbench {

struct IdColumn {
    const char* table;
    const char* column;
};

class PlainInserts {
public:
    PlainInserts(const std::string& companyFile, const std::vector<IdColumn>& ids, const std::string& file)
    {
        std::vector<std::string> names;
        for (const IdColumn& id : ids) names.push_back(id.table);
        std::vector<TableRows> read = ReadTableRows(companyFile, names);
        for (std::size_t i = 0; i < read.size(); ++i) {
            Table t{std::move(read[i])};
            for (std::size_t c = 0; c < t.rows.columns.size(); ++c)
                if (sqlite3_stricmp(t.rows.columns[c].c_str(), ids[i].column) == 0) t.idColumn = int(c);
            if (t.idColumn < 0) fail(std::string("no column ") + ids[i].column);
            tables_.push_back(std::move(t));
        }
        std::remove(file.c_str());
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) fail("open " + file);
        std::string error;
        if (!qvx::db::registerSqlFunctions(db_, error)) fail(error);
        exec("PRAGMA journal_mode=WAL");
        UseLayerMemory(db_);
        for (const Table& table : tables_) {
            const TableRows& t = table.rows;
            exec(t.create);
            for (const std::string& index : t.indexes) exec(index);
            std::string sql = "INSERT INTO \"" + t.name + "\" VALUES (";
            for (std::size_t c = 0; c < t.columns.size(); ++c) sql += c ? ",?" : "?";
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db_, (sql + ")").c_str(), -1, &s, nullptr) != SQLITE_OK) fail(sqlite3_errmsg(db_));
            inserts_.push_back(s);
        }
    }
    ~PlainInserts()
    {
        for (sqlite3_stmt* s : inserts_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    PlainInserts(const PlainInserts&) = delete;
    PlainInserts& operator=(const PlainInserts&) = delete;

    // The rows read of the table (its place in the list given).
    long rows(std::size_t table) const { return long(tables_[table].rows.rows.size()); }

    // The rows inserted once more under a new id, in one transaction.
    void document()
    {
        const long id = ++next_;
        exec("BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            const Table& t = tables_[i];
            for (const auto& row : t.rows.rows) {
                for (std::size_t c = 0; c < row.size(); ++c) sqlite3_bind_value(inserts_[i], int(c) + 1, row[c]);
                if (sqlite3_value_type(row[t.idColumn]) == SQLITE_TEXT) {
                    const std::string text = reinterpret_cast<const char*>(sqlite3_value_text(row[t.idColumn]));
                    sqlite3_bind_text(inserts_[i], t.idColumn + 1, (text + "-" + std::to_string(id)).c_str(), -1,
                                      SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_int64(inserts_[i], t.idColumn + 1, id);
                }
                if (sqlite3_step(inserts_[i]) != SQLITE_DONE) fail(sqlite3_errmsg(db_));
                sqlite3_reset(inserts_[i]);
            }
        }
        exec("COMMIT");
    }

private:
    struct Table {
        TableRows rows;
        int idColumn = -1;
    };
    [[noreturn]] static void fail(const std::string& what)
    {
        std::fprintf(stderr, "plain inserts: %s\n", what.c_str());
        std::exit(1);
    }
    void exec(const std::string& sql)
    {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql + ": " + sqlite3_errmsg(db_));
    }

    std::vector<Table> tables_;
    std::vector<sqlite3_stmt*> inserts_;
    sqlite3* db_ = nullptr;
    long next_ = 1000000;
};

}  // namespace kbench
