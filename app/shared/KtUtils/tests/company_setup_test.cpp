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

// Checks the rules for setting up and upgrading a company, mostly as pure functions run over
// tables of input and expected result. These tests need neither a window nor a database. The test
// of the charts is the exception: it opens a company, writes the settings of a country and has the
// lists of charts and countries built from them.
TEST(CompanySetupRules, FileNamesAreNormalisedInTheNamePartOnly)
{
    // The part after the last dot is taken as the extension and replaced by .ktr; earlier dots in
    // the name are dropped and inner blanks become underscores. "a.b.c" loses ".c", then its dot,
    // and gives "ab.ktr". Blanks at the ends are trimmed, and the dot in the folder "v1.2" stays.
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
    // Every state's number as its tax offices write it today, the old
    // lengths still in use, and numbers that fit no format of the state.
    using enum TaxNumberCheck;
    // What counts is the number of digits for the state: Berlin takes 10 or 8 but not 9, Bayern 11
    // but not 10. Slashes and blanks may separate digits, hyphens may not. State -1 means none is
    // chosen, which is an error for a German number unless it is empty; the Austrian number passes
    // without a state.
    const struct {
        LONG country;
        LONG state;
        const char* number;
        TaxNumberCheck expected;
    } cases[] = {
        {49, 0, "93815/08152", Ok},       // Baden-Württemberg
        {49, 0, "938150815", Invalid},
        {49, 1, "181/815/08155", Ok},     // Bayern
        {49, 1, "1234567890", Invalid},
        {49, 1, "123/456/7890", Invalid},
        {49, 2, "27/123/45678", Ok},      // Berlin today
        {49, 2, "2712345678", Ok},
        {49, 2, "12345678", Ok},          // Berlin before
        {49, 2, "123456789", Invalid},
        {49, 3, "048/815/08155", Ok},     // Brandenburg
        {49, 4, "75 815 08152", Ok},      // Bremen
        {49, 5, "02/815/08156", Ok},      // Hamburg
        {49, 6, "013 815 08153", Ok},     // Hessen today
        {49, 6, "13 815 08153", Ok},      // Hessen before
        {49, 6, "13 815 0815", Invalid},
        {49, 7, "079/815/08151", Ok},     // Mecklenburg-Vorpommern
        {49, 8, "24/815/08151", Ok},      // Niedersachsen
        {49, 9, "133/8150/8159", Ok},     // Nordrhein-Westfalen
        {49, 9, "133/8150/815", Invalid},
        {49, 10, "22/815/0815/4", Ok},    // Rheinland-Pfalz
        {49, 11, "010/815/08182", Ok},    // Saarland
        {49, 12, "201/123/12340", Ok},    // Sachsen
        {49, 13, "101/815/08154", Ok},    // Sachsen-Anhalt
        {49, 14, "29/815/08158", Ok},     // Schleswig-Holstein
        {49, 15, "151/815/08156", Ok},    // Thüringen
        {49, 15, "151/815/0815a", Invalid},
        {49, 2, "/27/123/45678", Invalid},  // a separator only between digits
        {49, 2, "27//123/45678", Invalid},
        {49, 2, "27-123-45678", Invalid},
        {49, -1, "12345678901", NoState},
        {49, -1, "", Ok},
        {43, -1, "12/345/6789", Ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckTaxNumber(c.country, c.state, c.number), c.expected)
            << c.country << " " << c.state << " " << c.number;
}

TEST(CompanySetupRules, AnUpgradeNeedsTheFileOnceMoreAndAQuarter)
{
    constexpr std::uintmax_t kMB = 1024 * 1024;
    // 80 MB need 80 * 1.25 = 100 MB: 90 are too few, and exactly 100 are enough.
    EXPECT_FALSE(ktutils::EnoughSpaceForUpgrade(80 * kMB, 90 * kMB));
    EXPECT_TRUE(ktutils::EnoughSpaceForUpgrade(80 * kMB, 100 * kMB));
    // The parts are weighted by 10000, 100 and 1: 5 * 10000 + 0 * 100 + 40 = 50040, so versions
    // compare as numbers.
    EXPECT_EQ(ktutils::VersionNumber("5.00.40"), 50040);
    // The skipped names begin with $, # and MSys; the leading * of "*sFKonst" does not exclude a
    // table.
    EXPECT_TRUE(ktutils::UpgradeSkipsTable("$Waehrung"));
    EXPECT_TRUE(ktutils::UpgradeSkipsTable("#Temp"));
    EXPECT_TRUE(ktutils::UpgradeSkipsTable("MSysObjects"));
    EXPECT_FALSE(ktutils::UpgradeSkipsTable("*sFKonst"));
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F under the same suite name.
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
    // The last character of each value name is the key of a chart from the list "12E". A flag that
    // is not set counts as off, so chart 2 has neither.
    setLong("IstVersteuerung 1", 1);
    setLong("EÜR E", 1);
    setLong("IstVersteuerung E", 1);
    // The blank after the comma must not disturb the reading. Country 43 has no charts here and is
    // still listed with its name.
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
    // Chart 1 is flagged for cash-basis taxation and appears without it too, so that flag adds a
    // use and takes none away. Chart E is flagged for the income surplus method and is missing
    // from both lists without it.
    EXPECT_EQ(names(false, false), "SKR 03;SKR 04;");
    EXPECT_EQ(names(true, false), "SKR 03;");
    EXPECT_EQ(names(true, true), "SKR 03 EÜR;");
    // A country without settings gives an empty list, not an error.
    EXPECT_TRUE(ktutils::ChartsOfCountry(w, 41).charts.empty());

    const auto countries = ktutils::SetupCountries(w);
    // ASSERT, since the lines below index into the list.
    ASSERT_EQ(countries.size(), 2u);
    EXPECT_EQ(countries[0].code, 49);
    EXPECT_EQ(countries[1].name, "Österreich");
}
