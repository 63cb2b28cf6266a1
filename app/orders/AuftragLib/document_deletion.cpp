/*
 * Deletes an order-processing document, or a whole order, together with its positions, postings,
 * journal rows and statistics. DeleteDocument asks the user, opens the tables, starts the posting
 * deletion and the transaction and reads the number ranges, then hands documents one at a time to
 * DeleteCurrDoc. The steps share a DocDeleteContext, whose document record must stand on the
 * document to delete. A plain deletion backs out what the document had moved, whereas a purge just
 * removes rows once the retention is over. A failing step returns false up to DeleteDocument,
 * which rolls the whole transaction back.
 */
#include "AuftragLib/document_deletion.h"

#include <cstring>
#include <string>
#include <vector>

#include "AuftragLib/deletion_rules.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/final_invoice.h"
#include "AuftragLib/handover_tables.h"
#include "AuftragLib/module_instance.h"
#include "AuftragLib/order_completion.h"
#include "AuftragLib/queries.h"
#include "AuftragLib/sales_statistics.h"
#include "KtAbf/order_constants.h"
#include "KtAbf/quantities.h"
#include "KtAbf2/statistics.h"
#include "KtFibu/closing/closing_checks.h"
#include "KtFibu/postings/posting_delete.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib {
namespace {

using namespace docfields;

// The invoice bit alone is not enough: the document must also be a reversal or carry the
// with-quantities bit, and be printed. Otherwise DeleteCurrDoc skips the posting step.
bool IsPrintedInvoice(LONG flags, const tagWUXRECORD* document)
{
    return (flags & flag::kRechnung) && (flags & (flag::kStorno | flag::kMitMengen)) &&
           Flag(document, k::ABFDocOptGedruckt);
}

void TellRetention(const DocDeleteContext& c)
{
    // A document dated 14.3.2015 gives 31.12.2025 as the date shown.
    const tagKDATE end = RetentionEnd(DateField(c.document, k::ABFDocDatum), kLedgerRetentionYears);
    char date[16] = "";
    DateToStr(&end, date);
    DLLMsgBox(Instance(), kInfo, c.mainWindow, t::sAufbewahrungsfrist, Str(c.document, k::ABFDocErfNr).c_str(), date);
}

// The statistics hand their failure text back; the deletion shows it
// before it names the document it could not delete.
void TellError(const DocDeleteContext& c, const std::string& error)
{
    if (!error.empty()) DLLMsgBox(Instance(), kInfo, c.mainWindow, "%s", error.c_str());
}

// Both ends are included. The bounds are those SetUpDeletionLedger reads when the ledger is in
// use.
bool InOpenPeriod(const DocDeleteContext& c, PERIODE period)
{
    return period >= c.firstPeriod && period <= c.lastPeriod;
}

// The newest invoice number issued: the highest entry number of the
// invoice range among the documents, else the counter less one.
std::string NewestInvoiceNumber(const DocDeleteContext& c)
{
    std::string newest;
    dbEachRowSQL(c.mainWindow, sql::kNeuesteRechnungsnummer, {qvx::SqlValue("R999999")}, [&](const qvx::DbRow& row) {
        newest = std::string(row.text(0));
        return false;
    });
    if (!newest.empty()) return newest;
    // The counter holds the next number to issue, so one less is the last one issued: R000124
    // gives R000123.
    std::string counter = Str(c.constants, k::FKAbfNrRechnung);
    IncrementString(counter, -1);
    return counter;
}

// The cash posting of a cash sale goes; the cash book learns of it through
// a hand-over row. A failed hand-over is only a warning.
bool DeleteCashPosting(const DocDeleteContext& c, LONG number, PERIODE period)
{
    if (!BuchungDelDo(c.mainWindow, DWORD(number), period, TRUE)) return false;
    HandOverCashWithdrawal(c.mainWindow, c.document, number, period);
    return true;
}

// Done and SkipToPositions both let the deletion go on; the second says that no journal rows were
// removed. Failed ends it.
enum class PostingStep { Done, Failed, SkipToPositions };

// The ledger side of a printed invoice, before its positions go. Sets
// *journalRemoved when its invoice-journal rows went, so that the revenue
// statistics of its positions are taken back too.
PostingStep DeleteInvoicePostings(DocDeleteContext& c, BOOL* noticeShown, bool* journalRemoved)
{
    tagWUXRECORD* d = c.document;
    // An invoice already printed in the journal is not backed out. Switching to purge makes
    // DeleteCurrDoc apply the retention check and leave postings and statistics alone.
    if (Flag(d, k::ABFDocOptRAGedruckt)) {
        c.purge = true;
        return PostingStep::SkipToPositions;
    }
    const std::string number = Str(d, k::ABFDocErfNr);
    // Of the printed invoices only the newest can go: with R000120 as the newest, R000119 is
    // refused. Setting noticeShown spares the user the general "cannot be deleted" message after
    // this one.
    if (strcasecmp(NewestInvoiceNumber(c).c_str(), number.c_str()) != 0) {
        DLLMsgBox(Instance(), kInfo, c.mainWindow, t::sNichtNeuesteRechnung, number.c_str());
        *noticeShown = TRUE;
        return PostingStep::Failed;
    }
    const LONG posting = Long(d, k::ABFDocBuchungsNr);
    // An invoice never posted has nothing to take back here; journalRemoved stays false, and the
    // revenue statistics are left alone too.
    if (posting == 0) return PostingStep::SkipToPositions;
    PERIODE period = 0;
    GetFieldValue(d, k::ABFDocBuchPeriode, &period);
    if (c.ledger && !InOpenPeriod(c, period)) {
        DLLMsgBox(Instance(), kInfo, c.mainWindow, t::sPeriodeAbgeschlossen);
        *noticeShown = TRUE;
        return PostingStep::Failed;
    }
    // A cash sale may have a cash and a cheque posting besides its main one. The cheque number
    // counts only when positive.
    if (c.ledger && Long(d, k::ABFDocVisType) == kind::kBarverkauf) {
        if (!DeleteCashPosting(c, Long(d, k::ABFDocBuchNrBar), period)) return PostingStep::Failed;
        const LONG cheque = Long(d, k::ABFDocBuchNrScheck);
        if (cheque > 0 && !BuchungDelDo(c.mainWindow, DWORD(cheque), period, TRUE)) return PostingStep::Failed;
    }
    // -1 marks a posting already deleted.
    if (c.ledger && posting != -1 && !BuchungDelDo(c.mainWindow, DWORD(posting), period, FALSE))
        return PostingStep::Failed;
    const LONG id = Long(d, k::ABFDocId);
    // The journal rows go even when no ledger is in use. Only after both deletions succeed does
    // the flag tell DeletePosition to take the revenue statistics back.
    if (!DeleteRowsNaming(c.mainWindow, "*RABuch", "RADocId", id) ||
        !DeleteRowsNaming(c.mainWindow, "*TUBuch", "TUDocId", id))
        return PostingStep::Failed;
    *journalRemoved = true;
    return PostingStep::Done;
}

// Whether the delivery note's stock movement was printed in the movement
// protocol.
bool MovementPrinted(const DocDeleteContext& c, LONG id)
{
    return dbGetNumberFromSQL(c.mainWindow, sql::kBewegungGedruckt, {qvx::SqlValue(std::int64_t(id))}) > 0;
}

// A purge skips the postings and removes only the rows that link them to the document; otherwise
// the postings go first, because those rows are where their numbers are found.
bool DeleteDownPaymentPostings(DocDeleteContext& c, BOOL* noticeShown)
{
    const LONG id = Long(c.document, k::ABFDocId);
    if (!c.purge) {
        // The postings are gathered first and deleted afterwards, so the walk over the table has
        // ended before anything is deleted.
        std::vector<std::pair<LONG, PERIODE>> postings;
        EachRowNaming(c.mainWindow, "*AcontoBuchung", "AcontoLfdDocNr", id, [&](tagWUXRECORD* row) {
            LONG posting = 0;
            PERIODE period = 0;
            GetFieldSzValue(row, "AcontoBuchNr", &posting);
            GetFieldSzValue(row, "AcontoBuchPeriode", &period);
            if (posting != 0) postings.emplace_back(posting, period);
            return true;
        });
        for (const auto& [posting, period] : postings) {
            // The period is checked posting by posting, so earlier ones may already be gone when a
            // closed period turns up; the rollback in DeleteDocument brings them back.
            if (!InOpenPeriod(c, period)) {
                DLLMsgBox(Instance(), kInfo, c.mainWindow, t::sPeriodeAbgeschlossen);
                *noticeShown = TRUE;
                return false;
            }
            if (!BuchungDelDo(c.mainWindow, DWORD(posting), period, FALSE)) return false;
        }
    }
    return DeleteRowsNaming(c.mainWindow, "*AcontoBuchung", "AcontoLfdDocNr", id);
}

// A collective invoice's text line naming a delivery note: the note, and
// the first time its order, are no longer done.
bool ReopenDeliveryNote(DocDeleteContext& c, const std::string& line, std::vector<LONG>* reopenedOrders)
{
    // The first seven characters of the line are the number: a line starting "L000123 " names
    // L000123.
    const std::string number = line.substr(0, 7);
    qvx::RecordPtr note(dbCreateOpenRecord(c.mainWindow, nullptr, "*ABFDok", kOpenReadWrite));
    if (!note) return false;
    const long id = dbGetNumberFromSQL(c.mainWindow, sql::kVorgangZurNummer, {qvx::SqlValue(number)});
    // A delivery note that no longer exists is no failure; there is simply nothing to reopen.
    if (id <= 0) return true;
    // Used for the note and then for its order on the same record. The order's id must therefore
    // be read before the second call replaces the note's fields.
    auto reopen = [&](LONG documentId) {
        qvx::SetLongField(note.get(), k::ABFDocId, documentId);
        if (!dbFind(note.get(), k::ABFDocId)) return true;
        ClearField(note.get(), k::ABFDocOptFertig);
        ClearField(note.get(), k::ABFDocFertigDatum);
        return dbUpdate(note.get(), k::ABFDocId) != 0;
    };
    if (!reopen(LONG(id))) return false;
    if (Str(note.get(), k::ABFDocAuftragNr).empty()) return true;
    const LONG order = Long(note.get(), k::ABFDocAuftragId);
    // Several notes of one collective invoice may belong to the same order; the list keeps that
    // order from being stored again for each of them.
    for (LONG seen : *reopenedOrders)
        if (seen == order) return true;
    reopenedOrders->push_back(order);
    return reopen(order);
}

// Backs out one position and deletes it.
bool DeletePosition(DocDeleteContext& c, bool journalRemoved, Currency* mainQuantity, std::vector<LONG>* reopenedOrders)
{
    tagWUXRECORD* d = c.document;
    tagWUXRECORD* p = c.positions.get();
    const LONG flags = Long(d, k::ABFDocType);
    const LONG type = Long(p, k::ABFPosType);
    // A purge does not run ABFDocDoPosStat, so the statistics row of an order's position is
    // removed directly.
    if (c.purge && (flags & flag::kAuftrag)) {
        if (!dbCommandSQL(c.mainWindow, sql::kPositionsstatistikLoeschen,
                          {qvx::SqlValue(std::int64_t(Long(d, k::ABFDocId))),
                           qvx::SqlValue(std::int64_t(Long(p, k::ABFPosAuftrPosId)))}))
            return false;
    }
    // The main row's quantity is kept for the component rows that follow it. With a main quantity
    // of 3 and 2 pieces per unit, the component is backed out with 6. The product is only set in
    // the record, whose row is deleted below.
    if (type == pos::kNormal || type == pos::kAlternativ) {
        *mainQuantity = qvx::MoneyField(p, k::ABFPosMenge);
    } else if (type == pos::kStueckliste) {
        qvx::SetMoneyField(p, k::ABFPosMenge, qvx::MoneyField(p, k::ABFPosMenge) * *mainQuantity);
    } else if (type == pos::kBerechnet && Str(p, k::ABFPosName1).rfind('C', 0) == 0) {
        // A calculated position whose name begins with C stands for a deducted down payment: its
        // posting is deleted and the down payment released. A purge does neither.
        const LONG posting = Long(p, k::ABFPosAcontoBuchNr);
        PERIODE period = 0;
        GetFieldValue(d, k::ABFDocBuchPeriode, &period);
        if (posting != 0 && !c.purge && !BuchungDelDo(c.mainWindow, DWORD(posting), period, FALSE)) return false;
        if (!c.purge && !ReleaseDeductedDownPayment(c.mainWindow, Str(p, k::ABFPosName1))) return false;
    } else if (type == pos::kText && Long(d, k::ABFDocVisType) == kind::kSammelrechnung &&
               Str(p, k::ABFPosArtNr).rfind('L', 0) == 0) {
        if (!ReopenDeliveryNote(c, Str(p, k::ABFPosArtNr), reopenedOrders)) return false;
    }
    // Every component is backed out as the store moved it, times its main
    // row's quantity, whether or not the main article keeps stock: what the
    // store reserved for it must come back.
    if (!c.purge) {
        std::string error;
        if (!ABFDocDoPosStat(d, p, c.positionStats.get(), c.articleStats.get(), c.quantities.get(), c.movements.get(),
                             c.articles.get(), Currency(), FALSE, &error)) {
            TellError(c, error);
            return false;
        }
        // Revenue statistics are taken back only when the journal rows went as well, so that the
        // two keep matching.
        if (journalRemoved && !BuchPosStat(d, p, c.articleStats.get(), c.salesStats.get(), 0)) return false;
    }
    // Comes last, because the steps above read their values from this very row.
    return dbDeleteCurr(p) != 0;
}

bool DeletePositions(DocDeleteContext& c, bool journalRemoved)
{
    tagWUXRECORD* p = c.positions.get();
    const LONG id = Long(c.document, k::ABFDocId);
    // Both variables live across the whole loop: a component needs the quantity of a main row from
    // an earlier round, and the reopened orders are collected over all positions.
    Currency mainQuantity;
    std::vector<LONG> reopenedOrders;
    // Each deleted row is the first of the document's rows that remain.
    for (;;) {
        // The search key is set anew in each round, since the record still holds the row just
        // deleted. Position id 0 finds the lowest one left; a row of another document means that
        // none remain.
        qvx::SetLongField(p, k::ABFPosDocId, id);
        qvx::SetLongField(p, k::ABFPosId, 0);
        if (!dbFindGreaterEq(p, k::ABFPosIdKey) || Long(p, k::ABFPosDocId) != id) return true;
        if (!DeletePosition(c, journalRemoved, &mainQuantity, &reopenedOrders)) return false;
    }
}

// Gives the deleted number back to its range when it was the last one
// issued; an invoice number is never given back and is logged as a gap.
void GiveNumberBack(DocDeleteContext& c)
{
    const LONG kind = Long(c.document, k::ABFDocVisType);
    const std::string number = Str(c.document, k::ABFDocErfNr);
    if (LeavesInvoiceGap(kind, number)) {
        LogMsg(-1,
               "Auftragsbearbeitung: Rechnungsnummer %s wurde gelöscht und bleibt als Lücke bestehen (Vorgang %ld).",
               number.c_str(), long(Long(c.document, k::ABFDocId)));
        return;
    }
    if (!c.constants) return;
    const WORD field = NumberRangeField(kind);
    const std::string next = Str(c.constants, field);
    // With 42 as the next number, deleting 41 sets the range back to 41, while deleting 40 leaves
    // it at 42.
    const std::string after = NumberAfterDeletion(kind, number, next);
    // Changes only the constants record; DeleteDocument stores it before it commits.
    if (after != next) SetFieldValue(c.constants, field, after.c_str());
}

}  // namespace
}  // namespace auftraglib

using namespace auftraglib;

// Deletes the document on which c->document stands and returns 1 on success. It neither opens nor
// ends a transaction, so the caller must roll back after 0. noticeShown becomes TRUE when the user
// has already been told the reason.
LONG DeleteCurrDoc(DocDeleteContext* c, BOOL* noticeShown)
{
    if (!noticeShown || !c || !c->document) {
        LogMsg(-1, "DeleteCurrDoc: Falsche Parameterübergabe");
        return 0;
    }
    tagWUXRECORD* d = c->document;
    const LONG id = Long(d, k::ABFDocId);
    const LONG flags = Long(d, k::ABFDocType);
    const LONG kind = Long(d, k::ABFDocVisType);
    bool journalRemoved = false;

    if (!c->purge && IsPrintedInvoice(flags, d)) {
        switch (DeleteInvoicePostings(*c, noticeShown, &journalRemoved)) {
        case PostingStep::Failed: return 0;
        case PostingStep::Done:
        case PostingStep::SkipToPositions: break;
        }
    }
    // What only goes without being backed out must have outlived its
    // retention.
    if (c->purge && !MayPurgeDocument(d, c->today)) {
        TellRetention(*c);
        *noticeShown = TRUE;
        return 0;
    }
    if (kind == kind::kLieferschein && MovementPrinted(*c, id)) {
        DLLMsgBox(Instance(), kInfo, c->mainWindow, t::sLieferscheinGedruckt);
        *noticeShown = TRUE;
        return 0;
    }
    if (kind == kind::kAkontoforderung && !DeleteDownPaymentPostings(*c, noticeShown)) return 0;
    // The positions go while the document's row still exists, since backing them out reads its
    // type, kind and period.
    if (!DeletePositions(*c, journalRemoved)) return 0;
    if (kind == kind::kSchlussrechnung && !Str(d, k::ABFDocAuftragNr).empty() &&
        !dbCommandSQL(c->mainWindow, sql::kSchlussrechnungFreigeben,
                      {qvx::SqlValue(std::int64_t(Long(d, k::ABFDocAuftragId)))}))
        return 0;
    std::string error;
    // The document's own statistics follow those of the positions; a purge leaves them as they
    // are.
    if (!c->purge && !ABFDocDoStat(c->mainWindow, c->projects.get(), d, nullptr, FALSE, &error)) {
        TellError(*c, error);
        return 0;
    }
    if (!dbDelete(d, k::ABFDocId)) return 0;
    // The record still holds the deleted document's fields, from which the number and kind are
    // read. A purge does not touch the number ranges.
    if (!c->purge) GiveNumberBack(*c);
    return DeleteRowsNaming(c->mainWindow, "*ABFStapl", "ABFStapelDocId", id) ? 1 : 0;
}

namespace auftraglib {

bool MayPurgeDocument(const tagWUXRECORD* document, const tagKDATE& today)
{
    // The document counts as posted by its flag or by a positive posting number; a number of -1
    // alone does not count.
    return MayPurge(Long(document, k::ABFDocVisType), Long(document, k::ABFDocType),
                    Flag(document, k::ABFDocOptGebucht) || Long(document, k::ABFDocBuchungsNr) > 0,
                    DateField(document, k::ABFDocDatum), today);
}

bool OpenDeletionTables(DocDeleteContext& c)
{
    // The last column says whether a purge needs the table too. The others stay null in a purge,
    // so code using them must stay behind a test of c.purge.
    struct Table {
        qvx::RecordPtr* record;
        const char* name;
        bool purge;
    } tables[] = {
        {&c.documents, "*ABFDok", true},     {&c.positions, "*ABFPos", true},    {&c.positionStats, "*ABFPStat", true},
        {&c.articleStats, "*ArtStat", true}, {&c.projects, "*ABFProj", true},    {&c.articles, "*sArtikel", false},
        {&c.quantities, "*ArtMenge", false}, {&c.movements, "*artbeweg", false}, {&c.salesStats, "*AbfStat", false},
    };
    for (Table& table : tables) {
        if (c.purge && !table.purge) continue;
        table.record->reset(dbCreateOpenRecord(c.mainWindow, nullptr, table.name, kOpenReadWrite));
        if (!*table.record) return false;
    }
    // c.documents owns the record; c.document only points to it and is valid as long as the
    // context.
    c.document = c.documents.get();
    return true;
}

void SetUpDeletionLedger(DocDeleteContext& c)
{
    LONG state = 0;
    // The ledger counts as in use only when the check succeeds and reports state 1. The open
    // periods are read only then. mainWindow must be set beforehand.
    c.ledger = KtCheckABFErloesKonto(c.mainWindow, &state) && state == 1;
    if (c.ledger) FibuGetFirstLastBuchPeriode(c.mainWindow, &c.firstPeriod, &c.lastPeriod);
    GetCurDate(&c.today);
}

}  // namespace auftraglib

namespace {

// Picks the question by the type flags and tells whether the whole order goes. Type 2 is a plain
// order and takes its documents with it; type 10, order and delivery note in one, deletes only
// itself.
UINT ConfirmationText(LONG flags, bool* wholeOrder)
{
    *wholeOrder = false;
    if (flags & flag::kAngebot) return t::sAngebotLoeschen;
    if (!(flags & flag::kAuftrag)) return t::sVorgangZuAuftragLoeschen;
    if (!(flags & (flag::kRechnung | flag::kLieferschein))) {
        *wholeOrder = true;
        return t::sAuftragLoeschen;
    }
    return t::sVorgangLoeschen;
}

// A document that cannot be found counts as a failure and stops the deletion of the whole order.
bool DeleteById(DocDeleteContext& c, LONG id, BOOL* noticeShown)
{
    qvx::SetLongField(c.document, k::ABFDocId, id);
    return dbFind(c.document, k::ABFDocId) && DeleteCurrDoc(&c, noticeShown);
}

}  // namespace

LONG DeleteDocument(HWND mainWindow, tagWUXRECORD* document, BOOL purge)
{
    if (!document || Long(document, k::ABFDocId) == 0) return 0;
    const LONG flags = Long(document, k::ABFDocType);
    // Asks when the invoice carries a posting number but not the posted flag. Any answer but yes
    // ends here, before anything is opened.
    if ((flags & flag::kRechnung) && (flags & (flag::kStorno | flag::kMitMengen)) &&
        Long(document, k::ABFDocBuchungsNr) != 0 && !Flag(document, k::ABFDocOptGebucht) &&
        DLLMsgBox(Instance(), kYesNo, mainWindow, t::sBuchungOhneVorgang) != IDYES)
        return 0;
    bool wholeOrder = false;
    const UINT question = ConfirmationText(flags, &wholeOrder);
    if (!purge && DLLMsgBox(Instance(), kOkCancel, mainWindow, question, Str(document, k::ABFDocErfNr).c_str(),
                            Str(document, k::ABFDocAuftragNr).c_str()) != IDOK)
        return 0;
    // A purge takes only the one document, even when it is a plain order, and asks no
    // confirmation.
    if (purge) wholeOrder = false;

    DocDeleteContext c;
    c.mainWindow = mainWindow;
    c.purge = purge != 0;
    SetUpDeletionLedger(c);
    // Undoes the set-up in one place: rollback, then release of the number ranges, then the end of
    // the posting deletion. It may be used only once all three are in place, which is why the
    // earlier exits unwind by hand.
    auto fail = [&](const std::string& number, BOOL told) {
        if (!told) DLLMsgBox(Instance(), kInfo, mainWindow, t::sNichtLoeschbar, number.c_str());
        dbAbortTrans(mainWindow);
        KtUnlockFKAbf(mainWindow);
        BuchungDelEnd();
        return 0;
    };
    if (!OpenDeletionTables(c)) return 0;
    if (!BuchungDelBegin(mainWindow, Long(document, k::ABFDocVisType) == kind::kAkontoforderung ? FALSE : TRUE))
        return 0;
    if (!dbBeginTrans(mainWindow)) {
        BuchungDelEnd();
        return 0;
    }
    // The number ranges are read inside the write transaction: a number
    // given back is stored over the counters another workstation committed
    // last, never over an older copy of them.
    if (!KtGetFKAbf(mainWindow, &c.constants, TRUE) || !c.constants) {
        dbAbortTrans(mainWindow);
        BuchungDelEnd();
        return 0;
    }
    const LONG id = Long(document, k::ABFDocId);
    qvx::SetLongField(c.document, k::ABFDocId, id);
    // Here the message is suppressed: the document is already gone, and the caller just gets 0.
    if (!dbFind(c.document, k::ABFDocId)) return fail(Str(document, k::ABFDocErfNr), TRUE);
    BOOL told = FALSE;
    if (wholeOrder) {
        // The documents of the order share one transaction, so a single one that cannot be deleted
        // keeps the whole order.
        for (LONG each : DocumentsOfOrder(mainWindow, id))
            if (!DeleteById(c, each, &told)) return fail(Str(c.document, k::ABFDocAuftragNr), told);
    } else if (!DeleteCurrDoc(&c, &told)) {
        return fail(Str(c.document, k::ABFDocErfNr), told);
    }
    // The number given back is stored with the deletion, in its transaction.
    if (!KtUpdateFKAbf(mainWindow) || !dbEndTrans(mainWindow)) return fail(Str(document, k::ABFDocErfNr), FALSE);
    BuchungDelEnd();
    return 1;
}
