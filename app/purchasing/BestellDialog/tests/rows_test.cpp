// The rows of the window: the position clipboard (copy, cut, paste as new
// positions, text rows left out of goods receipts), renumbering by levels,
// and the totals from the tax buckets with and without tax in the prices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BestellDialog/tests/window_support.h"
#include "BestellDialog/totals.h"

namespace bestelldlg::test {
namespace {

namespace s = ids::BestellDialog;

// Fixture that gives every test a window opened through the application, with one new order in it
// and no message left over. The tests fill the rows, run the window's commands directly and then
// check the rows, the messages shown and the quantity ordered for the article.
class Rows : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A fatal failure in the base class returns only from its own SetUp, so it has to be
        // checked here before the window is used.
        if (HasFatalFailure()) return;
        grant(0xFF);
        ASSERT_TRUE(openApplication());
        ASSERT_NO_FATAL_FAILURE(newOrder());
        // Drops what opening the window and the order showed, because some tests expect exactly
        // one message.
        qvx::HeadlessMessages().reset();
    }
    // Selects exactly the given rows. Every row is unmarked first, so an earlier selection doesn't
    // add to this one and an empty list leaves nothing selected.
    void select(std::initializer_list<int> rows)
    {
        for (int i = 0; i < RowCount(); ++i) DlgTableSetSel(Win().mainDlg, kItemPositions, i, FALSE);
        for (int r : rows) DlgTableSetSel(Win().mainDlg, kItemPositions, r, TRUE);
    }
};

// Follows one article row of 3 and one text row through copy, two pastes, a save and a cut of
// everything.
TEST_F(Rows, PastedPositionsAreNewEachTimeAndCutLeavesAnEmptyRow)
{
    putArticleRow(0, kArticle, 3, Currency(1, 5000));
    putTextRow("frei Haus");
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    ASSERT_EQ(RowCount(), 2);

    select({0, 1});
    EXPECT_EQ(Clipboard(z::cmdClipboard_Copy), 0) << "the command answers 0";
    Clipboard(z::cmdClipboard_Paste);
    Clipboard(z::cmdClipboard_Paste);
    ASSERT_EQ(RowCount(), 6) << ::testing::PrintToString(shownTexts());
    int pasted = 0;
    for (int i = 0; i < 6; ++i) {
        qvx::RecordPtr r = row(i);
        // The save gave the two original rows their ids, so an id of 0 tells a pasted row from its
        // source.
        if (qvx::LongField(r.get(), k::BestPosId) != 0) continue;
        ++pasted;
        // A save orders only the difference from the stored quantity. A pasted row that kept the 3
        // of its source as stored would order nothing.
        EXPECT_EQ(qvx::MoneyField(r.get(), l::BestPosMengeDisk), Currency()) << "nothing of row " << i << " is stored";
    }
    EXPECT_EQ(pasted, 4) << "each paste adds new positions";
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    // 3 from the original row and 3 from each of the two pastes; the text rows add nothing.
    EXPECT_EQ(ordered(), Currency(9)) << "each pasted position orders its 3";

    BearbeitenAllesMarkieren(z::cmdBearbeitenAllesMarkieren);
    Clipboard(z::cmdClipboard_Cut);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_TRUE(IsRowEmpty(0));
}

TEST_F(Rows, CopyingNothingEmptiesTheClipboardAndReceiptsTakeNoTextRows)
{
    putArticleRow(0, kArticle, 3, Currency(1, 5000));
    putTextRow("frei Haus");
    select({0, 1});
    Clipboard(z::cmdClipboard_Copy);

    // A goods receipt leaves the text row out.
    chooseSupplier(kSupplier);
    ASSERT_EQ(command(z::cmdDateiNeu_Lagerzugang), 1);
    ASSERT_EQ(Win().currentDocType, bestelllib::doc_kind::kWareneingang);
    // The receipt starts without rows, so the single row counted after the paste can only come
    // from the clipboard.
    ASSERT_EQ(RowCount(), 0);
    Clipboard(z::cmdClipboard_Paste);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(qvx::LongField(row(0).get(), k::BestPosType), bestelllib::pos_type::kNormal);

    // Copying with no row selected replaces the earlier clipboard content with nothing, so the
    // paste finds no rows and says so.
    select({});
    Clipboard(z::cmdClipboard_Copy);
    qvx::HeadlessMessages().reset();
    Clipboard(z::cmdClipboard_Paste);
    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], text(s::sZwischenablageLeer));
}

TEST_F(Rows, ClipboardIsRefusedInInventoryCounts)
{
    // Setting the type alone is enough, as the refusal depends on the current document type. Copy
    // answers 0 on success as well, so only the message proves the refusal.
    Win().currentDocType = bestelllib::doc_kind::kInventur;
    EXPECT_EQ(Clipboard(z::cmdClipboard_Copy), 0);
    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], text(s::sNichtBeiInventur));
}

// Deleting rows asks first (OK and Cancel); cancelled, the rows stay;
// confirmed, they go, and the next save gives their quantities back.
TEST_F(Rows, DeletedRowsGoAfterTheQuestionAndTheSaveGivesTheirQuantityBack)
{
    putArticleRow(0, kArticle, 3, Currency(1, 5000));
    putArticleRow(1, kArticle, 4, Currency(1, 5000));
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    ASSERT_EQ(ordered(), Currency(7));
    select({0});
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(BearbeitenLoeschen(z::cmdBearbeitenLoeschen), 0);
    EXPECT_EQ(RowCount(), 2);
    const auto shown = shownTexts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("markierten Positionen"), std::string::npos) << shown[0];

    // Marks the row again, so the second attempt doesn't depend on the selection surviving the
    // cancelled one.
    select({0});
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(BearbeitenLoeschen(z::cmdBearbeitenLoeschen), 1);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(qvx::MoneyField(row(0).get(), k::BestPosMenge), Currency(4));
    EXPECT_FALSE(Win().isSaved);
    ASSERT_EQ(DateiSpeichern(z::cmdDateiSpeichern), 1);
    // Of the 7 ordered, the save gives back the 3 of the deleted row.
    EXPECT_EQ(ordered(), Currency(4));
}

// Only the depth of an old number counts, not its digits: after "3" and "9" became 1 and 2, "7.4"
// becomes 2.1. A second-level row with no top-level row before it counts under 0, so "5.5" becomes
// 0.1.
TEST(Renumbering, RowsKeepTheirLevels)
{
    struct Case {
        std::vector<std::string> before, after;
    };
    const Case cases[] = {
        {{"1", "1.1", "1.2", "2"}, {"1", "1.1", "1.2", "2"}},
        {{"3", "9", "7.4"}, {"1", "2", "2.1"}},
        {{"1", "1.5", "7"}, {"1", "1.1", "2"}},
        {{"5.5"}, {"0.1"}},
    };
    for (const Case& c : cases) {
        // Carries the last number given from row to row, so it starts again at "0" for each case.
        std::string counter = "0";
        std::vector<std::string> numbers;
        for (const std::string& n : c.before) numbers.push_back(NextRowNumber(counter, n));
        EXPECT_EQ(numbers, c.after) << ::testing::PrintToString(c.before);
    }
}

TEST_F(Rows, RenumberingSkipsEmptyNumbersAndClearsPageBreaks)
{
    putArticleRow(0, kArticle, 1, Currency(1));
    // Taken before the table is cleared, this record serves as the template for all five rows.
    qvx::RecordPtr r = row(0);
    const char* numbers[] = {"1", "", "", "1.5", "7"};
    const LONG types[] = {0, 0, 2, 0, 0};
    DlgTableClear(Win().mainDlg, kItemPositions);
    for (int i = 0; i < 5; ++i) {
        qvx::SetLongField(r.get(), k::BestPosType, types[i]);
        // The row of type 2 gets a number on purpose: left empty, it couldn't show that
        // renumbering clears it.
        SetFieldValue(r.get(), k::BestPosNr, i == 2 ? "3" : numbers[i]);
        ASSERT_GE(DlgTableAddRecord(Win().mainDlg, kItemPositions, r.get(), -1), 0);
    }
    BearbeitenNumerieren(z::cmdBearbeitenNumerieren);
    std::vector<std::string> after;
    for (int i = 0; i < 5; ++i) after.push_back(rowText(i, k::BestPosNr));
    // The two rows without a number don't advance the count, so "1.5" still falls under 1 and "7"
    // becomes 2.
    EXPECT_EQ(after, (std::vector<std::string>{"1", "", "", "1.1", "2"}));
}

TEST_F(Rows, TotalsFromTheTaxBuckets)
{
    struct Case {
        bool inclusive;
        Currency discount;
        std::vector<TaxLine> lines;
        Currency before, rabatt, net, tax, gross;
    };
    // In the first case the discount reduces each bucket from 100 to 90 before tax: 17.10 at 19 %
    // and 6.30 at 7 % make 23.40, on top of 180 net. In the second, 119 already contains the tax,
    // so 119 * 19 / 119 = 19 is taken out and the gross stays 119.
    const Case cases[] = {
        // Net prices, 10 % end discount over 19 % and 7 %.
        {false,
         Currency(10),
         {{9, Currency(19), Currency(100)}, {8, Currency(7), Currency(100)}},
         Currency(200),
         Currency(20),
         Currency(180),
         Currency(23, 4000),
         Currency(203, 4000)},
        // Gross prices: the tax is the share contained.
        {true,
         Currency(),
         {{9, Currency(19), Currency(119)}},
         Currency(119),
         Currency(),
         Currency(100),
         Currency(19),
         Currency(119)},
        // Only text rows: nothing counted.
        {false, Currency(5), {}, Currency(), Currency(), Currency(), Currency(), Currency()},
    };
    for (const Case& c : cases) {
        const DocTotals t = ComputeTotals(window(), c.lines, c.discount, c.inclusive);
        EXPECT_EQ(t.before, c.before);
        EXPECT_EQ(t.discount, c.rabatt);
        EXPECT_EQ(t.net, c.net);
        EXPECT_EQ(t.tax, c.tax);
        EXPECT_EQ(t.gross, c.gross);
        // A first key of -1 marks totals without any tax bucket; the comparison also fails if it
        // appears when there are lines.
        EXPECT_EQ(t.keys[0] == -1, c.lines.empty());
    }
}

}  // namespace
}  // namespace bestelldlg::test
