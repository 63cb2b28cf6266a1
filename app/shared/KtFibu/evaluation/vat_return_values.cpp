// The printed values of the VAT pre-return's lines: turnover in whole units
// (two decimals in Austria), collected and computed tax, running sums and
// subtotals, the sign rules of the input-tax positions and the comparison
// with the tax accounts.
#include <algorithm>
#include <cstdlib>

#include "KtFibu/evaluation/vat_return.h"
#include "KtUtils/module_instance.h"

namespace ktfibu {

namespace {

// Input-tax positions that print with reversed sign.
constexpr int kGermanInputTax[] = {59, 61, 62, 63, 64, 66};
constexpr int kAustrianFirstInputTax = 31, kAustrianLastInputTax = 39;

// The line's own flag decides first; otherwise the position must be a pure number in the country's
// list. "66" reverses in Germany and "35" in Austria, while "66a" stops strtol at the letter and
// gives false. Other countries go by the flag alone.
bool ReversedSign(const VoranmeldungsZeile& z, LONG country)
{
    if (z.inputTax) return true;
    char* end = nullptr;
    const long position = std::strtol(z.stNr.c_str(), &end, 10);
    if (z.stNr.empty() || *end) return false;
    if (country == ktutils::kDeutschland)
        return std::find(std::begin(kGermanInputTax), std::end(kGermanInputTax), position) != std::end(kGermanInputTax);
    return country == ktutils::kOesterreich && position >= kAustrianFirstInputTax && position <= kAustrianLastInputTax;
}

bool IsSum(char kind) { return kind == kVatSum || kind == kVatSubtotal; }

// Carries the running sums from line to line, so an object serves one pass and must get the lines
// in layout order, each of them once.
class LineValueRun {
public:
    explicit LineValueRun(const VatPrintChoices& c) : c_(c), austria_(c.country == ktutils::kOesterreich) {}

    // The check print's comparison values: positions without comparison
    // account compare with their own tax, sums with the running sum.
    void comparisons(std::vector<VoranmeldungsZeile>& lines) const
    {
        // Example: values of 100 and 50 give a following subtotal 150; after it the count
        // restarts, so a further 30 gives the next sum 30.
        Currency running;
        for (VoranmeldungsZeile& z : lines) {
            if (z.stArt == kVatPosition && z.vergleichsKto.empty()) z.vergleichsWert = z.steuerWert;
            if (!IsSum(z.stArt)) {
                running += z.vergleichsWert;
                continue;
            }
            z.vergleichsWert = running;
            if (z.stArt == kVatSubtotal) running = Currency();
        }
    }

    VatLineValues line(VoranmeldungsZeile& z)
    {
        VatLineValues v;
        v.block = c_.checkPrint ? z.infoBlockNr : z.blockNr;
        // A factor of zero stands for none. The product replaces the line's turnover, so a second
        // pass would multiply it again.
        if (z.stFaktor != Currency()) z.umsatzWert = z.umsatzWert * z.stFaktor;
        // Must come before tax(), which takes its percentage from the turnover that this call has
        // rounded or replaced by the sum.
        turnover(z, v);
        const Currency taxValue = tax(z, v);
        const bool reversed = z.stArt == kVatPosition && ReversedSign(z, c_.country);
        v.accountTax = z.vergleichsWert;
        if (z.vergleichsKto.empty() && z.stArt == kVatPosition) {
            v.accountTax = taxValue;
        } else {
            v.difference = taxValue - z.vergleichsWert;
            v.hasDifference = true;
        }
        // The comparison prints with the sign of the tax it is compared with.
        if (reversed) {
            // Example: a reversed position with tax 100 and account value 90 prints -100, -90 and
            // -10; the tax itself was already turned in tax().
            v.accountTax = -v.accountTax;
            v.difference = -v.difference;
        }
        return v;
    }

private:
    Currency toPrint(Currency amount) const
    {
        if (c_.ledgerCurrency != c_.printCurrency) amount.DoConvert(c_.ledgerCurrency, c_.printCurrency);
        return amount;
    }

    Currency toLedger(const Currency& amount) const
    {
        Currency back(amount.Cy());
        if (c_.ledgerCurrency != c_.printCurrency) back.DoConvert(c_.printCurrency, c_.ledgerCurrency);
        return back;
    }

    std::string text(const Currency& amount) const { return amount.ToStr(austria_ ? 2 : 0, 1); }

    void turnover(VoranmeldungsZeile& z, VatLineValues& v)
    {
        if (z.art == kVatPosition) {
            if (z.umsatzWert != Currency()) {
                Currency printed = toPrint(z.umsatzWert);
                printed.Round(2, 0, 1);
                if (!austria_) {
                    printed.Round(0, 2, 1);
                    // Outside Austria the whole-unit amount goes back into the ledger currency, so
                    // the computed tax and the turnover sum build on the printed figure and not on
                    // the gathered one.
                    z.umsatzWert = toLedger(printed);
                }
                v.turnoverText = text(printed);
            }
            turnoverSum_ += z.umsatzWert;
        } else if (IsSum(z.art)) {
            if (turnoverSum_ != Currency()) {
                Currency printed = toPrint(turnoverSum_);
                printed.Round(2, 0, 1);
                v.turnoverText = text(printed);
            }
            // Lets a line that shows a turnover sum and a computed tax take its tax from that sum.
            z.umsatzWert = turnoverSum_;
            if (z.art == kVatSubtotal) turnoverSum_ = Currency();
        }
    }

    // The line's tax value in the ledger currency.
    Currency tax(const VoranmeldungsZeile& z, VatLineValues& v)
    {
        Currency value;
        if (z.stArt == kVatComputed) {
            value = z.umsatzWert.GetPercent(z.faktor, 1);
            taxSum_ += value;
            v.tax = value;
            // v.tax stays in the ledger currency; only the rounded value is converted for print.
            v.taxRounded = toPrint(value);
            v.taxRounded.Round(0, 0, 1);
            v.hasTax = v.hasTaxRounded = true;
        } else if (z.stArt == kVatPosition) {
            value = z.steuerWert;
            // The sum takes the value with its original sign; the reversal below touches only what
            // is printed.
            taxSum_ += value;
            v.tax = ReversedSign(z, c_.country) ? -value : value;
            v.hasTax = true;
        } else if (IsSum(z.stArt)) {
            value = taxSum_;
            v.tax = value;
            v.taxRounded = toPrint(value);
            // Only the final sum in Austria, printed in euros, keeps its cents; other sums and the
            // subtotals are rounded to whole units.
            const bool cents = z.stArt == kVatSum && austria_ && c_.printInEuro;
            v.taxRounded.Round(cents ? 2 : 0, 0, 1);
            v.hasTax = v.hasTaxRounded = true;
            if (z.stArt == kVatSubtotal) taxSum_ = Currency();
        }
        return value;
    }

    const VatPrintChoices& c_;
    bool austria_;
    Currency turnoverSum_, taxSum_;
};

}  // namespace

// Fills one value per line in the same order and changes the lines on the way. After a cancel it
// returns false, and values holds only the lines before it.
bool ComputeVatLineValues(std::vector<VoranmeldungsZeile>& lines, const VatPrintChoices& choices,
                          std::vector<VatLineValues>* values, bool (*step)(void*, long), void* stepContext)
{
    values->clear();
    LineValueRun run(choices);
    // Has to pass over all lines first, because line() reads the comparison values set here.
    if (choices.checkPrint) run.comparisons(lines);
    long n = 0;
    for (VoranmeldungsZeile& z : lines) {
        if (z.art == kVatPageBreak || z.stArt == kVatPageBreak) {
            VatLineValues v;
            v.pageBreak = true;
            // A page break gets an entry to keep values and lines in step, but touches no sum and
            // does not count as progress.
            values->push_back(v);
            continue;
        }
        if (step && !step(stepContext, ++n)) return false;
        values->push_back(run.line(z));
    }
    return true;
}

}  // namespace ktfibu
