#pragma once
// The state of a document print run and what its two halves share: the
// opening, header, events and closing (document_print.cpp) and the
// positions, sums and footer (document_print_body.cpp).
#include <array>
#include <string>
#include <vector>

#include "AuftragLib/instalments.h"
#include "forms/form.h"
#include "utils/currency.h"
#include "win/types.h"
#include "wux/record_ptr.h"

struct DocCalcState;

namespace auftraglib::print_run {

// The slots of a form's block table: which block of the form prints what
// (0: the form has no such block and the step is skipped).
enum Slot : int {
    kFirstHeader,
    kFirstHeaderOrder,
    kAfterHeader,
    kAfterHeaderOrder,
    kSecondAfterHeader,
    kPageHeader,
    kPageHeaderOrder,
    kCarryOver,
    kCarryOverSubtotal,
    kArticle,
    kArticleBasePrice,
    kAlternative,
    kBomHeading,
    kBomComponent,
    kSurcharge,
    kText,
    kSubtotalDiscount,
    kSubtotal,
    kMetalWeight,
    kMaterialLabour,
    kMetalRate,
    kEndDiscount,
    kTotal,
    kTaxLine,
    kEndTotal,
    kEndTotalOther,
    kCashDiscount,
    kNetTerms,
    kSpareFooter,
    kFooter,
    kLastFooter,
    kSpareFooterTransfer,
    kFooterTransfer,
    kLastFooterTransfer,
    kDeduction,
    kCashSale,
    kInstalment,
    kMaterialLabourTotal,
    kSlotCount
};

struct BlockTable {
    const char* form = "";
    std::array<int, kSlotCount> blocks{};
};

// The module's record definitions of the print.
inline constexpr int kSubtotalRecord = 6010, kPageRecord = 6011, kFirstHeaderRecord = 6012, kMetalRateRecord = 6013,
                     kDeductionRecord = 6014, kTotalsRecord = 6017, kEndDiscountRecord = 6018,
                     kInstalmentRecord = 6019, kPositionRecord = 6020, kTaxLineRecord = 5019,
                     kOtherCurrencyRecord = 5024;
inline constexpr char kMetalWeightRecord[] = "$Pr2", kMaterialLabourRecord[] = "$Pr3", kTermsRecord[] = "$Pr7";

inline constexpr int kBuckets = 10;

// Set by every opening, cleared when the summary is printed in the body:
// while it is off the carry-over blocks are not printed. Shared by all runs
// (one run at a time).
bool& CarryOverAllowed();

}  // namespace auftraglib::print_run

struct ABFPrintDocState {
    ABFPrintDocState() = default;
    ABFPrintDocState(const ABFPrintDocState&) = delete;
    ABFPrintDocState& operator=(const ABFPrintDocState&) = delete;
    ~ABFPrintDocState();

    HWND window = nullptr;
    HFORM form = nullptr;
    tagWUXRECORD* constants = nullptr;  // of the participant context
    tagWUXRECORD* document = nullptr;   // the caller's
    tagWUXRECORD* positions = nullptr;  // the caller's; null without positions
    tagWUXRECORD* persons = nullptr;    // the caller's; null in list mode
    tagWUXRECORD* keys = nullptr;       // the caller's *sSchlbez
    qvx::RecordPtr firstHeader, page, metalWeight, materialLabour, subtotal, metalRate, positionPrint,
        materialLabourSum, countries, projects, textBlocks;
    // The records of the summary and the deductions: the form keeps them
    // bound until the run ends.
    qvx::RecordPtr totals, otherCurrency, endDiscount, taxLine, terms, deduction, deductionTaxLine, ownSummary,
        earlier;
    auftraglib::print_run::BlockTable table;
    LONG taxFreeKey = 0;
    bool pageStarted = false, pageBreakPending = false, nonFinal = false, withLongText = false,
         withDimensionText = false, metalDifference = false, summaryPending = false, deductionPrinted = false,
         subtotalPrinted = false, articlePrinted = true, positionPrinted = false, altVariant = false,
         frankingOff = false, copy = false, sumsUpdated = false, listMode = false;
    LONG printKind = 0;
    std::array<Currency, 4> metalDifferences{};
    void* fieldProcData = nullptr;
    FORMEVENTPROC fieldProc = nullptr;
    DocCalcState* calc = nullptr;
    int pass = 1;
    LONG positionId = 0;
    Currency quantity;
    // The instalment plan of a document with instalments, and the record
    // of one instalment line.
    std::vector<auftraglib::Instalment> instalments;
    qvx::RecordPtr instalmentLine;
    int listKind = 0;
    LONG documentCurrency = 0, printCurrency = 0;

    int block(auftraglib::print_run::Slot slot) const { return table.blocks[slot]; }
    bool has(auftraglib::print_run::Slot slot) const { return table.blocks[slot] != 0; }
    // Prints the slot's block; true when the form has no such block.
    bool print(auftraglib::print_run::Slot slot);
    bool optionSet(WORD field) const;
};

namespace auftraglib::print_run {

// The currency other than the print currency (0 or 1).
int OtherCurrency(const ABFPrintDocState& s);
// The amount converted from one currency into another, as text with two
// decimals and the currency's code.
std::string CurrencyText(const Currency& amount, int from, int to);
// Carries out a pending page break; false when the form failed.
bool CarryOutPageBreak(ABFPrintDocState& s);
// The sums, taxes, deductions and payment terms after the last position.
bool PrintSummary(ABFPrintDocState& s);

}  // namespace auftraglib::print_run
