// Printing a stored document in one of three modes. The final print also
// does what it means for the data: it collects the payment of a cash sale
// or the approval number of a web-shop card payment, numbers an invoice,
// marks the document printed, offers to post it and records the print in
// the customer's correspondence. Info prints and copies change nothing.
#include <string>
#include <utility>

#include "AuftragLib/collection.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/document_print.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragLib/module_instance.h"
#include "KtAbf/order_constants.h"
#include "KtAbf2/document_records.h"
#include "KtMain2/correspondence.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace {

using namespace auftraglib::docfields;

constexpr char kApprovalMask[] = "$L[40]";

// The correspondence entry a final print of the kind records; 0: none.
constexpr LONG kCorrespondence[kind::kCount] = {
    ktmain2::kKorrAngebot,      ktmain2::kKorrAuftrag,  ktmain2::kKorrLieferschein,
    ktmain2::kKorrRechnung,     ktmain2::kKorrGutschrift, ktmain2::kKorrRechnung,
    ktmain2::kKorrStorno,       ktmain2::kKorrProforma, 0,
    0,                          ktmain2::kKorrSchlussrechnung, 0,
    ktmain2::kKorrAkonto,       0,
};

// The dialog "InputKreditGenNr": the approval number of a web-shop card
// payment.
class CardApprovalDialog : public CDlg {
public:
    int OnInitDialog() override
    {
        SetItemFormat(t::itKgnNummer, kApprovalMask);
        DlgItemSetFocus(m_hWnd, t::itKgnNummer);
        return 0;
    }
    int OnOk() override
    {
        // Starts empty, so number is an empty string if the item delivers no text.
        char text[46] = "";
        GetItemValue(t::itKgnNummer, QVT_TEXT, text, sizeof text);
        number = text;
        return 0;
    }
    // Filled by OnOk, so it is meaningful after Run has returned IDOK.
    std::string number;
};

// The approval number, or false when the user cancelled.
bool AskCardApproval(HWND window, std::string* number)
{
    CardApprovalDialog dialog;
    if (!dialog.Open(window, auftraglib::Instance(), "InputKreditGenNr") || dialog.Run() != IDOK) return false;
    *number = dialog.number;
    return true;
}

// The payment of a cash sale (dialog "Inkasso") or of a web-shop order paid
// by card, in a collection record for the posting. False when the user
// cancelled: a card payment without approval number is never booked as
// settled.
bool CollectPayment(HWND window, tagWUXRECORD* document, qvx::RecordPtr* collection)
{
    const std::string card = Str(document, k::ABFDocKredKte);
    const bool webShopCard = Flag(document, k::ABFDocWebShop) && !card.empty();
    // Other documents need no payment here. The collection record stays empty, and the posting
    // later receives a null pointer for it.
    if (Long(document, k::ABFDocVisType) != kind::kBarverkauf && !webShopCard) return true;
    collection->reset(CreateRecord(window, auftraglib::Instance(), "$tABFInkasso"));
    if (!*collection) return false;
    // The card path wins when both conditions hold: a cash sale that is also a web-shop card order
    // asks for the approval number and does not open the "Inkasso" dialog.
    if (!webShopCard) return InkassoDlg(window, document, collection->get()) != 0;
    std::string approval;
    if (!AskCardApproval(window, &approval)) return false;
    const std::string masked = auftraglib::MaskCardNumber(card);
    // From here the record holds the masked number alone. The store after the print writes that
    // form, so code that needs the full number must read it earlier.
    SetFieldValue(document, k::ABFDocKredKte, masked.c_str());
    SetFieldValue(document, k::ABFDocOPRefNr, approval.c_str());
    const BOOL settled = TRUE;
    SetFieldValue(document, k::ABFDocOPAusgleich, &settled);
    tagWUXRECORD* c = collection->get();
    // The card covers the whole document sum; there is no split with other means of payment on
    // this path.
    qvx::SetMoneyField(c, t::abIKZKartenBetrag, qvx::MoneyField(document, k::ABFDocBuchSumme));
    SetFieldValue(c, t::abIKZKreditKarte, masked.c_str());
    SetFieldValue(c, t::abIKZTANNummer, approval.c_str());
    return true;
}

}  // namespace

namespace auftraglib {

using namespace docfields;

// A leading asterisk in ABFDocErfNr marks a number still to be drawn: "*17" needs one, "1042" and
// an empty field do not. The search from position 0 is a plain starts-with test.
bool NeedsInvoiceNumber(const tagWUXRECORD* document)
{
    return (Long(document, k::ABFDocType) & flag::kRechnung) && Str(document, k::ABFDocErfNr).rfind('*', 0) == 0 &&
           Long(document, k::ABFDocVisType) != kind::kLieferschein;
}

bool TakesTransferForm(LONG documentKind)
{
    return documentKind == kind::kRechnung || documentKind == kind::kRechnungLief ||
           documentKind == kind::kSammelrechnung || documentKind == kind::kSchlussrechnung ||
           documentKind == kind::kAkontoforderung;
}

// Null constants are allowed and mean no form. The payment setting, the document kind and the
// option in the constants must all agree.
bool PrintsTransferForm(HWND mainWindow, LONG documentKind, const tagWUXRECORD* constants)
{
    return KtGetZArt(mainWindow) != 0 && TakesTransferForm(documentKind) && constants &&
           Flag(constants, k::FKAbfOptUebwFormular);
}

// On success persons stands on the recipient, ready for CopyRecipientAddress. With an empty
// recipient field the record is not touched; after a failed search its key field holds the number
// looked for.
bool FindInvoiceRecipient(tagWUXRECORD* persons, const tagWUXRECORD* document)
{
    const std::string recipient = Str(document, k::ABFDocAbwRgEmpf);
    if (recipient.empty()) return false;
    SetFieldValue(persons, k::PersKtoNummer, recipient.c_str());
    return dbFind(persons, k::PersKtoNummer) != 0;
}

// Expects persons to stand on the wanted account already. Each pair names the target field first
// and the source second. Without withSalutation the target keeps its old ABFDocAnrede and
// ABFDocZuHaenden.
void CopyRecipientAddress(tagWUXRECORD* target, tagWUXRECORD* persons, bool withSalutation)
{
    static constexpr std::pair<WORD, WORD> kAddress[] = {
        {k::ABFDocKundenNr, k::PersKtoNummer}, {k::ABFDocName1, k::PersKtoName1},   {k::ABFDocName2, k::PersKtoName2},
        {k::ABFDocStrasse, k::PersKtoStrasse}, {k::ABFDocLandPlz, k::PersKtoLandPlz}, {k::ABFDocOrt, k::PersKtoOrt},
        {k::ABFDocAnsprech, k::PersKtoAnsprech}};
    for (auto [to, from] : kAddress) CopyField(target, to, persons, from);
    if (!withSalutation) return;
    CopyField(target, k::ABFDocAnrede, persons, k::PersKtoAnrede);
    CopyField(target, k::ABFDocZuHaenden, persons, k::PersKtoZuHaenden);
}

std::string KindName(LONG documentKind)
{
    // The kind is the offset into consecutive string ids, so kind 2 reads sArtAngebot + 2. A new
    // kind needs its string at the matching place; the check keeps other numbers from loading an
    // unrelated text.
    return ktabf2::IsDocKind(documentKind) ? Text(t::sArtAngebot + UINT(documentKind)) : "";
}

// Kinds not listed share the invoice's name, and so does a number that is no document kind at all.
// KindName, by contrast, answers such a number with an empty text.
std::string FormVariantName(LONG documentKind)
{
    switch (documentKind) {
    case kind::kAngebot:
    case kind::kAuftrag:
    case kind::kLieferschein:
    case kind::kGutschrift:
    case kind::kStornorechnung:
    case kind::kSchlussrechnung:
    case kind::kAkontoforderung: return KindName(documentKind);
    default: return Text(t::sArtRechnung);
    }
}

// Both kinds are laid out as a plain invoice, while the document keeps its own kind. Decisions
// about delivery note, transfer form and correspondence therefore use the stored kind, not this
// one.
LONG PrintKindOf(LONG documentKind)
{
    return documentKind == kind::kRechnungLief || documentKind == kind::kSammelrechnung ? kind::kRechnung
                                                                                         : documentKind;
}

bool DeliveryNoteFollows(LONG documentKind, const tagWUXRECORD* constants)
{
    return documentKind == kind::kRechnungLief && constants && Flag(constants, k::FKAbfOptImmerLS);
}

bool PrintDocumentKinds(ABFPrintDocState* run, LONG documentKind, LONG docId, tagWUXRECORD* positions,
                        bool deliveryNote, LONG* textRows)
{
    if (!PrintKind(run, PrintKindOf(documentKind), docId, positions, textRows)) return false;
    if (!deliveryNote) return true;
    // PrintKind resets the counter it is given. The delivery note gets its own, so that textRows
    // still describes the main print when the posting is considered.
    LONG noteRows = 0;
    return ABFPrintDocChangeKind(run, kind::kLieferschein) &&
           PrintKind(run, kind::kLieferschein, docId, positions, &noteRows);
}

bool AddDocumentCorrespondence(HWND mainWindow, const tagWUXRECORD* document, const tagKDATE& date, LONG code)
{
    return AddKorrespondenz(mainWindow, CorrespondenceAccount(document).c_str(), &date,
                            Str(document, k::ABFDocErfNr).c_str(), "", Long(document, k::ABFDocId),
                            Str(document, k::ABFDocProjektNr).c_str(), code) != 0;
}

// Subtotals do not count as text rows here, although the field procedure prints their long text
// like that of a text row.
bool IsTextRow(LONG positionType) { return positionType == pos::kText || positionType == pos::kSeitenwechsel; }

// Gives the count without a print run, by the same row test PrintKind uses, so the result fits
// HasSomethingToPost.
LONG TextRowCount(tagWUXRECORD* positions, LONG docId)
{
    LONG rows = 0;
    ktabf2::VisitPositionsSorted(positions, docId, [&](tagWUXRECORD* p) {
        if (IsTextRow(Long(p, k::ABFPosType))) ++rows;
        return true;
    });
    return rows;
}

// A document made up of text rows alone has nothing to post: 5 text rows of 5 positions give
// false, 3 of 5 give true. With no positions, 0 equals 0 and the answer is false as well.
// kRechnung is required, together with kStorno or kMitMengen.
bool HasSomethingToPost(const tagWUXRECORD* document, LONG textRows)
{
    const LONG flags = Long(document, k::ABFDocType);
    return (flags & flag::kRechnung) && (flags & (flag::kStorno | flag::kMitMengen)) &&
           textRows != Long(document, k::ABFDocPosCount);
}

bool PrintKind(ABFPrintDocState* run, LONG printKind, LONG docId, tagWUXRECORD* positions, LONG* textRows)
{
    *textRows = 0;
    return PrintKindRows(run, printKind, [&](bool printing) {
        return ktabf2::VisitPositionsSorted(positions, docId, [&](tagWUXRECORD* p) {
            // The rows are fed three times per print, but counted in the printing pass alone.
            // Without that test 2 text rows would be counted as 6.
            if (printing && IsTextRow(Long(p, k::ABFPosType))) ++*textRows;
            return ABFPrintDocPosition(run, Long(p, k::ABFPosId)) != 0;
        });
    });
}

// The chain is the required order of calls and stops at the first failure. Rows are fed twice
// before the header or between passes, and a third time, with printing true, ahead of the footer.
bool PrintKindRows(ABFPrintDocState* run, LONG printKind, const std::function<bool(bool printing)>& feed)
{
    if (!ABFPrintDocSetVisType(run, static_cast<int>(printKind))) return false;
    // This kind has no rows: both passes are skipped through and position 0 is printed once. As
    // feed is not called, PrintKind may be given a null positions record here.
    if (printKind == kind::kAkontoforderung)
        return ABFPrintDocNextPass(run) && ABFPrintDocNextPass(run) && ABFPrintDocHeader(run) &&
               ABFPrintDocPosition(run, 0) && ABFPrintDocFooter(run);
    return feed(false) && ABFPrintDocNextPass(run) && feed(false) && ABFPrintDocHeader(run) &&
           ABFPrintDocNextPass(run) && feed(true) && ABFPrintDocFooter(run);
}

}  // namespace auftraglib

namespace {

using auftraglib::NeedsInvoiceNumber;

// Stores the document, its rewrite refused with the store's message.
bool Store(HWND window, tagWUXRECORD* document)
{
    const ktabf2::DocWrite result = ktabf2::UpdateDocument(window, document);
    if (result == ktabf2::DocWrite::kOk) return true;
    DLLMsgBox(auftraglib::Instance(), kInfo, window, "%s", ktabf2::DocWriteMessage(result, document).c_str());
    return false;
}

// After the final print of an invoice-type document that has something to
// post: asks whether to post it, and posts and stores it on Yes. False only
// when the posting or the store failed.
bool OfferPosting(HWND window, tagWUXRECORD* document, tagWUXRECORD* collection, tagWUXRECORD* persons,
                  LONG textRows)
{
    if (!auftraglib::HasSomethingToPost(document, textRows)) return true;
    const std::string customer = Str(document, k::ABFDocKundenNr);
    SetFieldValue(persons, k::PersKtoNummer, customer.c_str());
    // A missing customer prevents the posting but not the print: the user is warned and the result
    // is true, so the final print still counts as successful.
    if (!dbFind(persons, k::PersKtoNummer)) {
        DLLMsgBox(auftraglib::Instance(), ktutils::kWarningBox, window, t::sDruckKundeFehlt, customer.c_str());
        return true;
    }
    LONG ledger = 0;
    KtCheckABFErloesKonto(window, &ledger);
    // The account check changes just the wording of the question; the steps after a Yes are the
    // same.
    const UINT question = ledger == 1 ? t::sDruckVorgangBuchen : t::sDruckVorgangVerarbeiten;
    const std::string number = Str(document, k::ABFDocErfNr);
    if (DLLMsgBox(auftraglib::Instance(), kYesNo, window, question, number.c_str()) != IDYES) return true;
    // The store comes second and is skipped when the posting fails, so whatever the posting leaves
    // in the record is written only after it succeeded.
    return BuchSingleDoc(window, document, collection) && Store(window, document);
}

// The correspondence entry of a final print.
void RecordCorrespondence(HWND window, const tagWUXRECORD* document)
{
    const LONG documentKind = Long(document, k::ABFDocVisType);
    // The kind is checked first because it indexes the table. An entry of 0 means that the kind
    // leaves no trace in the correspondence.
    if (!ktabf2::IsDocKind(documentKind) || !kCorrespondence[documentKind]) return;
    tagKDATE today{};
    GetCurDate(&today);
    auftraglib::AddDocumentCorrespondence(window, document, today, kCorrespondence[documentKind]);
}

}  // namespace

// Payment and number come first, then the print, then the marks in the data. nonFinal alone
// decides whether data changes; copy is merely handed to the print, so a copy that must leave the
// document as it is needs nonFinal set too. The result is 1 when the print and every later step
// that applied succeeded.
LONG PrintDocumentExEx(HWND mainWindow, tagWUXRECORD* document, int nonFinal, int withDialog, int copy,
                       int dialogOption)
{
    tagWUXRECORD* constants = nullptr;
    if (!document || !KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return 0;
    const bool final = !nonFinal;
    const LONG documentKind = Long(document, k::ABFDocVisType);
    const bool withDeliveryNote = final && auftraglib::DeliveryNoteFollows(documentKind, constants);
    const bool transferForm = auftraglib::PrintsTransferForm(mainWindow, documentKind, constants);
    qvx::RecordPtr collection;
    if (final) {
        // Settled at once only when this print collects the payment.
        ClearField(document, k::ABFDocOPAusgleich);
        // Payment is settled before a number is drawn, so a user who cancels here does not use up
        // an invoice number.
        if (!CollectPayment(mainWindow, document, &collection)) return 0;
        if (NeedsInvoiceNumber(document) && !SetRechnungNr(mainWindow, document)) {
            DLLMsgBox(auftraglib::Instance(), kInfo, mainWindow, t::sDruckOhneRechnungsnummer);
            return 0;
        }
    }
    qvx::RecordPtr persons(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", kOpenRead));
    qvx::RecordPtr positions = ktabf2::OpenPositions(mainWindow, kOpenRead);
    qvx::RecordPtr keys(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", kOpenRead));
    if (!persons || !positions || !keys) return 0;

    // Built after the numbering, so the title of a final print shows the number just drawn and not
    // the one with the asterisk.
    const std::string title = qvx::LoadFormatted(auftraglib::Instance(), t::sVorgangDruckTitel,
                                                 Str(document, k::ABFDocErfNr).c_str());
    const LONG docId = Long(document, k::ABFDocId);
    // A down-payment request prints the document itself, without positions.
    tagWUXRECORD* rows = documentKind == kind::kAkontoforderung ? nullptr : positions.get();
    // The field procedure reads through this address during the print, so it must live until
    // ABFPrintDocClose has returned.
    auftraglib::PrintDocFieldData fields{document, rows};
    ABFPrintDocState* run = nullptr;
    LONG textRows = 0;
    int output = 0;
    if (ABFPrintDocOpen(mainWindow, &run, title.c_str(), document, rows, persons.get(), keys.get(),
                        nonFinal, withDialog, 1, 0, 1, copy, dialogOption, 0, auftraglib::PrintDocFieldProc,
                        &fields)) {
        MouseWait();
        const bool ok = auftraglib::PrintDocumentKinds(run, documentKind, docId, rows, withDeliveryNote, &textRows);
        MouseNormal();
        // Closing is needed after a failed run too, which is why ok is passed along instead of
        // returning early. An output of 0 is what counts as not printed below.
        if (!ABFPrintDocClose(run, ok, &output)) output = 0;
    }
    bool success = output != 0;

    // The transfer form follows an invoice even when its print failed.
    if (transferForm) PrintUeberweisung(mainWindow, document, 1, 1, 1, 0, 1, 0, 0, 0);
    // Info prints end here, as does a final print without output; the document then stays unmarked
    // and can be printed as final again.
    if (!final || !success) return success ? 1 : 0;

    // Delivery notes are neither marked as printed nor stored or offered for posting; they go
    // straight to the correspondence entry.
    if (documentKind != kind::kLieferschein) {
        const BOOL printed = TRUE;
        SetFieldValue(document, k::ABFDocOptGedruckt, &printed);
        success = Store(mainWindow, document);
        // The printed mark is stored before the question is asked, so it remains even if the user
        // declines or the posting fails.
        if (success && (Long(document, k::ABFDocType) & flag::kRechnung))
            success = OfferPosting(mainWindow, document, collection.get(), persons.get(), textRows);
    }
    // Declining the posting still leaves an entry, a failed store or posting does not.
    if (success) RecordCorrespondence(mainWindow, document);
    return success ? 1 : 0;
}

LONG PrintDocumentEx(HWND mainWindow, tagWUXRECORD* document, int nonFinal, int withDialog, int copy)
{
    return PrintDocumentExEx(mainWindow, document, nonFinal, withDialog, copy, 0);
}

LONG PrintDocument(HWND mainWindow, tagWUXRECORD* document, int nonFinal, int withDialog)
{
    return PrintDocumentExEx(mainWindow, document, nonFinal, withDialog, 0, 0);
}
