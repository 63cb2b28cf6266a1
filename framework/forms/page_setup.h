#pragma once
// The small option dialogs a caller can run on a job by itself: the page
// set-up ("Seiteneinrichtung": paper, source, orientation and margins), the
// printer set-up (printer, copies and its page) and the font of one slot.
// The print dialog offers the same page dialog behind "&Seite ..." and the
// printer's properties ("&Eigenschaften": paper, source, orientation).
// The logic is here; the view layer installs the dialogs. Without them no
// dialog is shown and every call counts as cancelled.
#include <optional>
#include <string>

#include "forms/form.h"

// Page set-up of the job (right margin hidden); OK takes top, bottom and
// left margin (the right one becomes 0), paper, source and orientation and
// saves the options. The dialog's result: 1 OK, 0 Cancel.
BOOL FormEditOptions(HFORM form, HWND owner);
// Printer set-up of the job with its copy count; OK takes printer, copies
// and page and saves the options. The dialog's result.
BOOL FormOptionsSelectPrinter(HWND owner, HFORM form);
// Font of slot 0-4: reset 0 runs the font dialog on it, reset 1 takes the
// default font of all forms for that slot ("Arial" 8 pt when there is none).
// Then the geometry follows and the options are saved. 0 for a bad slot or
// Cancel.
BOOL FormOptionsSelectFont(HWND owner, HFORM form, int slot, BOOL reset);

namespace qvx::forms {

struct PageSetupState {
    enum Kind { PageSetup, PrinterSetup, Properties };
    Kind kind = PageSetup;
    std::string caption;
    std::string printer;  // empty: the default printer
    int copies = 1;
    int orientation = 1;  // 1 portrait, 2 landscape
    int paperSize = 9;    // paper-size code (printer.h)
    int source = 0;       // paper source
    int margins[3] = {};  // top, bottom, left in mm

    bool showsPrinter() const { return kind == PrinterSetup; }
    bool showsMargins() const { return kind == PageSetup; }
};

// The state of a job for a dialog of that kind; the job takes it back
// (margins only from a page set-up, printer and copies only from a printer
// set-up) and recomputes its geometry.
PageSetupState PageSetupStateOf(HFORM form, PageSetupState::Kind kind);
void ApplyPageSetupState(HFORM form, const PageSetupState& state);

class OptionDialogsPresenter {
public:
    virtual ~OptionDialogsPresenter() = default;
    // True after OK.
    virtual bool pageSetup(HWND owner, PageSetupState& state) = 0;
    // A font text ("face;size;weight;italic;underline") chosen from the
    // given one; nothing after Cancel.
    virtual std::optional<std::string> chooseFont(HWND owner, const std::string& fontText) = 0;
};
void SetOptionDialogsPresenter(OptionDialogsPresenter* presenter);

}  // namespace qvx::forms
