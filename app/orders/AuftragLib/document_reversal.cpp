// Reversing the posting of a document (UnBuchSingleDoc), so that it can be
// edited again.
#include <string>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_posting.h"
#include "AuftragLib/handover_tables.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/sales_statistics.h"
#include "KtFibu/postings/posting_browse.h"
#include "KtFibu/postings/posting_delete.h"
#include "db/db.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib::reversal {
namespace {

using namespace docfields;

// What the reversal works on, opened before its transaction begins.
struct Reversal {
    HWND window = nullptr;
    tagWUXRECORD* document = nullptr;
    LONG id = 0;
    LONG posting = 0;
    PERIODE period = 0;
    bool ledger = false;  // a ledger posting exists and is deleted
    qvx::RecordPtr positions, articleStats, salesStats, documents;
};

bool OpenTables(Reversal& r)
{
    struct Table {
        qvx::RecordPtr* record;
        const char* name;
    } tables[] = {
        {&r.positions, "*ABFPos"},
        {&r.articleStats, "*ArtStat"},
        {&r.salesStats, "*AbfStat"},
        {&r.documents, "*ABFDok"},
    };
    for (Table& table : tables) {
        table.record->reset(dbCreateOpenRecord(r.window, nullptr, table.name, kOpenReadWrite));
        if (!*table.record) return false;
    }
    return true;
}

bool DeletePosting(const Reversal& r, LONG number, BOOL quiet)
{
    return BuchungDelDo(r.window, DWORD(number), r.period, quiet) != 0;
}

// Takes the positions out of the sales statistics; with the ledger posting
// the offsetting postings of the down payments a final invoice deducted go
// as well. The positions are visited as the posting visits them, in
// posting order from revenue group 0 and tax key 0, so that exactly what it
// added is taken out.
bool ReversePositions(const Reversal& r)
{
    tagWUXRECORD* p = r.positions.get();
    ClearRecord(p);
    qvx::SetLongField(p, k::ABFPosDocId, r.id);
    for (BOOL on = dbFindGreaterEq(p, k::ABFPosBuchKey); on && Long(p, k::ABFPosDocId) == r.id;
         on = dbGetNext(p, k::ABFPosBuchKey)) {
        if (Long(p, k::ABFPosType) == pos::kBerechnet) {
            const LONG offsetting = Long(p, k::ABFPosAcontoBuchNr);
            if (r.ledger && offsetting != 0 && Str(p, k::ABFPosName1).rfind('C', 0) == 0 &&
                !DeletePosting(r, offsetting, FALSE))
                return false;
            continue;
        }
        if (!BuchPosStat(r.document, p, r.articleStats.get(), r.salesStats.get(), kStatRemove)) return false;
    }
    return true;
}

// The immediate payments of a cash sale settle its open item, so they go
// before the posting itself; the cash book learns of the withdrawn cash.
bool ReversePayments(const Reversal& r)
{
    if (!r.ledger || Long(r.document, k::ABFDocVisType) != kind::kBarverkauf) return true;
    const LONG cash = Long(r.document, k::ABFDocBuchNrBar);
    if (cash > 0) {
        if (!DeletePosting(r, cash, TRUE)) return false;
        HandOverCashWithdrawal(r.window, r.document, cash, r.period);
    }
    const LONG cheque = Long(r.document, k::ABFDocBuchNrScheck);
    return cheque <= 0 || DeletePosting(r, cheque, TRUE);
}

// The document no longer carries a posting: a second reversal finds
// nothing to do, and a deletion nothing to take back.
void ClearPostingMarks(tagWUXRECORD* document)
{
    for (WORD field :
         {k::ABFDocOptGebucht, k::ABFDocBuchungsNr, k::ABFDocBuchPeriode, k::ABFDocBuchNrBar, k::ABFDocBuchNrScheck})
        ClearField(document, field);
}

bool StoreDocument(const Reversal& r)
{
    tagWUXRECORD* row = r.documents.get();
    qvx::SetLongField(row, k::ABFDocId, r.id);
    if (!dbFind(row, k::ABFDocId)) return false;
    ClearPostingMarks(row);
    return dbUpdate(row, k::ABFDocId) != 0;
}

bool Reverse(const Reversal& r)
{
    if (!ReversePositions(r) || !ReversePayments(r)) return false;
    if (r.ledger && !DeletePosting(r, r.posting, FALSE)) return false;
    if (!DeleteRowsNaming(r.window, "*RABuch", "RADocId", r.id)) return false;
    // The daily turnover list is a report of the day only: a row left
    // behind does not hold the reversal up.
    DeleteRowsNaming(r.window, "*TUBuch", "TUDocId", r.id);
    return StoreDocument(r);
}

}  // namespace
}  // namespace auftraglib::reversal

LONG UnBuchSingleDoc(HWND window, tagWUXRECORD* document)
{
    using namespace auftraglib;
    using namespace auftraglib::reversal;
    using namespace auftraglib::docfields;
    if (!window || !document) return 0;
    Reversal r;
    r.window = window;
    r.document = document;
    r.id = Long(document, k::ABFDocId);
    r.posting = Long(document, k::ABFDocBuchungsNr);
    if (!FieldValueIsNull(document, k::ABFDocBuchPeriode)) GetFieldValue(document, k::ABFDocBuchPeriode, &r.period);
    if (r.posting == 0 || r.period == 0) return 1;

    r.ledger = r.posting > 0 && BuchungExist(window, DWORD(r.posting), r.period);
    if (!HasModuleRight(window, kOrderModule, kRightEdit) ||
        (r.ledger && !HasModuleRight(window, kLedgerModule, kRightChangePostings))) {
        DLLMsgBox(Instance(), kInfo, window, t::sStornoKeinRecht);
        return 0;
    }
    if (!OpenTables(r)) {
        DLLMsgBox(Instance(), kInfo, window, t::sFehlerBeimLoeschen);
        return 0;
    }
    if (r.ledger && !BuchungDelBegin(window, TRUE)) {
        DLLMsgBox(Instance(), kInfo, window, t::sFehlerBeimLoeschen);
        return 0;
    }
    auto endDeletion = [&] {
        if (r.ledger) BuchungDelEnd();
    };
    if (!dbBeginTrans(window)) {
        endDeletion();
        DLLMsgBox(Instance(), kInfo, window, t::sFehlerBeimLoeschen);
        return 0;
    }
    const bool done = Reverse(r) && dbEndTrans(window, 0);
    if (!done) dbAbortTrans(window);
    endDeletion();
    if (!done) return 0;
    ClearPostingMarks(document);
    return 1;
}
