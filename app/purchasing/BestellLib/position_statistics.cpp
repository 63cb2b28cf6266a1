/*
 * Carries a purchase position into the stored figures. An order position changes only the
 * article's ordered quantity. A goods receipt goes through a chain: outstanding quantities, the
 * supplier's price, the stock, the stock movement and last the mean purchase price. DoPosStatEx
 * runs the chain for a changed quantity, and DoPosStat calls it for a whole position. The steps
 * share the caller's records and depend on their order. No transaction is opened here, so when a
 * step fails the earlier ones stay written until the caller undoes them.
 */
#include "BestellLib/position_statistics.h"

#include <optional>
#include <string>

#include "BestellLib/notices.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/purchase_rules.h"
#include "BestellLib/queries.h"
#include "KtAbf/quantities.h"
#include "KtAbf2/stock_movements.h"
#include "KtMain1/order_combos.h"
#include "db/db.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::BestellLib;

namespace bestelllib {
namespace {

using qvx::MoneyField;

// ArtBewegTyp of purchasing's rows.
constexpr LONG kLagereingang = 0;

// The error box at once, or gathered for the caller.
void errorBox(HWND window, Notices* notices, int line, UINT text)
{
    // Used only when the caller gave no list. Otherwise the error goes into the caller's list, and
    // showing it is left to the caller.
    Notices now;
    (notices ? *notices : now).error(line, text);
    now.show(window);
}

// The article's *ArtMenge row loaded into the record (*stored true) or,
// when adding, a new row prepared for an article that has none yet. False
// when there is neither.
bool loadQuantities(tagWUXRECORD* quantities, const std::string& article, bool add, bool* stored)
{
    ClearRecord(quantities);
    SetFieldValue(quantities, k::ArtMengeNr, article.c_str());
    *stored = !article.empty() && dbFind(quantities, k::ArtMengeNr);
    // An empty article number never gets a row, not even when adding.
    if (*stored || article.empty() || !add) return *stored;
    // Cleared a second time so that nothing the failed search left in the record gets into the new
    // row.
    ClearRecord(quantities);
    SetFieldValue(quantities, k::ArtMengeNr, article.c_str());
    return true;
}

// Adds to a figure of the loaded row and stores it with its derived
// figures.
bool addToFigure(tagWUXRECORD* quantities, WORD field, const Currency& delta, bool stored)
{
    // The record must come straight from loadQuantities, and stored must be the flag it returned,
    // since that flag decides between changing a row and inserting one.
    qvx::SetMoneyField(quantities, field, MoneyField(quantities, field) + delta);
    // The derived figures depend on the one just changed, so they are calculated before the row is
    // written.
    ArtCalcVerfuegbar(quantities);
    return (stored ? dbUpdate(quantities, k::ArtMengeNr) : dbStore(quantities, k::ArtMengeNr)) != FALSE;
}

// The sum of an article's quantities over the documents of one number and
// kind; none when no such document holds the article.
std::optional<Currency> quantityOfNumber(HWND window, const std::string& number, LONG kind, const std::string& article)
{
    std::optional<Currency> sum;
    dbEachRowSQL(window, sql::kMengeJeNummer, {qvx::SqlValue(number), qvx::SqlValue(kind), qvx::SqlValue(article)},
                 [&](const qvx::DbRow& row) {
                     tagCY value{row.integer(0)};
                     sum = Currency(value);
                     // The query gives one sum, so the pass ends after the first row. Without a
                     // row the result stays empty, which the caller can tell from a sum of 0.
                     return false;
                 });
    return sum;
}

// What the steps of one call share. The records belong to the caller and are only pointed to;
// notices may be null, and errors are then shown at once.
struct Position {
    tagWUXRECORD* document;
    tagWUXRECORD* position;
    HWND window;
    std::string article;
    Notices* notices;
};

// The ordered quantity of a receipt position's article and the outstanding
// quantity of the order position it was taken from. The position row, when
// stored, still holds the quantity before the change (taken out: the
// quantity being taken out).
LONG UpdateBestellAusstand(const Position& p, tagWUXRECORD* quantities, const Currency& quantity, bool remove,
                           LONG* stillOutstanding)
{
    if (qvx::LongField(p.document, k::BestDocType) != doc_kind::kWareneingang) return 1;
    const std::string number = qvx::TextField(p.document, k::BestDocErfNr);
    const std::optional<Currency> ordered = quantityOfNumber(p.window, number, doc_kind::kBestellung, p.article);
    // No receipt so far counts as 0, whereas a missing order stays empty and leaves the ordered
    // quantity alone below.
    const Currency received =
        quantityOfNumber(p.window, number, doc_kind::kWareneingang, p.article).value_or(Currency());
    bool stored = false;
    // Called without adding: an article that has no quantities row has no ordered quantity to
    // lower, so none is created.
    bool figuresStored = loadQuantities(quantities, p.article, false, &stored);
    if (figuresStored && ordered) {
        // What the receipt takes off (or gives back to) the order: the part
        // of it that is outstanding before it came in.
        const Currency before = remove ? received - quantity : received;
        // With 10 ordered, 8 received before and 5 coming in, the outstanding part falls from 2 to
        // 0, so 2 is taken off and not 5. On removal the stored sum still includes the quantity
        // taken out, hence the subtraction above; the same 2 is then given back.
        const Currency taken = Outstanding(*ordered, before) - Outstanding(*ordered, before + quantity);
        figuresStored = addToFigure(quantities, k::ArtBestellt, remove ? taken : -taken, stored);
    }

    const LONG orderId = qvx::LongField(p.position, k::BestPosBestDocId);
    // A receipt position that was not taken from an order has no order position to update.
    if (orderId == 0) return 1;
    qvx::RecordPtr orderPositions = OpenPositions(p.window, 1);
    const bool found = orderPositions &&
                       FindPosition(orderPositions.get(), orderId, qvx::LongField(p.position, k::BestPosId));
    bool updated = false;
    if (found) {
        tagWUXRECORD* o = orderPositions.get();
        // The order's own position keeps its outstanding quantity apart from the article's figure,
        // so it is worked out separately, from that position's ordered and outstanding quantity.
        const Currency left = PositionOutstanding(MoneyField(o, k::BestPosAusstand), quantity,
                                                  MoneyField(o, k::BestPosMenge), remove);
        // The flag is only ever written as 0, and 0 means that something of the order is left
        // after the receipt. The caller has to preset it and can then pass the same flag for
        // several positions.
        if (!remove && left != Currency() && stillOutstanding) *stillOutstanding = 0;
        qvx::SetMoneyField(o, k::BestPosAusstand, left);
        updated = UpdatePosition(o);
    }
    if ((found && !updated) || (!found && !figuresStored)) {
        errorBox(p.window, p.notices, __LINE__, t::sAusstandFehler);
        return 0;
    }
    return 1;
}

// The supplier's currency (-1 when the supplier is not found).
int supplierCurrency(HWND window, const std::string& supplier)
{
    qvx::RecordPtr persons(dbCreateOpenRecord(window, nullptr, "*sPersKto", 3));
    if (!persons) return -1;
    SetFieldValue(persons.get(), k::PersKtoNummer, supplier.c_str());
    return dbFind(persons.get(), k::PersKtoNummer) ? int(qvx::LongField(persons.get(), k::PersKtoDefWaehrungIdx)) : -1;
}

// The supplier article's purchase price from a receipt newer than the
// price's date; its outcome does not count.
void UpdateSupplierPrice(const Position& p, tagWUXRECORD* suppliers, int docCurrency)
{
    const std::string supplier = qvx::TextField(p.document, k::BestDocLiefNr);
    ClearRecord(suppliers);
    SetFieldValue(suppliers, k::ArtLiefArtNr, p.article.c_str());
    SetFieldValue(suppliers, k::ArtLiefLiefNr, supplier.c_str());
    // Only an existing supplier-article row gets a new price; none is created for a supplier not
    // yet listed for the article.
    if (!dbFind(suppliers, k::ArtLiefArtLief)) return;
    const auto priceDate = qvx::FieldValue<tagKDATE>(suppliers, k::ArtEKDatum);
    const auto docDate = qvx::FieldValue<tagKDATE>(p.document, k::BestDocDatum);
    // A price date of 0 counts as not set and is replaced. Otherwise the document must be strictly
    // newer, so a second receipt of the same day leaves the price alone.
    if (DateToJulian(&priceDate) != 0 && DateToJulian(&priceDate) >= DateToJulian(&docDate)) return;
    Currency price = MoneyField(p.position, k::BestPosEPreis);
    // On documents with prices including tax the tax is taken out first, so the stored price is
    // net.
    if (qvx::LongField(p.document, k::BestDocOptInclusive))
        CurrSubPercent(price.CyPtr(), price.Cy(), MoneyField(p.position, k::BestPosUStSatz).Cy(), 0);
    // The price is kept in the supplier's currency, as the cost comparison of the order proposal
    // expects.
    ktabf2::ConvertAmount(price, docCurrency, supplierCurrency(p.window, supplier));
    SetFieldValue(suppliers, k::ArtEKDatum, &docDate);
    qvx::SetMoneyField(suppliers, k::ArtLiefEKPreis, price);
    // The discount is stored together with the price, because the two are applied together when a
    // cost is worked out.
    qvx::SetMoneyField(suppliers, k::ArtLiefRabatt, MoneyField(p.position, k::BestPosRabattSatz));
    dbUpdate(suppliers, k::ArtLiefArtLief);
}

// The stock receipt of the article on the document's date from the
// supplier's delivery note: one row for all positions of the article.
bool UpdateMovement(const Position& p, tagWUXRECORD* m, const Currency& quantity, bool remove, bool fullValue,
                    int docCurrency, int statCurrency)
{
    tagWUXRECORD* d = p.document;
    tagWUXRECORD* pos = p.position;
    const auto date = qvx::FieldValue<tagKDATE>(d, k::BestDocDatum);
    const LONG decimals = qvx::LongField(pos, k::BestPosNKS);
    ClearRecord(m);
    // These five fields, article, date, kind, supplier and delivery note, identify the row, so
    // they must all be set before the search below.
    SetFieldValue(m, k::ArtBewegArtNr, p.article.c_str());
    SetFieldValue(m, k::ArtBewegDatum, &date);
    qvx::SetLongField(m, k::ArtBewegTyp, kLagereingang);
    SetFieldValue(m, k::ArtBewegPerson, qvx::TextField(d, k::BestDocLiefNr).c_str());
    SetFieldValue(m, k::ArtBewegDocNr, qvx::TextField(d, k::BestDocLSNr).c_str());
    const Currency total = MoneyField(pos, k::BestPosGPreis), positionQuantity = MoneyField(pos, k::BestPosMenge);
    // The value already carries its sign for a removal, which is why it is added further down in
    // both directions.
    const Currency value = MovementValue(total, quantity, positionQuantity, fullValue, remove);
    Currency converted = value;
    // The movement keeps two amounts, one in the document's currency and one in the statistics
    // currency.
    ktabf2::ConvertAmount(converted, docCurrency, statCurrency);
    const auto setQuantity = [&](const Currency& q) {
        qvx::SetMoneyField(m, k::ArtBewegMenge, q);
        SetFieldValue(m, k::ArtBewegMengeStr, q.ToStr(int(decimals), 0).c_str());
    };
    if (dbFind(m, k::ArtBewegArtKey)) {
        // With fullValue the row is set to the position's whole quantity and value. Otherwise the
        // change is added to what other positions have put there.
        const Currency left = fullValue ? positionQuantity
                                        : MoneyField(m, k::ArtBewegMenge) + (remove ? -quantity : quantity);
        // A row that comes down to 0 is deleted: from 10, taking out 4 leaves 6, and taking out
        // the other 6 removes the row.
        if (left == Currency()) return dbDeleteCurr(m, k::ArtBewegArtKey) != FALSE;
        setQuantity(left);
        qvx::SetMoneyField(m, k::ArtBewegBetragBeleg,
                           fullValue ? value : MoneyField(m, k::ArtBewegBetragBeleg) + value);
        qvx::SetMoneyField(m, k::ArtBewegBetrag, fullValue ? converted : MoneyField(m, k::ArtBewegBetrag) + converted);
        return dbUpdate(m, k::ArtBewegArtKey) != FALSE;
    }
    // Without a row a removal is written as a negative quantity.
    setQuantity(remove ? -quantity : quantity);
    SetFieldValue(m, k::ArtBewegME, qvx::TextField(pos, k::BestPosEinheit).c_str());
    qvx::SetLongField(m, k::ArtBewegNKS, decimals);
    // Document, unit and short text are written only when the row is created. Later positions that
    // share the row change just its quantity and amounts.
    qvx::SetLongField(m, k::ArtBewegDocId, qvx::LongField(d, k::BestDocID));
    qvx::SetMoneyField(m, k::ArtBewegBetragBeleg, value);
    qvx::SetMoneyField(m, k::ArtBewegBetrag, converted);
    SetFieldValue(m, k::ArtBewegKurzbez, qvx::TextField(d, k::BestDocKurzbez).c_str());
    return dbStore(m, k::ArtBewegArtKey) != FALSE;
}

}  // namespace

// Returns 1 also when there is nothing to do, and 0 when a required argument is missing or a step
// fails. The constants are read without a test, so they must be given. *quantity is both input and
// output: after a complete receipt it holds the quantity counted in the mean price.
LONG DoPosStatEx(tagWUXRECORD* constants, tagWUXRECORD* document, tagWUXRECORD* position, tagWUXRECORD* quantities,
                 tagWUXRECORD* movements, tagWUXRECORD* articles, tagWUXRECORD* supplierArticles, LONG kind,
                 Currency* quantity, const Currency* total, const Currency* previousPrice, LONG* stillOutstanding,
                 LONG remove, LONG fullValue, Notices* notices)
{
    if (!document || !position || !quantity) return 0;
    // A price inquiry moves no goods and commits to nothing, so no figure changes.
    if (qvx::LongField(document, k::BestDocType) == doc_kind::kPreisanfrage) return 1;
    const Position p{document, position, document->mainWindow, qvx::TextField(position, k::BestPosArtNr), notices};
    const int docCurrency = int(qvx::LongField(document, k::BestDocWaehrungIdx));
    const int statCurrency = int(qvx::LongField(constants, k::FKAbfStatistikIdx));
    const LONG type = qvx::LongField(position, k::BestPosType);
    // Taken from the option copied into the position, not from the article's present setting.
    const bool stockKept = (qvx::LongField(position, k::BestPosArtOption) & kMitLagerfuehrung) != 0;
    if (type == pos_type::kText || type == pos_type::kSeitenwechsel) return 1;
    // A manual position counts only on a receipt, where it can still settle the order position it
    // came from.
    if (type == pos_type::kManuell && kind != doc_kind::kWareneingang) return 1;

    bool stored = false;
    if (kind == doc_kind::kBestellung) {
        if (!stockKept) return 1;
        // A removal creates no row, so for an article without one it fails instead of storing a
        // negative figure.
        if (!loadQuantities(quantities, p.article, !remove, &stored)) return 0;
        return addToFigure(quantities, k::ArtBestellt, remove ? -*quantity : *quantity, stored) ? 1 : 0;
    }

    // Comes before the tests for manual positions and for stock keeping, because an order has to
    // be settled for those as well. A failure is reported by the step itself and does not stop the
    // stock booking.
    UpdateBestellAusstand(p, quantities, *quantity, remove != 0, stillOutstanding);
    if (type == pos_type::kManuell) return 1;
    if (supplierArticles) UpdateSupplierPrice(p, supplierArticles, docCurrency);
    if (!stockKept) return 1;

    // Loaded afresh, since the step above worked in the same record and may have changed the
    // ordered quantity or found no row.
    if (!loadQuantities(quantities, p.article, !remove, &stored)) {
        errorBox(p.window, p.notices, __LINE__, t::sMengenFehler);
        return 0;
    }
    // Must be read before the next step overwrites it: the mean price weighs the old stock against
    // the quantity coming in.
    const Currency stockBefore = MoneyField(quantities, k::ArtBestand);
    if (!addToFigure(quantities, k::ArtBestand, remove ? -*quantity : *quantity, stored)) {
        errorBox(p.window, p.notices, __LINE__, t::sMengenFehler);
        return 0;
    }
    if (!UpdateMovement(p, movements, *quantity, remove != 0, fullValue != 0, docCurrency, statCurrency)) {
        errorBox(p.window, p.notices, __LINE__, t::sBewegungFehler);
        return 0;
    }

    if (!articles) return 1;
    SetFieldValue(articles, k::ArtNr, p.article.c_str());
    if (!dbFind(articles, k::ArtNr)) return 1;
    // Starts at 1 so that the factor is defined whatever PriceUnitValue does with it.
    tagCY factor = Currency(1).Cy();
    ktmain1::PriceUnitValue(constants, int(qvx::LongField(articles, k::ArtPE)), factor);
    Currency unitValue = NetUnitValue(MoneyField(position, k::BestPosGPreis), MoneyField(position, k::BestPosMenge),
                                      qvx::LongField(document, k::BestDocOptInclusive) != 0,
                                      MoneyField(position, k::BestPosUStSatz), Currency(factor),
                                      MoneyField(document, k::BestDocRabattSatz));
    // The mean price is kept in the statistics currency, so the unit value is converted before it
    // is mixed in.
    ktabf2::ConvertAmount(unitValue, docCurrency, statCurrency);
    // The quantity this counts is handed back through *quantity, so every step that needs the
    // original quantity has to come before it.
    const MeanPrice mean = NewMeanPrice(MoneyField(articles, k::ArtEkQuer), stockBefore, *quantity,
                                        total ? *total : Currency(), previousPrice ? *previousPrice : Currency(),
                                        unitValue, remove != 0);
    *quantity = mean.counted;
    qvx::SetMoneyField(articles, k::ArtEkQuer, mean.price);
    if (!dbUpdate(articles, k::ArtNr)) {
        errorBox(p.window, p.notices, __LINE__, t::sMittlererEKFehler);
        return 0;
    }
    return 1;
}

LONG DoPosStat(tagWUXRECORD* constants, tagWUXRECORD* document, tagWUXRECORD* position, tagWUXRECORD* quantities,
               tagWUXRECORD* movements, tagWUXRECORD* articles, tagWUXRECORD* supplierArticles, LONG kind,
               Currency* quantity, LONG* stillOutstanding, LONG remove, Notices* notices)
{
    // The change is the whole position: nothing of it was received before.
    const Currency total = quantity ? *quantity : Currency();
    // total is a separate copy because DoPosStatEx may overwrite *quantity. A null quantity is
    // turned away there with 0, and the missing previous price counts as 0.
    return DoPosStatEx(constants, document, position, quantities, movements, articles, supplierArticles, kind, quantity,
                       &total, nullptr, stillOutstanding, remove, 0, notices);
}

}  // namespace bestelllib
