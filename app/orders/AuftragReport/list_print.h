#pragma once
// One print job of a list: the form of a form library opened at the first
// thing to print (with the currency system fields of the job), its records
// bound to bands, its header, blocks, form feeds and footer printed, and the
// job closed and output in finish() when something was printed and nothing
// failed. A failed step marks the job failed and finish() outputs nothing,
// so that a list is printed whole or not at all. Every list of the order
// reports and of the purchasing reports prints through it.
//
// The amounts of a list come in the statistics currency of order processing
// (or in the currency given to convertFrom()); the form runtime converts them
// into the currency chosen for the job.
#include <optional>
#include <string>

#include "win/types.h"

struct tagWUXRECORD;
struct tagFORMSTRUCT;
using HFORM = tagFORMSTRUCT*;

namespace auftragreport {

// How a print or chart run ended.
enum class Result {
    kFailed = 0,     // a table, record, the form runtime or the chart data failed
    kDone = 1,       // the list was printed or the chart shown
    kNoForm = 2,     // the form could not be opened (the form runtime said so)
    kNoData = 3,     // nothing in the selection
    kCancelled = 4,  // the user stopped the run; nothing was output
};

// The form library of the order-processing reports.
inline constexpr char kFormLibrary[] = "auftragreport.frf";
// Print options of a list: the printer and its options are asked first.
inline constexpr DWORD kListOptions = 6;

class ListPrint {
public:
    // A job titled jobTitle of the form formName in the library; currency:
    // the currency the job shows.
    ListPrint(HWND mainWindow, std::string jobTitle, const char* formName, int currency,
              DWORD options = kListOptions, const char* library = kFormLibrary);
    ~ListPrint();
    ListPrint(const ListPrint&) = delete;
    ListPrint& operator=(const ListPrint&) = delete;

    // Opens the form when not yet done, with the system fields of the job
    // (title: none or a text); false when the job or the form failed.
    bool open(const char* title = nullptr);
    bool opened() const { return opened_; }
    HFORM form() const { return form_; }
    void bind(int role, int block, tagWUXRECORD* record);
    // Each step answers false once the job has failed.
    bool header();
    bool block(int number);
    bool formFeed();
    bool footer();
    void fail() { failed_ = true; }
    // The amounts come in this currency, not in the statistics currency.
    void convertFrom(int currency) { source_ = currency; }
    // The job holds nothing worth output: finish() drops it as no data.
    void discard() { discarded_ = true; }
    // The user stopped the job: finish() drops it as cancelled.
    void cancel() { cancelled_ = true; }
    // Closes the job and outputs it when something was printed and nothing
    // failed: kDone; kNoData (nothing printed, or discarded), kCancelled,
    // kNoForm, kFailed.
    Result finish();

private:
    bool step(int printed);

    HWND mainWindow_;
    std::string jobTitle_;
    const char* formName_;
    int currency_;
    DWORD options_;
    const char* library_;
    std::optional<int> source_;
    HFORM form_ = nullptr;
    bool opened_ = false, noForm_ = false, failed_ = false, waiting_ = false, discarded_ = false, cancelled_ = false,
         closed_ = false;
};

}  // namespace auftragreport
