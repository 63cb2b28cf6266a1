// Re-reading evaluation texts, business transactions and VAT texts from a
// chart's company template: every shipped chart re-reads cleanly, only the
// chosen tables change, a No or a missing template changes nothing.
#include <filesystem>

#include "KtFibu/closing/master_reread.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/posting_support.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/shipped_charts.h"
#include "KtUtils/tlninfo.h"
#include "dlg/dlg_driver.h"
#include "utils/registry.h"
#include "utils/values.h"

namespace {

namespace fs = std::filesystem;
namespace f = ids::KtFibu;
namespace k = ids::KtrWin;
using ledger::test::CountRows;
using ledger::test::LedgerTest;
using ledger::test::Messages;

// Builds companies from the shipped charts, empties some of their tables and has KtFibuReReadEx
// fill them again from the chart's template. The expected row counts are read from that same
// template, so they follow the shipped data. openChartCompany must come first in each test,
// because it opens the company that window() then stands for and sets template_, which
// templateRows reads. The last test reaches the same work through the dialog of KtFibuReRead.
constexpr char kSkr03[] = "SKR03 für Personengesellschaften und Einzelunternehmen";

// Keeps the path of the template behind the company opened last, so the helpers need only a table
// name.
class MasterReReadTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // Has to come before the charts are registered, since the company templates are among the
        // files copied here.
        stamm_ = ledger::test::CopyIntoStamm(window(), KONTORA_CHARTS_STAMM);
        ktutils::RegisterShippedCharts(window());
    }

    // Makes the company from the chart and opens it; the chart's id.
    char openChartCompany(LONG country, const std::string& chart)
    {
        // The counter gives each company a file of its own, Rahmen1.ktr, Rahmen2.ktr and so on,
        // beside the STAMM folder. A test can thus make one company after another.
        const std::string path = (stamm_.parent_path() / ("Rahmen" + std::to_string(++made_) + ".ktr")).string();
        EXPECT_TRUE(ktutils::CreateCompanyFromChart(window(), {path, "RAHMEN", "Rahmen GmbH", country, chart, 2025}))
            << ::testing::PrintToString(Messages());
        CTlnInfo* info = nullptr;
        // Switches the window to the new company; from here on the table helpers work on it.
        EXPECT_TRUE(GetTlnInfo(window(), &info) && info->SetMandantDatei(path.c_str()));
        for (const auto& c : ktutils::ChartsOfCountry(window(), country).charts)
            if (c.name == chart) {
                template_ = (fs::path(ktutils::ChartsOfCountry(window(), country).folder) / c.file).string();
                return c.id;
            }
        // An unknown name fails the test and returns 0, the same value KtFibuReReadEx takes as no
        // chart.
        ADD_FAILURE() << chart;
        return 0;
    }

    // Opens the table in the template file instead of the company. The -1 for a record that could
    // not be created equals no real row count.
    long templateRows(HINSTANCE library, const char* table)
    {
        qvx::RecordPtr r(CreateRecord(window(), library, table));
        EXPECT_TRUE(r && dbOpenRecordEx(r.get(), template_.c_str(), ktutils::kOpenRead)) << table;
        return r ? dbGetRecordCount(r.get()) : -1;
    }

    // Empties the company's table.
    void empty(const char* table)
    {
        // Names with a $ are created through the ledger module's instance, the others with a null
        // one. The assertion leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        qvx::RecordPtr r(dbCreateOpenRecord(window(), table[0] == '$' ? ktfibu::Instance() : nullptr, table,
                                            ktutils::kOpenReadWrite));
        ASSERT_TRUE(r && dbReset(r.get())) << table;
    }

    fs::path stamm_;
    std::string template_;
    int made_ = 0;
};

TEST_F(MasterReReadTest, EveryShippedChartReReadsAllThreeTables)
{
    // Counts the charts tried. With empty chart lists the loops would check nothing and still
    // pass, hence the minimum at the end.
    int charts = 0;
    for (LONG country : {49, 43, 41}) {
        for (const auto& chart : ktutils::ChartsOfCountry(window(), country).charts) {
            ++charts;
            SCOPED_TRACE(chart.name);
            const char id = openChartCompany(country, chart.name);
            ASSERT_NE(id, 0);
            // Emptied first, so that the rows counted afterwards can only come from the re-read.
            for (const char* table : {"*sBilzTxt", "$sBuchArt", "*sUstVor"}) ASSERT_NO_FATAL_FAILURE(empty(table));
            // Drops what making the company may have reported, so that the count of two below
            // covers the re-read alone.
            qvx::HeadlessMessages().reset();
            // Two answers for three tables: the evaluation texts and the VAT texts each ask, the
            // booking types do not.
            qvx::HeadlessMessages().answer(IDYES);
            qvx::HeadlessMessages().answer(IDYES);
            ASSERT_EQ(KtFibuReReadEx(window(), TRUE, TRUE, TRUE, id), 1) << ::testing::PrintToString(Messages());
            EXPECT_EQ(Messages().size(), 2u);
            // Rules out that the comparison after it holds merely because both sides are 0.
            EXPECT_GT(CountRows(window(), "*sBilzTxt"), 0);
            EXPECT_EQ(CountRows(window(), "*sBilzTxt"), templateRows(nullptr, "*sBilzTxt"));
            EXPECT_EQ(CountRows(window(), "$sBuchArt"), templateRows(ktfibu::Instance(), "$sBuchArt"));
            EXPECT_EQ(CountRows(window(), "*sUstVor"), templateRows(nullptr, "*sUstVor"));
        }
    }
    EXPECT_GE(charts, 9);
}

TEST_F(MasterReReadTest, OnlyTheChosenTablesChangeAndNoOrAMissingTemplateChangesNothing)
{
    const char id = openChartCompany(49, kSkr03);
    ASSERT_NO_FATAL_FAILURE(empty("$sBuchArt"));
    ASSERT_NO_FATAL_FAILURE(empty("*sBilzTxt"));
    // Booking types alone: no question.
    EXPECT_EQ(KtFibuReReadEx(window(), FALSE, TRUE, FALSE, id), 1);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
    EXPECT_EQ(CountRows(window(), "$sBuchArt"), templateRows(ktfibu::Instance(), "$sBuchArt"));
    // This table was emptied too but not chosen, so it must stay empty.
    EXPECT_EQ(CountRows(window(), "*sBilzTxt"), 0);

    // No to the VAT texts' question: nothing is read.
    ASSERT_NO_FATAL_FAILURE(empty("*sUstVor"));
    // The answer has to be waiting before the call, which asks its question while it runs.
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(KtFibuReReadEx(window(), FALSE, FALSE, TRUE, id), 0);
    EXPECT_EQ(CountRows(window(), "*sUstVor"), 0);
    EXPECT_EQ(Messages().back().substr(0, 9), "Achtung !");

    // Nothing chosen, or no chart: nothing happens.
    EXPECT_EQ(KtFibuReReadEx(window(), FALSE, FALSE, FALSE, id), 0);
    EXPECT_EQ(KtFibuReReadEx(window(), TRUE, FALSE, FALSE, 0), 0);

    // A removed template: the message names its path.
    ASSERT_TRUE(fs::remove(template_));
    // The warning answered with No is still in the list and would spoil the count of one message.
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(KtFibuReReadEx(window(), FALSE, TRUE, FALSE, id), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(template_), std::string::npos) << Messages()[0];
}

TEST_F(MasterReReadTest, DialogOffersTheCashBasisChartsAndAsksForWhatIsMissing)
{
    // Made before the registry entries below change the list of charts, because openChartCompany
    // looks its chart up by name in that list.
    openChartCompany(49, kSkr03);
    // Both entries name the same existing template, so they differ only in name and in the VAT
    // flag.
    const std::string file = fs::path(template_).filename().string();
    // Two charts of the own country, only the second made for VAT on
    // payments received; the company uses it.
    const char* key = "Kontenrahmen\\49";
    const LONG yes = 1;
    // Lists the chart ids 1 and 2, one character each; the names, files and flags that follow
    // carry the id at their end.
    RegistrySetValue(window(), key, "Kontenrahmen", "12", QVT_TEXT, 1);
    RegistrySetValue(window(), key, "Name 1", "Rahmen Eins", QVT_TEXT, 1);
    RegistrySetValue(window(), key, "Name 2", "Rahmen Zwei", QVT_TEXT, 1);
    RegistrySetValue(window(), key, "Datei 1", file.c_str(), QVT_TEXT, 1);
    RegistrySetValue(window(), key, "Datei 2", file.c_str(), QVT_TEXT, 1);
    RegistrySetValue(window(), key, "IstVersteuerung 1", nullptr, QVT_LONG, 1);
    RegistrySetValue(window(), key, "IstVersteuerung 2", &yes, QVT_LONG, 1);
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &constants, TRUE));
    // Puts the company itself on payments received, which is why the dialog is to offer only the
    // second chart.
    SetFieldValue(constants, k::FKonstIstVersteuerung, &yes);
    SetFieldValue(constants, k::FKonstKontenrahmen, "rahmen zwei");
    ASSERT_TRUE(KtUpdate(window()));
    ASSERT_NO_FATAL_FAILURE(empty("$sBuchArt"));

    std::vector<std::string> listed;
    // Registered before KtFibuReRead opens the dialog, which then runs these steps. The entries
    // are copied out and compared after the dialog has closed.
    qvx::ScriptDialog("ReRead", [&](qvx::DlgDriver& d) {
        listed = d.entries(f::itReReadRahmen);
        ledger::test::Picture(d.window(), "reread.png");
        // A refused OK leaves the dialog open, so the script can go on and correct one thing at a
        // time.
        EXPECT_TRUE(d.ok());  // nothing chosen: asked for the tables
        EXPECT_TRUE(d.setCheck(f::itReReadGevo, 1));
        // Index -1 clears the selection, to bring up the second message.
        EXPECT_TRUE(d.select(f::itReReadRahmen, -1));
        EXPECT_TRUE(d.ok());  // no chart: asked for one
        EXPECT_TRUE(d.select(f::itReReadRahmen, 0));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(KtFibuReRead(window()), 1);
    EXPECT_EQ(listed, std::vector<std::string>{"Rahmen Zwei"});
    // Exactly these two: once the input is complete, booking types alone are read without a
    // question.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Bitte geben Sie die einzulesenden Parameter an !",
                                                    "Bitte geben Sie einen Kontenrahmen an !"}));
    EXPECT_EQ(CountRows(window(), "$sBuchArt"), templateRows(ktfibu::Instance(), "$sBuchArt"));
}

}  // namespace
