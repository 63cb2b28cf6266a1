// The payment constants dialog: the pages by country, the special
// characters with their defaults and codes, and OK storing the constants.
#include "ZahlungLib/constants_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "KtUtils/tests/test_support.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungLib/tests/payment_support.h"
#include "dlg/dlg_driver.h"
#include "controls/control_types.h"
#include "utils/msgbox.h"
#include "win/window.h"

namespace zahlung::test {
namespace {

namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;

using ConstantsDialog = PaymentTest;

// Covers the way from input to stored record: the script is registered first and runs while
// PromptZvkKonst shows the dialog, then the constants are read into a new record, so the checks
// see what was stored and not what the dialog held.
TEST_F(ConstantsDialog, SpecialCharactersAndPagesAreStored)
{
    qvx::ScriptDialog("ZVK-Konstanten", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 3) << "no EDIFACT page outside Austria";
        // Typed in short form; the stored value checked below is the full account key "S136000".
        EXPECT_TRUE(d.enter(z::FKZvkInterKto, "1360")) << d.error();
        EXPECT_TRUE(d.setCheck(z::FZvkAutoZahl, 1)) << d.error();
        ktutils::test::Picture(d.window(), "konstanten.png", "zahlung");
        EXPECT_TRUE(d.selectPage(2)) << d.error();
        EXPECT_EQ(d.text(z::cStuhl), "#") << "the default of an empty constant";
        // 64 is the character code of '@', which is expected in the stored record although the
        // script never edits it.
        EXPECT_EQ(d.text(l::itKonstHakenCode), "64");
        // Entering a code changes the character beside it: 36 is '$', replacing the default '#'.
        EXPECT_TRUE(d.enter(l::itKonstStuhlCode, "36")) << d.error();
        EXPECT_EQ(d.text(z::cStuhl), "$");
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_NE(PromptZvkKonst(window()), 0);
    qvx::RecordPtr konst(CreateRecord(window(), ktzvk::Instance(), "$sZvkK"));
    ASSERT_TRUE(ktzvk::ZvkReadKonst(window(), konst.get()));
    EXPECT_EQ(qvx::TextField(konst.get(), z::FKZvkInterKto), "S136000");
    EXPECT_EQ(qvx::LongField(konst.get(), z::FZvkAutoZahl), 1);
    EXPECT_EQ(qvx::CharField(konst.get(), z::cStuhl), '$');
    EXPECT_EQ(qvx::CharField(konst.get(), z::cHaken), '@');
}

// The menus beside the purpose-text patterns append their variables; the
// look-up key on the interim account offers the accounts.
TEST_F(ConstantsDialog, TheMenusAppendTheirVariables)
{
    qvx::ScriptDialog("ZVK-Konstanten", [](qvx::DlgDriver& d) {
        // Sends the menu command straight to the dialog of page 1, so no popup menu has to be
        // opened. The page is looked up on each call through the outer dialog window.
        const auto choose = [&d](WORD command) {
            SendMessage(DlgMultiGetDlg(d.window(), 1), qvx::WM_COMMAND, qvx::MakeWParam(command, 0), 0);
        };
        EXPECT_TRUE(d.selectPage(1)) << d.error();
        EXPECT_TRUE(d.enter(z::FKZvkVZKonst, "Rechnung vom ")) << d.error();
        choose(1504);
        EXPECT_EQ(d.text(z::FKZvkVZKonst), "Rechnung vom $A");
        EXPECT_TRUE(d.enter(z::FKZvkVZVar, "Rg. ")) << d.error();
        choose(1508);
        EXPECT_EQ(d.text(z::FKZvkVZVar), "Rg. $O");
        // The short pattern is not typed in here, so its current text is remembered and the check
        // is for that text plus the variable.
        const std::string kurz = d.text(z::FKZvkVZVarKurz);
        choose(1531);
        EXPECT_EQ(d.text(z::FKZvkVZVarKurz), kurz + "$S") << "the short pattern's last entry";
        // 53 characters fill the pattern so far that the next variable does not fit. The text must
        // then come back unchanged, with nothing appended and none of its own characters lost.
        EXPECT_TRUE(d.enter(z::FKZvkVZVar, std::string(53, 'x'))) << d.error();
        choose(1509);
        EXPECT_EQ(d.text(z::FKZvkVZVar), std::string(53, 'x')) << "no room left";
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_NE(PromptZvkKonst(window()), 0);
    // Reading the constants again shows that text appended by a menu command is stored on OK just
    // like typed text.
    qvx::RecordPtr konst(CreateRecord(window(), ktzvk::Instance(), "$sZvkK"));
    ASSERT_TRUE(ktzvk::ZvkReadKonst(window(), konst.get()));
    EXPECT_EQ(qvx::TextField(konst.get(), z::FKZvkVZKonst), "Rechnung vom $A");
}

// Without a character map on the machine the button says so.
TEST_F(ConstantsDialog, TheCharacterMapButtonNamesWhatIsMissing)
{
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable. The null check covers an unset PATH, from which a std::string must not be
    // built.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // A search path without programs makes the result independent of what is installed on the test
    // machine.
    setenv("PATH", "/nonexistent", 1);
    qvx::ScriptDialog("ZVK-Konstanten", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.selectPage(2)) << d.error();
        EXPECT_TRUE(d.click(l::itKonstHakenTabelle)) << d.error();
        EXPECT_TRUE(d.cancel()) << d.error();
    });
    PromptZvkKonst(window());
    // Restored before the first ASSERT, which would leave the test on failure and let later tests
    // in this process run with the changed PATH.
    setenv("PATH", path.c_str(), 1);
    // An ASSERT rather than an EXPECT, since front() on an empty list is undefined.
    ASSERT_FALSE(qvx::HeadlessMessages().shown().empty());
    EXPECT_EQ(qvx::HeadlessMessages().shown().front().plain,
              "Es ist keine Zeichentabelle installiert (gucharmap oder kcharselect).");
}

// Counterpart to the three pages expected in the first test: country 43 adds a fourth. The country
// has to be set before PromptZvkKonst builds the dialog.
TEST_F(ConstantsDialog, AustriaHasTheEdifactPage)
{
    setCountry(43);
    qvx::ScriptDialog("ZVK-Konstanten", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.pageCount(), 4);
        EXPECT_TRUE(d.cancel()) << d.error();
    });
    // Cancelling yields 0, while the tests that end with OK expect a nonzero result.
    EXPECT_EQ(PromptZvkKonst(window()), 0);
}

}  // namespace
}  // namespace zahlung::test
