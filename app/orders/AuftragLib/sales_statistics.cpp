/*
 * Carries one document position into two statistics rows: the article's row for the month and the
 * row for customer, order, date and article. The figures are worked out once, with their sign and
 * currency conversion already settled, so the row updates only add, whether the position is being
 * posted or taken out. Both updates clear the caller's record, set the key, look the row up and
 * then store, update or delete it. The article row is written first, so a failure on the sales row
 * leaves the article change in place until the caller rolls back.
 */
#include "AuftragLib/sales_statistics.h"

#include <array>
#include <string>

#include "KtAbf2/stock_movements.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace auftraglib {
namespace {

constexpr LONG kTypeArticle = 0;
constexpr LONG kTypeManual = 7;
constexpr LONG kInvoice = 4;
constexpr LONG kDelivery = 8;
constexpr LONG kReversal = 16;
constexpr LONG kWithQuantities = 32;
constexpr LONG kExternal = 128;

Currency money(const tagWUXRECORD* r, WORD id) { return qvx::MoneyField(r, id); }
LONG number(const tagWUXRECORD* r, WORD id) { return qvx::LongField(r, id); }
void addTo(tagWUXRECORD* r, WORD field, const Currency& amount) { qvx::SetMoneyField(r, field, money(r, field) + amount); }

// The four amounts of a position: net, gross profit, contribution,
// commission.
using Amounts = std::array<Currency, 4>;

// The figures already carry their sign when figuresOf returns them: removal is an addition of
// negated amounts, and no later step may negate them again.
struct PositionFigures {
    Currency quantity;
    Amounts document;  // in the document currency
    Amounts stat;      // in the statistics currency
    Currency purchase;
    Currency purchaseStat;
    Currency discountRate;
};

// Decides whether a row found earlier has come back to nothing. A single listed amount other than
// zero keeps the row.
bool allZero(const tagWUXRECORD* r, std::initializer_list<WORD> fields)
{
    for (WORD f : fields)
        if (money(r, f) != Currency()) return false;
    return true;
}

// An index below zero on either side, or the same currency on both, leaves the amount as it is.
// Otherwise the rate of the document date applies, so a later removal converts with the same date
// as the posting did.
Currency converted(Currency amount, int from, int to, const tagKDATE& date)
{
    if (from != to && from >= 0 && to >= 0) amount.DoConvert(from, to, &date);
    return amount;
}

// The order matters here: the quantity and a value-only credit note are settled first, then the
// sign, and only then the conversion, so that the statistics amounts inherit both corrections.
PositionFigures figuresOf(tagWUXRECORD* doc, tagWUXRECORD* pos, bool add)
{
    const LONG flags = number(doc, k::ABFDocType);
    const tagKDATE date = qvx::FieldValue<tagKDATE>(doc, k::ABFDocDatum);
    const int from = int(number(doc, k::ABFDocWaehrungIdx));
    const int to = ktabf2::StatisticsCurrency(doc->mainWindow);
    PositionFigures f;
    f.quantity = money(pos, k::ABFPosMenge);
    // An invoice from outside counts only what was not invoiced before.
    if ((flags & kInvoice) && (flags & kExternal)) f.quantity -= money(pos, k::ABFPosBerechnet);
    f.document = {money(pos, k::ABFPosBuchNetto), money(pos, k::ABFPosRoherloes), money(pos, k::ABFPosDBR),
                  money(pos, k::ABFPosProvision)};
    // A credit note on value only: no quantity, and all of it is profit.
    if ((flags & kReversal) && !(flags & kDelivery) && !(flags & kWithQuantities)) {
        // With a net amount of 80 and a gross profit of 30, net, gross profit and contribution all
        // become 80. The commission keeps its own value.
        f.quantity = Currency();
        f.document[1] = f.document[2] = f.document[0];
    }
    // The sign turns when exactly one of "reversal" and "removal" holds. A quantity of 3 on an
    // invoice counts +3 when added and -3 when removed; on a credit note with quantities it counts
    // -3 when added and +3 when removed.
    if ((add && (flags & kReversal)) || (!add && !(flags & kReversal))) {
        f.quantity = -f.quantity;
        for (Currency& a : f.document) a = -a;
    }
    for (size_t i = 0; i < f.document.size(); ++i) f.stat[i] = converted(f.document[i], from, to, date);
    // The unit purchase price and discount rate are summed as they are;
    // removal takes back what adding put in.
    f.purchase = add ? money(pos, k::ABFPosEkPreis) : -money(pos, k::ABFPosEkPreis);
    f.purchaseStat = converted(f.purchase, from, to, date);
    f.discountRate = add ? money(pos, k::ABFPosRabattSatz) : -money(pos, k::ABFPosRabattSatz);
    return f;
}

std::string articleOf(tagWUXRECORD* pos)
{
    // Manual positions share one fixed article number, whatever number the position itself
    // carries, so they collect in common rows.
    return number(pos, k::ABFPosType) == kTypeManual ? kManualArticle : qvx::TextField(pos, k::ABFPosArtNr);
}

bool articleStatistics(tagWUXRECORD* doc, tagWUXRECORD* pos, tagWUXRECORD* r, const PositionFigures& f, bool add)
{
    const tagKDATE date = qvx::FieldValue<tagKDATE>(doc, k::ABFDocDatum);
    ClearRecord(r);
    SetFieldValue(r, k::ArtStatNr, articleOf(pos).c_str());
    qvx::SetLongField(r, k::ArtStatJahr, date.year);
    qvx::SetLongField(r, k::ArtStatPeriode, date.month);
    const bool found = dbFind(r, k::ArtKeyArtikel) != 0;
    // Taking out of a missing row counts as done; storing one here would leave a row with negative
    // sums.
    if (!found && !add) return true;
    addTo(r, k::ArtStatMenge, f.quantity);
    addTo(r, k::ArtStatUmsatz, f.stat[0]);
    addTo(r, k::ArtStatRohErloes, f.stat[1]);
    addTo(r, k::ArtStatDBR, f.stat[2]);
    addTo(r, k::ArtStatProvision, f.stat[3]);
    // A new row is stored even when its sums are zero. The check for zero below applies only to
    // rows that were there before.
    if (!found) return dbStore(r, k::ArtKeyArtikel) != 0;
    if (allZero(r, {k::ArtStatMenge, k::ArtStatUmsatz, k::ArtStatRohErloes, k::ArtStatDBR, k::ArtStatProvision}))
        return dbDelete(r, k::ArtKeyArtikel) != 0;
    return dbUpdate(r, k::ArtKeyArtikel) != 0;
}

void addSales(tagWUXRECORD* r, const PositionFigures& f)
{
    addTo(r, k::ABFStatMenge, f.quantity);
    const std::array<WORD, 4> stat = {k::ABFStatUmsatz, k::ABFStatRoherloes, k::ABFStatDBR, k::ABFStatProvision};
    const std::array<WORD, 4> doc = {k::ABFStatUmsatzBeleg, k::ABFStatRoherloesBeleg, k::ABFStatDBRBeleg,
                                     k::ABFStatProvBeleg};
    // The two field lists run parallel to the order of Amounts: net, gross profit, contribution,
    // commission. A change to that order must be made in both lists and in figuresOf.
    for (size_t i = 0; i < stat.size(); ++i) {
        addTo(r, stat[i], f.stat[i]);
        addTo(r, doc[i], f.document[i]);
    }
    addTo(r, k::ABFStatEKBeleg, f.purchase);
    addTo(r, k::ABFStatEK, f.purchaseStat);
    addTo(r, k::ABFStatRabatt, f.discountRate);
}

// 1, 0 on a failed write, -1 when there was no row to take from.
int salesStatistics(tagWUXRECORD* doc, tagWUXRECORD* pos, tagWUXRECORD* r, const PositionFigures& f, bool add)
{
    const tagKDATE date = qvx::FieldValue<tagKDATE>(doc, k::ABFDocDatum);
    ClearRecord(r);
    SetFieldValue(r, k::ABFStatKundenNr, qvx::TextField(doc, k::ABFDocKundenNr).c_str());
    qvx::SetLongField(r, k::ABFStatAuftragId, number(doc, k::ABFDocAuftragId));
    SetFieldValue(r, k::ABFStatDatum, &date);
    SetFieldValue(r, k::ABFStatArtNr, articleOf(pos).c_str());
    const bool found = dbFind(r, k::ABFStatPrimKey) != 0;
    // Returns before anything is written. BuchPosStat turns the -1 into success, so a removal
    // without a sales row does not make the caller roll back.
    if (!found && !add) return -1;
    // Set before the branches below, so an existing row also takes over the representative of the
    // document handled last. The order number, groups and currency index are set only when the row
    // is new.
    SetFieldValue(r, k::ABFStatVertreterNr, qvx::TextField(doc, k::ABFDocVertreter).c_str());
    addSales(r, f);
    if (found) {
        if (allZero(r, {k::ABFStatMenge, k::ABFStatUmsatz, k::ABFStatRoherloes, k::ABFStatDBR, k::ABFStatProvision}))
            return dbDelete(r, k::ABFStatPrimKey) ? 1 : 0;
        return dbUpdate(r, k::ABFStatPrimKey) ? 1 : 0;
    }
    std::string order = qvx::TextField(doc, k::ABFDocAuftragNr);
    // A document without an order number is listed under its own entry number.
    if (order.empty()) order = qvx::TextField(doc, k::ABFDocErfNr);
    SetFieldValue(r, k::ABFStatAuftragNr, order.c_str());
    qvx::SetLongField(r, k::ABFStatKdGrp, number(doc, k::ABFDocKdGruppe));
    SetFieldValue(r, k::ABFStatAGR, qvx::TextField(pos, k::ABFPosArtGrp).c_str());
    qvx::SetLongField(r, k::ABFStatBelegWaehrungIdx, number(doc, k::ABFDocWaehrungIdx));
    return dbStore(r, k::ABFStatPrimKey) ? 1 : 0;
}

}  // namespace
}  // namespace auftraglib

LONG BuchPosStat(tagWUXRECORD* doc, tagWUXRECORD* pos, tagWUXRECORD* articleStats, tagWUXRECORD* salesStats,
                 int mode)
{
    using namespace auftraglib;
    if (!doc || !pos || !articleStats || !salesStats) return 0;
    const LONG type = number(pos, k::ABFPosType);
    if (type != kTypeArticle && type != kTypeManual) return 1;
    // Any mode other than kStatAdd removes.
    const bool add = mode == kStatAdd;
    try {
        const PositionFigures f = figuresOf(doc, pos, add);
        const bool articleDone = articleStatistics(doc, pos, articleStats, f, add);
        if (!articleDone) return 0;
        const int sales = salesStatistics(doc, pos, salesStats, f, add);
        return sales < 0 ? 1 : sales;
    } catch (const qvx::CurrencyError&) {
        // A currency error anywhere in the calculation or the sums becomes the same 0 as a failed
        // write, so the caller has one failure to handle.
        return 0;
    }
}
