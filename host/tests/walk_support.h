#pragma once
// What the walks through the real Qt widgets share: finding the windows and
// items a user sees, clicking and typing as the user does, the menus of the
// main window, the cells of a table, a walk of steps run from whatever event
// loop is running, and the Qt views of the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/grid.h"
#include "controls/grid_api.h"
#include "qt/control_widgets.h"
#include "qtui/browse_view.h"
#include "qtui/dialog_view.h"
#include "qtui/host_dialogs_qt.h"
#include "qtui/print_output.h"
#include "qtui/qtpresenters.h"

namespace walktest {

inline constexpr char kNotInThisVersion[] = "ist in dieser Version noch nicht enthalten";
inline constexpr int kStepTimeoutMs = 8000;
inline constexpr int kTickMs = 20;
inline constexpr int kUnwindTicks = 500;  // ten seconds to close the windows after a failure
inline constexpr int kSettleRounds = 3;   // rounds of posted events after a step's action

inline std::string plain(const QString& rich)
{
    QTextDocument doc;
    doc.setHtml(rich);
    return doc.toPlainText().simplified().toStdString();
}

// The visible widget named "item<id>" in the window (a wizard keeps the
// items of every page; the current page's are the visible ones). The items
// of a dialog the window opened are that dialog's, not the window's.
inline QWidget* item(QWidget* window, int id)
{
    if (!window) return nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("item%1").arg(id)))
        if (w->isVisible() && w->window() == window->window()) return w;
    return nullptr;
}

template <class T>
inline T* named(QWidget* window, const char* name)
{
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// A user's click in the middle of a widget, and typing into a field the
// user clicked into.
inline void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }

// A click into a window makes it the active one, as the window manager does;
// what the activation set off (the focus returning to the window's last
// field, and the field's notice of it) is done before the click lands.
inline void activate(QWidget* w)
{
    if (QApplication::activeWindow() == w->window()) return;
    w->window()->activateWindow();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A double click as the mouse gives it: press, release, the double click
// and its release.
inline void doubleClickAt(QWidget* w, const QPoint& at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// A right click as the mouse gives it: the button pressed and released, and
// the request for a context menu the window system sends with it to the
// widget under the mouse.
inline void rightClickAt(QWidget* w, const QPoint& at)
{
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, at);
    QWidget* target = w->childAt(at);
    if (!target) target = w;
    const QPoint local = target->mapFrom(w, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, local, target->mapToGlobal(local));
    QApplication::sendEvent(target, &request);
}

// A click that may open a window, which runs its own modal loop: made from
// the event loop after the step's action, so that the walk goes on in it.
inline void clickThenWait(QWidget* w)
{
    QTimer::singleShot(0, w, [w] { click(w); });
}

// The events a click or typing caused (focus changes, updates the views
// posted) are handled before the user goes on. Only for actions that open
// no window: a modal window would hold up the walk.
inline void settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

inline void typeInto(QWidget* field, const QString& text)
{
    activate(field);
    click(field);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    QTest::keyClicks(field, text);
    settle();
}

inline void leaveBy(QWidget* field, Qt::Key key)
{
    QTest::keyClick(field, key);
    settle();
}

// The active modal window when its title starts with the text.
inline QWidget* modal(const QString& title)
{
    QWidget* w = QApplication::activeModalWidget();
    return w && !qobject_cast<QMessageBox*>(w) && w->windowTitle().startsWith(title) ? w : nullptr;
}

// A walk of steps, run by a timer from whatever event loop is running (the
// start's wizards run in modal loops of their own). A step waits until its
// window is there, then acts; its action is posted, so that an action that
// opens a modal window does not hold up the walk.
class Walk : public QObject {
public:
    struct Step {
        std::string name;
        std::function<QWidget*()> find;     // the window the step acts on, null while absent
        std::function<bool(QWidget*)> act;  // false: the step failed (with note())
        std::vector<std::string> messages;  // parts of message boxes the step expects
    };

    Walk()
    {
        timer_.setInterval(kTickMs);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    }

    void add(std::string name, std::function<QWidget*()> find, std::function<bool(QWidget*)> act,
             std::vector<std::string> messages = {})
    {
        steps_.push_back({std::move(name), std::move(find), std::move(act), std::move(messages)});
    }

    void start()
    {
        deadline_.start();
        timer_.start();
    }
    // Runs an event loop until every step is done or the walk failed.
    void finish()
    {
        if (done()) return;
        QEventLoop loop;
        loop_ = &loop;
        loop.exec();
        loop_ = nullptr;
    }
    bool done() const { return failed() || (next_ >= steps_.size() && !acting_); }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

    // Why the running action failed, added to the step's failure.
    void note(const std::string& why) { why_ = why; }

private:
    // The step whose doing shows on the screen: the one acting, else the one
    // before, whose last click may still be at work.
    const Step* shownStep() const
    {
        if (acting_ && next_ < steps_.size()) return &steps_[next_];
        return next_ > 0 ? &steps_[next_ - 1] : nullptr;
    }
    std::string stepName() const
    {
        const Step* s = shownStep();
        return s ? s->name : "vor dem ersten Schritt";
    }

    void fail(const std::string& why)
    {
        if (!failed()) failure_ = "Schritt \"" + stepName() + "\": " + why;
    }

    // Answers a message box: the step's expected ones with their default
    // button, any other fails the walk.
    bool watchMessages()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible() || box->property("seen").toBool()) continue;
            box->setProperty("seen", true);
            const std::string text = plain(box->text());
            if (std::getenv("KONTORA_WALK_TRACE")) std::fprintf(stderr, "Meldung: %s\n", text.c_str());
            // While the walk closes its windows after a failure, every question
            // is agreed to ("Eingaben verwerfen?"), so that the windows close.
            const bool unwinding = failed();
            bool expected = false;
            if (const Step* s = shownStep(); s && text.find(kNotInThisVersion) == std::string::npos)
                for (const std::string& part : s->messages) expected = expected || text.find(part) != std::string::npos;
            if (!expected) fail("unerwartete Meldung \"" + text + "\"");
            // An expected question is agreed to ("Ja", "OK"), any other box declined.
            QAbstractButton* answer = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                const auto role = box->buttonRole(b);
                if ((expected || unwinding) && (role == QMessageBox::YesRole || role == QMessageBox::AcceptRole))
                    answer = b;
            }
            if (!answer) answer = box->escapeButton() ? box->escapeButton() : box->defaultButton();
            if (!answer && !box->buttons().isEmpty()) answer = box->buttons().first();
            QTimer::singleShot(0, box, [answer] {
                if (answer) answer->click();
            });
            return true;
        }
        return false;
    }

    // After a failure every modal window is closed, so that the start and
    // the walk come back.
    void unwind()
    {
        if (QWidget* w = QApplication::activeModalWidget()) {
            QTimer::singleShot(0, w, [w] { w->close(); });
            return;
        }
        timer_.stop();
        if (loop_) loop_->quit();
    }

    std::string activeWindow() const
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) w = QApplication::activeWindow();
        std::string open = w ? "offen ist \"" + w->windowTitle().toStdString() + "\"" : "kein Fenster offen";
        if (std::getenv("KONTORA_WALK_TRACE"))
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->isVisible())
                    open += std::string("\n  sichtbar: \"") + t->windowTitle().toStdString() + "\" " +
                            t->metaObject()->className() + " modal=" + std::to_string(int(t->windowModality())) +
                            (t->isActiveWindow() ? " aktiv" : "");
        return open;
    }

    void tick()
    {
        // Windows or questions that come back however often they are closed
        // would hold the test for ever: it ends with the failure instead.
        if (failed() && ++unwindTicks_ > kUnwindTicks) {
            std::fprintf(stderr, "%s\nDie Fenster lassen sich nicht schließen; der Test endet hier.\n",
                         failure_.c_str());
            std::_Exit(1);
        }
        if (watchMessages()) return;
        if (failed()) return unwind();
        if (settling_) return;
        if (acting_) {
            // An action that opened a window waits inside it for the walk.
            if (deadline_.elapsed() > kStepTimeoutMs)
                fail("die Aktion kommt nach " + std::to_string(kStepTimeoutMs / 1000) + " s nicht zurück, " +
                     activeWindow());
            return;
        }
        if (next_ >= steps_.size()) {
            timer_.stop();
            if (loop_) loop_->quit();
            return;
        }
        Step& step = steps_[next_];
        QWidget* window = step.find();
        if (!window && progressed()) deadline_.restart();
        if (!window) {
            if (deadline_.elapsed() > kStepTimeoutMs)
                fail("kein passendes Fenster nach " + std::to_string(kStepTimeoutMs / 1000) + " s, " + activeWindow());
            return;
        }
        acting_ = true;
        deadline_.restart();
        if (std::getenv("KONTORA_WALK_TRACE")) std::fprintf(stderr, "Schritt: %s\n", step.name.c_str());
        QPointer<QWidget> target(window);
        QTimer::singleShot(0, this, [this, target] {
            Step& s = steps_[next_];
            why_.clear();
            const bool ok = target && s.act(target);
            // A modal window the action opened returns here only when it closed.
            if (!ok && !failed()) fail(why_.empty() ? "die Aktion ging nicht" : why_);
            if (ok) ++next_;
            deadline_.restart();
            acting_ = false;
            // What the action posted (its click) comes before the next step
            // looks for its window: a tick overdue on a busy machine would
            // otherwise find the window the click is about to leave. A
            // click's own effect may come posted once more (a button that
            // takes the focus from a table cell acts after the cell's edit
            // ended), so the walk lets a few rounds of posted events pass.
            settling_ = true;
            letPostedEventsPass(kSettleRounds);
        });
    }

    void letPostedEventsPass(int rounds)
    {
        QTimer::singleShot(0, this, [this, rounds] {
            if (rounds > 1) letPostedEventsPass(rounds - 1);
            else settling_ = false;
        });
    }

    // A step waits for its window only as long as nothing happens: a new
    // window on top, or a tick that came late because the program was busy
    // (a long run before its window opens on a loaded machine), starts the
    // wait afresh.
    bool progressed()
    {
        QWidget* top = QApplication::activeModalWidget();
        if (!top) top = QApplication::activeWindow();
        const bool busy = lastTick_.isValid() && lastTick_.elapsed() > 10 * kTickMs;
        const bool moved = top != lastTop_;
        lastTop_ = top;
        lastTick_.restart();
        return busy || moved;
    }

    std::vector<Step> steps_;
    QPointer<QWidget> lastTop_;
    QElapsedTimer lastTick_;
    std::size_t next_ = 0;
    bool acting_ = false;
    bool settling_ = false;
    int unwindTicks_ = 0;
    std::string failure_, why_;
    QTimer timer_;
    QElapsedTimer deadline_;
    QEventLoop* loop_ = nullptr;
};

// The active modal window that shows the item; where two dialogs have an
// item of that id, the title tells them apart.
inline std::function<QWidget*()> windowWithItem(int id, const QString& title = {})
{
    return [id, title]() -> QWidget* {
        QWidget* w = QApplication::activeModalWidget();
        return w && !qobject_cast<QMessageBox*>(w) && w->windowTitle().startsWith(title) && item(w, id) ? w : nullptr;
    };
}

// The menu item reached through the menus with these captions (without
// their "&" marks and shortcuts), as the user opens menu after menu.
inline QAction* menuAction(QList<QAction*> actions, const QStringList& path)
{
    QAction* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        for (QAction* a : actions)
            if (QString(a->text()).remove('&').section('\t', 0, 0) == caption) found = a;
        if (!found) return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found && !found->menu() ? found : nullptr;
}

// Chooses a menu item of the main window, as the user opens the menus and
// clicks it; the window it opens runs its own loop.
inline bool chooseMenu(Walk& walk, QWidget* window, const QStringList& path)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    QAction* action = main ? menuAction(main->menuBar()->actions(), path) : nullptr;
    if (!action || !action->isEnabled()) {
        walk.note("kein Menüpunkt \"" + path.join(" > ").toStdString() + "\"" + (action ? " frei" : ""));
        return false;
    }
    QTimer::singleShot(0, action, [action] { action->trigger(); });
    return true;
}

// A cell of a table of the posting mask, clicked and typed into, then left
// by Tab as the user goes on to the next cell.
inline bool typeIntoCell(Walk& walk, QWidget* window, int grid, int row, int field, const QString& text)
{
    QWidget* table = item(window, grid);
    TableGrid* g = table ? qvx::TableFromWindow(qvx::WidgetWindow(table)) : nullptr;
    GridRect cell{};
    if (!g || !g->cellRect(row, g->fieldIndex(field), cell)) {
        walk.note("keine Zelle " + std::to_string(field) + " in Zeile " + std::to_string(row + 1) + " der Tabelle " +
                  std::to_string(grid));
        return false;
    }
    activate(table);
    QTest::mouseClick(table, Qt::LeftButton, Qt::NoModifier,
                      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    settle();
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !table->isAncestorOf(editor)) {
        walk.note("die Zelle " + std::to_string(field) + " nimmt keine Eingabe an");
        return false;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->selectAll();
    QTest::keyClicks(editor, text);
    leaveBy(editor, Qt::Key_Tab);
    return true;
}

// The Qt views of message boxes, dialogs, lists and prints for the life of
// the walk, as the program puts them in place.
struct QtViews {
    QtViews()
    {
        qvx::InstallQtPresenters();
        qvx::InstallQtHostDialogs();
        qvx::InstallQtDialogPresenter();
        qvx::InstallQtBrowsePresenter();
        qvx::InstallListPrint();
        qvx::InstallQtFormOutput();
    }
    ~QtViews()
    {
        qvx::RemoveQtDialogPresenter();
        qvx::RemoveQtHostDialogs();
        qvx::RemoveQtPresenters();
    }
    QtViews(const QtViews&) = delete;
    QtViews& operator=(const QtViews&) = delete;
};

// A button of a dialog, clicked; the window may close or open another.
inline bool clickItem(Walk& walk, QWidget* window, int id)
{
    auto* button = qobject_cast<QPushButton*>(item(window, id));
    if (!button || !button->isEnabled()) {
        walk.note("Knopf " + std::to_string(id) + " ist nicht frei");
        return false;
    }
    clickThenWait(button);
    return true;
}

// The toolbar button of a list with that text, clicked.
inline bool clickToolButton(Walk& walk, QWidget* window, const QString& text)
{
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (QString(a->text()).remove('&') == text && a->isEnabled())
                if (QWidget* button = bar->widgetForAction(a)) {
                    clickThenWait(button);
                    return true;
                }
    walk.note("kein Knopf \"" + text.toStdString() + "\"");
    return false;
}

// A browse list of master data: a modal window with its rows.
inline std::function<QWidget*()> browseList(const QString& title)
{
    return [title]() -> QWidget* {
        QWidget* w = QApplication::activeModalWidget();
        return w && w->windowTitle().contains(title) && named<QWidget>(w, "rows") ? w : nullptr;
    };
}

// Opens the entry of the task list with the text by a double click, as the
// user does; what it opens runs its own loop.
inline bool openFromTaskTree(Walk& walk, QTreeWidget* tree, const QString& text)
{
    QStringList seen;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) seen << (*it)->text(0);
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty()) {
        walk.note("kein Eintrag \"" + text.toStdString() + "\" in der Aufgabenliste: " + seen.join(" | ").toStdString());
        return false;
    }
    tree->scrollToItem(found.front());
    settle();
    const QPoint at = tree->visualItemRect(found.front()).center();
    QTimer::singleShot(0, tree, [tree, at] { doubleClickAt(tree->viewport(), at); });
    return true;
}

// Chooses the combo box's entry with the text, as a user picks it.
inline bool chooseEntry(Walk& walk, QWidget* combo, const QString& text)
{
    auto* c = qobject_cast<QComboBox*>(combo);
    const int index = c ? c->findText(text) : -1;
    if (index < 0) {
        walk.note("kein Eintrag \"" + text.toStdString() + "\" zur Auswahl");
        return false;
    }
    c->setFocus(Qt::MouseFocusReason);
    c->setCurrentIndex(index);
    emit c->activated(index);
    settle();
    return true;
}

// "Weiter >" when it is enabled, as the user presses it.
inline bool next(Walk& walk, QWidget* window)
{
    auto* button = named<QPushButton>(window, "next");
    if (!button || !button->isEnabled()) {
        walk.note("\"Weiter\" ist nicht frei");
        return false;
    }
    clickThenWait(button);
    return true;
}

// The wizard's or dialog's finishing button ("OK", "Fertig stellen").
inline bool finishButton(Walk& walk, QWidget* window)
{
    auto* button = named<QPushButton>(window, "ok");
    if (!button || !button->isEnabled()) {
        walk.note("\"" + (button ? button->text().toStdString() : std::string("OK")) + "\" ist nicht frei");
        return false;
    }
    clickThenWait(button);
    return true;
}

// The current page's title of a wizard, when it is that page.
inline std::function<QWidget*()> wizardPage(const QString& title, const QString& page)
{
    return [title, page]() -> QWidget* {
        QWidget* w = modal(title);
        auto* label = named<QLabel>(w, "pageTitle");
        return label && label->text() == page ? w : nullptr;
    };
}

// Fills the fields of a page in order, each left with Tab.
inline bool fillFields(Walk& walk, QWidget* w, const std::vector<std::pair<int, QString>>& fields)
{
    for (const auto& [id, text] : fields) {
        QWidget* field = item(w, id);
        if (!field) {
            walk.note("kein Feld " + std::to_string(id));
            return false;
        }
        typeInto(field, text);
        leaveBy(field, Qt::Key_Tab);
    }
    return true;
}

}  // namespace walktest
