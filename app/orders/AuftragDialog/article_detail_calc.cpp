// The calculation page of the article detail dialog: for a row of an offer
// or order it shows how the unit price is built from purchase price,
// material factor, working time, labour rate and metal surcharge, and what
// is left after discounts, tax and costs. Column 1 holds the figures now,
// column 2 those of the page's first computation; the purchase price and
// the working time may be typed, price and time basis chosen.
#include <array>
#include <string>
#include <vector>

#include "AuftragDialog/article_detail_p.h"
#include "AuftragDialog/article_detail_rules.h"
#include "AuftragDialog/header_pages.h"
#include "AuftragDialog/module_window_p.h"
#include "AuftragDialog/pos_rows_support.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/position_pricing.h"
#include "KtMain1/order_combos.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "controls/grid_api.h"
#include "dlg/dlg.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace artcalc {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace ptype = ktabf2::pos_type;

// The rows of the figures, in the page's order.
enum CalcRowIndex {
    // The values double as record positions in the itArtKalkZahlen table: setUp appends the
    // records in this order, and setRow, rowValue and event address them by it. A new row must go
    // in at the same place here and in kRowTitles.
    kRowPurchase,
    kRowFactor,
    kRowMatSurcharge,
    kRowTime,
    kRowLabourRate,
    kRowLabourSurcharge,
    kRowMetal,
    kRowUnitPrice,
    kRowTotal,
    kRowDiscounts,
    kRowTax,
    kRowValueAdded,
    kRowGrossProfit,
    kCalcRows
};
// Indexed by CalcRowIndex. A title missing at the end would compile and leave a zero text id, so
// the list has to be kept in step by hand.
constexpr UINT kRowTitles[kCalcRows] = {
    t::sKalkMaterialEK,   t::sKalkMatFaktor,      t::sKalkMatZuschlag, t::sKalkArbeitszeit, t::sKalkLohnsatz,
    t::sKalkLohnZuschlag, t::sKalkNEZuschlag,     t::sKalkEPreis,      t::sKalkGPreis,      t::sKalkRabatte,
    t::sKalkSteuer,       t::sKalkWertschoepfung, t::sKalkRoherloes};

HWND page(const DetailCtx& c) { return c.page(kDetailCalcPage); }

// The record of a row of the figures (record 5030 of the module).
constexpr int kFigureRecord = 5030;

qvx::RecordPtr figureRecord(const DetailCtx& c)
{
    return qvx::RecordPtr(CreateRecord(c.mainWindow, Instance(), kFigureRecord));
}

// Gives back none when the item cannot be read. A successful read can still give 0, which callers
// treat as "nothing chosen" and resolve themselves.
LONG longItem(const DetailCtx& c, WORD item, LONG none)
{
    LONG value = none;
    if (!DlgGetItemValue(page(c), item, QVT_LONG, &value)) return none;
    return value;
}

Currency constantMoney(const DetailCtx& c, WORD field)
{
    return c.constants ? qvx::MoneyField(c.constants, field) : Currency();
}

// A negative i reads a plain field, otherwise i selects an element of a vector field. Without
// constants the result is 0, so callers need a meaning for 0; metalSurcharge, for example,
// replaces a zero rate basis with 100.
LONG constantLong(const DetailCtx& c, WORD field, int i = -1)
{
    if (!c.constants) return 0;
    if (i < 0) return qvx::LongField(c.constants, field);
    LONG value = 0;
    GetVectorFieldValue(c.constants, field, i, &value);
    return value;
}

Currency vectorMoney(const tagWUXRECORD* r, WORD field, int i)
{
    // The result of the read is not checked; the zeroed value makes an element that was not
    // delivered count as 0.
    tagCY value{};
    GetVectorFieldValue(r, field, i, &value);
    return Currency(value);
}

Currency converted(Currency amount, int from, int to)
{
    // Equal currency indexes skip the conversion, so such an amount passes through without any
    // conversion rounding.
    if (from != to) amount.DoConvert(from, to);
    return amount;
}

std::string percentText(const Currency& percent) { return percent.ToStr(2, 0) + " %"; }

// One row of the figures: its basis text and value now; the first
// computation also writes the value into the last column.
void setRow(DetailCtx& c, int row, const std::string& basis, const Currency& value, bool shown = true)
{
    // The record is read before it is changed, so that the row title and, after the first
    // computation, the figure in takAlt survive the write at the end. Rows that setUp has not
    // added are skipped silently.
    qvx::RecordPtr r = figureRecord(c);
    if (!r || DlgTableGetRecord(page(c), t::itArtKalkZahlen, r.get(), row) < 0) return;
    SetFieldValue(r.get(), t::takBasis, shown ? basis.c_str() : "");
    if (shown)
        qvx::SetMoneyField(r.get(), t::takNeu, value);
    else
        ClearField(r.get(), t::takNeu);
    // compute sets calcFirstDone only after its last row, so every row of the first run fills both
    // columns and later runs leave takAlt alone. A row not shown in the first run has an empty
    // takAlt from then on.
    if (!c.calcFirstDone) {
        if (shown)
            qvx::SetMoneyField(r.get(), t::takAlt, value);
        else
            ClearField(r.get(), t::takAlt);
    }
    DlgTableSetRecord(page(c), t::itArtKalkZahlen, r.get(), row);
}

// Reads the current figure back from the table, including one just typed. A failed read gives
// zero, which the caller cannot tell from a typed zero.
Currency rowValue(const DetailCtx& c, int row)
{
    qvx::RecordPtr r = figureRecord(c);
    if (!r || DlgTableGetRecord(page(c), t::itArtKalkZahlen, r.get(), row) < 0) return Currency();
    return qvx::MoneyField(r.get(), t::takNeu);
}

// The metal surcharge of the row at the offer rates of the document.
Currency metalSurcharge(const DetailCtx& c)
{
    // Each metal adds weight * (offer rate - the row's own rate) / rate basis / quantity basis.
    // With weight 5, rates 700 and 150, rate basis 100 and quantity basis 1 this is 5 * 550 / 100
    // = 27.50. An offer rate below the row's rate makes the part negative, and it then lowers the
    // sum.
    Currency sum;
    for (int i = 0; i < kMetals; ++i) {
        const Currency weight = vectorMoney(c.row, k::ABFPosNEGewicht, i);
        if (weight == Currency()) continue;
        LONG rateBasis = constantLong(c, k::FKAbfNEKursBasis, i);
        // This default and the one for the quantity basis below keep the divisions from meeting a
        // zero when the fields are empty.
        if (rateBasis == 0) rateBasis = 100;
        Currency quantityBasis = vectorMoney(c.row, k::ABFPosNEBasisMenge, i);
        if (quantityBasis == Currency()) quantityBasis = Currency(1);
        Currency part = weight *
                        (vectorMoney(c.doc(), k::ABFDocNEAngKurs, i) - vectorMoney(c.row, k::ABFPosNENotierung, i)) /
                        Currency(int(rateBasis)) / quantityBasis;
        // Each metal is rounded by itself before it is added, so the sum is one of rounded parts;
        // rounding only the sum could give a different result.
        part.Round(2, 0, 1);
        sum += part;
    }
    return sum;
}

// The discount of a discountable article: the document's combined with the
// row's and with that of the first subtotal below the row.
Currency discountPercent(const DetailCtx& c)
{
    if (!(qvx::LongField(c.row, k::ABFPosArtOption) & 2)) return Currency();
    Currency percent = CombinedDiscount(qvx::MoneyField(c.row, k::ABFPosRabattSatz),
                                        qvx::MoneyField(c.doc(), k::ABFDocRabattSatz));
    PosRowRecord r;
    // Only the nearest subtotal below counts: the loop ends there even if its record cannot be
    // read or its text yields no per cent. The percentage of a subtotal row stands in its quantity
    // text.
    for (int i = c.rowIndex + 1; i < PosRowCount(); ++i) {
        if (PosRowKind(i) != ptype::kZwischensumme) continue;
        Currency subtotal;
        if (r.read(i) && PercentOfText(qvx::TextField(r.get(), k::ABFPosMengeStr), &subtotal))
            percent = CombinedDiscount(percent, subtotal);
        break;
    }
    return percent;
}

// The visible surcharge rows that cover the row: their per cents.
Currency surchargePercent(const DetailCtx& c)
{
    // The number, group and article of the row are what Covers compares with the definition of
    // each surcharge row.
    CalcRow self;
    self.number = qvx::TextField(c.row, k::ABFPosNr);
    self.group = qvx::TextField(c.row, k::ABFPosArtGrp);
    self.article = qvx::TextField(c.row, k::ABFPosArtNr);
    Currency percent;
    PosRowRecord r;
    for (int i = 0; i < PosRowCount(); ++i) {
        if (i == c.rowIndex || PosRowKind(i) != ptype::kZuschlag || !r.read(i)) continue;
        const SurchargeDef def = SurchargeOf(r.get(), i);
        // The rates are added, not compounded: 3 % and 2 % give 5 %.
        if (!(def.flags & kSurchargeHidden) && Covers(def, self)) percent += def.rate;
    }
    return percent;
}

// What the computation takes from the row, the document, the constants and
// the page's basis cells.
ArticleCalcInput calcInput(DetailCtx& c)
{
    ArticleCalcInput in;
    // The basis comes from the page's list, or from c.basis if the list cannot be read. A 0 falls
    // back to the document's basis and then to 1, so from here on it is never 0.
    LONG basis = longItem(c, t::itArtKalkPreisbasis, c.basis);
    if (basis == 0) basis = qvx::LongField(c.doc(), k::ABFDocPreis);
    if (basis == 0) basis = 1;
    // Any one of three signs makes the price one by hand: the flag in c.manual, the stored form
    // -1, or the list entry kBasisByHand.
    in.byHand = (c.manual & ktabf2::pos_manual::kEPreis) || basis == -1 || basis == kBasisByHand;
    const int docCurrency = int(qvx::LongField(c.doc(), k::ABFDocWaehrungIdx));
    in.purchase = qvx::MoneyField(c.row, k::ABFPosEkPreis);
    // Bases 1 to 3 pick a flat sales price and 4 to 99 a calculated one. -1 and 100 lie in neither
    // range, yet still take the else branch below, because that depends on flatPrice alone.
    in.flatPrice = basis >= 1 && basis <= 3;
    in.metals = basis >= 4 && basis <= 99;
    LONG timeBasis = longItem(c, t::itArtKalkZeitbasis, 0);
    if (in.flatPrice) {
        // The bases count from 1 and the vector fields from 0, so basis 2 reads element 1 of both
        // the price and its currency.
        const int g = int(basis - 1);
        in.flat = converted(vectorMoney(c.row, k::ABFPosVkPreis, g), int(constantLong(c, k::FKAbfCurrencyIdx, g)),
                            docCurrency);
        if (constantLong(c, k::FKAbfUSTPauschal, g) > 0)
            in.flat = NetPrice(in.flat, qvx::MoneyField(c.row, k::ABFPosUStSatz), true);
    } else {
        Currency time;
        // One lookup by basis fills both the material factor and the labour rate; the rate is then
        // converted to the document's currency.
        GetSchlBezFaktor(c.mainWindow, ktmain2::kPreisGruppen, basis, &in.factor, &time);
        in.labourRate = converted(time, int(constantLong(c, k::FKAbfStatistikIdx)), docCurrency);
        // The document's time basis steps in only for a price that is not flat. With a flat price
        // and no time basis chosen, timeBasis stays 0 and no minutes are read.
        if (timeBasis == 0) timeBasis = qvx::LongField(c.doc(), k::ABFDocZeit);
    }
    in.wasteRate = qvx::MoneyField(c.row, k::ABFPosVerschnitt);
    in.materialSurcharge = qvx::MoneyField(c.row, k::ABFPosZuschlMat);
    in.labourSurcharge = qvx::MoneyField(c.row, k::ABFPosZuschlZeit);
    if (timeBasis >= 1 && timeBasis <= 3) in.minutes = vectorMoney(c.row, k::ABFPosZeit, int(timeBasis - 1));
    // These collected values come from c, not from the row, because compute gathers them only on
    // its first run.
    in.metalSurcharge = c.metalSurcharge;
    in.rowPrice = qvx::MoneyField(c.row, k::ABFPosEPreis);
    PercentOfText(qvx::TextField(c.row, k::ABFPosMengeStr), &in.quantity);
    in.divisor = c.divisor;
    in.discountPercent = c.discountPercent;
    in.surchargePercent = c.surchargePercent;
    in.surchargeTax = c.surchargeTax;
    in.taxRate = qvx::MoneyField(c.row, k::ABFPosUStSatz);
    in.labourCostFactor = c.constants && constantMoney(c, k::FKAbfLohnErlFaktor) != Currency();
    in.labourCost = converted(constantMoney(c, k::FKAbfLohnErlFaktor), int(constantLong(c, k::FKAbfStatistikIdx)),
                              docCurrency);
    return in;
}

void setUp(DetailCtx& c)
{
    HWND p = page(c);
    FillComboPreisArt(c.mainWindow, p, t::itArtKalkPreisbasis, 0, FALSE);
    FillComboZeitArt(c.mainWindow, p, t::itArtKalkZeitbasis, 0, TRUE);
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(int(qvx::LongField(c.doc(), k::ABFDocWaehrungIdx)), code, sizeof code);
    DlgSetItemValue(p, t::itArtKalkWaehrung, QVT_TEXT, (Text(t::sKalkWaehrung) + code).c_str());
    qvx::RecordPtr r = figureRecord(c);
    if (!r) return;
    // Appending one record per index makes the table position equal to the CalcRowIndex value, on
    // which all later access by row relies.
    for (int row = 0; row < kCalcRows; ++row) {
        ClearRecord(r.get());
        SetFieldValue(r.get(), t::takZeile, Text(kRowTitles[row]).c_str());
        DlgTableAddRecord(p, t::itArtKalkZahlen, r.get(), -1);
    }
    // The states are set by row number, so the rows must already exist. Only the takNeu cells of
    // purchase price and time are editable, and these are the two rows event handles.
    for (int row = 0; row < kCalcRows; ++row) {
        const bool typed = row == kRowPurchase || row == kRowTime;
        for (WORD field : {t::takZeile, t::takBasis, t::takAlt})
            DlgTableItemSetState(p, t::itArtKalkZahlen, WORD(row), field, kStateShown);
        DlgTableItemSetState(p, t::itArtKalkZahlen, WORD(row), t::takNeu, typed ? kStateEdit : kStateShown);
    }
}

// The price basis comes from the caller, the time basis from the row. calcInput reads both back
// from the lists, so what is set here steers the next computation.
void showBasis(DetailCtx& c, LONG basis)
{
    DlgSetItemValue(page(c), t::itArtKalkPreisbasis, QVT_LONG, &basis);
    const LONG timeBasis = qvx::LongField(c.row, k::ABFPosZeitBasis);
    DlgSetItemValue(page(c), t::itArtKalkZeitbasis, QVT_LONG, &timeBasis);
}

void compute(DetailCtx& c)
{
    if (!c.hasCalcPage) return;
    // The metal surcharge, discounts and surcharges are collected once and reused, so later runs
    // differ only through the row, the document, the constants and the two lists. Any run after
    // the first marks the page as changed.
    if (!c.calcFirstDone) {
        c.metalSurcharge = metalSurcharge(c);
        c.discountPercent = discountPercent(c);
        c.surchargePercent = surchargePercent(c);
        c.surchargeTax = Currency();
    } else {
        c.calcChanged = true;
    }
    const ArticleCalcInput in = calcInput(c);
    const ArticleCalcFigures f = ComputeArticleCalc(in);
    const bool labour = f.labourShown;
    setRow(c, kRowPurchase, "", in.purchase);
    // With a price by hand the two material rows are blanked, since the price does not come from
    // the factor; the purchase price above stays visible.
    setRow(c, kRowFactor, in.flatPrice ? "" : in.factor.ToStr(2, 0), f.material, !in.byHand);
    setRow(c, kRowMatSurcharge, percentText(in.materialSurcharge), f.materialWithSurcharge, !in.byHand);
    setRow(c, kRowTime, "", in.minutes, labour);
    setRow(c, kRowLabourRate, in.labourRate.ToStr(3, 0), f.labour, labour);
    setRow(c, kRowLabourSurcharge, percentText(in.labourSurcharge), f.labourWithSurcharge, labour);
    setRow(c, kRowMetal, in.metalSurcharge == Currency() ? "" : in.metalSurcharge.ToStr(2, 0), f.metal, in.metals);
    setRow(c, kRowUnitPrice, qvx::TextField(c.row, k::ABFPosEinheit), f.unitPrice);
    setRow(c, kRowTotal, qvx::TextField(c.row, k::ABFPosMengeStr) + " " + qvx::TextField(c.row, k::ABFPosEinheit),
           f.total);
    setRow(c, kRowDiscounts, percentText(f.netPercent), f.net);
    setRow(c, kRowTax, percentText(in.taxRate), f.gross);
    setRow(c, kRowValueAdded, percentText(f.valueAddedPercent), f.valueAdded);
    setRow(c, kRowGrossProfit, percentText(f.grossProfitPercent), f.grossProfit);
    DlgItemShow(page(c), t::itArtKalkZeitbasis, labour ? TRUE : FALSE);
    c.calcFirstDone = true;
}

void event(DetailCtx& c, int event, const tagDLGEVENTPARAMS& p)
{
    if (event == DLGEVENT_CLICK && p.nItemID == t::itArtKalkPreisbasis) {
        const LONG basis = longItem(c, t::itArtKalkPreisbasis, c.basis);
        // Choosing another real basis gives up a price by hand. Without clearing the flags here
        // and in the row, calcInput would still see kEPreis and keep treating the price as typed.
        // Choosing kBasisByHand leaves the flags as they are.
        if (basis != kBasisByHand && basis != c.basis) {
            c.manual &= ~(ktabf2::pos_manual::kEPreis | ktabf2::pos_manual::kRabatt);
            qvx::SetLongField(c.row, k::ABFPosManuell, c.manual);
        }
        // Updated only after the comparison above, which needs the previous basis.
        c.basis = basis;
        ShowTierItems(c, basis);
        ComputeCalcPage(c);
        return;
    }
    if (event == DLGEVENT_CLICK && p.nItemID == t::itArtKalkZeitbasis) {
        ComputeCalcPage(c);
        return;
    }
    if (event != DLGEVENT_EXIT || p.nItemID != t::takNeu) return;
    const Currency typed = rowValue(c, p.nRow);
    if (p.nRow == kRowPurchase) {
        // The typed value must go into the row before the computation, because calcInput takes the
        // purchase price from there and not from the table.
        qvx::SetMoneyField(c.row, k::ABFPosEkPreis, typed);
        ComputeCalcPage(c);
    } else if (p.nRow == kRowTime) {
        LONG timeBasis = longItem(c, t::itArtKalkZeitbasis, 0);
        if (timeBasis == 0) timeBasis = qvx::LongField(c.doc(), k::ABFDocZeit);
        // Leaving the cell unchanged must not overwrite the other times. With times 10, 15, 20 and
        // time basis 2, leaving it at 15 changes nothing, while typing 18 sets all three to 18.
        if (timeBasis >= 1 && timeBasis <= 3 && typed == vectorMoney(c.row, k::ABFPosZeit, int(timeBasis - 1))) return;
        const tagCY minutes = typed.Cy();
        for (int i = 0; i < 3; ++i) SetVectorFieldValue(c.row, k::ABFPosZeit, i, &minutes);
        DlgItemShow(page(c), t::itArtKalkZeitbasis, FALSE);
        ComputeCalcPage(c);
    }
}

void writeBack(DetailCtx& c)
{
    LONG basis = longItem(c, t::itArtKalkPreisbasis, c.basis);
    // The list uses 100 for a price by hand but the row stores -1; calcInput accepts either form.
    if (basis == kBasisByHand) basis = -1;
    qvx::SetLongField(c.row, k::ABFPosPreisBasis, basis);
    qvx::SetLongField(c.row, k::ABFPosZeitBasis, longItem(c, t::itArtKalkZeitbasis, 0));
    // Comes last, since it receives the row and both bases have to be in it by then.
    ABFPosCalcEPreis(c.mainWindow, c.doc(), c.row);
}
}  // namespace artcalc

// Has to run before the first ComputeCalcPage: setRow only updates existing table rows, yet
// compute would still count that run as the first and leave the comparison column empty.
void SetUpCalcPage(DetailCtx& c) { artcalc::setUp(c); }

void ShowCalcBasis(DetailCtx& c, LONG basis) { artcalc::showBasis(c, basis); }

void ComputeCalcPage(DetailCtx& c) { artcalc::compute(c); }

void CalcPageEvent(DetailCtx& c, int event, const tagDLGEVENTPARAMS& p) { artcalc::event(c, event, p); }

void CalcPageWriteBack(DetailCtx& c) { artcalc::writeBack(c); }

}  // namespace auftragdlg
