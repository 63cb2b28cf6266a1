// Balance changes of a posting handle, written once per row at its end.
#include "KtFibu/postings/pending_balances.h"

namespace ktfibu {

namespace {

// Adds every slot of from to into; false and into unchanged on overflow.
bool addChange(BalanceChange& into, const BalanceChange& from)
{
    BalanceChange sum = into;
    for (int slot = 0; slot < kBalancePeriods; ++slot) {
        if (!CurrAdd(&sum.vortrag[slot], from.vortrag[slot]) || !CurrAdd(&sum.soll[slot], from.soll[slot]) ||
            !CurrAdd(&sum.haben[slot], from.haben[slot]) || !CurrAdd(&sum.saldo[slot], from.saldo[slot]))
            return false;
    }
    into = sum;
    return true;
}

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
    overflow_.clear();
}

bool PendingBalances::add(tagWUXRECORD* balance, const char* konto, PERIODE periode, tagCY soll, tagCY haben,
                          bool carryForward)
{
    const int slot = BalanceSlot(periode);
    if (!konto || !*konto || slot < 0) return false;
    const std::pair<std::string, LONG> key{konto, static_cast<LONG>(PeriodeGetJahr(periode))};
    auto expected = expected_.find(key);
    if (expected == expected_.end()) {
        expected = expected_.emplace(key, BalanceChange{}).first;
        ReadBalanceRow(balance, konto, key.second, &expected->second);
    }
    const int level = dbTransLevel(window_);
    if (layers_.empty() || layers_.back().level < level) layers_.push_back(Layer{level, {}});
    Rows& rows = layers_.back().rows;
    const auto found = rows.find(key);
    BalanceChange change = found == rows.end() ? BalanceChange{} : found->second;
    // Each add changes nothing when it fails.
    if (!change.add(slot, soll, haben, carryForward) || !expected->second.add(slot, soll, haben, carryForward))
        return false;
    if (found == rows.end()) {
        rows.emplace(key, change);
    } else {
        found->second = change;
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
        addChange(*sum, found->second);
    }
    return sum;
}

void PendingBalances::levelEnded(int level, bool kept)
{
    while (!layers_.empty() && layers_.back().level >= level) {
        Layer inner = std::move(layers_.back());
        layers_.pop_back();
        if (!kept) {
            for (const auto& [key, change] : inner.rows) takeBackChange(expected_[key], change);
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
            } else if (!addChange(found->second, change) && overflow_.empty()) {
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
    for (const Layer& layer : layers)
        for (const auto& [key, change] : layer.rows)
            if (!AddToBalanceRow(balance, key.first.c_str(), key.second, change)) {
                if (failed) *failed = key.first;
                return false;
            }
    return true;
}

}  // namespace ktfibu
