#pragma once
// What a posting handle learned from tables of a company file, kept after
// its commit for the next handle of the process: valid only while every
// table's stamp (dbTableStamp) is the one the handle left, that is while
// no row of those tables changed since, on the connection or another one,
// and the next handle works on the same connection. One set per kind of
// thing kept: the last handle's.
#include <initializer_list>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "db/db.h"

struct tagWUXRECORD;

namespace ktfibu {

using TableStamps = std::vector<DbTableStamp>;

// The stamps of the records' tables, in order; none when a table has none
// (a server, or outside a write transaction).
inline std::optional<TableStamps> StampsOf(std::initializer_list<tagWUXRECORD*> records)
{
    TableStamps stamps;
    stamps.reserve(records.size());
    for (tagWUXRECORD* record : records) {
        std::optional<DbTableStamp> stamp = dbTableStamp(record);
        if (!stamp) return std::nullopt;
        stamps.push_back(std::move(*stamp));
    }
    return stamps;
}

template <typename T>
class KeptAcrossHandles {
public:
    // Keeps value under the stamps its tables had when the handle left them
    // (inside its transaction, which has committed since), in place of what
    // was kept.
    void keep(T value, TableStamps stamps)
    {
        const std::lock_guard lock(mutex_);
        value_ = std::move(value);
        stamps_ = std::move(stamps);
    }

    // What is kept, when the records' tables (in the order of keep's stamps)
    // still have the stamps it was kept under; else an empty T. The set is
    // taken out either way: the handle keeps its own when it commits.
    T take(std::initializer_list<tagWUXRECORD*> records)
    {
        const std::lock_guard lock(mutex_);
        T value = std::exchange(value_, T{});
        const std::optional<TableStamps> stamps = std::exchange(stamps_, std::nullopt);
        if (!stamps || stamps != StampsOf(records)) return T{};
        return value;
    }

private:
    std::mutex mutex_;
    std::optional<TableStamps> stamps_;
    T value_{};
};

}  // namespace ktfibu
