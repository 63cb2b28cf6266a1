/*
 * Routes dialog requests to the presenter installed for the process and otherwise to a shared
 * scripted responder. Tests queue answers first; a dialog call then takes the oldest answer of its
 * kind, records the request with the outcome and returns. Queues and records share one mutex.
 */
#include "host/host_dialogs.h"

#include <atomic>

namespace qvx {
namespace {

std::atomic<HostDialogPresenter*> presenter{nullptr};

}  // namespace

void SetHostDialogPresenter(HostDialogPresenter* p) { presenter = p; }

HostDialogPresenter& CurrentHostDialogPresenter()
{
    // Loaded once, so the pointer tested is the pointer dereferenced even if another thread
    // changes it in between.
    HostDialogPresenter* p = presenter;
    return p ? *p : HeadlessHostDialogs();
}

ScriptedHostDialogs& HeadlessHostDialogs()
{
    static ScriptedHostDialogs responder;
    return responder;
}

void ScriptedHostDialogs::answerEdit(std::string text, bool pressButton)
{
    std::lock_guard lock(m_mutex);
    m_editAnswers.push_back({std::move(text), pressButton});
}

void ScriptedHostDialogs::cancelEdit()
{
    // An explicit cancellation holds a place in the queue, so a second editor can still get the
    // answer queued after it.
    std::lock_guard lock(m_mutex);
    m_editAnswers.push_back({std::nullopt, false});
}

void ScriptedHostDialogs::answerSelection(PrintSelectionChoice choice)
{
    std::lock_guard lock(m_mutex);
    m_selectionAnswers.push_back(std::move(choice));
}

void ScriptedHostDialogs::cancelSelection()
{
    std::lock_guard lock(m_mutex);
    m_selectionAnswers.push_back(std::nullopt);
}

void ScriptedHostDialogs::reset()
{
    std::lock_guard lock(m_mutex);
    m_editAnswers.clear();
    m_selectionAnswers.clear();
    m_edits.clear();
    m_views.clear();
    m_selections.clear();
}

std::vector<ScriptedHostDialogs::EditShown> ScriptedHostDialogs::edits() const
{
    std::lock_guard lock(m_mutex);
    return m_edits;
}

std::vector<TextViewRequest> ScriptedHostDialogs::views() const
{
    std::lock_guard lock(m_mutex);
    return m_views;
}

std::vector<ScriptedHostDialogs::SelectionShown> ScriptedHostDialogs::selections() const
{
    std::lock_guard lock(m_mutex);
    return m_selections;
}

std::optional<std::string> ScriptedHostDialogs::editText(const TextEditRequest& request)
{
    // Starts without text, so an empty queue gives the same result as a cancellation.
    EditAnswer a;
    {
        std::lock_guard lock(m_mutex);
        if (!m_editAnswers.empty()) {
            a = std::move(m_editAnswers.front());
            m_editAnswers.pop_front();
        }
    }
    // The button runs outside the lock: it may open further dialogs.
    if (a.text && a.pressButton && request.pressButton)
        if (auto inserted = request.pressButton()) *a.text += *inserted;
    std::lock_guard lock(m_mutex);
    // Recorded after the button has run: dialogs it opened come earlier in the list. Answer "ab"
    // with a button returning "cd" is recorded as "abcd".
    m_edits.push_back({request, a.text});
    return a.text;
}

void ScriptedHostDialogs::viewText(const TextViewRequest& request)
{
    std::lock_guard lock(m_mutex);
    m_views.push_back(request);
}

std::optional<PrintSelectionChoice> ScriptedHostDialogs::printSelection(const PrintSelectionRequest& request)
{
    std::lock_guard lock(m_mutex);
    std::optional<PrintSelectionChoice> a;
    if (!m_selectionAnswers.empty()) {
        a = std::move(m_selectionAnswers.front());
        m_selectionAnswers.pop_front();
    }
    m_selections.push_back({request, a});
    return a;
}

}  // namespace qvx
