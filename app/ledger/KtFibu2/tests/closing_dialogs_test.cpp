// The period-range check of the report dialogs and the period-closing
// dialog on the closing fixture (2000 closed, 2001 closed through period 3).
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/tests/closing_support.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtUtils/periods.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu2.h"
#include "testing/qt_app.h"
#include "wux/wux.h"

namespace ledger::test {
namespace {

namespace d2 = ids::KtFibu2;

// The two refusals of CheckPeriode, compared in full: a range that touches two years gets the
// first, one that runs backwards within a single year the second.
constexpr char kAcrossYears[] = "Die Ausgabe des Reports ist nur innerhalb eines Jahres möglich!";
constexpr char kBackwards[] = "Ungültiger Periodenbereich angegeben!";

// Takes its fixture from ClosingTest as it is. The dialog tests register a script with
// ScriptDialog first, because the dialog call that follows runs it and returns only when the
// dialog has ended or was cancelled.
class ClosingDialogTest : public ClosingTest {};

// Calls the check directly, without a dialog. The result is 1 for a usable range and 0 for a
// refused one, and a refusal brings exactly one message.
TEST_F(ClosingDialogTest, PeriodRangesAcrossYearsOrBackwardsAreRefused)
{
    struct Case {
        PERIODE from, to;
        LONG result;
        const char* message;
    };
    // Periods are compared within their year: 3/2001 to 1/2002 has the smaller number last, yet
    // the differing years decide. A range of one period (3 to 3) and one that reaches period 13
    // are both accepted.
    const Case cases[] = {
        {MakePeriode(3, 2001), MakePeriode(1, 2002), 0, kAcrossYears},  // across years wins over backwards
        {MakePeriode(12, 2000), MakePeriode(2, 2001), 0, kAcrossYears},
        {MakePeriode(5, 2001), MakePeriode(3, 2001), 0, kBackwards},
        {MakePeriode(3, 2001), MakePeriode(3, 2001), 1, nullptr},
        {MakePeriode(1, 2001), MakePeriode(13, 2001), 1, nullptr},
    };
    for (const Case& c : cases) {
        // Messages accumulate, so without this the count below would include those of the earlier
        // cases.
        qvx::HeadlessMessages().reset();
        EXPECT_EQ(ktfibu2::CheckPeriode(window(), c.from, c.to), c.result) << c.from << "-" << c.to;
        const auto shown = Messages();
        if (c.message) {
            // Stops the test here when no message came, since the next line reads the first
            // element.
            ASSERT_EQ(shown.size(), 1u) << c.from << "-" << c.to;
            EXPECT_EQ(shown[0], c.message);
        } else {
            EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
        }
    }
}

// Three attempts in one dialog run: period 2 is refused, period 6 is declined, then period 6 is
// confirmed. Each leaves one message, so their positions after the call are fixed.
TEST_F(ClosingDialogTest, PeriodClosingAsksFirstAndANoChangesNothing)
{
    // Taken before the dialog opens, so that the comparison after the No covers whatever the
    // dialog wrote until then.
    const auto before = ClosingTablesFingerprint(window());
    qvx::ScriptDialog("PeriodenAbschluss", [&](qvx::DlgDriver& d) {
        Picture(d.window(), "ktfibu2_periodenabschluss.png");
        EXPECT_EQ(d.text(d2::tDlgBuchJahr), "2001");
        // The proposal is the period after the last closed one: 3 + 1 = 4. The start is locked
        // because closing has to continue there; only the end can be chosen.
        EXPECT_EQ(d.text(d2::tDlgMonatVon), "4");
        EXPECT_EQ(d.text(d2::tDlgMonatBis), "4");
        EXPECT_FALSE(d.enabled(d2::tDlgMonatVon));
        EXPECT_TRUE(d.enabled(d2::tDlgMonatBis));
        EXPECT_EQ(d.checked(d2::itPerBilanzkonten), 1);
        // Periods already closed are refused with their range.
        EXPECT_TRUE(d.enter(d2::tDlgMonatBis, "2")) << d.error();
        // ok() tells that the button could be pressed and ended() whether the dialog closed, so a
        // refused entry gives true and then false.
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], "Die Perioden 1 bis 3 wurden bereits abgeschlossen");
        // No to the question: the dialog stays and nothing is written.
        EXPECT_TRUE(d.enter(d2::tDlgMonatBis, "6")) << d.error();
        // The answer has to be queued before ok(), because the question is asked while the button
        // is being handled.
        qvx::DlgDriver::answer(IDNO);
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(ClosingTablesFingerprint(window()), before);
        EXPECT_EQ(closedThrough(kYear), kClosedThrough);
        // Yes closes through period 6 and ends the dialog.
        qvx::DlgDriver::answer(IDYES);
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_TRUE(d.ended());
    });
    // The result is 1 for a cancelled dialog too, as the next test shows, so only closedThrough
    // proves that the periods were closed.
    EXPECT_EQ(ktfibu2::PeriodenAbschluss(window(), 1), 1);
    // A script that never ran would still be pending, and its expectations would have been skipped
    // unnoticed.
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    EXPECT_EQ(closedThrough(kYear), 6);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 3u) << testing::PrintToString(shown);
    // Index 1 is the question that was answered with No; index 0 is the refusal of period 2.
    EXPECT_NE(shown[1].find("Sollen die Perioden bis 6 des Buchungsjahres 2001"), std::string::npos) << shown[1];
}

// Switches the year back and forth in one dialog and checks that the period fields follow. The
// call passes 0 where the test above passes 1, and the balance account option is hidden.
TEST_F(ClosingDialogTest, AnotherYearPresetsItsPeriodsAndAClosedYearLocksTheToPeriod)
{
    qvx::ScriptDialog("PeriodenAbschluss", [&](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.visible(d2::itPerBilanzkonten));
        EXPECT_FALSE(d.visible(d2::itPerZuruecksetzen)) << "the full variants reset years elsewhere";
        EXPECT_TRUE(d.enter(d2::tDlgBuchJahr, "2000")) << d.error();
        EXPECT_EQ(d.text(d2::tDlgMonatVon), "12");
        EXPECT_EQ(d.text(d2::tDlgMonatBis), "12");
        EXPECT_FALSE(d.enabled(d2::tDlgMonatBis));
        // The locked fields show 12, but the refusal names periods 1 to 13, because the year 2000
        // is closed including its closing period.
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        // Going back to 2001 restores the proposal of 4 and unlocks the end, so the lock belongs
        // to the year entered and not to the dialog.
        EXPECT_TRUE(d.enter(d2::tDlgBuchJahr, "2001")) << d.error();
        EXPECT_EQ(d.text(d2::tDlgMonatBis), "4");
        EXPECT_TRUE(d.enabled(d2::tDlgMonatBis));
        d.cancel();
    });
    EXPECT_EQ(ktfibu2::PeriodenAbschluss(window(), 0), 1);
    // The single message comes from the refused OK; changing the year brings none.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Die Perioden 1 bis 13 wurden bereits abgeschlossen");
    EXPECT_EQ(closedThrough(kYear), kClosedThrough);
}

// Two conditions guard the last period, and each run stops at one of them: first the unprinted
// journal, then the missing following year.
TEST_F(ClosingDialogTest, CompactVariantClosesPeriodTwelveOnlyAfterTheJournalAndWithANextYear)
{
    // Set before the dialog is called. With this variant the dialog offers the reset that the test
    // above finds hidden.
    company().frame().variant_code = "E";  // twelve periods a year
    qvx::ScriptDialog("PeriodenAbschluss", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.visible(d2::itPerZuruecksetzen));
        EXPECT_TRUE(d.enter(d2::tDlgMonatBis, "12")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        // Unlike the refusal of closed periods, this one ends the dialog.
        EXPECT_TRUE(d.ended()) << "the journal is printed through period 5 only";
    });
    EXPECT_EQ(ktfibu2::PeriodenAbschluss(window(), 1), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("müssen Sie das Buchungsjournal bis zur"), std::string::npos) << Messages()[0];

    // Raises the journal to period 12 and leaves the closed periods as they were, so the second
    // run passes the journal check and reaches the one for the next year.
    storeYear(kYear, kClosedThrough, 12);
    qvx::HeadlessMessages().reset();
    qvx::ScriptDialog("PeriodenAbschluss", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.enter(d2::tDlgMonatBis, "12")) << d.error();
        qvx::DlgDriver::answer(IDNO);
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended()) << "declining the next year returns to the dialog";
        d.cancel();
    });
    EXPECT_EQ(ktfibu2::PeriodenAbschluss(window(), 1), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Folgejahr (2002)"), std::string::npos) << Messages()[0];
    // Checked once for both runs, since neither may have closed a period.
    EXPECT_EQ(closedThrough(kYear), kClosedThrough);
}

// Three refused attempts in one dialog: closing 2001, closing 2000 and resetting 2000. The
// messages are checked after the call in this order.
TEST_F(ClosingDialogTest, YearDialogRefusesWhatCannotBeClosedOrReset)
{
    qvx::ScriptDialog("JahresAbschluss", [&](qvx::DlgDriver& d) {
        Picture(d.window(), "ktfibu2_jahresabschluss.png");
        EXPECT_EQ(d.text(d2::tDlgBuchJahr), "2001");
        EXPECT_EQ(d.checked(d2::itJahrBudgetNicht), 1);
        EXPECT_FALSE(d.visible(d2::itJahrPersonenkonten));
        // The last year needs a following one first; No returns to the dialog.
        qvx::DlgDriver::answer(IDNO);
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        // A year closed through its closing period.
        EXPECT_TRUE(d.enter(d2::tDlgBuchJahr, "2000")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        // Its reset waits for the later year's closings.
        EXPECT_TRUE(d.click(d2::itJahrZuruecksetzen)) << d.error();
        EXPECT_FALSE(d.ended());
        d.cancel();
    });
    LONG outcome = -1;
    EXPECT_EQ(ktfibu2::JahresAbschluss(window(), 1, 0, 1, &outcome), 1);
    // The outcome stays 0 when nothing was closed or reset; a completed reset gives 2, as a later
    // test shows.
    EXPECT_EQ(outcome, 0);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 3u) << testing::PrintToString(shown);
    EXPECT_NE(shown[0].find("wenn Sie ein Folgejahr (2002) angelegt haben"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("Jahresabschluß für das Jahr 2000 wurde schon durchgeführt"), std::string::npos)
        << shown[1];
    EXPECT_NE(shown[2].find("kann erst zurückgesetzt werden"), std::string::npos) << shown[2];
    EXPECT_EQ(closedThrough(kYear), kClosedThrough);
}

TEST_F(ClosingDialogTest, CompleteClosingWaitsForTheAssetLedger)
{
    // Without a year 2002 the dialog would ask for the following year, as in the test above, and
    // the check of the asset ledger would not be what stops it.
    storeYear(kYear + 1);
    qvx::ScriptDialog("JahresAbschluss", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.setCheck(d2::itJahrVollstaendig, 1)) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        d.cancel();
    });
    LONG outcome = -1;
    EXPECT_EQ(ktfibu2::JahresAbschluss(window(), 1, 1, 0, &outcome), 1);
    EXPECT_EQ(outcome, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Bitte schließen Sie zunächst die Anlagenbuchhaltung vollständig ab.");
}

// Clicks the reset twice in one dialog, first without rights and then with them. Only the second
// click asks a question.
TEST_F(ClosingDialogTest, ResettingAYearNeedsAnAdministratorAndEndsTheDialog)
{
    // Keeps the rights of the fixture so that the script can put them back.
    const DWORD rights = GetModuleRights(window(), 0);
    const DWORD clerk = 0;
    ASSERT_TRUE(SetModuleRights(window(), 0, &clerk));
    qvx::ScriptDialog("JahresAbschluss", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(d2::itJahrZuruecksetzen)) << d.error();
        EXPECT_FALSE(d.ended());
        // Restored while the dialog is open: the next click succeeds, so the rights are read at
        // the click and not when the dialog opens.
        ASSERT_TRUE(SetModuleRights(window(), 0, &rights));
        qvx::DlgDriver::answer(IDOK);
        EXPECT_TRUE(d.click(d2::itJahrZuruecksetzen)) << d.error();
        EXPECT_TRUE(d.ended());
    });
    LONG outcome = -1;
    EXPECT_EQ(ktfibu2::JahresAbschluss(window(), 1, 1, 1, &outcome), 1);
    EXPECT_EQ(outcome, 2);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u) << testing::PrintToString(shown);
    EXPECT_EQ(shown[0], "Ein Buchungsjahr kann nur ein Administrator zurücksetzen.");
    EXPECT_NE(shown[1].find("alle Abschlüsse für das\nBuchungsjahr 2001 zurücksetzen"), std::string::npos) << shown[1];
    // The reset takes the year from period 3 back to 0, not merely to the state before the last
    // closing.
    EXPECT_EQ(closedThrough(kYear), 0);
}

// Built on LedgerTest because ClosingTest already holds two years, and this case needs exactly
// one.
class SingleYearTest : public LedgerTest {};

TEST_F(SingleYearTest, YearDialogOfASingleYearAsksForTheNextFirst)
{
    LONG first = 0, last = 0;
    ASSERT_TRUE(FibuGetFirstLastJahr(window(), &first, &last));
    // The precondition of the test: with a second year the dialog would open, and no script is
    // registered to serve it.
    ASSERT_EQ(first, last);
    // Clears the record of earlier runs, so that the empty list below speaks for this call alone.
    qvx::ClearHeadlessDialogRuns();
    qvx::DlgDriver::answer(IDNO);
    LONG outcome = -1;
    // Declining gives 0 because the dialog never opened; a dialog that was opened and cancelled
    // gives 1.
    EXPECT_EQ(ktfibu2::JahresAbschluss(window(), 1, 1, 1, &outcome), 0);
    EXPECT_EQ(outcome, 0);
    EXPECT_TRUE(qvx::HeadlessDialogRuns().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Folgejahr (" + std::to_string(first + 1) + ")"), std::string::npos)
        << Messages()[0];
}

// Passes 2001 as the first euro year, so the dialog is fixed to 2001 - 1 = 2000. It is the year
// closing dialog under another caption, which is why the script uses the same name.
TEST_F(ClosingDialogTest, EuroClosingProposesTheYearBeforeTheFirstEuroYear)
{
    qvx::ScriptDialog("JahresAbschluss", [&](qvx::DlgDriver& d) {
        Picture(d.window(), "ktfibu2_saldenuebernahme.png");
        EXPECT_EQ(d.caption(), "Saldenübernahme");
        EXPECT_EQ(d.text(d2::tDlgBuchJahr), "2000");
        EXPECT_FALSE(d.enabled(d2::tDlgBuchJahr));
        EXPECT_FALSE(d.visible(d2::itJahrVollstaendig));
        EXPECT_FALSE(d.visible(d2::itJahrZuruecksetzen));
        // The year 2000 is already closed, so the OK is refused and the script has to cancel.
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        d.cancel();
    });
    EXPECT_EQ(ktfibu2::ECnvWizJahresAbschluss(window(), 1, 1, 1, kYear, 1), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("für das Jahr 2000 wurde schon durchgeführt"), std::string::npos) << Messages()[0];
}

}  // namespace
}  // namespace ledger::test
