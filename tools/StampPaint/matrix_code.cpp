/*
 * Parses a franking code once, in the constructor, into a fixed byte array, and derives the
 * imprint's texts from that array on demand. The Printable methods check held_ first and then read
 * their field through number() or byte by byte; none of them changes state, so they can be called
 * in any order. FormatPostage stands apart because the painter also uses it for prices that come
 * from no code.
 */
#include "StampPaint/matrix_code.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qvx::stamp {
namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

BSMatrixCodeHelper::BSMatrixCodeHelper(std::string_view data, Code kind)
{
    held_ = !data.empty();
    if (kind == HexText) {
        for (std::size_t i = 0; i < bytes_.size() && 2 * i + 1 < data.size(); ++i) {
            const char* pair = data.data() + 2 * i;
            unsigned value = 0;
            auto [end, ec] = std::from_chars(pair, pair + 2, value, 16);
            // from_chars also succeeds on a pair such as 1x after reading one digit; comparing end
            // with the pair's end rejects it.
            if (ec != std::errc() || end != pair + 2) break;
            bytes_[i] = static_cast<std::uint8_t>(value);
        }
    } else {
        std::copy_n(data.begin(), std::min(data.size(), bytes_.size()), bytes_.begin());
    }
}

unsigned BSMatrixCodeHelper::number(int offset, int size) const
{
    unsigned v = 0;
    for (int i = 0; i < size; ++i) v = v * 256 + bytes_[offset + i];
    return v;
}

std::string BSMatrixCodeHelper::PrintableID() const
{
    if (!held_) return {};
    std::string out;
    char digits[3];
    for (int i = 5; i < 10; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", bytes_[i]);
        out += digits;
    }
    return out;
}

std::string BSMatrixCodeHelper::PrintableStampSerial() const
{
    return held_ ? std::to_string(number(10, 3)) : std::string();
}

std::string BSMatrixCodeHelper::PrintablePrice() const
{
    return held_ ? FormatPostage(number(40, 2) * 0.01) : std::string();
}

std::string BSMatrixCodeHelper::PrintableDate() const
{
    if (!held_) return {};
    const unsigned v = number(42, 2);
    int day = static_cast<int>(v / 100);
    const int yy = static_cast<int>(v % 100);
    const int year = 2000 + yy;
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 1;
    // Day 60 of 2004 loses January's 31 and stops at 29, because February has 29 days that year.
    // The loop ends before December, which takes whatever is left, so month never passes 12.
    for (int m = 0; m < 11; ++m) {
        const int len = lengths[m] + (m == 1 && isLeap(year) ? 1 : 0);
        if (day <= len) break;
        day -= len;
        ++month;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", day, month, yy);
    return text;
}

std::string FormatPostage(double euros)
{
    // Formatted by hand: the locale of the process stays untouched.
    const long long cents = std::llround(euros * 100);
    const long long whole = (cents < 0 ? -cents : cents) / 100, rest = (cents < 0 ? -cents : cents) % 100;
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld,%02lld EUR", cents < 0 ? "-" : "", whole, rest);
    return text;
}

}  // namespace qvx::stamp
