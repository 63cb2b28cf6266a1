// The purge of old documents: removes rows without backing out postings,
// statistics or stock, in one transaction; ledger documents still within
// their retention stay.
#include <string>
#include <vector>

#include "AuftragLib/document_deletion.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/order_completion.h"
#include "AuftragLib/queries.h"
#include "db/db.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace {

using namespace auftraglib::docfields;

// Collects the ids of all documents up to the cutoff, then walks them inside one transaction, so
// either the whole purge is stored or nothing is. The steps must run as begin, visit for each id,
// cleanUpPositions and end; end also closes a failed run. All steps share the one document row of
// the context: load moves it, and the checks and deletions act on the row it stands on. A visited
// order can take further documents with it, so later ids may no longer exist.
std::string Formatted(UINT id, const std::string& a, const std::string& b = {})
{
    return qvx::LoadFormatted(auftraglib::Instance(), id, a.c_str(), b.c_str());
}

class PurgeRun {
public:
    PurgeRun(HWND mainWindow, HDLGCOMP progress) : progress_(progress) { c_.mainWindow = mainWindow; }

    bool begin()
    {
        // The purge mark is set before the ledger set-up and the tables get the context. The
        // transaction starts last, once the tables are open.
        c_.purge = true;
        auftraglib::SetUpDeletionLedger(c_);
        return auftraglib::OpenDeletionTables(c_) && dbBeginTrans(c_.mainWindow);
    }
    // One document of the walk; false ends the run as failed.
    bool visit(LONG id, bool offers, bool doneOrders, bool others)
    {
        if (!load(id)) return true;  // gone with an order deleted before
        const std::string number = qvx::TextField(c_.document, k::ABFDocErfNr);
        // A cancel on the progress window ends the run as failed.
        if (progress_ && (!DlgCompUpdateText(progress_, Formatted(t::sPruefeVorgang, number).c_str()) ||
                          !DlgCompUpdate(progress_, ++step_)))
            return false;
        const LONG flags = qvx::LongField(c_.document, k::ABFDocType);
        // Either mark makes the row an offer, and an offer then follows `offers` alone: with
        // offers off and others on it is not deleted as an ordinary document.
        const bool offer = (flags & flag::kAngebot) || qvx::LongField(c_.document, k::ABFDocVisType) == kind::kAngebot;
        if (offer ? offers : others) {
            if (!auftraglib::MayPurgeDocument(c_.document, c_.today)) {
                ++kept_;
                return true;
            }
            if (progress_) DlgCompUpdateText(progress_, Formatted(t::sLoescheVorgang, number).c_str());
            return deleteLoaded(number);
        }
        // Reached only when the row's own group was not selected. The order counts as done only if
        // both the option and the completion date are filled.
        if (doneOrders && (flags & flag::kAuftrag) && !FieldValueIsNull(c_.document, k::ABFDocOptFertig) &&
            !FieldValueIsNull(c_.document, k::ABFDocFertigDatum))
            return deleteOrder(number);
        return true;
    }
    bool cleanUpPositions()
    {
        if (progress_) DlgCompReset(progress_, qvx::LoadFormatted(auftraglib::Instance(), t::sPositionenBereinigen).c_str(), 1);
        return dbCommandSQL(c_.mainWindow, auftraglib::sql::kVerwaistePositionenLoeschen) != 0;
    }
    LONG end(bool ok)
    {
        // A failed commit turns ok to false, so the abort below covers it as well.
        ok = ok && dbEndTrans(c_.mainWindow);
        if (!ok) dbAbortTrans(c_.mainWindow);
        return ok ? 1 : 0;
    }
    LONG kept() const { return kept_; }

private:
    bool load(LONG id)
    {
        qvx::SetLongField(c_.document, k::ABFDocId, id);
        return dbFind(c_.document, k::ABFDocId) != 0;
    }
    bool deleteLoaded(const std::string& number)
    {
        BOOL told = FALSE;
        if (DeleteCurrDoc(&c_, &told)) return true;
        // Shown only if the deletion has not already told the user, so one failure does not bring
        // two messages.
        if (!told) DLLMsgBox(auftraglib::Instance(), kInfo, c_.mainWindow, t::sNichtLoeschbar, number.c_str());
        return false;
    }
    // A done order goes with all its documents, or, while one of them must
    // still be kept, stays whole.
    bool deleteOrder(const std::string& orderNumber)
    {
        // Order and project are copied out first because load in the loop overwrites the row they
        // come from.
        const LONG order = qvx::LongField(c_.document, k::ABFDocAuftragId);
        const std::string project = qvx::TextField(c_.document, k::ABFDocProjektNr);
        std::vector<LONG> ids;
        // Nothing is deleted in this pass. If the second of three documents must be kept, the
        // order stays whole, kept_ rises by one and the run goes on.
        for (LONG id : auftraglib::DocumentsOfOrder(c_.mainWindow, order)) {
            if (!load(id) || qvx::TextField(c_.document, k::ABFDocProjektNr) != project) continue;
            if (!auftraglib::MayPurgeDocument(c_.document, c_.today)) {
                ++kept_;
                return true;
            }
            ids.push_back(id);
        }
        for (LONG id : ids) {
            // The check pass left the row on another document, so each one is loaded again; one
            // that has vanished meanwhile is skipped.
            if (!load(id)) continue;
            const std::string number = qvx::TextField(c_.document, k::ABFDocErfNr);
            if (progress_)
                DlgCompUpdateText(progress_, Formatted(t::sLoescheAuftragVorgang, orderNumber, number).c_str());
            if (!deleteLoaded(number)) return false;
        }
        return true;
    }

    auftraglib::DocDeleteContext c_;
    HDLGCOMP progress_;
    long step_ = 0;
    LONG kept_ = 0;
};

}  // namespace

LONG DeleteAllDocuments(HWND mainWindow, HDLGCOMP progress, BOOL offers, BOOL doneOrders, BOOL others,
                        const tagKDATE& cutoff, LONG* kept)
{
    if (kept) *kept = 0;
    PurgeRun run(mainWindow, progress);
    if (!run.begin()) return run.end(false);
    std::vector<LONG> ids;
    // The list is complete before the first deletion, so the query is not being read while its
    // rows disappear.
    dbEachRowSQL(mainWindow, auftraglib::sql::kVorgaengeBis, {qvx::SqlValue(cutoff)}, [&](const qvx::DbRow& row) {
        ids.push_back(LONG(row.integer(0)));
        return true;
    });
    if (progress) DlgCompReset(progress, qvx::LoadFormatted(auftraglib::Instance(), t::sLoeschenAlterVorgaenge).c_str(),
                 long(ids.size()));
    bool ok = true;
    for (LONG id : ids)
        if (!(ok = run.visit(id, offers, doneOrders, others))) break;
    ok = ok && run.cleanUpPositions();
    if (kept) *kept = ok ? run.kept() : 0;
    return run.end(ok);
}
