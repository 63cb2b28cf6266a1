#pragma once
// Wait cursor and progress windows.
//
// Long runs show a progress window and ask it, at every step, whether the
// user pressed its cancel button. Two forms exist: the handle functions
// DlgCompOpen ... DlgCompClose and the class CProgressDlg. Both present
// through the ProgressPresenter of the process; without one installed the
// headless presenter records every window and cancels where a test scripted
// it ("cancel after n steps").
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "win/types.h"

// Wait cursor on / off; the calls nest, the cursor returns to normal with the
// MouseNormal that matches the first MouseWait (extra MouseNormal calls do
// nothing).
void MouseWait();
void MouseNormal();

namespace qvx {

// What a progress window shows.
struct ProgressState {
    HWND owner = nullptr;
    int kind = 0;          // the caller's window kind, passed to the view
    std::string title;
    std::string text;      // the line below the title
    long lower = 0;
    long upper = 0;        // lower == upper: no bar
    long pos = 0;
    bool visible = true;
    bool cancelButton = true;  // false: the window offers no Cancel
};

class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void update(const ProgressState& state) = 0;
    // True once the user asked to stop (the view keeps answering true).
    virtual bool cancelled() = 0;
};

class ProgressPresenter {
public:
    virtual ~ProgressPresenter() = default;
    virtual std::unique_ptr<ProgressView> open(const ProgressState& state) = 0;
    virtual void setWaitCursor(bool on) = 0;
};

// Installs the presenter of the process (not owned); null returns to the
// headless one. Windows opened before keep their view.
void SetProgressPresenter(ProgressPresenter* presenter);

class ScriptedProgress : public ProgressPresenter {
public:
    struct Shown {
        std::string title;
        int kind = 0;
        long lower = 0, upper = 0;
        long lastPos = 0;
        std::vector<std::string> texts;  // every text shown, in order
        int steps = 0;                   // updates after opening
        bool cancelled = false;
        bool closed = false;
    };

    // The next window opened answers "cancelled" from its n-th update on
    // (n = 0: at once). Plans are used by successive windows in order.
    void cancelAfter(int steps);
    void reset();
    std::vector<Shown> shown() const;
    // Whether the wait cursor is shown.
    bool waitCursor() const;

    std::unique_ptr<ProgressView> open(const ProgressState& state) override;
    void setWaitCursor(bool on) override;

private:
    class View;
    mutable std::mutex mutex_;
    std::deque<int> plans_;
    std::vector<Shown> shown_;
    bool waitCursor_ = false;
    unsigned generation_ = 0;
};

ScriptedProgress& HeadlessProgress();

// Nesting depth of MouseWait.
int mouseWaitDepth();

// One progress window: state, view and cancellation; the engine of both forms.
class Progress {
public:
    explicit Progress(ProgressState state);
    ~Progress();
    void show(bool visible);
    void setTitle(std::string title);
    void setText(std::string text);
    void setRange(long lower, long upper);
    void setPos(long pos);
    void setBar(long lower, long upper, long pos);  // one update for all three
    void setTitleQuiet(std::string title);          // shown with the next update
    const ProgressState& state() const { return state_; }
    bool cancelled();
    void close();

private:
    void refresh();
    ProgressState state_;
    std::unique_ptr<ProgressView> view_;
    bool cancelled_ = false;
};

}  // namespace qvx

// The progress window by handle.
using HDLGCOMP = qvx::Progress*;

// Opens a progress window on the main window: kind as the caller
// names it, title, a reserved word (0) and the number of steps (0: no bar).
HDLGCOMP DlgCompOpen(HWND main, int kind, const char* title, int reserved, long range);
// Sets the position (0 .. range); 0 when the user has cancelled or the
// handle is not open.
BOOL DlgCompUpdate(HDLGCOMP comp, long pos);
// Sets the text line; 0 when the user has cancelled or the handle is not open.
BOOL DlgCompUpdateText(HDLGCOMP comp, const char* text);
// Starts a new section: title (null keeps it), range, position 0.
BOOL DlgCompReset(HDLGCOMP comp, const char* title, long range);
BOOL DlgCompClose(HDLGCOMP comp);

// The progress dialog class: caption from a string of the module instance.
class CProgressDlg {
public:
    explicit CProgressDlg(UINT captionId = 0, HINSTANCE instance = nullptr);
    ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // Opens the window (shown unless visible is FALSE); FALSE when open already.
    BOOL Create(HWND parent = nullptr, BOOL visible = TRUE);
    void Show(BOOL visible);
    void SetStatus(const char* text);
    // The window's caption (the MFC window text).
    void SetCaption(const char* text);
    void SetRange(int lower, int upper);
    int SetStep(int step);      // returns the previous step
    int SetPos(int pos);        // these return the previous position
    int OffsetPos(int delta);
    int StepIt();               // by the step, wrapping to the lower end past the upper
    // Nonzero when the user has pressed the cancel button.
    BOOL CheckCancelButton();
    void DestroyWindow();

    int GetPos() const { return pos_; }

private:
    void apply();
    std::string caption_;
    int lower_ = 0, upper_ = 100, pos_ = 0, step_ = 1;
    std::string status_;
    std::unique_ptr<qvx::Progress> progress_;
};
