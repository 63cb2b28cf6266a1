// Currency lists, the currency table dialog and the currency calculator,
// driven headless on the fixture company (EUR the reference, CHF, USD).
#include <gtest/gtest.h>

#include "KtUtils/currencies.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tests/ktutils_fixture.h"
#include "KtUtils/tests/test_support.h"
#include "controls/grid_api.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/dlg_driver.h"
#include "ids/KtUtils.h"
#include "qtui/dialog_view.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/module.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

using ktutils::CurrencyRow;
using ktutils::testing::KtUtilsTest;
namespace id = ids::KtUtils;

// The fixture list as table rows: code, name, rate, floating flag and ISO code. The rate is the
// number of units for one euro. With dollarFloats only the USD row is marked floating, which lets
// its rate be typed in the calculator.
std::vector<CurrencyRow> fixtureRows(bool dollarFloats = false)
{
    return {{"EUR", "Euro", 1.0, false, "EUR"},
            {"CHF", "Schweizer Franken", 1.55, false, "CHF"},
            {"USD", "US-Dollar", 1.0825, dollarFloats, "USD"}};
}

TEST(CurrencyTable, CheckOfTheRows)
{
    // A message of 0 means the rows are accepted and count says how many belong to the list. On
    // refusal count is 0 and code names the offending currency, or stays empty for a gap, which
    // belongs to none.
    struct Case {
        const char* what;
        std::vector<CurrencyRow> rows;
        UINT message;
        std::string code;
        std::size_t count;
    };
    const CurrencyRow eur{"EUR", "Euro", 1.0, false, "EUR"};
    const CurrencyRow usd{"USD", "US-Dollar", 1.08, true, "USD"};
    const CurrencyRow empty{};
    // A row that is valid except for its rate, so a refusal can only come from the rate.
    const auto rate = [&](double r) { return CurrencyRow{"GBP", "Pfund", r, false, "GBP"}; };
    // Two empty rows end the list, and what follows is ignored: the GBP row in the first case is
    // not counted. A single empty row before a filled one is a gap and is refused. The upper limit
    // for rates is inclusive: 100000 passes, 100000.01 does not.
    const Case cases[] = {
        {"two empty rows end the list", {eur, usd, empty, empty, rate(0.8)}, 0, "", 2},
        {"an empty last row ends it", {eur, usd, empty}, 0, "", 2},
        {"a full table", {eur, usd}, 0, "", 2},
        {"a gap before a filled row", {eur, empty, usd}, id::sWhrgLuecke, "", 0},
        {"no name", {eur, {"USD", "", 1.0, false, "USD"}}, id::sWhrgOhneName, "USD", 0},
        {"a code twice", {eur, usd, usd}, id::sWhrgDoppelt, "USD", 0},
        {"rate 0", {eur, rate(0)}, id::sWhrgKursUngueltig, "GBP", 0},
        {"rate -1", {eur, rate(-1)}, id::sWhrgKursUngueltig, "GBP", 0},
        {"rate 100000.01", {eur, rate(100000.01)}, id::sWhrgKursUngueltig, "GBP", 0},
        {"rate 100000", {eur, rate(100000)}, 0, "", 2},
    };
    for (const Case& c : cases) {
        const ktutils::CurrencyTableCheck check = ktutils::CheckCurrencyRows(c.rows);
        EXPECT_EQ(check.message, c.message) << c.what;
        EXPECT_EQ(check.code, c.code) << c.what;
        EXPECT_EQ(check.count, c.count) << c.what;
    }
}

class CurrencyDialogs : public KtUtilsTest {
protected:
    // Reads the codes from the loaded list, while storedRows counts the database table. Tests
    // compare both, because a change has to reach the two of them.
    std::vector<std::string> codes()
    {
        std::vector<std::string> out;
        for (int i = 0; i < KtGetWaehrungCount(); ++i) {
            char code[ktutils::kWaehrungCodeSize] = {};
            KtGetWaehrungCode(i, code);
            out.push_back(code);
        }
        return out;
    }
    // Walks the table in WhrgNr order. If the record cannot be opened the loop never starts, and
    // the result is 0 just as for an empty table.
    int storedRows()
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktutils::Instance(), "$Waehrung", ktutils::kOpenRead));
        int n = 0;
        for (BOOL ok = r && dbGetFirst(r.get(), id::WhrgNr); ok; ok = dbGetNext(r.get(), id::WhrgNr)) ++n;
        return n;
    }
    std::string lastMessage()
    {
        const auto& shown = qvx::HeadlessMessages().shown();
        return shown.empty() ? "" : shown.back().plain;
    }
    // A dialog of the library with a currency list (21120) and an amount
    // field (21122), standing for any dialog of a module.
    HWND hostDialog() { return DlgOpen(window(), ktutils::Instance(), "WaehrungsRechner", 0); }
    // Collects the texts of a list in display order; the position of a text need not be the index
    // of its currency.
    std::vector<std::string> entries(HWND dialog, WORD item)
    {
        std::vector<std::string> out;
        for (int i = 0; i < DlgListGetSize(dialog, item); ++i) {
            char text[80] = {};
            DlgListGetString(dialog, item, i, text, sizeof text);
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(CurrencyDialogs, CurrencyListsOfADialog)
{
    ASSERT_EQ(KtInitWaehrung(window()), 1);
    HWND dialog = hostDialog();
    ASSERT_TRUE(dialog);
    // The short list leaves out USD although three currencies are loaded. TRUE adds the name to
    // each code, and entry 1 is selected.
    EXPECT_EQ(FillComboWaehrung(window(), dialog, id::itRechWaehrung, 1, TRUE, nullptr), 1);
    EXPECT_EQ(entries(dialog, id::itRechWaehrung), (std::vector<std::string>{"EUR - Euro", "CHF - Schweizer Franken"}));
    EXPECT_EQ(DlgListGetCurIndex(dialog, id::itRechWaehrung), 1);

    // -1: the current value stays; "all" lists every entry, the extra text first.
    EXPECT_EQ(FillComboWaehrungEx(window(), dialog, id::itRechWaehrung, true, -1, FALSE, "(alle)"), 1);
    // The extra text moves every currency down by one position, so CHF, index 1, now stands at
    // position 2.
    EXPECT_EQ(entries(dialog, id::itRechWaehrung), (std::vector<std::string>{"(alle)", "EUR", "CHF", "USD"}));
    // The currency index therefore has to be read from the item data, never from the position. The
    // extra entry carries a value of its own there, and the selection kept by -1 still yields 1
    // for CHF.
    EXPECT_EQ(DlgListGetItemData(dialog, id::itRechWaehrung, 0), ktutils::kExtraEntryData);
    EXPECT_EQ(DlgListGetItemData(dialog, id::itRechWaehrung, DlgListGetCurIndex(dialog, id::itRechWaehrung)), 1);

    // Nothing selected: the company's ledger currency.
    DlgListClear(dialog, id::itRechWaehrung);
    EXPECT_EQ(FillComboWaehrungEx(window(), dialog, id::itRechWaehrung, true, -1, FALSE, nullptr), 1);
    EXPECT_EQ(DlgListGetItemData(dialog, id::itRechWaehrung, DlgListGetCurIndex(dialog, id::itRechWaehrung)), 0);
    EXPECT_TRUE(DlgItemEnable(dialog, id::itRechWaehrung, TRUE));

    setCountry(41);
    // For country 41 the arguments for all entries and for index 2 have no effect: the list holds
    // only SFR and the control is hidden, although KtInitWaehrung is not called again here.
    EXPECT_EQ(FillComboWaehrungEx(window(), dialog, id::itRechWaehrung, true, 2, TRUE, nullptr), 1);
    EXPECT_EQ(entries(dialog, id::itRechWaehrung), (std::vector<std::string>{"SFR"}));
    qvx::DlgDriver d(dialog);
    EXPECT_FALSE(d.visible(id::itRechWaehrung));
    DlgClose(dialog);
}

TEST_F(CurrencyDialogs, TheTableDialogStoresANewCurrency)
{
    // The script has to be registered before KtBrowseWaehrung, which opens the dialog and returns
    // only when it has ended.
    qvx::ScriptDialog("WaehrungEx", [](qvx::DlgDriver& d) {
        // The grid has its full number of rows from the start, filled or not. Rows 0 to 2 hold the
        // fixture currencies, so row 3 is the first free one.
        EXPECT_EQ(d.rows(id::itWhrgTabelle), ktutils::kMaxCurrencyRows);
        EXPECT_EQ(d.cellText(id::itWhrgTabelle, 2, id::WhrgCode), "USD");
        // Row 0 is the reference currency, and its code and rate are locked because the other
        // rates are expressed in it. The rate of row 1 can be edited.
        EXPECT_FALSE(d.cellEditable(id::itWhrgTabelle, 0, id::WhrgCode));
        EXPECT_FALSE(d.cellEditable(id::itWhrgTabelle, 0, id::WhrgKurs));
        EXPECT_TRUE(d.cellEditable(id::itWhrgTabelle, 1, id::WhrgKurs));
        EXPECT_TRUE(d.enterCell(id::itWhrgTabelle, 3, id::WhrgCode, "GBP")) << d.error();
        EXPECT_TRUE(d.enterCell(id::itWhrgTabelle, 3, id::WhrgName, "Britisches Pfund")) << d.error();
        // Cells take the decimal comma; the stored rate is checked as 0.85 below.
        EXPECT_TRUE(d.enterCell(id::itWhrgTabelle, 3, id::WhrgKurs, "0,85")) << d.error();
        EXPECT_TRUE(d.enterCell(id::itWhrgTabelle, 3, id::WhrgFloating, "1")) << d.error();
        EXPECT_TRUE(d.enterCell(id::itWhrgTabelle, 3, id::WhrgISO, "GBP")) << d.error();
        ktutils::test::Picture(d.window(), "waehrungex.png");
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(KtBrowseWaehrung(window()), 1);
    // The test never calls KtInitWaehrung itself: closing the dialog with OK has to store the rows
    // and bring the module's list and the money class up to date.
    EXPECT_EQ(codes(), (std::vector<std::string>{"EUR", "CHF", "USD", "GBP"}));
    EXPECT_EQ(storedRows(), 4);
    double rate = 0;
    EXPECT_EQ(KtGetWaehrungsKurs(3, &rate), 1);
    EXPECT_DOUBLE_EQ(rate, 0.85);
    EXPECT_TRUE(KtGetWaehrungFloating(3));
    EXPECT_FALSE(KtGetWaehrungFloating(2));
    EXPECT_EQ(KtGetReferenzWaehrung(), 0);
    EXPECT_EQ(qvx::currencyList().codes.size(), 4u) << "the money class has the new list";
}

TEST_F(CurrencyDialogs, ARefusedTableChangesNothing)
{
    ASSERT_EQ(KtInitWaehrung(window()), 1);
    const qvx::CurrencyList before = qvx::currencyList();
    qvx::ScriptDialog("WaehrungEx", [](qvx::DlgDriver& d) {
        // Just above the highest rate allowed. ok() returns true even when the table is refused;
        // only ended() tells whether the dialog has closed.
        EXPECT_TRUE(d.enterCell(id::itWhrgTabelle, 2, id::WhrgKurs, "100000,01")) << d.error();
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended()) << "the dialog stays open";
        // A gap: row 4 filled after the empty row 3.
        EXPECT_TRUE(d.enterCell(id::itWhrgTabelle, 2, id::WhrgKurs, "100000")) << d.error();
        // The rate has been put back to the permitted 100000 first, so the second refusal can only
        // come from the empty row 3.
        EXPECT_TRUE(d.enterCell(id::itWhrgTabelle, 4, id::WhrgCode, "GBP")) << d.error();
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(KtBrowseWaehrung(window()), 0);
    const auto& shown = qvx::HeadlessMessages().shown();
    // One message for each refused OK and none for the cancel. An ASSERT, because both entries are
    // read by index next.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].plain, "Die Währung 'USD' hat einen Kurswert, der nicht von diesem Programm unterstützt wird!");
    EXPECT_EQ(shown[1].plain, "Bitte füllen Sie die Zeilen ohne Lücken!");
    // The loaded list, the rates of the money class and the stored rows are checked separately,
    // since a partial update could change one and leave the others.
    EXPECT_EQ(codes(), (std::vector<std::string>{"EUR", "CHF", "USD"}));
    EXPECT_EQ(qvx::currencyList().rates, before.rates);
    EXPECT_EQ(storedRows(), 3);
}

TEST_F(CurrencyDialogs, DeletingMovesTheRowsUpButKeepsTheFirstTwo)
{
    qvx::ScriptDialog("WaehrungEx", [](qvx::DlgDriver& d) {
        // Rows 0 and 1 cannot be deleted: the click is carried out, yet CHF stays. Row 2 can go,
        // and because it was the last filled row its place is empty afterwards.
        EXPECT_TRUE(d.selectRow(id::itWhrgTabelle, 1));
        EXPECT_TRUE(d.click(id::itWhrgLoeschen));
        EXPECT_EQ(d.cellText(id::itWhrgTabelle, 1, id::WhrgCode), "CHF");
        EXPECT_TRUE(d.selectRow(id::itWhrgTabelle, 2));
        EXPECT_TRUE(d.click(id::itWhrgLoeschen));
        EXPECT_EQ(d.cellText(id::itWhrgTabelle, 2, id::WhrgCode), "");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(KtBrowseWaehrung(window()), 1);
    EXPECT_EQ(codes(), (std::vector<std::string>{"EUR", "CHF"}));
}

TEST_F(CurrencyDialogs, TheCalculatorUsesATypedRateOnlyOnce)
{
    // Storing also refreshes the loaded list, so the floating flag can be read at once without
    // KtInitWaehrung.
    ASSERT_TRUE(ktutils::StoreCurrencyTable(window(), fixtureRows(true), 0));
    ASSERT_TRUE(KtGetWaehrungFloating(2));
    HWND caller = hostDialog();
    ASSERT_TRUE(caller);
    // tagCY counts ten-thousandths, so 1000000 is 100.00.
    const tagCY hundred{1000000};
    ASSERT_TRUE(DlgSetItemValue(caller, id::itRechVon, QVT_CURRENCY, &hundred));

    qvx::ScriptDialog("WaehrungsRechner", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.entries(id::itRechWaehrung),
                  (std::vector<std::string>{"EUR - Euro", "CHF - Schweizer Franken", "USD - US-Dollar"}));
        // The calculator converts into the reference currency. Its rate field is locked while EUR
        // is selected and opens for USD, which is marked floating in this test.
        EXPECT_EQ(d.text(id::itRechZielCode), "EUR");
        EXPECT_FALSE(d.enabled(id::itRechKurs)) << "the euro's rate is fixed";
        EXPECT_TRUE(d.select(id::itRechWaehrung, 2)) << d.error();
        EXPECT_TRUE(d.enabled(id::itRechKurs));
        // At the list rate 100 / 1.0825 is 92.378..., shown as 92,38. With the typed rate of 2 it
        // becomes 100 / 2 = 50,00. The test searches for the number because the text may hold more
        // than that.
        const std::string atListRate = d.text(id::itRechNach);
        EXPECT_NE(atListRate.find("92,38"), std::string::npos) << atListRate;
        EXPECT_TRUE(d.enter(id::itRechKurs, "2")) << d.error();
        EXPECT_NE(d.text(id::itRechNach).find("50,00"), std::string::npos) << d.text(id::itRechNach);
        ktutils::test::Picture(d.window(), "waehrungsrechner.png");
        EXPECT_TRUE(d.ok());
    });
    std::string toolTip;
    // On OK the result replaces the amount in the caller's field and the formatted text goes to
    // toolTip. A null pointer is accepted for the text, as in the cancelled call below.
    EXPECT_EQ(KtWaehrungsRechner(caller, id::itRechVon, 0, &toolTip), 1);
    tagCY result{};
    DlgGetItemValue(caller, id::itRechVon, QVT_CURRENCY, &result);
    EXPECT_EQ(result.int64, 500000);
    EXPECT_EQ(toolTip, "50,00 EUR");
    // The typed rate did not survive the calculation.
    double rate = 0;
    // Both holders of the rate are checked, because a typed rate left in either one would change
    // later conversions.
    KtGetWaehrungsKurs(2, &rate);
    EXPECT_DOUBLE_EQ(rate, 1.0825);
    EXPECT_DOUBLE_EQ(qvx::currencyList().rates[2], 1.0825);

    // Cancelled: the field keeps its amount.
    qvx::ScriptDialog("WaehrungsRechner", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()); });
    EXPECT_EQ(KtWaehrungsRechner(caller, id::itRechVon, 0, nullptr), 0);
    DlgGetItemValue(caller, id::itRechVon, QVT_CURRENCY, &result);
    EXPECT_EQ(result.int64, 500000);
    DlgClose(caller);
}

TEST_F(CurrencyDialogs, TheCalculatorOnACellOfATable)
{
    // A dialog with a table of positions whose amounts are a column.
    constexpr WORD kPositions = 20608, kPosBetrag = 20610;
    HWND dialog = DlgOpen(window(), ModuleFind("DlgFixture"), "KUNDE", 0);
    ASSERT_TRUE(dialog);
    qvx::RecordPtr row(CreateRecord(window(), ModuleFind("DlgFixture"), "$tPos"));
    ASSERT_TRUE(row);
    // 100000 is 10.00 and 2000000 is 200.00. One record serves for both rows, and the first still
    // reads 100000 at the end, so a row keeps its own values. -1 appends, which puts 200.00 into
    // row 1.
    for (long long amount : {100000LL, 2000000LL}) {
        const tagCY value{amount};
        SetFieldValue(row.get(), kPosBetrag, &value);
        DlgTableAddRecord(dialog, kPositions, row.get(), -1);
    }
    // kPosBetrag names a column, so the current row decides which cell the calculator reads and
    // writes back.
    DlgTableSetCurIndex(dialog, kPositions, 1);
    qvx::ScriptDialog("WaehrungsRechner", [](qvx::DlgDriver& d) {
        EXPECT_NE(d.text(id::itRechVon).find("200,00"), std::string::npos) << d.text(id::itRechVon);
        EXPECT_TRUE(d.select(id::itRechWaehrung, 2));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(KtWaehrungsRechner(dialog, kPosBetrag, 0, nullptr), 1);
    tagCY cell{};
    // 200 / 1.0825 is 184.7575..., which would be 1847575 unrounded. The cell receives 184.76,
    // that is 1847600.
    ASSERT_TRUE(DlgTableItemGetValue(DlgGetItem(dialog, kPositions), 0, 1, kPosBetrag, QVT_CURRENCY, &cell));
    EXPECT_EQ(cell.int64, 1847600) << "200 US dollars in euro, to the cent";
    // Row 0 was not current and has to keep its 10.00.
    ASSERT_TRUE(DlgTableItemGetValue(DlgGetItem(dialog, kPositions), 0, 0, kPosBetrag, QVT_CURRENCY, &cell));
    EXPECT_EQ(cell.int64, 100000);
    DlgClose(dialog);
}

}  // namespace
