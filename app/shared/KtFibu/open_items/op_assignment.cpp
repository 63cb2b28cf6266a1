// The rules of the open-item assignment on plain values.
#include "KtFibu/open_items/op_assignment.h"

#include "ids/KtFibu.h"
#include "utils/strings.h"

namespace f = ids::KtFibu;

namespace ktfibu {

namespace {

// The unit of both rounding tolerances below: RoundingBoxEnabled allows one per settled row,
// SettlementDifference one per currency conversion.
const Currency kCent(0, 100);

Currency rounded(Currency value)
{
    value.Round(2, 0, 1);
    return value;
}

// Negative when "to" lies before "from"; both day numbers are made signed before the subtraction
// so that this works.
long daysBetween(const tagKDATE& from, const tagKDATE& to)
{
    return static_cast<long>(DateToJulian(&to)) - static_cast<long>(DateToJulian(&from));
}

// Zero has a sign of its own, so it matches neither side; CheckRow rules out zero amounts before
// it compares signs.
int sign(const Currency& c) { return c.Value() < 0 ? -1 : (c.Value() > 0 ? 1 : 0); }

// A negative index means the current row. The checked access throws when there is no such row, as
// in an empty list where current is -1.
OpAssignRow& rowAt(OpAssignment& a, int index) { return a.rows.at(index < 0 ? a.current : index); }

// Mode 2, payment kinds, a posting amount of zero or more: the payment
// proposal for what the posting has left, in the item's currency.
OpProposal proposeSpreadPayment(const OpAssignment& a, const OpItemFacts& item, const PaymentProposalFn& calc)
{
    OpProposal p;
    // Credits are added back to what is left: 100.00 posted, 80.00 assigned and 30.00 of credits
    // leave 50.00 for this item.
    const Currency available = a.betrag - (a.zahlSumme - a.gutschriften);
    Currency zahl, skonto;
    if (calc) calc(available, &zahl, &skonto);
    if (!item.settled && zahl.Value() == 0 && item.rest.Value() == 0) zahl = a.betrag;
    // Compared in the item's currency before anything is converted, so conversion cents cannot
    // hide a full payment. The test in the posting's currency further down can only add a
    // settlement, never take one back.
    p.ausgleich = item.restBeleg <= zahl + skonto;
    // Converted to the cent, as the posting books them.
    p.zahl = rounded(Converted(zahl, item.waehrung, a.waehrung));
    p.skonto = rounded(Converted(skonto, item.waehrung, a.waehrung));
    if (item.rest <= p.zahl + p.skonto) p.ausgleich = true;
    // The discount takes up what the conversion left over.
    if (p.ausgleich) p.skonto = item.rest - p.zahl;
    // With nothing to pay on an item without a rest, the row takes the posting's unassigned amount
    // and stays unsettled.
    if (p.zahl.Value() == 0 && item.rest.Value() == 0) {
        p.ausgleich = false;
        p.zahl = a.betrag - a.zahlSumme;
    }
    return p;
}

// The new rest and settled mark of a row after its amounts changed.
void settleRow(const OpAssignment& a, OpAssignRow& row)
{
    const Currency paid = row.zahl + row.skonto;
    // A row may settle in either currency. When only the item's currency comes out even, the cents
    // left in the other one are dropped by setting the new rest to zero.
    const Currency paidInItemCurrency = Converted(paid, a.waehrung, row.waehrung);
    bool settled = false;
    if (IsAssignPaymentKind(a.kind)) {
        // A rest of zero never counts as settled here, because zero is also what a row holds whose
        // item was not found; LoadZeilen relies on this and puts the stored mark back.
        settled = (row.rest.Value() != 0 && (row.rest - paid).Value() == 0) ||
                  (row.restBeleg.Value() != 0 && row.restBeleg == paidInItemCurrency);
        row.neu = settled ? Currency() : row.rest - paid;
    } else if (IsAssignInvoiceKind(a.kind)) {
        settled = (row.rest.Value() != 0 && (row.rest + (row.zahl - row.skonto)).Value() == 0) ||
                  (row.restBeleg.Value() != 0 && (row.restBeleg + paidInItemCurrency).Value() == 0);
        // Invoices add to the rest where payments reduce it: a rest of 100.00 and an amount of
        // 50.00 give 150.00.
        row.neu = settled ? Currency() : row.rest + paid;
    } else {
        row.neu = Currency();
    }
    row.ausgleich = settled;
}

}  // namespace

// The two kind sets do not overlap, and a kind such as 5 is in neither. Functions that branch on
// both need their last branch for such kinds.
bool IsAssignInvoiceKind(LONG kind) { return kind == 1 || kind == 3 || kind == 6 || kind == 7 || kind == 8; }
bool IsAssignPaymentKind(LONG kind) { return kind == 2 || kind == 4 || kind == 9; }

// Works on its own copy. Equal currencies return the amount untouched, without rounding, so
// callers that need whole cents round the result themselves.
Currency Converted(Currency amount, int from, int to)
{
    if (from != to) amount.Convert(from, to);
    return amount;
}

// Both limits are inclusive. With 10 days at 3 % and 30 days at 2 %, day 10 gives 3, day 11 gives
// 2 and day 31 gives zero. A date before the invoice date falls under the first rate.
Currency DiscountRateAt(const OpKondition& terms, const tagKDATE& rgDatum, const tagKDATE& datum)
{
    const long days = daysBetween(rgDatum, datum);
    if (days <= terms.days[0]) return terms.rates[0];
    if (days <= terms.days[1]) return terms.rates[1];
    return Currency();
}

// Only proposes; neither the totals nor the rows change. The mode is tested before the kind, and
// negative payments before the general payment case, so the order of the branches matters.
OpProposal ProposeAssignment(const OpAssignment& a, const OpItemFacts& item, const PaymentProposalFn& calc)
{
    OpProposal p;
    if (a.mode == kProposeFromRows) {
        if (!a.noAutoDiscount)
            p.skonto = rounded(item.rest.GetPercent(DiscountRateAt(item.terms, item.rgDatum, a.datum), 1));
        // Taking the rounded discount off the rest makes both parts add up to it exactly: 200.00
        // at 3 % gives 6.00 and 194.00. That is why the item can be marked settled without a test.
        p.zahl = item.rest - p.skonto;
        p.ausgleich = true;
    } else if (IsAssignInvoiceKind(a.kind)) {
        p.zahl = a.betrag - a.zahlSumme;
        // A credit note takes at most what cancels it, except while the
        // dialog starts with the preselected item.
        if (item.rest.Value() < 0 && !a.initialising && (p.zahl - item.rest.Abs()).Value() > 0)
            p.zahl = item.rest.Abs();
        // A rest of -80.00 with 100.00 left is cut to 80.00 and settles; while initialising, the
        // full 100.00 stays and the item does not settle.
        p.ausgleich = (item.rest + p.zahl).Value() == 0;
    } else if (IsAssignPaymentKind(a.kind) && a.betrag.Value() < 0) {
        p.zahl = a.betrag - a.zahlSumme;
        // For a settled item the limit is what was already paid on it: a rest of 0.00 on an
        // invoice of 100.00 gives -100.00, so a posting of -150.00 is cut to -100.00 and the item
        // is open again.
        const Currency base = item.settled ? item.rest - item.rgBetrag : item.rest;
        if (p.zahl != base && p.zahl.Abs() > base.Abs()) p.zahl = base;
        p.ausgleich = item.rest <= p.zahl + p.skonto;
    } else if (IsAssignPaymentKind(a.kind)) {
        p = proposeSpreadPayment(a, item, calc);
    } else {
        p.ausgleich = item.settled;
    }
    return p;
}

bool DiscountAboveLimit(const OpAssignRow& row, const std::optional<Currency>& maxRate)
{
    if (row.rgBetrag.Value() == 0 || !maxRate) return false;
    // 3 % of 200.00 allows 6.00; a discount of 6.01 is too high. Without an invoice amount or a
    // maximum rate there is no limit.
    Currency limit = row.rgBetrag.GetPercent(*maxRate, 1);
    limit.Round(2, 1, 1);
    // Compared in size, so that a credit note's negative discount is
    // judged as a positive one.
    return row.skonto.Abs() > limit.Abs();
}

// Brings the totals in line with an edited row. tmpZahl and tmpSkonto hold what the totals already
// contain, so only the difference is added and a second call without an edit changes nothing. Code
// that changes zahl or skonto must call this afterwards.
OpRecalcResult RecalcRow(OpAssignment& a, int index)
{
    OpAssignRow& row = rowAt(a, index);
    OpRecalcResult result;
    const bool payment = IsAssignPaymentKind(a.kind);
    const Currency zahl = row.zahl;
    Currency newDiscount;
    if (zahl != row.tmpZahl) {
        // From 50.00 to 80.00 adds 30.00. The total has to be updated before tmpZahl is
        // overwritten, or the difference is lost.
        a.zahlSumme += zahl - row.tmpZahl;
        row.tmpZahl = zahl;
        result.changed = true;
        if (payment && row.rest.Value() != 0 && zahl.Value() >= 0 && !a.noAutoDiscount && row.flag != kRowNew) {
            const Currency rate = DiscountRateAt(row.terms, row.rgDatum, a.datum);
            // A rate of 100 would divide by zero below. At 3 %, a payment of 97.00 with an
            // untouched discount gives 97 * 3 / 97 = 3.00; 90.00 paid with 10.00 typed gives 100 *
            // 3 / 100 = 3.00.
            if (rate.Value() != 0 && rate < Currency(100)) {
                // An untouched discount follows the payment as its share of
                // the gross; a discount the user typed is taken of the gross.
                newDiscount = row.skonto == row.tmpSkonto ? zahl * rate / (Currency(100) - rate)
                                                          : (zahl + row.skonto) * rate / Currency(100);
                newDiscount.Round(2, 0, 1);
            }
        }
    }
    bool discountChanged = false;
    if (payment) {
        Currency skonto = row.skonto;
        // Zero means that no discount was worked out, so the one in the row is kept.
        if (newDiscount.Value() != 0 && newDiscount != skonto) skonto = newDiscount;
        // Payment and discount together must not exceed the rest: with a rest of 100.00 and 98.00
        // paid, a discount of 3.03 shrinks to 2.00. A payment above the rest is left as it is.
        if (result.changed && row.rest < zahl + skonto && row.rest >= zahl) skonto = row.rest - zahl;
        if (skonto != row.tmpSkonto) {
            a.skontoSumme += skonto - row.tmpSkonto;
            row.skonto = skonto;
            row.tmpSkonto = skonto;
            discountChanged = true;
            // Reads the discount from the row, so it has to follow the assignment above. It is
            // judged only when the discount changed.
            result.discountTooHigh = DiscountAboveLimit(row, a.maxDiscountRate);
        }
    }
    // An unchanged row leaves before settleRow and so keeps its settled mark.
    if (!result.changed && !discountChanged) return result;
    result.changed = true;
    settleRow(a, row);
    return result;
}

Currency AssignmentRest(const OpAssignment& a) { return a.betrag - a.zahlSumme; }

bool RoundingBoxEnabled(const OpAssignment& a)
{
    const Currency rest = AssignmentRest(a);
    int settled = 0;
    for (const OpAssignRow& row : a.rows) settled += row.ausgleich ? 1 : 0;
    // With two settled rows a difference of 0.02 may be rounded away, 0.03 may not. Without a
    // settled row the tolerance is zero and the box stays disabled.
    return rest.Value() != 0 && rest.Abs() <= kCent * settled;
}

bool SettleCellReadOnly(const OpAssignment& a, const OpAssignRow& row)
{
    return row.ausgleich || row.flag == kRowNew || a.locked;
}

// Reports the first problem only, as a message and the field it belongs to; an empty result means
// the row passes. Invoice kinds return early, so the discount's sign is checked for the other
// kinds alone.
OpRowCheck CheckRow(const OpAssignment& a, const OpAssignRow& row)
{
    if (qvx::trim(row.nummer).empty()) return {f::sOpOhneNummer, f::tOPNummer};
    if (IsAssignInvoiceKind(a.kind)) {
        if (row.zahl.Value() == 0) return {f::sOpOhneRechnungsbetrag, f::tOPZahlBetrag};
        if (row.terms.zkd < 0 || row.terms.zkd > 100) return {f::sOpOhneKondition, f::tOPZKD};
        return {};
    }
    if (row.zahl.Value() == 0) return {f::sOpOhneZahlbetrag, f::tOPZahlBetrag};
    if (row.rgBetrag.Value() != 0 && row.skonto.Value() != 0 && sign(row.skonto) != sign(row.zahl))
        return {f::sOpVorzeichenSkonto, f::tOPSkontoBetrag};
    return {};
}

// Searches from the end, so with rows 0 and 2 failing the result is 2.
std::optional<int> FirstFailingRow(const OpAssignment& a)
{
    for (int i = static_cast<int>(a.rows.size()) - 1; i >= 0; --i)
        if (!CheckRow(a, a.rows[i]).ok()) return i;
    return std::nullopt;
}

// The ticked rounding box stands in for matching totals, but never for a failing row or an empty
// list.
bool OkAllowed(const OpAssignment& a, bool roundingTicked, bool amountMustMatch)
{
    if (a.rows.empty() || FirstFailingRow(a)) return false;
    return !amountMustMatch || a.zahlSumme == a.betrag || roundingTicked;
}

std::optional<Currency> SettlementDifference(const OpAssignment& a, const OpAssignRow& row, int currencySteps)
{
    if (currencySteps <= 0) return std::nullopt;
    const Currency paid = row.zahl + row.skonto;
    // The sign is kept: a payment of 100.01 on a rest of 100.00 gives -0.01.
    const Currency difference = IsAssignInvoiceKind(a.kind) ? row.rest + paid : row.rest - paid;
    // Only what conversions can leave over: one cent per conversion, in
    // either direction (an overpayment is no rounding difference either).
    if (difference.Value() == 0 || difference.Abs() > kCent * currencySteps) return std::nullopt;
    return difference;
}

OpAssignRow EmptyRow(const OpAssignment& a)
{
    OpAssignRow row;
    row.flag = kRowEmpty;
    row.rgDatum = a.datum;
    row.terms = a.accountTerms;
    row.tmpZkd = row.terms.zkd;
    row.waehrung = a.waehrung;
    return row;
}

// Takes all that is still unassigned, but does not add it to zahlSumme; that happens in RecalcRow
// once the row is in the list.
OpAssignRow NewItemRow(const OpAssignment& a, const std::string& nummer)
{
    OpAssignRow row = EmptyRow(a);
    row.flag = kRowNew;
    row.nummer = row.tmpNummer = nummer;
    row.zahl = a.betrag - a.zahlSumme;
    return row;
}

OpAssignRow ExistingItemRow(const std::string& nummer, const OpItemFacts& item, const OpProposal& proposal)
{
    OpAssignRow row;
    row.flag = kRowExisting;
    row.nummer = row.tmpNummer = nummer;
    row.waehrung = item.waehrung;
    row.rgBeleg = item.rgBeleg;
    row.rgBetrag = item.rgBetrag;
    row.restBeleg = item.restBeleg;
    row.rest = item.rest;
    row.mahnKz = item.mahnKz;
    row.terms = item.terms;
    // Keeps the value within the upper bound that CheckRow accepts for invoice kinds.
    if (row.terms.zkd > 100) row.terms.zkd = 100;
    row.tmpZkd = row.terms.zkd;
    row.vertreter = item.vertreter;
    row.provision = item.provision;
    row.rgDatum = item.rgDatum;
    row.refNr = item.refNr;
    row.zahl = proposal.zahl;
    row.skonto = proposal.skonto;
    row.ausgleich = proposal.ausgleich;
    return row;
}

void DeleteRow(OpAssignment& a, int index)
{
    if (index < 0 || index >= static_cast<int>(a.rows.size())) return;
    OpAssignRow& row = a.rows[index];
    row.zahl = Currency();
    row.skonto = Currency();
    // With both amounts at zero this takes the row's share out of the totals. It must run before
    // the erase, which also makes the reference to the row invalid.
    RecalcRow(a, index);
    a.rows.erase(a.rows.begin() + index);
    // Keeps the selection on the same row when an earlier one goes: current 2 becomes 1 after row
    // 1 is deleted. Deleting the last remaining row ends at -1.
    if (a.current >= index && a.current != 0) --a.current;
    if (a.current >= static_cast<int>(a.rows.size())) a.current = static_cast<int>(a.rows.size()) - 1;
}

// Returned as a positive amount: rests of -30.00, 50.00 and -20.00 give 50.00.
Currency CreditTotal(const std::vector<Currency>& rests)
{
    Currency total;
    for (const Currency& rest : rests)
        if (rest.Value() < 0) total -= rest;
    return total;
}

// Rows without a number are dropped, so the result can be shorter than the list and its positions
// need not match the row indexes.
OpZeilen RowsToZeilen(const OpAssignment& a, bool austria)
{
    OpZeilen out;
    for (const OpAssignRow& row : a.rows) {
        if (row.nummer.empty()) continue;
        OpZeile z;
        z.opNummer = row.nummer;
        z.betrag = row.zahl;
        if (IsAssignPaymentKind(a.kind)) z.skonto = row.skonto;
        z.ausgleich = row.ausgleich;
        z.kondition = row.terms;
        if (z.kondition.zkd > 100) z.kondition.zkd = -1;
        z.mahnKz = row.mahnKz;
        z.vertreter = row.vertreter;
        z.provision = row.provision;
        z.flag = row.flag;
        z.refNr = row.refNr;
        if (austria) {
            z.zediert = row.zediert;
            z.zessionDate = row.zessionDate;
            z.zessionPart = row.zessionPart;
        }
        out.push_back(std::move(z));
    }
    return out;
}

void LoadZeilen(OpAssignment& a, const OpZeilen& zeilen, const ItemFactsFn& facts)
{
    a.rows.clear();
    // The totals start at zero because the RecalcRow call for each loaded row builds them up
    // again.
    a.zahlSumme = a.skontoSumme = Currency();
    for (const OpZeile& z : zeilen) {
        OpAssignRow row;
        row.nummer = z.opNummer;
        row.zahl = z.betrag;
        row.terms = z.kondition;
        // -1 stands for terms held with the item, shown as 100.
        if (row.terms.zkd < 0) row.terms.zkd = 100;
        row.tmpZkd = row.terms.zkd;
        if (IsAssignPaymentKind(a.kind)) row.skonto = z.skonto;
        row.ausgleich = z.ausgleich;
        row.mahnKz = z.mahnKz;
        row.vertreter = z.vertreter;
        row.provision = z.provision;
        row.flag = z.flag;
        row.refNr = z.refNr;
        row.zediert = z.zediert;
        row.zessionDate = z.zessionDate;
        row.zessionPart = z.zessionPart;
        row.rgDatum = a.datum;
        row.waehrung = a.waehrung;
        // Only rows of existing items are looked up. If the item is not found, the row keeps the
        // posting's date and currency and has no rest.
        if (const std::optional<OpItemFacts> item = facts && row.flag == kRowExisting ? facts(z.opNummer)
                                                                                      : std::nullopt) {
            row.rgBetrag = item->rgBetrag;
            row.rest = item->rest;
            row.restBeleg = item->restBeleg;
            row.rgBeleg = item->rgBeleg;
            row.waehrung = item->waehrung;
            row.rgDatum = item->rgDatum;
            row.tmpNummer = z.opNummer;
        }
        a.rows.push_back(std::move(row));
        // Saved first because RecalcRow may overwrite the mark; the row must already be in the
        // list, since RecalcRow finds it by index.
        const bool settled = a.rows.back().ausgleich;
        RecalcRow(a, static_cast<int>(a.rows.size()) - 1);
        // Without the item's rest the mark cannot be derived: keep it.
        if (a.rows.back().rest.Value() == 0) a.rows.back().ausgleich = settled;
    }
    // The last row becomes the current one, or -1 when nothing was loaded.
    a.current = static_cast<int>(a.rows.size()) - 1;
}

}  // namespace ktfibu
