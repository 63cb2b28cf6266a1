#pragma once
// The open-item list ("OP-Liste") of customers and suppliers in five kinds:
// the plain list, the list with every movement of each item, the due-date
// analysis in four age buckets, the customers whose open rest reaches their
// credit limit, and the list as it stood at a key date. It prints through
// the form "OP-Liste": per section (customers, then suppliers) a header,
// account lines, item lines, account totals and the section totals in the
// last footer; both sections go into one print job.
//
// The list only reads. It returns 1 when something was printed; 0 when
// nothing passed the selection (after the message "Es sind keine OPs ..."),
// when the print dialog was cancelled (no message) or when the ledger tables
// cannot be opened (no message). Account numbers reach SQL only bound.
#include <array>
#include <string>

#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// Kinds of the list.
enum OpListKind : unsigned {
    kOpListeStandard = 0,
    kOpListeBewegungen = 1,
    kOpListeAnalyse = 2,
    kOpListeKreditlimit = 3,
    kOpListeStichtag = 4,
};
// The restriction that lets items of every collection procedure through.
inline constexpr LONG kOpListeAlleInkasso = 999;

struct OpListSelection {
    unsigned kind = kOpListeStandard;
    LONG restriction = kOpListeAlleInkasso;  // collection procedure items must have
    bool byShortName = false;                // else by account number
    // Person-account ranges; a section runs when one of its bounds is set.
    // An empty upper bound leaves the range open.
    std::string customerFrom, customerTo, supplierFrom, supplierTo;
    LONG customerGroupFrom = 0, customerGroupTo = 0, supplierGroupFrom = 0, supplierGroupTo = 0;
    LONG levelFrom = 0, levelTo = 0;  // dunning levels
    Currency minimum;                 // smallest rest listed; 0: no limit
    // Items invoiced after this date are left out (null date: no limit).
    // The key-date list takes the day after it as its key date instead.
    tagKDATE olderThan{};
    // The analysis: evaluation date, unit of the bucket limits (0 days,
    // 1 months, 2 years), due choice (0 already due, 1 due in future) and
    // the upper limits of buckets 1 to 3.
    tagKDATE evaluationDate{};
    LONG unit = 0;
    LONG dueChoice = 0;
    std::array<LONG, 3> limits{};
    LONG currency = 0;  // second currency of the form
    tagKDATE today{};   // the day the age counts from (null date: the clock)
};

int PrintOpList(HWND mainWindow, const OpListSelection& selection);

// The bucket of an item due on `due` (0 to 3), or -1 when it is not listed:
// due after the evaluation date when already due items are asked for, due
// before it when future ones are, or an unknown unit.
int OpListBucket(const tagKDATE& due, const tagKDATE& evaluationDate, LONG unit, LONG dueChoice,
                 const std::array<LONG, 3>& limits);

}  // namespace ktfibu

// The list of the kind (0 to 4; any other kind prints nothing and gives 0).
// minimum 0 and a null date pointer mean no limit; limits points to three
// bucket limits (the analysis only).
LONG DruckOPListe(HWND mainWindow, unsigned kind, unsigned restriction, unsigned sort, const char* customerFrom,
                  const char* customerTo, const char* supplierFrom, const char* supplierTo, LONG customerGroupFrom,
                  LONG customerGroupTo, LONG supplierGroupFrom, LONG supplierGroupTo, LONG levelFrom, LONG levelTo,
                  tagCY minimum, const tagKDATE* date, tagKDATE evaluationDate, LONG unit, LONG dueChoice,
                  const LONG* limits, LONG currency);
