// A choice column of the grid edited in a drop-down list: keys, typed first
// letters, a list restricted or filled at run time, and a text column that
// gets a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/combo_control.h"
#include "controls/control_types.h"
#include "controls/control.h"
#include "controls/grid_api.h"
#include "controls/library.h"
#include "utils/values.h"
#include "win/window.h"

using namespace qvx;

namespace gridchoice {

constexpr WORD kChoice = 8193, kText = 8194;
constexpr UINT kF4 = 0x73, kDown = 0x28, kUp = 0x26, kReturn = 0x0D, kEscape = 0x1B, kTab = 0x09;

// A grid of a choice (a drop-down list of four classes) and a text of 12
// characters (an edit field), three records of choice 0, 1 and 3.
class GridChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog_ = CreateWindowHandle(nullptr);
        SetWindowProc(dialog_, [this](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
            if (msg == WM_COMMAND && HiWord(w) == QN_LOOKUP) lookups_.push_back(LoWord(w));
            return 0;
        });
        grid_ = TableCreate(dialog_, nullptr, 100, WS_VSCROLL, "$C2$W[90'Art'|90'Datum']", 0, 0, 300, 200);
        TableInitInfo info{0, 2, 17};
        ASSERT_EQ(TableInitOnRecord(grid_, &info), 1);
        ControlCreate c;
        c.parent = grid_;
        c.id = kChoice;
        c.style = WS_CHILD | WS_BORDER | CBS_DROPDOWNLIST;
        c.text = "$[-- --;Zahlen;Scheck;Einziehen]";
        TableFieldInfo f;
        f.fieldId = kChoice;
        f.control = CreateLibraryControl("QVXCombo32", c);
        f.type = QVT_CHOICE;
        f.size = 4;
        ASSERT_EQ(TableSetHCtrl(grid_, 0, &f), 1);
        c.id = kText;
        c.style = WS_CHILD | WS_BORDER;
        c.text = "";
        f.fieldId = kText;
        f.control = CreateLibraryControl("QVXEdit32", c);
        f.type = QVT_TEXT;
        f.size = 13;
        f.gridOffset = 4;
        ASSERT_EQ(TableSetHCtrl(grid_, 1, &f), 1);
        for (LONG r = 0; r < 3; ++r) {
            ASSERT_EQ(SendMessage(grid_, TBM_INSERTRECORD, static_cast<WPARAM>(-1), 0), 1);
            const LONG choice = r == 2 ? 3 : r;
            DlgTableItemSetValue(grid_, 0, r, kChoice, QVT_CHOICE, &choice);
        }
        g_ = TableFromWindow(grid_);
    }
    void TearDown() override { DestroyWindow(dialog_); }

    LONG choice(LONG row) const
    {
        LONG v = -9;
        DlgTableItemGetValue(grid_, 0, row, kChoice, QVT_CHOICE, &v);
        return v;
    }
    std::string shown(LONG row, WORD field) const { return g_->cellText(row, g_->fieldIndex(field), 80); }
    HWND cell(WORD field) const { return reinterpret_cast<HWND>(g_->cellControl(field)->handle()); }
    ComboControl* list(WORD field) const { return ControlAs<ComboControl>(cell(field)); }
    void key(UINT vk) { g_->keyDown(vk, 0); }
    void type(char c) { SendMessage(grid_, WM_CHAR, static_cast<WPARAM>(c), 0); }

    HWND dialog_ = nullptr;
    HWND grid_ = nullptr;
    TableGrid* g_ = nullptr;
    std::vector<WORD> lookups_;  // the fields whose look-up the dialog was asked for
};

TEST_F(GridChoice, KeysChooseFromTheListAndEscapeTakesTheChoiceBack)
{
    EXPECT_EQ(shown(1, kChoice), "Zahlen");
    ASSERT_TRUE(g_->setItemFocus(1, kChoice));
    ComboControl* l = list(kChoice);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->selection(), 1);

    key(kF4);
    EXPECT_TRUE(l->dropped());
    key(kDown);
    key(kDown);
    key(kReturn);  // closes the list with the entry chosen
    EXPECT_FALSE(l->dropped());
    EXPECT_TRUE(g_->editing());
    EXPECT_EQ(l->selection(), 3);

    // Alt+Down opens as F4 does; Escape goes back to the entry of the opening.
    EXPECT_EQ(SendMessage(cell(kChoice), WM_KEYDOWN, kDown, 1 << 29), 1);
    EXPECT_TRUE(l->dropped());
    key(kUp);
    EXPECT_EQ(l->selection(), 2);
    key(kEscape);
    EXPECT_FALSE(l->dropped());
    EXPECT_EQ(l->selection(), 3);

    // Up at the first entry and Down at the last stay.
    key(kDown);
    EXPECT_EQ(l->selection(), 3);

    // F2 is the look-up key of the cell, as in the grid's other cells.
    key(0x71);
    DispatchPostedMessages();
    EXPECT_FALSE(l->dropped());
    EXPECT_EQ(lookups_, std::vector<WORD>{kChoice});

    key(kTab);  // takes the entry and moves on
    EXPECT_EQ(g_->currentColumn(), 1);
    EXPECT_EQ(choice(1), 3);
    EXPECT_EQ(shown(1, kChoice), "Einziehen");
}

TEST_F(GridChoice, ATypedFirstLetterChoosesTheNextEntryWithIt)
{
    ASSERT_TRUE(g_->setItemFocus(0, kChoice));
    ComboControl* l = list(kChoice);
    const struct {
        char typed;
        int chosen;
    } cases[] = {{'s', 2}, {'E', 3}, {'z', 1}, {'x', 1}, {'-', 0}};
    for (const auto& c : cases) {
        type(c.typed);
        EXPECT_EQ(l->selection(), c.chosen) << c.typed;
    }
    key(kReturn);
    EXPECT_EQ(choice(0), 0);
}

// Restricted to two classes, the list shows them with their values; a row
// whose class the list does not offer shows no entry and keeps its value
// when the cell is only passed.
TEST_F(GridChoice, ARestrictedListKeepsTheValuesItDoesNotOffer)
{
    ASSERT_TRUE(DlgTableComboClear(grid_, 0, kChoice));
    EXPECT_EQ(DlgTableComboAdd(grid_, 0, kChoice, "-- --", 0), 1);
    EXPECT_EQ(DlgTableComboAdd(grid_, 0, kChoice, "Einziehen", 3), 2);
    EXPECT_EQ(shown(2, kChoice), "Einziehen");
    EXPECT_EQ(shown(1, kChoice), "");

    ASSERT_TRUE(g_->setItemFocus(1, kChoice));
    EXPECT_EQ(list(kChoice)->selection(), -1);
    key(kTab);
    EXPECT_EQ(choice(1), 1);

    ASSERT_TRUE(g_->setItemFocus(1, kChoice));
    key(kDown);
    key(kTab);
    EXPECT_EQ(choice(1), 0);
    ASSERT_TRUE(g_->setItemFocus(2, kChoice));
    type('-');
    key(kReturn);
    EXPECT_EQ(choice(2), 0);
}

// A withheld entry still names the cells that hold its value, but neither
// the list, nor Up and Down, nor a typed letter offers it.
TEST_F(GridChoice, AWithheldEntryIsShownButNotOffered)
{
    const LONG cheque = 2;
    DlgTableItemSetValue(grid_, 0, 2, kChoice, QVT_CHOICE, &cheque);
    ASSERT_TRUE(DlgTableComboWithhold(grid_, 0, kChoice, 2));
    EXPECT_FALSE(DlgTableComboWithhold(grid_, 0, kChoice, 7)) << "no such entry";
    std::vector<std::string> offered;
    for (const ComboItem& item : DlgTableComboItems(grid_, 0, kChoice)) offered.push_back(item.text);
    EXPECT_EQ(offered, (std::vector<std::string>{"-- --", "Zahlen", "Einziehen"}));
    EXPECT_EQ(shown(2, kChoice), "Scheck");

    ASSERT_TRUE(g_->setItemFocus(1, kChoice));
    ComboControl* l = list(kChoice);
    key(kDown);
    EXPECT_EQ(l->selection(), 3);
    key(kUp);
    EXPECT_EQ(l->selection(), 1);
    type('s');
    EXPECT_EQ(l->selection(), 1);
    key(kTab);
    EXPECT_EQ(choice(1), 1);
    EXPECT_EQ(choice(2), 2) << "the stored value stays";
}

// A text column filled with entries at run time: its cells keep their
// states and take the text of the entry chosen; a value that is none of
// them is kept, and emptying the cell still empties it.
TEST_F(GridChoice, ATextColumnGetsAListOfTexts)
{
    DlgTableItemSetState(grid_, 0, 0, kText, TCS_VISIBLE);
    DlgTableItemSetValue(grid_, 0, 1, kText, QVT_TEXT, "01.01.2020");
    ASSERT_TRUE(DlgTableComboClear(grid_, 0, kText));
    ASSERT_TRUE(list(kText));
    EXPECT_EQ(DlgTableComboAdd(grid_, 0, kText, "15.03.2024", 1), 1);
    EXPECT_EQ(DlgTableComboAdd(grid_, 0, kText, "01.07.2024", 2), 2);
    const std::vector<ComboItem> entries = DlgTableComboItems(grid_, 0, kText);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].text, "01.07.2024");
    EXPECT_EQ(entries[1].value, 2);
    EXPECT_FALSE(g_->setItemFocus(0, kText)) << "the cell's state stays";

    ASSERT_TRUE(g_->setItemFocus(1, kText));
    key(kTab);
    char text[13] = "";
    DlgTableItemGetValue(grid_, 0, 1, kText, QVT_TEXT, text);
    EXPECT_STREQ(text, "01.01.2020");

    // A text that only begins an entry is none of them.
    DlgTableItemSetValue(grid_, 0, 2, kText, QVT_TEXT, "01.07");
    ASSERT_TRUE(g_->setItemFocus(2, kText));
    EXPECT_EQ(list(kText)->selection(), -1);
    type('0');
    key(kTab);
    DlgTableItemGetValue(grid_, 0, 2, kText, QVT_TEXT, text);
    EXPECT_STREQ(text, "01.07.2024");
    EXPECT_EQ(shown(2, kText), "01.07.2024");

    DlgTableItemSetValue(grid_, 0, 2, kText, QVT_TEXT, nullptr);
    DlgTableItemGetValue(grid_, 0, 2, kText, QVT_TEXT, text);
    EXPECT_STREQ(text, "");
}

}  // namespace gridchoice
