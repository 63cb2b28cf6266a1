/*
 * Checks the popup text window: parsing of its codes, size, placement beside an anchor, pictures
 * and invalid texts. A scripted screen supplies the screen size, the anchor's rectangle and the
 * sizes of text and bitmaps, so each box can be worked out by hand. It must be set before a popup
 * is created, because the box is computed then and again when a new text is set.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/control_messages.h"
#include "controls/popuptext.h"
#include "win/module.h"
#include "win/window.h"

using namespace qvx;

namespace {

// A 1000 x 700 screen with 6 x 13 pixel characters and 32 x 20 bitmaps.
struct Screen : PopupScreen {
    // Unset unless a test sets it, in which case it is returned for whatever window is asked
    // about.
    std::optional<Rect> anchor;
    Rect screen() override { return {0, 0, 1000, 700}; }
    std::optional<Rect> windowRect(HWND) override { return anchor; }
    PopupSize measure(std::string_view text, int, bool, const PopupState&) override
    {
        return {static_cast<int>(text.size()) * 6, 13};
    }
    std::optional<PopupSize> bitmap(HINSTANCE, int) override { return PopupSize{32, 20}; }
};

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPopupScreen(&screen);
        parent = CreateWindowHandle(nullptr);
    }
    void TearDown() override
    {
        // The popup screen is a member of the fixture, so it is taken back only after the windows
        // that use it have been destroyed.
        DestroyWindow(parent);
        SetPopupScreen(nullptr);
    }
    HWND popup(const char* text, HINSTANCE module = nullptr)
    {
        ControlCreate c;
        c.parent = parent;
        c.text = text;
        c.instance = module;
        c.style = WS_CHILD | WS_VISIBLE;
        return CreatePopupText(c);
    }
    static PopupText& box(HWND h) { return *ControlAs<PopupText>(h); }

    Screen screen;
    HWND parent = nullptr;
};

}  // namespace

TEST(PopupFormat, CodesAndInvalidTexts)
{
    PopupState s;
    ASSERT_TRUE(ParsePopupText("$Bu$Sl$SfHallo Welt", s));
    EXPECT_EQ(s.frame, 1);
    // Left alignment has no flag of its own; it shows in the absence of the other two.
    EXPECT_EQ(s.textFormat & (DT_CENTER | DT_RIGHT), 0u);
    EXPECT_EQ(s.fontRole, 3);
    EXPECT_EQ(s.text, "Hallo Welt");
    ASSERT_TRUE(ParsePopupText("Alt$I[12]Neu$Sr", s));  // the last run and what follows
    EXPECT_EQ(s.text, "Neu$Sr");
    EXPECT_EQ(s.place, 8);
    EXPECT_EQ(s.picture, 12);
    EXPECT_EQ(s.textFormat & DT_RIGHT, DT_RIGHT);
    for (const char* bad : {"$BxText", "$SqText", "$QText", "$B"}) {
        // Every bad text starts from a copy of the same good state, which shows that a failed
        // parse leaves the old text alone.
        PopupState t = s;
        EXPECT_FALSE(ParsePopupText(bad, t)) << bad;
        EXPECT_EQ(t.text, s.text) << bad;
    }
}

TEST_F(PopupTest, HintLookIsOneYellowLineWithoutShadow)
{
    HWND h = popup("$HHinweis");
    ASSERT_TRUE(box(h).hasState());
    EXPECT_EQ(SendMessage(h, QM_CLASSCODE, 0, 0), 21);
    EXPECT_TRUE(box(h).state().hint);
    EXPECT_FALSE(box(h).state().shadow);
    // The lowest byte is red: full red and green with half the blue make a light yellow.
    EXPECT_EQ(box(h).state().background, 0x80FFFFu);
    // 7 characters + 8, one line + 2, the shadow's 16 (no border).
    EXPECT_EQ(box(h).box().width(), 42 + 8 + 16 + 1);
    EXPECT_EQ(box(h).box().height(), 13 + 2 + 16 + 1);
    // The flags of "$H" stay for later texts.
    SendMessage(h, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>("$SlAnderes"));
    EXPECT_TRUE(box(h).state().hint);
    EXPECT_EQ(box(h).state().text, "Anderes");
}

TEST_F(PopupTest, PlacedBesideTheAnchorInsideTheScreen)
{
    screen.anchor = Rect{400, 300, 500, 320};
    HWND h = popup("Text");
    const Rect b = box(h).box();
    EXPECT_EQ(b.left, 500 + 16);   // right of the anchor grown by the shadow
    EXPECT_EQ(b.bottom - 1, 300 - 16);  // above it

    // To the right the box would start at 995 + 16 = 1011, beyond the width of 1000, and above it
    // would end at 5 - 16, outside the screen, so both directions flip.
    screen.anchor = Rect{900, 5, 995, 25};  // at the right edge and the top
    // Setting a text places the box anew, even when the text is the same; this is how the moved
    // anchor takes effect.
    SendMessage(h, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>("Text"));
    const Rect c = box(h).box();
    EXPECT_EQ(c.right - 1, 900 - 16);  // opens to the left
    EXPECT_EQ(c.top, 25 + 16);         // below, as above would leave the screen
}

TEST_F(PopupTest, PictureOfTheCreatingModuleGrowsTheBox)
{
    HINSTANCE module = ModuleRegister("PopupTestModul");
    HWND plain = popup("Text");
    HWND pic = popup("$I5[310]Text", module);
    EXPECT_EQ(box(pic).pictureModule(), module);
    EXPECT_EQ(box(pic).state().place, 5);
    // The picture adds its own size and 16 pixels in both directions: 20 + 16 in height, 32 + 16
    // in width.
    EXPECT_EQ(box(pic).box().height(), box(plain).box().height() + 20 + 16);
    EXPECT_EQ(box(pic).box().width(), box(plain).box().width() + 32 + 16);
    const PopupPaint p = PopupPaintLayout(box(pic).state(), Rect{0, 0, 200, 100}, PopupSize{32, 20});
    // The picture ends flush with the corner: 200 - 32 = 168 and 100 - 20 = 80.
    EXPECT_EQ(p.picture.left, 168);  // bottom right
    EXPECT_EQ(p.picture.top, 80);
    EXPECT_EQ(p.text.left, 8);

    HWND low = popup("$I1[12]Text", module);
    // Picture 12 is taken from the library's own module although the creator passed one; picture
    // 310 above came from the creator's.
    EXPECT_EQ(box(low).pictureModule(), ModuleRegister("QVXClass"));
}

TEST_F(PopupTest, InvalidTextLeavesTheWindowWithoutState)
{
    HWND h = popup("$BxText");
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(box(h).hasState());
    EXPECT_EQ(GetProp(h, "CtlInfo"), nullptr);
    // The message reports 1, but a window created with an invalid text gets no state from a later
    // valid one, so hasState must be checked before state is used.
    EXPECT_EQ(SendMessage(h, QM_SETFORMAT, 0, reinterpret_cast<LPARAM>("Jetzt")), 1);
    EXPECT_FALSE(box(h).hasState());
}
