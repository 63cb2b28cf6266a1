// The euro conversion wizard started by a period closing, the year pages of
// product variant 7, the copy's file chooser, the master-data page before
// 2002 and the ledger's periods in the protocol.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KtUtils/euro_conversion_wizard.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/tests/euro_support.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "KtUtils/tests/test_support.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "host/host_dialogs.h"
#include "utils/date.h"

namespace ktutils::testing {
namespace {

namespace u = ids::KtUtils;

// Plays the wizard without a user: each test sets the ledger slots it needs, queues file choices
// and message answers, registers a script for the dialog and only then calls the entry function,
// which runs the script. Inside the script the current page is checked after the steps that
// matter; after the call the return value, the recorded ledger questions and the messages are
// checked. SetUp empties the ledger slots, the file chooser and the currency setup are made fresh,
// and the slots are put back when the fixture is destroyed.
class EuroWizardClosingTest : public KtUtilsTest {
protected:
    void SetUp() override
    {
        KtUtilsTest::SetUp();
        EuroLedger() = {};
        qvx::HeadlessFiles().reset();
        ktutils::test::MakeDmCompany(window());
    }
    void TearDown() override
    {
        // Done here and not in the test that fixes the date, so that the date is released even if
        // an ASSERT stops that test halfway.
        qvx::setFixedNow(nullptr);
        qvx::HeadlessFiles().reset();
        KtUtilsTest::TearDown();
    }
    // Some slots capture locals of a test by reference, and those locals end with the test body.
    // Restoring the saved slots keeps such a lambda from being called by a later test.
    ktutils::test::KeptEuroLedger keptLedger_;
};

// The arguments of one canPeriodenAbschluss call, kept so that they can be checked after the
// wizard has closed. show is 1 when the ledger may tell the user about a refusal.
struct PeriodCheck {
    LONG year;
    int periods, show;
};

// Product variant 7 started by a period closing: the year page asks the
// ledger whether the periods of the year before can be closed (telling the
// refusal once), the closing's values reach the ledger side, and the
// periods the ledger found are written into the protocol.
TEST_F(EuroWizardClosingTest, PeriodClosingInVariant7)
{
    company().frame().variant_code = "7";
    std::vector<PeriodCheck> checks;
    // Set only to catch a wrong call: the wizard must take the period question below instead.
    EuroLedger().checkJahrAbschluss = [](HWND, LONG, bool, bool) -> int {
        ADD_FAILURE() << "variant 7 asks about the periods, not the final closing";
        return 0;
    };
    EuroLedger().canPeriodenAbschluss = [&](HWND, LONG year, int periods, int show) {
        checks.push_back({year, periods, show});
        // The call is recorded before it is answered, so the sizes seen are 1, 2 and 3: the first
        // two calls refuse and the third agrees. That matches the three presses of Next on the
        // year page.
        return checks.size() > 2;
    };
    EuroLedger().convertFiBu2 = [](EuroRun& run) {
        EXPECT_TRUE(run.fromClosing);
        EXPECT_TRUE(run.fromPeriodClosing);
        EXPECT_EQ(run.periodClosing.taxation, kCashAllTax);
        EXPECT_EQ(run.periodClosing.period, 11);
        EXPECT_EQ(run.periodClosing.balanceSheet, 1);
        // These three periods travel back to the caller in the run and must turn up as month names
        // in the protocol text checked at the end.
        run.firstPostingPeriod = MakePeriode(1, 2029);
        run.lastPostingPeriod = MakePeriode(12, 2029);
        run.todayPeriod = MakePeriode(3, 2030);
        return 0;
    };
    qvx::ScriptDialog("EURO-Konvertierung", [](qvx::DlgDriver& d) {
        // Welcome, checks, variant and safety copy lie before the year page, hence four steps.
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(d.next());
        ASSERT_EQ(d.page(), kEuroYear2);
        // The result is not asserted, as this step is meant to be refused; the page that stays
        // open is what counts.
        d.next();
        EXPECT_EQ(d.page(), kEuroYear2) << "the periods of 2029 cannot be closed";
        d.next();
        EXPECT_EQ(d.page(), kEuroYear2);
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroSummary);
        EXPECT_TRUE(d.ok());
    });
    // One answer is enough, since an in-place run does not ask whether to go on with a new
    // company.
    qvx::HeadlessMessages().answer(IDOK);  // the confirmation
    EuroPeriodClosing closing;
    closing.taxation = kCashAllTax;
    closing.period = 11;
    closing.balanceSheet = 1;
    EXPECT_EQ(EuroCnvMitPeriodenAbschluss(window(), 2030, closing), 1);
    // Must be an ASSERT, because checks[0] and checks[1] are read below.
    ASSERT_EQ(checks.size(), 3u);
    for (const PeriodCheck& c : checks) {
        // The closing is started with 2030, so the year before it, 2029, is the one whose periods
        // must be closable.
        EXPECT_EQ(c.year, 2029);
        EXPECT_EQ(c.periods, 12) << "twelve periods in variant 7";
    }
    EXPECT_EQ(checks[0].show, 1);
    EXPECT_EQ(checks[1].show, 0) << "the refusal is told once";
    const auto views = qvx::HeadlessHostDialogs().views();
    ASSERT_FALSE(views.empty());
    EXPECT_NE(views.back().text.find("Buchungsperioden von Januar 2029 bis Dezember 2029, heutige Periode März 2030"),
              std::string::npos)
        << views.back().text;
}

// Variant 7 outside a closing: the years page of variant 1 asks about the
// periods, the year page of variant 2 does not.
TEST_F(EuroWizardClosingTest, Variant7YearPagesOutsideAClosing)
{
    // With this code the years page asks about twelve periods too, just as with "7".
    company().frame().variant_code = "E";
    std::vector<PeriodCheck> checks;
    EuroLedger().canPeriodenAbschluss = [&](HWND, LONG year, int periods, int show) {
        checks.push_back({year, periods, show});
        return false;
    };
    EuroLedger().convertFiBu = [](EuroRun&) { return 0; };
    qvx::ScriptDialog("EURO-Konvertierung", [](qvx::DlgDriver& d) {
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(d.next());
        ASSERT_EQ(d.page(), kEuroYears);
        d.next();
        EXPECT_EQ(d.page(), kEuroYears) << "the periods of the last year cannot be closed";
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EuroCnvWizard(window()), 0);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].periods, 12);

    // Drops the question recorded by the first wizard. The refusing slot itself stays set, so the
    // second wizard can reach the summary only if its year page does not ask.
    checks.clear();
    EuroLedger().convertFiBu2 = [](EuroRun&) { return 0; };
    qvx::ScriptDialog("EURO-Konvertierung", [](qvx::DlgDriver& d) {
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(d.next());
        ASSERT_EQ(d.page(), kEuroYear2);
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroSummary);
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EuroCnvWizardInMandant(window()), 0);
    EXPECT_TRUE(checks.empty());
}

// "Durchsuchen" offers company files; the company's own file and a missing
// folder are refused with a message, another file is taken.
TEST_F(EuroWizardClosingTest, BrowseChoosesTheCopysFile)
{
    EuroLedger().convertFiBu = [](EuroRun&) { return 0; };
    char path[260] = "", name[260] = "";
    GetMandantInfo(window(), 0, path, name, sizeof path, sizeof name);
    const std::string own = path;
    const std::string folder = std::filesystem::path(own).parent_path().string();
    // One queued choice for each click on the browse button, in this order: the company's own
    // file, a folder that does not exist, and a usable name.
    qvx::HeadlessFiles().pick(own);
    qvx::HeadlessFiles().pick(folder + "/fehlt/KOPIE");
    qvx::HeadlessFiles().pick(folder + "/KOPIE");
    qvx::ScriptDialog("EURO-Konvertierung", [&](qvx::DlgDriver& d) {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.next());
        ASSERT_EQ(d.page(), kEuroCopy);
        const std::string proposed = d.text(u::itEuroKopieDatei);
        // The first two choices are refused, so the proposed file must still be in the field after
        // each click.
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(d.click(u::itEuroDurchsuchen));
            EXPECT_EQ(d.text(u::itEuroKopieDatei), proposed);
        }
        EXPECT_TRUE(d.click(u::itEuroDurchsuchen));
        // The chosen name had no extension; the wizard adds ".ktr".
        EXPECT_EQ(d.text(u::itEuroKopieDatei), folder + "/KOPIE.ktr");
        EXPECT_TRUE(d.nextEnabled());
        // Typed over, the company's own file keeps Next off.
        d.enter(u::itEuroKopieDatei, own);
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EuroCnvWizard(window()), 0);
    const auto requests = qvx::HeadlessFiles().requests();
    ASSERT_EQ(requests.size(), 3u);
    ASSERT_FALSE(requests[0].filters.empty());
    EXPECT_EQ(requests[0].filters[0].pattern, "*.ktr");
    const auto texts = ktutils::test::Messages();
    // Two messages for the two refused choices. The own file typed in at the end adds none, as it
    // only turns Next off.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("nicht die Datei des Mandanten"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("Ordner der Kopie"), std::string::npos) << texts[1];
}

// Before 2002 the master-data page follows the years page of variant 1 in
// both directions, and its choices reach the summary.
TEST_F(EuroWizardClosingTest, MasterDataPageBefore2002)
{
    const tagKDATE today{15, 6, 2001};
    // The wizard takes the date into account when choosing its pages, so it has to be fixed before
    // the wizard starts. With June 2001 the master-data page is part of the path.
    qvx::setFixedNow(&today);
    EuroLedger().convertFiBu = [](EuroRun&) { return 0; };
    qvx::ScriptDialog("EURO-Konvertierung", [](qvx::DlgDriver& d) {
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(d.next());
        ASSERT_EQ(d.page(), kEuroMasterData);
        EXPECT_EQ(d.checked(u::itEuroPersonen), 1);
        EXPECT_EQ(d.checked(u::itEuroPreise), 1);
        // The box is ticked at first, so one click takes the house banks out. The other two
        // choices stay on, which gives the summary something to show and something to leave out.
        EXPECT_TRUE(d.click(u::itEuroHausbanken));
        ktutils::test::Picture(d.window(), "euro_wizard_7_master_data.png");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroItems);
        EXPECT_TRUE(d.prev());
        EXPECT_EQ(d.page(), kEuroMasterData);
        EXPECT_EQ(d.checked(u::itEuroHausbanken), 0);
        EXPECT_TRUE(d.prev());
        EXPECT_EQ(d.page(), kEuroYears);
        // From the years page this passes master data and items again before the summary, so the
        // choice has to survive a second pass as well.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.next());
        ASSERT_EQ(d.page(), kEuroSummary);
        const std::string summary = d.text(u::itEuroZusammenfassung);
        EXPECT_NE(summary.find("Personenstammdaten umrechnen"), std::string::npos) << summary;
        EXPECT_NE(summary.find("Artikelpreise und Preislisten"), std::string::npos) << summary;
        EXPECT_EQ(summary.find("Hausbank"), std::string::npos) << summary;
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EuroCnvWizard(window()), 0);
}

}  // namespace
}  // namespace ktutils::testing
