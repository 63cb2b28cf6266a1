// Text rows (kind 1) and subtotal rows (kind 2) of the position table, and
// the running totals a changed row carries into the subtotal below it and
// into the header while the user types. The arithmetic is in
// pos_rows_rules.cpp; this file moves the values between the table's rows
// and those rules.
//
// The functions read the rows as they stand in the table (the caller has
// written its row back) through a record of their own, so the caller's
// PosWorkRec is never overwritten under it.
#include <optional>
#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/pos_rows_rules.h"
#include "AuftragDialog/pos_rows_support.h"
#include "KtAbf/article_record.h"
#include "KtAbf2/document_kinds.h"
#include "KtMain1/text_blocks.h"
#include "controls/grid_api.h"
#include "controls/grid_types.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace {

namespace k = ids::KtrWin;
namespace w = ids::AuftragDialog;
namespace pos = ktabf2::pos_type;

constexpr char kArticleCellMask[] = "$SN$SB";
constexpr char kPercentCellMask[] = "$SN$SR$FOC$K[2]$W[-100;100]";
constexpr char kPercentUnit[] = "%";

SubtotalSums sumsOf(const tagWUXRECORD* r)
{
    return {ktabf::MoneyElement(r, k::ABFPosVkPreis, 0), ktabf::MoneyElement(r, k::ABFPosVkPreis, 1),
            ktabf::MoneyElement(r, k::ABFPosVkPreis, 2)};
}

void writeSums(tagWUXRECORD* r, const SubtotalSums& sums)
{
    const Currency values[3] = {sums.total, sums.discountable, sums.tax};
    for (int i = 0; i < 3; ++i) SetVectorFieldValue(r, k::ABFPosVkPreis, i, &values[i].Cy());
    qvx::SetMoneyField(r, k::ABFPosEPreis, sums.discountable);
}

// The discount the row holds: the percent last applied (ABFPosMenge, which
// the recalculation keeps as well) and the discount as booked.
SubtotalDiscount discountOf(const tagWUXRECORD* r)
{
    SubtotalDiscount d;
    d.percent = qvx::MoneyField(r, k::ABFPosMenge);
    d.value = ktabf::MoneyElement(r, k::ABFPosVkRabatt, 1);
    d.tax = ktabf::MoneyElement(r, k::ABFPosVkRabatt, 2);
    d.target = qvx::MoneyField(r, k::ABFPosGPVorgabe);
    return d;
}

void writeDiscount(tagWUXRECORD* r, const SubtotalDiscount& d)
{
    qvx::SetMoneyField(r, k::ABFPosMenge, d.percent);
    SetFieldValue(r, k::ABFPosMengeStr, d.percent.ToStr(2, 0).c_str());
    SetFieldValue(r, k::ABFPosEinheit, kPercentUnit);
    SetVectorFieldValue(r, k::ABFPosVkRabatt, 1, &d.value.Cy());
    SetVectorFieldValue(r, k::ABFPosVkRabatt, 2, &d.tax.Cy());
    qvx::SetMoneyField(r, k::ABFPosGPreis, d.value);
    qvx::SetMoneyField(r, k::ABFPosGPreisEnd, d.value);
    qvx::SetMoneyField(r, k::ABFPosGPVorgabe, d.target);
    qvx::SetMoneyField(r, w::ABFPosSummeAlt, d.percent);
}

// The value the header holds of a subtotal's discount, and the tax the
// header takes with a change of it: in proportion of the block's tax to
// its discountable part.
std::function<Currency(const Currency&)> subtotalTaxOf(const SubtotalSums& sums)
{
    return [sums](const Currency& change) {
        return sums.discountable.Value() == 0 ? Currency() : change * sums.tax / sums.discountable;
    };
}

// Writes a subtotal's new discount into its row and books the change into
// the header.
void bookDiscount(tagWUXRECORD* r, int row, const SubtotalDiscount& d)
{
    const Currency change = d.value - discountOf(r).value;
    writeDiscount(r, d);
    WritePosRow(r, row);
    if (change.Value() != 0) AddToHeaderTotals(r, change);
}

// The subtotal in row takes the sums of its block from the rows as they
// are and applies its percent to them again.
void recomputeSubtotal(int row, const std::vector<RowValue>& rows)
{
    PosRowRecord r;
    if (row < 0 || !r.read(row)) return;
    const SubtotalSums sums = SumBlock(rows, row, DocInclusive());
    writeSums(r.get(), sums);
    const std::optional<ktabf::OrderRounding> rounding = DocRounding();
    bookDiscount(r.get(), row, DiscountAtPercent(sums, discountOf(r.get()).percent, rounding ? &*rounding : nullptr));
}

}  // namespace

// ------------------------------------------------------------- text rows

bool IsTextRowEmpty(const tagWUXRECORD* row)
{
    return qvx::TextField(row, k::ABFPosArtNr).empty() && qvx::TextField(row, k::ABFPosLangText).empty();
}

LONG SetupTextRow(HWND, int row)
{
    if (row < 0) return 0;
    SetPosCellStates(row, {{k::ABFPosArtNr, kStateStop},
                           {k::ABFPosMengeStr, kStateHidden},
                           {k::ABFPosEinheit, kStateHidden},
                           {k::ABFPosEPreis, kStateHidden},
                           {k::ABFPosGPreis, kStateHidden},
                           {k::ABFPosUStIdx, kStateHidden},
                           {k::ABFPosGPVorgabe, kStateNone},
                           {k::ABFPosName1, kStateNone},
                           {k::ABFPosErlGrp, kStateNone},
                           {k::ABFPosRabattSatz, kStateNone},
                           {k::ABFPosRabatt, kStateNone}});
    return 1;
}

LONG EnterTextRow(HWND dialog)
{
    ShowStatus({});
    DlgItemSetFormat(dialog, k::ABFPosArtNr, kArticleCellMask);
    return 1;
}

LONG PickTextBlock(HWND, int row)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    char* text = nullptr;
    char name[ktmain1::kTextBlockNameSize] = "";
    const bool chosen = BrowseTbs(Win().mainWnd, &text, name) == 1;
    qvx::StringPtr owned(text);
    if (!chosen) return 0;
    const char* memo = text ? text : "";
    SetFieldValue(r.get(), k::ABFPosLangText, &memo);
    SetFieldValue(r.get(), k::ABFPosArtNr, name);
    SetFieldValue(r.get(), w::ABFPosArtNrAlt, name);
    WritePosRow(r.get(), row);
    MarkDocChanged();
    return 1;
}

LONG TextKeyChanged(HWND, int row)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    const std::string key = qvx::TextField(r.get(), k::ABFPosArtNr);
    if (key == qvx::TextField(r.get(), w::ABFPosArtNrAlt)) return 1;
    char* text = nullptr;
    const bool found = TbsGetData(Win().mainWnd, key.c_str(), &text) && text && *text;
    qvx::StringPtr owned(text);
    // A key that names no block stays as typed, without a text of a block.
    if (found) {
        const char* memo = text;
        SetFieldValue(r.get(), k::ABFPosLangText, &memo);
    }
    SetFieldValue(r.get(), w::ABFPosArtNrAlt, key.c_str());
    WritePosRow(r.get(), row);
    MarkDocChanged();
    return 1;
}

// ---------------------------------------------------------- subtotal rows

LONG SetupSubtotalRow(HWND, int row)
{
    if (row < 0) return 0;
    SetPosCellStates(row, {{k::ABFPosArtNr, kStateStop},
                           {k::ABFPosMengeStr, kStateStop},
                           {k::ABFPosEinheit, kStateShown},
                           {k::ABFPosEPreis, kStateShown},
                           {k::ABFPosGPreis, kStateEdit},
                           {k::ABFPosUStIdx, kStateHidden},
                           {k::ABFPosGPVorgabe, kStateHidden},
                           {k::ABFPosName1, kStateHidden},
                           {k::ABFPosErlGrp, kStateHidden},
                           {k::ABFPosRabattSatz, kStateHidden},
                           {k::ABFPosRabatt, kStateHidden}});
    return 1;
}

LONG EnterSubtotalRow(HWND dialog, int row)
{
    DlgItemSetFormat(dialog, k::ABFPosMengeStr, kPercentCellMask);
    ShowSubtotalStatus(dialog, row);
    DlgItemSetFormat(dialog, k::ABFPosArtNr, kArticleCellMask);
    return 1;
}

LONG ShowSubtotalStatus(HWND, int row)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    const SubtotalLabels labels{Text(w::sStatusSumme), Text(w::sStatusRabatt), Text(w::sStatusZwSumme)};
    ShowStatus(SubtotalStatus(labels, sumsOf(r.get()), discountOf(r.get())));
    return 1;
}

LONG ComputeSubtotal(HWND dialog, int row, bool keepPercent)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    Currency percent;
    if (keepPercent && !PercentOfText(qvx::TextField(r.get(), k::ABFPosMengeStr), &percent)) percent = Currency();
    const std::vector<RowValue> rows = PosRowValues();
    writeSums(r.get(), SumBlock(rows, row, DocInclusive()));
    SetFieldValue(r.get(), k::ABFPosDimText, nullptr);
    if (!keepPercent) SetFieldValue(r.get(), k::ABFPosLangText, nullptr);
    SubtotalDiscount none;
    none.percent = percent;
    bookDiscount(r.get(), row, none);
    // The subtotal below now closes only the rows below this one.
    recomputeSubtotal(NextSubtotal(rows, row), rows);
    if (keepPercent) ApplySubtotalDiscount(dialog, row, k::ABFPosMengeStr);
    return 1;
}

LONG RemoveSubtotal(HWND, int row)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    bookDiscount(r.get(), row, DiscountAtPercent(sumsOf(r.get()), Currency(), nullptr));
    // The subtotal below takes back the rows this one closed.
    std::vector<RowValue> rows = PosRowValues();
    if (row < static_cast<int>(rows.size())) rows[static_cast<size_t>(row)].type = pos::kText;
    recomputeSubtotal(NextSubtotal(rows, row), rows);
    return 1;
}

LONG RecomputeNextSubtotal(int row)
{
    const std::vector<RowValue> rows = PosRowValues();
    const int next = NextSubtotal(rows, row);
    if (next < 0) return 0;
    recomputeSubtotal(next, rows);
    return 1;
}

LONG ApplySubtotalDiscount(HWND, int row, WORD changedField)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    const SubtotalSums sums = sumsOf(r.get());
    const SubtotalDiscount before = discountOf(r.get());
    const std::optional<ktabf::OrderRounding> rounding = DocRounding();
    const ktabf::OrderRounding* rules = rounding ? &*rounding : nullptr;
    std::optional<SubtotalDiscount> d;
    if (changedField == k::ABFPosMengeStr) {
        Currency percent;
        if (PercentOfText(qvx::TextField(r.get(), k::ABFPosMengeStr), &percent)) d = DiscountAtPercent(sums, percent, rules);
    } else {
        d = DiscountFromAmount(sums, qvx::MoneyField(r.get(), k::ABFPosGPreis), before.percent, rules);
    }
    // Nothing to change: the row shows its discount as before.
    bookDiscount(r.get(), row, d ? *d : before);
    return 1;
}

// -------------------------------------------------------- running totals

LONG CarryRowChange(int row, const Currency& change, const Currency& taxRate, bool discountable)
{
    const bool inclusive = DocInclusive();
    Currency net = change;
    const int next = NextSubtotal(PosRowValues(), row);
    PosRowRecord r;
    if (next >= 0 && r.read(next)) {
        SubtotalSums sums = sumsOf(r.get());
        SubtotalDiscount d = discountOf(r.get());
        const std::optional<ktabf::OrderRounding> rounding = DocRounding();
        const Currency moved =
            CarryIntoSubtotal(sums, d, change, discountable, taxRate, inclusive, rounding ? &*rounding : nullptr);
        writeSums(r.get(), sums);
        writeDiscount(r.get(), d);
        WritePosRow(r.get(), next);
        net += moved;
    }
    HeaderTotals totals = DocHeaderTotals();
    MoveHeaderTotals(totals, net, discountable, qvx::MoneyField(Win().docRec.get(), k::ABFDocRabattSatz), inclusive,
                     [&](const Currency& amount) { return TaxOf(amount, taxRate, inclusive); });
    ShowHeaderTotals(totals);
    return 1;
}

LONG AddToHeaderTotals(const tagWUXRECORD* subtotal, const Currency& change)
{
    HeaderTotals totals = DocHeaderTotals();
    MoveHeaderTotals(totals, change, true, qvx::MoneyField(Win().docRec.get(), k::ABFDocRabattSatz), DocInclusive(),
                     subtotalTaxOf(sumsOf(subtotal)));
    ShowHeaderTotals(totals);
    return 1;
}

}  // namespace auftragdlg
