// The browse list of purchasing documents: filter by view mode, purpose
// and supplier, the computed columns, the toolbar by the current row and
// the rights, the read-only overview of the current row, and the ends the
// list accepts.
#include "BestellLib/purchase_browse.h"

#include <string>
#include <vector>

#include "BestellLib/document_deletion.h"
#include "BestellLib/module_instance.h"
#include "BestellLib/purchase_print.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/queries.h"
#include "KtAbf2/document_viewers.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "br/br.h"
#include "db/db.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace k = ids::KtrWin;
namespace b = ids::BestellLib;
using namespace bestelllib;

// The module number that may() passes to the rights check. The rights are separate bits, and this
// list asks for one at a time.
constexpr int kPurchaseRights = 3;
constexpr DWORD kRightInquiry = 1, kRightOrder = 2, kRightReceipt = 4;
constexpr int kGlobViewMode = 20201;
// The numbers matter: command() tests the range from kShowOrders to kShowAll and works out the
// view mode from the distance to kShowOrders. The three filtered views must stay consecutive, with
// kShowAll last.
constexpr WORD kShowAll = 2033, kShowOrders = 2030, kShowReceipts = 2031, kShowInquiries = 2032;
constexpr WORD kOverview = 2034, kPrint = 2035, kNewDelivery = 2037, kAsCopy = 2038, kSelection = 2039;
constexpr WORD kDeleteCommand = 187;
// These columns are computed in columnText rather than read from a document field.
constexpr WORD kDeliveredColumn = 10, kKindColumn = 11, kCurrencyColumn = 12;

// Every kind other than price inquiry and goods receipt needs the right for orders.
DWORD RightOf(LONG kind)
{
    return kind == doc_kind::kPreisanfrage   ? kRightInquiry
           : kind == doc_kind::kWareneingang ? kRightReceipt
                                             : kRightOrder;
}

// The list window and its rules. The full list offers the whole toolbar and remembers its view;
// the short one only picks a source document for the purpose given. A chosen row ends up in
// caller_, which belongs to the calling code.
class PurchaseList : public CBrowser {
public:
    PurchaseList(HWND mainWindow, tagWUXRECORD* caller, LONG purpose, bool full, std::string supplier)
        : mainWindow_(mainWindow), caller_(caller), purpose_(purpose), full_(full), supplier_(std::move(supplier))
    {
    }

    // Opens the list and prepares it without running it. The view mode has to be settled before
    // applyFilter, which builds the condition from it and ticks the matching command.
    bool open()
    {
        DWORD options = BRF_CHOOSE | BRF_SEARCH;
        if (full_) options |= BRF_DELETE;
        if (!Open(mainWindow_, Instance(), "DocLoad", caller_, options)) return false;
        HBROWSER b = GetSafeHwnd();
        if (!full_) {
            // The short list starts with view mode 0, all documents, because the remembered mode
            // is read only for the full list.
            for (WORD id : {kNewDelivery, kAsCopy, kPrint, kSelection}) BrowserShowCommand(b, id, FALSE);
        } else {
            if (!may(kRightReceipt)) BrowserShowCommand(b, kNewDelivery, FALSE);
            GlobGetValue(mainWindow_, kGlobViewMode, QVT_LONG, "0", &viewMode_);
            // A stored value outside 0 to 3 falls back to all documents; otherwise no view command
            // would be ticked.
            if (viewMode_ < 0 || viewMode_ > 3) viewMode_ = 0;
            BrowserSetTitle(b, Text(b::sVorgangAuswaehlen).c_str());
        }
        BrowserSetFieldTitle(b, k::BestDocErfNr, Text(b::sVorgang).c_str(), 10);
        BrowserSetFieldTitle(b, kDeliveredColumn, Text(b::sGeliefert).c_str(), 3);
        BrowserSetFieldTitle(b, kKindColumn, Text(b::sVorgangsart).c_str(), 5);
        BrowserSetFieldTitle(b, kCurrencyColumn, Text(b::sWaehrung).c_str(), 5);
        BrowserSetMemoField(b, k::BestDocNotiz);
        applyFilter();
        return true;
    }

    // With a supplier the list runs on the supplier key, in addition to the supplier condition in
    // the filter.
    int run() { return supplier_.empty() ? Run() : Run(k::BestDocLiefKey, supplier_.c_str()); }

    void finish()
    {
        // A view picked in the short list is not remembered, so it cannot change how the full list
        // opens next time.
        if (full_) GlobSetValue(mainWindow_, kGlobViewMode, QVT_LONG, &viewMode_);
        Close();
    }

    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override
    {
        switch (event) {
        case BREVENT_COMMAND: return command(p->nID, p->pRecord);
        case BREVENT_SELCHANGE: setToolbar(p->pRecord); return 0;
        case BREVENT_COLUMNTEXT:
            // Returns 1 only when columnText has filled the buffer.
            return p->pRecord && p->pszText && columnText(p->nID, p->pRecord, p->pszText, p->nTextSize) ? 1 : 0;
        default: return CBrowser::OnEvent(event, p);
        }
    }

    bool may(DWORD right) const { return HasModuleRight(mainWindow_, kPurchaseRights, right) != 0; }

private:
    // Joins up to three conditions: the view mode, the purpose and the supplier. View mode 2 with
    // a supplier, for example, gives "(view) AND (purpose) AND (supplier)". The brackets keep an
    // OR inside one condition from reaching into the next.
    void applyFilter()
    {
        std::string condition;
        std::vector<qvx::SqlValue> params;
        const auto add = [&](const char* c) {
            condition += (condition.empty() ? "(" : " AND (") + std::string(c) + ")";
        };
        if (viewMode_ == 1) add(sql::kBrBestellungen);
        if (viewMode_ == 2) add(sql::kBrLieferungen);
        if (viewMode_ == 3) add(sql::kBrPreisanfragen);
        // Exactly one purpose condition applies. A goods receipt gets its condition in the full
        // and the short list alike, while the one for an order applies to the short list only.
        if (purpose_ == doc_kind::kWareneingang)
            add(sql::kBrOffeneBestellungen);
        else if (!full_ && purpose_ == doc_kind::kBestellung)
            add(sql::kBrNurPreisanfragen);
        else
            add(sql::kBrNichtImWEBuch);
        if (!supplier_.empty()) {
            // The supplier is passed as a parameter, not put into the text. A further condition
            // with a parameter must add its value in the same order as its condition.
            add(sql::kBrLieferant);
            params.emplace_back(supplier_);
        }
        BrowserSetSQLFilter(GetSafeHwnd(), condition.c_str(), params);
        for (auto [id, mode] : {std::pair{kShowAll, 0}, std::pair{kShowOrders, 1}, std::pair{kShowReceipts, 2},
                                std::pair{kShowInquiries, 3}})
            BrowserCheckCommand(GetSafeHwnd(), id, viewMode_ == mode);
        // The current row may be null here, which setToolbar handles.
        setToolbar(BrowserGetRecord(GetSafeHwnd()));
    }

    void setToolbar(tagWUXRECORD* row)
    {
        HBROWSER b = GetSafeHwnd();
        // Whether the row may be chosen is also kept in mayChoose_, because OK in the overview
        // bypasses the list's own choose command and has to obey the same rule.
        const auto enable = [&](WORD id, bool on) {
            BrowserEnableCommand(b, id, on ? TRUE : FALSE);
            if (id == BRCMD_CHOOSE) mayChoose_ = on;
        };
        BrowserEnableCommand(b, kOverview, row ? TRUE : FALSE);
        if (!row) {
            for (WORD id : {kNewDelivery, kAsCopy, WORD(BRCMD_CHOOSE)}) enable(id, false);
            return;
        }
        const LONG type = qvx::LongField(row, k::BestDocType);
        // Delivered means that the field is not null; its value is not looked at.
        const bool delivered = !FieldValueIsNull(row, k::BestDocOptGeliefert);
        if (type == doc_kind::kBestellung) {
            enable(kNewDelivery, !delivered && may(kRightReceipt));
            enable(kAsCopy, may(kRightOrder));
            enable(BRCMD_CHOOSE, may(kRightOrder));
        } else if (type == doc_kind::kWareneingang) {
            enable(kNewDelivery, false);
            // A receipt can be copied only while it has no BestDocErfNr. The right for receipts is
            // not part of this test; BrowseBestellung checks it when the list ends.
            enable(kAsCopy, qvx::TextField(row, k::BestDocErfNr).empty());
            // Once BestDocOptWEGedruckt is set, the receipt can no longer be chosen, whatever the
            // rights.
            enable(BRCMD_CHOOSE, FieldValueIsNull(row, k::BestDocOptWEGedruckt) && may(kRightReceipt));
        } else {
            enable(kNewDelivery, false);
            enable(kAsCopy, may(kRightInquiry));
            enable(BRCMD_CHOOSE, may(kRightInquiry));
        }
    }

    bool columnText(WORD column, tagWUXRECORD* row, char* text, size_t size)
    {
        std::string value;
        if (column == kDeliveredColumn) {
            if (!FieldValueIsNull(row, k::BestDocOptGeliefert)) value = "\u2713";
        } else if (column == kKindColumn) {
            const LONG type = qvx::LongField(row, k::BestDocType);
            // Apart from price inquiries, the delivery note number decides and not the stored
            // type: a document with one is shown as a delivery, one without as an order.
            value = Text(type == doc_kind::kPreisanfrage                ? b::sKindPreisanfrage
                         : !qvx::TextField(row, k::BestDocLSNr).empty() ? b::sKindLieferung
                                                                        : b::sKindBestellung);
        } else if (column == kCurrencyColumn) {
            // The code starts empty, so the cell stays blank if no code is written for the index.
            char code[ktutils::kWaehrungCodeSize] = "";
            KtGetWaehrungCode(int(qvx::LongField(row, k::BestDocWaehrungIdx)), code);
            value = code;
        } else {
            return false;
        }
        qvx::copyText(text, size, value.c_str());
        return true;
    }

    // Returns 1 for a command dealt with here, even when it had no effect, and 0 for the rest.
    // Commands that need a row also end at 0 when there is none.
    int command(WORD id, tagWUXRECORD* row)
    {
        if (id >= kShowOrders && id <= kShowAll) {
            // Command 2031, for example, gives 2031 - 2030 + 1 = 2, the receipts. kShowAll is
            // tested first because the same sum would give 4, which is no view mode.
            viewMode_ = id == kShowAll ? 0 : LONG(id - kShowOrders + 1);
            applyFilter();
            BrowserFill(GetSafeHwnd());
            return 1;
        }
        // The read-only overview; its "Übernehmen" takes the row into the
        // caller's record as OK does, and only while OK may.
        if (id == kOverview && row) {
            LONG code = 0;
            // A failed or cancelled overview returns to the list with nothing changed.
            if (!ViewBestDocument(mainWindow_, row, 1, &code) || code == 0 || code == IDCANCEL) return 1;
            if (code == IDOK &&
                (!mayChoose_ || !FindDocument(caller_, qvx::LongField(row, k::BestDocID))))
                return 1;
            BrowserEnd(GetSafeHwnd(), code);
            return 1;
        }
        if (id == kPrint && row) {
            // Printing works on a record of its own, so the caller's record keeps its contents
            // while the list stays open.
            qvx::RecordPtr d = OpenDocuments(mainWindow_, ktutils::kOpenRead);
            if (d && FindDocument(d.get(), qvx::LongField(row, k::BestDocID)))
                PrintBestellung(mainWindow_, d.get(), TRUE, FALSE);
            return 1;
        }
        // Ending the list by command leaves the caller's record as it was:
        // the row is loaded into it first, as OK does.
        if ((id == kNewDelivery || id == kAsCopy) && row) {
            // If the row can no longer be loaded, the list stays open instead of ending with an
            // old document in the caller's record.
            if (!FindDocument(caller_, qvx::LongField(row, k::BestDocID))) return 1;
            BrowserEnd(GetSafeHwnd(), id);
            return 1;
        }
        if (id == kDeleteCommand && row) {
            qvx::RecordPtr d = OpenDocuments(mainWindow_, ktutils::kOpenReadWrite);
            // The row leaves the list only after the deletion has succeeded. The document is
            // loaded afresh into a separate record opened for writing.
            if (d && FindDocument(d.get(), qvx::LongField(row, k::BestDocID)) && DeleteDocument(mainWindow_, d.get()))
                BrowserDeleteCurSel(GetSafeHwnd());
            return 1;
        }
        return 0;
    }

    HWND mainWindow_;
    tagWUXRECORD* caller_;
    LONG purpose_;
    bool full_;
    std::string supplier_;
    LONG viewMode_ = 0;
    bool mayChoose_ = false;
};

}  // namespace

// On entry *kind is the purpose the list is opened for; on return it is the kind of document to
// work on. *newDocument tells whether the loaded row is opened itself (0) or serves as the source
// of a new document (1). Both stay as they were when the list ends with any other code.
LONG BrowseBestellung(HWND mainWindow, tagWUXRECORD* document, const char* supplier, LONG* kind, LONG* newDocument,
                      BOOL fullList)
{
    if (!mainWindow || !document || !kind || !newDocument) return 0;
    PurchaseList list(mainWindow, document, *kind, fullList != 0, supplier ? supplier : "");
    if (!list.open()) return 0;
    LONG result = 0;
    // The list stays open until an end it accepts.
    for (;;) {
        const int code = list.run();
        const LONG type = qvx::LongField(document, k::BestDocType);
        if (code == 1) {
            // The full list opens the row itself, so the row's own type decides the right. The
            // short list makes a new document of the kind asked for: picking an order for a goods
            // receipt needs the receipt right, and *kind stays goods receipt.
            const LONG resulting = fullList ? type : *kind;
            if (!list.may(RightOf(resulting))) continue;
            if (fullList) *kind = type;
            *newDocument = fullList ? 0 : 1;
            result = 1;
        } else if (code == kNewDelivery) {
            // The right is checked again at this point, whatever state the toolbar had; without it
            // the list simply runs again.
            if (!list.may(kRightReceipt)) continue;
            *kind = doc_kind::kWareneingang;
            *newDocument = 1;
            result = 1;
        } else if (code == kAsCopy) {
            if (!list.may(RightOf(type))) continue;
            *kind = type;
            // The copy must not carry the delivery note number of its source. Only the record in
            // memory changes here, not the stored document.
            SetFieldValue(document, k::BestDocLSNr, "");
            *newDocument = 1;
            result = 1;
        } else {
            // Other codes go back to the caller unchanged.
            result = code;
        }
        break;
    }
    // Every end that is accepted comes through here, so the full list saves its view mode even
    // when nothing was chosen.
    list.finish();
    return result;
}
