#pragma once
// The rules of surcharge rows (kind 6) that need no window: which
// positions a surcharge reaches, the basis and tax it is laid on, the
// percentage a typed total stands for, and how a covered surcharge's
// percentages move on the positions it reaches when it changes.
#include <optional>
#include <string>

#include "AuftragDialog/header_pages.h"
#include "AuftragDialog/pos_rows_rules.h"
#include "utils/currency.h"
#include "win/types.h"

namespace auftragdlg {

// ABFPosFlag of a shown surcharge row (the flags: header_pages.h).
inline constexpr LONG kSurchargeShown = kSurchargeOnMaterial | kSurchargeOnTime;

bool IsCoveredSurcharge(LONG flags);
// The position lies in the surcharge's range (SurchargeDef: header_pages.h);
// a range kind other than 0 to 2 reaches no position.
bool SurchargeReaches(const SurchargeDef& surcharge, const PositionKeys& position);

// The basis of a surcharge and the tax it contains.
struct SurchargeBase {
    Currency basis, tax;
};
// Adds a value at the tax rate: the tax on it for a net document, the tax
// it contains for an inclusive one.
void AddToSurchargeBase(SurchargeBase& base, const Currency& value, const Currency& taxRate, bool inclusive);

// The percentage a typed total stands for: total x 100 / basis, cut to 4
// decimals; within one point of the percentage shown the shown one stays.
// None when the basis is 0 (no percentage can be derived).
std::optional<Currency> PercentOfTypedTotal(const Currency& total, const Currency& basis, const Currency& shown);

// What a change of a covered surcharge (old and new, each may be absent or
// shown) moves on one position: the material and working-time percentages
// to add.
SurchargePercents CoveredSurchargeChange(const SurchargeDef* before, const SurchargeDef* after,
                                         const PositionKeys& position);

}  // namespace auftragdlg
