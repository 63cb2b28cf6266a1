// The dialog "Storno" before a credit note or cancellation invoice is made:
// customer, order and invoice it rests on, chosen from the lists or typed,
// and checked: a typed customer must exist, the invoice must be one that
// is neither a credit note nor a cancellation invoice itself.
#include <string>

#include "AuftragDialog/doc_window.h"
#include "AuftragLib/document_browse.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;
namespace flag = ktabf2::doc_flag;

bool sameText(const std::string& a, const std::string& b) { return qvx::compareNoCase(a, b) == 0; }

// An order number of an order (not of a document made without one) begins
// with "A": only then can its quantities be taken back.
bool ofAnOrder(const tagWUXRECORD* document)
{
    const std::string order = qvx::TextField(document, k::ABFDocAuftragNr);
    // Upper and lower case both count, so "A1001" and "a1001" pass, while an empty number or one
    // with another first character does not.
    return !order.empty() && (order[0] == 'A' || order[0] == 'a');
}

// Works directly on the caller's CancelBasis. Browsers and exit handlers write each accepted value
// to it at once, and OnOk reads the fields once more before closing. Field and basis are mostly
// set in pairs, because customerLeft compares the two to tell whether the user changed anything.
// Since nothing is buffered, a cancelled dialog can leave changed values in the basis.
class CancelBasisDialog : public CDlg {
public:
    CancelBasisDialog(HWND mainWindow, CancelBasis* basis, bool creditNote)
        : mainWindow_(mainWindow), basis_(basis), creditNote_(creditNote)
    {
    }

    // Needs the open window, as it works on m_hWnd and its items, so it runs after Open and before
    // Run.
    void setUp()
    {
        DlgSetCaption(m_hWnd, Text(creditNote_ ? t::sEdGutschriftTitel : t::sEdStornoTitel).c_str());
        // Each variant hides the box that belongs to the other: a credit note has no quantities
        // box, a cancellation no "without order" box.
        ShowItem(creditNote_ ? t::itStMengen : t::itStOhneAuftrag, FALSE);
        setText(t::itStKunde, basis_->customer);
        setText(t::itStAuftrag, basis_->order);
        setText(t::itStRechnung, basis_->invoice);
        DlgItemSetFocus(m_hWnd, t::itStKunde);
    }

    bool withoutOrder() const { return withoutOrder_; }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        switch (p->nItemID) {
        case t::itStKunde: chooseCustomer(); return 1;
        case t::itStAuftrag: chooseOrder(); return 1;
        case t::itStRechnung: chooseInvoice(); return 1;
        default: return 0;
        }
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        switch (p->nItemID) {
        case t::itStKunde: customerLeft(); return 1;
        // The order is taken as typed, without a lookup, unlike customer and invoice.
        case t::itStAuftrag: basis_->order = text(t::itStAuftrag); return 1;
        case t::itStRechnung: invoiceLeft(); return 1;
        default: return 0;
        }
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != t::itStOhneAuftrag) return 0;
        // Ticking the box hides the order and invoice items but does not empty them, so unticking
        // brings back their old text. OnOk therefore has to clear both values itself.
        const BOOL show = checked(t::itStOhneAuftrag) ? FALSE : TRUE;
        for (WORD item : {t::itStAuftragText, t::itStAuftrag, t::itStRechnungText, t::itStRechnung})
            ShowItem(item, show);
        return 1;
    }

    // OK closes on an invoice number, or on a credit note without an order;
    // an invoice that reverses one itself is refused.
    int OnOk() override
    {
        // All fields are read afresh, so what stands in the dialog at OK replaces what the
        // handlers stored before.
        basis_->customer = text(t::itStKunde);
        basis_->order = text(t::itStAuftrag);
        basis_->invoice = text(t::itStRechnung);
        basis_->takeBackQuantities = checked(t::itStMengen);
        withoutOrder_ = creditNote_ && checked(t::itStOhneAuftrag);
        // A credit note without an order rests on no invoice either.
        if (withoutOrder_) basis_->order.clear(), basis_->invoice.clear();
        bool reversal = false;
        if (!basis_->invoice.empty()) {
            qvx::RecordPtr d = ktabf2::OpenDocuments(mainWindow_, ktutils::kOpenRead);
            // Either flag is enough to refuse the document. A number that finds no document leaves
            // reversal false and is not refused here.
            reversal = d && ktabf2::FindDocumentByErfNr(d.get(), basis_->invoice) &&
                       (qvx::LongField(d.get(), k::ABFDocType) & (flag::kStorno | flag::kRueckrechnung));
            // Emptying the number makes the closing test below fail; reversal then remembers why,
            // so that the right message is shown.
            if (reversal) basis_->invoice.clear();
        }
        // Returning 0 lets the dialog close, 1 keeps it open. A credit note without an order
        // arrives here with an empty invoice and closes all the same.
        if (!basis_->invoice.empty() || withoutOrder_) return 0;
        if (reversal) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sEdKeinBezugAufStorno);
            setText(t::itStRechnung, "");
        } else {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sEdRechnungFehlt);
        }
        DlgItemSetFocus(m_hWnd, t::itStRechnung);
        return 1;
    }

private:
    std::string text(WORD item)
    {
        // Zeroed first, so the result is an empty string if nothing is written. The buffer has
        // room for 31 characters and the terminator.
        char buffer[32] = {};
        GetItemValue(item, QVT_TEXT, buffer, sizeof buffer);
        return buffer;
    }
    void setText(WORD item, const std::string& value) { SetItemValue(item, QVT_TEXT, value.c_str()); }
    bool checked(WORD item)
    {
        // Starts at 0, so a box whose value is not delivered counts as not ticked.
        LONG on = 0;
        GetItemValue(item, QVT_BOOL, &on);
        return on != 0;
    }

    void chooseCustomer()
    {
        qvx::RecordPtr customer(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
        // The list starts from the text now in the field, not from the basis. Leaving it without a
        // choice changes neither.
        if (!customer || !BrowsePersKto(mainWindow_, customer.get(), text(t::itStKunde).c_str(), 'D')) return;
        basis_->customer = qvx::TextField(customer.get(), k::PersKtoNummer);
        setText(t::itStKunde, basis_->customer);
    }

    void chooseOrder()
    {
        qvx::RecordPtr d = ktabf2::OpenDocuments(mainWindow_, ktutils::kOpenRead);
        LONG flags = ktabf2::doc_flag::kAuftrag, derive = 0, followUp = 0;
        if (!d || !BrowseDocument(mainWindow_, d.get(), basis_->customer.c_str(), &flags, &derive, &followUp)) return;
        basis_->order = qvx::TextField(d.get(), k::ABFDocAuftragNr);
        // The order brings its own customer along, which may replace the one entered before. An
        // invoice already entered stays.
        basis_->customer = qvx::TextField(d.get(), k::ABFDocKundenNr);
        setText(t::itStAuftrag, basis_->order);
        setText(t::itStKunde, basis_->customer);
    }

    // An invoice chosen from the list is taken when it moves quantities,
    // reverses nothing itself and has its final number.
    void chooseInvoice()
    {
        qvx::RecordPtr d = ktabf2::OpenDocuments(mainWindow_, ktutils::kOpenRead);
        LONG flags = ktabf2::doc_flag::kRechnung, derive = 0, followUp = 0;
        if (!d || !BrowseDocument(mainWindow_, d.get(), basis_->customer.c_str(), &flags, &derive, &followUp)) return;
        // The quantities box appears only for a cancellation whose document belongs to an order.
        ShowItem(t::itStMengen, !creditNote_ && ofAnOrder(d.get()));
        const LONG f = qvx::LongField(d.get(), k::ABFDocType);
        const std::string number = qvx::TextField(d.get(), k::ABFDocErfNr);
        // A leading '*' marks a number that is not final: "*12" is refused, "12" goes on.
        // kRueckrechnung is not tested here but in OnOk. The empty test comes before the look at
        // the first character.
        if (!(f & flag::kRechnung) || !(f & flag::kMitMengen) || (f & flag::kStorno) || number.empty() ||
            number[0] == '*') {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, t::sEdKeineStornorechnung);
            return;
        }
        takeInvoice(d.get());
    }

    void takeInvoice(const tagWUXRECORD* d)
    {
        basis_->order = qvx::TextField(d, k::ABFDocAuftragNr);
        basis_->customer = qvx::TextField(d, k::ABFDocKundenNr);
        basis_->invoice = qvx::TextField(d, k::ABFDocErfNr);
        setText(t::itStAuftrag, basis_->order);
        setText(t::itStKunde, basis_->customer);
        setText(t::itStRechnung, basis_->invoice);
    }

    // A typed customer must exist; else the field gets the number back.
    void customerLeft()
    {
        const std::string typed = text(t::itStKunde);
        // The comparison ignores case, so changing "d100" to "D100" triggers no lookup and the
        // basis keeps its old spelling.
        if (sameText(typed, basis_->customer)) return;
        // An emptied field needs no lookup and clears the customer in the basis.
        if (!typed.empty()) {
            qvx::RecordPtr customer(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenRead));
            UINT refusal = 0;
            if (!customer) {
                refusal = t::sEdKundendateiFehler;
            } else {
                // The key field must hold the typed number before dbFind, which searches by the
                // record's content.
                SetFieldValue(customer.get(), k::PersKtoNummer, typed.c_str());
                if (!dbFind(customer.get(), k::PersKtoNummer)) refusal = t::sEdKundeFehlt;
            }
            if (refusal) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, refusal);
                // The basis still holds the last accepted customer, since it is overwritten only
                // after the check.
                setText(t::itStKunde, basis_->customer);
                return;
            }
        }
        basis_->customer = typed;
    }

    // A typed invoice number brings the customer and order of the first
    // invoice of that number.
    void invoiceLeft()
    {
        // Stored before the lookup, so a number without a matching document stays in the basis and
        // no message appears here.
        basis_->invoice = text(t::itStRechnung);
        qvx::RecordPtr d = ktabf2::OpenDocuments(mainWindow_, ktutils::kOpenRead);
        if (!d || basis_->invoice.empty()) return;
        SetFieldValue(d.get(), k::ABFDocErfNr, basis_->invoice.c_str());
        // The search may land on the next higher number, hence the comparison on each pass. With
        // 1004, 1005, 1005, 1006 stored, typing 1005 visits the two middle documents and stops at
        // 1006; typing 1003 lands on 1004 and the body never runs.
        for (BOOL on = dbFindGreaterEq(d.get(), k::ABFDocErfNrIdKey);
             on && sameText(qvx::TextField(d.get(), k::ABFDocErfNr), basis_->invoice);
             on = dbGetNext(d.get(), k::ABFDocErfNrIdKey)) {
            // Runs before the kind is tested, so the last document visited decides whether the box
            // shows. With no match it stays as it was.
            ShowItem(t::itStMengen, !creditNote_ && ofAnOrder(d.get()));
            // Documents of other kinds can bear the same number; they are passed over until an
            // invoice turns up.
            if (!(qvx::LongField(d.get(), k::ABFDocType) & flag::kRechnung)) continue;
            basis_->customer = qvx::TextField(d.get(), k::ABFDocKundenNr);
            basis_->order = qvx::TextField(d.get(), k::ABFDocAuftragNr);
            setText(t::itStKunde, basis_->customer);
            setText(t::itStAuftrag, basis_->order);
            return;
        }
    }

    HWND mainWindow_;
    // Borrowed from the caller and never null here, as StornoBasisDlg turns null away; it must
    // outlive the dialog.
    CancelBasis* basis_;
    bool creditNote_;
    bool withoutOrder_ = false;
};

}  // namespace

// Returns 1 only when the dialog was closed with OK. A null basis, a dialog that does not open and
// a cancel all give 0, and after a cancel the basis may already differ from what was passed in.
LONG StornoBasisDlg(HWND mainWindow, CancelBasis* basis, bool creditNote)
{
    if (!basis) return 0;
    CancelBasisDialog dialog(mainWindow, basis, creditNote);
    if (!dialog.Open(mainWindow, Instance(), "Storno")) {
        DLLErrBox(Instance(), __LINE__, __FILE__, "AuftragDialog", ktutils::kInfoBox, mainWindow,
                  t::sEdStornoDialogFehlt);
        return 0;
    }
    dialog.setUp();
    return dialog.Run() == IDOK ? 1 : 0;
}

}  // namespace auftragdlg
