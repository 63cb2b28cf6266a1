// The entry of purchasing on the fixture company: the task tree of each
// product variant, the master-data handler that refuses a foreign id with a
// box but serves a cancelled dialog of its own without one, and the extras
// handler that declines a foreign id silently.
#include <gtest/gtest.h>

#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "fixture/entry_support.h"
#include "ids/Zudi.h"

using namespace qvx;
using namespace qvx::fixture;
namespace id = ids::Zudi;

TEST(BestellMain, ShowsTheTaskTreeOfTheProductVariant)
{
    for (auto [variant, tree] : {std::pair{"1", "BEST"}, {"7", "BEST_NV"}})
        EXPECT_EQ(TreeOfVariant("Zudi", variant), tree) << variant;
}

TEST(BestellMain, ForeignIdsAreRefusedByStammAndDeclinedByExtras)
{
    FixtureCompany company;
    ASSERT_NE(OpenApplication(company, "Zudi"), nullptr);
    auto stamm = Handler("BestellMain", "Stamm");
    auto extras = Handler("BestellMain", "Extras");
    ASSERT_TRUE(stamm && extras);

    HeadlessMessages().reset();
    EXPECT_EQ(stamm(id::cmdWEBuch), 0);
    auto shown = ShownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Diese Funktion ist noch nicht implementiert"), std::string::npos) << shown[0];

    HeadlessMessages().reset();
    EXPECT_EQ(extras(id::cmdWEBuch), 0);
    EXPECT_TRUE(ShownTexts().empty());

    // The company constants left with Cancel just close: the command is
    // served, no box follows.
    HeadlessMessages().reset();
    ScriptDialog("Firmenkonst1", [](DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    EXPECT_EQ(stamm(id::cmdStamm_ABFKonst), 1);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(PendingDialogScripts(), 0u);

    // The two article entries open the article list.
    for (UINT article : {id::cmdStamm_Artikel, id::cmdStamm_Artikel2}) {
        HeadlessMessages().reset();
        bool shown = false;
        ScriptBrowser("BrArtikel", [&](BrowseDriver& list) {
            shown = true;
            list.close();
        });
        EXPECT_EQ(stamm(article), 1);
        EXPECT_TRUE(shown) << article;
        EXPECT_TRUE(ShownTexts().empty()) << article;
    }
    // The assembly opens its dialog.
    HeadlessMessages().reset();
    bool assembly = false;
    ScriptDialog("Montage", [&](DlgDriver& d) {
        assembly = true;
        d.cancel();
    });
    EXPECT_EQ(extras(id::cmdExtras_Montage), 1);
    EXPECT_TRUE(assembly);
    EXPECT_TRUE(ShownTexts().empty());
}
