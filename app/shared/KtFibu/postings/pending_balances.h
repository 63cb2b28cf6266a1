#pragma once
// The balance changes of a posting engine that works in a transaction of
// its own, kept in memory and written once per balance row just before the
// transaction ends (a balance row read and rewritten for every posting
// line was half of a posting's time). The rows get the same figures as
// with one update per line; a rollback of the transaction, or of a
// savepoint a caller set inside it, drops what was noted since, as it drops
// the postings themselves. Another workstation never sees the postings
// without their balances: both become visible with the same commit.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KtFibu/postings/balances.h"
#include "db/db.h"
#include "utils/date.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktfibu {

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
    // once, and forgets the changes. On failure *failed names the account
    // whose row could not be written; the caller rolls back. Where nothing
    // but this handle can have changed the rows since they were first read
    // (a company file, whose write lock the transaction holds, and no row of
    // the table changed nor any level rolled back meanwhile) each row gets
    // its expected figures by its rowid; else each is found again and the
    // changes are added to what it holds. balance: a record that reads only
    // the figures (ReadBalanceFiguresOnly).
    bool write(tagWUXRECORD* balance, std::string* failed);

    // What was noted for the account's row of the year and not written yet;
    // empty when nothing.
    std::optional<BalanceChange> noted(const std::string& konto, LONG year) const;

    void levelEnded(int level, bool kept) override;

private:
    using Key = std::pair<std::string, LONG>;  // account, year
    using Rows = std::map<Key, BalanceChange>;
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
    struct Expected {
        BalanceChange figures;
        std::int64_t rowid = 0;
    };
    std::map<Key, Expected> expected_;
    // Whether expected_ holds what the rows will hold: the rows were read
    // under the company's write lock, with the table's count of changed rows
    // at tableChanges_ for all of them, and no level was rolled back since.
    bool figuresKnown_ = true;
    std::uint64_t tableChanges_ = 0;
    // Per level of the transaction (index 0 unused): rows first read inside
    // it, whose figures a rollback of the level may take back.
    std::vector<int> readsInLevel_;
    std::string overflow_;  // an account whose changes left the money range

    // Reads the row's figures and rowid the first time the handle names it.
    Expected& firstRead(tagWUXRECORD* balance, const Key& key);
};

}  // namespace ktfibu
