/*
 * Decides whether an order is complete, moves its documents and article reservations into or out
 * of the done state, and gives an invoice its number. The order's position statistics drive the
 * first two: one shared walk reads ordered, delivered and invoiced quantities, from which the
 * rules in deletion_rules.h tell what is open and what is still reserved. Reservations are
 * corrected before the documents are marked, and a failed article update ends the work before a
 * document is touched. Numbering stands apart and runs in a transaction of its own with the
 * constants locked.
 */
#include "AuftragLib/order_completion.h"

#include <string>

#include "AuftragLib/deletion_rules.h"
#include "AuftragLib/document_fields.h"
#include "AuftragLib/invoice_number.h"
#include "AuftragLib/queries.h"
#include "KtAbf/quantities.h"
#include "KtAbf2/document_interface.h"
#include "KtAbf2/document_kinds.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace {

using namespace auftraglib::docfields;

// Raw currency integers with four implied decimals, so 3 pieces are 30000. OpenReservation answers
// in the same scale, which lets SetAuftragReady wrap its result in a tagCY unconverted.
auftraglib::OrderedQuantities QuantitiesOf(const tagWUXRECORD* stats)
{
    return {qvx::MoneyField(stats, k::ABFPSBestellt).Value(), qvx::MoneyField(stats, k::ABFPSGeliefert).Value(),
            qvx::MoneyField(stats, k::ABFPSBerechnet).Value()};
}

// Calls `row` on every position statistics row of the order until it
// returns false; the record's position is restored afterwards.
template <class Row>
void EachOrderPosition(tagWUXRECORD* stats, LONG order, Row row)
{
    const DWORD saved = dbSavePos(stats);
    qvx::SetLongField(stats, k::ABFPSAuftragId, order);
    // Position 0 with a greater-or-equal search lands on the order's first row; the walk ends at
    // the first row of another order. The caller's search fields are overwritten on the way, hence
    // the saved position.
    qvx::SetLongField(stats, k::ABFPSPosId, 0);
    for (BOOL ok = dbFindGreaterEq(stats, k::ABFPSlfdNrKey); ok && Long(stats, k::ABFPSAuftragId) == order;
         ok = dbGetNext(stats, k::ABFPSlfdNrKey))
        if (!row()) break;
    if (saved) dbRestorePos(stats, saved);
}

}  // namespace

namespace auftraglib {

std::vector<LONG> DocumentsOfOrder(HWND mainWindow, LONG order)
{
    std::vector<LONG> ids;
    dbEachRowSQL(mainWindow, sql::kVorgaengeDesAuftrags, {qvx::SqlValue(std::int64_t(order))},
                 [&](const qvx::DbRow& row) {
                     ids.push_back(LONG(row.integer(0)));
                     return true;
                 });
    return ids;
}

}  // namespace auftraglib

// The flags settle most cases before a table is read. A document with both kAuftrag and kRechnung
// is complete at once, without a look at quantities or done date.
LONG IsAuftragReady(tagWUXRECORD* document, tagWUXRECORD* stats)
{
    if (!document || !stats) return -1;
    const LONG flags = Long(document, k::ABFDocType);
    if (flags & flag::kAngebot) return -1;
    if ((flags & flag::kAuftrag) && !(flags & flag::kRechnung)) return -1;
    if (flags & flag::kStorno) return -1;
    if (flags & flag::kAuftrag) return 1;
    if (!FieldValueIsNull(document, k::ABFDocFertigDatum)) return -1;
    const LONG order = Long(document, k::ABFDocAuftragId);
    bool open = false;
    EachOrderPosition(stats, order, [&] {
        open = auftraglib::IsPositionOpen(QuantitiesOf(stats));
        // One open position decides, so the walk stops there. An order without statistics rows
        // leaves open false and goes on like a fully delivered one.
        return !open;
    });
    if (open)
        return (flags & flag::kExtern) && !(flags & flag::kLieferschein) &&
                       !FieldValueIsNull(document, k::ABFDocSchRgLiefMe)
                   ? 0
                   : -1;
    // The order's own document is read through a separate record, so the caller's document stays
    // where it is. If it already carries the done flag, there is nothing left to do.
    qvx::RecordPtr orderDocument(dbCreateOpenRecord(document->mainWindow, nullptr, "*ABFDok", 3));
    if (!orderDocument) return -1;
    qvx::SetLongField(orderDocument.get(), k::ABFDocId, order);
    if (dbFind(orderDocument.get(), k::ABFDocId) && !FieldValueIsNull(orderDocument.get(), k::ABFDocOptFertig))
        return -1;
    return 1;
}

LONG SetAuftragReady(tagWUXRECORD* document, tagWUXRECORD* stats, tagWUXRECORD* quantities, BOOL check, BOOL set)
{
    if (!document || !stats || !quantities || !document->def || !stats->def || !quantities->def) return 0;
    // Nothing to do counts as success. Both 0 and 1 pass, so an incomplete order is processed too;
    // a caller that minds has to ask IsAuftragReady itself.
    if (check && IsAuftragReady(document, stats) < 0) return 1;
    const HWND mainWindow = document->mainWindow;
    const LONG order = Long(document, k::ABFDocAuftragId);
    LONG result = 1;
    EachOrderPosition(stats, order, [&] {
        const std::int64_t open = auftraglib::OpenReservation(QuantitiesOf(stats));
        if (open == 0) return true;
        SetFieldValue(quantities, k::ArtMengeNr, qvx::TextField(stats, k::ABFPSArtNr).c_str());
        if (!dbFind(quantities, k::ArtMengeNr)) return true;
        Currency reserved = qvx::MoneyField(quantities, k::ArtReserviert);
        // With 10 reserved and 3 open, setting done leaves 7, and taking it back gives 10 again.
        // This holds while the position quantities stay unchanged in between.
        reserved += set ? -Currency(tagCY{open}) : Currency(tagCY{open});
        qvx::SetMoneyField(quantities, k::ArtReserviert, reserved);
        // The available quantity depends on the reserved one, so it is recalculated before the row
        // is written.
        ArtCalcVerfuegbar(quantities);
        result = dbUpdate(quantities, k::ArtMengeNr) ? 1 : 0;
        return result != 0;
    });
    if (!result) return 0;
    qvx::RecordPtr each(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", kOpenReadWrite));
    if (!each) return 0;
    tagKDATE today{};
    GetCurDate(&today);
    for (LONG id : auftraglib::DocumentsOfOrder(mainWindow, order)) {
        qvx::SetLongField(each.get(), k::ABFDocId, id);
        if (!dbFind(each.get(), k::ABFDocId)) continue;
        if (set) {
            const BOOL done = TRUE;
            SetFieldValue(each.get(), k::ABFDocOptFertig, &done);
            SetFieldValue(each.get(), k::ABFDocFertigDatum, &today);
        } else if (FieldValueIsNull(each.get(), k::ABFDocOptRAGedruckt)) {
            // Invoices printed in the invoice journal stay done.
            ClearField(each.get(), k::ABFDocOptFertig);
            ClearField(each.get(), k::ABFDocFertigDatum);
        } else {
            continue;
        }
        if (!dbUpdate(each.get(), k::ABFDocId)) return 0;
    }
    return 1;
}

LONG GetRgNr(HWND mainWindow, tagWUXRECORD* document)
{
    if (!document) return 0;
    const BOOL printed = !FieldValueIsNull(document, k::ABFDocOptGedruckt);
    // A document that is no invoice yields 0, a printed one 1, both without drawing a number.
    if (!(Long(document, k::ABFDocType) & flag::kRechnung) || printed) return printed;
    // The counter is read inside the write transaction, so that it is the
    // one another workstation committed last.
    if (!dbBeginTrans(mainWindow)) return 0;
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(mainWindow, &constants, TRUE) || !constants) {
        dbAbortTrans(mainWindow);
        return 0;
    }
    auto fail = [&] {
        dbAbortTrans(mainWindow);
        KtUnlockFKAbf(mainWindow);
        return 0;
    };
    const std::string number = auftraglib::DrawInvoiceNumber(mainWindow, constants);
    if (number.empty()) return fail();
    SetFieldValue(document, k::ABFDocErfNr, number.c_str());
    if ((Long(document, k::ABFDocType) & flag::kAuftrag) && Long(document, k::ABFDocAuftragId) == 0)
        SetFieldValue(document, k::ABFDocAuftragNr, "");
    // Number and order number go into a freshly read copy of the row, so other unsaved edits in
    // the caller's record are not written along.
    qvx::RecordPtr stored(dbCreateOpenRecord(mainWindow, nullptr, "*ABFDok", kOpenReadWrite));
    if (!stored) return fail();
    qvx::SetLongField(stored.get(), k::ABFDocId, Long(document, k::ABFDocId));
    if (!dbFind(stored.get(), k::ABFDocId)) return fail();
    SetFieldValue(stored.get(), k::ABFDocErfNr, number.c_str());
    SetFieldValue(stored.get(), k::ABFDocAuftragNr, qvx::TextField(document, k::ABFDocAuftragNr).c_str());
    // Document and constants are written before the one commit, so the number and the advanced
    // counter become visible together.
    if (!dbUpdate(stored.get(), k::ABFDocId) || !KtUpdateFKAbf(mainWindow) || !dbEndTrans(mainWindow)) return fail();
    return 1;
}
