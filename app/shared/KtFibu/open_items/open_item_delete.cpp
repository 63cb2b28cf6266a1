// Deleting an open item with every posting that moved it: the postings go
// through the ledger's deletion (lines, balances and their movements on
// other items), then the movements without a posting and the head; all in
// one transaction, after one question.
#include <algorithm>
#include <string>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/postings/posting_delete.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain1/module_instance.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

struct PlannedMovement {
    LONG lfdNr = 0;
    bool createsItem = false;
    OpoPostingRef posting;
};

// Settling movements first, the latest first, then the item's invoices.
bool DeletedEarlier(const PlannedMovement& a, const PlannedMovement& b)
{
    if (a.createsItem != b.createsItem) return !a.createsItem;
    return a.lfdNr > b.lfdNr;
}

bool SamePosting(const OpoPostingRef& a, const OpoPostingRef& b)
{
    return a.buchungsNr == b.buchungsNr && a.periode == b.periode;
}

// Closes the deletion state of the posting deletion when the scope ends.
struct DeletionStateCloser {
    ~DeletionStateCloser() { BuchungDelEnd(); }
};

// The question before deleting; true for "Ok".
bool ConfirmOpoDeletion(HWND mainWindow, const char* nummer, int movements)
{
    HWND dialog = DlgOpen(mainWindow, Instance(), "DelOpo", 0);
    if (!dialog) return false;
    DlgSetCaption(dialog, Formatted(f::sOpoLoeschenTitel, nummer).c_str());
    DlgSetItemValue(dialog, f::itDelOpoAnzahl, QVT_TEXT, Formatted(f::sOpoLoeschenAnzahl, movements).c_str());
    const int code = DlgDo(dialog);
    DlgClose(dialog);
    return code == IDOK;
}

}  // namespace

bool ReadOpoDeletionPlan(HWND mainWindow, const char* konto, const char* nummer, OpoDeletionPlan* plan)
{
    if (!konto || !nummer || !plan) return false;
    qvx::RecordPtr r = detail::OpenForReading(mainWindow, "$bOpoSub");
    if (!r) return false;
    SetFieldValue(r.get(), f::OpSubKonto, konto);
    SetFieldValue(r.get(), f::OpSubNummer, nummer);
    if (!dbOpenQueryFilter(r.get(), ktutils::kOpenRead, f::OpSubMainIndex)) return false;
    std::vector<PlannedMovement> movements;
    for (BOOL row = dbStepFirst(r.get()); row; row = dbStepNext(r.get())) {
        // The filter compares without case; the item is the exact one.
        if (qvx::TextField(r.get(), f::OpSubKonto) != konto || qvx::TextField(r.get(), f::OpSubNummer) != nummer)
            continue;
        movements.push_back({qvx::LongField(r.get(), f::OpSubLfdNr),
                             OpArtCreatesItem(qvx::LongField(r.get(), f::OpSubOpArt)),
                             {detail::ValueOf<DWORD>(r.get(), f::OpSubBuchungsNr),
                              detail::ValueOf<PERIODE>(r.get(), f::OpSubPeriode)}});
    }
    std::stable_sort(movements.begin(), movements.end(), DeletedEarlier);
    *plan = OpoDeletionPlan{static_cast<int>(movements.size()), {}};
    for (const PlannedMovement& m : movements) {
        if (m.posting.buchungsNr == 0) continue;
        const auto& known = plan->postings;
        if (std::none_of(known.begin(), known.end(), [&](const OpoPostingRef& p) { return SamePosting(p, m.posting); }))
            plan->postings.push_back(m.posting);
    }
    return true;
}

bool DeleteOpoWithPostings(HWND mainWindow, const char* konto, const char* nummer, const OpoDeletionPlan& plan)
{
    if (!konto || !nummer) return false;
    if (!BuchungDelBegin(mainWindow, FALSE)) return false;
    DeletionStateCloser closer;
    if (!dbBeginTrans(mainWindow)) return false;
    bool ok = true;
    for (const OpoPostingRef& p : plan.postings)
        if (ok) ok = BuchungDelDo(mainWindow, p.buchungsNr, p.periode, FALSE) != 0;
    const std::vector<qvx::SqlValue> key{qvx::SqlValue(konto), qvx::SqlValue(nummer)};
    ok = ok && dbCommandSQL(mainWindow, sql::kOpoBewegungenLoeschen, key) &&
         dbCommandSQL(mainWindow, sql::kOpoKopfLoeschen, key);
    if (ok && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

}  // namespace ktfibu

LONG DeleteOpo(HWND mainWindow, const char* konto, const char* nummer)
{
    using namespace ktfibu;
    if (!konto || !nummer) return 0;
    // Deleting an item deletes postings: the right to change ledger data.
    if (!ktmain1::MayEditMasterData(mainWindow)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sOpoLoeschenKeinRecht);
        return 0;
    }
    OpoDeletionPlan plan;
    MouseWait();
    const bool read = ReadOpoDeletionPlan(mainWindow, konto, nummer, &plan);
    MouseNormal();
    if (read && plan.movements > 0 && !ConfirmOpoDeletion(mainWindow, nummer, plan.movements)) return 0;
    if (!read || !DeleteOpoWithPostings(mainWindow, konto, nummer, plan)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sOpoLoeschenFehler);
        return 0;
    }
    return 1;
}
