// The rows of the position table and the events of the main dialog: new
// and empty rows, the row cursor, cells left changed, the order-number
// column, the supplier of the header line, and the custom event that brings
// the menus into step.
#include <algorithm>
#include <string>

#include "BestellDialog/doc_window.h"
#include "BestellLib/purchase_records.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/recdatalist.h"
#include "host/text_services.h"
#include "host/window_services.h"
#include "ids/BestellDialog.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "ids/Zudi.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace c = ids::Zudi;
namespace k = ids::KtrWin;
namespace l = ids::BestellLib;
namespace s = ids::BestellDialog;
namespace kind = bestelllib::doc_kind;
namespace ptype = bestelllib::pos_type;
using qvx::LongField;
using qvx::MoneyField;
using qvx::SetLongField;
using qvx::SetMoneyField;
using qvx::TextField;

namespace {

// The key under which DefaultDocDate() asks GlobGetValue() for the date new documents start with.
constexpr int kGlobalDocDate = 20004;

// Reads what the header line shows now, not what DocRec() holds; supplierTyped() depends on that
// difference to see a change. The read call gets no buffer size, so use it only for fields whose
// text fits 64 bytes with its terminator.
std::string headerText(WORD field)
{
    char text[64] = {};
    DlgTableItemGetValue(Win().mainDlg, kItemHeader, 0, field, QVT_TEXT, text);
    return text;
}

// Owner's end for what AttachPosTable() allocated: user carries the row list, and TE_DETACHED
// frees first the list and then the record it was built on. Every other event goes to the list's
// standard handling.
int posTableEvent(int event, tagTBLEVENTPARAMS* params, LPARAM user)
{
    auto* list = reinterpret_cast<CRecDataList*>(user);
    if (event == qvx::TE_DETACHED) {
        delete list;
        if (params && params->rec) DestroyRecord(params->rec);
        return 1;
    }
    return list ? list->StdTableEvent(event, params) : 0;
}

// A supplier chosen or typed into the header line.
void takeSupplier(tagWUXRECORD* supplier)
{
    DocWindow& w = Win();
    PullDocument();
    // The supplier goes into DocRec() before the rows are touched, because RepriceForSupplier()
    // below is given the number read back from that record.
    SetDocLieferant(DocRec(), supplier);
    PushDocument();
    if (RowCount() > 0) {
        RepriceForSupplier(TextField(DocRec(), k::BestDocLiefNr).c_str(), 1);
        RecalcDoc(w.mainDlg, 0);
    } else if (w.currentDocType != kind::kWareneingang || !TextField(DocRec(), k::BestDocLSNr).empty()) {
        // A document without rows gets its first one here. A goods receipt whose delivery note is
        // still empty is held back; deliveryNoteChanged() adds the row once the note is typed.
        InsertPosition(-1);
    }
    MarkChanged();
    ShowDocCurrency(w.mainDlg, DocRec());
}

// The list opens at the number the cell shows. A choice is taken over even if it is the same
// supplier as before, so the rows are repriced then too. A cancelled list changes nothing, yet the
// event counts as handled.
int lookUpSupplier()
{
    qvx::RecordPtr supplier(dbCreateOpenRecord(MainWnd(), nullptr, "*sPersKto", 3));
    if (!supplier) return 1;
    const std::string start = headerText(k::BestDocLiefNr);
    if (BrowsePersKto(MainWnd(), supplier.get(), start.c_str(), 'K')) takeSupplier(supplier.get());
    return 1;
}

// Compares the cell with the document record, which still holds the number from before the typing.
// An unknown or an emptied number brings the message and puts the old one back: clearing K000001
// shows K000001 again.
void supplierTyped()
{
    DocWindow& w = Win();
    const std::string typed = headerText(k::BestDocLiefNr);
    const std::string old = TextField(DocRec(), k::BestDocLiefNr);
    if (typed == old) return;
    qvx::RecordPtr supplier(dbCreateOpenRecord(MainWnd(), nullptr, "*sPersKto", 3));
    if (supplier) {
        SetFieldValue(supplier.get(), k::PersKtoNummer, typed.c_str());
        if (!typed.empty() && dbFind(supplier.get(), k::PersKtoNummer)) {
            takeSupplier(supplier.get());
            return;
        }
    }
    DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), s::sLieferantFehlt);
    DlgTableItemSetValue(w.mainDlg, kItemHeader, 0, k::BestDocLiefNr, QVT_TEXT, old.c_str());
}

// Acts only on an emptied date, which is replaced by the default; a date that was typed stays as
// it is.
void dateChanged()
{
    DocWindow& w = Win();
    tagKDATE date{};
    DlgTableItemGetValue(w.mainDlg, kItemHeader, 0, k::BestDocDatum, QVT_DATE, &date);
    if (!ValueIsNull(&date, QVT_DATE)) return;
    date = DefaultDocDate();
    DlgTableItemSetValue(w.mainDlg, kItemHeader, 0, k::BestDocDatum, QVT_DATE, &date);
}

// Gives an empty document its first row. Goods receipts and inventory pages wait until the note
// has text, other kinds do not; once there is a row, a later change of the note adds nothing.
void deliveryNoteChanged()
{
    DocWindow& w = Win();
    if (RowCount() > 0) return;
    char note[32] = {};
    DlgTableItemGetValue(w.mainDlg, kItemDeliveryNote, 0, k::BestDocLSNr, QVT_TEXT, note);
    const bool needsNote = w.currentDocType == kind::kWareneingang || w.currentDocType == kind::kInventurseite;
    if (!needsNote || note[0]) InsertPosition(-1);
}

// The tax key of a row changed: the net price stays, the row is counted
// anew with the new rate.
void taxKeyChanged(int row)
{
    DocWindow& w = Win();
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return;
    const LONG key = LongField(r.get(), k::BestPosUStIdx);
    // BestPosUStIdxAlt is the key the row was last counted with, so leaving the cell with the same
    // key costs no recount.
    if (key == LongField(r.get(), l::BestPosUStIdxAlt)) return;
    tagKDATE date = qvx::FieldValue<tagKDATE>(DocRec(), k::BestDocDatum);
    Currency rate;
    // A key without a rate at the document date is counted with rate zero instead of keeping the
    // old rate.
    if (!GetVStSatz(MainWnd(), key, &date, &rate)) rate = Currency();
    const bool inclusive = LongField(DocRec(), k::BestDocOptInclusive) != 0;
    Currency net = MoneyField(r.get(), k::BestPosEPreis);
    if (inclusive) {
        tagCY plain{};
        // The rate taken out here is the one stored in the row, which is still the old one.
        // Further down the new rate is put on: a net price of 1,00 comes back as 1,07 under a rate
        // of 7.
        CurrSubPercent(&plain, net.Cy(), MoneyField(r.get(), k::BestPosUStSatz).Cy(), 0);
        net = Currency(plain);
    }
    // The row is first counted at price zero while its stored rate and BestPosUStIdxAlt are still
    // the old ones, and only then gets the new ones. If these were set earlier, the zero count
    // would already run with the new rate.
    SetMoneyField(r.get(), k::BestPosEPreis, Currency());
    WriteRow(row, r.get());
    RecalcRow(w.mainDlg, row, 0, 0);
    // RecalcRow() is given only the row number and works on the table. The record must therefore
    // be written before the call and read again after it, or the next WriteRow() would put
    // outdated amounts back.
    ReadRow(row, r.get());
    SetMoneyField(r.get(), k::BestPosUStSatz, rate);
    SetLongField(r.get(), l::BestPosUStIdxAlt, key);
    tagCY price = net.Cy();
    if (inclusive) CurrAddPercent(&price, rate.Cy(), 1);
    SetMoneyField(r.get(), k::BestPosEPreis, Currency(price));
    WriteRow(row, r.get());
    RecalcRow(w.mainDlg, row, 0, 0);
    MarkChanged();
}

// Serves changed cells of the header, the delivery note and the position table alike, as the field
// ids tell them apart. The order number is missing because MainDlgEvent() sends it to
// OnOrderNoEvent(). OnCellChanged() takes the table's current row, not the row passed here.
int fieldChanged(WORD item, int row)
{
    switch (item) {
    case k::BestPosMengeStr:
    case k::BestPosEPreis:
    case l::BestPosTmpRabatt: return OnCellChanged(item);
    case k::BestPosUStIdx: taxKeyChanged(row); return 1;
    case k::BestPosType: return OnPosTypeChanged(Win().mainDlg, row);
    case k::BestDocDatum: dateChanged(); return 1;
    case k::BestDocLSNr: deliveryNoteChanged(); return 1;
    case k::BestDocLiefNr: supplierTyped(); return 1;
    default: return 0;
    }
}

// Apart from the recalculation, whose negative result is passed on as 0, a known command reports 1
// whatever its function returned. A save that was refused therefore still counts as a handled
// click.
int command(UINT id)
{
    switch (id) {
    case c::cmdBearbeitenDurchrechnen: return BearbeitenDurchrechnen(id) >= 0;
    case c::cmdBearbeitenDetails: BearbeitenDetails(id); return 1;
    case c::cmdBearbeitenKopfdaten: BearbeitenKopfdaten(id); return 1;
    case c::cmdBearbeitenText: BearbeitenText(id); return 1;
    case c::cmdBearbeitenEinfuegen: BearbeitenEinfuegen(id); return 1;
    case c::cmdDateiLaden_Best: DateiLaden(id); return 1;
    case c::cmdDateiSpeichern: DateiSpeichern(id); return 1;
    case c::cmdClipboard_Cut:
    case c::cmdClipboard_Copy:
    case c::cmdClipboard_Paste: Clipboard(id); return 1;
    case c::cmdBearbeitenLoeschen: BearbeitenLoeschen(id); return 1;
    case c::cmdBearbeitenAllesMarkieren: BearbeitenAllesMarkieren(id); return 1;
    // A click in the position table arrives with the table's own id, and this is how the row
    // cursor reaches OnRowChanged().
    case kItemPositions: OnRowChanged(Win().mainDlg); return 1;
    default: return 0;
    }
}

// Raises the event only on the step from false to true, so repeated calls from OnOrderNoEvent()
// cost nothing. MainDlgEvent() answers the event with UpdateMenus(); the flag is set first so that
// it already holds by then.
void setCanPrint()
{
    DocWindow& w = Win();
    if (w.canPrint) return;
    w.canPrint = true;
    RaiseCustomEvent();
}

}  // namespace

// ------------------------------------------------------------------ rows

bool IsArticleType(LONG type) { return type == ptype::kNormal || type == ptype::kManuell; }

// Yields the stored date, or today's if that cannot be read or is null. dateChanged() relies on
// getting a usable date to fill the emptied cell.
tagKDATE DefaultDocDate()
{
    tagKDATE date{};
    if (!GlobGetValue(MainWnd(), kGlobalDocDate, QVT_DATE, "1.1.80", &date) || ValueIsNull(&date, QVT_DATE))
        GetCurDate(&date);
    return date;
}

qvx::RecordPtr NewPosRecord() { return bestelllib::CreatePositionWork(MainWnd()); }

bool AttachPosTable(HWND dialog)
{
    // From release() on, the record is held by a bare pointer. Once the handler is attached,
    // record and list belong to the table and posTableEvent() frees them; only when attaching
    // fails must both be freed here.
    tagWUXRECORD* record = bestelllib::CreatePositionWork(MainWnd()).release();
    if (!record) return false;
    auto* rows = new CRecDataList(record);
    if (!DlgTableOnEvent(dialog, kItemPositions, posTableEvent, record, reinterpret_cast<LPARAM>(rows))) {
        delete rows;
        DestroyRecord(record);
        return false;
    }
    return true;
}

// Frees nothing itself: the list and the record go when posTableEvent() receives TE_DETACHED.
void DetachPosTable(HWND dialog) { DlgTableOnEvent(dialog, kItemPositions, nullptr, nullptr, 0); }

// A closed window and a negative size both count as no rows, so callers may loop or compare
// without asking for the dialog first.
int RowCount()
{
    const DocWindow& w = Win();
    return w.mainDlg ? std::max(0, DlgTableGetSize(w.mainDlg, kItemPositions)) : 0;
}

// Refuses a negative row, such as the index of a table without a cursor, and a null record. The
// upper bound is left to the table, whose negative result becomes false.
bool ReadRow(int row, tagWUXRECORD* record)
{
    return row >= 0 && record && DlgTableGetRecord(Win().mainDlg, kItemPositions, record, row) >= 0;
}

bool WriteRow(int row, tagWUXRECORD* record)
{
    return row >= 0 && record && DlgTableSetRecord(Win().mainDlg, kItemPositions, record, row);
}

// Gives -1 for a row that does not exist or cannot be read, which callers must keep apart from the
// real row types.
LONG RowType(int row)
{
    if (row < 0 || row >= RowCount()) return -1;
    qvx::RecordPtr r = NewPosRecord();
    return r && ReadRow(row, r.get()) ? LongField(r.get(), k::BestPosType) : -1;
}

// OnTableAppend() uses this to refuse a second blank row. A fresh row has quantity 1 but no order
// number and so is empty. Page breaks and unreadable rows are never empty, and in counts a
// quantity of zero is a valid result.
bool IsRowEmpty(int row)
{
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return false;
    const LONG type = LongField(r.get(), k::BestPosType);
    const bool noNumber = TextField(r.get(), k::BestPosBestNr).empty();
    if (type == ptype::kSeitenwechsel) return false;
    if (type == ptype::kText) return noNumber && TextField(r.get(), k::BestPosText).empty();
    const LONG t = Win().currentDocType;
    const bool counting = t == kind::kInventur || t == kind::kInventurseite;
    return noNumber || (!counting && MoneyField(r.get(), k::BestPosMenge) == Currency());
}

// Returns the index of the new row, or -1 if none was added. A negative or too large position
// means the end of the table.
int InsertPosition(int at)
{
    DocWindow& w = Win();
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !w.mainDlg) return -1;
    const int count = RowCount();
    if (at < 0 || at > count) at = count;
    // The number follows the row above that is no page break.
    std::string number = "0";
    // Below row 3 and a page break the new row becomes 4; with no numbered row above, the count
    // starts from 0 and gives 1. Rows below keep their numbers.
    for (int i = at - 1; i >= 0; --i) {
        if (!ReadRow(i, r.get()) || LongField(r.get(), k::BestPosType) == ptype::kSeitenwechsel) continue;
        number = TextField(r.get(), k::BestPosNr);
        break;
    }
    IncrementString(number, 1);
    // The loop above used the same record to read other rows, so their contents must go before the
    // new row is filled.
    ClearRecord(r.get());
    SetLongField(r.get(), k::BestPosType, ptype::kNormal);
    SetFieldValue(r.get(), k::BestPosNr, number.c_str());
    SetMoneyField(r.get(), k::BestPosMenge, Currency(1));
    SetFieldValue(r.get(), k::BestPosMengeStr, "1");
    if (w.currentDocType == kind::kInventur) {
        // The next article of the inventory list not yet counted.
        tagWUXRECORD* list = w.inventoryRec.get();
        if (!list || !dbOpenRecord(list, 3)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, s::sInventurNichtLesbar);
            return -1;
        }
        qvx::RecordPtr above = NewPosRecord();
        // The search goes on from the inventory number kept in BestPosDocId of the row above, or
        // from 0 in the first row. After number 7 it takes the first record above 7 that is not
        // marked as counted.
        const LONG after = at > 0 && ReadRow(at - 1, above.get()) ? LongField(above.get(), k::BestPosDocId) : 0;
        SetLongField(list, l::InvNr, after);
        bool found = false;
        for (BOOL ok = dbFindGreater(list, l::InvNr); ok; ok = dbGetNext(list, l::InvNr))
            if (!LongField(list, l::InvErfasst)) {
                found = true;
                break;
            }
        // The row must be filled before the list is closed, since the values come from the record
        // the search stopped on.
        if (found) PosFromInventory(r.get(), list);
        dbCloseRecord(list);
        if (!found) {
            // Nothing is left to count: no row is added and the cursor goes back to the first one.
            DlgTableItemSetFocus(w.mainDlg, kItemPositions, 0, k::BestPosNr);
            return -1;
        }
    }
    const int row = DlgTableAddRecord(w.mainDlg, kItemPositions, r.get(), at);
    if (row < 0) return -1;
    // Rows from the insertion point on have moved down, and the remembered row moves with them:
    // with row 2 current, an insert at 1 or 2 makes it 3, an insert at 3 leaves it.
    if (w.currentRow >= row) ++w.currentRow;
    if (w.currentDocType == kind::kInventurseite) {
        tagWUXRECORD* line = w.pageLineRec.get();
        // An inventory page starts with a blank line that carries only the page number. The row is
        // already in the table, so it has to be written again after being filled from that line.
        ClearRecord(line);
        SetLongField(line, l::SPInvSeitNr, w.inventoryPageNo);
        PosFromInventoryPage(r.get(), line);
        WriteRow(row, r.get());
    }
    SetRowCellStates(w.mainDlg, row, r.get(), w.currentDocType, 1, 0);
    ShowRowFormats(w.mainDlg, row);
    MarkChanged();
    return row;
}

LONG OnRowChanged(HWND dialog)
{
    DocWindow& w = Win();
    if (!dialog) return 1;
    const int count = RowCount();
    int row = DlgTableGetCurIndex(dialog, kItemPositions);
    // w.currentRow is still the row being left, and row the one entered. The left row's type cell
    // is locked, except in the last row, which keeps its state.
    if (w.currentRow >= 0 && w.currentRow != row && w.currentRow < count - 1) {
        DlgTableItemSetState(dialog, kItemPositions, static_cast<WORD>(w.currentRow), k::BestPosType, kStateReadOnly);
        if (w.currentDocType == kind::kInventur) {
            DlgTableItemSetState(dialog, kItemPositions, static_cast<WORD>(w.currentRow), k::BestPosBestNr,
                                 kStateShown);
            DlgTableItemSetState(dialog, kItemPositions, static_cast<WORD>(w.currentRow), k::BestPosType, kStateHidden);
        }
    }
    // Without a cursor the first row is treated as current; in an empty table the test below fails
    // and currentRow ends as -1.
    if (row < 0) row = 0;
    if (row < count) {
        DlgTableSetStyle(dialog, kItemPositions, row, 2, TRUE);
        const LONG type = RowType(row);
        if (type == ptype::kText)
            TextPosEnter(dialog, row);
        else if (type == ptype::kSeitenwechsel)
            ClearPosStatus(dialog);
        else {
            ShowRowFormats(dialog, row);
            ShowRowStock(dialog, row);
        }
        // The toolbar's long-text button: not in counts, not on page breaks.
        const bool counting = w.currentDocType == kind::kInventur || w.currentDocType == kind::kInventurseite;
        MenuEnableItem(w.mainWnd, c::cmdBearbeitenText, !counting && type != ptype::kSeitenwechsel);
    }
    w.currentRow = row < count ? row : -1;
    return 1;
}

// Each editable value has a twin field holding what was last counted. If quantity 3 becomes 5, the
// twin still says 3, so it is set to 5 and the row is recounted; an equal value is only written
// back, without marking the document changed.
LONG OnCellChanged(WORD field)
{
    DocWindow& w = Win();
    const int row = DlgTableGetCurIndex(w.mainDlg, kItemPositions);
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return 1;
    Currency value;
    WORD previous = 0;
    if (field == k::BestPosMengeStr) {
        tagCY typed{};
        // The quantity is typed as text; text that is no number leaves value at zero.
        if (atocurr(TextField(r.get(), k::BestPosMengeStr).c_str(), &typed, 0)) value = Currency(typed);
        SetMoneyField(r.get(), k::BestPosMenge, value);
        previous = l::BestPosMengeAlt;
    } else if (field == k::BestPosEPreis) {
        value = MoneyField(r.get(), k::BestPosEPreis);
        previous = l::BestPosEPreisAlt;
    } else if (field == l::BestPosTmpRabatt) {
        value = MoneyField(r.get(), l::BestPosTmpRabatt);
        previous = l::BestPosRabattAlt;
    } else {
        return 0;
    }
    if (MoneyField(r.get(), previous) == value) {
        WriteRow(row, r.get());
        return 1;
    }
    SetMoneyField(r.get(), previous, value);
    // The row has to be in the table before RecalcRow(), which gets only its number. Inventory
    // lists and rows that are no articles skip the recount.
    WriteRow(row, r.get());
    MarkChanged();
    if (w.currentDocType != kind::kInventur) {
        if (IsArticleType(LongField(r.get(), k::BestPosType))) RecalcRow(w.mainDlg, row, field, 1);
    }
    return 1;
}

LONG OnPosTypeChanged(HWND dialog, int row)
{
    DocWindow& w = Win();
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return 1;
    const LONG type = LongField(r.get(), k::BestPosType);
    const LONG before = LongField(r.get(), l::BestPosTypeAlt);
    if (type == before) return 1;
    MarkChanged();
    // Id, number and the counted sum must be saved now, because ClearRecord() below empties the
    // row. Everything else of the old type is dropped on purpose of the clearing: only id, number
    // and the new type are put back.
    const LONG id = LongField(r.get(), k::BestPosId);
    const std::string number = TextField(r.get(), k::BestPosNr);
    const Currency counted = MoneyField(r.get(), l::BestPosSummeAlt);
    DlgTableSetStyle(dialog, kItemPositions, row, 1, TRUE);
    DlgTableItemSetState(dialog, kItemPositions, static_cast<WORD>(row), k::BestPosBestNr, kStateStop);
    // An article row's sum leaves the totals before the row loses it: with 67,50 counted, -67,50
    // is added. The table still holds the old row here, as it is written only in the branches
    // below.
    if (IsArticleType(before) && counted != Currency()) AddToTotals(dialog, w.posTable, row, Currency() - counted);
    ClearRecord(r.get());
    SetLongField(r.get(), k::BestPosType, type);
    SetLongField(r.get(), l::BestPosTypeAlt, type);
    SetLongField(r.get(), k::BestPosId, id);
    SetFieldValue(r.get(), k::BestPosNr, number.c_str());
    if (IsArticleType(type)) {
        SetRowCellStates(dialog, row, r.get(), w.currentDocType, 1, 0);
        LoadPosStock(r.get(), nullptr);
        if (type == ptype::kManuell) SetFieldValue(r.get(), k::BestPosArtNr, "(Manuell)");
        // In each branch the row is written before the calls that show it, since those receive
        // only the row number.
        WriteRow(row, r.get());
        ShowRowFormats(dialog, row);
    } else if (type == ptype::kText) {
        SetTextPosState(dialog, row);
        WriteRow(row, r.get());
        TextPosEnter(dialog, row);
    } else {
        SetSeitenwechselState(dialog, row);
        WriteRow(row, r.get());
        ClearPosStatus(dialog);
    }
    return 1;
}

// ---------------------------------------------------------------- events

int OnTableAppend(int, tagDLGEVENTPARAMS*, LPARAM)
{
    // Orders and price inquiries need a supplier before they get rows. The result is 0 in every
    // case, because InsertPosition() adds the row itself.
    const DocWindow& w = Win();
    const bool needsSupplier = w.currentDocType == kind::kBestellung || w.currentDocType == kind::kPreisanfrage;
    if (needsSupplier && TextField(DocRec(), k::BestDocLiefNr).empty()) return 0;
    const int count = RowCount();
    if (count > 0 && IsRowEmpty(count - 1)) return 0;
    InsertPosition(-1);
    return 0;
}

int OnOrderNoEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    DocWindow& w = Win();
    const int row = p && p->nRow >= 0 ? p->nRow : DlgTableGetCurIndex(w.mainDlg, kItemPositions);
    if (row < 0) return 1;
    w.currentRow = row;
    qvx::RecordPtr r = NewPosRecord();
    if (!r || !ReadRow(row, r.get())) return 1;
    const LONG type = LongField(r.get(), k::BestPosType);
    if (event == DLGEVENT_EXIT) {
        if (row == 0 && RowCount() == 1) setCanPrint();
        const std::string typed = TextField(r.get(), k::BestPosBestNr);
        // Upper and lower case count as equal, so retyping SCHRAUBE-8 as schraube-8 starts no new
        // article entry.
        if (qvx::compareNoCase(typed, TextField(r.get(), l::BestPosBestNrAlt)) == 0) return 1;
        if (type == ptype::kNormal)
            EnterPosArticle(w.mainDlg, row, w.currentDocType);
        else if (type == ptype::kText)
            TextPosLookup(w.mainDlg, row, r.get());
        // Uses the number as typed, read before the article entry could change the row.
        if (!typed.empty() && RowCount() > 0) setCanPrint();
        MarkChanged();
        return 1;
    }
    if (event == DLGEVENT_LOOKUP) {
        if (type == ptype::kNormal) {
            // Only a choice marks the document changed; the cursor then returns to the order
            // number of the same row.
            if (BrowsePosArticle(w.mainDlg, row, w.currentDocType)) {
                DlgTableItemSetFocus(w.mainDlg, kItemPositions, row, k::BestPosBestNr);
                MarkChanged();
            }
        } else if (type == ptype::kText) {
            if (TextPosBrowse(w.mainDlg, row, r.get())) MarkChanged();
        }
        setCanPrint();
    }
    return 1;
}

int MainDlgEvent(int event, tagDLGEVENTPARAMS* p, LPARAM)
{
    DocWindow& w = Win();
    if (!p) return 0;
    // The handle is tested for null first, because posTable may be null as well and would then
    // match events without an item.
    if (p->hItem && p->hItem == w.posTable) {
        if (event == DLGEVENT_TABLENEWROW) return OnTableAppend(event, p, 0);
        // Must come before the general exit below: fieldChanged() does not know the order number
        // and would return 0. Exits without a change are dropped in both places.
        if (p->nItemID == k::BestPosBestNr && (event == DLGEVENT_LOOKUP || (event == DLGEVENT_EXIT && p->bChanged)))
            return OnOrderNoEvent(event, p, 0);
        if (event == DLGEVENT_EXIT && p->bChanged) return fieldChanged(p->nItemID, p->nRow);
        return 0;
    }
    switch (event) {
    case DLGEVENT_CLICK: return command(p->nItemID);
    case DLGEVENT_LOOKUP: return p->nItemID == k::BestDocLiefNr ? lookUpSupplier() : 0;
    case DLGEVENT_CUSTOM: UpdateMenus(); return 1;
    case DLGEVENT_EXIT: return p->bChanged ? fieldChanged(p->nItemID, p->nRow) : 0;
    default: return 0;
    }
}

// ------------------------------------------------------------- supplier

LONG SetDocLieferant(tagWUXRECORD* d, tagWUXRECORD* supplier)
{
    tagWUXRECORD* constants = nullptr;
    // The note is offered only if the constants ask for it and the supplier has one.
    if (KtGetFKAbf(MainWnd(), &constants, FALSE) && constants && LongField(constants, k::FKAbfOptKdMemo) &&
        !TextField(supplier, k::PersKtoNotiz).empty()) {
        // The note is edited on a copy; the account row is read again and
        // written only when the note changed, so no row stays locked while
        // the editor is open.
        qvx::RecordPtr copy(CreateRecord(MainWnd(), nullptr, "*sPersKto"));
        if (copy) {
            CopyRecord(copy.get(), supplier);
            const std::string title = Text(s::sNotizLieferant) + TextField(supplier, k::PersKtoNummer);
            const std::string before = TextField(copy.get(), k::PersKtoNotiz);
            if (MemoEdit(copy.get(), k::PersKtoNotiz, title.c_str()) &&
                TextField(copy.get(), k::PersKtoNotiz) != before) {
                qvx::RecordPtr stored(dbCreateOpenRecord(MainWnd(), nullptr, "*sPersKto", 1));
                if (stored) {
                    SetFieldValue(stored.get(), k::PersKtoNummer, TextField(supplier, k::PersKtoNummer).c_str());
                    if (dbFind(stored.get(), k::PersKtoNummer)) {
                        const std::string note = TextField(copy.get(), k::PersKtoNotiz);
                        // Memo fields are set through the address of a text pointer, unlike plain
                        // text fields, which take the text itself. The string behind it must live
                        // until the last use below.
                        const char* text = note.c_str();
                        SetFieldValue(stored.get(), k::PersKtoNotiz, &text);
                        // The caller's record gets the new note only after the update succeeded,
                        // so it never shows a note that was not stored.
                        if (dbUpdate(stored.get(), k::PersKtoNummer)) SetFieldValue(supplier, k::PersKtoNotiz, &text);
                    }
                }
            }
        }
    }
    // The helpers take the target first and the source second. Empty supplier fields are copied
    // too, so nothing of a previously chosen supplier stays in the document.
    const auto text = [&](WORD to, WORD from) { SetFieldValue(d, to, TextField(supplier, from).c_str()); };
    const auto number = [&](WORD to, WORD from) { SetLongField(d, to, LongField(supplier, from)); };
    const auto money = [&](WORD to, WORD from) { SetMoneyField(d, to, MoneyField(supplier, from)); };
    text(k::BestDocLiefNr, k::PersKtoNummer);
    text(k::BestDocKurzbez, k::PersKtoKurzbez);
    text(k::BestDocName1, k::PersKtoName1);
    text(k::BestDocName2, k::PersKtoName2);
    text(k::BestDocStrasse, k::PersKtoStrasse);
    number(k::BESTDOCLAENDERCODE, k::PersKtoLaendercode);
    text(k::BestDocLandPlz, k::PersKtoLandPlz);
    text(k::BestDocOrt, k::PersKtoOrt);
    text(k::BestDocAnrede, k::PersKtoAnrede);
    text(k::BestDocZuHaenden, k::PersKtoZuHaenden);
    text(k::BestDocAnsprech, k::PersKtoAnsprech);
    text(k::BestDocTelefon, k::PersKtoTelefon);
    text(k::BestDocTelefax, k::PersKtoTelefax);
    number(k::BestDocUStArt, k::PersKtoStSchl);
    text(k::BestDocUStIDNr, k::PersKtoUstIdNr);
    text(k::BestDocKdNr, k::PersKtoEigeneKundenNr);
    number(k::BestDocZKD, k::PersKtoZKD);
    number(k::BestDocSktTage1, k::PersKtoSktTage1);
    money(k::BestDocSktSatz1, k::PersKtoSktSatz1);
    number(k::BestDocSktTage2, k::PersKtoSktTage2);
    money(k::BestDocSktSatz2, k::PersKtoSktSatz2);
    number(k::BestDocSktTage3, k::PersKtoSktTage3);
    money(k::BestDocRabattSatz, k::PersKtoRabatt);
    number(k::BestDocWaehrungIdx, k::PersKtoDefWaehrungIdx);
    // Written in both cases: anything but 'I' sets 0, which clears a 1 left by the supplier chosen
    // before.
    SetLongField(d, k::BestDocOptInclusive, qvx::CharField(supplier, k::PersKtoStBerechnung) == 'I' ? 1 : 0);
    return 1;
}

}  // namespace bestelldlg
