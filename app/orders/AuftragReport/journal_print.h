#pragma once
// The print engine of the invoice-out journal (RABuch) and the daily
// turnover list (TUBuch): one line per tax rate of a posted document,
// running totals in one currency (the turnover list) or two (the journal:
// the company's reference currency and the currency shown beside it, except
// in Switzerland), and a tax summary of at most ten tax keys that every page
// footer shows above its totals. The journal keeps its summary in the
// reference currency (the euro of a German or Austrian company, whose
// currency list still holds the former national currency at index 0).
//
// A run: Create, openForm, start, then per document and tax rate the line
// steps (ownLine, otherLine, addToSummary, printFirst/printFurther), newPage
// between groups, end, finish. Every step answers false on failure; the
// caller then finishes without printing, so that nothing of the run is
// output. The engine writes nothing to the company database and shows no
// message of its own (the form runtime reports form-library problems).
//
// An eleventh distinct tax key within one summary (a run, or a group of
// the turnover list) fails the step: a summary that cannot show every rate
// would misstate the totals per rate.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "forms/qvxform.h"
#include "utils/currency.h"
#include "utils/currency_conversion.h"
#include "utils/date.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace auftragreport::journal {

inline constexpr int kBuckets = 10;

// One tax bucket of a journal row: net and tax, the rate and the key
// (-1: free; the used buckets come first).
struct Bucket {
    Currency net, tax, rate;
    LONG key = -1;
};

// A row of RABuch or TUBuch as the engine prints it.
struct JournalRow {
    LONG docId = 0;
    LONG type = 0;     // RADocType (the journal only)
    LONG visType = 0;  // the document's kind
    std::string erfNr;
    tagKDATE datum{};
    std::string kundenNr, kurzbez, rgEmpfNr, rgEmpfName;
    std::array<Bucket, kBuckets> buckets;
    LONG currency = 0;  // currency index of the document
    LONG page = 0;      // RASeitenNr (the journal only)
    bool printed = false;
};

enum class Kind { Turnover = 0, Invoices = 1 };

// Reads the current row of an open *RABuch or *TUBuch record.
JournalRow ReadJournalRow(const tagWUXRECORD* record, Kind kind);
// The buckets ordered by ascending key, free ones last (an exchange sort:
// each bucket against every later one).
void SortBuckets(std::array<Bucket, kBuckets>& buckets);
// Credit notes and cancellation invoices count negative.
bool CountsNegative(LONG visType);

class JournalPrint {
public:
    // The print context of one run: its records and the document table
    // (read-write for the open-item lookup's record); null when one of them
    // cannot be made. currency: the chosen currency of the turnover list,
    // -1 for the journal (its amounts are shown as posted).
    static std::unique_ptr<JournalPrint> Create(HWND mainWindow, bool final, int currency);
    ~JournalPrint();
    JournalPrint(const JournalPrint&) = delete;
    JournalPrint& operator=(const JournalPrint&) = delete;

    // Opens the form of the kind ("RA-Buch" or "Tagesumsatzliste"); the
    // info variant when asked. 1 open, 0 the job cannot be made, 2 the form
    // cannot be opened (or its printer selection was cancelled).
    int openForm(bool info, Kind kind);
    // Sets the currency fields, the title (system field 8), the first page
    // and prints the header.
    bool start(const std::string& title, int firstPage);

    // The line of a tax bucket in the row's own currency; for the journal
    // (outside Switzerland) the same amounts in the other currency.
    void ownLine(const JournalRow& row, const Bucket& bucket);
    void otherLine(const JournalRow& row, const Bucket& bucket);
    // Adds the bucket to the tax summary; false when it holds ten other keys.
    bool addToSummary(const JournalRow& row, const Bucket& bucket);
    // Prints the line prepared last: as a document's first line (numbered)
    // or as a further tax rate (without the document's fields).
    bool printFirst(bool otherCurrency);
    bool printFurther(bool otherCurrency);

    // Ends the page and starts page n with a new title; totals and summary
    // start anew.
    bool newPage(const std::string& title, int n);
    int page() const { return page_; }
    // Prints the closing footer.
    bool end();
    // Closes the form; with print set outputs it. Nonzero when output was
    // produced.
    int finish(bool print);

    // Whether the run prints lines in the other currency (the journal
    // outside Switzerland).
    bool withOtherCurrency() const { return kind_ == Kind::Invoices && !swiss_; }
    // The line record: the values of the line prepared last.
    tagWUXRECORD* line() const { return line_.get(); }

private:
    JournalPrint(HWND mainWindow, bool final, int currency);
    struct Blocks {
        int header, first, firstOther, further, furtherOther, sumFirst, sumFurther, footer, lastFooter;
    };
    const Blocks& blocks() const;
    static int onEvent(unsigned long event, tagFORMEVENTPARAMS* params, void* user);
    void identify(const JournalRow& row);
    // Adds a line to the sums of one currency (at 0 or 3).
    void addToTotals(std::size_t at, const Currency& net, const Currency& tax);
    // Writes the sums changed since the last refresh to the totals record.
    void refreshTotals();
    void setLine(const Currency& net, const Currency& tax, const Bucket& bucket);
    void printSummary();
    std::string paidText() const;
    void clearTotals();
    Currency converted(Currency amount, int from, int to) const;
    std::string currencyCode(int index) const;

    HWND main_;
    bool final_;
    int currency_;
    Kind kind_ = Kind::Invoices;
    bool swiss_ = false;
    // The company's reference currency and the one shown beside it.
    int home_ = 0, second_ = 1;
    // Their conversions either way and their codes, taken when the run is
    // made: most lines of a run convert between these two.
    qvx::CurrencyConversion toSecond_, toHome_;
    std::string homeCode_, secondCode_;
    qvx::RecordPtr line_, totals_, taxLine_, info_, documents_;
    HFORM form_ = nullptr;
    const JournalRow* row_ = nullptr;
    LONG lineNumber_ = 0;
    int page_ = 0;
    // Net, gross, tax in currency 0, then in currency 1.
    std::array<Currency, 6> sums_{};
    unsigned changedSums_ = 3;  // bit 0: the first three sums changed, bit 1: the other three
    struct SummaryBucket {
        Currency net, tax, gross, rate;
        LONG key = -1;
    };
    std::array<SummaryBucket, kBuckets> summary_{};
    int summaryCount_ = 0;
};

// Prints the lines of one row (its buckets sorted): bucket 0 as the
// document's first line, the further used buckets as further lines, each
// followed by its line in the other currency where the run shows one, and
// each added to the tax summary. prepared(other) is called when a line is
// prepared, before it is printed. False when a step failed.
bool PrintRowLines(JournalPrint& print, const JournalRow& row, const std::function<void(bool other)>& prepared = {});

}  // namespace auftragreport::journal
