#include "controls/listview_common.h"

#include <algorithm>
#include <cstdlib>

#include "utils/strings.h"
#include "win/window.h"

namespace qvx {

namespace {

int& wheelLines()
{
    static int lines = 3;
    return lines;
}

// Byte offset of the n-th character.
std::size_t utf8Offset(std::string_view text, std::size_t n)
{
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < text.size(); ++k) {
        char32_t cp;
        i += utf8Next(text, i, cp);
    }
    return i;
}

}  // namespace

LRESULT SendNotify(HWND control, WORD id, int code)
{
    NotifyHeader h;
    h.hwndFrom = control;
    h.idFrom = id;
    h.code = code;
    return SendMessage(GetParent(control), viewmsg::Notify, id, reinterpret_cast<LPARAM>(&h));
}

static KeyModifiers& modifiers()
{
    static KeyModifiers m;
    return m;
}

void SetKeyModifiers(KeyModifiers m)
{
    modifiers() = m;
}

KeyModifiers CurrentKeyModifiers()
{
    return modifiers();
}

void SetWheelScrollLines(int lines)
{
    wheelLines() = lines;
}

int WheelScrollLines()
{
    return wheelLines();
}

WheelStep AccumulateWheel(int& accumulator, int delta)
{
    accumulator += delta;
    if (std::abs(accumulator) < kWheelDelta) return {};
    accumulator %= kWheelDelta;
    WheelStep step;
    step.direction = delta > 0 ? 1 : -1;
    const int lines = wheelLines();
    if (lines < 0)
        step.page = true;
    else
        step.lines = lines == 0 ? 1 : lines;
    return step;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    std::size_t i = 0, j = 0;
    while (j < prefix.size()) {
        if (i >= text.size()) return false;
        char32_t a, b;
        i += utf8Next(text, i, a);
        j += utf8Next(prefix, j, b);
        if (foldCase(a) != foldCase(b)) return false;
    }
    return true;
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        char32_t cp;
        i += utf8Next(text, i, cp);
    }
    return n;
}

std::string Utf8Left(std::string_view text, std::size_t n)
{
    return std::string(text.substr(0, utf8Offset(text, n)));
}

std::string ShortenToFit(std::string_view text, int width, const std::function<int(std::string_view)>& measure)
{
    constexpr std::size_t kMaxChars = 256;
    if (measure(text) <= width) return std::string(text);
    const std::size_t length = Utf8Length(text);
    if (length < 2) return std::string(text);
    for (std::size_t keep = std::min(length - 1, kMaxChars - 3); keep >= 1; --keep) {
        std::string candidate = Utf8Left(text, keep) + "...";
        if (measure(candidate) <= width) return candidate;
    }
    return std::string(text);
}

}  // namespace qvx
