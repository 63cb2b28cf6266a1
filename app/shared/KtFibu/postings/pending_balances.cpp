// Balance changes of a posting handle, written once per row at its end.
#include "KtFibu/postings/pending_balances.h"

#include <algorithm>
#include <utility>

#include "db/write_lock.h"

namespace ktfibu {

namespace {

// Takes every slot of from out of into again: into held it added before,
// so no value leaves the money range.
void takeBackChange(BalanceChange& into, const BalanceChange& from)
{
    for (int slot = 0; slot < kBalancePeriods; ++slot) {
        CurrSub(&into.vortrag[slot], from.vortrag[slot]);
        CurrSub(&into.soll[slot], from.soll[slot]);
        CurrSub(&into.haben[slot], from.haben[slot]);
        CurrSub(&into.saldo[slot], from.saldo[slot]);
    }
}

// At most this many rows (about half a kilobyte each) wait between handles.
constexpr std::size_t kMaxKeptRows = 10000;

// The rows the last handle that committed on a company file knew, under
// the balance table's stamp: one set for the process.
KeptAcrossHandles<KnownBalanceRows>& keptRows()
{
    static KeptAcrossHandles<KnownBalanceRows> kept;
    return kept;
}

}  // namespace

void PendingBalances::start(HWND window)
{
    stop();
    transactionEnded(false);
    if (dbAddTransWatcher(window, this)) window_ = window;
}

void PendingBalances::transactionEnded(bool committed)
{
    if (committed && toKeepStamps_) keptRows().keep(std::move(toKeep_), std::move(*toKeepStamps_));
    toKeep_.clear();
    toKeepStamps_.reset();
}

void PendingBalances::stop()
{
    if (window_) dbRemoveTransWatcher(window_, this);
    window_ = nullptr;
    layers_.clear();
    expected_.clear();
    kept_.clear();
    keptTaken_ = false;
    figuresKnown_ = true;
    tableChanges_ = 0;
    readsInLevel_.clear();
    overflow_.clear();
}

std::vector<const PendingBalances::Rows::value_type*> PendingBalances::inKeyOrder(const Rows& rows)
{
    std::vector<const Rows::value_type*> sorted;
    sorted.reserve(rows.size());
    for (const auto& entry : rows) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    return sorted;
}

PendingBalances::Expected& PendingBalances::firstRead(tagWUXRECORD* balance, const Key& key)
{
    const std::uint64_t changes = dbTableChanges(balance);
    if (expected_.empty()) tableChanges_ = changes;
    if (changes != tableChanges_ || !dbCompanyWriteLocked(window_)) figuresKnown_ = false;
    // The rows kept by the handle before are taken at the first read, while
    // the table holds what that handle left in it (the handle changes the
    // table: they are taken either way).
    if (!keptTaken_ && figuresKnown_) kept_ = keptRows().take({balance});
    keptTaken_ = true;
    const auto level = static_cast<std::size_t>(std::max(dbTransLevel(window_), 0));
    if (readsInLevel_.size() <= level) readsInLevel_.resize(level + 1);
    ++readsInLevel_[level];
    Expected& row = expected_.emplace(key, Expected{}).first->second;
    const auto kept = figuresKnown_ ? kept_.find(key) : kept_.end();
    if (kept != kept_.end()) {
        row = kept->second;
    } else {
        row.rowid = ReadBalanceRow(balance, key.first.c_str(), key.second, &row.figures);
    }
    return row;
}

bool PendingBalances::add(tagWUXRECORD* balance, const char* konto, PERIODE periode, tagCY soll, tagCY haben,
                          bool carryForward)
{
    const int slot = BalanceSlot(periode);
    if (!konto || !*konto || slot < 0) return false;
    const std::pair<std::string, LONG> key{konto, static_cast<LONG>(PeriodeGetJahr(periode))};
    const auto found = expected_.find(key);
    BalanceChange& expected = (found == expected_.end() ? firstRead(balance, key) : found->second).figures;
    const int level = dbTransLevel(window_);
    if (layers_.empty() || layers_.back().level < level) layers_.push_back(Layer{level, {}});
    Rows& rows = layers_.back().rows;
    const auto noted = rows.find(key);
    BalanceChange change = noted == rows.end() ? BalanceChange{} : noted->second;
    // Each add changes nothing when it fails.
    if (!change.add(slot, soll, haben, carryForward) || !expected.add(slot, soll, haben, carryForward)) return false;
    if (noted == rows.end()) {
        rows.emplace(key, change);
    } else {
        noted->second = change;
    }
    return true;
}

std::optional<BalanceChange> PendingBalances::noted(const std::string& konto, LONG year) const
{
    std::optional<BalanceChange> sum;
    for (const Layer& layer : layers_) {
        const auto found = layer.rows.find({konto, year});
        if (found == layer.rows.end()) continue;
        if (!sum) sum = BalanceChange{};
        sum->add(found->second);
    }
    return sum;
}

void PendingBalances::levelEnded(int level, bool kept)
{
    // Rows first read inside the level count as read in the level around it
    // when it is kept; a rollback may take back what they held when read.
    int reads = 0;
    for (std::size_t l = static_cast<std::size_t>(std::max(level, 0)); l < readsInLevel_.size(); ++l)
        reads += std::exchange(readsInLevel_[l], 0);
    if (!kept && reads > 0) figuresKnown_ = false;
    if (kept && level > 0 && reads > 0) readsInLevel_[static_cast<std::size_t>(level) - 1] += reads;
    while (!layers_.empty() && layers_.back().level >= level) {
        Layer inner = std::move(layers_.back());
        layers_.pop_back();
        if (!kept) {
            for (const auto& [key, change] : inner.rows) takeBackChange(expected_[key].figures, change);
            continue;
        }
        // A level kept hands its changes to the level around it.
        if (layers_.empty() || layers_.back().level < level - 1) {
            layers_.push_back(Layer{level - 1, std::move(inner.rows)});
            continue;
        }
        for (const auto* entry : inKeyOrder(inner.rows)) {
            const auto& [key, change] = *entry;
            Rows& outer = layers_.back().rows;
            const auto found = outer.find(key);
            if (found == outer.end()) {
                outer.emplace(key, change);
            } else if (!found->second.add(change) && overflow_.empty()) {
                // Beyond the money range: writing the rows fails, so that
                // the transaction is rolled back.
                overflow_ = key.first;
            }
        }
    }
}

bool PendingBalances::write(tagWUXRECORD* balance, std::string* failed)
{
    std::vector<Layer> layers = std::move(layers_);
    layers_.clear();
    if (!overflow_.empty()) {
        if (failed) *failed = overflow_;
        return false;
    }
    const bool known = figuresKnown_ && !expected_.empty() && dbTableChanges(balance) == tableChanges_ &&
                       dbCompanyWriteLocked(window_);
    if (known) {
        // Every row once, whatever levels noted its changes.
        Rows merged;
        for (std::size_t l = 0; layers.size() > 1 && l < layers.size(); ++l)
            for (const auto* entry : inKeyOrder(layers[l].rows)) {
                const auto& [key, change] = *entry;
                const auto [sum, first] = merged.emplace(key, change);
                if (!first && !sum->second.add(change)) {
                    if (failed) *failed = key.first;
                    return false;
                }
            }
        const Rows& changes = layers.size() == 1 ? layers.front().rows : merged;
        // The rows there were first, then the new ones: a row gone since it
        // was read (the table emptied) is found missing before a new row
        // could take its rowid. It gets the changes alone, as below, and so
        // does every row after it.
        struct Write {
            const Key* key;
            const BalanceChange* change;
            Expected* row;
        };
        std::vector<Write> writes;
        writes.reserve(changes.size());
        for (const auto* entry : inKeyOrder(changes))
            writes.push_back({&entry->first, &entry->second, &expected_.at(entry->first)});
        std::stable_partition(writes.begin(), writes.end(), [](const Write& w) { return w.row->rowid != 0; });
        bool gone = false;
        for (const Write& w : writes) {
            const char* konto = w.key->first.c_str();
            const bool stored = w.row->rowid != 0;
            if (!gone && WriteBalanceRow(balance, konto, w.key->second, w.row->rowid, w.row->figures)) {
                if (!stored) w.row->rowid = qvx::dbGetRowId(balance);
                continue;
            }
            if ((!gone && (!stored || dbError(window_) != DBERR_NOTFOUND)) ||
                !AddToBalanceRow(balance, konto, w.key->second, *w.change)) {
                if (failed) *failed = w.key->first;
                return false;
            }
            gone = true;
        }
        if (!gone) prepareKeeping(balance);
        return true;
    }
    for (const Layer& layer : layers)
        for (const auto* entry : inKeyOrder(layer.rows)) {
            const auto& [key, change] = *entry;
            if (!AddToBalanceRow(balance, key.first.c_str(), key.second, change)) {
                if (failed) *failed = key.first;
                return false;
            }
        }
    return true;
}

void PendingBalances::prepareKeeping(tagWUXRECORD* balance)
{
    // A transaction around the handle's may still roll back.
    if (dbTransLevel(window_) != 1 || expected_.size() > kMaxKeptRows) return;
    toKeepStamps_ = StampsOf({balance});
    if (!toKeepStamps_) return;
    // The rows kept before and not named since are as they were.
    toKeep_ = std::move(kept_);
    kept_.clear();
    if (toKeep_.size() + expected_.size() > kMaxKeptRows) toKeep_.clear();
    for (const auto& [key, row] : expected_) toKeep_.insert_or_assign(key, row);
}

}  // namespace ktfibu
