// The sums of a purchasing print: end discount, tax lines in the order the
// job met their keys, totals, the sum in the second currency and the
// payment terms, printed after the positions or inside the last footer.
#include <optional>
#include <utility>
#include <vector>

#include "BestellLib/purchase_print_p.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "forms/qvxform.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace bestelllib {

namespace k = ids::KtrWin;
namespace b = ids::BestellLib;

namespace {

// The zero preset is the result when the call leaves the value untouched, so callers can test for
// a missing amount with a plain comparison to 0.
Currency Element(const tagWUXRECORD* r, WORD field, int i)
{
    tagCY value{};
    GetVectorFieldValue(r, field, i, &value);
    return Currency(value);
}

// The preset is -1 rather than 0, so that an element the call does not fill is not taken for key
// 0.
LONG LongElement(const tagWUXRECORD* r, WORD field, int i)
{
    LONG value = -1;
    GetVectorFieldValue(r, field, i, &value);
    return value;
}

// An option counts as set when its field is not null; the value itself is not looked at. Without a
// constants record the answer is false.
bool OptionSet(HWND window, WORD field)
{
    tagWUXRECORD* constants = nullptr;
    return KtGetFKAbf(window, &constants, FALSE) && constants && !FieldValueIsNull(constants, field);
}

bool Inclusive(const BestPrintState& s) { return !FieldValueIsNull(s.document, k::BestDocOptInclusive); }

// With inclusive prices the tax is already in the amounts, so its lines need the option as well;
// otherwise the form's block is enough.
bool ShowsTaxLines(const BestPrintState& s)
{
    return s.block(kTaxLine) && (!Inclusive(s) || OptionSet(s.window, k::FKAbfOptSteuer));
}

// The document's bucket of the key (its recalculation may order the buckets
// differently from the print).
std::optional<int> DocumentBucket(const BestPrintState& s, LONG key)
{
    // The document's whole array is searched, not just the first bucketCount entries, because that
    // count belongs to the job's buckets. The first match wins.
    for (int j = 0; j < ktabf::kTaxBuckets; ++j)
        if (LongElement(s.document, k::BestDocUStIdxArray, j) == key) return j;
    return std::nullopt;
}

// The job's buckets that print a tax line: net and tax of the document both
// given. Each as (job bucket, document bucket).
std::vector<std::pair<int, int>> ShownBuckets(const BestPrintState& s)
{
    std::vector<std::pair<int, int>> shown;
    for (int i = 0; i < s.bucketCount; ++i) {
        const std::optional<int> j = DocumentBucket(s, s.keys[size_t(i)]);
        if (!j) continue;
        // Either amount being zero drops the line: a bucket with net 100 and tax 0 is not printed.
        if (Element(s.document, k::BestDocNettoArray, *j).Value() == 0 ||
            Element(s.document, k::BestDocSteuerArray, *j).Value() == 0)
            continue;
        shown.emplace_back(i, *j);
    }
    return shown;
}

struct Term {
    LONG days;
    Currency percent;
};

// The cash-discount terms that print: a term with days or a percent.
std::vector<Term> CashDiscountTerms(const BestPrintState& s)
{
    std::vector<Term> terms;
    const std::pair<WORD, WORD> fields[] = {{k::BestDocSktTage1, k::BestDocSktSatz1},
                                            {k::BestDocSktTage2, k::BestDocSktSatz2}};
    for (auto [days, percent] : fields) {
        const LONG d = qvx::LongField(s.document, days);
        // Zero days alone do not drop a term: 0 days with a percent given still prints, and so do
        // 10 days with a null percent.
        if (d == 0 && FieldValueIsNull(s.document, percent)) continue;
        terms.push_back({d, qvx::MoneyField(s.document, percent)});
    }
    return terms;
}

// Both blocks must be on the form, or neither kind of term prints. PrintTerms and SumsHeight share
// this test, so that the measured height fits what is printed.
bool PrintsTerms(const BestPrintState& s)
{
    return qvx::LongField(s.document, k::BestDocZKD) != 0 && s.block(kCashDiscount) && s.block(kNetTerm);
}

// Counting in day numbers carries over month and year ends: 30 January plus 14 days gives 13
// February. The sum is signed, so negative days go back.
tagKDATE AddDays(const tagKDATE& date, LONG days)
{
    tagKDATE due{};
    JulianToDate(&due, DWORD(LONG(DateToJulian(&date)) + days));
    return due;
}

// The block prints from the document record itself. For inclusive prices its net field is
// therefore lent the gross sum during the print and gets its own value back afterwards, also when
// the print failed, since later steps read the document again.
bool PrintDiscount(BestPrintState& s)
{
    if (FieldValueIsNull(s.document, k::BestDocRabatt) || !s.block(kDiscount)) return true;
    FormSetRecord(s.form, SETBLOCK, s.block(kDiscount), s.document);
    const Currency net = qvx::MoneyField(s.document, k::BestDocNetto);
    if (Inclusive(s)) qvx::SetMoneyField(s.document, k::BestDocNetto, qvx::MoneyField(s.document, k::BestDocSumme));
    const bool ok = s.print(kDiscount);
    qvx::SetMoneyField(s.document, k::BestDocNetto, net);
    return ok;
}

// Needs s.subtotal to exist already. The buckets are copied index by index in the document's
// order, unlike the printed tax lines, which follow the job's order.
void LoadSubtotal(BestPrintState& s)
{
    tagWUXRECORD* sub = s.subtotal.get();
    qvx::SetMoneyField(sub, b::DZSZwSumme,
                       qvx::MoneyField(s.document, Inclusive(s) ? k::BestDocSumme : k::BestDocNetto));
    for (int i = 0; i < ktabf::kTaxBuckets; ++i) {
        const LONG key = LongElement(s.document, k::BestDocUStIdxArray, i);
        SetVectorFieldValue(sub, b::DZSStSatzIdx, i, &key);
        // The address points into a temporary that lives until the end of this statement, which is
        // long enough for the call.
        SetVectorFieldValue(sub, b::DZSStSatz, i, &Element(s.document, k::BestDocUStArray, i).Cy());
        SetVectorFieldValue(sub, b::DZSSteuer, i, &Element(s.document, k::BestDocSteuerArray, i).Cy());
    }
}

// A form without the block, or a document that shows no tax lines, is a success with nothing
// printed. One record serves the lines in turn, so the label is set once and the other fields are
// overwritten before each print.
bool PrintTaxLines(BestPrintState& s)
{
    if (!ShowsTaxLines(s)) return true;
    qvx::RecordPtr line(CreateRecord(s.window, Instance(), kTaxLineRecord));
    if (!line) return false;
    SetFieldValue(line.get(), b::SZAusIn, Text(Inclusive(s) ? b::sInclusive : b::sZuzueglich).c_str());
    FormSetRecord(s.form, SETBLOCK, s.block(kTaxLine), line.get());
    // Here i indexes the job's buckets (key, rate) and j the document's (amounts). With job keys
    // 3, 1 and document keys 1, 3 the pairs are (0, 1) and (1, 0); mixing them up would print one
    // key's tax beside another's rate.
    for (auto [i, j] : ShownBuckets(s)) {
        qvx::SetLongField(line.get(), b::SZStSatzIdx, s.keys[size_t(i)]);
        qvx::SetMoneyField(line.get(), b::SZStSatz, s.rates[size_t(i)]);
        qvx::SetMoneyField(line.get(), b::SZSteuer, Element(s.document, k::BestDocSteuerArray, j));
        qvx::SetMoneyField(line.get(), b::SZBetrag, Element(s.document, k::BestDocNettoArray, j));
        if (!s.print(kTaxLine)) return false;
    }
    return true;
}

bool PrintComplement(BestPrintState& s)
{
    if (!s.block(kComplement) || !OptionSet(s.window, k::FKAbfOptConvertEndsumme)) return true;
    qvx::RecordPtr other(CreateRecord(s.window, Instance(), kComplementRecord));
    if (!other) return false;
    // The second currency is the one not printed: 0 gives 1, anything else gives 0.
    const int second = s.printCurrency == 0 ? 1 : 0;
    Currency amount = qvx::MoneyField(s.document, k::BestDocSumme);
    // The sum is held in the document's currency, which may already be the second one: document 1
    // printed in 0 needs no conversion.
    if (s.documentCurrency != second) amount.DoConvert(s.documentCurrency, second);
    qvx::SetMoneyField(other.get(), b::EBetragKomp, amount);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(second, code);
    SetFieldValue(other.get(), b::WaehrungKomp, code);
    FormSetRecord(s.form, SETBLOCK, s.block(kComplement), other.get());
    return s.print(kComplement);
}

bool PrintTerms(BestPrintState& s)
{
    if (!PrintsTerms(s)) return true;
    qvx::RecordPtr cash(CreateRecord(s.window, Instance(), kCashDiscountRecord));
    qvx::RecordPtr net(CreateRecord(s.window, Instance(), kNetTermRecord));
    // Both records are checked before the first print, so a failure here leaves no cash-discount
    // line without its net line.
    if (!cash || !net) return false;
    const tagKDATE date = qvx::FieldValue<tagKDATE>(s.document, k::BestDocDatum);
    const Currency sum = qvx::MoneyField(s.document, k::BestDocSumme);
    FormSetRecord(s.form, SETBLOCK, s.block(kCashDiscount), cash.get());
    for (const Term& t : CashDiscountTerms(s)) {
        Currency discount = sum.GetPercent(t.percent, 1);
        // Rounding comes before the subtraction, so the printed discount and the printed remainder
        // add up to the sum: a discount of 6.00 on 200.00 leaves 194.00.
        discount.Round(2, 0, 1);
        const tagKDATE due = AddDays(date, t.days);
        qvx::SetMoneyField(cash.get(), b::DocSkontoSatz, t.percent);
        qvx::SetLongField(cash.get(), b::DocSkontoTage, t.days);
        SetFieldValue(cash.get(), b::DocSkontoDatum, &due);
        qvx::SetMoneyField(cash.get(), b::DocSkontoRabatt, discount);
        qvx::SetMoneyField(cash.get(), b::DocSkontoBetrag, sum - discount);
        if (!s.print(kCashDiscount)) return false;
    }
    // The net term takes its days from the third days field and prints the full sum, even when
    // CashDiscountTerms yields no line.
    const LONG days = qvx::LongField(s.document, k::BestDocSktTage3);
    const tagKDATE due = AddDays(date, days);
    qvx::SetLongField(net.get(), b::DocSkontoTage, days);
    SetFieldValue(net.get(), b::DocSkontoDatum, &due);
    qvx::SetMoneyField(net.get(), b::DocSkontoBetrag, sum);
    SetFieldValue(net.get(), b::DocSkontoSofort, NetTermText(due, days).c_str());
    FormSetRecord(s.form, SETBLOCK, s.block(kNetTerm), net.get());
    return s.print(kNetTerm);
}

// A missing block or a failed measurement counts as 0, so SumsHeight can add roles without testing
// for their blocks. A role printed several times passes its line count.
int Height(BestPrintState& s, Role role, int times = 1)
{
    int height = 0, variable = 0;
    if (!s.block(role) || !FormGetBlockHeight(s.form, s.block(role), &height, &variable)) return 0;
    return height * times;
}

}  // namespace

// Runs the steps in print order, and the first failure skips the later prints through the chained
// ok. Only the block bracket and LoadSubtotal do not depend on it.
bool PrintSums(BestPrintState& s)
{
    FormBlockBegin(s.form);
    bool ok = PrintDiscount(s);
    LoadSubtotal(s);
    qvx::RecordPtr totals(CreateRecord(s.window, Instance(), kTotalsRecord));
    ok = ok && totals;
    if (ok) {
        // The copy is taken after PrintDiscount has put the net amount back, so the totals never
        // carry the value lent to the discount block.
        CopyRecordFields(totals.get(), s.document);
        if (s.block(kLastFooter)) {
            FormSetRecord(s.form, SETLASTFOOTER, s.block(kLastFooter), s.document);
            // When the sums go inside the footer it needs more than its own block's height, so the
            // height is set here only for a footer that follows them.
            if (!s.sumsInFooter) FormSetFooterHeight(s.form, Height(s, kLastFooter));
        }
    }
    ok = ok && PrintTaxLines(s);
    if (ok && s.block(kTotals)) {
        FormSetRecord(s.form, SETBLOCK, s.block(kTotals), totals.get());
        ok = s.print(kTotals);
    }
    ok = ok && PrintComplement(s) && PrintTerms(s);
    // The end call must run after a failed step too, so that it pairs with FormBlockBegin; hence
    // it is kept apart from ok.
    const bool ended = FormBlockEnd(s.form) != 0;
    if (!ok || !ended) return false;
    // With the sums inside the footer, the footer is not printed from here.
    return s.sumsInFooter || FormPrintFooter(s.form) != 0;
}

// Adds up what PrintSums would print under the same conditions, plus the page footer. A condition
// changed in one of them must be changed in the other, or the reserved space no longer fits.
int SumsHeight(BestPrintState& s)
{
    int total = 0;
    if (!FieldValueIsNull(s.document, k::BestDocRabatt)) total += Height(s, kDiscount);
    if (s.block(kLastFooter)) FormSetRecord(s.form, SETLASTFOOTER, s.block(kLastFooter), s.document);
    total += Height(s, kLastFooter) + Height(s, kPageFooter);
    // Two shown buckets at a line height of 4 add 8; with none shown the product is 0.
    if (ShowsTaxLines(s)) total += Height(s, kTaxLine, int(ShownBuckets(s).size()));
    total += Height(s, kTotals);
    if (OptionSet(s.window, k::FKAbfOptConvertEndsumme)) total += Height(s, kComplement);
    if (PrintsTerms(s)) total += Height(s, kCashDiscount, int(CashDiscountTerms(s).size())) + Height(s, kNetTerm);
    return total;
}

}  // namespace bestelllib
