// The commands that take a document into the window or make one from it:
// open a stored document, create a new one from a chosen one, derive the
// follow-up document of the one in the window.
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/down_payment_dialog.h"
#include "AuftragDialog/edit_rules.h"
#include "AuftragDialog/module_window_p.h"
#include "AuftragLib/document_browse.h"
#include "AuftragLib/document_deletion.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/print_queue.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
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

// The stored offer the window's document came from is marked a success.
void markOfferSuccessful(LONG documentId)
{
    // The offer is fetched into a record of its own, opened for writing, so the window's record
    // isn't touched. If the record can't be opened or no document has this id, the function
    // returns without a message and the caller carries on, since the mark is not a condition for
    // the new document. The id goes in first because dbFind searches by that field.
    qvx::RecordPtr offer(dbCreateOpenRecord(MainWnd(), nullptr, "*ABFDok", ktutils::kOpenReadWrite));
    if (!offer) return;
    SetFieldValue(offer.get(), k::ABFDocId, &documentId);
    if (!dbFind(offer.get(), k::ABFDocId)) return;
    const LONG yes = 1;
    SetFieldValue(offer.get(), k::ABFDocAngErfolg, &yes);
    dbUpdate(offer.get(), k::ABFDocId);
}

// After a document came into the window: the header shown, the totals
// unmarked, the last row current.
void showTakenDocument(bool isNew)
{
    // Reads kind and flags from docRec and row types from the table, so both must be complete
    // before the call; DateiLaden therefore writes the type fields first and calls this last.
    DocWindow& w = Win();
    PushDocument();
    for (WORD total : {k::ABFDocRabatt, k::ABFDocSteuer, k::ABFDocSumme}) ClearTotalMark(w.mainDlg, total);
    // Rows count from 0, so -1 names no row: the index left from the previous document must not be
    // applied to the new rows.
    w.curPosRow = -1;
    EnterPosRow(w.mainDlg);
    const int rows = PosRowCount();
    // With an empty table rows - 1 would be -1, so the focus is set only when there is a row.
    if (rows > 0) DlgTableItemSetFocus(w.mainDlg, t::itPositions, rows - 1, k::ABFPosNr);
    const LONG flags = qvx::LongField(w.docRec.get(), k::ABFDocType);
    DlgTableItemSetState(w.mainDlg, t::itHeader, 0, k::ABFDocKundenNr,
                         isNew && (flags & flag::kAuftrag) ? kStateStop : kStateReadOnly);
    // On a collective invoice the quantity cell is set to kStateShown for normal and parts-list
    // rows; rows of other types keep the state they have.
    if (qvx::LongField(w.docRec.get(), k::ABFDocVisType) == kind::kSammelrechnung)
        for (int row = 0; row < rows; ++row) {
            LONG type = 0;
            DlgTableItemGetValue(w.mainDlg, t::itPositions, row, k::ABFPosType, QVT_LONG, &type);
            if (type == ktabf2::pos_type::kNormal || type == ktabf2::pos_type::kStueckliste)
                DlgTableItemSetState(w.mainDlg, t::itPositions, static_cast<WORD>(row), k::ABFPosMengeStr,
                                     kStateShown);
        }
    ShowDocCurrency(w.mainDlg, w.docRec.get());
    w.docTypeFlags = flags;
    w.docVisType = qvx::LongField(w.docRec.get(), k::ABFDocVisType);
    // A document opened from the database counts as stored and clean, one just made from another
    // as neither.
    w.docStored = w.docClean = !isNew;
    w.docEmpty = false;
    DlgCustomEvent(w.mainDlg, 0, 0);
}

// What the create-from commands ask the list for: a new document from an
// offer, an order or a delivery note.
LONG askedFlags(UINT id)
{
    switch (id) {
    case c::cmdDateiErzeugen_Angebot: return flag::kAngebot;
    case c::cmdDateiErzeugen_Auftrag: return flag::kAuftrag;
    case c::cmdDateiErzeugen_Lieferschein: return flag::kLieferschein;
    // cmdDateiLaden ends here: with 0 no kind is asked for, and unless the list sets a flag itself
    // the chosen document is opened as it is.
    default: return 0;
    }
}

// Result of derivedOf and finalInvoiceOf. DateiAbleiten writes flags to ABFDocType, kind to
// ABFDocVisType and followUp to ABFDocSchRgLiefMe, and hands flags and followUp to DerivePositions
// as well.
struct Derived {
    LONG flags = 0;
    LONG kind = 0;
    bool followUp = false;
};

// The follow-up document of the command from a document of the flags.
bool derivedOf(UINT id, LONG b, Derived& d)
{
    // In each case the AND mask picks the source bits that survive and the OR sets those the new
    // kind must have. These masks lie within the low byte, so higher bits of b are dropped. For an
    // order, b = 0x85 gives 0x85 & 0xA2 = 0x80, then | 0x22 = 0xA2.
    switch (id) {
    case c::cmdDateiAbleiten_Auftrag: d = {(b & 0xA2) | 0x22, kind::kAuftrag, false}; return true;
    case c::cmdDateiAbleiten_Lieferschein: {
        LONG n = b;
        bool followUp = false;
        // A source that is an offer, or both order and delivery note, takes the else branch: the
        // note carries the order flag and is no follow-up. Any other source loses the order flag,
        // and the note is a follow-up only if the source was not already a delivery note. A plain
        // order therefore gives followUp = true.
        if (!((b & flag::kAngebot) || ((b & flag::kAuftrag) && (b & flag::kLieferschein)))) {
            n &= ~flag::kAuftrag;
            followUp = !(b & flag::kLieferschein);
        } else {
            n |= flag::kAuftrag;
        }
        d = {(n & 0xAA) | 0x28, kind::kLieferschein, followUp};
        return true;
    }
    case c::cmdDateiAbleiten_RechnungLS:
    case c::cmdDateiAbleiten_Rechnung: {
        // The source's order flag is dropped and set again only when the source is an offer, which
        // has no order before it.
        LONG n = (b & ~flag::kAuftrag) | ((b & flag::kAngebot) ? flag::kAuftrag : 0);
        bool followUp = (b & flag::kAuftrag) != 0;
        LONG k2 = kind::kRechnung;
        // The invoice with delivery note is made only if the source has no delivery flag yet. From
        // a source that has one, the same command falls to the else branch and gives a plain
        // invoice, which is marked a follow-up.
        if (id == c::cmdDateiAbleiten_RechnungLS && !(n & flag::kLieferschein)) {
            n |= flag::kLieferschein;
            k2 = kind::kRechnungLief;
        } else {
            n &= ~flag::kLieferschein;
            followUp = true;
        }
        d = {(n & 0xAE) | 0x24, k2, followUp};
        return true;
    }
    // The two masks together are 0x95, so a source of 0xAE gives 0x84 and then 0x94.
    case c::cmdDateiAbleiten_Gutschrift: d = {(b & 0xD7 & 0xBD) | 0x14, kind::kGutschrift, false}; return true;
    // Unlike the credit note, the reversal forces the 0x28 bits on: a source of 0xA4 becomes 0xAC
    // and then 0xBC.
    case c::cmdDateiAbleiten_Storno: d = {((b | 0x28) & 0xBD) | 0x14, kind::kStornorechnung, false}; return true;
    default: return false;
    }
}

// The final invoice of the order in the window (flags b), after the check
// of its invoices and the question how the rest is billed; false when it
// is refused or stopped.
bool finalInvoiceOf(LONG b, Derived& d)
{
    if (!(b & (flag::kAuftrag | flag::kLieferschein))) return false;
    // Here the bits above the low byte are kept and the low byte is replaced whole: b = 0x122
    // gives 0x1A4. This is the preset for kFinalDelivered; the other answers of CheckSchlussRg
    // adjust it, and kFinalRestNote makes a delivery note instead of an invoice. When false is
    // returned d may already be filled and must not be used.
    d = {(b & ~0xFF) | 0xA4, kind::kSchlussrechnung, true};
    switch (CheckSchlussRg(MainWnd(), Win().docRec.get())) {
    case kFinalDelivered: return true;
    case kFinalOrdered: d.followUp = false; return true;
    case kFinalRestNote: d = {(b & ~0xFF) | 0x28, kind::kLieferschein, true}; return true;
    default: return false;
    }
}

}  // namespace

// Works on a record already filled from the source and clears what belongs to that document alone:
// id, print and completion marks, booking data, invoice number. Fields not named here keep the
// source's values. Callers must read the old id and number before this call and write type, kind
// and a reversed invoice's number after it, or they are lost.
void StartAsNewDocument(tagWUXRECORD* doc)
{
    for (WORD id : {k::ABFDocId, k::ABFDocUsageCount, k::ABFDocOptGedruckt, k::ABFDocOptFertig, k::ABFDocFertigDatum,
                    k::ABFDocOptRAGedruckt, k::ABFDocBuchungsNr, k::ABFDocBuchPeriode, k::ABFDocBuchSumme,
                    k::ABFDocOPRefNr, k::ABFDocOPAusgleich, k::ABFDocBuchNrBar, k::ABFDocBuchNrScheck,
                    k::ABFDocAngErfolg, k::ABFDocRechnungNr})
        ClearField(doc, id);
    SetFieldValue(doc, k::ABFDocErfNr, Text(t::sNew).c_str());
    // One date value serves both fields, so document date and change date of a new document agree.
    const tagKDATE date = DefaultDocDate();
    SetFieldValue(doc, k::ABFDocDatum, &date);
    SetFieldValue(doc, k::ABFDocAenderDatum, &date);
}

// ------------------------------------------------------------- open

LONG DateiErzeugen(UINT id) { return DateiLaden(id); }

// Serves both opening and creating. The id only presets the list; what is done follows from the
// values the list hands back. The window's docRec is overwritten only after the positions were
// loaded or derived.
LONG DateiLaden(UINT id)
{
    DocWindow& w = Win();
    if (!MayUse(kRightEdit)) return 0;
    if (!AskSaveChanges(true)) return 0;
    // The list says what becomes of the chosen document: loaded as it is,
    // or a new document of the flags made of it.
    LONG flags = askedFlags(id), derive = id == c::cmdDateiLaden ? 0 : 1, followUp = 0, asCopy = 0;
    // The choice goes into a separate record, so leaving the list keeps the window's document as
    // it was.
    qvx::RecordPtr chosen(CreateDuplicateRecord(w.docRec.get()));
    if (!chosen) return 0;
    if (!BrowseDocumentEx(MainWnd(), chosen.get(), nullptr, &flags, &derive, &followUp, &asCopy)) return 1;
    if (flags & flag::kRechnung) w.stockWarningPending = true;
    // Flags and currency are read now because chosen is changed below, by the customer choice
    // among others, while the later decisions need the values of the document as chosen.
    const LONG chosenFlags = qvx::LongField(chosen.get(), k::ABFDocType);
    const LONG currency = qvx::LongField(chosen.get(), k::ABFDocWaehrungIdx);
    const bool makesNew = (flags & (flag::kAngebot | flag::kAuftrag | flag::kRechnung | flag::kLieferschein)) != 0;
    if (makesNew) {
        // A new offer, and a new order not made of an offer, is for a
        // customer the user chooses.
        if (derive && (((flags & flag::kAuftrag) && !(chosenFlags & flag::kAngebot)) || (flags & flag::kAngebot))) {
            qvx::RecordPtr customer(dbCreateOpenRecord(MainWnd(), nullptr, "*sPersKto", ktutils::kOpenRead));
            // Without a customer the command ends here, before positions or docRec are touched.
            if (!customer || !BrowsePersKto(MainWnd(), customer.get(), nullptr, 'D')) return 0;
            ABFDocSetKunde(MainWnd(), chosen.get(), customer.get());
            CheckCreditLimit(chosen.get(), customer.get());
            ShowCustomerNote(customer.get());
        }
        bool alternatives = false;
        // Asked only for an offer whose ABFDocHasAlterPos is not null. No continues without the
        // alternative positions; Cancel drops the whole command.
        if ((chosenFlags & flag::kAngebot) && !FieldValueIsNull(chosen.get(), k::ABFDocHasAlterPos)) {
            const int answer = DLLMsgBox(Instance(), MB_YESNOCANCEL | MB_ICONQUESTION, MainWnd(), t::sTakeAlternatives);
            if (answer == IDCANCEL) return 0;
            alternatives = answer == IDYES;
        }
        // Keeps the chosen document as it was before DerivePositions works on chosen; the offer is
        // marked and deleted through this copy.
        qvx::RecordPtr source = CopyOfRecord(chosen.get());
        if (!source || !DerivePositions(w.mainDlg, chosen.get(), flags, derive != 0, followUp != 0, alternatives,
                                        asCopy != 0, currency)) {
            DateiNeu(0);
            return 0;
        }
        // The offer the new document was made from: marked a success, then
        // offered for deletion (the deletion asks itself).
        if ((chosenFlags & flag::kAngebot) && !(flags & flag::kAngebot)) {
            markOfferSuccessful(qvx::LongField(source.get(), k::ABFDocId));
            DeleteDocument(MainWnd(), source.get(), FALSE);
        }
        CopyRecord(w.docRec.get(), chosen.get());
        StartAsNewDocument(w.docRec.get());
        const LONG newKind = TypeToKind(flags);
        SetFieldValue(w.docRec.get(), k::ABFDocType, &flags);
        SetFieldValue(w.docRec.get(), k::ABFDocVisType, &newKind);
        // A follow-up document stays with the chosen document's order.
        SetFieldValue(w.docRec.get(), k::ABFDocSchRgLiefMe, &followUp);
        // Otherwise the copied order number is replaced: a new order gets the placeholder text for
        // a new number, any other kind an empty one.
        if (!followUp)
            SetFieldValue(w.docRec.get(), k::ABFDocAuftragNr, newKind == kind::kAuftrag ? Text(t::sNew).c_str() : "");
        MarkDocChanged();
        RecalcDocument(false, false);
    } else if (qvx::LongField(chosen.get(), k::ABFDocVisType) == kind::kAkontoforderung) {
        // A down-payment request is edited in its own dialog.
        AcontoDlg(MainWnd(), chosen.get(), false);
        // The window still holds its previous document, so showTakenDocument must not run.
        return 0;
    } else if (!LoadPositions(w.mainDlg, chosen.get())) {
        DateiNeu(0);
        return 1;
    } else {
        CopyRecord(w.docRec.get(), chosen.get());
    }
    showTakenDocument(makesNew);
    return 1;
}

// ------------------------------------------------------------ derive

LONG DateiAbleiten(UINT id)
{
    // The source is always the document in the window. It is worked on as a copy, and docRec is
    // replaced only once DerivePositions has succeeded, so a refusal or Cancel before that leaves
    // the record as it was.
    DocWindow& w = Win();
    if (!MayUse(kRightEdit)) return 0;
    if (!AskSaveChanges(true)) return 0;
    if (id == c::cmdDateiAbleiten_Aconto) {
        // A request of the window's document, made in its own dialog.
        qvx::RecordPtr copy = CopyOfRecord(w.docRec.get());
        if (copy) AcontoDlg(MainWnd(), copy.get(), true);
        return 0;
    }
    const LONG b = qvx::LongField(w.docRec.get(), k::ABFDocType);
    const LONG current = qvx::LongField(w.docRec.get(), k::ABFDocVisType);
    const bool hasAlternatives = !FieldValueIsNull(w.docRec.get(), k::ABFDocHasAlterPos);
    Derived d;
    if (id == c::cmdDateiAbleiten_Schlussrechnung || id == kFinalFromOrder) {
        if (!finalInvoiceOf(b, d)) return 0;
    } else if (!derivedOf(id, b, d)) {
        return 0;
    }
    if ((id == c::cmdDateiAbleiten_RechnungLS || id == c::cmdDateiAbleiten_Rechnung) &&
        (b & flag::kAuftrag) && (b & flag::kLieferschein))
        w.stockWarningPending = true;

    std::string question = qvx::LoadFormatted(Instance(), t::sDeriveQuestion, ktabf2::DocKindName(current).c_str(),
                                              qvx::TextField(w.docRec.get(), k::ABFDocErfNr).c_str(),
                                              ktabf2::DocKindName(d.kind).c_str());
    bool alternatives = false;
    // Both questions share one box. For an offer with alternatives No still derives, just without
    // them, and only Cancel stops; in the other case anything but OK stops.
    if (current == kind::kAngebot && hasAlternatives) {
        question += Text(t::sTakeAlternatives);
        // The text is passed as an argument to "%s", so a percent sign in a document number is not
        // read as a format.
        const int answer =
            DLLMsgBox(Instance(), MB_YESNOCANCEL | MB_ICONQUESTION, MainWnd(), "%s", question.c_str());
        if (answer == IDCANCEL) return 0;
        alternatives = answer == IDYES;
    } else if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, MainWnd(), "%s", question.c_str()) != IDOK) {
        return 0;
    }

    qvx::RecordPtr copy = CopyOfRecord(w.docRec.get());
    if (!copy) return 0;
    // Credit note and reversal refer back to an existing document, so the copy's metal rates are
    // not set to today's for them.
    if (id != c::cmdDateiAbleiten_Gutschrift && id != c::cmdDateiAbleiten_Storno) {
        tagKDATE today{};
        GetCurDate(&today);
        SetMetalRates(copy.get(), today, kDocumentRates);
    }
    const LONG result = DerivePositions(w.mainDlg, copy.get(), d.flags, false, d.followUp, alternatives, false, -1);
    if (result) {
        // Id and number must be taken from the copy before StartAsNewDocument clears the one and
        // overwrites the other in docRec.
        if (b & flag::kAngebot) markOfferSuccessful(qvx::LongField(copy.get(), k::ABFDocId));
        const std::string sourceNumber = qvx::TextField(copy.get(), k::ABFDocErfNr);
        CopyRecord(w.docRec.get(), copy.get());
        StartAsNewDocument(w.docRec.get());
        SetFieldValue(w.docRec.get(), k::ABFDocVisType, &d.kind);
        SetFieldValue(w.docRec.get(), k::ABFDocType, &d.flags);
        // The field is written through a pointer to a LONG, so the bool is converted first.
        const LONG followUp = d.followUp ? 1 : 0;
        SetFieldValue(w.docRec.get(), k::ABFDocSchRgLiefMe, &followUp);
        // A reversing document names the invoice it reverses.
        if (d.flags & flag::kStorno) SetFieldValue(w.docRec.get(), k::ABFDocRechnungNr, sourceNumber.c_str());
        PushDocument();
        MarkDocChanged();
        RecalcDocument(false, false);
        w.curPosRow = -1;
        const int rows = PosRowCount();
        if (rows > 0) DlgTableItemSetFocus(w.mainDlg, t::itPositions, rows - 1, k::ABFPosNr);
        EnterPosRow(w.mainDlg);
        ShowDocCurrency(w.mainDlg, w.docRec.get());
        // The derived document exists only in the window so far. The cached flags and kind below
        // must match the fields just written to docRec.
        w.docStored = false;
        w.docTypeFlags = d.flags;
        w.docVisType = d.kind;
    }
    w.docEmpty = false;
    DlgCustomEvent(w.mainDlg, 0, 0);
    return result;
}

}  // namespace auftragdlg
