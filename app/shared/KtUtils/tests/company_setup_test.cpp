// The rules of a new company: file names, German tax numbers, the charts of
// accounts per country, and the space an upgrade needs.
#include <gtest/gtest.h>

#include "KtUtils/company_setup.h"
#include "KtUtils/tests/test_support.h"
#include "KtUtils/upgrade.h"
#include "utils/registry.h"
#include "utils/values.h"

using ktutils::CheckTaxNumber;
using ktutils::TaxNumberCheck;

TEST(CompanySetupRules, FileNamesAreNormalisedInTheNamePartOnly)
{
    const struct {
        const char* given;
        const char* expected;
    } cases[] = {
        {"Meine Firma.Test.alt", "Meine_FirmaTest.ktr"},
        {"Neuer Mandant", "Neuer_Mandant.ktr"},
        {"  Firma  ", "Firma.ktr"},
        {"/daten/v1.2/Müller & Söhne.ktr", "/daten/v1.2/Müller_&_Söhne.ktr"},
        {"a.b.c", "ab.ktr"},
    };
    for (const auto& c : cases) EXPECT_EQ(ktutils::NormaliseCompanyFileName(c.given), c.expected) << c.given;
}

TEST(CompanySetupRules, TaxNumbersFollowTheFormatOfTheFederalState)
{
    constexpr LONG kBaden = 0, kBayern = 1, kBerlin = 2, kNrw = 9;
    const struct {
        LONG country;
        LONG state;
        const char* number;
        TaxNumberCheck expected;
    } cases[] = {
        {49, kBayern, "12345678901", TaxNumberCheck::Ok},
        {49, kBayern, "1234567890", TaxNumberCheck::Invalid},
        {49, kBayern, "123/456/7890", TaxNumberCheck::Invalid},
        {49, kBerlin, "12345678", TaxNumberCheck::Ok},
        {49, kBerlin, "123456789", TaxNumberCheck::Invalid},
        {49, kBaden, "1234567890", TaxNumberCheck::Ok},
        {49, kNrw, "12345678901", TaxNumberCheck::Ok},
        {49, -1, "12345678901", TaxNumberCheck::NoState},
        {49, -1, "", TaxNumberCheck::Ok},
        {43, -1, "12/345/6789", TaxNumberCheck::Ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckTaxNumber(c.country, c.state, c.number), c.expected)
            << c.country << " " << c.state << " " << c.number;
}

TEST(CompanySetupRules, AnUpgradeNeedsTheFileOnceMoreAndAQuarter)
{
    constexpr std::uintmax_t kMB = 1024 * 1024;
    EXPECT_FALSE(ktutils::EnoughSpaceForUpgrade(80 * kMB, 90 * kMB));
    EXPECT_TRUE(ktutils::EnoughSpaceForUpgrade(80 * kMB, 100 * kMB));
    EXPECT_EQ(ktutils::VersionNumber("5.00.40"), 50040);
    EXPECT_TRUE(ktutils::UpgradeSkipsTable("$Waehrung"));
    EXPECT_TRUE(ktutils::UpgradeSkipsTable("#Temp"));
    EXPECT_TRUE(ktutils::UpgradeSkipsTable("MSysObjects"));
    EXPECT_FALSE(ktutils::UpgradeSkipsTable("*sFKonst"));
}

class ChartSettings : public ktutils::test::CompanyTest {};

TEST_F(ChartSettings, TheChartListFollowsTaxationAndProfitMethod)
{
    HWND w = open();
    auto set = [&](const char* name, const char* text) {
        RegistrySetValue(w, "Kontenrahmen\\49", name, text, QVT_TEXT, 1);
    };
    auto setLong = [&](const char* name, LONG value) {
        RegistrySetValue(w, "Kontenrahmen\\49", name, &value, QVT_LONG, 1);
    };
    set("Kontenrahmen", "12E");
    set("Directory", "/vorlagen");
    set("Name 1", "SKR 03");
    set("Name 2", "SKR 04");
    set("Name E", "SKR 03 EÜR");
    setLong("IstVersteuerung 1", 1);
    setLong("EÜR E", 1);
    setLong("IstVersteuerung E", 1);
    RegistrySetValue(w, "Kontenrahmen", "Laender", "49, 43", QVT_TEXT, 1);

    const ktutils::CountryCharts charts = ktutils::ChartsOfCountry(w, 49);
    EXPECT_EQ(charts.folder, "/vorlagen");
    EXPECT_TRUE(charts.offersIncomeSurplus());
    EXPECT_TRUE(charts.offersBalanceSheet());
    EXPECT_TRUE(charts.offersCashBasis());
    auto names = [&](bool cash, bool surplus) {
        std::string joined;
        for (const auto& c : ktutils::ChartsFor(charts, cash, surplus)) joined += c.name + ";";
        return joined;
    };
    EXPECT_EQ(names(false, false), "SKR 03;SKR 04;");
    EXPECT_EQ(names(true, false), "SKR 03;");
    EXPECT_EQ(names(true, true), "SKR 03 EÜR;");
    EXPECT_TRUE(ktutils::ChartsOfCountry(w, 41).charts.empty());

    const auto countries = ktutils::SetupCountries(w);
    ASSERT_EQ(countries.size(), 2u);
    EXPECT_EQ(countries[0].code, 49);
    EXPECT_EQ(countries[1].name, "Österreich");
}
