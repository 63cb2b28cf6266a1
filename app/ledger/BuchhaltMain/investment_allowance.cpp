// The investment allowance: retention, the shares taken back by disposals,
// the overview's entries and the allocation of rates to additions.
#include "BuchhaltMain/investment_allowance.h"

#include <algorithm>

#include "BuchhaltMain/module_instance.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "db/db.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::BuchhaltMain;

namespace buchhaltmain {

namespace {

// Works out how much investment allowance a disposal affects and assigns allowances to a year's
// additions. For disposals, UndoIFB writes the amount into the disposal row and PutAbgangInPtrList
// lists it per addition; both use partialShare for a partial disposal and boundAdditions for a
// sale or loss. For assignment, FindAdditions collects the entries, AssignAllowance recalculates
// the marked ones in memory, and StoreAllowances writes the changed ones with the year's protocol
// row. The entries carry database positions, so they must be stored through a history record on
// the same table they were read from.
LONG fiscalYear(const tagWUXRECORD* row)
{
    return static_cast<LONG>(PeriodeGetJahr(static_cast<PERIODE>(qvx::LongField(row, k::sHistPer))));
}

tagKDATE dateOf(const tagWUXRECORD* row) { return qvx::FieldValue<tagKDATE>(row, k::sHistDatum); }

bool sameDay(const tagKDATE& a, const tagKDATE& b) { return DateCmp(&a, &b) == 0; }

// The addition a partial disposal names in sHistDatumZu.
tagKDATE namedAddition(const tagWUXRECORD* partial)
{
    tagKDATE date{};
    StrToDate(qvx::TextField(partial, k::sHistDatumZu).c_str(), &date);
    return date;
}

// Gives the searches a record of their own, so that they do not overwrite the disposal row the
// caller is working on. The pointer is empty when the table cannot be opened.
qvx::RecordPtr openHistory(HWND mainWindow)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlHist", ktutils::kOpenRead));
}

// Calls visit for every row of the kind and asset (index kind, asset).
template <typename Visit>
void forEachOfKind(tagWUXRECORD* history, LONG kind, LONG asset, Visit visit)
{
    ClearRecord(history);
    qvx::SetLongField(history, k::sHistVorgang, kind);
    qvx::SetLongField(history, k::wAnlID, asset);
    for (BOOL row = dbFindGreaterEq(history, k::HistVorId);
         row && qvx::LongField(history, k::sHistVorgang) == kind && qvx::LongField(history, k::wAnlID) == asset;
         row = dbGetNext(history, k::HistVorId))
        visit(history);
}

// A bound addition of the asset and what is still bound of it at the
// disposal: its allowance less the shares of its partial disposals.
struct BoundAddition {
    tagKDATE date;
    std::string name;
    Currency left;
};

// Runs in two passes over one history record: the additions are copied out first, because reading
// the partial disposals overwrites the record. An addition of 1000 with an allowance of 90 and a
// partial disposal of 300 has 90 - 27 = 63 left.
std::vector<BoundAddition> boundAdditions(tagWUXRECORD* history, const tagWUXRECORD* disposal)
{
    const LONG asset = qvx::LongField(disposal, k::wAnlID);
    struct Addition {
        tagKDATE date;
        std::string name;
        Currency value, allowance;
        LONG year, years;
    };
    std::vector<Addition> additions;
    forEachOfKind(history, kIfbZugang, asset, [&](const tagWUXRECORD* a) {
        if (qvx::MoneyField(a, k::sHistIFBBetrag) == Currency() || !AllowanceBinds(a, disposal)) return;
        additions.push_back({dateOf(a), qvx::TextField(a, k::sHistKurzBez), qvx::MoneyField(a, k::sHistWert),
                             qvx::MoneyField(a, k::sHistIFBBetrag), fiscalYear(a),
                             qvx::LongField(a, k::sHistIFBFrist)});
    });
    std::vector<BoundAddition> bound;
    // Keeps bound in the same order as additions, since the next pass uses one index for both.
    for (const Addition& a : additions) bound.push_back({a.date, a.name, a.allowance});
    forEachOfKind(history, kIfbTeilabgang, asset, [&](const tagWUXRECORD* p) {
        const tagKDATE named = namedAddition(p);
        for (std::size_t i = 0; i < additions.size(); ++i) {
            const Addition& a = additions[i];
            // The same retention test as AllowanceBinds, made on the copied years because the
            // record now holds the partial disposal. A partial disposal after the retention period
            // takes nothing off.
            if (!sameDay(a.date, named) || a.year + a.years < fiscalYear(p)) continue;
            // AllowanceShare returns a negative amount, so adding it reduces what is left.
            bound[i].left += AllowanceShare(a.allowance, qvx::MoneyField(p, k::sHistWert), a.value);
            // A partial disposal counts against one addition only, the first that matches.
            break;
        }
    });
    return bound;
}

// The share of the partial disposal's addition; empty when the addition is
// missing, carries no allowance or no longer binds.
std::optional<Currency> partialShare(tagWUXRECORD* history, const tagWUXRECORD* partial, const tagKDATE& added,
                                     std::string* name = nullptr)
{
    ClearRecord(history);
    qvx::SetLongField(history, k::wAnlID, qvx::LongField(partial, k::wAnlID));
    SetFieldValue(history, k::sHistDatum, &added);
    qvx::SetLongField(history, k::sHistVorgang, kIfbZugang);
    if (!dbFind(history, k::HistIdDatumVor)) return std::nullopt;
    const Currency allowance = qvx::MoneyField(history, k::sHistIFBBetrag);
    if (allowance == Currency() || !AllowanceBinds(history, partial)) return std::nullopt;
    if (name) *name = qvx::TextField(history, k::sHistKurzBez);
    return AllowanceShare(allowance, qvx::MoneyField(partial, k::sHistWert), qvx::MoneyField(history, k::sHistWert));
}

// Keeps the list ordered by date of addition, provided it was ordered before. The new entry goes
// in front of the first later one, so entries of the same day stay in the order they were added.
void insertByAddition(DisposalList& list, DisposalEntry entry)
{
    auto at = std::find_if(list.begin(), list.end(),
                           [&entry](const DisposalEntry& e) { return DateCmp(&e.added, &entry.added) > 0; });
    list.insert(at, std::move(entry));
}

}  // namespace

// The last year of retention still counts: an addition of 2000 with 4 years binds for disposals up
// to 2004 and no longer in 2005. Whole fiscal years are compared, not days.
bool AllowanceBinds(const tagWUXRECORD* addition, const tagWUXRECORD* disposal)
{
    return fiscalYear(addition) + qvx::LongField(addition, k::sHistIFBFrist) >= fiscalYear(disposal);
}

// For an allowance of 90, a part of 300 and a value of 1000 the result is -(90 * 300 / 1000) =
// -27. Multiplying first avoids rounding the ratio of part to value on its own. A zero value gives
// zero instead of a division by zero.
Currency AllowanceShare(const Currency& allowance, const Currency& part, const Currency& value)
{
    if (value == Currency()) return Currency();
    Currency share = allowance;
    share *= part;
    share /= value;
    return -share;
}

// An empty result can mean that there are no additions, that the periods could not be converted or
// that the asset table did not open.
std::vector<AllowanceEntry> FindAdditions(HWND mainWindow, tagWUXRECORD* history, LONG year)
{
    std::vector<AllowanceEntry> entries;
    tagKDATE first{}, last{};
    if (!PeriodeToDate(mainWindow, MakePeriode(1, static_cast<unsigned>(year)), &first) ||
        !PeriodeToDate(mainWindow, MakePeriode(12, static_cast<unsigned>(year)), &last))
        return entries;
    // Raises the upper limit to the end of the month, whichever day PeriodeToDate returned, so
    // that late additions in period 12 are included.
    last.day = 31;
    qvx::RecordPtr assets(dbCreateOpenRecord(mainWindow, nullptr, "*sAnlagen", ktutils::kOpenRead));
    if (!assets) return entries;
    ClearRecord(history);
    qvx::SetLongField(history, k::sHistVorgang, kIfbZugang);
    SetFieldValue(history, k::sHistDatum, &first);
    for (BOOL row = dbFindGreaterEq(history, k::HistVorDatumId);
         row && qvx::LongField(history, k::sHistVorgang) == kIfbZugang; row = dbGetNext(history, k::HistVorDatumId)) {
        const tagKDATE date = dateOf(history);
        // The index runs by date within the kind, so the first row after the limit ends the
        // search.
        if (DateCmp(&date, &last) > 0) break;
        AllowanceEntry e;
        // StoreAllowances uses this position to return to the row.
        e.position = dbGetPos(history);
        e.asset = qvx::LongField(history, k::wAnlID);
        qvx::SetLongField(assets.get(), k::AnlNummer, e.asset);
        // If the asset is not found, the name stays empty and the entry is still listed.
        if (dbFind(assets.get(), k::AnlNummer)) e.name = qvx::TextField(assets.get(), k::AnlKurzBez);
        e.date = date;
        e.value = qvx::MoneyField(history, k::sHistWert);
        e.rate = qvx::MoneyField(history, k::sHistIFBSatz);
        e.years = qvx::LongField(history, k::sHistIFBFrist);
        e.amount = qvx::MoneyField(history, k::sHistIFBBetrag);
        entries.push_back(std::move(e));
    }
    return entries;
}

// Takes the old total and exchanges only the marked entries' amounts in it. With a total of 500,
// an entry of value 1000 and old amount 50, and a rate of 9, the result is 500 - 50 + 90 = 540.
// Nothing is stored yet; the changed flag tells StoreAllowances which rows to write.
Currency AssignAllowance(std::vector<AllowanceEntry>& entries, const Currency& rate, LONG years, Currency total)
{
    for (AllowanceEntry& e : entries) {
        if (!e.marked) continue;
        total -= e.amount;
        e.rate = rate;
        e.years = years;
        e.amount = e.value;
        e.amount *= rate;
        e.amount /= Currency(100);
        total += e.amount;
        e.changed = true;
    }
    return total;
}

// The additions and the protocol row are stored together or not at all. The protocol row is
// written even when no entry has changed, so a new total or account alone can be saved.
bool StoreAllowances(HWND mainWindow, tagWUXRECORD* history, const std::vector<AllowanceEntry>& entries, LONG year,
                     const Currency& total, const std::string& account)
{
    qvx::RecordPtr protocol(dbCreateOpenRecord(mainWindow, Instance(), "*IFBProt", ktutils::kOpenReadWrite));
    if (!protocol || !dbBeginTrans(mainWindow)) return false;
    bool ok = true;
    for (const AllowanceEntry& e : entries) {
        if (!e.changed) continue;
        // The record is moved to the entry's row before its fields are set, and the update then
        // goes to that same position.
        ok = dbSetPos(history, e.position) != 0;
        if (!ok) break;
        SetFieldValue(history, k::sHistKurzBez, e.name.c_str());
        qvx::SetMoneyField(history, k::sHistIFBSatz, e.rate);
        qvx::SetLongField(history, k::sHistIFBFrist, e.years);
        qvx::SetMoneyField(history, k::sHistIFBBetrag, e.amount);
        ok = dbUpdatePos(history, k::HistIdDatumVor, e.position) != 0;
        if (!ok) break;
    }
    if (ok) {
        qvx::SetLongField(protocol.get(), m::IFBBuchJahr, year);
        // The search comes before total and account are set because a hit loads the stored row
        // into the record. Its result also decides between updating the year's row and adding a
        // new one.
        const bool exists = dbFind(protocol.get(), m::IFBBuchJahr) != 0;
        qvx::SetMoneyField(protocol.get(), m::IFBDotierung, total);
        SetFieldValue(protocol.get(), m::IFBKonto, account.c_str());
        ok = (exists ? dbUpdate(protocol.get(), m::IFBBuchJahr) : dbStore(protocol.get(), m::IFBBuchJahr)) != 0;
    }
    if (!ok) {
        dbAbortTrans(mainWindow);
        return false;
    }
    return dbEndTrans(mainWindow) != 0;
}

// The result is empty both when the table cannot be opened and when the year has no protocol row.
std::optional<std::pair<Currency, std::string>> ReadAllowanceProtocol(HWND mainWindow, LONG year)
{
    qvx::RecordPtr protocol(dbCreateOpenRecord(mainWindow, Instance(), "*IFBProt", ktutils::kOpenRead));
    if (!protocol) return std::nullopt;
    qvx::SetLongField(protocol.get(), m::IFBBuchJahr, year);
    if (!dbFind(protocol.get(), m::IFBBuchJahr)) return std::nullopt;
    return std::make_pair(qvx::MoneyField(protocol.get(), m::IFBDotierung),
                          qvx::TextField(protocol.get(), m::IFBKonto));
}

}  // namespace buchhaltmain

using namespace buchhaltmain;

// Needs the asset, the fiscal period, the value and the named addition in the row. Without a share
// the field is set to null rather than zero; that still counts as success, and 0 is returned only
// when the history cannot be opened.
int UndoIFBTeilab(HWND mainWindow, tagWUXRECORD* partial)
{
    qvx::RecordPtr history = openHistory(mainWindow);
    if (!history) return 0;
    if (const auto share = partialShare(history.get(), partial, namedAddition(partial)))
        qvx::SetMoneyField(partial, k::sHistIFBBetrag, *share);
    else
        FieldValueSetNull(partial, k::sHistIFBBetrag);
    return 1;
}

// Changes only the row in memory; storing it is left to the caller. Kinds other than the three
// disposals return 1 with the row untouched.
int UndoIFB(HWND mainWindow, LONG kind, tagWUXRECORD* row, LONG asset)
{
    if (kind == kIfbTeilabgang) {
        qvx::SetLongField(row, k::wAnlID, asset);
        return UndoIFBTeilab(mainWindow, row);
    }
    if (kind != kIfbVerkauf && kind != kIfbVerlust) return 1;
    qvx::RecordPtr history = openHistory(mainWindow);
    if (!history) return 0;
    // Must be set before the search, since boundAdditions reads the asset number from the row.
    qvx::SetLongField(row, k::wAnlID, asset);
    Currency bound;
    for (const BoundAddition& a : boundAdditions(history.get(), row)) bound += a.left;
    qvx::SetMoneyField(row, k::sHistIFBBetrag, bound);
    return 1;
}

// The date in added matters only for a partial disposal, where it is used instead of the date
// named in the row. A sale or loss adds one entry for each bound addition, so a single disposal
// can produce several.
int PutAbgangInPtrList(HWND mainWindow, const tagWUXRECORD* disposal, tagKDATE added, DisposalList* list, LONG kind)
{
    if (kind != kIfbTeilabgang && kind != kIfbVerkauf && kind != kIfbVerlust) return 1;
    qvx::RecordPtr history = openHistory(mainWindow);
    if (!history) return 0;
    DisposalEntry base;
    base.asset = qvx::LongField(disposal, k::wAnlID);
    base.disposed = dateOf(disposal);
    if (kind == kIfbTeilabgang) {
        std::string name;
        // A partial disposal without a share adds no entry and still returns 1.
        if (const auto share = partialShare(history.get(), disposal, added, &name)) {
            base.added = added;
            base.name = name;
            base.amount = *share;
            insertByAddition(*list, base);
        }
        return 1;
    }
    for (const BoundAddition& a : boundAdditions(history.get(), disposal)) {
        DisposalEntry e = base;
        e.added = a.date;
        e.name = a.name;
        e.amount = a.left;
        insertByAddition(*list, e);
    }
    return 1;
}
