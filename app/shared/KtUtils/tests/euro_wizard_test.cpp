// The euro conversion wizard: proposed copy names, the page order, the
// preconditions and a whole run through the pages, each page drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KtUtils/euro_conversion_wizard.h"
#include "KtUtils/tests/euro_support.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "KtUtils/tests/test_support.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "testing/test_dir.h"

namespace ktutils::testing {
namespace {

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

// Checks the wizard from its small parts up to whole runs. The name proposal and the page order
// are plain functions tested with tables; the fixture tests then play scripted dialogs on a DM
// company. Which variants the wizard offers depends on the ledger slots that are set and on the
// entry function used, so each test sets its slots first, queues the message answers and calls the
// entry function last. A finished conversion returns 1; a cancelled or refused wizard returns 0.
TEST(EuroWizardNames, CopyNameProposals)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    for (const Case& c : {Case{"MUSTER", "EUROMUSTER"}, Case{"EURO(3)MUSTER", "EURO(4)MUSTER"},
                          Case{"EUROMUSTER", "EURO(2)MUSTER"}, Case{"EURO", "EURO(2)"}})
        EXPECT_EQ(MakeCopyName(c.name, "EURO"), c.expected) << c.name;
}

// The variant selects the branch after kEuroVariant: variant 1 goes through copy, years and items,
// variant 2 through safety copy and one year page. after2001 matters only in variant 1, where
// false puts the master-data page between years and items, going forward and back. The summary is
// its own successor, so there is no page after it.
TEST(EuroWizardPages, OrderOfThePages)
{
    struct Case {
        int from, variant;
        bool after2001;
        int next, back;
    };
    const Case cases[] = {
        {kEuroVariant, 1, true, kEuroCopy, kEuroChecks},     {kEuroVariant, 2, true, kEuroSafetyCopy, kEuroChecks},
        {kEuroCopy, 1, true, kEuroYears, kEuroVariant},      {kEuroSafetyCopy, 2, true, kEuroYear2, kEuroVariant},
        {kEuroYears, 1, true, kEuroItems, kEuroCopy},        {kEuroYears, 1, false, kEuroMasterData, kEuroCopy},
        {kEuroItems, 1, true, kEuroSummary, kEuroYears},     {kEuroItems, 1, false, kEuroSummary, kEuroMasterData},
        {kEuroMasterData, 1, false, kEuroItems, kEuroYears}, {kEuroYear2, 2, true, kEuroSummary, kEuroSafetyCopy},
        {kEuroSummary, 2, true, kEuroSummary, kEuroYear2},   {kEuroSummary, 1, true, kEuroSummary, kEuroItems},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EuroPageAfter(c.from, c.variant, c.after2001), c.next) << c.from << " " << c.variant;
        EXPECT_EQ(EuroPageBefore(c.from, c.variant, c.after2001), c.back) << c.from << " " << c.variant;
    }
}

class EuroWizardTest : public KtUtilsTest {
protected:
    void SetUp() override
    {
        KtUtilsTest::SetUp();
        // Empty slots mean that no conversion is available. Each test sets just those it needs,
        // and a slot left empty is itself part of some tests.
        EuroLedger() = {};
        ktutils::test::MakeDmCompany(window());
        ktutils::test::PutPerson(window(), "D100", Currency(19558, 3000), kNational);
    }
    ktutils::test::KeptEuroLedger keptLedger_;
};

// Through the pages of the new-company variant, each drawn, and "Fertig
// stellen" converts.
TEST_F(EuroWizardTest, NewCompanyThroughAllPages)
{
    // Captured by reference, which works because the ledger side is called while EuroCnvWizard is
    // still running in this test.
    int ledgerCalls = 0;
    EuroLedger().convertFiBu = [&](EuroRun& run) {
        ++ledgerCalls;
        // Both values must have come through the wizard's pages into the run: the year from the
        // years page and the terms with itEuroZkdOps clicked on the items page.
        EXPECT_EQ(run.euroYear, 2027);
        EXPECT_EQ(run.opTerms, 2);
        return 0;
    };
    qvx::ScriptDialog("EURO-Konvertierung", [](qvx::DlgDriver& d) {
        ktutils::test::Picture(d.window(), "euro_wizard_0_welcome.png");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroChecks);
        EXPECT_FALSE(d.enabled(u::itEuroSaldenaufbau)) << "no balance checks in this build";
        EXPECT_TRUE(d.click(u::itEuroSicherung));  // no backup
        ktutils::test::Picture(d.window(), "euro_wizard_1_checks.png");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroVariant);
        // convertFiBu2 is left empty in this test, which is why the in-place choice is disabled
        // and the new company is already selected.
        EXPECT_FALSE(d.enabled(u::itEuroImMandant)) << "the in-place variant is not built";
        EXPECT_EQ(d.checked(u::itEuroNeuerMandant), 1);
        ktutils::test::Picture(d.window(), "euro_wizard_2_variant.png");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroCopy);
        EXPECT_EQ(d.text(u::itEuroKopieName), "EUROMUSTER");
        ktutils::test::Picture(d.window(), "euro_wizard_3_copy.png");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroYears);
        EXPECT_EQ(d.entries(u::itEuroHistJahr).size(), 2u);
        ktutils::test::Picture(d.window(), "euro_wizard_5_years.png");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroItems) << "the master-data page is skipped after 2001";
        EXPECT_TRUE(d.click(u::itEuroZkdOps));
        ktutils::test::Picture(d.window(), "euro_wizard_6_items.png");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroSummary);
        // On the last page the buttons change over: finishing becomes possible and Next is off.
        EXPECT_TRUE(d.okEnabled());
        EXPECT_FALSE(d.nextEnabled());
        EXPECT_NE(d.text(u::itEuroZusammenfassung).find("EUROMUSTER.ktr"), std::string::npos);
        ktutils::test::Picture(d.window(), "euro_wizard_9_summary.png");
        EXPECT_TRUE(d.ok());
    });
    // Both answers are queued before the wizard starts, because the questions come up inside the
    // call, after the script has pressed the finish button.
    qvx::HeadlessMessages().answer(IDOK);   // the confirmation
    qvx::HeadlessMessages().answer(IDYES);  // go on in the new company
    EXPECT_EQ(EuroCnvWizard(window()), 1);
    // Guards against a conversion that runs twice, or a wizard that reports success without
    // calling the ledger.
    EXPECT_EQ(ledgerCalls, 1);
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &konst, FALSE));
    // Answering yes to the second question leaves the new company open, so this reads the ledger
    // currency of the copy and not that of the source.
    EXPECT_EQ(LongField(konst, k::FKonstFibuWaehrung), kEuro);
}

// Inside the company: the safety copy and the euro year of the in-place
// variant, and back from the summary.
TEST_F(EuroWizardTest, InPlaceThroughItsPages)
{
    // Set although it is not meant to be called: with both slots filled, the new-company choice
    // can be disabled only because the wizard was started inside the company.
    EuroLedger().convertFiBu = [](EuroRun&) { return 0; };
    // Fails for any variant but 2, so the result 1 at the end also shows that the right variant
    // reached the ledger side.
    EuroLedger().convertFiBu2 = [](EuroRun& run) { return run.variant == 2 ? 0 : 1; };
    qvx::ScriptDialog("EURO-Konvertierung", [](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next());
        EXPECT_TRUE(d.click(u::itEuroSicherung));
        ASSERT_TRUE(d.next());
        EXPECT_FALSE(d.enabled(u::itEuroNeuerMandant)) << "started inside the company";
        EXPECT_EQ(d.checked(u::itEuroImMandant), 1);
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroSafetyCopy);
        EXPECT_EQ(d.text(u::itEuroKopieName), "ORGMUSTER");
        ktutils::test::Picture(d.window(), "euro_wizard_4_safety_copy.png");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroYear2);
        ktutils::test::Picture(d.window(), "euro_wizard_8_year.png");
        ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroSummary);
        // Leaving the summary must take back the right to finish, and going forward again must
        // restore it.
        EXPECT_TRUE(d.prev());
        EXPECT_EQ(d.page(), kEuroYear2) << "back from the summary";
        EXPECT_FALSE(d.okEnabled());
        ASSERT_TRUE(d.next());
        EXPECT_TRUE(d.ok());
    });
    qvx::HeadlessMessages().answer(IDOK);  // the confirmation
    EXPECT_EQ(EuroCnvWizardInMandant(window()), 1);
    tagWUXRECORD* konst = nullptr;
    ASSERT_TRUE(KtGetFKonst(window(), &konst, FALSE));
    EXPECT_EQ(LongField(konst, k::FKonstFibuWaehrung), kEuro);
}

// Started by the year-end closing: no backup, only the existing company,
// the closing's year.
TEST_F(EuroWizardTest, FromClosing)
{
    // Both slots are filled here too, so the disabled choice of a new company comes from the
    // closing and not from a missing conversion.
    EuroLedger().convertFiBu = [](EuroRun&) { return 0; };
    EuroLedger().convertFiBu2 = [](EuroRun&) { return 0; };
    qvx::ScriptDialog("EURO-Konvertierung", [](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.next());
        EXPECT_FALSE(d.enabled(u::itEuroSicherung));
        EXPECT_EQ(d.checked(u::itEuroSicherung), 0);
        ASSERT_TRUE(d.next());
        EXPECT_FALSE(d.enabled(u::itEuroNeuerMandant));
        // Over the safety copy page to the year page.
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroYear2);
        // The closing fixes the year, so the list holds just the one passed to
        // EuroCnvMitAbschluss.
        EXPECT_EQ(d.entries(u::itEuroJahr), std::vector<std::string>{"2030"});
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(EuroCnvMitAbschluss(window(), 2030, nullptr), 0);
}

// A company that books in euro cannot be converted: the copy's page ends
// the wizard with the list of problems.
TEST_F(EuroWizardTest, EuroCompanyEndsTheWizard)
{
    EuroLedger().convertFiBu = [](EuroRun&) { return 0; };
    tagWUXRECORD* konst = nullptr;
    // The fixture has set the ledger to the national currency; this sets it to euro. The record is
    // fetched with TRUE because it is changed and written back by KtUpdate.
    ASSERT_TRUE(KtGetFKonst(window(), &konst, TRUE));
    qvx::SetLongField(konst, k::FKonstFibuWaehrung, kEuro);
    ASSERT_TRUE(KtUpdate(window()));
    qvx::ScriptDialog("EURO-Konvertierung", [](qvx::DlgDriver& d) {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroCopy);
        // The script ends here without cancelling, as this step itself has to close the wizard.
        // Its result is not asserted; the return value 0 and the single message below show the
        // outcome.
        d.next();
    });
    EXPECT_EQ(EuroCnvWizard(window()), 0);
    const auto texts = ktutils::test::Messages();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("bereits ein EURO-Mandant"), std::string::npos) << texts[0];
}

// A typed path is shown as it is: conversion marks in it are never read as
// the format of a message.
TEST_F(EuroWizardTest, APathWithPercentSignsIsShownAsTyped)
{
    EuroLedger().convertFiBu = [](EuroRun&) { return 0; };
    // The folder's name holds printf conversions on purpose. If the path were used as a format,
    // "%s" or "%n" would fetch arguments that were not passed.
    const std::string folder = (qvx::testing::TestDir("euro") / "kopie%s%n%s%d").string();
    const std::string copy = folder + "/EURO.ktr";
    std::filesystem::create_directories(folder);
    // The file has to exist already, so that the wizard asks about overwriting it and shows the
    // path in that question.
    std::ofstream(copy) << "vorhanden";
    qvx::ScriptDialog("EURO-Konvertierung", [&](qvx::DlgDriver& d) {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(d.next());
        EXPECT_EQ(d.page(), kEuroCopy);
        EXPECT_TRUE(d.enter(u::itEuroKopieDatei, copy));
        d.next();
    });
    qvx::HeadlessMessages().answer(IDNO);  // do not overwrite the existing file
    EXPECT_EQ(EuroCnvWizard(window()), 0);
    const auto texts = ktutils::test::Messages();
    // Asserted before the texts are indexed. Both messages must contain the path exactly as it was
    // typed, percent signs included.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find(copy), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find(copy), std::string::npos) << texts[1];
    for (const std::string& text : texts) EXPECT_EQ(text.find("$c"), std::string::npos) << text;
}

// Inside the company only the in-place variant is possible; without it the
// wizard says so and does not open.
TEST_F(EuroWizardTest, InCompanyWithoutInPlaceConversion)
{
    // convertFiBu2 stays empty, so only the new-company conversion exists, and that one is not
    // possible from inside the company. No dialog script is registered, because the wizard must
    // return before it opens; the one message is all the user gets.
    EuroLedger().convertFiBu = [](EuroRun&) { return 0; };
    EXPECT_EQ(EuroCnvWizardInMandant(window()), 0);
    const auto texts = ktutils::test::Messages();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("nicht verfügbar"), std::string::npos) << texts[0];
}

}  // namespace
}  // namespace ktutils::testing
