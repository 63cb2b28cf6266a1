// The goods-receipt journal through its dialog on posted goods receipts: a
// confirmed final print marks its rows and receipts with their pages and
// moves the next page on; no transaction is open while the question waits,
// and a receipt posted meanwhile stays for the next journal; Cancel at the
// confirmation leaves the company as it was; the info print says
// "Infodruck" and marks nothing; a receipt of two tax rates prints one full
// and one continuation line; an inclusive article position shows its tax
// inside the amount; the reset takes the marks back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "BestellLib/posting.h"
#include "BestellLib/tests/print_test.h"
#include "BestellLib/tests/purchase_test.h"
#include "BestellReport/goods_receipt_journal.h"
#include "KtAbf2/tests/printed_text.h"
#include "KtUtils/tests/euro_support.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/BestellReport.h"

namespace purch_journal {
namespace {

namespace k = ids::KtrWin;
using bestelllib::test::FieldTexts;
namespace r = ids::BestellReport;
using bestelllib::test::DocBucket;
using bestelllib::test::kArticle;

class GoodsReceiptJournal : public bestelllib::test::PrintTest {
public:
    using PrintTest::window;

    // A receipt of an order, its buckets as recalculated, posted: its
    // delivery-note number.
    std::string postedReceipt(const char* note, const std::vector<DocBucket>& buckets, bool inclusive = false)
    {
        const LONG order = storeDocument(bestelllib::doc_kind::kBestellung, {{kArticle, 10, Currency(10)}});
        const LONG receipt = storeDocument(bestelllib::doc_kind::kWareneingang, {{kArticle, 10, Currency(10), 0, 1}},
                                           order, note);
        EXPECT_NE(receipt, 0);
        StoreDocumentBuckets(window(), receipt, buckets);
        if (inclusive) {
            qvx::RecordPtr d = document(receipt);
            qvx::SetLongField(d.get(), k::BestDocOptInclusive, 1);
            EXPECT_EQ(bestelllib::UpdateDocument(window(), d.get()), bestelllib::DocWrite::kOk);
        }
        qvx::RecordPtr d = document(receipt);
        EXPECT_EQ(bestelllib::BuchSingleDoc(window(), d.get()), 1);
        receipts_.push_back(receipt);
        return note;
    }
    std::string simpleReceipt(const char* note)
    {
        return postedReceipt(note, {{9, Currency(19), Currency(100), Currency(19)}});
    }

protected:
    // Runs the command: the dialog takes the page when given, the article
    // box when asked, and ends with the button; boxes answered in order.
    LONG run(WORD button, std::vector<int> answers = {}, const char* page = nullptr, bool articles = false)
    {
        qvx::ScriptDialog("WEBuch", [=](qvx::DlgDriver& dlg) {
            if (page) {
                EXPECT_TRUE(dlg.enter(r::itWeSeite, page));
            }
            if (articles) {
                EXPECT_TRUE(dlg.click(r::itWeArtikel));
            }
            EXPECT_TRUE(button == IDOK ? dlg.ok() : dlg.click(button)) << dlg.error();
        });
        for (int a : answers) qvx::HeadlessMessages().answer(a);
        qvx::forms::DefaultRecordingOutput().last = {};
        return WEBuch(window());
    }
    long journalled()
    {
        return dbGetNumberFromSQL(window(), "SELECT Count(*) FROM WEBuch WHERE WEDocOptGedruckt = True");
    }
    long receiptsMarked()
    {
        return dbGetNumberFromSQL(window(), "SELECT Count(*) FROM BestDok WHERE BestDocOptWEGedruckt = True");
    }
    long nextPage() { return dbGetNumberFromSQL(window(), "SELECT FKAbfSeiteWEBuch FROM sABFKons"); }
    std::vector<std::string> shown()
    {
        std::vector<std::string> texts;
        for (const auto& s : qvx::HeadlessMessages().shown()) texts.push_back(s.plain);
        return texts;
    }
    std::string content()
    {
        const char* tmp = std::getenv("KONTORA_TEST_TMP");
        return ktutils::test::CompanyContent(window(), std::string(tmp && *tmp ? tmp : "/tmp") + "/webuch.txt");
    }

    std::vector<LONG> receipts_;
};

TEST_F(GoodsReceiptJournal, ConfirmedFinalPrintMarksRowsAndReceiptsAndMovesTheNextPage)
{
    const std::string first = simpleReceipt("LS-1"), second = simpleReceipt("LS-2");
    const LONG stored = bestellreport::NextGoodsReceiptPage(window());
    // A first journal (page 0) asks whether to start on page 1.
    std::vector<int> answers = stored == 0 ? std::vector<int>{IDYES} : std::vector<int>{};
    // The confirmation: no transaction is open while it waits, and a
    // receipt posted meanwhile stays for the next journal.
    struct Confirming : qvx::MessagePresenter {
        GoodsReceiptJournal* test;
        std::vector<int> answers;
        int levels = -1;
        int show(const qvx::MessageBoxRequest&) override
        {
            levels = dbTransLevel(test->window());
            if (answers.size() == 1) test->simpleReceipt("LS-3");
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        }
    } confirming;
    confirming.test = this;
    confirming.answers = answers;
    confirming.answers.push_back(IDOK);
    qvx::SetMessagePresenter(&confirming);
    EXPECT_EQ(run(IDOK), 1);
    qvx::SetMessagePresenter(nullptr);
    EXPECT_EQ(confirming.levels, 0);
    EXPECT_EQ(journalled(), 2);
    EXPECT_EQ(receiptsMarked(), 2);
    EXPECT_EQ(nextPage(), 2);
    EXPECT_EQ(FieldTexts("WELSNr"), (std::vector<std::string>{first, second}));
    EXPECT_EQ(dbGetNumberFromSQL(window(), "SELECT Count(*) FROM WEBuch WHERE WEDocOptGedruckt = False"), 1);
}

TEST_F(GoodsReceiptJournal, CancelAtTheConfirmationLeavesTheCompanyAsItWas)
{
    simpleReceipt("LS-1");
    const std::string before = content();
    const LONG stored = bestellreport::NextGoodsReceiptPage(window());
    std::vector<int> answers = stored == 0 ? std::vector<int>{IDYES, IDCANCEL} : std::vector<int>{IDCANCEL};
    EXPECT_EQ(run(IDOK, answers), 0);
    EXPECT_EQ(shown().back(), "Ist der Ausdruck des Wareneingangsbuches in Ordnung?");
    EXPECT_EQ(content(), before);
}

TEST_F(GoodsReceiptJournal, InfoPrintSaysInfodruckAndMarksNothing)
{
    const std::string note = simpleReceipt("LS-INFO");
    const std::string before = content();
    ktabf2::test::PrintedText pdf("wareneingangsbuch-info", "bestellreport");
    EXPECT_EQ(run(r::itWeInfodruck), 1);
    EXPECT_EQ(pdf.jobs, 1);
    EXPECT_NE(pdf.text.find("Infodruck"), std::string::npos) << pdf.text;
    EXPECT_NE(pdf.text.find(note), std::string::npos) << pdf.text;
    EXPECT_NE(pdf.text.find("119,00"), std::string::npos) << pdf.text;
    EXPECT_EQ(content(), before);
}

TEST_F(GoodsReceiptJournal, TwoTaxRatesPrintAFullAndAContinuationLine)
{
    postedReceipt("LS-ZWEI", {{2, Currency(7), Currency(50), Currency(3, 5000)},
                              {9, Currency(19), Currency(50), Currency(9, 5000)}});
    EXPECT_EQ(run(r::itWeInfodruck), 1);
    EXPECT_EQ(FieldTexts("WENetto"), (std::vector<std::string>{"50,00", "50,00"}));
    EXPECT_EQ(FieldTexts("WESteuer"), (std::vector<std::string>{"3,50", "9,50"}));
    const std::vector<std::string> notes = FieldTexts("WELSNr");
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), "LS-ZWEI");
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "LS-ZWEI"), 1) << "the continuation line names no receipt";
}

TEST_F(GoodsReceiptJournal, InclusiveArticlePositionShowsItsTaxInside)
{
    // The receipt's line of 10 at 10,00 is 100,00 with 19 % inside.
    postedReceipt("LS-INKL", {{9, Currency(19), Currency(84, 300), Currency(15, 9700)}}, true);
    EXPECT_EQ(run(r::itWeInfodruck, {}, nullptr, true), 1);
    EXPECT_EQ(FieldTexts("WEArtPosBrutto"), std::vector<std::string>{"100,00"});
    EXPECT_EQ(FieldTexts("WEArtPosSteuer"), std::vector<std::string>{"15,97"});
    EXPECT_EQ(FieldTexts("WEArtPosNetto"), std::vector<std::string>{"84,03"});
}

TEST_F(GoodsReceiptJournal, ResetTakesTheMarksBackAfterTwoConfirmations)
{
    simpleReceipt("LS-1");
    const LONG stored = bestellreport::NextGoodsReceiptPage(window());
    std::vector<int> answers = stored == 0 ? std::vector<int>{IDYES, IDOK} : std::vector<int>{IDOK};
    ASSERT_EQ(run(IDOK, answers), 1);
    ASSERT_EQ(journalled(), 1);
    qvx::HeadlessMessages().answer(IDOK);
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_TRUE(bestellreport::ResetGoodsReceiptJournal(window()));
    EXPECT_EQ(journalled(), 0);
    EXPECT_EQ(receiptsMarked(), 0);
    EXPECT_EQ(nextPage(), 1);
    EXPECT_EQ(shown().back(), "Wareneingangsbuch erfolgreich zurückgesetzt.");
}

}  // namespace
}  // namespace purch_journal
