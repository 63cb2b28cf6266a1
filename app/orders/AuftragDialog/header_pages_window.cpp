// The header commands of the document window: the header dialog on the
// window's document and positions (2180), and the document's note, header
// and footer text (2181-2183). Both need the right to edit documents.
#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/header_pages_p.h"
#include "KtUtils/module_instance.h"
#include "controls/toolbar_control.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace h = ids::AuftragDialog;

namespace auftragdlg {
namespace {

constexpr WORD kNoteCommand = 2181;
constexpr int kNoteImage = 85, kNoNoteImage = 88;

HeaderPositions windowPositions()
{
    HeaderPositions p;
    p.rows = [] {
        std::vector<qvx::RecordPtr> rows;
        const int n = PosRowCount();
        for (int i = 0; i < n; ++i) {
            qvx::RecordPtr row = NewPosRecord();
            if (row && ReadPosRow(i, row.get())) rows.push_back(std::move(row));
        }
        return rows;
    };
    p.write = [](int row, tagWUXRECORD* record) { return WritePosRow(row, record); };
    p.refresh = [] { RecalcDocument(true, false); };
    return p;
}

bool mayEdit()
{
    const DocWindow& w = Win();
    return w.mainDlg && w.docRec && MayUse(kRightEdit);
}

}  // namespace

LONG EditDocHeader(HWND mainWindow, tagWUXRECORD* doc) { return EditDocHeaderOn(mainWindow, doc, windowPositions()); }

// After the dialog the window shows the new header, adds a first row for a
// customer just chosen, converts the prices when the tax option or the
// currency changed, and recalculates: with new unit prices when what the
// prices are found by changed.
// Both commands answer 1 once they took the command, also when refused or
// cancelled: a command answered 0 is offered to the window a second time.
LONG BearbeitenKopfdaten(UINT)
{
    if (!mayEdit()) return 1;
    DocWindow& w = Win();
    PullDocument();
    qvx::RecordPtr before(CreateDuplicateRecord(w.docRec.get()));
    if (!before) return 1;
    CopyRecord(before.get(), w.docRec.get());
    if (!EditDocHeader(w.mainWnd, w.docRec.get())) return 1;
    const HeaderChange change = CompareHeaders(before.get(), w.docRec.get());
    if (!qvx::TextField(w.docRec.get(), k::ABFDocKundenNr).empty() && PosRowCount() == 0) AddPosRow(-1);
    PushDocument();
    MarkDocChanged();
    if (change.inclusiveChanged) ConvertPricesInclusive(change.toGross);
    RecalcDocument(true, change.findPrices, change.previousCurrency, change.fixedDiscountsChanged ? 1 : 0);
    if (change.previousCurrency >= 0) ShowDocCurrency(w.mainDlg, w.docRec.get());
    return 1;
}

LONG BearbeitenKopfText(UINT id)
{
    if (id < 2181 || id > 2185) return 0;
    if (!mayEdit()) return 1;
    DocWindow& w = Win();
    PullDocument();
    if (EditDocText(w.mainWnd, w.docRec.get(), id)) MarkDocChanged();
    if (id == kNoteCommand) {
        const bool hasNote = !IsRTFEmpty(nullptr, qvx::TextField(w.docRec.get(), k::ABFDocNotiz).c_str());
        ToolbarChangeBitmap(ToolbarGetHandle(w.mainWnd), kNoteCommand, hasNote ? kNoteImage : kNoNoteImage);
    }
    return 1;
}

}  // namespace auftragdlg
