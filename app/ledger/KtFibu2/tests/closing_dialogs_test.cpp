// The period-range check of the report dialogs and the period-closing
// dialog on the closing fixture (2000 closed, 2001 closed through period 3).
#include <gtest/gtest.h>

#include <string>

#include "KtFibu/tests/closing_support.h"
#include "KtFibu2/ledger_dialogs.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu2.h"
#include "testing/qt_app.h"

namespace ledger::test {
namespace {

namespace d2 = ids::KtFibu2;

constexpr char kAcrossYears[] = "Die Ausgabe des Reports ist nur innerhalb eines Jahres möglich!";
constexpr char kBackwards[] = "Ungültiger Periodenbereich angegeben!";

class ClosingDialogTest : public ClosingTest {};

TEST_F(ClosingDialogTest, PeriodRangesAcrossYearsOrBackwardsAreRefused)
{
    struct Case {
        PERIODE from, to;
        LONG result;
        const char* message;
    };
    const Case cases[] = {
        {MakePeriode(3, 2001), MakePeriode(1, 2002), 0, kAcrossYears},  // across years wins over backwards
        {MakePeriode(12, 2000), MakePeriode(2, 2001), 0, kAcrossYears},
        {MakePeriode(5, 2001), MakePeriode(3, 2001), 0, kBackwards},
        {MakePeriode(3, 2001), MakePeriode(3, 2001), 1, nullptr},
        {MakePeriode(1, 2001), MakePeriode(13, 2001), 1, nullptr},
    };
    for (const Case& c : cases) {
        qvx::HeadlessMessages().reset();
        EXPECT_EQ(ktfibu2::CheckPeriode(window(), c.from, c.to), c.result) << c.from << "-" << c.to;
        const auto shown = Messages();
        if (c.message) {
            ASSERT_EQ(shown.size(), 1u) << c.from << "-" << c.to;
            EXPECT_EQ(shown[0], c.message);
        } else {
            EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
        }
    }
}

TEST_F(ClosingDialogTest, PeriodClosingAsksFirstAndANoChangesNothing)
{
    const auto before = ClosingTablesFingerprint(window());
    qvx::ScriptDialog("PeriodenAbschluss", [&](qvx::DlgDriver& d) {
        Picture(d.window(), "ktfibu2_periodenabschluss.png");
        EXPECT_EQ(d.text(d2::tDlgBuchJahr), "2001");
        EXPECT_EQ(d.text(d2::tDlgMonatVon), "4");
        EXPECT_EQ(d.text(d2::tDlgMonatBis), "4");
        EXPECT_FALSE(d.enabled(d2::tDlgMonatVon));
        EXPECT_TRUE(d.enabled(d2::tDlgMonatBis));
        EXPECT_EQ(d.checked(d2::itPerBilanzkonten), 1);
        // Periods already closed are refused with their range.
        EXPECT_TRUE(d.enter(d2::tDlgMonatBis, "2")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], "Die Perioden 1 bis 3 wurden bereits abgeschlossen");
        // No to the question: the dialog stays and nothing is written.
        EXPECT_TRUE(d.enter(d2::tDlgMonatBis, "6")) << d.error();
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
    EXPECT_EQ(ktfibu2::PeriodenAbschluss(window(), 1), 1);
    EXPECT_EQ(qvx::PendingDialogScripts(), 0u);
    EXPECT_EQ(closedThrough(kYear), 6);
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 3u) << testing::PrintToString(shown);
    EXPECT_NE(shown[1].find("Sollen die Perioden bis 6 des Buchungsjahres 2001"), std::string::npos) << shown[1];
}

TEST_F(ClosingDialogTest, AnotherYearPresetsItsPeriodsAndAClosedYearLocksTheToPeriod)
{
    qvx::ScriptDialog("PeriodenAbschluss", [&](qvx::DlgDriver& d) {
        EXPECT_FALSE(d.visible(d2::itPerBilanzkonten));
        EXPECT_FALSE(d.visible(d2::itPerZuruecksetzen)) << "the full variants reset years elsewhere";
        EXPECT_TRUE(d.enter(d2::tDlgBuchJahr, "2000")) << d.error();
        EXPECT_EQ(d.text(d2::tDlgMonatVon), "12");
        EXPECT_EQ(d.text(d2::tDlgMonatBis), "12");
        EXPECT_FALSE(d.enabled(d2::tDlgMonatBis));
        EXPECT_TRUE(d.ok()) << d.error();
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enter(d2::tDlgBuchJahr, "2001")) << d.error();
        EXPECT_EQ(d.text(d2::tDlgMonatBis), "4");
        EXPECT_TRUE(d.enabled(d2::tDlgMonatBis));
        d.cancel();
    });
    EXPECT_EQ(ktfibu2::PeriodenAbschluss(window(), 0), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Die Perioden 1 bis 13 wurden bereits abgeschlossen");
    EXPECT_EQ(closedThrough(kYear), kClosedThrough);
}

}  // namespace
}  // namespace ledger::test
