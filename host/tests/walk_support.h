#pragma once
// What the walks through the real Qt widgets share: finding the windows and
// items a user sees, clicking and typing as the user does, the menus of the
// main window, the cells of a table, a walk of steps run from whatever event
// loop is running, and the Qt views of the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qtui/print_options_dialog.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/context.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "fixture/made_file_cache.h"
#include "host/frame.h"
#include "host/print_selection.h"
#include "host/startup.h"
#include "qtui/host_window.h"
#include "testing/test_dir.h"
#include "utils/date.h"
#include "utils/settingsfile.h"

#include "AuftragDialog/doc_window.h"
#include "controls/grid.h"
#include "controls/grid_api.h"
#include "ids/BuchhaltDialog.h"
#include "ids/KtrWin.h"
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

// Types the text key by key; a character the test keyboard has no key for
// (an umlaut) comes as the text of its key event, as a German keyboard
// sends it.
inline void typeText(QWidget* field, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(field, c.toLatin1());
            continue;
        }
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &key);
        }
    }
}

inline void typeInto(QWidget* field, const QString& text)
{
    activate(field);
    click(field);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    typeText(field, text);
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

// The order window (`documents` finds it) once it shows a document of the
// kind. A derived document shows only after the derive's messages were
// answered, and between two of them the window is free for a moment: a step
// on the new document waits for it, and one that never comes times out.
inline std::function<QWidget*()> documentOfKind(std::function<QWidget*()> documents, LONG kind)
{
    return [documents = std::move(documents), kind]() -> QWidget* {
        return auftragdlg::Win().docVisType == kind ? documents() : nullptr;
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

// A cell of a table, clicked as the user clicks it: its editor, null (with
// the walk's note) when the cell is missing or takes no input.
inline QWidget* clickCell(Walk& walk, QWidget* window, int grid, int row, int field)
{
    QWidget* table = item(window, grid);
    qvx::TableGrid* g = table ? qvx::TableFromWindow(qvx::WidgetWindow(table)) : nullptr;
    qvx::GridRect cell{};
    if (!g || !g->cellRect(row, g->fieldIndex(field), cell)) {
        walk.note("keine Zelle " + std::to_string(field) + " in Zeile " + std::to_string(row + 1) + " der Tabelle " +
                  std::to_string(grid));
        return nullptr;
    }
    activate(table);
    QTest::mouseClick(table, Qt::LeftButton, Qt::NoModifier,
                      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    settle();
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !table->isAncestorOf(editor)) {
        walk.note("die Zelle " + std::to_string(field) + " nimmt keine Eingabe an");
        return nullptr;
    }
    return editor;
}

// A cell of a table of the posting mask, clicked and typed into, then left
// by Tab as the user goes on to the next cell.
inline bool typeIntoCell(Walk& walk, QWidget* window, int grid, int row, int field, const QString& text)
{
    QWidget* editor = clickCell(walk, window, grid, row, field);
    if (!editor) return false;
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->selectAll();
    QTest::keyClicks(editor, text);
    leaveBy(editor, Qt::Key_Tab);
    return true;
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

// The print options of a print: into a file, without preview, started.
inline std::function<QWidget*()> printOptions()
{
    return [] { return dynamic_cast<qvx::PrintOptionsDialog*>(QApplication::activeModalWidget()); };
}
inline bool printToFile(Walk& walk, QWidget* w)
{
    auto* options = dynamic_cast<qvx::PrintOptionsDialog*>(w);
    if (!options || !options->toFile->isVisible() || !options->toFile->isEnabled()) {
        walk.note("\"Druck in Datei\" wird nicht angeboten");
        return false;
    }
    if (options->preview->isChecked()) QTest::mouseClick(options->preview, Qt::LeftButton);
    if (!options->toFile->isChecked()) QTest::mouseClick(options->toFile, Qt::LeftButton);
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == "Starten") {
            clickThenWait(b);
            return true;
        }
    walk.note("kein Knopf \"Starten\"");
    return false;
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
    // Everything goes back, so that a later test of the same process runs
    // headless again (a list left on the Qt view waits for a user).
    ~QtViews()
    {
        qvx::RemoveQtFormOutput();
        qvx::SetListPrintHook({});
        qvx::RemoveQtBrowsePresenter();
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

// The "OK" of a dialog (its button named "ok") when it is enabled, as the
// user presses it.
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

// The row of the list whose cells hold the text: its first cell, "" when none.
inline QString rowWith(QWidget* list, const QString& text, int* row = nullptr)
{
    auto* rows = named<QAbstractItemView>(list, "rows");
    const QAbstractItemModel* m = rows ? rows->model() : nullptr;
    for (int r = 0; m && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString().contains(text)) {
                if (row) *row = r;
                return m->index(r, 0).data().toString().trimmed();
            }
    return {};
}

// Makes the row of the list whose cells hold the text its current row, as
// a click does.
inline bool selectRow(Walk& walk, QWidget* list, const QString& text)
{
    int row = -1;
    auto* rows = named<QAbstractItemView>(list, "rows");
    if (rowWith(list, text, &row).isEmpty() || !rows) {
        walk.note("die Liste zeigt \"" + text.toStdString() + "\" nicht");
        return false;
    }
    rows->setFocus();
    rows->setCurrentIndex(rows->model()->index(row, 0));
    settle();
    return true;
}

// Chooses the row of the list whose cells hold the text by Return.
inline bool chooseRow(Walk& walk, QWidget* list, const QString& text)
{
    if (!selectRow(walk, list, text)) return false;
    QTest::keyClick(named<QAbstractItemView>(list, "rows"), Qt::Key_Return);
    return true;
}

// The article dialog filled for a service (no stock keeping) of the
// number, name and sales price, and stored.
inline bool fillServiceArticle(Walk& walk, QWidget* w, const QString& number, const QString& name,
                               const QString& price)
{
    namespace k = ids::KtrWin;
    if (!fillFields(walk, w, {{k::ArtNr, number}, {k::ArtName1, name}, {k::ArtVkPreis, price}})) return false;
    auto* stock = qobject_cast<QAbstractButton*>(item(w, k::ArtOptionen));
    if (!stock) {
        walk.note("kein Feld \"mit Lagerführung\"");
        return false;
    }
    if (stock->isChecked()) {
        QTest::mouseClick(stock, Qt::LeftButton, Qt::NoModifier, QPoint(6, stock->height() / 2));
        settle();
    }
    if (stock->isChecked()) {
        walk.note("\"mit Lagerführung\" bleibt angekreuzt");
        return false;
    }
    return finishButton(walk, w);
}

// The page of a dialog with pages, chosen by a click on its tab.
inline bool showPage(Walk& walk, QWidget* w, int page)
{
    auto* pages = named<QTabWidget>(w, "pages");
    if (!pages || pages->count() <= page) {
        walk.note("der Dialog hat keine Seite " + std::to_string(page + 1));
        return false;
    }
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(page).center());
    settle();
    if (pages->currentIndex() != page) {
        walk.note("die Seite \"" + pages->tabText(page).toStdString() + "\" kommt nicht");
        return false;
    }
    if (std::getenv("KONTORA_WALK_TRACE"))
        std::fprintf(stderr, "Seite: %s\n", pages->tabText(page).toStdString().c_str());
    return true;
}

// The modal dialog with pages of that title, whichever page it shows.
inline std::function<QWidget*()> pagedDialog(const QString& title)
{
    return [title]() -> QWidget* {
        QWidget* w = QApplication::activeModalWidget();
        return w && w->windowTitle() == title && named<QTabWidget>(w, "pages") ? w : nullptr;
    };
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

// The posting mask of the ledger: the walks key postings as the user does.
namespace bf = ids::BuchhaltDialog;
inline constexpr int kTabsInARow = 3;  // from the amount past tax key and tax amount into the contra row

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

// The entry of the dialog's list with that text, clicked as the user does.
inline bool clickEntry(Walk& walk, QWidget* window, int id, const QString& text)
{
    auto* list = qobject_cast<QAbstractItemView*>(item(window, id));
    const QAbstractItemModel* m = list ? list->model() : nullptr;
    for (int r = 0; m && r < m->rowCount(); ++r) {
        const QModelIndex index = m->index(r, 0);
        if (index.data().toString() != text) continue;
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        settle();
        return true;
    }
    walk.note("die Liste " + std::to_string(id) + " zeigt \"" + text.toStdString() + "\" nicht");
    return false;
}

// Ticks a check box of the dialog, as the user does with the space bar.
inline bool tickBox(Walk& walk, QWidget* window, int id)
{
    auto* box = qobject_cast<QAbstractButton*>(item(window, id));
    if (!box || !box->isEnabled()) {
        walk.note("kein freies Kästchen " + std::to_string(id));
        return false;
    }
    if (!box->isChecked()) {
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
    }
    settle();
    if (!box->isChecked()) walk.note("das Kästchen " + std::to_string(id) + " nimmt den Haken nicht an");
    return box->isChecked();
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

// The end of a data-import wizard: "Optionen" taken as they stand, run with
// "Ausführen", the protocol of "Resultate" read into *protocol and the
// window closed, back in the main window.
inline void addImportEnd(Walk& walk, const QString& wizard, const std::function<QWidget*()>& mainWindow,
                         std::string* protocol)
{
    walk.add("Optionen", wizardPage(wizard, "Optionen"), [&walk](QWidget* w) { return next(walk, w); });
    walk.add("Ausführen", wizardPage(wizard, "Ausführen"), [&walk](QWidget* w) { return finishButton(walk, w); });
    walk.add("Resultate", [] { return modal("Resultate"); }, [protocol](QWidget* w) {
        auto* text = named<QPlainTextEdit>(w, "text");
        *protocol = text ? text->toPlainText().toStdString() : "";
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    });
    walk.add("Hauptfenster", mainWindow, [](QWidget*) { return true; });
}

// The text of a cell of a table of the window.
inline std::string cellText(QWidget* window, int grid, int row, int field)
{
    QWidget* table = item(window, grid);
    qvx::TableGrid* g = table ? qvx::TableFromWindow(qvx::WidgetWindow(table)) : nullptr;
    return g && row < g->recordCount() ? g->cellText(row, g->fieldIndex(field)) : std::string("(keine Zeile)");
}

// A file dialog: the path typed into its name field and taken with Return.
inline bool chooseFile(Walk& walk, QWidget* window, const std::string& path)
{
    auto* dialog = qobject_cast<QFileDialog*>(window);
    auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    if (!name) {
        walk.note(std::string("keine Dateiauswahl mit Namensfeld: ") + window->metaObject()->className());
        return false;
    }
    QTimer::singleShot(0, name, [name, path] {
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
    });
    return true;
}

// The company a walk works in: a data folder of its own, participant 1
// logged in, a company made from a shipped chart as the wizard makes it
// (the fiscal year of today) and opened; show() puts the Qt views in place
// and shows the program's main window. All is closed again at the end.
class WalkCompany {
public:
    // False, with the reason in error(), when the company cannot be made.
    bool make(const std::string& folderName, const char* shortName, LONG country, const char* chart)
    {
        folder_ = qvx::testing::TestDir(folderName);
        qvx::SetSettingsPath((folder_ / "settings.ini").string());
        frame_.app_folder = KONTORA_PROGRAM_DIR;
        const qvx::DataFolderResult data = qvx::OpenDataFolder(frame_, (folder_ / "daten").string());
        if (!data.ok) return failed(data.error);
        if (!KtStart(window(), TRUE, FALSE)) return failed("keine Anmeldung");
        started_ = true;
        CTlnInfo* info = nullptr;
        if (!GetTlnInfo(window(), &info) || !info->SetTlnNr(1)) return failed("kein Teilnehmer 1");
        tagKDATE today{};
        GetCurDate(&today);
        year_ = today.year;
        const std::string file = (folder_ / "daten" / (std::string(shortName) + ".ktr")).string();
        // The file made once per build of the program, copied (fixture/made_file_cache.h);
        // the charts are registered in the data folder as making the file does.
        ktutils::RegisterShippedCharts(window());
        const std::string key = std::string("walk-") + shortName + "-" + std::to_string(country) + "-" + chart + "-" +
                                std::to_string(year_);
        if (!qvx::fixture::CopyMadeFile(key, file, [&](const std::filesystem::path& made) {
                return ktutils::CreateCompanyFromChart(
                    window(), {made.string(), shortName, std::string(shortName) + " GmbH", country, chart, year_});
            }))
            return failed(std::string("kein Mandant auf ") + chart);
        if (!info->SetMandantDatei(file.c_str())) return failed("der Mandant öffnet nicht");
        return true;
    }
    // A company made as above, then the sample company that the data
    // folder's first start put there as the participant's company.
    bool makeOnSample(const std::string& folderName)
    {
        if (!make(folderName, "LEER", 49, "SKR03 für Personengesellschaften und Einzelunternehmen")) return false;
        const std::filesystem::path sample = folder_ / "daten" / "beispiel.ktr";
        CTlnInfo* info = nullptr;
        if (!std::filesystem::exists(sample)) return failed("kein Beispiel-Mandant im Datenverzeichnis");
        if (!GetTlnInfo(window(), &info) || !info->SetMandantDatei(sample.string().c_str()))
            return failed("der Beispiel-Mandant öffnet nicht");
        return true;
    }
    void show()
    {
        views_.emplace();
        frame_.openMain();
        main_ = std::make_unique<qvx::QtHostWindow>(frame_);
        main_->resize(1100, 760);
        main_->show();
        main_->refresh();
    }
    ~WalkCompany()
    {
        main_.reset();
        frame_.closeAll();
        if (started_) KtStop(window(), FALSE);
        dbExit(window());
        qvx::SetSettingsPath("");
    }

    HWND window() const { return frame_.window(); }
    qvx::QtHostWindow& main() { return *main_; }
    // The main window while no modal window stands before it.
    std::function<QWidget*()> mainWindow()
    {
        return [this]() -> QWidget* {
            return main_ && main_->isVisible() && !QApplication::activeModalWidget() ? main_.get() : nullptr;
        };
    }
    const std::filesystem::path& folder() const { return folder_; }
    LONG year() const { return year_; }
    const std::string& error() const { return error_; }

private:
    bool failed(const std::string& why)
    {
        error_ = why;
        return false;
    }

    std::filesystem::path folder_;
    qvx::HostFrame frame_;
    std::optional<QtViews> views_;
    std::unique_ptr<qvx::QtHostWindow> main_;
    bool started_ = false;
    LONG year_ = 0;
    std::string error_;
};

// The rows of a table of the posting mask with the texts of the fields, for
// the message of a step that cannot go on.
inline std::string rowsOf(QWidget* window, int grid, const std::vector<int>& fields)
{
    QWidget* table = item(window, grid);
    qvx::TableGrid* g = table ? qvx::TableFromWindow(qvx::WidgetWindow(table)) : nullptr;
    if (!g) return "(keine Tabelle)";
    std::string out = "[";
    for (LONG r = 0; r < g->recordCount(); ++r) {
        if (r) out += " | ";
        for (std::size_t f = 0; f < fields.size(); ++f)
            out += (f ? "/" : "") + g->cellText(r, g->fieldIndex(fields[f]));
    }
    return out + "]";
}

// The business transaction of the posting mask whose name contains the text.
inline bool chooseTransaction(Walk& walk, QWidget* window, const QString& part)
{
    auto* c = qobject_cast<QComboBox*>(item(window, bf::itBuchungsArt));
    if (!c) {
        walk.note("keine Auswahl der Geschäftsvorfälle");
        return false;
    }
    QStringList all;
    for (int i = 0; i < c->count(); ++i) {
        all << c->itemText(i);
        if (c->itemText(i).contains(part, Qt::CaseInsensitive)) return chooseEntry(walk, c, c->itemText(i));
    }
    walk.note("kein Geschäftsvorfall \"" + part.toStdString() + "\" unter: " + all.join(" | ").toStdString());
    return false;
}

// Keys one posting in the standard mask: business transaction, voucher
// number and text (ended with Return), the person's account with the gross
// amount, on with Tab through the contra rows the transaction proposes, and
// posts it ("Buchen").
// With accountByTab the account is reached as a user goes on from the
// header: from the period field with Tab, which must enter the main row at
// its account.
inline bool enterAccountByTab(Walk& walk, QWidget* w, const QString& account)
{
    QWidget* period = item(w, bf::itPeriode);
    QWidget* table = item(w, bf::itHauptZeile);
    qvx::TableGrid* g = table ? qvx::TableFromWindow(qvx::WidgetWindow(table)) : nullptr;
    if (!period || !g) {
        walk.note("kein Feld Buchungsperiode oder keine Buchungszeile");
        return false;
    }
    activate(period);
    click(period);
    settle();
    leaveBy(period, Qt::Key_Tab);
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !table->isAncestorOf(editor) || g->currentColumn() != g->fieldIndex(bf::tDlgKonto)) {
        walk.note("Tab aus der Buchungsperiode führt nicht ins Konto der Buchungszeile, sondern in Spalte " +
                  std::to_string(g->currentColumn()));
        return false;
    }
    QTest::keyClicks(editor, account);
    leaveBy(editor, Qt::Key_Tab);
    return true;
}

inline bool keyPosting(Walk& walk, QWidget* w, const QString& transaction, const QString& voucher, const QString& text,
                const QString& account, const QString& amount, int amountField, const QString& contraAccount,
                bool accountByTab = false)
{
    if (!chooseTransaction(walk, w, transaction)) return false;
    for (auto [id, text] : {std::pair{int(bf::itBelegNr), voucher}, std::pair{int(bf::itBuchungstext), text}}) {
        QWidget* field = item(w, id);
        if (!field) {
            walk.note("kein Feld " + std::to_string(id) + " in der Buchungsmaske");
            return false;
        }
        typeInto(field, text);
        // The text ends with Return, as many users end a line; the mask
        // stays (its "Ok" is not free yet).
        leaveBy(field, id == int(bf::itBuchungstext) ? Qt::Key_Return : Qt::Key_Tab);
    }
    if (accountByTab ? !enterAccountByTab(walk, w, account)
                     : !typeIntoCell(walk, w, bf::itHauptZeile, 0, bf::tDlgKonto, account))
        return false;
    if (!typeIntoCell(walk, w, bf::itHauptZeile, 0, amountField, amount)) return false;
    // On with Tab, as the user goes, into the contra rows the transaction proposes.
    QWidget* contra = item(w, bf::itGegenZeilen);
    for (int i = 0; i < kTabsInARow && contra && !contra->isAncestorOf(QApplication::focusWidget()); ++i)
        if (QWidget* focus = QApplication::focusWidget()) leaveBy(focus, Qt::Key_Tab);
    // The cursor stands in the contra account: the account typed and left,
    // which brings the open remainder and the account's tax.
    auto* contraField = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!contraField || !contra || !contra->isAncestorOf(contraField)) {
        walk.note("nach " + std::to_string(kTabsInARow) + " Tab steht der Cursor nicht im Gegenkonto, Fokus: " +
                  (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "keiner"));
        return false;
    }
    contraField->selectAll();
    QTest::keyClicks(contraField, contraAccount);
    leaveBy(contraField, Qt::Key_Tab);
    if (rowsOf(w, bf::itGegenZeilen, {bf::tDlgGegenKonto}).find(contraAccount.toStdString()) == std::string::npos) {
        walk.note("das getippte Gegenkonto steht nicht in der Gegenzeile: " +
                  rowsOf(w, bf::itGegenZeilen, {bf::tDlgGegenKonto}));
        return false;
    }
    auto* post = qobject_cast<QPushButton*>(item(w, bf::itBuchenOk));
    if (!post || !post->isEnabled()) {
        walk.note("\"Buchen\" ist nicht frei; Buchungszeile " +
                  rowsOf(w, bf::itHauptZeile, {bf::tDlgKonto, bf::tDlgSollBetrag, bf::tDlgHabenBetrag}) +
                  ", Gegenzeilen " +
                  rowsOf(w, bf::itGegenZeilen,
                         {bf::tDlgGegenKonto, bf::tDlgSollBetrag, bf::tDlgHabenBetrag, bf::tDlgSteuerSchl}));
        return false;
    }
    clickThenWait(post);
    return true;
}

// The ledger opened from the task list; the tip of the day, when it comes,
// closed.
inline void addLedgerOpening(Walk& walk, const std::function<QWidget*()>& mainWindow, QTreeWidget* taskTree)
{
    walk.add("Aufgabenliste: Finanzbuchhaltung öffnen", mainWindow,
             [&walk, taskTree](QWidget*) { return openFromTaskTree(walk, taskTree, "Finanzbuchhaltung"); });
    walk.add(
        "Tipp des Tages",
        [mainWindow]() -> QWidget* {
            QWidget* tip = modal("Tipp des Tages");
            QWidget* main = mainWindow();
            return tip ? tip : item(main, bf::itHauptZeile) ? main : nullptr;
        },
        [](QWidget* w) {
            if (w->windowTitle().startsWith("Tipp des Tages")) QTest::keyClick(w, Qt::Key_Escape);
            return true;
        });
}

inline constexpr int kOpOk = 3005;  // "OK" of the new open item

// A supplier's invoice keyed in the empty posting mask as "Eingangsrechnung"
// (the supplier's account with the gross amount, the purchase account as the
// contra account), its tax amount confirmed and its open item made. The
// supplier's number is read when the step runs.
inline void addSupplierInvoice(Walk& walk, const std::function<QWidget*()>& mainWindow, const std::string& supplier,
                               const char* number, const char* gross, const char* purchase)
{
    walk.add(
        std::string("Eingangsrechnung ") + number + " buchen",
        [mainWindow]() -> QWidget* {
            QWidget* main = mainWindow();
            return main && rowsOf(main, bf::itHauptZeile, {bf::tDlgKonto}) == "[]" ? main : nullptr;
        },
        [&walk, &supplier, number, gross, purchase](QWidget* w) {
            return keyPosting(walk, w, "Eingangsrechnung", number, QString("Rechnung ") + number,
                              QString::fromStdString(supplier), gross, bf::tDlgHabenBetrag, purchase);
        },
        {"Soll die Eingabe gebucht werden"});
    walk.add(
        std::string("Steuerbetrag ") + number,
        []() -> QWidget* {
            QWidget* tax = modal("Steuerbetrag eingeben");
            return tax ? tax : modal("Neuanlage Offene Posten");
        },
        [&walk](QWidget* w) { return !w->windowTitle().startsWith("Steuerbetrag") || clickItem(walk, w, IDOK); },
        {"Soll die Eingabe gebucht werden"});
    walk.add(
        std::string("Neuanlage Offene Posten ") + number, [] { return modal("Neuanlage Offene Posten"); },
        [&walk](QWidget* w) { return clickItem(walk, w, kOpOk); }, {"Soll die Eingabe gebucht werden"});
}

}  // namespace walktest
