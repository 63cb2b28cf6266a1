/*
 * Runs a status bar whose window text is parsed into panes, indicators and a first text, and which
 * can swap the panes for a text and a progress bar during long operations. Creation and
 * QM_SETFORMAT both go through the parser, and a layout is taken over only when parsing succeeds.
 * The progress display needs the order init, update, exit: init stores the total that updates
 * divide by and creates two child controls, which the later calls find again by id.
 */
#include "controls/status_control.h"

#include <cctype>

#include "controls/classes.h"
#include "controls/control_messages.h"
#include "controls/library.h"

namespace qvx {

bool ParseStatusLayout(std::string_view t, StatusLayout& out)
{
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] == '$' && i + 1 < t.size() && t[i + 1] == '[') {
            i += 2;
            // For "$[+50,30]" the loop yields the widths 50 and 30 with the kinds 6 and 5. Each
            // round consumes at least one character, so a pane without digits gets width 0 and the
            // loop still ends.
            while (i < t.size() && t[i] != ']') {
                WORD kind = 5;
                if (t[i] == '+' || t[i] == '-') kind = t[i++] == '+' ? 6 : 4;
                int w = 0;
                while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) w = w * 10 + (t[i++] - '0');
                if (static_cast<int>(out.widths.size()) >= kMaxStatusPanes) return false;
                out.widths.push_back(w);
                out.kinds.push_back(kind);
                if (i < t.size() && t[i] != ']') ++i;  // any single character separates
            }
            if (i < t.size()) ++i;
            continue;
        }
        if (t[i] == '$' && i + 1 < t.size()) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i + 1])));
            if (c == 'D' || c == 'T' || c == 'K') {
                (c == 'D' ? out.date : c == 'T' ? out.time : out.keyboard) = true;
                i += 2;
                continue;
            }
            ++i;  // the shown text begins with the character after the "$"
        }
        // The first character that belongs to no code ends the parse, so later codes are plain
        // text: "$DReady $T" sets the date flag and shows "Ready $T".
        out.text = std::string(t.substr(i));
        break;
    }
    return true;
}

int StatusPercent(LONG position, LONG total)
{
    if (position < 1 || total < 1) return 0;
    // The product is formed in 64 bits because position * 100 leaves the 32-bit LONG range above
    // about 21 million. The division truncates: 1 of 3 gives 33.
    const long long p = static_cast<long long>(position) * 100 / total;
    return static_cast<int>(std::min<long long>(p, 100));
}

bool StatusControl::create(const ControlCreate& c)
{
    SetWindowText(window(), "");
    setClassCode(CC_STATUSBAR);
    // A text that fails to parse leaves hasRecord_ false, and the StatusComp functions then return
    // 0 for this bar.
    if (applyLayout(c.text)) {
        hasRecord_ = true;
        SetProp(window(), "CtlInfo", this);
    }
    if (parent()) SetProp(parent(), PROP_STATUSBAR, window());
    return true;
}

void StatusControl::destroy()
{
    // Another status bar may have registered itself on the parent since, so the entry is removed
    // only while it still names this window.
    if (parent() && GetProp(parent(), PROP_STATUSBAR) == window()) RemoveProp(parent(), PROP_STATUSBAR);
}

int StatusControl::applyLayout(std::string_view text)
{
    StatusLayout l;
    if (!ParseStatusLayout(text, l)) return 0;
    layout_ = std::move(l);
    // One entry is kept even without panes, since the layout text goes into index 0. Pane texts
    // set earlier are dropped with the old layout.
    paneTexts_.assign(std::max<std::size_t>(1, layout_.widths.size()), std::string());
    if (layout_.text) paneTexts_[0] = *layout_.text;
    if (!layout_.widths.empty()) simple_ = false;
    changed();
    return 1;
}

std::vector<int> StatusControl::paneEdges() const
{
    std::vector<int> edges;
    int sum = 0;
    // Widths 170 and 70 give the sums 170 and 240; the last is then replaced, so the result is
    // 170, -1.
    for (int w : layout_.widths) edges.push_back(sum += w);
    if (!edges.empty()) edges.back() = -1;
    return edges;
}

void StatusControl::setPaneText(int pane, const char* text)
{
    std::string t = text ? text : "";
    // A leading "$" and the character after it are dropped; "$$" stands
    // for the "$" itself.
    if (t.rfind("$$", 0) == 0) t.erase(0, 1);
    else if (!t.empty() && t[0] == '$') t.erase(0, std::min<std::size_t>(2, t.size()));
    // A negative index sets the single text shown instead of the panes. Indexes 0 to 15 are
    // stored, and the list grows where needed.
    if (pane < 0) {
        simple_ = true;
        simpleText_ = t;
    } else {
        simple_ = false;
        if (pane >= kMaxStatusPanes + 1) return;
        if (pane >= static_cast<int>(paneTexts_.size())) paneTexts_.resize(pane + 1);
        paneTexts_[pane] = t;
    }
    changed();
}

int StatusControl::progressInit(const char* text, LONG position, LONG total, int textWidth)
{
    percent_ = StatusPercent(position, total);
    total_ = total;
    simple_ = true;
    simpleText_.clear();
    ControlCreate label;
    label.parent = window();
    label.id = 100;
    label.text = std::string("$SV") + (text ? text : "");
    HWND lw = CreateLibraryControl(kStaticClass.name, label);
    if (!lw) {
        changed();
        return 0;
    }
    if (Control* c = ControlFromWindow(lw)) c->setRect({5, (lStatusHeight - 14) / 2, textWidth, 14});
    ControlCreate bar;
    bar.parent = window();
    bar.id = 110;
    HWND bw = CreateLibraryControl(kProgressClass.name, bar);
    if (auto* p = ControlAs<ProgressControl>(bw)) {
        p->setRect({textWidth + 10, (lStatusHeight - 12) / 2, 100, 12});
        p->setRange(0, 100);
        p->setPosition(StatusPercent(position, total));
    }
    changed();
    return 1;
}

int StatusControl::progressUpdate(LONG position)
{
    percent_ = StatusPercent(position, total_);
    if (auto* p = ControlAs<ProgressControl>(ControlChild(window(), 110))) p->setPosition(percent_);
    if (Control* t = ControlFromWindow(ControlChild(window(), 100))) t->changed();
    return 1;
}

int StatusControl::progressExit()
{
    // The bar is brought to 100 before it is destroyed, unless the last percentage was already
    // 100.
    if (percent_ != 100)
        if (auto* p = ControlAs<ProgressControl>(ControlChild(window(), 110))) p->setPosition(100);
    DestroyWindow(ControlChild(window(), 110));
    DestroyWindow(ControlChild(window(), 100));
    simple_ = false;
    changed();
    return 1;
}

LRESULT StatusControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case QM_SETFORMAT: return lParam ? applyLayout(reinterpret_cast<const char*>(lParam)) : 0;
    case QM_STATUS_PANETEXT:
        // The cast through LONG keeps the sign, so a 32-bit -1 passed in wParam still selects the
        // single text.
        setPaneText(static_cast<int>(static_cast<LONG>(wParam)), reinterpret_cast<const char*>(lParam));
        return 1;
    case QM_STATUS_1287: return 1;
    case QM_LAYOUTDONE: changed(); return 1;
    case QM_CLASSCODE: return CC_STATUSBAR;
    case QM_RETURNSTOP: return 0;
    default: return Control::message(msg, wParam, lParam);
    }
}

bool ProgressControl::create(const ControlCreate&)
{
    // Progress bars know no format codes: the text is read and emptied.
    SetWindowText(window(), "");
    SetProp(window(), "CtlInfo", this);
    return true;
}

void ProgressControl::setRange(int lo, int hi)
{
    min_ = lo;
    max_ = hi;
    // std::clamp needs ordered bounds, so the ends are sorted first, which lets a range run
    // backwards. A position outside the new range moves to the nearest end: 80 becomes 50 under 0
    // to 50.
    pos_ = std::clamp(pos_, std::min(lo, hi), std::max(lo, hi));
    changed();
}

void ProgressControl::setPosition(int pos)
{
    pos_ = std::clamp(pos, std::min(min_, max_), std::max(min_, max_));
    changed();
}

LRESULT ProgressControl::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == QM_SETFORMAT) return 1;
    if (msg == QM_CLASSCODE) return 0;  // progress bars set no class code
    return Control::message(msg, wParam, lParam);
}

}  // namespace qvx

using namespace qvx;

int StatusCompInit(HWND status, const char* text, LONG position, LONG total)
{
    auto* s = ControlAs<StatusControl>(status);
    if (!s || !s->hasRecord()) return 0;
    return s->progressInit(text, position, total, MeasureText(text ? text : "", 0));
}

int StatusCompUpdate(HWND status, LONG position)
{
    auto* s = ControlAs<StatusControl>(status);
    return s && s->hasRecord() ? s->progressUpdate(position) : 0;
}

int StatusCompExit(HWND status)
{
    auto* s = ControlAs<StatusControl>(status);
    return s && s->hasRecord() ? s->progressExit() : 0;
}

void ProgressSetRange(HWND bar, WORD minimum, WORD maximum)
{
    if (auto* p = ControlAs<ProgressControl>(bar)) p->setRange(minimum, maximum);
}

void ProgressSetValue(HWND bar, WORD position)
{
    if (auto* p = ControlAs<ProgressControl>(bar)) p->setPosition(position);
}
