// The geometry rule of the automatic sizing and its begin and end on a
// dialog of the fixture library; item places the program sets, splitter
// bars dragged, tree nodes opened and renamed as a user does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/treeview.h"
#include "dlg/auto_size.h"
#include "dlg/dlg.h"
#include "dlg/item_places.h"
#include "dlg/dlg_driver.h"
#include "dlg/model.h"
#include "dlg_fixture.h"
#include "win/window.h"

using namespace qvx;

namespace {

std::string Show(const DlgPixels& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height);
}

TEST(DlgAutoSizeRule, ItemsMoveStretchOrStayByTheirPlaceToTheReferencePoint)
{
    // The reference point is the bottom-right corner: (100, 50).
    const DlgPixels reference{90, 40, 10, 10};
    struct Case {
        const char* what;
        DlgPixels place;
        bool centred;
        DlgPixels grown;   // by (+40, +20)
        DlgPixels shrunk;  // by (-10, -6)
    };
    const std::vector<Case> cases = {
        {"before the point", {5, 5, 80, 30}, false, {5, 5, 80, 30}, {5, 5, 80, 30}},
        {"ending on the point", {20, 10, 80, 40}, false, {20, 10, 80, 40}, {20, 10, 80, 40}},
        {"across the point", {10, 10, 200, 100}, false, {10, 10, 240, 120}, {10, 10, 190, 94}},
        {"past the point", {100, 50, 30, 12}, false, {140, 70, 30, 12}, {90, 44, 30, 12}},
        {"across, then below", {10, 80, 200, 10}, false, {10, 100, 240, 10}, {10, 74, 190, 10}},
        {"centred below", {10, 80, 200, 10}, true, {10, 90, 240, 10}, {10, 77, 190, 10}},
        {"the reference itself", reference, false, reference, reference},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Show(AutoSizedPlace(c.place, reference, 40, 20, c.centred)), Show(c.grown));
        EXPECT_EQ(Show(AutoSizedPlace(c.place, reference, -10, -6, c.centred)), Show(c.shrunk));
    }
    // Shrinking stops where the narrowest stretching item reaches the point;
    // an axis on which nothing stretches keeps its size.
    const AutoSizeGrowth least = AutoSizeLeastGrowth({{10, 10, 200, 100}, {60, 5, 70, 20}, {100, 50, 30, 12}},
                                                     reference);
    EXPECT_EQ(least.dx, -30);
    EXPECT_EQ(least.dy, -60);
    EXPECT_EQ(AutoSizeLeastGrowth({{60, 5, 70, 20}}, reference).dy, 0);
}

TEST(DlgAutoSizeRule, BeginNeedsAPlainDialogAndOneOfItsItems)
{
    HWND main = CreateWindowHandle(nullptr);
    HWND dlg = DlgOpen(main, dlgtest::fixture(), "SUCHBAUM2", 0);
    ASSERT_NE(dlg, nullptr);
    const DlgForm& form = *DialogOf(dlg)->forms.front();
    EXPECT_EQ(AutoSizeReferenceOf(form), nullptr);
    EXPECT_FALSE(DlgAutoSizeEnd(dlg));
    EXPECT_FALSE(DlgAutoSizeBegin(dlg, 4711));
    EXPECT_FALSE(DlgAutoSizeBegin(DlgGetItem(dlg, 3001), 3001));  // an item window is no dialog
    ASSERT_TRUE(DlgAutoSizeBegin(dlg, 3001));
    EXPECT_TRUE(DlgAutoSizeCentre(dlg, 3010));
    ASSERT_NE(AutoSizeReferenceOf(form), nullptr);
    EXPECT_EQ(AutoSizeReferenceOf(form)->id, 3001);
    EXPECT_TRUE(DlgAutoSizeEnd(dlg));
    EXPECT_EQ(AutoSizeReferenceOf(form), nullptr);
    EXPECT_TRUE(DialogOf(dlg)->autoSizeCentred.empty());
    DlgClose(dlg);

    HWND frame = DlgMultiOpen(main, dlgtest::fixture(), "Seiten", DLGMULTI_PAGES, nullptr, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(DlgMultiSubOpen(frame, dlgtest::fixture(), "SEITE1"), nullptr);
    EXPECT_FALSE(DlgAutoSizeBegin(frame, 3001));
    DlgMultiClose(frame);
    DestroyWindow(main);
}

// The fixture's dialog with all its events going to the handler.
struct EventDialog {
    explicit EventDialog(DLGEVENTPROC proc)
    {
        main = CreateWindowHandle(nullptr);
        dlg = DlgOpen(main, dlgtest::fixture(), "SUCHBAUM2", 0);
        if (dlg) DlgOnEvent(dlg, 0, -1, proc);
    }
    ~EventDialog()
    {
        if (dlg) DlgClose(dlg);
        DestroyWindow(main);
    }
    HWND main = nullptr;
    HWND dlg = nullptr;
};

// A splitter bar dragged headless: the handler hears the change and lays
// out the item beside the bar; the bar stays on the page; a moved item
// keeps its distance from where the automatic sizing puts it.
struct SplitHeard {
    int changes = 0;
};
SplitHeard splitHeard;

int onSplit(int kind, tagDLGEVENTPARAMS* p, LPARAM)
{
    if (kind != DLGEVENT_CHANGE || p->nItemID != 3000) return 0;
    ++splitHeard.changes;
    int x = 0, y = 0, w = 0, h = 0, ex = 0, ey = 0, ew = 0, eh = 0;
    DlgGetItemPlace(p->hDlg, 3000, &x, &y, &w, &h);
    DlgGetItemPlace(p->hDlg, 3010, &ex, &ey, &ew, &eh);
    // The edit starts beside the bar and keeps its right edge.
    DlgSetItemPlace(p->hDlg, 3010, x + w + 4, ey, ex + ew - (x + w + 4), eh);
    return 1;
}

TEST(DlgSplitbar, MovingTheBarLaysOutBesideItAndTheBarStaysOnThePage)
{
    splitHeard = {};
    EventDialog opened(onSplit);
    HWND dlg = opened.dlg;
    ASSERT_NE(dlg, nullptr);
    DlgDriver d(dlg);
    // Only a splitter bar is dragged.
    EXPECT_FALSE(d.moveSplitbar(3000, 20));
    ASSERT_TRUE(DlgSetSplitbar(dlg, 3000, TRUE));
    const DlgPixels bar = d.place(3000), edit = d.place(3010);
    EXPECT_EQ(Show(bar), Show(PixelsOf(DialogOf(dlg)->forms.front()->find(3000)->control)));

    ASSERT_TRUE(d.moveSplitbar(3000, 30)) << d.error();
    EXPECT_EQ(splitHeard.changes, 1);
    EXPECT_EQ(d.place(3000).x, 30);
    EXPECT_EQ(d.place(3000).y, bar.y);
    EXPECT_EQ(d.place(3010).x, 30 + bar.width + 4);
    EXPECT_EQ(d.place(3010).x + d.place(3010).width, edit.x + edit.width);
    // Past the right edge: the bar stops at the page's edge.
    int pageWidth = 0, pageHeight = 0;
    ASSERT_TRUE(DlgGetPageSize(dlg, &pageWidth, &pageHeight));
    EXPECT_EQ(pageWidth, 420);
    ASSERT_TRUE(d.moveSplitbar(3000, 5000));
    EXPECT_EQ(d.place(3000).x, pageWidth - bar.width);
    ASSERT_TRUE(d.moveSplitbar(3000, -40));
    EXPECT_EQ(d.place(3000).x, 0);
    // A hidden bar cannot be dragged.
    DlgItemShow(dlg, 3000, FALSE);
    EXPECT_FALSE(d.moveSplitbar(3000, 30));
    EXPECT_EQ(splitHeard.changes, 3);

    // The page grows (as the view tells): the moved edit still moves down
    // with the bottom edge, by its distance from its fitted place.
    ASSERT_TRUE(DlgAutoSizeBegin(dlg, 3001));
    DlgForm& form = *DialogOf(dlg)->forms.front();
    const DlgPixels before = d.place(3010);
    form.grownX = 40;
    form.grownY = 20;
    EXPECT_EQ(Show(d.place(3010)), Show({before.x, before.y + 20, before.width, before.height}));
    ASSERT_TRUE(DlgGetPageSize(dlg, &pageWidth, &pageHeight));
    EXPECT_EQ(pageWidth, 460);
}

// A tree's node opened and its text edited in place: the dialog hears the
// opening before the node opens and decides whether the text is taken.
struct TreeHeard {
    std::vector<HTREEITEM> opened;
    std::vector<std::string> texts;
};
TreeHeard treeHeard;

int onTree(int kind, tagDLGEVENTPARAMS* p, LPARAM)
{
    if (p->nItemID != 3017) return 0;
    if (kind == DLGEVENT_EXPAND) {
        auto node = reinterpret_cast<HTREEITEM>(p->lParam);
        treeHeard.opened.push_back(node);
        TreeViewInsertItem(p->hItem, TVI_LAST, node, "Kind", 0);
        return 1;
    }
    if (kind != DLGEVENT_CHANGE) return 0;
    const std::string text = reinterpret_cast<const char*>(p->lParam2);
    treeHeard.texts.push_back(text);
    return text != "verboten";
}

TEST(DlgTreeNodes, OpeningIsHeardFirstAndEditedTextsAreTakenWhenTheDialogSaysSo)
{
    treeHeard = {};
    EventDialog opened(onTree);
    HWND dlg = opened.dlg;
    ASSERT_NE(dlg, nullptr);
    HWND tree = DlgGetItem(dlg, 3017);
    HTREEITEM root = TreeViewInsertItem(tree, TVI_LAST, nullptr, "Wurzel", 0);
    DlgDriver d(dlg);
    ASSERT_TRUE(d.expandNode(3017, root)) << d.error();
    ASSERT_EQ(treeHeard.opened, std::vector<HTREEITEM>{root});
    char text[40] = "";
    ASSERT_TRUE(TreeViewGetItemText(tree, TreeViewGetChildItem(tree, root), text, sizeof text));
    EXPECT_EQ(std::string(text), "Kind");
    EXPECT_TRUE(ControlAs<TreeView>(tree)->expanded(root));

    // Texts are edited only in a tree whose texts are editable.
    EXPECT_FALSE(d.editNodeText(3017, root, "Stamm"));
    SendMessage(tree, 1280, 0, reinterpret_cast<LPARAM>("$SE"));
    ASSERT_TRUE(d.editNodeText(3017, root, "Stamm")) << d.error();
    EXPECT_FALSE(d.editNodeText(3017, root, "verboten"));
    EXPECT_EQ(treeHeard.texts, (std::vector<std::string>{"Stamm", "verboten"}));
    TreeViewGetItemText(tree, root, text, sizeof text);
    EXPECT_EQ(std::string(text), "Stamm");
    // The program's request to edit a text waits for the view.
    EXPECT_TRUE(TreeViewEditLabel(tree, root));
    EXPECT_EQ(ControlAs<TreeView>(tree)->labelEditRequest(), root);
}

}  // namespace
