/*
 * Turns the position records of a document into plain calculation rows and computes
 * pre-calculation figures, revenue lines and header differences from them. The order of calls
 * matters: BuildCalcRows makes the rows, ApplySurcharge then adds each surcharge to the percent
 * sums in the rows it covers, and ComputePreCalcFigures reads those sums. Rebuilt rows start
 * without surcharges, so these have to be applied again. Nothing is kept between calls; results
 * are returned by value, and only ApplySurcharge changes rows it is given.
 */
#include "AuftragDialog/header_pages.h"

#include "AuftragDialog/surcharge_rules.h"
#include "KtAbf/article_record.h"
#include "KtAbf/surcharges.h"
#include "KtAbf2/document_kinds.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/week_date.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace auftragdlg {
namespace {

// One entry of a vector field. An entry that can't be read counts as 0, so callers can't tell it
// from a stored 0.
Currency element(tagWUXRECORD* record, WORD field, int index)
{
    tagCY value{};
    if (!GetVectorFieldValue(record, field, index, &value)) return Currency();
    return Currency(value);
}

Currency rounded(Currency value)
{
    value.Round(2, 0);
    return value;
}

Currency percentOf(const Currency& amount, const Currency& rate) { return amount.GetPercent(rate, 1); }

Currency converted(Currency amount, int from, int to)
{
    if (from != to) amount.DoConvert(from, to);
    return amount;
}

// Reads everything the calculation needs from one position, so that later steps work without the
// record. The surcharge sums stay at their defaults here.
CalcRow calcRowOf(tagWUXRECORD* pos, const CalcRowBasis& basis)
{
    CalcRow row;
    row.number = qvx::TextField(pos, k::ABFPosNr);
    row.group = qvx::TextField(pos, k::ABFPosArtGrp);
    row.article = qvx::TextField(pos, k::ABFPosArtNr);
    row.purchase = qvx::MoneyField(pos, k::ABFPosEkPreis);
    for (int i = 0; i < kPriceGroups; ++i) {
        row.flatPrices[i] = element(pos, k::ABFPosVkPreis, i);
        row.times[i] = element(pos, k::ABFPosZeit, i);
    }
    row.quantity = qvx::MoneyField(pos, k::ABFPosMenge);
    row.priceUnit = basis.priceUnit ? basis.priceUnit(qvx::LongField(pos, k::ABFPosPreisEinheit)) : Currency(1);
    // The price unit is a divisor here and in ComputePreCalcFigures, so 0 becomes 1.
    if (row.priceUnit == Currency()) row.priceUnit = Currency(1);
    for (int m = 0; m < kMetals; ++m) {
        row.ratesInPrice[m] = element(pos, k::ABFPosNENotierung, m);
        const Currency weight = element(pos, k::ABFPosNEGewicht, m);
        if (weight == Currency()) continue;
        row.hasMetal = true;
        // The share is the amount a metal rate is multiplied by later. Weight 150, quantity 200,
        // price unit 100 and no rate basis give 150 * 200 / 100 / 100 = 3; a base quantity of 1000
        // makes that 0.003, which three places still hold.
        Currency share = weight * row.quantity / row.priceUnit;
        share = share / Currency(basis.rateBasis[m] ? int(basis.rateBasis[m]) : 100);
        if (const Currency per = element(pos, k::ABFPosNEBasisMenge, m); per != Currency()) share = share / per;
        share.Round(3, 0);
        row.metalShares[m] = share;
    }
    row.taxRate = qvx::MoneyField(pos, k::ABFPosUStSatz);
    // A percentage turned into a factor: 5 gives 1.05.
    row.waste = (Currency(100) + qvx::MoneyField(pos, k::ABFPosVerschnitt)) / Currency(100);
    row.discountable = (qvx::LongField(pos, k::ABFPosArtOption) & ktabf::kOptionDiscount) != 0;
    // With a target total even rows that allow no discount take theirs; the subtotal discounts in
    // BuildCalcRows still pass them by.
    if (row.discountable || basis.targetTotal)
        row.discount = CombinedDiscount(qvx::MoneyField(pos, k::ABFPosRabattSatz), basis.endDiscount);
    row.ownPriceBasis = qvx::LongField(pos, k::ABFPosPreisBasis);
    row.ownTimeBasis = qvx::LongField(pos, k::ABFPosZeitBasis);
    row.total = qvx::MoneyField(pos, k::ABFPosGPreis);
    return row;
}

void move(Currency* value, const Currency& rate, bool add) { *value += add ? rate : -rate; }

// Adds one surcharge's rate to a covered row, or takes it off. A hidden one goes to the material
// sum, the time sum or both, and with neither flag changes nothing; a visible one has a single sum
// that later raises both material and time.
void spread(CalcRow* row, const SurchargeDef& def, bool add)
{
    if (!Covers(def, *row)) return;
    if (def.flags & kSurchargeHidden) {
        if (def.flags & kSurchargeOnMaterial) move(&row->hiddenMaterial, def.rate, add);
        if (def.flags & kSurchargeOnTime) move(&row->hiddenTime, def.rate, add);
    } else {
        move(&row->visible, def.rate, add);
    }
}

}  // namespace

// The end discount applies to what the position discount leaves, so the two aren't simply added:
// 10 and 5 give 100 - 90 * 95 / 100 = 14.5.
Currency CombinedDiscount(const Currency& position, const Currency& end)
{
    if (end == Currency()) return position;
    if (position == Currency()) return end;
    const Currency hundred(100);
    return hundred - (hundred - position) * (hundred - end) / hundred;
}

// Only normal and manual positions become rows, so an index into the result is not an index into
// the positions.
std::vector<CalcRow> BuildCalcRows(const std::vector<tagWUXRECORD*>& positions, const CalcRowBasis& basis)
{
    std::vector<CalcRow> rows;
    size_t blockStart = 0;
    for (tagWUXRECORD* pos : positions) {
        const LONG kind = qvx::LongField(pos, k::ABFPosType);
        if (kind == ktabf2::pos_type::kNormal || kind == ktabf2::pos_type::kManuell) {
            rows.push_back(calcRowOf(pos, basis));
        } else if (kind == ktabf2::pos_type::kZwischensumme) {
            // A subtotal carries its discount percentage in the quantity field. It is added to the
            // discountable rows since the previous subtotal: 3 on a row with 10 gives 13. The next
            // block then starts behind these rows.
            const Currency percent = qvx::MoneyField(pos, k::ABFPosMenge);
            for (size_t i = blockStart; i < rows.size(); ++i)
                if (rows[i].discountable) rows[i].discount += percent;
            blockStart = rows.size();
        }
    }
    return rows;
}

// Reads a surcharge from its position: the range it covers comes from the second name, the rate
// from the quantity. A kind other than group or article counts as a position range.
SurchargeDef SurchargeOf(tagWUXRECORD* position, int row)
{
    SurchargeDef def;
    const LONG kind = qvx::LongField(position, k::ABFPosNKS);
    def.kind = kind == ktabf::kZuschlGruppe || kind == ktabf::kZuschlArtikel ? kind : ktabf::kZuschlPosition;
    ktabf::DecodeRange(qvx::TextField(position, k::ABFPosName2), &def.from, &def.to);
    def.rate = qvx::MoneyField(position, k::ABFPosMenge);
    def.flags = qvx::LongField(position, k::ABFPosFlag);
    def.row = row;
    def.taxRate = qvx::MoneyField(position, k::ABFPosUStSatz);
    return def;
}

bool Covers(const SurchargeDef& def, const CalcRow& row)
{
    return SurchargeReaches(def, {row.number, row.group, row.article});
}

// Replaces a surcharge in the rows: without old it is added, without now removed. Old must hold
// the values applied before, or a remainder stays in the sums. Each is checked for coverage
// separately, so a changed range moves the rate to other rows.
void ApplySurcharge(std::vector<CalcRow>* rows, const SurchargeDef* old, const SurchargeDef* now)
{
    for (auto row = rows->rbegin(); row != rows->rend(); ++row) {
        if (old) spread(&*row, *old, false);
        if (now) spread(&*row, *now, true);
    }
}

PreCalcFigures ComputePreCalcFigures(const std::vector<CalcRow>& rows, const PreCalcBasis& basis)
{
    PreCalcFigures f;
    auto add = [&f](int figure, const Currency& purchase, const Currency& sales) {
        f.purchase[figure] += purchase;
        f.sales[figure] += sales;
        f.profit[figure] += sales - purchase;
    };
    for (const CalcRow& row : rows) {
        Currency me = rounded(row.purchase * row.quantity / row.priceUnit);
        Currency mv = me, ze, zv;
        // A basis of 0 in the row means that it follows the document's.
        const LONG pb = row.ownPriceBasis ? row.ownPriceBasis : basis.priceBasis;
        const LONG tb = row.ownTimeBasis ? row.ownTimeBasis : basis.timeBasis;
        if (pb == -1) {
            mv = row.total;
        } else if (pb >= 1 && pb <= kPriceGroups) {
            const int g = int(pb) - 1;
            mv = converted(row.flatPrices[g], basis.flatCurrency[g], basis.documentCurrency) * row.quantity /
                 row.priceUnit;
            // Takes the tax out of a gross flat price: 119 at 19 percent gives 100.
            if (basis.flatWithTax[g]) mv = mv * Currency(100) / (Currency(100) + row.taxRate);
            mv = rounded(mv);
        } else {
            Currency factor(1), timeFactor(1);
            // If no factors are found, both are reset to 1, whatever the call may have written to
            // them.
            if (basis.groupFactors && !basis.groupFactors(pb, &factor, &timeFactor)) factor = timeFactor = Currency(1);
            timeFactor = converted(timeFactor, basis.statisticsCurrency, basis.documentCurrency);
            mv = me * factor * row.waste;
            LONG t = tb - 1;
            if (t < 0) t = basis.timeBasis - 1;
            const Currency time = t >= 0 && t < kPriceGroups ? row.times[t] * row.quantity / row.priceUnit : Currency();
            // Cost values the time at the labour rate, sales at the group's time factor plus the
            // hidden time surcharge. Only this branch fills ze and zv; with a row total or a flat
            // price they stay 0.
            ze = rounded(time * basis.labourRate);
            const Currency timeSales = time * timeFactor;
            zv = rounded(timeSales + percentOf(timeSales, row.hiddenTime));
        }
        // Taken before the metal differences come in, so these carry no hidden surcharge: 200 with
        // 5 percent and 30 of metal gives 240, not 241.50.
        const Currency hiddenMaterial = percentOf(mv, row.hiddenMaterial);
        // A metal without a document rate has no surcharge: its difference
        // would take the whole listed rate off the price.
        if (pb >= 4 && row.hasMetal && basis.metals) {
            // Cost follows the invoice rates: 600 against 500 in the price with a share of 3 adds
            // 300. Sales move by the same amount when the difference is shown, otherwise by the
            // offer rates.
            for (int m = 0; m < kMetals; ++m) {
                if (basis.invoiceRates[m] != Currency()) {
                    const Currency d = rounded((basis.invoiceRates[m] - row.ratesInPrice[m]) * row.metalShares[m]);
                    me += d;
                    if (basis.showDifference) mv += d;
                }
                if (!basis.showDifference && basis.offerRates[m] != Currency())
                    mv += rounded((basis.offerRates[m] - row.ratesInPrice[m]) * row.metalShares[m]);
            }
        }
        mv = rounded(mv + hiddenMaterial);
        const Currency visible = percentOf(mv, row.visible);
        mv += visible;
        zv += percentOf(zv, row.visible);
        // The discount comes last and so also reduces the surcharges: 100 with 10 percent visible
        // surcharge and 10 percent discount gives 110 - 11 = 99.
        if (row.discount != Currency()) {
            mv -= percentOf(mv, row.discount);
            zv -= percentOf(zv, row.discount);
        }
        // Rows with a price basis of their own are not split into material and time but count as
        // fixed price; the sum takes both sorts.
        if (row.ownPriceBasis == 0) {
            add(kMaterial, me, mv);
            add(kWorkingTime, ze, zv);
        }
        const Currency e = me + ze, v = mv + zv;
        if (row.ownPriceBasis != 0) add(kFixedPrice, e, v);
        add(kSum, e, v);
        const Currency tax = percentOf(v - visible, row.taxRate);
        f.tax += tax;
        f.endAmount += tax + v;
    }
    return f;
}

// Purchase is worked out anew from price, quantity and unit, while profit is the stored gross
// profit less commission: 120 with 20 commission gives 100.
RevenueLine RevenueOf(tagWUXRECORD* position, const Currency& priceUnit)
{
    RevenueLine line;
    line.number = qvx::TextField(position, k::ABFPosNr);
    line.article = qvx::TextField(position, k::ABFPosArtNr);
    line.sales = qvx::MoneyField(position, k::ABFPosBuchNetto);
    const Currency unit = priceUnit == Currency() ? Currency(1) : priceUnit;
    line.purchase =
        rounded(qvx::MoneyField(position, k::ABFPosEkPreis) * qvx::MoneyField(position, k::ABFPosMenge) / unit);
    line.commission = qvx::MoneyField(position, k::ABFPosProvision);
    line.profit = qvx::MoneyField(position, k::ABFPosRoherloes) - line.commission;
    return line;
}

std::vector<std::string> RevenueListLines(const std::vector<RevenueLine>& lines, const std::string& sumText)
{
    std::vector<std::string> out;
    RevenueLine sum;
    auto money = [](const Currency& c) { return c.ToStr(2, 1); };
    for (const RevenueLine& l : lines) {
        out.push_back(l.number + "\t" + l.article + "\t" + money(l.sales) + "\t" + money(l.purchase) + "\t" +
                      money(l.commission) + "\t" + money(l.profit));
        // The sums add the amounts themselves, not their formatted texts.
        sum.sales += l.sales;
        sum.purchase += l.purchase;
        sum.commission += l.commission;
        sum.profit += l.profit;
    }
    // An empty line sets off the sum line, whose number column stays empty. Without any input
    // these two lines still come out, with zero sums.
    out.emplace_back();
    out.push_back("\t" + sumText + "\t" + money(sum.sales) + "\t" + money(sum.purchase) + "\t" +
                  money(sum.commission) + "\t" + money(sum.profit));
    return out;
}

// Tells BearbeitenKopfdaten what to do after the dialog, from the header before and after it. A
// changed tax option alone doesn't ask for new prices, since the existing ones are converted
// instead.
HeaderChange CompareHeaders(tagWUXRECORD* before, tagWUXRECORD* after)
{
    HeaderChange change;
    auto differs = [&](WORD field) { return CompareField(before, field, after, field) != 0; };
    // A customer number that differs only in case is the same customer.
    const bool customer =
        qvx::compareNoCase(qvx::TextField(before, k::ABFDocKundenNr), qvx::TextField(after, k::ABFDocKundenNr)) != 0;
    bool rates = false;
    for (int m = 0; m < kMetals; ++m)
        rates = rates || element(before, k::ABFDocNEAngKurs, m) != element(after, k::ABFDocNEAngKurs, m) ||
                element(before, k::ABFDocNEKurs, m) != element(after, k::ABFDocNEKurs, m);
    const bool currency = differs(k::ABFDocWaehrungIdx);
    change.fixedDiscountsChanged = differs(k::ABFDocOptRabatteIntern);
    change.findPrices = customer || rates || currency || change.fixedDiscountsChanged || differs(k::ABFDocPreis) ||
                        differs(k::ABFDocZeit) || differs(k::ABFDocKdUstArt) || differs(k::ABFDocOptNEDifferenz);
    change.inclusiveChanged = differs(k::ABFDocOptInclusive);
    change.toGross = change.inclusiveChanged && qvx::LongField(after, k::ABFDocOptInclusive) != 0;
    // Set only on a change; the caller takes any value from 0 up as the currency to convert from.
    if (currency) change.previousCurrency = qvx::LongField(before, k::ABFDocWaehrungIdx);
    return change;
}

// Cuts the text at the first bracket and drops the character before it too: "Meier [12]" gives
// "Meier". Text without a bracket, or starting with one, comes back whole.
std::string ContactName(const std::string& shown)
{
    const size_t bracket = shown.find('[');
    if (bracket == std::string::npos || bracket == 0) return shown;
    return shown.substr(0, bracket - 1);
}

tagKDATE DateOfWeek(KALWOCHE week) { return KWToDate(week); }

}  // namespace auftragdlg
