// Bills of materials: storing a list as a whole, the roll-up with its stop
// on a cycle, the print's indentation, assembly in one transaction, and
// the pictures of articles written under new names.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_dialog.h"
#include "KtAbf/article_pictures.h"
#include "KtAbf/assembly.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/bill_of_materials_editor.h"
#include "KtAbf/tests/article_test.h"
#include "KtUtils/tests/test_support.h"
#include "br/br_driver.h"
#include "controls/jpeg_file.h"
#include "controls/listview.h"
#include "dlg/dlg_driver.h"
#include "forms/recording.h"
#include "ids/KtAbf.h"
#include "utils/msgbox.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::Messages;

// The tests seed articles, list rows and stock through the record helpers and then work on three
// levels: CStueckliste directly, the ktabf functions, and the scripted dialogs and browsers. What
// was booked or stored is read back from the tables, and what the user is told is read from the
// collected messages. A script has to be registered before the call that opens its window, because
// it runs inside that call. Amounts are compared as text with four decimals and a comma, so a
// failed check shows both values.
class BillOfMaterials : public ArticleTest {
protected:
    // A list row of the article: component and quantity.
    void storeRow(const char* main, LONG position, const char* component, const char* quantity)
    {
        // The row goes into the table without passing through CStueckliste, which is how the tests
        // below lay down cycles. One string feeds both quantity fields, the amount and its text,
        // so it must be something Amount can read.
        store("*StckList", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::StckListNr, main);
            qvx::SetLongField(r, k::StckListLfdNr, position);
            SetFieldValue(r, k::StckListArtNr, component);
            qvx::SetMoneyField(r, k::StckListMenge, Amount(quantity));
            SetFieldValue(r, k::StckListMengeStr, quantity);
            SetFieldValue(r, k::StckListText, (std::string("Teil ") + component).c_str());
        });
    }
    void storeStock(const char* article, const char* stock)
    {
        store("*ArtMenge", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::ArtMengeNr, article);
            qvx::SetMoneyField(r, k::ArtBestand, Amount(stock));
        });
    }
    Currency stock(const char* article)
    {
        qvx::RecordPtr r = open("*ArtMenge", 3);
        SetFieldValue(r.get(), k::ArtMengeNr, article);
        // An article without a stock row gives -999, which cannot be mistaken for a real stock of
        // 0 such as the one the assembly test expects for B.
        return dbFind(r.get(), k::ArtMengeNr) ? qvx::MoneyField(r.get(), k::ArtBestand) : Currency(-999);
    }
    std::vector<ktabf::BillRow> rowsOf(const char* article) { return ktabf::StoredBillRows(window(), article); }
    // The editor of the article's list, as its article dialog opens it.
    int editBill(const char* article, CStueckliste* list)
    {
        // The record must stand on the main article before the prompt gets it. The list needs only
        // Init here: the editor shows the stored rows without a Load by the caller. The caller
        // keeps the list and reads the edited rows from it once the prompt has returned 1.
        qvx::RecordPtr main = open("*sArtikel", 3);
        SetFieldValue(main.get(), k::ArtNr, article);
        EXPECT_TRUE(dbFind(main.get(), k::ArtNr)) << article;
        list->Init(window(), article);
        return PromptArtStckList(window(), window(), list, main.get(), 1);
    }
};

// The price unit the document prints show: the factor of the position's
// index, index 0 for one outside 0 to 9, and 1 for an index left empty.
TEST_F(BillOfMaterials, PrintedPriceUnitTakesIndexZeroOutsideTheRange)
{
    tagWUXRECORD* abf = nullptr;
    ASSERT_TRUE(KtGetFKAbf(window(), &abf, FALSE));
    // Index 0 gets 10 and not 1, so that a fall back to index 0 ("10") can be told from an empty
    // slot ("1"). Index 2 holds 0, which counts as empty.
    const LONG units[] = {10, 100, 0, 1000};
    for (int i = 0; i < 4; ++i) SetVectorFieldValue(abf, k::FKAbfPreisEinheit, i, &units[i]);
    // The last two cases are the nearest values outside the range: -1 and 10 both take the 10 of
    // index 0.
    const std::pair<LONG, const char*> cases[] = {{0, "10"},  {1, "100"}, {2, "1"},
                                                  {3, "1000"}, {-1, "10"}, {10, "10"}};
    for (const auto& [index, text] : cases) EXPECT_EQ(ktabf::PriceUnitPrintText(window(), index), text) << index;
}

TEST_F(BillOfMaterials, SavingReplacesTheListAsAWholeAndLeavesGoneComponentsOut)
{
    for (const char* n : {"M", "A", "B", "C"}) storeArticle(n);
    storeRow("M", 0, "A", "1");
    CStueckliste list;
    ASSERT_TRUE(list.Init(window(), "M"));
    // Save writes the list as a whole, so A has to be in memory before B and X are added if it is
    // to stay in the table.
    ASSERT_TRUE(list.Load(nullptr));
    ASSERT_EQ(list.GetSize(), 1);
    qvx::RecordPtr row(CreateRecord(window(), nullptr, "*StckList"));
    for (const char* c : {"B", "X"}) {  // X is no article
        // One record is refilled for every Add, and B still comes out right after the record was
        // cleared for X. The list therefore keeps what the record held at the time of the call.
        ClearRecord(row.get());
        SetFieldValue(row.get(), k::StckListArtNr, c);
        qvx::SetMoneyField(row.get(), k::StckListMenge, Amount("2"));
        ASSERT_TRUE(list.Add(row.get()));
    }
    // Add takes X without complaint and Save drops it: three rows in the list become two in the
    // table, A and B in their old order. Save returns true all the same, so its result does not
    // tell the caller that a component was left out.
    ASSERT_TRUE(list.Save("M"));
    const auto rows = rowsOf("M");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].article, "A");
    EXPECT_EQ(rows[1].article, "B");
    EXPECT_EQ(list.GetSize(), 0) << "empty after storing";

    // Storing under a number whose rows exist (a renumbered article) fails
    // at the first insert: the rows stored there stay, nothing is added.
    storeRow("N", 0, "C", "1");
    CStueckliste renamed;
    ASSERT_TRUE(renamed.Init(window(), "M"));
    ClearRecord(row.get());
    SetFieldValue(row.get(), k::StckListArtNr, "C");
    ASSERT_TRUE(renamed.Add(row.get()));
    SetFieldValue(row.get(), k::StckListArtNr, "A");
    ASSERT_TRUE(renamed.Add(row.get()));
    EXPECT_FALSE(renamed.Save("N"));
    // Both numbers are checked because a Save that stops half way could harm either list: N could
    // have gained a row, and M could have lost its A and B.
    ASSERT_EQ(rowsOf("N").size(), 1u);
    EXPECT_EQ(rowsOf("N")[0].article, "C");
    EXPECT_EQ(rowsOf("M").size(), 2u) << "the old number's rows are untouched";
}

TEST_F(BillOfMaterials, RollUpAddsPricesDiscountsAndStopsOnACycle)
{
    storeArticle("A");
    storeArticle("B");
    storeArticle("K");
    qvx::RecordPtr r = open("*sArtikel");
    SetFieldValue(r.get(), k::ArtNr, "K");
    // K is found first, so that dbUpdate writes back the existing row with the new prices beside
    // the values storeArticle gave it.
    ASSERT_TRUE(dbFind(r.get(), k::ArtNr));
    const tagCY artvkpreis = Amount("50").Cy();
    SetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &artvkpreis);
    const tagCY artvkrabatt = Amount("10").Cy();
    SetVectorFieldValue(r.get(), k::ArtVkRabatt, 0, &artvkrabatt);
    qvx::SetMoneyField(r.get(), k::ArtEkQuer, Amount("30"));
    const tagCY artzeit = Amount("5").Cy();
    SetVectorFieldValue(r.get(), k::ArtZeit, 0, &artzeit);
    ASSERT_TRUE(dbUpdate(r.get(), k::ArtNr));
    // With 1 in every slot the array leaves the totals as plain products of quantity and price.
    const std::array<Currency, 4> one{Currency(1), Currency(1), Currency(1), Currency(1)};
    ktabf::RollUp totals;
    // Starts as true, so that the check for false proves that RollUpRows sets the flag itself.
    bool stopped = true;
    // The row is passed in directly and need not be stored. For 2 pieces of K the sales price is 2
    // x 50 = 100 less 10 % = 90, the purchase price 2 x 30 = 60 and the time 2 x 5 = 10; the
    // discount touches the sales price alone.
    ASSERT_TRUE(ktabf::RollUpRows(window(), window(), {{"K", Amount("2"), "2"}}, false, one, &totals, &stopped));
    EXPECT_FALSE(stopped);
    EXPECT_EQ(S(totals.sales[0]), "90,0000") << "2 x 50 less 10 %";
    EXPECT_EQ(S(totals.purchase), "60,0000");
    EXPECT_EQ(S(totals.times[0]), "10,0000") << "times are not divided by a price unit";

    // A -> B -> A: B's list holds A.
    storeRow("A", 0, "B", "1");
    storeRow("B", 0, "A", "1");
    // With true the roll-up goes down into the components' own lists: the row B of A leads to B's
    // list, which holds A again. Such a loop has no end, so the run returns false, sets stopped
    // and names both articles in one message.
    EXPECT_FALSE(ktabf::RollUpRows(window(), window(), rowsOf("A"), true, one, &totals, &stopped));
    EXPECT_TRUE(stopped);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("'A' einen unzulässigen"), std::string::npos) << Messages()[0];
    EXPECT_NE(Messages()[0].find("( 'B' )"), std::string::npos) << Messages()[0];
}

TEST_F(BillOfMaterials, PrintIndentsNestedListsByEightBlanksPerLevel)
{
    for (const char* n : {"A", "B", "C", "D", "E"}) storeArticle(n);
    storeRow("A", 0, "B", "1");
    storeRow("A", 1, "E", "3");
    storeRow("B", 0, "C", "2");
    storeRow("B", 1, "D", "1");
    // D hangs below C as well as below B. That is no cycle, since D has no list leading back, so
    // it must appear twice: at level 2 under C and at level 1 under B.
    storeRow("C", 0, "D", "4");
    const auto lines = ktabf::BillPrintLines(window(), "A");
    Texts shown;
    // The lines come depth first, each component followed by its own list before the next one.
    // Level 0 is a direct component of A, so D below C gets 8 x 2 = 16 blanks and E none.
    for (const auto& l : lines) shown.push_back(std::string(size_t(8 * l.level), ' ') + l.article);
    EXPECT_EQ(shown, (Texts{"B", "        C", "                D", "        D", "E"}));

    company().frame().global_forms = KONTORA_FORMS;
    // Has to stay in scope while PrintBill runs; the name given here is the one under which the
    // PDF is looked for at the end.
    ktutils::test::PicturedPrint print("stueckliste", "ktabf");
    EXPECT_EQ(ktabf::PrintBill(window(), window(), "A"), 1);
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    Texts printed;
    for (const auto& page : qvx::forms::DefaultRecordingOutput().last.pages)
        for (const auto* item : page.texts())
            if (item->source.fieldName == "PosStckListArtNr") printed.push_back(item->text);
    EXPECT_EQ(printed, shown) << "the print indents as the lines do";
    EXPECT_TRUE(std::filesystem::exists(ktutils::test::PicturePath("stueckliste.pdf", "ktabf")));
}

TEST_F(BillOfMaterials, AssemblyBooksComponentsOutAndTheMainArticleInAtOnce)
{
    storeArticle("M");
    storeArticle("A");
    storeArticle("B");
    // The options 6 lack the lowest bit of the default 7. S also gets no stock row, and the
    // assembly must pass over it instead of failing for want of stock.
    storeArticle("S", 6);  // a service without stock keeping
    storeRow("M", 0, "A", "2.5");
    storeRow("M", 1, "B", "1");
    storeRow("M", 2, "S", "1");
    storeStock("M", "0");
    storeStock("A", "10");
    storeStock("B", "3");
    // Three pieces need 3 x 2.5 = 7.5 of A, which leaves 2.5 of 10, and 3 x 1 = 3 of B, which
    // leaves 0. A stock equal to the need is enough.
    EXPECT_TRUE(ktabf::AssembleArticle(window(), window(), "M", 3));
    EXPECT_EQ(S(stock("A")), "2,5000");
    EXPECT_EQ(S(stock("B")), "0,0000") << "exactly the stock needed";
    EXPECT_EQ(S(stock("M")), "3,0000");
    qvx::RecordPtr moves = open("*artbeweg", 3);
    Texts booked;
    // The walk follows the article key, so the order of the texts does not depend on the order of
    // booking. Components going out have type 1 and a negative quantity, the main article coming
    // in has type 0 and a positive one; S leaves no movement.
    for (bool on = dbGetFirst(moves.get(), k::ArtBewegArtKey); on; on = dbGetNext(moves.get(), k::ArtBewegArtKey))
        booked.push_back(qvx::TextField(moves.get(), k::ArtBewegArtNr) + " " +
                         std::to_string(qvx::LongField(moves.get(), k::ArtBewegTyp)) + " " +
                         S(qvx::MoneyField(moves.get(), k::ArtBewegMenge)));
    EXPECT_EQ(booked, (Texts{"A 1 -7,5000", "B 1 -3,0000", "M 0 3,0000"}));

    // Not enough of B now: nothing changes.
    qvx::HeadlessMessages().reset();
    // One more piece needs 2.5 of A, exactly what is left, and 1 of B, of which there is none.
    // Only B is short, so an unchanged A shows that no component is booked when another is
    // missing. The single movement of A is the one from the first run.
    EXPECT_FALSE(ktabf::AssembleArticle(window(), window(), "M", 1));
    EXPECT_EQ(S(stock("A")), "2,5000");
    EXPECT_EQ(S(stock("M")), "3,0000");
    EXPECT_EQ(count("*artbeweg", k::ArtBewegArtNr, "A"), 1);
    EXPECT_EQ(Messages(), (Texts{"Achtung!\n\nArtikelbestand von B zu gering!", "Es sind Fehler aufgetreten!!!"}));
}

// The dialog "Montage": the main article typed with the quick entry of
// articles (favourites only), its components listed with their stock, the
// count booked on OK.
TEST_F(BillOfMaterials, TheAssemblyDialogTakesTheMainArticleByQuickEntry)
{
    storeArticle("MA-1", 7, true, "Regal");
    storeArticle("MA-2", 7, false, "Schrank");  // no favourite
    storeArticle("MA-3", 7, true, "Tisch");
    storeArticle("A");
    storeArticle("S", 6);  // no stock keeping
    storeRow("MA-1", 0, "A", "4");
    storeRow("MA-1", 1, "S", "1");
    storeStock("MA-1", "0");
    storeStock("A", "10");
    const WORD table = a::itMontageArtikel;
    Texts offered;
    qvx::ScriptDialog("Montage", [&](qvx::DlgDriver& d) {
        EXPECT_EQ(d.focused(), table);
        EXPECT_FALSE(d.enabled(IDOK)) << "no list yet";
        EXPECT_FALSE(d.cellEditable(table, 0, a::mtgName));
        // Registered before the cell is left, since tabbing out of the typed "MA" is what opens
        // this browser. All three numbers begin with MA, and the offered ones are collected to
        // show that MA-2 is missing.
        qvx::ScriptBrowser("MiniBrowser", [&](qvx::BrowseDriver& list) {
            for (long i = 0; i < list.rowCount(); ++i) offered.push_back(list.rowTexts(i).at(0));
            EXPECT_TRUE(list.choose());
        });
        EXPECT_TRUE(d.typeCell(table, 0, a::mtgNr, "MA")) << d.error();
        EXPECT_TRUE(d.tabInTable(table)) << d.error();
        EXPECT_EQ(d.cellText(table, 0, a::mtgNr), "MA-1");
        // Two pieces need 2 x 4 = 8 of A's 10, which leaves the 2 checked after the dialog has
        // closed.
        EXPECT_TRUE(d.enter(a::mtgAnz, "2")) << d.error();
        HWND view = DlgGetItem(d.window(), a::itMontageListe);
        ASSERT_EQ(ListViewGetItemCount(view), 2);
        char line[128] = "";
        ListViewGetItemText(view, 1, line, sizeof line);
        // The columns are parted by tabs. The quantity still reads 1 after the count 2 was typed,
        // so it is the quantity for one piece; the dashes stand where a kept article has its
        // stock.
        EXPECT_STREQ(line, "1\tS\tTeil S\t---") << "listed, though it keeps no stock";
        EXPECT_TRUE(d.enabled(IDOK));
        EXPECT_TRUE(d.ok());
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(KtStckListMontage(window()), 1);
    EXPECT_EQ(offered, (Texts{"MA-1", "MA-3"}));
    EXPECT_EQ(S(stock("A")), "2,0000");
    EXPECT_EQ(S(stock("MA-1")), "2,0000");
    EXPECT_EQ(Messages(), Texts{"Neuer Bestand von MA-1: 2"});
}

TEST_F(BillOfMaterials, ReplacingAPictureWritesANewFileAndDeletesTheOldOneOnlyAfterTheStore)
{
    char folderText[260] = "";
    ASSERT_TRUE(GetPicturePath(window(), folderText, 0, sizeof folderText));
    const std::filesystem::path folder(folderText);
    std::filesystem::create_directories(folder);
    const std::string old = "0a0b0c0d-1111-2222-3333-444455556666";
    // The pixel buffer takes three bytes per pixel: 2 x 2 x 3 = 12 here and 4 x 3 x 3 = 36 for the
    // chosen file. The sizes differ, so the width and height read back below show which picture
    // was written.
    ASSERT_TRUE(qvx::writeJpegFile((folder / old).string(), 2, 2, std::vector<std::uint8_t>(12, 200)));
    const std::string chosen = (folder / "neu.jpg").string();
    ASSERT_TRUE(qvx::writeJpegFile(chosen, 4, 3, std::vector<std::uint8_t>(36, 90)));

    qvx::RecordPtr article(CreateRecord(window(), nullptr, "*sArtikel"));
    SetFieldValue(article.get(), k::ArtAbbildung, old.c_str());
    ktabf::PictureState picture;
    ASSERT_TRUE(ktabf::LoadPictureFile(chosen, false, &picture));
    // Loading fills the state, and the caller then raises the flags that StorePendingPicture acts
    // on.
    picture.pending = picture.replaced = true;
    // The order is StorePendingPicture, then the store of the article, then FinishPicture with its
    // outcome. The first step writes the new file and puts its name into the record, while the old
    // file stays. Both files exist in between, so either outcome leaves the article with a
    // picture. No article is stored here; the last argument of FinishPicture plays the result.
    ASSERT_TRUE(ktabf::StorePendingPicture(window(), window(), article.get(), &picture));
    const std::string written = qvx::TextField(article.get(), k::ArtAbbildung);
    EXPECT_EQ(written.size(), 36u);
    EXPECT_NE(written, old);
    EXPECT_TRUE(std::filesystem::exists(folder / old)) << "kept until the article is stored";
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    ASSERT_TRUE(qvx::readJpegFile((folder / written).string(), w, h, rgb));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    ktabf::FinishPicture(window(), window(), article.get(), &picture, true);
    EXPECT_FALSE(std::filesystem::exists(folder / old));

    // A store that fails takes the new file back and keeps the old name.
    SetFieldValue(article.get(), k::ArtAbbildung, written.c_str());
    ASSERT_TRUE(ktabf::LoadPictureFile(chosen, false, &picture));
    picture.pending = picture.replaced = true;
    ASSERT_TRUE(ktabf::StorePendingPicture(window(), window(), article.get(), &picture));
    const std::string second = qvx::TextField(article.get(), k::ArtAbbildung);
    ktabf::FinishPicture(window(), window(), article.get(), &picture, false);
    EXPECT_FALSE(std::filesystem::exists(folder / second));
    EXPECT_EQ(qvx::TextField(article.get(), k::ArtAbbildung), written);
    EXPECT_TRUE(std::filesystem::exists(folder / written));
}

TEST(ArticlePrices, BasePriceFromSalesPriceAndBack)
{
    const Currency rate = Amount("16");
    // The rate is a percentage added for a net group: 10 x 1 x 1.16 = 11.60. A gross price already
    // contains it and stays at 10.
    EXPECT_EQ(S(ktabf::BasePriceOf(Amount("10"), Amount("1"), true, &rate)), "11,6000") << "net group";
    EXPECT_EQ(S(ktabf::BasePriceOf(Amount("10"), Amount("1"), false, &rate)), "10,0000") << "gross group";
    EXPECT_EQ(S(ktabf::BasePriceOf(Amount("10"), Currency(), true, &rate)), "0,0000") << "no factor";
    EXPECT_EQ(S(ktabf::BasePriceOf(Currency(), Amount("1"), true, &rate)), "0,0000");
    // A null rate adds nothing even for a net group: 1234.5 x 0.5 = 617.25.
    EXPECT_EQ(S(ktabf::BasePriceOf(Amount("1234.5"), Amount("0.5"), true, nullptr)), "617,2500") << "key without rate";
    EXPECT_EQ(S(*ktabf::SalesPriceOf(Amount("11.6"), Amount("1"), true, &rate)), "10,0000");
    // The way back divides by the factor, 11.6 / 1.16 / 1 = 10, so a factor of 0 has no answer and
    // gives an empty optional. BasePriceOf multiplies and simply returns 0. Callers must test the
    // result before they use it.
    EXPECT_FALSE(ktabf::SalesPriceOf(Amount("11.6"), Currency(), true, &rate).has_value());
}

}  // namespace
}  // namespace articles::test

namespace articles::test {
namespace {

// Looking up a component offers the article list: articles already in the
// list and the main article itself are left out, the first one chosen takes
// the row and the others follow when the user wants them.
TEST_F(BillOfMaterials, ALookUpAddsTheChosenArticlesOnce)
{
    for (const char* n : {"K1", "K2", "K3", "M"}) storeArticle(n, 7, false, (std::string("Teil ") + n).c_str());
    storeRow("M", 0, "K1", "2");
    qvx::ScriptDialog("ArtStckList", [](qvx::DlgDriver& e) {
        EXPECT_TRUE(e.selectRow(25728, 0)) << e.error();
        EXPECT_TRUE(e.newRow(25728)) << e.error();
        ASSERT_EQ(e.rows(25728), 2);
        qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
            // The order of marking matters: K1 is skipped silently because the list has it, M is
            // refused with a message, and K2 as the first usable article takes the new row 1. K3
            // is left over for the question whether to add the rest.
            for (long r : {0, 3, 1, 2}) EXPECT_TRUE(list.mark(r));  // K1, M, K2, K3
            EXPECT_TRUE(list.choose());
        });
        EXPECT_TRUE(e.lookupCell(25728, 1, a::StckZeileArtNr)) << e.error();
        ASSERT_EQ(e.rows(25728), 3);
        EXPECT_EQ(e.cellText(25728, 1, a::StckZeileArtNr), "K2");
        EXPECT_EQ(e.cellText(25728, 1, a::StckZeileMengeStr), "1");
        EXPECT_EQ(e.cellText(25728, 1, a::StckZeileText), "Teil K2");
        EXPECT_EQ(e.cellText(25728, 2, a::StckZeileArtNr), "K3");
        EXPECT_TRUE(e.ok());
    });
    // The answer has to be waiting before the editor opens, because the question comes up while
    // the dialog script is running. Without the yes, K3 would not join the list.
    qvx::HeadlessMessages().answer(masterdata::test::kYes);
    CStueckliste list;
    ASSERT_EQ(editBill("M", &list), 1);
    EXPECT_EQ(Messages(), (Texts{"Der Artikel 'M' kann nicht ein Teil\nseiner eigenen Stückliste sein!",
                                 "Wollen Sie alle zusätzlich selektierten Artikel in die Stückliste aufnehmen?"}));
    Texts components;
    for (tagWUXRECORD* r = list.GetFirst(); r; r = list.GetNext()) components.push_back(qvx::TextField(r, k::StckListArtNr));
    EXPECT_EQ(components, (Texts{"K1", "K2", "K3"}));
}

// A component typed in part is completed by the quick entry of articles,
// which offers favourites only.
TEST_F(BillOfMaterials, TheEditorCompletesATypedComponent)
{
    storeArticle("M");
    storeArticle("F-1", 7, true, "Flansch");
    storeArticle("F-2", 7, false, "Feder");  // no favourite
    qvx::ScriptDialog("ArtStckList", [](qvx::DlgDriver& e) {
        // F fits both F-1 and F-2, but with one favourite there is nothing to choose, so no script
        // for a browser is needed here.
        EXPECT_TRUE(e.typeCell(25728, 0, a::StckZeileArtNr, "F")) << e.error();
        EXPECT_TRUE(e.tabInTable(25728)) << e.error();
        EXPECT_EQ(e.cellText(25728, 0, a::StckZeileArtNr), "F-1") << "the only favourite is taken at once";
        EXPECT_EQ(e.cellText(25728, 0, a::StckZeileText), "Flansch");
        EXPECT_TRUE(e.ok());
    });
    CStueckliste list;
    ASSERT_EQ(editBill("M", &list), 1);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(qvx::TextField(list.GetFirst(), k::StckListArtNr), "F-1");
}

// "Preise berechnen" of the editor puts the rolled-up prices into the
// article's page, which stores them with the article, and tells each result
// taken over with its currency.
TEST_F(BillOfMaterials, TheEditorsRollUpFillsTheArticlesPage)
{
    storeArticle("M");
    storeArticle("K");
    qvx::RecordPtr r = open("*sArtikel");
    SetFieldValue(r.get(), k::ArtNr, "K");
    ASSERT_TRUE(dbFind(r.get(), k::ArtNr));
    const tagCY price = Amount("50").Cy(), discount = Amount("10").Cy();
    SetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &price);
    SetVectorFieldValue(r.get(), k::ArtVkRabatt, 0, &discount);
    ASSERT_TRUE(dbUpdate(r.get(), k::ArtNr));
    storeRow("M", 0, "K", "2");
    // Four windows are nested, and each script is registered inside the one around it just before
    // the step that opens its window: editRow, the click on 1249, the click on 3001. Control
    // numbers count per dialog: 3001 is a button of the editor but a check box of the roll-up's
    // options.
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        qvx::ScriptDialog("Artikel_Haupt", [](qvx::DlgDriver& d) {
            qvx::ScriptDialog("ArtStckList", [](qvx::DlgDriver& e) {
                EXPECT_EQ(e.rows(25728), 1);
                qvx::ScriptDialog("BerStckList", [](qvx::DlgDriver& o) {
                    EXPECT_EQ(o.checked(3001), 0) << "not tiered at first";
                    EXPECT_EQ(o.checked(3003), 1);
                    EXPECT_TRUE(o.click(3005)) << "no metal weights";
                    EXPECT_TRUE(o.ok());
                });
                EXPECT_TRUE(e.click(3001));
                EXPECT_TRUE(e.ok());
            });
            EXPECT_TRUE(d.click(1249));
            // The page shows 2 x 50 less 10 % before anything is stored; the article gets the
            // price with the OK that follows.
            EXPECT_EQ(d.text(k::ArtVkPreis), "90,00");
            EXPECT_TRUE(d.ok());
        });
        EXPECT_TRUE(list.search("M"));
        EXPECT_TRUE(list.editRow()) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseArtikel(window(), nullptr, 0, nullptr, TRUE, FALSE, FALSE);
    ASSERT_EQ(Messages().size(), 1u);
    // All results arrive in one message. The purchase price is 0,00 because K was given a sales
    // price and a discount only.
    EXPECT_EQ(Messages()[0], "Der EK-Preis des Artikels 'M' beträgt 0,00 EUR.\n\n"
                             "Die VK-Preise des Artikels 'M' betragen:\n90,00 EUR\n0,00 EUR\n0,00 EUR\n\n"
                             "Die Arbeitszeiten des Artikels 'M' betragen:\n0,00\n0,00\n0,00");
    SetFieldValue(r.get(), k::ArtNr, "M");
    ASSERT_TRUE(dbFind(r.get(), k::ArtNr));
    tagCY stored{};
    GetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &stored);
    EXPECT_EQ(S(Currency(stored)), "90,0000");
    EXPECT_EQ(rowsOf("M").size(), 1u) << "the list stays";
}

// "Stüli berechnen..." of the list: the selected article, or every article
// with a list, gets the rolled-up prices; a cycle stops the run and keeps
// what was done before.
TEST_F(BillOfMaterials, TheListsRollUpStoresThePricesOfEveryArticleWithAList)
{
    storeArticle("K");
    storeArticle("M");
    storeArticle("X");
    storeArticle("Y");
    qvx::RecordPtr r = open("*sArtikel");
    // Both helpers share the record r. Each begins with dbFind, so it works on the stored row and
    // not on what the other left in the fields.
    auto setPrice = [&](const char* number, const char* price) {
        SetFieldValue(r.get(), k::ArtNr, number);
        ASSERT_TRUE(dbFind(r.get(), k::ArtNr));
        const tagCY p = Amount(price).Cy(), discount = Amount("10").Cy();
        SetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &p);
        SetVectorFieldValue(r.get(), k::ArtVkRabatt, 0, &discount);
        qvx::SetMoneyField(r.get(), k::ArtEkQuer, Amount("30"));
        ASSERT_TRUE(dbUpdate(r.get(), k::ArtNr));
    };
    auto prices = [&](const char* number) {
        SetFieldValue(r.get(), k::ArtNr, number);
        EXPECT_TRUE(dbFind(r.get(), k::ArtNr));
        tagCY sales{};
        GetVectorFieldValue(r.get(), k::ArtVkPreis, 0, &sales);
        return S(qvx::MoneyField(r.get(), k::ArtEkQuer)) + " " + S(Currency(sales));
    };
    // selected: the row of the article the roll-up takes alone, -1 all.
    auto run = [&](bool confirm, bool tiered, long selected = -1) {
        // The two dialogs open one after the other from command 1246, first the choice of
        // articles, then the options, so both scripts are registered before it. In the first, 3001
        // and 3002 choose between the selected article and all; in the second, 3001 turns on the
        // tiered roll-up.
        qvx::ScriptBrowser("BrArtikel", [&](qvx::BrowseDriver& list) {
            qvx::ScriptDialog("GrStckList", [&](qvx::DlgDriver& o) {
                EXPECT_EQ(o.checked(3001), 1) << "the selected article is the first choice";
                if (selected < 0) {
                    EXPECT_TRUE(o.click(3002)) << o.error();
                }
                EXPECT_TRUE(o.ok());
            });
            qvx::ScriptDialog("BerStckList", [&](qvx::DlgDriver& o) {
                EXPECT_EQ(o.checked(3002), 1) << "the mean purchase price is taken over";
                if (tiered) {
                    EXPECT_TRUE(o.click(3001));
                }
                EXPECT_TRUE(confirm ? o.ok() : o.cancel());
            });
            if (selected >= 0) {
                EXPECT_TRUE(list.select(selected)) << list.error();
            }
            EXPECT_TRUE(list.command(1246)) << list.error();
            EXPECT_TRUE(list.close());
        });
        // The scripts hold references to the parameters of run, which is sound because they are
        // played inside this call, before run returns.
        BrowseArtikel(window(), nullptr, 0, nullptr, TRUE, FALSE, FALSE);
    };
    setPrice("K", "50");
    storeRow("M", 0, "K", "2");
    run(false, false);
    EXPECT_EQ(prices("M"), "0,0000 0,0000") << "cancelled: nothing changes";
    run(true, false);
    EXPECT_EQ(prices("M"), "60,0000 90,0000") << "2 x 50 less 10 %";
    EXPECT_EQ(prices("K"), "30,0000 50,0000") << "an article without a list keeps its prices";
    EXPECT_TRUE(Messages().empty()) << Messages()[0];

    // A new price for K makes this run's result differ from the last one: 2 x 60 = 120 less 10 % =
    // 108, where an M left alone would still show 90.
    setPrice("K", "60");
    storeRow("X", 0, "Y", "1");
    storeRow("Y", 0, "X", "1");
    // Tiered, so that the roll-up follows X to Y and back to X. M comes before X in the run and
    // keeps its new price when the cycle ends it.
    run(true, true);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("einen unzulässigen"), std::string::npos) << Messages()[0];
    EXPECT_EQ(prices("M"), "60,0000 108,0000") << "rolled up before the cycle stopped the run";

    // The selected article alone: the cycle of X and Y is not looked at.
    setPrice("K", "70");
    // Row 1 is M, now 2 x 70 = 140 less 10 % = 126. The messages were not reset, so the count of 1
    // is still the one from the run before.
    run(true, true, 1);  // rows K, M, X, Y
    EXPECT_EQ(Messages().size(), 1u) << "no question about the cycle this time";
    EXPECT_EQ(prices("M"), "60,0000 126,0000");
}

}  // namespace
}  // namespace articles::test
