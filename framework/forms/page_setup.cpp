/*
 * Runs the page, printer and font dialogs of a job through the installed presenter. A page dialog
 * works on a PageSetupState copied from the form, so Cancel leaves the job untouched; after OK the
 * state is copied back, the geometry recomputed and the options saved, in that order.
 */
#include "forms/page_setup.h"

#include <algorithm>

#include "forms/debug_log.h"
#include "forms/print_options.h"
#include "forms/printer.h"

namespace qvx::forms {
namespace {

OptionDialogsPresenter* g_optionDialogs = nullptr;

std::string captionOf(HFORM form, PageSetupState::Kind kind)
{
    switch (kind) {
    case PageSetupState::PageSetup: return "Seiteneinrichtung";
    case PageSetupState::PrinterSetup: return "Druckereinrichtung";
    // Leaves the switch for the caption that carries the printer's name, or "Standarddrucker" when
    // the device is empty.
    case PageSetupState::Properties: break;
    }
    return "Eigenschaften von " +
           (form->Printer.Device.empty() ? std::string("Standarddrucker") : form->Printer.Device);
}

// Geometry after a change, with the debug line of the caller, and saved.
void takeChange(HFORM form, const char* caller)
{
    DebugLog(std::string(caller) + ": PrinterChanged()");
    PrinterChanged(form);
    SaveFormOptions(form, FormOptionsName(form));
}

}  // namespace

void SetOptionDialogsPresenter(OptionDialogsPresenter* presenter) { g_optionDialogs = presenter; }

PageSetupState PageSetupStateOf(HFORM form, PageSetupState::Kind kind)
{
    PageSetupState s;
    s.kind = kind;
    s.caption = captionOf(form, kind);
    const FormPrinter& p = form->Printer;
    s.printer = p.Device;
    s.copies = form->Copies;
    s.orientation = p.Orientation;
    s.paperSize = p.PaperSize;
    s.source = p.Source;
    std::copy(form->Margins, form->Margins + 3, s.margins);
    return s;
}

// Only fills in the fields the dialog kind shows, so Properties changes just orientation, paper
// and source. The caller has to follow with PrinterChanged, as runPageDialog does through
// takeChange.
void ApplyPageSetupState(HFORM form, const PageSetupState& s)
{
    FormPrinter& p = form->Printer;
    // Any value other than 2 counts as portrait, so 0 is stored as 1.
    p.Orientation = s.orientation == 2 ? 2 : 1;
    p.PaperSize = s.paperSize;
    p.Source = s.source;
    if (s.showsPrinter()) {
        p.Device = s.printer;
        // A copy count of 0 or less becomes 1.
        form->Copies = std::max(1, s.copies);
    }
    if (s.showsMargins()) {
        std::copy(s.margins, s.margins + 3, form->Margins);
        form->Margins[3] = 0;
    }
}

}  // namespace qvx::forms

using namespace qvx::forms;

namespace {

BOOL runPageDialog(HWND owner, HFORM form, PageSetupState::Kind kind, const char* caller)
{
    if (!form || !g_optionDialogs) return 0;
    PageSetupState state = PageSetupStateOf(form, kind);
    if (!g_optionDialogs->pageSetup(owner, state)) return 0;
    ApplyPageSetupState(form, state);
    takeChange(form, caller);
    return 1;
}

}  // namespace

BOOL FormEditOptions(HFORM form, HWND owner)
{
    return runPageDialog(owner, form, PageSetupState::PageSetup, "FormEditOptions");
}

BOOL FormOptionsSelectPrinter(HWND owner, HFORM form)
{
    return runPageDialog(owner, form, PageSetupState::PrinterSetup, "FormOptionsSelectPrinter");
}

BOOL FormOptionsSelectFont(HWND owner, HFORM form, int slot, BOOL reset)
{
    if (!form || slot < 0 || slot > 4) return 0;
    std::optional<std::string> text;
    // A reset needs no presenter, so it works even without dialogs installed.
    if (reset)
        text = DefaultFontText(form, slot);
    else if (g_optionDialogs)
        text = g_optionDialogs->chooseFont(owner, FontText(form->Fonts[slot]));
    // Cancel, a missing presenter and a text that does not parse all end here, before anything is
    // recomputed or saved.
    if (!text || !ParseFontText(form, *text, form->Fonts[slot])) return 0;
    takeChange(form, "FormOptionsSelectFont");
    return 1;
}
