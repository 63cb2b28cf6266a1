// The geometry rule of the automatic sizing and its begin and end on a
// dialog of the fixture library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dlg/auto_size.h"
#include "dlg/dlg.h"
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

}  // namespace
