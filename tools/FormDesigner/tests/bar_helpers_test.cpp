// The frame's bar behaviour on real Qt widgets: Enter in a format box, a
// tool bar turned vertical, a tree bar's sizes kept in the settings.
#include "designer_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMainWindow>
#include <QToolBar>

#include "FormDesigner/doc/dock_sizes.h"
#include "FormDesigner/window/bar_helpers.h"
#include "utils/settingsfile.h"

namespace designer_test {
namespace {

TEST(BarHelpers, EnterChoosesTheBoxesEntryAndVerticalBarsHideTheirBoxes)
{
    QMainWindow frame;
    auto* bar = new QToolBar(&frame);
    frame.addToolBar(Qt::TopToolBarArea, bar);
    auto* size = new QComboBox(bar);
    size->setEditable(true);
    size->addItems({"8", "10", "12"});
    // The action is kept because a widget in a tool bar is shown and hidden through its action,
    // and that is what the checks below look at.
    QAction* boxAction = bar->addWidget(size);
    ConfirmWithEnter(size);
    HideBoxesWhenVertical(bar);
    std::vector<int> chosen;
    QObject::connect(size, &QComboBox::activated, [&](int index) { chosen.push_back(index); });
    // Setting the index from code does not emit activated, so whatever is recorded afterwards
    // comes from the Enter key.
    size->setCurrentIndex(2);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(size, &enter);
    ASSERT_FALSE(chosen.empty());
    // Only the first signal is checked, so a second one for the same key press would not fail the
    // test.
    EXPECT_EQ(chosen.front(), 2);

    // Adding a bar the window already has moves it to the new area, which changes its orientation.
    frame.addToolBar(Qt::LeftToolBarArea, bar);  // docked vertically
    EXPECT_FALSE(boxAction->isVisible());
    frame.addToolBar(Qt::TopToolBarArea, bar);
    EXPECT_TRUE(boxAction->isVisible());
}

TEST(BarHelpers, ATreeBarKeepsItsSizesInTheSettings)
{
    // A settings file of its own keeps stored sizes from elsewhere out of the check for the
    // default size; the path is reset at the end for the tests that follow.
    qvx::SetSettingsPath((qvx::testing::TestDir("designer-bars") / "settings.ini").string());
    {
        QMainWindow frame;
        auto* dock = new QDockWidget(&frame);
        // The dock floats, so the resize is kept as the floating size, which is read back below.
        dock->setFloating(true);
        KeepDockSizes(dock, "List");
        EXPECT_EQ(dock->size(), QSize(150, 250));  // nothing stored yet
        dock->resize(230, 410);
        QApplication::processEvents();
    }
    // Read after the window and its dock are gone, so the values come from the settings and not
    // from a live widget.
    EXPECT_EQ(LoadDockSizes("List").floatingWidth, 230);
    EXPECT_EQ(LoadDockSizes("List").floatingHeight, 410);
    qvx::SetSettingsPath({});
}

}  // namespace
}  // namespace designer_test
