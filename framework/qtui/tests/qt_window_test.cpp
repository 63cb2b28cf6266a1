// The Qt main window on the fixture applications (offscreen): the menu bar,
// the task tree and the accelerators run their commands through the frame,
// and the host's own dialogs show what their requests hold.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/db.h"
#include "dlg/dlg.h"
#include "host/frame.h"
#include "host/html_view.h"
#include "host/module_exports.h"
#include "host/window_services.h"
#include "qt/control_widgets.h"
#include "qtui/host_dialogs_qt.h"
#include "qtui/host_window.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"
#include "win/module.h"

using namespace qvx;

namespace {

// The handlers are plain functions without access to the fixture, so they record their calls here.
// SetUp empties the list, and a test compares it whole, which also catches a command run twice or
// in the wrong order.
std::vector<std::string> calls;

// Leaves its name and the command's number in the list, for example "Stamm 3002" for the customers
// entry; baum does the same under its own name.
LONG stamm(UINT id)
{
    calls.push_back("Stamm " + std::to_string(id));
    return 1;
}
LONG baum(UINT id)
{
    calls.push_back("Baum " + std::to_string(id));
    return 1;
}
LONG open(HWND, LPARAM, BOOL) { return 1; }

// Looks for an entry by the exact texts of popup and item, with the "&" of the shortcut letters.
// Top entries without a menu are passed over, and null means not found.
QAction* findAction(QMenuBar* bar, const QString& popup, const QString& item)
{
    for (QAction* top : bar->actions()) {
        if (top->text() != popup || !top->menu()) continue;
        for (QAction* a : top->menu()->actions())
            if (a->text() == item) return a;
    }
    return nullptr;
}

// Builds the module, the frame and the window on top of each other for each test and takes them
// down in reverse.
class QtWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        calls.clear();
        // Registered before the frame exists, because the first application refers to this module
        // by name.
        RegisterModule(ModuleExports("QtTestMain").open(open).handler("Stamm", stamm).handler("Baum", baum));
        frame = std::make_unique<HostFrame>(std::vector<HostApplication>{
            {"HostFixture", "HTEST", 0, "", {}, {{11, "QtTestMain"}}},
            {"HostFixture2", "ZWEIT", 2, "", {}, {}},
        });
        // The workspace of the main application; the fixture keeps a plain pointer and never
        // deletes it.
        ws = frame->openMain();
        window = std::make_unique<QtHostWindow>(*frame);
        window->refresh();
    }
    void TearDown() override
    {
        // The window was built on a reference to the frame, so it has to go first. The module is
        // unregistered last, when no frame is left that could call its handlers, and the next
        // SetUp can register it again.
        window.reset();
        frame.reset();
        UnregisterModule("QtTestMain");
    }

    std::unique_ptr<HostFrame> frame;
    Workspace* ws = nullptr;
    std::unique_ptr<QtHostWindow> window;
};

TEST_F(QtWindow, TheMenuBarShowsTheWorkspaceMenuAndRunsItsCommands)
{
    QMenuBar* bar = window->menuBar();
    QStringList titles;
    for (QAction* a : bar->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&Datei", "&Stammdaten", "&Portal"}));
    EXPECT_EQ(window->windowTitle(), "Kontora Testanwendung");

    QAction* kunden = findAction(bar, "&Stammdaten", "&Kunden");
    ASSERT_NE(kunden, nullptr);
    EXPECT_EQ(kunden->statusTip(), "Die Kunden bearbeiten");
    kunden->trigger();
    EXPECT_EQ(calls, std::vector<std::string>{"Stamm 3002"});

    QAction* lieferanten = findAction(bar, "&Stammdaten", "&Lieferanten");
    ASSERT_NE(lieferanten, nullptr);
    EXPECT_FALSE(lieferanten->isEnabled());
    // A changed menu shows after the event loop ran.
    MenuEnableItem(frame->window(), 3003, TRUE);
    MenuSetItemText(frame->window(), 3002, "K&unden...");
    QApplication::processEvents();
    // The entries are looked up again instead of being checked through the earlier pointers, so
    // the test does not rely on the old action objects outliving the update.
    EXPECT_TRUE(findAction(window->menuBar(), "&Stammdaten", "&Lieferanten")->isEnabled());
    EXPECT_NE(findAction(window->menuBar(), "&Stammdaten", "K&unden..."), nullptr);
}

TEST_F(QtWindow, AnHtmlViewAsMainDialogFillsTheWorkspace)
{
    HtmlPage first, second;
    first.caption = "Grundlagen";
    first.html = "<a href=\"qvx://HTEST:Stamm\">Kunden</a>";
    second.caption = "Info";
    HWND view = HtmlViewCreate(ws->window(), {});
    // The second page has a caption but no text and still gets a tab of its own, hence the count
    // of 2.
    HtmlViewSetPages(view, {first, second});
    ASSERT_TRUE(SetMainDialog(ws->window(), view, -1));
    QApplication::processEvents();
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "Grundlagen");
    // Removed, its view goes.
    ASSERT_TRUE(RemoveMainDialog(ws->window()));
    DestroyWindow(view);
    QApplication::processEvents();
    // Searched anew, since the earlier tabs pointer no longer refers to a living widget once the
    // view is gone.
    EXPECT_EQ(window->findChild<QTabWidget*>(), nullptr);
}

TEST_F(QtWindow, TheWindowDrawsMenuToolbarTreeAndStatusBar)
{
    window->show();
    StatusSetText(frame->window(), 0, "Bereit");
    QApplication::processEvents();
    // grab() paints the window into a picture without a screen, so this also works offscreen.
    QImage picture = window->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // Kept beside the other test files for a look at the window.
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    // Without the environment variable the picture goes to /tmp; building a string from the null
    // pointer would be undefined.
    picture.save(QString::fromStdString(std::string(tmp ? tmp : "/tmp") + "/hostwindow.png"), "PNG");
    EXPECT_TRUE(window->taskTree()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->menuBar()->actions().isEmpty());
    // The toolbar's buttons show icons, not letters.
    QWidget* toolbar = WindowWidget(ws->toolbarWindow());
    ASSERT_NE(toolbar, nullptr);
    const QList<QToolButton*> buttons = toolbar->findChildren<QToolButton*>();
    EXPECT_EQ(buttons.size(), 2);
    for (QToolButton* b : buttons) {
        const QImage icon = b->icon().pixmap(16).toImage();
        EXPECT_FALSE(icon.isNull()) << b->toolTip().toStdString();
        // Copies of a QIcon share their cache key, so an equal key means the very icon of the
        // library and not merely a similar picture. This relies on LibraryIcon giving the same
        // icon each time it is asked for a number.
        EXPECT_TRUE(b->icon().cacheKey() == LibraryIcon(nullptr, 1).cacheKey() ||
                    b->icon().cacheKey() == LibraryIcon(nullptr, 58).cacheKey())
            << b->toolTip().toStdString();
    }
}

TEST_F(QtWindow, TheTaskTreeRunsItsCommandNodes)
{
    QTreeWidget* tree = window->taskTree();
    // An ASSERT, because the lines below use the items without checking them for null.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "Stammdaten");
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "Kunden");
    emit tree->itemActivated(tree->topLevelItem(0), 0);  // a group does nothing
    // Emitting the signal stands in for a user's activation. The second top node carries a command
    // itself, and the child of the first runs the same 3002 as the menu entry; the list at the end
    // shows both calls and none for the group.
    emit tree->itemActivated(tree->topLevelItem(1), 0);
    emit tree->itemActivated(tree->topLevelItem(0)->child(0), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"Baum 3010", "Stamm 3002"}));
}

TEST_F(QtWindow, AnotherApplicationBringsItsMenuAndWindowTitle)
{
    // The application is registered as "ZWEIT", so finding it as "Zweit" shows that the lookup
    // ignores upper and lower case.
    frame->open(*frame->findApplication("Zweit"), true);
    QApplication::processEvents();
    QStringList titles;
    for (QAction* a : window->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, QStringList{"&Datei"});
    EXPECT_EQ(window->windowTitle(), "Zweite Anwendung");
    EXPECT_EQ(window->taskTree()->topLevelItemCount(), 0);
    // Closing the second application brings the first one back, with its three menus.
    frame->close(frame->active());
    QApplication::processEvents();
    EXPECT_EQ(window->menuBar()->actions().size(), 3);
    EXPECT_FALSE(window->grab().isNull());
}

TEST_F(QtWindow, TheMainDialogFillsTheWorkspace)
{
    HWND dialog = DlgOpen(frame->window(), ModuleFind("QVXDlg"), "AUSWAHL", 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(SetMainDialog(frame->window(), dialog, -1));
    QWidget* central = window->centralWidget();
    auto views = central->findChildren<QDialog*>();
    ASSERT_EQ(views.size(), 1);
    // Inside the workspace the dialog is a child widget and no longer a window of its own.
    EXPECT_FALSE(views[0]->isWindow());
    EXPECT_TRUE(views[0]->isVisibleTo(window.get()));
    EXPECT_TRUE(RemoveMainDialog(frame->window()));
    // No events are processed before this check: the dialog leaves the workspace within the call.
    // It is closed only afterwards, when the frame no longer shows it.
    EXPECT_TRUE(central->findChildren<QDialog*>().isEmpty());
    DlgClose(dialog);
}

// A modeless dialog stands in a tool window of its own while the module
// keeps it registered.
TEST_F(QtWindow, AModelessDialogStandsInAToolWindowWhileItIsRegistered)
{
    HWND dialog = DlgOpen(frame->window(), ModuleFind("QVXDlg"), "AUSWAHL", 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(SetModelessDialog(frame->window(), dialog));
    // Collects the tool windows directly below the main window; a dialog placed in the workspace
    // lies deeper and is not found. Qt::Tool consists of several bits that it shares with other
    // window types, so the masked flags are compared with the whole value, as a test for nonzero
    // would also accept an ordinary dialog.
    auto tools = [&] {
        QList<QDialog*> found;
        for (QDialog* d : window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
            if (d->isWindow() && (d->windowFlags() & Qt::Tool) == Qt::Tool) found << d;
        return found;
    };
    ASSERT_EQ(tools().size(), 1);
    EXPECT_TRUE(tools()[0]->isVisible());
    EXPECT_TRUE(window->centralWidget()->findChildren<QDialog*>().isEmpty()) << "not in the workspace's place";
    EXPECT_TRUE(RemoveModelessDialog(frame->window(), dialog));
    // A widget handed to deleteLater() goes only with its DeferredDelete event. Sending these
    // events here makes such deletions happen before the next search.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tools().isEmpty());
    DlgClose(dialog);
}

TEST(Accelerators, KeysOfTheAcceleratorTables)
{
    // With kAccelVirtKey the key is a Windows virtual key code: F1 is 0x70, so 0x78 is F9 and 0x76
    // is F7. Without it the key is a character, and control character 15 is Ctrl with the 15th
    // letter, O. A code that Qt has no key for gives an empty sequence.
    struct Case {
        Accelerator acc;
        const char* keys;
    } cases[] = {
        {{kAccelVirtKey, 0x78, 1}, "F9"},
        {{0, 15, 1}, "Ctrl+O"},  // a control character
        {{kAccelVirtKey | kAccelShift, 0x76, 1}, "Shift+F7"},
        {{kAccelVirtKey | kAccelControl, 0x2E, 1}, "Ctrl+Del"},
        {{kAccelVirtKey | kAccelControl, 0x2D, 1}, "Ctrl+Ins"},
        {{kAccelVirtKey, 0xE5, 1}, ""},  // unknown to Qt
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceleratorKey(c.acc).toString().toStdString(), c.keys) << c.acc.key;
}

TEST(HostDialogsQt, TheEditorsButtonInsertsAtTheCursor)
{
    TextEditRequest r;
    r.title = "Kopftext";
    r.text = "Anfang";
    r.buttonCaption = "&Textbausteine";
    // Stands for the module's answer to the button; the text starts with a blank because it is
    // inserted exactly as it is.
    r.pressButton = [] { return std::optional<std::string>(" Baustein"); };
    std::unique_ptr<QDialog> d(CreateTextEditDialog(r));
    // The widgets are found by their object names, so renaming them in the dialog breaks these
    // lookups.
    auto* edit = d->findChild<QPlainTextEdit*>("text");
    auto* extra = d->findChild<QPushButton*>("extra");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(extra, nullptr);
    // The text goes in at the cursor, which is therefore put behind "Anfang" first.
    edit->moveCursor(QTextCursor::End);
    extra->click();
    EXPECT_EQ(edit->toPlainText(), "Anfang Baustein");
    EXPECT_EQ(d->windowTitle(), "Kopftext");
}

TEST(HostDialogsQt, TheSelectionShowsTheRangeOfTheSortKey)
{
    PrintSelectionRequest r;
    r.title = "Notizen";
    r.keyCaption = "Name";
    r.from = "A";
    r.to = "M";
    r.rangeEditable = true;
    std::unique_ptr<QDialog> d(CreatePrintSelectionDialog(r));
    auto* from = d->findChild<QLineEdit*>("from");
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->text(), "A");
    EXPECT_TRUE(from->isEnabled());
    // The same request again, now with a fixed range. A second dialog is made because the first
    // was built while the flag was still true.
    r.rangeEditable = false;
    std::unique_ptr<QDialog> all(CreatePrintSelectionDialog(r));
    EXPECT_FALSE(all->findChild<QLineEdit*>("to")->isEnabled());
}

}  // namespace

TEST_F(QtWindow, AWriteThatWaitsForAnotherWorkstationShowsItUntilTheWaitEnds)
{
    const std::filesystem::path folder = qvx::testing::TestDir("busy-hook");
    const std::string global = (folder / "Global.qvx").string();
    // The table is made with the sqlite3 program before the frame opens the database, so nothing
    // of this process holds the file yet.
    ASSERT_EQ(std::system(("sqlite3 '" + global + "' 'CREATE TABLE Warten (Nr INTEGER)'").c_str()), 0);
    // Has to be set before dbInit, so that it works in the test's folder.
    frame->data_folder = folder.string();
    ASSERT_TRUE(dbInit(frame->window()));
    window->show();
    QApplication::processEvents();
    // Another workstation holds the database in a write transaction for two seconds.
    FILE* other = popen(
        ("sqlite3 '" + global +
         "' 'BEGIN IMMEDIATE;' 'INSERT INTO Warten VALUES (1);' '.shell echo gesperrt' '.shell sleep 2' "
         "'COMMIT;'")
            .c_str(),
        "r");
    ASSERT_NE(other, nullptr);
    char line[32] = {};
    // Waits until the other process reports its lock. That line is printed after its INSERT inside
    // the open transaction, so the write below is bound to meet the lock; without this wait it
    // could run first and never have to wait.
    ASSERT_NE(std::fgets(line, sizeof line, other), nullptr);
    EXPECT_STREQ(line, "gesperrt\n");
    // Starts during the two seconds of the other side's sleep, waits for its COMMIT and then
    // succeeds instead of reporting a locked database.
    EXPECT_TRUE(dbCommandSQL(frame->window(), "INSERT INTO Warten (Nr) VALUES (2)"));
    // Also waits for the other process to end.
    pclose(other);

    // The write waited: wait cursor and status text, kept until the event loop runs again.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(
        window->statusBar()->currentMessage().startsWith(QStringLiteral("Warte auf einen anderen Arbeitsplatz …")))
        << window->statusBar()->currentMessage().toStdString();
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    window->grab().save(QString::fromStdString(std::string(tmp ? tmp : "/tmp") + "/hostwindow-warten.png"), "PNG");
    // One pass of the event loop takes the wait cursor and the status text away again.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    // One row from each side: waiting lost neither write.
    EXPECT_EQ(dbGetNumberFromSQL(frame->window(), "SELECT COUNT(*) FROM Warten"), 2);
    // Closed here, while the frame's window still exists; TearDown destroys the frame.
    dbExit(frame->window());
}
