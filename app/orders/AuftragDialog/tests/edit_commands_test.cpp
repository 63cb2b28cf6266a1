// The editing commands on the document in the window: the long text of a
// position in the text editor, renumbering the positions typed into the
// table, and the prices taken anew from the article master.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragDialog/tests/doc_store_support.h"
#include "host/host_dialogs.h"

namespace auftragdlg::test {
namespace {

namespace c = ids::Abf;
namespace pos = ktabf2::pos_type;
namespace t = ids::AuftragDialog;
using qvx::HeadlessHostDialogs;

// Adds helpers that type and select through the dialog driver as a user would, so the window's own
// handling runs. The scripted host dialogs are shared between tests and are therefore reset before
// and after each one, or a leftover answer or recorded edit would reach the next test.
class EditCommandsTest : public StoreTest {
protected:
    void SetUp() override
    {
        HeadlessHostDialogs().reset();
        StoreTest::SetUp();
    }
    void TearDown() override
    {
        HeadlessHostDialogs().reset();
        StoreTest::TearDown();
    }
    // The position number typed into the row's cell.
    void typeNumber(int row, const char* number)
    {
        qvx::DlgDriver d = driver();
        ASSERT_TRUE(d.enterCell(t::itPositions, row, k::ABFPosNr, number)) << d.error();
    }
    // The parameter hides the fixture's row(), which is why the call goes through this.
    std::string number(int row) { return qvx::TextField(this->row(row).get(), k::ABFPosNr); }
    void current(int row)
    {
        qvx::DlgDriver d = driver();
        ASSERT_TRUE(d.selectRow(t::itPositions, row)) << d.error();
        // Selecting the row is followed by entering it, so that the editing commands find it as
        // the current position.
        EnterPosRow(dialog());
    }
    // The article's first sales price changed as its dialog stores it.
    void setMasterPrice(const char* article, const Currency& price)
    {
        qvx::RecordPtr r(dbCreateOpenRecord(appWindow(), nullptr, "*sArtikel", 1));
        ASSERT_TRUE(r);
        SetFieldValue(r.get(), k::ArtNr, article);
        ASSERT_TRUE(dbFind(r.get(), k::ArtNr));
        const tagCY value = price.Cy();
        // Index 0 is the first entry of the price vector. The other prices of the article stay as
        // they were found.
        SetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &value);
        ASSERT_TRUE(dbUpdate(r.get(), k::ArtNr));
    }
};

// A cancelled edit must leave the document clean, an answered one must mark it changed. docClean
// is set by hand first, because adding the row has already marked the document changed.
TEST_F(EditCommandsTest, TheLongTextOfThePositionIsEditedWithTheTextBlocksButton)
{
    newOrder();
    addArticle(kCable, "2");
    current(0);
    Win().docClean = true;

    HeadlessHostDialogs().cancelEdit();
    // The command returns 1 for a cancelled edit too, so only docClean shows the difference.
    EXPECT_EQ(BearbeitenText(c::cmdBearbeitenText_Lang), 1);
    EXPECT_TRUE(Win().docClean) << "a cancelled edit changes nothing";

    HeadlessHostDialogs().answerEdit("Kabel, grau\nRolle zu 10 m");
    EXPECT_EQ(BearbeitenText(c::cmdBearbeitenText_Lang), 1);
    const auto shown = HeadlessHostDialogs().edits();
    // The cancelled edit is recorded as well, so the answered one is the second entry.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].request.title, std::string("Langtext zu ") + kCable);
    EXPECT_EQ(shown[1].request.buttonCaption, "&Textbausteine");
    // The editor's plain line feed is stored as carriage return and line feed.
    EXPECT_EQ(qvx::TextField(row(0).get(), k::ABFPosLangText), "Kabel, grau\r\nRolle zu 10 m");
    EXPECT_FALSE(Win().docClean);

    // Details of a text row edit its long text as well.
    addRow(pos::kText, "Hinweis");
    current(1);
    HeadlessHostDialogs().answerEdit("Lieferung frei Haus");
    EXPECT_EQ(BearbeitenDetail(c::cmdBearbeitenDetail), 1);
    EXPECT_EQ(qvx::TextField(row(1).get(), k::ABFPosLangText), "Lieferung frei Haus");
    EXPECT_EQ(HeadlessHostDialogs().edits().back().request.title, "Langtext zu Hinweis");
}

// The typed numbers matter only by their depth: 5, 5.1, 5.2, 5.3 become 1, 1.1, 1.2, 1.3. The
// subtotal gets no number and does not use one up, so the lamp typed as 9 becomes 2.
TEST_F(EditCommandsTest, RenumberingFollowsTheDepthOfTheTypedNumbers)
{
    newOrder();
    for (int i = 0; i < 4; ++i) addArticle(kCable, "1");
    addRow(pos::kZwischensumme, "");
    addArticle(kLamp, "1");
    const char* typed[] = {"5", "5.1", "5.2", "5.3"};
    // An assertion inside typeNumber only leaves that helper. The wrapper ends the test as well,
    // so no renumbering is checked on half-typed input.
    for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(typeNumber(i, typed[i]));
    ASSERT_NO_FATAL_FAILURE(typeNumber(5, "9"));
    Win().docClean = true;

    EXPECT_EQ(BearbeitenNumerieren(c::cmdBearbeitenNumerieren), 1);
    std::vector<std::string> numbers;
    for (int i = 0; i < PosRowCount(); ++i) numbers.push_back(number(i));
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "1.1", "1.2", "1.3", "", "2"}));
    EXPECT_FALSE(Win().docClean);
}

// The typed price of 10,00 differs from both the old master price 12,50 and the new 15,00, so each
// outcome can be told apart. "No" keeps 10,00; "Yes" takes 15,00 and makes the row total 2 x 15,00
// = 30,00.
TEST_F(EditCommandsTest, ThePriceUpdateTakesTheMasterPricesOverHandTypedOnes)
{
    newOrder();
    addArticle(kCable, "2");
    addRow(pos::kText, "Hinweis");
    addArticle(kService, "1");
    ASSERT_EQ(RecalcDocument(true, true), 1);
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.enterCell(t::itPositions, 0, k::ABFPosEPreis, "10,00")) << d.error();
    ASSERT_EQ(rowMoney(0, k::ABFPosEPreis), Currency(10));
    setMasterPrice(kCable, Currency(15));
    setMasterPrice(kService, Currency(50));

    // No at the question keeps every price.
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(BearbeitenAktualisieren(c::cmdBearbeitenAktualisieren), 0);
    EXPECT_EQ(boxes(),
              "Beim Aktualisieren werden alle manuell geänderten Preise überschrieben.\n"
              "Möchten Sie dennoch fortfahren?\n");
    EXPECT_EQ(rowMoney(0, k::ABFPosEPreis), Currency(10));

    qvx::HeadlessMessages().answer(IDYES);
    EXPECT_EQ(BearbeitenAktualisieren(c::cmdBearbeitenAktualisieren), 1);
    boxes();
    EXPECT_EQ(rowMoney(0, k::ABFPosEPreis), Currency(15));
    EXPECT_EQ(rowMoney(0, k::ABFPosGPreis), Currency(30));
    // The mark for a hand-changed price is gone too, since the price comes from the master again.
    EXPECT_EQ(qvx::LongField(row(0).get(), k::ABFPosManuell), 0);
    // The text row between the two articles has no master price and must come through the update
    // unchanged.
    EXPECT_EQ(qvx::TextField(row(1).get(), k::ABFPosArtNr), "Hinweis");
    EXPECT_EQ(rowMoney(2, k::ABFPosEPreis), Currency(50));
}

}  // namespace
}  // namespace auftragdlg::test
