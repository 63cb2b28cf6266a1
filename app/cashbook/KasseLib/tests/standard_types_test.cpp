// The voucher types a company made from a shipped chart starts with: on
// the revenue and purchase accounts of the chart's standard tax keys, on
// its money-transit and its private account, with their tax taken from the
// account; a chart without private account (a corporation's) has no
// private withdrawal. Last comes the voucher type of order processing's
// cash sales, which the company's order-processing constants name once
// they are filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "KasseLib/voucher_types.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tlninfo.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"

namespace kasse::test {
namespace {

namespace fs = std::filesystem;

// The voucher types of the open company, one line each: number, name,
// account, side (E receipt, A payment), tax kind and key.
std::string Types(HWND window)
{
    std::string all;
    for (LONG nummer = 1; nummer <= 6; ++nummer) {
        std::string text, konto, name;
        LONG einnahme = 0, schluessel = 0;
        char stArt = 0;
        if (!GetBelegFields(window, nummer, &text, &konto, &einnahme, &stArt, &schluessel, &name)) break;
        all += std::to_string(nummer) + " " + name + " " + konto + " " + (einnahme ? "E" : "A") + " " + stArt +
               (stArt == '-' ? "" : std::to_string(schluessel)) + "\n";
    }
    return all;
}

class StandardTypes : public ledger::test::LedgerTest {};

TEST_F(StandardTypes, EveryShippedChartGivesItsCompanyVoucherTypes)
{
    const fs::path stamm = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
    ktutils::RegisterShippedCharts(window());
    const struct {
        LONG country;
        const char* chart;
        const char* types;
    } cases[] = {
        {49, "SKR03 für Personengesellschaften und Einzelunternehmen",
         "1 Bareinnahme S840000 E U1\n2 Wareneinkauf S340000 A V9\n3 Bankeinzahlung S136000 A -\n"
         "4 Bankabhebung S136000 E -\n5 Privatentnahme S180000 A -\n6 Barverkauf D* E -\n"},
        {49, "SKR03 für Kapitalgesellschaften",
         "1 Bareinnahme S840000 E U1\n2 Wareneinkauf S340000 A V9\n3 Bankeinzahlung S136000 A -\n"
         "4 Bankabhebung S136000 E -\n5 Barverkauf D* E -\n"},
        {49, "SKR04 für Personengesellschaften und Einzelunternehmen",
         "1 Bareinnahme S440000 E U1\n2 Wareneinkauf S540000 A V9\n3 Bankeinzahlung S146000 A -\n"
         "4 Bankabhebung S146000 E -\n5 Privatentnahme S210000 A -\n6 Barverkauf D* E -\n"},
        {41, "Kontenplan für KMU (Personengesellschaften)",
         "1 Bareinnahme S320000 E U1\n2 Wareneinkauf S420000 A V9\n3 Bankeinzahlung S109000 A -\n"
         "4 Bankabhebung S109000 E -\n5 Privatentnahme S285000 A -\n6 Barverkauf D* E -\n"},
        {43, "RLG-Kontenrahmen (Stat. wahlweise)",
         "1 Bareinnahme S400000 E U1\n2 Wareneinkauf S500000 A V9\n3 Bankeinzahlung S288000 A -\n"
         "4 Bankabhebung S288000 E -\n5 Privatentnahme S960000 A -\n6 Barverkauf D* E -\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = (stamm.parent_path() / ("Belegarten" + std::to_string(++n) + ".ktr")).string();
        ASSERT_TRUE(
            ktutils::CreateCompanyFromChart(window(), {path, "BA", "Belegarten GmbH", c.country, c.chart, 2026}))
            << c.chart;
        CTlnInfo* info = nullptr;
        ASSERT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(path.c_str()));
        EXPECT_EQ(Types(window()), c.types) << c.chart;
        const tagWUXRECORD* abf = info->GetFKAbf(FALSE, TRUE);
        ASSERT_TRUE(abf) << c.chart;
        const std::string types = c.types;
        EXPECT_EQ(qvx::LongField(abf, ids::KtrWin::FKAbfBelegArt), std::count(types.begin(), types.end(), '\n'))
            << c.chart;
        EXPECT_EQ(qvx::TextField(abf, ids::KtrWin::FKAbfNrRechnung), "R000001") << "the defaults filled in";
    }
}

}  // namespace
}  // namespace kasse::test
