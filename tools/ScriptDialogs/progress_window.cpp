/*
 * Drives a progress window whose type number decides which texts, bars and Cancel button it has.
 * Setters store values; Show creates the window and, for a new layout, copies limits and steps
 * into the laid values that DoStep and the percentages work with. Changes of text or position go
 * through refresh, which rebuilds the text and the bar from the members. A cancel is polled in
 * DoStep and the text setters through cancelCheck, which drops the window, so callers must expect
 * it to be gone afterwards.
 */
#include "ScriptDialogs/progress_window.h"

#include "utils/progress.h"
#include "win/window.h"

namespace scriptdialogs {

std::string ProgressCancelText(int language)
{
    return language == 7 ? "Fortschrittsanzeige wurde abgebrochen" : "\"Cancel\"  Button was pushed.";
}

// Defined here because the header only forward-declares qvx::Progress, and destroying the
// unique_ptr needs the complete type.
Progress::Progress() = default;
Progress::~Progress() = default;

void Progress::setBar(int bar, long Bar::*field, long value)
{
    if (value >= 0) bars_[bar].*field = value;
}

void Progress::SetType(long type)
{
    if (type >= 1 && type <= 12) type_ = type;
}

void Progress::updatePercent(Bar& bar)
{
    // Counted from the lower limit, so a range of 50 … 150 at 100 reads 50 %.
    const long range = bar.laidMax - bar.laidMin;
    if (range <= 0) return;
    // Widened before the multiplication by 100, which could overflow a 32-bit long. The division
    // drops the fraction, so 199 of 200 reads 99 %; a result outside 0 … 100 keeps the old text.
    const long long percent = (static_cast<long long>(bar.pos) - bar.laidMin) * 100 / range;
    if (percent < 0 || percent > 100) return;
    bar.percent = std::to_string(percent) + " %";
}

void Progress::refresh()
{
    if (!window_) return;
    if (title_.empty()) title_ = GetWindowText(GetTopLevelWindow(owner_));
    std::string text;
    const auto line = [&](const std::string& piece) { text += (text.empty() ? "" : "\n") + piece; };
    const bool text1 = type_ <= 8 || type_ >= 11;
    const bool text2 = type_ == 3 || type_ == 4 || type_ == 7 || type_ == 8 || type_ >= 11;
    if (text1) line(text1_);
    if (text2) line(text2_);
    // The second bar is shown as its percentage below its text.
    if (type_ >= 11) line(bars_[1].percent);
    window_->setTitle(title_);
    window_->setText(text);
    const Bar& bar = bars_[0];
    if (hasBars())
        window_->setBar(bar.laidMin, bar.laidMax, bar.pos);
    else
        window_->setBar(0, 0, 0);
}

void Progress::layOut()
{
    laidType_ = type_;
    for (int i = 0; i < (type_ >= 11 ? 2 : 1); ++i) {
        Bar& bar = bars_[i];
        bar.laidMin = bar.min, bar.laidMax = bar.max, bar.laidStep = bar.step;
        if (hasBars()) updatePercent(bar);
    }
    window_->show(true);
    shown_ = true;
    refresh();
}

bool Progress::Show()
{
    // A window whose Cancel button does not fit the type is made anew.
    if (window_ && window_->state().cancelButton != hasCancel()) window_.reset();
    if (window_ && !shown_) {
        window_->show(true);
        shown_ = true;
    }
    if (!window_) {
        qvx::ProgressState state;
        state.owner = owner_;
        state.title = title_;
        state.cancelButton = hasCancel();
        window_ = std::make_unique<qvx::Progress>(state);
        bars_[0].percent = bars_[1].percent = "0 %";
        // 0 matches no type, so the comparison below is sure to lay out the new window.
        laidType_ = 0;
    }
    if (laidType_ != type_) layOut();
    error_.Set(0, "");
    return true;
}

bool Progress::Hide()
{
    if (!window_ || !shown_) return false;
    window_->show(false);
    shown_ = false;
    return true;
}

bool Progress::cancelCheck()
{
    if (!window_ || !window_->cancelled()) return false;
    // Copied so that a handler may register another one through OnCancel without upsetting the
    // loop.
    const auto handlers = cancelHandlers_;
    for (const auto& handler : handlers)
        if (handler) handler();
    error_.Set(-1, ProgressCancelText(UserLanguage()));
    window_.reset();
    shown_ = false;
    laidType_ = 0;
    return true;
}

bool Progress::DoStep()
{
    // Without a window the stored error decides: true before the first Show, false after a cancel
    // until Show clears the error.
    if (!window_) return error_.Code() == 0;
    if (hasCancel() && cancelCheck()) return false;
    if (hasBars()) {
        Bar& first = bars_[0];
        first.pos += first.laidStep;
        if (first.pos > first.laidMax) first.pos = first.laidMin;
        updatePercent(first);
        // With limits 0 … 100 and a step of 50, bar 1 goes 50, 100, 0, 50, 100, so bar 2 moves at
        // steps 2 and 5.
        if (type_ >= 11 && first.percent == "100 %") {
            Bar& second = bars_[1];
            second.pos += second.laidStep;
            if (second.pos > second.laidMax) second.pos = second.laidMin;
            updatePercent(second);
        }
    }
    refresh();
    return true;
}

void Progress::SetTitle(std::string title)
{
    title_ = std::move(title);
    refresh();
    cancelCheck();
}

void Progress::SetText1(std::string text)
{
    text1_ = std::move(text);
    refresh();
    cancelCheck();
}

void Progress::SetText2(std::string text)
{
    text2_ = std::move(text);
    refresh();
    cancelCheck();
}

void Progress::setPosition(int bar, long v)
{
    if (v < 0) return;
    bars_[bar].pos = v;
    // The position is kept for a later Show, whose layOut works out the percentage.
    if (!window_) return;
    updatePercent(bars_[bar]);
    refresh();
}

}  // namespace scriptdialogs
