// The prints of the document as it stands in the window, saved or not: the
// information print of the document through the document print run, and
// the material and time lists of its rows.
#include <string>

#include "AuftragDialog/doc_store.h"
#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/module_window_p.h"
#include "AuftragLib/document_print.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/material_time_lists.h"
#include "KtAbf2/document_kinds.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace winprint {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace ptype = ktabf2::pos_type;

// Puts the document kind into the window's document for the time of a
// print and restores the kind afterwards.
class PrintKindOfDocument {
public:
    PrintKindOfDocument(tagWUXRECORD* doc, LONG printKind) : doc_(doc), kind_(qvx::LongField(doc, k::ABFDocVisType))
    {
        qvx::SetLongField(doc_, k::ABFDocVisType, printKind);
    }
    ~PrintKindOfDocument() { qvx::SetLongField(doc_, k::ABFDocVisType, kind_); }
    PrintKindOfDocument(const PrintKindOfDocument&) = delete;
    PrintKindOfDocument& operator=(const PrintKindOfDocument&) = delete;

private:
    tagWUXRECORD* doc_;
    LONG kind_;
};

// Whether some row of the table has content.
bool hasContent()
{
    for (int row = 0; row < PosRowCount(); ++row)
        if (!IsPosRowEmpty(row)) return true;
    return false;
}

// A cell being edited gives its text to the row before the rows are read.
void flushPendingEdit() { DlgTableItemSetFocus(Win().mainDlg, t::itHeader, 0, k::ABFDocKundenNr); }

LONG printDocument(HWND mainWindow, HWND, LONG withDialog)
{
    DocWindow& w = Win();
    qvx::RecordPtr persons(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    qvx::RecordPtr keys(dbCreateOpenRecord(mainWindow, nullptr, "*sSchlbez", ktutils::kOpenRead));
    qvx::RecordPtr blocks(dbCreateOpenRecord(mainWindow, nullptr, "*Tbs", ktutils::kOpenRead));
    qvx::RecordPtr row = NewPosRecord();
    if (!persons || !keys || !blocks || !row || !w.docRec) return 0;
    flushPendingEdit();
    PullDocument();
    tagWUXRECORD* doc = w.docRec.get();
    const LONG printKind = auftraglib::PrintKindOf(qvx::LongField(doc, k::ABFDocVisType));
    PrintKindOfDocument kindForPrint(doc, printKind);

    auftraglib::PrintDocFieldData fields{doc, row.get()};
    ABFPrintDocState* run = nullptr;
    if (!ABFPrintDocOpen(mainWindow, &run, Text(t::sAktuellerVorgang).c_str(), doc, row.get(), persons.get(),
                         keys.get(), 1, withDialog ? 1 : 0, 1, 0, 1, 0, withDialog ? 1 : 0, 0,
                         auftraglib::PrintDocFieldProc, &fields))
        return 0;
    // Every row with content, in table order; the row index numbers it for
    // the calculation as the window's own recalculation does.
    const bool ok = auftraglib::PrintKindRows(run, printKind, [&](bool) {
        for (int i = 0; i < PosRowCount(); ++i) {
            if (IsPosRowEmpty(i) || !ReadPosRow(i, row.get())) continue;
            if (!ABFPrintDocPosition(run, i)) return false;
        }
        return true;
    });
    int printed = 0;
    if (!ABFPrintDocClose(run, ok ? 1 : 0, &printed)) printed = 0;
    return printed;
}

LONG printList(tagWUXRECORD* work, LONG timeList, const tagCY* factor)
{
    DocWindow& w = Win();
    if (!work || !w.docRec) return 0;
    flushPendingEdit();
    if (!hasContent()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, w.mainWnd, t::sVorgangLeer);
        return 0;
    }
    MatZeitListState* list = nullptr;
    if (!MatZeitListBegin(w.mainWnd, timeList, factor, qvx::LongField(w.docRec.get(), k::ABFDocZeit), &list)) return 0;
    LONG last = 0;
    for (int i = 0; i < PosRowCount(); ++i) {
        const LONG kind = PosRowKind(i);
        if (kind != ptype::kNormal && (timeList || kind != ptype::kStueckliste)) continue;
        if (!ReadPosRow(i, work)) continue;
        last = MatZeitListAddPos(work, list);
    }
    return MatZeitListPrint(w.docRec.get(), last, list);
}
}  // namespace winprint

LONG PrintWindowDocument(HWND mainWindow, HWND table, LONG withDialog)
{
    return winprint::printDocument(mainWindow, table, withDialog);
}

LONG PrintMatZeitList(tagWUXRECORD* work, LONG timeList, const tagCY* factor)
{
    return winprint::printList(work, timeList, factor);
}

}  // namespace auftragdlg
