/*
 * Keeps the state of each progress window in a Progress, which hands the whole state to its view
 * on every change; the view comes from the presenter in force when the window opens. The DlgComp
 * functions and CProgressDlg only translate their arguments into calls on Progress. Cancellation
 * travels the other way, from the view through Progress to the caller that asks after a step.
 * ScriptedProgress, the fallback presenter, records its windows under one mutex shared with their
 * views.
 */
#include "utils/progress.h"

#include <algorithm>
#include <atomic>
#include <set>

#include "win/module.h"

namespace qvx {
namespace {

std::atomic<ProgressPresenter*> presenter{nullptr};
std::atomic<int> waitDepth{0};

ProgressPresenter& current()
{
    ProgressPresenter* p = presenter.load();
    return p ? *p : HeadlessProgress();
}

// Open DlgComp handles, so that a stale or foreign handle fails cleanly.
std::mutex handleMutex;
std::set<Progress*> handles;

// Only compares the address with the open handles and never follows the pointer, so a handle
// already deleted can be passed.
bool isOpen(Progress* p)
{
    std::lock_guard lock(handleMutex);
    return handles.count(p) != 0;
}

}  // namespace

// Finds its record by index, since a pointer into shown_ would dangle when another window makes
// the vector grow. The owner has to outlive the view.
class ScriptedProgress::View : public ProgressView {
public:
    // Takes no lock: open constructs the view while holding mutex_, and locking it a second time
    // would deadlock.
    View(ScriptedProgress& owner, std::size_t index, std::optional<int> plan)
        : owner_(owner), index_(index), generation_(owner.generation_), plan_(plan)
    {
    }
    ~View() override
    {
        std::lock_guard lock(owner_.mutex_);
        if (Shown* r = record()) r->closed = true;
    }
    void update(const ProgressState& s) override
    {
        std::lock_guard lock(owner_.mutex_);
        Shown* rec = record();
        if (!rec) return;
        Shown& r = *rec;
        ++r.steps;
        r.title = s.title;
        r.lower = s.lower;
        r.upper = s.upper;
        r.lastPos = s.pos;
        // Updates carry the whole state, so a mere position step repeats the text; only a change
        // is recorded. A, A, B, A is kept as A, B, A.
        if (!s.text.empty() && (r.texts.empty() || r.texts.back() != s.text)) r.texts.push_back(s.text);
        if (plan_ && r.steps >= *plan_) r.cancelled = true;
    }
    bool cancelled() override
    {
        std::lock_guard lock(owner_.mutex_);
        Shown* r = record();
        return r && r->cancelled;
    }

private:
    // The record of this window; null after a reset forgot it.
    Shown* record() { return generation_ == owner_.generation_ ? &owner_.shown_[index_] : nullptr; }

    ScriptedProgress& owner_;
    std::size_t index_;
    unsigned generation_;
    std::optional<int> plan_;
};

void ScriptedProgress::cancelAfter(int steps)
{
    std::lock_guard lock(mutex_);
    plans_.push_back(std::max(steps, 0));
}

void ScriptedProgress::reset()
{
    std::lock_guard lock(mutex_);
    plans_.clear();
    shown_.clear();
    // Without the new generation, an old view's index could name the record of a window opened
    // after the reset.
    ++generation_;  // windows still open stop recording
}

std::vector<ScriptedProgress::Shown> ScriptedProgress::shown() const
{
    std::lock_guard lock(mutex_);
    return shown_;
}

bool ScriptedProgress::waitCursor() const
{
    std::lock_guard lock(mutex_);
    return waitCursor_;
}

std::unique_ptr<ProgressView> ScriptedProgress::open(const ProgressState& s)
{
    std::lock_guard lock(mutex_);
    std::optional<int> plan;
    if (!plans_.empty()) {
        plan = plans_.front();
        plans_.pop_front();
    }
    Shown r;
    r.title = s.title;
    r.kind = s.kind;
    r.lower = s.lower;
    r.upper = s.upper;
    r.lastPos = s.pos;
    if (!s.text.empty()) r.texts.push_back(s.text);
    // A plan of 0 has to take effect here, as the caller may ask before the first update.
    r.cancelled = plan && *plan == 0;
    shown_.push_back(r);
    return std::make_unique<View>(*this, shown_.size() - 1, plan);
}

void ScriptedProgress::setWaitCursor(bool on)
{
    std::lock_guard lock(mutex_);
    waitCursor_ = on;
}

ScriptedProgress& HeadlessProgress()
{
    static ScriptedProgress p;
    return p;
}

void SetProgressPresenter(ProgressPresenter* p) { presenter.store(p); }

int mouseWaitDepth() { return waitDepth.load(); }

Progress::Progress(ProgressState state) : state_(std::move(state))
{
    view_ = current().open(state_);
}

Progress::~Progress() { close(); }

void Progress::refresh()
{
    if (view_) view_->update(state_);
}

void Progress::show(bool visible)
{
    state_.visible = visible;
    refresh();
}

void Progress::setTitle(std::string title)
{
    setTitleQuiet(std::move(title));
    refresh();
}

void Progress::setTitleQuiet(std::string title) { state_.title = std::move(title); }

void Progress::setText(std::string text)
{
    state_.text = std::move(text);
    refresh();
}

void Progress::setRange(long lower, long upper)
{
    state_.lower = lower;
    // std::clamp needs a lower bound not above the upper one. A range of 10 to 5 becomes 10 to 10,
    // which also moves the position to 10.
    state_.upper = std::max(lower, upper);
    state_.pos = std::clamp(state_.pos, state_.lower, state_.upper);
    refresh();
}

void Progress::setPos(long pos)
{
    state_.pos = std::clamp(pos, state_.lower, state_.upper);
    refresh();
}

void Progress::setBar(long lower, long upper, long pos)
{
    state_.lower = lower;
    state_.upper = std::max(lower, upper);
    state_.pos = std::clamp(pos, state_.lower, state_.upper);
    refresh();
}

bool Progress::cancelled()
{
    // A yes is kept: the view is not asked again, and the answer outlasts close().
    if (!cancelled_ && view_) cancelled_ = view_->cancelled();
    return cancelled_;
}

void Progress::close() { view_.reset(); }

}  // namespace qvx

void MouseWait()
{
    if (qvx::waitDepth.fetch_add(1) == 0) qvx::current().setWaitCursor(true);
}

void MouseNormal()
{
    int depth = qvx::waitDepth.load();
    // A failed exchange reloads depth, and the loop gives up at 0, so the count cannot go
    // negative. Afterwards depth holds the value before the decrement; 1 means this call ended the
    // outermost wait.
    while (depth > 0 && !qvx::waitDepth.compare_exchange_weak(depth, depth - 1)) {
    }
    if (depth == 1) qvx::current().setWaitCursor(false);
}

// The handle owns its Progress until DlgCompClose deletes it.
HDLGCOMP DlgCompOpen(HWND main, int kind, const char* title, int /*reserved*/, long range)
{
    qvx::ProgressState s;
    s.owner = main;
    s.kind = kind;
    s.title = title ? title : "";
    s.upper = std::max(range, 0L);
    auto* p = new qvx::Progress(s);
    std::lock_guard lock(qvx::handleMutex);
    qvx::handles.insert(p);
    return p;
}

BOOL DlgCompUpdate(HDLGCOMP comp, long pos)
{
    if (!qvx::isOpen(comp)) return FALSE;
    // The step is sent before the question, so with a plan of 3 the third update is the one that
    // returns FALSE.
    comp->setPos(pos);
    return comp->cancelled() ? FALSE : TRUE;
}

BOOL DlgCompUpdateText(HDLGCOMP comp, const char* text)
{
    if (!qvx::isOpen(comp)) return FALSE;
    comp->setText(text ? text : "");
    return comp->cancelled() ? FALSE : TRUE;
}

BOOL DlgCompReset(HDLGCOMP comp, const char* title, long range)
{
    if (!qvx::isOpen(comp)) return FALSE;
    if (title) comp->setTitleQuiet(title);
    comp->setBar(0, std::max(range, 0L), 0);
    return comp->cancelled() ? FALSE : TRUE;
}

BOOL DlgCompClose(HDLGCOMP comp)
{
    {
        std::lock_guard lock(qvx::handleMutex);
        // Erasing under the lock decides who deletes: a second close of the same handle finds
        // nothing. The delete itself runs after the lock is released.
        if (!qvx::handles.erase(comp)) return FALSE;
    }
    delete comp;
    return TRUE;
}

CProgressDlg::CProgressDlg(UINT captionId, HINSTANCE instance)
{
    if (captionId)
        if (const std::string* s = ModuleFindString(instance, captionId)) caption_ = *s;
}

CProgressDlg::~CProgressDlg() { DestroyWindow(); }

// Text, range and position set before this call wait in the members and go into the new window;
// they also survive DestroyWindow, so the dialog can be created again.
BOOL CProgressDlg::Create(HWND parent, BOOL visible)
{
    if (progress_) return FALSE;
    qvx::ProgressState s;
    s.owner = parent;
    s.title = caption_;
    s.text = status_;
    s.lower = lower_;
    s.upper = upper_;
    s.pos = pos_;
    s.visible = visible != FALSE;
    progress_ = std::make_unique<qvx::Progress>(s);
    return TRUE;
}

void CProgressDlg::Show(BOOL visible)
{
    if (progress_) progress_->show(visible != FALSE);
}

void CProgressDlg::SetStatus(const char* text)
{
    status_ = text ? text : "";
    if (progress_) progress_->setText(status_);
}

void CProgressDlg::SetCaption(const char* text)
{
    caption_ = text ? text : "";
    if (progress_) progress_->setTitle(caption_);
}

void CProgressDlg::SetRange(int lower, int upper)
{
    lower_ = lower;
    upper_ = std::max(lower, upper);
    pos_ = std::clamp(pos_, lower_, upper_);
    apply();
}

int CProgressDlg::SetStep(int step)
{
    int old = step_;
    step_ = step;
    return old;
}

int CProgressDlg::SetPos(int pos)
{
    int old = pos_;
    pos_ = std::clamp(pos, lower_, upper_);
    apply();
    return old;
}

int CProgressDlg::OffsetPos(int delta) { return SetPos(pos_ + delta); }

int CProgressDlg::StepIt()
{
    int old = pos_;
    int next = pos_ + step_;
    // The range counts as a ring of upper - lower + 1 positions. With 0 to 100, position 95 and
    // step 10, next is 105 and becomes 0 + (105 - 100 - 1) % 101 = 4. A negative step does not
    // wrap; the clamp stops it at the lower end.
    if (next > upper_) next = lower_ + (next - upper_ - 1) % (upper_ - lower_ + 1);
    pos_ = std::clamp(next, lower_, upper_);
    apply();
    return old;
}

BOOL CProgressDlg::CheckCancelButton() { return progress_ && progress_->cancelled() ? TRUE : FALSE; }

void CProgressDlg::DestroyWindow() { progress_.reset(); }

void CProgressDlg::apply()
{
    if (progress_) progress_->setBar(lower_, upper_, pos_);
}
