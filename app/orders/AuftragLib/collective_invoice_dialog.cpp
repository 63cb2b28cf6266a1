// The dialog "Sammelrechnung" (range of invoice recipients and delivery
// dates, invoice date, immediate posting) and the command that runs the
// collective invoices with it.
#include <string>

#include "AuftragLib/collective_invoice.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/module_instance.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtMain2/person_browse.h"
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

namespace {

using namespace auftraglib::docfields;

// Record type of one row in the range grid. The three records made in GenSammelRg share it, so a
// row can be read into whichever of them is handy.
constexpr int kRangeRecord = 5006;
constexpr WORD kRange = t::GenLiefKundenNr;  // the grid of the range record
constexpr WORD kSave = 3000;                 // "&Speichern": create without printing

// Asks for the range as a grid of two rows: row 0 holds the lower bounds (customer and date), row
// 1 the upper ones. OnInitDialog fills them in that order and selection() reads them back by
// index, so the order of the rows carries the meaning.
class CollectiveDialog : public CDlg {
public:
    // The records stay the caller's and must outlive the dialog, which keeps bare pointers to
    // them.
    CollectiveDialog(HWND mainWindow, tagWUXRECORD* from, tagWUXRECORD* to, tagWUXRECORD* row)
        : mainWindow_(mainWindow), from_(from), to_(to), row_(row)
    {
    }

    // The lower delivery date starts at 1.1.1990, the upper one and the invoice date at the
    // posting date from FibuGetBuchDatum. The customer defaults come from a fresh
    // CollectiveSelection, so they are kept in one place.
    int OnInitDialog() override
    {
        const auftraglib::CollectiveSelection initial;
        tagKDATE postingDate{};
        FibuGetBuchDatum(mainWindow_, &postingDate);
        const tagKDATE first{1, 1, 1990};
        fill(from_, initial.fromCustomer, first);
        fill(to_, initial.toCustomer, postingDate);
        TableAddRecord(kRange, from_, -1);
        TableAddRecord(kRange, to_, -1);
        SetItemValue(t::itSrRechnungsdatum, QVT_DATE, &postingDate);
        // The right to print finally decides both the tick and whether the box can be changed:
        // without it the box starts unticked and disabled.
        const BOOL mayPost = HasModuleRight(mainWindow_, kOrderModule, kRightFinalPrint);
        CheckButton(t::itSrSofortBuchen, mayPost);
        EnableItem(t::itSrSofortBuchen, mayPost);
        return 0;
    }

    // Ending with kSave instead of IDOK lets GenSammelRg tell creating from printing by the result
    // of Run.
    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->nItemID != kSave) return 0;
        End(kSave);
        return 1;
    }

    // The customer browse at the text typed into a customer cell.
    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        if (!p || p->hItem != GetItem(kRange) || p->nItemID != t::GenLiefKundenNr) return 0;
        // Without a row in the event, the current row of the grid is used.
        const int index = p->nRow >= 0 ? p->nRow : DlgTableGetCurIndex(m_hWnd, kRange);
        // The whole row is read first, so that writing it back after the browse replaces the
        // customer number and keeps the date.
        if (TableGetRecord(kRange, row_, index) < 0) return 1;
        qvx::RecordPtr person(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", kOpenRead));
        const std::string typed = qvx::TextField(row_, t::GenLiefKundenNr);
        if (person && BrowsePersKto(mainWindow_, person.get(), typed.c_str(), 'D') == 1) {
            SetFieldValue(row_, t::GenLiefKundenNr, qvx::TextField(person.get(), k::PersKtoNummer).c_str());
            TableSetRecord(kRange, row_, index);
        }
        return 1;
    }

    // What the dialog holds; print for the button "&Druck...".
    auftraglib::CollectiveSelection selection(bool print)
    {
        auftraglib::CollectiveSelection s;
        TableGetRecord(kRange, from_, 0);
        TableGetRecord(kRange, to_, 1);
        s.fromCustomer = qvx::TextField(from_, t::GenLiefKundenNr);
        s.toCustomer = qvx::TextField(to_, t::GenLiefKundenNr);
        s.fromDate = DateField(from_, t::GenLiefDatum);
        s.toDate = DateField(to_, t::GenLiefDatum);
        GetItemValue(t::itSrRechnungsdatum, QVT_DATE, &s.invoiceDate);
        BOOL post = FALSE;
        GetItemValue(t::itSrSofortBuchen, QVT_BOOL, &post);
        s.print = print;
        // Posting needs a printed invoice, so the tick counts for nothing when the dialog ended
        // with "&Speichern".
        s.post = print && post;
        return s;
    }

private:
    // Clears the record first so that nothing from an earlier use stays in its other fields.
    static void fill(tagWUXRECORD* row, const std::string& customer, const tagKDATE& date)
    {
        ClearRecord(row);
        SetFieldValue(row, t::GenLiefKundenNr, customer.c_str());
        SetFieldValue(row, t::GenLiefDatum, &date);
    }

    HWND mainWindow_;
    tagWUXRECORD* from_;
    tagWUXRECORD* to_;
    // Working copy for OnLookup, kept apart so that a lookup leaves from_ and to_ alone.
    tagWUXRECORD* row_;
};

}  // namespace

// The right is checked before anything is created, because MakeCollectiveInvoices leaves that
// check to its caller.
LONG GenSammelRg(HWND mainWindow)
{
    using namespace auftraglib;
    if (!HasModuleRight(mainWindow, kOrderModule, kRightEdit)) {
        DLLMsgBox(Instance(), kInfo, mainWindow, t::sSrKeinRecht);
        return 0;
    }
    qvx::RecordPtr from(CreateRecord(mainWindow, Instance(), kRangeRecord));
    qvx::RecordPtr to(CreateRecord(mainWindow, Instance(), kRangeRecord));
    qvx::RecordPtr row(CreateRecord(mainWindow, Instance(), kRangeRecord));
    if (!from || !to || !row) return 0;
    CollectiveDialog dialog(mainWindow, from.get(), to.get(), row.get());
    if (!dialog.Open(mainWindow, Instance(), "Sammelrechnung")) return 0;
    const int end = dialog.Run();
    // Any other end of the dialog counts as a cancel, and nothing is created.
    if (end != IDOK && end != kSave) return 0;
    const CollectiveResult result = MakeCollectiveInvoices(mainWindow, dialog.selection(end == IDOK));
    // A run that could not begin has nothing to report. One that began and ended early still shows
    // its report, since invoices may already have been made, but returns 0.
    if (!result.ran) return 0;
    DLLMsgBox(Instance(), kInfo, mainWindow, "%s", CollectiveReport(result).c_str());
    return result.failed ? 0 : 1;
}
