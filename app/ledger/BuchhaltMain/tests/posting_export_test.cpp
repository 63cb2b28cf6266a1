// The export dialog of the ledger on the ledger fixture: the movements of
// one account by intervals, the balances of a range of accounts, the
// postings into the booking text file, and the refusals of empty accounts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BuchhaltMain/module_instance.h"
#include "BuchhaltMain/posting_exchange.h"
#include "BuchhaltMain/tests/invoices_support.h"
#include "KtFibu/tests/posting_support.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/tests/evaluation_fixture.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tests/test_support.h"
#include "dlg/dlg_driver.h"
#include "ids/BuchhaltMain.h"
#include "testing/qt_app.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"

namespace {

using namespace ledger::test;
namespace m = ids::BuchhaltMain;

// The lines of a written export file without its caption line.
std::vector<std::string> DataLines(const std::string& path)
{
    // A file that cannot be opened gives an empty list, because both reads below fail at once, so
    // an export that wrote nothing shows up as a wrong line count.
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    std::getline(in, line);  // captions
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// A field of a line of the CSV export (";" between values).
std::string Column(const std::string& line, std::size_t index)
{
    const std::vector<std::string> cells = qvx::split(line, ';');
    // A line with too few values gives a readable marker instead of an access beyond the vector,
    // so the failed comparison shows which column is absent.
    return index < cells.size() ? cells[index] : "(fehlt)";
}

// Carries the export file through a test: SetUp names and clears it, runExport hands it to the
// scripted file choice, and the tests read it back with DataLines. The balances are stored first,
// since the export reads what is there when the dialog runs.
class PostingExport : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // The headless file state outlives a single test. Without the reset, requests of an
        // earlier test would break the check that no file was asked for.
        qvx::HeadlessFiles().reset();
        file_ = ktutils::test::PicturePath("export.csv", "buchhaltmain");
        // A file left by an earlier run must not pass for the result of this one.
        std::remove(file_.c_str());
    }
    void TearDown() override
    {
        qvx::HeadlessFiles().reset();
        PostingTest::TearDown();
    }

    // Debit of period p = p x 100 for the account in the year.
    void storeDebits(const std::string& account, LONG year)
    {
        // The index counts from 0 while the dialog's periods count from 01: index 0 stores 100 for
        // period 01, index 12 stores 1300 for period 13. The thirteen debits add up to 9100, the
        // full-year figure the tests expect.
        for (int p = 0; p < 13; ++p)
            masterdata::test::StoreBalance(window(), {account, year, p, 0, (p + 1) * 100, 0, 0, 0});
    }

    // Gives an existing person account its selection code. The account is found by its number
    // before the code is set and the record updated. A failed ASSERT leaves only this helper, not
    // the calling test.
    void setSelectionCode(const char* account, const char* code)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
        SetFieldValue(r.get(), ids::KtrWin::PersKtoNummer, account);
        ASSERT_TRUE(dbFind(r.get(), ids::KtrWin::PersKtoNummer));
        SetFieldValue(r.get(), ids::KtrWin::PersKtoSelmerkmal, code);
        ASSERT_TRUE(dbUpdate(r.get(), ids::KtrWin::PersKtoNummer));
    }

    // Runs the export dialog with the script on the page, the export file
    // chosen; the end code of the scripted run.
    void runExport(int page, const std::function<void(qvx::DlgDriver&)>& fill)
    {
        // The file choice and the dialog script must both be in place before Export is called,
        // because that call runs the dialog to its end without a user.
        qvx::HeadlessFiles().pick(file_);
        qvx::ScriptDialog("Buchungs-Export", [&](qvx::DlgDriver& d) {
            // A failed ASSERT returns from the script only, so fill and IDOK are then not run.
            ASSERT_TRUE(d.selectPage(page)) << d.error();
            fill(d);
            EXPECT_TRUE(d.command(IDOK)) << d.error();
            EXPECT_TRUE(d.ended()) << "an export done closes the dialog";
        });
        // Export gives 1 after a cancelled dialog too, as other tests here show, so the callers
        // judge the run by the written file and not by this code.
        EXPECT_EQ(buchhaltmain::Export(window()), 1);
    }

    // Both bounds are typed as "MM/YYYY" and are inclusive; the month part runs up to 13.
    static void periods(qvx::DlgDriver& d, const char* from, const char* to)
    {
        EXPECT_TRUE(d.enter(m::ieBVonPeriode, from)) << d.error();
        EXPECT_TRUE(d.enter(m::ieBBisPeriode, to)) << d.error();
    }

    // Shared by the runs of a test: a second runExport replaces the content of the first, so the
    // lines have to be read between two runs.
    std::string file_;
};

TEST_F(PostingExport, MovementsByQuartersEndAtTheQuartersAndTheRangesEnd)
{
    // With debits of 100 to 1300 the quarters give 100+200+300 = 600, 1500, 2400 and, with period
    // 13 counted in, 1000+1100+1200+1300 = 4600. The range 05 to 08 cuts both of its quarters:
    // 500+600 = 1100 and 700+800 = 1500.
    storeDebits(kCustomer, kYear);
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::pair<std::string, std::string>> periodAndDebit;
        std::vector<std::string> quarters;
    } cases[] = {
        {"01/2001",
         "13/2001",
         {{"03/2001", "600"}, {"06/2001", "1500"}, {"09/2001", "2400"}, {"13/2001", "4600"}},
         {"1", "2", "3", "4"}},
        {"05/2001", "08/2001", {{"06/2001", "1100"}, {"08/2001", "1500"}}, {"2", "3"}},
    };
    for (const Case& c : cases) {
        runExport(1, [&](qvx::DlgDriver& d) {
            periods(d, c.from, c.to);
            EXPECT_TRUE(d.enter(m::tDlgKontoSingle, kCustomer)) << d.error();
            EXPECT_TRUE(d.click(m::itExpQuartalswerte)) << d.error();
        });
        const std::vector<std::string> lines = DataLines(file_);
        // Stops before the loop indexes the expected values by line number; quarters needs as many
        // entries as periodAndDebit.
        ASSERT_EQ(lines.size(), c.periodAndDebit.size()) << c.from;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(Column(lines[i], 1), c.periodAndDebit[i].first) << lines[i];
            EXPECT_EQ(Column(lines[i], 2), c.quarters[i]) << lines[i];
            // Only as many characters as the expected figure has are compared, which leaves out
            // the decimals behind it.
            EXPECT_EQ(Column(lines[i], 6).substr(0, c.periodAndDebit[i].second.size()), c.periodAndDebit[i].second)
                << lines[i];
        }
    }
    // The last interval ends on the last day of the year's last month.
    EXPECT_EQ(Column(DataLines(file_).back(), 0), "31.08.2001");
}

TEST_F(PostingExport, MovementsByYearsWriteOneRecordPerYearAlsoWithoutBalances)
{
    storeDebits(kCustomer, kYear);
    // The second year is created but gets no balances, so its record can only come from the year
    // itself and not from stored sums.
    storeYear(kYear + 1);
    runExport(1, [&](qvx::DlgDriver& d) {
        periods(d, "01/2001", "06/2002");
        EXPECT_TRUE(d.enter(m::tDlgKontoSingle, kCustomer)) << d.error();
        EXPECT_TRUE(d.click(m::itExpJahreswerte)) << d.error();
    });
    const std::vector<std::string> lines = DataLines(file_);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Column(lines[0], 1), "13/2001");
    // All thirteen periods of the first year: 100 + 200 + ... + 1300 = 9100.
    EXPECT_EQ(Column(lines[0], 6).substr(0, 4), "9100");
    // The second year is cut by the range, so its record carries the to-period 06 and not the
    // year's last period.
    EXPECT_EQ(Column(lines[1], 1), "06/2002");
    EXPECT_EQ(Column(lines[1], 4), "2002");
    EXPECT_EQ(Column(lines[1], 6), "0,00") << "a year without balances writes its record with empty sums";
}

TEST_F(PostingExport, BalancesTakeTheKindOfTheFromAccountAndItsSelectionCodes)
{
    storeDebits(kCustomer, kYear);
    storeDebits(kBank, kYear);
    // Person accounts from "D" on: the customer and the supplier.
    runExport(2, [&](qvx::DlgDriver& d) {
        // Two periods only, so the customer's balance is 100 + 200 = 300.
        periods(d, "01/2001", "02/2001");
        EXPECT_TRUE(d.enter(m::tDlgKontoVon, "D")) << d.error();
        EXPECT_TRUE(d.enter(m::tDlgKontoBis, "K999999")) << d.error();
    });
    std::vector<std::string> lines = DataLines(file_);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Column(lines[0], 0), kCustomer);
    EXPECT_EQ(Column(lines[0], 2).substr(0, 3), "300");
    // This test stores no debits for the supplier, yet the account is listed: being within the
    // bounds is enough.
    EXPECT_EQ(Column(lines[1], 0), kSupplier);
    // Only a to-code: accounts with a code above it are skipped.
    setSelectionCode(kCustomer, "A");
    // With "A" as the upper bound the customer's code, equal to it, stays in and the supplier's
    // "B" drops out.
    setSelectionCode(kSupplier, "B");
    runExport(2, [&](qvx::DlgDriver& d) {
        periods(d, "01/2001", "02/2001");
        EXPECT_TRUE(d.enter(m::tDlgKontoVon, "D")) << d.error();
        EXPECT_TRUE(d.enter(m::tDlgKontoBis, "K999999")) << d.error();
        EXPECT_TRUE(d.enter(m::tDlgSelektionsKzBis, "A")) << d.error();
    });
    lines = DataLines(file_);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Column(lines[0], 0), kCustomer);
    // General-ledger accounts from "S": only those within the bounds.
    runExport(2, [&](qvx::DlgDriver& d) {
        periods(d, "01/2001", "13/2001");
        EXPECT_TRUE(d.enter(m::tDlgKontoVon, "S100000")) << d.error();
        EXPECT_TRUE(d.enter(m::tDlgKontoBis, "S130000")) << d.error();
    });
    lines = DataLines(file_);
    // The customer also has balances for these periods; a from-account starting with "S" keeps
    // person accounts out of the list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Column(lines[0], 0), kBank);
    EXPECT_EQ(Column(lines[0], 2).substr(0, 4), "9100");
}

TEST_F(PostingExport, AnEmptyAccountIsRefusedAndTheDialogStaysOpen)
{
    // The expected text is loaded from the module's own resources, so the test follows a changed
    // wording.
    const std::string refused = ktutils::LoadText(m::sKontoFehlt, buchhaltmain::Instance());
    qvx::ScriptDialog("Buchungs-Export", [&](qvx::DlgDriver& d) {
        // Both pages are tried in one dialog, so the second pass also proves that the first
        // refusal left it usable.
        for (int page : {1, 2}) {
            ASSERT_TRUE(d.selectPage(page)) << d.error();
            ktutils::test::Picture(d.window(), page == 1 ? "export_bewegungen.png" : "export_bestaende.png",
                                   "buchhaltmain");
            // Clears the messages for each page; otherwise the second pass would count two.
            qvx::HeadlessMessages().reset();
            EXPECT_TRUE(d.command(IDOK)) << d.error();
            EXPECT_FALSE(d.ended()) << page;
            ASSERT_EQ(qvx::HeadlessMessages().shown().size(), 1u) << page;
            EXPECT_EQ(qvx::HeadlessMessages().shown()[0].plain, refused);
        }
        // The toolbar's "Abbrechen" ends the dialog.
        EXPECT_TRUE(d.command(IDCANCEL)) << d.error();
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(buchhaltmain::Export(window()), 1);
    // The account is checked before the file choice, so a refusal never gets as far as asking for
    // a file.
    EXPECT_TRUE(qvx::HeadlessFiles().requests().empty()) << "no file asked for";
}

TEST_F(PostingExport, PostingsGoToTheBookingFileWithTheTickedKinds)
{
    buchhaltmain::test::PostInvoices(window(), {{"R1", 2}});
    // In the company's own folder: other test programs running beside this
    // one import a booking file of the same name.
    const std::string booking = (std::filesystem::path(company().folder()) / "Buchung.ASC").string();
    for (bool all : {true, false}) {
        // The first pass writes R1 into this file. Left in place, it could make the second pass
        // find the invoice although its kind is not ticked.
        std::remove(booking.c_str());
        // The choice is given anew for each pass, since each Export call asks for its file.
        qvx::HeadlessFiles().pick(booking);
        qvx::ScriptDialog("Buchungs-Export", [&](qvx::DlgDriver& d) {
            ktutils::test::Picture(d.window(), "export_buchungen.png", "buchhaltmain");
            // No page is selected here: the script works on the one the dialog opens with.
            periods(d, "01/2001", "13/2001");
            // Unticking "Alle Buchungen" unticks the five kinds.
            if (!all) {
                EXPECT_TRUE(d.click(m::itExpAlle)) << d.error();
            }
            // In the first pass nothing was clicked, so this also pins that the kinds start out
            // ticked.
            EXPECT_EQ(d.checked(m::itExpRechnungsausgaenge), all ? 1 : 0);
            EXPECT_EQ(d.checked(m::itExpNurManuelle), 0);
            EXPECT_TRUE(d.command(IDOK)) << d.error();
        });
        EXPECT_EQ(buchhaltmain::Export(window()), 1);
        // The requests add up over both passes, as only SetUp and TearDown reset them, so the last
        // one belongs to this pass.
        ASSERT_EQ(qvx::HeadlessFiles().requests().back().title, "Buchungen Exportieren");
        std::ifstream in(booking);
        std::stringstream text;
        text << in.rdbuf();
        // One comparison serves both passes: R1 must be found when all kinds are ticked and must
        // be absent when none is.
        EXPECT_EQ(text.str().find("R1") != std::string::npos, all) << text.str();
    }
}

TEST(PostingExportIntervals, QuartersAndHalfYearsOfThePeriods)
{
    using namespace buchhaltmain;
    EXPECT_EQ(QuarterOf(3), 1);
    EXPECT_EQ(QuarterOf(4), 2);
    // Counting by threes would put period 13 into a fifth quarter, (13 - 1) / 3 + 1 = 5; it
    // belongs to the fourth, and likewise to the second half-year.
    EXPECT_EQ(QuarterOf(13), 4);
    EXPECT_EQ(HalfYearOf(6), 1);
    EXPECT_EQ(HalfYearOf(13), 2);
    EXPECT_TRUE(EndsInterval(kSpanHalfYears, 6, 13));
    // Period 9 ends a quarter but not a half-year.
    EXPECT_FALSE(EndsInterval(kSpanHalfYears, 9, 13));
    // The last period of the range closes an interval wherever it falls, here in period 8. Period
    // 12 does not end a year, because 13 still follows.
    EXPECT_TRUE(EndsInterval(kSpanYears, 8, 8));
    EXPECT_FALSE(EndsInterval(kSpanYears, 12, 13));
}

}  // namespace

namespace {

// The person-account list the look-up opens, answered with the supplier.
LONG ChooseSupplier(HWND, tagWUXRECORD* record, const char* start, char kind, bool)
{
    EXPECT_EQ(kind, 'K');
    // A null start is turned into an empty string first, because building a std::string from a
    // null pointer is undefined.
    EXPECT_EQ(std::string(start ? start : "").substr(0, 1), "K") << "the field's text starts the list";
    // The choice travels back in the record: the look-up takes the account number from it and
    // writes it into the dialog's field.
    SetFieldValue(record, ids::KtrWin::PersKtoNummer, ledger::test::kSupplier);
    return 1;
}

TEST_F(PostingExport, TheLookUpOfAnAccountFieldWritesTheChosenAccount)
{
    SetPersonAccountBrowser(ChooseSupplier);
    qvx::ScriptDialog("Buchungs-Export", [](qvx::DlgDriver& d) {
        ASSERT_TRUE(d.selectPage(2)) << d.error();
        // The typed letter decides the kind of account the look-up passes on, which ChooseSupplier
        // checks.
        EXPECT_TRUE(d.enter(m::tDlgKontoBis, "K")) << d.error();
        EXPECT_TRUE(d.lookup(m::tDlgKontoBis)) << d.error();
        EXPECT_EQ(d.text(m::tDlgKontoBis), ledger::test::kSupplier);
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(buchhaltmain::Export(window()), 1);
    SetPersonAccountBrowser(nullptr);
}

}  // namespace
