// A tax difference of one cent over three contra rows in the standard mask:
// each row's tax is rounded on its own, the voucher's tax is that of the
// total; "&Verteilen" moves the cent onto a row's tax (and off its amount)
// and the posting goes through.
#include "BuchhaltDialog/tests/standard_mask_support.h"

namespace buchhalt::test {
namespace {

using qvx::DlgDriver;
using qvx::ScriptDialog;

class TaxDifferenceTest : public StandardMaskTest {
protected:
    void keyContraRow(DlgDriver& d, int row, const char* net)
    {
        ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
        ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, row, bf::tDlgGegenKonto, kRevenue)) << d.error();
        ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, row, bf::tDlgHabenBetrag, net)) << d.error();
        ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, row, bf::tDlgSteuerSchl, "1")) << d.error();
    }
};

TEST_F(TaxDifferenceTest, OneCentOverThreeContraRowsOffersDistributing)
{
    DlgDriver d = driver();
    keyHeader(d, "RE-200");
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, kCustomer)) << d.error();
    ASSERT_EQ(TheStandardMask().taxMode(), 'E');
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "118,99")) << d.error();
    // 33,33 + 33,33 + 33,34 net: each row's tax rounds to 6,33, 18,99 in
    // all, where the voucher says 19,00.
    keyContraRow(d, 0, "33,33");
    keyContraRow(d, 1, "33,33");
    keyContraRow(d, 2, "33,34");
    for (int row = 0; row < 3; ++row) EXPECT_EQ(d.cellText(bf::itGegenZeilen, row, bf::tDlgSteuerBetrag), "6,33");

    // The voucher's tax, proposed as the contra rows' tax.
    ScriptDialog("NoSteuer", [](DlgDriver& t) {
        EXPECT_EQ(t.text(bf::itNoSteuerBetrag), "18,99");
        EXPECT_TRUE(t.enter(bf::itNoSteuerBetrag, "19,00")) << t.error();
        EXPECT_TRUE(t.ok()) << t.error();
    });
    bool offered = false;
    ScriptDialog("SteuerDiff", [&](DlgDriver& t) {
        offered = t.visible(bf::itDiffVerteilen) && !t.visible(bf::itDiffOk);
        EXPECT_EQ(t.text(bf::itDiffBetrag), "0,01");
        EXPECT_TRUE(t.click(bf::itDiffVerteilen)) << t.error();
    });
    ScriptDialog("OpRechnung", [](DlgDriver& op) { EXPECT_TRUE(op.click(kOpRechnungOk)) << op.error(); });
    DlgDriver::answer(IDOK);
    // Ctrl+Return: the balance check, then the posting.
    qvx::Workspace* ledger = qvx::WorkspaceOf(mask());
    ASSERT_TRUE(ledger);
    company().frame().command(ledger, bf::cmdBuchen, true);
    EXPECT_TRUE(offered) << "a small difference offers Verteilen and Abbrechen";

    const std::vector<DWORD> listed = PostingList().postings();
    ASSERT_EQ(listed.size(), 1u) << ::testing::PrintToString(Messages());
    const HeaderRow h = ReadHeader(window(), listed[0]);
    EXPECT_EQ(Text(h.stSumme), "19,00");
    EXPECT_EQ(Text(h.brutto), "118,99");
    Currency revenue, tax;
    for (const LineRow& l : ReadLines(window(), listed[0])) {
        if (l.konto == kRevenue) revenue += l.haben;
        if (l.konto == kOutputTaxAccount) tax += l.haben;
    }
    EXPECT_EQ(Text(revenue), "99,99");
    EXPECT_EQ(Text(tax), "19,00");
}

}  // namespace
}  // namespace buchhalt::test
