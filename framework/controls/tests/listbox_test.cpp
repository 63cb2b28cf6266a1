/*
 * Checks the list box control from the parsing of its format string to values, drawing, swapping
 * and keys. The parser test works on plain strings and needs no window. The other tests create a
 * list under a parent window whose procedure records command codes and keys, then talk to it by
 * messages or directly through its class. Notifications to the parent are read after the posted
 * messages have been dispatched. Drawing goes to a painter that writes its calls down as strings,
 * so text, position, clipping and order can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/control_messages.h"
#include "controls/listbox.h"
#include "utils/values.h"
#include "win/window.h"

using namespace qvx;

namespace {

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = CreateWindowHandle(nullptr);
        // A command carries its notification code in the high word of wParam. The lambda writes
        // into the fixture, so TearDown destroys the window while the vectors still exist.
        SetWindowProc(dialog, [this](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
            if (msg == WM_COMMAND) commands.push_back(HiWord(wParam));
            if (msg == viewmsg::KeyDown) keys.push_back(static_cast<int>(wParam));
            return 0;
        });
    }
    void TearDown() override { DestroyWindow(dialog); }

    // The format string travels as the window text. The default style has no LBS_MULTIPLESEL, so a
    // test must pass its own style to get a list with multiple selection.
    HWND list(const char* format, DWORD style = WS_CHILD | WS_VISIBLE)
    {
        ControlCreate c;
        c.parent = dialog;
        c.id = 300;
        c.style = style;
        c.text = format;
        return CreateListBox(c);
    }
    // The pointer is dereferenced unchecked, so h must be the window of a living list box.
    static ListBox& box(HWND h) { return *ControlAs<ListBox>(h); }
    // Reads the values by message, one entry at a time, so this path is tested along with the
    // class.
    static std::vector<int> values(HWND h)
    {
        std::vector<int> v;
        for (int i = 0; i < box(h).count(); ++i) v.push_back(static_cast<int>(SendMessage(h, QM_ITEMVALUE, i, 0)));
        return v;
    }

    HWND dialog = nullptr;
    std::vector<int> commands;
    std::vector<int> keys;
};

// Counts 6 pixels for each byte, which makes the text positions predictable. Fills are left out of
// the record, and of the colours only 0x0000FF leaves a trace, as " rot".
struct Recorder : RowPainter {
    std::vector<std::string> ops;
    int textWidth(std::string_view t) override { return static_cast<int>(t.size()) * 6; }
    void fill(const Rect&, DWORD) override {}
    void text(int x, int, const Rect& clip, std::string_view t, DWORD color, bool, DWORD) override
    {
        ops.push_back(std::string(t) + "@" + std::to_string(x) + "[" + std::to_string(clip.left) + "," +
                      std::to_string(clip.right) + "]" + (color == 0x0000FF ? " rot" : ""));
    }
    void mark(int x, int, int, int m, DWORD) override { ops.push_back("mark" + std::to_string(m) + "@" + std::to_string(x)); }
    void invert(const Rect&) override { ops.push_back("invert"); }
    void frame(const Rect&, DWORD) override { ops.push_back("frame"); }
    void focusRect(const Rect&) override { ops.push_back("focus"); }
};

}  // namespace

TEST(ListBoxFormat, HeaderStopsEntriesFrameAndEarlyEnd)
{
    // Everything after $H is header text, with the semicolons turned into tabs. Tab stops keep
    // their sign, as a negative one marks a right-aligned column.
    const ListBoxFormat a =
        ParseListBoxFormat("$O$T[20;35;-80;-120]$BS$HNr;OP.Art;Betrag;Skonto");
    EXPECT_TRUE(a.complete);
    EXPECT_TRUE(a.header);
    EXPECT_TRUE(a.noInvert);
    EXPECT_EQ(a.frame, LIST_FRAME_3D);
    EXPECT_EQ(a.tabStops, (std::vector<int>{20, 35, -80, -120}));
    EXPECT_EQ(a.headerText, "Nr\tOP.Art\tBetrag\tSkonto");

    // An entry's value lies in the high word of its data, so "Fußtext=2" gives 2 << 16.
    const ListBoxFormat b = ParseListBoxFormat("$B3$[Kopftext=1;Fußtext=2]$1");
    ASSERT_TRUE(b.entries);
    ASSERT_EQ(b.entries->size(), 2u);
    EXPECT_EQ((*b.entries)[1].text, "Fußtext");
    EXPECT_EQ((*b.entries)[1].data, 2u << 16);
    EXPECT_FALSE(b.headerText);

    // An entry without a value takes the previous one plus one: after B=5, C gets 6. A quoted
    // character stands for its code. The unknown $BX ends the parse, yet the entries read before
    // it remain.
    const ListBoxFormat c = ParseListBoxFormat("Alt$[A;B=5;C;D='x']$BX$Z neu");
    EXPECT_FALSE(c.complete);
    EXPECT_EQ(c.frame, 0u);
    EXPECT_FALSE(c.headerText);  // the text of an ended parse is not taken
    ASSERT_EQ(c.entries->size(), 4u);
    EXPECT_EQ((*c.entries)[2].data >> 16, 6u);
    EXPECT_EQ((*c.entries)[3].data >> 16, static_cast<DWORD>('x'));
}

TEST_F(ListBoxTest, CreationClassesFramesAndDrawing)
{
    // Without a $B code, WS_BORDER decides the frame. The second list has both, and there $B3
    // wins.
    HWND framed = list("$[A;B=5;C]", WS_CHILD | WS_VISIBLE | WS_BORDER);
    EXPECT_EQ(values(framed), (std::vector<int>{0, 5, 6}));
    EXPECT_EQ(box(framed).frame(), LIST_FRAME_BORDER);
    EXPECT_FALSE(box(framed).ownerDrawn());
    EXPECT_EQ(SendMessage(framed, QM_CLASSCODE, 0, 0), 11);
    EXPECT_EQ(GetProp(framed, "CtlDraw"), nullptr);

    HWND multi = list("$T[20;-85]$B3", WS_CHILD | WS_BORDER | LBS_MULTIPLESEL);
    // The class code depends on the selection style: 11 for a single selection, 12 with
    // LBS_MULTIPLESEL.
    EXPECT_EQ(SendMessage(multi, QM_CLASSCODE, 0, 0), 12);
    EXPECT_EQ(box(multi).frame(), LIST_FRAME_3D);
    EXPECT_TRUE(box(multi).ownerDrawn());
    EXPECT_EQ(SendMessage(multi, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>("$[Nur]")), 1);
    EXPECT_EQ(box(multi).count(), 1);
    EXPECT_EQ(box(multi).tabStops(), (std::vector<int>{20, -85}));  // earlier stops stay
}

TEST_F(ListBoxTest, ColumnsAtTabStopsWithMarksColoursAndHeader)
{
    HWND h = list("$T[20;-85]$HKasse;Konto;Währung");
    // A stop counts in quarters of the character width: 20 * 8 / 4 = 40 and 85 * 8 / 4 = 170.
    box(h).setCharWidth(8);  // stops at 40 and -170 pixels
    // The literal is split because the hex escape would otherwise swallow the digits of "1000".
    // The leading control character is not drawn; it colours all columns of the row.
    ListInsertString(h, -1, "\x0c" "1000\t12,50\tEUR");
    ListInsertString(h, -1, "\x03\tx");
    Recorder r;
    DRAWITEMSTRUCT d;
    d.CtlType = ODT_LISTBOX;
    d.itemID = 0;
    d.hDC = &r;
    d.rcItem = Rect{0, 0, 300, 16};
    d.itemState = ODS_SELECTED | ODS_FOCUS;
    // "12,50" is 5 * 6 = 30 pixels wide and so starts at 170 - 1 - 30 = 139. Left-aligned texts
    // start 4 pixels inside their column, at 0 + 4 and 170 + 4.
    box(h).drawEntry(d);
    // Second column right-aligned ending 1 pixel before 170; the rest after it.
    EXPECT_EQ(r.ops, (std::vector<std::string>{"1000@4[0,40] rot", "12,50@139[40,170] rot", "EUR@174[170,300] rot",
                                                "invert", "frame", "focus"}));
    r.ops.clear();
    d.itemID = 1;
    d.itemState = 0;
    box(h).drawEntry(d);
    EXPECT_EQ(r.ops.front(), "mark3@4");

    const std::vector<ListColumnPaint> head = box(h).headerColumns(300, 20);
    ASSERT_EQ(head.size(), 3u);
    EXPECT_EQ(head[0].text, "Kasse");
    // The header is shifted 2 pixels against the rows, whose right-aligned texts end at 169.
    EXPECT_EQ(head[1].x, 2 + 170 - 1);
    EXPECT_TRUE(head[1].right);
    EXPECT_EQ(head[2].text, "Währung");
    EXPECT_EQ(box(h).scrollExtent(), 170);
}

TEST_F(ListBoxTest, ValuesByTextBitsAndEntryValue)
{
    HWND h = list("$[Bar=1;Scheck=2;Überweisung=3;Bar=4]");
    // Text is matched by its beginning and without regard to case, umlauts included.
    EXPECT_EQ(SendMessage(h, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>("ÜBER")), 1);
    EXPECT_EQ(box(h).current(), 2);
    char text[40];
    SendMessage(h, QM_GETVALUE, MakeWParam(QVT_TEXT, sizeof text), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Überweisung");

    std::int32_t choice = 1;
    // The choice is compared with the entry values, not the indexes: value 1 belongs to entry 0.
    EXPECT_EQ(ListSetValue(h, QVT_CHOICE, &choice, CC_LISTBOX), 0);
    EXPECT_EQ(box(h).current(), 0);
    std::int32_t out = 0;
    // The result tells whether the caller's variable changed, which is why the same call returns 0
    // the second time.
    EXPECT_EQ(SendMessage(h, QM_GETVALUE, QVT_CHOICE, reinterpret_cast<LPARAM>(&out)), 1);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(SendMessage(h, QM_GETVALUE, QVT_CHOICE, reinterpret_cast<LPARAM>(&out)), 0);  // unchanged
    // With 1 as lParam the entry found is also selected.
    EXPECT_EQ(SendMessage(h, QM_FINDVALUE, 4, 1), 3);
    EXPECT_EQ(box(h).current(), 3);
    EXPECT_EQ(SendMessage(h, QM_SETITEMVALUE, 3, 9), 1);
    EXPECT_EQ(SendMessage(h, QM_SETITEMVALUE, 4, 9), 0);
    EXPECT_EQ(SendMessage(h, QM_ITEMVALUE, 3, 0), 9);

    HWND m = list("$[A;B;C]", WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL);
    // The entries have the values 0, 1 and 2, so bits 0 and 2 select A and C.
    DWORD bits = 0b101;
    SendMessage(m, QM_PUTVALUE, QVT_OPTIONSET, reinterpret_cast<LPARAM>(&bits));
    DWORD got = 0;
    EXPECT_EQ(SendMessage(m, QM_GETVALUE, QVT_OPTIONSET, reinterpret_cast<LPARAM>(&got)), 1);
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(ListGetSelCount(m), 2);
    std::int32_t none = 0;
    SendMessage(m, QM_GETVALUE, QVT_CHOICE, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(none, -1);  // class 12 has no choice value
}

TEST_F(ListBoxTest, SwappingFindingAndKeys)
{
    HWND h = list("$[Eins=1;Zwei=2;Drei=3]");
    box(h).select(0);
    // Swapping an entry with itself succeeds, while index 3 is one past the end and changes
    // nothing.
    EXPECT_EQ(ListSwapItems(h, 1, 1), 1);
    EXPECT_EQ(ListSwapItems(h, 0, 3), 0);
    EXPECT_EQ(ListSwapItems(h, 0, 2), 1);
    EXPECT_EQ(box(h).entry(0)->text, "Drei");
    EXPECT_EQ(values(h), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(box(h).current(), 2);  // the selected entry moved along
    // The search starts behind the given index, ignores case and needs the whole text.
    EXPECT_EQ(ListFindStringExact(h, -1, "zwei"), 1);
    EXPECT_EQ(ListFindStringExact(h, 1, "zwei"), 1);  // round the end
    EXPECT_EQ(ListFindStringExact(h, -1, "zwe"), -1);

    // Delete is handed on to the parent as a key, while Space, on its release, and the right
    // button end up as commands.
    SendMessage(h, viewmsg::KeyDown, vk::Delete, 0);
    SendMessage(h, viewmsg::KeyUp, vk::Space, 0);
    SendMessage(h, viewmsg::RButtonDown, 0, 0);
    DispatchPostedMessages();
    EXPECT_EQ(keys, std::vector<int>{static_cast<int>(vk::Delete)});
    EXPECT_EQ(commands, (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK, LBN_RCLICK}));
}
