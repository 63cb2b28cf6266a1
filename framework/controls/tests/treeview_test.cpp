/*
 * Exercises the tree view through its handle functions, its messages and the control object behind
 * the window. The fixture's dialog is the parent of the trees: it records the code of each
 * notification and refuses one particular label, so tests can check both what is reported and how
 * the answer is used. Item data made by counted() raises a shared counter while it lives, which
 * shows objects that are leaked or deleted too often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/control_messages.h"
#include "controls/treeview.h"
#include "win/window.h"

using namespace qvx;

namespace {

// Item data that counts the objects alive.
struct Counted : TreeItemObject {
    // Shared by all tests of the program, so SetUp() sets it back to 0.
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};

// The object has no owner yet: either the tree deletes it or the test has to.
LPARAM counted()
{
    return reinterpret_cast<LPARAM>(new Counted);
}

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Counted::alive = 0;
        dialog = CreateWindowHandle(nullptr);
        SetWindowProc(dialog, [this](HWND, UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
            if (msg == viewmsg::Notify) {
                const auto* n = reinterpret_cast<const TreeViewNotify*>(lParam);
                notes.push_back(n->hdr.code);
                // For a finished label edit the result is the parent's consent: nonzero takes the
                // new text, 0 refuses it.
                if (n->hdr.code == TVN_ENDLABELEDIT) return n->text != "verboten";
            }
            return 0;
        });
    }
    void TearDown() override { DestroyWindow(dialog); }

    HWND tree(const char* options)
    {
        ControlCreate c;
        c.parent = dialog;
        c.id = 200;
        c.text = options;
        return CreateTreeView(c);
    }
    std::string text(HWND t, HTREEITEM item)
    {
        char buf[100];
        // "-" stands for a refused handle, which keeps it apart from an item with an empty text.
        return TreeViewGetItemText(t, item, buf, sizeof buf) ? buf : "-";
    }

    HWND dialog = nullptr;
    std::vector<int> notes;
};

}  // namespace

TEST(TreeViewOptions, CodesNumbersTextsAndErrors)
{
    // The flags follow the text in the order ok, pictures, editable, owns. Small letters work like
    // capitals, and numbers, bracketed texts and "$SX" are accepted without setting a flag.
    struct Case {
        const char* text;
        bool ok, pictures, editable, owns;
    } cases[] = {
        {"$SG$SE$SD", true, true, true, true},
        {"$sg$se", true, true, true, false},
        {"$12$[Text]$SX", true, false, false, false},
        {"$Q$SE", false, false, true, false},  // parsing goes on after the error
        {"", true, false, false, false},
    };
    for (const Case& c : cases) {
        const TreeViewOptions o = ParseTreeViewOptions(c.text);
        EXPECT_EQ(o.ok, c.ok) << c.text;
        EXPECT_EQ(o.pictures, c.pictures) << c.text;
        EXPECT_EQ(o.editable, c.editable) << c.text;
        // The parser reports "$SD" wherever the text comes from. Whether the tree then acts on it
        // is a separate matter, tested with the owned item data below.
        EXPECT_EQ(o.ownsData, c.owns) << c.text;
    }
}

TEST_F(TreeViewTest, InsertingAndWalkingInPreOrder)
{
    HWND t = tree("$SG$SE");
    EXPECT_EQ(GetWindowText(t), "");  // the codes are not shown
    EXPECT_EQ(SendMessage(t, QM_CLASSCODE, 0, 0), 27);
    HTREEITEM bank = TreeViewInsertItem(t, nullptr, nullptr, "Bank", 1);
    HTREEITEM kasse = TreeViewInsertItem(t, nullptr, nullptr, "Kasse", 2);  // before "Bank"
    HTREEITEM jan = TreeViewInsertItem(t, TVI_LAST, kasse, "Januar", 3);
    // Naming "Januar" as the item to insert after puts "Februar" behind it under the same parent.
    HTREEITEM feb = TreeViewInsertItem(t, jan, kasse, "Februar", 4);
    // Data 5 and picture 3 differ on purpose of the check: a mix-up of the two would show in the
    // expectations below.
    HTREEITEM w1 = TreeViewInsertItemEx(t, nullptr, jan, "Woche 1", 5, 3, 2);
    // A missing text is refused, and the count of 5 below shows that no item was left behind.
    EXPECT_EQ(TreeViewInsertItemEx(t, nullptr, nullptr, nullptr, 9, 1, 0), nullptr);
    EXPECT_EQ(TreeViewGetItemCount(t), 5);

    std::vector<std::string> order;
    for (HTREEITEM i = TreeViewGetFirstItem(t); i; i = TreeViewGetNextItem(t, i)) order.push_back(text(t, i));
    // Each item comes before its children, and the children before the next sibling: "Woche 1"
    // follows "Januar" and precedes "Februar".
    EXPECT_EQ(order, (std::vector<std::string>{"Kasse", "Januar", "Woche 1", "Februar", "Bank"}));
    EXPECT_EQ(TreeViewGetNextItem(t, feb), bank);  // a last child goes on at its parent's sibling
    EXPECT_EQ(TreeViewGetNextItem(t, bank), nullptr);
    EXPECT_EQ(TreeViewGetParentItem(t, w1), jan);
    EXPECT_EQ(TreeViewGetParentItem(t, kasse), nullptr);
    EXPECT_EQ(TreeViewGetChildItem(t, kasse), jan);
    EXPECT_EQ(TreeViewFindItem(t, "Februar"), feb);
    EXPECT_EQ(TreeViewFindItem(t, "februar"), nullptr);  // case counts
    EXPECT_EQ(TreeViewGetItemData(t, w1), 5);
    EXPECT_EQ(ControlAs<TreeView>(t)->image(w1, false), 3);
    // "Bank" was inserted with data 1 and no picture of its own; the same number is expected as
    // its picture.
    EXPECT_EQ(ControlAs<TreeView>(t)->image(bank, false), 1);

    TreeViewSetCurSel(t, w1);
    EXPECT_EQ(TreeViewGetCurSel(t), w1);
    EXPECT_TRUE(ControlAs<TreeView>(t)->expanded(kasse));  // the path opens
    EXPECT_EQ(notes.back(), TVN_SELCHANGED);
    // Deleting "Kasse" takes "Januar", "Woche 1" and "Februar" along, so one of five items
    // remains. The selected item was among them, which is why the selection is empty afterwards.
    EXPECT_TRUE(TreeViewDeleteItem(t, kasse));
    EXPECT_EQ(TreeViewGetItemCount(t), 1);
    EXPECT_EQ(TreeViewGetCurSel(t), nullptr);
    EXPECT_EQ(text(t, jan), "-");  // the handle of a deleted item is refused
    EXPECT_FALSE(TreeViewSetItemData(t, w1, 1));

    // Labels edited in place are taken when the parent agrees.
    EXPECT_TRUE(ControlAs<TreeView>(t)->endLabelEdit(bank, "Bank 2"));
    // The dialog answers 0 for this text, so the label accepted before must stay.
    EXPECT_FALSE(ControlAs<TreeView>(t)->endLabelEdit(bank, "verboten"));
    EXPECT_EQ(text(t, bank), "Bank 2");
}

TEST_F(TreeViewTest, OwnedItemDataIsDeletedOnceWhereverItsItemGoes)
{
    // "$SD" in the creation text: the dialog keeps its objects.
    HWND layout = tree("$SD");
    LPARAM own = counted();
    TreeViewInsertItem(layout, nullptr, nullptr, "A", own);
    DestroyWindow(layout);
    EXPECT_EQ(Counted::alive, 1);
    // The tree is gone and left the object alone, so the test deletes it itself.
    delete reinterpret_cast<Counted*>(own);

    // "$SD" by message 1280: the tree owns them, in every subtree.
    HWND t = tree("");
    SendMessage(t, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>("$SD"));
    HTREEITEM a = TreeViewInsertItem(t, TVI_LAST, nullptr, "A", counted());
    TreeViewInsertItem(t, TVI_LAST, a, "A1", counted());
    HTREEITEM b = TreeViewInsertItem(t, TVI_LAST, nullptr, "B", counted());
    HTREEITEM b1 = TreeViewInsertItem(t, TVI_LAST, b, "B1", counted());
    TreeViewInsertItem(t, TVI_LAST, b1, "B11", counted());
    // An item without an object: 0 must be accepted in a tree that owns its data.
    HTREEITEM c = TreeViewInsertItem(t, TVI_LAST, nullptr, "C", 0);
    EXPECT_EQ(Counted::alive, 5);

    // The new object makes six for a moment; deleting the replaced one brings the count back to 5.
    TreeViewSetItemData(t, a, counted());  // the replaced object goes
    EXPECT_EQ(Counted::alive, 5);
    // Deleting the old object without comparing would leave the item with a dangling pointer and
    // the count at 4.
    TreeViewSetItemData(t, a, TreeViewGetItemData(t, a));  // the same object stays
    EXPECT_EQ(Counted::alive, 5);
    // "B1" and "B11" go together: 5 - 2 = 3.
    TreeViewDeleteItem(t, b1);
    EXPECT_EQ(Counted::alive, 3);
    TreeViewSetItemData(t, c, counted());
    DestroyWindow(t);
    // Below 0 would mean a double deletion, above 0 a leak.
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(TreeViewTest, DraggingMarksTheDropTargetForTheParent)
{
    HWND t = tree("");
    HTREEITEM a = TreeViewInsertItem(t, TVI_LAST, nullptr, "A", 1);
    HTREEITEM b = TreeViewInsertItem(t, TVI_LAST, nullptr, "B", 2);
    auto* view = ControlAs<TreeView>(t);
    // Without a screen there is no item geometry, so the test decides which item lies under the
    // pointer: "A" above y = 10, "B" from there on.
    view->hitTest = [&](int, int y) { return y < 10 ? a : b; };
    TreeViewNotify begin;
    begin.hdr.code = TVN_BEGINDRAG;
    begin.itemNew = a;
    SendMessage(t, viewmsg::Notify, 0, reinterpret_cast<LPARAM>(&begin));
    EXPECT_TRUE(TreeView::dragging());
    // The high word is y = 20 and the low word x = 5, which hits "B".
    SendMessage(t, viewmsg::MouseMove, 0, (20 << 16) | 5);
    // Asked before the button is released, while the drag is still running.
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessage(t, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0)), b);
    SendMessage(t, viewmsg::LButtonUp, 0, 0);
    EXPECT_FALSE(TreeView::dragging());
    // The tree passed the notification on to its parent, and the two insertions before it reported
    // nothing.
    EXPECT_EQ(notes.front(), TVN_BEGINDRAG);
}
