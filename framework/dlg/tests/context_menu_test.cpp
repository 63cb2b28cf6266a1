// Right clicks on a list view and a chart, and the context menu a handler
// shows for them: its entries read and chosen headless as a user would.
#include <gtest/gtest.h>

#include <vector>

#include "controls/chart.h"
#include "controls/control_types.h"
#include "controls/listview.h"
#include "dlg/dlg.h"
#include "dlg/item_places.h"
#include "dlg/dlg_driver.h"
#include "dlg_fixture.h"
#include "res/menu.h"
#include "win/window.h"

using namespace qvx;

namespace dlgcontext {

using namespace dlgtest;

// Logs what a dialog's handler hears and checks the popup menu that the handler opens in reply.
// SetUp opens a dialog with two list rows and registers onEvent, which appends to the shared
// vector heard and then builds the menu. The tests trigger events through DlgDriver or by sending
// WM_COMMAND, then compare the log with the entries the driver reports. Because the log outlives a
// test, it has to be emptied before each one.
enum : WORD { ResultList = 3040, ResultChart = 3041, Details = 1992, ListView = 2097, Pie = 2098 };

struct Heard {
    int kind;
    WORD id;
    int row;
};
// At namespace scope because onEvent is a plain function and is registered without user data.
std::vector<Heard> heard;


MenuItem entry(WORD id, const char* text, std::uint16_t flags = 0)
{
    MenuItem m;
    m.id = id;
    m.text = text;
    m.flags = flags;
    return m;
}

// Every right click and chart click opens the menu: a view popup with one
// entry checked and one greyed, then "Details".
int onEvent(int kind, tagDLGEVENTPARAMS* p, LPARAM)
{
    // The handler is registered for all events, so other kinds must drop out before logging or the
    // exact counts in the tests would break.
    if (kind != DLGEVENT_RCLICK && kind != DLGEVENT_CLICK && kind != DLGEVENT_HOVER) return 0;
    heard.push_back({kind, p->nItemID, p->nRow});
    if (kind == DLGEVENT_HOVER) return 1;
    // Choosing a menu entry comes back as a click with the entry's id. Without this exit, choosing
    // Details would open the menu again and it would never be seen closed.
    if (kind == DLGEVENT_CLICK && p->nItemID != ResultChart) return 1;
    MenuItem views;
    views.popup = true;
    views.text = "Ansicht";
    views.items = {entry(ListView, "Liste", kMenuChecked), entry(Pie, "Torte", kMenuGrayed)};
    Menu menu;
    menu.items = {views, entry(Details, "Details")};
    DlgTrackPopupMenu(p->hDlg, menu);
    return 1;
}

class DlgContextMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(fixture(), nullptr);
        heard.clear();
        main_ = CreateWindowHandle(nullptr);
        dialog_ = DlgOpen(main_, fixture(), "ERGEBNIS", 0);
        ASSERT_NE(dialog_, nullptr);
        HWND list = DlgGetItem(dialog_, ResultList);
        ListViewInsertItem(list, 0, "Müller", 0);
        ListViewInsertItem(list, 1, "Schulz", 0);
        // Registered after the rows are inserted, so filling the list cannot add to the log.
        DlgOnEvent(dialog_, 0, -1, onEvent);
    }
    void TearDown() override
    {
        // The dialog goes first, because destroying the main window also frees the dialogs below
        // it.
        DlgClose(dialog_);
        DestroyWindow(main_);
    }
    HWND main_ = nullptr;
    HWND dialog_ = nullptr;
};

TEST_F(DlgContextMenu, ARightClickedRowOffersTheMenuWhoseEntryIsAClick)
{
    DlgDriver d(dialog_);
    EXPECT_TRUE(d.popupEntries().empty());
    ASSERT_TRUE(d.rightClick(ResultList, 1)) << d.error();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, DLGEVENT_RCLICK);
    EXPECT_EQ(heard[0].id, ResultList);
    EXPECT_EQ(heard[0].row, 1);
    EXPECT_EQ(ListViewGetCurSel(DlgGetItem(dialog_, ResultList)), 1);

    const auto entries = d.popupEntries();
    // The list is flat: the popup has no entry of its own, but its two children carry its caption
    // in popup, and Details follows with an empty one.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, ListView);
    EXPECT_EQ(entries[0].popup, "Ansicht");
    EXPECT_TRUE(entries[0].checked);
    EXPECT_FALSE(entries[0].greyed);
    EXPECT_TRUE(entries[1].greyed);
    EXPECT_EQ(entries[2].text, "Details");
    EXPECT_EQ(entries[2].popup, "");

    // Greyed or not in the menu: refused, the menu stays.
    EXPECT_FALSE(d.popupCommand(Pie));
    EXPECT_FALSE(d.popupCommand(4711));
    EXPECT_EQ(d.popupEntries().size(), 3u);
    ASSERT_TRUE(d.popupCommand(Details)) << d.error();
    // Only the accepted command added an event; the two refused ones left the log at one.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].kind, DLGEVENT_CLICK);
    EXPECT_EQ(heard[1].id, Details);
    // Chosen once, the menu is closed.
    EXPECT_TRUE(d.popupEntries().empty());
    EXPECT_FALSE(d.popupCommand(Details));
}

TEST_F(DlgContextMenu, BesideTheRowsTheSelectionStaysAndARowMissingIsRefused)
{
    DlgDriver d(dialog_);
    ASSERT_TRUE(d.rightClick(ResultList, 0));
    // Row -1 clicks beside the rows. The handler is still given row 0, the one selected by the
    // click before.
    ASSERT_TRUE(d.rightClick(ResultList, -1));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].row, 0);
    // The list holds rows 0 and 1, so 2 is just past the end.
    EXPECT_FALSE(d.rightClick(ResultList, 2));
    // Only list views hear right clicks.
    EXPECT_FALSE(d.rightClick(1, -1));
    EXPECT_EQ(heard.size(), 2u);
    DlgItemShow(dialog_, ResultList, FALSE);
    EXPECT_FALSE(d.rightClick(ResultList, 0));
}

TEST_F(DlgContextMenu, AChartsClicksAreClicksItsMovesOntoAPointAreHovers)
{
    HWND chart = DlgGetItem(dialog_, ResultChart);
    const LPARAM from = reinterpret_cast<LPARAM>(chart);
    // Sent as a control would notify its parent: id and code packed in wParam, the control's
    // window in lParam. Two notifications go out, but only one event is logged.
    SendMessage(dialog_, WM_COMMAND, MakeWParam(ResultChart, GRN_HOVER_POINT), from);
    SendMessage(dialog_, WM_COMMAND, MakeWParam(ResultChart, GRN_POINT_CHANGED), from);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, DLGEVENT_HOVER);
    EXPECT_EQ(heard[0].id, ResultChart);
    EXPECT_TRUE(DlgDriver(dialog_).popupEntries().empty());
    heard.clear();
    // Even the right click on a point arrives as DLGEVENT_CLICK, so the handler needs its
    // exception for the chart to open the menu.
    SendMessage(dialog_, WM_COMMAND, MakeWParam(ResultChart, GRN_POINT_RCLICK), from);
    SendMessage(dialog_, WM_COMMAND, MakeWParam(ResultChart, GRN_POINT_CLICK), from);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].kind, DLGEVENT_CLICK);
    EXPECT_EQ(heard[0].id, ResultChart);
    // Both clicks opened the menu, yet three entries are reported and not six: the later menu
    // replaces the earlier. A fresh driver sees it, so the open menu is not kept in the driver
    // object.
    EXPECT_EQ(DlgDriver(dialog_).popupEntries().size(), 3u);
}

}  // namespace dlgcontext
