#pragma once
// The run of the tax journal and the invoice journal (not for other
// modules): the records of a run, the form job, the header of a journal,
// its lines, summary and footer, and the end of the run.
#include <string>

#include "KtFibu/evaluation/tax_journal.h"
#include "wux/record_ptr.h"

namespace ktfibu::taxjournal {

// Blocks of the form "Steuerjournal": headers, first line, further lines,
// total line, summary line, page footer and last footer (running total).
enum Block { kHeaderBlock = 1, kFirstLine = 2, kFurtherLine = 3, kTotalLine = 4, kSummaryLine = 5,
             kFooterBlock = 6, kLastFooterBlock = 7 };

// The selection of one journal: its kind (1, 2, 4 or 5) and its bounds as
// periods (also for a selection by invoice date, for the title), and the
// dates of a selection by date.
struct Selection {
    int kind = kStJUmsatzsteuer;
    PERIODE from = 0, to = 0;
    bool byDate = false;
    tagKDATE firstDate{}, lastDate{};

    bool taxJournal() const { return kind == kStJUmsatzsteuer || kind == kStJVorsteuer; }
    // U for output tax and outgoing invoices, V otherwise.
    char letter() const { return kind == kStJUmsatzsteuer || kind == kRjAusgaenge ? 'U' : 'V'; }
};

class JournalRun {
public:
    JournalRun(HWND mainWindow, int printCurrency);
    ~JournalRun();
    JournalRun(const JournalRun&) = delete;
    JournalRun& operator=(const JournalRun&) = delete;

    // Whether the records of the run could be created.
    bool ready() const { return line_ && running_; }
    HWND window() const { return mainWindow_; }
    bool aborted() const { return aborted_; }

    // Starts a journal: summary, running total and header flag cleared.
    void begin(const Selection& selection);
    // Opens the form if needed and writes the journal's header once; false
    // when the form cannot be opened (the run is aborted).
    bool header();
    // Whether the current journal has written its header.
    bool started() const { return headerWritten_; }

    // The line record, cleared, for the caller to fill.
    tagWUXRECORD* newLine();
    tagWUXRECORD* line() const { return line_.get(); }
    // Adds the amounts to the summary entry of key and rate (a full summary
    // shows its message and adds nothing).
    void addToSummary(LONG key, const Currency& rate, const NetAndTax& amounts);
    // Prints a block of the line record.
    void print(int block);
    // Prints the total line of the amounts (the line record keeps its other
    // fields) and adds them to the running total of the page footers.
    void printTotal(const NetAndTax& total);
    // Keeps the lines between the two calls on one page.
    void beginGroup();
    void endGroup();
    // The short name of a person account, the name of a general account.
    std::string accountName(const std::string& account) const;
    // The summary lines and the footer of a journal that printed lines.
    void finish();
    // The end of the run: output, or the message when nothing was printed.
    // True when a form was output.
    bool end(int callKind);

private:
    std::string title() const;
    void setHeaderFields();

    HWND mainWindow_;
    int printCurrency_;
    qvx::RecordPtr line_, running_;
    HFORM form_ = nullptr;
    bool aborted_ = false, headerWritten_ = false, printedBefore_ = false;
    Selection selection_;
    TaxSummary summary_;
    NetAndTax runningTotal_;
};

// One journal of the run; true when it printed a line.
bool RunTaxJournal(JournalRun& run, const Selection& selection);
bool RunInvoiceJournal(JournalRun& run, const Selection& selection);

}  // namespace ktfibu::taxjournal
