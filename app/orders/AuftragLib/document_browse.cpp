/*
 * Runs the pick lists for order-processing documents on top of CBrowser. BrowseDocumentEx calls
 * open, run and finish in that order; open turns the caller's flags and derive into one of three
 * list kinds, and run hands events to OnEvent until a choice or a command ends the list. A change
 * of filter goes through ConditionOf into the list's SQL filter, after which the toolbar is worked
 * out again for the current row. Operations that store something load the document by its id onto
 * a record of their own. OutcomeOf finally translates the end code and the chosen type into the
 * caller's out values.
 */
#include "AuftragLib/document_browse.h"

#include <algorithm>
#include <string>
#include <vector>

#include "AuftragLib/document_deletion.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/down_payments.h"
#include "AuftragLib/material_time_lists.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/order_completion.h"
#include "AuftragLib/queries.h"
#include "KtAbf2/document_viewers.h"
#include "KtAbf2/print_queue.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/currencies.h"
#include "br/br.h"
#include "db/db.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftraglib::browse {

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;
using namespace docfields;

namespace {

// The commands of the lists' toolbars and menus.
constexpr WORD kChoose = BRCMD_CHOOSE, kDelete = BRCMD_DELETE;
constexpr WORD kInfoPrint = 2325;
constexpr WORD kFinalPrint = 2326;
constexpr WORD kCopyPrint = 2327;
constexpr WORD kTransferForm = 2328;
constexpr WORD kMaterialList = 2329;
constexpr WORD kTimeList = 2330;
constexpr WORD kToOrder = 2331;
constexpr WORD kToDelivery = 2332;
constexpr WORD kToInvoice = 2333;
// The ids 2334 to 2340 are used as a range: the offset from kKindAll indexes kKindOfEntry, so the
// entries between the two named ends need no constant. Id 2336 has offset 2 and means kOrders.
constexpr WORD kKindAll = 2334;
constexpr WORD kKindReversals = 2340;
// Here the offset itself is the StateFilter value: 2343 less 2341 is 2, which is kNotDone.
// Renumbering the menu or the enum alone would break this.
constexpr WORD kStateAll = 2341;
constexpr WORD kStateNotDone = 2343;
constexpr WORD kOverview = 2344;
constexpr WORD kPrintMenu = 2345;
constexpr WORD kDoneButton = 2346;
constexpr WORD kContinueMenu = 2347;
constexpr WORD kLoadAsCopy = 2348;
constexpr WORD kKindMenu = 2349;
constexpr WORD kCustomerButton = 2351;

// The computed columns: posted mark, project name, currency.
constexpr WORD kPostedColumn = 10, kProjectColumn = 20, kCurrencyColumn = 30;
// The load list's filters remembered between runs.
constexpr int kGlobDocTyp = 20204, kGlobDocStat = 20205;
constexpr DWORD kRightDelete = 4;
// The length to which open cuts the customer number handed in.
constexpr std::size_t kCustomerSize = 11;

// The kind is fixed in open for the whole run. Only kLoad shows the kind menu, allows the list's
// own delete and remembers its filters; kGen turns a plain choice into the continue-to-invoice
// command.
enum class ListKind { kLoad, kOrder, kGen };

// The kind filter that each entry of the kind menu sets, in the order of
// its ids from 2334.
constexpr LONG kKindOfEntry[] = {kAllKinds, kOffers, kOrders, kDeliveryNotes, kInvoices, kDownPayments, kReversals};

bool Bit(LONG type, LONG bit) { return (type & bit) != 0; }

}  // namespace

// Joins the conditions of kind, state and customer with AND. Orders that are not done for one
// customer give "(orders) AND (not done) AND (customer)" with one bound value; without filters the
// text stays empty, and that shows every row.
RowCondition ConditionOf(LONG kind, LONG state, const std::string& customer)
{
    RowCondition c;
    const auto add = [&c](const char* condition) {
        // The brackets keep a condition that contains an OR of its own from mixing with the ANDs
        // around it.
        c.text += (c.text.empty() ? "(" : " AND (") + std::string(condition) + ")";
    };
    // kAllKinds has no case and adds nothing, and so does an unknown number.
    switch (kind) {
    case kOffers: add(sql::kBrAngebote); break;
    case kOrders: add(sql::kBrAuftraege); break;
    case kDeliveryNotes: add(sql::kBrLieferscheine); break;
    case kInvoices: add(sql::kBrRechnungen); break;
    case kReversals: add(sql::kBrStorno); break;
    case kReferenceInvoices: add(sql::kBrBezugsrechnungen); break;
    case kDownPayments: add(sql::kBrAkonti); break;
    default: break;
    }
    if (state == kDone) add(sql::kBrFertig);
    if (state == kNotDone) add(sql::kBrNichtFertig);
    // The customer is bound as a parameter instead of being written into the text, so quotes in it
    // cannot change the condition.
    if (!customer.empty()) {
        add(sql::kBrKunde);
        c.params.emplace_back(customer);
    }
    return c;
}

// Fills flags, derive, followUp and asCopy, in that order in the braces below. The low bits of
// flags are 1 offer, 2 order, 4 invoice and 8 delivery note.
Outcome OutcomeOf(int endCode, LONG chosen, const Outcome& in)
{
    using flag::kAngebot, flag::kAuftrag, flag::kRechnung, flag::kLieferschein;
    Outcome out = in;
    out.asCopy = 0;
    // A plain choice hands the caller's flags and derive back as they came and only clears
    // followUp and asCopy.
    if (endCode == 1) {
        out.followUp = 0;
        return out;
    }
    // From here on the caller's flags no longer count; an end code without a case returns flags 0
    // with derive and followUp unchanged.
    out.flags = 0;
    const bool offer = Bit(chosen, kAngebot), order = Bit(chosen, kAuftrag), invoice = Bit(chosen, kRechnung),
               delivery = Bit(chosen, kLieferschein);
    switch (endCode) {
    case kToOrder: return {0x22, 1, 0, 0};
    case kToDelivery:
        // An offer, or an order that is a delivery note at the same time, gives a new document
        // derived from it (0x2A has the order and delivery bits). A plain order, type 2, gives
        // 0x28 with followUp 1; a plain delivery note, type 8, gives 0x28 with followUp 0.
        if (offer || (order && delivery)) return {0x2A, 1, 0, 0};
        return {0x28, 0, delivery ? 0 : 1, 0};
    case kToInvoice:
        // Same pattern as for the delivery note: an offer or a combined order and invoice is
        // derived from, whereas a plain invoice continues its order.
        if (offer || (order && invoice)) return {0x2E, 1, 0, 0};
        if (invoice) return {0x2E, 0, 1, 0};
        // The delivery bit is added only when the chosen document does not have it yet: an order
        // of type 2 gives 0x2C, a delivery note of type 8 gives 0x24.
        return {0x24 | (delivery ? 0 : 0x08), 0, 1, 0};
    // A copy keeps the chosen document's own type flags and counts as derived.
    case kLoadAsCopy: return {chosen, 1, 0, 1};
    default: return out;
    }
}

namespace {

// One run of a list: its set-up, its filters and the commands it handles.
class DocumentList : public CBrowser {
public:
    DocumentList(HWND mainWindow, tagWUXRECORD* caller) : mainWindow_(mainWindow), caller_(caller) {}
    // Opens the list that the caller's flags and derive ask for.
    bool open(const char* customer, LONG flags, LONG derive);
    int run();
    // Closes the list and the project record; the load list remembers its
    // filters.
    void finish();
    // Set by endWith, so it is still 0 after the list's own choice; OutcomeOf does not look at it
    // for end code 1.
    LONG chosenType() const { return chosenType_; }
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    HBROWSER list() const { return GetSafeHwnd(); }
    // Asks for a right within the order-processing module; the ledger's rights are asked for
    // separately in mayReverse.
    bool may(DWORD right) const { return HasModuleRight(mainWindow_, kOrderModule, right) != 0; }
    void enable(WORD id, bool on) const { BrowserEnableCommand(list(), id, on ? TRUE : FALSE); }
    void applyFilter();
    void checkFilters();
    int command(WORD id, tagWUXRECORD* row);
    bool choose(tagWUXRECORD* row);
    bool mayReverse(tagWUXRECORD* row);
    bool leaveQueue(LONG id, bool keepListOnNo);
    void endWith(WORD code, tagWUXRECORD* row);
    void overview(tagWUXRECORD* row);
    void print(WORD id, tagWUXRECORD* row);
    void transferForm(tagWUXRECORD* row);
    void toggleDone(tagWUXRECORD* row);
    void deleteRow(tagWUXRECORD* row);
    void lookUpCustomer();
    void setToolbar(tagWUXRECORD* row);
    void toolbarFor(tagWUXRECORD* row);
    bool columnText(WORD column, tagWUXRECORD* row, char* text, size_t size);
    qvx::RecordPtr stored(tagWUXRECORD* row) const;

    HWND mainWindow_;
    // Borrowed from the caller and possibly null; endWith then reports only the type and the end
    // code.
    tagWUXRECORD* caller_;
    ListKind kind_ = ListKind::kLoad;
    // After a change to this or the next field, checkFilters and applyFilter must both run, or
    // menu marks and rows no longer agree.
    LONG kindFilter_ = kAllKinds;
    LONG stateFilter_ = kAnyState;
    std::string customer_;
    LONG chosenType_ = 0;
    // Continue-to entries the caller's flags rule out for the whole run.
    bool noOrder_ = false, noDelivery_ = false;
    qvx::RecordPtr project_;               // *ABFProj, for the end of a project
    qvx::RecordPtr projectNames_;          // *ABFProj reading the name only, for the project column
    std::string projectNr_, projectName_;  // the project last looked up
    // Starts at -1 so that a first row with currency index 0 still differs from it and is looked
    // up.
    LONG currencyIndex_ = -1;               // and the currency
    std::string currencyCode_;
};

// Chooses the list kind, sets its filters, opens the browser and dresses it. After false the
// caller still has to call finish, because some of the records may already be open.
bool DocumentList::open(const char* customer, LONG flags, LONG derive)
{
    // Both project records stand before the list opens, since columnText reads projectNames_ for
    // the rows shown. That one reads a single field and must not serve for writing; toggleDone
    // stores through project_.
    project_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFProj", kOpenReadWrite));
    projectNames_.reset(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFProj", kOpenRead));
    if (!project_ || !projectNames_ || !dbSetIOFields(projectNames_.get(), std::vector<WORD>{k::ABFProjName}))
        return false;
    const char* name = "DOCLOAD";
    DWORD options = BRF_CHOOSE | BRF_SEARCH;
    // derive decides first, whatever the flags say. The flags then only preset the kind, tested in
    // the order offer, order, delivery note: order and delivery note together show orders, an
    // invoice alone shows every kind.
    if (derive) {
        kind_ = ListKind::kGen;
        name = "DOCGEN";
        kindFilter_ = Bit(flags, flag::kAngebot)        ? kOffers
                      : Bit(flags, flag::kAuftrag)      ? kOrders
                      : Bit(flags, flag::kLieferschein) ? kDeliveryNotes
                                                        : kAllKinds;
    } else if (Bit(flags, flag::kAuftrag) || Bit(flags, flag::kRechnung)) {
        kind_ = ListKind::kOrder;
        name = "DOCAUFTRAG";
        // With both bits set the order wins; kReferenceInvoices is therefore reached only by a
        // caller that asks for an invoice without an order.
        kindFilter_ = Bit(flags, flag::kAuftrag) ? kOrders : kReferenceInvoices;
    } else {
        options |= BRF_DELETE;
        // Without a remembered value the default "0" means all kinds, and in the next line any
        // state.
        GlobGetValue(mainWindow_, kGlobDocTyp, QVT_LONG, "0", &kindFilter_);
        GlobGetValue(mainWindow_, kGlobDocStat, QVT_LONG, "0", &stateFilter_);
        // A remembered number outside the filter's span is replaced by "all", because it would add
        // no condition and leave the menu without a mark.
        if (kindFilter_ < kAllKinds || kindFilter_ > kDownPayments) kindFilter_ = kAllKinds;
        if (stateFilter_ < kAnyState || stateFilter_ > kNotDone) stateFilter_ = kAnyState;
    }
    // A null customer leaves customer_ empty, which means all customers.
    if (customer) customer_ = std::string(customer).substr(0, kCustomerSize);
    if (!Open(mainWindow_, Instance(), name, caller_, options)) return false;
    HBROWSER b = list();
    if (kind_ == ListKind::kOrder && kindFilter_ == kReferenceInvoices)
        BrowserSetTitle(b, Text(t::sBrRechnungTitel).c_str());
    // Applies only to the list that makes another document, and only when the caller does not
    // start from an offer. Flags 2 rule out "to order"; flags 8 rule out "to order" and "to
    // delivery"; flags 2 and 8 together rule out only "to order".
    if (kind_ == ListKind::kGen && !Bit(flags, flag::kAngebot)) {
        noOrder_ = Bit(flags, flag::kAuftrag) || Bit(flags, flag::kLieferschein);
        noDelivery_ = !Bit(flags, flag::kAuftrag) && Bit(flags, flag::kLieferschein);
    }
    BrowserShowCommand(b, kKindMenu, kind_ == ListKind::kLoad);
    BrowserSetFieldTitle(b, k::ABFDocVisType, nullptr, 15);
    BrowserSetFieldTitle(b, k::ABFDocKundeKurzbez, nullptr, 20);
    BrowserSetFieldTitle(b, kCurrencyColumn, Text(t::sBrWaehrung).c_str(), 5);
    if (kind_ != ListKind::kGen) {
        BrowserSetFieldTitle(b, kPostedColumn, Text(t::sBrGebucht).c_str(), 5);
        BrowserSetFieldTitle(b, kProjectColumn, Text(t::sBrProjektBez).c_str(), 15);
    }
    BrowserSetMemoField(b, k::ABFDocNotiz);
    if (!customer_.empty()) {
        const std::string text = qvx::LoadFormatted(Instance(), t::sBrKunde, customer_.c_str());
        BrowserSetCommandText(b, kCustomerButton, text.c_str());
    }
    checkFilters();
    applyFilter();
    // The list starts with the row commands off; the selection event switches them on for the row
    // it brings.
    setToolbar(nullptr);
    return true;
}

// Returns the code the list ended with: 0 when cancelled, 1 for the list's own choice, else the
// command that endWith passed on.
int DocumentList::run()
{
    // With a customer the list starts at the customer's first document.
    if (!customer_.empty()) return Run(k::ABFDocKundeKey, customer_.c_str());
    return Run();
}

// Also called after a failed open, when the records may be null. The list is closed before the
// project records go, because its column texts are read through them.
void DocumentList::finish()
{
    if (kind_ == ListKind::kLoad) {
        GlobSetValue(mainWindow_, kGlobDocTyp, QVT_LONG, &kindFilter_);
        GlobSetValue(mainWindow_, kGlobDocStat, QVT_LONG, &stateFilter_);
    }
    Close();
    project_.reset();
    projectNames_.reset();
}

// The rows of the filters; the toolbar follows the row then current.
void DocumentList::applyFilter()
{
    const RowCondition c = ConditionOf(kindFilter_, stateFilter_, customer_);
    BrowserSetSQLFilter(list(), c.text.c_str(), c.params);
    setToolbar(BrowserGetRecord(list()));
}

// Each filter menu marks its current choice.
void DocumentList::checkFilters()
{
    // The table has no entry for kReferenceInvoices, so the list of reference invoices marks no
    // kind.
    for (WORD id = kKindAll; id <= kKindReversals; ++id)
        BrowserCheckCommand(list(), id, kKindOfEntry[id - kKindAll] == kindFilter_);
    for (WORD id = kStateAll; id <= kStateNotDone; ++id)
        BrowserCheckCommand(list(), id, LONG(id - kStateAll) == stateFilter_);
}

// For a command, 1 means it has been dealt with here and 0 leaves it to the list's own handling.
// For a column text, 1 means the text was filled in; a missing row or buffer gives 0.
int DocumentList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_COMMAND: return command(p->nID, p->pRecord);
    case BREVENT_SELCHANGE: setToolbar(p->pRecord); return 0;
    case BREVENT_COLUMNTEXT:
        return p->pRecord && p->pszText && columnText(p->nID, p->pRecord, p->pszText, p->nTextSize) ? 1 : 0;
    default: return CBrowser::OnEvent(event, p);
    }
}

// Fills in the computed columns and returns false for any other column. The last project and the
// last currency are kept in members, so a run of rows sharing them costs one lookup.
bool DocumentList::columnText(WORD column, tagWUXRECORD* row, char* text, size_t size)
{
    std::string value;
    const LONG type = Long(row, k::ABFDocType);
    if (column == kPostedColumn) {
        // The posted mark appears only for invoices and down-payment requests; on another kind the
        // posted flag is ignored.
        const bool posted = (Bit(type, flag::kRechnung) || Long(row, k::ABFDocVisType) == kind::kAkontoforderung) &&
                            Flag(row, k::ABFDocOptGebucht);
        if (posted) value = "\u2713";
    } else if (column == kProjectColumn) {
        // The list runs by project: neighbouring rows share the project.
        const std::string number = Str(row, k::ABFDocProjektNr);
        // The name is cleared before the lookup, so an unknown project shows an empty text and not
        // the name of the row before. An empty number is not searched for.
        if (number != projectNr_) {
            projectNr_ = number;
            projectName_.clear();
            SetFieldValue(projectNames_.get(), k::ABFProjNr, number.c_str());
            if (!number.empty() && dbFind(projectNames_.get(), k::ABFProjNr))
                projectName_ = Str(projectNames_.get(), k::ABFProjName);
        }
        value = projectName_;
    } else if (column == kCurrencyColumn) {
        const LONG index = Long(row, k::ABFDocWaehrungIdx);
        if (index != currencyIndex_) {
            char code[ktutils::kWaehrungCodeSize] = "";
            KtGetWaehrungCode(int(index), code);
            currencyIndex_ = index;
            currencyCode_ = code;
        }
        value = currencyCode_;
    } else {
        return false;
    }
    qvx::copyText(text, size, value.c_str());
    return true;
}

// The document of the row on a record of its own, open for writing: the
// operations of the list store through it.
qvx::RecordPtr DocumentList::stored(tagWUXRECORD* row) const
{
    // Only the id is taken from the row; the other fields are read anew. The result is null
    // without a row, when the table does not open, or when the document is no longer there, so
    // callers must test it.
    if (!row) return nullptr;
    qvx::RecordPtr r(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFDok", kOpenReadWrite));
    if (!r) return nullptr;
    qvx::SetLongField(r.get(), k::ABFDocId, Long(row, k::ABFDocId));
    if (!dbFind(r.get(), k::ABFDocId)) return nullptr;
    return r;
}

// Filter entries come first because they work without a current row; the other commands need one.
int DocumentList::command(WORD id, tagWUXRECORD* row)
{
    if (id >= kKindAll && id <= kKindReversals) {
        // Id 2337 has offset 3 and selects kDeliveryNotes.
        kindFilter_ = kKindOfEntry[id - kKindAll];
    } else if (id >= kStateAll && id <= kStateNotDone) {
        stateFilter_ = id - kStateAll;
    } else if (id == kCustomerButton) {
        // Returns at once, because lookUpCustomer applies the filter itself and only when a
        // customer was really chosen.
        lookUpCustomer();
        return 1;
    } else if (!row) {
        // The remaining commands act on the current row.
        return id == BRCMD_CHOOSE || id == BRCMD_DELETE ? 1 : 0;
    } else {
        switch (id) {
        // A row that may be taken returns 0, and the list then completes its own choice. A
        // refusal, or a list already ended by endWith, returns 1.
        case BRCMD_CHOOSE: return choose(row) ? 0 : 1;
        case BRCMD_DELETE: deleteRow(row); return 1;
        case kOverview: overview(row); return 1;
        case kInfoPrint:
        case kFinalPrint:
        case kCopyPrint: print(id, row); return 1;
        case kTransferForm: transferForm(row); return 1;
        case kMaterialList:
        case kTimeList: PrintStoredMatZeitList(mainWindow_, row, id == kTimeList ? 1 : 0, nullptr); return 1;
        case kDoneButton: toggleDone(row); return 1;
        case kLoadAsCopy:
            chosenType_ = Long(row, k::ABFDocType);
            endWith(kLoadAsCopy, row);
            return 1;
        case kToOrder:
        case kToDelivery:
        case kToInvoice: endWith(id, row); return 1;
        default: return 0;
        }
    }
    // Reached only after a kind or state entry; the other branches have returned.
    checkFilters();
    applyFilter();
    return 1;
}

// The chosen row goes into the caller's record, as the list's own choice
// puts it there, and the list ends with the code.
void DocumentList::endWith(WORD code, tagWUXRECORD* row)
{
    // An open record is positioned by id, so it stands on the stored document. A record that is
    // not open gets the values copied, field by field when copying the record as a whole fails.
    if (caller_) {
        if (qvx::dbRecordIsOpen(caller_)) {
            qvx::SetLongField(caller_, k::ABFDocId, Long(row, k::ABFDocId));
            dbFind(caller_, k::ABFDocId);
        } else if (!CopyRecord(caller_, row)) {
            CopyRecordFields(caller_, row);
        }
    }
    // The type is read from the row and not from caller_, which may be null, and before the list
    // is told to end.
    chosenType_ = Long(row, k::ABFDocType);
    BrowserEnd(list(), code);
}

// Whether the row may be taken: the invoice list takes any, the list of
// documents to make another of makes an invoice of it; a document to edit
// must be neither done nor in the invoice journal, leaves the print queue
// when the user agrees, and its posting is reversed first.
bool DocumentList::choose(tagWUXRECORD* row)
{
    // Precedes the done and journal checks on purpose: a reference invoice is not edited, so those
    // states do not matter. toolbarFor keeps choose enabled for done rows under the same
    // condition.
    if (kindFilter_ == kReferenceInvoices) return true;
    if (kind_ == ListKind::kGen) {
        // The false that follows keeps the list from making its own choice on top of this end
        // code.
        endWith(kToInvoice, row);
        return false;
    }
    // The two refusals stand before the print queue question, so that a document refused for its
    // state keeps its place in the queue.
    if (!FieldValueIsNull(row, k::ABFDocFertigDatum)) {
        DLLMsgBox(Instance(), kInfo, list(), t::sBrFertig);
        return false;
    }
    if (Flag(row, k::ABFDocOptRAGedruckt)) {
        DLLMsgBox(Instance(), kInfo, list(), t::sBrRAGedruckt);
        return false;
    }
    if (!leaveQueue(Long(row, k::ABFDocId), true)) return false;
    const LONG posting = Long(row, k::ABFDocBuchungsNr);
    if (posting == 0) return true;
    if (!mayReverse(row)) return false;
    // A posting number of -1 marks a posting already deleted: there is nothing to ask about, but
    // UnBuchSingleDoc still runs on the document. Number 0 has left above.
    if (posting != -1 && DLLMsgBox(Instance(), kYesNo, list(), t::sBrBuchungLoeschen) != IDYES) return false;
    qvx::RecordPtr document = stored(row);
    if (!document || !UnBuchSingleDoc(mainWindow_, document.get())) return false;
    // UnBuchSingleDoc worked on a separate record, so the row is refreshed before the list takes
    // it as the choice.
    BrowserUpdateCurSel(list());
    return true;
}

// Reversing a posting needs the right to edit documents and, for a posting
// in the ledger, the ledger's right to change postings: without them
// nothing is asked and nothing reversed.
bool DocumentList::mayReverse(tagWUXRECORD* row)
{
    // Only a positive number is a posting in the ledger; with -1 the right to edit documents is
    // enough.
    const bool ledger = Long(row, k::ABFDocBuchungsNr) > 0;
    if (may(kRightEdit) && (!ledger || HasModuleRight(mainWindow_, kLedgerModule, kRightChangePostings))) return true;
    DLLMsgBox(Instance(), kInfo, list(), t::sStornoKeinRecht);
    return false;
}

// A document in the print queue: the user is asked whether it leaves it.
// False when it stays and the caller stops (keepListOnNo), else true.
bool DocumentList::leaveQueue(LONG id, bool keepListOnNo)
{
    // When the queue cannot be read, the document counts as not queued and the caller goes on
    // without a question.
    std::vector<LONG> queued;
    if (!ktabf2::QueuedDocuments(mainWindow_, &queued) || std::find(queued.begin(), queued.end(), id) == queued.end())
        return true;
    // On "no", choose passes true and stops, while print passes false and goes on with the
    // document still queued.
    if (DLLMsgBox(Instance(), kYesNo, list(), t::sBrImDruckstapel) != IDYES) return !keepListOnNo;
    ktabf2::DequeueDocument(mainWindow_, id);
    return true;
}

void DocumentList::overview(tagWUXRECORD* row)
{
    qvx::RecordPtr document = stored(row);
    if (!document) return;
    // A down-payment request has a view of its own. For the other kinds ViewAbfDocument is the
    // fallback when ViewDependDocument returns 0.
    if (Long(row, k::ABFDocVisType) == kind::kAkontoforderung) {
        AcontoView(mainWindow_, document.get());
        BrowserUpdateCurSel(list());
    } else if (!ViewDependDocument(mainWindow_, document.get())) {
        ViewAbfDocument(mainWindow_, document.get());
    }
}

void DocumentList::print(WORD id, tagWUXRECORD* row)
{
    qvx::RecordPtr document = stored(row);
    if (!document) return;
    // The answer is not needed: with keepListOnNo false the function returns true on every path.
    if (id == kFinalPrint) leaveQueue(Long(row, k::ABFDocId), false);
    PrintDocumentExEx(mainWindow_, document.get(), id == kFinalPrint ? 0 : 1, 1, id == kCopyPrint ? 1 : 0, 1);
    // The toolbar depends on the posting number and other stored fields of the document, so row
    // and toolbar are read again after printing.
    BrowserUpdateCurSel(list());
    setToolbar(BrowserGetRecord(list()));
}

// The transfer form of an invoice; one with a delivery note or of a cash
// sale is printed as a plain invoice (on a copy, the stored document stays).
void DocumentList::transferForm(tagWUXRECORD* row)
{
    qvx::RecordPtr document(CreateDuplicateRecord(row));
    if (!document || !CopyRecord(document.get(), row)) return;
    const LONG visType = Long(row, k::ABFDocVisType);
    if (visType == kind::kRechnungLief || visType == kind::kBarverkauf) {
        const LONG invoice = kind::kRechnung;
        SetFieldValue(document.get(), k::ABFDocVisType, &invoice);
    }
    PrintUeberweisung(mainWindow_, document.get(), 1, 1, 1, 0, 1, 0, 0, 0);
}

// Sets an order done, or takes done back; one printed in the invoice
// journal keeps its state. Everything it changes is stored together.
void DocumentList::toggleDone(tagWUXRECORD* row)
{
    if (!may(kRightEdit)) return;
    // The three records are obtained before the transaction begins, so leaving here has nothing to
    // roll back.
    qvx::RecordPtr stats(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFPStat", kOpenRead));
    qvx::RecordPtr quantities(dbCreateOpenRecord(mainWindow_, nullptr, "*ArtMenge", kOpenReadWrite));
    qvx::RecordPtr document = stored(row);
    if (!stats || !quantities || !document) return;
    if (Flag(row, k::ABFDocOptRAGedruckt)) {
        DLLMsgBox(Instance(), kInfo, list(), t::sBrRAGedruckt);
        return;
    }
    // The done date decides the direction: an empty one means the click sets the document done, a
    // filled one takes it back.
    const bool set = FieldValueIsNull(row, k::ABFDocFertigDatum);
    const std::string projectNr = Str(row, k::ABFDocProjektNr);
    if (!dbBeginTrans(mainWindow_)) return;
    bool done = SetAuftragReady(document.get(), stats.get(), quantities.get(), FALSE, set ? TRUE : FALSE) != 0;
    // An order that is no longer done means its project has not ended either, so the project's end
    // is cleared. A project number that is not found is no failure; only a failed update is.
    if (done && !set && !projectNr.empty()) {
        SetFieldValue(project_.get(), k::ABFProjNr, projectNr.c_str());
        if (dbFind(project_.get(), k::ABFProjNr)) {
            ClearField(project_.get(), k::ABFProjEnde);
            done = dbUpdate(project_.get(), k::ABFProjNr) != 0;
        }
    }
    // The transaction is committed only if every step succeeded; a failed step and a failed commit
    // both end in the rollback.
    if (!done || !dbEndTrans(mainWindow_, 0)) dbAbortTrans(mainWindow_);
    BrowserUpdateCurSel(list());
    setToolbar(BrowserGetRecord(list()));
}

void DocumentList::deleteRow(tagWUXRECORD* row)
{
    if (!may(kRightDelete)) return;
    qvx::RecordPtr document = stored(row);
    // DeleteDocument asks the user and runs its own transaction. The row leaves the list only
    // after success; FALSE asks for a deletion that backs the document out, not for a purge.
    if (!document || !DeleteDocument(mainWindow_, document.get(), FALSE)) return;
    BrowserDeleteCurSel(list());
    setToolbar(BrowserGetRecord(list()));
}

// The customer list, from the customer shown; the chosen customer narrows
// the list.
void DocumentList::lookUpCustomer()
{
    qvx::RecordPtr person(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", kOpenRead));
    // Unless the customer list returns 1, the present customer and filter stay as they are.
    if (!person || BrowsePersKto(mainWindow_, person.get(), customer_.c_str(), 'D') != 1) return;
    customer_ = Str(person.get(), k::PersKtoNummer);
    const std::string text = qvx::LoadFormatted(Instance(), t::sBrKunde, customer_.c_str());
    BrowserSetCommandText(list(), kCustomerButton, text.c_str());
    applyFilter();
}

// What the toolbar offers for the current row (null: none).
void DocumentList::setToolbar(tagWUXRECORD* row)
{
    // The exclusions of open come last, because toolbarFor enables the continue-to entries by row
    // alone. Calling toolbarFor directly would offer them again.
    toolbarFor(row);
    if (noOrder_) enable(kToOrder, false);
    if (noDelivery_) enable(kToDelivery, false);
}

// Works from general to special: everything a user with edit rights may do is switched on, then
// kind, posting and done state take commands away. A later step may override an earlier one, so
// their order matters.
void DocumentList::toolbarFor(tagWUXRECORD* row)
{
    const bool any = row != nullptr;
    enable(kDelete, any && may(kRightDelete));
    BrowserSetDefaultCmd(list(), kChoose);
    const WORD continueTo[] = {kToOrder, kToDelivery, kToInvoice, kContinueMenu};
    // Without the right to edit, a row can still be viewed, printed and chosen, but not continued,
    // copied or set done.
    if (!any || !may(kRightEdit)) {
        for (WORD id : {kOverview, kPrintMenu, kChoose}) enable(id, any);
        for (WORD id : continueTo) enable(id, false);
        enable(kDoneButton, false);
        enable(kLoadAsCopy, false);
        return;
    }
    for (WORD id : continueTo) enable(id, true);
    for (WORD id : {kOverview, kPrintMenu, kLoadAsCopy, kChoose}) enable(id, true);

    const LONG type = Long(row, k::ABFDocType), visType = Long(row, k::ABFDocVisType);
    const bool invoice = Bit(type, flag::kRechnung);
    // A document that is no invoice can have its final print at any time. An invoice needs the
    // right for it and must not carry a posting number; otherwise the copy print takes its place.
    const bool finalPrint =
        !invoice || (HasModuleRight(mainWindow_, kOrderModule, kRightFinalPrint) && Long(row, k::ABFDocBuchungsNr) == 0);
    enable(kFinalPrint, finalPrint);
    enable(kCopyPrint, !finalPrint);
    enable(kTransferForm, invoice && !Bit(type, flag::kStorno) && !Bit(type, flag::kOhneOP));

    // The text is set again for each row, since a delivery note shown before may have left its own
    // wording on the command.
    BrowserSetCommandText(list(), kToInvoice, Text(t::sBrZuRechnungLief).c_str());
    if (visType == kind::kAuftrag) {
        enable(kToOrder, false);
    } else if (visType != kind::kAngebot) {
        // Apart from offers and orders, only a delivery note that is not an invoice too can be
        // continued, and only to an invoice: type 8 qualifies, type 12 does not.
        const bool deliveryNote = Bit(type, flag::kLieferschein) && !invoice;
        enable(kToOrder, false);
        enable(kToDelivery, false);
        enable(kToInvoice, deliveryNote);
        enable(kContinueMenu, deliveryNote);
        if (deliveryNote) BrowserSetCommandText(list(), kToInvoice, Text(t::sBrZuRechnung).c_str());
    }

    const bool order = Bit(type, flag::kAuftrag);
    const bool journal = invoice && Flag(row, k::ABFDocOptRAGedruckt);
    // Returns for documents without a done state to show: the flag is off, it is no order, and no
    // invoice printed in the journal.
    if (!Flag(row, k::ABFDocOptFertig) && !order && !journal) {
        BrowserSetCommandText(list(), kDoneButton, Text(t::sBrFertigSetzen).c_str());
        enable(kDoneButton, false);
        return;
    }
    // A done document cannot be continued, and it can be chosen only as a reference invoice.
    // Elsewhere the default command becomes the overview, so that the default action does not run
    // into a disabled command.
    if (!FieldValueIsNull(row, k::ABFDocFertigDatum)) {
        BrowserSetCommandText(list(), kDoneButton, Text(t::sBrFertigZurueck).c_str());
        for (WORD id : {kToOrder, kToDelivery, kToInvoice}) enable(id, false);
        enable(kLoadAsCopy, order);
        enable(kChoose, kindFilter_ == kReferenceInvoices);
        BrowserSetDefaultCmd(list(), kindFilter_ == kReferenceInvoices ? kChoose : kOverview);
    } else {
        BrowserSetCommandText(list(), kDoneButton, Text(t::sBrFertigSetzen).c_str());
    }
    // The wording may say "take back" for an invoice or a delivery note as well, but the button
    // works for orders only.
    enable(kDoneButton, order);
}

}  // namespace
}  // namespace auftraglib::browse

// The four pointers may be null. When the result is 0, only asCopy has been written, and the other
// values stay as the caller set them.
LONG BrowseDocumentEx(HWND mainWindow, tagWUXRECORD* document, const char* customer, LONG* flags, LONG* derive,
                      LONG* followUp, LONG* asCopy)
{
    using namespace auftraglib::browse;
    if (asCopy) *asCopy = 0;
    Outcome in;
    in.flags = flags ? *flags : 0;
    in.derive = derive ? *derive : 0;
    in.followUp = followUp ? *followUp : 0;
    DocumentList list(mainWindow, document);
    if (!list.open(customer, in.flags, in.derive)) {
        list.finish();
        return 0;
    }
    int code = list.run();
    list.finish();
    // Tested before the right to edit, which would otherwise turn a cancelled list into a choice.
    if (code == 0) return 0;
    // Without the right to edit, any command counts as a plain choice, so the caller is not told
    // to make a new document.
    if (!HasModuleRight(mainWindow, auftraglib::docfields::kOrderModule, auftraglib::docfields::kRightEdit)) code = 1;
    const Outcome out = OutcomeOf(code, list.chosenType(), in);
    if (flags) *flags = out.flags;
    if (derive) *derive = out.derive;
    if (followUp) *followUp = out.followUp;
    if (asCopy) *asCopy = out.asCopy;
    return 1;
}

// A document loaded as a copy reaches this caller as the chosen type flags with derive 1.
LONG BrowseDocument(HWND mainWindow, tagWUXRECORD* document, const char* customer, LONG* flags, LONG* derive,
                    LONG* followUp)
{
    return BrowseDocumentEx(mainWindow, document, customer, flags, derive, followUp, nullptr);
}
