/*
 * Holds the state and the small calculations that the list-like controls share. The screen side
 * stores modifier keys and the wheel setting here before it sends a message, and the controls read
 * them back while they handle it. Both stores are process-wide and have no locking.
 */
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

}  // namespace

LRESULT SendNotify(HWND control, WORD id, int code)
{
    NotifyHeader h;
    // The header lives on this stack frame, so it has to be sent and not posted: the parent reads
    // it before SendMessage returns.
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
    // The remainder keeps its sign: 100 stored plus 50 gives 150, so one step is due and 30 stays.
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

std::string ShortenToFit(std::string_view text, int width, const std::function<int(std::string_view)>& measure)
{
    constexpr std::size_t kMaxChars = 256;
    if (measure(text) <= width) return std::string(text);
    const std::size_t length = utf8Length(text);
    if (length < 2) return std::string(text);
    // Counts characters, not bytes, so no UTF-8 sequence is cut. A text of 300 characters starts
    // at 253, which makes 256 with the dots.
    for (std::size_t keep = std::min(length - 1, kMaxChars - 3); keep >= 1; --keep) {
        std::string candidate = std::string(utf8Left(text, keep)) + "...";
        if (measure(candidate) <= width) return candidate;
    }
    return std::string(text);
}

}  // namespace qvx
