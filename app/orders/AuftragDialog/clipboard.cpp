// The position clipboard of the window: a temporary table of position rows
// that lives as long as the module, so positions can be cut or copied in
// one document and pasted into another. Its rows keep the order in which
// they were copied.
#include <algorithm>
#include <vector>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/position_pricing.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace k = ids::KtrWin;
namespace s = ids::AuftragDialog;
namespace pos = ktabf2::pos_type;
using qvx::LongField;
using qvx::SetLongField;

// The selected rows of the position table in table order.
std::vector<int> selectedRows()
{
    const HWND table = Win().posTable;
    std::vector<int> rows;
    const LONG n = DlgTableGetSelCount(table, 0);
    if (n <= 0) return rows;
    std::vector<LONG> records(static_cast<std::size_t>(n));
    const int got = DlgTableGetSel(table, 0, static_cast<int>(n), records.data());
    for (int i = 0; i < got; ++i)
        if (records[i] >= 0) rows.push_back(static_cast<int>(records[i]));
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

bool OpenPosClipboard()
{
    // A temporary table of the row layout: one named after the company's
    // position table would stand in for that table in every SQL text of the
    // company while the module is open.
    DocWindow& w = Win();
    qvx::RecordPtr clipboard = NewPosRecord();
    if (!clipboard || !dbOpenTempRecord(clipboard.get(), 2)) return false;
    w.posClipboard = std::move(clipboard);
    return true;
}

void ClosePosClipboard()
{
    DocWindow& w = Win();
    if (w.posClipboard) dbCloseRecord(w.posClipboard.get());
    w.posClipboard.reset();
}

bool PosClipboardHasData()
{
    tagWUXRECORD* clipboard = Win().posClipboard.get();
    return clipboard && dbGetRecordCount(clipboard) > 0;
}

LONG CopyPositions(HWND dialog, bool cut)
{
    (void)dialog;
    DocWindow& w = Win();
    tagWUXRECORD* clipboard = w.posClipboard.get();
    qvx::RecordPtr row = NewPosRecord();
    if (!clipboard || !row || PosRowCount() == 0) return 0;
    dbReset(clipboard);
    const std::vector<int> rows = selectedRows();
    std::vector<int> removed;
    LONG place = 0;
    for (int r : rows) {
        DlgTableSetSel(w.posTable, 0, r, FALSE);
        if (!ReadPosRow(r, row.get())) continue;
        const LONG type = LongField(row.get(), k::ABFPosType);
        // Components go with their main position, paid rows stay.
        if (type != pos::kBerechnet && type != pos::kStueckliste) removed.push_back(r);
        if (type == pos::kLieferscheinNr || type == pos::kBerechnet) continue;
        ClearRecord(clipboard);
        CopyRecordFields(clipboard, row.get());
        SetLongField(clipboard, k::ABFPosDocId, 0);
        SetLongField(clipboard, k::ABFPosId, place++);
        dbStore(clipboard, 0);
    }
    if (cut) {
        for (auto it = removed.rbegin(); it != removed.rend(); ++it) DeletePosRow(*it);
        if (PosRowCount() == 0) AddPosRow(-1);
    }
    return 1;
}

LONG PastePositions(HWND dialog)
{
    DocWindow& w = Win();
    tagWUXRECORD* clipboard = w.posClipboard.get();
    qvx::RecordPtr work = NewPosRecord();
    if (!clipboard || !work) return 0;
    int at = DlgTableGetCurIndex(w.posTable, 0);
    if (at < 0) at = PosRowCount();
    StatusSetText(w.mainWnd, 0, Text(s::sPositionenEinfuegen).c_str());
    int pasted = 0;
    for (BOOL ok = dbGetFirst(clipboard, 0); ok; ok = dbGetNext(clipboard, 0)) {
        ClearRecord(work.get());
        CopyRecordFields(work.get(), clipboard);
        SetLongField(work.get(), k::ABFPosAuftragId, 0);
        SetLongField(work.get(), k::ABFPosAuftrPosId, 0);
        // The article's price as this document's customer and settings give it.
        if (IsPricedRow(LongField(work.get(), k::ABFPosType))) ABFPosCalcEPreis(w.mainWnd, w.docRec.get(), work.get());
        if (!AddPositionRow(dialog, w.posTable, at, w.docRec.get(), nullptr, work.get(), false, true)) continue;
        DlgTableItemSetState(w.posTable, 0, static_cast<WORD>(at), k::ABFPosType, qvx::TCS_VISIBLE);
        ++at;
        ++pasted;
    }
    if (pasted > 0) RecomputeNextSubtotal(at - 1);
    StatusSetText(w.mainWnd, 0, "");
    return pasted > 0 ? 1 : 0;
}

LONG Clipboard(UINT id)
{
    namespace c = ids::Abf;
    DocWindow& w = Win();
    if (id != c::cmdClipboard_Cut && id != c::cmdClipboard_Copy && id != c::cmdClipboard_Paste) return 0;
    // Handled, whatever it did: no other handler is to take the command.
    if (!w.mainDlg || (id != c::cmdClipboard_Copy && !MayUse(kRightEdit))) return 1;
    if (id == c::cmdClipboard_Cut) {
        if (CopyPositions(w.mainDlg, true)) {
            MarkDocChanged();
            RecalcDocument(false, false);
        }
    } else if (id == c::cmdClipboard_Copy) {
        CopyPositions(w.mainDlg, false);
    } else if (id == c::cmdClipboard_Paste) {
        const int current = DlgTableGetCurIndex(w.posTable, 0);
        qvx::RecordPtr before = NewPosRecord();
        if (current > 0 && before && ReadPosRow(current - 1, before.get()) &&
            LongField(before.get(), k::ABFPosType) == pos::kBerechnet) {
            Box(ktutils::kInfoBox, s::sNichtNachSchlussrechnung);
        } else if (PastePositions(w.mainDlg)) {
            MarkDocChanged();
            RecalcDocument(false, false);
        } else {
            Box(ktutils::kInfoBox, s::sZwischenablageLeer);
        }
    }
    DlgCustomEvent(w.mainDlg, 0, 0);
    return 1;
}

}  // namespace auftragdlg
