// The entry of payments on the fixture company: the task tree of each
// product variant and the handlers of the master data and of the automatic
// payment lists that the task tree starts.
#include <gtest/gtest.h>

#include "fixture/entry_support.h"
#include "ids/Zvk.h"

using namespace qvx;
using namespace qvx::fixture;
namespace id = ids::Zvk;

TEST(ZahlungMain, ShowsTheTaskTreeOfTheProductVariant)
{
    for (auto [variant, tree] : {std::pair{"1", "KTRPRO"}, {"7", "KTROFFICE"}, {"5", "KTRPRO"}})
        EXPECT_EQ(TreeOfVariant("Zvk", variant), tree) << variant;
}

TEST(ZahlungMain, TreeCommandsReachTheirHandler)
{
    FixtureCompany company;
    Workspace* ws = OpenApplication(company, "Zvk");
    ASSERT_NE(ws, nullptr);
    const HostApplication* zvk = company.frame().findApplication("Zvk");
    auto target = company.frame().findCommand(*zvk, "Misc_StartExecZL");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->id, id::cmdMisc_StartExecZL);
    HeadlessMessages().reset();
    // The fixture company has no house bank: the execution refuses.
    EXPECT_EQ(company.frame().runHandler(ws, target->module, target->handler, target->id), 0);
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Für diesen Mandanten ist keine Hausbank angelegt.\nBitte legen "
                                                     "Sie unter Stammdaten – Hausbanken eine an."});
    // Each export keeps to its ids.
    EXPECT_EQ(Handler("ZahlungMain", "Misc")(id::cmdStamm_Banken), 0);
    EXPECT_EQ(Handler("ZahlungMain", "Extras")(id::cmdMisc_StartExecZL), 0);
}
