// The body of a document print: each position by its type in the third
// calculation pass with the running sums of the page, and after the last
// position the summary (end discount, totals, tax lines per key, the
// deductions of a final invoice) and the payment terms.
#include <array>
#include <string>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_print.h"
#include "AuftragLib/document_print_p.h"
#include "AuftragLib/module_instance.h"
#include "KtAbf/article_record.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/rounding.h"
#include "KtAbf2/doc_calc.h"
#include "KtAbf2/document_records.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtMain1/collection.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

using namespace auftraglib::print_run;

namespace docprint_body {

namespace kind = ktabf2::doc_kind;
namespace pos = ktabf2::pos_type;

using Buckets = std::array<tagCY, kBuckets>;

Currency Money(const tagWUXRECORD* r, WORD id) { return qvx::MoneyField(r, id); }
// Reads element i of a vector field. The local starts at zero, so a read that writes nothing
// counts as an amount of zero. LongElement works the same way for whole numbers.
Currency Element(const tagWUXRECORD* r, WORD id, int i)
{
    tagCY value{};
    GetVectorFieldValue(r, id, i, &value);
    return Currency(value);
}
LONG LongElement(const tagWUXRECORD* r, WORD id, int i)
{
    LONG value = 0;
    GetVectorFieldValue(r, id, i, &value);
    return value;
}
bool Empty(const Currency& c) { return c == Currency(); }
// Takes its argument by value, so the caller's amount keeps its full precision and only the
// returned copy is rounded to two places.
Currency Cents(Currency c)
{
    c.Round(2, 0);
    return c;
}
Currency Sum(const Buckets& b)
{
    Currency total;
    for (const tagCY& c : b) total += Currency(c);
    return total;
}
// Writes every bucket, zeros included, so no element of an earlier row or page survives in the
// record.
void SetElements(tagWUXRECORD* r, WORD id, const Buckets& values)
{
    for (int i = 0; i < kBuckets; ++i) SetVectorFieldValue(r, id, i, &values[size_t(i)]);
}

// Two parallel arrays with the same bucket index. Before DocCalc_Finish the second holds the part
// of each sum open to discount; PrintSummary reads it as the tax per bucket once DocCalc_Finish
// has run.
struct Sums {
    Buckets sums{}, discountable{};
};
// The calculation's sums: kind 0 the document's, kind 1 the block's.
Sums CalcSums(ABFPrintDocState& s, int sumKind)
{
    Sums out;
    // Only a sumKind of exactly 1 selects the block; any other value returns the document's sums.
    DocCalc_GetSum(out.sums.data(), out.discountable.data(), sumKind == 1, s.calc);
    return out;
}

// Feeds the current row to the third pass and writes the page's running
// sums: rates and keys, the block sums and the document sums.
void UpdateRunningSums(ABFPrintDocState& s)
{
    // Set first so that ABFPrintDocPosition does not feed the same row again when PrintSubtotal
    // has already come through here.
    s.sumsUpdated = true;
    // In pass 3 the row enters the calculation here, after it was printed. While a row prints, the
    // page therefore still shows the sums of the rows before it, and a subtotal sees its block
    // without itself.
    if (s.positions) DocCalc_NextPosition(s.positions, s.positionId, s.calc);
    Buckets rates{};
    std::array<LONG, kBuckets> keys{};
    DocCalc_GetUSt(rates.data(), keys.data(), s.calc);
    tagWUXRECORD* page = s.page.get();
    for (int i = 0; i < kBuckets; ++i) SetVectorFieldValue(page, t::DZSStSatzIdx, i, &keys[size_t(i)]);
    SetElements(page, t::DZSStSatz, rates);
    const Sums block = CalcSums(s, 1), document = CalcSums(s, 0);
    SetElements(page, t::DZSZwSum, block.sums);
    SetElements(page, t::DZSZwSumRabatt, block.discountable);
    qvx::SetMoneyField(page, t::DZSZwSumme, Sum(block.sums));
    SetElements(page, t::DZSGesSum, document.sums);
    SetElements(page, t::DZSGesSumRabatt, document.discountable);
    qvx::SetMoneyField(page, t::DZSNetto, Sum(document.sums));
}

// The metal weight of metal m of the current position for its quantity.
Currency MetalWeight(const ABFPrintDocState& s, int m)
{
    // The weight field applies to a base quantity: weight 30 per base 100 at quantity 250 gives 30
    // / 100 * 250 = 75. An empty base means the weight is per single unit, and the test also
    // avoids a division by zero.
    Currency weight = Element(s.positions, k::ABFPosNEGewicht, m);
    const Currency base = Element(s.positions, k::ABFPosNEBasisMenge, m);
    if (!Empty(base)) weight /= base;
    // Relies on s.quantity, which PrintArticle sets from the current row before any metal or
    // labour calculation.
    weight *= s.quantity;
    return weight;
}

// The correction of the price by the metal-rate difference of metal m.
Currency MetalCorrection(const ABFPrintDocState& s, int m)
{
    const Currency difference = s.metalDifferences[size_t(m)];
    const Currency weight = Element(s.positions, k::ABFPosNEGewicht, m);
    if (Empty(difference) || Empty(weight)) return Currency();
    // The correction is first worked out for one price unit, rounded there, and only then scaled
    // to the quantity. With weight 30, base 100, factor 100, difference 50 and quantity 250: 30 *
    // 100 * 50 / 100 / 100 = 15.00 per price unit, then 15 * 250 / 100 = 37.50.
    const Currency unit = ktabf::PriceUnitFactor(s.window, qvx::LongField(s.positions, k::ABFPosPreisEinheit));
    Currency base = Element(s.positions, k::ABFPosNEBasisMenge, m);
    // Without a base the weight counts per single unit, as in MetalWeight; the 1 keeps the
    // division below valid.
    if (Empty(base)) base = Currency(1);
    Currency perUnit = weight;
    perUnit *= unit;
    perUnit *= difference;
    perUnit /= Currency(100);
    perUnit /= base;
    // Rounding before the quantity is applied keeps the correction in line with a rounded price
    // per unit. Moving it to the end would change the result for large quantities.
    perUnit.Round(2, 1);
    Currency correction = perUnit;
    correction *= s.quantity;
    // A zero factor has already made perUnit zero, so leaving out the division still returns zero.
    if (!Empty(unit)) correction /= unit;
    return correction;
}

// m must be 0 to 3, because it indexes the four names directly without a range check.
std::string MetalName(const ABFPrintDocState& s, int m)
{
    const WORD names[] = {k::FKAbfNEMaterial1, k::FKAbfNEMaterial2, k::FKAbfNEMaterial3, k::FKAbfNEMaterial4};
    return qvx::TextField(s.constants, names[m]);
}

// The price basis of a flat price with a labour share (4-99).
bool LabourBasis(const ABFPrintDocState& s, LONG basis)
{
    // A basis of 0 on the position means that the document's own price basis applies. The split
    // also needs the document's labour option and a layout that has the material and labour block.
    if (basis == 0) basis = qvx::LongField(s.document, k::ABFDocPreis);
    return basis >= 4 && basis <= 99 && !FieldValueIsNull(s.document, k::ABFDocMitZeit) && s.has(kMaterialLabour);
}

void AddMoney(tagWUXRECORD* r, WORD id, const Currency& amount) { qvx::SetMoneyField(r, id, Money(r, id) + amount); }

// Material and labour of an article position.
bool PrintLabourSplit(ABFPrintDocState& s, bool inclusive)
{
    tagWUXRECORD* p = s.positions;
    // The time basis is numbered from 1 while the vector starts at 0: basis 2 reads element 1. A 0
    // on the position takes the document's basis, and whatever still falls outside 1 to 3 reads
    // element 0.
    LONG timeBasis = qvx::LongField(p, k::ABFPosZeitBasis);
    if (timeBasis == 0) timeBasis = qvx::LongField(s.document, k::ABFDocZeit);
    int element = int(timeBasis) - 1;
    if (element < 0 || element > 2) element = 0;
    Currency time = Element(p, k::ABFPosZeit, element);
    time *= s.quantity;
    // The surcharge raises only the labour amount; the time printed and summed below stays without
    // it.
    Currency labour = time + time.GetPercent(Money(p, k::ABFPosZuschlZeit), 1);
    labour *= Money(p, k::ABFPosZeitFaktor);
    labour = Cents(labour);
    // Final prices of an inclusive document contain tax, so the labour share must be raised by the
    // tax before it can be subtracted from one. The position's discount then comes off for the
    // same reason.
    if (inclusive) labour += labour.GetPercent(Money(p, k::ABFPosUStSatz), 1);
    labour -= labour.GetPercent(Money(p, k::ABFPosRabattSatz), 1);
    // Material is the remainder, never calculated on its own, so both parts always add up to the
    // position's final price. With no surcharge, tax or discount, time 2, quantity 3 and factor 50
    // give labour 300; a final price of 1000 leaves 700 for material.
    const Currency material = Money(p, k::ABFPosGPreisEnd) - labour;
    tagWUXRECORD* r = s.materialLabour.get();
    qvx::SetMoneyField(r, t::ABFPosArbZeit, time);
    qvx::SetMoneyField(r, t::ABFPosArbPreis, labour);
    qvx::SetMoneyField(r, t::ABFPosMatPreis, material);
    // Running totals over the printed articles, which MaterialLabourTotal later uses as a ratio.
    // Articles print only in pass 3, so the two earlier passes do not add to them.
    AddMoney(s.materialLabourSum.get(), t::ABFPosArbZeit, time);
    AddMoney(s.materialLabourSum.get(), t::ABFPosArbPreis, labour);
    AddMoney(s.materialLabourSum.get(), t::ABFPosMatPreis, material);
    return s.print(kMaterialLabour);
}

bool PrintMetalWeights(ABFPrintDocState& s)
{
    bool ok = true;
    for (int m = 0; m < 4 && ok; ++m) {
        const Currency weight = MetalWeight(s, m);
        // Metals without weight get no line. The one record is refilled for each metal, so each
        // line has to be printed before the next is prepared.
        if (Empty(weight)) continue;
        SetFieldValue(s.metalWeight.get(), t::ABFPosNeName, MetalName(s, m).c_str());
        qvx::SetMoneyField(s.metalWeight.get(), t::ABFPosNeGew, weight);
        ok = s.print(kMetalWeight);
    }
    return ok;
}

bool PrintMetalCorrections(ABFPrintDocState& s, const std::array<Currency, 4>& corrections)
{
    tagWUXRECORD* r = s.metalRate.get();
    bool ok = true;
    for (int m = 0; m < 4 && ok; ++m) {
        if (Empty(corrections[size_t(m)])) continue;
        Currency weight = MetalWeight(s, m);
        // Rounded for display only; the corrections were calculated beforehand from the unrounded
        // fields.
        weight.Round(3, 0);
        SetFieldValue(r, t::ABFPosNeName, MetalName(s, m).c_str());
        qvx::SetMoneyField(r, t::ABFPosNeGew, weight);
        qvx::SetMoneyField(r, t::NEAngKurs, Element(s.document, k::ABFDocNEAngKurs, m));
        CopyField(r, t::NEAngDatum, s.document, k::ABFDocNEAngDatum);
        qvx::SetMoneyField(r, t::NERgKurs, Element(s.document, k::ABFDocNEKurs, m));
        CopyField(r, t::NERgKursDatum, s.document, k::ABFDocNEDatum);
        qvx::SetMoneyField(r, t::NEKursDelta, s.metalDifferences[size_t(m)]);
        qvx::SetMoneyField(r, t::NEKorrektur, corrections[size_t(m)]);
        ok = s.print(kMetalRate);
    }
    return ok;
}

// An article (type 0) or manual (type 7) position with what belongs to it.
bool PrintArticle(ABFPrintDocState& s, LONG type, bool inclusive)
{
    tagWUXRECORD* p = s.positions;
    // The base-price layout needs all four conditions: the option, an inclusive document, the
    // offer flag and a nonzero factor on the position. Otherwise the ordinary article block
    // prints.
    const bool basePrice = s.optionSet(k::FKAbfOptGPPrint) && inclusive &&
                           (qvx::LongField(s.document, k::ABFDocType) & ktabf2::doc_flag::kAngebot) &&
                           !Empty(Money(p, k::ABFPosGPFaktor));
    // Must come before the metal and labour steps, which all read s.quantity instead of the
    // record.
    s.quantity = Money(p, k::ABFPosMenge);
    if (!CarryOutPageBreak(s)) return false;
    // Something is about to be printed on this page, so a page-break row that follows may take
    // effect again; PrintByType ignores one while pageStarted is set.
    s.pageStarted = false;
    const int other = OtherCurrency(s);
    SetFieldValue(s.positionPrint.get(), t::GPreisKomp,
                  CurrencyText(Money(p, k::ABFPosGPreis), int(s.documentCurrency), other).c_str());
    SetFieldValue(s.positionPrint.get(), t::EPreisKomp,
                  CurrencyText(Money(p, k::ABFPosEPreis), int(s.documentCurrency), other).c_str());
    // A manual position ends here with its single row: no base price, labour split or metal lines,
    // and articlePrinted stays as it was.
    if (type == pos::kManuell) return s.print(kArticle);

    std::array<Currency, 4> corrections{};
    if (s.metalDifference)
        for (int m = 0; m < 4; ++m) corrections[size_t(m)] = MetalCorrection(s, m);
    bool ok = false;
    // From here to FormBlockEnd there is no early return. Failures are collected in ok, so the
    // block that was begun is also ended when a print fails; keep this when adding steps.
    FormBlockBegin(s.form);
    if (basePrice) {
        tagCY price = Money(p, k::ABFPosEPreis).Cy();
        GetGrundPreis(&price, Money(p, k::ABFPosGPFaktor));
        SetFieldValue(p, k::ABFPosAktGP, &price);
        // The print copy was filled in ABFPrintDocPosition before this price existed, so the price
        // has to be set in both records.
        SetFieldValue(s.positionPrint.get(), k::ABFPosAktGP, &price);
        ok = s.print(kArticleBasePrice);
    } else {
        ok = s.print(kArticle);
    }
    if (ok && LabourBasis(s, qvx::LongField(p, k::ABFPosPreisBasis))) ok = PrintLabourSplit(s, inclusive);
    if (ok && !FieldValueIsNull(s.document, k::ABFDocMitNeAnteil) && s.has(kMetalWeight)) ok = PrintMetalWeights(s);
    if (ok && s.metalDifference && s.has(kMetalRate)) ok = PrintMetalCorrections(s, corrections);
    const bool ended = FormBlockEnd(s.form) != 0;
    // Makes PrintComponent put the heading before the first component that follows this article.
    s.articlePrinted = true;
    return ok && ended;
}

bool PrintSubtotal(ABFPrintDocState& s)
{
    // A skipped subtotal counts as success. Its row still reaches the calculation, because
    // ABFPrintDocPosition then calls UpdateRunningSums itself.
    if (s.printKind == kind::kLieferschein || !s.has(kSubtotal)) return true;
    if (!CarryOutPageBreak(s)) return false;
    s.pageStarted = false;
    tagWUXRECORD* r = s.subtotal.get();
    CopyRecordFields(r, s.positions);
    const Sums block = CalcSums(s, 1);
    // On a subtotal row the total-price field carries the discount amount and the quantity field
    // its rate. The amount is added to the total, so a reduction is negative: 1000 and -50 give a
    // new sum of 950.
    const Currency total = Sum(block.sums), discount = Money(s.positions, k::ABFPosGPreis);
    qvx::SetMoneyField(r, t::PZSSummeRabatt, Sum(block.discountable));
    qvx::SetMoneyField(r, t::PZSSumme, total);
    qvx::SetMoneyField(r, t::PZSRabattSatz, Money(s.positions, k::ABFPosMenge));
    qvx::SetMoneyField(r, t::PZSRabatt, discount);
    qvx::SetMoneyField(r, t::PZSSummeNeu, total + discount);
    const bool ok = s.print(Empty(discount) ? kSubtotal : kSubtotalDiscount);
    s.subtotalPrinted = true;
    // Done here so the page's sums already include the subtotal; the flag keeps
    // ABFPrintDocPosition from feeding the row twice.
    if (!s.sumsUpdated) UpdateRunningSums(s);
    return ok;
}

// A plain row of a slot: text, alternative, surcharge.
bool PrintRow(ABFPrintDocState& s, Slot slot)
{
    // A layout without this block is not an error: the row is left out and the run goes on.
    if (!s.has(slot)) return true;
    if (!CarryOutPageBreak(s)) return false;
    s.pageStarted = false;
    return s.print(slot);
}

bool PrintComponent(ABFPrintDocState& s)
{
    if (FieldValueIsNull(s.document, k::ABFDocStueckliste) || !s.has(kBomComponent)) return true;
    // The heading prints once per article: the first component clears the flag, and the next
    // article or alternative sets it again. A pending page break is not carried out here but waits
    // for the next row that calls CarryOutPageBreak.
    if (s.articlePrinted && s.has(kBomHeading)) {
        if (!s.print(kBomHeading)) return false;
        s.articlePrinted = false;
    }
    s.pageStarted = false;
    return s.print(kBomComponent);
}

// "inclusive MwSt" / "zuzüglich USt" and the like, by the company's country.
std::string TaxText(ABFPrintDocState& s, bool inclusive)
{
    const LONG country = KtGetLand(s.window);
    const bool vat = country == 41 || country == 49;
    return auftraglib::Text(vat ? (inclusive ? t::sInklMwSt : t::sZzglMwSt) : (inclusive ? t::sInklUSt : t::sZzglUSt));
}

// One tax line per bucket with a net amount (the tax-free key gets none).
bool PrintTaxLines(ABFPrintDocState& s, tagWUXRECORD* line, const std::string& text, const Buckets& nets,
                   const Buckets& taxes, const tagWUXRECORD* source, int sign)
{
    // FormSetRecord binds the record, and the loop fills it afterwards, so each print shows the
    // values of the moment. The binding is renewed on each call because invoice and deduction
    // lines use different records for the same block.
    FormSetRecord(s.form, SETBLOCK, s.block(kTaxLine), line);
    SetFieldValue(line, t::ABFDocSumSteuerText, text.c_str());
    bool ok = true;
    for (int i = 0; i < kBuckets && ok; ++i) {
        const LONG key = LongElement(source, k::ABFDocIndexSteuer, i);
        // A negative key marks the end of the used buckets; nothing behind it is read.
        if (key < 0) break;
        const Currency net(nets[size_t(i)]), tax(taxes[size_t(i)]);
        if (Empty(net) || key == s.taxFreeKey) continue;
        // Deductions pass a sign of -1: net 100 and tax 19 then print as -100, -19 and a gross of
        // -119.
        const Currency signedNet = sign < 0 ? -net : net, signedTax = sign < 0 ? -tax : tax;
        qvx::SetLongField(line, t::ABFDocSumUStIdx, key);
        qvx::SetMoneyField(line, t::ABFDocSumUStSatz, Element(source, k::ABFDocSteuerSatz, i));
        qvx::SetMoneyField(line, t::ABFDocSumUStBetrag, signedTax);
        qvx::SetMoneyField(line, t::ABFDocSumNettoBetrag, signedNet);
        qvx::SetMoneyField(line, t::ABFDocSumBruttoBetrag, signedNet + signedTax);
        ok = s.print(kTaxLine);
    }
    return ok;
}

bool ShowsTaxLines(ABFPrintDocState& s, const tagWUXRECORD* document)
{
    // A net document shows its tax lines whenever the layout has them, an inclusive one only with
    // the option. PrintDeduction does not ask this function and depends on the layout block alone.
    return s.has(kTaxLine) &&
           (FieldValueIsNull(document, k::ABFDocOptInclusive) || s.optionSet(k::FKAbfOptSteuer));
}

// The end discount block from the document's sums.
bool PrintEndDiscount(ABFPrintDocState& s, const tagWUXRECORD* document, tagWUXRECORD* record)
{
    // Once a deduction has been printed, the end discount already stood in the invoice's own
    // summary and must not appear again in the closing one.
    if (s.deductionPrinted || FieldValueIsNull(document, k::ABFDocRabatt) || !s.has(kEndDiscount)) return true;
    // Has to run before DocCalc_Finish, as both callers do, because the second array is still read
    // here as the discountable part.
    const Sums sums = CalcSums(s, 0);
    const Currency total = Sum(sums.sums), discountable = Sum(sums.discountable);
    CopyRecordFields(record, document);
    // The document's discount is stored with its sign and added: 1000 and -50 give a net of 950.
    // If no part is marked as discountable, the block shows this net as its discount base.
    const Currency net = total + Money(document, k::ABFDocRabatt);
    qvx::SetMoneyField(record, t::DZSZwSumme, total);
    qvx::SetMoneyField(record, t::DZSNetto, net);
    qvx::SetMoneyField(record, t::DZSRabattSumme, Empty(discountable) ? net : discountable);
    FormSetRecord(s.form, SETBLOCK, s.block(kEndDiscount), record);
    return s.print(kEndDiscount);
}

// The total block: an inclusive document shows its gross end amount as net.
bool PrintTotal(ABFPrintDocState& s, const tagWUXRECORD* document, tagWUXRECORD* totals)
{
    if (!s.has(kTotal)) return true;
    CopyRecordFields(totals, document);
    if (!FieldValueIsNull(document, k::ABFDocOptInclusive)) CopyField(totals, k::ABFDocNetto, document, k::ABFDocSumme);
    FormSetRecord(s.form, SETBLOCK, s.block(kTotal), totals);
    const bool ok = s.print(kTotal);
    // The record is shared with later blocks, so the gross amount placed in the net field for this
    // one print is replaced by the real net again, even after a failed print.
    CopyField(totals, k::ABFDocNetto, document, k::ABFDocNetto);
    return ok;
}

// The final invoice's own summary before its first deduction row.
bool PrintOwnSummary(ABFPrintDocState& s, tagWUXRECORD* own)
{
    // The order matters: PrintEndDiscount does nothing once deductionPrinted is set, and it needs
    // the sums from before DocCalc_Finish.
    bool ok = PrintEndDiscount(s, own, s.endDiscount.get());
    DocCalc_Finish(own, s.calc);
    s.deductionPrinted = true;
    CopyField(s.page.get(), t::DZSNetto, own, k::ABFDocNetto);
    ok = ok && PrintTotal(s, own, s.totals.get());
    if (ok && ShowsTaxLines(s, own)) {
        const Sums sums = CalcSums(s, 0);
        Buckets taxes{};
        for (int i = 0; i < kBuckets; ++i) taxes[size_t(i)] = Element(own, k::ABFDocSummeSteuer, i).Cy();
        ok = PrintTaxLines(s, s.taxLine.get(), TaxText(s, !FieldValueIsNull(own, k::ABFDocOptInclusive)), sums.sums,
                           taxes, own, 1);
    }
    if (ok && s.has(kEndTotal)) {
        FormSetRecord(s.form, SETBLOCK, s.block(kEndTotal), own);
        ok = s.print(kEndTotal);
    }
    return ok;
}

// A deduction row of a final invoice: the earlier invoice or down-payment
// request of the row, with its tax lines.
bool PrintDeduction(ABFPrintDocState& s)
{
    tagWUXRECORD* earlier = s.earlier.get();
    // The position's first name field holds the number of the earlier document. If none is found,
    // the row is passed over as a success, without a line and without DocCalc_NextRechnung.
    if (!ktabf2::FindDocumentByErfNr(earlier, qvx::TextField(s.positions, k::ABFPosName1))) return true;
    // Only the first deduction found prints the invoice's own summary. It works on a copy, so
    // finishing the calculation there leaves s.document for PrintSummary to finish.
    if (!s.deductionPrinted) {
        tagWUXRECORD* own = s.ownSummary.get();
        if (!CopyRecord(own, s.document) || !PrintOwnSummary(s, own)) return false;
    }
    tagWUXRECORD* line = s.deduction.get();
    Buckets nets{}, taxes{};
    for (int i = 0; i < kBuckets; ++i) {
        nets[size_t(i)] = Element(earlier, k::ABFDocSummeNetto, i).Cy();
        taxes[size_t(i)] = Element(earlier, k::ABFDocSummeSteuer, i).Cy();
    }
    FormBlockBegin(s.form);
    // The record is reused for each deduction. The position is copied after the earlier document,
    // so its values win where both fill a field, and the negated net must follow both copies.
    ClearRecord(line);
    CopyRecordFields(line, earlier);
    CopyRecordFields(line, s.positions);
    qvx::SetMoneyField(line, k::ABFDocNetto, -Money(earlier, k::ABFDocNetto));
    // A down-payment request is rebuilt from its single gross amount, converted to the print
    // currency if needed, using the first tax rate. With amount 1190 and tax 190 the net is 1000.
    if (qvx::LongField(earlier, k::ABFDocVisType) == kind::kAkontoforderung) {
        Currency amount = Money(earlier, k::ABFDocRoherloes);
        const LONG from = qvx::LongField(earlier, k::ABFDocWaehrungIdx);
        if (from != s.printCurrency) amount.DoConvert(int(from), int(s.printCurrency));
        amount = Cents(amount);
        const Currency tax = Cents(amount.GetPercent(Element(earlier, k::ABFDocSteuerSatz, 0), 0));
        const Currency net = amount - tax;
        qvx::SetMoneyField(line, k::ABFDocSumme, amount);
        qvx::SetMoneyField(line, k::ABFDocSteuer, -tax);
        qvx::SetMoneyField(line, k::ABFDocNetto, -net);
        // Kept positive because PrintTaxLines applies the minus sign itself; negating here would
        // turn the tax line positive.
        nets[0] = net.Cy();
        taxes[0] = tax.Cy();
    }
    FormSetRecord(s.form, SETBLOCK, s.block(kDeduction), line);
    bool ok = s.print(kDeduction);
    if (ok && s.has(kTaxLine))
        ok = PrintTaxLines(s, s.deductionTaxLine.get(), TaxText(s, true), nets, taxes, earlier, -1);
    const bool ended = FormBlockEnd(s.form) != 0;
    // The earlier document enters the calculation only after its line has been printed, and does
    // so even if that print failed.
    DocCalc_NextRechnung(s.positions, earlier, s.calc);
    return ok && ended;
}

// The rows of a position by its type; false when a print failed.
bool PrintByType(ABFPrintDocState& s, LONG type, bool inclusive)
{
    switch (type) {
    case pos::kNormal:
    case pos::kManuell: return PrintArticle(s, type, inclusive);
    // A delivery-note number line prints as a text row.
    case pos::kText:
    case pos::kLieferscheinNr: return PrintRow(s, kText);
    case pos::kZwischensumme: return PrintSubtotal(s);
    case pos::kSeitenwechsel:
        // A break requested at the top of a fresh page is dropped, which avoids an empty page.
        // Otherwise it is only noted and carried out before the next row that prints, so two break
        // rows in succession give one break.
        if (!s.pageStarted) s.pageBreakPending = true;
        return true;
    case pos::kAlternativ: {
        const bool ok = PrintRow(s, kAlternative);
        if (s.has(kAlternative)) s.articlePrinted = true;
        return ok;
    }
    case pos::kStueckliste: return PrintComponent(s);
    case pos::kZuschlag:
        // A hidden surcharge lives in the unit prices and is not printed.
        if (qvx::LongField(s.positions, k::ABFPosFlag) & ktabf2::kPosFlagVerdeckt) return true;
        return PrintRow(s, kSurcharge);
    case pos::kBerechnet:
        // Credit notes and cancellations print no deductions; the row counts as handled.
        if (s.printKind == kind::kGutschrift || s.printKind == kind::kStornorechnung) return true;
        return PrintDeduction(s);
    // An unknown position type fails the position, and ABFPrintDocPosition then returns 0 before
    // the sums are updated.
    default: return false;
    }
}

// One cash-discount step of the terms; false when the form failed.
bool PrintDiscountStep(ABFPrintDocState& s, tagWUXRECORD* terms, LONG days, const Currency& rate)
{
    // A step with neither days nor rate is unused. One with days but no rate still prints, with
    // the full amount to pay.
    if (days == 0 && Empty(rate)) return true;
    const Currency total = Money(s.document, k::ABFDocSumme);
    tagCY discount = total.GetPercent(rate, 1).Cy();
    // The discount is rounded first and the payable amount derived from it, so the printed figures
    // add up: a total of 1000 with a discount of 20 leaves 980.
    ABFRoundSteuer(s.window, &discount);
    const Currency toPay = total - Currency(discount);
    qvx::SetMoneyField(terms, t::ABFDocSkontoSatz, rate);
    qvx::SetLongField(terms, t::ABFDocSkontoTage, days);
    const tagKDATE until = ktfibu::dunning::AddDays(qvx::FieldValue<tagKDATE>(s.document, k::ABFDocDatum), days);
    SetFieldValue(terms, t::ABFDocSkontoDatum, &until);
    SetFieldValue(terms, t::ABFDocSkontoRabatt, &discount);
    qvx::SetMoneyField(terms, t::ABFDocSkontoBetrag, toPay);
    const std::string other = s.optionSet(k::FKAbfOptConvertEndsumme)
                                  ? CurrencyText(toPay, int(s.printCurrency), OtherCurrency(s)) + "          /"
                                  : "";
    // Written even when empty, so the first step's text cannot remain in the record for the
    // second.
    SetFieldValue(terms, t::SkontoBetragKomp, other.c_str());
    return s.print(kCashDiscount);
}

// One line per instalment of the plan, with its amount in the other
// currency when the constants ask for it.
bool PrintInstalments(ABFPrintDocState& s)
{
    tagWUXRECORD* line = s.instalmentLine.get();
    FormSetRecord(s.form, SETBLOCK, s.block(kInstalment), line);
    for (const auftraglib::Instalment& row : s.instalments) {
        // Cleared for each row because one record serves all instalments.
        ClearRecord(line);
        SetFieldValue(line, t::ABFTZDatum, &row.due);
        qvx::SetMoneyField(line, t::ABFTZBetrag, row.amount);
        const std::string other = s.optionSet(k::FKAbfOptConvertEndsumme)
                                      ? CurrencyText(row.amount, int(s.printCurrency), OtherCurrency(s)) + "          /"
                                      : "";
        SetFieldValue(line, t::TzBetragKomp, other.c_str());
        if (!s.print(kInstalment)) return false;
    }
    return true;
}

bool PrintTerms(ABFPrintDocState& s, const std::string& methodName)
{
    // The forms of terms exclude each other, in this order: an instalment plan, then the cash-sale
    // text, then up to two discount steps followed by the net terms. SummaryHeight follows the
    // same order.
    if (!s.instalments.empty() && s.has(kInstalment)) return PrintInstalments(s);
    if (qvx::LongField(s.document, k::ABFDocVisType) == kind::kBarverkauf && s.has(kCashSale)) {
        FormSetRecord(s.form, SETBLOCK, s.block(kCashSale), s.document);
        return s.print(kCashSale);
    }
    tagWUXRECORD* terms = s.terms.get();
    ClearRecord(terms);
    FormSetRecord(s.form, SETBLOCK, s.block(kCashDiscount), terms);
    // Both blocks share one record, so the net terms must come after the discount steps: their
    // days, date and amount overwrite those of the last step.
    if (s.has(kNetTerms)) FormSetRecord(s.form, SETBLOCK, s.block(kNetTerms), terms);
    bool ok = PrintDiscountStep(s, terms, qvx::LongField(s.document, k::ABFDocSktTage1),
                                Money(s.document, k::ABFDocSktSatz1));
    ok = ok && PrintDiscountStep(s, terms, qvx::LongField(s.document, k::ABFDocSktTage2),
                                 Money(s.document, k::ABFDocSktSatz2));
    if (!ok || !s.has(kNetTerms)) return ok;
    const LONG days = qvx::LongField(s.document, k::ABFDocSktTage3);
    const tagKDATE due = ktfibu::dunning::AddDays(qvx::FieldValue<tagKDATE>(s.document, k::ABFDocDatum), days);
    qvx::SetLongField(terms, t::ABFDocSkontoTage, days);
    SetFieldValue(terms, t::ABFDocSkontoDatum, &due);
    CopyField(terms, t::ABFDocSkontoBetrag, s.document, k::ABFDocSumme);
    // Zero days prints the text for immediate payment; any other number prints the due date,
    // counted from the document date.
    const std::string when = days != 0 ? auftraglib::Text(t::sZahlbarBis) + " " + ktfibu::dunning::DateText(due)
                                       : auftraglib::Text(t::sZahlbarSofort);
    SetFieldValue(terms, t::ABFDocSkontoSofort, when.c_str());
    SetFieldValue(terms, t::ABFDOCSkontoZahlungsart, methodName.c_str());
    return s.print(kNetTerms);
}

// The payment method of the document: its name and flags; false (after
// telling the user) when it does not exist.
bool PaymentMethod(ABFPrintDocState& s, std::string& name, DWORD& flags)
{
    char text[kInkassoNameSize] = "";
    CInkasso methods(s.window);
    const LONG number = qvx::LongField(s.document, k::ABFDocInkasso);
    // name and flags may be used only when this function returns true.
    if (methods.GetInfo(number, text, &flags)) {
        name = text;
        return true;
    }
    DLLMsgBox(auftraglib::Instance(), ktutils::kWarningBox, s.window, t::sInkassoartFehlt, int(number));
    return false;
}

bool TermsPrinted(const ABFPrintDocState& s, DWORD flags)
{
    // The cash-discount block is required for every kind of terms: a layout without it prints no
    // instalments, cash-sale text or net terms either.
    return (flags & INKASSO_KONDITIONEN) && s.has(kCashDiscount) && s.printKind != kind::kGutschrift &&
           s.printKind != kind::kStornorechnung && s.printKind != kind::kProformarechnung;
}

bool MaterialLabourTotal(ABFPrintDocState& s, tagWUXRECORD* totals)
{
    // Uses the price basis of the row the positions record currently stands on; without positions
    // the 0 makes LabourBasis take the document's.
    const LONG basis = s.positions ? qvx::LongField(s.positions, k::ABFPosPreisBasis) : 0;
    if (!LabourBasis(s, basis) || !s.has(kMaterialLabourTotal)) return true;
    tagWUXRECORD* sum = s.materialLabourSum.get();
    const Currency total = FieldValueIsNull(s.document, k::ABFDocOptInclusive) ? Money(totals, k::ABFDocNetto)
                                                                                 : Money(s.document, k::ABFDocSumme);
    const Currency material = Money(sum, t::ABFPosMatPreis), labourSum = Money(sum, t::ABFPosArbPreis);
    Currency labour;
    // Splits the real total in the ratio of the summed positions, so discounts on the whole
    // document are spread over both parts. Sums of 700 material and 300 labour with a total of 900
    // give labour 270 and material 630. With empty sums there is no ratio and everything goes to
    // material.
    if (!Empty(material + labourSum)) {
        labour = total;
        labour *= labourSum;
        labour /= material + labourSum;
        labour = Cents(labour);
    }
    qvx::SetMoneyField(sum, t::ABFPosArbPreis, labour);
    // Material takes the rest, including the rounding difference, so both amounts equal the total
    // exactly.
    qvx::SetMoneyField(sum, t::ABFPosMatPreis, total - labour);
    FormSetRecord(s.form, SETBLOCK, s.block(kMaterialLabourTotal), sum);
    return s.print(kMaterialLabourTotal);
}

// The heights of the summary's blocks, for the room of the last footer.
int SummaryHeight(ABFPrintDocState& s, DWORD methodFlags)
{
    int total = 0;
    const auto add = [&](Slot slot, int times = 1) {
        int height = 0, variable = 0;
        // A block that the layout lacks, or whose height cannot be read, adds nothing.
        if (s.has(slot) && FormGetBlockHeight(s.form, s.block(slot), &height, &variable)) total += height * times;
    };
    if (!s.deductionPrinted && !FieldValueIsNull(s.document, k::ABFDocRabatt)) add(kEndDiscount);
    add(kTotal);
    if (LabourBasis(s, s.positions ? qvx::LongField(s.positions, k::ABFPosPreisBasis) : 0)) add(kMaterialLabourTotal);
    if (ShowsTaxLines(s, s.document)) {
        const Sums document = CalcSums(s, 0), block = CalcSums(s, 1);
        for (int i = 0; i < kBuckets; ++i) {
            const LONG key = LongElement(s.document, k::ABFDocIndexSteuer, i);
            if (key < 0) break;
            // This runs before PrintSummary finishes the calculation, so document and block sums
            // are added here, whereas PrintSummary subtracts the block afterwards.
            if (!Empty(Currency(document.sums[size_t(i)]) + Currency(block.sums[size_t(i)])) && key != s.taxFreeKey)
                add(kTaxLine);
        }
    }
    add(kEndTotal);
    if (s.optionSet(k::FKAbfOptConvertEndsumme)) add(kEndTotalOther);
    if (!TermsPrinted(s, methodFlags)) return total;
    if (!s.instalments.empty() && s.has(kInstalment)) {
        // One line per instalment: three instalments of height 10 reserve 30.
        add(kInstalment, int(s.instalments.size()));
        return total;
    }
    if (qvx::LongField(s.document, k::ABFDocVisType) == kind::kBarverkauf && s.has(kCashSale)) {
        add(kCashSale);
        return total;
    }
    // Mirrors the test in PrintDiscountStep, so an unused step reserves no room.
    if (qvx::LongField(s.document, k::ABFDocSktTage1) != 0 || !FieldValueIsNull(s.document, k::ABFDocSktSatz1))
        add(kCashDiscount);
    if (qvx::LongField(s.document, k::ABFDocSktTage2) != 0 || !FieldValueIsNull(s.document, k::ABFDocSktSatz2))
        add(kCashDiscount);
    add(kNetTerms);
    return total;
}

}  // namespace docprint_body

using namespace docprint_body;

namespace auftraglib::print_run {

// Prints the closing blocks from top to bottom. After a failure the remaining prints are skipped
// through ok, but the calculation is still finished and the page sums are still written.
bool PrintSummary(ABFPrintDocState& s)
{
    tagWUXRECORD* totals = s.totals.get();
    tagWUXRECORD* other = s.otherCurrency.get();
    // Comes before DocCalc_Finish because the discount block needs the sums as they stood before
    // finishing.
    bool ok = PrintEndDiscount(s, s.document, s.endDiscount.get());

    DocCalc_Finish(s.document, s.calc);
    const Sums document = CalcSums(s, 0), block = CalcSums(s, 1);
    Buckets nets{}, taxes{};
    for (int i = 0; i < kBuckets; ++i) {
        // Per bucket, the finished document sums less the block sums give the net amounts, and the
        // second arrays give the taxes in the same way. The page receives these nets before the
        // total block prints.
        nets[size_t(i)] = (Currency(document.sums[size_t(i)]) - Currency(block.sums[size_t(i)])).Cy();
        taxes[size_t(i)] = (Currency(document.discountable[size_t(i)]) - Currency(block.discountable[size_t(i)])).Cy();
    }
    SetElements(s.page.get(), t::DZSGesSum, nets);
    qvx::SetMoneyField(s.page.get(), t::DZSNetto, Sum(nets));

    ok = ok && PrintTotal(s, s.document, totals);
    ok = ok && MaterialLabourTotal(s, totals);
    if (ok && ShowsTaxLines(s, s.document))
        ok = PrintTaxLines(s, s.taxLine.get(), TaxText(s, !FieldValueIsNull(s.document, k::ABFDocOptInclusive)), nets,
                           taxes, s.document, 1);
    if (ok && s.has(kEndTotal)) {
        FormSetRecord(s.form, SETBLOCK, s.block(kEndTotal), totals);
        // Refills the whole record from the finished document, so the end total does not depend on
        // what the total block left in it.
        CopyRecordFields(totals, s.document);
        ok = s.print(kEndTotal);
    }
    if (ok && s.optionSet(k::FKAbfOptConvertEndsumme) && s.has(kEndTotalOther)) {
        Currency amount = Money(s.document, k::ABFDocSumme);
        amount.DoConvert(int(s.printCurrency), OtherCurrency(s));
        qvx::SetMoneyField(other, t::EBetragKomp, amount);
        char code[8] = "";
        KtGetWaehrungCode(OtherCurrency(s), code, sizeof code);
        SetFieldValue(other, t::WaehrungKomp, code);
        FormSetRecord(s.form, SETBLOCK, s.block(kEndTotalOther), other);
        ok = s.print(kEndTotalOther);
    }
    if (!ok) return false;
    std::string method;
    DWORD flags = 0;
    // A missing payment method fails the summary even though its totals are already printed.
    if (!PaymentMethod(s, method, flags)) return false;
    return !TermsPrinted(s, flags) || PrintTerms(s, method);
}

}  // namespace auftraglib::print_run

LONG ABFPrintDocPosition(ABFPrintDocState* handle, LONG id)
{
    if (!handle) return 0;
    ABFPrintDocState& s = *handle;
    // Passes 1 and 2 only calculate. The position number is cut to its low 16 bits here and in
    // pass 3, so 65537 counts as 1. Without a positions record there is nothing to feed and the
    // call succeeds.
    if (s.pass < 3) return s.positions ? DocCalc_NextPosition(s.positions, id & 0xFFFF, s.calc) : 1;
    // A run without positions prints its single line through the article block and never touches
    // the running sums.
    if (!s.positions) return s.print(kArticle) ? 1 : 0;
    s.positionId = id & 0xFFFF;
    const LONG type = qvx::LongField(s.positions, k::ABFPosType);
    const bool inclusive = !FieldValueIsNull(s.document, k::ABFDocOptInclusive);
    CopyRecordFields(s.positionPrint.get(), s.positions);
    // Reset before the row prints, so that the check below can tell whether PrintSubtotal has
    // already fed this row.
    s.sumsUpdated = false;
    if (!PrintByType(s, type, inclusive)) return 0;
    s.positionPrinted = true;
    if (!s.sumsUpdated) UpdateRunningSums(s);
    return 1;
}

LONG ABFPrintDocFooter(ABFPrintDocState* handle)
{
    if (!handle) return 0;
    ABFPrintDocState& s = *handle;
    s.summaryPending = false;
    // A delivery note has no sums or terms, so it gets only the footer.
    if (s.printKind == kind::kLieferschein) return FormPrintFooter(s.form);
    // A break still pending from the last rows is carried out before the summary, unless the page
    // has only just started.
    if (!s.pageStarted && !CarryOutPageBreak(s)) return 0;
    if (!s.optionSet(k::FKAbfOptRgInFuss)) {
        // Without the option the summary prints in the body, directly after the positions. The
        // carry-over flag is cleared only afterwards, so page breaks within the summary still find
        // it unchanged.
        PrintSummary(s);
        CarryOverAllowed() = false;
        return FormPrintFooter(s.form);
    }
    std::string method;
    DWORD flags = 0;
    if (!PaymentMethod(s, method, flags)) return 0;
    // With the option the summary belongs to the last footer, so its height must be known before
    // the footer prints. The payment method is looked up first because its flags decide whether
    // terms take up room.
    FormSetLastFooterHeight(s.form, SummaryHeight(s, flags));
    // Must be set before FormPrintFooter, since on this path the summary has not been printed yet.
    s.summaryPending = true;
    return FormPrintFooter(s.form);
}
