// Collection procedures on the fixture company: the built-in procedure 0,
// the drop-down, names to numbers, the list with its edit page and print,
// and the right to edit that the lists of this area check.
#include "KtMain1/collection.h"
#include "KtMain1/dunning_levels.h"
#include "KtMain1/payment_terms.h"
#include "KtMain1/tests/terms_support.h"
#include "ids/KtMain1.h"

namespace masterdata::test {
namespace {

using Collection = TermsTest;

// Follows collection procedures from the built-in number 0, which exists without a stored row, to
// those entered on the edit page, and on to the drop-down, the look-ups and the print. As in the
// other list tests, scripts are queued first and run when the list is opened, here by
// CInkasso::Browse. The last test takes away one right and checks three lists of the area with the
// same script.
TEST_F(Collection, ProcedureZeroIsBuiltIn)
{
    CInkasso inkasso(window());
    char name[kInkassoNameSize] = "";
    DWORD flags = 0;
    ASSERT_TRUE(inkasso.GetInfo(0, name, &flags));
    EXPECT_STREQ(name, "Rechnung");
    // 7 means that the lowest three bits are set.
    EXPECT_EQ(flags, 7u);
    EXPECT_FALSE(inkasso.GetInfo(3, name, &flags));

    HWND dialog = comboDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(inkasso.FillCombo(dialog, kCombo));
    EXPECT_EQ(entries(dialog, kCombo), (std::vector<Entry>{{"Rechnung", 0}}));

    // Starts at a value that neither look-up returns, so both outcomes show as written: 0 for the
    // built-in name and -1 for an unknown one.
    LONG number = 5;
    EXPECT_TRUE(inkasso.GetIdFromName("Rechnung", &number));
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(inkasso.GetIdFromName("Scheck", &number));
    EXPECT_EQ(number, -1);
    DlgClose(dialog);
}

// "Rechnung" in any case and a name already taken are refused; a new
// procedure keeps the flags ticked and joins the drop-down by name.
TEST_F(Collection, TheEditPageStoresNamesOnce)
{
    ScriptBrowser("BrInkasso", [&](BrowseDriver& list) {
        ScriptDialog("Inkasso", [&](DlgDriver& d) {
            EXPECT_TRUE(d.enter(m::InkassoName, "RECHNUNG"));
            EXPECT_TRUE(d.ok());
            // ok() is true for a refused entry too, since it only reports the button press;
            // whether the page was left is told by ended(). The page stays open, and the script
            // goes on to correct the name.
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(m::InkassoName, "Lastschrift"));
            EXPECT_TRUE(d.setCheck(m::InkassoFlags, 1));
            EXPECT_TRUE(d.setCheck(m::itInkassoZahlungsverkehr, 1));
            Picture(d.window(), "inkasso_dialog.png");
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        ScriptDialog("Inkasso", [&](DlgDriver& d) {
            EXPECT_TRUE(d.enter(m::InkassoName, "lastschrift"));
            EXPECT_TRUE(d.ok());
            EXPECT_FALSE(d.ended());
            EXPECT_TRUE(d.enter(m::InkassoName, "Kreditkarte"));
            EXPECT_TRUE(d.setCheck(m::itInkassoReferenz, 1));
            EXPECT_TRUE(d.ok()) << d.error();
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        EXPECT_EQ(list.rowCount(), 2);
        listPicture(list, "inkasso_liste.png");
        // Row 1 is the second procedure entered. It has number 2, so the two refused names used up
        // no numbers.
        EXPECT_TRUE(list.select(1));
        EXPECT_TRUE(list.choose());
    });
    CInkasso inkasso(window());
    LONG number = 0;
    char name[kInkassoNameSize] = "";
    DWORD flags = 0;
    // Opens the list and runs the script queued above; number, name and flags come from the row
    // chosen there.
    ASSERT_TRUE(inkasso.Browse(&number, name, &flags));
    EXPECT_EQ(number, 2);
    EXPECT_STREQ(name, "Kreditkarte");
    EXPECT_EQ(flags, DWORD{INKASSO_REFERENZ});
    const auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Das Inkassoverfahren 'RECHNUNG' existiert bereits.");
    EXPECT_EQ(shown[1], "Das Inkassoverfahren 'lastschrift' existiert bereits.");

    ASSERT_TRUE(inkasso.GetInfo(1, name, &flags));
    // The two boxes ticked for the first procedure, combined into one value.
    EXPECT_EQ(flags, DWORD{INKASSO_MAHNWESEN | INKASSO_ZAHLUNGSVERKEHR});
    HWND dialog = comboDialog();
    inkasso.FillCombo(dialog, kCombo);
    // The stored procedures come in order of name, not of number, and the built-in one stays in
    // front although its name would sort last.
    EXPECT_EQ(entries(dialog, kCombo), (std::vector<Entry>{{"Rechnung", 0}, {"Kreditkarte", 2}, {"Lastschrift", 1}}));
    EXPECT_TRUE(inkasso.GetIdFromName("Lastschrift", &number));
    EXPECT_EQ(number, 1);
    DlgClose(dialog);
}

TEST_F(Collection, TheListMarksEachProperty)
{
    auto r = table("$sInkasso");
    // Two of the properties are set, which is the number of marks expected in the print.
    const DWORD flags = INKASSO_MAHNWESEN | INKASSO_REFERENZ;
    SetFieldValue(r.get(), m::InkassoName, "Kreditkarte");
    SetFieldValue(r.get(), m::InkassoFlags, &flags);
    ASSERT_TRUE(dbStore(r.get(), m::InkassoNr));
    PicturedPrint picture("inkasso_druck");
    printAll();
    ASSERT_TRUE(ktmain1::PrintInkassoList(window()));
    const auto& pages = qvx::forms::DefaultRecordingOutput().last.pages;
    ASSERT_EQ(pages.size(), 1u);
    const std::string text = printed();
    EXPECT_NE(text.find("Inkassoverfahren"), std::string::npos) << text;
    EXPECT_NE(text.find("Sortiert nach Nummer"), std::string::npos) << text;
    EXPECT_NE(text.find("Kreditkarte"), std::string::npos) << text;
    // Counts each capital X in the whole print. This works only as long as no title or name on the
    // page contains one, so choose test names accordingly.
    std::size_t marks = 0;
    for (std::size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + 1)) ++marks;
    EXPECT_EQ(marks, 2u) << text;
}

// Without the right to edit master data every list of the area only shows
// and chooses.
TEST_F(Collection, EditingNeedsTheMasterDataRight)
{
    DWORD words[50] = {};
    // SetModuleRights gets the whole array, so the current words are read first and only one bit
    // of the first is cleared.
    for (int i = 0; i < 50; ++i) words[i] = GetModuleRights(window(), i);
    words[0] &= ~DWORD{0x8};
    ASSERT_TRUE(SetModuleRights(window(), 0, words));
    const auto viewOnly = [](BrowseDriver& list) {
        for (WORD command : {BRCMD_NEW, BRCMD_EDIT, BRCMD_COPY, BRCMD_DELETE}) {
            const auto shown = list.commands();
            EXPECT_EQ(std::find(shown.begin(), shown.end(), command), shown.end()) << list.title() << " " << command;
        }
        EXPECT_TRUE(list.close());
    };
    // The script captures nothing and names the list in its failure text, so one script can serve
    // all three.
    for (const char* name : {"BrZkd", "BrInkasso", "BrMahn"}) ScriptBrowser(name, viewOnly);
    BrowseZKD(window(), nullptr);
    ktmain1::BrowseInkasso(window());
    BrowseMahn(window());
}

}  // namespace
}  // namespace masterdata::test
