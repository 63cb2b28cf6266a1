// The special rows in the document window: subtotal rows closing their
// blocks as rows come and go, their discount in percent or as an amount
// with the status bar and the header totals, text-block keys, page breaks
// that take no input, and the prices a main position takes from its
// bill-of-materials components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragDialog/tests/window_support.h"
#include "KtAbf/article_record.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf2/article_position.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_articles.h"
#include "KtUtils/context.h"
#include "controls/grid.h"
#include "controls/grid_api.h"
#include "controls/status_control.h"
#include "utils/msgbox.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace auftragdlg::test {
namespace {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace pos = ktabf2::pos_type;

class RowsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ktabf2::test::StoreArticle(window(), "A-100", "Kabel", Money("100"));
        ktabf2::test::StoreArticle(window(), "A-50", "Stecker", Money("50"));
    }

    // A row put into the table at the index (-1 appends): an article row
    // priced for the document in the window, or an empty row of the kind.
    int addRow(LONG type, const char* article = nullptr, const char* quantity = "1", int at = -1)
    {
        tagWUXRECORD* work = Win().posWorkRec.get();
        ClearRecord(work);
        qvx::SetMoneyField(work, k::ABFPosMenge, Money(quantity));
        if (article) {
            qvx::RecordPtr a(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 3));
            SetFieldValue(a.get(), k::ArtNr, article);
            EXPECT_TRUE(dbFind(a.get(), k::ArtNr)) << article;
            ABFPosSetArtikel(window(), Win().docRec.get(), work, a.get(), 0);
        }
        qvx::SetLongField(work, k::ABFPosType, type);
        return DlgTableAddRecord(Win().posTable, 0, work, at);
    }
    tagWUXRECORD* row(int i)
    {
        if (!row_) row_.reset(CreateDuplicateRecord(Win().posWorkRec.get()));
        EXPECT_GE(DlgTableGetRecord(Win().posTable, 0, row_.get(), i), 0) << i;
        return row_.get();
    }
    void setRow(int i, WORD field, const char* text)
    {
        tagWUXRECORD* r = row(i);
        SetFieldValue(r, field, text);
        DlgTableSetRecord(Win().posTable, 0, r, i);
    }
    void setRow(int i, WORD field, const Currency& value)
    {
        tagWUXRECORD* r = row(i);
        qvx::SetMoneyField(r, field, value);
        DlgTableSetRecord(Win().posTable, 0, r, i);
    }
    std::string money(int i, WORD field) { return qvx::MoneyField(row(i), field).ToStr(2, 0); }
    std::string text(int i, WORD field) { return qvx::TextField(row(i), field); }
    // A subtotal row at the index with its percent typed.
    int addSubtotal(const char* percent, int at = -1)
    {
        const int i = addRow(pos::kZwischensumme, nullptr, "0", at);
        SetupSubtotalRow(dialog(), i);
        setRow(i, k::ABFPosMengeStr, percent);
        EXPECT_EQ(ComputeSubtotal(dialog(), i, true), 1);
        return i;
    }
    // The first three panes of the status bar.
    std::vector<std::string> statusTexts()
    {
        auto* status = qvx::ControlAs<qvx::StatusControl>(StatusGetHandle(appWindow()));
        std::vector<std::string> texts = status ? status->paneTexts() : std::vector<std::string>{};
        texts.resize(3);
        return texts;
    }
    BYTE cellState(int i, WORD field)
    {
        return qvx::TableFromWindow(Win().posTable)->cellState(i, TableGetFieldIndex(Win().posTable, field));
    }
    std::string headerTotal(WORD field)
    {
        PullDocument();
        return qvx::MoneyField(Win().docRec.get(), field).ToStr(2, 0);
    }

private:
    qvx::RecordPtr row_;
};

TEST_F(RowsTest, ASubtotalClosesTheRowsAboveItUpToThePreviousOne)
{
    addRow(pos::kNormal, "A-100");
    addRow(pos::kNormal, "A-100");
    const int lower = addSubtotal("0");
    EXPECT_EQ(money(lower, k::ABFPosEPreis), "200,00");
    // A subtotal inserted between the rows: the lower one keeps the row below it.
    const int middle = addSubtotal("0", 1);
    EXPECT_EQ(money(middle, k::ABFPosEPreis), "100,00");
    EXPECT_EQ(qvx::MoneyField(row(lower + 1), k::ABFPosEPreis).ToStr(2, 0), "100,00");
    // One directly below another closes nothing.
    const int empty = addSubtotal("0", middle + 1);
    EXPECT_EQ(money(empty, k::ABFPosEPreis), "0,00");
    // Removing the middle one gives its rows back to the one below.
    EXPECT_EQ(RemoveSubtotal(dialog(), middle), 1);
    EXPECT_EQ(money(empty, k::ABFPosEPreis), "100,00");
}

TEST_F(RowsTest, ASubtotalDiscountInPercentOrAsAnAmount)
{
    addRow(pos::kNormal, "A-100");
    addRow(pos::kNormal, "A-100");
    const int s = addSubtotal("10");
    EXPECT_EQ(money(s, k::ABFPosGPreis), "-20,00");
    EXPECT_EQ(text(s, k::ABFPosEinheit), "%");
    EnterSubtotalRow(dialog(), s);
    EXPECT_EQ(statusTexts(), (std::vector<std::string>{"Summe: 200,00", "Rabatt: 20,00", "Zw.-Summe: 180,00"}));

    // An amount less than one percent away from the discount changes nothing.
    setRow(s, k::ABFPosGPreis, Money("-21,50"));
    ApplySubtotalDiscount(dialog(), s, k::ABFPosGPreis);
    EXPECT_EQ(money(s, k::ABFPosGPreis), "-20,00");
    EXPECT_EQ(money(s, k::ABFPosMenge), "10,00");
    // Further away it becomes the discount, in percent and as the block's target.
    setRow(s, k::ABFPosGPreis, Money("-30"));
    ApplySubtotalDiscount(dialog(), s, k::ABFPosGPreis);
    EXPECT_EQ(money(s, k::ABFPosMenge), "15,00");
    EXPECT_EQ(text(s, k::ABFPosMengeStr), "15,00");
    EXPECT_EQ(money(s, k::ABFPosGPreis), "-30,00");
    EXPECT_EQ(money(s, k::ABFPosGPVorgabe), "170,00");
}

TEST_F(RowsTest, ARowChangeReachesTheSubtotalBelowAndTheHeaderTotals)
{
    addRow(pos::kNormal, "A-100");
    const int s = addSubtotal("10");
    const Currency totalBefore = Money(headerTotal(k::ABFDocSumme).c_str());
    const Currency rate = qvx::MoneyField(row(0), k::ABFPosUStSatz);
    EXPECT_EQ(CarryRowChange(0, Money("50"), rate, true), 1);
    EXPECT_EQ(money(s, k::ABFPosEPreis), "150,00");
    EXPECT_EQ(money(s, k::ABFPosGPreis), "-15,00");
    // 50 less the 5 more of discount, with its tax on top.
    const Currency net = Money("45");
    EXPECT_EQ(headerTotal(k::ABFDocSumme), (totalBefore + net + net.GetPercent(rate, 1)).ToStr(2, 0));
}

TEST_F(RowsTest, ATextKeyThatNamesNoBlockStaysWithoutText)
{
    const int i = addRow(pos::kText);
    SetupTextRow(dialog(), i);
    setRow(i, k::ABFPosArtNr, "GIBTESNICHT");
    EXPECT_EQ(TextKeyChanged(dialog(), i), 1);
    EXPECT_EQ(text(i, k::ABFPosArtNr), "GIBTESNICHT");
    EXPECT_EQ(text(i, k::ABFPosLangText), "");
    EXPECT_FALSE(IsTextRowEmpty(row(i)));
}

TEST_F(RowsTest, APageBreakTakesNoInput)
{
    const int i = addRow(pos::kSeitenwechsel);
    SetupPageBreakRow(dialog(), i);
    for (WORD field : {k::ABFPosNr, k::ABFPosArtNr, k::ABFPosMengeStr, k::ABFPosEinheit, k::ABFPosEPreis,
                       k::ABFPosGPreis, k::ABFPosUStIdx, k::ABFPosName1, k::ABFPosErlGrp, k::ABFPosRabattSatz,
                       k::ABFPosRabatt, k::ABFPosGPVorgabe})
        EXPECT_EQ(cellState(i, field) & qvx::TCS_EDITABLE, 0) << field;
}

TEST_F(RowsTest, AMainPositionIsPricedByItsComponentsAndTheirPriceUnits)
{
    tagWUXRECORD* constants = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &constants, TRUE));
    const LONG units[2] = {10, 100};
    for (int i = 0; i < 2; ++i) SetVectorFieldValue(constants, k::FKAbfPreisEinheit, i, &units[i]);
    ASSERT_TRUE(KtUpdateFKAbf(window()));

    const int main = addRow(pos::kNormal, "A-100", "3");
    const int first = addRow(pos::kStueckliste, "A-50", "2");
    const int second = addRow(pos::kStueckliste, "A-100", "1");
    // 50 x 2 by the first component's unit, 100 x 1 by the first unit (10);
    // an index of 10 or more counts as the first unit.
    const struct {
        LONG unit;
        const char* price;
    } cases[] = {{1, "11,00"}, {12, "20,00"}};
    for (const auto& c : cases) {
        tagWUXRECORD* r = row(first);
        qvx::SetLongField(r, k::ABFPosPreisEinheit, c.unit);
        DlgTableSetRecord(Win().posTable, 0, r, first);
        EXPECT_EQ(RecalcMainFromComponents(dialog(), second), 1);
        EXPECT_EQ(money(main, k::ABFPosEPreis), c.price) << c.unit;
    }
    ShowNeededQuantity(dialog(), first);
    EXPECT_EQ(statusTexts()[0], "benötigte Menge: 6");
}

TEST_F(RowsTest, AComponentTakesOnlyAnArticleOfTheMaster)
{
    addRow(pos::kNormal, "A-100", "2");
    const int c = addRow(pos::kStueckliste, "A-50", "3");
    SetupComponentRow(dialog(), c, true);
    setRow(c, t::ABFPosArtNrAlt, "A-50");
    setRow(c, k::ABFPosArtNr, "A-100");
    EXPECT_EQ(ComponentArticleChanged(dialog(), c), 1);
    EXPECT_EQ(text(c, k::ABFPosName1), "Kabel");
    EXPECT_EQ(text(c, t::ABFPosArtNrAlt), "A-100");
    EXPECT_EQ(qvx::LongField(row(c), k::ABFPosType), pos::kStueckliste);
    EXPECT_EQ(money(c, k::ABFPosMenge), "3,00");

    setRow(c, k::ABFPosArtNr, "NIX");
    EXPECT_EQ(ComponentArticleChanged(dialog(), c), 0);
    EXPECT_EQ(text(c, k::ABFPosArtNr), "A-100");
    EXPECT_EQ(qvx::fixture::ShownTexts(), std::vector<std::string>{"Artikel NIX ist nicht im Artikelstamm vorhanden."});
}

TEST_F(RowsTest, ABillOfMaterialsComesIntoTheDocumentAndIsExplodedForGood)
{
    ktabf2::test::StoreArticle(window(), "S-1", "Satz", Money("400"));
    ktabf2::test::StoreArticle(window(), "K-X", "Auslaufteil", Money("9"));
    CStueckliste bill;
    ASSERT_TRUE(bill.Init(window(), "S-1"));
    qvx::RecordPtr line(CreateRecord(window(), nullptr, "*StckList"));
    for (auto [component, quantity] : {std::pair{"A-50", "2"}, {"K-X", "1"}, {"A-100", "1"}}) {
        ClearRecord(line.get());
        SetFieldValue(line.get(), k::StckListNr, "S-1");
        SetFieldValue(line.get(), k::StckListArtNr, component);
        qvx::SetMoneyField(line.get(), k::StckListMenge, Money(quantity));
        SetFieldValue(line.get(), k::StckListMengeStr, quantity);
        ASSERT_TRUE(bill.Add(line.get()));
    }
    ASSERT_TRUE(bill.Save("S-1"));
    // An article deleted later leaves its row in the bills naming it.
    qvx::RecordPtr gone(dbCreateOpenRecord(window(), nullptr, "*sArtikel", 1));
    SetFieldValue(gone.get(), k::ArtNr, "K-X");
    ASSERT_TRUE(dbFind(gone.get(), k::ArtNr));
    ASSERT_TRUE(DeleteArtikelEx(window(), gone.get()));

    const int main = addRow(pos::kNormal, "S-1", "3");
    setRow(main, k::ABFPosNr, "10");
    qvx::HeadlessMessages().answer(IDNO);
    EXPECT_EQ(LoadBillOfMaterials(row(main), nullptr, main), 0);
    EXPECT_EQ(DlgTableGetSize(Win().posTable, 0), 1);
    qvx::HeadlessMessages().answer(IDYES);
    ASSERT_EQ(LoadBillOfMaterials(row(main), nullptr, main), 1);
    ASSERT_EQ(DlgTableGetSize(Win().posTable, 0), 3) << "a component that is no article is left out";
    EXPECT_EQ(qvx::LongField(row(1), k::ABFPosType), pos::kStueckliste);
    EXPECT_EQ(text(1, k::ABFPosArtNr), "A-50");
    EXPECT_EQ(money(1, k::ABFPosMenge), "2,00");

    // Exploding from a component explodes its main position; Cancel keeps all.
    Win().curPosRow = 2;
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(ExplodeBillOfMaterials(), 0);
    EXPECT_EQ(qvx::LongField(row(2), k::ABFPosType), pos::kStueckliste);
    qvx::HeadlessMessages().answer(IDOK);
    EXPECT_EQ(command(ids::Abf::cmdStueckListeAufloesen), 1);
    const struct {
        int row;
        const char *number, *quantity;
    } exploded[] = {{1, "10.1", "6,00"}, {2, "10.2", "3,00"}};
    for (const auto& e : exploded) {
        EXPECT_EQ(qvx::LongField(row(e.row), k::ABFPosType), pos::kNormal) << e.row;
        EXPECT_EQ(text(e.row, k::ABFPosNr), e.number);
        EXPECT_EQ(money(e.row, k::ABFPosMenge), e.quantity);
    }
    EXPECT_EQ(money(main, k::ABFPosEkPreis), "0,00");
    EXPECT_EQ(qvx::HeadlessMessages().pending(), 0u);
    // A text row is no main position: the command says so.
    Win().curPosRow = addRow(pos::kText);
    qvx::HeadlessMessages().reset();
    EXPECT_EQ(command(ids::Abf::cmdStueckListeAufloesen), 1);
    EXPECT_EQ(qvx::fixture::ShownTexts(),
              std::vector<std::string>{"Zur aktuellen Zeile gibt es keine Stückliste, die aufgelöst werden kann."});
}

}  // namespace
}  // namespace auftragdlg::test
