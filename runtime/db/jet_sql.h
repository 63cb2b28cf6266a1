#pragma once
// Translation of SQL texts in the Jet (Access) dialect into SQLite or,
// with JetOptions::dialect, into PostgreSQL.
//
// The texts of the modules are written for Jet: dates between # signs as
// month/day/year, DISTINCTROW, TOP n, IIF, FIRST/LAST, & for concatenation,
// LIKE with * and ?, IsNull, True/False, strings in double quotes, DELETE *,
// DELETE t.* FROM a JOIN, UPDATE a JOIN b SET, SELECT ... INTO, IN 'file',
// \ and MOD, [bracketed names]. The translator reads a text completely into a
// syntax tree and writes it out again for SQLite; a text it cannot read fails
// with JetSqlError naming the statement, nothing is guessed.
//
// Values from outside never become SQL text: a text carries "?" where a value
// goes, and the caller binds the values (db/db.h). Parameters keep their
// numbers in the translation (?1, ?2, ...), also when one text turns into
// several SQLite statements.
//
// Storage rules the translation relies on (see docs/architecture.md,
// "Database"): dates are Julian day numbers (0 = no date), so #m/d/y# becomes
// an integer and "date + days" is plain arithmetic; money is stored in
// ten-thousandths as a 64-bit integer; yes/no as 0 and 1, so True is 1.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "db/dialect.h"

namespace qvx {

class JetSqlError : public std::runtime_error {
public:
    JetSqlError(const std::string& reason, std::string_view statement);
    const std::string& reason() const { return m_reason; }

private:
    std::string m_reason;
};

// Another database file named by IN 'file' (or IN ? with the path bound).
struct JetForeignFile {
    std::string path;  // the literal path, empty when given by a parameter
    int param = 0;     // 1-based parameter number, 0 for a literal
};

// What the translator asks of the database it translates for.
class JetResolver {
public:
    virtual ~JetResolver() = default;
    // The schema name under which the file is reachable by the statement.
    virtual std::string attachSchema(const JetForeignFile& file) = 0;
    // Whether a table has a column of that name (compared without case);
    // used to find the target of a joined UPDATE whose SET names columns
    // without their table. Schema is empty for the main database.
    virtual bool tableHasColumn(const std::string& schema, const std::string& table,
                                const std::string& column) = 0;
};

enum class JetStatementKind { Select, SelectInto, Insert, Update, Delete, DropTable };

struct JetTranslation {
    JetStatementKind kind = JetStatementKind::Select;
    // SQLite statements to run in this order (inside one savepoint when there
    // are several). Parameters appear as ?N with the caller's numbering.
    std::vector<std::string> statements;
    int paramCount = 0;
    // Tables named outside IN 'file' clauses, as written, each once.
    std::vector<std::string> tables;
    // With JetOptions::rowid: the table whose rows a plain single-table
    // SELECT returns; result column 0 then holds the rowid. Empty otherwise.
    std::string rowidTable;
    std::string rowidSchema;
    // Files named by IN 'file', in the order of their schemas.
    std::vector<JetForeignFile> foreignFiles;
};

struct JetOptions {
    // For a plain SELECT over one table: add the rowid as column 0 so that
    // the rows can be written back.
    bool rowid = false;
    // The dialect written. PostgreSQL: parameters as $N, the rowid as the
    // column "rowid" every table of the server has, the functions of the
    // Jet dialect as the server's own or as functions the layer installs
    // (pg_functions.cpp).
    SqlDialect dialect = SqlDialect::SQLite;
};

// Translates one statement (a trailing ";" is allowed). Without a resolver
// the files of IN clauses get the schemas jet_in1, jet_in2, ... and a joined
// UPDATE must name the table of every SET column. Throws JetSqlError.
JetTranslation translateJetSql(std::string_view text, JetResolver* resolver = nullptr,
                               const JetOptions& options = {});

// A condition as it follows WHERE ("BuchPeriode >= ? AND BuchKonto LIKE ?"),
// translated for SQLite, for callers that place it into a statement of their
// own. Parameters keep their numbers ?1..?paramCount.
struct JetColumnRef {
    std::string qualifier;  // empty when the name stands alone
    std::string name;
};
struct JetCondition {
    std::string sql;
    int paramCount = 0;
    // The columns it reads, outside sub-queries, in the order written.
    std::vector<JetColumnRef> columns;
    // Whether it holds a sub-query (EXISTS, IN (SELECT ...), (SELECT ...)).
    bool subqueries = false;
};
// Throws JetSqlError for a text that is no single condition.
JetCondition translateJetCondition(std::string_view text, SqlDialect dialect = SqlDialect::SQLite);

// The text as a Jet string literal ('...' with inner quotes doubled), for the
// rare text that must be built with a constant in it. Values from users or
// files are bound as parameters instead.
std::string jetQuote(std::string_view text);
// The name as an SQL identifier ("..." with inner double quotes doubled), as
// every SQL text of the database layer writes table, column and schema names.
std::string quoteIdent(std::string_view name);

}  // namespace qvx
