// The position clipboard of the window: what a copy takes, what a cut
// leaves, where a paste may go, and that the clipboard outlives the
// document it was filled from.
#include <gtest/gtest.h>

#include <string>

#include "AuftragDialog/tests/doc_store_support.h"
#include "ids/Abf.h"

namespace clipboard_test {
namespace {

using namespace auftragdlg;
using namespace auftragdlg::test;
namespace pos = ktabf2::pos_type;

// Reads the rows back through their article column, where a text row carries its text, so one
// string shows both which rows are there and their order.
class PosClipboard : public StoreTest {
protected:
    // Copy and cut work on the table's selection, so this must run after the last row is added.
    void selectAll()
    {
        for (int i = 0; i < PosRowCount(); ++i) DlgTableSetSel(table(), 0, i, TRUE);
    }
    std::string articles()
    {
        std::string text;
        for (int i = 0; i < PosRowCount(); ++i) text += qvx::TextField(row(i).get(), k::ABFPosArtNr) + ";";
        return text;
    }
};

// Of the four rows only the cable and the text are taken. They are pasted above the current row 0,
// which pushes the lamp to the end.
TEST_F(PosClipboard, ACopyLeavesDeliveryNoteLinesAndPaidRowsOutAndOutlivesTheDocument)
{
    newOrder();
    addArticle(kCable, "2");
    addRow(pos::kLieferscheinNr, "L000001");
    addRow(pos::kText, "Hinweis");
    addRow(pos::kBerechnet, "R000001");
    selectAll();
    ASSERT_EQ(CopyPositions(dialog(), false), 1);
    EXPECT_EQ(PosRowCount(), 4);
    // The copy also clears the selection, though all four rows stay.
    EXPECT_EQ(DlgTableGetSelCount(table(), 0), 0);
    ASSERT_TRUE(PosClipboardHasData());

    newOrder();
    addArticle(kLamp, "1");
    DlgTableSetCurIndex(table(), 0, 0);
    ASSERT_EQ(PastePositions(dialog()), 1);
    EXPECT_EQ(articles(), std::string(kCable) + ";Hinweis;" + kLamp + ";");
    // A pasted row is new: nothing of it was stored before.
    EXPECT_EQ(rowMoney(0, k::ABFPosMenge), Currency(2));
    EXPECT_EQ(rowMoney(0, ids::AuftragDialog::ABFPosMengeAlt), Currency());
    EXPECT_EQ(qvx::LongField(row(0).get(), k::ABFPosId), 0);
    EXPECT_EQ(rowMoney(0, k::ABFPosGPreis), Currency(25));
}

TEST_F(PosClipboard, CuttingEveryRowLeavesOneEmptyRow)
{
    newOrder();
    addArticle(kCable, "2");
    addArticle(kLamp, "1");
    selectAll();
    ASSERT_EQ(CopyPositions(dialog(), true), 1);
    // The table is never left without a row: after both are cut, one blank row remains to type
    // into.
    ASSERT_EQ(PosRowCount(), 1);
    EXPECT_TRUE(IsPosRowEmpty(0));
}

TEST_F(PosClipboard, NothingIsPastedBelowAPaidRow)
{
    newOrder();
    addArticle(kCable, "2");
    DlgTableSetSel(table(), 0, 0, TRUE);
    ASSERT_EQ(CopyPositions(dialog(), false), 1);
    addRow(pos::kBerechnet, "R000001");
    addRow(pos::kText, "Hinweis");
    // Row 2 is the text just below the paid row at index 1. The command still returns 1, so the
    // unchanged row count and the message are what prove the refusal.
    DlgTableSetCurIndex(table(), 0, 2);
    EXPECT_EQ(Clipboard(ids::Abf::cmdClipboard_Paste), 1);
    EXPECT_EQ(PosRowCount(), 3);
    EXPECT_NE(boxes().find("Nach einer Schlußrechnungsposition"), std::string::npos);
}

}  // namespace
}  // namespace clipboard_test
