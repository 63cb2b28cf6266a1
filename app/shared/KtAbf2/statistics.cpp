/*
 * Books a document's quantities and amounts into the order statistics, the article quantities, the
 * delivery movements and the project totals, or takes them out again. UpdateDocumentStatistics
 * visits the stored positions, books each through ABFDocDoPosStatEx, writes it back and then books
 * the totals through ABFDocDoStat. When adding, the old values are set against the new ones, so
 * storing a document again books the difference. The order row is changed before the article
 * quantities, because the reserved quantity follows the change in that row's open reservation.
 * These functions open no transaction; undoing earlier writes after a failure is up to the caller.
 */
#include "KtAbf2/statistics.h"

#include "KtAbf/quantities.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/queries.h"
#include "KtAbf2/statistics_rules.h"
#include "KtAbf2/module_instance.h"
#include "ids/KtAbf2.h"
#include "KtAbf2/stock_movements.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

namespace ktabf2::store {

constexpr LONG kManualPurchasePrice = pos_manual::kEkPreis;
constexpr LONG kTypeArticle = pos_type::kNormal;
constexpr LONG kTypeManual = pos_type::kManuell;
constexpr LONG kTypeComponent = pos_type::kStueckliste;
constexpr LONG kOffer = doc_flag::kAngebot;
constexpr LONG kOrder = doc_flag::kAuftrag;
constexpr LONG kInvoice = doc_flag::kRechnung;
constexpr LONG kDelivery = doc_flag::kLieferschein;
constexpr LONG kReversal = doc_flag::kStorno;
constexpr LONG kWithQuantities = doc_flag::kMitMengen;

// Returns false so that a step can report and leave in one statement; in the LONG functions this
// becomes their 0. With a null error the text is dropped.
bool fail(std::string* error, UINT id)
{
    if (error) *error = Text(id);
    return false;
}

std::string text(const tagWUXRECORD* r, WORD id) { return qvx::TextField(r, id); }
Currency money(const tagWUXRECORD* r, WORD id) { return qvx::MoneyField(r, id); }
LONG number(const tagWUXRECORD* r, WORD id) { return qvx::LongField(r, id); }

// Whether the company names a standard supplier (purchase prices then come
// from the supplier, not from the article's average).
bool hasStandardSupplier(HWND mainWindow)
{
    tagWUXRECORD* constants = nullptr;
    return KtGetFKAbf(mainWindow, &constants, FALSE) && constants &&
           !qvx::TextField(constants, k::FKAbfStandardLief).empty();
}

// Works on the record in memory; the table changes when the caller stores the record.
void addTo(tagWUXRECORD* r, WORD field, const Currency& amount) { qvx::SetMoneyField(r, field, money(r, field) + amount); }

// The change of an order position's open reservation by one store.
struct StatRow {
    // False when LoadOrderStatRow prepared a new row, which must be stored and not updated.
    bool found = false;
    // Taken before and after AddToOrderStatRow; the difference moves the article's reserved
    // quantity, so 10 before and 6 after release 4.
    Currency openBefore;
    Currency openAfter;
};

bool storeStatRow(tagWUXRECORD* pos, tagWUXRECORD* stats, const StatRow& row, bool add, std::string* error)
{
    if (row.found) {
        // Emptied when nothing is left ordered, delivered or invoiced.
        const bool empty = money(stats, k::ABFPSBestellt) == Currency() &&
                           money(stats, k::ABFPSGeliefert) == Currency() &&
                           money(stats, k::ABFPSBerechnet) == Currency();
        // Deletion is tied to taking a document out; when adding, a row whose quantities come to
        // zero is updated and stays.
        if (!add) {
            const BOOL ok = empty ? dbDelete(stats, k::ABFPSlfdNrKey) : dbUpdate(stats, k::ABFPSlfdNrKey);
            return ok || fail(error, s::sStatZuruecksetzenFehler);
        }
        return dbUpdate(stats, k::ABFPSlfdNrKey) || fail(error, s::sStatAktualisierenFehler);
    }
    if (!dbStore(stats, k::ABFPSlfdNrKey)) return fail(error, s::sStatAktualisierenFehler);
    // The new row's number goes into the position, and LoadOrderStatRow finds the row by it next
    // time. This changes pos in memory, so the caller has to write it.
    qvx::SetLongField(pos, k::ABFPosAuftrPosId, number(stats, k::ABFPSPosId));
    return true;
}

// The article's purchase price and price unit into a position that
// delivers or invoices, unless the purchase price was entered by hand or a
// standard supplier prices it.
void takeArticlePrices(tagWUXRECORD* doc, tagWUXRECORD* pos, tagWUXRECORD* article, const StatColumns& c,
                       int statCurrency)
{
    if (!(c.delivered || c.invoiced) || (number(pos, k::ABFPosManuell) & kManualPurchasePrice)) return;
    if (hasStandardSupplier(doc->mainWindow)) return;
    // A delivery takes the average price, converted from the statistics currency to the
    // document's. An invoice that does not deliver keeps its purchase price and takes just the
    // price unit.
    if (c.delivered) {
        Currency ek = money(article, k::ArtEkQuer);
        ConvertAmount(ek, statCurrency, int(number(doc, k::ABFDocWaehrungIdx)));
        qvx::SetMoneyField(pos, k::ABFPosEkPreis, ek);
    }
    qvx::SetLongField(pos, k::ABFPosPreisEinheit, number(article, k::ArtPE));
}

// The average purchase price of a returned article: the returned pieces
// come in at the position's purchase price.
bool averageReturnedPrice(tagWUXRECORD* doc, tagWUXRECORD* pos, tagWUXRECORD* article, const Currency& stock,
                          const Currency& q, bool add, int statCurrency)
{
    // stock is the level after the booking, so adding moved leads back to the level before it.
    // Adding a return with q = -5, stock 15, average 4 and position price 7: s is 10, value is 4 *
    // 10 + 7 * 5 = 75, s becomes 15 and the new average 5.
    const Currency moved = add ? q : -q;
    Currency s = stock + moved;
    // A negative stock before the return has no value to weigh in, so it counts as zero.
    if (s < Currency()) s = Currency();
    Currency ek = money(pos, k::ABFPosEkPreis);
    ConvertAmount(ek, int(number(doc, k::ABFDocWaehrungIdx)), statCurrency);
    const Currency value = money(article, k::ArtEkQuer) * s - ek * moved;
    s -= moved;
    // Without a positive quantity there is nothing to divide by; the average stays as it is, and
    // that is no failure.
    if (s == Currency() || s < Currency()) return true;
    Currency average = value / s;
    average.Round(2, 0);
    qvx::SetMoneyField(article, k::ArtEkQuer, average);
    return dbUpdate(article, k::ArtNr) != 0;
}

}  // namespace ktabf2::store

// Books one position in a fixed order: order statistics, article quantities, average price,
// delivery movement. Returns 1 also when the position has nothing to book, and 0 with the text in
// error when a step fails. It may change the order position number, purchase price and price unit
// of pos in memory and leaves writing them to the caller. With null movements that last step is
// left out.
LONG ABFDocDoPosStatEx(tagWUXRECORD* doc, tagWUXRECORD* pos, tagWUXRECORD* stats, tagWUXRECORD*,
                       tagWUXRECORD* quantities, tagWUXRECORD* movements, tagWUXRECORD* articles,
                       const Currency& oldQuantity, int addMode, std::string* error, const Currency& oldPostingNet)
{
    using namespace ktabf2;
    using namespace ktabf2::store;
    if (!doc || !pos || !stats || !quantities) return fail(error, s::sStatAktualisierenFehler);
    const LONG flags = number(doc, k::ABFDocType);
    const LONG type = number(pos, k::ABFPosType);
    if (!MovesQuantities(flags, type)) return 1;
    const bool add = addMode != 0;
    const std::string articleNumber = text(pos, k::ABFPosArtNr);
    bool articleFound = false;
    const bool stock = PositionKeepsStock(pos, articles, &articleFound);
    // The change to book, formed from the new and the old quantity and net. Its value is in the
    // document's currency; a converted copy is made below because the order row keeps both.
    const PositionDelta d =
        PositionDeltaFor(flags, add, money(pos, k::ABFPosMenge), money(pos, k::ABFPosBerechnet),
                         number(pos, k::ABFPosNKS), money(pos, k::ABFPosBuchNetto), oldQuantity, oldPostingNet);
    const int statCurrency = StatisticsCurrency(doc->mainWindow);
    Currency valueStat = d.value;
    ConvertAmount(valueStat, int(number(doc, k::ABFDocWaehrungIdx)), statCurrency);

    bool haveRow = false;
    Currency reservation;
    try {
        if (MovesOrderStatistics(flags, type)) {
            // The article is marked the first time it is booked here; the test saves a write for
            // each later position.
            if (type == kTypeArticle && articleFound && !number(articles, k::ArtFavorit)) {
                qvx::SetLongField(articles, k::ArtFavorit, 1);
                if (!dbUpdate(articles, k::ArtNr)) return fail(error, s::sStatAktualisierenFehler);
            }
            StatRow row;
            row.found = LoadOrderStatRow(doc, pos, stats);
            // Has to be read before AddToOrderStatRow, which changes the same record.
            row.openBefore = OpenReservation(money(stats, k::ABFPSBestellt), money(stats, k::ABFPSGeliefert));
            AddToOrderStatRow(stats, flags, d.quantity, valueStat, d.value);
            row.openAfter = OpenReservation(money(stats, k::ABFPSBestellt), money(stats, k::ABFPSGeliefert));
            if (!storeStatRow(pos, stats, row, add, error)) return 0;
            if (articleFound) takeArticlePrices(doc, pos, articles, StatColumnsFor(flags), statCurrency);
            haveRow = true;
            reservation = row.openAfter - row.openBefore;
        }
        // A manual position has no article whose quantities could move, so it ends after the order
        // statistics.
        if (type == kTypeManual) return 1;
        if (!haveRow) {
            // Rows without order statistics (components): the order reserves
            // what it orders, its deliveries release what they deliver.
            if (IsReservingOrder(flags)) reservation = d.quantity;
            else if (ReleasesReservation(flags)) reservation = -d.quantity;
        }
        const bool delivery = stock && IsDelivery(flags);
        // The quantities row is left alone unless a delivery moves stock or the reservation
        // changed.
        if (delivery || reservation != Currency()) {
            SetFieldValue(quantities, k::ArtMengeNr, articleNumber.c_str());
            const bool found = dbFind(quantities, k::ArtMengeNr) != 0;
            // Adding creates a missing quantities row; taking out from an article without one
            // changes no quantities and goes on to the movement.
            if (found || add) {
                if (!found) {
                    // Clearing also wipes the number that was set for the search, so it is set
                    // again.
                    ClearRecord(quantities);
                    SetFieldValue(quantities, k::ArtMengeNr, articleNumber.c_str());
                }
                const Currency stockBefore = money(quantities, k::ArtBestand);
                // A delta of 5 takes a stock of 20 to 15; a negative delta raises it.
                if (delivery) qvx::SetMoneyField(quantities, k::ArtBestand, stockBefore - d.quantity);
                addTo(quantities, k::ArtReserviert, reservation);
                // Works on the values in the record, so it has to follow both changes and come
                // before the write.
                ArtCalcVerfuegbar(quantities);
                const BOOL ok = found ? dbUpdate(quantities, k::ArtMengeNr) : dbStore(quantities, k::ArtMengeNr);
                if (!ok) return fail(error, s::sBestandFehler);
                // The stock handed over is the one just booked, as averageReturnedPrice works back
                // from it to the level before.
                if (delivery && IsReversal(flags) && articleFound &&
                    !averageReturnedPrice(doc, pos, articles, money(quantities, k::ArtBestand), d.quantity, add,
                                          statCurrency))
                    return fail(error, s::sBestandFehler);
            }
        }
        if (delivery && movements) {
            // The old movement is removed first, so storing a document again does not leave two
            // for one position. For the same reason the new one carries the full quantity and not
            // the delta.
            if (!DeleteDeliveryMovement(doc->mainWindow, number(doc, k::ABFDocId), number(pos, k::ABFPosId)))
                return fail(error, s::sBewegungFehler);
            if (add && !StoreDeliveryMovement(movements, doc, pos, money(pos, k::ABFPosMenge), statCurrency))
                return fail(error, s::sBewegungFehler);
        }
    } catch (const qvx::CurrencyError&) {
        // A currency error raised in the steps above becomes an ordinary failure with a text.
        return fail(error, s::sStatAktualisierenFehler);
    }
    return 1;
}

// The form for callers without an old posting net; zero is passed for it.
LONG ABFDocDoPosStat(tagWUXRECORD* doc, tagWUXRECORD* pos, tagWUXRECORD* stats, tagWUXRECORD* articleStats,
                     tagWUXRECORD* quantities, tagWUXRECORD* movements, tagWUXRECORD* articles,
                     const Currency& oldQuantity, int add, std::string* error)
{
    return ABFDocDoPosStatEx(doc, pos, stats, articleStats, quantities, movements, articles, oldQuantity, add, error,
                             Currency());
}

// Books the change in net, gross profit and contribution into the document's project, and clears a
// mark on the account of a customer who orders. A document without a project, or with one that is
// not found, skips the project part and still succeeds.
LONG ABFDocDoStat(HWND mainWindow, tagWUXRECORD* projects, tagWUXRECORD* doc, tagWUXRECORD* persons, int add,
                  std::string* error)
{
    using namespace ktabf2;
    using namespace ktabf2::store;
    if (!doc) return fail(error, s::sBestandFehler);
    const LONG flags = number(doc, k::ABFDocType);
    const LONG kind = number(doc, k::ABFDocVisType);
    // Offers, pro forma invoices and documents that are neither a reversal nor carry quantities
    // book nothing, which counts as success.
    if (kind == doc_kind::kAngebot || kind == doc_kind::kProformarechnung || (flags & kOffer) ||
        !(flags & (kReversal | kWithQuantities)))
        return 1;
    Currency net = money(doc, k::ABFDocNetto);
    Currency profit = money(doc, k::ABFDocRoherloes);
    Currency contribution = money(doc, k::ABFDocDeckBeitrag);
    try {
        if (add) {
            // Adding books the change against the stored version: 100 stored and 130 now give 30.
            // It must therefore run before the new sums are written, or the difference would be
            // zero. A document that is not stored yet counts in full.
            qvx::RecordPtr stored = OpenDocuments(mainWindow, 3);
            if (!stored) return fail(error, s::sAlteSummenFehler);
            if (FindDocument(stored.get(), number(doc, k::ABFDocId))) {
                net -= money(stored.get(), k::ABFDocNetto);
                profit -= money(stored.get(), k::ABFDocRoherloes);
                contribution -= money(stored.get(), k::ABFDocDeckBeitrag);
            }
        } else {
            net = -net, profit = -profit, contribution = -contribution;
        }
        // A reversal counts the other way round: a net of 50 becomes -50 when it is first added
        // and +50 when it is taken out.
        if (IsReversal(flags)) net = -net, profit = -profit, contribution = -contribution;
        const int statCurrency = StatisticsCurrency(mainWindow);
        const int docCurrency = int(number(doc, k::ABFDocWaehrungIdx));
        for (Currency* v : {&net, &profit, &contribution}) ConvertAmount(*v, docCurrency, statCurrency);

        const std::string project = text(doc, k::ABFDocProjektNr);
        if (projects && !project.empty()) {
            SetFieldValue(projects, k::ABFProjNr, project.c_str());
            if (dbFind(projects, k::ABFProjNr)) {
                if (flags & kWithQuantities) {
                    // The flags are tested one by one, so a document that delivers and invoices at
                    // once enters both columns.
                    if (flags & kOrder) addTo(projects, k::ABFProjBestellt, net);
                    if (flags & kDelivery) addTo(projects, k::ABFProjGeliefert, net);
                    if (flags & kInvoice) {
                        addTo(projects, k::ABFProjBerechnet, net);
                        addTo(projects, k::ABFProjRoherloes, profit);
                        addTo(projects, k::ABFProjDBR, contribution);
                    }
                } else {
                    // A reversal without quantities leaves ordered, delivered and invoiced alone
                    // and reaches gross profit and contribution only.
                    addTo(projects, k::ABFProjRoherloes, (flags & kDelivery) ? -profit : -net);
                    addTo(projects, k::ABFProjDBR, (flags & kDelivery) ? -contribution : -net);
                }
                if (!dbUpdate(projects, k::ABFProjNr)) return fail(error, s::sBestandFehler);
            }
        }
    } catch (const qvx::CurrencyError&) {
        return fail(error, s::sBestandFehler);
    }
    if ((flags & kOrder) && persons) {
        SetFieldValue(persons, k::PersKtoNummer, text(doc, k::ABFDocKundenNr).c_str());
        // The account is written only when the mark is set, so a customer without it is not
        // touched.
        if (dbFind(persons, k::PersKtoNummer) && number(persons, k::PersKtoIsVertreter)) {
            qvx::SetLongField(persons, k::PersKtoIsVertreter, 0);
            if (!dbUpdate(persons, k::PersKtoNummer)) return fail(error, s::sInteressentFehler);
        }
    }
    return 1;
}

// Runs one statement with the document's ErfNr and its id, in that order. Returns 1 when it
// succeeded, 0 when it failed or there is no document.
LONG KtUpdateArtBeweg(HWND mainWindow, tagWUXRECORD* doc)
{
    using namespace ktabf2;
    using namespace ktabf2::store;
    if (!doc) return 0;
    return dbCommandSQL(mainWindow, sql::kBewegungVorgangsNr,
                        {qvx::SqlValue(text(doc, k::ABFDocErfNr)), qvx::SqlValue(std::int64_t(number(doc, k::ABFDocId)))})
               ? 1
               : 0;
}

namespace ktabf2 {

// Leaves in stats either the row that was found (true) or a new one with its identifying fields
// filled and no amounts (false), which the caller has to store.
bool LoadOrderStatRow(tagWUXRECORD* doc, tagWUXRECORD* pos, tagWUXRECORD* stats)
{
    using namespace store;
    const LONG orderPosition = number(pos, k::ABFPosAuftrPosId);
    qvx::SetLongField(stats, k::ABFPSAuftragId, number(pos, k::ABFPosAuftragId));
    qvx::SetLongField(stats, k::ABFPSPosId, orderPosition);
    // The search uses the two fields just set. An order position of 0 names no row yet, so the
    // search is skipped.
    if (orderPosition != 0 && dbFind(stats, k::ABFPSlfdNrKey)) return true;
    // stats is used for one position after another; without clearing, amounts of an earlier row
    // would end up in the new one.
    ClearRecord(stats);
    SetFieldValue(stats, k::ABFPSAuftragNr, text(doc, k::ABFDocAuftragNr).c_str());
    qvx::SetLongField(stats, k::ABFPSAuftragId, number(pos, k::ABFPosAuftragId));
    // A position that names its order position keeps that number; the run
    // time numbers only a row without one.
    qvx::SetLongField(stats, k::ABFPSPosId, orderPosition);
    qvx::SetLongField(stats, k::ABFPSPosType, number(pos, k::ABFPosType));
    SetFieldValue(stats, k::ABFPSArtNr, text(pos, k::ABFPosArtNr).c_str());
    qvx::SetLongField(stats, k::ABFPSBelegWaehrungIdx, number(doc, k::ABFDocWaehrungIdx));
    return false;
}

// Changes the record in memory. Each value is added twice, in the statistics currency and in the
// document's, and a document may fill more than one group of columns.
void AddToOrderStatRow(tagWUXRECORD* stats, LONG flags, const Currency& q, const Currency& valueStat,
                       const Currency& value)
{
    using namespace store;
    const StatColumns c = StatColumnsFor(flags);
    if (c.ordered) {
        addTo(stats, k::ABFPSBestellt, q);
        addTo(stats, k::ABFPSWertBestellt, valueStat);
        addTo(stats, k::ABFPSWertBestelltBeleg, value);
    }
    if (c.delivered) {
        addTo(stats, k::ABFPSGeliefert, q);
        addTo(stats, k::ABFPSWertGeliefert, valueStat);
        addTo(stats, k::ABFPSWertGeliefertBeleg, value);
    }
    if (c.invoiced) {
        addTo(stats, k::ABFPSBerechnet, q);
        addTo(stats, k::ABFPSWertBerechnet, valueStat);
        addTo(stats, k::ABFPSWertBerechnetBeleg, value);
    }
}

// Opens its own records, books the positions and then the document totals. before lists what the
// positions held earlier and is read only when adding. error is set on failure and otherwise left
// as it was.
bool UpdateDocumentStatistics(HWND mainWindow, tagWUXRECORD* doc, bool add, const std::vector<PositionBefore>& before,
                              std::string* error)
{
    using namespace store;
    auto open = [&](const char* table) { return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, table, 1)); };
    qvx::RecordPtr pos = OpenPositions(mainWindow, 1), stats = open("*ABFPStat"), quantities = open("*ArtMenge"),
                   movements = open("*artbeweg"), articles = open("*sArtikel"), projects = open("*ABFProj"),
                   persons = open("*sPersKto");
    if (!pos || !stats || !quantities || !movements || !articles || !projects || !persons)
        return fail(error, s::sStatAktualisierenFehler);
    const LONG flags = number(doc, k::ABFDocType);
    if (!(flags & kOffer)) {
        ComponentParents parents;
        std::string failure;
        const bool visited = VisitPositions(
            pos.get(), number(doc, k::ABFDocId), number(doc, k::ABFDocPosCount), [&](tagWUXRECORD* p) {
                const Currency quantity = money(p, k::ABFPosMenge);
                // A position that is not listed in before counts from zero, as does each position
                // when the document is taken out.
                PositionBefore old;
                if (add)
                    for (const PositionBefore& b : before)
                        if (b.positionId == number(p, k::ABFPosId)) old = b;
                try {
                    // parent() below takes no position, so it relies on quantityOf having been
                    // called for this one first.
                    const Currency counted = parents.quantityOf(p);
                    if (number(p, k::ABFPosType) == kTypeComponent) {
                        // A component is booked with its counted quantity, put into the record for
                        // the booking: with 2 stored and 6 counted, 6 are booked.
                        qvx::SetMoneyField(p, k::ABFPosMenge, counted);
                        old.quantity = old.quantity * parents.parent();
                    }
                } catch (const qvx::CurrencyError&) {
                    return fail(&failure, s::sStatAktualisierenFehler);
                }
                if (!ABFDocDoPosStatEx(doc, p, stats.get(), nullptr, quantities.get(), movements.get(),
                                       articles.get(), old.quantity, add ? 1 : 0, &failure, old.postingNet))
                    return false;
                // Puts the stored quantity back before the write; otherwise the counted 6 would
                // replace the 2 and be multiplied again next time.
                qvx::SetMoneyField(p, k::ABFPosMenge, quantity);
                // Keeps the order position number and the prices that the booking put into the
                // record.
                return UpdatePosition(p) || fail(&failure, s::sStatAktualisierenFehler);
            });
        if (!visited) {
            // An empty text means that no step reported a failure and the visit itself broke off;
            // the message for a missing position is used then.
            if (failure.empty()) failure = Text(s::sPositionFehlt);
            if (error) *error = failure;
            return false;
        }
    }
    // Reached once the positions are booked. An offer comes here directly, and ABFDocDoStat books
    // nothing for it.
    return ABFDocDoStat(mainWindow, projects.get(), doc, persons.get(), add ? 1 : 0, error) != 0;
}

}  // namespace ktabf2
