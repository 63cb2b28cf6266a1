/*
 * Works out which positions a surcharge touches and the amounts and percentages that follow from
 * it. Nothing is kept between calls: the caller owns the SurchargeBase that is added to.
 * CoveredSurchargeChange tests the covered flag and the range itself, so a caller can hand it a
 * definition of either sort.
 */
#include "AuftragDialog/surcharge_rules.h"

#include "KtAbf/surcharges.h"
#include "KtAbf2/document_kinds.h"

namespace auftragdlg {

bool IsCoveredSurcharge(LONG flags) { return (flags & kSurchargeHidden) != 0; }

bool SurchargeReaches(const SurchargeDef& s, const PositionKeys& position)
{
    const std::string* key = s.kind == ktabf::kZuschlPosition  ? &position.posNr
                             : s.kind == ktabf::kZuschlGruppe  ? &position.articleGroup
                             : s.kind == ktabf::kZuschlArtikel ? &position.articleNr
                                                                    : nullptr;
    return key && ktabf2::InSurchargeRange(s.from, s.to, s.kind, *key);
}

void AddToSurchargeBase(SurchargeBase& base, const Currency& value, const Currency& taxRate, bool inclusive)
{
    base.basis += value;
    base.tax += value.GetPercent(taxRate, inclusive ? 0 : 1);
}

std::optional<Currency> PercentOfTypedTotal(const Currency& total, const Currency& basis, const Currency& shown)
{
    if (basis == Currency()) return std::nullopt;
    Currency percent = total * Currency(100) / basis;
    percent.Round(4, 2);
    // Magnitudes are compared, so the sign plays no part. Total 10,4 on basis 100 gives 10,4: with
    // 10 shown, 10 stays; with 8 shown, 10,4 is returned.
    if ((percent.Abs() - shown.Abs()).Abs() <= Currency(1)) return shown;
    return percent;
}

SurchargePercents CoveredSurchargeChange(const SurchargeDef* before, const SurchargeDef* after,
                                         const PositionKeys& position)
{
    SurchargePercents change;
    const auto apply = [&](const SurchargeDef* s, int sign) {
        if (!s || !IsCoveredSurcharge(s->flags) || !SurchargeReaches(*s, position)) return;
        const Currency amount = sign < 0 ? -s->rate : s->rate;
        if (s->flags & kSurchargeOnMaterial) change.material += amount;
        if (s->flags & kSurchargeOnTime) change.time += amount;
    };
    // The old rate is taken off before the new one is added: 5 to 8 moves 3.
    apply(before, -1);
    apply(after, 1);
    return change;
}

}  // namespace auftragdlg
