// The fixed assets' defaults of a new company: a company made from any
// shipped chart passes the asset sections of the data check (the asset
// accounts of the ledger constants and of every asset group lie in its
// chart with the right kind), and starts with its low-value group where the
// country knows low-value assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KtFibu/closing/consistency_check.h"
#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain2/key_descriptions.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tlninfo.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace buchhaltmain::test {
namespace {

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

class Log : public ConsistencyLog {
public:
    void WriteLine(const char* line) override { text += std::string(line) + "\n"; }
    std::string text;
};

// Country and name of every shipped chart.
std::vector<std::pair<LONG, std::string>> ShippedCharts()
{
    return {{49, "SKR03 für Personengesellschaften und Einzelunternehmen"},
            {49, "SKR04 für Personengesellschaften und Einzelunternehmen"},
            {49, "Kontenrahmen für Freiberufler"},
            {49, "SKR03 für Kapitalgesellschaften"},
            {49, "SKR04 für Kapitalgesellschaften"},
            {43, "RLG-Kontenrahmen (Stat. wahlweise)"},
            {43, "Kontenrahmen für Freiberufler"},
            {41, "Kontenplan für KMU (Personengesellschaften)"},
            {41, "Kontenplan für KMU (AG's)"}};
}

class AssetDefaults : public ledger::test::LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
    }

    // The names of the company's asset groups, in number order.
    std::vector<std::string> groups()
    {
        std::vector<std::string> names;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sSchlbez", ktutils::kOpenRead));
        if (!r) return names;
        qvx::SetLongField(r.get(), k::SchlbezTyp, ktmain2::kAnlagenGruppen);
        qvx::SetLongField(r.get(), k::SchlbezNr, 0);
        for (BOOL more = dbFindGreaterEq(r.get(), k::SchlbezTypNr);
             more && qvx::LongField(r.get(), k::SchlbezTyp) == ktmain2::kAnlagenGruppen;
             more = dbGetNext(r.get(), k::SchlbezTypNr))
            names.push_back(qvx::TextField(r.get(), k::SchlbezBez));
        return names;
    }
};

TEST_F(AssetDefaults, EveryShippedChartStartsWithAssetAccountsAndGroupsOfItsChart)
{
    const auto end = [](UINT text) { return ktfibu::Text(text) + "\n--------------------\n"; };
    // The constants' asset accounts are checked once the company keeps
    // assets; the groups are checked at once.
    const std::string done =
        ktfibu::Text(f::sCheckKeineAnlagen) + "\n" + end(f::sCheckAnlStammEnde) + end(f::sCheckAnlGruppenEnde);
    struct Case {
        LONG country;
        const char* chart;
        const char* lowValueLimit;  // "" where the country has no low-value assets
    } cases[] = {
        {49, "SKR03 für Personengesellschaften und Einzelunternehmen", "800,00"},
        {49, "SKR04 für Personengesellschaften und Einzelunternehmen", "800,00"},
        {49, "Kontenrahmen für Freiberufler", "800,00"},
        {49, "SKR03 für Kapitalgesellschaften", "800,00"},
        {49, "SKR04 für Kapitalgesellschaften", "800,00"},
        {43, "RLG-Kontenrahmen (Stat. wahlweise)", "1.000,00"},
        {43, "Kontenrahmen für Freiberufler", "1.000,00"},
        {41, "Kontenplan für KMU (Personengesellschaften)", ""},
        {41, "Kontenplan für KMU (AG's)", ""},
    };
    char data[260] = {};
    ASSERT_TRUE(GetDataPath(window(), data, sizeof data));
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        const std::string path = std::string(data) + "/Anlagen" + std::to_string(++made) + ".ktr";
        ASSERT_TRUE(
            ktutils::CreateCompanyFromChart(window(), {path, "ANLAGEN", "Anlagen GmbH", c.country, c.chart, 2026}))
            << ::testing::PrintToString(ledger::test::Messages());
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(path.c_str()));

        Log log;
        EXPECT_EQ(FibuCheckLog(window(), ktfibu::kCheckAssetConstants | ktfibu::kCheckAssets, &log), 1);
        EXPECT_EQ(log.text, done);

        qvx::RecordPtr constants(CreateRecord(window(), ktfibu::Instance(), "$sFibuK"));
        ASSERT_TRUE(constants && ktfibu::ReadFibuKonst(window(), constants.get()));
        EXPECT_EQ(qvx::MoneyField(constants.get(), f::FKAnbuRem), Currency(1));
        EXPECT_EQ(qvx::MoneyField(constants.get(), f::FKAnbuGwG).ToStr(2, 1),
                  *c.lowValueLimit ? c.lowValueLimit : "0,00");
        const std::vector<std::string> names = groups();
        EXPECT_GE(names.size(), 4u);
        const bool lowValueGroup = std::find(names.begin(), names.end(), "GwG") != names.end();
        EXPECT_EQ(lowValueGroup, *c.lowValueLimit != 0);
    }
}

// The tax table, the fixed accounts and the groups' collective accounts of
// a company made from any shipped chart pass the data check, so the lists
// that check after a store let the user leave.
TEST_F(AssetDefaults, EveryShippedChartPassesTheMasterDataCheck)
{
    const DWORD checks = ktfibu::kCheckOutputTax | ktfibu::kCheckInputTax | ktfibu::kCheckFixedAccounts |
                         ktfibu::kCheckSupplierGroups | ktfibu::kCheckCustomerGroups;
    char data[260] = {};
    ASSERT_TRUE(GetDataPath(window(), data, sizeof data));
    int made = 0;
    for (const auto& [country, chart] : ShippedCharts()) {
        SCOPED_TRACE(chart);
        const std::string path = std::string(data) + "/Pruefung" + std::to_string(++made) + ".ktr";
        ASSERT_TRUE(ktutils::CreateCompanyFromChart(window(), {path, "PRUEF", "Prüf GmbH", country, chart, 2026}))
            << ::testing::PrintToString(ledger::test::Messages());
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(path.c_str()));
        Log log;
        EXPECT_EQ(FibuCheckLog(window(), checks, &log), 1);
        EXPECT_EQ(log.findings(), 0) << log.text;
    }
}

}  // namespace
}  // namespace buchhaltmain::test
