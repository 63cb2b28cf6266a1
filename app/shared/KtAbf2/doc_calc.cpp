/*
 * Carries a document and its positions between database records and the calculation object held in
 * the state. A record passed in is copied into a plain structure, the calculation works on that
 * copy, and only the fields settled at that stage are written back. The document's flags,
 * currency, date and commission code are taken once, when the state is made, and articles are
 * remembered across positions, so later changes to them do not reach a running calculation. The
 * calls that feed, finish or query a calculation return 0 without a state, while the delete
 * accepts a null one.
 */
#include "KtAbf2/doc_calc.h"

#include <map>
#include <new>
#include <string>

#include "KtAbf/article_record.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf2/doc_calculation.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/document_records.h"
#include "KtAbf2/module_instance.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/list_support.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "ids/KtAbf2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace k = ids::KtrWin;

using ktabf2::CalcDocument;
using ktabf2::CalcPosition;

// What the posting amounts take of an article.
struct DocCalcArticle {
    // Stays false for a number without an article. That miss is remembered too, so the same number
    // is not searched twice.
    bool found = false;
    LONG priceUnit = 0;
    Currency averagePurchase;
    bool commissionable = false;
    LONG commissionKey = 0;
};

// Holds what one calculation needs between calls. The flags and the currency are kept beside the
// calculation because the article step decides with them whether a purchase price is replaced and
// into which currency it is converted; the date is the document's and picks the exchange rate.
struct DocCalcState {
    DocCalcState(HWND window, const CalcDocument& document, const ktabf2::CalcSettings& settings, bool standardSupplier,
                 LONG statisticsCurrency, LONG commissionCode, tagKDATE date)
        : mainWindow(window),
          calculation(document, settings),
          flags(document.flags),
          currency(document.currency),
          standardSupplier(standardSupplier),
          statisticsCurrency(statisticsCurrency),
          commissionCode(commissionCode),
          date(date)
    {
    }

    HWND mainWindow;
    ktabf2::DocCalculation calculation;
    LONG flags;
    LONG currency;
    bool standardSupplier;
    LONG statisticsCurrency;
    LONG commissionCode;
    tagKDATE date;
    qvx::RecordPtr articles;  // opened at the first article read
    // Each article read once a calculation; another one reads it anew.
    std::map<std::string, DocCalcArticle> articlesRead;
};

// Helpers of this file only; named, since the library is built in batches.
namespace calc_records {

using namespace ktabf2;

Currency money(const tagWUXRECORD* r, WORD id) { return qvx::MoneyField(r, id); }

LONG longElement(const tagWUXRECORD* r, WORD vector, int i)
{
    // Starts at 0, so an element that the read leaves untouched counts as 0.
    LONG v = 0;
    GetVectorFieldValue(r, vector, i, &v);
    return v;
}

void setElement(tagWUXRECORD* r, WORD vector, int i, const Currency& value)
{
    SetVectorFieldValue(r, vector, i, &value.Cy());
}

template <typename Array>
void readMoney(const tagWUXRECORD* r, WORD vector, Array& values)
{
    // The size of the array decides how many elements are read, from index 0 up; writeMoney
    // follows the same rule.
    for (size_t i = 0; i < values.size(); ++i) values[i] = ktabf::MoneyElement(r, vector, int(i));
}

template <typename Array>
void writeMoney(tagWUXRECORD* r, WORD vector, const Array& values)
{
    for (size_t i = 0; i < values.size(); ++i) setElement(r, vector, int(i), values[i]);
}

// Serves the document being calculated and also an earlier one that is deducted from it. The tax
// data are parallel arrays: index i of keys, rates, nets and taxes belongs to one tax bucket, so
// their order must stay the same in all four.
CalcDocument readDocument(const tagWUXRECORD* d)
{
    CalcDocument c;
    c.kind = qvx::LongField(d, k::ABFDocVisType);
    c.flags = qvx::LongField(d, k::ABFDocType);
    c.inclusive = qvx::LongField(d, k::ABFDocOptInclusive) != 0;
    c.currency = qvx::LongField(d, k::ABFDocWaehrungIdx);
    readMoney(d, k::ABFDocNEKurs, c.metalRates);
    c.discountPercent = money(d, k::ABFDocRabattSatz);
    c.discount = money(d, k::ABFDocRabatt);
    c.target = money(d, k::ABFDocSummeVorgabe);
    c.endAmount = money(d, k::ABFDocSumme);
    c.received = money(d, k::ABFDocRoherloes);
    const DocTaxBuckets buckets = ReadTaxBuckets(d);
    c.keys = buckets.keys;
    c.rates = buckets.rates;
    c.nets = buckets.net;
    c.taxes = buckets.tax;
    return c;
}

// Writes results only. The kind, flags, currency, metal rates and received amount that
// readDocument took are input and are not written back.
void writeTotals(tagWUXRECORD* d, const CalcDocument& c)
{
    qvx::SetMoneyField(d, k::ABFDocRabattSatz, c.discountPercent);
    qvx::SetMoneyField(d, k::ABFDocRabatt, c.discount);
    qvx::SetMoneyField(d, k::ABFDocSummeVorgabe, c.target);
    qvx::SetMoneyField(d, k::ABFDocBuchSumme, c.postingGross);
    DocTaxBuckets buckets;
    buckets.keys = c.keys;
    buckets.rates = c.rates;
    buckets.net = c.nets;
    buckets.tax = c.taxes;
    WriteTaxBuckets(d, buckets);
    qvx::SetMoneyField(d, k::ABFDocNetto, c.net);
    qvx::SetMoneyField(d, k::ABFDocSteuer, c.tax);
    qvx::SetMoneyField(d, k::ABFDocSumme, c.endAmount);
}

// The number comes from the caller and not from the record, so it must be the one by which the
// caller can find the row again when a rounding rest is assigned to it.
CalcPosition readPosition(const tagWUXRECORD* r, LONG number)
{
    CalcPosition p;
    p.number = number;
    p.docId = qvx::LongField(r, k::ABFPosDocId);
    p.orderId = qvx::LongField(r, k::ABFPosAuftragId);
    p.type = qvx::LongField(r, k::ABFPosType);
    p.posNr = qvx::TextField(r, k::ABFPosNr);
    p.articleGroup = qvx::TextField(r, k::ABFPosArtGrp);
    p.articleNr = qvx::TextField(r, k::ABFPosArtNr);
    p.range = qvx::TextField(r, k::ABFPosName2);
    p.rangeKind = qvx::LongField(r, k::ABFPosNKS);
    p.flags = qvx::LongField(r, k::ABFPosFlag);
    p.options = qvx::LongField(r, k::ABFPosArtOption);
    p.taxKey = qvx::LongField(r, k::ABFPosUStIdx);
    p.taxRate = money(r, k::ABFPosUStSatz);
    p.quantity = money(r, k::ABFPosMenge);
    p.total = money(r, k::ABFPosGPreis);
    p.discount = money(r, k::ABFPosRabatt);
    p.totalNet = money(r, k::ABFPosGPreisEnd);
    p.unitPrice = money(r, k::ABFPosEPreis);
    p.target = money(r, k::ABFPosGPVorgabe);
    readMoney(r, k::ABFPosVkPreis, p.flatPrices);
    readMoney(r, k::ABFPosVkRabatt, p.flatDiscounts);
    p.purchasePrice = money(r, k::ABFPosEkPreis);
    p.waste = money(r, k::ABFPosVerschnitt);
    p.invoiced = money(r, k::ABFPosBerechnet);
    readMoney(r, k::ABFPosNEGewicht, p.metalWeight);
    readMoney(r, k::ABFPosNENotierung, p.metalNotation);
    readMoney(r, k::ABFPosNEBasisMenge, p.metalBaseQuantity);
    // Rows the posting step leaves alone keep what they hold.
    p.postNet = money(r, k::ABFPosBuchNetto);
    p.postTax = money(r, k::ABFPosBuchSteuer);
    return p;
}

// What pass 3 changed: the price of a surcharge row, the block of a subtotal.
void writePriced(tagWUXRECORD* r, const CalcPosition& p)
{
    // Rows of other types return without a write, so an article row keeps the unit price and total
    // it came with.
    if (p.type != pos_type::kZuschlag && p.type != pos_type::kZwischensumme) return;
    qvx::SetMoneyField(r, k::ABFPosEPreis, p.unitPrice);
    qvx::SetMoneyField(r, k::ABFPosGPreis, p.total);
    // A surcharge ends here, with its quantity, target and flat prices untouched. A subtotal goes
    // on, because it also takes these values from the calculation.
    if (p.type != pos_type::kZwischensumme) return;
    qvx::SetMoneyField(r, k::ABFPosMenge, p.quantity);
    qvx::SetMoneyField(r, k::ABFPosGPVorgabe, p.target);
    writeMoney(r, k::ABFPosVkPreis, p.flatPrices);
    writeMoney(r, k::ABFPosVkRabatt, p.flatDiscounts);
}

// The two outputs are set only when the constants can be read, so the caller must give them
// defaults first. If the rounding rules cannot be read, rounds is false and the calculation is
// still created.
ktabf2::CalcSettings readSettings(HWND mainWindow, bool* standardSupplier, LONG* statisticsCurrency)
{
    ktabf2::CalcSettings settings;
    settings.rounds = ktabf::ReadOrderRounding(mainWindow, &settings.rounding);
    tagWUXRECORD* constants = nullptr;
    if (KtGetFKAbf(mainWindow, &constants, FALSE) && constants) {
        for (int m = 0; m < 4; ++m)
            settings.metalBase[size_t(m)] = Currency(int(longElement(constants, k::FKAbfNEKursBasis, m)));
        *standardSupplier = !qvx::TextField(constants, k::FKAbfStandardLief).empty();
        *statisticsCurrency = qvx::LongField(constants, k::FKAbfStatistikIdx);
    }
    return settings;
}

void message(DocCalcState* state, UINT id)
{
    DLLMsgBox(ktabf2::Instance(), ktutils::kWarningBox, state->mainWindow, id);
}

// The article of the number as the calculation read it first.
const DocCalcArticle& calcArticle(DocCalcState* state, const std::string& number)
{
    // The returned reference stays valid while further articles are added, because a std::map does
    // not move its entries on insertion.
    auto read = state->articlesRead.find(number);
    if (read != state->articlesRead.end()) return read->second;
    DocCalcArticle a;
    // Opened on first need, so a document without article rows does not open the table. After a
    // failed open the current number is remembered as not found, and the next new number tries
    // again.
    if (!state->articles)
        state->articles.reset(dbCreateOpenRecord(state->mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
    tagWUXRECORD* article = state->articles.get();
    if (article) SetFieldValue(article, k::ArtNr, number.c_str());
    if (article && !number.empty() && dbFind(article, k::ArtNr)) {
        a.found = true;
        a.priceUnit = qvx::LongField(article, k::ArtPE);
        a.averagePurchase = money(article, k::ArtEkQuer);
        a.commissionable = (qvx::LongField(article, k::ArtOptionen) & ktabf::kOptionCommission) != 0;
        a.commissionKey = qvx::LongField(article, k::ArtProvArt);
    }
    return state->articlesRead.emplace(number, a).first->second;
}

// Step one of the posting amounts of an article position: the purchase
// price and price unit from the article (unless the document is an invoice
// or reversal, a standard supplier is kept, or the price was typed), and
// its commission key.
ktabf2::PostingInput readArticle(DocCalcState* state, tagWUXRECORD* position, CalcPosition& p)
{
    ktabf2::PostingInput input;
    bool commissionable = false;
    LONG commissionKey = 0;
    // Only normal rows look up an article. Other rows go on without commission and with the price
    // unit already in their record.
    if (p.type == pos_type::kNormal) {
        const DocCalcArticle& article = calcArticle(state, p.articleNr);
        if (article.found) {
            // Both conditions must hold before the article may replace anything. If either fails,
            // the position keeps its price unit and purchase price, but the commission data below
            // are still taken from the article.
            if (!state->standardSupplier && !DocKeepsPurchasePrices(state->flags)) {
                qvx::SetLongField(position, k::ABFPosPreisEinheit, article.priceUnit);
                // The manual flag protects the purchase price alone; the price unit has already
                // been taken from the article at this point.
                if (!(qvx::LongField(position, k::ABFPosManuell) & pos_manual::kEkPreis)) {
                    Currency price = article.averagePurchase;
                    // The average price is held in the statistics currency. It is converted at the
                    // document's date, so recalculating an old document asks for the rate of that
                    // day and not today's.
                    if (state->statisticsCurrency != state->currency)
                        price.DoConvert(int(state->statisticsCurrency), int(state->currency), &state->date);
                    qvx::SetMoneyField(position, k::ABFPosEkPreis, price);
                    // p was filled before the article was read, so it needs the new price as well;
                    // otherwise the posting amounts would be based on the old purchase price.
                    p.purchasePrice = price;
                }
            }
            commissionable = article.commissionable;
            commissionKey = article.commissionKey;
        }
    }
    // Read from the record again, since the article's unit may just have been written there. An
    // index outside 0 to 9 becomes 0, as in PriceUnitDivisor: 12 and -1 both give 0.
    LONG unit = qvx::LongField(position, k::ABFPosPreisEinheit);
    if (unit < 0 || unit > 9) unit = 0;
    input.priceUnit = ktabf::PriceUnitFactor(state->mainWindow, unit);
    input.commissionable = commissionable;
    // The rate is looked up only when the article is commissionable and the calculation earns
    // commission; otherwise it keeps its initial value.
    if (commissionable && state->calculation.earnsCommission())
        GetProvSatz(state->mainWindow, commissionKey, state->commissionCode, &input.commissionRate);
    return input;
}

// What the posting step wrote: posting amounts, and for priced rows the
// gross profit, for article and manual rows the commission.
void writePosted(tagWUXRECORD* r, const CalcPosition& p)
{
    qvx::SetMoneyField(r, k::ABFPosBuchNetto, p.postNet);
    qvx::SetMoneyField(r, k::ABFPosBuchSteuer, p.postTax);
    const bool article = p.type == pos_type::kNormal || p.type == pos_type::kManuell;
    // A surcharge row gets a gross profit but no commission, so it leaves at the next line. Rows
    // of the remaining types receive just the two posting amounts.
    if (article || p.type == pos_type::kZuschlag) qvx::SetMoneyField(r, k::ABFPosRoherloes, p.grossProfit);
    if (!article) return;
    // Null marks a row without commission and stays distinct from a calculated commission of 0.00.
    if (p.hasCommission)
        qvx::SetMoneyField(r, k::ABFPosProvision, p.commission);
    else
        FieldValueSetNull(r, k::ABFPosProvision);
}

}  // namespace calc_records

DocCalcState* DocCalc_New(HWND mainWindow, tagWUXRECORD* document)
{
    if (!document) return nullptr;
    // These defaults stand when the constants cannot be read: no standard supplier, so article
    // prices may replace those of the positions, and currency index 0 for the statistics.
    bool standardSupplier = false;
    LONG statisticsCurrency = 0;
    const ktabf2::CalcSettings settings = calc_records::readSettings(mainWindow, &standardSupplier,
                                                                     &statisticsCurrency);
    // Gives null when the memory for the state cannot be had. The other calls answer a null state
    // with 0, so a caller that goes on sees the failure at the next position.
    return new (std::nothrow)
        DocCalcState(mainWindow, calc_records::readDocument(document), settings, standardSupplier, statisticsCurrency,
                     qvx::LongField(document, k::ABFDocProvKz), qvx::FieldValue<tagKDATE>(document, k::ABFDocDatum));
}

LONG DocCalc_NextPosition(tagWUXRECORD* position, LONG number, DocCalcState* state)
{
    if (!state || !position) return 0;
    CalcPosition p = calc_records::readPosition(position, number);
    // A refused position leaves its record unwritten. The first two passes only gather sums in the
    // calculation and do not change the record either; prices reach it in pass 3.
    if (!state->calculation.NextPosition(p)) return 0;
    if (state->calculation.pass() == 3) calc_records::writePriced(position, p);
    return 1;
}

LONG DocCalc_NextPass(DocCalcState* state)
{
    if (!state) return 0;
    if (state->calculation.NextPass()) return 1;
    DLLErrBox(ktabf2::Instance(), __LINE__, "doccalc", "KtAbf2", MB_OK | MB_ICONERROR, state->mainWindow,
              ids::KtAbf2::sZuVielePasses);
    return 0;
}

LONG DocCalc_Finish(tagWUXRECORD* document, DocCalcState* state)
{
    if (!state || !document) return 0;
    // Read afresh instead of kept from the start, so a second finish after deductions begins with
    // the discount, target and end amount that the first one wrote.
    CalcDocument d = calc_records::readDocument(document);
    // The notes only inform the user. None of them stops the finish, and the totals are written in
    // every case.
    switch (state->calculation.Finish(d)) {
    case ktabf2::FinishNote::TargetBelowFixed: calc_records::message(state, ids::KtAbf2::sEndrabattZuHoch); break;
    case ktabf2::FinishNote::TargetWithoutDiscount:
        calc_records::message(state, ids::KtAbf2::sKeineEndpreisvorgabe);
        break;
    case ktabf2::FinishNote::PercentWithoutDiscount: calc_records::message(state, ids::KtAbf2::sKeinEndrabatt); break;
    case ktabf2::FinishNote::None: break;
    }
    calc_records::writeTotals(document, d);
    return 1;
}

LONG DocCalc_NextRechnung(tagWUXRECORD* row, tagWUXRECORD* deducted, DocCalcState* state)
{
    if (!state || !row || !deducted) return 0;
    // The caller passes no number here, so the row's own ABFPosId serves as the position number.
    CalcPosition p = calc_records::readPosition(row, qvx::LongField(row, k::ABFPosId));
    const CalcDocument earlier = calc_records::readDocument(deducted);
    // On failure the message is shown here and neither record has been written, so the caller need
    // not report it again.
    if (!state->calculation.NextRechnung(p, earlier)) {
        calc_records::message(state, ids::KtAbf2::sZuVieleSteuersaetze);
        return 0;
    }
    // Only a down-payment request gives the row posting amounts. For other deducted documents the
    // row keeps its own, and the deduction shows in the sums of the next finish.
    if (earlier.kind == ktabf2::doc_kind::kAkontoforderung) {
        qvx::SetMoneyField(row, k::ABFPosBuchNetto, p.postNet);
        qvx::SetMoneyField(row, k::ABFPosBuchSteuer, p.postTax);
    }
    return 1;
}

LONG DocCalc_SetBuchBetrag(tagWUXRECORD* position, LONG number, DocCalcState* state)
{
    if (!state || !position) return 0;
    CalcPosition p = calc_records::readPosition(position, number);
    // Comes before the posting because it may replace the purchase price and the price unit, both
    // in the record and in the values the posting works with. The record is therefore changed even
    // where the posting amounts stay the same, and the caller has to store it.
    const ktabf2::PostingInput input = calc_records::readArticle(state, position, p);
    state->calculation.SetBuchBetrag(p, input);
    calc_records::writePosted(position, p);
    return 1;
}

LONG DocCalc_RundungsRest(LONG* position, tagCY* net, tagCY* tax, DocCalcState* state)
{
    if (!state || !position || !net || !tax) return 0;
    Currency n, t;
    // The amounts go through locals, so net and tax keep their values when no rest is left. The
    // position pointer is handed straight to the calculation.
    if (!state->calculation.RundungsRest(position, &n, &t)) return 0;
    *net = n.Cy();
    *tax = t.Cy();
    return 1;
}

LONG DocCalc_GetSum(tagCY* sums, tagCY* discountable, BOOL block, DocCalcState* state)
{
    if (!state) return 0;
    const ktabf2::DocCalculation& c = state->calculation;
    const ktabf2::BucketAmounts& a = block ? c.blockSums() : c.documentSums();
    const ktabf2::BucketAmounts& b = block ? c.blockDiscountable() : c.documentDiscountable();
    // The index runs over all tax buckets, so an array that is passed must have room for
    // kTaxBuckets elements; unused buckets are copied too.
    for (int i = 0; i < ktabf::kTaxBuckets; ++i) {
        if (sums) sums[i] = a[size_t(i)].Cy();
        if (discountable) discountable[i] = b[size_t(i)].Cy();
    }
    return 1;
}

LONG DocCalc_GetUSt(tagCY* rates, LONG* keys, DocCalcState* state)
{
    if (!state) return 0;
    // Uses the same bucket index as DocCalc_GetSum, so element i of the rates and keys describes
    // element i of the sums.
    for (int i = 0; i < ktabf::kTaxBuckets; ++i) {
        if (rates) rates[i] = state->calculation.rates()[size_t(i)].Cy();
        if (keys) keys[i] = state->calculation.keys()[size_t(i)];
    }
    return 1;
}

LONG DocCalc_Delete(DocCalcState* state)
{
    // Deleting null does nothing, so this may also follow a failed DocCalc_New. The article record
    // opened for the calculation is released with the state through its RecordPtr.
    delete state;
    return 1;
}
