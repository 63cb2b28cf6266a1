// The position clipboard of the window: a temporary table of position rows
// that lives as long as the module, so positions can be cut or copied in
// one document and pasted into another, also of another kind. Its rows come
// back in the order they were copied.
#include <algorithm>
#include <vector>

#include "BestellDialog/doc_window.h"
#include "BestellLib/purchase_records.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BestellDialog.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace k = ids::KtrWin;
namespace l = ids::BestellLib;
namespace s = ids::BestellDialog;
namespace kind = bestelllib::doc_kind;
namespace ptype = bestelllib::pos_type;
using qvx::LongField;
using qvx::SetLongField;
using qvx::SetMoneyField;

namespace {

// The selected rows of the position table in table order.
std::vector<int> selectedRows()
{
    const HWND dialog = Win().mainDlg;
    std::vector<int> rows;
    // The count sizes the buffer, but only the number of rows really delivered is read from it,
    // and negative indexes are dropped.
    const LONG n = DlgTableGetSelCount(dialog, kItemPositions);
    if (n <= 0) return rows;
    std::vector<LONG> records(static_cast<std::size_t>(n));
    const int got = DlgTableGetSel(dialog, kItemPositions, static_cast<int>(n), records.data());
    for (int i = 0; i < got; ++i)
        if (records[i] >= 0) rows.push_back(static_cast<int>(records[i]));
    // PosClipCopy relies on ascending order, both for numbering the copies and for deleting from
    // the end.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The clipboard's rows in the order they were copied (the selection's
// order in the table); its first key is the order of storing.
constexpr WORD kClipOrder = 0;

}  // namespace

LONG PosClipOpen()
{
    DocWindow& w = Win();
    qvx::RecordPtr clip = NewPosRecord();
    // The record moves into the window state only once its table is open, so a failure leaves
    // clipTable as it was.
    if (!clip || !dbOpenTempRecord(clip.get(), 2)) return 0;
    w.clipTable = std::move(clip);
    return 1;
}

LONG PosClipClose()
{
    DocWindow& w = Win();
    // The table is closed while its record still exists; a second call finds no record and does
    // nothing.
    if (w.clipTable) dbCloseRecord(w.clipTable.get());
    w.clipTable.reset();
    return 1;
}

LONG PosClipCopy(HWND dialog, bool cut)
{
    DocWindow& w = Win();
    tagWUXRECORD* clip = w.clipTable.get();
    // The reset comes before the selection is read, so it also happens when no row is selected.
    if (!clip || !dbReset(clip)) return 1;
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) return 1;
    StatusSetText(w.mainWnd, 0, Text(s::sPositionenKopieren).c_str());
    qvx::RecordPtr row = NewPosRecord();
    LONG place = 0;
    for (int r : rows) {
        if (!IsRowEmpty(r) && ReadRow(r, row.get())) {
            ClearRecord(clip);
            CopyRecordFields(clip, row.get());
            SetLongField(clip, k::BestPosDocId, 0);
            // The place in the selection becomes the position id, and paste reads the rows back
            // through the same key. The document id is the same in each row and so does not affect
            // the order.
            SetLongField(clip, k::BestPosId, place);
            dbStore(clip, kClipOrder);
        }
        // Skipped rows use up a place too: if the second of three selected rows is empty, the
        // stored ids are 0 and 2. Gaps do no harm, as only the order counts.
        ++place;
        if (!cut) DlgTableSetSel(dialog, kItemPositions, r, FALSE);
    }
    if (cut) {
        // Deleting from the last row up keeps the remaining indexes valid; with rows 2 and 5
        // selected, removing 2 first would move 5 to 4.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) DlgTableDelIndex(dialog, kItemPositions, *it);
        // The remembered row index may now point at a different row or past the end.
        w.currentRow = -1;
        // Cutting all rows would leave the table empty, so one new position is inserted and its
        // type cell gets the focus.
        if (RowCount() == 0) {
            const int added = InsertPosition(-1);
            if (added >= 0) DlgTableItemSetFocus(dialog, kItemPositions, added, k::BestPosType);
        }
    }
    StatusSetText(w.mainWnd, 0, "");
    return 1;
}

LONG PosClipPaste(HWND dialog)
{
    DocWindow& w = Win();
    tagWUXRECORD* clip = w.clipTable.get();
    if (!clip || dbGetRecordCount(clip) <= 0) return 0;
    int at = DlgTableGetCurIndex(dialog, kItemPositions);
    // Without a current row the positions go in at the top.
    if (at < 0) at = 0;
    const LONG docKind = w.currentDocType;
    StatusSetText(w.mainWnd, 0, Text(s::sPositionenEinfuegen).c_str());
    qvx::RecordPtr work = NewPosRecord();
    for (BOOL ok = dbGetFirst(clip, kClipOrder); ok; ok = dbGetNext(clip, kClipOrder)) {
        const LONG type = LongField(clip, k::BestPosType);
        // Goods receipts take neither text nor Seitenwechsel positions; the rows stay on the
        // clipboard for a later paste into another kind.
        if (docKind == kind::kWareneingang && (type == ptype::kText || type == ptype::kSeitenwechsel)) continue;
        ClearRecord(work.get());
        // The changes below go to a copy, so the clipboard keeps its values and can be pasted
        // again. The resets must follow the copying, which would otherwise bring the old values
        // back.
        CopyRecordFields(work.get(), clip);
        SetLongField(work.get(), k::BestPosDocId, 0);
        SetLongField(work.get(), k::BestPosId, 0);
        SetLongField(work.get(), k::BestPosBestDocId, 0);
        SetFieldValue(work.get(), l::BestPosBestNrAlt, "");
        // Pasted positions are new: nothing of them is stored yet.
        SetMoneyField(work.get(), l::BestPosMengeDisk, Currency());
        SetMoneyField(work.get(), l::BestPosEPreisDisk, Currency());
        SetMoneyField(work.get(), l::BestPosSummeAlt, Currency());
        SetMoneyField(work.get(), k::BestPosAusstand, Currency());
        SetFieldValue(work.get(), l::BestPosAusstandStr, "");
        const int row = DlgTableAddRecord(dialog, kItemPositions, work.get(), at);
        if (row < 0) continue;
        if (type == ptype::kText) {
            SetTextPosState(dialog, row);
            TextPosLookup(dialog, row, work.get());
        } else if (type == ptype::kSeitenwechsel) {
            SetSeitenwechselState(dialog, row);
        } else {
            SetRowCellStates(dialog, row, work.get(), docKind, 1, 0);
            // The stock fields are filled in the record first and reach the table with WriteRow,
            // since the row was added before they were loaded.
            LoadPosStock(work.get(), nullptr);
            WriteRow(row, work.get());
        }
        // Set after the branches, so that this state is the last one given to the type cell,
        // whatever the kind of position.
        DlgTableItemSetState(dialog, kItemPositions, static_cast<WORD>(row), k::BestPosType, kStateReadOnly);
        // The next position goes below the one just added, which keeps the copied order; a row
        // that could not be added leaves the place unchanged.
        at = row + 1;
    }
    StatusSetText(w.mainWnd, 0, "");
    // Runs once after the loop with this document's supplier, because the copied prices may stem
    // from a document with another one.
    RepriceForSupplier(qvx::TextField(w.docRec.get(), k::BestDocLiefNr).c_str(), 0);
    return 1;
}

}  // namespace bestelldlg
