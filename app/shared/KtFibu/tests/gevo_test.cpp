// The business transactions: their list with the edit page (numbers below
// 1000, unique names, proposals of the side's kinds, user groups), the
// deletion of types the user did not make, the tree with its top node and
// the moving of a deleted node's transactions, the sort dialog, the list
// print and the tree view of the posting masks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KtFibu/postings/booking_types.h"
#include "KtFibu/postings/gevo.h"
#include "KtFibu/tests/booking_types_support.h"
#include "KtUtils/account_display.h"
#include "KtFibu/tests/ledger_test.h"
#include "KtMain1/search_codes.h"
#include "KtMain2/tests/accounts_support.h"
#include "br/br_driver.h"
#include "controls/treeview.h"
#include "dlg/dlg_driver.h"
#include "ids/KtFibu.h"
#include "ids/KtMain1.h"
#include "qtui/browse_view.h"
#include "utils/msgbox.h"
#include "win/window.h"
#include "wux/field_values.h"

namespace ledger::test {
namespace {

using namespace ktfibu;
namespace f = ids::KtFibu;
using Texts = std::vector<std::string>;
using masterdata::test::AccountRow;
using masterdata::test::StoreAccount;

// Shared ground for the tests: two accounts, one standard text and three booking types, on whose
// exact values the row counts and orders below depend. The helpers open records of their own on
// the tables, so a test compares what was stored and not what a list or page still shows.
class Gevos : public LedgerTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the records below are all stored through
        // window().
        LedgerTest::SetUp();
        StoreAccount(window(), AccountRow{"S120000", "Bank", 'F'});
        StoreAccount(window(), AccountRow{"S840000", "Erlöse 19 %", 'E'});
        StoreStandardText(window(), 7, "Barverkauf");
        BookingType sale = Gevo(1, "Barverkauf", "F", "E", 'U', 'S');
        sale.textNumber = 7;
        // Bits 0 and 2 (1 + 4 = 5) stand for user groups 1 and 3. The sort dialog test asks for
        // masks 0x4 and 0x1 and finds this type with both.
        sale.userGroups = 0x5;
        sale.account = "S120000";
        StoreBookingType(window(), sale);
        BookingType own = Gevo(2, "Eigener Vorfall", "F", "E", '-', 'S');
        // Type 2 alone is given this mark here, and the deletion test relies on that: it goes,
        // while type 1 is refused.
        own.userMade = true;
        StoreBookingType(window(), own);
        // The expert mask keeps this type out of the business transaction list, the group-filtered
        // list, the posting tree and the list print. It still counts in the sort dialog and in the
        // list of all booking types.
        StoreBookingType(window(), Gevo(3, "Intern", "DF", "E", 'U', 'S', kMaskExpert));
    }
    Texts treeNodes()
    {
        Texts names;
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$GEVOBaum", 3));
        // Reading along the code index gives the nodes in tree order, the top node with its
        // all-zero code first, whatever order they were stored in.
        for (BOOL more = dbGetFirst(r.get(), f::GEVOBaumCode); more; more = dbGetNext(r.get(), f::GEVOBaumCode))
            names.push_back(qvx::TextField(r.get(), f::GEVOBaumName));
        return names;
    }
    void storeNode(const tagTREEVAL& code, const char* name)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$GEVOBaum", 1));
        SetFieldValue(r.get(), f::GEVOBaumCode, &code);
        SetFieldValue(r.get(), f::GEVOBaumName, name);
        // A failed ASSERT leaves this helper but not the calling test, which goes on without the
        // node.
        ASSERT_TRUE(dbStore(r.get(), f::GEVOBaumCode)) << name;
    }
    void fileUnder(LONG number, const tagTREEVAL& code)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$sBuchArt", 1));
        SetFieldValue(r.get(), f::BuchArtNr, &number);
        // The row is found by its number before the tree code is set, so the update writes the new
        // code along with the row's other fields as they were stored.
        ASSERT_TRUE(dbFind(r.get(), f::BuchArtNr));
        SetFieldValue(r.get(), f::BuchArtBaumCode, &code);
        ASSERT_TRUE(dbUpdate(r.get(), f::BuchArtNr));
    }
    BookingType stored(LONG number)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window(), Instance(), "$sBuchArt", 3));
        SetFieldValue(r.get(), f::BuchArtNr, &number);
        // EXPECT instead of ASSERT, since ASSERT cannot be used in a function that returns a
        // value. For a missing number the failure is reported and the record is still read.
        EXPECT_TRUE(dbFind(r.get(), f::BuchArtNr)) << number;
        return ReadBookingType(r.get());
    }
};

TEST_F(Gevos, TheListShowsTheBusinessTransactionsAndChecksANewOne)
{
    qvx::ScriptBrowser("BrGevo", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 2);  // not the expert mask's internal type
        // The three cells are joined, so this checks for two marks in all and does not tell which
        // of the columns hold them.
        EXPECT_EQ(list.cell(0, 2) + list.cell(0, 3) + list.cell(0, 4), "XX");
        EXPECT_EQ(list.cell(0, 5), "Barverkauf");
        const Texts titles = list.columnTitles();
        for (const char* title : {"Geschäftsvorfall", "Konto", "Geg.Konto", "Buchungstext"})
            EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("gevo_list.png"), &why)) << why;
        // The page's script has to be registered before newRow() opens the page. The scripts nest
        // the same way throughout: the inner one is set up just before the call that needs it.
        qvx::ScriptDialog("BuchArtGevo", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(f::BuchArtNr), "0");
            EXPECT_TRUE(d.enter(f::BuchArtNr, "1000"));
            EXPECT_TRUE(d.enter(f::BuchArtName, "Barverkauf"));
            EXPECT_TRUE(d.enter(f::BuchArtSollArten, "F"));
            EXPECT_TRUE(d.enter(f::BuchArtHabenArten, "E"));
            // ok() returns true even when the page refuses the input; ended() shows whether the
            // page was left.
            EXPECT_TRUE(d.ok());  // 1000 is too high
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(f::BuchArtNr, "10"));
            EXPECT_TRUE(d.ok());  // the name is taken
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(f::BuchArtName, "Kassenverkauf"));
            EXPECT_TRUE(d.enter(f::BuchArtGegenKtoVorschlag, "S120000"));  // a financial account on the credit side
            EXPECT_EQ(d.text(f::itGevoGegenKontoName), "Das Konto hat die falsche Kontenart!");
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            // This account was stored with kind 'E', the kind entered above for the credit side,
            // so its name replaces the error text.
            EXPECT_TRUE(d.enter(f::BuchArtGegenKtoVorschlag, "S840000"));
            EXPECT_EQ(d.text(f::itGevoGegenKontoName), "Erlöse 19 %");
            EXPECT_TRUE(d.enter(f::BuchArtBuchTxtNummer, "8"));  // no such text
            EXPECT_EQ(d.text(f::itGevoText), "");
            // No row is selected before choose(), so the row the list opens on is taken. It has to
            // be text 7 from the set-up, which then replaces the unknown 8.
            qvx::ScriptBrowser("BrBuchTxt", [&](qvx::BrowseDriver& texts) { EXPECT_TRUE(texts.choose()); });
            EXPECT_TRUE(d.lookup(f::BuchArtBuchTxtNummer));
            EXPECT_EQ(d.text(f::BuchArtBuchTxtNummer), "7");
            EXPECT_EQ(d.text(f::itGevoText), "Barverkauf");
            EXPECT_TRUE(d.setCheck(f::itGevoGruppe2, 1));
            Picture(d.window(), "gevo_edit.png");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_EQ(list.rowCount(), 3);
        EXPECT_TRUE(list.close());
    });
    EXPECT_EQ(BrowseBuchArtGevo(window(), 0), 1);
    // Two messages for three refusals: the wrong kind of account is told in the name field of the
    // page and opens no message box.
    EXPECT_EQ(Messages(), (Texts{"Es dürfen nur Geschäftsvorfall-Nummern unter 1000 eingegeben werden",
                                 "Bitte wählen Sie eine andere Bezeichnung !"}));
    const BookingType t = stored(10);
    // The script never sets this mark; a type entered through the page gets it by itself and can
    // therefore be deleted later.
    EXPECT_TRUE(t.userMade);
    // The box of group 2 is bit 1, so the mask is 1 << 1 = 2.
    EXPECT_EQ(t.userGroups, 2u);
    EXPECT_EQ(t.sortNumber, 20);  // the highest (15) plus 5
    EXPECT_EQ(t.textNumber, 7);
    EXPECT_EQ(t.contraAccount, "S840000");
}

TEST_F(Gevos, OnlyTypesTheUserMadeCanBeDeleted)
{
    qvx::HeadlessMessages().answer(IDYES);
    qvx::ScriptBrowser("BrGevo", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.select(0));
        // The result is left unchecked; the unchanged row count and the message tested below prove
        // the refusal.
        list.deleteRow();
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.deleteRow()) << list.error();
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.close());
    });
    BrowseBuchArtGevo(window(), 0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages()[0].find("Die Buchungsart Barverkauf"), std::string::npos) << Messages()[0];
    // The table is asked as well, because the list's row count alone would not prove that the
    // record is gone.
    EXPECT_FALSE(BuchArtNumberExists(window(), 2));
    EXPECT_TRUE(BuchArtNumberExists(window(), 1));
}

// The tree gets its top node; a node with business transactions goes after
// one question and they move to the top node, an empty one without.
TEST_F(Gevos, DeletingATreeNodeMovesItsTransactionsToTheTop)
{
    qvx::ScriptBrowser("BrGevoBaum", [&](qvx::BrowseDriver& list) {
        // The set-up stores no node, so this one row is the top node that opening the tree list
        // creates.
        ASSERT_EQ(list.rowCount(), 1);
        qvx::ScriptDialog("Suchbaum", [&](qvx::DlgDriver& d) {
            namespace m = ids::KtMain1;
            EXPECT_TRUE(d.enterCell(m::TmpTbsNr, 0, m::TmpTbsName, "Verkauf"));
            EXPECT_TRUE(d.newRow(m::TmpTbsNr));
            EXPECT_TRUE(d.enterCell(m::TmpTbsNr, 1, m::TmpTbsName, "Einkauf"));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.editRow()) << list.error();
        EXPECT_EQ(list.rowCount(), 3);
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("gevo_tree.png"), &why)) << why;
        EXPECT_TRUE(list.close());
    });
    BrowseGevoBaum(window(), nullptr, nullptr);
    // The nodes stand in the order of entry, not of the alphabet: "Verkauf" was typed first and
    // has the lower code.
    EXPECT_EQ(treeNodes(), (Texts{"Geschäftsvorfälle", "Verkauf", "Einkauf"}));

    // The first business transaction filed under "Verkauf" from its page.
    qvx::ScriptBrowser("BrGevo", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("BuchArtGevo", [&](qvx::DlgDriver& d) {
            qvx::ScriptBrowser("BrGevoBaum", [&](qvx::BrowseDriver& tree) {
                // Row 0 is the top node, so row 1 is "Verkauf".
                EXPECT_TRUE(tree.select(1));
                EXPECT_TRUE(tree.choose());
            });
            EXPECT_TRUE(d.lookup(f::BuchArtBaumCode));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.select(0));
        EXPECT_TRUE(list.editRow()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseBuchArtGevo(window(), 0);
    // The first child of the top node has 5 at the highest level of its code.
    EXPECT_TRUE(ktmain1::SameCode(stored(1).treeCode, ktmain1::ChildCode(tagTREEVAL{}, ktmain1::kTreeLevels - 1, 5)));

    qvx::HeadlessMessages().answer(IDYES);  // the list's question
    qvx::HeadlessMessages().answer(IDOK);   // the move
    // This third answer is for "Einkauf", which is empty and so needs no second one for a move.
    qvx::HeadlessMessages().answer(IDYES);
    qvx::ScriptBrowser("BrGevoBaum", [&](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.deleteRow()) << list.error();
        // Row 1 again: with "Verkauf" gone, "Einkauf" has moved up into its place.
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.deleteRow()) << list.error();
        EXPECT_EQ(list.rowCount(), 1);
        EXPECT_TRUE(list.close());
    });
    BrowseGevoBaum(window(), nullptr, nullptr);
    EXPECT_EQ(treeNodes(), Texts{"Geschäftsvorfälle"});
    EXPECT_TRUE(ktmain1::IsRootCode(stored(1).treeCode));
    int moves = 0;
    for (const std::string& m : Messages()) moves += m.find("verschoben") != std::string::npos;
    // Exactly one message about moving shows that the empty node went without that question.
    EXPECT_EQ(moves, 1);
}

TEST_F(Gevos, TheSortDialogMovesEntriesAndStoresTheOrder)
{
    std::vector<SortEntry> entries{{1, "a"}, {2, "b"}};
    EXPECT_EQ(MoveSortEntry(entries, 0, -1), 0);  // the first cannot go up
    EXPECT_EQ(MoveSortEntry(entries, 1, 1), 1);   // the last cannot go down
    // The return value is the entry's new index, which equals the old one when the entry is
    // already at the edge.
    EXPECT_EQ(MoveSortEntry(entries, 1, -1), 0);
    EXPECT_EQ(entries[0].name, "b");

    qvx::ScriptDialog("GevoSort", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.select(f::itGevoSortListe, 2));
        EXPECT_TRUE(d.click(f::itGevoSortHoch));
        // The selection has to follow the moved entry: 1, 2, 3 becomes 1, 3, 2 and then 3, 1, 2.
        // If it stayed on the last row, the second click would restore the first order.
        EXPECT_TRUE(d.click(f::itGevoSortHoch));
        Picture(d.window(), "gevo_sort.png");
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(InitGevoSortDlg(window()), 1);
    const std::vector<SortEntry> sorted = SortedBookingTypes(window());
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ((std::vector<LONG>{sorted[0].number, sorted[1].number, sorted[2].number}), (std::vector<LONG>{3, 1, 2}));
    // Saving numbers the entries by position in steps of 5, so type 3 in front gets 5 and type 2
    // in third place gets 15.
    EXPECT_EQ(stored(3).sortNumber, 5);
    EXPECT_EQ(stored(2).sortNumber, 15);

    qvx::ScriptDialog("GevoSort", [&](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(f::itGevoSortRunter));
        // The list filled with the types offered to user group 3 (bit 2),
        // then to group 1: never the expert mask's.
        for (const auto& [groups, size] : {std::pair{DWORD{0x4}, 1}, std::pair{DWORD{0x1}, 2}}) {
            // Filling replaces the entries already there: the dialog's three become one, then two.
            // If they were added, the second count would be higher.
            EXPECT_EQ(FillComboBuchArt(window(), d.window(), f::itGevoSortListe, groups), 1);
            EXPECT_EQ(DlgListGetSize(d.window(), f::itGevoSortListe), size) << groups;
        }
        // The item data is the type's number. In the saved order 3, 1, 2 the expert type drops
        // out, which leaves type 1 in front.
        EXPECT_EQ(DlgListGetItemData(d.window(), f::itGevoSortListe, 0), 1);
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(InitGevoSortDlg(window()), 0);
    // Cancelling returns 0 and stores nothing, so type 3 keeps the 5 from the first run in spite
    // of the click before.
    EXPECT_EQ(stored(3).sortNumber, 5);
}

TEST_F(Gevos, EveryBookingTypeCanBeChosen)
{
    qvx::ScriptBrowser("BrBuchArt", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.rowCount(), 3);
        std::string why;
        EXPECT_TRUE(qvx::RenderBrowseToPng(list.window(), PicturePath("booking_types.png"), &why)) << why;
        EXPECT_TRUE(list.select(2));
        EXPECT_TRUE(list.choose());
    });
    LONG number = 0;
    EXPECT_EQ(BrowseBuchArt(window(), &number), 1);
    // The number started at 0, so the 3 can come only from the chosen row.
    EXPECT_EQ(number, 3);
}

// The posting masks' tree: nodes in code order under their parents, the
// business transactions of the empty mask under their node.
TEST_F(Gevos, TheTreeViewHoldsNodesAndTheirTransactions)
{
    const tagTREEVAL top{};
    // A child's 5 goes one level below its parent's: kTreeLevels - 1 under the top node,
    // kTreeLevels - 2 under "Verkauf".
    const tagTREEVAL sales = ktmain1::ChildCode(top, ktmain1::kTreeLevels - 1, 5);
    const tagTREEVAL shop = ktmain1::ChildCode(sales, ktmain1::kTreeLevels - 2, 5);
    storeNode(top, "Geschäftsvorfälle");
    storeNode(sales, "Verkauf");
    storeNode(shop, "Laden");
    fileUnder(1, shop);

    HWND parent = CreateWindowHandle(nullptr);
    qvx::ControlCreate create;
    create.parent = parent;
    create.id = 200;
    HWND tree = qvx::CreateTreeView(create);
    EXPECT_EQ(FillGevoTree(window(), tree), 1);
    Texts items;
    for (HTREEITEM item = TreeViewGetFirstItem(tree); item; item = TreeViewGetNextItem(tree, item)) {
        std::string depth;
        // One dot for each ancestor, so the flat list of texts also proves the nesting.
        for (HTREEITEM up = TreeViewGetParentItem(tree, item); up; up = TreeViewGetParentItem(tree, up)) depth += ".";
        char text[80] = "";
        TreeViewGetItemText(tree, item, text, sizeof text);
        items.push_back(depth + text +
                        (TreeViewGetItemData(tree, item) ? "#" + std::to_string(TreeViewGetItemData(tree, item)) : ""));
    }
    // "Verkauf" stands beside the top node and not under it, although its code is a child's. Type
    // 2 was never filed and hangs under the top node. Nodes have item data 0 and so no "#", while
    // transactions hold their type's number.
    EXPECT_EQ(items, (Texts{"Geschäftsvorfälle", ".Eigener Vorfall#2", "Verkauf", ".Laden", "..Barverkauf#1"}));
    DestroyWindow(parent);
}

TEST_F(Gevos, TheListPrintsTheBusinessTransactions)
{
    // The recorder has to exist before GevoList runs, as the checks below read the job and its
    // pages from it.
    masterdata::test::RecordedListPrint print(company());
    EXPECT_EQ(GevoList(window(), nullptr), 1);
    ASSERT_EQ(print.jobs(), 1);
    ASSERT_FALSE(print.pages().empty());
    const std::string text = print.pages()[0].allText();
    for (const std::string& expected :
         {std::string("Geschäftsvorfälle"), std::string("Barverkauf"), std::string("Eigener Vorfall"),
          ktutils::AccountDisplayNumber("S120000")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(text.find("Intern"), std::string::npos) << text;
}

}  // namespace
}  // namespace ledger::test
