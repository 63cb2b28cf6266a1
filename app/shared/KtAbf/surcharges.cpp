/*
 * Packs a surcharge range into one text and splits it again, orders range values by kind and
 * converts the rate between factor and percent. The functions in the namespace work on strings and
 * Currency values; the C forms below turn null texts into empty ones and pass them on.
 * ZuschlagReCalcRate applies the conversions to the two rate fields of a dialog.
 */
#include "KtAbf/surcharges.h"

#include <cstdlib>
#include <cstring>

#include "dlg/dlg.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace k = ids::KtrWin;

namespace ktabf {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The next group of digits from pos: the digit run, then one separator is
// stepped over. False when the text has ended or the run is empty.
bool nextGroup(std::string_view text, size_t& pos, long& value)
{
    if (pos >= text.size()) return false;
    const size_t start = pos;
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    const std::string run(text.substr(start, pos - start));
    // Steps on even when the run is empty, so each call before the end of the text makes progress
    // and the loop in comparePositions ends.
    if (pos < text.size()) ++pos;
    if (run.empty()) return false;
    value = std::atol(run.c_str());
    return true;
}

size_t firstDigit(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && !isDigit(text[i])) ++i;
    return i;
}

int comparePositions(std::string_view a, std::string_view b)
{
    // Anything before the first digit is ignored, so "A12" compares as 12.
    size_t pa = firstDigit(a), pb = firstDigit(b);
    for (;;) {
        // A text that has ended counts as 0: "1.2" against "1.2.1" ties on 1 and 2, then 0 against
        // 1 gives -1.
        long va = 0, vb = 0;
        const bool ha = nextGroup(a, pa, va);
        const bool hb = nextGroup(b, pb, vb);
        if (!ha && !hb) return 0;
        if (va != vb) return va < vb ? -1 : 1;
    }
}

}  // namespace

std::string EncodeRange(std::string_view from, std::string_view to)
{
    std::string text(from);
    text += kRangeSeparator;
    return text += to;
}

void DecodeRange(std::string_view text, std::string* from, std::string* to)
{
    // The separator is two bytes long, so the second part starts after its full size, not one byte
    // on.
    const size_t sep = text.find(kRangeSeparator);
    *from = std::string(text.substr(0, sep));
    *to = sep == std::string_view::npos ? std::string() : std::string(text.substr(sep + kRangeSeparator.size()));
}

int CompareRange(std::string_view a, std::string_view b, LONG kind)
{
    switch (kind) {
    case kZuschlPosition: return comparePositions(a, b);
    case kZuschlGruppe:
    case kZuschlArtikel: return qvx::compareNoCase(a, b);
    default: return 0;
    }
}

Currency FactorFromPercent(Currency percent)
{
    // Rounded to three decimals, so the way back can differ: 12.34 % gives 0.1234, then 0.123 and
    // factor 1.123, which is 12.30 %.
    Currency factor = percent / Currency(100);
    factor.Round(3, 0, 1);
    return factor + Currency(1);
}

Currency PercentFromFactor(Currency factor)
{
    Currency percent = (factor - Currency(1)) * Currency(100);
    percent.Round(2, 0, 1);
    return percent;
}

}  // namespace ktabf

LONG ZuschlagEncode(char* target, const char* from, const char* to)
{
    const std::string text = ktabf::EncodeRange(from ? from : "", to ? to : "");
    // The size plus one copies the terminator too. The text is complete before the write, so
    // target may be the same buffer as from or to.
    std::memcpy(target, text.c_str(), text.size() + 1);
    return 1;
}

LONG ZuschlagDecode(const char* source, char* from, char* to)
{
    std::string a, b;
    ktabf::DecodeRange(source ? source : "", &a, &b);
    std::memcpy(from, a.c_str(), a.size() + 1);
    std::memcpy(to, b.c_str(), b.size() + 1);
    return 1;
}

LONG ZuschlagCompare(const char* a, const char* b, LONG kind)
{
    return ktabf::CompareRange(a ? a : "", b ? b : "", kind);
}

LONG ZuschlagReCalcRate(HWND dialog, WORD changedItem)
{
    tagCY factor{}, percent{};
    DlgGetItemValue(dialog, k::ZuschlFaktor, QVT_CURRENCY, &factor);
    DlgGetItemValue(dialog, k::ZuschlProzent, QVT_CURRENCY, &percent);
    // The changed field is only read, never rewritten; with any other item id both fields stay as
    // they are.
    if (changedItem == k::ZuschlProzent) {
        const Currency f = ktabf::FactorFromPercent(Currency(percent));
        DlgSetItemValue(dialog, k::ZuschlFaktor, QVT_CURRENCY, &f.Cy());
    } else if (changedItem == k::ZuschlFaktor) {
        const Currency p = ktabf::PercentFromFactor(Currency(factor));
        DlgSetItemValue(dialog, k::ZuschlProzent, QVT_CURRENCY, &p.Cy());
    }
    return 1;
}
