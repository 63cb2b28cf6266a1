/*
 * Drives grids through focus, keys, clicks and the wheel and checks which cell becomes current and
 * what the parent dialog hears of it. The GridNavigation tests share a dialog whose window
 * procedure writes messages down as short texts; step() runs one action and returns just the texts
 * it caused. Cell values are written and read through the DlgTable calls while an edit control
 * holds the current one. The selection and scrolling tests build their own dialogs and grids and
 * need no notes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controls/control.h"
#include "controls/control_messages.h"
#include "controls/grid_api.h"
#include "controls/library.h"
#include "utils/values.h"
#include "win/window.h"

using namespace qvx;

namespace {

// The expected notes spell this id out, as in "0001/100", so a new value means changing those
// texts too.
constexpr WORD kGridId = 100;

// A dialog with a grid of three long fields, edited in edit fields 200,
// 201 and 202; field 1 is read-only, field 2 an Enter stop. The dialog
// notes the notifications and messages it gets.
class GridNavigation : public ::testing::Test {
protected:
    // The order matters: the grid learns its record layout first, then its fields, then the states
    // of the template, and the records come last so that they take those states over.
    void SetUp() override
    {
        dialog_ = CreateWindowHandle(nullptr);
        // The procedure captures the fixture and writes to its notes, so the dialog must not
        // outlive it; TearDown destroys the window before that can happen.
        SetWindowProc(dialog_, [this](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
            char line[40];
            if (msg == WM_COMMAND) {
                if (HiWord(w) == TN_SETFOCUS || HiWord(w) == TN_KILLFOCUS) return 0;  // noted apart
                // A note is the notification code in four hex digits and the control id in
                // decimal: code 1 from the grid gives "0001/100".
                std::snprintf(line, sizeof line, "%04X/%u", HiWord(w), LoWord(w));
                notes_.push_back(line);
                return HiWord(w) == TN_PASTLAST ? pastLastAnswer_ : 0;
            }
            if (msg == WM_NEXTDLGCTL) {
                std::snprintf(line, sizeof line, "nextctl %u", static_cast<unsigned>(w));
                notes_.push_back(line);
            } else if (msg == QM_NEXTRETURNSTOP) {
                // The low word gives the direction, 0 forward and 1 backward, and the high word
                // the id of the grid that was left.
                std::snprintf(line, sizeof line, "return %u/%u", LoWord(w), HiWord(w));
                notes_.push_back(line);
            }
            return 0;
        });
        grid_ = TableCreate(dialog_, nullptr, kGridId, WS_VSCROLL, "$C3$W[60'A'|60'B'|60'C']", 0, 0, 300, 200);
        ASSERT_TRUE(grid_);
        // Three fields in a record of 12 bytes: the loop below places longs of 4 bytes at offsets
        // 0, 4 and 8.
        TableInitInfo info{0, 3, 12};
        ASSERT_EQ(TableInitOnRecord(grid_, &info), 1);
        for (int i = 0; i < 3; ++i) {
            ControlCreate e;
            e.parent = grid_;
            e.id = static_cast<WORD>(200 + i);
            e.style = WS_CHILD;
            TableFieldInfo f;
            f.fieldId = static_cast<DWORD>(8193 + i);
            f.control = CreateLibraryControl("QVXEdit32", e);
            f.type = QVT_LONG;
            f.size = 4;
            f.gridOffset = static_cast<DWORD>(4 * i);
            ASSERT_EQ(TableSetHCtrl(grid_, i, &f), 1);
        }
        // The record count addresses the template of later records.
        ASSERT_TRUE(DlgTableItemSetState(grid_, 0, 0, 8194, TCS_VISIBLE));
        // With no records yet, record 0 is the template. The state 21 is 5 plus 16, and the 16
        // makes the cell an Enter stop: the Enter test sets 5 to take the stop away.
        ASSERT_TRUE(DlgTableItemSetState(grid_, 0, 0, 8195, 21));
        for (int r = 0; r < 2; ++r) ASSERT_EQ(SendMessage(grid_, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0), 1);
        g_ = TableFromWindow(grid_);
    }
    void TearDown() override { DestroyWindow(dialog_); }

    // Runs one step and gives the notes it left, posted messages delivered.
    std::vector<std::string> step(const std::function<void()>& action)
    {
        // Messages still waiting from an earlier step are delivered before the notes are cleared,
        // or they would count as this step's. The second dispatch brings in what the action itself
        // posted, such as the return navigation.
        DispatchPostedMessages();
        notes_.clear();
        action();
        DispatchPostedMessages();
        return notes_;
    }
    void key(UINT vk, UINT keys = 0) { g_->keyDown(vk, keys); }
    // Row and column are both -1 once the focus has left the grid past its first or last cell.
    std::pair<int, int> cell() const { return {g_->currentRow(), g_->currentColumn()}; }

    HWND dialog_ = nullptr;
    HWND grid_ = nullptr;
    TableGrid* g_ = nullptr;
    std::vector<std::string> notes_;
    // The dialog's reply to TN_PASTLAST: 0 lets the focus go on to the next control, 1 keeps it
    // from doing so.
    LRESULT pastLastAnswer_ = 0;
};

using Notes = std::vector<std::string>;
using Cell = std::pair<int, int>;

}  // namespace

TEST_F(GridNavigation, TabMovesOverEditableCellsAndLeavesAfterTheLastRecord)
{
    EXPECT_EQ(step([&] { SendMessage(grid_, wm::SetFocus, 0, 0); }), (Notes{"0001/100"}));
    EXPECT_EQ(cell(), (Cell{0, 0}));
    ASSERT_TRUE(g_->editing());
    struct Step {
        Cell to;
        Notes notes;
    };
    const Step tabs[] = {
        {{0, 2}, {}},             // the read-only field is passed over
        {{1, 0}, {"0001/100"}},   // another record
        {{1, 2}, {}},
        {{-1, -1}, {"800A/100", "nextctl 0"}},  // past the last record, the parent lets it go
    };
    // The steps build on each other: Tab starts from the cell where the step before ended, so the
    // rows of the table cannot be reordered.
    for (const Step& s : tabs) {
        EXPECT_EQ(step([&] { key(VK_TAB_KEY); }), s.notes);
        EXPECT_EQ(cell(), s.to);
    }
    EXPECT_FALSE(g_->editing());
    // The next focus starts at the first editable cell again; Shift+Tab
    // into the grid activates its last one.
    step([&] { SendMessage(grid_, wm::SetFocus, 0, 0); });
    EXPECT_EQ(cell(), (Cell{0, 0}));
    step([&] { key(VK_TAB_KEY, MK_SHIFT_KEY); });
    EXPECT_EQ(cell(), (Cell{-1, -1}));
    // The last parameter chooses the end at which the focus enters: 0 the first editable cell, 1
    // the last.
    EXPECT_EQ(step([&] { SendMessage(grid_, wm::SetFocus, 0, 1); }), (Notes{"0001/100"}));
    EXPECT_EQ(cell(), (Cell{1, 2}));
}

TEST_F(GridNavigation, TheParentCanTakeTabPastTheLastRecord)
{
    pastLastAnswer_ = 1;
    step([&] { g_->activate(1, 2); });
    // No "nextctl" follows, because the dialog answered 1. Editing ends, but the current cell
    // stays at (1, 2) instead of going to (-1, -1).
    EXPECT_EQ(step([&] { key(VK_TAB_KEY); }), (Notes{"800A/100"}));
    EXPECT_FALSE(g_->editing());
    EXPECT_EQ(cell(), (Cell{1, 2}));
    // With the row-change style every change of record asks the parent.
    DestroyWindow(grid_);
    // The new grid has the same id, so its notes still end in "/100".
    grid_ = TableCreate(dialog_, nullptr, kGridId, WS_VSCROLL | TBS_NOTIFYROWCHANGE, "$C1$W[60]", 0, 0, 300, 200);
    TableInitInfo info{0, 1, 4};
    TableInitOnRecord(grid_, &info);
    TableFieldInfo f;
    f.type = QVT_LONG;
    f.size = 4;
    TableSetHCtrl(grid_, 0, &f);
    SendMessage(grid_, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0);
    SendMessage(grid_, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0);
    // The old pointer belonged to the destroyed grid and must be replaced before the next key.
    g_ = TableFromWindow(grid_);
    step([&] { g_->activate(0, 0); });
    // Record 1 still lies ahead, yet the parent is asked. The answer is still 1, and no "0001" for
    // a new record follows.
    EXPECT_EQ(step([&] { key(VK_TAB_KEY); }), (Notes{"800A/100"}));
}

TEST_F(GridNavigation, EnterStopsOnlyAtEnterStopsAndPostsReturnNavigation)
{
    step([&] { SendMessage(grid_, wm::SetFocus, 0, 0); });
    // Enter passes from (0, 0) to (0, 2) within the record, so the dialog hears nothing.
    EXPECT_EQ(step([&] { key(VK_RETURN_KEY); }), (Notes{}));
    EXPECT_EQ(cell(), (Cell{0, 2}));
    EXPECT_EQ(step([&] { key(VK_RETURN_KEY); }), (Notes{"0001/100"}));
    EXPECT_EQ(cell(), (Cell{1, 2}));
    EXPECT_EQ(step([&] { key(VK_RETURN_KEY); }), (Notes{"800A/100", "return 0/100"}));
    EXPECT_EQ(cell(), (Cell{-1, -1}));
    // Shift+Enter moves backward and leaves before the first cell.
    step([&] { g_->activate(0, 2); });
    // Going backward leaves without the "800A" question, which comes just at the far end.
    EXPECT_EQ(step([&] { key(VK_RETURN_KEY, MK_SHIFT_KEY); }), (Notes{"return 1/100"}));

    // Without any Enter stop Enter leaves the grid at once.
    for (WORD r = 0; r <= 2; ++r) DlgTableItemSetState(grid_, 0, r, 8195, 5);
    step([&] { g_->activate(0, 0); });
    EXPECT_EQ(step([&] { key(VK_RETURN_KEY); }), (Notes{"800A/100", "return 0/100"}));
    EXPECT_EQ(step([&] { key(VK_ESCAPE_KEY); }), (Notes{"8011/100"}));
}

TEST_F(GridNavigation, CellControlsShowTheValuesAndGiveThemBack)
{
    const LONG value = 42;
    ASSERT_TRUE(DlgTableItemSetValue(grid_, 0, 1, 8193, QVT_LONG, &value));
    // The DlgTable calls take either the grid itself with id 0 or the dialog with the grid's id;
    // this test uses both forms.
    step([&] { DlgTableItemSetFocus(dialog_, kGridId, 1, 8193); });
    EXPECT_EQ(cell(), (Cell{1, 0}));
    HWND edit = ControlChild(grid_, 200);
    EXPECT_EQ(GetWindowText(edit), "42");
    // The new text goes into the edit control and the cell is not left, so reading 17 below shows
    // that the getter takes in a pending edit.
    ControlFromWindow(edit)->setText("17");
    LONG read = 0;
    ASSERT_TRUE(DlgTableItemGetValue(grid_, 0, 1, 8193, QVT_LONG, &read));
    EXPECT_EQ(read, 17);
    char text[31] = {};
    // The field holds a long; asking for QVT_TEXT converts it.
    ASSERT_TRUE(DlgTableItemGetValue(dialog_, kGridId, 1, 8193, QVT_TEXT, text));
    EXPECT_STREQ(text, "17");
    // The starting values differ from the expected ones, so the checks prove that both were
    // written.
    LONG record = -1;
    int field = 0;
    ASSERT_TRUE(DlgTableGetFocus(dialog_, kGridId, &record, &field));
    EXPECT_EQ(record, 1);
    EXPECT_EQ(field, 8193);
    // Outside the records or the fields nothing happens.
    EXPECT_FALSE(DlgTableItemGetValue(grid_, 0, 2, 8193, QVT_LONG, &read));
    // The refused reads are, in turn, a record equal to the count, an unknown field and an id with
    // no grid. Unlike the state call, reading a value does not reach the template.
    EXPECT_FALSE(DlgTableItemGetValue(grid_, 0, 0, 8199, QVT_LONG, &read));
    EXPECT_FALSE(DlgTableItemGetValue(dialog_, 999, 0, 8193, QVT_LONG, &read));
}

TEST(GridSelection, ShiftClickSelectsARangeAndCtrlClickTakesOneOut)
{
    HWND dialog = CreateWindowHandle(nullptr);
    HWND grid = TableCreate(dialog, nullptr, 7, WS_VSCROLL | TBS_EXTENDEDSEL, "$C1$W[80]", 0, 0, 200, 300);
    TableInitInfo info{0, 1, 4};
    TableInitOnRecord(grid, &info);
    TableFieldInfo f;
    f.type = QVT_LONG;
    f.size = 4;
    TableSetHCtrl(grid, 0, &f);
    for (int r = 0; r < 8; ++r) SendMessage(grid, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0);
    TableGrid* g = TableFromWindow(grid);
    auto click = [&](int record, bool inSelectionColumn, UINT keys) {
        GridRect r;
        ASSERT_TRUE(g->cellRect(record, 0, r));
        // The selection column begins right of the row title, so 8 pixels past that edge lands in
        // it; otherwise the click goes to the middle of the cell.
        const int x = inSelectionColumn ? g->rowTitleWidth() + 8 : (r.left + r.right) / 2;
        SendMessage(grid, wm::LButtonDown, keys, wm::makeLong(x, (r.top + r.bottom) / 2));
    };
    EXPECT_EQ(DlgTableGetSelCount(grid, 0), 0);
    click(2, false, 0);
    EXPECT_EQ(DlgTableGetSelCount(grid, 0), 1);
    EXPECT_EQ(g->currentRow(), 2);
    // The plain click on 2 is the anchor, so Shift selects 2 to 5, four records. Ctrl on 3 then
    // leaves 2, 4 and 5.
    click(5, true, MK_SHIFT_KEY);
    EXPECT_EQ(DlgTableGetSelCount(grid, 0), 4);
    click(3, false, MK_CONTROL_KEY);
    EXPECT_EQ(DlgTableGetSelCount(grid, 0), 3);
    LONG selected[8] = {};
    ASSERT_EQ(DlgTableGetSel(grid, 0, 8, selected), 3);
    EXPECT_EQ((std::vector<LONG>(selected, selected + 3)), (std::vector<LONG>{2, 4, 5}));
    // Bit 15 of the row style is the selection: the style call keeps it.
    EXPECT_EQ(DlgTableSetStyle(grid, 0, 4, 0x8001, FALSE), 1);
    EXPECT_EQ(DlgTableSetStyle(grid, 0, 3, 0x8001, TRUE), 1);
    EXPECT_EQ(DlgTableGetSelCount(grid, 0), 3);
    // Bit 15 of the 0x8001 was ignored: record 3 has the style 1 and stays unselected, and record
    // 4 stays selected.
    EXPECT_EQ(g->rowStyle(3), 0x0001);
    DestroyWindow(dialog);

    // Without multiple selection the count is 1.
    HWND single = CreateWindowHandle(nullptr);
    HWND plain = TableCreate(single, nullptr, 0, 0, "$C1$W[80]", 0, 0, 200, 300);
    EXPECT_EQ(DlgTableGetSelCount(plain, 0), 1);
    DestroyWindow(single);
}

TEST(GridScrolling, WheelTurnsOfHalfANotchAddUp)
{
    HWND dialog = CreateWindowHandle(nullptr);
    HWND grid = TableCreate(dialog, nullptr, 0, WS_VSCROLL, "$C1$W[80]", 0, 0, 200, 100);
    TableInitInfo info{0, 1, 4};
    TableInitOnRecord(grid, &info);
    for (int r = 0; r < 30; ++r) SendMessage(grid, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0);
    TableGrid* g = TableFromWindow(grid);
    g->wheelLines = 3;
    // The high word carries the signed turn, and a full notch is 120. The first -60 is only
    // remembered; the second makes -120 and scrolls by the three lines set above.
    SendMessage(grid, WM_MOUSEWHEEL, MakeWParam(0, static_cast<WORD>(-60)), 0);
    EXPECT_EQ(g->vScroll().pos, 0);
    SendMessage(grid, WM_MOUSEWHEEL, MakeWParam(0, static_cast<WORD>(-60)), 0);
    EXPECT_EQ(g->vScroll().pos, 3);
    EXPECT_EQ(DlgTableScroll(grid, 0, SB_BOTTOM_CODE, 0), 30 - g->vScroll().page);
    // The position is already at its maximum, the record count less one page, so a further line
    // down leaves it there.
    EXPECT_EQ(DlgTableScroll(grid, 0, SB_LINEDOWN_CODE, 0), 30 - g->vScroll().page);
    EXPECT_EQ(DlgTableScroll(grid, 0, SB_TOP_CODE, 0), 0);
    DestroyWindow(dialog);
}
