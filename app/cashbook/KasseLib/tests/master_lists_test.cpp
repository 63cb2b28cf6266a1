// The printed master lists: the registers with their balances over all
// lines (deleted lines not counted) and currency, the voucher types, the
// print button of the register list, and a print failure.
#include "KasseLib/master_lists.h"

#include "KasseLib/register_choice.h"
#include "KasseLib/tests/cash_book_support.h"
#include "KasseLib/voucher_types.h"
#include "KtFibu/tests/recorded_pages.h"
#include "dlg/dlg_driver.h"
#include "forms/list_print.h"
#include "host/host_dialogs.h"
#include "host/print_selection.h"
#include "testing/qt_app.h"

namespace kasse::test {
namespace {

namespace s = ids::KasseLib;

class MasterLists : public CashBookTest {
protected:
    void SetUp() override
    {
        CashBookTest::SetUp();
        company().frame().global_forms = KONTORA_FORMS;
        // The recorder outlives a test, so pages of an earlier one are dropped before anything is
        // printed.
        qvx::forms::DefaultRecordingOutput().last = {};
        qvx::SetListPrintHook(FormPrintList);
        qvx::HeadlessHostDialogs().reset();
    }
    void TearDown() override
    {
        // The hook is global. The last test installs one that fails, and without this reset it
        // would stay in place for later tests.
        qvx::SetListPrintHook({});
        CashBookTest::TearDown();
    }
    // Queues the answer to the print selection, so it has to be called before each print.
    static void printAll() { qvx::HeadlessHostDialogs().answerSelection({true, "", "", false}); }
    static std::string printed()
    {
        std::string all;
        // The pages are joined so that a check of the order also works across a page break.
        for (const std::string& page : ledger::test::RecordedPageTexts()) all += page;
        return all;
    }
};

TEST_F(MasterLists, RegistersPrintWithTheirBalanceOverAllLines)
{
    // Register 2 has no lines, so its opening balance of 50 is its balance too, and 50,00 is
    // expected twice in its row.
    storeRegister(2, "Filiale", "", 50);
    // Register 1: March and April lines; the deleted line does not count.
    KassenZeile deleted = line(3, 999);
    deleted.verarb = kGeloescht;
    // 500 received, 120 paid out and 80 received in April make 460,00.
    for (const KassenZeile& z : {line(1, 500), line(2, 120, false), line(1, 80, true, 4), deleted}) store(z);

    printAll();
    EXPECT_EQ(KassenListeDrucken(window()), 1);
    const std::string text = printed();
    EXPECT_TRUE(ledger::test::HoldsInOrder(
        text, {"Kassenbücher", "Hauptkasse", kKasse, "460,00", "EUR", "Filiale", "50,00", "50,00", "EUR"}))
        << text;
    // 1.459,00 is 460 plus the deleted 999, the balance that would appear if deleted lines were
    // counted.
    EXPECT_EQ(text.find("1.459,00"), std::string::npos) << text;
}

TEST_F(MasterLists, VoucherTypesPrintInNumberOrder)
{
    // Type 2 is stored before type 1, so the printed order cannot simply be the order of storing.
    for (const auto& [nummer, bez] : {std::pair{2L, "Wareneinkauf"}, std::pair{1L, "Barverkauf"}}) {
        Belegart art;
        art.nummer = nummer;
        art.bez = bez;
        art.konto = nummer == 1 ? ledger::test::kRevenue : ledger::test::kExpense;
        art.isEinnahme = nummer == 1;
        ASSERT_TRUE(StoreBelegart(window(), art));
    }
    printAll();
    EXPECT_EQ(BelegartenListeDrucken(window(), nullptr), 1);
    const std::string text = printed();
    EXPECT_TRUE(ledger::test::HoldsInOrder(text, {"Kassenbelegstamm", "Barverkauf", ledger::test::kRevenue,
                                                  "Einnahme", "Wareneinkauf", ledger::test::kExpense, "Ausgabe"}))
        << text;
}

TEST_F(MasterLists, RegisterListPrintsFromItsButtonAndReportsFailure)
{
    printAll();
    qvx::ScriptDialog("BRKASSEN", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(s::itKasseDrucken));
        // Cancel ends the choice, so BrowseKassen returns 0 although the list was printed from
        // within the dialog.
        EXPECT_TRUE(d.cancel());
    });
    LONG nummer = kRegister;
    EXPECT_EQ(BrowseKassen(window(), &nummer), 0);
    EXPECT_NE(printed().find("Hauptkasse"), std::string::npos);

    // A negative result from the hook stands for a failed print; the list function turns it into 0
    // and one message.
    qvx::SetListPrintHook([](const qvx::ListPrintJob&) { return -1; });
    printAll();
    EXPECT_EQ(KassenListeDrucken(window()), 0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Fehler beim Drucken der Kassenbuchliste !"});
}

}  // namespace
}  // namespace kasse::test
