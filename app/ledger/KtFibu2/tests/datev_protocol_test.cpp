// The protocol of a stored batch: its list shows the batch's rows only,
// opens the master data of a finding and prints; a confirmed print marks the
// batch, and the list of batches prints one direction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu2/tests/datev_support.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "forms/list_print.h"
#include "forms/output.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "qtui/browse_view.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

namespace f2 = ids::KtFibu2;
using namespace ktfibu2::datev;

// Runs the protocol list and the list of batches without a screen and checks what they show, ask
// and print. Each test first makes a real and a trial batch through the fixture, then registers
// what a scripted user does in the browser, and only then calls ShowProtocol, which runs that
// script while its list is open. Printed pages, message boxes and scripted answers sit in
// recorders outside the fixture, so the tests reset or refill them before the step they check.
class DatevProtocolTest : public DatevTest {
protected:
    void SetUp() override
    {
        DatevTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // The hook is set outside the fixture object and would outlive it, so TearDown puts an
        // empty one in its place.
        qvx::SetListPrintHook(FormPrintList);
        qvx::HeadlessHostDialogs().reset();
    }
    void TearDown() override
    {
        qvx::SetListPrintHook({});
        DatevTest::TearDown();
    }

    // Joins the pages of the last recorded output only, with nothing between them, so a search
    // sees the latest print as one text.
    static std::string printed()
    {
        std::string all;
        for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages) all += page.allText();
        return all;
    }

    // Holds the boxes since the last reset(); callers reset right before the step whose messages
    // they compare.
    static std::vector<std::string> shown()
    {
        std::vector<std::string> texts;
        for (const auto& box : qvx::HeadlessMessages().shown()) texts.push_back(box.plain);
        return texts;
    }

    // A batch that cannot be read counts as not printed.
    bool printedFlag(LONG batchNr)
    {
        ProtocolView view;
        return ReadProtocolView(window(), batchNr, view) && view.printed;
    }

    // A real batch of the samples, then a trial batch of another settlement
    // number; the real one's number.
    LONG twoBatches()
    {
        postSamples();
        EXPECT_EQ(exportBatch(false), 1);
        // Has to be read before the second export, because batchNr() then gives the number of the
        // trial batch.
        const LONG real = batchNr();
        // The same batch record serves both exports. The settlement number shows up in the titles,
        // -0001 for the real batch and -0002 for the trial one, which tells the two apart.
        qvx::SetLongField(batch_.get(), f2::VorAbrechnungsNr, 2);
        qvx::SetLongField(batch_.get(), f2::VorPruefen, 0);
        EXPECT_EQ(exportBatch(true), 1);
        EXPECT_NE(batchNr(), real);
        return real;
    }
};

TEST_F(DatevProtocolTest, TheListShowsItsBatchAndAConfirmedPrintMarksIt)
{
    const LONG real = twoBatches();
    const std::string designation = std::to_string(real) + "-0001/";
    const std::size_t rows = protocol(real).size();
    // With an empty protocol the row count below would match as 0 to 0 and there would be no row 0
    // to look at.
    ASSERT_GT(rows, 0u);

    // No has to come before Yes: the confirmed print marks the batch, and a marked batch no longer
    // asks the question expected in both rounds.
    for (int answer : {IDNO, IDYES}) {
        // The script only runs inside ShowProtocol further down. It may capture the loop's
        // variables by reference because that call is made in the same round.
        qvx::ScriptBrowser("BrBuchSaetze", [&](qvx::BrowseDriver& list) {
            EXPECT_EQ(list.title(), "Kontenbewegungen " + designation + std::to_string(kYear));
            EXPECT_EQ(list.rowCount(), static_cast<long>(rows));
            EXPECT_EQ(list.cell(0, f2::BuchKTRKonto), kCustomer);
            std::string why;
            EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("datev_protokoll.png"), &why)) << why;
            qvx::HeadlessMessages().reset();
            // The answer is queued ahead of the print command, since the question comes up while
            // that command is still running.
            qvx::HeadlessMessages().answer(answer);
            qvx::HeadlessHostDialogs().answerSelection({true, "", "", true});
            {
                // The name depends on the answer, so the second round does not write over the
                // picture of the first.
                ktutils::test::PicturedPrint pictured(
                    answer == IDYES ? "datev_protokoll_druck" : "datev_protokoll_probe", "ledger");
                EXPECT_TRUE(list.command(1210)) << list.error();
            }
            EXPECT_EQ(shown(), (std::vector<std::string>{"Ist der Ausdruck in Ordnung ?"}));
            EXPECT_TRUE(list.close());
        });
        EXPECT_TRUE(ShowProtocol(window(), real));
        // After No the flag must still be unset, after Yes it must be set.
        EXPECT_EQ(printedFlag(real), answer == IDYES);
    }
    // This is the print of the Yes round, the last one recorded.
    const std::string text = printed();
    EXPECT_NE(text.find("Export-Protokoll zu Vorlauf " + designation + "01 Kontenbewegungen"), std::string::npos)
        << text;
    // Every row of the batch and none of the trial batch's: the customer's
    // account as often as the batch's rows name it.
    std::size_t named = 0;
    // The first field of a row is skipped and the next two are compared. From "a|b|c" own becomes
    // "b|c" and the second test looks at "c", so a row naming the customer in both fields counts
    // twice, as it does on paper.
    for (const std::string& row : protocol(real)) {
        const std::string own = row.substr(row.find('|') + 1);
        if (own.rfind(kCustomer, 0) == 0) ++named;
        if (own.substr(own.find('|') + 1).rfind(kCustomer, 0) == 0) ++named;
    }
    std::size_t found = 0;
    // Counts through the whole printed text, so rows of the trial batch that name the customer
    // would push the number above the expected one.
    for (auto at = text.find(kCustomer); at != std::string::npos; at = text.find(kCustomer, at + 1)) ++found;
    // Keeps the comparison below from passing with zero on both sides.
    EXPECT_GT(named, 0u);
    EXPECT_EQ(found, named) << text;

    // Once confirmed, a print asks no more.
    qvx::ScriptBrowser("BrBuchSaetze", [&](qvx::BrowseDriver& list) {
        qvx::HeadlessMessages().reset();
        // Only the print selection gets an answer here; no message answer is queued because no
        // question may come.
        qvx::HeadlessHostDialogs().answerSelection({true, "", "", true});
        EXPECT_TRUE(list.command(1210));
        EXPECT_TRUE(shown().empty());
        EXPECT_TRUE(list.close());
    });
    EXPECT_TRUE(ShowProtocol(window(), real));
    EXPECT_TRUE(printedFlag(real));
}

TEST_F(DatevProtocolTest, ATrialBatchSaysSoAndTheMasterDataOpenFromTheList)
{
    twoBatches();
    // twoBatches() returns the real number, while batchNr() now stands for the trial batch
    // exported last.
    const LONG trial = batchNr();
    qvx::ScriptBrowser("BrBuchSaetze", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.title(),
                  "Kontenbewegungen " + std::to_string(trial) + "-0002/" + std::to_string(kYear) + " (Probelauf)");
        // Each of these commands opens one further window on top of the list; together they
        // account for the first five browsers and the dialog in the expected names.
        for (WORD command : {1200, 1201, 1202, 1203, 1204, 1205}) EXPECT_TRUE(list.command(command)) << command;
        EXPECT_TRUE(list.close());
    });
    // Drops the runs recorded so far, so the names collected below come from this one call.
    qvx::ClearHeadlessBrowseRuns();
    qvx::ClearHeadlessDialogRuns();
    EXPECT_TRUE(ShowProtocol(window(), trial));
    std::string opened;
    for (const auto& run : qvx::HeadlessBrowseRuns()) opened += run.name + " ";
    for (const auto& run : qvx::HeadlessDialogRuns()) opened += run.name + " ";
    // The protocol list stands after the five browsers opened from it, so a run is recorded when
    // it ends, not when it starts. The dialog comes last only because the dialogs are appended in
    // a second loop.
    EXPECT_EQ(opened, "BrSachkto BrKunden BrLieferanten BrStTabUst BrStTabVst BrBuchSaetze FESTKTO ");
    // Only two batches were made, so a number 100 higher belongs to none and the call must report
    // failure.
    EXPECT_FALSE(ShowProtocol(window(), trial + 100));
}

TEST_F(DatevProtocolTest, TheListOfBatchesPrintsOneDirection)
{
    const LONG real = twoBatches();
    qvx::HeadlessHostDialogs().answerSelection({true, "", "", true});
    {
        ktutils::test::PicturedPrint pictured("datev_vorlaufliste", "ledger");
        // true selects the export batches, false further down the import batches.
        PrintBatchList(window(), true);
    }
    std::string text = printed();
    EXPECT_NE(text.find("DATEV-Vorläufe"), std::string::npos) << text;
    EXPECT_NE(text.find("Export-Vorläufe nach laufender Nummer sortiert"), std::string::npos) << text;
    EXPECT_NE(text.find("Kontenbewegungen"), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(real)), std::string::npos) << text;
    // No import batch: nothing to print, the user is told.
    qvx::forms::DefaultRecordingOutput().last.pages.clear();
    // The selection gets the same answer as for the export list, so the differing result comes
    // from the direction alone.
    qvx::HeadlessHostDialogs().answerSelection({true, "", "", true});
    PrintBatchList(window(), false);
    // The recorded pages were cleared before this call; otherwise those of the export list would
    // still be there.
    EXPECT_TRUE(qvx::forms::DefaultRecordingOutput().last.pages.empty());
}

}  // namespace
}  // namespace ledger::test
