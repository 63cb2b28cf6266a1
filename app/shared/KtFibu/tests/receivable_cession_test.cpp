// The assignment dialog of an item: an existing assignment keeps mark and
// date, a new one needs a date not before the invoice and an assignee, and
// cancelling leaves the caller's values alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "KtFibu/open_items/receivable_cession.h"
#include "KtFibu/tests/ledger_test.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu.h"
#include "utils/msgbox.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;

bool SameCessionDate(const tagKDATE& a, const tagKDATE& b) { return DateCmp(&a, &b) == 0; }

// The members stand for the caller's variables. OPZession gets pointers to them, so a test fills
// them before run() and reads the outcome from them afterwards.
class CessionDialog : public LedgerTest {
protected:
    const tagKDATE rgDatum_ = Date(1, 3, 2026);
    int zediert_ = 0;
    tagKDATE datum_{};
    // Passed without a length, so the buffer must have the size the dialog's interface names.
    char partner_[kZessionPartSize] = "";

    // Returns 1 after OK and 0 after cancel. The script must be registered before this call, since
    // it operates the dialog while the call runs.
    int run() { return OPZession(window(), rgDatum_, &zediert_, &datum_, partner_); }
    std::string lastMessage()
    {
        const auto shown = qvx::HeadlessMessages().shown();
        return shown.empty() ? "" : shown.back().plain;
    }
};

TEST_F(CessionDialog, AnExistingAssignmentKeepsMarkAndDateAndTakesANewAssignee)
{
    zediert_ = 1;
    datum_ = Date(10, 3, 2026);
    std::snprintf(partner_, sizeof partner_, "Hausbank AG");
    // Mark and date are locked for an existing assignment; the assignee is the one value this
    // script changes.
    qvx::ScriptDialog("OPZession", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.checked(f::itZessionZediert), 1);
        EXPECT_FALSE(d.enabled(f::itZessionZediert));
        EXPECT_FALSE(d.enabled(f::itZessionDatum));
        EXPECT_EQ(d.text(f::itZessionDatum), "10.03.2026");
        EXPECT_TRUE(d.enter(f::itZessionPartner, "Factoring GmbH"));
        Picture(d.window(), "op_zession_zediert.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(zediert_, 1);
    EXPECT_TRUE(SameCessionDate(datum_, Date(10, 3, 2026)));
    EXPECT_STREQ(partner_, "Factoring GmbH");
}

// A new assignment: the date shown is the invoice date while the given one
// lies before it; too early a date and an empty assignee are refused.
TEST_F(CessionDialog, ANewAssignmentNeedsADateFromTheInvoiceOnAndAnAssignee)
{
    // One month before the invoice date of 1.3.2026, so the dialog shows 01.03.2026 instead.
    datum_ = Date(1, 2, 2026);
    qvx::ScriptDialog("OPZession", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(f::itZessionDatum), "01.03.2026");
        EXPECT_TRUE(d.enabled(f::itZessionDatum));
        EXPECT_TRUE(d.setCheck(f::itZessionZediert, 1));
        // The day before the invoice, the latest date that must be refused. The assignee is empty
        // too, yet the notice names the date, so the date is checked first.
        EXPECT_TRUE(d.enter(f::itZessionDatum, "28.02.2026"));
        d.ok();
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(lastMessage(), "Das Zessionsdatum darf nicht kleiner als das Rechnungsdatum sein!");
        EXPECT_TRUE(d.enter(f::itZessionDatum, "05.03.2026"));
        // The result of ok() is not tested here; that the dialog has not ended shows the refusal.
        // With the date now valid, the check reaches the empty assignee.
        d.ok();
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(lastMessage(), "Der Zessionspartner darf nicht leer sein!");
        EXPECT_TRUE(d.enter(f::itZessionPartner, "Factoring GmbH"));
        Picture(d.window(), "op_zession_neu.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(zediert_, 1);
    EXPECT_TRUE(SameCessionDate(datum_, Date(5, 3, 2026)));
    EXPECT_STREQ(partner_, "Factoring GmbH");
}

// OK with the mark left off is accepted and leaves it at 0. In the second dialog mark and assignee
// are changed before the cancel, so values copied back too early would show up.
TEST_F(CessionDialog, OkWithoutTheMarkAndCancel)
{
    std::snprintf(partner_, sizeof partner_, "Alt");
    qvx::ScriptDialog("OPZession", [&](qvx::DlgDriver& d) { EXPECT_TRUE(d.ok()); });
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(zediert_, 0);

    qvx::ScriptDialog("OPZession", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.setCheck(f::itZessionZediert, 1));
        EXPECT_TRUE(d.enter(f::itZessionPartner, "Neu"));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(zediert_, 0);
    EXPECT_STREQ(partner_, "Alt");
}

}  // namespace
}  // namespace ledger::test
