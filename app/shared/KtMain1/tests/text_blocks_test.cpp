// Text blocks and search trees: search codes, the root, the level editor,
// deleting nodes with filed rows, the text-block list with its edit page,
// the look-ups and the list prints.
#include <algorithm>
#include <string>
#include <vector>

#include "KtMain1/search_codes.h"
#include "KtMain1/search_trees.h"
#include "KtMain1/tests/formula_support.h"
#include "KtMain1/text_blocks.h"
#include "dlg/dlg.h"
#include "ids/KtMain1.h"
#include "ids/KtrWin.h"
#include "rtf/rtftext.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace masterdata::test {
namespace {

using namespace ktmain1;
namespace k = ids::KtrWin;
namespace m = ids::KtMain1;
using Texts = std::vector<std::string>;

// A code from its levels, the top level first.
tagTREEVAL code(std::initializer_list<WORD> levels)
{
    // The top level sits at the highest index: code({5, 10}) sets level[9] to 5 and level[8] to 10
    // and leaves the rest 0. The list may hold at most kTreeLevels numbers, as a longer one would
    // run below index 0.
    tagTREEVAL c{};
    int i = kTreeLevels - 1;
    for (WORD l : levels) c.level[i--] = l;
    return c;
}

TEST(SearchCodes, LevelsChildrenAndSubtrees)
{
    EXPECT_TRUE(IsRootCode(code({})));
    // ChildLevel gives the index at which a child's number goes: 9 below the root, 7 below a node
    // two levels deep. With all ten levels used there is no room for a child, and the result is
    // -1.
    EXPECT_EQ(ChildLevel(code({})), 9);
    EXPECT_EQ(ChildLevel(code({5, 10})), 7);
    EXPECT_EQ(ChildLevel(code({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), -1);
    EXPECT_TRUE(SameCode(ChildCode(code({5}), 8, 15), code({5, 15})));
    // The level is that of the child. {5, 15} ends at index 8 and is a direct child there; {5, 15,
    // 5} goes on below it, and {5} has no number at index 8.
    EXPECT_TRUE(IsDirectChild(code({5, 15}), 8));
    EXPECT_FALSE(IsDirectChild(code({5, 15, 5}), 8));
    EXPECT_FALSE(IsDirectChild(code({5}), 8));
    EXPECT_TRUE(InSubtree(code({5, 15, 5}), code({5})));
    // A node counts as part of its own subtree, and the root's subtree takes in other branches
    // too.
    EXPECT_TRUE(InSubtree(code({5}), code({5})));
    EXPECT_FALSE(InSubtree(code({6, 15}), code({5})));
    EXPECT_TRUE(InSubtree(code({6}), code({})));
    // The proposal is the next multiple of five above the given number, so 5 and 7 both lead to
    // 10. At the upper end it stops at 32767, the largest signed 16-bit number, instead of going
    // past it.
    const std::pair<WORD, WORD> next[] = {{0, 5}, {5, 10}, {7, 10}, {10, 15}, {32766, 32767}};
    for (auto [after, proposed] : next) EXPECT_EQ(NextChildNumber(after), proposed) << after;
}

TEST(TextBlockColumn, ShowsEightyCharactersOnOneLine)
{
    // The text has 123 characters once CR and LF have become a blank each: 22 up to "zwei", one
    // blank and 100 times x. It is cut to 80, and the line break shows as the two blanks in the
    // middle.
    qvx::StringPtr rtf(AnsiToRtf(("Zeile eins\r\nZeile zwei " + std::string(100, 'x')).c_str(), nullptr));
    const std::string column = TextBlockColumn(rtf.get());
    EXPECT_EQ(column.size(), 80u);
    EXPECT_EQ(column.substr(0, 22), "Zeile eins  Zeile zwei");
    // Text that is not RTF is taken as it is, and a lone line feed becomes a single blank.
    EXPECT_EQ(TextBlockColumn("Ä\nb"), "Ä b");
}

// Stores nodes, blocks and articles directly in their tables and reads them back the same way, so
// that the results of the lists are checked against the data and not against what the lists show.
class TextBlocks : public ListFormTest {
protected:
    void node(const SearchTree& tree, const tagTREEVAL& c, const char* name)
    {
        // Table and fields come from the tree description, which lets the same helper serve the
        // text-block tree and the article tree.
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, tree.table, 1));
        SetFieldValue(row.get(), tree.codeField, &c);
        SetFieldValue(row.get(), tree.nameField, name);
        ASSERT_TRUE(dbStore(row.get(), tree.codeField));
    }
    void block(const char* name, const tagTREEVAL& c, const char* text)
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*Tbs", 1));
        SetFieldValue(row.get(), k::TbsName, name);
        SetFieldValue(row.get(), k::TbsSuchCode, &c);
        qvx::StringPtr rtf(AnsiToRtf(text, nullptr));
        // A memo field is set through the address of a pointer to the text. The text itself stays
        // owned by rtf, which lives until the row has been stored.
        const char* memo = rtf.get();
        SetFieldValue(row.get(), k::TbsText, &memo);
        ASSERT_TRUE(dbStore(row.get(), k::TbsName));
    }
    void article(const char* nr, const tagTREEVAL& c)
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
        SetFieldValue(row.get(), k::ArtNr, nr);
        SetFieldValue(row.get(), k::ArtSuchCode, &c);
        ASSERT_TRUE(dbStore(row.get(), k::ArtNr));
    }
    // The nodes of a tree as "code name".
    Texts nodes(const SearchTree& tree)
    {
        Texts out;
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, tree.table, 3));
        // Walks the table in the order of the search code, so a parent comes before its children:
        // 05, 05.05, 05.10, 07.
        for (BOOL ok = dbGetFirst(row.get(), tree.codeField); ok; ok = dbGetNext(row.get(), tree.codeField)) {
            tagTREEVAL c{};
            GetFieldValue(row.get(), tree.codeField, &c);
            char text[64] = "";
            treevaltoa(&c, text);
            // The root's code has an empty text, which is why its entry starts with the blank, as
            // in " Allgemein".
            out.push_back(std::string(text) + " " + TextField(row.get(), tree.nameField));
        }
        return out;
    }
    // The code a row of the table is filed under, as text.
    std::string filedUnder(const char* table, WORD key, WORD field, const char* value)
    {
        qvx::RecordPtr row(dbCreateOpenRecord(window(), nullptr, table, 3));
        SetFieldValue(row.get(), key, value);
        // A missing row needs a text of its own, because the empty result already means that the
        // row is filed under the root.
        if (!dbFind(row.get(), key)) return "(fehlt)";
        tagTREEVAL c{};
        GetFieldValue(row.get(), field, &c);
        char text[64] = "";
        treevaltoa(&c, text);
        return text;
    }
};

TEST_F(TextBlocks, TheLevelEditorNumbersAndStoresTheChildrenOfANode)
{
    // The script runs while BrowseTBSBaum further down has the list open; the dialog scripts
    // inside it are queued just before the editRow() that opens the dialog.
    qvx::ScriptBrowser("BrTbsBaum", [&](qvx::BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 1);  // the root, made on opening
        EXPECT_EQ(list.cell(0, k::TbsBaumName), "Allgemein");
        // The root's first child gets number 5; a new row proposes 10.
        qvx::ScriptDialog("Suchbaum", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.caption(), "Suchbaum bearbeiten");
            EXPECT_EQ(d.text(m::itSuchbaumKnoten), "Allgemein");
            // A node without children opens with one row ready to be named.
            ASSERT_EQ(d.rows(m::TmpTbsNr), 1);
            EXPECT_EQ(d.cellText(m::TmpTbsNr, 0, m::TmpTbsNr), "5");
            // The number of this first row is fixed, whereas that of the added row can be changed,
            // which the duplicate below relies on.
            EXPECT_FALSE(d.cellEditable(m::TmpTbsNr, 0, m::TmpTbsNr));
            EXPECT_TRUE(d.enterCell(m::TmpTbsNr, 0, m::TmpTbsName, "Briefe")) << d.error();
            EXPECT_TRUE(d.newRow(m::TmpTbsNr)) << d.error();
            ASSERT_EQ(d.rows(m::TmpTbsNr), 2);
            EXPECT_EQ(d.cellText(m::TmpTbsNr, 1, m::TmpTbsNr), "10");
            EXPECT_TRUE(d.cellEditable(m::TmpTbsNr, 1, m::TmpTbsNr));
            EXPECT_TRUE(d.enterCell(m::TmpTbsNr, 1, m::TmpTbsName, "Mahnungen"));
            // Takes the number of "Briefe" on purpose. The first message comes on leaving the
            // cell, so enterCell() still succeeds.
            EXPECT_TRUE(d.enterCell(m::TmpTbsNr, 1, m::TmpTbsNr, "5"));
            EXPECT_TRUE(d.ok());  // the number is taken
            // ok() only reports that the button could be pressed; whether the dialog accepted the
            // input shows in ended().
            EXPECT_FALSE(d.ended());
            // 7 is free and lies between the proposals, so numbers need not be multiples of five.
            EXPECT_TRUE(d.enterCell(m::TmpTbsNr, 1, m::TmpTbsNr, "7"));
            Picture(d.window(), "suchbaum.png");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.editRow()) << list.error();
        // The root and its two new children. The list shows them at once, without being opened
        // again.
        EXPECT_EQ(list.rowCount(), 3);
        // The children of "Briefe" go one level deeper.
        ASSERT_TRUE(list.select(1));
        EXPECT_EQ(list.cell(1, k::TbsBaumName), "Briefe");
        qvx::ScriptDialog("Suchbaum", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(m::itSuchbaumKnoten), "Briefe");
            // The row already carries 5, so naming it makes node 05.05.
            EXPECT_TRUE(d.enterCell(m::TmpTbsNr, 0, m::TmpTbsName, "Angebote"));
            EXPECT_TRUE(d.newRow(m::TmpTbsNr));
            // Numbering starts afresh below each parent: the second child of "Briefe" is offered
            // 10, although 7 is the highest number in the level above.
            EXPECT_EQ(d.cellText(m::TmpTbsNr, 1, m::TmpTbsNr), "10");
            EXPECT_TRUE(d.enterCell(m::TmpTbsNr, 1, m::TmpTbsName, "Rechnungen"));
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.editRow());
        BrowsePicture(list.window(), "brtbsbaum.png");
        EXPECT_TRUE(list.close());
    });
    BrowseTBSBaum(window(), nullptr, nullptr, nullptr);
    // "Mahnungen" was stored before the children of "Briefe" but comes after them, as the code
    // decides the order.
    EXPECT_EQ(nodes(TextBlockTree()),
              (Texts{" Allgemein", "05 Briefe", "05.05 Angebote", "05.10 Rechnungen", "07 Mahnungen"}));
    // Once when the number was left, once more on "Ok".
    EXPECT_EQ(Messages(), (Texts{"Nummer ist bereits vergeben!", "Nummer ist bereits vergeben!"}));

    // An existing child is renamed, not stored twice.
    qvx::ScriptBrowser("BrTbsBaum", [&](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("Suchbaum", [&](qvx::DlgDriver& d) {
            // Two rows, not four: the editor holds the direct children of the root, and 05.05 and
            // 05.10 are one level further down.
            ASSERT_EQ(d.rows(m::TmpTbsNr), 2);
            EXPECT_EQ(d.cellText(m::TmpTbsNr, 1, m::TmpTbsName), "Mahnungen");
            EXPECT_TRUE(d.enterCell(m::TmpTbsNr, 1, m::TmpTbsName, "Erinnerungen"));
            EXPECT_TRUE(d.ok());
        });
        // No row has been selected, so the list edits the one it opens on, the root.
        EXPECT_TRUE(list.editRow());
        EXPECT_TRUE(list.close());
    });
    BrowseTBSBaum(window(), nullptr, nullptr, nullptr);
    // Still the last node with number 07, now under its new name.
    EXPECT_EQ(nodes(TextBlockTree()).back(), "07 Erinnerungen");
}

TEST_F(TextBlocks, DeletingANodeMovesItsRowsToTheRootAfterAskingOnce)
{
    // Two nested nodes with a block each and a neighbour outside the branch, so that the test
    // shows both what moves and what must stay.
    node(TextBlockTree(), code({}), "Allgemein");
    node(TextBlockTree(), code({5}), "Briefe");
    node(TextBlockTree(), code({5, 5}), "Angebote");
    node(TextBlockTree(), code({7}), "Mahnungen");
    block("GRUSS", code({5}), "Mit freundlichen Grüßen");
    block("ANGEBOT", code({5, 5}), "Wir bieten an");
    block("MAHNUNG", code({7}), "Bitte zahlen Sie");
    qvx::ScriptBrowser("BrTbsBaum", [&](qvx::BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 4);
        // The root refuses deletion even after a "Yes".
        qvx::BrowseDriver::answer(IDYES);
        EXPECT_FALSE(list.deleteRow());  // the root stays
        ASSERT_TRUE(list.select(1));     // "Briefe" with "Angebote"
        qvx::BrowseDriver::answer(IDYES);
        // The second box is the warning that rows will move to the root. Cancelling it keeps all
        // four nodes, although the first question was answered with "Yes".
        qvx::BrowseDriver::answer(IDCANCEL);
        EXPECT_FALSE(list.deleteRow());
        EXPECT_EQ(list.rowCount(), 4);
        qvx::BrowseDriver::answer(IDYES);
        // "Briefe" and "Angebote" both have a block, yet one "OK" covers them. A warning for each
        // node would find no second answer here.
        qvx::BrowseDriver::answer(IDOK);  // asked once for the whole branch
        EXPECT_TRUE(list.deleteRow());
        // Two of the four nodes went: the selected one and its child.
        EXPECT_EQ(list.rowCount(), 2);
        EXPECT_EQ(qvx::mouseWaitDepth(), 0);  // the wait cursor went with the deletion
        EXPECT_TRUE(list.close());
    });
    BrowseTBSBaum(window(), nullptr, nullptr, nullptr);
    EXPECT_EQ(nodes(TextBlockTree()), (Texts{" Allgemein", "07 Mahnungen"}));
    // An empty code means the root. The block of the deleted child moves there as well, not to
    // some level in between.
    EXPECT_EQ(filedUnder("*Tbs", k::TbsName, k::TbsSuchCode, "GRUSS"), "");
    EXPECT_EQ(filedUnder("*Tbs", k::TbsName, k::TbsSuchCode, "ANGEBOT"), "");
    // The block outside the branch keeps its code.
    EXPECT_EQ(filedUnder("*Tbs", k::TbsName, k::TbsSuchCode, "MAHNUNG"), "07");
    const Texts shown = Messages();
    // Two warnings: the cancelled attempt and the confirmed one. The attempt on the root did not
    // get as far as this warning.
    EXPECT_EQ(std::count(shown.begin(), shown.end(),
                         "Achtung\nAlle Einträge in diesem Ast werden\n auf die Ebene 'Allgemein' verschoben !"),
              2);

    // The article tree works the same on the articles.
    node(ArticleTree(), code({3}), "Schrauben");
    article("A-100", code({3}));
    qvx::ScriptBrowser("BrArtSuchBaum", [&](qvx::BrowseDriver& list) {
        ASSERT_EQ(list.rowCount(), 2);  // the root was made
        ASSERT_TRUE(list.select(1));
        qvx::BrowseDriver::answer(IDYES);
        qvx::BrowseDriver::answer(IDOK);
        EXPECT_TRUE(list.deleteRow());
        BrowsePicture(list.window(), "brartsuchbaum.png");
        EXPECT_TRUE(list.close());
    });
    BrowseArtSuchBaum(window(), nullptr, nullptr, nullptr);
    EXPECT_EQ(nodes(ArticleTree()), Texts{" Allgemein"});
    // The article itself remains and only loses its place in the tree; a deleted article would
    // give "(fehlt)".
    EXPECT_EQ(filedUnder("*sArtikel", k::ArtNr, k::ArtSuchCode, "A-100"), "");
}

TEST_F(TextBlocks, ABlockIsFiledUnderAValidNodeAndChosenWithItsText)
{
    node(TextBlockTree(), code({}), "Allgemein");
    node(TextBlockTree(), code({5}), "Briefe");
    // Filed under the root, so that it must vanish from the list as soon as "Briefe" is selected.
    block("ANREDE", code({}), "Sehr geehrte Damen und Herren,");
    qvx::ScriptBrowser("BrowserTbs", [&](qvx::BrowseDriver& list) {
        EXPECT_EQ(list.columnTitles(), (Texts{"Name", "Text"}));
        // Each level is indented by two blanks.
        EXPECT_EQ(list.treeNodes(), (Texts{"Allgemein", "  Briefe"}));
        // Selecting a node narrows the list to its blocks, and it also decides the code that a new
        // block starts with.
        ASSERT_TRUE(list.selectNode(1));
        EXPECT_EQ(list.rowCount(), 0);
        qvx::ScriptDialog("Textbaustein", [&](qvx::DlgDriver& d) {
            EXPECT_EQ(d.text(k::TbsSuchCode), "05");  // preset from the tree
            EXPECT_EQ(d.text(m::itTbsKnoten), "Briefe");
            EXPECT_TRUE(d.enter(k::TbsName, "GRUSS"));
            // No node 09 exists. Leaving the field merely empties the node name; the message and
            // the refusal follow on "Ok".
            EXPECT_TRUE(d.enter(k::TbsSuchCode, "09"));
            EXPECT_EQ(d.text(m::itTbsKnoten), "");
            EXPECT_TRUE(d.ok());  // no such node
            EXPECT_FALSE(d.ended());
            // The look-up chooses the node in the tree.
            qvx::ScriptBrowser("BrTbsBaum", [](qvx::BrowseDriver& tree) {
                ASSERT_TRUE(tree.select(1));
                EXPECT_TRUE(tree.choose());
            });
            EXPECT_TRUE(d.lookup(k::TbsSuchCode)) << d.error();
            EXPECT_EQ(d.text(k::TbsSuchCode), "05");
            EXPECT_EQ(d.text(m::itTbsKnoten), "Briefe");
            const char* rtf = "{\\rtf1\\ansi Mit freundlichen {\\b Gr\\'fc\\'dfen}}";
            // The text goes into the control as a memo value, RTF included, on the first page of
            // the frame. Its escapes fc and df stand for ü and ß, so the column expected below
            // also proves the conversion from RTF.
            DlgSetItemValue(DlgMultiGetDlg(d.window(), 0), m::itTbsText, QVT_MEMO, &rtf);
            Picture(d.window(), "textbaustein.png");
            EXPECT_TRUE(d.ok());
            EXPECT_TRUE(d.ended());
        });
        EXPECT_TRUE(list.newRow()) << list.error();
        ASSERT_EQ(list.rowCount(), 1);
        EXPECT_EQ(list.rowTexts(0), (Texts{"GRUSS", "Mit freundlichen Grüßen"}));
        // -1 lifts the selection in the tree, and the block filed under the root shows up again.
        ASSERT_TRUE(list.selectNode(-1));
        EXPECT_EQ(list.rowCount(), 2);
        BrowsePicture(list.window(), "browsertbs.png");
        // If the search does not find the new block, row 1 is taken, where it stands after
        // "ANREDE".
        ASSERT_TRUE(list.search("GRUSS") || list.select(1));
        EXPECT_TRUE(list.choose());
    });
    char* text = nullptr;
    char name[kTextBlockNameSize] = "";
    // The chosen text comes back as RTF in a string that the caller owns, hence the StringFree()
    // below; the name goes into the caller's buffer.
    EXPECT_EQ(BrowseTbs(window(), &text, name), 1);
    EXPECT_STREQ(name, "GRUSS");
    qvx::StringPtr plain(RtfToAnsi(text));
    EXPECT_STREQ(plain.get(), "Mit freundlichen Grüßen");
    StringFree(&text);
    // The one refused "Ok" accounts for the only message; the corrected code passes without
    // another.
    EXPECT_EQ(Messages(), Texts{"Ungültiger Suchbaumschlüssel"});
}

TEST_F(TextBlocks, LookUpsFindABlockByNameOrBySearchCode)
{
    // Stored in mixed case, so that "gRUSS" differs from it in both directions.
    block("Gruss", code({5}), "Mit freundlichen Grüßen");
    block("ANREDE", code({7, 2}), "Sehr geehrte Damen und Herren,");
    const struct {
        const char* key;
        bool data, memo;
        const char* text;
    } cases[] = {
        {"gRUSS", true, true, "Mit freundlichen Grüßen"},  // the name without regard to case
        {"05", true, true, "Mit freundlichen Grüßen"},     // a digit: the search code
        {"07.02", true, true, "Sehr geehrte Damen und Herren,"},
        {"ANR", false, false, ""},  // no prefix match
        {"08", false, false, ""},
        {"", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Both look-ups start with an old text, because they treat it differently on a miss:
        // TbsGetData leaves it alone, TbsGetMemo drops it before searching.
        char* data = StringNew("alt");
        EXPECT_EQ(TbsGetData(window(), c.key, &data) != 0, c.data);
        qvx::StringPtr dataPlain(RtfToAnsi(data));
        // For "ANR" this expects the old "alt" and the memo check below an empty text, while for
        // "05" both expect the greeting.
        EXPECT_STREQ(dataPlain.get(), c.data ? c.text : "alt");
        char* memo = StringNew("alt");
        EXPECT_EQ(TbsGetMemo(window(), c.key, &memo) != 0, c.memo);
        // After a miss the memo may be a null pointer, which is turned into an empty text before
        // the conversion.
        qvx::StringPtr memoPlain(RtfToAnsi(memo ? memo : ""));
        EXPECT_STREQ(memoPlain.get(), c.text);  // set to none first
        // The look-ups may have replaced the strings, so the current pointers are freed, not the
        // ones made at the start of the round.
        StringFree(&data);
        StringFree(&memo);
    }
}

TEST_F(TextBlocks, TheListsPrintBlocksWithTheirTextAndTheNodesOfABranch)
{
    node(TextBlockTree(), code({}), "Allgemein");
    node(TextBlockTree(), code({5}), "Briefe");
    node(TextBlockTree(), code({5, 5}), "Angebote");
    node(TextBlockTree(), code({7}), "Mahnungen");
    block("GRUSS", code({5}), "Mit freundlichen Grüßen");
    qvx::ScriptBrowser("BrowserTbs", [&](qvx::BrowseDriver& list) {
        // All rows, no range and with preview; the answer must be queued before print() asks for
        // it.
        qvx::HeadlessHostDialogs().answerSelection({true, "", "", true});
        EXPECT_TRUE(list.print());
        EXPECT_TRUE(list.close());
    });
    BrowseTbs(window(), nullptr, nullptr);
    // The count goes on within the test, so the tree list below is job 2.
    ASSERT_EQ(printedJobs(), 1);
    for (const char* expected : {"Textbausteinliste", "GRUSS", "Mit freundlichen Grüßen"})
        EXPECT_NE(printedText().find(expected), std::string::npos) << expected;

    // The tree list of "Briefe": its branch only, named in the subtitle.
    qvx::ScriptBrowser("BrTbsBaum", [&](qvx::BrowseDriver& list) {
        // The selected row sets the branch that is printed: "Briefe" brings "Angebote" with code
        // 05.05 along.
        ASSERT_TRUE(list.select(1));
        qvx::HeadlessHostDialogs().answerSelection({true, "", "", true});
        EXPECT_TRUE(list.print());
        EXPECT_TRUE(list.close());
    });
    BrowseTBSBaum(window(), nullptr, nullptr, nullptr);
    ASSERT_EQ(printedJobs(), 2);
    const std::string text = printedText();
    for (const char* expected : {"Suchbaumliste", "Briefe", "Angebote", "05.05"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // "Mahnungen" is stored but lies outside the branch, so finding it would mean that the whole
    // tree had been printed.
    EXPECT_EQ(text.find("Mahnungen"), std::string::npos);
}

}  // namespace
}  // namespace masterdata::test
