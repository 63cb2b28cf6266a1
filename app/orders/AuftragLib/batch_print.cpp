/*
 * Runs the batch print in two passes over the print queue: the first prints what the selection
 * takes, the second, after a Yes, posts the same documents and takes them out. RunStapeldruck lets
 * the dialog fill a BatchSelection and hands it to RunBatch, which opens the tables once and keeps
 * them in one BatchRun for both passes. EachSelected is the shared walk: it puts the run's
 * document record on each queued id, so a step only works on the current document. A failing step
 * ends the run.
 */
#include "AuftragLib/batch_print.h"

#include <functional>
#include <string>
#include <vector>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/queries.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/print_queue.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib {

using namespace docfields;

// Several kinds can share a box: kRechnung and kRechnungLief both give kBatchInvoices. The
// dialog's counts and BatchSelects both use this mapping, so a kind is counted and printed alike,
// and one left out stays queued.
int BatchBoxOfKind(LONG visType)
{
    switch (visType) {
    case kind::kAngebot: return kBatchOffers;
    case kind::kAuftrag: return kBatchOrders;
    case kind::kLieferschein: return kBatchDeliveryNotes;
    case kind::kRechnung:
    case kind::kRechnungLief: return kBatchInvoices;
    case kind::kSammelrechnung: return kBatchCollective;
    case kind::kGutschrift:
    case kind::kStornorechnung: return kBatchCreditNotes;
    default: return -1;
    }
}

bool BatchSelects(const BatchSelection& s, LONG visType, const tagKDATE& date)
{
    const int box = BatchBoxOfKind(visType);
    if (box < 0 || !s.boxes[box]) return false;
    const DWORD day = DateToJulian(&date), from = DateToJulian(&s.from), to = DateToJulian(&s.to);
    // Both ends belong to the range, and an end whose day number is 0 is not tested. With the
    // start open and the end on the 10th, a document of the 10th is taken and one of the 11th is
    // not.
    return (!from || day >= from) && (!to || day <= to);
}

LONG BatchCorrespondenceCode(LONG visType)
{
    // Indexed directly by the kind, so the entries must keep the order of the kind values: kind 3
    // gives 6, kind 8 gives 0. A value outside the table gives 0 too, which Finish takes as
    // nothing to record.
    static constexpr LONG kCodes[kind::kCount] = {4, 5, 9, 6, 10, 6, 7, 13, 0, 14, 12, 0, 11, 0};
    return visType >= 0 && visType < kind::kCount ? kCodes[visType] : 0;
}

}  // namespace auftraglib

namespace {

using namespace auftraglib::docfields;
using auftraglib::BatchRun;
using auftraglib::BatchSelection;

constexpr int kDateRecord = 5012;
// This table and kCounts are indexed by BatchBox and must keep the order of that enum, or a count
// would appear at the wrong box.
constexpr WORD kBoxes[auftraglib::kBatchBoxCount] = {t::itSdAngebote,   t::itSdAuftraege,       t::itSdLieferscheine,
                                                     t::itSdRechnungen, t::itSdSammelrechnungen, t::itSdGutschriften};
constexpr WORD kCounts[auftraglib::kBatchBoxCount] = {t::itSdAnzahlAngebote,   t::itSdAnzahlAuftraege,
                                                      t::itSdAnzahlLieferscheine, t::itSdAnzahlRechnungen,
                                                      t::itSdAnzahlSammelrechnungen, t::itSdAnzahlGutschriften};

// "StapelDruck": the kinds with the number of queued documents of each
// (a kind without any is disabled) and the date range, from open to today.
class BatchPrintDialog : public CDlg {
public:
    BatchPrintDialog(HWND mainWindow, tagWUXRECORD* from, tagWUXRECORD* to)
        : mainWindow_(mainWindow), from_(from), to_(to)
    {
    }

    int OnInitDialog() override
    {
        for (WORD box : kBoxes) CheckButton(box, TRUE);
        ClearRecord(from_);
        tagKDATE today{};
        GetCurDate(&today);
        ClearRecord(to_);
        SetFieldValue(to_, t::SDruckDatum, &today);
        // The order of these two calls numbers the rows: selection() reads row 0 back as the start
        // of the range and row 1 as its end.
        TableAddRecord(t::SDruckDatum, from_, -1);
        TableAddRecord(t::SDruckDatum, to_, -1);
        // Without the counts the dialog ends with 0, which AskSelection treats like a cancel.
        if (!showCounts()) End(0);
        return 0;
    }

    BatchSelection selection()
    {
        BatchSelection s;
        for (int box = 0; box < auftraglib::kBatchBoxCount; ++box) {
            std::int32_t on = 0;
            GetItemValue(kBoxes[box], QVT_BOOL, &on);
            s.boxes[box] = on != 0;
        }
        TableGetRecord(t::SDruckDatum, from_, 0);
        TableGetRecord(t::SDruckDatum, to_, 1);
        s.from = DateField(from_, t::SDruckDatum);
        s.to = DateField(to_, t::SDruckDatum);
        return s;
    }

private:
    bool showCounts()
    {
        int counts[auftraglib::kBatchBoxCount] = {};
        if (!dbEachRowSQL(mainWindow_, auftraglib::sql::kDruckstapelJeArt, {}, [&](const qvx::DbRow& row) {
                const int box = auftraglib::BatchBoxOfKind(static_cast<LONG>(row.integer(0)));
                // Adds up because kinds can share a box: 3 of kRechnung and 2 of kRechnungLief
                // show as 5 invoices. The query gets no dates, so the numbers do not follow the
                // range.
                if (box >= 0) counts[box] += static_cast<int>(row.integer(1));
                return true;
            }))
            return false;
        for (int box = 0; box < auftraglib::kBatchBoxCount; ++box) {
            EnableItem(kBoxes[box], counts[box] > 0);
            if (counts[box] > 0) SetItemValue(kCounts[box], QVT_TEXT, std::to_string(counts[box]).c_str());
        }
        return true;
    }

    HWND mainWindow_;
    tagWUXRECORD* from_;
    tagWUXRECORD* to_;
};

// Asks for the kinds and the range; false on cancel.
bool AskSelection(HWND mainWindow, BatchSelection* selection)
{
    // Declared before the dialog so that they outlive it, as it holds only plain pointers to them.
    qvx::RecordPtr from(CreateRecord(mainWindow, auftraglib::Instance(), kDateRecord));
    qvx::RecordPtr to(CreateRecord(mainWindow, auftraglib::Instance(), kDateRecord));
    if (!from || !to) return false;
    BatchPrintDialog dialog(mainWindow, from.get(), to.get());
    if (!dialog.Open(mainWindow, auftraglib::Instance(), "StapelDruck") || dialog.Run() != 1) return false;
    *selection = dialog.selection();
    return true;
}

enum class Visit { kDone, kFailed };

// Calls `step` for every queued document the selection takes, the run
// standing on it; drops queued ids without document. Stops at the first
// failing step.
Visit EachSelected(BatchRun& run, const BatchSelection& selection, bool* any,
                   const std::function<bool(BatchRun&)>& step)
{
    // The ids are read into a list beforehand, so a step can take its document out of the queue
    // without disturbing the walk.
    std::vector<LONG> ids;
    if (!ktabf2::QueuedDocuments(run.mainWindow, &ids)) return Visit::kFailed;
    for (LONG id : ids) {
        if (!ktabf2::FindDocument(run.document, id)) {
            if (!ktabf2::DequeueDocument(run.mainWindow, id)) return Visit::kFailed;
            continue;
        }
        if (!BatchSelects(selection, Long(run.document, k::ABFDocVisType), DateField(run.document, k::ABFDocDatum)))
            continue;
        // Set before the step runs: it tells that a document matched, not that its step succeeded.
        if (any) *any = true;
        if (!step(run)) return Visit::kFailed;
    }
    return Visit::kDone;
}

// After a posted document: out of the queue, into the customer's
// correspondence.
bool Finish(BatchRun& run)
{
    tagWUXRECORD* d = run.document;
    const LONG code = auftraglib::BatchCorrespondenceCode(Long(d, k::ABFDocVisType));
    if (!ktabf2::DequeueDocument(run.mainWindow, Long(d, k::ABFDocId))) return false;
    return !code || auftraglib::AddDocumentCorrespondence(run.mainWindow, d, DateField(d, k::ABFDocDatum), code);
}

LONG RunBatch(HWND mainWindow, const BatchSelection& selection, const auftraglib::BatchSteps& steps)
{
    qvx::RecordPtr persons(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", kOpenRead));
    qvx::RecordPtr positions = ktabf2::OpenPositions(mainWindow, kOpenRead);
    qvx::RecordPtr keys(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", kOpenRead));
    qvx::RecordPtr documents = ktabf2::OpenDocuments(mainWindow, kOpenReadWrite);
    if (!persons || !positions || !keys || !documents) return 0;
    // The run holds plain pointers into the records owned above, so it must not be kept beyond
    // this function.
    BatchRun run{mainWindow, documents.get(), positions.get(), persons.get(), keys.get()};

    bool printed = false;
    bool ok = EachSelected(run, selection, &printed, steps.print) == Visit::kDone;
    // Only a pass that succeeded without a match gets this message; a failed one goes on to the
    // error message below.
    if (ok && !printed) {
        DLLMsgBox(auftraglib::Instance(), kInfo, mainWindow, t::sStapelKeineDaten);
        return 0;
    }
    // The printed documents are still queued here, since only Finish takes them out. Any answer
    // but Yes leaves them there and still returns 1.
    if (ok && DLLMsgBox(auftraglib::Instance(), kYesNo, mainWindow, t::sStapelBuchenFrage) != IDYES) return 1;
    if (ok) {
        // Finish is reached only when the posting succeeded, so a document that could not be
        // posted stays queued.
        ok = EachSelected(run, selection, nullptr, [&](BatchRun& r) { return steps.post(r) && Finish(r); }) ==
             Visit::kDone;
    }
    if (!ok) DLLMsgBox(auftraglib::Instance(), kInfo, mainWindow, t::sStapelDruckFehler);
    return ok ? 1 : 0;
}

}  // namespace

namespace auftraglib {

LONG RunStapeldruck(HWND mainWindow, const BatchSteps& steps)
{
    if (!HasModuleRight(mainWindow, kOrderModule, kRightFinalPrint)) {
        DLLMsgBox(Instance(), kInfo, mainWindow, t::sStapelKeinRecht);
        return 0;
    }
    BatchSelection selection;
    if (!AskSelection(mainWindow, &selection)) return 0;
    return RunBatch(mainWindow, selection, steps);
}

}  // namespace auftraglib
