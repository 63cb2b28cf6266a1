// The supplier lists through their dialogs: the turnover list without
// bounds covers every supplier and, sorted by turnover, puts the highest
// first; the supplier articles list prints a supplier article without
// minimum quantity without unit and keeps to an upper article bound; the
// batch print ends without output.
#include <gtest/gtest.h>

#include <string>

#include "BestellLib/posting.h"
#include "BestellLib/tests/print_test.h"
#include "BestellLib/tests/purchase_test.h"
#include "BestellReport/supplier_lists.h"
#include "KtAbf2/tests/printed_text.h"
#include "dlg/dlg_driver.h"
#include "forms/output.h"
#include "ids/BestellReport.h"

namespace purch_supplier_lists {
namespace {

namespace k = ids::KtrWin;
namespace r = ids::BestellReport;
using bestelllib::test::kArticle;
using bestelllib::test::kSupplier;

using bestelllib::test::kSecondSupplier;

// The tests print supplier reports from a database with two suppliers and check which rows appear
// and in what order. postedReceipt() creates turnover by storing a goods receipt, moving it to the
// wanted supplier and posting it. run() scripts the dialog, expects the command to return 1 and
// returns the printed text, in which positions found by search stand for the row order. The batch
// print scripts its dialog itself, because it has no text to examine.
class SupplierLists : public bestelllib::test::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(storeSecondSupplier());
    }

    // A posted receipt of the supplier without order.
    void postedReceipt(const char* supplier, int quantity, const char* note)
    {
        const LONG id = storeDocument(bestelllib::doc_kind::kWareneingang, {{kArticle, quantity, Currency(10)}}, 0,
                                      note);
        ASSERT_NE(id, 0);
        // The document is stored first and given its supplier afterwards, through an update of the
        // loaded record.
        qvx::RecordPtr d = document(id);
        SetFieldValue(d.get(), k::BestDocLiefNr, supplier);
        ASSERT_EQ(bestelllib::UpdateDocument(window(), d.get()), bestelllib::DocWrite::kOk);
        // Read again after the update, so that posting starts from the stored document and not
        // from the copy edited above.
        d = document(id);
        ASSERT_EQ(bestelllib::BuchSingleDoc(window(), d.get()), 1);
    }
    std::string run(const char* dialog, LONG (*command)(HWND), const std::function<void(qvx::DlgDriver&)>& fill)
    {
        ktabf2::test::PrintedText out(dialog, "bestellreport");
        qvx::ScriptDialog(dialog, [fill](qvx::DlgDriver& dlg) {
            fill(dlg);
            EXPECT_TRUE(dlg.ok()) << dlg.error();
            // If OK did not end the dialog, cancelling lets the command return, and the result
            // check below reports the failure.
            if (!dlg.ended()) {
                EXPECT_TRUE(dlg.cancel());
            }
        });
        EXPECT_EQ(command(window()), 1);
        return out.text;
    }
};

TEST_F(SupplierLists, TurnoverSortedByTurnoverPutsTheHighestFirst)
{
    // 1 x 10,00 against 3 x 10,00: the supplier listed first by default has the smaller turnover,
    // so the two sortings give opposite orders.
    ASSERT_NO_FATAL_FAILURE(postedReceipt(kSupplier, 1, "LS-1"));
    ASSERT_NO_FATAL_FAILURE(postedReceipt(kSecondSupplier, 3, "LS-2"));
    std::string text = run("LiefUmsatz", LiefUmsatz,
                           [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.enter(r::itLuDatumBis, "")); });
    ASSERT_NE(text.find(kSupplier), std::string::npos) << text;
    EXPECT_LT(text.find(kSupplier), text.find(kSecondSupplier)) << text;
    // 10,00 + 30,00. A missing second supplier would be found at npos, the largest position, and
    // pass the comparison above; this total needs both receipts.
    EXPECT_NE(text.find("40,00"), std::string::npos) << "the total of both\n" << text;

    text = run("LiefUmsatz", LiefUmsatz, [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.select(r::itLuSortierung, 1)); });
    ASSERT_NE(text.find(kSecondSupplier), std::string::npos) << text;
    EXPECT_LT(text.find(kSecondSupplier), text.find(kSupplier)) << text;
}

TEST_F(SupplierLists, ArticlesWithoutMinimumPrintWithoutUnitUpToTheUpperBound)
{
    // ZZ-ENDE sorts after the test article, so the upper bound cuts it off.
    ktabf2::test::StoreArticle(window(), "ZZ-ENDE", "Letzter Artikel", Currency(1));
    ASSERT_NO_FATAL_FAILURE(storeSupplierArticle(kSupplier, kArticle, ""));
    ASSERT_NO_FATAL_FAILURE(storeSupplierArticle(kSupplier, "ZZ-ENDE", "5"));
    const std::string text = run("LiefArtikel", LiefArtikel,
                                 [](qvx::DlgDriver& dlg) { EXPECT_TRUE(dlg.enter(r::itLaArtikelBis, kArticle)); });
    EXPECT_NE(text.find(kArticle), std::string::npos) << text;
    EXPECT_EQ(text.find("ZZ-ENDE"), std::string::npos) << text;
    // This holds only because ZZ-ENDE is cut off as well: it has a minimum of 5, the other article
    // has none.
    EXPECT_EQ(text.find("Stck"), std::string::npos) << "no minimum, no unit\n" << text;
    EXPECT_NE(text.find("3,00"), std::string::npos) << text;
}

TEST_F(SupplierLists, BatchPrintEndsWithoutOutput)
{
    // A stored order gives the batch something it could print.
    storeDocument(bestelllib::doc_kind::kBestellung, {{kArticle, 1, Currency(10)}});
    // The job counter may already stand above zero, so it is compared with its value before the
    // run.
    const int jobs = qvx::forms::DefaultRecordingOutput().jobs;
    qvx::ScriptDialog("SDruck", [](qvx::DlgDriver& dlg) {
        EXPECT_TRUE(dlg.click(r::itSdBestellungen));
        EXPECT_TRUE(dlg.click(r::itSdLagerbewegung));
        // There is no cancel to fall back on here: OK alone has to end this dialog.
        EXPECT_TRUE(dlg.ok()) << dlg.error();
    });
    EXPECT_EQ(Stapeldruck(window()), 1);
    EXPECT_EQ(qvx::forms::DefaultRecordingOutput().jobs, jobs);
}

}  // namespace
}  // namespace purch_supplier_lists
