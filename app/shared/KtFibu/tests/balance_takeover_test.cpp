// Taking over the customers' and suppliers' balances from another company.
#include "KtFibu/closing/balance_takeover.h"
#include "KtFibu/tests/year_support.h"
#include "KtUtils/fiscal_years.h"
#include "KtUtils/module_instance.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "ids/KtUtils.h"
#include "qtui/dialog_view.h"
#include "utils/files.h"

namespace ledger::test {
namespace {

// Fixture for takeovers in which the other company is a backup of the open one. The tests post,
// copy the company and then post again, so that the two differ by known amounts; the takeover must
// bring the open company back to the balances in the copy.
class BalanceTakeoverTest : public YearTest {
protected:
    // A copy of the company as it is now: the other company.
    std::string copyCompany()
    {
        // The copy holds the state at the time of the call; later postings reach the open company
        // alone. The checks here use EXPECT because ASSERT can't be used in a function that
        // returns a value.
        const std::string path = company().folder() + "/andere.qvx";
        EXPECT_TRUE(DatenSicherung(window(), path.c_str()));
        return path;
    }
};

TEST_F(BalanceTakeoverTest, PostsTheDifferenceOfEachPersonAccount)
{
    post(Period(3), kCustomer, kRevenue, Currency(500));
    post(Period(3), kExpense, kSupplier, Currency(80));
    const std::string other = copyCompany();
    // Here the customer carries 200.00 and the supplier the same 80.00.
    post(Period(4), kRevenue7, kCustomer, Currency(300));
    // Counted after the posting that makes the companies differ, so that the increase comes from
    // the takeover alone.
    const long postings = CountRows(window(), "$bBuchung");

    ASSERT_EQ(PersKontoWrite(window(), other.c_str()), 1) << ::testing::PrintToString(shownTexts());
    // The customer is 300 short (500 in the copy, 200 here) and gets one posting; the supplier
    // agrees and gets none.
    EXPECT_EQ(CountRows(window(), "$bBuchung"), postings + 1);
    EXPECT_EQ(Text(yearTotal(kCustomer, 2001, ids::KtrWin::SaldenSaldo)), "500,00");
    // A credit balance is negative, so the supplier's 80 appears with a minus sign.
    EXPECT_EQ(Text(yearTotal(kSupplier, 2001, ids::KtrWin::SaldenSaldo)), "-80,00");
}

TEST_F(BalanceTakeoverTest, AMissingPersonAccountStopsTheRunWithoutPostings)
{
    storePerson("K000009", 'K', 1);
    post(Period(3), kCustomer, kRevenue, Currency(500));
    // Gives the supplier a balance in the copy, so the takeover has something to bring over for an
    // account that is about to disappear here.
    post(Period(3), kExpense, "K000009", Currency(10));
    const std::string other = copyCompany();
    // Brings the customer to 0 here against 500 in the copy. This difference could be posted, so
    // the unchanged snapshot at the end shows that the run left no partial result.
    post(Period(4), kRevenue7, kCustomer, Currency(500));
    // Deleted after the copy was made, so the account exists in the other company but not in this
    // one. The find puts the record on the row that the delete then removes.
    qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
    SetFieldValue(r.get(), ids::KtrWin::PersKtoNummer, "K000009");
    ASSERT_TRUE(dbFind(r.get(), ids::KtrWin::PersKtoNummer));
    ASSERT_TRUE(dbDeleteCurr(r.get(), ids::KtrWin::PersKtoNummer));
    const BooksSnapshot before = snapshot();

    EXPECT_EQ(PersKontoWrite(window(), other.c_str()), 0);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Personenkonto K000009 im Zielmandant nicht vorhanden"});
    EXPECT_EQ(snapshot(), before);
}

// The fiscal-year page of the company dialog: "Löschen..." runs the ledger's
// year deletion for the selected year, "Saldenübernahme..." takes the
// balances over from another company file, never from the open one.
TEST_F(BalanceTakeoverTest, TheFiscalYearPageDeletesAYearAndTakesBalancesOver)
{
    post(Period(3), kCustomer, kRevenue, Currency(500));
    std::string other = company().folder() + "/andere.ktr";
    ASSERT_TRUE(DatenSicherung(window(), other.c_str()));
    // Posted after the copy: the customer now has 200 here and 500 there.
    post(Period(4), kRevenue7, kCustomer, Currency(300));

    HWND frame =
        DlgMultiOpen(window(), ktutils::Instance(), "Firmenkonstanten", DLGMULTI_PAGES, nullptr, nullptr, nullptr);
    HWND page = DlgMultiSubOpen(frame, ktutils::Instance(), "FKonstBuJahr");
    ASSERT_NE(page, nullptr);
    // The list works on the control of the opened page, so the page must exist first; fill then
    // loads the years that the selection below needs.
    ktutils::FiscalYearList list(window(), page, ids::KtUtils::itBuJahrListe);
    ASSERT_TRUE(list.fill());
    // The latest year: the one the ledger lets go.
    DlgListSetCurIndex(page, ids::KtUtils::itBuJahrListe, DlgListGetSize(page, ids::KtUtils::itBuJahrListe) - 1);
    std::string why;
    EXPECT_TRUE(qvx::RenderDialogToPng(frame, PicturePath("fkonstbujahr_knoepfe.png"), &why)) << why;
    // deleteSelected also returns false if it gives up before asking. The flag proves that the
    // confirmation really opened and that its cancel was the reason.
    bool asked = false;
    qvx::ScriptDialog("DelBew", [&asked](qvx::DlgDriver& d) {
        asked = true;
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_FALSE(list.deleteSelected());
    EXPECT_TRUE(asked);

    // Picks the open company's own file, which must be refused with a message.
    qvx::HeadlessFiles().pick(company().companyFile());
    EXPECT_FALSE(list.takeOverBalances());
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Für die Saldenübernahme müssen\nunterschiedliche Mandanten "
                                                     "ausgewählt werden."});
    // Clears the refusal, so that the next comparison sees the messages of the second attempt
    // alone.
    qvx::HeadlessMessages().reset();
    qvx::HeadlessFiles().pick(other);
    EXPECT_TRUE(list.takeOverBalances());
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"Die Saldenübernahme ist erfolgreich durchgeführt worden."});
    // The 200 here has been raised by the difference of 300 to the balance in the copy.
    EXPECT_EQ(Text(yearTotal(kCustomer, 2001, ids::KtrWin::SaldenSaldo)), "500,00");
    DlgMultiClose(frame);
}

}  // namespace
}  // namespace ledger::test
