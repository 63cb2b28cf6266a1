#pragma once
// The progress window of pages, programs and the form designer's library
// reorganisation: twelve arrangements of two texts, up to two bars with
// their percentages and a Cancel button (ProgressType), shown through the
// run time's progress window (utils/progress.h). The caller drives it:
// Show, then DoStep per unit of work; a cancel (the Cancel button, seen at
// DoStep or a text change) calls the cancel handlers, sets the error to -1
// with the cancel message and closes the window; a later Show opens a new
// one.
//
//   scriptdialogs::Progress progress;
//   progress.SetType(scriptdialogs::ptcTitleText1ProgressCancel);
//   progress.SetMaxRange(blocks);
//   progress.Show();
//   for (...) { progress.SetText1(name); if (!progress.DoStep()) break; }
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScriptDialogs/script_dialogs.h"
#include "win/types.h"

namespace qvx {
class Progress;
}

namespace scriptdialogs {

enum ProgressType : long {
    ptcTitleText1 = 1,
    ptcTitleText1Cancel = 2,
    ptcTitleText1Text2 = 3,
    ptcTitleText1Text2Cancel = 4,
    ptcTitleText1Progress = 5,
    ptcTitleText1ProgressCancel = 6,
    ptcTitleText1Text2Progress = 7,
    ptcTitleText1Text2ProgressCancel = 8,
    ptcTitleProgress = 9,
    ptcTitleProgressCancel = 10,
    ptcTitleText1Progress1Text2Progress2 = 11,
    ptcTitleText1Progress1Text2Progress2Cancel = 12,
};

// The cancel message of the progress window in the language.
std::string ProgressCancelText(int language);

class Progress {
public:
    Progress();
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Opens the window (or shows it again after Hide) laid out for the type;
    // true, the error 0.
    bool Show();
    // Hides the window; true when it was shown.
    bool Hide();
    // Advances bar 1 by its step (past its upper limit it starts again at
    // the lower one); in the two-bar types bar 2 advances when bar 1 reads
    // 100 %. False when the window was cancelled (now or before).
    bool DoStep();

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);
    const std::string& Text1() const { return text1_; }
    void SetText1(std::string text);
    const std::string& Text2() const { return text2_; }
    void SetText2(std::string text);

    long Type() const { return type_; }
    // 1 … 12; other values are ignored.
    void SetType(long type);
    HWND hWndOwner() const { return owner_; }
    void SethWndOwner(HWND owner) { owner_ = owner; }

    // Range, step and position of bar 1 and bar 2; negative values are
    // ignored. Ranges and steps take effect at the next layout (Show of
    // another type, or a new window).
    long MinRange() const { return bars_[0].min; }
    long MaxRange() const { return bars_[0].max; }
    long Step() const { return bars_[0].step; }
    long Position() const { return bars_[0].pos; }
    void SetMinRange(long v) { setBar(0, &Bar::min, v); }
    void SetMaxRange(long v) { setBar(0, &Bar::max, v); }
    void SetStep(long v) { setBar(0, &Bar::step, v); }
    void SetPosition(long v) { setPosition(0, v); }
    long MinRange2() const { return bars_[1].min; }
    long MaxRange2() const { return bars_[1].max; }
    long Step2() const { return bars_[1].step; }
    long Position2() const { return bars_[1].pos; }
    void SetMinRange2(long v) { setBar(1, &Bar::min, v); }
    void SetMaxRange2(long v) { setBar(1, &Bar::max, v); }
    void SetStep2(long v) { setBar(1, &Bar::step, v); }
    void SetPosition2(long v) { setPosition(1, v); }

    // The percentages shown ("0 %" … "100 %"), counted from the lower limit.
    const std::string& Percent1() const { return bars_[0].percent; }
    const std::string& Percent2() const { return bars_[1].percent; }

    const ScriptDialogsError& Error() const { return error_; }
    // Called when the window is cancelled, before it closes.
    void OnCancel(std::function<void()> handler) { cancelHandlers_.push_back(std::move(handler)); }
    // Whether the window exists / is shown.
    bool HasWindow() const { return window_ != nullptr; }
    bool Shown() const { return shown_; }

private:
    struct Bar {
        long min = 0, max = 100, step = 1, pos = 0;
        long laidMin = 0, laidMax = 100, laidStep = 1;  // in force since the layout
        std::string percent = "0 %";
    };
    void setBar(int bar, long Bar::*field, long value);
    void setPosition(int bar, long value);
    void layOut();
    void updatePercent(Bar& bar);
    bool hasBars() const { return type_ >= 5; }
    bool hasCancel() const { return type_ % 2 == 0; }
    void refresh();
    // Looks for a cancel of the window; true when it was cancelled.
    bool cancelCheck();

    std::string title_, text1_, text2_;
    long type_ = 1;
    long laidType_ = 0;
    HWND owner_ = nullptr;
    bool shown_ = false;
    Bar bars_[2];
    ScriptDialogsError error_;
    std::vector<std::function<void()>> cancelHandlers_;
    std::unique_ptr<qvx::Progress> window_;
};

}  // namespace scriptdialogs
