// The command that makes the final invoices of a project: rights, the
// dialogs "SchlRgProj" (project and invoice date) and "GenSchlussRg" (how
// lines not delivered in full are billed), the check of the project before
// the run and the closing message after it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/final_invoice.h"
#include "AuftragLib/module_instance.h"
#include "KtAbf2/project_browse.h"
#include "KtAbf2/projects.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftraglib {
namespace final_invoice {
namespace {

using namespace docfields;
namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

// Record type, created from this module, of the single table row that holds project and date in
// "SchlRgProj".
constexpr int kRunRecord = 5008;
constexpr int kGlobBelegdatum = 20004;
// Serves both as the id of the "&Speichern" button and as the code the dialog ends with, so AskRun
// can tell storing from IDOK.
constexpr int kSpeichern = 3002;

// The project of the number (stored form) into the record; false when
// there is none.
bool FindProject(tagWUXRECORD* project, const std::string& number)
{
    // Clearing first drops what an earlier attempt left in the record. An empty number is refused
    // before any search. After a hit, callers read the project's fields from this same record.
    ClearRecord(project);
    SetFieldValue(project, k::ABFProjNr, number.c_str());
    return !number.empty() && dbFind(project, k::ABFProjNr);
}

// "SchlRgProj": one row of project and invoice date. It closes only on a
// project that exists and is not finished; "&Speichern" ends it with its
// own code.
class ProjectDialog : public CDlg {
public:
    // The records are borrowed, not owned: AskRun creates them before the dialog and keeps them
    // until it has read the result.
    ProjectDialog(HWND mainWindow, tagWUXRECORD* row, tagWUXRECORD* project)
        : mainWindow_(mainWindow), row_(row), project_(project)
    {
    }

    int OnInitDialog() override
    {
        tagKDATE date{};
        // The globally stored document date is proposed; if it is missing or has year 0, today's
        // date takes its place.
        if (!GlobGetValue(mainWindow_, kGlobBelegdatum, QVT_DATE, nullptr, &date) || date.year == 0) GetCurDate(&date);
        ClearRecord(row_);
        SetFieldValue(row_, t::GenSchRgDatum, &date);
        TableAddRecord(t::GenSchRgPrj, row_, -1);
        return 0;
    }

    // 0 lets the dialog close with IDOK, 1 keeps it open for another entry.
    int OnOk() override { return accepted() ? 0 : 1; }

    // Ends with kSpeichern only after the same check as OnOk. A refused entry still returns 1,
    // because the click has been dealt with; 0 leaves other items to the default handling.
    int OnClick(tagDLGEVENTPARAMS* params) override
    {
        if (params->nItemID != kSpeichern) return 0;
        if (accepted()) End(kSpeichern);
        return 1;
    }

    // The project list in the project column; the chosen number goes into
    // the row.
    int OnLookup(tagDLGEVENTPARAMS* params) override
    {
        if (params->nItemID != t::GenSchRgPrj) return 0;
        qvx::RecordPtr chosen(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFProj", kOpenReadWrite));
        if (chosen && BrowseProjekt(mainWindow_, chosen.get(), 0, nullptr) == 1) {
            // The row is fetched from the table before the number is put in, so that a date
            // already typed there is not overwritten by the older contents of row_ when the row is
            // written back.
            TableGetRecord(t::GenSchRgPrj, row_, 0);
            CopyField(row_, t::GenSchRgPrj, chosen.get(), k::ABFProjNr);
            TableSetRecord(t::GenSchRgPrj, row_, 0);
        }
        return 1;
    }

    // Taken from the project record found, not from the typed text; it therefore holds the project
    // only once accepted() has succeeded.
    std::string project() const { return Str(project_, k::ABFProjNr); }
    tagKDATE date() const { return DateField(row_, t::GenSchRgDatum); }

private:
    // Reads the typed row, brings the number into its stored form and looks the project up,
    // leaving row_ and project_ filled for date() and project(). An unknown number is refused
    // without a message, a finished project with one.
    bool accepted()
    {
        TableGetRecord(t::GenSchRgPrj, row_, 0);
        const std::string number = ktabf2::projects::StoredNumber(Str(row_, t::GenSchRgPrj));
        if (!FindProject(project_, number)) return false;
        if (ktabf2::projects::IsFinished(project_)) {
            DLLMsgBox(Instance(), kInfo, m_hWnd, t::sSchlRgProjektFertig);
            return false;
        }
        return true;
    }

    HWND mainWindow_;
    tagWUXRECORD* row_;
    tagWUXRECORD* project_;
};

// "GenSchlussRg": the delivered quantities preselected.
class RestDialog : public CDlg {
public:
    int OnInitDialog() override
    {
        CheckButton(t::itSchlRgGeliefert, TRUE);
        return 0;
    }
    int OnOk() override
    {
        std::int32_t ordered = 0;
        // Only the "ordered" button is read; as the variable starts at 0, anything but a set
        // button means delivered quantities.
        GetItemValue(t::itSchlRgBestellt, QVT_BOOL, &ordered);
        rest_ = ordered ? RestQuantities::kOrdered : RestQuantities::kDelivered;
        return 0;
    }
    RestQuantities rest() const { return rest_; }

private:
    RestQuantities rest_ = RestQuantities::kDelivered;
};

// Asks for project, date and mode of the run; 0 when cancelled, else IDOK
// or kSpeichern.
int AskRun(HWND mainWindow, FinalInvoiceRequest* request)
{
    qvx::RecordPtr row(CreateRecord(mainWindow, Instance(), kRunRecord));
    qvx::RecordPtr project(dbCreateOpenRecord(mainWindow, nullptr, "*ABFProj", kOpenRead));
    // Records that cannot be created end the run just as a cancel does. The request is written
    // only after the dialog was accepted.
    if (!row || !project) return 0;
    ProjectDialog dialog(mainWindow, row.get(), project.get());
    if (!dialog.Open(mainWindow, Instance(), "SchlRgProj")) return 0;
    const int end = dialog.Run();
    if (end != IDOK && end != kSpeichern) return 0;
    request->project = dialog.project();
    request->date = dialog.date();
    request->print = end == IDOK;
    return end;
}

// How to bill what is not complete; false when cancelled.
bool AskRest(HWND mainWindow, RestQuantities* rest)
{
    RestDialog dialog;
    // A dialog that cannot be opened is reported here, whereas a cancel stays silent. Both return
    // false and leave *rest unchanged.
    if (!dialog.Open(mainWindow, Instance(), "GenSchlussRg")) {
        DLLMsgBox(Instance(), kInfo, mainWindow, t::sSchlRgAllgemeinerFehler);
        return false;
    }
    if (dialog.Run() != IDOK) return false;
    *rest = dialog.rest();
    return true;
}

}  // namespace
}  // namespace final_invoice

// Goes over the project's documents up to twice: first for an invoice that is not posted, then,
// only if there is none, for order lines with a rest. The tables are only read.
FinalInvoiceCheck CheckProjectForFinalInvoice(HWND mainWindow, const std::string& project)
{
    FinalInvoiceCheck check;
    qvx::RecordPtr docs(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", docfields::kOpenRead));
    qvx::RecordPtr stats(dbCreateOpenRecord(mainWindow, nullptr, "*ABFPStat", docfields::kOpenRead));
    if (!docs || !stats) return check;
    check.readable = true;
    namespace k = ids::KtrWin;
    using docfields::Long;
    using docfields::Str;
    tagWUXRECORD* d = docs.get();
    // Visits the project's documents along the project key, starting at the first entry not below
    // the project number and ending when the number changes or visit returns false. It positions
    // itself anew on each call, which is why it can be used twice.
    const auto walk = [&](const auto& visit) {
        ClearRecord(d);
        SetFieldValue(d, k::ABFDocProjektNr, project.c_str());
        for (BOOL on = dbFindGreaterEq(d, k::ABFDocProjKey); on && Str(d, k::ABFDocProjektNr) == project;
             on = dbGetNext(d, k::ABFDocProjKey))
            if (!visit()) return;
    };
    walk([&] {
        const LONG flags = Long(d, k::ABFDocType);
        namespace flag = docfields::flag;
        // Passes over whatever does not block: documents that are no invoice, invoices with
        // neither the reversal nor the quantities flag, external ones, and those with a posting
        // number. An invoice with kMitMengen and posting number 0 stops the walk.
        if (!(flags & flag::kRechnung) || !(flags & (flag::kStorno | flag::kMitMengen)) || (flags & flag::kExtern) ||
            Long(d, k::ABFDocBuchungsNr) != 0)
            return true;
        check.unpostedInvoice = Str(d, k::ABFDocErfNr);
        check.unpostedDate = docfields::DateField(d, k::ABFDocDatum);
        return false;
    });
    if (!check.unpostedInvoice.empty()) return check;
    walk([&] {
        tagWUXRECORD* s = stats.get();
        const LONG id = Long(d, k::ABFDocId);
        ClearRecord(s);
        // With only the order id set in a cleared record, the search lands before the order's
        // first statistics row; the loop ends at the next id.
        qvx::SetLongField(s, k::ABFPSAuftragId, id);
        for (BOOL on = dbFindGreaterEq(s, k::ABFPSlfdNrKey); on && Long(s, k::ABFPSAuftragId) == id;
             on = dbGetNext(s, k::ABFPSlfdNrKey)) {
            // The larger of delivered and invoiced counts as done. Ordered 10, delivered 4,
            // invoiced 6 gives 6, so a rest is open; invoiced 10 would be complete. As the test is
            // for inequality, 12 delivered on 10 ordered also counts as open.
            const Currency done = std::max(qvx::MoneyField(s, k::ABFPSGeliefert),
                                           qvx::MoneyField(s, k::ABFPSBerechnet));
            if (qvx::MoneyField(s, k::ABFPSBestellt) != done) {
                check.openRest = true;
                return false;
            }
        }
        return true;
    });
    return check;
}

void CloseFinalInvoiceRun(HWND mainWindow, const std::string& project, const FinalInvoiceOutcome& o)
{
    namespace t = ids::AuftragLib;
    const UINT style = docfields::kInfo;
    // An aborted run is reported as failed even if it had already made some invoices. Without an
    // abort this needs errors and no invoice at all; no invoice and no errors means there was
    // nothing to bill.
    if (o.aborted || (o.created == 0 && o.errors > 0)) {
        DLLMsgBox(Instance(), style, mainWindow, t::sSchlRgFehler, o.errors);
    } else if (o.created == 0) {
        DLLMsgBox(Instance(), style, mainWindow, t::sSchlRgNichtsGefunden);
    } else if (o.errors == 0) {
        DLLMsgBox(Instance(), style, mainWindow, t::sSchlRgFertig, o.created);
        tagKDATE today{};
        GetCurDate(&today);
        qvx::RecordPtr p(dbCreateOpenRecord(mainWindow, nullptr, "*ABFProj", docfields::kOpenRead));
        // The project is looked up again after the run, and one that is finished by now does not
        // reach ToggleFinished.
        if (p && final_invoice::FindProject(p.get(), project) && !ktabf2::projects::IsFinished(p.get()))
            ktabf2::projects::ToggleFinished(mainWindow, project, today);
    } else if (o.otherCurrency) {
        DLLMsgBox(Instance(), style, mainWindow, t::sSchlRgAndereWaehrung, o.otherCurrencyDocument.c_str());
    } else {
        // With 3 invoices made and 1 failed, the message gets both counts and the project stays
        // unfinished.
        DLLMsgBox(Instance(), style, mainWindow, t::sSchlRgTeilweise, o.created, o.errors);
    }
}

}  // namespace auftraglib

LONG GenSchlussRgFromProjekt(HWND mainWindow)
{
    using namespace auftraglib;
    namespace t = ids::AuftragLib;
    using docfields::kInfo;
    if (!HasModuleRight(mainWindow, docfields::kOrderModule, docfields::kRightEdit) ||
        !HasModuleRight(mainWindow, docfields::kOrderModule, docfields::kRightFinalPrint)) {
        DLLMsgBox(Instance(), kInfo, mainWindow, t::sSchlRgKeinRecht);
        return 0;
    }
    FinalInvoiceRequest request;
    if (!final_invoice::AskRun(mainWindow, &request)) return 0;
    // Must follow AskRun, which supplies the project number in the stored form the document walk
    // compares with.
    const FinalInvoiceCheck check = CheckProjectForFinalInvoice(mainWindow, request.project);
    if (!check.readable) {
        DLLMsgBox(Instance(), kInfo, mainWindow, t::sSchlRgAllgemeinerFehler);
        return 0;
    }
    if (!check.unpostedInvoice.empty()) {
        const tagKDATE& d = check.unpostedDate;
        DLLMsgBox(Instance(), kInfo, mainWindow, t::sSchlRgRechnungUngebucht, check.unpostedInvoice.c_str(), int(d.day),
                  int(d.month), int(d.year));
        return 0;
    }
    // Without an open rest, each line's larger quantity equals the ordered one, so the user is not
    // asked. Otherwise the answer from AskRest replaces this value.
    request.rest = RestQuantities::kOrdered;
    if (check.openRest && !final_invoice::AskRest(mainWindow, &request.rest)) return 0;
    const FinalInvoiceOutcome outcome = MakeFinalInvoices(mainWindow, request);
    CloseFinalInvoiceRun(mainWindow, request.project, outcome);
    // Errors in single invoices do not change the result; only an abort gives 0.
    return outcome.aborted ? 0 : 1;
}
