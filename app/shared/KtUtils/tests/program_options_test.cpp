// Program options: the values shown without stored ones, the values
// written on OK and found again by the next run, the row limit, Switzerland
// without the euro symbol, the protocol right, the memo font and colours.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "KtUtils/module_instance.h"
#include "KtUtils/participants.h"
#include "KtUtils/setup_dialog.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "KtUtils/tests/test_support.h"
#include "controls/classes.h"
#include "controls/memo.h"
#include "dlg/dlg_driver.h"
#include "ids/KtUtils.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/wux.h"

namespace {

namespace id = ids::KtUtils;
using ktutils::testing::KtUtilsTest;
using qvx::DlgDriver;

// The key under which each test queues its script. The script has to be queued before SetupDlg is
// called, because that call returns only with the outcome of the dialog: 1 after OK, 0 after
// cancel.
constexpr char kOptionsCaption[] = "Programmoptionen";

// Colour and font choice of the tests: the next one, or cancel.
class ScriptedColors : public qvx::MemoDialogs {
public:
    bool tabStops(HWND, qvx::MemoTabStopDialog&) override { return false; }
    // Ignores the colour passed in and hands back next; an empty next stands for a cancelled
    // choice.
    std::optional<DWORD> color(HWND, DWORD) override { return next; }
    std::optional<qvx::MemoFontChoice> font(HWND, const qvx::MemoFontChoice&, int minPoints, int maxPoints) override
    {
        // Noted before the answer is given, so the permitted size range can be checked whatever
        // nextFont holds.
        limits = {minPoints, maxPoints};
        return nextFont;
    }
    std::optional<DWORD> next;
    std::optional<qvx::MemoFontChoice> nextFont;
    // A pair starts as {0, 0}, so {6, 72} in it proves that the font choice was really asked for.
    std::pair<int, int> limits;
};

// Runs the options dialog with scripted colour and font choices and reads the results straight
// from the registry instead of trusting what the dialog shows.
class ProgramOptions : public KtUtilsTest {
protected:
    void SetUp() override
    {
        KtUtilsTest::SetUp();
        // Only the address of the member is handed over, so the registration must not outlast the
        // fixture object.
        qvx::SetMemoDialogs(&colors_);
    }
    void TearDown() override
    {
        // Taken back before the fixture and its colors_ are destroyed; otherwise the registered
        // pointer would dangle into the next test.
        qvx::SetMemoDialogs(nullptr);
        KtUtilsTest::TearDown();
    }
    // Reads a numeric option and drops the result of the call, so a value that was not found shows
    // only as the preset -1. Most options are read with scope 0; ReturnAsTab needs scope 1.
    LONG value(const char* subkey, const char* name, int type, int scope = 0)
    {
        LONG v = -1;
        RegistryGetValue(window(), subkey, name, &v, type, scope);
        return v;
    }
    // The result of the call is dropped here too, so an empty string does not tell a stored empty
    // text from a missing one.
    std::string text(const char* subkey, const char* name)
    {
        std::string t;
        RegistryGetString(window(), subkey, name, t, 0);
        return t;
    }

    ScriptedColors colors_;
};

TEST_F(ProgramOptions, WithoutStoredValuesShowsTheDefaultsAndOkWritesThemAll)
{
    qvx::ScriptDialog(kOptionsCaption, [this](DlgDriver& d) {
        EXPECT_EQ(d.checked(id::itSetupReturnAsTab), 1);
        EXPECT_EQ(d.checked(id::itSetupProtokoll), 0);
        // The file button follows the protocol check box: it is disabled while the box is off, and
        // the next test sees it enabled once the box is ticked.
        EXPECT_FALSE(d.enabled(id::itSetupProtokollDatei));
        EXPECT_EQ(d.checked(id::itSetupPersTicket), 0);
        // The box has no stored value of its own in these tests. It goes with FillMaximum: 200
        // rows show it ticked, and unticking it stands for 0.
        EXPECT_EQ(d.checked(id::itSetupBeschraenkung), 1);
        EXPECT_EQ(d.text(id::itSetupFillMaximum), "200");
        EXPECT_EQ(d.checked(id::itSetupGrid), 1);
        EXPECT_EQ(d.checked(id::itSetupHotTracking), 0);
        EXPECT_EQ(d.checked(id::itSetupLastSelection), 0);
        EXPECT_EQ(d.text(id::itSetupEuroSymbol), "€");
        std::string why;
        EXPECT_TRUE(qvx::RenderDialogToPng(d.window(), picturePath("programmoptionen1.png"), &why)) << why;
        EXPECT_TRUE(d.selectPage(1));
        // The size is kept in tenths of a point: the 80 written on OK below is the 8 pt of this
        // sample.
        EXPECT_EQ(d.text(id::itSetupSchriftMuster), "Arial, 8 pt");
        EXPECT_TRUE(qvx::RenderDialogToPng(d.window(), picturePath("programmoptionen2.png"), &why)) << why;
        EXPECT_TRUE(d.ok());
    });
    // Taken before the dialog runs, to show at the end that OK without a colour choice leaves the
    // title colour as it was.
    const DWORD title = GetQVXColor(qvx::QC_TITLE);
    // Every window hears that the options of the profile changed.
    HWND listener = CreateWindowHandle(nullptr);
    std::vector<std::string> heard;
    // The procedure holds a reference to heard, so the window is destroyed while heard still
    // exists.
    SetWindowProc(listener, [&heard](HWND, UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
        // lParam carries the section name as a pointer; the text is copied at once, as the pointer
        // need not stay valid after the message.
        if (msg == WM_PROFILECHANGE) heard.emplace_back(reinterpret_cast<const char*>(lParam));
        return 0;
    });
    EXPECT_EQ(SetupDlg(window()), 1);
    // Exactly one message with "QVX" may arrive; a second broadcast would make the vector longer
    // and fail here.
    EXPECT_EQ(heard, std::vector<std::string>{"QVX"});
    DestroyWindow(listener);
    EXPECT_EQ(value("Browser", "FillMaximum", QVT_LONG), 200);
    EXPECT_EQ(value("", "ReturnAsTab", QVT_BOOL, 1), 1);
    EXPECT_EQ(value("Browser", "Grid", QVT_LONG), 1);
    EXPECT_EQ(value("Browser", "HotTracking", QVT_LONG), 0);
    // Five fields parted by semicolons: face name, size in tenths of a point, weight and two
    // flags, in the order of the members of MemoFontChoice.
    EXPECT_EQ(text("Profile", "Memofont"), "Arial;80;400;0;0");
    EXPECT_EQ(text("Profile", "EuroSymbol"), "€");
    char protocol[4] = "";
    // The protocol switch is read through the Mandant call and as text, so value() cannot be used
    // for it; "0" and its terminator fit into the four bytes.
    EXPECT_TRUE(RegistryMandantGetValue(window(), "Profile", "Protocol", protocol, QVT_TEXT, sizeof protocol));
    EXPECT_STREQ(protocol, "0");
    EXPECT_EQ(value("Profile", "PersTicket", QVT_BOOL), -1);  // no portal call, nothing written
    EXPECT_EQ(GetQVXColor(qvx::QC_TITLE), title);
}

TEST_F(ProgramOptions, ChangedValuesAreFoundAgainAndCancelKeepsThem)
{
    colors_.next = 0x00336699;
    // 105 is 10.5 points and 700 the weight; both flags stay off and come out as the trailing
    // "0;0" of the stored text.
    colors_.nextFont = qvx::MemoFontChoice{"Courier New", 105, 700, false, false};
    qvx::ScriptDialog(kOptionsCaption, [](DlgDriver& d) {
        EXPECT_TRUE(d.setCheck(id::itSetupReturnAsTab, 0));
        EXPECT_TRUE(d.setCheck(id::itSetupProtokoll, 1));
        EXPECT_TRUE(d.enabled(id::itSetupProtokollDatei));
        EXPECT_TRUE(d.enter(id::itSetupFillMaximum, "50"));
        EXPECT_TRUE(d.setCheck(id::itSetupHotTracking, 1));
        EXPECT_TRUE(d.enter(id::itSetupEuroSymbol, "EUR"));
        EXPECT_TRUE(d.selectPage(1));
        EXPECT_TRUE(d.click(id::itSetupFarbeTitel));
        EXPECT_TRUE(d.click(id::itSetupSchriftauswahl));
        EXPECT_EQ(d.text(id::itSetupSchriftMuster), "Courier New, 10 pt");  // 10.5 points shown as 10
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(SetupDlg(window()), 1);
    EXPECT_EQ(value("Browser", "FillMaximum", QVT_LONG), 50);
    // The full 105 is written: dropping the half point affects only the sample text, not the
    // stored font.
    EXPECT_EQ(text("Profile", "Memofont"), "Courier New;105;700;0;0");
    // The dialog itself passes the limits, 6 to 72 in whole points, while the size of the choice
    // is in tenths.
    EXPECT_EQ(colors_.limits, std::make_pair(6, 72));
    EXPECT_EQ(GetQVXColor(qvx::QC_TITLE), 0x00336699u);

    // The next run shows them; unticking the limit gives 0, ticking it
    // again 200 whatever was there; cancel writes nothing.
    qvx::ScriptDialog(kOptionsCaption, [](DlgDriver& d) {
        EXPECT_EQ(d.checked(id::itSetupReturnAsTab), 0);
        EXPECT_EQ(d.checked(id::itSetupProtokoll), 1);
        EXPECT_EQ(d.text(id::itSetupFillMaximum), "50");
        EXPECT_EQ(d.checked(id::itSetupHotTracking), 1);
        EXPECT_EQ(d.text(id::itSetupEuroSymbol), "EUR");
        EXPECT_TRUE(d.setCheck(id::itSetupBeschraenkung, 0));
        EXPECT_FALSE(d.enabled(id::itSetupFillMaximum));
        EXPECT_EQ(d.text(id::itSetupFillMaximum), "0");
        EXPECT_TRUE(d.setCheck(id::itSetupBeschraenkung, 1));
        EXPECT_EQ(d.text(id::itSetupFillMaximum), "200");
        // Leaves 0 in the field before cancel, so the 50 found afterwards shows that the changed
        // value was thrown away.
        EXPECT_TRUE(d.setCheck(id::itSetupBeschraenkung, 0));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(SetupDlg(window()), 0);
    EXPECT_EQ(value("Browser", "FillMaximum", QVT_LONG), 50);
    qvx::ScriptDialog(kOptionsCaption, [](DlgDriver& d) {
        // The same unticking, this time confirmed: the stored limit goes from 50 to 0, which is
        // how "no limit" is kept.
        EXPECT_TRUE(d.setCheck(id::itSetupBeschraenkung, 0));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(SetupDlg(window()), 1);
    EXPECT_EQ(value("Browser", "FillMaximum", QVT_LONG), 0);
}

TEST_F(ProgramOptions, SwitzerlandHasNoEuroSymbolAndTheProtocolNeedsItsRight)
{
    setCountry(ktutils::kSchweiz);
    // The access right alone lets the dialog open, while the protocol controls depend on the bit
    // 0x100 that is left out here.
    const DWORD system = ktutils::kAccess;  // without 0x100
    // Country and rights are both set before SetupDlg, since the script checks the controls as the
    // dialog opens with them.
    SetModuleRights(window(), 0, &system);
    qvx::ScriptDialog(kOptionsCaption, [](DlgDriver& d) {
        EXPECT_FALSE(d.visible(id::itSetupEuroSymbol));
        EXPECT_FALSE(d.visible(id::itSetupEuroHinweis));
        EXPECT_FALSE(d.enabled(id::itSetupProtokoll));
        EXPECT_FALSE(d.enabled(id::itSetupProtokollDatei));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(SetupDlg(window()), 1);
    EXPECT_EQ(text("Profile", "EuroSymbol"), "");
}

// A stored font that cannot be parsed stops SetupDlg before any dialog: no script is queued, the
// result is 0 and one message is shown. The table then tries the parser alone.
TEST_F(ProgramOptions, ADamagedMemoFontKeepsTheOptionsClosed)
{
    // Three of the five fields; the two flags are missing.
    const char damaged[] = "Arial;80;400";
    RegistrySetValue(window(), "Profile", "Memofont", damaged, QVT_TEXT, 0);
    EXPECT_EQ(SetupDlg(window()), 0);
    ASSERT_EQ(ktutils::test::Messages().size(), 1u);

    // A font is valid only with all five fields and a numeric size: "Arial;80;400;0" is one field
    // short, and "Arial;x;400;0;0" has the right count but no number for the size.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {{"Arial;80;400;0;0", true},
                 {"Times New Roman;120;700;1;1", true},
                 {"Arial", false},
                 {"Arial;80;400;0", false},
                 {"Arial;x;400;0;0", false}};
    for (const Case& c : cases) EXPECT_EQ(ktutils::ParseMemoFont(c.text).has_value(), c.valid) << c.text;
}

}  // namespace
