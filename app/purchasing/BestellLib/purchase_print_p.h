#pragma once
// The state of a purchasing print job and what the protocol's files share.
#include <array>
#include <string>

#include "BestellLib/module_instance.h"
#include "BestellLib/purchase_print.h"
#include "BestellLib/purchase_records.h"
#include "KtAbf/tax_buckets.h"
#include "utils/currency.h"
#include "win/types.h"
#include "wux/record_ptr.h"

namespace bestelllib {

// The records of the print (the library's dictionary).
inline constexpr int kHeaderRecord = 6011, kSubtotalRecord = 6012, kTotalsRecord = 6013, kTaxLineRecord = 5018,
                     kCashDiscountRecord = 5021, kNetTermRecord = 6010, kComplementRecord = 5022;

// The roles of a form's blocks.
enum Role : int {
    kFirstHeader,
    kHeader,
    kNormal,
    kManual,
    kText,
    kDiscount,
    kTotals,
    kTaxLine,
    kCashDiscount,
    kNetTerm,
    kPageFooter,
    kLastFooter,
    kComplement,
    kRoles
};

}  // namespace bestelllib

struct BestPrintState {
    ~BestPrintState();

    int block(bestelllib::Role role) const { return blocks[size_t(role)]; }
    // Prints the role's block; true when the kind's form has none.
    bool print(bestelllib::Role role);

    HWND window = nullptr;
    HFORM form = nullptr;
    tagWUXRECORD* document = nullptr;  // the caller's
    tagWUXRECORD* position = nullptr;  // the caller's
    qvx::RecordPtr header, subtotal;
    // What PrintBestellung adds: its program fields and their tables.
    bool programFields = false;
    qvx::RecordPtr countries, textBlocks;
    LONG kind = 0;
    const char* formName = "";
    std::array<int, bestelllib::kRoles> blocks{};
    bool pageBreak = false, info = false, sumsPending = false, sumsInFooter = false;
    std::array<LONG, ktabf::kTaxBuckets> keys{};
    std::array<Currency, ktabf::kTaxBuckets> nets{}, rates{};
    int bucketCount = 0;
    int documentCurrency = 0, printCurrency = 0;
    FORMEVENTPROC callback = nullptr;
    void* user = nullptr;
};

namespace bestelllib {

// Prints the sums of the document (discount, totals, tax lines in the
// order the job met their keys, second currency, payment terms) and, after
// the positions, the last footer; false when a print failed.
bool PrintSums(BestPrintState& s);
// The height the sums will take in the last footer; -1 when a record
// cannot be made.
int SumsHeight(BestPrintState& s);

}  // namespace bestelllib
