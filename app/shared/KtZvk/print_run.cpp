// The printed-form run.
#include "KtZvk/print_run.h"

#include "KtZvk/module_instance.h"
#include "forms/print_options.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/wux.h"

namespace ktzvk {

namespace {

constexpr char kFormLibrary[] = "KtZvk";
// The print options dialog before the job.
constexpr DWORD kPrintDialog = 6;
// Positions count from the paper's edge, not from the printer's printable
// area: the slips are printed onto preprinted bank forms.
constexpr BOOL kPrintingOffset = 1;
// The forms' line pitch in thousandths of an inch (six lines per inch),
// kept for all payment forms in the form settings.
constexpr char kRasterKey[] = "Formular";
constexpr char kRasterName[] = "ZVK_Formular_Raster";
constexpr LONG kRasterDefault = 167;

LONG formularRaster(HWND window)
{
    LONG raster = 0;
    if (!RegistryGetValue(window, kRasterKey, kRasterName, &raster, QVT_LONG, 1) || raster == 0) {
        LogMsg(-1, "Konnte den Reg-Eintrag nicht finden -> Raster = %ld", static_cast<long>(kRasterDefault));
        raster = kRasterDefault;
        RegistrySetValue(window, kRasterKey, kRasterName, &raster, QVT_LONG, 1);
    }
    return raster;
}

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
    if (!form_ || !FormOpenEx(form_, kFormLibrary, GetFormID(), kPrintDialog, kPrintingOffset)) {
        schliessen();
        return 0;
    }
    FormOptionsSetScaleY(form_, static_cast<int>(formularRaster(window_)));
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
