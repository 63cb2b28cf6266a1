// The position table of the document window, driven as a user drives it:
// rows come with the customer, an article typed into a row fills it and a
// quantity prices it, empty rows go, article rows take their components
// with them, kinds are refused where they do not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AuftragDialog/doc_window.h"
#include "AuftragDialog/module_window_p.h"
#include "AuftragDialog/tests/window_support.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/tests/document_articles.h"
#include "br/br_driver.h"
#include "controls/grid.h"
#include "controls/grid_api.h"
#include "controls/status_control.h"
#include "host/window_services.h"
#include "ids/Abf.h"
#include "ids/AuftragDialog.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace auftragdlg::pos_table_test {

namespace k = ids::KtrWin;
namespace t = ids::AuftragDialog;
namespace c = ids::Abf;
namespace kind = ktabf2::pos_type;

using ktabf2::test::kArticle;
using ktabf2::test::kCustomer;

class PosTableTest : public test::WindowTest {
protected:
    // A new document of the kind (a command of the "Neu" menu) for the
    // customer chosen in the customer list.
    void newDocument(UINT id)
    {
        chooseCustomer(kCustomer);
        ASSERT_EQ(command(id), 1);
    }
    // The customer typed into the header of the window.
    void typeCustomer()
    {
        qvx::DlgDriver d = driver();
        ASSERT_TRUE(d.enterCell(t::itHeader, 0, k::ABFDocKundenNr, kCustomer)) << d.error();
    }
    std::string cell(int row, WORD field) { return driver().cellText(t::itPositions, row, field); }
    LONG kindOf(int row) { return PosRowKind(row); }
    void enter(int row, WORD field, const char* text)
    {
        qvx::DlgDriver d = driver();
        ASSERT_TRUE(d.enterCell(t::itPositions, row, field, text)) << d.error();
    }
    // The article typed into the row with its quantity.
    void typeArticle(int row, const char* quantity = "3")
    {
        enter(row, k::ABFPosArtNr, kArticle);
        enter(row, k::ABFPosMengeStr, quantity);
    }
    // The panes of the status bar.
    std::vector<std::string> status()
    {
        auto* bar = dynamic_cast<qvx::StatusControl*>(qvx::ControlFromWindow(StatusGetHandle(appWindow())));
        return bar ? bar->paneTexts() : std::vector<std::string>{};
    }
    Currency bookedValue(int row)
    {
        qvx::RecordPtr r(CreateDuplicateRecord(Win().posWorkRec.get()));
        EXPECT_TRUE(ReadPosRow(row, r.get()));
        return qvx::MoneyField(r.get(), t::ABFPosSummeAlt);
    }
};

TEST_F(PosTableTest, RowsComeWithTheCustomer)
{
    ASSERT_EQ(command(0), 1);  // the window's empty document, no customer yet
    EXPECT_EQ(PosRowCount(), 0);
    EXPECT_EQ(AddPosRow(-1), -1) << "no row without a customer";
    EXPECT_EQ(PosRowCount(), 0);
    typeCustomer();
    ASSERT_EQ(PosRowCount(), 1) << "the customer brings the first row";
    EXPECT_EQ(cell(0, k::ABFPosNr), "1");
    EXPECT_EQ(kindOf(0), kind::kNormal);
}

TEST_F(PosTableTest, ATypedArticleFillsTheRowAndTheQuantityPricesIt)
{
    newDocument(c::cmdDateiNeu_Angebot);
    ASSERT_EQ(PosRowCount(), 1);
    typeArticle(0);
    EXPECT_EQ(cell(0, k::ABFPosName1), "Kabel 10 m");
    EXPECT_EQ(cell(0, k::ABFPosEinheit), "Stck");
    EXPECT_EQ(cell(0, k::ABFPosEPreis), "12,50");
    EXPECT_NE(cell(0, k::ABFPosUStIdx), "") << "the customer's tax key";
    EXPECT_EQ(cell(0, k::ABFPosGPreis), "37,50");
    EXPECT_EQ(bookedValue(0), Currency(37, 5000));
    EXPECT_FALSE(Win().docEmpty) << "the first article";
    const std::vector<std::string> panes = status();
    ASSERT_GE(panes.size(), 4u);
    EXPECT_EQ(panes[0], "Angeboten: 3");
    EXPECT_EQ(panes[3], "Lagerbestand: 0") << "stock keeping, nothing in stock";

    // A quantity of 0 becomes 1.
    enter(0, k::ABFPosMengeStr, "0");
    EXPECT_EQ(cell(0, k::ABFPosMengeStr), "1");
    EXPECT_EQ(cell(0, k::ABFPosGPreis), "12,50");
    enter(0, k::ABFPosMengeStr, "3");

    // The same unit price typed again is no price by hand.
    enter(0, k::ABFPosEPreis, "12,50");
    qvx::RecordPtr r(CreateDuplicateRecord(Win().posWorkRec.get()));
    ASSERT_TRUE(ReadPosRow(0, r.get()));
    EXPECT_EQ(qvx::LongField(r.get(), k::ABFPosManuell), 0);
    // A discount larger than the total is cut to it and stored negative.
    enter(0, k::ABFPosRabatt, "50");
    ASSERT_TRUE(ReadPosRow(0, r.get()));
    EXPECT_EQ(qvx::MoneyField(r.get(), k::ABFPosRabatt), Currency(-37, -5000));
    EXPECT_EQ(qvx::MoneyField(r.get(), k::ABFPosRabattSatz), Currency(100));
}

// The indicator cells of an article row show a note for its long text and
// a ruler for its dimension text (faint ones where it has none), pictures
// of the module; closing the window frees them.
TEST_F(PosTableTest, TheIndicatorCellsShowTheModulesPictures)
{
    newDocument(c::cmdDateiNeu_Angebot);
    ASSERT_EQ(kindOf(0), kind::kNormal);
    const struct {
        int column;
        WORD filled, empty;
    } cases[] = {{kColLongMark, 502, 503}, {kColDimMark, 500, 501}, {k::ABFPosNKS, 503, 503}, {k::ABFPosMenge, 501, 501}};
    for (const auto& c : cases) {
        qvx::GridBitmap filled = nullptr, empty = nullptr;
        ASSERT_TRUE(DlgTableGetItemInfo(dialog(), t::itPositions, c.column, nullptr, nullptr, nullptr, nullptr, &filled,
                                        &empty));
        ASSERT_TRUE(filled && empty) << c.column;
        EXPECT_EQ(filled->module, Instance());
        EXPECT_EQ(filled->id, c.filled) << c.column;
        EXPECT_EQ(empty->id, c.empty) << c.column;
    }
    const qvx::TableGrid* grid = qvx::TableFromWindow(Win().posTable);
    ASSERT_TRUE(grid);
    for (int column : {kColLongMark, kColDimMark})
        EXPECT_TRUE(grid->cellState(0, column) & qvx::TCS_BITMAP) << column;

    company().frame().closeAll();
    for (const auto* image : Win().indicatorImages) EXPECT_EQ(image, nullptr);
}

TEST_F(PosTableTest, AnEmptyRowThatIsLeftGoes)
{
    newDocument(c::cmdDateiNeu_Auftrag);
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.newRow(t::itPositions)) << d.error();
    EXPECT_EQ(PosRowCount(), 1) << "no second row below an empty one";

    typeArticle(0);
    ASSERT_TRUE(d.newRow(t::itPositions)) << d.error();
    ASSERT_EQ(PosRowCount(), 2);
    EXPECT_EQ(cell(1, k::ABFPosNr), "2");
    ASSERT_TRUE(d.selectRow(t::itPositions, 1)) << d.error();
    ASSERT_TRUE(d.selectRow(t::itPositions, 0)) << d.error();
    EXPECT_EQ(PosRowCount(), 1) << "the empty row is gone";
}

TEST_F(PosTableTest, KindsAreRefusedWhereTheyDoNotFitAndArticleRowsTakeTheirComponents)
{
    newDocument(c::cmdDateiNeu_Angebot);
    typeArticle(0);
    enter(0, k::ABFPosType, "+ - Stücklistenposition");
    EXPECT_EQ(kindOf(0), kind::kNormal) << "no component in the first row";

    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.newRow(t::itPositions)) << d.error();
    typeArticle(1, "1");
    ASSERT_TRUE(d.newRow(t::itPositions)) << d.error();
    enter(2, k::ABFPosType, "+ - Stücklistenposition");
    EXPECT_EQ(kindOf(2), kind::kNormal) << "no component below a normal row";

    // The alternative/normal command turns the middle row into an
    // alternative (the empty row left goes), which then can take a
    // component.
    ASSERT_TRUE(d.selectRow(t::itPositions, 1)) << d.error();
    ASSERT_EQ(PosRowCount(), 2);
    ASSERT_EQ(command(c::cmdBearbeitenAltNormPos), 1);
    EXPECT_EQ(kindOf(1), kind::kAlternativ);
    EXPECT_EQ(bookedValue(1), Currency()) << "an alternative is not charged";
    ASSERT_TRUE(d.newRow(t::itPositions)) << d.error();
    enter(2, k::ABFPosType, "+ - Stücklistenposition");
    ASSERT_EQ(kindOf(2), kind::kStueckliste);

    ASSERT_TRUE(d.selectRow(t::itPositions, 1)) << d.error();
    qvx::HeadlessMessages().answer(IDOK);
    ASSERT_EQ(command(c::cmdBearbeitenLoeschen), 1);
    ASSERT_EQ(PosRowCount(), 1) << "the component went with its row";
    EXPECT_EQ(cell(0, k::ABFPosArtNr), kArticle);
}

TEST_F(PosTableTest, TheAlternativeCommandDoesNothingInAnOrder)
{
    newDocument(c::cmdDateiNeu_Auftrag);
    typeArticle(0);
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.selectRow(t::itPositions, 0)) << d.error();
    EXPECT_FALSE(enabled(c::cmdBearbeitenAltNormPos)) << "in an order";
    EXPECT_EQ(BearbeitenAltNormPos(c::cmdBearbeitenAltNormPos), 1) << "the handler reached all the same";
    EXPECT_EQ(kindOf(0), kind::kNormal);
    EXPECT_EQ(bookedValue(0), Currency(37, 5000));
}

// The stock warning of a delivery note: the article has stock keeping and
// nothing in stock, so the new stock is the quantity below zero.
TEST_F(PosTableTest, ADeliveryNoteWarnsBelowTheStockLevels)
{
    newDocument(c::cmdDateiNeu_Lieferschein);
    qvx::HeadlessMessages().reset();
    typeArticle(0);
    const auto shown = qvx::HeadlessMessages().shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().plain.find("Mindestbestand von Artikel KABEL-10 unterschritten!"), std::string::npos)
        << shown.back().plain;
    EXPECT_NE(shown.back().plain.find("Neuer Bestand: -3 Stck"), std::string::npos) << shown.back().plain;
}

// A number the article master does not know: the row becomes a manual
// position under that number, or keeps its number when the user cancels.
TEST_F(PosTableTest, AnUnknownArticleNumberMakesAManualRowOrGoesBack)
{
    newDocument(c::cmdDateiNeu_Angebot);
    typeArticle(0);
    qvx::ScriptDialog("ARTIKELNICHTDA", [](qvx::DlgDriver& d) { EXPECT_TRUE(d.cancel()) << d.error(); });
    enter(0, k::ABFPosArtNr, "GIBTSNICHT");
    EXPECT_EQ(cell(0, k::ABFPosArtNr), kArticle) << "cancelled: the number before comes back";
    EXPECT_EQ(kindOf(0), kind::kNormal);

    qvx::ScriptDialog("ARTIKELNICHTDA", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.text(t::itNichtDaArtikel), "Artikel GIBTSNICHT");
        EXPECT_TRUE(d.click(t::itNichtDaManuell)) << d.error();
    });
    enter(0, k::ABFPosArtNr, "GIBTSNICHT");
    EXPECT_EQ(kindOf(0), kind::kManuell);
    EXPECT_EQ(cell(0, k::ABFPosArtNr), "GIBTSNICHT");
    EXPECT_TRUE(driver().cellEditable(t::itPositions, 0, k::ABFPosEPreis)) << "a manual row's price is typed";
}

TEST_F(PosTableTest, InsertingBeforeTheCurrentRowAndDeletingEveryRow)
{
    newDocument(c::cmdDateiNeu_Auftrag);
    typeArticle(0);
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.selectRow(t::itPositions, 0)) << d.error();
    ASSERT_EQ(command(c::cmdBearbeitenEinfuegen), 1);
    ASSERT_EQ(PosRowCount(), 2);
    EXPECT_EQ(cell(1, k::ABFPosArtNr), kArticle) << "the new row stands before the current one";
    EXPECT_TRUE(IsPosRowEmpty(0));

    ASSERT_EQ(command(c::cmdBearbeitenAllesMarkieren), 1);
    qvx::HeadlessMessages().reset();
    qvx::HeadlessMessages().answer(IDCANCEL);
    EXPECT_EQ(command(c::cmdBearbeitenLoeschen), 1) << "the command was handled";
    EXPECT_EQ(PosRowCount(), 2) << "cancelled";
    EXPECT_EQ(qvx::HeadlessMessages().shown().size(), 1u) << "one question";
    ASSERT_EQ(command(c::cmdBearbeitenAllesMarkieren), 1);
    qvx::HeadlessMessages().answer(IDOK);
    ASSERT_EQ(command(c::cmdBearbeitenLoeschen), 1);
    ASSERT_EQ(PosRowCount(), 1) << "an emptied table gets a new row";
    EXPECT_TRUE(IsPosRowEmpty(0));
}

// The look-up of the article cell: the articles marked in the list go into
// the row and the rows below it.
TEST_F(PosTableTest, ArticlesChosenInTheListFillTheRowAndTheRowsBelow)
{
    ktabf2::test::StoreArticle(window(), "KABEL-20", "Kabel 20 m", Currency(22));
    newDocument(c::cmdDateiNeu_Angebot);
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        EXPECT_TRUE(list.mark(0)) << list.error();
        EXPECT_TRUE(list.mark(1)) << list.error();
        EXPECT_TRUE(list.choose()) << list.error();
    });
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.lookupCell(t::itPositions, 0, k::ABFPosArtNr)) << d.error();
    ASSERT_EQ(PosRowCount(), 2);
    EXPECT_EQ(cell(0, k::ABFPosArtNr), kArticle);
    EXPECT_EQ(cell(1, k::ABFPosArtNr), "KABEL-20");
    EXPECT_EQ(cell(1, k::ABFPosNr), "2");
    EXPECT_EQ(cell(1, k::ABFPosGPreis), "22,00");
}

// A subtotal chosen as the kind of a new row sums the rows above it, and a
// changed quantity above reaches it at once.
TEST_F(PosTableTest, AChangedRowReachesTheSubtotalBelowIt)
{
    newDocument(c::cmdDateiNeu_Auftrag);
    typeArticle(0);
    qvx::DlgDriver d = driver();
    ASSERT_TRUE(d.newRow(t::itPositions)) << d.error();
    enter(1, k::ABFPosType, "S - Zwischensumme");
    ASSERT_EQ(kindOf(1), kind::kZwischensumme);
    const auto subtotal = [&] {
        qvx::RecordPtr r(CreateDuplicateRecord(Win().posWorkRec.get()));
        EXPECT_TRUE(ReadPosRow(1, r.get()));
        tagCY sum{};
        GetVectorFieldValue(r.get(), k::ABFPosVkPreis, 0, &sum);
        return Currency(sum);
    };
    EXPECT_EQ(subtotal(), Currency(37, 5000));
    enter(0, k::ABFPosMengeStr, "4");
    EXPECT_EQ(subtotal(), Currency(50));
}

}  // namespace auftragdlg::pos_table_test
