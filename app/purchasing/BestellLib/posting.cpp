/*
 * Writes a goods receipt into the purchase statistics, the supplier articles' prices, the
 * supplier's last turnover date and the goods-receipt journal, and takes single statistics or
 * journal rows out again. One process-wide context, g_context, holds the open records and the
 * gathered messages; BuchDocOpen must fill it before BuchDoc runs, and BuchDocClose empties it.
 * BuchSingleDoc runs that sequence inside a transaction level and also stores the document, which
 * BuchDoc leaves to its caller. The exported UpdateBestStat and UpdateWEBuch run the same internal
 * functions on records the caller opened, without the context.
 */
#include "BestellLib/posting.h"

#include <memory>
#include <string>

#include "BestellLib/module_instance.h"
#include "BestellLib/notices.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/purchase_rules.h"
#include "BestellLib/queries.h"
#include "KtAbf2/stock_movements.h"
#include "KtMain1/order_combos.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "db/transaction_level.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::BestellLib;

namespace bestelllib {
namespace {

using qvx::MoneyField;

tagKDATE date(const tagWUXRECORD* r, WORD id) { return qvx::FieldValue<tagKDATE>(r, id); }

// The posting context: the caller's document record and the records it
// opens, from BuchDocOpen to BuchDocClose.
struct Context {
    // The document belongs to the caller and must outlive the context. The records held as
    // RecordPtr are the context's own and go when it is destroyed.
    HWND window = nullptr;
    tagWUXRECORD* document = nullptr;
    qvx::RecordPtr positions, persons, suppliers, journal, statistics;
    Notices notices;
};
// Non-null exactly while a posting is open, which is how BuchDocOpen refuses a second one.
std::unique_ptr<Context> g_context;

// The gathered messages of a call made without a context's.
struct LocalNotices {
    // The reference binds to the caller's object when there is one, otherwise to own. With a
    // caller's object own stays empty, so nothing gathered for the caller is shown early.
    explicit LocalNotices(Notices* given) : use(given ? *given : own) {}
    Notices own;
    Notices& use;
};

// The supplier article's prices from the receipt position, when the
// constants ask for it and the supplier delivers the article.
bool UpdateSupplierArticle(tagWUXRECORD* d, tagWUXRECORD* p, tagWUXRECORD* suppliers, tagWUXRECORD* constants)
{
    // Clearing first keeps values of the previously handled position out of the lookup and out of
    // the row. An article this supplier has no row for counts as success, so the posting goes on
    // without a price update.
    ClearRecord(suppliers);
    SetFieldValue(suppliers, k::ArtLiefArtNr, qvx::TextField(p, k::BestPosArtNr).c_str());
    SetFieldValue(suppliers, k::ArtLiefLiefNr, qvx::TextField(d, k::BestDocLiefNr).c_str());
    if (!dbFind(suppliers, k::ArtLiefArtLief)) return true;
    const bool inclusive = qvx::LongField(d, k::BestDocOptInclusive) != 0;
    const Currency rate = MoneyField(p, k::BestPosUStSatz);
    // The factor starts at 1, so it still means a single unit if PriceUnitValue leaves it
    // untouched.
    tagCY factor = Currency(1).Cy();
    ktmain1::PriceUnitValue(constants, int(qvx::LongField(p, k::BestPosPreisEinheit)), factor);
    // The effective price is the net value of a price unit after every
    // discount, computed here from the position.
    qvx::SetMoneyField(suppliers, k::ArtEKEffPreis,
                       NetUnitValue(MoneyField(p, k::BestPosGPreis), MoneyField(p, k::BestPosMenge), inclusive, rate,
                                    Currency(factor), MoneyField(d, k::BestDocRabattSatz)));
    // The purchase price is the position's unit price before discounts, with the tax taken out
    // when the document's prices include it. The position's discount goes into a field of its own,
    // unlike the effective price above, which has the discounts already worked in.
    Currency price = MoneyField(p, k::BestPosEPreis);
    if (inclusive) CurrSubPercent(price.CyPtr(), price.Cy(), rate.Cy(), 0);
    qvx::SetMoneyField(suppliers, k::ArtLiefEKPreis, price);
    qvx::SetMoneyField(suppliers, k::ArtLiefRabatt, MoneyField(p, k::BestPosRabattSatz));
    const tagKDATE day = date(d, k::BestDocDatum);
    SetFieldValue(suppliers, k::ArtEKDatum, &day);
    return dbUpdate(suppliers, k::ArtLiefArtLief) != FALSE;
}

// Deletes the statistics rows of the receipt whose position has gone,
// where delivery note, number, date and supplier are still the receipt's.
bool DeleteOrphanRows(tagWUXRECORD* d)
{
    // The values are bound by position, so their order has to stay in step with the statement's
    // placeholders.
    return dbCommandSQL(
               d->mainWindow, sql::kVerwaisteStatistikLoeschen,
               {qvx::SqlValue(qvx::LongField(d, k::BestDocID)), qvx::SqlValue(qvx::TextField(d, k::BestDocLSNr)),
                qvx::SqlValue(qvx::TextField(d, k::BestDocErfNr)), qvx::SqlValue(date(d, k::BestDocDatum)),
                qvx::SqlValue(qvx::TextField(d, k::BestDocLiefNr))}) != FALSE;
}

// Handles one position. Adding rewrites the position's own row or stores a new one and notes its
// number in the position; removing deletes the row. A return of 0 means a failure that the caller
// has to roll back, because the supplier article may already have been written by then.
LONG updateBestStat(tagWUXRECORD* d, tagWUXRECORD* p, tagWUXRECORD* suppliers, tagWUXRECORD* s, bool add)
{
    const HWND window = d->mainWindow;
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(window, &constants, FALSE)) return 0;
    // This comes before the test of the position type, so it is tried for positions that get no
    // statistics row as well. Removing skips it: prices taken over from a receipt stay when its
    // statistics row is deleted.
    if (add && suppliers && qvx::LongField(constants, k::FKAbfOptLiefEKNeu) &&
        !UpdateSupplierArticle(d, p, suppliers, constants))
        return 0;
    const LONG type = qvx::LongField(p, k::BestPosType);
    if (type != pos_type::kNormal && type != pos_type::kManuell) return 1;

    // The statistics keep the turnover twice: in the document's currency, and converted to the
    // statistics currency. The document discount comes off before the copy is made, so both
    // amounts contain it.
    Currency turnover = MoneyField(p, k::BestPosGPreis);
    CurrSubPercent(turnover.CyPtr(), turnover.Cy(), MoneyField(d, k::BestDocRabattSatz).Cy(), 1);
    Currency statTurnover = turnover;
    ktabf2::ConvertAmount(statTurnover, int(qvx::LongField(d, k::BestDocWaehrungIdx)),
                          ktabf2::StatisticsCurrency(window));
    const LONG number = qvx::LongField(p, k::BestPosBestStatNr);
    // Manual positions have no article of their own to count under, so they all share one fixed
    // text in place of the article number.
    const std::string article = type == pos_type::kManuell ? Text(t::sFrei) : qvx::TextField(p, k::BestPosArtNr);

    // The row named is the position's only while it belongs to this
    // receipt: a position copied from another receipt gets a row of its own.
    ClearRecord(s);
    qvx::SetLongField(s, k::BestStatLfdNr, number);
    // Number 0 means the position has no row yet, and the lookup is skipped. Comparing the
    // document id keeps a copied position from overwriting or deleting the row of the receipt it
    // came from.
    if (number != 0 && dbFind(s, k::BestStatLfdNr) &&
        qvx::LongField(s, k::BestStatDocId) == qvx::LongField(d, k::BestDocID)) {
        if (!add) return dbDeleteCurr(s, k::BestStatLfdNr) ? 1 : 0;
        // The row keeps its number, so the position's reference stays valid and the position need
        // not be stored again. The number is the last value in the list, and the order has to
        // match the statement.
        return dbCommandSQL(
                   window, sql::kStatistikNeuSchreiben,
                   {qvx::SqlValue(statTurnover), qvx::SqlValue(turnover),
                    qvx::SqlValue(qvx::TextField(d, k::BestDocLSNr)), qvx::SqlValue(qvx::LongField(d, k::BestDocID)),
                    qvx::SqlValue(qvx::TextField(d, k::BestDocErfNr)), qvx::SqlValue(date(d, k::BestDocDatum)),
                    qvx::SqlValue(qvx::TextField(d, k::BestDocLiefNr)),
                    qvx::SqlValue(qvx::TextField(p, k::BestPosBestNr)),
                    qvx::SqlValue(MoneyField(p, k::BestPosRabattSatz)), qvx::SqlValue(MoneyField(p, k::BestPosMenge)),
                    qvx::SqlValue(article), qvx::SqlValue(number)})
                   ? 1
                   : 0;
    }
    // A position without a row of its own has nothing to remove, which counts as success.
    if (!add) return 1;
    // The lookup may have loaded another receipt's row, so the record is emptied before the new
    // row is built.
    ClearRecord(s);
    SetFieldValue(s, k::BestStatLSNr, qvx::TextField(d, k::BestDocLSNr).c_str());
    qvx::SetLongField(s, k::BestStatDocId, qvx::LongField(d, k::BestDocID));
    SetFieldValue(s, k::BestStatErfNr, qvx::TextField(d, k::BestDocErfNr).c_str());
    const tagKDATE day = date(d, k::BestDocDatum);
    SetFieldValue(s, k::BestStatDatum, &day);
    SetFieldValue(s, k::BestStatLiefNr, qvx::TextField(d, k::BestDocLiefNr).c_str());
    SetFieldValue(s, k::BestStatBestNr, qvx::TextField(p, k::BestPosBestNr).c_str());
    qvx::SetMoneyField(s, k::BestStatRabattSatz, MoneyField(p, k::BestPosRabattSatz));
    qvx::SetMoneyField(s, k::BestStatMenge, MoneyField(p, k::BestPosMenge));
    SetFieldValue(s, k::BestStatArtNr, article.c_str());
    qvx::SetMoneyField(s, k::BestStatUmsatz, statTurnover);
    qvx::SetMoneyField(s, k::BestStatUmsatzBeleg, turnover);
    // The row's number is read back only after the store and then saved in the position. Without
    // that step the next posting would not find the row and would add a second one.
    if (!dbStore(s, k::BestStatLfdNr)) return 0;
    qvx::SetLongField(p, k::BestPosBestStatNr, qvx::LongField(s, k::BestStatLfdNr));
    return UpdatePosition(p) ? 1 : 0;
}

// Writes or deletes the receipt's journal row, found by document id. A failed write adds a message
// to the notices, while a failed removal only returns 0.
LONG updateWEBuch(tagWUXRECORD* d, tagWUXRECORD* persons, tagWUXRECORD* journal, bool add, Notices& notices)
{
    namespace b = ids::BestellLib;
    ClearRecord(journal);
    // The id set here serves both the lookup and a new row; the assignments further down do not
    // set it again.
    qvx::SetLongField(journal, b::WEDocId, qvx::LongField(d, k::BestDocID));
    const bool found = dbFind(journal, b::WEDocId) != FALSE;
    if (!add) return found && dbDeleteCurr(journal, b::WEDocId) ? 1 : 0;

    const tagKDATE day = date(d, k::BestDocDatum);
    bool ok = true;
    if (persons) {
        ClearRecord(persons);
        SetFieldValue(persons, k::PersKtoNummer, qvx::TextField(d, k::BestDocLiefNr).c_str());
        if (dbFind(persons, k::PersKtoNummer)) {
            const tagKDATE last = date(persons, k::PersKtoLetzterUmsatz);
            // The date only moves forward. With a last turnover on 10 March, a receipt dated 5
            // March leaves the account alone and one dated 12 March updates it. A supplier without
            // an account is not an error.
            if (DateToJulian(&day) > DateToJulian(&last)) {
                SetFieldValue(persons, k::PersKtoLetzterUmsatz, &day);
                ok = dbUpdate(persons, k::PersKtoNummer) != FALSE;
            }
        }
    }
    if (ok) {
        SetFieldValue(journal, b::WEDocDatum, &day);
        SetFieldValue(journal, b::WEDocErfNr, qvx::TextField(d, k::BestDocErfNr).c_str());
        SetFieldValue(journal, b::WEDocLSNr, qvx::TextField(d, k::BestDocLSNr).c_str());
        SetFieldValue(journal, b::WEDocLiefNr, qvx::TextField(d, k::BestDocLiefNr).c_str());
        SetFieldValue(journal, b::WEDocKurzbez, qvx::TextField(d, k::BestDocKurzbez).c_str());
        // The tax keys and the four amount arrays are copied whole, ten entries each. The buffers
        // must hold as many entries as the fields, and the two id lists must stay in the same
        // order, since they are paired by index.
        LONG keys[10] = {};
        GetFieldValue(d, k::BestDocUStIdxArray, keys);
        SetFieldValue(journal, b::WEDocUStIdxArray, keys);
        const WORD from[] = {k::BestDocUStArray, k::BestDocNettoArray, k::BestDocSteuerArray, k::BestDocBruttoArray};
        const WORD to[] = {b::WEDocUStArray, b::WEDocNettoArray, b::WEDocSteuerArray, b::WEDocBruttoArray};
        for (int i = 0; i < 4; ++i) {
            tagCY amounts[10] = {};
            GetFieldValue(d, from[i], amounts);
            SetFieldValue(journal, to[i], amounts);
        }
        qvx::SetLongField(journal, b::WEDocOptGedruckt, 0);
        ok = (found ? dbUpdate(journal, b::WEDocId) : dbStore(journal, b::WEDocId)) != FALSE;
    }
    if (ok) return 1;
    notices.error(__LINE__, t::sWEBuchFehler);
    return 0;
}

}  // namespace

LONG UpdateBestStat(tagWUXRECORD* document, tagWUXRECORD* position, tagWUXRECORD* supplierArticles,
                    tagWUXRECORD* statistics, int add)
{
    // The supplier articles are not required, since updateBestStat skips the price update without
    // them.
    if (!document || !position || !statistics) return 0;
    return updateBestStat(document, position, supplierArticles, statistics, add != 0);
}

LONG UpdateWEBuch(tagWUXRECORD* document, tagWUXRECORD* persons, tagWUXRECORD* journal, int add, Notices* notices)
{
    if (!document || !journal) return 0;
    LocalNotices n(notices);
    const LONG result = updateWEBuch(document, persons, journal, add != 0, n.use);
    n.own.show(document->mainWindow);
    return result;
}

LONG BuchDocOpen(HWND window, tagWUXRECORD* document)
{
    // Returning before anything is opened leaves a context that is already running untouched.
    if (g_context || !document) return 0;
    auto c = std::make_unique<Context>();
    c->window = window;
    c->document = document;
    c->positions = OpenPositions(window, 1);
    c->persons.reset(dbCreateOpenRecord(window, nullptr, "*sPersKto", 1));
    c->suppliers.reset(dbCreateOpenRecord(window, nullptr, "*ArtLief", 1));
    c->journal = OpenJournal(window, 1);
    c->statistics = OpenStatistics(window, 1);
    // The new context becomes the global one only when every record is open. Otherwise the local
    // pointer releases those that did open, and a later call can try again.
    if (!c->positions || !c->persons || !c->suppliers || !c->journal || !c->statistics) return 0;
    g_context = std::move(c);
    return 1;
}

// Posts all positions first, then clears orphaned rows, then writes the journal. The walk has to
// come first because it stores the row numbers in the positions, by which rows still in use can be
// told from orphans.
LONG BuchDoc()
{
    if (!g_context) return 0;
    Context& c = *g_context;
    tagWUXRECORD* d = c.document;
    const LONG id = qvx::LongField(d, k::BestDocID);
    bool ok = VisitPositions(c.positions.get(), id, [&](tagWUXRECORD* p) {
        return updateBestStat(d, p, c.suppliers.get(), c.statistics.get(), true) != 0;
    });
    ok = ok && DeleteOrphanRows(d) && updateWEBuch(d, c.persons.get(), c.journal.get(), true, c.notices);
    if (ok) {
        // Set only after every step has succeeded, and only in the record; it reaches the table
        // when the caller stores the document.
        qvx::SetLongField(d, k::BestDocOptGebucht, 1);
        return 1;
    }
    // This general message follows any specific one the journal step has added, and both wait for
    // BuchDocClose.
    c.notices.info(t::sStatistikFehler);
    return 0;
}

// Does not commit or roll back anything: ok is only turned into the return value. Calling it
// without an open context is harmless.
LONG BuchDocClose(LONG ok)
{
    if (g_context) {
        // The global pointer is emptied before the messages appear, so a new posting could be
        // opened while a box is still on the screen. The records are released when this block
        // ends.
        std::unique_ptr<Context> c = std::move(g_context);
        c->notices.show(c->window);
    }
    MouseNormal();
    return ok ? 1 : 0;
}

LONG BuchSingleDoc(HWND window, tagWUXRECORD* document)
{
    MouseWait();
    // When opening fails, BuchDocClose must not be called: the context that is open may belong to
    // another posting. Only the wait cursor is undone.
    if (!BuchDocOpen(window, document)) {
        MouseNormal();
        return 0;
    }
    // The id is kept because the record is reloaded from it, inside the transaction and again
    // after a failure. Changes in the record that were not stored are therefore lost.
    const LONG id = qvx::LongField(document, k::BestDocID);
    const bool ok = qvx::InTransactionLevel(window, [&] {
        // Any 0 in this chain makes the level fail, so the posted mark and the rows behind it are
        // written together or not at all.
        return FindDocument(document, id) && BuchDoc() && UpdateDocument(window, document) == DocWrite::kOk;
    });
    // A posting rolled back leaves the record as the row is stored.
    if (!ok) FindDocument(document, id);
    return BuchDocClose(ok);
}

}  // namespace bestelllib
