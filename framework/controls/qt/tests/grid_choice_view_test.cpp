// A choice cell of the grid widget on the offscreen screen: its drop-down
// list opened and chosen from by keys and by the mouse, the choice stored
// in the row.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "controls/control.h"
#include "controls/grid_api.h"
#include "controls/library.h"
#include "qt/control_widgets.h"
#include "qt/grid_view.h"
#include "qt_test_support.h"
#include "utils/values.h"
#include "win/window.h"

using namespace qvx;

namespace gridchoiceview {

constexpr WORD kNumber = 8193, kKind = 8194, kKindId = 41;

void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, modifiers, text);
    QApplication::sendEvent(target, &press);
    QApplication::processEvents();
}

void clickAt(QWidget* target, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    QApplication::processEvents();
}

// A grid of a number and a class, the class in a drop-down list as the
// dialog engine makes it for a choice field; two records of class 1 and 0.
HWND makeGrid(HWND dialog)
{
    HWND grid = TableCreate(dialog, nullptr, 12, WS_VISIBLE, "$C2$W[60'Nr'|140'Art']", 0, 0, 0, 80);
    TableInitInfo info{0, 2, 8};
    TableInitOnRecord(grid, &info);
    ControlCreate c;
    c.parent = grid;
    c.id = 40;
    c.style = WS_CHILD | WS_BORDER;
    TableFieldInfo f;
    f.fieldId = kNumber;
    f.control = CreateLibraryControl("QVXEdit32", c);
    f.type = QVT_LONG;
    f.size = 4;
    TableSetHCtrl(grid, 0, &f);
    c.id = kKindId;
    c.style = WS_CHILD | WS_BORDER | CBS_DROPDOWNLIST;
    c.text = "$[-- --;Zahlen;Scheck;Einziehen]";
    f.fieldId = kKind;
    f.control = CreateLibraryControl("QVXCombo32", c);
    f.type = QVT_CHOICE;
    f.gridOffset = 4;
    TableSetHCtrl(grid, 1, &f);
    for (LONG r = 0; r < 2; ++r) {
        SendMessage(grid, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0);
        const LONG kind = 1 - r;
        DlgTableItemSetValue(grid, 0, r, kKind, QVT_CHOICE, &kind);
    }
    return grid;
}

LONG kindOf(HWND grid, LONG row)
{
    LONG v = -9;
    DlgTableItemGetValue(grid, 0, row, kKind, QVT_CHOICE, &v);
    return v;
}

TEST(GridChoiceView, TheDropDownOpensByKeysAndMouseAndItsChoiceIsStored)
{
    HWND dialog = CreateWindowHandle(nullptr);
    HWND grid = makeGrid(dialog);
    TableGrid* g = TableFromWindow(grid);
    QWidget window;
    QWidget* w = MakeGridWidget(grid, &window);
    window.resize(w->size());
    qvx::testing::ShowActive(window);
    auto* box = qobject_cast<QComboBox*>(WindowWidget(ControlChild(grid, kKindId)));
    ASSERT_TRUE(box);
    const auto clickCell = [&](int row) {
        GridRect cell;
        ASSERT_TRUE(g->cellRect(row, 1, cell));
        clickAt(w, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        qvx::testing::Settle();
    };

    // Keys: F4 opens, Down and Return choose, Alt+Down opens again and
    // Escape closes it without a choice; a typed first letter chooses, Tab
    // takes the entry into the row.
    clickCell(0);
    ASSERT_TRUE(g->editing());
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->currentText(), "Zahlen");
    key(box, Qt::Key_F4);
    ASSERT_TRUE(box->view()->isVisible());
    key(box->view(), Qt::Key_Down);
    key(box->view(), Qt::Key_Return);
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_EQ(box->currentText(), "Scheck");
    key(box, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(box->view()->isVisible());
    key(box->view(), Qt::Key_Up);
    key(box->view(), Qt::Key_Escape);
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_EQ(box->currentText(), "Scheck");
    EXPECT_TRUE(g->editing()) << "Escape of the open list stays in the cell";
    key(box, Qt::Key_Up);
    EXPECT_EQ(box->currentText(), "Zahlen");
    key(box, Qt::Key_E, Qt::NoModifier, "e");
    EXPECT_EQ(box->currentText(), "Einziehen");
    key(box, Qt::Key_Tab);
    qvx::testing::Settle();
    EXPECT_EQ(kindOf(grid, 0), 3);
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->cellText(0, 1, 80), "Einziehen");

    // Mouse: a click on the cell activates it, one on the box opens the
    // list, one on an entry chooses it; Return takes it.
    clickCell(1);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->currentText(), "-- --");
    clickAt(box, box->rect().center());
    ASSERT_TRUE(box->view()->isVisible());
    // The list ignores a release that could still belong to its opening click.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() <= QApplication::doubleClickInterval() + 50) QApplication::processEvents();
    const QRect entry = box->view()->visualRect(box->model()->index(2, 0));
    clickAt(box->view()->viewport(), entry.center());
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_EQ(box->currentText(), "Scheck");
    key(box, Qt::Key_Return);
    qvx::testing::Settle();
    EXPECT_EQ(kindOf(grid, 1), 2);
    EXPECT_EQ(kindOf(grid, 0), 3);
    delete w;
    DestroyWindow(dialog);
}

// A withheld entry is not in the open list, and keys pass over it.
TEST(GridChoiceView, TheListLeavesOutAWithheldEntry)
{
    HWND dialog = CreateWindowHandle(nullptr);
    HWND grid = makeGrid(dialog);
    ASSERT_TRUE(DlgTableComboWithhold(grid, 0, kKind, 2));
    TableGrid* g = TableFromWindow(grid);
    QWidget window;
    QWidget* w = MakeGridWidget(grid, &window);
    window.resize(w->size());
    qvx::testing::ShowActive(window);
    auto* box = qobject_cast<QComboBox*>(WindowWidget(ControlChild(grid, kKindId)));
    ASSERT_TRUE(box);
    GridRect cell;
    ASSERT_TRUE(g->cellRect(0, 1, cell));
    clickAt(w, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    qvx::testing::Settle();
    ASSERT_EQ(QApplication::focusWidget(), box);
    key(box, Qt::Key_F4);
    ASSERT_TRUE(box->view()->isVisible());
    EXPECT_TRUE(box->view()->visualRect(box->model()->index(2, 0)).isEmpty()) << "Scheck is shown";
    key(box->view(), Qt::Key_Down);
    key(box->view(), Qt::Key_Return);
    EXPECT_EQ(box->currentText(), "Einziehen");
    key(box, Qt::Key_Up);
    EXPECT_EQ(box->currentText(), "Zahlen");
    delete w;
    DestroyWindow(dialog);
}

}  // namespace gridchoiceview
