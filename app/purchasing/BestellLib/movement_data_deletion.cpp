// Deleting purchasing's movement data as chosen in the dialog "DelBew",
// phase by phase, each in a transaction of its own; the consistency check
// follows.
#include "BestellLib/movement_data_deletion.h"

#include <string>
#include <vector>

#include "AuftragLib/deletion_rules.h"
#include "BestellLib/consistency_check.h"
#include "BestellLib/module_instance.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/queries.h"
#include "KtAbf/quantities.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/status_control.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::BestellLib;

namespace bestelllib {
namespace {

// The goods-receipt journal's rows by their document.
constexpr WORD kPurgeJournalKey = s::WEDocId;
// The tables of the running inventory (BestellLib's dictionary): the lists
// and pages, emptied together with the progress row of the stock-taking.
const char* const kInventoryTables[] = {"*Inventur", "*SeitIPos", "*SeitInv"};

// A table of the company; the inventory's from BestellLib's dictionary.
tagWUXRECORD* openTable(HWND window, const char* table, int mode, bool inventory = false)
{
    return dbCreateOpenRecord(window, inventory ? Instance() : nullptr, table, mode);
}

// Whether the table holds a row.
bool hasRows(HWND window, const char* table, bool inventory = false)
{
    // A table that cannot be opened counts as empty, so the dialog does not offer it.
    qvx::RecordPtr r(openTable(window, table, ktutils::kOpenRead, inventory));
    return r && dbGetFirst(r.get(), 0);
}

bool documentsOfKind(HWND window, LONG kind)
{
    // Price inquiries, orders and receipts share one document table, so presence has to be asked
    // by kind.
    return dbGetNumberFromSQL(window, sql::kDokumenteDerArt, {qvx::SqlValue(std::int64_t(kind))}) > 0;
}

// What is there to delete, and what the user chose.
struct Purge {
    // These six say what is there and are set by findPresent; choose uses them to enable the
    // dialog's items.
    bool inventory = false, documents = false, inquiries = false, journal = false, movements = false,
         statistics = false;
    // The user's choices. They start as false, so a choice that is not read from the dialog stays
    // off.
    bool completed = false, allDocuments = false, inquiriesUpTo = false, inventoryList = false, movementLog = false,
         journalUpTo = false, stock = false, limits = false, lastTurnover = false, statisticsAll = false;
    // The limit for documents, journal and price inquiries; it stays zeroed when none of the three
    // exists, and the phases using it cannot be chosen then.
    tagKDATE date{};
};

void findPresent(HWND window, Purge& p)
{
    // One filled table is enough, and after the first hit the remaining ones are not opened.
    for (const char* table : kInventoryTables) p.inventory = p.inventory || hasRows(window, table, true);
    // Orders and receipts count together because the dialog treats them as one choice, while price
    // inquiries have their own.
    p.documents = documentsOfKind(window, doc_kind::kBestellung) || documentsOfKind(window, doc_kind::kWareneingang);
    p.inquiries = documentsOfKind(window, doc_kind::kPreisanfrage);
    qvx::RecordPtr journal = OpenJournal(window, ktutils::kOpenRead);
    p.journal = journal && dbGetFirst(journal.get(), 0);
    p.movements = hasRows(window, "*artbeweg");
    p.statistics = hasRows(window, "*BestStat");
}

bool checked(HWND dialog, WORD item)
{
    // Preset to FALSE, so an item that delivers no value reads as not chosen.
    BOOL value = FALSE;
    DlgGetItemValue(dialog, item, QVT_BOOL, &value);
    return value != 0;
}

// The dialog and the questions; false when the user cancelled.
bool choose(HWND window, Purge& p)
{
    HWND dialog = DlgOpen(window, Instance(), "DelBew", 0);
    // A dialog that cannot be opened is treated like a cancel, so nothing is deleted.
    if (!dialog) return false;
    DlgItemEnable(dialog, s::itDelBewInventur, p.inventory);
    DlgItemEnable(dialog, s::itDelBewWEBuch, p.journal);
    DlgItemEnable(dialog, s::itDelBewProtokoll, p.movements);
    DlgItemEnable(dialog, s::itDelBewVorgaenge, p.documents);
    DlgItemEnable(dialog, s::itDelBewVorgaengeHinweis, p.documents);
    DlgItemEnable(dialog, s::itDelBewStatistik, p.statistics);
    DlgItemEnable(dialog, s::itDelBewPreisanfragen, p.inquiries);
    // The date serves the documents, the journal and the price inquiries.
    if (!p.documents && !p.journal && !p.inquiries) {
        DlgItemShow(dialog, s::itDelBewBis, FALSE);
        DlgItemShow(dialog, s::itDelBewDatum, FALSE);
    } else {
        // Today is only the proposal; the date the user leaves in the field is read back after OK.
        GetCurDate(&p.date);
        DlgSetItemValue(dialog, s::itDelBewDatum, QVT_DATE, &p.date);
        DlgItemSetFocus(dialog, s::itDelBewDatum);
    }
    // The safety question appears only after OK in the dialog, and both must be confirmed before
    // any choice is read.
    if (DlgDo(dialog) != IDOK || DLLMsgBox(Instance(), ktutils::kOkCancelBox, window, s::sDelBewSicher) != IDOK) {
        DlgClose(dialog);
        return false;
    }
    // From here to DlgClose the choices are read while the dialog still exists. Items whose data
    // is absent are not asked, so their flags remain false.
    if (p.documents || p.journal || p.inquiries) DlgGetItemValue(dialog, s::itDelBewDatum, QVT_DATE, &p.date);
    if (p.documents) {
        p.completed = checked(dialog, s::itDelBewVorgaenge);
        p.allDocuments = checked(dialog, s::itDelBewAlleVorgaenge);
        // While the journal holds rows, deleting all documents needs an extra Yes. Any other
        // answer withdraws only this choice: completed keeps its value, so the phase for completed
        // documents can still run.
        if (p.allDocuments && p.journal &&
            DLLMsgBox(Instance(), ktutils::kYesNoBox, window, s::sDelBewVorgangsdatei) != IDYES)
            p.allDocuments = false;
    }
    if (p.journal) p.journalUpTo = checked(dialog, s::itDelBewWEBuch);
    if (p.inventory) p.inventoryList = checked(dialog, s::itDelBewInventur);
    if (p.movements) p.movementLog = checked(dialog, s::itDelBewProtokoll);
    if (p.statistics) p.statisticsAll = checked(dialog, s::itDelBewStatistik);
    if (p.inquiries) p.inquiriesUpTo = checked(dialog, s::itDelBewPreisanfragen);
    // These three are read unconditionally, since findPresent does not look for their data.
    p.stock = checked(dialog, s::itDelBewBestand);
    p.limits = checked(dialog, s::itDelBewGrenzen);
    p.lastTurnover = checked(dialog, s::itDelBewLetzterUmsatz);
    DlgClose(dialog);
    return true;
}

// Ends a phase: commits when it went through, else rolls it back.
bool endPhase(HWND window, bool ok)
{
    // A commit that fails also makes the phase fail, so callers need to test only this one result.
    if (ok) return dbEndTrans(window) != 0;
    dbAbortTrans(window);
    return false;
}

// Carries out the phases for one set of choices, and DeleteBewegung fixes their order. It keeps
// only a reference to the Purge, which must outlive it. The three records opened by open are
// shared by the phases; wholeTables gives two of them up, so no phase that deletes single
// documents may follow it.
class MovementPurge {
public:
    MovementPurge(HWND window, const Purge& p) : w_(window), p_(p) {}

    bool open()
    {
        // All three are opened before the first deletion, so a table that is unavailable stops the
        // run while the data is still whole.
        quantities_.reset(openTable(w_, "*ArtMenge", ktutils::kOpenReadWrite));
        docs_ = OpenDocuments(w_, ktutils::kOpenReadWrite);
        positions_ = OpenPositions(w_, ktutils::kOpenReadWrite);
        return quantities_ && docs_ && positions_;
    }

    // Printed documents dated before the date: a receipt once journalled,
    // an order once nothing is outstanding, a price inquiry always.
    void status(UINT id) { StatusSetText(w_, 0, id ? Text(id).c_str() : ""); }

    bool completedDocuments()
    {
        status(s::sDelBewBestellungen);
        // The ids are gathered first and the documents deleted after the query has ended, so the
        // query never walks over rows that are being removed.
        std::vector<LONG> due;
        if (!dbEachRowSQL(w_, sql::kGedruckteDokumenteVor, {qvx::SqlValue(p_.date)}, [&](const qvx::DbRow& r) {
                const LONG kind = LONG(r.integer(1));
                // Returning true without adding the id passes over the document and goes on with
                // the next row. A receipt is kept while column 2 is 0.
                if (kind == doc_kind::kWareneingang && !r.integer(2)) return true;
                // A second query counts the order's open positions: with 2 the order stays, with 0
                // it is due. Price inquiries reach the push_back untested.
                if (kind == doc_kind::kBestellung &&
                    dbGetNumberFromSQL(w_, sql::kOffenePositionen, {qvx::SqlValue(r.integer(0))}) > 0)
                    return true;
                due.push_back(LONG(r.integer(0)));
                return true;
            }))
            return false;
        if (!dbBeginTrans(w_)) return false;
        bool ok = true;
        // The first document that fails ends the loop, and endPhase then rolls back those already
        // deleted in this phase too.
        for (LONG id : due)
            if (!(ok = deleteDocument(id))) break;
        if (!endPhase(w_, ok)) {
            // Shown only after the transaction has ended, so the box does not hold it open while
            // waiting for the user.
            DLLMsgBox(Instance(), ktutils::kInfoBox, w_, s::sDelBewFehlerVorgaenge);
            return false;
        }
        return true;
    }

    bool lastTurnover()
    {
        status(s::sDelBewLetzterUmsatzText);
        if (!dbBeginTrans(w_)) return false;
        // One statement does the whole phase; a failure goes through endPhase so that the
        // transaction is closed either way.
        return endPhase(w_, dbCommandSQL(w_, sql::kLetzterUmsatzLieferanten, {qvx::SqlValue("K*")}) != 0);
    }

    // Goes through the quantity rows in article order in a single transaction and serves three
    // choices at once. With only the limits chosen, minimum, reorder and maximum stock are cleared
    // while stock and ordered quantity stay.
    bool stockFigures()
    {
        tagWUXRECORD* q = quantities_.get();
        const std::string title = Text(s::sDelBewMengen);
        StatusSetText(w_, 0, title.c_str());
        HWND bar = StatusGetHandle(w_);
        StatusCompInit(bar, title.c_str(), 0, dbGetRecordCount(q));
        // Closes the progress display, which is already open here, and yields false whatever
        // StatusCompExit returns.
        if (!dbBeginTrans(w_)) return StatusCompExit(bar) && false;
        bool ok = true;
        LONG done = 0;
        for (bool on = dbGetFirst(q, k::ArtMengeNr); on && ok; on = dbGetNext(q, k::ArtMengeNr)) {
            StatusCompUpdate(bar, ++done);
            if (p_.stock) ClearField(q, k::ArtBestand);
            if (p_.limits)
                for (WORD field : {k::ArtMinBestand, k::ArtMeldeBestand, k::ArtMaxBestand}) ClearField(q, field);
            // With all documents to go no order is left to account for this quantity; wholeTables
            // empties the documents afterwards.
            if (p_.allDocuments) ClearField(q, k::ArtBestellt);
            // The available quantity depends on the fields cleared above, so it is recalculated
            // after them and before the row is written.
            ArtCalcVerfuegbar(q);
            // A failed update ends the loop, and the rollback restores the rows already changed.
            ok = dbUpdate(q, k::ArtMengeNr) != 0;
        }
        StatusCompExit(bar);
        return endPhase(w_, ok);
    }

    // The printed journal rows up to the date whose retention ended.
    bool journal()
    {
        tagKDATE today{};
        GetCurDate(&today);
        // The limit is the earlier of the chosen date and the end of the retention, so a later
        // choice cannot reach rows still to be kept.
        tagKDATE bound = p_.date;
        // Retention counts in full calendar years after the year of the row. With ten years and a
        // today in 2030 this is 31.12.2019: a row of that day may go, one of 1.1.2020 stays.
        const tagKDATE kept{31, 12, WORD(today.year - auftraglib::kLedgerRetentionYears - 1)};
        if (DateCmp(&kept, &bound) < 0) bound = kept;
        qvx::RecordPtr rows = OpenJournal(w_, ktutils::kOpenReadWrite);
        if (!rows || !dbBeginTrans(w_)) return false;
        tagWUXRECORD* r = rows.get();
        bool ok = true;
        // The header has no step of its own, because the body moves on differently after a
        // deletion than after a row that is kept.
        for (bool on = dbGetFirst(r, kPurgeJournalKey); on && ok;) {
            const tagKDATE date = qvx::FieldValue<tagKDATE>(r, s::WEDocDatum);
            // Rows not printed or without a valid date are kept; the limit day itself is included.
            if (qvx::LongField(r, s::WEDocOptGedruckt) && DateIsValid(&date) && DateCmp(&date, &bound) <= 0) {
                ok = dbDeleteCurr(r, kPurgeJournalKey) != 0;
                // After a failed deletion no further row is read, and ok ends the loop and leads
                // to the rollback.
                on = ok && dbGetNext(r, kPurgeJournalKey);
            } else {
                on = dbGetNext(r, kPurgeJournalKey);
            }
        }
        return endPhase(w_, ok);
    }

    // Reports no result, so a failure here is rolled back but does not keep wholeTables from
    // running.
    void inquiries()
    {
        status(s::sDelBewPreisanfragenText);
        if (!dbBeginTrans(w_)) return;
        const std::vector<qvx::SqlValue> up = {qvx::SqlValue(p_.date)};
        // The positions go first and the inquiries only when that worked; if either statement
        // fails, both are undone.
        endPhase(w_, dbCommandSQL(w_, sql::kPreisanfragePositionenLoeschen, up) &&
                         dbCommandSQL(w_, sql::kPreisanfragenLoeschen, up));
    }

    // The whole tables chosen, once the deciding phase succeeded.
    void wholeTables()
    {
        status(s::sDelBewAlteDateien);
        // The run's own records on the two tables are released before the tables are emptied. The
        // pointers are null from here on.
        positions_.reset();
        docs_.reset();
        // The chain stops at the first failure, so the number ranges start again only once
        // positions and documents are both gone; otherwise new numbers could meet old documents.
        if (p_.allDocuments && emptyTable("*BestPos") && emptyTable("*BestDok")) resetNumbers();
        // Status and type of the inventory are set to 0 only after its tables were emptied and
        // committed, so they keep their values when that was rolled back.
        if (p_.inventoryList && inventory()) {
            const LONG none = 0;
            RegistrySetValue(w_, "Globals\\Zudi\\Inventur", "Inventurstatus", &none, QVT_LONG, 0);
            RegistrySetValue(w_, "Globals\\Zudi\\Inventur", "Inventurtyp", &none, QVT_LONG, 0);
        }
        if (p_.movementLog) emptyTable("*artbeweg");
        if (p_.statisticsAll) emptyTable("*BestStat");
    }

private:
    // The running inventory: its lists, pages and progress row in one
    // transaction, so that no progress is left pointing at lists gone.
    bool inventory()
    {
        if (!dbBeginTrans(w_)) return false;
        bool ok = true;
        // After a failure the remaining tables are left alone, and the rollback covers those
        // already emptied.
        for (const char* table : kInventoryTables) ok = ok && emptyTable(table, true);
        qvx::RecordPtr progress = OpenInventoryProgress(w_, ktutils::kOpenReadWrite);
        return endPhase(w_, ok && progress && dbReset(progress.get()));
    }

    bool emptyTable(const char* table, bool inventory = false)
    {
        qvx::RecordPtr r(openTable(w_, table, ktutils::kOpenReadWrite, inventory));
        // False both when the table cannot be opened and when the reset fails.
        return r && dbReset(r.get());
    }

    void resetNumbers()
    {
        tagWUXRECORD* constants = nullptr;
        // TRUE asks for the constants for writing. Without them the number ranges simply stay as
        // they are.
        if (!KtGetFKAbf(w_, &constants, TRUE) || !constants) return;
        SetFieldValue(constants, k::FKAbfNrBestellung, "B000001");
        SetFieldValue(constants, k::FKAbfNrPreisanfrage, "F000001");
        // When the update fails, the constants have to be unlocked explicitly, or they would stay
        // locked.
        if (!KtUpdateFKAbf(w_)) KtUnlockFKAbf(w_);
    }

    // A purchase order's stock-kept positions give back what they still
    // had outstanding; a receipt's positions move nothing here.
    bool deleteDocument(LONG id)
    {
        // Needs an open transaction, which completedDocuments provides. The open quantities are
        // collected first, then taken off the articles, and the document goes last.
        tagWUXRECORD* doc = docs_.get();
        if (!FindDocument(doc, id)) return false;
        const bool order = qvx::LongField(doc, k::BestDocType) == doc_kind::kBestellung;
        std::vector<std::pair<std::string, Currency>> open;
        VisitPositions(positions_.get(), id, [&](tagWUXRECORD* pos) {
            // Only normal positions of articles with stock-keeping count, and only in an order;
            // for other kinds the list stays empty.
            if (order && qvx::LongField(pos, k::BestPosType) == pos_type::kNormal &&
                (qvx::LongField(pos, k::BestPosArtOption) & kMitLagerfuehrung))
                open.emplace_back(qvx::TextField(pos, k::BestPosArtNr), qvx::MoneyField(pos, k::BestPosAusstand));
            return true;
        });
        tagWUXRECORD* q = quantities_.get();
        for (const auto& [article, outstanding] : open) {
            SetFieldValue(q, k::ArtMengeNr, article.c_str());
            // Nothing outstanding, or an article without a quantity row, leaves nothing to
            // correct.
            if (outstanding == Currency() || !dbFind(q, k::ArtMengeNr)) continue;
            // An article with 50 on order and 20 outstanding in this position drops to 30. An
            // article in several positions is reduced once for each.
            qvx::SetMoneyField(q, k::ArtBestellt, qvx::MoneyField(q, k::ArtBestellt) - outstanding);
            ArtCalcVerfuegbar(q);
            dbUpdate(q, k::ArtMengeNr);
        }
        // Positions go before their document. dbDeleteCurr removes the row FindDocument placed
        // docs_ on, so docs_ must not be moved in between.
        return dbCommandSQL(w_, sql::kPositionenDesDokumentsLoeschen, {qvx::SqlValue(std::int64_t(id))}) &&
               dbDeleteCurr(doc, k::BestDocID);
    }

    HWND w_;
    const Purge& p_;
    qvx::RecordPtr quantities_, docs_, positions_;
};

}  // namespace
}  // namespace bestelllib

LONG DeleteBewegung(HWND mainWindow)
{
    using namespace bestelllib;
    Purge p;
    findPresent(mainWindow, p);
    // A cancel returns before the status line is touched and without the consistency check.
    if (!choose(mainWindow, p)) return 0;
    StatusSetText(mainWindow, 0, Text(s::sDelBewInitialisiere).c_str());
    MovementPurge run(mainWindow, p);
    if (!run.open()) {
        StatusSetText(mainWindow, 0, "");
        return 0;
    }
    bool result = true;
    // Skipped when all documents go, as wholeTables empties their tables anyway; the same holds
    // for the price inquiries below.
    if (p.completed && !p.allDocuments) result = run.completedDocuments();
    if (p.lastTurnover) result = run.lastTurnover();
    // Deleting all documents forces this pass even without a stock choice, because the ordered
    // quantities must be cleared.
    if (p.stock || p.limits || p.allDocuments) result = run.stockFigures();
    if (p.journalUpTo) result = run.journal();
    if (p.inquiriesUpTo && !p.allDocuments) run.inquiries();
    // When no phase before it was chosen, result is still true and the whole tables are handled.
    if (result) run.wholeTables();
    run.status(0);
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, s::sDelBewKonsistenz);
    // The check also runs after a failed phase, since earlier phases may already be committed.
    ReorgBest(mainWindow);
    return result ? 1 : 0;
}
