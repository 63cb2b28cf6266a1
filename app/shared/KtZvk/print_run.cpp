// The printed-form run.
#include "KtZvk/print_run.h"

#include "KtZvk/module_instance.h"
#include "wux/wux.h"

namespace ktzvk {

namespace {

constexpr char kFormLibrary[] = "KtZvk";
// The print options dialog before the job.
constexpr DWORD kPrintDialog = 6;

}  // namespace

CPrintZahlung::~CPrintZahlung() { schliessen(); }

void CPrintZahlung::schliessen()
{
    if (form_) FormExit(form_);
    form_ = nullptr;
    formRecord_.reset();
}

int CPrintZahlung::InitExec()
{
    if (!window_ || !GetFormID()) return 0;
    schliessen();
    formRecord_.reset(CreateRecord(window_, Instance(), GetFormRecID()));
    form_ = formRecord_ ? FormInit(window_, GetPrintTitle().c_str()) : nullptr;
    if (!form_ || !FormOpen(form_, kFormLibrary, GetFormID(), kPrintDialog)) {
        schliessen();
        return 0;
    }
    ersteSeite_ = true;
    return 1;
}

int CPrintZahlung::EndExec()
{
    if (!form_) return 0;
    FormClose(form_);
    const int printed = FormPrint(form_) ? 1 : 0;
    schliessen();
    return printed;
}

}  // namespace ktzvk
