#pragma once
// The calculation of one document over plain values: the amounts of its
// surcharge rows, the discounts of its subtotal blocks, the final discount,
// net and tax per tax bucket, the end amounts, the deductions of a final
// invoice and the posting amounts of every position, with the rounding
// rests that make the positions add up exactly to the buckets.
//
// A caller drives one DocCalculation in a fixed order: three passes over the
// positions by position number (NextPosition, NextPass between them),
// Finish (a final invoice finishes, deducts its earlier invoices and down
// payments with NextRechnung, then finishes again), SetBuchBetrag from the
// last position to the first, then RundungsRest until it reports none.
//
// Buckets hold at most ten tax keys (ktabf's tax buckets); an eleventh key
// fails the pass or the deduction and changes no bucket. After the first
// finish the four bucket arrays change meaning: the document sums hold the
// net of each bucket, the document discountable sums its tax, the block
// sums the net and the block discountable sums the tax deducted for down
// payments. While posting amounts are computed each position's net and tax
// are taken off its bucket, so what is left there is the bucket's rest.
//
// No database and no window: the record layer (doc_calc.h) copies the
// fields in and out, reads articles and commission rates and shows the
// notes that Finish returns.
#include <array>
#include <string>
#include <vector>

#include "KtAbf/rounding.h"
#include "KtAbf/tax_buckets.h"
#include "utils/currency.h"
#include "win/types.h"

namespace ktabf2 {

using BucketAmounts = std::array<Currency, ktabf::kTaxBuckets>;
using BucketKeys = std::array<LONG, ktabf::kTaxBuckets>;
using MetalValues = std::array<Currency, 4>;

// The fields of a position (*ABFPos) the calculation reads and writes.
struct CalcPosition {
    LONG number = 0;   // ABFPosId
    LONG docId = 0;    // ABFPosDocId
    LONG orderId = 0;  // ABFPosAuftragId
    LONG type = 0;     // ABFPosType
    std::string posNr, articleGroup, articleNr;
    std::string range;                      // ABFPosName2: the encoded range of a surcharge row
    LONG rangeKind = 0;                     // ABFPosNKS of a surcharge row
    LONG flags = 0;                         // ABFPosFlag
    LONG options = 0;                       // ABFPosArtOption
    LONG taxKey = 0;                        // ABFPosUStIdx
    Currency taxRate;                       // ABFPosUStSatz
    Currency quantity;                      // ABFPosMenge; the percent of surcharge and subtotal rows
    Currency total;                         // ABFPosGPreis
    Currency discount;                      // ABFPosRabatt (negative)
    Currency totalNet;                      // ABFPosGPreisEnd
    Currency unitPrice;                     // ABFPosEPreis
    Currency target;                        // ABFPosGPVorgabe
    std::array<Currency, 3> flatPrices;     // ABFPosVkPreis
    std::array<Currency, 3> flatDiscounts;  // ABFPosVkRabatt
    Currency purchasePrice;                 // ABFPosEkPreis
    Currency waste;                         // ABFPosVerschnitt, percent
    Currency invoiced;                      // ABFPosBerechnet
    MetalValues metalWeight, metalNotation, metalBaseQuantity;
    // Written by the posting step.
    Currency postNet, postTax, grossProfit;  // ABFPosBuchNetto, ABFPosBuchSteuer, ABFPosRoherloes
    Currency commission;                     // ABFPosProvision
    bool hasCommission = false;              // false: ABFPosProvision empty
};

// The fields of a document (*ABFDok) the calculation reads and writes; a
// deducted document of a final invoice is given the same way.
struct CalcDocument {
    LONG kind = 0;   // ABFDocVisType
    LONG flags = 0;  // ABFDocType
    bool inclusive = false;
    LONG currency = 0;  // ABFDocWaehrungIdx
    MetalValues metalRates;
    Currency discountPercent;          // ABFDocRabattSatz
    Currency discount;                 // ABFDocRabatt (negative)
    Currency target;                   // ABFDocSummeVorgabe
    Currency endAmount;                // ABFDocSumme
    Currency received;                 // ABFDocRoherloes: what a down-payment request received
    Currency net, tax;                 // ABFDocNetto, ABFDocSteuer
    Currency postingGross;             // ABFDocBuchSumme
    BucketKeys keys{};                 // ABFDocIndexSteuer
    BucketAmounts rates, nets, taxes;  // ABFDocSteuerSatz, ABFDocSummeNetto, ABFDocSummeSteuer
};

// The order-processing constants the calculation uses.
struct CalcSettings {
    ktabf::OrderRounding rounding;
    bool rounds = true;     // false: the constants could not be read, amounts stay unrounded
    MetalValues metalBase;  // FKAbfNEKursBasis; an empty element counts as 100
};

// What Finish asks the caller to tell the user.
enum class FinishNote {
    None,
    TargetBelowFixed,       // the target lies below the non-discountable part; reset
    TargetWithoutDiscount,  // a target, but nothing discountable; reset
    PercentWithoutDiscount  // a percent, nothing discountable, an end amount shown before; reset
};

// What the posting step of a position needs from outside the document.
struct PostingInput {
    Currency priceUnit = Currency(1);  // the divisor of the position's price unit
    bool commissionable = false;       // the article has a commission key
    Currency commissionRate;           // percent of the article's key and the representative's code
};

class DocCalculation {
public:
    DocCalculation(const CalcDocument& document, const CalcSettings& settings);

    LONG pass() const { return pass_; }
    bool finished() const { return finished_; }
    bool finalInvoice() const { return finalInvoice_; }
    // The document flags let positions earn commission (invoice with a
    // reversing or quantity flag).
    bool earnsCommission() const;

    // Feeds one position to the current pass; false when the pass is not
    // 1 to 3 or an eleventh tax key arrives in pass 3.
    bool NextPosition(CalcPosition& position);
    // Advances the pass; false when it was already the third.
    bool NextPass();
    // Closes the sums into the document; a second call only recloses the
    // totals after the deductions of a final invoice.
    FinishNote Finish(CalcDocument& document);
    // Deducts an earlier invoice or a down-payment request (kind 12) of a
    // final invoice after its first finish; the deduction row of a down
    // payment receives the deducted net and tax. False when an eleventh tax
    // key would be needed or the handle is not finished.
    bool NextRechnung(CalcPosition& row, const CalcDocument& deducted);
    // The posting amounts of one position; called from the last to the first.
    void SetBuchBetrag(CalcPosition& position, const PostingInput& input);
    // The next bucket (lowest first) with a rest and a position to take it:
    // that position's number and the net and tax it must add. False when
    // none is left.
    bool RundungsRest(LONG* position, Currency* net, Currency* tax);

    const BucketAmounts& documentSums() const { return docSums_; }
    const BucketAmounts& documentDiscountable() const { return docDiscountable_; }
    const BucketAmounts& blockSums() const { return blockSums_; }
    const BucketAmounts& blockDiscountable() const { return blockDiscountable_; }
    const BucketAmounts& rates() const { return rates_; }
    const BucketKeys& keys() const { return keys_; }

private:
    struct Surcharge {
        LONG number = 0;
        LONG orderId = 0;
        LONG kind = 0;
        std::string from, to;
        Currency base;
    };

    void collectSurcharge(const CalcPosition& p);
    void addToSurchargeBases(const CalcPosition& p);
    bool sumPosition(CalcPosition& p);
    bool priceSurcharge(CalcPosition& p);
    bool addToBuckets(const CalcPosition& p);
    void closeBlock(CalcPosition& p);
    FinishNote finalDiscount(CalcDocument& document);
    void sortBuckets();
    void closeTotals(CalcDocument& document);
    int bucketOf(LONG key) const;
    Currency taxOf(const Currency& amount, const Currency& rate) const;
    Currency purchaseCost(const CalcPosition& p, Currency quantity, const PostingInput& input) const;
    void takeFromBucket(int bucket, LONG number, const Currency& net, const Currency& tax);
    void roundAmount(Currency& amount, bool unitPrice) const;
    void clearBlock();

    CalcSettings settings_;
    LONG flags_ = 0;
    bool inclusive_ = false;
    bool finalInvoice_ = false;
    LONG currency_ = 0;
    MetalValues metalRates_;

    BucketAmounts blockDiscountable_, blockSums_, docDiscountable_, docSums_;
    Currency blockDiscountableTax_;
    BucketKeys keys_{};
    std::array<LONG, ktabf::kTaxBuckets> restPositions_{};
    BucketAmounts rates_, largestNets_;
    Currency finalPercent_, effectivePercent_;
    bool finished_ = false;
    std::vector<Surcharge> surcharges_;
    LONG pass_ = 1;
    LONG currentOrder_ = 0;
};

}  // namespace ktabf2
