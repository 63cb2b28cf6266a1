// The windows of the posting workspace as the user meets them, drawn
// offscreen for a look: the ledger's window opened from the suite with the
// standard mask as its page, the mask with a posting keyed, the list of the
// last postings with three postings (newest first) and the preview of one,
// and the two dialogs of the posting step.
#include "BuchhaltDialog/tests/standard_mask_support.h"
#include "controls/listview.h"
#include "qtui/host_window.h"
#include "testing/qt_app.h"

namespace buchhalt::test {
namespace {

using qvx::DlgDriver;
using qvx::ScriptDialog;

std::string PicturePathOf(const std::string& name) { return ktutils::test::PicturePath(name, "buchhalt"); }
void PictureOf(HWND dialog, const std::string& name) { ktutils::test::Picture(dialog, name, "buchhalt"); }

class PostingWorkspacePictures : public StandardMaskTest {
protected:
    // Posts an invoice of the amount through the mask, in exclusive mode
    // with the tax keyed on the main row.
    void postInvoice(const char* voucher, const char* amount)
    {
        DlgDriver d = driver();
        keyHeader(d, voucher);
        ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, kCustomer)) << d.error();
        chooseTaxMode(d, 'I');
        ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, amount)) << d.error();
        ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
        ASSERT_EQ(d.rows(bf::itGegenZeilen), 1) << (Messages().empty() ? "" : Messages().back());
        ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgGegenKonto, kRevenue)) << d.error();
        ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgSteuerSchl, "1")) << d.error();
        ScriptDialog("OpRechnung", [](DlgDriver& op) { EXPECT_TRUE(op.click(kOpRechnungOk)) << op.error(); });
        DlgDriver::answer(IDOK);
        ASSERT_TRUE(d.click(bf::itBuchenOk)) << d.error();
    }
};

TEST_F(PostingWorkspacePictures, TheLedgerWindowShowsTheStandardMask)
{
    std::string why;
    EXPECT_TRUE(qvx::RenderHostWindowToPng(company().frame(), PicturePathOf("fibu-fenster.png"), 1240, 760, &why))
        << why;
    // A small window: the task tree keeps its width, the mask scrolls.
    EXPECT_TRUE(qvx::RenderHostWindowToPng(company().frame(), PicturePathOf("fibu-fenster-klein.png"), 900, 620, &why))
        << why;
}

TEST_F(PostingWorkspacePictures, TheMaskWithAPostingKeyed)
{
    DlgDriver d = driver();
    keyHeader(d, "RE-7", "Rechnung %B an Kunde");
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgKonto, kCustomer)) << d.error();
    ASSERT_TRUE(d.enterCell(bf::itHauptZeile, 0, bf::tDlgSollBetrag, "238,00")) << d.error();
    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgGegenKonto, kRevenue)) << d.error();
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgSteuerSchl, "1")) << d.error();
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 0, bf::tDlgHabenBetrag, "100,00")) << d.error();
    ASSERT_TRUE(d.newRow(bf::itGegenZeilen)) << d.error();
    ASSERT_TRUE(d.enterCell(bf::itGegenZeilen, 1, bf::tDlgGegenKonto, kRevenue7)) << d.error();
    PictureOf(mask(), "buchungsmaske.png");
}

TEST_F(PostingWorkspacePictures, TheListShowsThreePostingsNewestFirstAndItsPreview)
{
    postInvoice("RE-1", "119,00");
    postInvoice("RE-2", "238,00");
    postInvoice("RE-3", "357,00");
    const std::vector<DWORD> listed = PostingList().postings();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_GT(listed[0], listed[1]);
    EXPECT_GT(listed[1], listed[2]);
    DlgDriver list(PostingList().dialog());
    HWND view = DlgGetItem(PostingList().dialog(), bf::itLetzteBuchungen);
    char first[300] = "";
    ASSERT_TRUE(ListViewGetItemText(view, 0, first, sizeof first));
    EXPECT_EQ(std::string(first).rfind("03/2001\tRE-3\t", 0), 0u) << first;
    PictureOf(PostingList().dialog(), "letzte-buchungen.png");

    bool previewed = false;
    ScriptDialog("LBUCHPRP", [&](DlgDriver& p) {
        previewed = true;
        EXPECT_EQ(p.text(bf::itPrpBelegNr), "RE-2");
        EXPECT_EQ(p.text(bf::itPrpSoll), "238,00");
        EXPECT_GE(ListViewGetItemCount(DlgGetItem(p.window(), bf::itPrpZeilen)), 3);
        PictureOf(p.window(), "buchungsinformation.png");
        EXPECT_TRUE(p.click(1));
    });
    ListViewSetCurSel(view, 1);
    ASSERT_TRUE(list.dblClick(bf::itLetzteBuchungen)) << list.error();
    EXPECT_TRUE(previewed);

    // Hidden by its close button, the list unchecks its menu command.
    PostingList().show();
    ASSERT_TRUE(list.cancel()) << list.error();
    EXPECT_FALSE(PostingList().isVisible());
}

TEST_F(PostingWorkspacePictures, TheTaxDialogsOfThePostingStep)
{
    ScriptDialog("NOSTEUER", [](DlgDriver& d) {
        EXPECT_EQ(d.text(bf::itNoSteuerBetrag), "19,00");
        PictureOf(d.window(), "steuerbetrag.png");
        EXPECT_TRUE(d.enter(bf::itNoSteuerBetrag, "18,99")) << d.error();
        EXPECT_TRUE(d.ok()) << d.error();
    });
    Currency tax = Amount(19);
    ASSERT_EQ(EditTaxAmount(window(), &tax), 1);
    EXPECT_EQ(Text(tax), "18,99");

    ScriptDialog("STEUERDIFF", [](DlgDriver& d) {
        EXPECT_TRUE(d.visible(bf::itDiffVerteilen));
        EXPECT_FALSE(d.visible(bf::itDiffOk));
        PictureOf(d.window(), "steuerdifferenz-klein.png");
        EXPECT_TRUE(d.click(bf::itDiffVerteilen)) << d.error();
    });
    EXPECT_EQ(ShowTaxDifference(window(), Currency(0, 100), false), kTaxDiffDistribute);
    ScriptDialog("STEUERDIFF", [](DlgDriver& d) {
        EXPECT_FALSE(d.visible(bf::itDiffVerteilen));
        EXPECT_FALSE(d.visible(kTaxDiffCancel));
        PictureOf(d.window(), "steuerdifferenz-gross.png");
        EXPECT_TRUE(d.click(bf::itDiffOk)) << d.error();
    });
    EXPECT_EQ(ShowTaxDifference(window(), Currency(0, 500), true), kTaxDiffOk);
}

}  // namespace
}  // namespace buchhalt::test
