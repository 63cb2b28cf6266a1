// The first use as a new user meets it: a company made through the
// first-start wizard, the applications in the main window's task tree,
// the backup from the tree, and the next start in the application the last
// session ended in, or in the participant's start module.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "KtUtils/setup_wizard.h"
#include "db/db.h"
#include "dlg/dlg_driver.h"
#include "host/frame.h"
#include "host/startup.h"
#include "ids/KtSys.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "qtui/host_window.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"
#include "win/host.h"

namespace fs = std::filesystem;
using namespace qvx;

namespace {

constexpr char kPassword[] = "geheim-2026";

// The set-up wizard with what a new company needs: a short name and the
// first year; the pages in between as they come.
void newCompany(DlgDriver& d)
{
    ASSERT_TRUE(d.next());
    EXPECT_TRUE(d.enter(ids::KtrWin::FKonstKurzbez, "Erste Firma"));
    for (int page = ktutils::kWizName; page < ktutils::kWizYear && d.page() < ktutils::kWizYear; ++page)
        ASSERT_TRUE(d.next()) << d.page();
    EXPECT_TRUE(d.enter(ids::KtUtils::itWizJahr, "2026"));
    ASSERT_TRUE(d.next());
    EXPECT_TRUE(d.ok());
}

// Double click on the item as the mouse gives it.
void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    ASSERT_NE(item, nullptr);
    QWidget* port = tree->viewport();
    const QPoint at = tree->visualItemRect(item).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent e(type, at, port->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    }
    QApplication::processEvents();
}

QTreeWidgetItem* itemNamed(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

class FirstUse : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessMessages().reset();
        ClearDialogScripts();
        folder_ = qvx::testing::TestDir("erste-nutzung").string();
        SetSettingsPath(folder_ + "/settings.ini");
    }
    void TearDown() override
    {
        EXPECT_EQ(PendingDialogScripts(), 0u);
        SetSettingsPath("");
    }
    // The program's start on the folder; the tip of the day comes up and
    // shows a tip with its text.
    bool start(HostFrame& frame)
    {
        const DataFolderResult r = OpenDataFolder(frame, folder_);
        if (!r.ok) return false;
        ScriptDialog("TipOfTheDay", [](DlgDriver& d) {
            EXPECT_NE(d.text(ids::KtUtils::itTipTitel), "");
            EXPECT_NE(d.text(ids::KtUtils::itTipText), "");
            EXPECT_TRUE(d.ok());
        });
        return frame.start(r.firstStart);
    }
    void logInAgain()
    {
        ScriptDialog("LoginDlg", [](DlgDriver& d) {
            EXPECT_TRUE(d.enter(ids::KtSys::itLoginName, "QVX"));
            EXPECT_TRUE(d.enter(ids::KtSys::itLoginKennwort, kPassword));
            EXPECT_TRUE(d.ok());
        });
    }
    static void end(HostFrame& frame)
    {
        frame.closeAll();
        dbExit(frame.window());
    }
    std::string folder_;
};

TEST_F(FirstUse, TheTreeLeadsToTheApplicationsAndTheNextStartGoesOnInTheLastOne)
{
    {
        HostFrame frame;
        ScriptDialog("Kontora", [](DlgDriver& d) {
            EXPECT_TRUE(d.enter(ids::KtUtils::itAdminKennwort, kPassword));
            EXPECT_TRUE(d.enter(ids::KtUtils::itAdminKennwort2, kPassword));
            ASSERT_TRUE(d.next());
            EXPECT_TRUE(d.click(ids::KtUtils::itStartNeu));
            ScriptDialog("Mandant anlegen", newCompany);
            EXPECT_TRUE(d.ok());
        });
        ASSERT_TRUE(start(frame));
        QtHostWindow window(frame);
        window.show();
        window.refresh();
        QTreeWidget* tree = window.taskTree();

        // The applications come first, the ledger at their head, the
        // executive overview among them.
        QTreeWidgetItem* programs = tree->topLevelItem(0);
        ASSERT_NE(programs, nullptr);
        EXPECT_EQ(programs->text(0), "Programme");
        ASSERT_GE(programs->childCount(), 5);
        EXPECT_EQ(programs->child(0)->text(0), "Finanzbuchhaltung");
        EXPECT_NE(itemNamed(tree, "Chefübersicht"), nullptr);
        // The window names the program and the open company; the first menu
        // ends the program.
        EXPECT_EQ(window.windowTitle().toStdString(), "Kontora – Erste Firma");
        const QList<QAction*> fileMenu = window.menuBar()->actions().front()->menu()->actions();
        EXPECT_EQ(fileMenu.back()->text().remove(QChar('&')).toStdString(), "Beenden");

        // A double click on "Datensicherung" makes one backup and says where.
        HeadlessMessages().reset();
        doubleClick(tree, itemNamed(tree, "Datensicherung"));
        const fs::path backups = fs::path(folder_) / "Backup";
        ASSERT_TRUE(fs::is_directory(backups));
        // The company's backup, and the global database's beside it.
        std::vector<std::string> companies;
        for (const auto& e : fs::directory_iterator(backups))
            if (e.path().filename().string().rfind("Global_", 0) != 0) companies.push_back(e.path().string());
        ASSERT_EQ(companies.size(), 1u);
        const std::string file = companies[0];
        int told = 0;
        for (const auto& box : HeadlessMessages().shown()) {
            EXPECT_EQ(box.plain, "Die Datensicherung wurde gespeichert:\n" + file);
            ++told;
        }
        EXPECT_EQ(told, 1);

        doubleClick(tree, itemNamed(tree, "Finanzbuchhaltung"));
        ASSERT_NE(frame.active(), nullptr);
        EXPECT_EQ(frame.active()->application().library, "Zavi");
        window.refresh();
        EXPECT_NE(itemNamed(tree, "Kunden"), nullptr);  // the ledger's own tree
        EXPECT_EQ(window.windowTitle().toStdString(), "Kontora Finanzbuchhaltung – Erste Firma");
        end(frame);
    }
    {
        // The next start logs in and goes on in the ledger.
        HostFrame frame;
        logInAgain();
        ASSERT_TRUE(start(frame));
        ASSERT_NE(frame.active(), nullptr);
        EXPECT_EQ(frame.active()->application().library, "Zavi");
        // Back in the suite's own window, the start after stays there.
        QtHostWindow window(frame);
        window.show();
        window.refresh();
        doubleClick(window.taskTree(), itemNamed(window.taskTree(), "Kontora"));
        EXPECT_EQ(frame.active(), frame.mainWorkspace());
        end(frame);
    }
    {
        HostFrame frame;
        logInAgain();
        ASSERT_TRUE(start(frame));
        EXPECT_EQ(frame.active(), frame.mainWorkspace());
        // A start module the participant chose opens at every start.
        ASSERT_TRUE(RegistrySetValue(frame.window(), "Profile\\Startmodule", "Module", "b", QVT_TEXT, 0));
        end(frame);
    }
    {
        HostFrame frame;
        logInAgain();
        ASSERT_TRUE(start(frame));
        ASSERT_NE(frame.active(), nullptr);
        EXPECT_EQ(frame.active()->application().library, "Abf");
        end(frame);
    }
}

}  // namespace
