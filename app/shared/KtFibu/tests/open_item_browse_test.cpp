// The open-item lists: their filters as bound SQL, the title by account
// text, the computed columns, the single- and multi-choice lists with what
// they give back, the movements with the lines of their postings, and the
// account completion of the assignment dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KtFibu/open_items/open_item_browse.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/tests/open_item_browse_support.h"
#include "KtFibu/tests/open_items_support.h"
#include "br/br_driver.h"
#include "qtui/browse_view.h"
#include "testing/qt_app.h"
#include "wux/field_values.h"

namespace ledger::test {
namespace {

namespace f = ids::KtFibu;
using Texts = std::vector<std::string>;

// Checks the open-item lists from the filter text up to the rows a user sees and chooses. The rule
// test calls the filter, title and completion functions directly; the other tests store or post
// items, set a script for the named list and then make the call that opens it. The script runs
// inside that call, reads cells, selects, and ends the list by choosing or closing, after which
// the test looks at the return value and the text buffers. For this reason a script has to be set
// before its list or dialog opens, nested ones included. This helper saves a picture of a list and
// fails with the renderer's reason if that does not work.
void OpoListPicture(const qvx::BrowseDriver& list, const std::string& name)
{
    std::string why;
    EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath(name), &why)) << why;
}

// Puts each bound value in brackets, in binding order, so that a missing, extra or swapped
// parameter changes the text. Without parameters the result is empty.
std::string ParamTexts(const ktfibu::OpoListFilter& filter)
{
    std::string s;
    for (const qvx::SqlValue& p : filter.params) s += "[" + p.text() + "]";
    return s;
}

TEST(OpoListRules, FilterTitleTermsAndCompletion)
{
    // A full account is compared with "=", a pattern with LIKE. In a pattern '#' and '[' are
    // bracketed to stand for themselves while '*' stays a wildcard: "D#1[*" is bound as
    // "*D[#]1[[]**". The conditions on settled items and down payments come before the account and
    // bind nothing.
    struct FilterCase {
        const char* konto;
        bool hideSettled, hideDown;
        const char* condition;
        const char* params;
    } filters[] = {
        {"", false, false, "", ""},
        {"D000001", false, false, "OpMainKonto = ?", "[D000001]"},
        {"D*", true, false, "(OpMainAusgleich = 0 OR OpMainAusgleich IS NULL) AND OpMainKonto LIKE ?", "[*D**]"},
        {"D#1[*", false, true, "(OPMainFlags = 0 OR OPMainFlags IS NULL) AND OpMainKonto LIKE ?", "[*D[#]1[[]**]"},
        {"", true, true,
         "(OpMainAusgleich = 0 OR OpMainAusgleich IS NULL) AND (OPMainFlags = 0 OR OPMainFlags IS NULL)", ""},
    };
    for (const FilterCase& c : filters) {
        const ktfibu::OpoListFilter filter = ktfibu::MakeOpoListFilter(c.konto, c.hideSettled, c.hideDown);
        EXPECT_EQ(filter.condition, c.condition) << c.konto;
        EXPECT_EQ(ParamTexts(filter), c.params) << c.konto;
    }

    // The first letter decides between customers and suppliers. "?0001" leaves the kind open and
    // takes the text handed in by the caller, while a full account is named itself.
    const std::pair<const char*, const char*> titles[] = {{"D*", " - Debitoren"},
                                                          {"K", " - Kreditoren"},
                                                          {"?0001", " - Beide"},
                                                          {"D000001", " - Konto D000001"},
                                                          {"", ""}};
    for (const auto& [konto, suffix] : titles) EXPECT_EQ(ktfibu::OpoTitleSuffix(konto, " - Beide"), suffix) << konto;

    // 99 and 100 are the two sides of the limit: from a number shown as such to terms shown as
    // "man.".
    EXPECT_EQ(ktfibu::OpoZkdColumnText(99), "99");
    EXPECT_EQ(ktfibu::OpoZkdColumnText(100), "man.");

    // The kind letter is put in front of digits and of a leading '*'; blank input becomes the
    // pattern for the whole kind. Text that starts with a letter stays as typed, even if it is no
    // account, such as "Meier".
    const std::pair<const char*, const char*> completions[] = {
        {"123", "D123"}, {"*12", "D*12"}, {"", "D*"}, {"  ", "D*"}, {"K000001", "K000001"}, {"Meier", "Meier"}};
    for (const auto& [typed, completed] : completions)
        EXPECT_EQ(ktfibu::CompleteAccountText(typed, 'D'), completed) << "'" << typed << "'";
}

class OpoLists : public OpoPostingTest {
protected:
    void SetUp() override
    {
        OpoPostingTest::SetUp();
        storePerson("D000002", 'D', 1);
        const tagKDATE rg = Date(1, 3, kYear), due = Date(31, 3, kYear);
        // A-1 is partly paid, A-2 is settled with a rest of 0, and A-3 is open and later marked as
        // a down payment. B-1 and K-1 belong to another customer and to a supplier, to show what a
        // filter lets through. The last value, 99 or 100, is what the terms column turns into
        // text.
        StoreItem(window(), ItemRow{kCustomer, "A-1", rg, due, "100,00", "80,00", 10, 0, 30, "2", "0", 0, 0, nullptr,
                                    nullptr, 99});
        StoreItem(window(),
                  ItemRow{kCustomer, "A-2", rg, due, "50,00", "0", 0, 0, 0, "0", "0", 0, 0, nullptr, nullptr, 100});
        StoreItem(window(), ItemRow{kCustomer, "A-3", rg, due, "20,00", "20,00"});
        StoreItem(window(), ItemRow{"D000002", "B-1", rg, due, "70,00", "70,00"});
        StoreItem(window(), ItemRow{kSupplier, "K-1", rg, due, "30,00", "30,00"});
        markDownPayment(kCustomer, "A-3");
    }

    // Account and number are set first because dbFind looks the item up by them through the main
    // index. The flags field is then written as a whole, so flags set earlier would be replaced.
    void markDownPayment(const char* konto, const char* nummer)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), ktfibu::Instance(), "$bOpoMain", 1));
        SetFieldValue(r.get(), f::OpMainKonto, konto);
        SetFieldValue(r.get(), f::OpMainNummer, nummer);
        ASSERT_TRUE(dbFind(r.get(), f::OpMainMainIndex));
        const LONG flags = ktfibu::kOpFlagAnzahlung;
        SetFieldValue(r.get(), f::OPMainFlags, &flags);
        ASSERT_TRUE(dbUpdate(r.get(), f::OpMainMainIndex));
    }

    // Collects one column over all rows in list order, so that a comparison notices missing, extra
    // and reordered rows alike.
    static Texts column(const qvx::BrowseDriver& list, WORD id)
    {
        Texts texts;
        for (long row = 0; row < list.rowCount(); ++row) texts.push_back(list.cell(row, id));
        return texts;
    }
};

// One account: its open items without the account column; the terms column
// shows "man." for terms held with the item; the chosen number comes back.
TEST_F(OpoLists, OneAccountListsItsOpenItemsAndGivesTheChosenNumber)
{
    qvx::ScriptBrowser("BrOpo", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.title(), "Offene Posten - Konto D000001");
        // A-2 is left out because nothing of it is open.
        EXPECT_EQ(column(list, f::OpMainNummer), (Texts{"A-1", "A-3"}));
        const Texts titles = list.columnTitles();
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "Konto"), 0);
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "ZKD"), 1);
        EXPECT_EQ(list.cell(0, 1), "99");
        EXPECT_EQ(list.cell(0, 123), "EUR");
        OpoListPicture(list, "opo_liste_konto.png");
        // Rows count from 0, so this is A-3.
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.choose());
    });
    char konto[10] = "D000001";
    char nummer[21] = "";
    EXPECT_EQ(BrowseOpo(window(), konto, nummer), 1);
    EXPECT_STREQ(nummer, "A-3");
    EXPECT_STREQ(konto, "D000001");

    // Settled items shown on request, down payments hidden on request.
    qvx::ScriptBrowser("BrOpo", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(column(list, f::OpMainNummer), (Texts{"A-1", "A-2"}));
        EXPECT_EQ(list.cell(1, 1), "man.");
        EXPECT_TRUE(list.close());
    });
    // Closing without a choice returns 0. With both switches on, the settled A-2 appears and the
    // down payment A-3 goes.
    EXPECT_EQ(BrowseOpoEx(window(), konto, TRUE, nummer, TRUE), 0);
}

// A pattern lists the items of every matching account with account and
// short name; the chosen account comes back.
TEST_F(OpoLists, PatternListsEveryCustomerAndGivesTheAccount)
{
    qvx::ScriptBrowser("BrOpoKonto", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.title(), "Offene Posten (Übersicht) - Debitoren");
        // The supplier's K-1 does not match "D*".
        EXPECT_EQ(column(list, f::OpMainKonto), (Texts{"D000001", "D000001", "D000002"}));
        EXPECT_EQ(list.cell(2, 2), "KUNDE");
        OpoListPicture(list, "opo_liste_debitoren.png");
        // "Bearbeiten" of the overview's toolbar edits the item and shows it anew.
        qvx::ScriptDialog("OpZKD", [](qvx::DlgDriver& d) {
            EXPECT_TRUE(d.enter(f::itOpzRefNr, "REF-B"));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.select(2));
        // The command opens the dialog scripted above, so that script has to be in place by now.
        EXPECT_TRUE(list.command(1167));
        EXPECT_EQ(list.cell(2, f::OpMainRefNr), "REF-B");
        // Selecting the row again keeps the choice independent of whether the selection survives
        // the refresh.
        EXPECT_TRUE(list.select(2));
        EXPECT_TRUE(list.choose());
    });
    // The buffer is input and output: it goes in as the pattern and comes back as the chosen
    // account, so it needs room for a full account number.
    char konto[10] = "D*";
    char nummer[21] = "";
    EXPECT_EQ(BrowseOpo(window(), konto, nummer), 1);
    EXPECT_STREQ(konto, "D000002");
    EXPECT_STREQ(nummer, "B-1");
}

// The multi-choice list gives every marked item.
TEST_F(OpoLists, MultiChoiceListGivesTheMarkedItems)
{
    HBROWSEOPO handle = nullptr;
    // The handle goes through open, BrowseOpoDo to show the list, the queries on the marked items,
    // and close. The marks are read after the list has ended, so the handle must stay open until
    // then.
    ASSERT_EQ(BrowseOpoOpenEx(window(), kCustomer, FALSE, &handle, FALSE), 1);
    qvx::ScriptBrowser("BrOpo", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.title(), "OP-Liste D000001");
        EXPECT_EQ(column(list, f::OpMainNummer), (Texts{"A-1", "A-3"}));
        EXPECT_TRUE(list.mark(0));
        EXPECT_TRUE(list.mark(1));
        OpoListPicture(list, "opo_liste_auswahl.png");
        EXPECT_TRUE(list.choose());
    });
    EXPECT_EQ(BrowseOpoDo(handle, ""), 1);
    ASSERT_EQ(BrowseOpoGetSelCount(handle, 0), 2);
    char konto[10] = "", nummer[21] = "";
    // The index counts marked items from 0, so 1 is the second one, A-3.
    EXPECT_EQ(BrowseOpoGetSelEx(handle, 1, konto, nummer), 1);
    EXPECT_STREQ(konto, "D000001");
    EXPECT_STREQ(nummer, "A-3");
    EXPECT_EQ(BrowseOpoClose(handle), 1);
    EXPECT_EQ(BrowseOpoGetSelCount(nullptr, 0), 0);
}

// The movements of a posted item with the voucher data of their postings,
// and the lines of the payment's posting.
TEST_F(OpoLists, MovementsShowTheirPostingsAndTheirLines)
{
    postOpoInvoice("RE-1", Amount(100), Amount(19));
    const DWORD payment = postOpoPayment("RE-1", Amount(50));
    qvx::ScriptBrowser("BrOpoSub", [&](qvx::BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 2);
        EXPECT_EQ(list.cell(0, 1), "RA");
        EXPECT_EQ(list.cell(1, 1), "ZE");
        EXPECT_EQ(list.cell(1, 3), "Z-1");
        EXPECT_EQ(list.cell(1, 4), "Zahlung");
        EXPECT_EQ(list.cell(1, 2), "10.04.2001");
        // The number returned by the posting ties the movement to the payment that caused it.
        EXPECT_EQ(list.cell(1, f::OpSubBuchungsNr), std::to_string(payment));
        OpoListPicture(list, "opo_bewegungen.png");
        qvx::ScriptBrowser("BrOpoBuchSub", [&](qvx::BrowseDriver& lines) {
            // The payment was posted to the customer, yet its line stands on the receivables
            // account.
            EXPECT_EQ(column(lines, f::BSubKonto), (Texts{kReceivables, kBank}));
            EXPECT_EQ(lines.cell(0, 123), "EUR");
            OpoListPicture(lines, "opo_buchungszeilen.png");
            EXPECT_TRUE(lines.close());
        });
        EXPECT_TRUE(list.select(1));
        // Opens the lines of the selected movement, here row 1, the payment.
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseOpoSub(window(), kCustomer, "RE-1"), 0);
}

// Deleting from the list removes the item and refreshes the rows.
TEST_F(OpoLists, DeleteCommandOfTheListDeletesTheItem)
{
    qvx::ScriptBrowser("BrOpo", [&](qvx::BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 2);
        EXPECT_TRUE(list.select(1));
        list.deleteRow();
        EXPECT_EQ(column(list, f::OpMainNummer), (Texts{"A-1"}));
        EXPECT_TRUE(list.close());
    });
    char konto[10] = "D000001";
    // The number buffer may be null when the caller does not want the number.
    BrowseOpo(window(), konto, nullptr);
    // Reads the table itself, since a row missing from the list alone would not prove the
    // deletion.
    EXPECT_FALSE(ReadItem(window(), kCustomer, "A-3").exists);
}

}  // namespace
}  // namespace ledger::test
