/*
 * Reads, computes and replaces the instalment rows of one document. The calculations work on plain
 * lists of amount and due date, while reading and storing go through the table's key, which keeps
 * the rows of a document together. A plan is replaced as a whole: the old rows go and the new ones
 * are stored in one transaction.
 */
#include "AuftragLib/instalments.h"

#include <algorithm>

#include "AuftragLib/document_fields.h"
#include "db/db.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftraglib {

std::vector<Instalment> ReadInstalments(tagWUXRECORD* plan, LONG documentId)
{
    using namespace docfields;
    std::vector<Instalment> rows;
    if (!plan) return rows;
    // Only the document id is set in the cleared record, so the search lands on the document's
    // first row; the walk ends at the first row of another document.
    ClearRecord(plan);
    qvx::SetLongField(plan, k::ABFTZDocId, documentId);
    for (BOOL ok = dbFindGreaterEq(plan, k::ABFTZKey); ok && Long(plan, k::ABFTZDocId) == documentId;
         ok = dbGetNext(plan, k::ABFTZKey))
        rows.push_back({qvx::MoneyField(plan, k::ABFTZBetrag), DateField(plan, k::ABFTZDatum)});
    return rows;
}

tagKDATE DueMonthsAfter(const tagKDATE& first, int months)
{
    // Months count from 0 so that the division carries the year: 30 November 2023 plus 3 gives
    // index 13, so year 2024 and month 2, and the day is cut to 29.
    const int index = first.month - 1 + months;
    const int year = first.year + index / 12;
    const int month = index % 12 + 1;
    tagKDATE due{};
    due.year = static_cast<WORD>(year);
    due.month = static_cast<BYTE>(month);
    due.day = static_cast<BYTE>(std::min<int>(first.day, qvx::daysInMonth(month, year)));
    return due;
}

std::vector<Instalment> EqualInstalments(const Currency& total, int count, const tagKDATE& first)
{
    std::vector<Instalment> rows;
    if (count < 1) return rows;
    Currency rate = total / count;
    rate.Round(2, 2);
    // Each date is counted from the first one, not from the row before, so a day shortened in
    // February is back in March.
    for (int i = 0; i < count - 1; ++i) rows.push_back({rate, DueMonthsAfter(first, i)});
    // The last row takes up what the cut lost: 100.00 in 3 gives 33.33, 33.33 and 33.34.
    rows.push_back({total - rate * (count - 1), DueMonthsAfter(first, count - 1)});
    return rows;
}

Currency UnscheduledRest(const Currency& total, const std::vector<Instalment>& rows)
{
    Currency rest = total;
    for (const Instalment& row : rows) rest -= row.amount;
    return rest;
}

bool StoreInstalments(HWND window, LONG documentId, const std::vector<Instalment>& rows)
{
    using namespace docfields;
    qvx::RecordPtr plan(dbCreateOpenRecord(window, nullptr, "*ABFTZ", kOpenReadWrite));
    if (!plan || !dbBeginTrans(window)) return false;
    bool ok = true;
    // Every stored row of the document goes; the key then stands on the next.
    ClearRecord(plan.get());
    qvx::SetLongField(plan.get(), k::ABFTZDocId, documentId);
    while (ok && dbFindGreaterEq(plan.get(), k::ABFTZKey) && Long(plan.get(), k::ABFTZDocId) == documentId)
        ok = dbDeleteCurr(plan.get(), k::ABFTZKey) != 0;
    for (const Instalment& row : rows) {
        if (!ok) break;
        if (row.amount == Currency()) continue;
        ClearRecord(plan.get());
        qvx::SetLongField(plan.get(), k::ABFTZDocId, documentId);
        qvx::SetMoneyField(plan.get(), k::ABFTZBetrag, row.amount);
        SetFieldValue(plan.get(), k::ABFTZDatum, &row.due);
        ok = dbStore(plan.get(), k::ABFTZKey) != 0;
    }
    // A failed commit ends in the same rollback as a failed delete or store, which brings the old
    // rows back.
    if (ok && dbEndTrans(window)) return true;
    dbAbortTrans(window);
    return false;
}

}  // namespace auftraglib
