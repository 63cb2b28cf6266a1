// The entry of the cash book on the fixture company: its task tree, the
// master-data handler and the commands it leaves to the cash-book dialog.
#include <gtest/gtest.h>

#include "br/br_driver.h"
#include "fixture/entry_support.h"
#include "ids/Kabu.h"

using namespace qvx;
using namespace qvx::fixture;
namespace id = ids::Kabu;

TEST(KasseMain, OpensWithItsTaskTreeAndKeepsToItsIds)
{
    FixtureCompany company;
    Workspace* ws = OpenApplication(company, "Kabu", "5");
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(ws->taskTreeName(), "KABU");
    EXPECT_TRUE(ws->taskTree());

    HeadlessMessages().reset();
    bool opened = false;
    ScriptBrowser("BelegBrowser", [&](BrowseDriver& list) {
        opened = true;
        EXPECT_EQ(list.title(), "Belegarten");
        EXPECT_TRUE(list.close()) << list.error();
    });
    EXPECT_EQ(Handler("KasseMain", "Stamm")(id::cmdStamm_Belege), 1);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_EQ(Handler("KasseMain", "Stamm")(id::cmdExtras_StartFormDesigner), 0);
    // The cash-book commands named "QVX" belong to the cash-book dialog.
    EXPECT_EQ(Handler("KasseMain", "QVX")(id::cmdQVX_LoadKabu), 0);
}
