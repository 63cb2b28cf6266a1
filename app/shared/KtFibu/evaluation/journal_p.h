#pragma once
// The parts of the journal run shared by its files: the postings as read
// for printing, and the marks a final print writes.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "KtFibu/evaluation/journal.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "win/types.h"

namespace ktfibu::journal {

struct Line {
    LONG lfdNr = 0;
    std::string konto, gegenKonto;
    Currency soll, haben;  // in the posting currency
    LONG stSchl = 0;
    DWORD flag = 0;
    LONG belegWaehrung = -1;
    Currency belegSoll, belegHaben, belegSteuer;
};

struct Posting {
    DWORD nummer = 0;
    DWORD journalNr = 0;  // given by the journal run
    PERIODE periode = 0;
    std::string konto, belegNr, text, memo;
    tagKDATE datum{}, belegDatum{}, datevDatum{};
    Currency brutto, belegBrutto;
    LONG belegWaehrung = -1, teilnehmer = 0;
    std::vector<Line> lines;
};

// The postings of a period in posting-number order are read a window of at
// most this many at a time: the memory of a run does not grow with the
// postings of a period.
inline constexpr std::size_t kWindowPostings = 512;

// The postings of one period in the order asked for, each with its lines,
// handed to `each` a window at a time in `window` (its postings are reused
// from window to window); in voucher-date order the period is one window.
// No call for a period without postings. False when the tables cannot be
// read or `each` returned false.
bool EachWindow(HWND mainWindow, PERIODE periode, JournalSort sort, std::vector<Posting>* window,
                const std::function<bool(std::vector<Posting>&)>& each);
// The postings entered between the two posting dates, in posting-date order.
bool ReadPostingDates(HWND mainWindow, const tagKDATE& first, const tagKDATE& last, std::vector<Posting>* out);

// What a final print consumed in one period.
struct PeriodUse {
    LONG period = 0;
    DWORD numbers = 0, pages = 0;
};

// One posting as numbered by the print, for the marks.
struct Numbered {
    DWORD nummer = 0, journalNr = 0;
    PERIODE periode = 0;
};

// Everything a final print writes once the user confirmed it.
struct FinalMarks {
    LONG year = 0;
    LONG firstPeriod = 0, lastPeriod = 0;
    DWORD firstJournalNr = 0;
    std::vector<DWORD> startNumbers, startPages;  // the year's counters when the print began (13 each)
    LONG startPrintedThrough = 0;
    std::vector<PeriodUse> periods;
    std::vector<Numbered> postings;
    // Austrian companies: the printed headers and lines (amounts as
    // printed) for the run table.
    bool austria = false;
    std::vector<Posting> printed;
};

// Writes the marks in one transaction after checking that nothing changed
// since the print began; false (with the reason shown) changes nothing.
bool WriteFinalMarks(HWND mainWindow, const FinalMarks& marks);

}  // namespace ktfibu::journal
