#include "db/backend.h"

#include "db/connection.h"

namespace qvx::db {

void collectRows(SqlStatement& s, bool select, std::string_view text, JetResult& result)
{
    try {
        while (s.step()) {
            if (!select) continue;
            std::vector<SqlValue> row;
            row.reserve(static_cast<size_t>(s.columnCount()));
            for (int i = 0; i < s.columnCount(); ++i) row.push_back(s.column(i));
            result.rows.push_back(std::move(row));
        }
    } catch (const DbError& e) {
        throw DbError(e.code(), std::string(e.what()) + " in \"" + std::string(text) + "\"");
    }
}

JetTranslation SqlBackend::translate(std::string_view text, const std::vector<SqlValue>& params,
                                     const JetOptions& options)
{
    JetTranslation own;
    const JetTranslation& t = translated(text, params, options, own);
    if (&t == &own) return own;
    return t;
}

JetResult SqlBackend::runJet(std::string_view text, const std::vector<SqlValue>& params)
{
    JetTranslation own;
    return run(translated(text, params, {}, own), text, params);
}

Savepoint::Savepoint(SqlBackend& c, std::string name) : c_(c), name_(std::move(name))
{
    // SQLite begins a transaction for a savepoint outside one; the server
    // knows savepoints only inside a transaction.
    outer_ = c_.dialect() == SqlDialect::PostgreSQL && !c_.inTransaction();
    c_.execKept(outer_ ? std::string("BEGIN") : "SAVEPOINT " + name_);
}

Savepoint::~Savepoint()
{
    if (!open_) return;
    // Left by a failure: that failure is what the caller hears of, so the
    // roll-back's own result is not checked (a destructor must not throw).
    if (outer_) {
        c_.execQuietly("ROLLBACK");
    } else {
        c_.execQuietly("ROLLBACK TO " + name_);
        c_.execQuietly("RELEASE " + name_);
    }
    c_.forgetSchema();
}

void Savepoint::release()
{
    c_.execKept(outer_ ? std::string("COMMIT") : "RELEASE " + name_);
    open_ = false;
}

}  // namespace qvx::db
