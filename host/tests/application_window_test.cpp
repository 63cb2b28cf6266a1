// The application windows as the user meets them on a company: the menus,
// toolbar and task tree of each definition, drawn offscreen for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTreeWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "fixture/company.h"
#include "fixture/entry_support.h"
#include "qtui/host_window.h"
#include "testing/qt_app.h"

using namespace qvx;

// Each case gets its own company and window, whose menu captions and task tree are compared with
// the table before a picture is saved. A failed EXPECT lets the remaining checks and cases run.
TEST(ApplicationWindow, EachApplicationShowsItsMenusToolbarAndTaskTree)
{
    // Captions are compared whole and in order, so a moved "&" fails the case too.
    const std::vector<QString> fivePopups{"&Datei", "&Bearbeiten", "&Stammdaten", "&Report", "E&xtras"};
    const std::vector<QString> threePopups{"&Datei", "&Stammdaten", "E&xtras"};
    // treeTop leaves out the leading "Programme" group: Abf's 3 + 23 expects 27 top-level items,
    // ChefDef's 0 expects one.
    struct Case {
        const char* app;
        std::vector<QString> popups;
        int treeTop;  // first-level nodes of the task tree
    } cases[] = {
        {"Zavi", fivePopups, 4},
        {"Abf", fivePopups, 3 + 23},
        {"Zudi", fivePopups, 3 + 11},
        {"Zvk", {"&Datei", "&Bearbeiten", "&Ansicht", "&Stammdaten", "&Report", "E&xtras"}, 2},
        {"Kabu", fivePopups, 3},
        {"ChefDef", {"&Datei", "&Bearbeiten", "&Ansicht", "&Export", "E&xtras"}, 0},
        {"Aktuell", threePopups, 0},
        {"Regie", threePopups, 46},
    };
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    for (const Case& c : cases) {
        // Declared before the window, so the window is destroyed first, while the company still
        // exists.
        fixture::FixtureCompany company;
        Workspace* ws = fixture::OpenApplication(company, c.app);
        // ASSERT leaves the whole test, so the cases after this one do not run.
        ASSERT_NE(ws, nullptr) << c.app;
        QtHostWindow window(company.frame());
        window.resize(1000, 720);
        window.show();
        window.refresh();
        window.taskTree()->expandAll();
        // Handles the events still pending from showing and expanding before anything is read or
        // grabbed.
        QApplication::processEvents();
        std::vector<QString> popups;
        for (QAction* a : window.menuBar()->actions()) popups.push_back(a->text());
        EXPECT_EQ(popups, c.popups) << c.app;
        // The applications' group first, then the application's own tree.
        EXPECT_EQ(window.taskTree()->topLevelItemCount(), 1 + c.treeTop) << c.app;
        EXPECT_EQ(window.taskTree()->topLevelItem(0)->text(0), "Programme") << c.app;
        // With the variable unset or empty, Zavi's picture goes to /tmp/fenster-Zavi.png.
        const std::string file = std::string(tmp && *tmp ? tmp : "/tmp") + "/fenster-" + c.app + ".png";
        // Only the saving is checked, not what the picture shows; an unwritable folder fails the
        // case.
        EXPECT_TRUE(window.grab().toImage().save(QString::fromStdString(file), "PNG")) << c.app;
    }
}
