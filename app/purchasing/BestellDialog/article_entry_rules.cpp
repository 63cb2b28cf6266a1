// The rules of the article entry on plain values.
#include "BestellDialog/article_entry.h"
#include "BestellDialog/doc_window.h"
#include "BestellLib/purchase_records.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"

namespace bestelldlg {

namespace k = ids::KtrWin;
namespace l = ids::BestellLib;
namespace kind = bestelllib::doc_kind;

Currency ProposedQuantity(LONG docKind, StockSource source, const bestelllib::StockFigures& f,
                          const Currency& minimumOrder)
{
    // The inventory count is returned directly, so neither the fallback to 1 nor the supplier's
    // minimum order below applies to it.
    if (docKind == kind::kInventur) return source == StockSource::kFound ? f.stock : Currency();
    if (docKind != kind::kBestellung && docKind != kind::kPreisanfrage) return Currency();
    Currency proposal;
    if (source == StockSource::kTableClosed) {
        // This 1 still passes the minimum order check, so a minimum of 10 makes it 10, while an
        // article without a row stays at 0 and skips that check.
        proposal = Currency(1);
    } else if (source == StockSource::kFound) {
        const Currency level = f.reorder != Currency() ? f.reorder : f.minimum;
        // Ordered goods count as already there and reserved ones as gone: level 10, stock 4,
        // ordered 2 and reserved 1 give 5.
        const Currency shortfall = level - f.stock - f.ordered + f.reserved;
        if (shortfall < Currency()) {
            proposal = shortfall;
        } else {
            // With the same figures and a maximum of 50 the proposal is 45; a maximum of 5 would
            // give 0, which the next check turns into 1.
            const Currency target = f.maximum != Currency() ? f.maximum : level;
            proposal = target - f.stock - f.ordered + f.reserved;
            if (proposal <= Currency()) proposal = Currency(1);
        }
    }
    // A negative shortfall thus becomes the minimum order quantity (0
    // without one).
    if (proposal != Currency() && proposal < minimumOrder) proposal = minimumOrder;
    return proposal;
}

LONG QuantityDecimals(LONG decimals) { return decimals < 0 || decimals > 4 ? 0 : decimals; }

LONG PriceUnitIndex(LONG priceUnit) { return priceUnit < 0 || priceUnit > 9 ? 0 : priceUnit; }

std::string QuantityFormat(LONG decimals, LONG docKind)
{
    // Decimals 3 on a goods receipt give "$FC$K[3]$W[-10000000;10000000]"; decimals 7 fall back to
    // $K[0].
    const std::string range = docKind == kind::kWareneingang ? "-10000000;10000000" : "0;10000000";
    return "$FC$K[" + std::to_string(QuantityDecimals(decimals)) + "]$W[" + range + "]";
}

std::vector<std::pair<WORD, BYTE>> RowCellStates(LONG docKind, bool editable, bool derivedOrder)
{
    // Columns by kind 0 to 4; 0 leaves the column as it is.
    struct Column {
        WORD field;
        BYTE states[5];
    };
    const bool derived = docKind == kind::kBestellung && derivedOrder;
    // A derived order wins over editable. Both flags reach only the entries for kind 0; the other
    // kinds get the same states whatever is passed.
    const BYTE orderNo = derived ? 5 : editable ? 21 : 4;
    const Column columns[] = {
        {k::BestPosNKS, {10, 10, 10, 10, 10}},
        {k::BestPosType, {0, 0, 2, 2, 0}},
        {k::BestPosNr, {0, 0, 5, 21, 0}},
        {k::BestPosBestNr, {orderNo, 21, 4, 21, 21}},
        {k::BestPosMengeStr, {BYTE(derived ? 5 : 21), 21, 21, 21, 21}},
        {k::BestPosEPreis, {BYTE(derived ? 21 : 5), 5, 2, 2, 2}},
        {k::BestPosGPreis, {6, 6, 2, 2, 2}},
        {k::BestPosUStIdx, {5, 5, 2, 2, 6}},
        {k::BestPosName1, {4, 4, 4, 4, 4}},
        {l::BestPosAusstandStr, {2, 6, 6, 6, 2}},
        {l::BestPosEinheit2, {2, 6, 6, 6, 2}},
        {l::BestPosTmpRabatt, {5, 5, 2, 2, 2}},
    };
    std::vector<std::pair<WORD, BYTE>> out;
    // The kind indexes the states array, so it must be checked before the loop; an unknown kind
    // yields an empty list. Kind 0 yields ten pairs, because its two 0 entries are left out.
    if (docKind < 0 || docKind > 4) return out;
    for (const Column& c : columns)
        if (c.states[docKind]) out.emplace_back(c.field, c.states[docKind]);
    return out;
}

}  // namespace bestelldlg
