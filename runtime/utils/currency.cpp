/*
 * Fixed-point money arithmetic on 64-bit amounts: each operation computes in 128 bits, rounds once
 * in divRound where it divides, and passes through storeChecked, which refuses a result that no
 * longer fits. On top of these bool helpers sit two surfaces: Currency operators turn a false into
 * an exception through checked, and the Curr... functions turn it into FALSE through update.
 * Conversions take their rates from a mutex-guarded registry, as exact fractions of the rate's
 * decimal text, and go through the reference currency. Text input and output use the separators
 * from GetIntl.
 */
#include "utils/currency.h"
#include "utils/currency_conversion.h"

#include "utils/file_amount.h"
#include "utils/intl.h"
#include "win/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>

namespace {

// Wide enough for every product and scaling of two 64-bit amounts.
using i128 = __int128;

constexpr std::int64_t kScale = 10000;              // ten-thousandths per unit
constexpr std::int64_t kPercentScale = 100 * kScale;  // 100 per cent as an amount
// Bounds rate numerators and denominators as well as the whole units read from text. A 64-bit
// amount times 10^18 is about 9.2 * 10^36, still below the 128-bit limit of about 1.7 * 10^38, so
// products need no check of their own.
constexpr std::int64_t kRationalLimit = 1000000000000000000;  // 10^18

bool fits64(i128 v)
{
    return v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max();
}

// Gives 1 for n of zero or less. 10^38 is the largest power an i128 holds, so callers must bound n
// first; the ones here stay at 30 or below.
i128 pow10(int n)
{
    i128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Widening comes first: the smallest 64-bit amount has no positive counterpart in 64 bits but has
// one here.
i128 abs128(i128 v) { return v < 0 ? -v : v; }

// n / d rounded to the nearest integer, halves away from zero; d != 0.
i128 divRound(i128 n, i128 d)
{
    // Integer division cuts toward zero, so q is corrected by one when the remainder is at least
    // half the divisor. Example: -7 / 2 gives q = -3 and r = -1; 2 * 1 >= 2 and the signs differ,
    // so the result is -4.
    i128 q = n / d;
    i128 r = n % d;
    if (r != 0 && 2 * abs128(r) >= abs128(d)) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

// Writes out only when v fits. The rule that a failed operation leaves its target unchanged rests
// on this.
bool storeChecked(i128 v, std::int64_t& out)
{
    if (!fits64(v)) return false;
    out = static_cast<std::int64_t>(v);
    return true;
}

bool cyMul(std::int64_t a, std::int64_t b, std::int64_t& out)
{
    // Both factors carry the scale, so the product carries it twice and one is divided out. 1.5 *
    // 2.25 is 15000 * 22500 / 10000 = 33750, that is 3.3750.
    return storeChecked(divRound(static_cast<i128>(a) * b, kScale), out);
}

bool cyDiv(std::int64_t a, std::int64_t b, std::int64_t& out)
{
    if (b == 0) return false;
    // The dividend is scaled up before dividing, because the scales of a and b cancel out. 1 / 3
    // is 10000 * 10000 / 30000, rounded to 3333. The smallest amount divided by -0.0001 overflows
    // and is refused.
    return storeChecked(divRound(static_cast<i128>(a) * kScale, b), out);
}

bool cyAdd(std::int64_t a, std::int64_t b, std::int64_t& out)
{
    return storeChecked(static_cast<i128>(a) + b, out);
}

// Rounds v to a multiple of `multiple` units of the `decimals`-th decimal
// place; see the modes in the header.
bool cyRound(std::int64_t v, int decimals, int mode, int multiple, std::int64_t& out)
{
    if (decimals < -10 || decimals > 4 || mode < 0 || mode > 2 || multiple <= 0) return false;
    // The step is the rounding unit in ten-thousandths: 2 decimals with multiple 5 give 5 * 10^2 =
    // 500. For v = 12345 the remainder is 345, the neighbours are 12000 and 12500, and mode 0
    // picks 12500 since 690 >= 500. At -10 decimals the step still fits easily in 128 bits.
    const i128 step = static_cast<i128>(multiple) * pow10(4 - decimals);
    const i128 r = static_cast<i128>(v) % step;
    // An exact multiple must return here, otherwise mode 1 would push it one step further from
    // zero.
    if (r == 0) {
        out = v;
        return true;
    }
    const i128 towardZero = static_cast<i128>(v) - r;
    // The remainder has the sign of v, so v - r lies toward zero for both signs and the other
    // neighbour is one step further out on v's side. That one can leave the 64-bit range, hence
    // the checked store.
    const i128 awayFromZero = towardZero + (v < 0 ? -step : step);
    bool away = mode == 1 || (mode == 0 && 2 * abs128(r) >= step);
    return storeChecked(away ? awayFromZero : towardZero, out);
}

// mode 1: rate per cent of v; mode 0: the part of v that a tax of rate per
// cent makes up when v is the gross amount.
bool percentOf(std::int64_t v, std::int64_t rate, int mode, std::int64_t& out)
{
    // With a rate of 19, mode 1 takes 19.00 from 100.00 (1000000 * 190000 / 1000000), and mode 0
    // takes 19.00 from 119.00 (1190000 * 190000 / 1190000). A rate of -100 in mode 0 makes the
    // divisor zero and fails.
    i128 den;
    if (mode == 1)
        den = kPercentScale;
    else if (mode == 0)
        den = static_cast<i128>(kPercentScale) + rate;
    else
        return false;
    if (den == 0) return false;
    return storeChecked(divRound(static_cast<i128>(v) * rate, den), out);
}

bool addPercent(std::int64_t v, std::int64_t rate, int mode, std::int64_t& out)
{
    if (mode == 1) {
        // net + tax, the tax computed as on its own line so the two add up
        std::int64_t p;
        return percentOf(v, rate, 1, p) && cyAdd(v, p, out);
    }
    if (mode != 0) return false;
    // Reverses a deduction: 81.00 with a rate of 19 gives 810000 * 1000000 / 810000 = 100.00. A
    // rate of 100 leaves nothing to scale back from and fails.
    const i128 den = static_cast<i128>(kPercentScale) - rate;
    if (den == 0) return false;
    return storeChecked(divRound(static_cast<i128>(v) * kPercentScale, den), out);
}

bool subPercent(std::int64_t v, std::int64_t rate, int mode, std::int64_t& out)
{
    std::int64_t p;
    // Subtracts the share as percentOf rounded it, so share and remainder add up exactly to v. In
    // mode 0, 119.00 with a rate of 19 gives 119.00 - 19.00 = 100.00.
    return percentOf(v, rate, mode, p) && storeChecked(static_cast<i128>(v) - p, out);
}

// A finite double as its shortest round-trip decimal: mantissa × 10^exponent.
bool decimalOf(double d, i128& mantissa, int& exponent)
{
    if (!std::isfinite(d)) return false;
    char buf[64];
    // Without a precision argument to_chars writes the shortest text that reads back as d. For
    // 1.15 that is "1.15e+00": mantissa 115, two fraction digits, exponent 0 - 2 = -2.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    if (res.ec != std::errc()) return false;
    const char* p = buf;
    bool negative = *p == '-';
    if (negative) ++p;
    mantissa = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        mantissa = mantissa * 10 + (*p - '0');
        if (inFraction) ++fractionDigits;
    }
    if (p == res.ptr) return false;
    int e = 0;
    // from_chars accepts a minus sign but no plus sign, so a plus after the 'e' is stepped over
    // first.
    auto expRes = std::from_chars(p + 1 + (p[1] == '+'), res.ptr, e);
    if (expRes.ec != std::errc()) return false;
    if (negative) mantissa = -mantissa;
    exponent = e - fractionDigits;
    return true;
}

// Ten-thousandths of d, truncated toward zero at the fourth decimal of d's
// shortest decimal text.
bool doubleToCy(double d, std::int64_t& out)
{
    i128 m;
    int e;
    if (!decimalOf(d, m, e)) return false;
    // The four extra powers turn units into ten-thousandths. 1.15 is 115 with e = -2, so shift is
    // 2 and the result 11500; 0.00019 is 19 with e = -5, so shift is -1 and 19 / 10 is cut to 1.
    const int shift = e + 4;
    // Zero is settled before the range tests, since they assume a nonzero mantissa.
    if (m == 0) {
        out = 0;
        return true;
    }
    if (shift >= 0) {
        if (shift > 19) return false;  // beyond any 64-bit amount
        return storeChecked(m * pow10(shift), out);
    }
    // A quotient this small is zero anyway; leaving early keeps pow10 within 128 bits.
    if (shift < -30) {  // the mantissa has at most 17 digits
        out = 0;
        return true;
    }
    return storeChecked(m / pow10(-shift), out);
}

// An exchange rate as an exact fraction of its decimal text.
struct Rational {
    i128 num = 1;
    i128 den = 1;
};

bool rateToRational(double rate, Rational& out)
{
    i128 m;
    int e;
    // Zero and negative rates are refused here, so the numerator can serve as a divisor in
    // convertByRates. A rate of 1.95583 becomes 195583 / 100000, free of binary rounding.
    if (!decimalOf(rate, m, e) || m <= 0) return false;
    if (e >= 0) {
        if (e > 18) return false;
        out.num = m * pow10(e);
        out.den = 1;
    } else {
        if (e < -18) return false;
        out.num = m;
        out.den = pow10(-e);
    }
    // Keeps both parts within 64 bits, which CurrencyConversion needs to store them. On false, out
    // may already have been written and must not be used.
    return out.num <= kRationalLimit && out.den <= kRationalLimit;
}

// --- the process-wide currency list and rate source ---

class ListRateSource : public qvx::CurrencyRateSource {
public:
    // Shares ownership of a constant list, so a source still in use keeps its own rates after
    // SetCurrencies has put a newer list in place.
    explicit ListRateSource(std::shared_ptr<const qvx::CurrencyList> list) : m_list(std::move(list)) {}
    int referenceIndex() const override { return m_list->reference; }
    bool rate(int index, const tagKDATE*, double& out) const override
    {
        if (index < 0 || index >= static_cast<int>(m_list->rates.size())) return false;
        out = m_list->rates[index];
        return true;
    }

private:
    std::shared_ptr<const qvx::CurrencyList> m_list;
};

// The mutex guards the three pointers, not the objects behind them. The list must be declared
// before listSource, whose initializer reads it.
struct RateRegistry {
    std::mutex mutex;
    std::shared_ptr<const qvx::CurrencyList> list = std::make_shared<qvx::CurrencyList>();
    // The list as a rate source, made when the list is handed over.
    std::shared_ptr<const qvx::CurrencyRateSource> listSource = std::make_shared<ListRateSource>(list);
    std::shared_ptr<const qvx::CurrencyRateSource> source;  // null: the list
};

RateRegistry& registry()
{
    // Built on first use, which the language makes thread-safe, so it also works when called
    // during static initialization elsewhere.
    static RateRegistry r;
    return r;
}

std::shared_ptr<const qvx::CurrencyRateSource> activeRateSource()
{
    RateRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    // Returns a shared copy, so the lock is released before the source is asked for rates and the
    // source stays alive even if another one is installed meanwhile.
    return r.source ? r.source : r.listSource;
}

bool lookUpRate(const qvx::CurrencyRateSource& source, int index, const tagKDATE* date, Rational& out)
{
    double rate = 0;
    return source.rate(index, date, rate) && rateToRational(rate, out);
}

// v divided by the rate `from` into the reference currency (rounded to
// ten-thousandths), then multiplied by the rate `to`; a null rate is the
// reference currency's own.
bool convertByRates(std::int64_t v, const Rational* from, const Rational* to, std::int64_t& out)
{
    // 100.00 at a source rate of 1.95583 is 1000000 * 100000 / 195583, rounded to 511292; a target
    // rate of 6.55957 then gives 3353856, that is 335.3856. The work is done in x so that a
    // failing second step leaves out untouched.
    std::int64_t x = v;
    if (from && !storeChecked(divRound(static_cast<i128>(x) * from->den, from->num), x)) return false;
    if (to && !storeChecked(divRound(static_cast<i128>(x) * to->num, to->den), x)) return false;
    out = x;
    return true;
}

// The rates of a conversion from `from` to `to`, the reference currency's
// left null; false when the source has a rate missing.
bool ratesOf(const qvx::CurrencyRateSource& source, int from, int to, const tagKDATE* date, Rational& fromRate,
             Rational& toRate, bool& viaFrom, bool& viaTo)
{
    // A currency that is the reference needs no lookup, so a source may lack a rate for it. The
    // flags tell the caller which fractions to apply; the others stay at 1 / 1.
    const int reference = source.referenceIndex();
    viaFrom = from != reference;
    viaTo = to != reference;
    return (!viaFrom || lookUpRate(source, from, date, fromRate)) && (!viaTo || lookUpRate(source, to, date, toRate));
}

// v in currency `from` expressed in currency `to`, through the reference
// currency with the intermediate amount rounded to ten-thousandths.
bool convertAmount(std::int64_t v, int from, int to, const tagKDATE* date, std::int64_t& out)
{
    Rational fromRate, toRate;
    bool viaFrom = false, viaTo = false;
    // The temporary shared pointer lives until the end of this full expression, which keeps the
    // source alive during the lookups.
    if (!ratesOf(*activeRateSource(), from, to, date, fromRate, toRate, viaFrom, viaTo)) return false;
    return convertByRates(v, viaFrom ? &fromRate : nullptr, viaTo ? &toRate : nullptr, out);
}

// --- text ---

// The amount with 0..4 decimals, rounded commercially, in the separators of
// the international settings.
std::string formatCy(std::int64_t v, int decimals, bool thousands)
{
    // Empty text is the failure signal that ToStr tests for; valid decimals give at least one
    // digit.
    if (decimals < 0 || decimals > 4) return {};
    const tagINTL* intl = GetIntl();
    i128 x = v;
    const i128 step = pow10(4 - decimals);
    // Rounds first and splits afterwards, so that a carry reaches the whole units. 123.4567 with 2
    // decimals is 1234567, then 1234600, which splits into 123 and 46.
    if (step > 1) x = divRound(x, step) * step;  // cannot overflow in 128 bits
    // The sign is taken after rounding, so -0.0040 with 2 decimals prints as zero without a minus.
    const bool negative = x < 0;
    const i128 magnitude = abs128(x);
    // The whole units stay far below 2^64 (at most 2^63 / 10^4 + 1): the
    // digits are taken in 64 bits, written from the right.
    auto units = static_cast<std::uint64_t>(magnitude / kScale);
    auto fraction = static_cast<int>(magnitude % kScale / step);

    char buffer[48];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    if (decimals > 0) {
        for (int i = 0; i < decimals; ++i, fraction /= 10) *--p = static_cast<char>('0' + fraction % 10);
        *--p = intl->sDecimal;
    }
    const char separator = thousands ? intl->sThousand : 0;
    // The test for n == 0 writes a leading zero for amounts below one unit. A separator goes in
    // before each third digit counted from the right, so none ends up in front of the number.
    for (int n = 0; n == 0 || units > 0; ++n, units /= 10) {
        if (separator != 0 && n > 0 && n % 3 == 0) *--p = separator;
        *--p = static_cast<char>('0' + static_cast<int>(units % 10));
    }
    if (negative) *--p = '-';
    return std::string(p, end);
}

// Digits with thousands separators: groups of three after a first group of
// one to three digits.
bool validGrouping(std::string_view s, char separator)
{
    // Grouping is optional: text without separators passes at any length. With them "1.234"
    // passes, while "12.34", "1234.567" and ".234" fail. The characters within the groups are left
    // for the caller to check.
    if (separator == 0 || s.find(separator) == std::string_view::npos) return true;
    std::size_t groupStart = 0;
    bool first = true;
    for (;;) {
        std::size_t sep = s.find(separator, groupStart);
        std::size_t len = (sep == std::string_view::npos ? s.size() : sep) - groupStart;
        if (first ? (len < 1 || len > 3) : len != 3) return false;
        if (sep == std::string_view::npos) return true;
        first = false;
        groupStart = sep + 1;
    }
}

bool parseCy(std::string_view text, int flags, std::int64_t& out)
{
    if (flags != 0 && flags != 1) return false;
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // Tested before the sign is taken off, so blank text is zero while a sign with nothing after
    // it is refused further down.
    if (text.empty()) {
        out = 0;
        return true;
    }
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    const tagINTL* intl = GetIntl();
    const char thousands = flags == 0 ? intl->sThousand : 0;
    std::string_view whole = text, fraction;
    // Splits at the first decimal separator. A second one lands in the fraction and fails the
    // digit test there.
    std::size_t sep = flags == 0 ? text.find(intl->sDecimal) : text.find_first_of(",.");
    if (sep != std::string_view::npos) {
        whole = text.substr(0, sep);
        fraction = text.substr(sep + 1);
    }
    // Refuses a lone separator or sign, but "5," and ",5" are both accepted with the empty side as
    // zero.
    if (whole.empty() && fraction.empty()) return false;
    for (char c : fraction)
        if (!qvx::asciiDigit(c)) return false;
    if (!validGrouping(whole, thousands)) return false;

    i128 units = 0;
    for (char c : whole) {
        if (thousands != 0 && c == thousands) continue;
        if (!qvx::asciiDigit(c)) return false;
        units = units * 10 + (c - '0');
        if (units > kRationalLimit) return false;  // far beyond any amount, no need to read on
    }
    i128 value = units * kScale;
    // Missing places count as zero: "1.234,56" gives 12340000 + 5000 + 600 = 12345600.
    for (std::size_t i = 0; i < 4; ++i) value += (i < fraction.size() ? fraction[i] - '0' : 0) * pow10(3 - i);
    // The fifth digit alone decides, as later ones cannot change a rounding at the half. "1,23456"
    // gives 12346.
    if (fraction.size() > 4 && fraction[4] >= '5') value += 1;  // halves away from zero
    // The sign is applied before the range check, since the negative range reaches one
    // ten-thousandth further than the positive one.
    return storeChecked(negative ? -value : value, out);
}

}  // namespace

namespace qvx {

CurrencyList currencyList()
{
    RateRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    // Copies the list while the lock is held, so the caller's copy is unaffected by later changes.
    return *r.list;
}

void setCurrencyRateSource(std::shared_ptr<const CurrencyRateSource> source)
{
    RateRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    // Conversions already running keep the source they fetched; the next call of activeRateSource
    // sees the new one.
    r.source = std::move(source);
}

CurrencyConversion::CurrencyConversion(int from, int to)
{
    // Equal currencies need no rate, so this succeeds even for an index the source does not know.
    if (from == to) {
        found_ = true;
        return;
    }
    Rational f, t;
    // Looks the current rates up once, with a null date. Later apply calls reuse them without
    // locking and do not notice a source or list installed afterwards.
    found_ = ratesOf(*activeRateSource(), from, to, nullptr, f, t, viaFrom_, viaTo_);
    // Rates are kept below 10^18: they fit the 64-bit words.
    from_ = {static_cast<std::int64_t>(f.num), static_cast<std::int64_t>(f.den)};
    to_ = {static_cast<std::int64_t>(t.num), static_cast<std::int64_t>(t.den)};
}

bool CurrencyConversion::apply(Currency& amount) const
{
    // Must come first: after a failed lookup the stored fractions carry no meaning.
    if (!found_) return false;
    const Rational f{from_.num, from_.den}, t{to_.num, to_.den};
    std::int64_t out = 0;
    if (!convertByRates(amount.Value(), viaFrom_ ? &f : nullptr, viaTo_ ? &t : nullptr, out)) return false;
    // Assigning a fresh Currency also drops any kept conversion the amount had. On the failure
    // paths above, amount is unchanged.
    amount = Currency(tagCY{out});
    return true;
}

AmountDigits ReadAmountDigits(std::string_view whole, std::string_view decimals, std::size_t maxDecimals, tagCY& out)
{
    // Surplus decimals are refused here, not rounded as in parseCy, and a maxDecimals above 4
    // counts as 4.
    if (whole.empty() || decimals.size() > std::min<std::size_t>(maxDecimals, 4)) return AmountDigits::Malformed;
    // All characters are checked before any value is built, so a bad character in an overlong
    // number is reported as Malformed and not as TooLarge.
    for (std::string_view part : {whole, decimals})
        for (char c : part)
            if (!qvx::asciiDigit(c)) return AmountDigits::Malformed;
    i128 units = 0;
    if (whole.size() <= 18) {
        // Eighteen digits stay below the limit and within 64 bits.
        std::int64_t small = 0;
        for (char c : whole) small = small * 10 + (c - '0');
        units = small;
    } else {
        // Long text may still be a small number with leading zeros, so the limit is tested on the
        // value after each digit and not on the length.
        for (char c : whole)
            if ((units = units * 10 + (c - '0')) > kRationalLimit) return AmountDigits::TooLarge;
    }
    std::int64_t fraction = 0;  // the four decimal places, missing ones zero
    // Shifts four times whatever the length: "5" runs through 5, 50, 500 to 5000, that is half a
    // unit.
    for (std::size_t i = 0; i < 4; ++i) fraction = fraction * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    const i128 value = units * kScale + fraction;
    std::int64_t v = 0;
    if (!storeChecked(value, v)) return AmountDigits::TooLarge;
    out.int64 = v;
    return AmountDigits::Ok;
}

}  // namespace qvx

// ---------------------------------------------------------------------------
// Currency

namespace {

// Runs a checked operation into a fresh amount; throws on failure.
template <typename Op>
std::int64_t checked(Op op, const char* what)
{
    // The result is built in a local, so when the exception leaves an operator the amount it was
    // applied to still has its old value.
    std::int64_t v = 0;
    if (!op(v)) throw qvx::CurrencyError(what);
    return v;
}

}  // namespace

Currency::Currency(int units) : m_value{static_cast<std::int64_t>(units) * kScale} {}

// Whole units inside the second argument are dropped: (1, 12500) gives 1.2500 and (1, -5000) gives
// 0.5000. An int times 10000 fits in 64 bits, so no check is needed.
Currency::Currency(int units, int tenThousandths)
    : m_value{static_cast<std::int64_t>(units) * kScale + tenThousandths % kScale}
{
}

Currency::Currency(double d)
{
    m_value.int64 = checked([d](std::int64_t& v) { return doubleToCy(d, v); },
                            "Betrag außerhalb des darstellbaren Bereichs");
}

Currency& Currency::operator+=(const Currency& other)
{
    m_value.int64 = checked([&](std::int64_t& v) { return cyAdd(m_value.int64, other.m_value.int64, v); },
                            "Überlauf bei der Addition");
    // The kept conversion belongs to the old amount; left valid, Convert could swap back a value
    // that no longer matches. The other compound operators clear it for the same reason.
    m_valid = false;
    return *this;
}

Currency& Currency::operator-=(const Currency& other)
{
    m_value.int64 = checked(
        [&](std::int64_t& v) { return storeChecked(static_cast<i128>(m_value.int64) - other.m_value.int64, v); },
        "Überlauf bei der Subtraktion");
    m_valid = false;
    return *this;
}

Currency& Currency::operator*=(const Currency& other)
{
    m_value.int64 = checked([&](std::int64_t& v) { return cyMul(m_value.int64, other.m_value.int64, v); },
                            "Überlauf bei der Multiplikation");
    m_valid = false;
    return *this;
}

Currency& Currency::operator/=(const Currency& other)
{
    m_value.int64 = checked([&](std::int64_t& v) { return cyDiv(m_value.int64, other.m_value.int64, v); },
                            "Division durch null oder Überlauf");
    m_valid = false;
    return *this;
}

Currency Currency::operator-() const
{
    // Goes through the checked subtraction from zero, so the smallest amount throws instead of
    // wrapping around. Abs inherits this for negative values.
    Currency result;
    result -= *this;
    return result;
}

Currency Currency::Abs() const { return m_value.int64 < 0 ? -*this : *this; }

bool Currency::Round(int decimals, int mode, int multiple)
{
    // Passing the same field as input and output works because cyRound takes the amount by value
    // and writes at the end.
    return cyRound(m_value.int64, decimals, mode, multiple, m_value.int64);
}

Currency Currency::GetPercent(const Currency& rate, int mode) const
{
    // Throws for a mode other than 0 or 1, for a rate of -100 in mode 0 and for a share that does
    // not fit.
    return Currency(tagCY{checked([&](std::int64_t& v) { return percentOf(m_value.int64, rate.m_value.int64, mode, v); },
                                  "Prozentsatz nicht berechenbar")});
}

bool Currency::ToStr(char* buffer, std::size_t size, int decimals, int flag) const
{
    if (buffer == nullptr || size == 0) return false;
    std::string text = formatCy(m_value.int64, decimals, flag != 0);
    // The extra byte is for the terminator. Nothing is cut short: text that does not fit leaves an
    // empty string.
    if (text.empty() || text.size() + 1 > size) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

std::string Currency::ToStr(int decimals, int flag) const { return formatCy(m_value.int64, decimals, flag != 0); }

bool Currency::DoConvert(int from, int to, const tagKDATE* date)
{
    if (from == to) return true;
    std::int64_t converted = 0;
    if (!convertAmount(m_value.int64, from, to, date, converted)) return false;
    // The old amount is saved before m_value is overwritten, and nothing changes until the
    // conversion has succeeded.
    m_converted = m_value.int64;
    m_convertedCurrency = from;
    m_currency = to;
    m_valid = true;
    m_value.int64 = converted;
    return true;
}

bool Currency::Convert(int from, int to, const tagKDATE* date)
{
    if (from == to) return true;
    // Swapping avoids a second rounding. At a rate of 1.95583, 0.0001 becomes 0.0001 in the
    // reference currency, and computing back would give 0.0002. The flag stays set, so the pair
    // can be swapped again and again; no rate or date is consulted here.
    if (m_valid && m_currency == from && m_convertedCurrency == to) {
        std::swap(m_value.int64, m_converted);
        std::swap(m_currency, m_convertedCurrency);
        return true;
    }
    return DoConvert(from, to, date);
}

bool Currency::SetCurrencies(int count, const double* rates, const char* const* codes, int reference, int counter)
{
    if (count < 0 || count > qvx::kMaxCurrencies || (count > 0 && rates == nullptr)) return false;
    // An empty list accepts any reference index from zero up; otherwise the index must name an
    // entry.
    if (reference < 0 || (count > 0 && reference >= count)) return false;
    auto list = std::make_shared<qvx::CurrencyList>();
    list->rates.assign(rates, rates + count);
    for (int i = 0; i < count; ++i) {
        list->codes.emplace_back(codes && codes[i] ? codes[i] : "");
    }
    list->reference = reference;
    list->counter = counter;
    RateRegistry& r = registry();
    // Built before the lock is taken and before list is moved from below. List and source are then
    // replaced under one lock, so readers see a matching pair. A source installed by
    // setCurrencyRateSource keeps precedence.
    auto source = std::make_shared<ListRateSource>(list);
    std::lock_guard lock(r.mutex);
    r.list = std::move(list);
    r.listSource = std::move(source);
    return true;
}

Currency operator+(const Currency& a, const Currency& b)
{
    // Starts from the bare amount, so the result carries no kept conversion of a.
    Currency result(a.Cy());
    result += b;
    return result;
}

Currency operator-(const Currency& a, const Currency& b)
{
    Currency result(a.Cy());
    result -= b;
    return result;
}

Currency operator*(const Currency& a, const Currency& b)
{
    Currency result(a);
    result *= b;
    return result;
}

Currency operator/(const Currency& a, const Currency& b)
{
    Currency result(a);
    result /= b;
    return result;
}

// The integer is scaled to whole units and the scale divides out again, so the product is exact:
// 1.25 * 3 is 12500 * 30000 / 10000 = 37500. Division still rounds: 10 / 3 gives 3.3333.
Currency operator*(const Currency& a, int n) { return a * Currency(n); }

Currency operator/(const Currency& a, int n) { return a / Currency(n); }

Currency Abs(const Currency& value) { return value.Abs(); }

// ---------------------------------------------------------------------------
// Functions on bare amounts

namespace {

// Runs op on the target's amount and writes the result only on success.
template <typename Op>
BOOL update(tagCY* target, Op op)
{
    // The operation gets the old amount by value and fills a local, so the target may be the same
    // object as an operand, as in adding an amount to itself.
    if (target == nullptr) return FALSE;
    std::int64_t v = 0;
    if (!op(target->int64, v)) return FALSE;
    target->int64 = v;
    return TRUE;
}

}  // namespace

BOOL CurrSet(tagCY* target, long units, long tenThousandths)
{
    return update(target, [&](std::int64_t, std::int64_t& out) {
        // Widened before multiplying, because a long number of units can exceed the range once
        // scaled. The second part keeps its sign and loses its whole units, as in the two-argument
        // constructor.
        return storeChecked(static_cast<i128>(units) * kScale + tenThousandths % kScale, out);
    });
}

BOOL CurrAdd(tagCY* target, const tagCY& value)
{
    return update(target, [&](std::int64_t v, std::int64_t& out) { return cyAdd(v, value.int64, out); });
}

BOOL CurrSub(tagCY* target, const tagCY& value)
{
    return update(target, [&](std::int64_t v, std::int64_t& out) {
        return storeChecked(static_cast<i128>(v) - value.int64, out);
    });
}

BOOL CurrMul(tagCY* target, const tagCY& factor)
{
    return update(target, [&](std::int64_t v, std::int64_t& out) { return cyMul(v, factor.int64, out); });
}

BOOL CurrDiv(tagCY* target, const tagCY& divisor)
{
    return update(target, [&](std::int64_t v, std::int64_t& out) { return cyDiv(v, divisor.int64, out); });
}

BOOL CurrNeg(tagCY* target)
{
    // The smallest amount has no positive counterpart in 64 bits, so negating it returns FALSE;
    // CurrAbs fails on it likewise.
    return update(target, [](std::int64_t v, std::int64_t& out) { return storeChecked(-static_cast<i128>(v), out); });
}

BOOL CurrAbs(tagCY* target)
{
    return update(target, [](std::int64_t v, std::int64_t& out) { return storeChecked(abs128(v), out); });
}

BOOL CurrIsNeg(const tagCY& value) { return value.int64 < 0 ? TRUE : FALSE; }

int CurrCompare(const tagCY& a, const tagCY& b) { return a.int64 < b.int64 ? -1 : (a.int64 > b.int64 ? 1 : 0); }

BOOL CurrRound(tagCY* target, int decimals, int mode)
{
    return update(target, [&](std::int64_t v, std::int64_t& out) { return cyRound(v, decimals, mode, 1, out); });
}

BOOL CurrAddPercent(tagCY* target, const tagCY& percent, int mode)
{
    return update(target,
                  [&](std::int64_t v, std::int64_t& out) { return addPercent(v, percent.int64, mode, out); });
}

BOOL CurrSubPercent(tagCY* result, const tagCY& amount, const tagCY& percent, int mode)
{
    // The old content of result is ignored. It may be the same object as amount or percent, since
    // both are read before the write.
    return update(result, [&](std::int64_t, std::int64_t& out) {
        return subPercent(amount.int64, percent.int64, mode, out);
    });
}

BOOL CurrGetPercent(tagCY* result, const tagCY& amount, const tagCY& percent, int mode, int roundToCents)
{
    return update(result, [&](std::int64_t, std::int64_t& out) {
        std::int64_t p = 0;
        if (!percentOf(amount.int64, percent.int64, mode, p)) return false;
        // Cents are rounded from the share already rounded to ten-thousandths: 5 per cent of
        // 0.0990 is 49.5 ten-thousandths, which becomes 0.0050 and then 0.01.
        return roundToCents ? cyRound(p, 2, 0, 1, out) : (out = p, true);
    });
}

BOOL atocurr(const char* text, tagCY* out, int flags)
{
    if (text == nullptr) return FALSE;
    // The null test above has to precede this call, because building the string view from text
    // reads up to its terminator.
    return update(out, [&](std::int64_t, std::int64_t& v) { return parseCy(text, flags, v); });
}

char* currtoa(const tagCY& value, char* buffer, std::size_t size)
{
    if (buffer == nullptr) return nullptr;
    // Four decimals show the stored amount in full, so no rounding takes place. When the buffer is
    // too small but not empty, it is left holding an empty string.
    return Currency(value).ToStr(buffer, size, 4, 0) ? buffer : nullptr;
}
