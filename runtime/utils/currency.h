#pragma once
// Money of the run time: amounts in ten-thousandths of a currency unit
// (1,00 = 10000), kept in 64 bits and computed exactly in integers.
//
// Failure policy: the C-style functions (CurrAdd, atocurr, ...) and the
// methods returning bool report a failure by their result and leave their
// target unchanged. Operators and methods that return a Currency cannot do
// that; they throw qvx::CurrencyError on overflow, division by zero or bad
// arguments instead of handing back a wrong amount.
//
// Rounding modes (Round, CurrRound): 0 to the nearest multiple, halves away
// from zero (commercial rounding); 1 away from zero (up in magnitude);
// 2 toward zero (cut off).
//
// Text: in the separators of the international settings (utils/intl.h), by
// default the German decimal comma and thousands dot ("-1.234,56"); currtoa
// writes all four decimals without grouping.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "win/types.h"

#include "utils/date.h"

// The bare 8-byte amount in ten-thousandths, as records store it.
struct tagCY {
    std::int64_t int64 = 0;
};

namespace qvx {

class CurrencyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Largest text the formatting functions write, terminator included
// ("-922.337.203.685.477,5808").
inline constexpr std::size_t kCurrTextSize = 32;

// The largest amount in whole hundredths that the amount type holds
// exactly (922.337.203.685.477,58); a reader of outside files refuses more.
inline constexpr std::int64_t kMaxCents = INT64_MAX / 100;

// Most currencies the process-wide currency list holds.
inline constexpr int kMaxCurrencies = 20;

// Exchange rates by currency index. A rate is the number of units of a
// currency per unit of the reference currency. Amounts are converted through
// the reference currency: divided by the rate of the source currency, then
// multiplied by the rate of the target currency, the amount in the reference
// currency rounded to ten-thousandths in between. With the euro as reference
// these are the rules for the fixed euro conversion rates (rates never
// inverted, the intermediate euro amount kept to at least three decimals).
class CurrencyRateSource {
public:
    virtual ~CurrencyRateSource() = default;
    virtual int referenceIndex() const = 0;
    // Rate of currency `index` at `date` (null: the current rate); false when
    // the source has none.
    virtual bool rate(int index, const tagKDATE* date, double& out) const = 0;
};

// The list last handed over by Currency::SetCurrencies.
struct CurrencyList {
    std::vector<double> rates;
    std::vector<std::string> codes;
    int reference = 0;
    int counter = 0;
};
CurrencyList currencyList();

// Installs the rate source used by Currency::DoConvert for the whole process;
// null goes back to the list of Currency::SetCurrencies (current rates only,
// the date is not looked at).
void setCurrencyRateSource(std::shared_ptr<const CurrencyRateSource> source);

}  // namespace qvx

class Currency {
public:
    Currency() = default;
    Currency(const tagCY& cy) : m_value{cy.int64} {}
    Currency(int units);
    // units + tenThousandths % 10000 (keeping the sign of tenThousandths)
    Currency(int units, int tenThousandths);
    // Truncated toward zero after the fourth decimal of the shortest decimal
    // text of d (so 1.15 gives 1,1500 and not the binary 1,1499...).
    explicit Currency(double d);

    const tagCY& Cy() const { return m_value; }
    // Write access to the bare amount for the Curr... functions; the amount
    // may change, so a kept conversion no longer holds.
    tagCY* CyPtr()
    {
        m_valid = false;
        return &m_value;
    }
    std::int64_t Value() const { return m_value.int64; }

    bool IsConversionValid() const { return m_valid; }
    std::int64_t ConvertedValue() const { return m_converted; }
    int ValueCurrency() const { return m_currency; }
    int ConvertedCurrency() const { return m_convertedCurrency; }

    Currency& operator+=(const Currency& other);
    Currency& operator-=(const Currency& other);
    Currency& operator*=(const Currency& other);  // fixed-point product
    Currency& operator/=(const Currency& other);  // fixed-point quotient

    Currency operator-() const;
    Currency Abs() const;

    // Rounds in place to `multiple` units of the given decimal place
    // (2, 0, 1: cents; 2, 0, 5: 0.05; 0, 2, 1: whole units cut off).
    // Decimals -10..4, mode 0..2, multiple > 0; false leaves the value.
    bool Round(int decimals, int mode, int multiple = 1);

    // mode 1: `rate` per cent of the value; mode 0: the share that a tax of
    // `rate` per cent makes up of the value taken as a gross amount.
    Currency GetPercent(const Currency& rate, int mode) const;

    // Writes the value with 0..4 decimals (commercially rounded), grouped by
    // the thousands separator of the settings when flag is nonzero. False (and an empty text) for
    // other decimals or a too small buffer.
    bool ToStr(char* buffer, std::size_t size, int decimals, int flag) const;
    template <std::size_t N>
    bool ToStr(char (&buffer)[N], int decimals, int flag) const
    {
        return ToStr(buffer, N, decimals, flag);
    }
    std::string ToStr(int decimals, int flag) const;

    // Converts from currency `from` to `to` at `date` (null: current rates)
    // and keeps the previous amount and currency as the converted value, so
    // that Convert back returns exactly the amount it started from.
    bool DoConvert(int from, int to, const tagKDATE* date = nullptr);
    // Nothing when equal; the kept conversion swapped back when it is the
    // wanted one; else DoConvert.
    bool Convert(int from, int to, const tagKDATE* date = nullptr);

    // Hands over the process-wide currency list: count entries (at most 20)
    // of rates (units per unit of the reference currency, > 0) and codes (may
    // be null), the reference index and the counter index. False leaves the
    // previous list.
    static bool SetCurrencies(int count, const double* rates, const char* const* codes, int reference,
                              int counter);

    friend bool operator==(const Currency& a, const Currency& b) { return a.Value() == b.Value(); }
    friend bool operator!=(const Currency& a, const Currency& b) { return a.Value() != b.Value(); }
    friend bool operator<(const Currency& a, const Currency& b) { return a.Value() < b.Value(); }
    friend bool operator>(const Currency& a, const Currency& b) { return a.Value() > b.Value(); }
    friend bool operator<=(const Currency& a, const Currency& b) { return a.Value() <= b.Value(); }
    friend bool operator>=(const Currency& a, const Currency& b) { return a.Value() >= b.Value(); }
    friend bool operator<(const Currency& a, int n) { return a < Currency(n); }

private:
    tagCY m_value;
    std::int64_t m_converted = 0;
    bool m_valid = false;
    int m_currency = 0;
    int m_convertedCurrency = 0;
};

Currency operator+(const Currency& a, const Currency& b);
Currency operator-(const Currency& a, const Currency& b);
Currency operator*(const Currency& a, const Currency& b);
Currency operator/(const Currency& a, const Currency& b);
Currency operator*(const Currency& a, int n);
Currency operator/(const Currency& a, int n);
Currency Abs(const Currency& value);

// Functions on bare amounts. Results: TRUE on success, FALSE on overflow,
// a zero divisor or bad arguments, the target then unchanged.
BOOL CurrSet(tagCY* target, long units, long tenThousandths);
BOOL CurrAdd(tagCY* target, const tagCY& value);
BOOL CurrSub(tagCY* target, const tagCY& value);
BOOL CurrMul(tagCY* target, const tagCY& factor);
BOOL CurrDiv(tagCY* target, const tagCY& divisor);
BOOL CurrNeg(tagCY* target);
BOOL CurrAbs(tagCY* target);
BOOL CurrIsNeg(const tagCY& value);
int CurrCompare(const tagCY& a, const tagCY& b);  // -1, 0, 1
BOOL CurrRound(tagCY* target, int decimals, int mode);
// mode 1: adds `percent` per cent of the amount (net to gross);
// mode 0: the amount before `percent` per cent were taken off it
// (amount * 100 / (100 - percent)).
BOOL CurrAddPercent(tagCY* target, const tagCY& percent, int mode);
// mode 1: takes `percent` per cent off the amount; mode 0: takes off the tax
// of `percent` per cent that the amount contains (gross to net).
BOOL CurrSubPercent(tagCY* result, const tagCY& amount, const tagCY& percent, int mode);
// The percentage of Currency::GetPercent; with roundToCents nonzero rounded
// to whole cents.
BOOL CurrGetPercent(tagCY* result, const tagCY& amount, const tagCY& percent, int mode, int roundToCents);

// Reads an amount. flags 0: the decimal separator of the international
// settings, optional thousands separators in groups of three; flags 1: comma
// or point as decimal separator, no grouping. Blanks around the text are ignored, an empty text is 0, more
// than four decimals are rounded commercially. FALSE for anything else.
BOOL atocurr(const char* text, tagCY* out, int flags);
// Writes the amount with four decimals ("-1234,5000"); null when the buffer
// is too small.
char* currtoa(const tagCY& value, char* buffer, std::size_t size);
template <std::size_t N>
char* currtoa(const tagCY& value, char (&buffer)[N])
{
    return currtoa(value, buffer, N);
}
