// Surcharge rows (kind 6) of the position table: a percentage laid on the
// positions in a range of position numbers, article groups or article
// numbers, either shown as a row of its own or covered, folded into the
// prices of the positions it reaches through their material and
// working-time surcharges. The rules without the window are in
// surcharge_rules.h; the document engine prices the rows again when the
// document is recalculated.
#include <algorithm>
#include <optional>
#include <string>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/pos_rows_support.h"
#include "AuftragDialog/surcharge_rules.h"
#include "KtAbf/surcharges.h"
#include "KtAbf2/document_kinds.h"
#include "KtFibu/postings/standard_texts.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "host/window_services.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace pos = ktabf2::pos_type;

namespace surchrow {

constexpr char kPercentMask[] = "$SN$SR$FOC$K[2]$W[-100;100]";
constexpr char kNumberMask[] = "$SN$SB";
// Size of the price unit vector; valid indexes are 0 to 3.
constexpr int kPriceUnits = 4;  // FKAbfPreisEinheit
// Proposal table of the tax key of a surcharge: customer's tax kind and
// the surcharge's.
constexpr LONG kSurchargeTaxProposal = 3;

std::string twoDecimals(const Currency& value) { return value.ToStr(2, 0); }

Currency cents(Currency value)
{
    value.Round(2, 0);
    return value;
}

// The three keys a surcharge range is tested against; the order must match the members of
// PositionKeys, as they are filled by place.
PositionKeys keysOf(const tagWUXRECORD* r)
{
    return {qvx::TextField(r, k::ABFPosNr), qvx::TextField(r, k::ABFPosArtGrp), qvx::TextField(r, k::ABFPosArtNr)};
}

// A price basis of 1 to 3 (the row's, else the document's) keeps covered
// surcharges out of the position.
bool keepsCoveredOut(const tagWUXRECORD* position)
{
    // A 0 in the row means "as in the document". With 2 in the document, a row holding 0 keeps
    // covered surcharges out, while a row holding 4 lets them in.
    LONG basis = qvx::LongField(position, k::ABFPosPreisBasis);
    if (basis == 0) basis = qvx::LongField(Win().docRec.get(), k::ABFDocPreis);
    return basis >= 1 && basis <= 3;
}

// Shared by the full computation and by a typed percentage, so both give the same total: 5 percent
// on a basis of 200 is 10, to which the document's rounding rules are then applied, if it has any.
Currency amountOf(const SurchargeBase& base, const Currency& percent)
{
    Currency amount = base.basis.GetPercent(percent, 1);
    if (const std::optional<ktabf::OrderRounding> rules = DocRounding()) ktabf::RoundAmount(*rules, amount, true);
    return amount;
}

// What a position is worth to a covered surcharge: its material and its
// working time as far as the surcharge lies on them, per price unit.
Currency coveredValue(const tagWUXRECORD* p, LONG flags, tagWUXRECORD* constants)
{
    Currency unit;
    // ABFPosVerschnitt is a percentage on top: a purchase price of 10.00, a factor of 1.5 and 10
    // percent give 10 * 1.5 * 110 / 100 = 16.50. The result is rounded to cents before the time is
    // added.
    if (flags & kSurchargeOnMaterial)
        unit += cents(qvx::MoneyField(p, k::ABFPosEkPreis) * qvx::MoneyField(p, k::ABFPosPreisFaktor) *
                      (qvx::MoneyField(p, k::ABFPosVerschnitt) + Currency(100)) / Currency(100));
    if (flags & kSurchargeOnTime) {
        // The time basis of the row, else the document's, as the unit price reads it.
        LONG basis = qvx::LongField(p, k::ABFPosZeitBasis);
        if (basis == 0) basis = qvx::LongField(Win().docRec.get(), k::ABFDocZeit);
        // The basis counts from 1, the vector from 0: basis 3 reads element 2. Anything outside 1
        // to 3 reads element 0.
        const int which = basis >= 1 && basis <= 3 ? int(basis - 1) : 0;
        tagCY time{};
        GetVectorFieldValue(p, k::ABFPosZeit, which, &time);
        unit += cents(Currency(time) * qvx::MoneyField(p, k::ABFPosZeitFaktor));
    }
    LONG index = qvx::LongField(p, k::ABFPosPreisEinheit);
    // An unknown price unit falls back to the first one, which also keeps the vector access within
    // bounds.
    if (index < 0 || index >= kPriceUnits) index = 0;
    LONG divisor = 1;
    GetVectorFieldValue(constants, k::FKAbfPreisEinheit, static_cast<int>(index), &divisor);
    // A price unit of 0 counts as 1.
    if (divisor <= 0) divisor = 1;
    // The quantity is divided by the price unit: 16.50 per 100 at a quantity of 250 gives 16.50 *
    // 250 / 100 = 41.25.
    return cents(unit * qvx::MoneyField(p, k::ABFPosMenge) / Currency(int(divisor)));
}

// The tax amount of a surcharge row is kept in element 2 of its sales price vector.
void setSurchargeTax(tagWUXRECORD* row, const Currency& tax)
{
    const tagCY value = tax.Cy();
    SetVectorFieldValue(row, k::ABFPosVkPreis, 2, &value);
}

// Number and text of the percentage are written together, because calculations read ABFPosMenge
// while the cell shows ABFPosMengeStr.
void writePercent(tagWUXRECORD* row, const Currency& percent)
{
    qvx::SetMoneyField(row, k::ABFPosMenge, percent);
    SetFieldValue(row, k::ABFPosMengeStr, twoDecimals(percent).c_str());
}

}  // namespace surchrow

// Recomputes basis, tax and total from the table and writes them to the row. The caller's changes
// must already be written with WritePosRow, and any copy of the row it holds is out of date
// afterwards. ABFPosSummeAlt is left alone; RebookSurchargeRow brings it into line.
LONG ComputeSurchargeRow(int row)
{
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKAbf(MainWnd(), &constants, FALSE) || !constants) return 0;
    PosRowRecord surcharge, p;
    if (!surcharge.read(row)) return 0;
    const SurchargeDef s = SurchargeOf(surcharge.get(), row);
    const bool covered = IsCoveredSurcharge(s.flags);
    const bool inclusive = DocInclusive();
    SurchargeBase base;
    // Rows below the surcharge count as well; what decides is the range, not the place in the
    // table.
    for (int i = PosRowCount() - 1; i >= 0; --i) {
        if (i == row || !p.read(i)) continue;
        const LONG kind = qvx::LongField(p.get(), k::ABFPosType);
        // Other surcharge rows are left out here, so one surcharge is not computed on another.
        if (kind != pos::kNormal && kind != pos::kManuell) continue;
        if (covered && surchrow::keepsCoveredOut(p.get())) continue;
        if (!SurchargeReaches(s, surchrow::keysOf(p.get()))) continue;
        // A shown surcharge builds on the final totals of the positions, a covered one on their
        // material and time. The latter does not read the surcharge fields that
        // UpdateCoveredPositions changes, so a covered surcharge does not raise its own basis.
        const Currency value = covered ? surchrow::coveredValue(p.get(), s.flags, constants)
                                       : qvx::MoneyField(p.get(), k::ABFPosGPreisEnd);
        AddToSurchargeBase(base, value, qvx::MoneyField(p.get(), k::ABFPosUStSatz), inclusive);
    }
    tagWUXRECORD* r = surcharge.get();
    // The tax gathered in the base belongs to the positions; the surcharge carries its percentage
    // of that.
    surchrow::setSurchargeTax(r, base.tax.GetPercent(s.rate, 1));
    // The basis is stored as the unit price, from where PosZuschlagChangeValue and
    // ShowSurchargeStatus take it without going through the rows again.
    qvx::SetMoneyField(r, k::ABFPosEPreis, base.basis);
    SetFieldValue(r, k::ABFPosEinheit, "%");
    qvx::SetMoneyField(r, k::ABFPosGPreis, surchrow::amountOf(base, s.rate));
    CopyField(r, k::ABFPosAuftragId, Win().docRec.get(), k::ABFDocAuftragId);
    WritePosRow(row, r);
    return 1;
}

// Applies the difference between two states of a surcharge to the positions. A null before means
// there is nothing to take out, a null after that nothing is put in. If neither state is covered,
// no position is touched and the result is 1.
LONG UpdateCoveredPositions(int row, const SurchargeDef* before, const SurchargeDef* after)
{
    const bool touches = (before && IsCoveredSurcharge(before->flags)) || (after && IsCoveredSurcharge(after->flags));
    if (!touches) return 1;
    MouseWait();
    PosRowRecord p;
    for (int i = PosRowCount() - 1; i >= 0; --i) {
        // Only normal positions are changed here, whereas ComputeSurchargeRow also counts manual
        // ones in the basis.
        if (i == row || !p.read(i) || qvx::LongField(p.get(), k::ABFPosType) != pos::kNormal) continue;
        if (surchrow::keepsCoveredOut(p.get())) continue;
        const SurchargePercents change = CoveredSurchargeChange(before, after, surchrow::keysOf(p.get()));
        if (change.material == Currency() && change.time == Currency()) continue;
        // The change is added, not assigned, because several covered surcharges can share these
        // fields: a position that holds 5 from another surcharge and gets a change of 3 ends at 8.
        qvx::SetMoneyField(p.get(), k::ABFPosZuschlMat, qvx::MoneyField(p.get(), k::ABFPosZuschlMat) + change.material);
        qvx::SetMoneyField(p.get(), k::ABFPosZuschlZeit, qvx::MoneyField(p.get(), k::ABFPosZuschlZeit) + change.time);
        // Has to precede RecalcArticleRow, which is given only the row index.
        WritePosRow(i, p.get());
        // The total booked so far is remembered before the recalculation, as PosRowChanged needs
        // the old value.
        const Currency booked = qvx::MoneyField(p.get(), t::ABFPosSummeAlt);
        RecalcArticleRow(Win().mainDlg, i, k::ABFPosEkPreis);
        // The row is read anew because p still holds the state before the recalculation. This
        // local after hides the parameter of the same name until the end of the loop body.
        PosRowRecord after;
        if (after.read(i) && qvx::MoneyField(after.get(), t::ABFPosSummeAlt) != booked)
            PosRowChanged(after.get(), booked, i);
    }
    // The loop must not be left by a return, or the wait cursor set above would remain.
    MouseNormal();
    return 1;
}

LONG ShowSurchargeStatus(int row)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    const Currency basis = qvx::MoneyField(r.get(), k::ABFPosEPreis);
    const Currency percent = qvx::MoneyField(r.get(), k::ABFPosMenge);
    // Shows basis, percentage and amount; 200 at 5 percent shows 10. The amount is worked out
    // directly here, without the rounding rules of amountOf.
    ShowStatus({Text(t::sStatusSumme) + surchrow::twoDecimals(basis), Text(t::sZuschlagStatus) + surchrow::twoDecimals(percent) + " %",
                Text(t::sZuschlagStatus) + surchrow::twoDecimals(basis * percent / Currency(100))});
    return 1;
}

LONG SetupSurchargeRow(HWND dialog, int row)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    DlgItemSetFormat(dialog, k::ABFPosMengeStr, surchrow::kPercentMask);
    DlgItemSetFormat(dialog, k::ABFPosArtNr, surchrow::kNumberMask);
    const bool covered = IsCoveredSurcharge(qvx::LongField(r.get(), k::ABFPosFlag));
    DlgTableSetStyle(Win().posTable, 0, row, 1, covered ? TRUE : FALSE);
    const BYTE keys = covered ? kStateHidden : kStateEdit;
    // A covered surcharge is part of the prices of its positions, so its own tax key and revenue
    // group cells are hidden.
    SetPosCellStates(row, {{k::ABFPosUStIdx, keys}, {k::ABFPosErlGrp, keys}});
    // The status shows the current row, so setting up another row must not overwrite it.
    if (row == Win().curPosRow) ShowSurchargeStatus(row);
    return 1;
}

LONG StartSurchargeRow(int row)
{
    PosRowRecord r;
    if (!r.read(row)) return 0;
    // A new row starts as a shown surcharge of 0 percent with an empty percentage cell, so it
    // changes no position yet.
    qvx::SetLongField(r.get(), k::ABFPosFlag, kSurchargeShown);
    SetFieldValue(r.get(), k::ABFPosEinheit, "%");
    ClearField(r.get(), k::ABFPosMengeStr);
    qvx::SetMoneyField(r.get(), k::ABFPosMenge, Currency());
    WritePosRow(row, r.get());
    // Must come before SetupSurchargeRow, which sets the cells of the tax key and revenue group
    // again according to the flags.
    SetPosCellStates(row, {{k::ABFPosArtNr, kStateStop},
                           {k::ABFPosMengeStr, kStateStop},
                           {k::ABFPosEinheit, kStateShown},
                           {k::ABFPosEPreis, kStateShown},
                           {k::ABFPosGPreis, kStateEdit},
                           {k::ABFPosUStIdx, kStateEdit},
                           {k::ABFPosName1, kStateEdit},
                           {k::ABFPosErlGrp, kStateEdit},
                           {k::ABFPosGPVorgabe, kStateHidden},
                           {k::ABFPosRabattSatz, kStateHidden},
                           {k::ABFPosRabatt, kStateHidden}});
    ComputeSurchargeRow(row);
    return SetupSurchargeRow(Win().mainDlg, row);
}

void PosZuschlagChangeValue(HWND, int row, WORD field, Currency previous)
{
    PosRowRecord rec;
    if (!rec.read(row)) return;
    tagWUXRECORD* r = rec.get();
    const bool covered = IsCoveredSurcharge(qvx::LongField(r, k::ABFPosFlag));
    if (field == k::ABFPosMengeStr) {
        Currency percent;
        // A text that PercentOfText rejects stays in the cell as typed; only the number field is
        // set then.
        if (PercentOfText(qvx::TextField(r, k::ABFPosMengeStr), &percent))
            surchrow::writePercent(r, percent);
        else
            qvx::SetMoneyField(r, k::ABFPosMenge, percent);
        // Only the basis is filled, from the value stored in the row; amountOf needs nothing else,
        // and the positions are not read again.
        SurchargeBase base;
        base.basis = qvx::MoneyField(r, k::ABFPosEPreis);
        const Currency amount = surchrow::amountOf(base, percent);
        qvx::SetMoneyField(r, k::ABFPosGPreis, amount);
        // A covered surcharge lives in the prices of its positions, not in the totals.
        qvx::SetMoneyField(r, t::ABFPosSummeAlt, covered ? Currency() : amount);
        WritePosRow(row, r);
        if (covered && percent != previous) {
            SurchargeDef change = SurchargeOf(r, row);
            // The positions already carry the previous rate, so only the difference is passed on:
            // from 5 to 8 percent the rate of the change is 3, from 5 to 2 it is -3. Passing the
            // full rate would count the old one twice.
            change.rate = percent - previous;
            UpdateCoveredPositions(row, nullptr, &change);
        }
    } else if (field == k::ABFPosGPreis) {
        const Currency total = qvx::MoneyField(r, k::ABFPosGPreis);
        qvx::SetMoneyField(r, k::ABFPosGPVorgabe, total);
        // A total equal to the booked one leaves the percentage alone, so merely confirming the
        // cell does not derive it anew.
        if (total == qvx::MoneyField(r, t::ABFPosSummeAlt)) {
            WritePosRow(row, r);
            return;
        }
        qvx::SetMoneyField(r, t::ABFPosSummeAlt, covered ? Currency() : total);
        // Without a basis no percentage can be derived: the percentage stays.
        if (const std::optional<Currency> percent =
                PercentOfTypedTotal(total, qvx::MoneyField(r, k::ABFPosEPreis), qvx::MoneyField(r, k::ABFPosMenge))) {
            qvx::SetMoneyField(r, k::ABFPosMenge, *percent);
            SetFieldValue(r, k::ABFPosMengeStr, surchrow::twoDecimals(*percent).c_str());
        }
        WritePosRow(row, r);
    }
    ShowSurchargeStatus(row);
}

// ------------------------------------------------------ the number cell

LONG TakeMasterSurcharge(int row, const tagWUXRECORD* master)
{
    PosRowRecord rec;
    if (!rec.read(row) || !master) return 0;
    tagWUXRECORD* r = rec.get();
    // Must be taken before the fields are overwritten, or the old share could no longer be taken
    // out of the positions.
    const SurchargeDef before = SurchargeOf(r, row);
    LONG kind = qvx::LongField(master, k::ZuschlTyp);
    if (kind < 0 || kind > 2) kind = 0;
    CopyField(r, k::ABFPosArtNr, master, k::ZuschlNr);
    // The remembered number follows the new one, so that SurchargeNumberChanged treats the row as
    // unchanged next time.
    CopyField(r, t::ABFPosArtNrAlt, master, k::ZuschlNr);
    CopyField(r, k::ABFPosName1, master, k::ZuschlName1);
    for (WORD field : {k::ABFPosDimText, t::ABFPosOrgDimText, k::ABFPosLangText}) ClearField(r, field);
    qvx::SetLongField(r, k::ABFPosNKS, kind);
    surchrow::writePercent(r, qvx::MoneyField(master, k::ZuschlProzent));
    const std::string from = qvx::TextField(master, k::ZuschlVon), to = qvx::TextField(master, k::ZuschlBis);
    SetFieldValue(r, k::ABFPosName2, ktabf::EncodeRange(from, to).c_str());
    // The row takes the master's options, so that the positions and the
    // row agree on them.
    LONG flags = qvx::LongField(master, k::ZuschlFlags);
    // Whatever else the master's flags hold, a surcharge that is not covered is stored as
    // kSurchargeShown alone.
    if (!IsCoveredSurcharge(flags)) flags = kSurchargeShown;
    qvx::SetLongField(r, k::ABFPosFlag, flags);
    LONG key = 0;
    // The tax key depends on the customer's tax kind in the document and the one of the master;
    // the rate is then looked up for the document date and is 0 if none is found.
    GetStVorschlag(MainWnd(), qvx::LongField(Win().docRec.get(), k::ABFDocKdUstArt), qvx::LongField(master, k::ZuschlUStArt),
                   surchrow::kSurchargeTaxProposal, &key);
    const tagKDATE date = qvx::FieldValue<tagKDATE>(Win().docRec.get(), k::ABFDocDatum);
    Currency rate;
    if (!GetUStSatz(MainWnd(), key, &date, &rate)) rate = Currency();
    qvx::SetLongField(r, k::ABFPosUStIdx, key);
    qvx::SetMoneyField(r, k::ABFPosUStSatz, rate);
    CopyField(r, k::ABFPosErlGrp, master, k::ZuschlErlGrp);
    WritePosRow(row, r);
    const SurchargeDef after = SurchargeOf(r, row);
    UpdateCoveredPositions(row, &before, &after);
    SetupSurchargeRow(Win().mainDlg, row);
    // Stores the new total in the table row, which RebookSurchargeRow then reads; in the reverse
    // order the old total would be booked.
    ComputeSurchargeRow(row);
    return RebookSurchargeRow(row);
}

// Brings the booked total in line with the row and reports a difference. A covered surcharge books
// 0: if a shown one with 10 booked becomes covered, ABFPosSummeAlt goes to 0 and PosRowChanged
// gets 10 as the old value.
LONG RebookSurchargeRow(int row)
{
    PosRowRecord rec;
    if (!rec.read(row)) return 0;
    tagWUXRECORD* r = rec.get();
    const Currency before = qvx::MoneyField(r, t::ABFPosSummeAlt);
    const Currency now =
        IsCoveredSurcharge(qvx::LongField(r, k::ABFPosFlag)) ? Currency() : qvx::MoneyField(r, k::ABFPosGPreis);
    qvx::SetMoneyField(r, t::ABFPosSummeAlt, now);
    WritePosRow(row, r);
    if (now != before) PosRowChanged(r, before, row);
    return 1;
}

LONG PickSurcharge(HWND, int row)
{
    PosRowRecord rec;
    qvx::RecordPtr master(dbCreateOpenRecord(MainWnd(), nullptr, "*Zuschlag", ktutils::kOpenRead));
    if (!rec.read(row) || !master) return 0;
    const std::string typed = qvx::TextField(rec.get(), k::ABFPosArtNr);
    // The number typed so far is handed to the selection; without a choice the row stays unchanged
    // and the result is 0.
    if (!BrowseZuschlag(MainWnd(), master.get(), typed.c_str(), k::ZuschlNr)) return 0;
    return TakeMasterSurcharge(row, master.get());
}

LONG SurchargeNumberChanged(HWND, int row)
{
    PosRowRecord rec;
    if (!rec.read(row)) return 0;
    tagWUXRECORD* r = rec.get();
    const std::string typed = qvx::TextField(r, k::ABFPosArtNr);
    const std::string previous = qvx::TextField(r, t::ABFPosArtNrAlt);
    if (typed == previous) return 1;
    qvx::RecordPtr master(dbCreateOpenRecord(MainWnd(), nullptr, "*Zuschlag", ktutils::kOpenRead));
    if (!master) return 1;
    SetFieldValue(master.get(), k::ZuschlNr, typed.c_str());
    // The typed number is put into the master record as the search key. An empty number counts as
    // not found without a search.
    if (typed.empty() || !dbFind(master.get(), k::ZuschlNr)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, MainWnd(), t::sZuschlagFehlt);
        // Puts the last accepted number back, so the number cell again matches the rest of the
        // row.
        SetFieldValue(r, k::ABFPosArtNr, previous.c_str());
        WritePosRow(row, r);
        return 1;
    }
    return TakeMasterSurcharge(row, master.get());
}

// Takes the surcharge's share out of the positions but does not delete the row. It has to run
// while the row is still in the table, since the definition is read from there; for a shown
// surcharge there is nothing to take back.
LONG RemoveSurcharge(int row)
{
    PosRowRecord rec;
    if (!rec.read(row)) return 0;
    const SurchargeDef before = SurchargeOf(rec.get(), row);
    return UpdateCoveredPositions(row, &before, nullptr);
}

}  // namespace auftragdlg
