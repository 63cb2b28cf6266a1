/*
 * Translates stored font settings into a character format, and tab positions between twips and
 * text in centimetres. Both font functions start from memoDefaultFormat() and override only what
 * their input supplies, so incomplete settings still give a usable format. Sizes arrive in pixels
 * or tenths of a point and leave in half points.
 */
#include "rtf/memo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "utils/strings.h"

namespace qvx {
namespace {

constexpr double kTwipsPerCm = 1440.0 / 2.54;

std::optional<int> parseInt(std::string_view s)
{
    s = trim(s);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

void applyPitchAndFamily(RtfCharFormat& f, std::uint8_t pitchAndFamily)
{
    // 0x22 gives family 2 (Swiss) and pitch 2 (variable). High nibbles above 7 match no family and
    // become Nil.
    int family = pitchAndFamily >> 4;
    f.family = family <= static_cast<int>(RtfFontFamily::Bidi) ? static_cast<RtfFontFamily>(family)
                                                                : RtfFontFamily::Nil;
    f.pitch = pitchAndFamily & 3;
}

}  // namespace

RtfCharFormat memoDefaultFormat()
{
    RtfCharFormat f;
    f.fontName = "Arial";
    f.halfPoints = 16;
    return f;
}

RtfCharFormat charFormatOfLogFont(const LogFont& font)
{
    RtfCharFormat f = memoDefaultFormat();
    std::string face = font.face();
    if (!face.empty()) f.fontName = face;
    if (font.height != 0) {
        // Widened before taking the absolute value, because the lowest 32-bit integer has no
        // positive counterpart in 32 bits.
        long long pixels = std::llabs(static_cast<long long>(font.height));
        // Adding 48 rounds to the nearest point: 11 pixels give (792 + 48) / 96 = 8 points, stored
        // as 16 half points.
        long long points = (pixels * 72 + 48) / 96;
        f.halfPoints = static_cast<int>(std::clamp(points, 1LL, 1638LL) * 2);
    }
    f.charset = font.charSet;
    applyPitchAndFamily(f, font.pitchAndFamily);
    f.bold = font.weight > 500;
    f.italic = font.italic != 0;
    return f;
}

RtfCharFormat memoFontFormat(std::string_view memofont, std::string_view memofontLF)
{
    RtfCharFormat f = memoDefaultFormat();
    std::size_t semi = memofont.find(';');
    if (semi != std::string_view::npos) {
        std::vector<int> numbers;
        std::string_view rest = memofont.substr(semi + 1);
        // Fields after the fourth number are ignored. A field that is no number ends the loop
        // early, and the count check below then rejects the whole value.
        while (numbers.size() < 4) {
            std::size_t end = rest.find(';');
            std::optional<int> n = parseInt(rest.substr(0, end));
            if (!n) break;
            numbers.push_back(*n);
            if (end == std::string_view::npos) break;
            rest = rest.substr(end + 1);
        }
        if (numbers.size() == 4 && numbers[0] > 0) {
            f.fontName = std::string(memofont.substr(0, semi));
            // Five tenths make a half point and adding 2 rounds: 97 gives 99 / 5 = 19, or 9.5 pt.
            f.halfPoints = std::clamp((numbers[0] + 2) / 5, 1, 3276);  // tenths of a point
            f.bold = numbers[1] > 400;
            f.italic = numbers[2] != 0;
            f.underline = numbers[3] != 0;
        }
    }
    // Applied even when the first value was rejected. The record's own face, size and weight are
    // not used here.
    if (std::optional<LogFont> lf = LogFont::fromBytes(memofontLF)) {
        f.charset = lf->charSet;
        applyPitchAndFamily(f, lf->pitchAndFamily);
    }
    return f;
}

std::string tabStopText(int twips)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", twips / kTwipsPerCm);
    std::string text = buf;
    while (text.back() == '0') text.pop_back();
    // The point is left over when both decimals were zero: 1134 twips print as "2.00", shrink to
    // "2." and end as "2". It also keeps the zeros of a whole number such as 10 from being
    // stripped.
    if (text.back() == '.') text.pop_back();
    std::replace(text.begin(), text.end(), '.', ',');
    return text + " cm";
}

std::optional<int> tabStopTwips(std::string_view text)
{
    text = trim(text);
    if (text.size() >= 2 && text.substr(text.size() - 2) == "cm") text = trim(text.substr(0, text.size() - 2));
    std::string number(text);
    std::replace(number.begin(), number.end(), ',', '.');
    double cm = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), cm);
    if (number.empty() || ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    // Written as a negation so that "nan", which std::from_chars parses, is refused as well.
    if (!(cm > 0)) return std::nullopt;
    double twips = std::round(cm * kTwipsPerCm);
    // Tested after rounding, so a tiny positive length that rounds to 0 twips is refused too.
    if (twips < 1 || twips > kMaxTabStopTwips) return std::nullopt;
    return static_cast<int>(twips);
}

}  // namespace qvx
