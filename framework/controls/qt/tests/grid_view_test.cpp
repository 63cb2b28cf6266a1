// The grid widget on the offscreen screen: a screenshot into
// KONTORA_TEST_TMP, its colours where the grid says, clicks and keys reaching
// the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "controls/classes.h"
#include "controls/control.h"
#include "controls/control_messages.h"
#include "controls/edit_control.h"
#include "controls/grid_api.h"
#include "controls/library.h"
#include "qt/control_widgets.h"
#include "qt/grid_view.h"
#include "qt_test_support.h"
#include "testing/qt_app.h"
#include "utils/currency.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/module.h"
#include "win/window.h"

using namespace qvx;

namespace {

const bool kGridViewQt = qvx::testing::OnQtStart([] { InstallQtControls(); });

QColor colour(DWORD c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// One edit field a column: control ids from firstId, field ids from
// firstField, each column's mask, type, size and place in the row.
struct EditColumn {
    const char* mask;
    DWORD type, size, offset;
};
void setEditColumns(HWND grid, WORD firstId, DWORD firstField, const std::vector<EditColumn>& columns)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ControlCreate e;
        e.parent = grid;
        e.id = static_cast<WORD>(firstId + i);
        e.style = WS_CHILD | WS_BORDER;
        e.text = columns[i].mask;
        TableFieldInfo f;
        f.fieldId = static_cast<DWORD>(firstField + i);
        f.control = CreateLibraryControl("QVXEdit32", e);
        f.type = columns[i].type;
        f.size = columns[i].size;
        f.gridOffset = columns[i].offset;
        TableSetHCtrl(grid, static_cast<int>(i), &f);
    }
}

// A grid of number, text and amount in edit fields, six records.
HWND makeGrid(HWND dialog)
{
    HWND grid = TableCreate(dialog, nullptr, 10, WS_VSCROLL | WS_VISIBLE | TBS_EXTENDEDSEL,
                            "$C3$W[60'Nr'|140'Bezeichnung'|-90'Betrag']", 0, 0, 0, 170);
    TableInitInfo info{0, 3, 36};
    TableInitOnRecord(grid, &info);
    setEditColumns(grid, 20, 8193, {{"", QVT_LONG, 4, 0}, {"", QVT_TEXT, 24, 4}, {"$SR", QVT_CURRENCY, 8, 28}});
    const char* names[6] = {"Büromaterial", "Porto", "Reisekosten", "Miete", "Telefon", "Zinsen"};
    for (LONG r = 0; r < 6; ++r) {
        SendMessage(grid, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0);
        const LONG nr = 4900 + r;
        tagCY amount{(r % 2 ? -1 : 1) * (1250 + 1000 * r) * 100};
        DlgTableItemSetValue(grid, 0, r, 8193, QVT_LONG, &nr);
        DlgTableItemSetValue(grid, 0, r, 8194, QVT_TEXT, names[r]);
        DlgTableItemSetValue(grid, 0, r, 8195, QVT_CURRENCY, &amount);
    }
    DlgTableItemSetState(grid, 0, 1, 8193, TCS_TITLE | TCS_VISIBLE);
    DlgTableItemSetState(grid, 0, 2, 8194, TCS_GREY | TCS_VISIBLE);
    DlgTableSetStyle(grid, 0, 3, TRS_GREY, TRUE);
    DlgTableSetSel(grid, 0, 4, TRUE);
    DlgTableSetSel(grid, 0, 5, TRUE);
    return grid;
}

}  // namespace

TEST(GridView, ScreenshotShowsCellsTitlesAndTheActiveEditor)
{
    HWND dialog = CreateWindowHandle(nullptr);
    HWND grid = makeGrid(dialog);
    TableGrid* g = TableFromWindow(grid);
    QWidget* w = MakeGridWidget(grid, nullptr);
    ASSERT_TRUE(w);
    w->show();
    g->activate(0, 1);
    QApplication::processEvents();
    // The widget covers the grid's place, 170 pixels high, of which the
    // grid shows whole rows only.
    const GridRect r = g->windowRect();
    EXPECT_LT(r.height(), 170);
    EXPECT_EQ(w->size(), QSize(r.width(), 170));
    // The editor of the active cell shows its text over the cell.
    QWidget* editor = WindowWidget(ControlChild(grid, 21));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    GridRect cell;
    ASSERT_TRUE(g->cellRect(0, 1, cell));
    EXPECT_TRUE(editor->geometry().intersects(QRect(cell.left, cell.top, cell.width(), cell.height())));

    const QImage shot = w->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(QString::fromStdString(qvx::testing::TestTmpPath("grid_view.png")), "PNG"));
    // The desktop's colours: header and title-look cells in the button
    // face, plain cells in the base colour, every second record in the
    // alternate one, grey rows in the button face, selected rows in the
    // highlight.
    const QPalette pal = w->palette();
    const std::pair<std::pair<int, int>, QPalette::ColorRole> cells[] = {
        {{1, 0}, QPalette::Button}, {{2, 2}, QPalette::Base},      {{1, 2}, QPalette::AlternateBase},
        {{3, 1}, QPalette::Button}, {{4, 2}, QPalette::Highlight}, {{5, 1}, QPalette::Highlight},
    };
    EXPECT_EQ(shot.pixelColor(g->dataLeft() + 4, 3), pal.color(QPalette::Button));
    for (const auto& [at, role] : cells) {
        ASSERT_TRUE(g->cellRect(at.first, at.second, cell));
        EXPECT_EQ(shot.pixelColor(cell.left + 2, cell.top + 2), pal.color(role)) << at.first << "," << at.second;
    }
    delete w;

    // A title colour the settings set wins over the desktop's.
    const int index = QC_TITLE;
    const DWORD yellow = 0x80FFFF;
    SetQVXColors(1, &index, &yellow);
    w = MakeGridWidget(grid, nullptr);
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->grab().toImage().pixelColor(g->dataLeft() + 4, 3), colour(yellow));
    RegistryDeleteKey(nullptr, "colors", 1);
    ClassesInitColor();
    delete w;
    DestroyWindow(dialog);
}

// A cell with the bitmap state shows the field's picture for a value (a
// module's bitmap resource, its light grey transparent) and the other one,
// here none, for an empty cell; a module without the bitmap gives none.
TEST(GridView, BitmapCellsShowTheModulesPictureForAValue)
{
    HINSTANCE fixture = ModuleFind("ResFixture");
    ASSERT_TRUE(fixture);
    EXPECT_EQ(DlgTableLoadBitmap(fixture, 78), nullptr);
    GridBitmap red = DlgTableLoadBitmap(fixture, 77);
    ASSERT_TRUE(red);
    HWND dialog = CreateWindowHandle(nullptr);
    HWND grid = makeGrid(dialog);
    TableGrid* g = TableFromWindow(grid);
    ASSERT_TRUE(DlgTableSetItemBitmap(grid, 0, 8194, red, nullptr));
    DlgTableItemSetValue(grid, 0, 2, 8194, QVT_TEXT, nullptr);
    for (WORD row : {0, 2}) DlgTableItemSetState(grid, 0, row, 8194, TCS_BITMAP | TCS_VISIBLE);
    QWidget* w = MakeGridWidget(grid, nullptr);
    w->show();
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    // The colours across the middle line of the cell.
    const auto colours = [&](int row) {
        GridRect cell;
        EXPECT_TRUE(g->cellRect(row, 1, cell));
        std::vector<QColor> line;
        for (int x = cell.left; x < cell.right; ++x) line.push_back(shot.pixelColor(x, (cell.top + cell.bottom) / 2));
        return line;
    };
    const auto holds = [](const std::vector<QColor>& line, QColor c) {
        return std::find(line.begin(), line.end(), c) != line.end();
    };
    EXPECT_TRUE(holds(colours(0), Qt::red));
    EXPECT_FALSE(holds(colours(0), QColor(0xC0, 0xC0, 0xC0)));
    EXPECT_FALSE(holds(colours(2), Qt::red));
    delete w;
    DestroyWindow(dialog);
    DlgTableFreeBitmap(red);
}

TEST(GridView, ClicksAndKeysReachTheGrid)
{
    HWND dialog = CreateWindowHandle(nullptr);
    HWND grid = makeGrid(dialog);
    TableGrid* g = TableFromWindow(grid);
    QWidget* w = MakeGridWidget(grid, nullptr);
    w->show();
    QApplication::processEvents();
    GridRect cell;
    ASSERT_TRUE(g->cellRect(2, 0, cell));
    const QPointF at((cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::processEvents();
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_TRUE(g->editing());
    EXPECT_EQ(DlgTableGetSelCount(grid, 0), 1);
    // Tab in the cell's editor moves the grid on.
    QWidget* editor = WindowWidget(ControlChild(grid, 20));
    ASSERT_TRUE(editor);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(editor, &tab);
    QApplication::processEvents();
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 2);  // the grey name of record 2 is no stop
    delete w;
    DestroyWindow(dialog);
}

// A right click makes the cell under the mouse current and offers the
// grid's context menu there; the entry chosen is posted to the grid's
// parent as the command of its id. The menu of a column takes the place of
// the grid's; outside the cells there is none.
TEST(GridView, ARightClickOffersTheCellsMenuAndSendsTheChosenCommand)
{
    HWND dialog = CreateWindowHandle(nullptr);
    std::vector<WPARAM> commands;
    SetWindowProc(dialog, [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg == WM_COMMAND && !lParam) commands.push_back(wParam);
        return 0;
    });
    HWND grid = makeGrid(dialog);
    TableGrid* g = TableFromWindow(grid);
    MenuItem popup{
        0,
        0,
        "",
        true,
        {MenuItem{0, 6805, "Aufteilung", false, {}}, MenuItem{kMenuGrayed, 6806, "OP-Aufteilung", false, {}}}};
    g->setContextMenu(0, Menu{{popup}});
    g->setContextMenu(8195, Menu{{MenuItem{0, 0, "", true, {MenuItem{0, 1550, "Aufteilung", false, {}}}}}});
    QWidget* w = MakeGridWidget(grid, nullptr);
    w->show();
    QApplication::processEvents();

    const auto rightClickAt = [&](const QPoint& at) {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions()) shown << (a->isEnabled() ? a->text() : "(" + a->text() + ")");
            // The user clicks the first entry.
            const QPointF at = menu->actionGeometry(menu->actions().front()).center();
            for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent e(type, at, menu->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(menu, &e);
            }
            if (menu->isVisible()) menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &event);
        QApplication::processEvents();
        DispatchPostedMessages();
        return shown;
    };
    const auto rightClick = [&](int row, int col) {
        GridRect cell;
        EXPECT_TRUE(g->cellRect(row, col, cell));
        return rightClickAt(QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    };
    EXPECT_EQ(rightClick(1, 1), (QStringList{"Aufteilung", "(OP-Aufteilung)"}));
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(commands, std::vector<WPARAM>{MakeWParam(6805, 0)});
    EXPECT_EQ(rightClick(4, 2), QStringList{"Aufteilung"});
    EXPECT_EQ(g->currentRow(), 4);
    EXPECT_EQ(commands.back(), MakeWParam(1550, 0));
    EXPECT_TRUE(rightClickAt(QPoint(g->dataLeft() + 10, 2)).isEmpty()) << "the header has no menu";
    EXPECT_EQ(commands.size(), 2u);
    delete w;
    DestroyWindow(dialog);
}

namespace {

// A look-up provider that counts the searches Tab asks for.
class CountingLookup : public CMiniBrowserRoot {
public:
    explicit CountingLookup(int& searches) : searches_(searches) {}
    int IsRunning() override { return 0; }
    int List(HWND) override { return 0; }
    int Search(HWND) override { return ++searches_, 0; }
    int WasCanceled() override { return 0; }

private:
    int& searches_;
};

void press(Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    QKeyEvent event(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
}

}  // namespace

// Tab belongs to the cell's edit field first (its look-up searches), which
// hands it to the grid; the focus follows the grid's cell and stays inside
// the grid while the grid moves between its cells.
TEST(GridView, TabInACellEditorMovesTheGridAndKeepsTheFocusInside)
{
    HWND dialog = CreateWindowHandle(nullptr);
    HWND grid = makeGrid(dialog);
    TableGrid* g = TableFromWindow(grid);
    int searches = 0;
    HWND first = ControlChild(grid, 20);
    ASSERT_EQ(SendMessage(first, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>("$Sb")), 1);
    EditSetMiniBrowser(first, new CountingLookup(searches));

    QWidget window;
    QWidget* w = MakeGridWidget(grid, &window);
    auto* after = new QLineEdit(&window);
    after->move(0, w->height() + 4);
    window.resize(w->width(), w->height() + 40);
    window.show();
    window.activateWindow();
    QApplication::processEvents();

    GridRect cell;
    ASSERT_TRUE(g->cellRect(2, 0, cell));
    const QPointF at((cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0);
    QMouseEvent click(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &click);
    QApplication::processEvents();
    ASSERT_TRUE(g->editing());
    EXPECT_EQ(QApplication::focusWidget(), WindowWidget(first));

    press(Qt::Key_Tab);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 2);  // the grey name of record 2 is no stop
    EXPECT_EQ(QApplication::focusWidget(), WindowWidget(ControlChild(grid, 22)));

    press(Qt::Key_Backtab);
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 0);
    EXPECT_EQ(QApplication::focusWidget(), WindowWidget(first));
    EXPECT_EQ(searches, 1);  // the look-up belongs to the field left
    delete w;
    DestroyWindow(dialog);
}

namespace {

// A grid of a date and an amount in edit fields, one record.
HWND makeEntryGrid(HWND dialog)
{
    HWND grid = TableCreate(dialog, nullptr, 11, WS_VISIBLE, "$C2$W[90'Datum'|-110'Betrag']", 0, 0, 0, 60);
    TableInitInfo info{0, 2, 12};
    TableInitOnRecord(grid, &info);
    setEditColumns(grid, 30, 8200, {{"$FD", QVT_DATE, 4, 0}, {"$SR$FC", QVT_CURRENCY, 8, 4}});
    SendMessage(grid, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0);
    return grid;
}

// Types over the text of the focused cell editor key by key, then Tab.
void typeOverAndTab(const QString& text)
{
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor);
    static_cast<QLineEdit*>(editor)->selectAll();
    for (QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &key);
    }
    if (text.isEmpty()) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &del);
    }
    press(Qt::Key_Tab);
    qvx::testing::Settle();
}

}  // namespace

// A date or amount typed into a cell is stored as meant, or refused with a
// message: the cell stays active with the text as typed and the row keeps
// its value.
TEST(GridView, TypedDatesAndAmountsInACellAreStoredOrRefused)
{
    const tagKDATE today{15, 2, 2024};
    setFixedNow(&today);
    HWND dialog = CreateWindowHandle(nullptr);
    HWND grid = makeEntryGrid(dialog);
    TableGrid* g = TableFromWindow(grid);
    QWidget window;
    QWidget* w = MakeGridWidget(grid, &window);
    window.resize(w->width(), w->height());
    window.show();
    window.activateWindow();
    QApplication::processEvents();

    struct Case {
        int column;
        const char* typed;
        const char* stored;  // the value as the cell shows it; null: refused
    } cases[] = {
        {0, "150126", "15.01.2026"}, {0, "15.1.", "15.01.2024"}, {0, "29.02.00", "29.02.2000"},
        {0, "29.02.2026", nullptr},  {0, "31.02.2026", nullptr}, {1, "1234.56", "1.234,56"},
        {1, "-12,50", "-12,50"},     {1, "1.234,5", "1.234,50"}, {1, "", "0,00"},
        {1, "1a0,00", nullptr},      {1, "1.2.3", nullptr},
    };
    for (const Case& c : cases) {
        HeadlessMessages().reset();
        ASSERT_TRUE(g->activate(0, c.column));
        QWidget* editor = WindowWidget(ControlChild(grid, static_cast<WORD>(30 + c.column)));
        ASSERT_TRUE(editor);
        editor->setFocus();
        QApplication::processEvents();
        typeOverAndTab(QString::fromUtf8(c.typed));
        std::string shown;
        char text[40] = "";
        if (c.column == 0) {
            tagKDATE date{};
            DlgTableItemGetValue(grid, 0, 0, 8200, QVT_DATE, &date);
            DateToStr(&date, text);
        } else {
            tagCY amount{};
            DlgTableItemGetValue(grid, 0, 0, 8201, QVT_CURRENCY, &amount);
            Currency(amount).ToStr(text, 2, 1);
        }
        if (c.stored) {
            EXPECT_TRUE(HeadlessMessages().shown().empty()) << c.typed;
            EXPECT_STREQ(text, c.stored) << c.typed;
            continue;
        }
        ASSERT_EQ(HeadlessMessages().shown().size(), 1u) << c.typed;
        EXPECT_EQ(HeadlessMessages().shown()[0].plain.find(std::string("\"") + c.typed + "\""), 0u);
        EXPECT_TRUE(g->editing());
        EXPECT_EQ(g->currentColumn(), c.column) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), editor) << c.typed;
        EXPECT_EQ(GetWindowText(ControlChild(grid, static_cast<WORD>(30 + c.column))), c.typed);
        typeOverAndTab(c.column == 0 ? "1.1.24" : "1");  // corrected, the cell is left
        EXPECT_EQ(HeadlessMessages().shown().size(), 1u) << c.typed;
    }
    HeadlessMessages().reset();
    setFixedNow(nullptr);
    DestroyWindow(dialog);
}
