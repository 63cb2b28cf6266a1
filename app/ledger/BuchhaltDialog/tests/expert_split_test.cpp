// The split-posting mask driven headless: the rows' tax in each mode, the
// sums, the rows handed back and refused, Cancel with lines, the picture.
#include <gtest/gtest.h>

#include "BuchhaltDialog/split_mask.h"
#include "BuchhaltDialog/tests/expert_support.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"

namespace buchhalt::test {
namespace {

namespace b = ids::BuchhaltDialog;

// Drives the split mask through scripted dialogs and compares what InitSplittMaskDlg returns, what
// it leaves in the SplitLines and what the grid showed. A script has to be queued with
// ScriptDialog before the call that opens the mask, and queued scripts serve the following calls
// in order. The lines and the SplitInfo go into the call and come back from it, so a second call
// continues from the result of the first. info() gives a test its starting exchange, which the
// test then narrows to a tax mode or to a customer.
class SplitMaskTest : public ExpertTest {
protected:
    SplitInfo info()
    {
        SplitInfo i;
        i.kinds = "ABFEWT";
        i.date = Date(15, 3, kYear);
        return i;
    }
};

TEST_F(SplitMaskTest, RowTaxFollowsTheModeAndOkHandsTheUsableRowsBack)
{
    SplitLines lines;
    SplitInfo exchange = info();
    qvx::ScriptDialog("SplittMask", [&](qvx::DlgDriver& d) {
        // Inclusive: the tax contained in each amount.
        KeySplitRows(d, {{kExpense, "100,00"}, {kExpense2, "50,00"}}, -1, false);
    });
    // Cancel of a new split answers 0 and hands nothing back.
    EXPECT_EQ(InitSplittMaskDlg(window(), &lines, &exchange), 0);
    EXPECT_TRUE(lines.empty());

    qvx::ScriptDialog("SplittMask", [&](qvx::DlgDriver& d) {
        // The -1 leaves the mode list untouched, so the rows are taxed in the mode the mask starts
        // with, which is inclusive.
        KeySplitRows(d, {{kExpense, "100,00"}, {kExpense2, "50,00"}}, -1, true);
    });
    qvx::ScriptDialog("SplittMask", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.rows(b::itSplittZeilen), 2);
        // 100,00 * 19 / 119 = 15,966 gives 15,97 and 50,00 * 19 / 119 = 7,983 gives 7,98; together
        // they make the 23,95 below.
        EXPECT_EQ(d.cellText(b::itSplittZeilen, 0, b::tSplittStBetrag), "15,97");
        EXPECT_EQ(d.cellText(b::itSplittZeilen, 1, b::tSplittStBetrag), "7,98");
        EXPECT_EQ(d.text(b::tExpBetrag), "150,00");
        EXPECT_EQ(d.text(b::tExpSteuerBetrag), "23,95");
        // Exclusive: the tax on top, added to the gross sum.
        EXPECT_TRUE(d.select(b::itSplittSteuerModus, 2)) << d.error();
        EXPECT_EQ(d.cellText(b::itSplittZeilen, 0, b::tSplittStBetrag), "19,00");
        EXPECT_EQ(d.cellText(b::itSplittZeilen, 1, b::tSplittStBetrag), "9,50");
        // 150,00 keyed plus 19,00 and 9,50 of tax.
        EXPECT_EQ(d.text(b::tExpBetrag), "178,50");
        Picture(d.window(), "split_mask.png");
        EXPECT_TRUE(d.ok()) << d.error();
    });
    ASSERT_NE(InitSplittMaskDlg(window(), &lines, &exchange), 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(exchange.taxMode, kSplitInclusive);
    // Shown again with its lines, the mask keeps their mode.
    ASSERT_NE(InitSplittMaskDlg(window(), &lines, &exchange), 0);
    EXPECT_EQ(exchange.taxMode, kSplitExclusive);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].account, kExpense);
    EXPECT_EQ(lines[0].taxKey, kKeyInput19);
    // The change of mode recalculates the tax alone: the keyed 100,00 counted as gross before and
    // counts as net now.
    EXPECT_EQ(Text(lines[0].amount), "100,00");
    EXPECT_EQ(Text(lines[0].tax), "19,00");
    EXPECT_EQ(Text(lines[1].tax), "9,50");
}

TEST_F(SplitMaskTest, OneUsableRowIsRefusedAndCancelWithLinesKeepsThem)
{
    SplitLines lines;
    SplitInfo exchange = info();
    // The answer has to be queued before the mask opens, because the refusal shows its message
    // while the script is still running.
    qvx::HeadlessMessages().answer(IDOK);
    qvx::ScriptDialog("SplittMask", [&](qvx::DlgDriver& d) {
        // An unknown account is emptied; the second row keeps no amount.
        EXPECT_TRUE(d.enterCell(b::itSplittZeilen, 0, b::tSplittKto, "S999999")) << d.error();
        EXPECT_EQ(d.cellText(b::itSplittZeilen, 0, b::tSplittKto), "");
        EXPECT_TRUE(d.enterCell(b::itSplittZeilen, 0, b::tSplittBetrag, "5,00")) << d.error();
        EXPECT_EQ(d.rows(b::itSplittZeilen), 1) << "no new row after a row without account";
        // Row 0 is keyed over, so its 5,00 becomes 100,00. KeySplitRows skips an empty amount,
        // which leaves the second row with an account alone and one usable row in all.
        KeySplitRows(d, {{kExpense, "100,00"}, {kExpense2, ""}}, -1, true);
    });
    EXPECT_EQ(InitSplittMaskDlg(window(), &lines, &exchange), 0);
    EXPECT_TRUE(lines.empty());
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("mehr als ein Konto"), std::string::npos) << shown[0];

    lines = {{kExpense, kKeyInput19, Amount(10), Currency()}, {kExpense2, kKeyInput19, Amount(20), Currency()}};
    exchange.taxMode = kSplitNoTax;
    qvx::ScriptDialog("SplittMask", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.rows(b::itSplittZeilen), 2);
        // The line carries an input tax key, but the mode without tax outranks it and the cell
        // stays empty.
        EXPECT_EQ(d.cellText(b::itSplittZeilen, 0, b::tSplittStBetrag), "");
        EXPECT_TRUE(d.enterCell(b::itSplittZeilen, 0, b::tSplittBetrag, "99,00")) << d.error();
        EXPECT_TRUE(d.cancel()) << d.error();
    });
    // Cancel answers 1 here and not 0 as for a new split, since the lines handed in still stand;
    // the 99,00 keyed in the script is dropped.
    ASSERT_EQ(InitSplittMaskDlg(window(), &lines, &exchange), 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Text(lines[0].amount), "10,00");
}

TEST_F(SplitMaskTest, ACustomerTakesTheProposalsOfItsTaxGroup)
{
    // Group 3 of the customers' tax proposals maps key 9 to key 2; key 1
    // has no row there and stays.
    qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$sStVor", 1));
    ASSERT_TRUE(r);
    // SetFieldValue takes the address of a value, hence the named variables. The designation is
    // the key SetUp gives kExpense, so the first row below meets this proposal.
    const LONG type = ktfibu::kProposalCustomerAccount, group = 3, designation = kKeyInput19, proposal = 2;
    SetFieldValue(r.get(), ids::KtFibu::StVorschlagTyp, &type);
    SetFieldValue(r.get(), ids::KtFibu::StVorschlagGruppe, &group);
    SetFieldValue(r.get(), ids::KtFibu::StVorschlagStSchl, &designation);
    SetFieldValue(r.get(), ids::KtFibu::StVorschlagVorschlag, &proposal);
    ASSERT_TRUE(dbStore(r.get(), ids::KtFibu::StVorschlag));
    setTaxKey(kRevenue7, kKeyOutput7);

    SplitLines lines;
    SplitInfo exchange = info();
    // Kind and group together point at the proposal stored above.
    exchange.mainKind = 'D';
    exchange.personTaxKey = group;
    qvx::ScriptDialog("SplittMask", [&](qvx::DlgDriver& d) {
        KeySplitRows(d, {{kExpense, "107,00"}, {kRevenue7, "50,00"}}, -1, true);
    });
    ASSERT_NE(InitSplittMaskDlg(window(), &lines, &exchange), 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].taxKey, 2);
    EXPECT_EQ(lines[1].taxKey, kKeyOutput7);
    // 50,00 * 7 / 107 = 3,271.
    EXPECT_EQ(Text(lines[1].tax), "3,27") << "the output tax contained in 50,00 at 7 %";
}

}  // namespace
}  // namespace buchhalt::test
