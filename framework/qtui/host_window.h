#pragma once
// The Qt main window of the host program: the view of a HostFrame. It shows
// the active application's menu (with its status texts), accelerators,
// toolbar and status bar (the control library's widgets), the task tree in
// a dock beside the workspace, and the module's main dialog in the middle;
// the module's modeless dialogs stand in tool windows above it.
// Menu items, accelerators, toolbar buttons and task-tree items run their
// commands through the frame.
#include <QElapsedTimer>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>

#include <map>
#include <string>

#include "host/frame.h"

class QDialog;
class QDockWidget;
class QShortcut;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qvx {

class QtHostWindow : public QMainWindow, public FrameView {
public:
    explicit QtHostWindow(HostFrame& frame, QWidget* parent = nullptr);
    ~QtHostWindow() override;

    HostFrame& frame() const { return m_frame; }
    QTreeWidget* taskTree() const { return m_tree; }

    // FrameView
    void workspaceOpened(Workspace& ws) override;
    void workspaceClosing(Workspace& ws) override;
    void workspaceActivated(Workspace& ws) override;
    void menuChanged(Workspace& ws) override;
    void taskTreeChanged(Workspace& ws) override;
    void titleChanged(Workspace& ws) override;
    void dialogsChanged(Workspace& ws) override;
    void helpRequested(Workspace& ws, const std::string& topic) override;

    // Builds the menu bar, accelerators and task tree of the active
    // workspace now (they are otherwise rebuilt from the event loop).
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Parts {
        QWidget* area = nullptr;     // in the stack: the scrolled place of the page
        QWidget* page = nullptr;     // the main dialog's place
        QWidget* toolbar = nullptr;  // the control library's widgets
        QWidget* status = nullptr;
        HWND dialog = nullptr;       // the main dialog shown on the page
        QWidget* dialogView = nullptr;
        // The workspace's modeless dialogs, each in a tool window of its own.
        std::map<HWND, QPointer<QDialog>> modeless;
    };
    void scheduleRefresh();
    void buildMenu(Workspace& ws);
    void buildAccelerators(Workspace& ws);
    void buildTree(Workspace& ws);
    void showParts(Workspace& ws);
    void showModeless(Workspace& ws, Parts& parts);
    void runTaskItem(QTreeWidgetItem* item);
    // The wait indication while a write waits for another workstation.
    void showWaiting(int waitedMs);
    void endWaiting();

    HostFrame& m_frame;
    std::map<Workspace*, Parts> m_parts;
    QStackedWidget* m_stack = nullptr;         // pages of the workspaces
    QToolBar* m_toolbarArea = nullptr;
    QStackedWidget* m_toolbars = nullptr;      // their toolbars, in the tool bar
    QStackedWidget* m_statusPanes = nullptr;   // their status bars below
    QDockWidget* m_dock = nullptr;
    QTreeWidget* m_tree = nullptr;
    std::vector<QShortcut*> m_shortcuts;
    const TaskNode* m_lastTask = nullptr;  // the task command run last, and since when
    QElapsedTimer m_sinceTask;
    bool m_refreshPending = false;
    bool m_waiting = false;
};

// The Qt key sequence of an accelerator entry; empty for a key Qt does not
// know.
QKeySequence AcceleratorKey(const Accelerator& accelerator);

// Draws the frame's window (width x height pixels) with its active
// workspace into a PNG, as the user sees it; false with the reason when
// the file cannot be written.
bool RenderHostWindowToPng(HostFrame& frame, const std::string& file, int width, int height,
                           std::string* error = nullptr);

}  // namespace qvx
