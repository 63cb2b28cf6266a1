// The start's choice among several installed applications, through the
// dialog engine as a user answers it.
#include "designer_support.h"

#include <cstdlib>

#include "FormDesigner/doc/app_choice.h"
#include "dlg/dlg_driver.h"
#include "ids/FormDesigner.h"
#include "qtui/dialog_view.h"

namespace designer_test {
namespace {

namespace ids = ::ids::FormDesigner;

// The dialog answers with a position in this list, so row 1 stands for the KT2 entry and row 0 for
// KT1.
const std::vector<Installation> kFound = {{"KT1", "Kontora Buchhaltung", "/a/formular.frm"},
                                          {"KT2", "Kontora Auftrag", "/b/formular.frm"}};

// A script has to be registered before ChooseApplication runs, because the call returns only after
// the dialog has been answered. Each of the three calls gets its own script: select and OK, double
// click, cancel.
TEST(AppChoice, OkWaitsForARowAndADoubleClickConfirms)
{
    bool okAtStart = true;
    std::string prompt;
    qvx::ScriptDialog("APPCHOICE", [&](qvx::DlgDriver& d) {
        // Read before any row is selected; after the select below, OK would already be enabled.
        okAtStart = d.enabled(ids::itAppChoiceOk);
        prompt = d.text(ids::itAppChoiceText);
        EXPECT_TRUE(d.select(ids::itAppChoiceList, 1)) << d.error();
        // The picture is written only when the variable is set; the checks on the choice do not
        // depend on it.
        if (const char* tmp = std::getenv("KONTORA_TEST_TMP")) {
            std::filesystem::create_directories(std::string(tmp) + "/pictures");
            std::string why;
            EXPECT_TRUE(qvx::RenderDialogToPngAt(d.window(), 520, 360,
                                                 std::string(tmp) + "/pictures/designer-app-choice.png", &why))
                << why;
        }
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(ChooseApplication(kFound), 1);
    EXPECT_FALSE(okAtStart);
    EXPECT_EQ(prompt.rfind("Der Velka QVX Varerizodivazozod hat auf Ihrem Rechner", 0), 0u);

    qvx::ScriptDialog("APPCHOICE", [&](qvx::DlgDriver& d) { EXPECT_TRUE(d.dblClick(ids::itAppChoiceList, 0)) << d.error(); });
    EXPECT_EQ(ChooseApplication(kFound), 0);

    qvx::ScriptDialog("APPCHOICE", [&](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    // Cancelling gives -1, which cannot be mistaken for a row, since rows count from 0.
    EXPECT_EQ(ChooseApplication(kFound), -1);
}

}  // namespace
}  // namespace designer_test
