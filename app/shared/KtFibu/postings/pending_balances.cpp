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

}  // namespace

void PendingBalances::start(HWND window)
{
    stop();
    if (dbAddTransWatcher(window, this)) window_ = window;
}

void PendingBalances::stop()
{
    if (window_) dbRemoveTransWatcher(window_, this);
    window_ = nullptr;
    layers_.clear();
    expected_.clear();
    figuresKnown_ = true;
    tableChanges_ = 0;
    readsInLevel_.clear();
    overflow_.clear();
}

PendingBalances::Expected& PendingBalances::firstRead(tagWUXRECORD* balance, const Key& key)
{
    const std::uint64_t changes = dbTableChanges(balance);
    if (expected_.empty()) tableChanges_ = changes;
    if (changes != tableChanges_ || !dbCompanyWriteLocked(window_)) figuresKnown_ = false;
    const auto level = static_cast<std::size_t>(std::max(dbTransLevel(window_), 0));
    if (readsInLevel_.size() <= level) readsInLevel_.resize(level + 1);
    ++readsInLevel_[level];
    Expected& row = expected_.emplace(key, Expected{}).first->second;
    row.rowid = ReadBalanceRow(balance, key.first.c_str(), key.second, &row.figures);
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
        for (auto& [key, change] : inner.rows) {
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
        Rows changes;
        for (const Layer& layer : layers)
            for (const auto& [key, change] : layer.rows) {
                const auto [sum, first] = changes.emplace(key, change);
                if (!first && !sum->second.add(change)) {
                    if (failed) *failed = key.first;
                    return false;
                }
            }
        for (const auto& [key, change] : changes) {
            const Expected& row = expected_.at(key);
            if (WriteBalanceRow(balance, key.first.c_str(), key.second, row.rowid, row.figures)) continue;
            // A row gone since it was read (the table emptied) gets the
            // changes alone, as below.
            if (row.rowid == 0 || dbError(window_) != DBERR_NOTFOUND ||
                !AddToBalanceRow(balance, key.first.c_str(), key.second, change)) {
                if (failed) *failed = key.first;
                return false;
            }
        }
        return true;
    }
    for (const Layer& layer : layers)
        for (const auto& [key, change] : layer.rows)
            if (!AddToBalanceRow(balance, key.first.c_str(), key.second, change)) {
                if (failed) *failed = key.first;
                return false;
            }
    return true;
}

}  // namespace ktfibu
