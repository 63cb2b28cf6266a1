#pragma once
// The parts of the journal run shared by its files: the postings as read
// for printing, and the marks a final print writes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KtFibu/evaluation/journal.h"
#include "db/db.h"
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

// A range's headers read in one pass are held while there are at most this
// many (about 64 bytes each besides their texts) and their texts take at
// most kHeldTextBytes; a larger range reads its periods window by window.
inline constexpr std::size_t kHeldHeaders = 200000;
inline constexpr std::size_t kHeldTextBytes = std::size_t{32} << 20;
// Sets the bound on held headers (kHeldHeaders unless changed) and gives
// the one before.
std::size_t SetHeldHeadersLimit(std::size_t limit);

// The postings of a run's periods (first to last of one year), a period at
// a time. For each period the postings in the order asked for, each with
// its lines, are handed to `each` a window at a time in `window` (its
// postings are reused from window to window); in voucher-date order a
// period is one window. No call for a period without postings.
//
// While the reader lives the company file is read in one read transaction.
// In posting-number order, when the range holds at least half of the
// headers' table and no more than the bound, its headers are read in one
// pass of the table in row order, kept in a compact form and sorted by
// period and number, and each window reads only its lines: a seek per
// header through the period's index, where the periods' rows lie apart,
// costs about three times as much. As the lines are read in the same
// transaction, a posting another workstation changes meanwhile never comes
// with lines of another moment. Otherwise (the database server, a larger
// range, inside the window's transaction) each window reads its headers and
// lines in a transaction of its own, and so does the rest of the run once a
// write of this process ended the reader's transaction. The reader must
// not live across a wait for the user.
class RangeReader {
public:
    RangeReader(HWND mainWindow, PERIODE first, PERIODE last, JournalSort sort);
    RangeReader(const RangeReader&) = delete;
    RangeReader& operator=(const RangeReader&) = delete;

    // False when the tables cannot be read or `each` returned false.
    bool eachWindow(PERIODE periode, std::vector<Posting>* window,
                    const std::function<bool(std::vector<Posting>&)>& each);
    // Whether the range's headers were read in one pass and are held.
    bool holdsHeaders() const { return holding_; }

private:
    // A held header: the printed columns, its texts in texts_.
    struct Header {
        DWORD nummer = 0;
        PERIODE periode = 0;
        tagKDATE datum{}, belegDatum{}, datevDatum{};
        LONG belegWaehrung = -1, teilnehmer = 0;
        std::uint32_t text = 0;                // where its texts start
        std::array<std::uint32_t, 4> sizes{};  // konto, belegNr, text, memo
        Currency brutto, belegBrutto;
    };
    void hold();
    void toPosting(const Header& h, Posting& p) const;
    bool eachHeldWindow(PERIODE periode, std::vector<Posting>* window,
                        const std::function<bool(std::vector<Posting>&)>& each);

    HWND main_;
    PERIODE first_, last_;
    JournalSort sort_;
    std::optional<qvx::DbReadScope> snapshot_;  // while the headers are held
    bool holding_ = false, failed_ = false;
    std::vector<std::vector<Header>> periods_;  // by periode - first_
    std::string texts_;
};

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
