// The check of an asset's master data: each rule refuses with its message
// and the field that takes the focus.
#include <gtest/gtest.h>

#include <functional>

#include "BuchhaltMain/asset_master_checks.h"
#include "ids/BuchhaltMain.h"
#include "ids/KtrWin.h"

namespace {

using namespace buchhaltmain;
namespace m = ids::BuchhaltMain;
namespace k = ids::KtrWin;

// A linear machine of 2001 for five years; 2000 is closed, assets from
// 150.00 on are recorded, low-value assets go up to 800.00.
AssetMaster Lathe()
{
    // Passes every rule as it stands, so that a refusal in a case can come only from what that
    // case changes.
    AssetMaster a;
    a.shortName = "Drehbank";
    a.acquired = tagKDATE{1, 3, 2001};
    a.acquiredPeriod = MakePeriode(3, 2001);
    a.cost = Currency(10000);
    a.life = 5;
    return a;
}

const AssetMasterLimits kLimits{MakePeriode(13, 2000), Currency(800), Currency(150), Currency(30)};

TEST(AssetMasterCheck, EachRuleRefusesWithItsMessageAndField)
{
    struct Case {
        const char* what;
        // Applied to a fresh valid asset; an expected nullopt means that the check accepts the
        // result.
        std::function<void(AssetMaster&)> change;
        std::optional<AssetMasterRefusal> expected;
    };
    const Case cases[] = {
        {"valid", [](AssetMaster&) {}, std::nullopt},
        {"no short name", [](AssetMaster& a) { a.shortName.clear(); }, AssetMasterRefusal{m::sFeldLeer, k::AnlKurzBez}},
        {"acquired in a closed year", [](AssetMaster& a) { a.acquiredPeriod = MakePeriode(5, 2000); },
         AssetMasterRefusal{m::sAnschaffungZuAlt, k::AnlDate}},
        {"taken over from a closed year",
         [](AssetMaster& a) {
             a.acquiredPeriod = MakePeriode(5, 1998);
             // Without this flag 5/1998 would be refused like 5/2000 in the case before, as both
             // lie in closed years.
             a.takenOver = true;
         },
         std::nullopt},
        {"low-value asset above the limit",
         [](AssetMaster& a) {
             a.lowValue = true;
             a.cost = Currency(800.01);
         },
         AssetMasterRefusal{m::sGwGAktiviert, k::AnlKosten}},
        {"one year without low value", [](AssetMaster& a) { a.life = 1; },
         AssetMasterRefusal{m::sMindestensZweiJahre, k::AnlDauer}},
        {"cost equal to the threshold", [](AssetMaster& a) { a.cost = Currency(150); },
         AssetMasterRefusal{m::sKostenZuGering, k::AnlKosten}},
        {"a cent above the threshold", [](AssetMaster& a) { a.cost = Currency(150.01); }, std::nullopt},
        {"unknown group", [](AssetMaster& a) { a.groupExists = false; },
         AssetMasterRefusal{m::sGruppeFehlt, k::AnlGruppe}},
        {"declining above three times linear",
         [](AssetMaster& a) {
             // Linear depreciation over ten years is 100 / 10 = 10 percent, three times that is
             // 30, so 30.01 is just too high.
             a.method = 1;
             a.life = 10;
             a.decliningRate = Currency(30.01);
         },
         AssetMasterRefusal{m::sSatzZuHoch, k::AnlDegrP}},
        // 300 / 13 = 23.0769...: the rate the dialog proposes, 23.08, passes.
        {"declining at the proposed rate",
         [](AssetMaster& a) {
             a.method = 1;
             a.life = 13;
             // This is slightly more than the unrounded 23.0769, so a check against the unrounded
             // limit would refuse the dialog's own proposal.
             a.decliningRate = Currency(23.08);
         },
         std::nullopt},
        {"performance without life but without units", [](AssetMaster& a) {
             a.method = 2;
             // The refusal names the units field and not the life, which shows that this method
             // does without a life but not without units.
             a.life = 0;
         },
         AssetMasterRefusal{m::sFeldLeer, k::AnlLeiEh}},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that no change carries over into the next one.
        AssetMaster a = Lathe();
        c.change(a);
        // Message and field are compared together: the right message on the wrong field fails too.
        EXPECT_EQ(CheckAssetMaster(a, kLimits), c.expected) << c.what;
    }
}

}  // namespace
