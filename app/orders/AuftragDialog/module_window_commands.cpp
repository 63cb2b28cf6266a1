// The document commands of the main window that the host calls through the
// command map: a new document of every kind, the print queue, the
// collective invoice and the entry display options.
#include <algorithm>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/down_payment_dialog.h"
#include "AuftragDialog/instalment_dialog.h"
#include "AuftragDialog/module_window_p.h"
#include "AuftragLib/document_browse.h"
#include "AuftragLib/collective_invoice.h"
#include "AuftragLib/document_deletion.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/final_invoice.h"
#include "KtAbf/metal_rates.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/print_queue.h"
#include "KtAbf2/project_browse.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "host/window_services.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace c = ids::Abf;
namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;
namespace flag = ktabf2::doc_flag;
namespace kind = ktabf2::doc_kind;

namespace {


// The order-processing constants a new document starts from.
struct NewDocDefaults {
    LONG docDefault = 3;
    LONG longText = 1;
    LONG billOfMaterials = 0;
    LONG printKind = 0;
    LONG internalDiscounts = 0;
};

NewDocDefaults readDefaults()
{
    NewDocDefaults d;
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(MainWnd(), &constants, FALSE) || !constants) return d;
    d.docDefault = qvx::LongField(constants, k::FKAbfDocDefault);
    d.longText = qvx::LongField(constants, k::FKAbfOptLangtext);
    d.billOfMaterials = qvx::LongField(constants, k::FKAbfOptStueli);
    d.printKind = qvx::LongField(constants, k::FKAbfDocDrucktyp);
    d.internalDiscounts = qvx::LongField(constants, k::FKAbfOptRabatteIntern);
    return d;
}

// The command that the standard document of the constants stands for.
UINT standardCommand(LONG docDefault)
{
    switch (docDefault) {
    case 0: return c::cmdDateiNeu_Angebot;
    case 1: return c::cmdDateiNeu_Auftrag;
    case 2: return c::cmdDateiNeu_Lieferschein;
    case 4: return c::cmdDateiNeu_Barrechnung;
    default: return c::cmdDateiNeu_Rechnung;
    }
}

struct NewKind {
    LONG kind;
    LONG flags;
};

NewKind newKindOf(UINT id)
{
    switch (id) {
    case c::cmdDateiNeu_Angebot: return {kind::kAngebot, 0x01};
    case c::cmdDateiNeu_Auftrag: return {kind::kAuftrag, 0x22};
    case c::cmdDateiNeu_Lieferschein: return {kind::kLieferschein, 0x2A};
    case c::cmdDateiNeu_Barrechnung: return {kind::kBarverkauf, 0x6E};
    case c::cmdDateiNeu_Proforma: return {kind::kProformarechnung, 0x06};
    case c::cmdDateiNeu_Nachtrag: return {kind::kNachtragsauftrag, 0x20};
    default: return {kind::kRechnungLief, 0x2E};
    }
}

// Fills the start values of a new document of the kind into docRec; the
// metal rates are those valid at the document date, for a reversing
// document at the date of the invoice it reverses (metalDate).
void fillNewDocument(const NewKind& made, const NewDocDefaults& d, const tagKDATE* metalDate = nullptr)
{
    tagWUXRECORD* doc = Win().docRec.get();
    SetFieldValue(doc, k::ABFDocMitLangText, &d.longText);
    SetFieldValue(doc, k::ABFDocStueckliste, &d.billOfMaterials);
    SetFieldValue(doc, k::ABFDocOptRabatteIntern, &d.internalDiscounts);
    SetFieldValue(doc, k::ABFDocDrucktyp, &d.printKind);
    SetFieldValue(doc, k::ABFDocType, &made.flags);
    SetFieldValue(doc, k::ABFDocVisType, &made.kind);
    tagKDATE date = DefaultDocDate();
    SetFieldValue(doc, k::ABFDocDatum, &date);
    if (FieldValueIsNull(doc, k::ABFDocTermin)) {
        const KALWOCHE week = DateToKW(&date);
        SetFieldValue(doc, k::ABFDocTerminKW, &week);
        SetFieldValue(doc, k::ABFDocTermin, &date);
    }
    SetMetalRates(doc, metalDate ? *metalDate : date);
    SetFieldValue(doc, k::ABFDocErfNr, Text(t::sNew).c_str());
    SetFieldValue(doc, k::ABFDocAenderDatum, &date);
}

// A down-payment request of an order chosen from the open orders, or of a
// project chosen from the projects, in its own dialog; the window's
// document stays as it is.
LONG newDownPaymentRequest(UINT id)
{
    qvx::RecordPtr base(dbCreateOpenRecord(MainWnd(), nullptr, "*ABFDok", ktutils::kOpenRead));
    if (!base) return 0;
    if (id == c::cmdDateiNeu_AcontoProjekt) {
        qvx::RecordPtr project(dbCreateOpenRecord(MainWnd(), nullptr, "*ABFProj", ktutils::kOpenRead));
        if (!project || !BrowseProjekt(MainWnd(), project.get(), 0, nullptr)) return 0;
        ClearRecord(base.get());
        SetDocFromProject(base.get(), project.get());
    } else if (LONG flags = flag::kAuftrag, derive = 0, followUp = 0;
               !BrowseDocument(MainWnd(), base.get(), nullptr, &flags, &derive, &followUp)) {
        return 0;
    }
    AcontoDlg(MainWnd(), base.get(), true);
    Win().docEmpty = false;
    return 0;
}

void toggleOption(bool& option, int globalId, UINT command)
{
    option = !option;
    const LONG value = option ? 1 : 0;
    GlobSetValue(MainWnd(), globalId, QVT_BOOL, &value);
    MenuCheckItem(MainWnd(), command, option ? TRUE : FALSE);
}

}  // namespace

// ------------------------------------------------------------- helpers

tagKDATE DefaultDocDate()
{
    tagKDATE date{};
    if (!GlobGetValue(MainWnd(), kGlobDocDate, QVT_DATE, "1.1.80", &date) || !DateIsValid(&date) ||
        ValueIsNull(&date, QVT_DATE))
        GetCurDate(&date);
    return date;
}

void SetMetalRates(tagWUXRECORD* document, const tagKDATE& date, int which)
{
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(MainWnd(), &constants, FALSE) || !constants ||
        FieldValueIsNull(constants, k::FKAbfMitNeMetall))
        return;
    tagCY rates[4] = {};
    tagKDATE valid = date;
    LONG currency = 0;
    NEKursGetKurs(MainWnd(), rates, &valid, &currency);
    ConvertNEKurs(rates, currency, qvx::LongField(document, k::ABFDocWaehrungIdx));
    const LONG flags = qvx::LongField(document, k::ABFDocType);
    if ((which & kOfferRates) && !(flags & flag::kStorno)) {
        SetFieldValue(document, k::ABFDocNEAngKurs, rates);
        SetFieldValue(document, k::ABFDocNEAngDatum, &valid);
    }
    if ((which & kDocumentRates) && !(flags & flag::kAngebot)) {
        SetFieldValue(document, k::ABFDocNEKurs, rates);
        SetFieldValue(document, k::ABFDocNEDatum, &valid);
    }
}

int PosRowCount() { return Win().mainDlg ? DlgTableGetSize(Win().mainDlg, t::itPositions) : 0; }

bool FindCustomer(tagWUXRECORD* customer, const char* number)
{
    if (!customer || !number || !*number) return false;
    SetFieldValue(customer, k::PersKtoNummer, number);
    return dbFind(customer, k::PersKtoNummer) && qvx::TextField(customer, k::PersKtoNummer) == number;
}

// --------------------------------------------------------- new document

namespace {

// What the credit-note path made of its basis.
struct ReversalStart {
    bool confirmed = false;        // the basis dialog was confirmed
    bool positionsTaken = false;   // the invoice's positions are in the table
    bool invoiceDated = false;
    tagKDATE invoiceDate{};        // the date of the invoice reversed
};

// The customer chosen for a new document of the kind: the header starts
// from the customer's data and terms.
void startWithCustomer(tagWUXRECORD* customer, const NewKind& made)
{
    tagWUXRECORD* doc = Win().docRec.get();
    ClearRecord(doc);
    ABFDocSetKunde(MainWnd(), doc, customer);
    SetFieldValue(doc, k::ABFDocVisType, &made.kind);
    PushDocument();
    CheckCreditLimit(doc, customer);
    ShowCustomerNote(customer);
    SetFieldValue(doc, k::ABFDocAuftragNr, made.kind == kind::kAuftrag ? Text(t::sNew).c_str() : "");
}

// The flags of a credit note (without 0x28: it moves no goods) or a
// cancellation invoice (with them) on the basis.
LONG reversalFlags(const CancelBasis& basis, bool creditNote)
{
    LONG flags = 0x2E | flag::kStorno | flag::kRechnung;
    if (!basis.order.empty()) flags &= ~flag::kAuftrag;
    if (basis.takeBackQuantities) flags |= flag::kRueckrechnung;
    flags = creditNote ? flags & ~(flag::kLieferschein | flag::kMitMengen) : flags | flag::kLieferschein | flag::kMitMengen;
    return flags & ~flag::kOhneOP;
}

// The credit-note path: the basis dialog, then the reversed invoice's
// positions as a copy (or the customer named); false when the positions
// could not be taken. A cancelled dialog leaves an empty invoice.
bool startReversal(bool creditNote, NewKind* made, ReversalStart* r)
{
    DocWindow& w = Win();
    ClearRecord(w.docRec.get());
    PushDocument();
    CancelBasis basis;
    if (!StornoBasisDlg(MainWnd(), &basis, creditNote)) return true;
    r->confirmed = true;
    *made = {creditNote ? kind::kGutschrift : kind::kStornorechnung, reversalFlags(basis, creditNote)};
    tagWUXRECORD* doc = w.docRec.get();
    if (!basis.invoice.empty()) {
        qvx::RecordPtr invoice = ktabf2::OpenDocuments(MainWnd(), ktutils::kOpenRead);
        if (invoice && ktabf2::FindDocumentByErfNr(invoice.get(), basis.invoice)) {
            GetFieldValue(invoice.get(), k::ABFDocDatum, &r->invoiceDate);
            r->invoiceDated = true;
            if (!DerivePositions(w.mainDlg, invoice.get(), made->flags, true, false, false, true, -1)) return false;
            CopyRecord(doc, invoice.get());
            StartAsNewDocument(doc);
            r->positionsTaken = true;
        }
    }
    if (!r->positionsTaken && !basis.customer.empty()) {
        qvx::RecordPtr customer(dbCreateOpenRecord(MainWnd(), nullptr, "*sPersKto", ktutils::kOpenRead));
        if (customer && FindCustomer(customer.get(), basis.customer.c_str())) {
            ShowCustomerNote(customer.get());
            ABFDocSetKunde(MainWnd(), doc, customer.get());
        }
    }
    // The new document names the invoice it reverses, not the order.
    SetFieldValue(doc, k::ABFDocAuftragNr, "");
    SetFieldValue(doc, k::ABFDocRechnungNr, basis.invoice.c_str());
    return true;
}

// A supplementary order belongs to the order chosen from the list and
// starts with that order's customer; false when none was chosen.
bool startSupplement(const NewKind& made)
{
    qvx::RecordPtr order = ktabf2::OpenDocuments(MainWnd(), ktutils::kOpenRead);
    qvx::RecordPtr customer(dbCreateOpenRecord(MainWnd(), nullptr, "*sPersKto", ktutils::kOpenRead));
    LONG flags = flag::kAuftrag, derive = 0, followUp = 0;
    if (!order || !customer || !BrowseDocument(MainWnd(), order.get(), nullptr, &flags, &derive, &followUp))
        return false;
    if (!FindCustomer(customer.get(), qvx::TextField(order.get(), k::ABFDocKundenNr).c_str())) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), t::sCustomerMissing,
                  qvx::TextField(order.get(), k::ABFDocKundenNr).c_str());
        return false;
    }
    startWithCustomer(customer.get(), made);
    tagWUXRECORD* doc = Win().docRec.get();
    qvx::SetLongField(doc, k::ABFDocAuftragId, qvx::LongField(order.get(), k::ABFDocId));
    SetFieldValue(doc, k::ABFDocAuftragNr, qvx::TextField(order.get(), k::ABFDocErfNr).c_str());
    return true;
}

// The final-invoice path: an order chosen from the list (on the window's
// record) that is not done becomes a final invoice; the window keeps its
// document otherwise.
LONG startFinalInvoice()
{
    DocWindow& w = Win();
    qvx::RecordPtr kept = CopyOfRecord(w.docRec.get());
    if (!kept) return 0;
    LONG result = 0;
    LONG flags = flag::kAuftrag, derive = 0, followUp = 0;
    if (BrowseDocument(MainWnd(), w.docRec.get(), nullptr, &flags, &derive, &followUp) &&
        FieldValueIsNull(w.docRec.get(), k::ABFDocFertigDatum)) {
        // The save question was answered before the list.
        w.docClean = true;
        result = DateiAbleiten(kFinalFromOrder);
        if (result) w.docEmpty = false;
    }
    if (!result) CopyRecord(w.docRec.get(), kept.get());
    return result;
}

}  // namespace

LONG DateiNeu(UINT id)
{
    DocWindow& w = Win();
    if (id != 0 && !MayUse(kRightEdit)) return 1;
    // The final invoice of a project is made by its own run over the
    // project's documents, in place of the window's document.
    if (id == c::cmdDateiNeu_SchlussrechnungProjekt) {
        if (!DateiNeu(0)) return 0;
        GenSchlussRgFromProjekt(MainWnd());
        return 1;
    }
    if (!AskSaveChanges(true)) return 0;
    if (id == c::cmdDateiNeu_Aconto || id == c::cmdDateiNeu_AcontoAuftrag || id == c::cmdDateiNeu_AcontoProjekt)
        return newDownPaymentRequest(id);
    if (id == c::cmdDateiNeu_Schlussrechnung || id == c::cmdDateiNeu_SchlussrechnungAuftrag)
        return startFinalInvoice();
    const NewDocDefaults defaults = readDefaults();
    const UINT asked = id == 0 || id == c::cmdDateiNeu ? standardCommand(defaults.docDefault) : id;
    NewKind made = newKindOf(asked);

    ReversalStart reversal;
    if (id == c::cmdDateiNeu_Gutschrift || id == c::cmdDateiNeu_Storno) {
        if (!startReversal(id == c::cmdDateiNeu_Gutschrift, &made, &reversal)) return 0;
    } else if (id == c::cmdDateiNeu_Nachtrag) {
        if (!startSupplement(made)) return 1;
    } else if (id != 0) {
        qvx::RecordPtr customer(dbCreateOpenRecord(MainWnd(), nullptr, "*sPersKto", ktutils::kOpenRead));
        if (customer) {
            if (!BrowsePersKto(MainWnd(), customer.get(), nullptr, 'D')) return 1;
            startWithCustomer(customer.get(), made);
        } else {
            ClearRecord(w.docRec.get());
        }
    } else {
        ClearRecord(w.docRec.get());
        LONG currency = 0;
        FibuGetInfo(MainWnd(), 0, ktutils::kInfoLedgerCurrency, &currency);
        SetFieldValue(w.docRec.get(), k::ABFDocWaehrungIdx, &currency);
    }
    w.docEmpty = !reversal.confirmed;
    fillNewDocument(made, defaults, reversal.invoiceDated ? &reversal.invoiceDate : nullptr);
    PushDocument();
    ResetHeaderPage();

    w.docTypeFlags = made.flags;
    w.curPosRow = -1;
    if (!reversal.positionsTaken) {
        DlgTableClear(w.mainDlg, t::itPositions);
        w.curPosRow = AddPosRow(-1);
    }
    DlgTableItemSetState(w.mainDlg, t::itHeader, 0, k::ABFDocDatum, kStateEdit);
    DlgTableItemSetState(w.mainDlg, t::itHeader, 0, k::ABFDocKundenNr, kStateStop);
    if (id == 0 || PosRowCount() == 0)
        DlgTableItemSetFocus(w.mainDlg, t::itHeader, 0, k::ABFDocKundenNr);
    else
        DlgTableItemSetFocus(w.mainDlg, t::itPositions, 0, k::ABFPosArtNr);
    // The first row is current without a change of row: it is entered here
    // (cell formats, row commands), so that its article cell offers the
    // article list and the details and text commands are there.
    if (w.curPosRow >= 0 && !reversal.positionsTaken) {
        DlgTableSetCurIndex(w.mainDlg, t::itPositions, w.curPosRow);
        w.curPosRow = -1;
        EnterPosRow(w.mainDlg);
    }
    ShowDocCurrency(w.mainDlg, w.docRec.get());
    w.docVisType = made.kind;
    w.docStored = w.docClean = false;
    if (reversal.positionsTaken) {
        MarkDocChanged();
        RecalcDocument(false, false);
    }
    DlgCustomEvent(w.mainDlg, id == 0 ? 0 : c::cmdDateiNeu, 1);
    return 1;
}

// ------------------------------------------------------ save and delete

LONG DateiSpeichern(UINT)
{
    DocWindow& w = Win();
    if (!MayUse(kRightEdit)) return 0;
    // A cell being edited gives its text to the row before the rows are read.
    DlgTableItemSetFocus(w.mainDlg, t::itHeader, 0, k::ABFDocKundenNr);
    qvx::RecordPtr kept = CopyOfRecord(w.docRec.get());
    if (!kept) return 0;
    if (StoreDocument(w.mainDlg, false)) {
        w.docTypeFlags = qvx::LongField(w.docRec.get(), k::ABFDocType);
        w.docVisType = qvx::LongField(w.docRec.get(), k::ABFDocVisType);
        w.docStored = w.docClean = true;
        w.docEmpty = false;
        DlgCustomEvent(w.mainDlg, 0, 0);
        return 1;
    }
    // The store told the user why; the header stays as it was.
    CopyRecord(w.docRec.get(), kept.get());
    return 0;
}

LONG DateiLoeschen(UINT)
{
    DocWindow& w = Win();
    if (!MayUse(kRightDelete)) return 1;
    if (qvx::LongField(w.docRec.get(), k::ABFDocId) == 0) return 1;
    if (!DeleteDocument(MainWnd(), w.docRec.get(), FALSE)) return 1;
    // The document is gone: nothing is left to save.
    w.docClean = true;
    DateiNeu(0);
    return 1;
}

// ------------------------------------------------------------- totals

LONG ShowDocCurrency(HWND dialog, tagWUXRECORD* doc)
{
    const int currency = static_cast<int>(qvx::LongField(doc, k::ABFDocWaehrungIdx));
    char code[ktutils::kWaehrungCodeSize] = {};
    // A currency the company does not keep names no code: the titles then
    // show none rather than a stand-in.
    const bool known = KtGetWaehrungCode(currency, code, sizeof code) && code[0];
    for (WORD field : {k::ABFDocRabatt, k::ABFDocSteuer, k::ABFDocSumme}) {
        char title[64] = {};
        DlgTableItemGetTitle(dialog, t::itTotals, field, 0, title, sizeof title);
        std::string text = title;
        text = text.substr(0, text.find(" ["));
        if (known) text += std::string(" [") + code + "]";
        DlgTableItemSetTitle(dialog, t::itTotals, field, 0, text.c_str());
    }
    KtSetDlgWaehrung(dialog, currency);
    return 1;
}

LONG ClearTotalMark(HWND dialog, WORD totalField)
{
    char title[64] = {};
    DlgTableItemGetTitle(dialog, t::itTotals, totalField, 0, title, sizeof title);
    if (title[0] == '*') DlgTableItemSetTitle(dialog, t::itTotals, totalField, 0, title + 1);
    return 1;
}

// ------------------------------------------------------------- print

namespace {

// The window's document record open on its table while a print numbers,
// marks and stores it.
class OpenDocument {
public:
    OpenDocument() : open_(dbOpenRecord(Win().docRec.get(), ktutils::kOpenReadWrite) != 0) {}
    ~OpenDocument()
    {
        if (open_) dbCloseRecord(Win().docRec.get());
    }
    OpenDocument(const OpenDocument&) = delete;
    OpenDocument& operator=(const OpenDocument&) = delete;
    bool ok() const { return open_; }

private:
    bool open_;
};

// Saves the document and asks for its instalments; false when either fails.
bool saveForPrint()
{
    return DateiSpeichern(0) != 0 && DoTeilzahlungDlg(MainWnd(), Win().docRec.get()) != 0;
}

// After a final print or queueing: an offer, order or delivery note stays
// in the window, any other document gives way to a new one.
void afterPrint(bool printed)
{
    DocWindow& w = Win();
    const LONG flags = qvx::LongField(w.docRec.get(), k::ABFDocType);
    const bool stays = !(flags & (flag::kRechnung | flag::kStorno)) &&
                       (flags & (flag::kAngebot | flag::kAuftrag | flag::kLieferschein));
    if (printed && !stays) {
        w.docClean = true;
        DateiNeu(0);
    } else {
        PushDocument();
    }
    StatusSetText(MainWnd(), -1, "");
    w.docEmpty = false;
    DlgCustomEvent(w.mainDlg, 0, 0);
}

LONG finalPrint(int fromMenu)
{
    DocWindow& w = Win();
    if (!MayUse(kRightFinalPrint) || !saveForPrint()) return 0;
    RemoveFromPrintQueue(MainWnd(), w.docRec.get());
    StatusSetText(MainWnd(), -1, Text(t::sStatusFinal).c_str());
    bool printed = false;
    {
        OpenDocument open;
        printed = open.ok() && PrintDocumentExEx(MainWnd(), w.docRec.get(), 0, fromMenu, 0, fromMenu) != 0;
    }
    afterPrint(printed);
    return 1;
}

LONG queuePrint()
{
    DocWindow& w = Win();
    if (!MayUse(kRightFinalPrint) || !saveForPrint()) return 0;
    StatusSetText(MainWnd(), -1, Text(t::sStatusQueue).c_str());
    const bool queued = ktabf2::QueueDocument(MainWnd(), qvx::LongField(w.docRec.get(), k::ABFDocId));
    const std::string number = qvx::TextField(w.docRec.get(), k::ABFDocErfNr);
    DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), queued ? t::sQueued : t::sNotQueued, number.c_str());
    afterPrint(queued);
    return 1;
}

LONG deliveryNotePrint()
{
    DocWindow& w = Win();
    const LONG flags = qvx::LongField(w.docRec.get(), k::ABFDocType);
    if (!(flags & flag::kLieferschein) || !DateiSpeichern(0)) return 0;
    const LONG kindBefore = qvx::LongField(w.docRec.get(), k::ABFDocVisType);
    if (!(flags & flag::kStorno)) {
        const LONG note = kind::kLieferschein;
        SetFieldValue(w.docRec.get(), k::ABFDocVisType, &note);
    }
    {
        OpenDocument open;
        if (open.ok()) PrintDocumentExEx(MainWnd(), w.docRec.get(), 0, 1, 0, 1);
    }
    SetFieldValue(w.docRec.get(), k::ABFDocVisType, &kindBefore);
    return 1;
}

}  // namespace

LONG DateiDrucken(UINT id)
{
    DocWindow& w = Win();
    switch (id) {
    case c::cmdDateiDrucken_Richtig: return finalPrint(1);
    case c::cmdDateiDrucken_RichtigTb: return finalPrint(0);
    case c::cmdDateiDrucken_Stapel: return queuePrint();
    case c::cmdDateiDrucken_LS: return MayUse(kRightFinalPrint) ? deliveryNotePrint() : 0;
    case c::cmdDateiDrucken_Uebw:
    case c::cmdDateiDrucken_ESR:
        PrintUeberweisung(MainWnd(), w.docRec.get(), 1, 1, 1, 0, 1, 0, 0, 0);
        return 1;
    case c::cmdDateiDrucken_Info: PrintWindowDocument(MainWnd(), w.posTable, 1); return 1;
    case c::cmdDateiDrucken_InfoTb: PrintWindowDocument(MainWnd(), w.posTable, 0); return 1;
    case c::cmdDateiDrucken_MatList:
    case c::cmdDateiDrucken_ZeitList: {
        const tagCY factor = Currency(1).Cy();
        PrintMatZeitList(w.posWorkRec.get(), id == c::cmdDateiDrucken_ZeitList ? 1 : 0, &factor);
        return 1;
    }
    default: return 0;
    }
}

// --------------------------------------------------------- print queue

LONG RemoveFromPrintQueue(HWND mainWindow, tagWUXRECORD* document)
{
    const LONG id = qvx::LongField(document, k::ABFDocId);
    std::vector<LONG> queued;
    if (!ktabf2::QueuedDocuments(mainWindow, &queued) || std::find(queued.begin(), queued.end(), id) == queued.end())
        return 1;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, t::sRemoveFromQueue) == IDYES)
        ktabf2::DequeueDocument(mainWindow, id);
    return 1;
}

// ------------------------------------------------------ other commands

LONG DoSammelrechnung(UINT)
{
    if (!MayUse(kRightEdit)) return 1;
    // The collective invoice replaces the window's document: a cancelled
    // save question keeps it and runs nothing.
    if (!DateiNeu(0)) return 0;
    GenSammelRg(MainWnd());
    return 1;
}

LONG ErfOpt(UINT id)
{
    DocWindow& w = Win();
    switch (id) {
    case c::cmdErfOpt_Name2: toggleOption(w.showSecondLine, kGlobZeile2, id); break;
    case c::cmdErfOpt_Langtext: toggleOption(w.showLongText, kGlobLangtext, id); break;
    case c::cmdErfOpt_Dimtext: toggleOption(w.showDimText, kGlobDimtext, id); break;
    default: return 0;
    }
    for (int row = PosRowCount() - 1; row >= 0; --row) SetPosRowLayout(w.posTable, row, PosRowKind(row));
    return 1;
}

}  // namespace auftragdlg
