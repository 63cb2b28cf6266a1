#include "db/backend.h"

#include <atomic>

#include "db/connection.h"

namespace qvx::db {

std::uint64_t SqlBackend::nextId()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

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
        throw e.in(text);
    }
}

namespace {

// The rows of a finished run, read through the statement interface one
// after the other.
class ResultRow final : public SqlStatement {
public:
    explicit ResultRow(const JetResult& r) : r_(r) {}
    void bind(int, const SqlValue&) override {}
    void bindNumbered(const std::vector<SqlValue>&) override {}
    bool step() override { return ++at_ < r_.rows.size(); }
    void reset() override { at_ = static_cast<size_t>(-1); }
    int columnCount() const override { return static_cast<int>(r_.columns.size()); }
    std::string columnName(int i) const override { return r_.columns[static_cast<size_t>(i)]; }
    SqlValue column(int i) const override { return value(i); }
    SqlValue::Kind columnKind(int i) const override { return value(i).kind(); }
    std::string_view columnText(int i) const override { return value(i).textView(); }
    std::int64_t columnInt(int i) const override { return value(i).integer(); }

private:
    const SqlValue& value(int i) const { return r_.rows[at_][static_cast<size_t>(i)]; }
    const JetResult& r_;
    size_t at_ = static_cast<size_t>(-1);
};

}  // namespace

void SqlBackend::eachRow(const JetTranslation& t, std::string_view text, const std::vector<SqlValue>& params,
                         const std::function<bool(const SqlStatement&)>& row)
{
    const JetResult result = run(t, text, params);
    ResultRow rows(result);
    while (rows.step())
        if (!row(rows)) return;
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

void SqlBackend::eachRowJet(std::string_view text, const std::vector<SqlValue>& params,
                            const std::function<bool(const SqlStatement&)>& row)
{
    JetTranslation own;
    eachRow(translated(text, params, {}, own), text, params, row);
}

Savepoint::Savepoint(SqlBackend& c, std::string name) : c_(c), name_(std::move(name))
{
    // SQLite begins a transaction for a savepoint outside one; the server
    // knows savepoints only inside a transaction.
    outer_ = c_.dialect() == SqlDialect::PostgreSQL && !c_.inTransaction();
    // A rollback to the savepoint forgets the numbers kept: the sequence
    // table then holds every number given before it.
    c_.keptNumbers.writeOut(c_);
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
    c_.keptNumbers.forget();
    c_.forgetSchema();
}

void Savepoint::release()
{
    c_.execKept(outer_ ? std::string("COMMIT") : "RELEASE " + name_);
    open_ = false;
}

}  // namespace qvx::db
