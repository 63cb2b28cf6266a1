// What the window computes from its rows and how it shows text and
// page-break rows: the recalculation of a document (unit prices in the
// document currency, tax buckets, end discount, totals), the text-block
// look-ups of a text row, the status line.
#include <map>
#include <string>

#include "BestellDialog/doc_window.h"
#include "BestellDialog/totals.h"
#include "BestellLib/purchase_print.h"
#include "BestellLib/purchase_records.h"
#include "KtAbf/rounding.h"
#include "KtAbf/tax_buckets.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain1/text_blocks.h"
#include "controls/grid_api.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/BestellDialog.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace k = ids::KtrWin;
namespace l = ids::BestellLib;
namespace s = ids::BestellDialog;
namespace kind = bestelllib::doc_kind;
namespace ptype = bestelllib::pos_type;
using qvx::LongField;
using qvx::MoneyField;
using qvx::SetLongField;
using qvx::SetMoneyField;
using qvx::TextField;

namespace {

// The rounding call changes the value behind its pointer, so it works on a copy and the caller's
// amount keeps its unrounded digits.
Currency rounded(HWND mainWindow, const Currency& amount)
{
    tagCY value = amount.Cy();
    ABFRoundSumme(mainWindow, &value, FALSE);
    return Currency(value);
}

void states(HWND dialog, int row, std::initializer_list<WORD> fields, BYTE state)
{
    for (WORD field : fields) DlgTableItemSetState(dialog, kItemPositions, static_cast<WORD>(row), field, state);
}

// Both row layouts below hide this same set, so a column added here disappears from text rows and
// page-break rows alike. The order number is left out because a text row keeps the name of its
// text block there.
constexpr std::initializer_list<WORD> kValueColumns = {k::BestPosMengeStr, k::BestPosMenge,    k::BestPosEinheit,
                                                       k::BestPosEPreis,   k::BestPosGPreis,   k::BestPosUStIdx,
                                                       k::BestPosNKS,      k::BestPosName1,    l::BestPosAusstandStr,
                                                       l::BestPosEinheit2, l::BestPosTmpRabatt};

}  // namespace

// ------------------------------------------------------------- totals

DocTotals ComputeTotals(HWND mainWindow, const std::vector<TaxLine>& lines, const Currency& discountRate,
                        bool inclusive)
{
    DocTotals t;
    // A key of -1 marks a free bucket. Both loops below stop at the first -1, so they rely on the
    // buckets being filled from the front without gaps; without this fill they could not tell used
    // buckets from unused ones.
    t.keys.fill(-1);
    Currency sums[ktabf::kTaxBuckets];
    for (const TaxLine& line : lines)
        AddSteuerTopf(sums, nullptr, t.rates.data(), t.keys.data(), line.key, line.rate, line.amount);
    for (int i = 0; i < ktabf::kTaxBuckets && t.keys[i] != -1; ++i) t.before = t.before + sums[i];
    // The discount is taken from the sum of the lines and rounded once. Example with prices before
    // tax: lines of 200 at 19 % and a discount of 10 % give before 200, discount 20, net 180, tax
    // 34.20 and gross 214.20.
    t.discount = rounded(mainWindow, t.before.GetPercent(discountRate, 1));
    // The discounted sum goes straight into the total of the same kind as the prices, gross or
    // net. The loop below builds the other one from the buckets; adding to this one there as well
    // would count it twice.
    const Currency discounted = t.before - t.discount;
    (inclusive ? t.gross : t.net) = discounted;
    // The discount has to leave the buckets before the loop computes the taxes, or the tax would
    // be that of the undiscounted amounts.
    if (t.discount != Currency()) AdjustSteuerTopf(mainWindow, sums, nullptr, t.discount, TRUE);
    for (int i = 0; i < ktabf::kTaxBuckets && t.keys[i] != -1; ++i) {
        if (inclusive) {
            t.grosses[i] = sums[i];
            // Mode 0 takes the tax contained in a gross sum, mode 1 in the other branch the tax on
            // top of a net sum. The third figure is derived from the rounded tax, so net plus tax
            // equals gross in every bucket.
            t.taxes[i] = rounded(mainWindow, sums[i].GetPercent(t.rates[i], 0));
            t.nets[i] = sums[i] - t.taxes[i];
            t.net = t.net + t.nets[i];
        } else {
            t.nets[i] = sums[i];
            t.taxes[i] = rounded(mainWindow, sums[i].GetPercent(t.rates[i], 1));
            t.grosses[i] = sums[i] + t.taxes[i];
            t.gross = t.gross + t.grosses[i];
        }
        t.tax = t.tax + t.taxes[i];
    }
    return t;
}

void ApplyTotals(tagWUXRECORD* d, const DocTotals& t)
{
    SetMoneyField(d, k::BestDocRSumme, t.before);
    SetMoneyField(d, k::BestDocRabatt, t.discount);
    SetMoneyField(d, k::BestDocNetto, t.net);
    SetMoneyField(d, k::BestDocSteuer, t.tax);
    SetMoneyField(d, k::BestDocSumme, t.gross);
    // The five arrays share the bucket order: one index belongs to the same tax key in each of
    // them, and a key of -1 marks an unused entry.
    SetFieldValue(d, k::BestDocUStIdxArray, t.keys.data());
    SetFieldValue(d, k::BestDocUStArray, t.rates.data());
    SetFieldValue(d, k::BestDocNettoArray, t.nets.data());
    SetFieldValue(d, k::BestDocSteuerArray, t.taxes.data());
    SetFieldValue(d, k::BestDocBruttoArray, t.grosses.data());
}

// Recalculates row by row, collects a tax line per position and hands the lines to ComputeTotals.
// A previousCurrency of 0 or more that differs from the document's currency has the unit prices
// converted first. The result is 1 on every path, also when there was nothing to compute, as for a
// price inquiry.
LONG RecalcDoc(HWND dialog, LONG, LONG previousCurrency)
{
    DocWindow& w = Win();
    tagWUXRECORD* d = w.docRec.get();
    if (!d || !dialog || LongField(d, k::BestDocType) == kind::kPreisanfrage) return 1;
    const int count = RowCount();
    if (count > 0) DlgTableItemSetFocus(dialog, kItemPositions, 0, k::BestPosNr);
    // Has to come before the date, the tax option, the currency and the discount are read from the
    // record; PushDocument is the counterpart after the totals are set.
    PullDocument();
    const tagKDATE date = qvx::FieldValue<tagKDATE>(d, k::BestDocDatum);
    const bool inclusive = LongField(d, k::BestDocOptInclusive) != 0;
    const int currency = static_cast<int>(LongField(d, k::BestDocWaehrungIdx));
    const Currency discountRate = MoneyField(d, k::BestDocRabattSatz);
    StatusSetText(w.mainWnd, 0, Text(s::sDurchrechnen).c_str());
    std::vector<TaxLine> lines;
    // The input-tax rate of each key at the document's date, read once.
    std::map<LONG, Currency> rates;
    const auto rateOf = [&](LONG key) {
        const auto known = rates.find(key);
        if (known != rates.end()) return known->second;
        Currency rate;
        // A key whose rate cannot be read counts as 0 %. That 0 is kept in the map too, so the key
        // is not looked up again for later rows.
        if (!GetVStSatz(w.mainWnd, key, &date, &rate)) rate = Currency();
        return rates[key] = rate;
    };
    qvx::RecordPtr r = NewPosRecord();
    for (int row = 0; row < count; ++row) {
        if (!ReadRow(row, r.get())) continue;
        const LONG type = LongField(r.get(), k::BestPosType);
        // Rows of other types, such as texts and page breaks, add nothing to the totals and are
        // left unchanged.
        if (type != ptype::kNormal && type != ptype::kManuell) continue;
        if (previousCurrency >= 0 && previousCurrency != currency) {
            Currency price = MoneyField(r.get(), k::BestPosEPreis);
            tagKDATE today{};
            GetCurDate(&today);
            // Converted at today's date, while the tax rates follow the document's date. The new
            // price must be in the table before RecalcRow, which is given the row number and not
            // the record.
            price.Convert(static_cast<int>(previousCurrency), currency, &today);
            SetMoneyField(r.get(), k::BestPosEPreis, price);
            WriteRow(row, r.get());
        }
        RecalcRow(dialog, row, 0, 0);
        // RecalcRow worked on the table's row, so the record is read again; otherwise the amount
        // used below would be the one from before the recalculation.
        ReadRow(row, r.get());
        SetMoneyField(r.get(), k::BestPosRabattSatz, MoneyField(r.get(), l::BestPosTmpRabatt));
        const LONG key = LongField(r.get(), k::BestPosUStIdx);
        const Currency rate = rateOf(key);
        SetMoneyField(r.get(), k::BestPosUStSatz, rate);
        const Currency amount = MoneyField(r.get(), k::BestPosGPreis);
        // The position's share of the discounted net amount and its tax: the
        // value a goods receipt's posting takes as the effective price.
        const Currency tax = amount.GetPercent(rate, inclusive ? 0 : 1);
        const Currency net = inclusive ? amount - tax : amount;
        // Example: an amount of 100 before tax at 19 % with a document discount of 10 % gives a
        // net share of 90 and a tax share of 17.10. An inclusive amount of 119 leads to the same
        // two values.
        SetMoneyField(r.get(), k::BestPosBuchNetto, rounded(w.mainWnd, net - net.GetPercent(discountRate, 1)));
        SetMoneyField(r.get(), k::BestPosBuchSteuer, rounded(w.mainWnd, tax - tax.GetPercent(discountRate, 1)));
        WriteRow(row, r.get());
        // The amount goes in without the document discount. ComputeTotals takes it off the sum, so
        // deducting it here as well would apply it twice.
        lines.push_back({key, rate, amount});
    }
    ApplyTotals(d, ComputeTotals(w.mainWnd, lines, discountRate, inclusive));
    PushDocument();
    StatusSetText(w.mainWnd, 0, "");
    for (WORD field : {k::BestDocRabatt, k::BestDocSteuer, k::BestDocSumme}) ClearTotalsMark(dialog, field);
    return 1;
}

// ---------------------------------------------------------- row layouts

LONG SetTextPosState(HWND dialog, int row)
{
    states(dialog, row, {k::BestPosBestNr}, kStateStop);
    states(dialog, row, kValueColumns, kStateHidden);
    return 1;
}

LONG SetSeitenwechselState(HWND dialog, int row)
{
    // Unlike a text row, a page break has no use for its position number or its order number, so
    // these two are hidden as well.
    states(dialog, row, {k::BestPosNr, k::BestPosBestNr}, kStateHidden);
    states(dialog, row, kValueColumns, kStateHidden);
    DlgTableSetStyle(dialog, kItemPositions, row, 2, TRUE);
    return 1;
}

LONG ClearPosStatus(HWND)
{
    for (int pane = 0; pane < 3; ++pane) StatusSetText(MainWnd(), pane, "");
    return 1;
}

LONG TextPosEnter(HWND dialog, int)
{
    ClearPosStatus(dialog);
    DlgItemSetFormat(dialog, k::BestPosBestNr, "$SN$SB");
    return 1;
}

namespace {

// The text field takes the address of the pointer, the two name fields take the characters
// themselves. The name is stored in both fields so that they agree after the choice.
void takeTextBlock(int row, tagWUXRECORD* work, const std::string& name, const char* text)
{
    SetFieldValue(work, k::BestPosText, &text);
    SetFieldValue(work, k::BestPosBestNr, name.c_str());
    SetFieldValue(work, l::BestPosBestNrAlt, name.c_str());
    WriteRow(row, work);
}

}  // namespace

LONG TextPosBrowse(HWND, int row, tagWUXRECORD* work)
{
    if (!ReadRow(row, work)) return 0;
    char name[32] = {};
    const std::string typed = TextField(work, k::BestPosBestNr);
    // The copy writes no terminator; the zeroed buffer supplies it. A typed name longer than 31
    // characters is cut.
    typed.copy(name, sizeof name - 1);
    char* text = nullptr;
    if (!BrowseTbs(MainWnd(), &text, name)) return 0;
    takeTextBlock(row, work, name, text ? text : "");
    // Freed only after the row has been written, because the record was filled from this text.
    StringFree(&text);
    return 1;
}

LONG TextPosLookup(HWND, int row, tagWUXRECORD* work)
{
    if (!ReadRow(row, work)) return 0;
    const std::string name = TextField(work, k::BestPosBestNr);
    char* text = nullptr;
    // A block with an empty text is treated like an unknown name: the row keeps the text it had,
    // and the name typed is still remembered. The result is 1 either way.
    if (TbsGetData(MainWnd(), name.c_str(), &text) && text && text[0]) {
        const char* value = text;
        SetFieldValue(work, k::BestPosText, &value);
        SetFieldValue(work, l::BestPosBestNrAlt, name.c_str());
        WriteRow(row, work);
    } else {
        SetFieldValue(work, l::BestPosBestNrAlt, name.c_str());
        WriteRow(row, work);
    }
    StringFree(&text);
    return 1;
}

// ---------------------------------------------------------------- print

namespace {

// The print field of the outstanding quantity, which the window's rows
// carry as text; the other program fields are those of the stored print.
constexpr std::int32_t kFieldOutstanding = 11;

// Answers for the outstanding quantity alone and returns 0 for other events and fields. The user
// pointer is the record the print loop reads its rows into, so the value is that of the row being
// printed.
int printFieldProc(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    if (event != FORMEVENT_VALUE || !p || p->iField != kFieldOutstanding) return 0;
    const auto* row = static_cast<tagWUXRECORD*>(user);
    p->hValue = StringSet(p->hValue, TextField(row, l::BestPosAusstandStr).c_str());
    return 1;
}

}  // namespace

LONG PrintCurrentDoc(HWND mainWindow, HWND, LONG info, LONG toolbar)
{
    DocWindow& w = Win();
    tagWUXRECORD* d = w.docRec.get();
    if (!d) return 0;
    // Brings rows and totals up to date before the document record is handed to the print job.
    RecalcDoc(w.mainDlg, 0);
    qvx::RecordPtr row = NewPosRecord();
    if (!row) return 0;
    BestPrintState* job = nullptr;
    if (!BestPrintDocOpenEx(mainWindow, &job, Text(s::sAktuellerVorgang).c_str(), d, row.get(), info ? TRUE : FALSE, 0,
                            toolbar ? TRUE : FALSE, printFieldProc, row.get()))
        return 0;
    LONG result = BestPrintDocProgramFields(job) && BestPrintDocHeader(job);
    // An unreadable row ends the loop without marking the print as failed, while an empty row is
    // just skipped.
    for (int i = 0; result && i < RowCount() && ReadRow(i, row.get()); ++i) {
        if (IsRowEmpty(i)) continue;
        SetMoneyField(row.get(), k::BestPosRabattSatz, MoneyField(row.get(), l::BestPosTmpRabatt));
        result = BestPrintDocPosition(job);
    }
    if (result) result = BestPrintDocFooter(job);
    // Once opened, the job is closed on failure too, with FALSE telling it so. The caller gets the
    // result of closing, not that of the last print step.
    return BestPrintDocClose(job, result ? TRUE : FALSE);
}

}  // namespace bestelldlg
