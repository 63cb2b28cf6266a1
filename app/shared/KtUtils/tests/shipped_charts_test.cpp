// The charts of the data folder's catalogue registered for the company
// set-up: only charts whose template exists, and never over a country the
// user configured.
#include <gtest/gtest.h>

#include <filesystem>

#include "KtUtils/company_setup.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "utils/files.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace fs = std::filesystem;

namespace {

// [SKR] lists number=name, and the section of the same number holds the details. Each entry tries
// one case: 3 and 41 are complete, 4 names a template that is not created, and 7 has a template
// but no Land.
constexpr char kShippedCatalogue[] = R"([SKR]
3=SKR 03
4=SKR 04 ohne Vorlage
7=Ohne Land
41=KMU
Default=3

[3]
Land=49
Kennung=3
Vorlage=SKR03.ktr
IstVersteuerung=1
EÜR=0

[4]
Land=49
Kennung=4
Vorlage=SKR04.ktr

[7]
Kennung=7
Vorlage=SKR07.ktr

[41]
Land=41
Kennung=K
Vorlage=KMU.ktr
EÜR=1
)";

// Puts the catalogue and its templates into the STAMM folder of a fresh company, so each test
// starts with nothing registered and calls RegisterShippedCharts itself.
class ShippedChartsRegistration : public ktutils::testing::KtUtilsTest {
protected:
    void SetUp() override
    {
        KtUtilsTest::SetUp();
        stamm_ = fs::path(company().folder()) / "STAMM";
        fs::create_directories(stamm_);
        ASSERT_TRUE(qvx::WriteFileAtomically((stamm_ / "SKR.INF").string(), kShippedCatalogue));
        // Empty files will do, as registration asks only whether a template exists. SKR04.ktr is
        // left out on purpose, while SKR07.ktr is there so that chart 7 can fail only for its
        // missing country.
        for (const char* file : {"SKR03.ktr", "SKR07.ktr", "KMU.ktr"})
            ASSERT_TRUE(qvx::WriteFileAtomically((stamm_ / file).string(), std::string_view()));
    }
    fs::path stamm_;
};

TEST_F(ShippedChartsRegistration, ChartsWithCountryIdentifierAndTemplateAreOffered)
{
    // The result counts countries, not charts: 49 and 41 here. The run with the newer catalogue
    // below shows the difference.
    ASSERT_EQ(ktutils::RegisterShippedCharts(window()), 2);
    const ktutils::CountryCharts germany = ktutils::ChartsOfCountry(window(), 49);
    EXPECT_EQ(germany.folder, stamm_.string());
    ASSERT_EQ(germany.charts.size(), 1u);  // SKR 04 has no template
    // The identifier is the character from Kennung, not the section number; chart 41, for
    // instance, has the identifier K.
    EXPECT_EQ(germany.charts[0].id, '3');
    EXPECT_EQ(germany.charts[0].name, "SKR 03");
    EXPECT_EQ(germany.charts[0].file, "SKR03.ktr");
    // cashBasis comes from IstVersteuerung and incomeSurplus from EÜR; a key that is absent, such
    // as IstVersteuerung in [41], counts as off.
    EXPECT_TRUE(germany.charts[0].cashBasis);
    EXPECT_FALSE(germany.charts[0].incomeSurplus);
    const ktutils::CountryCharts switzerland = ktutils::ChartsOfCountry(window(), 41);
    ASSERT_EQ(switzerland.charts.size(), 1u);
    EXPECT_TRUE(switzerland.charts[0].incomeSurplus);
    EXPECT_FALSE(switzerland.charts[0].cashBasis);
}

TEST_F(ShippedChartsRegistration, ACountryTheUserConfiguredKeepsItsCharts)
{
    // "Kontenrahmen" holds the identifier of the chart, and its name stands under "Name " plus
    // that identifier, so both values are needed for a complete entry.
    RegistrySetValue(window(), "Kontenrahmen\\49", "Kontenrahmen", "X", QVT_TEXT, 1);
    RegistrySetValue(window(), "Kontenrahmen\\49", "Name X", "Eigener Rahmen", QVT_TEXT, 1);
    // Only Switzerland is added. Germany has a chart that no earlier run registered, so chart 3 is
    // not placed beside it.
    EXPECT_EQ(ktutils::RegisterShippedCharts(window()), 1);
    const ktutils::CountryCharts germany = ktutils::ChartsOfCountry(window(), 49);
    ASSERT_EQ(germany.charts.size(), 1u);
    EXPECT_EQ(germany.charts[0].name, "Eigener Rahmen");
    // Registered once, the next run leaves both countries alone.
    EXPECT_EQ(ktutils::RegisterShippedCharts(window()), 0);
}

// A newer catalogue brings the charts for corporations: a company set up
// afterwards is offered them beside the charts it had, and a corporation's
// chart is never one for income-surplus accounting.
TEST_F(ShippedChartsRegistration, ChartsOfANewerCatalogueAreOfferedBesideTheOldOnes)
{
    ASSERT_EQ(ktutils::RegisterShippedCharts(window()), 2);
    // Renaming a shipped chart does not turn the country into a user's own: the new charts are
    // still added, and the new name survives.
    RegistrySetValue(window(), "Kontenrahmen\\49", "Name 3", "SKR 03 umbenannt", QVT_TEXT, 1);
    // The text is appended, so [SKR] occurs twice; the entries of both parts have to be found.
    const std::string newer = std::string(kShippedCatalogue) + R"(
[SKR]
8=SKR 03 Kapitalgesellschaften
9=Falsch als EÜR markiert

[8]
Land=49
Kennung=8
Vorlage=SKR03.ktr
IstVersteuerung=1
Rechtsform=Kapitalgesellschaft

[9]
Land=49
Kennung=9
Vorlage=SKR03.ktr
EÜR=1
Rechtsform=Kapitalgesellschaft
)";
    ASSERT_TRUE(qvx::WriteFileAtomically((stamm_ / "SKR.INF").string(), newer));
    // Charts 8 and 9 are both added, yet the result is 1, because only country 49 changed.
    EXPECT_EQ(ktutils::RegisterShippedCharts(window()), 1);
    const ktutils::CountryCharts germany = ktutils::ChartsOfCountry(window(), 49);
    ASSERT_EQ(germany.charts.size(), 3u);
    EXPECT_EQ(germany.charts[0].name, "SKR 03 umbenannt");  // what is there stays
    EXPECT_FALSE(germany.charts[0].corporation);
    EXPECT_EQ(germany.charts[1].name, "SKR 03 Kapitalgesellschaften");
    EXPECT_TRUE(germany.charts[1].corporation);
    // Two of the three German charts pass. 3 and 8 both have IstVersteuerung=1, which chart 9
    // lacks.
    const auto balanceSheet = ktutils::ChartsFor(germany, true, false);
    ASSERT_EQ(balanceSheet.size(), 2u);
    EXPECT_EQ(balanceSheet[1].id, '8');
    // Chart 9 sets EÜR=1 but is not offered here, as its Rechtsform overrides that mark.
    EXPECT_TRUE(ktutils::ChartsFor(germany, false, true).empty());
    EXPECT_EQ(ktutils::RegisterShippedCharts(window()), 0);
}

TEST_F(ShippedChartsRegistration, WithoutCatalogueNothingIsRegistered)
{
    // The templates stay in the folder: without the catalogue they are not enough to register
    // anything.
    fs::remove(stamm_ / "SKR.INF");
    EXPECT_EQ(ktutils::RegisterShippedCharts(window()), 0);
    EXPECT_TRUE(ktutils::ChartsOfCountry(window(), 49).charts.empty());
}

}  // namespace
