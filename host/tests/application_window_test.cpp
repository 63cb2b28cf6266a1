// An application window as the user meets it on a company: the menus,
// toolbar and task tree of its definition, drawn offscreen for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTreeWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "fixture/company.h"
#include "qtui/host_window.h"
#include "testing/qt_app.h"

using namespace qvx;

TEST(ApplicationWindow, OrderProcessingShowsItsMenusToolbarAndTaskTree)
{
    fixture::FixtureCompany company;
    company.frame().openMain();
    Workspace* ws = company.frame().open(*company.frame().findApplication("Abf"), true);
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(ws->taskTreeName(), "ABF");
    QtHostWindow window(company.frame());
    window.resize(1000, 720);
    window.show();
    window.refresh();
    window.taskTree()->expandAll();
    QApplication::processEvents();
    std::vector<QString> popups;
    for (QAction* a : window.menuBar()->actions()) popups.push_back(a->text());
    EXPECT_EQ(popups, (std::vector<QString>{"&Datei", "&Bearbeiten", "&Stammdaten", "&Report", "E&xtras"}));
    // Three groups, then the commands of the first level.
    EXPECT_EQ(window.taskTree()->topLevelItemCount(), 3 + 23);
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    const std::string file = std::string(tmp && *tmp ? tmp : "/tmp") + "/auftrag-fenster.png";
    EXPECT_TRUE(window.grab().toImage().save(QString::fromStdString(file), "PNG"));
}
