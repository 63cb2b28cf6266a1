#pragma once
// The totals of a purchasing document from its counted rows: the line
// totals are gathered into tax buckets by input-tax key, the end discount
// is taken off the sum and spread over the buckets, and each bucket gets
// its net, tax and gross amount. With prices including tax the line totals
// are gross amounts and the tax is the share they contain; without, they
// are net amounts and the tax is added. The amounts are rounded to the
// company's order rounding.
#include <array>
#include <vector>

#include "utils/currency.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace bestelldlg {

// One counted row: its tax key, the rate at the document date, its total.
struct TaxLine {
    LONG key = 0;
    Currency rate;
    Currency amount;
};

struct DocTotals {
    Currency before;    // sum of the line totals (BestDocRSumme)
    Currency discount;  // end discount (BestDocRabatt)
    Currency net, tax, gross;
    std::array<LONG, 10> keys{};  // -1: bucket free
    std::array<Currency, 10> rates, nets, taxes, grosses;
};

// A row whose key would be the eleventh different one is left out.
DocTotals ComputeTotals(HWND mainWindow, const std::vector<TaxLine>& lines, const Currency& discountRate,
                        bool inclusive);
// The totals into the document record's sum and bucket fields.
void ApplyTotals(tagWUXRECORD* doc, const DocTotals& totals);

}  // namespace bestelldlg
