#include "qtui/host_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "db/db.h"
#include "host/html_view.h"
#include "qt/control_widgets.h"
#include "qtui/dialog_view.h"
#include "qtui/html_view.h"
#include "qtui/qt_text_p.h"
#include "qtui/qtpresenters.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "win/module.h"
#include "win/window.h"

namespace qvx {
namespace {

// "Beenden" with the first of its letters no other item of the menu uses as
// its access key, so that Alt and the letter still reach every item.
QString exitCaption(const QMenu& menu)
{
    QString used;
    for (const QAction* a : menu.actions()) {
        const QString text = a->text();
        const qsizetype amp = text.indexOf('&');
        if (amp >= 0 && amp + 1 < text.size()) used += text.at(amp + 1).toLower();
    }
    QString caption = QStringLiteral("Beenden");
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (!used.contains(caption.at(i).toLower())) return caption.insert(i, '&');
    return caption;
}

// Windows' virtual-key codes of the keys the accelerator tables use.
int qtKeyOfVirtualKey(std::uint16_t vk)
{
    if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A)) return vk;  // digits and letters
    switch (vk) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x1B: return Qt::Key_Escape;
    case 0x20: return Qt::Key_Space;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    default: return 0;
    }
}

constexpr int kNodeRole = Qt::UserRole + 1;
constexpr int kApplicationRole = Qt::UserRole + 2;

// The nodes of a task tree; a command whose menu item is disabled shows
// greyed, as in the menu.
void addTreeNodes(Workspace& ws, QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<TaskNode>& nodes)
{
    for (const TaskNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, qs(StripMnemonic(n.caption)));
        if (!n.isGroup() && !HostFrame::commandEnabled(ws, n.id)) item->setDisabled(true);
        if (!n.description.empty()) item->setToolTip(0, qs(n.description));
        item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&n)));
        if (n.isGroup()) {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
            addTreeNodes(ws, item, tree, n.children);
        }
    }
}

}  // namespace

QKeySequence AcceleratorKey(const Accelerator& a)
{
    int key = 0;
    int mods = 0;
    if (a.flags & kAccelVirtKey) {
        key = qtKeyOfVirtualKey(a.key);
        if (a.flags & kAccelShift) mods |= Qt::SHIFT;
        if (a.flags & kAccelControl) mods |= Qt::CTRL;
        if (a.flags & kAccelAlt) mods |= Qt::ALT;
    } else if (a.key >= 1 && a.key <= 26) {
        key = 'A' + a.key - 1;  // control characters: Ctrl+letter
        mods = Qt::CTRL;
    } else if (a.key > 0x20 && a.key < 0x7F) {
        key = asciiUpper(static_cast<char>(a.key));
    }
    if (!key) return {};
    return QKeySequence(key | mods);
}

QtHostWindow::QtHostWindow(HostFrame& frame, QWidget* parent) : QMainWindow(parent), m_frame(frame)
{
    InstallQtControls();
    setWindowTitle(qs(frame.appTitle()));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_stack = new QStackedWidget(central);
    column->addWidget(m_stack, 1);
    // One tool bar over the whole width; it holds the workspaces' toolbars.
    m_toolbarArea = addToolBar(QStringLiteral("Werkzeugleiste"));
    m_toolbarArea->setObjectName(QStringLiteral("Werkzeugleiste"));
    m_toolbarArea->setMovable(false);
    m_toolbars = new QStackedWidget(m_toolbarArea);
    m_toolbars->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolbarArea->addWidget(m_toolbars);
    setCentralWidget(central);
    m_statusPanes = new QStackedWidget(statusBar());
    statusBar()->addWidget(m_statusPanes, 1);
    m_dock = new QDockWidget(QStringLiteral("Aufgaben"), this);
    m_dock->setObjectName(QStringLiteral("Aufgaben"));
    m_dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    m_tree = new QTreeWidget(m_dock);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_dock->setWidget(m_tree);
    addDockWidget(Qt::LeftDockWidgetArea, m_dock);
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) { runTaskItem(item); });
    resize(1240, 760);
    // Message boxes of the modules belong to this window.
    SetQtOwnerResolver([this](HWND) -> QWidget* { return this; });
    // A write waiting for another workstation's transaction shows it here.
    dbSetBusyHook([this](int waitedMs) { showWaiting(waitedMs); });
    frame.setView(this);
    for (Workspace* ws : frame.workspaces()) workspaceOpened(*ws);
    if (Workspace* ws = frame.active()) workspaceActivated(*ws);
}

QtHostWindow::~QtHostWindow()
{
    if (m_frame.view() == this) m_frame.setView(nullptr);
    SetQtOwnerResolver({});
    dbSetBusyHook({});
    if (m_waiting) QApplication::restoreOverrideCursor();
}

void QtHostWindow::showWaiting(int waitedMs)
{
    // The writer waits inside the event loop's call, so the wait ends before
    // the loop runs again: that is when the indication goes.
    if (!m_waiting) {
        m_waiting = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(0, this, [this] { endWaiting(); });
    }
    statusBar()->showMessage(QStringLiteral("Warte auf einen anderen Arbeitsplatz … (%1 s)").arg(waitedMs / 1000));
    statusBar()->repaint();
}

void QtHostWindow::endWaiting()
{
    if (!m_waiting) return;
    m_waiting = false;
    QApplication::restoreOverrideCursor();
    statusBar()->clearMessage();
}

void QtHostWindow::workspaceOpened(Workspace& ws)
{
    Parts p;
    // The page fills the window and scrolls when the window is smaller than
    // the main dialog needs, so the task tree keeps its width.
    auto* area = new QScrollArea(m_stack);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    p.area = area;
    p.page = new QWidget(area);
    auto* layout = new QVBoxLayout(p.page);
    layout->setContentsMargins(0, 0, 0, 0);
    area->setWidget(p.page);
    m_stack->addWidget(area);
    if (ws.toolbarWindow() && (p.toolbar = CreateControlWidget(ws.toolbarWindow(), m_toolbars)))
        m_toolbars->addWidget(p.toolbar);
    if (ws.statusWindow() && (p.status = CreateControlWidget(ws.statusWindow(), m_statusPanes)))
        m_statusPanes->addWidget(p.status);
    m_parts[&ws] = p;
    // A workspace opened before this window shows its main dialog at once.
    dialogsChanged(ws);
}

void QtHostWindow::workspaceClosing(Workspace& ws)
{
    auto it = m_parts.find(&ws);
    if (it == m_parts.end()) return;
    // The widgets go before the workspace's windows do.
    for (auto& [dialog, view] : it->second.modeless) delete view;
    delete it->second.toolbar;
    delete it->second.status;
    delete it->second.area;
    m_parts.erase(it);
}

// A modeless dialog the module registered gets a tool window over the main
// window, or over the modal dialog that runs when it is registered (a
// window beside that dialog must take input while the dialog runs); one
// the module removed (hidden or closed) loses it. The user closing the
// tool window cancels the dialog, whose module then removes it.
void QtHostWindow::showModeless(Workspace& ws, Parts& parts)
{
    const std::vector<HWND>& shown = ws.modelessDialogs();
    for (auto it = parts.modeless.begin(); it != parts.modeless.end();) {
        if (std::find(shown.begin(), shown.end(), it->first) != shown.end() && it->second) {
            ++it;
            continue;
        }
        if (it->second) it->second->deleteLater();
        it = parts.modeless.erase(it);
    }
    for (HWND dialog : shown) {
        if (parts.modeless.count(dialog)) continue;
        QWidget* modal = QApplication::activeModalWidget();
        QDialog* view = CreateDialogView(dialog, modal ? modal : this);
        if (!view) continue;
        view->setWindowFlags(Qt::Tool);
        view->setModal(false);
        parts.modeless[dialog] = view;
        view->show();
    }
}

void QtHostWindow::titleChanged(Workspace& ws) { setWindowTitle(qs(m_frame.windowTitle(ws))); }

void QtHostWindow::workspaceActivated(Workspace& ws)
{
    setWindowTitle(qs(m_frame.windowTitle(ws)));
    showParts(ws);
    scheduleRefresh();
}

void QtHostWindow::menuChanged(Workspace& ws)
{
    if (&ws == m_frame.active()) scheduleRefresh();
}

void QtHostWindow::taskTreeChanged(Workspace& ws)
{
    if (&ws == m_frame.active()) scheduleRefresh();
}

void QtHostWindow::dialogsChanged(Workspace& ws)
{
    auto it = m_parts.find(&ws);
    if (it == m_parts.end()) return;
    // The dialog engine's view of the main dialog fills the page; a view of
    // a dialog that is no longer the main one goes.
    Parts& p = it->second;
    showModeless(ws, p);
    HWND dialog = ws.mainDialog();
    if (p.dialog == dialog) return;
    delete p.dialogView;
    p.dialogView = nullptr;
    p.dialog = dialog;
    if (!dialog) return;
    // A module's HTML pages have a face of their own.
    QWidget* view = IsHtmlView(dialog) ? CreateHtmlViewWidget(dialog, p.page) : CreateDialogView(dialog, p.page);
    if (!view) return;
    view->setParent(p.page, Qt::Widget);
    p.page->layout()->addWidget(view);
    p.dialogView = view;
    view->show();
    view->setFocus();
}

void QtHostWindow::helpRequested(Workspace&, const std::string& topic)
{
    // The suite's help pages are not part of this installation.
    statusBar()->showMessage(QStringLiteral("Hilfethema: %1").arg(qs(topic)), 5000);
    LogMsg(-1, "Hilfethema %s angefordert", topic.c_str());
}

void QtHostWindow::scheduleRefresh()
{
    if (m_refreshPending) return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPending) refresh();
    });
}

void QtHostWindow::refresh()
{
    m_refreshPending = false;
    Workspace* ws = m_frame.active();
    if (!ws) return;
    buildMenu(*ws);
    buildAccelerators(*ws);
    buildTree(*ws);
}

void QtHostWindow::showParts(Workspace& ws)
{
    auto it = m_parts.find(&ws);
    if (it == m_parts.end()) return;
    Parts& p = it->second;
    m_stack->setCurrentWidget(p.area);
    if (p.toolbar) {
        m_toolbars->setCurrentWidget(p.toolbar);
        m_toolbars->setFixedHeight(p.toolbar->sizeHint().height());
    }
    m_toolbarArea->setVisible(p.toolbar != nullptr);
    if (p.status) m_statusPanes->setCurrentWidget(p.status);
    m_statusPanes->setVisible(p.status != nullptr);
    // Only the active workspace's modeless dialogs stand over the window.
    for (auto& [workspace, parts] : m_parts)
        for (auto& [dialog, view] : parts.modeless)
            if (view) view->setVisible(workspace == &ws);
}

void QtHostWindow::buildMenu(Workspace& ws)
{
    QMenuBar* bar = menuBar();
    bar->clear();
    HINSTANCE lib = ws.library();
    std::function<void(QMenu*, HostMenu&)> fill = [&](QMenu* menu, HostMenu& level) {
        for (auto& item : level.items) {
            if (item->isSeparator()) {
                menu->addSeparator();
                continue;
            }
            if (item->popup) {
                QMenu* sub = menu->addMenu(qs(item->text));
                sub->setEnabled(item->enabled());
                fill(sub, *item);
                continue;
            }
            QAction* a = menu->addAction(qs(item->text));
            a->setEnabled(item->enabled());
            a->setCheckable(item->checked());
            a->setChecked(item->checked());
            a->setStatusTip(qs(AppString(lib, item->id)));
            UINT id = item->id;
            connect(a, &QAction::triggered, this, [this, &ws, id] { m_frame.command(&ws, id, true); });
        }
    };
    for (auto& top : ws.menu()->items) {
        if (top->popup) {
            QMenu* m = bar->addMenu(qs(top->text));
            m->setEnabled(top->enabled());
            fill(m, *top);
            // The program ends from the first menu ("Datei") of every
            // application, as the window's close button ends it.
            if (bar->actions().size() == 1) {
                m->addSeparator();
                m->addAction(exitCaption(*m), this, &QWidget::close);
            }
        } else if (!top->isSeparator()) {
            QAction* a = bar->addAction(qs(top->text));
            a->setEnabled(top->enabled());
            UINT id = top->id;
            connect(a, &QAction::triggered, this, [this, &ws, id] { m_frame.command(&ws, id, true); });
        }
    }
}

void QtHostWindow::buildAccelerators(Workspace& ws)
{
    for (QShortcut* s : m_shortcuts) delete s;
    m_shortcuts.clear();
    for (const Accelerator& a : ws.accelerators()) {
        QKeySequence key = AcceleratorKey(a);
        if (key.isEmpty()) continue;
        auto* s = new QShortcut(key, this);
        s->setContext(Qt::WindowShortcut);
        UINT id = a.id;
        connect(s, &QShortcut::activated, this, [this, &ws, id] { m_frame.command(&ws, id, true); });
        m_shortcuts.push_back(s);
    }
}

namespace {
// The widest the task tree claims for its entries, in pixels.
constexpr int kTaskTreeMostWidth = 360;
}  // namespace

void QtHostWindow::buildTree(Workspace& ws)
{
    m_tree->clear();
    // The applications come first: each opens with one activation, the
    // suite's own functions are the last entry while another one is shown.
    std::vector<const HostApplication*> apps = m_frame.openableApplications();
    if (!apps.empty() && &ws != m_frame.mainWorkspace()) apps.push_back(&m_frame.applications().front());
    if (!apps.empty()) {
        auto* group = new QTreeWidgetItem(m_tree);
        group->setText(0, QStringLiteral("Programme"));
        QFont f = group->font(0);
        f.setBold(true);
        group->setFont(0, f);
        for (const HostApplication* app : apps) {
            auto* item = new QTreeWidgetItem(group);
            HINSTANCE lib = ModuleFind(app->library);
            std::string title = lib ? AppString(lib, APPSTR_SHORT_TITLE) : std::string();
            item->setText(0, qs(title.empty() ? app->library : title));
            item->setData(0, kApplicationRole, qs(app->library));
            if (&ws.application() == app) item->setFont(0, f);
        }
    }
    const auto& tree = ws.taskTree();
    if (tree) addTreeNodes(ws, nullptr, m_tree, tree->nodes);
    m_dock->setVisible(m_tree->topLevelItemCount() > 0);
    m_tree->expandAll();
    // The tree keeps the width its entries need (up to a limit), whatever
    // the page beside it asks for.
    m_tree->resizeColumnToContents(0);
    const int entries =
        m_tree->columnWidth(0) + 2 * m_tree->frameWidth() + m_tree->verticalScrollBar()->sizeHint().width();
    m_tree->setMinimumWidth(std::min(entries, kTaskTreeMostWidth));
}

void QtHostWindow::runTaskItem(QTreeWidgetItem* item)
{
    Workspace* ws = m_frame.active();
    if (!item || !ws) return;
    if (const QString name = item->data(0, kApplicationRole).toString(); !name.isEmpty()) {
        if (const HostApplication* app = m_frame.findApplication(name.toStdString())) m_frame.open(*app, true);
        return;
    }
    if (!ws->taskTree()) return;
    auto* node = reinterpret_cast<const TaskNode*>(item->data(0, kNodeRole).value<quintptr>());
    if (!node || node->isGroup()) return;
    // One command per double click: a platform that also activates on the
    // first click, or a second click while the command ran, does not run
    // it again.
    if (m_lastTask == node && m_sinceTask.isValid() && m_sinceTask.elapsed() < QApplication::doubleClickInterval())
        return;
    m_lastTask = node;
    m_frame.taskCommand(ws, *node);
    m_sinceTask.start();
}

void QtHostWindow::closeEvent(QCloseEvent* event)
{
    // A module that keeps unsaved work (the user cancelled its question)
    // keeps the program open.
    for (Workspace* ws : m_frame.workspaces())
        if (!m_frame.mayClose(*ws)) {
            event->ignore();
            return;
        }
    m_frame.closeAll();
    event->accept();
}

bool RenderHostWindowToPng(HostFrame& frame, const std::string& file, int width, int height, std::string* error)
{
    QtHostWindow window(frame);
    window.resize(width, height);
    window.show();
    window.refresh();
    QApplication::processEvents();
    if (window.grab().toImage().save(QString::fromStdString(file), "PNG")) return true;
    if (error) *error = "Bild nicht geschrieben: " + file;
    return false;
}

}  // namespace qvx
