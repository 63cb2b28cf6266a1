#pragma once
// The parts of the journal run shared by its files: the postings as read
// for printing, and the marks a final print writes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// A range's postings read in one pass are held while there are at most
// this many headers (72 bytes each besides their texts), the lines' table
// holds at most kHeldLinesPerPosting times as many lines (72 bytes each)
// and their texts take at most kHeldTextBytes; a larger range reads its
// periods window by window. A posting of three lines takes about 380
// bytes, the bound about 80 MB.
inline constexpr std::size_t kHeldPostings = 200000;
inline constexpr std::size_t kHeldLinesPerPosting = 4;
inline constexpr std::size_t kHeldTextBytes = std::size_t{32} << 20;
// Sets the bound on held headers (kHeldPostings unless changed) and gives
// the one before.
std::size_t SetHeldPostingsLimit(std::size_t limit);

// The postings of a run's periods (first to last of one year), a period at
// a time. For each period the postings in the order asked for, each with
// its lines, are handed to `each` a window at a time in `window` (its
// postings are reused from window to window); in voucher-date order a
// period is one window. No call for a period without postings.
//
// In posting-number order, when the range holds at least half of the
// headers' table and keeps within the bounds, the reader reads the range's
// headers and then their lines each in one pass of its table in row order,
// both in one read transaction of the company file, and holds them in a
// compact form sorted by period and number: on a company that posts the
// periods in turn a period's rows lie apart, and a seek per header and per
// posting's lines through the indexes costs about three times a row of the
// pass. The print then shows the postings as they were when it began,
// whatever another workstation or this process changes meanwhile.
// Otherwise (the database server, whose reads share no transaction, a
// larger range or a smaller share of the table) each window reads its
// headers and lines in a read transaction of its own.
class RangeReader {
public:
    RangeReader(HWND mainWindow, PERIODE first, PERIODE last, JournalSort sort);
    RangeReader(const RangeReader&) = delete;
    RangeReader& operator=(const RangeReader&) = delete;

    // False when the tables cannot be read or `each` returned false.
    bool eachWindow(PERIODE periode, std::vector<Posting>* window,
                    const std::function<bool(std::vector<Posting>&)>& each);
    // Whether the range's postings were read in one pass and are held.
    bool holdsPostings() const { return holding_; }

private:
    // A held header: the printed columns, its texts and lines in its
    // period's.
    struct Header {
        DWORD nummer = 0;
        PERIODE periode = 0;
        tagKDATE datum{}, belegDatum{}, datevDatum{};
        LONG belegWaehrung = -1, teilnehmer = 0;
        std::uint32_t text = 0;                // where its texts start
        std::array<std::uint32_t, 4> sizes{};  // konto, belegNr, text, memo
        std::uint32_t firstLine = 0, lineCount = 0;
        std::int64_t brutto = 0, belegBrutto = 0;  // in ten-thousandths
    };
    // A held line, its two account texts in its period's.
    struct HeldLine {
        std::uint32_t owner = 0;  // its header's place in the period
        LONG lfdNr = 0, stSchl = 0;
        DWORD flag = 0;
        LONG belegWaehrung = -1;
        std::uint32_t text = 0;
        std::array<std::uint16_t, 2> sizes{};  // konto, gegenKonto
        std::int64_t soll = 0, haben = 0, belegSoll = 0, belegHaben = 0, belegSteuer = 0;
    };
    // A period's headers sorted by number, their lines and texts, each kept
    // in the order the print reads them.
    struct Period {
        std::vector<Header> headers;
        std::vector<HeldLine> lines;
        std::string texts;
    };
    // Where a header is held, by posting number.
    struct NumberAt {
        DWORD nummer;
        std::uint32_t period, at;
    };
    enum class Held { Yes, No, Failed };
    Held hold();
    Held holdHeaders(const std::vector<std::int64_t>& counts, std::vector<NumberAt>* byNumber);
    Held holdLines(const std::vector<NumberAt>& byNumber, double perHeader);
    static void holdHeader(const qvx::DbRow& r, Period& period);
    static bool holdLine(const qvx::DbRow& r, Period& period, std::uint32_t owner);
    static void toPosting(const Period& period, const Header& h, Posting& p);

    HWND main_;
    PERIODE first_, last_;
    JournalSort sort_;
    bool holding_ = false, failed_ = false;
    std::vector<Period> periods_;  // by periode - first_
    std::size_t textBytes_ = 0;    // held in all periods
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
