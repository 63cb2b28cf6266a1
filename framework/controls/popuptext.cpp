/*
 * Turns a format text into a PopupState, works out the box of a pop-up window from it, and keeps
 * both in a control. A format text reaches ParsePopupText at creation or through setFormat; layout
 * then measures the text, lets PopupLayout compute the window rectangle and stores it in box_.
 * PopupPaintLayout separately divides a client area between picture and text. Sizes and anchor
 * rectangles come from one process-wide PopupScreen, with a headless one standing in while none is
 * installed. An installed screen is held by bare pointer, so it must live until it is replaced.
 */
#include "controls/popuptext.h"

#include <algorithm>
#include <cctype>

#include "controls/classes.h"
#include "controls/control_messages.h"
#include "controls/format_mask.h"
#include "controls/library.h"
#include "utils/strings.h"
#include "win/module.h"

namespace qvx {

namespace {

constexpr DWORD kHintBackground = 0x80FFFF;  // light yellow (255, 255, 128)
constexpr int kShadow = 16;

// The headless screen: a 1024 x 768 screen, characters of 6 x 13 pixels.
class HeadlessScreen : public PopupScreen {
public:
    Rect screen() override { return {0, 0, 1024, 768}; }
    std::optional<Rect> windowRect(HWND hwnd) override
    {
        Control* c = ControlFromWindow(hwnd);
        if (!c) return std::nullopt;
        return c->rect();
    }
    PopupSize measure(std::string_view text, int maxWidth, bool singleLine, const PopupState&) override
    {
        // At least one character per line, because the rounding below divides by this. A width of
        // 512 gives 85 characters.
        const int perLine = std::max(1, maxWidth / 6);
        int lines = 0, longest = 0;
        std::size_t start = 0;
        // The comparison includes the end, so an empty text still counts one line and "a\n" counts
        // two.
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const int n = static_cast<int>(utf8Length(text.substr(start, end - start)));
            if (singleLine) {
                longest = std::max(longest, n);
                lines = 1;
            } else {
                longest = std::max(longest, std::min(n, perLine));
                // Rounds up to whole lines: 100 characters at 85 per line give (100 + 84) / 85 =
                // 2. An empty line still takes one.
                lines += std::max(1, (n + perLine - 1) / perLine);
            }
            start = end + 1;
            if (singleLine) break;
        }
        return {longest * 6, lines * 13};
    }
    std::optional<PopupSize> bitmap(HINSTANCE, int) override { return std::nullopt; }
};

PopupScreen*& screenSlot()
{
    static PopupScreen* screen = nullptr;
    return screen;
}

bool placeIn(int place, std::initializer_list<int> places)
{
    return std::find(places.begin(), places.end(), place) != places.end();
}

}  // namespace

// Works on a copy that replaces state only at the end, so a failure halfway leaves nothing half
// applied. Settings without a code in the text keep their earlier value, but the shown text is
// always replaced, by an empty one if there is no plain run.
bool ParsePopupText(std::string_view text, PopupState& state)
{
    PopupState s = state;
    std::size_t textStart = std::string_view::npos;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '$') {
            // Each plain run overwrites the start, so the last one wins. In "$HTip$Sl" the text
            // shown is "Tip$Sl", and the "$Sl" also takes effect as a code.
            textStart = i;
            i = std::min(text.find('$', i), text.size());
            continue;
        }
        // A lone "$" at the very end is ignored rather than rejected.
        if (++i >= text.size()) break;
        const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
        switch (code) {
        case 'B': {
            const int frame = i < text.size() ? FrameStyleOfLetter(text[i++]) : -1;
            if (frame < 0) return false;
            s.frame = frame;
            break;
        }
        case 'H':
            s.hint = true;
            s.shadow = false;
            s.background = kHintBackground;
            break;
        case 'I': {
            s.place = 8;
            // The first digit is the place, never part of the number: "$I310" means place 3 and
            // bitmap 10, while "$I[310]" means place 8 and bitmap 310.
            if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) s.place = text[i++] - '0';
            const bool bracket = i < text.size() && text[i] == '[';
            if (bracket) ++i;
            // Capped at 65535 after every digit, so a long run of digits cannot overflow the int.
            // Without digits it stays 0, which means no picture.
            int number = 0;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
                number = std::min(number * 10 + (text[i++] - '0'), 65535);
            if (bracket && i < text.size() && text[i] == ']') ++i;
            s.picture = number;
            break;
        }
        case 'S': {
            const char letter = i < text.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++]))) : 0;
            // Drops the old alignment first, so that a later "$S" replaces it instead of combining
            // centred with right. The other flags stay.
            const UINT keep = s.textFormat & ~(DT_CENTER | DT_RIGHT);
            switch (letter) {
            case 'c':
            case 'n': s.textFormat = keep | DT_CENTER | DT_WORDBREAK; break;
            case 'l': s.textFormat = keep | DT_WORDBREAK; break;
            case 'r': s.textFormat = keep | DT_RIGHT | DT_WORDBREAK; break;
            case 'f': s.fontRole = FONT_FIXED; break;
            case 'v': s.fontRole = FONT_DIALOG; break;
            default: return false;
            }
            break;
        }
        default: return false;
        }
    }
    s.text = textStart == std::string_view::npos ? std::string() : std::string(text.substr(textStart));
    state = std::move(s);
    return true;
}

void SetPopupScreen(PopupScreen* screen)
{
    screenSlot() = screen;
}

PopupScreen& CurrentPopupScreen()
{
    static HeadlessScreen headless;
    return screenSlot() ? *screenSlot() : headless;
}

Rect PopupLayout(const PopupState& state, PopupSize text, std::optional<PopupSize> picture, bool border,
                 const Rect& screen, std::optional<Rect> anchor, const Rect& current)
{
    int w = text.width + 8;
    int h = text.height + 2;
    if (picture) {
        // Corner places (1, 3, 5, 7) grow the box both ways, 2 and 6 in height alone, 4 and 8 in
        // width alone. Places 0 and 9 share the text's area, so only the minimum below applies.
        // Text 100 x 13 with a 32 x 32 picture at place 8 gives 156 x 48 here; without border and
        // hint it ends at 193 x 80.
        if (placeIn(state.place, {1, 2, 3, 5, 6, 7})) h += picture->height + 16;
        if (placeIn(state.place, {1, 3, 4, 5, 7, 8})) w += picture->width + 16;
        w = std::max(w, picture->width + 16);
        h = std::max(h, picture->height + 16);
    }
    if (!border) {
        w += kShadow;
        h += kShadow;
    }
    if (!state.hint) {
        w += 21;
        h += 16;
    }
    int x = current.left, y = current.top;
    if (anchor) {
        Rect a = *anchor;
        // Without a border the anchor is widened first, which puts the box 16 pixels away from it.
        if (!border) a = {a.left - 16, a.top - 16, a.right + 16, a.bottom + 16};
        // Prefers right of the anchor and above it; it changes to the left or below when the box
        // would reach the right edge or pass the top.
        x = a.right + w >= screen.right ? a.left - w : a.right;
        y = a.top - h < screen.top ? a.bottom : a.top - h;
    }
    if (x < 0) x = 1;
    if (y < 0) y = 1;
    // The extra pixel taken off is added again in the result, so a box moved here ends exactly at
    // the screen's edge.
    if (x + w > screen.right) x = screen.right - w - 1;
    if (y + h > screen.bottom) y = screen.bottom - h - 1;
    return {x, y, x + w + 1, y + h + 1};
}

PopupPaint PopupPaintLayout(const PopupState& state, const Rect& client, std::optional<PopupSize> picture)
{
    PopupPaint p;
    p.text = client;
    if (!state.hint) {
        p.text.left += 8;
        p.text.top += 8;
    }
    if (!picture) return p;
    const int cw = client.width(), ch = client.height();
    const int pw = picture->width, ph = picture->height;
    int x = 0, y = 0;
    switch (state.place) {
    case 0: p.picture = client; return p;
    case 1: break;
    case 2: x = (cw - pw) / 2; break;
    case 3: x = cw - pw; break;
    case 4: x = cw - pw, y = (ch - ph) / 2; break;
    case 5: x = cw - pw, y = ch - ph; break;
    case 6: x = (cw - pw) / 2, y = ch - ph; break;
    case 7: y = ch - ph; break;
    case 8: y = (ch - ph) / 2; break;
    default: x = (cw - pw) / 2, y = (ch - ph) / 2; break;
    }
    // A picture larger than the client area starts at its left or top edge instead of outside it.
    x = std::max(0, x);
    y = std::max(0, y);
    p.picture = {client.left + x, client.top + y, client.left + x + pw, client.top + y + ph};
    // Only these places move the text's rectangle: down for a picture along the top, right for one
    // along the left. With a 32 pixel wide picture at place 8 the text starts at 40.
    if (placeIn(state.place, {1, 2, 3})) p.text.top = client.top + ph + 8;
    if (placeIn(state.place, {1, 7, 8})) p.text.left = client.left + pw + 8;
    return p;
}

PopupText::PopupText(const ControlCreate& create) : Control(create), instance_(create.instance) {}

PopupText::~PopupText() = default;

bool PopupText::create(const ControlCreate& c)
{
    setClassCode(CC_POPUP);
    // A window created without a place of its own goes beside its parent.
    anchor_ = c.parent;
    // Set before parsing, so that "$H" can override it with its own colour.
    state_.background = PopupBackColor();
    hasState_ = ParsePopupText(c.text, state_);
    SetWindowText(window(), "");
    if (hasState_) {
        SetProp(window(), "CtlInfo", this);
        layout();
    }
    return true;
}

void PopupText::destroy()
{
    RemoveProp(window(), "CtlFont");
    hasState_ = false;
}

HINSTANCE PopupText::pictureModule() const
{
    return state_.picture >= 300 ? instance_ : ModuleRegister("QVXClass");
}

std::optional<PopupSize> PopupText::pictureSize() const
{
    if (!state_.picture) return std::nullopt;
    return CurrentPopupScreen().bitmap(pictureModule(), state_.picture);
}

bool PopupText::setFormat(std::string_view text)
{
    // A window created with an invalid text has no state, and later texts do not give it one.
    // Otherwise parsing builds on the current state, so a hint stays a hint: no code turns that
    // off.
    if (!hasState_) return false;
    const bool ok = ParsePopupText(text, state_);
    if (ok) layout();
    changed();
    return ok;
}

void PopupText::layout()
{
    if (!hasState_ || state_.text.empty()) return;
    PopupScreen& screen = CurrentPopupScreen();
    const Rect s = screen.screen();
    // Text wraps at half the screen's width.
    const PopupSize text = screen.measure(state_.text, s.width() / 2, state_.hint, state_);
    std::optional<Rect> anchor;
    if (anchor_) anchor = screen.windowRect(anchor_);
    // The old box goes in as the current place, so without a known anchor rectangle the window
    // stays where it was and only its size follows the text.
    box_ = PopupLayout(state_, text, pictureSize(), border(), s, anchor, box_);
    changed();
}

Rect PopupText::clientRect() const
{
    const int w = box_.width(), h = box_.height();
    if (border()) return {1, 1, w - 1, h - 1};
    // A box of 194 x 81 gives {1, 1, 177, 64}. The lower bound keeps a tiny box from giving a
    // negative size.
    return {1, 1, std::max(1, w - kShadow - 1), std::max(1, h - kShadow - 1)};
}

LRESULT PopupText::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case QM_SETFORMAT:
    case viewmsg::SetText:
        // A null text counts as an empty one. The answer is 1 even when the format is rejected.
        setFormat(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return 1;
    case QM_MERGEFORMAT:
    case QM_RETURNSTOP: return 0;
    case QM_POPUPBACKCOLOR:
        state_.background = static_cast<DWORD>(lParam);
        changed();
        return 1;
    default: return Control::message(msg, wParam, lParam);
    }
}

HWND CreatePopupText(const ControlCreate& create)
{
    return BindControl(std::make_unique<PopupText>(create), create);
}

}  // namespace qvx
