// The ledger's menus as the user opens them on the fixture company, with
// the posting workspace's set-up of the menu: each popup drawn offscreen
// for a look, and the captions of the posting commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "fixture/company.h"
#include "fixture/entry_support.h"
#include "qtui/host_window.h"
#include "testing/qt_app.h"

using namespace qvx;

namespace {

// The captions of a popup's items (sub-menus by their own caption).
std::vector<QString> captions(QMenu* menu)
{
    std::vector<QString> texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts.push_back(a->text());
    return texts;
}

}  // namespace

TEST(LedgerMenu, ThePopupsOfTheLedgerAreDrawnForALook)
{
    fixture::FixtureCompany company;
    ASSERT_NE(fixture::OpenApplication(company, "Zavi"), nullptr);
    QtHostWindow window(company.frame());
    window.resize(1000, 720);
    window.show();
    window.refresh();
    QApplication::processEvents();
    std::vector<QMenu*> popups;
    for (QAction* top : window.menuBar()->actions())
        if (QMenu* menu = top->menu()) popups.push_back(menu);
    ASSERT_EQ(popups.size(), 5u);
    // The posting commands of "Bearbeiten" read as what they do.
    const std::vector<QString> edit{"Buchungs&memo\tF9",     "Buchungen &bearbeiten...\tF3",
                                    "&OP-Auskunft\tF4",      "Kon&tenauskunft\tF5",
                                    "OP-Über&sicht\tF6",     "&Expertenmodus",
                                    "&Geschäftsvorfallmodus"};
    EXPECT_EQ(captions(popups[1]), edit);
    for (std::size_t i = 0; i < popups.size(); ++i) {
        popups[i]->adjustSize();
        const std::string file = fixture::PicturePath("zavi", "menue-" + std::to_string(i + 1) + ".png");
        EXPECT_TRUE(popups[i]->grab().save(QString::fromStdString(file)));
    }
}
