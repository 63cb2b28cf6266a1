/*
 * Takes a purchasing document back out of the books and then deletes it. DeleteDocument asks the
 * user, locks the constants, opens the records and runs DeleteDocumentData inside a transaction
 * level. The steps share one Deletion, which carries the records and collects messages. A step
 * that returns false ends the deletion, while UnlinkReceipts returns nothing and only leaves
 * messages. These are shown once the transaction is over and the constants are released.
 */
#include "BestellLib/document_deletion.h"

#include <strings.h>

#include <string>
#include <vector>

#include "BestellLib/module_instance.h"
#include "BestellLib/notices.h"
#include "BestellLib/position_statistics.h"
#include "BestellLib/posting.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/queries.h"
#include "KtAbf2/document_interface.h"
#include "KtFibu/postings/posting_delete.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/transaction_level.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::BestellLib;

namespace bestelllib {
namespace {

// Question Yes/No.
constexpr UINT kQuestion = 36;

// The document belongs to the caller and the constants come from KtGetFKAbf, so both are plain
// pointers; the other records are owned here and closed with the struct. `window` must be set
// before open() is called.
struct Deletion {
    HWND window = nullptr;
    tagWUXRECORD* document = nullptr;
    tagWUXRECORD* constants = nullptr;
    qvx::RecordPtr positions, quantities, movements, journal, articles, statistics;
    Notices notices;

    bool open()
    {
        positions = OpenPositions(window, 1);
        quantities.reset(dbCreateOpenRecord(window, nullptr, "*ArtMenge", 1));
        movements.reset(dbCreateOpenRecord(window, nullptr, "*artbeweg", 1));
        journal = OpenJournal(window, 1);
        articles.reset(dbCreateOpenRecord(window, nullptr, "*sArtikel", 1));
        statistics = OpenStatistics(window, 1);
        return positions && quantities && movements && journal && articles && statistics;
    }
};

std::string Str(const tagWUXRECORD* r, WORD id) { return qvx::TextField(r, id); }

// "Bestellung B000001", "Lieferschein 4711 zu Bestellung B000001", ...
std::string DocumentName(const tagWUXRECORD* d)
{
    const HINSTANCE library = Instance();
    const LONG kind = qvx::LongField(d, k::BestDocType);
    const std::string number = Str(d, k::BestDocErfNr), note = Str(d, k::BestDocLSNr);
    if (kind == doc_kind::kBestellung) return ktutils::FormatText(library, t::sLoeschenBestellung, number.c_str());
    if (kind == doc_kind::kPreisanfrage) return ktutils::FormatText(library, t::sLoeschenPreisanfrage, number.c_str());
    // Reached by every kind that is neither an order nor a price inquiry. A number here is that of
    // the order the delivery note belongs to.
    if (!number.empty())
        return ktutils::FormatText(library, t::sLoeschenLieferscheinZuBestellung, note.c_str(), number.c_str());
    return ktutils::FormatText(library, t::sLoeschenLieferschein, note.c_str());
}

bool MovementPrinted(HWND window, LONG id)
{
    return dbGetNumberFromSQL(window, sql::kBewegungGedruckt, {qvx::SqlValue(id)}) > 0;
}

// The ledger posting a goods receipt may carry from elsewhere goes with it.
bool DeleteLedgerPosting(Deletion& x)
{
    const DWORD number = DWORD(qvx::LongField(x.document, k::BestDocBuchungsNr));
    // A document that is not posted or has no posting number has nothing to take back, which
    // counts as success.
    if (!qvx::LongField(x.document, k::BestDocOptGebucht) || number == 0) return true;
    const auto period = qvx::FieldValue<PERIODE>(x.document, k::BestDocBuchPeriode);
    // The user confirmed the deletion already: no second question.
    BuchungDelBegin(x.window, FALSE);
    const bool deleted = BuchungDelDo(x.window, number, period, TRUE) != 0;
    BuchungDelEnd();
    if (!deleted) x.notices.info(t::sBuchungNichtGeloescht);
    return deleted;
}

// A deleted purchase order's goods receipts keep their positions, stock
// and movements and lose the order's number and their links to it. A
// failure here is told and the deletion goes on.
void UnlinkReceipts(Deletion& x, const std::string& order)
{
    // The ids are collected first, so that no receipt is changed while the query is still being
    // read.
    std::vector<LONG> receipts;
    dbEachRowSQL(x.window, sql::kWareneingaengeZurBestellung, {qvx::SqlValue(order)}, [&](const qvx::DbRow& row) {
        receipts.push_back(LONG(row.integer(0)));
        return true;
    });
    qvx::RecordPtr receipt = OpenDocuments(x.window, 1);
    for (LONG id : receipts) {
        if (!receipt || !FindDocument(receipt.get(), id)) continue;
        const std::string note = Str(receipt.get(), k::BestDocLSNr);
        SetFieldValue(receipt.get(), k::BestDocErfNr, "");
        SetFieldValue(receipt.get(), k::BestDocOPNr, "");
        if (UpdateDocument(x.window, receipt.get()) != DocWrite::kOk)
            x.notices.info(t::sVerbindungNichtGeloest, note, order);
        // Uses the same positions record as the visit in DeleteDocumentData, so it may run only
        // after that visit has ended.
        const bool reset = VisitPositions(x.positions.get(), id, [](tagWUXRECORD* p) {
            qvx::SetMoneyField(p, k::BestPosAusstand, Currency());
            qvx::SetLongField(p, k::BestPosBestDocId, 0);
            return UpdatePosition(p);
        });
        if (!reset) x.notices.info(t::sAusstandNichtZurueckgesetzt, note);
    }
}

// The order a goods receipt was taken from is no longer delivered.
bool ResetGeliefert(Deletion& x, LONG orderId)
{
    // A record of its own, because x.document must stay on the receipt being deleted.
    qvx::RecordPtr order = OpenDocuments(x.window, 1);
    if (!order || !FindDocument(order.get(), orderId)) return false;
    qvx::SetLongField(order.get(), k::BestDocOptGeliefert, 0);
    return UpdateDocument(x.window, order.get()) == DocWrite::kOk;
}

// The counter of the kind goes back to the document's number when that was
// the last one given.
void ReuseDocNumber(Deletion& x, LONG kind, const std::string& number)
{
    const WORD counter = NumberCounter(kind);
    if (counter == 0 || number.empty()) return;
    // The counter holds the next number to give. Deleting B000005 while it stands at B000006 sets
    // it back to B000005; at B000009 it stays, since later numbers are in use. Only the record in
    // memory changes here; DeleteDocument passes it on through KtUpdateFKAbf.
    if (strcasecmp(ktabf2::NextEntryCounter(number).c_str(), Str(x.constants, counter).c_str()) == 0)
        SetFieldValue(x.constants, counter, number.c_str());
}

bool DeleteDocumentData(Deletion& x)
{
    tagWUXRECORD* d = x.document;
    const LONG id = qvx::LongField(d, k::BestDocID);
    // The document is looked up again inside the transaction, before its kind, posted flag and
    // number are read for the steps below.
    if (!FindDocument(d, id)) return false;
    const LONG kind = qvx::LongField(d, k::BestDocType);
    const bool posted = qvx::LongField(d, k::BestDocOptGebucht) != 0;
    const std::string number = Str(d, k::BestDocErfNr);
    // Both refusals come before the first write.
    if (kind == doc_kind::kWareneingang) {
        if (qvx::LongField(d, k::BestDocOptWEGedruckt)) {
            x.notices.info(t::sWEGedrucktLoeschen);
            return false;
        }
        if (MovementPrinted(x.window, id)) {
            x.notices.info(t::sBewegungGedrucktLoeschen);
            return false;
        }
    }
    if (!DeleteLedgerPosting(x)) return false;

    LONG orderId = 0;
    const bool positionsGone = VisitPositions(x.positions.get(), id, [&](tagWUXRECORD* p) {
        // Takes the first link that is not 0, so positions with 0, 17, 17 give order 17. It has to
        // be read here, because the position is deleted at the end of this visit.
        if (orderId == 0) orderId = qvx::LongField(p, k::BestPosBestDocId);
        // An order gives back only what is still outstanding, other kinds their full quantity: for
        // an order position of 10 with 6 outstanding, 6 is passed on.
        Currency quantity = qvx::MoneyField(p, kind == doc_kind::kBestellung ? k::BestPosAusstand : k::BestPosMenge);
        // The position is deleted last, since the stock and statistics steps still read from it.
        // Purchase statistics are touched only for a posted document.
        return DoPosStat(x.constants, d, p, x.quantities.get(), x.movements.get(), x.articles.get(), nullptr, kind,
                         &quantity, nullptr, 1, &x.notices) &&
               (!posted || UpdateBestStat(d, p, nullptr, x.statistics.get(), 0)) && DeletePosition(p);
    });
    if (!positionsGone) return false;
    if (kind == doc_kind::kBestellung && !number.empty()) UnlinkReceipts(x, number);
    if (kind == doc_kind::kWareneingang && orderId != 0 && !ResetGeliefert(x, orderId)) return false;
    if (posted && !UpdateWEBuch(d, nullptr, x.journal.get(), 0, &x.notices)) return false;
    // The document row goes after all steps that read from it; the number is then reused from the
    // copies of kind and number taken above.
    if (!dbKeyFind(d, k::BestDocID) || !dbDeleteCurr(d, k::BestDocID)) return false;
    ReuseDocNumber(x, kind, number);
    return true;
}

}  // namespace

LONG DeleteDocument(HWND window, tagWUXRECORD* document)
{
    if (!document || qvx::LongField(document, k::BestDocID) == 0) return 0;
    const std::string name = DocumentName(document);
    // Asked before the constants are locked and the transaction begins, so neither is held while
    // the question is open.
    if (DLLMsgBox(Instance(), kQuestion, window, t::sLoeschenFrage, name.c_str()) != IDYES) return 0;
    Deletion x;
    x.window = window;
    x.document = document;
    // From here on, every way out has to release the constants, through KtUpdateFKAbf or
    // KtUnlockFKAbf.
    if (!KtGetFKAbf(window, &x.constants, TRUE)) return 0;
    if (!x.open()) {
        KtUnlockFKAbf(window);
        return 0;
    }
    const std::string number = Str(document, k::BestDocErfNr);
    const bool deleted = qvx::InTransactionLevel(window, [&] { return DeleteDocumentData(x); });
    if (!deleted) {
        // Looks the document up again after the failed attempt, since the steps worked on the
        // caller's own record.
        FindDocument(document, qvx::LongField(document, k::BestDocID));
        x.notices.info(t::sNichtGeloescht, number);
    }
    if (deleted)
        KtUpdateFKAbf(window);
    else
        KtUnlockFKAbf(window);
    // Shown after a successful deletion too, because UnlinkReceipts can leave messages without
    // stopping it.
    x.notices.show(window);
    return deleted ? 1 : 0;
}

}  // namespace bestelllib
