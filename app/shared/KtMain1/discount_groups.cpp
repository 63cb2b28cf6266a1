/*
 * Works out the next free group number of a supplier and converts between a discount rate and its
 * price factor. The number search walks the supplier's rows in key order, keeps the highest number
 * and a list of the taken ones, and then counts up from the highest. The two conversions touch no
 * table and undo each other apart from rounding: 20 gives 0.8, and 0.8 gives 20.
 */
#include "KtMain1/discount_groups.h"

#include <algorithm>
#include <vector>

#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktmain1 {

namespace {

std::string text(const tagWUXRECORD* record, WORD id)
{
    char value[64] = "";
    GetFieldValue(record, id, value);
    return value;
}

// Group numbers are texts; a longer number of digits is the higher one.
bool higher(const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() > b.size() : a > b; }

}  // namespace

std::string NextRabattGrNr(HWND mainWindow, const std::string& supplier)
{
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, nullptr, "*ABFRabat", 3));
    if (!row) return {};
    const FIELDDEF* field = FindField(row.get(), k::RGrNr);
    if (!field) return {};
    std::string highest;
    std::vector<std::string> taken;
    ClearRecord(row.get());
    SetFieldValue(row.get(), k::RGrLieferant, supplier.c_str());
    // The key search starts at the supplier's first group; a row of another supplier, or the end
    // of the table, ends the walk.
    for (BOOL ok = dbFindGreaterEq(row.get(), k::RGrKeyNr); ok && text(row.get(), k::RGrLieferant) == supplier;
         ok = dbGetNext(row.get(), k::RGrKeyNr)) {
        taken.push_back(text(row.get(), k::RGrNr));
        if (higher(taken.back(), highest)) highest = taken.back();
    }
    std::string next = highest;
    do {
        // The length must stay below field->count: with a count of 4, "999" still passes and
        // "1000" gives the empty result.
        if (!IncrementString(next, 1) || next.size() >= field->count) return {};
    } while (std::find(taken.begin(), taken.end(), next) != taken.end());
    return next;
}

tagCY RabattFaktor(const tagCY& rate)
{
    tagCY factor{}, hundred{};
    CurrSet(&hundred, 100, 0);
    factor = hundred;
    CurrSub(&factor, rate);
    CurrDiv(&factor, hundred);
    return factor;
}

tagCY RabattSatz(const tagCY& factor)
{
    tagCY rate{}, hundred{};
    CurrSet(&hundred, 100, 0);
    tagCY part = factor;
    CurrMul(&part, hundred);
    rate = hundred;
    CurrSub(&rate, part);
    return rate;
}

}  // namespace ktmain1
