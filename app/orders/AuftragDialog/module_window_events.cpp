// The events of the main dialog: commands the host hands to the dialog,
// look-ups and changes of the header strip, and the custom events after
// every document command that bring menu and toolbar into step.
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/module_window_p.h"
#include "AuftragLib/document_browse.h"
#include "KtAbf2/document_interface.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace c = ids::Abf;
namespace t = ids::AuftragDialog;
namespace k = ids::KtrWin;

namespace {

constexpr UINT kFirstRow = 6800, kLastRow = 6801;


// The text comes from the cell as it stands in the window, not from docRec, so an entry the record
// does not hold yet is seen. The buffer starts zeroed: a read that writes nothing gives an empty
// string.
std::string headerText(WORD field)
{
    char text[64] = {};
    DlgTableItemGetValue(Win().mainDlg, t::itHeader, 0, field, QVT_TEXT, text);
    return text;
}

// Each Bearbeiten or clipboard handler decides by its own return value whether the command counts
// as taken. The two row jumps count as taken even when the table is empty.
int mainDlgCommand(UINT id)
{
    DocWindow& w = Win();
    switch (id) {
    case kFirstRow:
    case kLastRow: {
        const int rows = PosRowCount();
        // Rows count from 0: with 5 rows, 6800 focuses row 0 and 6801 row 4. Without rows the last
        // index would be -1, hence the test.
        if (rows > 0) DlgTableItemSetFocus(w.mainDlg, t::itPositions, id == kFirstRow ? 0 : rows - 1, k::ABFPosNr);
        return 1;
    }
    case c::cmdClipboard_Cut:
    case c::cmdClipboard_Copy:
    case c::cmdClipboard_Paste: return Clipboard(id);
    case c::cmdBearbeitenLoeschen: return BearbeitenLoeschen(id);
    case c::cmdBearbeitenAllesMarkieren: return BearbeitenAllesMarkieren(id);
    case c::cmdBearbeitenEinfuegen: return BearbeitenEinfuegen(id);
    case c::cmdBearbeitenAltNormPos: return BearbeitenAltNormPos(id);
    case c::cmdBearbeitenKopfdaten: return BearbeitenKopfdaten(id);
    case c::cmdBearbeitenKopfText_Notiz:
    case c::cmdBearbeitenKopfText_Kopf:
    case c::cmdBearbeitenKopfText_Fuss: return BearbeitenKopfText(id);
    case c::cmdBearbeitenText_Lang:
    case c::cmdBearbeitenText_Dim: return BearbeitenText(id);
    case c::cmdBearbeitenDetail: return BearbeitenDetail(id);
    case c::cmdBearbeitenDurchrechnen: return BearbeitenDurchrechnen(id);
    // The table's current row changed.
    case t::itPositions: return EnterPosRow(w.mainDlg);
    default:
        // Other commands go through the application's command map.
        return 0;
    }
}

// The customer look-up of the header: the customer list from the text typed.
int lookUpCustomer()
{
    qvx::RecordPtr customer(dbCreateOpenRecord(MainWnd(), nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!customer) return 0;
    const std::string start = headerText(k::ABFDocKundenNr);
    // The text typed so far is only where the list starts. The document changes only after a
    // choice; leaving the list without one still counts as handled.
    if (BrowsePersKto(MainWnd(), customer.get(), start.c_str(), 'D')) TakeCustomer(customer.get());
    return 1;
}

// The order number of the header: the customer's orders to choose from.
int lookUpOrder()
{
    DocWindow& w = Win();
    qvx::RecordPtr order(CreateRecord(MainWnd(), nullptr, "*ABFDok"));
    if (!order) return 1;
    const std::string customer = headerText(k::ABFDocKundenNr);
    LONG flags = ktabf2::doc_flag::kAuftrag, derive = 0, followUp = 0;
    if (BrowseDocument(MainWnd(), order.get(), customer.c_str(), &flags, &derive, &followUp)) {
        // The chosen document's own number (ABFDocErfNr) goes into the header cell
        // ABFDocAuftragNr. Nothing else of the chosen order is taken over here.
        const std::string number = qvx::TextField(order.get(), k::ABFDocErfNr);
        DlgTableItemSetValue(w.mainDlg, t::itHeader, 0, k::ABFDocAuftragNr, QVT_TEXT, number.c_str());
        MarkDocChanged();
    }
    return 1;
}

int mainDlgLookup(WORD item)
{
    switch (item) {
    case k::ABFDocKundenNr: return lookUpCustomer();
    case k::ABFDocAuftragNr: return lookUpOrder();
    default: return 0;
    }
}

// A customer number typed into the header.
void customerTyped()
{
    DocWindow& w = Win();
    const std::string typed = headerText(k::ABFDocKundenNr);
    // docRec still holds the number from before the edit, so it serves both as the test for a real
    // change and as the value to put back when no customer is found.
    const std::string old = qvx::TextField(w.docRec.get(), k::ABFDocKundenNr);
    if (typed == old) return;
    qvx::RecordPtr customer(dbCreateOpenRecord(MainWnd(), nullptr, "*sPersKto", ktutils::kOpenRead));
    if (customer && FindCustomer(customer.get(), typed.c_str())) {
        TakeCustomer(customer.get());
        return;
    }
    // When an emptied cell finds no customer, the old number returns without a message; only a
    // number that was really typed is reported.
    if (!typed.empty()) DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), t::sCustomerMissing, typed.c_str());
    DlgTableItemSetValue(w.mainDlg, t::itHeader, 0, k::ABFDocKundenNr, QVT_TEXT, old.c_str());
}

// The document date: an emptied date gets the default date back.
void dateChanged()
{
    DocWindow& w = Win();
    tagKDATE date{};
    DlgTableItemGetValue(w.mainDlg, t::itHeader, 0, k::ABFDocDatum, QVT_DATE, &date);
    if (ValueIsNull(&date, QVT_DATE)) {
        date = DefaultDocDate();
        DlgTableItemSetValue(w.mainDlg, t::itHeader, 0, k::ABFDocDatum, QVT_DATE, &date);
    }
    // The date goes into docRec before the rates are set, so that the record and its rates belong
    // to the same date. Without a third argument both the offer and the document rates are asked
    // for.
    SetFieldValue(w.docRec.get(), k::ABFDocDatum, &date);
    SetMetalRates(w.docRec.get(), date);
    MarkDocChanged();
}

int mainDlgFieldChanged(WORD item)
{
    switch (item) {
    case k::ABFDocKundenNr: customerTyped(); return 1;
    case k::ABFDocDatum: dateChanged(); return 1;
    default: return 0;
    }
}

// The id names the document command that was carried out. After cmdDateiNeu an empty table gets
// its first row before the menu and the current row are brought up to date, so both steps already
// meet that row.
int mainDlgCustomEvent(LPARAM id)
{
    if (id == c::cmdDateiNeu) {
        PushDocument();
        if (PosRowCount() == 0) AddPosRow(-1);
    }
    UpdateMenuState();
    EnterPosRow(Win().mainDlg);
    return 0;
}

}  // namespace

void TakeCustomer(tagWUXRECORD* customer)
{
    DocWindow& w = Win();
    PullDocument();
    // Read before ABFDocSetKunde, because the new customer can bring another currency and
    // RecalcDocument needs the one the amounts were in until now. Read later, the old currency
    // would be lost.
    const LONG currencyBefore = qvx::LongField(w.docRec.get(), k::ABFDocWaehrungIdx);
    ABFDocSetKunde(MainWnd(), w.docRec.get(), customer);
    CheckCreditLimit(w.docRec.get(), customer);
    ShowCustomerNote(customer);
    if (PosRowCount() == 0) AddPosRow(-1);
    // Comes after the last change the customer makes to docRec and before the recalculation, so
    // that the window already shows the new header data when the totals are worked out.
    PushDocument();
    MarkDocChanged();
    RecalcDocument(false, true, currencyBefore, 0);
    ShowDocCurrency(w.mainDlg, w.docRec.get());
    UpdateMenuState();
}

int MainDlgEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    // The cells of the position table: the article number has a handler
    // of its own, the others go to the table's cell handling.
    if (p->hItem == Win().posTable && p->hItem) {
        // Table events other than these three leave this switch and reach the general one below.
        // The null test above keeps an event without an item from matching while posTable is
        // itself null.
        switch (event) {
        case DLGEVENT_TABLENEWROW: return PosTableAppendRequest(event, p, 0);
        case DLGEVENT_LOOKUP:
            return p->nItemID == k::ABFPosArtNr ? ArticleCellEvent(event, p, 0) : PosCellLookup(p->nItemID, p->nRow);
        case DLGEVENT_EXIT:
            // The article cell is passed on even when it was left unchanged, and its handler
            // decides; the other cells are worked on only after a change.
            if (p->nItemID == k::ABFPosArtNr) return ArticleCellEvent(event, p, 0);
            return p->bChanged ? PosCellChanged(p->nItemID, p->nRow) : 0;
        default: break;
        }
    }
    switch (event) {
    case DLGEVENT_CLICK: return mainDlgCommand(p->nItemID);
    case DLGEVENT_LOOKUP: return p->hItem == DlgGetItem(Win().mainDlg, t::itHeader) ? mainDlgLookup(p->nItemID) : 0;
    case DLGEVENT_CUSTOM: return mainDlgCustomEvent(p->lParam);
    case DLGEVENT_EXIT:
        // Leaving a header field untouched stops here, so merely tabbing through the header
        // neither looks up a customer nor marks the document as changed.
        if (!p->bChanged || p->hItem != DlgGetItem(Win().mainDlg, t::itHeader)) return 0;
        return mainDlgFieldChanged(p->nItemID);
    default: return 0;
    }
}

}  // namespace auftragdlg
