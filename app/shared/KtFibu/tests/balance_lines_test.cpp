// The balance dialog of an account and the list of the posting lines behind
// a period, on postings stored in the fixture company.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KtFibu/module_instance.h"
#include "KtFibu/postings/balance_lines.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtFibu/tests/open_items_support.h"
#include "KtMain2/balances.h"
#include "KtMain2/tests/accounts_support.h"
#include "KtUtils/currencies.h"
#include "KtUtils/periods.h"
#include "br/br_driver.h"
#include "dlg/dlg_driver.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "qtui/browse_view.h"
#include "testing/qt_app.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
using namespace ktfibu;
using qvx::BrowseDriver;
using qvx::DlgDriver;
using qvx::ScriptBrowser;
using qvx::ScriptDialog;
using Rows = std::vector<std::string>;

// Checks which posting lines stand behind the balances of an account, partly straight through
// BrowseSaldenBuchSub and partly through the period buttons of the balance dialog. The fixture
// stores posting headers and their lines under a fixed set of numbers, and the dialog tests add
// postings in a fiscal year of the company. Lists and dialogs are driven by scripts registered
// before the call that opens them; a list script turns the rows into strings and closes the window
// so that the call can return. The collective account and the type text come from two stub
// lookups, except where a test omits them to exercise the built-in ones.
void BrowsePicture(const BrowseDriver& list, const std::string& name)
{
    std::string why;
    EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath(name), &why)) << why;
}

// D10000 gets S1400, while K70000 gives false and leaves *collective untouched. The first
// character is read without a check, so konto must not be null.
bool collectiveOf(HWND, const char* konto, std::string* collective)
{
    if (konto[0] != 'D') return false;
    *collective = "S1400";
    return true;
}

// The lines stored with flags 1 and 9 both read "Manuell" here. The built-in text for 9 is
// "Sammelb.", so the type column shows which lookup was at work.
std::string flagText(LONG flag) { return flag == 2 ? "Auto" : "Manuell"; }

constexpr SaldenLookups kLookups{collectiveOf, flagText};

class BalanceLines : public LedgerTest {
protected:
    void SetUp() override
    {
        // The base class comes first because posting() and line() store through its window().
        LedgerTest::SetUp();
        // Invoices of two customers: the lines on the collective account S1400.
        posting(1, MakePeriode(1, 2025), "D10000", "Rechnung Müller");
        // The three lines of posting 1 balance: 119,00 debit against 100,00 and 19,00 credit. Only
        // the first lies on S1400, so a list of that account must not pick up the other two.
        line(1, MakePeriode(1, 2025), 1, "S1400", "S8400", "119,00", "0", 9);
        line(1, MakePeriode(1, 2025), 2, "S8400", "S1400", "0", "100,00", 1);
        // The only fixture line with a document currency. Currency 0 fills the currency column of
        // the list, while the default of -1 in the other lines leaves it empty.
        line(1, MakePeriode(1, 2025), 3, "S1776", "S1400", "0", "19,00", 2, 0, "19,00");
        posting(2, MakePeriode(2, 2025), "D10001", "Rechnung Schmidt");
        line(2, MakePeriode(2, 2025), 1, "S1400", "S8400", "59,50", "0", 9);
        line(2, MakePeriode(2, 2025), 2, "S8400", "S1400", "0", "50,00", 1);
        posting(3, MakePeriode(3, 2024), "D10000", "Vorjahr");
        line(3, MakePeriode(3, 2024), 1, "S1400", "S8400", "10,00", "0", 9);
        // A line whose header is gone.
        line(4, MakePeriode(2, 2025), 1, "S1400", "S8400", "5,00", "0", 9);
    }

    void posting(DWORD number, PERIODE periode, const char* konto, const char* text)
    {
        StorePosting(window(), number, periode, konto, text);
    }
    // Stores one line without looking for its header, which is what allows a line of posting 4 to
    // exist alone. A failed ASSERT leaves only this helper, not the calling test.
    void line(DWORD number, PERIODE periode, LONG lfdNr, const char* konto, const char* gegen, const char* soll,
              const char* haben, DWORD flag, LONG belegWaehrung = -1, const char* belegHaben = "0")
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$bBuchSub", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), f::BSubBuchungsNr, &number);
        SetFieldValue(r.get(), f::BSubPeriode, &periode);
        SetFieldValue(r.get(), f::BSubLfdNr, &lfdNr);
        SetFieldValue(r.get(), f::BSubKonto, konto);
        SetFieldValue(r.get(), f::BSubGegenKonto, gegen);
        // The temporary Money lives until the end of the full expression, so the address of its
        // value is valid during the call but must not be kept.
        SetFieldValue(r.get(), f::BSubSollBetrag, &Money(soll).Cy());
        SetFieldValue(r.get(), f::BSubHabenBetrag, &Money(haben).Cy());
        SetFieldValue(r.get(), f::BSubFlag, &flag);
        SetFieldValue(r.get(), f::BSubBelegWaehrung, &belegWaehrung);
        SetFieldValue(r.get(), f::BSubBelegHaben, &Money(belegHaben).Cy());
        ASSERT_TRUE(dbStore(r.get(), f::BSubMainIndex));
    }

    // The rows of the list as "number: typ / text / currency".
    static Rows rowsOf(const BrowseDriver& list)
    {
        // A row reads "01/2025 Manuell / Rechnung Müller /  / 0,00 100,00": period, type, text,
        // currency, debit and credit. An empty currency leaves two spaces between its slashes,
        // which the expected strings must repeat.
        Rows rows;
        for (long row = 0; row < list.rowCount(); ++row)
            rows.push_back(list.cell(row, f::BSubPeriode) + " " + list.cell(row, 1) + " / " + list.cell(row, 2) +
                           " / " + list.cell(row, 3) + " / " + list.cell(row, f::BSubSollBetrag) + " " +
                           list.cell(row, f::BSubHabenBetrag));
        return rows;
    }
    // The balance dialog of D10000 that `open` shows: period 1 pressed, the
    // lines listed collected, the dialog drawn into `picture` (if named) and
    // closed; `open` answers 1.
    static Rows periodOneLines(const std::function<int()>& open, const char* picture = nullptr)
    {
        Rows rows;
        ScriptDialog("Salden Konto D10000 Kunde Müller", [&](DlgDriver& d) {
            // The list script has to be in place before the click, because the click opens the
            // list. The rows are captured by reference and outlive both scripts.
            ScriptBrowser("SaldenBuchSub", [&](BrowseDriver& list) {
                rows = rowsOf(list);
                EXPECT_TRUE(list.close());
            });
            EXPECT_TRUE(d.click(ids::KtMain2::itSaldenPeriode1));
            if (picture) Picture(d.window(), picture);
            EXPECT_TRUE(d.cancel());
        });
        // The dialog runs inside open(), so the rows are filled only once it has returned. If no
        // list came up they stay empty and the caller's comparison fails.
        EXPECT_EQ(open(), 1);
        return rows;
    }
    Rows browse(const SaldenLineSelection& selection, const char* picture = nullptr)
    {
        Rows rows;
        ScriptBrowser("SaldenBuchSub", [&](BrowseDriver& list) {
            rows = rowsOf(list);
            if (picture) BrowsePicture(list, picture);
            EXPECT_TRUE(list.close());
        });
        // The result is 1 even when the list has no rows, as the query for period 3 of 2025 shows;
        // emptiness has to be checked on the rows.
        EXPECT_EQ(BrowseSaldenBuchSub(window(), selection, kLookups), 1);
        return rows;
    }
};

TEST_F(BalanceLines, AGeneralLedgerAccountShowsItsLinesOfTheYearOrPeriod)
{
    // The code of currency 0 is read from the company's data instead of being written into the
    // expected row.
    char code[ktutils::kWaehrungCodeSize] = {};
    KtGetWaehrungCode(0, code, sizeof code);
    // The selection holds the account, the account whose lines are read, the year and the period,
    // where 0 takes the whole year. The texts come from the posting headers, since line() stores
    // none.
    EXPECT_EQ(browse({"S8400", "S8400", 2025, 0}, "salden_buchungszeilen.png"),
              (Rows{"01/2025 Manuell / Rechnung Müller /  / 0,00 100,00",
                    "02/2025 Manuell / Rechnung Schmidt /  / 0,00 50,00"}));
    EXPECT_EQ(browse({"S8400", "S8400", 2025, 2}), (Rows{"02/2025 Manuell / Rechnung Schmidt /  / 0,00 50,00"}));
    EXPECT_EQ(browse({"S1776", "S1776", 2025, 1}),
              (Rows{"01/2025 Auto / Rechnung Müller / " + std::string(code) + " / 0,00 19,00"}));
    EXPECT_EQ(browse({"S8400", "S8400", 2025, 3}), Rows{});
}

TEST_F(BalanceLines, ACustomerSeesOnlyTheLinesOfItsOwnPostings)
{
    // The lines are read from S1400 but kept only if their header names D10000. That drops the
    // 59,50 of D10001 and the 5,00 without a header.
    EXPECT_EQ(browse({"D10000", "S1400", 2025, 0}, "salden_buchungszeilen_kunde.png"),
              (Rows{"01/2025 Manuell / Rechnung Müller /  / 119,00 0,00"}));
    EXPECT_EQ(browse({"D10001", "S1400", 2025, 0}), (Rows{"02/2025 Manuell / Rechnung Schmidt /  / 59,50 0,00"}));
    EXPECT_EQ(browse({"D10000", "S1400", 2024, 3}), (Rows{"03/2024 Manuell / Vorjahr /  / 10,00 0,00"}));
    // The collective account itself shows every line on it, the one without header too.
    EXPECT_EQ(browse({"S1400", "S1400", 2025, 2}).size(), 2u);
}

TEST_F(BalanceLines, ThePeriodButtonsOfTheBalanceDialogOpenTheLines)
{
    // The dialog shows the company's fiscal years only.
    LONG first = 0, year = 0;
    // The second output is the last fiscal year. The year of the new posting and of the dialog
    // both follow it, so no year is fixed here.
    ASSERT_TRUE(FibuGetFirstLastJahr(window(), &first, &year));
    posting(5, MakePeriode(1, year), "D10000", "Rechnung Müller");
    line(5, MakePeriode(1, year), 1, "S1400", "S8400", "238,00", "0", 9);
    const Rows rows = periodOneLines(
        [&] { return FibuBrowseSalden(window(), year, "D10000", "Kunde Müller", kLookups); },
        "salden_dialog_kunde.png");
    EXPECT_EQ(rows, (Rows{"01/" + std::to_string(year) + " Manuell / Rechnung Müller /  / 238,00 0,00"}));

    // A supplier whose group has no collective account: nothing is shown.
    EXPECT_EQ(FibuBrowseSalden(window(), 2025, "K70000", "Lieferant", kLookups), 0);
    // Empty lookups find no collective account even for D10000. This differs from leaving the
    // argument out, which selects the built-in lookups.
    EXPECT_EQ(FibuBrowseSalden(window(), 2025, "D10000", "Kunde", SaldenLookups{}), 0);
}

TEST_F(BalanceLines, TheLedgerEntryFindsTheCollectiveAccountAndOriginTexts)
{
    // D10000 in customer group 3, whose collective account is S1400; D10001
    // in group 7 without an entry.
    masterdata::test::StoreKey(window(), masterdata::test::KeyRow{1, 3, "Inland", 0, false, "S1400"});
    qvx::RecordPtr person(dbCreateOpenRecord(window(), nullptr, "*sPersKto", 1));
    ASSERT_TRUE(person);
    // One open record serves both customers: number and group are overwritten before each store,
    // so the second pass adds D10001 with group 7.
    for (const auto& [konto, group] : {std::pair<const char*, LONG>{"D10000", 3}, {"D10001", 7}}) {
        SetFieldValue(person.get(), ids::KtrWin::PersKtoNummer, konto);
        SetFieldValue(person.get(), ids::KtrWin::PersKtoGruppe, &group);
        ASSERT_TRUE(dbStore(person.get(), ids::KtrWin::PersKtoNummer));
    }
    LONG first = 0, year = 0;
    ASSERT_TRUE(FibuGetFirstLastJahr(window(), &first, &year));
    posting(5, MakePeriode(1, year), "D10000", "Rechnung Müller");
    line(5, MakePeriode(1, year), 1, "S1400", "S8400", "238,00", "0", 9);
    posting(6, MakePeriode(1, year), "D10001", "Rechnung Schmidt");
    // Lies on the same collective account in the same period as the line of D10000, so it would
    // appear in the list below if the customer were not checked.
    line(6, MakePeriode(1, year), 1, "S1400", "S8400", "11,00", "0", 2);
    const Rows rows = periodOneLines([&] { return FibuBrowseSalden(window(), year, "D10000", "Kunde Müller"); });
    EXPECT_EQ(rows, (Rows{"01/" + std::to_string(year) + " Sammelb. / Rechnung Müller /  / 238,00 0,00"}));
    // The posting of 11,00 exists, but group 7 leads to no collective account, so the call returns
    // 0 without opening a dialog.
    EXPECT_EQ(FibuBrowseSalden(window(), year, "D10001", "Kunde Schmidt"), 0);
}

// The account lists of the master data open the ledger's dialog: its
// period buttons list the postings; a customer the ledger has no collective
// account for still sees the balances, without period buttons.
TEST_F(BalanceLines, TheAccountListsOpenTheLedgersDialogWithItsPeriodButtons)
{
    LONG first = 0, year = 0;
    ASSERT_TRUE(FibuGetFirstLastJahr(window(), &first, &year));
    posting(5, MakePeriode(1, year), "D10000", "Rechnung Müller");
    line(5, MakePeriode(1, year), 1, "S8400", "S1400", "0", "238,00", 1);
    Rows rows;
    ScriptDialog("Salden Konto S8400 Erlöse", [&](DlgDriver& d) {
        EXPECT_TRUE(d.visible(ids::KtMain2::itSaldenPeriode1));
        ScriptBrowser("SaldenBuchSub", [&](BrowseDriver& list) {
            rows = rowsOf(list);
            EXPECT_TRUE(list.close());
        });
        EXPECT_TRUE(d.click(ids::KtMain2::itSaldenPeriode1));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(KontoSaldenDialog(window(), "S8400", "Erlöse"), 1);
    EXPECT_EQ(rows, (Rows{"01/" + std::to_string(year) + " Manuell / Rechnung Müller /  / 0,00 238,00"}));

    // The expectations inside the script run only if the dialog opens. The flag proves that it
    // did, so the check of the hidden button cannot be skipped silently.
    bool shown = false;
    ScriptDialog("Salden Konto D10001 Kunde Schmidt", [&](DlgDriver& d) {
        shown = true;
        EXPECT_FALSE(d.visible(ids::KtMain2::itSaldenPeriode1));
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(KontoSaldenDialog(window(), "D10001", "Kunde Schmidt"), 1);
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace ledger::test
