/*
 * Carries one form job from opening to output, with flags that record how far it came and what
 * ended it. open() makes the job, sets its currencies and shows the wait cursor; bind() does
 * nothing before that and has to precede the bands that use the record. The print steps keep the
 * first failure, and finish() closes the form and weighs the flags before anything is output.
 */
#include "AuftragReport/list_print.h"

#include <utility>

#include "AuftragReport/report_frame.h"
#include "KtUtils/services.h"
#include "forms/qvxform.h"
#include "utils/progress.h"

namespace auftragreport {

ListPrint::ListPrint(HWND mainWindow, std::string jobTitle, const char* formName, int currency, DWORD options,
                     const char* library)
    : mainWindow_(mainWindow),
      jobTitle_(std::move(jobTitle)),
      formName_(formName),
      currency_(currency),
      options_(options),
      library_(library)
{
}

// Runs after finish() as well as without it: closed_ keeps the form from being closed twice, and a
// job whose form did not open still needs FormExit.
ListPrint::~ListPrint()
{
    if (waiting_) MouseNormal();
    if (!form_) return;
    if (opened_ && !closed_) FormClose(form_);
    FormExit(form_);
}

bool ListPrint::open(const char* title)
{
    if (opened_) return true;
    if (noForm_ || failed_) return false;
    form_ = FormInit(mainWindow_, jobTitle_.c_str());
    if (!form_) {
        failed_ = true;
        return false;
    }
    if (!FormOpen(form_, library_, formName_, options_)) {
        noForm_ = true;
        return false;
    }
    opened_ = true;
    MouseWait();
    waiting_ = true;
    // The source currency is fixed here, so convertFrom() has to be called before open().
    FormSetSysFields(mainWindow_, form_, title, source_ ? *source_ : StatisticsCurrency(mainWindow_), currency_, TRUE,
                     -1);
    return true;
}

void ListPrint::bind(int role, int block, tagWUXRECORD* record)
{
    if (opened_) FormSetRecord(form_, role, block, record);
}

// A later success cannot undo a failure, and a step before open() counts as one.
bool ListPrint::step(int printed)
{
    if (!printed) failed_ = true;
    return !failed_;
}

bool ListPrint::header() { return step(opened_ && FormPrintHeader(form_)); }

bool ListPrint::block(int number) { return step(opened_ && FormPrintBlock(form_, number)); }

bool ListPrint::formFeed() { return step(opened_ && FormPrintFormFeed(form_)); }

bool ListPrint::footer() { return step(opened_ && FormPrintFooter(form_)); }

Result ListPrint::finish()
{
    if (waiting_) MouseNormal();
    waiting_ = false;
    if (noForm_) return Result::kNoForm;
    if (!opened_) return failed_ ? Result::kFailed : Result::kNoData;
    FormClose(form_);
    closed_ = true;
    // Failure outranks cancelling, and cancelling outranks discard().
    if (failed_) return Result::kFailed;
    if (cancelled_) return Result::kCancelled;
    if (discarded_) return Result::kNoData;
    // FormPrint answers 0 also for a preview closed without printing: the
    // job was output either way, and the form runtime reports its own
    // failures.
    FormPrint(form_);
    return Result::kDone;
}

}  // namespace auftragreport
