#pragma once
// The balance changes of a posting engine that works in a transaction of
// its own, kept in memory and written once per balance row just before the
// transaction ends (a balance row read and rewritten for every posting
// line was half of a posting's time). The rows get the same figures as
// with one update per line; a rollback of the transaction, or of a
// savepoint a caller set inside it, drops what was noted since, as it drops
// the postings themselves. Another workstation never sees the postings
// without their balances: both become visible with the same commit.
//
// The rows a handle wrote on a company file are kept after its commit for
// the next handle of the same connection, which then need not read them
// again (kept_across_handles.h): only while the balance table's stamp is as
// the handle's writes left it, that is while nobody changed a row of the
// table since, on this connection or another one. A handle that rolls back, or
// whose commit fails, keeps nothing; on a database server nothing is kept.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KtFibu/postings/balances.h"
#include "KtFibu/postings/kept_across_handles.h"
#include "db/db.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

// A balance row as a handle knows it: its figures and rowid (0: no row).
struct KnownBalanceRow {
    BalanceChange figures;
    std::int64_t rowid = 0;
};
using BalanceRowKey = std::pair<std::string, LONG>;  // account, year
struct BalanceRowKeyHash {
    std::size_t operator()(const BalanceRowKey& key) const noexcept
    {
        return std::hash<std::string_view>{}(key.first) ^ (static_cast<std::size_t>(key.second) * 0x9E3779B97F4A7C15u);
    }
};
// Hashed: a posting names several rows among all the handle knows.
template <typename T>
using BalanceRowMap = std::unordered_map<BalanceRowKey, T, BalanceRowKeyHash>;
using KnownBalanceRows = BalanceRowMap<KnownBalanceRow>;

class PendingBalances final : public DbTransWatcher {
public:
    PendingBalances() = default;
    ~PendingBalances() { stop(); }
    PendingBalances(const PendingBalances&) = delete;
    PendingBalances& operator=(const PendingBalances&) = delete;

    // Notes changes from now on for the window's open transaction.
    void start(HWND window);
    // Forgets every change noted and stops watching the transaction.
    void stop();
    bool active() const { return window_ != nullptr; }

    // Notes a posting's amounts as UpdateSaldo would add them; false and
    // nothing noted for a period outside 1..13 or when the row's figures
    // would leave the money range. The row is read through the caller's
    // record on *bSalden the first time it is named.
    bool add(tagWUXRECORD* balance, const char* konto, PERIODE periode, tagCY soll, tagCY haben, bool carryForward);
    // Writes every row changed through the caller's record on *bSalden, each
    // once, and forgets the changes. Where the rows' figures were known and
    // the handle's transaction is the outermost level, the rows it knows
    // wait for transactionEnded(). On failure *failed names the account
    // whose row could not be written; the caller rolls back. Where nothing
    // but this handle can have changed the rows since they were first read
    // (a company file, whose write lock the transaction holds, and no row of
    // the table changed nor any level rolled back meanwhile) each row gets
    // its expected figures by its rowid; else each is found again and the
    // changes are added to what it holds. balance: a record that reads only
    // the figures (ReadBalanceFiguresOnly).
    bool write(tagWUXRECORD* balance, std::string* failed);
    // The transaction of the last write() ended (after stop(), which leaves
    // what write() left to keep): committed, the rows it knew are kept for
    // the next handle of the connection; else they are dropped.
    void transactionEnded(bool committed);

    // What was noted for the account's row of the year and not written yet;
    // empty when nothing.
    std::optional<BalanceChange> noted(const std::string& konto, LONG year) const;

    void levelEnded(int level, bool kept) override;

private:
    using Key = BalanceRowKey;
    using Rows = BalanceRowMap<BalanceChange>;
    // The rows in the order of their keys: rows are written, and a failure
    // named, in that order (on a server, one order for every workstation).
    static std::vector<const Rows::value_type*> inKeyOrder(const Rows& rows);
    // The changes noted inside one level of the transaction.
    struct Layer {
        int level = 0;
        Rows rows;
    };

    HWND window_ = nullptr;
    std::vector<Layer> layers_;  // innermost level last
    // The rows' figures as they will be: as first read plus everything
    // noted, for the range check of each amount added; and each row's rowid
    // (0: there was no row).
    using Expected = KnownBalanceRow;
    KnownBalanceRows expected_;
    // The rows a handle before this one kept, taken at this handle's first
    // read while the table's stamp was still theirs (read no more).
    KnownBalanceRows kept_;
    bool keptTaken_ = false;  // kept_ was looked for
    // The rows to keep once write()'s transaction commits, and the table's
    // stamp after its writes.
    KnownBalanceRows toKeep_;
    std::optional<TableStamps> toKeepStamps_;
    // Whether expected_ holds what the rows will hold: the rows were read
    // under the company's write lock, with the table's count of changed rows
    // at tableChanges_ for all of them, and no level was rolled back since.
    bool figuresKnown_ = true;
    std::uint64_t tableChanges_ = 0;
    // Per level of the transaction (index 0 unused): rows first read inside
    // it, whose figures a rollback of the level may take back.
    std::vector<int> readsInLevel_;
    std::string overflow_;  // an account whose changes left the money range

    // Reads the row's figures and rowid the first time the handle names it,
    // or takes them from the rows kept by the handle before.
    Expected& firstRead(tagWUXRECORD* balance, const Key& key);
    // After write() wrote every row by its known figures: what to keep.
    void prepareKeeping(tagWUXRECORD* balance);
};

}  // namespace ktfibu
