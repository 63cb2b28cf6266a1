// The steps of the batch print for one queued document: its final print
// through the document print run and its posting.
#include <string>

#include "AuftragLib/batch_print.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/document_print.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragLib/module_instance.h"
#include "KtAbf2/document_records.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib {

using namespace docfields;

bool PrintFinal(BatchRun& run)
{
    tagWUXRECORD* d = run.document;
    const HWND window = run.mainWindow;
    const LONG visType = Long(d, k::ABFDocVisType);
    // Has to come before the print job is opened, so that the printed invoice can carry its
    // number; without one nothing is printed.
    if (NeedsInvoiceNumber(d) && !SetRechnungNr(window, d)) {
        DLLMsgBox(Instance(), kInfo, window, t::sDruckOhneRechnungsnummer);
        return false;
    }
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(window, &constants, FALSE)) constants = nullptr;
    const bool deliveryNoteToo = DeliveryNoteFollows(visType, constants);

    const std::string number = Str(d, k::ABFDocErfNr);
    const std::string title = qvx::LoadFormatted(Instance(), t::sVorgangDruckTitel, number.c_str());
    PrintDocFieldData fields{d, run.positions};
    ABFPrintDocState* print = nullptr;
    // The first document passes 1, 0 and kind 0, the later ones 0, 1 and firstKind. When an order
    // is followed by two invoices, both invoices pass kAuftrag, not their own kind.
    if (!ABFPrintDocOpen(window, &print, title.c_str(), d, run.positions, run.personAccounts, run.keyDescriptions, 0,
                         run.first ? 1 : 0, 0, run.first ? 0 : 1, static_cast<int>(run.firstKind), 0, 0, 0,
                         PrintDocFieldProc, &fields))
        return false;
    // Changed only once the job has opened, so after a failed open the next document still counts
    // as the first. This matters to the collective invoices, which keep one BatchRun over many
    // invoices and go on after a failed print.
    if (run.first) {
        run.first = false;
        run.firstKind = visType;
    }
    const LONG id = Long(d, k::ABFDocId);
    LONG textRows = 0;
    bool ok = PrintDocumentKinds(print, visType, id, run.positions, deliveryNoteToo, &textRows);
    int printed = 0;
    // The close stands first in the chain because it must also run after a failed print, then with
    // 0. Success needs the rows printed, the close accepted and printed set.
    ok = ABFPrintDocClose(print, ok ? 1 : 0, &printed) && ok && printed;
    if (PrintsTransferForm(window, visType, constants))
        PrintUeberweisung(window, d, 1, 0, 0, 1, static_cast<int>(run.firstKind), 0, 0, 0);
    return ok;
}

}  // namespace auftraglib

namespace {

using namespace auftraglib::docfields;
using auftraglib::BatchRun;

// The final print, marked printed unless it is a delivery note.
bool PrintQueued(BatchRun& run)
{
    tagWUXRECORD* d = run.document;
    if (!auftraglib::PrintFinal(run)) return false;
    if (Long(d, k::ABFDocVisType) == kind::kLieferschein) return true;
    const BOOL on = TRUE;
    SetFieldValue(d, k::ABFDocOptGedruckt, &on);
    // A mark that cannot be stored fails the step, so the batch stops before it asks about
    // posting.
    return ktabf2::UpdateDocument(run.mainWindow, d) == ktabf2::DocWrite::kOk;
}

// Posts an invoice, credit note or cancellation that has something to post
// (more than text and page-break rows); other documents succeed unchanged.
bool PostQueued(BatchRun& run)
{
    tagWUXRECORD* d = run.document;
    // Success without a posting still lets Finish run, so an offer leaves the queue just as a
    // posted invoice does.
    if (!auftraglib::HasSomethingToPost(d, auftraglib::TextRowCount(run.positions, Long(d, k::ABFDocId))))
        return true;
    return BuchSingleDoc(run.mainWindow, d, nullptr) && ktabf2::UpdateDocument(run.mainWindow, d) == ktabf2::DocWrite::kOk;
}

}  // namespace

// Both members have the same type, so swapped steps would compile and post before printing: the
// order is print, then post.
LONG StapeldruckDlg(HWND mainWindow) { return auftraglib::RunStapeldruck(mainWindow, {PrintQueued, PostQueued}); }
