// The pre-calculation page "Vorkalkulation" and the revenue page
// "Erlösübersicht" of the header dialog (users with the calculation right).
// Both read the positions of the window, not the database. The
// pre-calculation is computed on the first entry of its page and then
// only changed by its own items and by a changed end discount; what the
// surcharge table changed goes back into the document's surcharge rows on
// OK.
#include <iterator>

#include "AuftragDialog/header_pages_p.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/metal_rates.h"
#include "KtAbf/surcharges.h"
#include "KtAbf2/document_kinds.h"
#include "KtMain1/order_combos.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/currencies.h"
#include "controls/grid_api.h"
#include "dlg/dlg.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace h = ids::AuftragDialog;

namespace auftragdlg {
namespace {

// Both are passed to CreateRecord as the record layout of a table line: the first for the figures
// table, the second for the surcharge table.
constexpr int kFigureRecord = 5007, kSurchargeRecord = 5010;
constexpr BYTE kCellShown = 4, kCellOpen = 5, kCellChoice = 21, kCellHidden = 2, kCellUnused = 10;
// Only the first field of each rate block is named; the other metals are reached as first + m. The
// four ids of a block must therefore be consecutive, and rateChanged tells the blocks apart by the
// same arithmetic.
constexpr WORD kOfferRate = k::ABFDocNEAngKurs, kInvoiceRate = k::ABFDocNEKurs;
const WORD kOfferItems[] = {k::ABFDocNEAngDatum, hitem::kKalkAngebotTitel};
const WORD kInvoiceItems[] = {k::ABFDocNEDatum, hitem::kKalkRechnungTitel};
// The values are sums of SurchargeFlag: 6 = material 2 + time 4, 3 = hidden 1 + material 2, 5 =
// hidden 1 + time 4, 7 = all three. They are paired by index with kOptionTexts, so both arrays
// must change together.
constexpr LONG kOptions[] = {6, 3, 5, 7};
constexpr UINT kOptionTexts[] = {h::sKopfOptNormal, h::sKopfOptMaterial, h::sKopfOptZeit, h::sKopfOptBeide};

// The buffer starts empty, so an index for which no code is written gives an empty string rather
// than stray memory.
std::string currencyCode(LONG index)
{
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(int(index), code, sizeof code);
    return code;
}

// A negative index reads a plain field, any other index one element of a vector field. Without
// constants the result is 0, which the callers treat as "not set".
LONG constantLong(const HeaderEditCtx& c, WORD field, int index = -1)
{
    if (!c.constants) return 0;
    LONG value = 0;
    if (index < 0) return qvx::LongField(c.constants, field);
    GetVectorFieldValue(c.constants, field, index, &value);
    return value;
}

bool metalsKept(const HeaderEditCtx& c) { return c.constants && constantLong(c, k::FKAbfMitNeMetall) != 0; }

// The rate items are found by counting up from `first`; titles, dates and options that belong to
// the block have no fixed place beside it and are named one by one.
void setRatesShown(HWND page, WORD first, std::initializer_list<WORD> others, bool shown)
{
    for (int m = 0; m < kMetals; ++m) DlgItemShow(page, WORD(first + m), shown);
    for (WORD item : others) DlgItemShow(page, item, shown);
}

void enableOfferRates(HWND page, bool enable)
{
    for (int m = 0; m < kMetals; ++m) DlgItemEnable(page, WORD(kOfferRate + m), enable);
    DlgItemEnable(page, k::ABFDocNEAngDatum, enable);
}

// The metal items by the constants and the document's kind: an offer or an
// order not yet invoiced works with offer rates; a later document keeps
// them and shows the invoice rates.
void setUpMetals(HeaderEditCtx& c)
{
    HWND page = c.page(kCalcPage);
    const LONG flags = c.flags();
    namespace f = ktabf2::doc_flag;
    if (!metalsKept(c)) {
        setRatesShown(page, kOfferRate, {kOfferItems[0], kOfferItems[1]}, false);
        setRatesShown(page, kInvoiceRate, {kInvoiceItems[0], kInvoiceItems[1], k::ABFDocOptNEDifferenz}, false);
        for (WORD item : hitem::kKalkNETitel) DlgItemShow(page, item, false);
        DlgItemShow(page, hitem::kKalkNEGruppe, false);
        // While this flag is false, rateChanged copies an edited offer rate into the invoice rate
        // as well, because the user has no item in which to enter the latter.
        c.invoiceRatesShown = false;
        return;
    }
    const WORD names[kMetals] = {k::FKAbfNEMaterial1, k::FKAbfNEMaterial2, k::FKAbfNEMaterial3, k::FKAbfNEMaterial4};
    for (int m = 0; m < kMetals; ++m) {
        // An empty rate basis is shown as 100, the same default that the calculation rows use, so
        // the title names the divisor that is really applied.
        LONG basis = constantLong(c, k::FKAbfNEKursBasis, m);
        const std::string title =
            qvx::TextField(c.constants, names[m]) + " [" + std::to_string(basis ? basis : 100) + "]";
        DlgSetItemValue(page, hitem::kKalkNETitel[m], QVT_TEXT, title.c_str());
    }
    const bool offer = (flags & f::kAngebot) != 0;
    const bool order = (flags & f::kAuftrag) != 0, invoice = (flags & f::kRechnung) != 0;
    if (offer || (order && !invoice)) {
        setRatesShown(page, kInvoiceRate, {kInvoiceItems[0], kInvoiceItems[1], k::ABFDocOptNEDifferenz}, false);
        c.invoiceRatesShown = false;
        return;
    }
    // Only documents that are neither an offer nor an order without invoice get this far. Their
    // offer rates stay visible but locked.
    enableOfferRates(page, false);
    // A document that is order and invoice at once has no choice about the difference: the option
    // is hidden and set in both the work record and the context. With c.difference true,
    // rateChanged ignores offer rate edits and instead carries invoice rates over to the offer
    // side. An invoice without the order flag passes both branches and keeps the option and both
    // blocks visible.
    if (invoice && order) {
        DlgItemShow(page, k::ABFDocOptNEDifferenz, false);
        qvx::SetLongField(c.work.get(), k::ABFDocOptNEDifferenz, 1);
        c.difference = true;
    } else if (!invoice) {
        setRatesShown(page, kInvoiceRate, {kInvoiceItems[0], kInvoiceItems[1], k::ABFDocOptNEDifferenz}, false);
        c.invoiceRatesShown = false;
    }
}

// The currency code is appended to the titles the tables hold at that moment. A second call on the
// same dialog would append it again, as in "[EUR] [EUR]", so this belongs to the one-time set-up.
void setUpTables(HeaderEditCtx& c)
{
    HWND page = c.page(kCalcPage);
    const std::string code = " [" + currencyCode(c.currency) + "]";
    for (WORD field : {h::DKFEK, h::DKFVK, h::DKFRoherloes}) {
        char title[80] = "";
        DlgTableItemGetTitle(page, hitem::kFigures, field, 1, title, sizeof title);
        DlgTableItemSetTitle(page, hitem::kFigures, field, 1, (std::string(title) + code).c_str());
    }
    char amount[80] = "";
    DlgTableItemGetTitle(page, hitem::kSurcharges, h::DKZBetrag, 1, amount, sizeof amount);
    DlgTableItemSetTitle(page, hitem::kSurcharges, h::DKZBetrag, 1, (std::string(amount) + code).c_str());
    DlgSetItemValue(page, hitem::kKalkVorgabeTitel, QVT_TEXT,
                    (Text(h::sKopfVorgabeNetto) + code + ":").c_str());
    KtSetDlgWaehrung(page, int(c.currency));

    qvx::RecordPtr row(CreateRecord(c.mainWindow, Instance(), kFigureRecord));
    const UINT names[kFigureRows] = {h::sKopfZeileMaterial, h::sKopfZeileArbeitszeit, h::sKopfZeileFest,
                                     h::sKopfZeileSumme};
    // The lines are added in the order of FigureRow and get only their names here. computeFigures
    // later addresses them by the same index, so order and number must match the enum. If the
    // record cannot be created, the loop does not run.
    for (int r = 0; row && r < kFigureRows; ++r) {
        ClearRecord(row.get());
        SetFieldValue(row.get(), h::DKFZeile, Text(names[r]).c_str());
        DlgTableAddRecord(page, hitem::kFigures, row.get(), -1);
        for (WORD field : {h::DKFZeile, h::DKFEK, h::DKFVK, h::DKFRoherloes})
            DlgTableItemSetState(page, hitem::kFigures, WORD(r), field, kCellShown);
    }
    DlgTableComboClear(page, hitem::kSurcharges, h::DKZOpt);
    for (size_t i = 0; i < std::size(kOptions); ++i)
        DlgTableComboAdd(page, hitem::kSurcharges, h::DKZOpt, Text(kOptionTexts[i]).c_str(), WORD(kOptions[i]));
    // Tax, end amount and target are for display only on this page; the first two are written by
    // computeFigures, the target once by SetUpCalcPages.
    for (WORD item : {hitem::kKalkSteuer, hitem::kKalkEnd, hitem::kKalkVorgabe}) DlgItemEnable(page, item, FALSE);
}

// The cells opened for input are the ones whose events CalcPageEvent passes to surchargeChanged.
// The hidden DKZIndex cell links the line to its entry in c.defs.
void setSurchargeCellStates(HWND page, int row)
{
    const WORD r = WORD(row);
    DlgTableItemSetState(page, hitem::kSurcharges, r, h::DKZPosNr, kCellShown);
    for (WORD field : {h::DKZTyp, h::DKZVon, h::DKZBis, h::DKZOpt})
        DlgTableItemSetState(page, hitem::kSurcharges, r, field, kCellOpen);
    DlgTableItemSetState(page, hitem::kSurcharges, r, h::DKZSatz, kCellChoice);
    DlgTableItemSetState(page, hitem::kSurcharges, r, h::DKZBetrag, kCellShown);
    DlgTableItemSetState(page, hitem::kSurcharges, r, h::DKZPosID, kCellUnused);
    DlgTableItemSetState(page, hitem::kSurcharges, r, h::DKZIndex, kCellHidden);
}

// Without a rows callback the list is empty. That leads to no calculation rows, and computeFigures
// then leaves the page as it is.
std::vector<qvx::RecordPtr> positionRows(HeaderEditCtx& c)
{
    return c.positions.rows ? c.positions.rows() : std::vector<qvx::RecordPtr>();
}

void buildCalcRows(HeaderEditCtx& c, const std::vector<qvx::RecordPtr>& rows)
{
    HWND terms = c.page(kTermsPage);
    CalcRowBasis basis;
    // Discount and target are read from the items of the terms page, not from the work record, so
    // values just typed there already count.
    basis.endDiscount = itemMoney(terms, k::ABFDocRabattSatz);
    basis.targetTotal = itemMoney(terms, k::ABFDocSummeVorgabe) != Currency();
    HWND mainWindow = c.mainWindow;
    basis.priceUnit = [mainWindow](LONG index) { return ktabf::PriceUnitFactor(mainWindow, index); };
    for (int m = 0; m < kMetals; ++m) basis.rateBasis[m] = constantLong(c, k::FKAbfNEKursBasis, m);
    // These pointers only borrow the records, so `rows` must live until BuildCalcRows returns. The
    // finished CalcRows hold values of their own.
    std::vector<tagWUXRECORD*> records;
    for (const qvx::RecordPtr& r : rows) records.push_back(r.get());
    c.calcRows = BuildCalcRows(records, basis);
}

// The surcharge rows of the document into the table and, spread over the
// rows they cover, into the calculation.
void loadSurchargeTable(HeaderEditCtx& c, const std::vector<qvx::RecordPtr>& rows)
{
    HWND page = c.page(kCalcPage);
    // ApplySurcharge adds to these three fields. They must start at zero, or a surcharge of 5 %
    // that was already spread would count as 10 %.
    for (CalcRow& row : c.calcRows) row.hiddenMaterial = row.hiddenTime = row.visible = Currency();
    c.defs.clear();
    DlgTableClear(page, hitem::kSurcharges);
    qvx::RecordPtr line(CreateRecord(c.mainWindow, Instance(), kSurchargeRecord));
    if (!line) return;
    for (size_t i = 0; i < rows.size(); ++i) {
        tagWUXRECORD* pos = rows[i].get();
        if (qvx::LongField(pos, k::ABFPosType) != ktabf2::pos_type::kZuschlag) continue;
        // The definition remembers the index among all positions, not among the surcharges.
        // WriteBackSurcharges uses it to find the row again.
        const SurchargeDef def = SurchargeOf(pos, int(i));
        ClearRecord(line.get());
        qvx::SetLongField(line.get(), h::DKZTyp, def.kind);
        SetFieldValue(line.get(), h::DKZPosNr, qvx::TextField(pos, k::ABFPosNr).c_str());
        SetFieldValue(line.get(), h::DKZVon, def.from.c_str());
        SetFieldValue(line.get(), h::DKZBis, def.to.c_str());
        qvx::SetMoneyField(line.get(), h::DKZSatz, def.rate);
        qvx::SetLongField(line.get(), h::DKZOpt, def.flags);
        qvx::SetMoneyField(line.get(), h::DKZBetrag, qvx::MoneyField(pos, k::ABFPosGPreis));
        // Taken before the push_back, the size is the index the new definition will get. With
        // surcharges at positions 3 and 7, the table lines carry 0 and 1 here, while the
        // definitions keep 3 and 7 as their rows.
        qvx::SetLongField(line.get(), h::DKZIndex, LONG(c.defs.size()));
        const int at = DlgTableAddRecord(page, hitem::kSurcharges, line.get(), -1);
        if (at >= 0) setSurchargeCellStates(page, at);
        c.defs.push_back(def);
        // With no old definition nothing is taken out; the rates are only added to the rows
        // covered.
        ApplySurcharge(&c.calcRows, nullptr, &c.defs.back());
    }
}

// Needed once, on the first entry of the page. After that, rateChanged and ShowMetalRates keep the
// two arrays in step with the items, so RebuildCalcRows does not read them again.
void takeRates(HeaderEditCtx& c)
{
    HWND page = c.page(kCalcPage);
    for (int m = 0; m < kMetals; ++m) {
        c.offerRates[m] = itemMoney(page, WORD(kOfferRate + m));
        c.invoiceRates[m] = itemMoney(page, WORD(kInvoiceRate + m));
    }
}

PreCalcBasis preCalcBasis(HeaderEditCtx& c)
{
    PreCalcBasis b;
    b.priceBasis = c.priceBasis;
    b.timeBasis = c.timeBasis;
    b.metals = metalsKept(c);
    DWORD checked = 0;
    DlgGetItemValue(c.page(kCalcPage), k::ABFDocOptNEDifferenz, QVT_BOOL, &checked);
    b.showDifference = checked != 0;
    b.offerRates = c.offerRates;
    b.invoiceRates = c.invoiceRates;
    b.documentCurrency = int(c.currency);
    b.statisticsCurrency = int(constantLong(c, k::FKAbfStatistikIdx));
    if (c.constants) {
        b.labourRate = qvx::MoneyField(c.constants, k::FKAbfLohnErlFaktor);
        // The labour factor of the constants is in the statistics currency, while all figures are
        // computed in the document's. It is converted only when the two differ.
        if (b.statisticsCurrency != b.documentCurrency) b.labourRate.DoConvert(b.statisticsCurrency, b.documentCurrency);
    }
    for (int g = 0; g < kPriceGroups; ++g) {
        b.flatCurrency[g] = int(constantLong(c, k::FKAbfCurrencyIdx, g));
        b.flatWithTax[g] = constantLong(c, k::FKAbfUSTPauschal, g) > 0;
    }
    // The handle is copied into the lambda, so the returned basis does not depend on the lifetime
    // of the context.
    HWND mainWindow = c.mainWindow;
    b.groupFactors = [mainWindow](LONG group, Currency* price, Currency* time) {
        return GetSchlBezFaktor(mainWindow, ktmain2::kPreisGruppen, group, price, time) != 0;
    };
    return b;
}

void showMoney(HWND page, WORD item, const Currency& value)
{
    DlgSetItemValue(page, item, QVT_TEXT, value.ToStr(2, 1).c_str());
}

void computeFigures(HeaderEditCtx& c)
{
    // Without article or manual rows nothing is written, and the items keep what they show.
    if (c.calcRows.empty()) return;
    HWND page = c.page(kCalcPage);
    const PreCalcFigures f = ComputePreCalcFigures(c.calcRows, preCalcBasis(c));
    qvx::RecordPtr row(CreateRecord(c.mainWindow, Instance(), kFigureRecord));
    for (int r = 0; row && r < kFigureRows; ++r) {
        // The line is read before it is changed, so its name survives when the record is put back
        // with the three new amounts. A line that cannot be read is passed over.
        if (DlgTableGetRecord(page, hitem::kFigures, row.get(), r) < 0) continue;
        qvx::SetMoneyField(row.get(), h::DKFEK, f.purchase[r]);
        qvx::SetMoneyField(row.get(), h::DKFVK, f.sales[r]);
        qvx::SetMoneyField(row.get(), h::DKFRoherloes, f.profit[r]);
        DlgTableSetRecord(page, hitem::kFigures, row.get(), r);
    }
    showMoney(page, hitem::kKalkSteuer, f.tax);
    showMoney(page, hitem::kKalkEnd, f.endAmount);
}

void fillRevenueOverview(HeaderEditCtx& c)
{
    HWND page = c.page(kInfoPage);
    // The refresh has to come before positionRows, so that the overview is built from the rows as
    // they stand after it.
    if (c.positions.refresh) c.positions.refresh();
    DlgSetItemValue(page, hitem::kInfoWaehrung, QVT_TEXT, currencyCode(c.currency).c_str());
    DlgItemEnable(page, hitem::kInfoWaehrung, FALSE);
    std::vector<RevenueLine> lines;
    for (const qvx::RecordPtr& r : positionRows(c)) {
        const LONG kind = qvx::LongField(r.get(), k::ABFPosType);
        // Only article and manual positions bring revenue of their own; surcharge rows and other
        // kinds would put extra lines into the list and its sum.
        if (kind != ktabf2::pos_type::kNormal && kind != ktabf2::pos_type::kManuell) continue;
        lines.push_back(RevenueOf(r.get(), ktabf::PriceUnitFactor(c.mainWindow, qvx::LongField(r.get(), k::ABFPosPreisEinheit))));
    }
    DlgListClear(page, hitem::kInfoListe);
    for (const std::string& line : RevenueListLines(lines, Text(h::sStatusSumme)))
        DlgListAddString(page, hitem::kInfoListe, line.c_str(), 0);
}

// ------------------------------------------------------------ events

void rateChanged(HeaderEditCtx& c, WORD item)
{
    HWND page = c.page(kCalcPage);
    const Currency value = itemMoney(page, item);
    const bool offer = item >= kOfferRate && item < kOfferRate + kMetals;
    const int m = offer ? item - kOfferRate : item - kInvoiceRate;
    if (offer) {
        // An unchanged value ends here without a new calculation, as does any offer rate while the
        // difference option is on.
        if (c.difference || value == c.offerRates[m]) return;
        c.offerRates[m] = value;
        if (!c.invoiceRatesShown) c.invoiceRates[m] = value;
    } else {
        if (value == c.invoiceRates[m]) return;
        c.invoiceRates[m] = value;
        namespace f = ktabf2::doc_flag;
        // Comparing against the full mask demands both bits; a plain test for non-zero would also
        // accept a mere order or a mere invoice. For such a document the offer items are locked,
        // so an invoice rate of 250 typed here is stored and shown as the offer rate too.
        if ((c.flags() & (f::kAuftrag | f::kRechnung)) == (f::kAuftrag | f::kRechnung)) {
            c.offerRates[m] = value;
            DlgSetItemValue(page, WORD(kOfferRate + m), QVT_CURRENCY, &value.Cy());
        }
    }
    computeFigures(c);
}

void basisChosen(HeaderEditCtx& c, bool price)
{
    LONG value = 0;
    DlgGetItemValue(c.page(kCalcPage), price ? hitem::kKalkPreis : hitem::kKalkZeit, QVT_LONG, &value);
    // The reference lets one body serve both bases: what is assigned to `kept` lands in the
    // context, where preCalcBasis picks it up. The same value goes to the terms page so that both
    // pages agree; BasesChanged covers the opposite direction.
    LONG& kept = price ? c.priceBasis : c.timeBasis;
    if (value == kept) return;
    kept = value;
    DlgSetItemValue(c.page(kTermsPage), price ? k::ABFDocPreis : k::ABFDocZeit, QVT_LONG, &value);
    computeFigures(c);
}

void surchargeChanged(HeaderEditCtx& c, int row, WORD field)
{
    HWND page = c.page(kCalcPage);
    qvx::RecordPtr line(CreateRecord(c.mainWindow, Instance(), kSurchargeRecord));
    if (!line || DlgTableGetRecord(page, hitem::kSurcharges, line.get(), row) < 0) return;
    SurchargeDef now;
    const LONG kind = qvx::LongField(line.get(), h::DKZTyp);
    // Any kind other than group or article counts as a position number range.
    now.kind = kind == ktabf::kZuschlGruppe || kind == ktabf::kZuschlArtikel ? kind : ktabf::kZuschlPosition;
    now.from = qvx::TextField(line.get(), h::DKZVon);
    now.to = qvx::TextField(line.get(), h::DKZBis);
    // Only an edited bound can turn the range round, and an empty bound is open, so there is
    // nothing to compare. A range from 5 to 3 becomes 5 to 5, whichever bound was typed, and the
    // line is written back so that the table shows what is calculated.
    if ((field == h::DKZVon || field == h::DKZBis) && !now.from.empty() && !now.to.empty() &&
        ktabf::CompareRange(now.from, now.to, now.kind) > 0) {
        now.to = now.from;
        SetFieldValue(line.get(), h::DKZBis, now.to.c_str());
        DlgTableSetRecord(page, hitem::kSurcharges, line.get(), row);
    }
    now.flags = qvx::LongField(line.get(), h::DKZOpt);
    now.rate = qvx::MoneyField(line.get(), h::DKZSatz);
    const LONG index = qvx::LongField(line.get(), h::DKZIndex);
    // The index comes out of the table line, so it is checked before it is used on c.defs.
    if (index < 0 || size_t(index) >= c.defs.size()) return;
    SurchargeDef& old = c.defs[size_t(index)];
    // Ranges are compared without regard to case, so retyping "abc" as "ABC" is no change and
    // costs no calculation.
    if (qvx::compareNoCase(old.from, now.from) == 0 && qvx::compareNoCase(old.to, now.to) == 0 &&
        old.flags == now.flags && old.kind == now.kind && old.rate == now.rate)
        return;
    // Row and tax rate are not in the table line and must be carried over. Without the row, `now`
    // would keep -1 and WriteBackSurcharges would skip the surcharge.
    now.row = old.row;
    now.taxRate = old.taxRate;
    // This has to run before `old` is overwritten, since the old range and rate tell what to take
    // out. Going from 5 % to 8 %, the rows of the old range lose 5 and those of the new one gain
    // 8.
    ApplySurcharge(&c.calcRows, &old, &now);
    old = now;
    computeFigures(c);
}

}  // namespace

void SetUpCalcPages(HeaderEditCtx& c)
{
    // Users without the calculation right have fewer pages; there is then no page whose items
    // could be set.
    if (c.pages <= kCalcPage) return;
    HWND page = c.page(kCalcPage);
    setUpMetals(c);
    // The combos are filled before the bases are set, so that the value has an entry to select.
    FillComboPreisArt(c.mainWindow, page, hitem::kKalkPreis, 0, FALSE);
    FillComboZeitArt(c.mainWindow, page, hitem::kKalkZeit, 0, FALSE);
    DlgSetItemValue(page, hitem::kKalkPreis, QVT_LONG, &c.priceBasis);
    DlgSetItemValue(page, hitem::kKalkZeit, QVT_LONG, &c.timeBasis);
    setUpTables(c);
    showMoney(page, hitem::kKalkVorgabe, qvx::MoneyField(c.work.get(), k::ABFDocSummeVorgabe));
}

void CalcPageEntered(HeaderEditCtx& c, int page)
{
    // The order matters: loadSurchargeTable spreads its rates over the rows that buildCalcRows has
    // made, and the figures need both as well as the metal rates. `computed` is set last and also
    // lets RebuildCalcRows, BasesChanged and WriteBackSurcharges act.
    if (page == kCalcPage && !c.computed && c.pages > kCalcPage) {
        const std::vector<qvx::RecordPtr> rows = positionRows(c);
        buildCalcRows(c, rows);
        loadSurchargeTable(c, rows);
        takeRates(c);
        computeFigures(c);
        c.computed = true;
    } else if (page == kInfoPage && !c.filled && c.pages > kInfoPage) {
        fillRevenueOverview(c);
        c.filled = true;
    }
}

void RebuildCalcRows(HeaderEditCtx& c)
{
    // Before the first entry there is nothing to renew; CalcPageEntered will read the current
    // values then.
    if (!c.computed) return;
    const std::vector<qvx::RecordPtr> rows = positionRows(c);
    buildCalcRows(c, rows);
    loadSurchargeTable(c, rows);
    computeFigures(c);
}

void BasesChanged(HeaderEditCtx& c)
{
    if (c.pages <= kCalcPage) return;
    DlgSetItemValue(c.page(kCalcPage), hitem::kKalkPreis, QVT_LONG, &c.priceBasis);
    DlgSetItemValue(c.page(kCalcPage), hitem::kKalkZeit, QVT_LONG, &c.timeBasis);
    // If the page has not been entered yet, setting the items is enough, because the first
    // calculation takes the bases from the context.
    if (c.computed) computeFigures(c);
}

void CalcPageEvent(HeaderEditCtx& c, int event, const tagDLGEVENTPARAMS& p)
{
    const WORD item = p.nItemID;
    if (event == DLGEVENT_LOOKUP) {
        if (item != k::ABFDocNEAngDatum && item != k::ABFDocNEDatum) return;
        tagKDATE date{};
        DlgGetItemValue(c.page(kCalcPage), item, QVT_DATE, &date);
        // The browser returns the chosen quotation through `date`; when it is left without a
        // choice, rates and date stay as they are.
        if (BrowseNEKurs(c.mainWindow, &date, nullptr)) ShowMetalRates(c, item == k::ABFDocNEAngDatum, date);
        return;
    }
    if (item >= kOfferRate && item < kInvoiceRate + kMetals) return rateChanged(c, item);
    switch (item) {
    case k::ABFDocOptNEDifferenz: {
        DWORD checked = 0;
        DlgGetItemValue(c.page(kCalcPage), item, QVT_BOOL, &checked);
        if ((checked != 0) == c.difference) return;
        c.difference = checked != 0;
        return computeFigures(c);
    }
    case hitem::kKalkPreis: return basisChosen(c, true);
    case hitem::kKalkZeit: return basisChosen(c, false);
    case k::ABFDocNEAngDatum:
    case k::ABFDocNEDatum: {
        // The date is looked up only when the item is left, so a half-typed date does not bring up
        // the message about a missing quotation.
        if (event != DLGEVENT_EXIT) return;
        tagKDATE date{};
        DlgGetItemValue(c.page(kCalcPage), item, QVT_DATE, &date);
        return ShowMetalRates(c, item == k::ABFDocNEAngDatum, date);
    }
    case h::DKZTyp:
    case h::DKZVon:
    case h::DKZBis:
    case h::DKZSatz:
    case h::DKZOpt:
        // A negative row means that the event belongs to no line of the table.
        if (p.nRow >= 0) surchargeChanged(c, p.nRow, item);
        return;
    default: return;
    }
}

// The rates of the newest quotation on or before the date, in the
// document's currency; a date without one goes back to the last taken.
void ShowMetalRates(HeaderEditCtx& c, bool offer, const tagKDATE& typed)
{
    HWND page = c.page(kCalcPage);
    const WORD dateItem = offer ? k::ABFDocNEAngDatum : k::ABFDocNEDatum;
    tagKDATE& kept = offer ? c.offerDate : c.invoiceDate;
    tagKDATE date = typed;
    // An empty date leaves the rates and the last accepted date untouched.
    if (date.year == 0) return;
    // The call moves `date` to the day of the quotation found. With quotations of the 1st and the
    // 15th, a typed 20th becomes the 15th, which is then kept and shown. The message below uses
    // `typed`, the date the user entered.
    if (!NEKursGetDate(c.mainWindow, &date)) {
        char text[DATE_TEXT_SIZE] = "";
        DateToStr(&typed, text, sizeof text);
        DLLMsgBox(Instance(), 320, c.frame, h::sKopfKeinKurs, text);
        DlgSetItemValue(page, dateItem, QVT_DATE, &kept);
        return;
    }
    tagCY rates[kMetals] = {};
    LONG currency = 0;
    NEKursGetKurs(c.mainWindow, rates, &date, &currency);
    // The conversion comes before both showing and storing, so the items and the context hold the
    // same amounts in the document's currency.
    ConvertNEKurs(rates, currency, c.currency);
    kept = date;
    DlgSetItemValue(page, dateItem, QVT_DATE, &date);
    const WORD first = offer ? kOfferRate : kInvoiceRate;
    for (int m = 0; m < kMetals; ++m) {
        DlgSetItemValue(page, WORD(first + m), QVT_CURRENCY, &rates[m]);
        (offer ? c.offerRates : c.invoiceRates)[m] = Currency(rates[m]);
    }
    computeFigures(c);
}

// The surcharge table's ranges, options and rates back into the surcharge
// rows of the document.
void WriteBackSurcharges(HeaderEditCtx& c)
{
    // If the page was never entered, no definitions were loaded and the surcharge rows stay
    // untouched.
    if (!c.computed || c.defs.empty() || !c.positions.rows || !c.positions.write) return;
    std::vector<qvx::RecordPtr> rows = positionRows(c);
    for (auto def = c.defs.rbegin(); def != c.defs.rend(); ++def) {
        // The rows are fetched anew, so an index from the time of loading is checked against their
        // present number.
        if (def->row < 0 || size_t(def->row) >= rows.size()) continue;
        tagWUXRECORD* pos = rows[size_t(def->row)].get();
        qvx::SetLongField(pos, k::ABFPosFlag, def->flags);
        // Both bounds share one text field of the position, packed by EncodeRange.
        SetFieldValue(pos, k::ABFPosName2, ktabf::EncodeRange(def->from, def->to).c_str());
        // A surcharge row keeps its per cent in the quantity fields, once as a number and once as
        // text with two decimals; both are written so that they agree.
        qvx::SetMoneyField(pos, k::ABFPosMenge, def->rate);
        SetFieldValue(pos, k::ABFPosMengeStr, def->rate.ToStr(2, 0).c_str());
        c.positions.write(def->row, pos);
    }
}

}  // namespace auftragdlg
