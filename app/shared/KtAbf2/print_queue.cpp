/*
 * Keeps the print queue table through single SQL statements keyed by the document id, and lets the
 * user thin the queue out in a dialog. The dialog's deletion goes through the same DequeueDocument
 * as other callers, wrapped here in one transaction. Its rows are read with a query record that
 * EditDruckstapel owns and the editor only borrows.
 */
#include "KtAbf2/print_queue.h"

#include <cstdint>

#include "KtAbf2/module_instance.h"
#include "KtAbf2/queries.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::KtAbf2;

namespace ktabf2 {

bool QueueDocument(HWND mainWindow, LONG documentId)
{
    // The count comes first so that a document queued twice keeps a single row. A count that fails
    // returns false without inserting anything.
    std::int64_t queued = 0;
    if (!dbGetNumberFromSQLEx(mainWindow, sql::kImDruckstapel, {qvx::SqlValue(std::int64_t(documentId))}, &queued))
        return false;
    return queued > 0 || dbCommandSQL(mainWindow, sql::kInDruckstapel, {qvx::SqlValue(std::int64_t(documentId))});
}

bool DequeueDocument(HWND mainWindow, LONG documentId)
{
    return dbCommandSQL(mainWindow, sql::kAusDruckstapel, {qvx::SqlValue(std::int64_t(documentId))}) != 0;
}

bool QueuedDocuments(HWND mainWindow, std::vector<LONG>* ids)
{
    // Emptied before the query runs, so after a failure the caller's earlier ids are gone too.
    ids->clear();
    return dbEachRowSQL(mainWindow, sql::kDruckstapelIds, {}, [&](const qvx::DbRow& row) {
        ids->push_back(static_cast<LONG>(row.integer(0)));
        return true;
    }) != 0;
}

std::string DocKindName(LONG kind)
{
    // The names have consecutive string ids, kind 0 at sVorgangsartAngebot and kind 3 three above
    // it. The range check keeps other values from picking up an unrelated string.
    if (kind < 0 || kind >= doc_kind::kCount) return "";
    return Text(t::sVorgangsartAngebot + static_cast<UINT>(kind));
}

}  // namespace ktabf2

namespace {

constexpr int kQueryRecord = 6021;
constexpr UINT kYesNoQuestion = 0x24, kError = 0x140;

// The editor: the queued documents in list 3001, one row per document with
// its id as the row's data; the wider list 3000 with project columns stays
// hidden.
class PrintQueueEditor : public CDlg {
public:
    PrintQueueEditor(HWND mainWindow, tagWUXRECORD* query) : mainWindow_(mainWindow), query_(query) {}

    int OnInitDialog() override
    {
        ShowItem(t::itStapelProjektListe, FALSE);
        // A queue that cannot be read ends the dialog at once with code 0.
        if (!fill()) End(0);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        if (!p) return 0;
        if (p->nItemID == t::itStapelLoeschen) {
            deleteSelected();
            return 1;
        }
        if (p->nItemID == t::itStapelSchliessen) {
            End(0);
            return 1;
        }
        return 0;
    }

private:
    bool fill()
    {
        if (!dbOpenQuerySQL(query_, ktutils::kOpenRead, ktabf2::sql::kDruckstapel)) return false;
        ListClear(t::itStapelListe);
        // The document id stored with each row is what deleteSelected later hands to
        // DequeueDocument. When a row cannot be added the filling stops, but the rows listed so
        // far stay and the query is still closed.
        for (bool on = dbStepFirst(query_); on; on = dbStepNext(query_))
            if (ListAddStringIdx(t::itStapelListe, rowText().c_str(), qvx::LongField(query_, k::ABFDocId)) < 0) break;
        dbCloseRecord(query_);
        return true;
    }

    std::string rowText() const
    {
        const std::string day = ktfibu::dunning::DateText(qvx::FieldValue<tagKDATE>(query_, k::ABFDocDatum));
        return ktabf2::DocKindName(qvx::LongField(query_, k::ABFDocVisType)) + "\t" +
               qvx::TextField(query_, k::ABFDocErfNr) + "\t" + day + "\t" + qvx::TextField(query_, k::ABFDocKundenNr) +
               "\t" + qvx::TextField(query_, k::ABFDocKundeKurzbez);
    }

    // Takes the selected documents out of the queue in one transaction;
    // the first failure rolls all of it back.
    void deleteSelected()
    {
        if (DLLMsgBox(ktabf2::Instance(), kYesNoQuestion, m_hWnd, t::sStapelLoeschenFrage) != IDYES) return;
        if (!dbBeginTrans(mainWindow_)) {
            DLLMsgBox(ktabf2::Instance(), kError, m_hWnd, t::sStapelLoeschenFehler);
            return;
        }
        bool ok = true;
        // The index advances only past unselected rows, because a deletion moves the next row up
        // to the same index. With rows 1 and 2 of four selected, row 1 goes, the former row 2 is
        // then found at 1 and goes as well, and the former row 3 is tested at 1. The size is read
        // anew on each pass for the same reason.
        for (int row = 0; ok && row < ListGetSize(t::itStapelListe);) {
            if (!DlgListIsSelected(m_hWnd, t::itStapelListe, row)) {
                ++row;
                continue;
            }
            ok = ktabf2::DequeueDocument(mainWindow_, DlgListGetItemData(m_hWnd, t::itStapelListe, row));
            if (ok) DlgListDelIndex(m_hWnd, t::itStapelListe, row);
        }
        // A commit that fails takes the same way out as a failed deletion: rollback, then the
        // message.
        if (ok && dbEndTrans(mainWindow_)) return;
        dbAbortTrans(mainWindow_);
        DLLMsgBox(ktabf2::Instance(), kError, m_hWnd, t::sStapelLoeschenFehler);
    }

    HWND mainWindow_;
    tagWUXRECORD* query_;
};

}  // namespace

LONG EditDruckstapel(HWND mainWindow)
{
    qvx::RecordPtr query(CreateRecord(mainWindow, ktabf2::Instance(), kQueryRecord));
    if (!query) return 0;
    // Declared after the record, so the editor is destroyed before the record it points to.
    PrintQueueEditor editor(mainWindow, query.get());
    if (!editor.Open(mainWindow, ktabf2::Instance(), "EditStapel")) return 0;
    return editor.Run();
}
