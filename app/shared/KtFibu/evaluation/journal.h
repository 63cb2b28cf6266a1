#pragma once
// The posting journal and the posting logs, printed through the form
// "Buchungsjournal" / "Buchungsprotokoll" / "Sitzungsprotokoll": each posting
// header with its lines, the running debit and credit totals in the page
// footers and at the end.
//
// The journal numbers the postings of a period range of one fiscal year
// consecutively (continuing after the numbers and pages the year's earlier
// final prints consumed) and prints one page run per period, empty periods
// included. As an information print it changes nothing. The final print
// marks what it printed: each posting's journal number and journalled mark,
// the year's journal counters per period and the printed-through period,
// and for Austrian companies the run table EABPBuchJournal.
//
// Transaction policy of the final print: the postings are read and printed
// without any write transaction; the user is asked whether the output
// succeeded while nothing is locked; only a Yes writes all marks in one
// short transaction. That transaction first checks that the range still
// holds exactly the postings printed and that the year's journal counters
// are those the print started from; otherwise (another workstation posted,
// deleted or printed meanwhile) it changes nothing and says so. A No, a
// cancelled print dialog or any failure leaves every table unchanged.
//
// Results: true (nonzero) when the run succeeded. Refusals show an
// information box on the main window.
#include <vector>

#include "utils/date.h"
#include "win/types.h"

namespace ktfibu {

// Order of the postings within a period.
enum class JournalSort { ByNumber, ByVoucherDate };

struct JournalRequest {
    LONG year = 0;
    LONG firstPeriod = 1, lastPeriod = 1;  // period numbers 1..13
    bool withMemo = false;
    int printCurrency = -1;  // currency index; -1: the year's currency
    bool final = false;
    JournalSort sort = JournalSort::ByNumber;
    // Final print only: mark without printing (no form, no question).
    bool withoutPrinting = false;
};

// The posting log: by period range of one year, or by posting date (the
// "Sitzungsprotokoll", whatever the postings' periods), optionally of one
// participant.
struct PostingLogRequest {
    bool byPostingDate = false;
    LONG year = 0;
    LONG firstPeriod = 1, lastPeriod = 1;
    tagKDATE firstDate{}, lastDate{};
    bool withMemo = false;
    int printCurrency = -1;
    LONG participant = -1;  // -1: all
};

bool PrintPostingJournal(HWND mainWindow, const JournalRequest& request);
bool PrintPostingLog(HWND mainWindow, const PostingLogRequest& request);

}  // namespace ktfibu

// The journal dialog of the report menu ("BuchJou"): an information print;
// 1 when it ended with a printed journal, else 0. A period from above the
// period to is refused with a message and the dialog stays open, as it
// does after a failed print.
LONG Buchungsjournal(HWND mainWindow);
// The posting-log dialog ("BuchProto"): 1 when it ended with a printed
// log, else 0. A reversed range does nothing (the dialog stays open).
LONG Buchungsprotokoll(HWND mainWindow);

// The year-end closing wizard's journal: final unless info is nonzero;
// 1 on success, else 0. Periods are numbers 1..13.
LONG BuchungsJournalFromAblWiz(HWND mainWindow, LONG year, LONG firstPeriod, LONG lastPeriod, BOOL withMemo,
                               LONG printCurrency, BOOL info, BOOL byVoucherDate, BOOL withoutPrinting);
