// The suppliers of an article: the grid with its checks and its store in
// one transaction, the check of an order number used for another article,
// and the purchase-price conversion's answer flag.
#include <string>
#include <vector>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_suppliers.h"
#include "br/br_driver.h"
#include "KtAbf/tests/article_test.h"
#include "dlg/dlg_driver.h"
#include "fixture/company.h"
#include "ids/KtAbf.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace articles::test {
namespace {

using Texts = std::vector<std::string>;
using masterdata::test::kNo;
using masterdata::test::Messages;

// Both numbers are stored as suppliers in SetUp. K000009, which a test enters later, is
// deliberately not among them.
constexpr char kSupplier[] = "K000001";
constexpr char kOther[] = "K000002";

// Fixture for the supplier grid. Tests assign suppliers to articles directly in the table, script
// the dialog, open it with prompt(), and then compare the stored rows from rowsOf() and the
// collected messages. The dialog script must be set before prompt(), which runs it and returns the
// dialog's answer.
class ArticleSupplierGrid : public ArticleTest {
protected:
    void SetUp() override
    {
        ArticleTest::SetUp();
        storeSupplier(kSupplier, "Lieferant GmbH");
        storeSupplier(kOther, "Großhandel AG");
        storeArticle("A-1");
        storeArticle("A-2");
    }
    void storeSupplier(const char* number, const char* name)
    {
        store("*sPersKto", [&](tagWUXRECORD* r) {
            const char kind = 'K';
            SetFieldValue(r, k::PersKtoNummer, number);
            SetFieldValue(r, k::PersKtoArt, &kind);
            SetFieldValue(r, k::PersKtoName1, name);
        });
    }
    // Only the supplier, article and order number are set, so the minimum of such a row stays zero
    // and rowsOf() reports it as S(Currency()).
    void assign(const char* supplier, const char* article, const char* orderNumber)
    {
        store("*ArtLief", [&](tagWUXRECORD* r) {
            SetFieldValue(r, k::ArtLiefLiefNr, supplier);
            SetFieldValue(r, k::ArtLiefArtNr, article);
            SetFieldValue(r, k::ArtLiefBestellNr, orderNumber);
        });
    }
    // The rows of the article as "supplier/order number/minimum".
    Texts rowsOf(const char* article)
    {
        qvx::RecordPtr r = open("*ArtLief", 3);
        Texts rows;
        // The walk covers the whole table in the order of the article and supplier key and picks
        // out the article's rows, so the suppliers of an article come in a fixed order that tests
        // may compare.
        for (bool on = dbGetFirst(r.get(), k::ArtLiefArtLief); on; on = dbGetNext(r.get(), k::ArtLiefArtLief))
            if (qvx::TextField(r.get(), k::ArtLiefArtNr) == article)
                rows.push_back(qvx::TextField(r.get(), k::ArtLiefLiefNr) + "/" +
                               qvx::TextField(r.get(), k::ArtLiefBestellNr) + "/" +
                               S(qvx::MoneyField(r.get(), k::ArtBestellMinimum)));
        return rows;
    }
    LONG prompt(const char* number, LONG editable = 1)
    {
        qvx::RecordPtr article = open("*sArtikel", 3);
        SetFieldValue(article.get(), k::ArtNr, number);
        // An EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns LONG.
        EXPECT_TRUE(dbFind(article.get(), k::ArtNr));
        // The supplier record is passed without a position; the article record alone says whose
        // suppliers the grid shows. The answer is 1 after OK and 0 after a cancel.
        qvx::RecordPtr suppliers = open("*ArtLief");
        return PromptArtLieferanten(window(), suppliers.get(), article.get(), editable);
    }
};

TEST_F(ArticleSupplierGrid, AnArticleWithoutSuppliersGetsTheRowsEntered)
{
    qvx::ScriptDialog("ArtLieferant", [](qvx::DlgDriver& d) {
        EXPECT_EQ(d.caption(), "Lieferanten zu Artikel A-1");
        // The grid offers an empty row when nothing is stored, so a supplier can be entered
        // without adding a row first.
        ASSERT_EQ(d.rows(a::tArtLiefLiefNr), 1) << "one empty row";
        EXPECT_FALSE(d.cellText(a::tArtLiefLiefNr, 0, a::tArtEKDatum).empty()) << "dated today";
        // Details need the row stored first.
        EXPECT_TRUE(d.click(a::itArtLiefBearbeiten));
        // No such supplier is stored. The entry itself goes through, but the grid reports the
        // number and empties the cell again.
        EXPECT_TRUE(d.enterCell(a::tArtLiefLiefNr, 0, a::tArtLiefLiefNr, "K000009"));
        EXPECT_EQ(d.cellText(a::tArtLiefLiefNr, 0, a::tArtLiefLiefNr), "");
        EXPECT_TRUE(d.enterCell(a::tArtLiefLiefNr, 0, a::tArtLiefLiefNr, kSupplier));
        EXPECT_EQ(d.cellText(a::tArtLiefLiefNr, 0, a::tmpLiefName), "Lieferant GmbH");
        EXPECT_TRUE(d.enterCell(a::tArtLiefLiefNr, 0, a::tArtLiefBestellNr, "B-100"));
        // The minimum is typed as text with a decimal comma and must arrive in the table as the
        // amount 12.5.
        EXPECT_TRUE(d.enterCell(a::tArtLiefLiefNr, 0, a::tArtBestellMinStr, "12,5"));
        EXPECT_TRUE(d.newRow(a::tArtLiefLiefNr)) << d.error();
        ASSERT_EQ(d.rows(a::tArtLiefLiefNr), 2);
        // The same supplier twice is refused.
        EXPECT_TRUE(d.enterCell(a::tArtLiefLiefNr, 1, a::tArtLiefLiefNr, kSupplier));
        EXPECT_EQ(d.cellText(a::tArtLiefLiefNr, 1, a::tArtLiefLiefNr), "");
        // After the refusal the row is still there with an empty supplier, so another one can be
        // entered in the same place.
        EXPECT_TRUE(d.enterCell(a::tArtLiefLiefNr, 1, a::tArtLiefLiefNr, kOther));
        EXPECT_TRUE(d.enterCell(a::tArtLiefLiefNr, 1, a::tArtLiefBestellNr, "X-7"));
        Picture(d.window(), "artikel_lieferanten.png", 720, 320);
        EXPECT_TRUE(d.ok()) << d.error();
    });
    EXPECT_EQ(prompt("A-1"), 1);
    // Both rows are stored by the one OK. The second had no minimum entered and therefore has
    // zero.
    EXPECT_EQ(rowsOf("A-1"), (Texts{std::string(kSupplier) + "/B-100/" + S(Amount("12.5")),
                                    std::string(kOther) + "/X-7/" + S(Currency())}));
    // The messages are compared as a whole and in order: details asked for too early, unknown
    // supplier, supplier entered twice. One more or one less would fail.
    EXPECT_EQ(Messages(), (Texts{"Bevor die Details eingegeben werden können, muß erst die\nLieferantenzuordnung über "
                                 "den Button OK gespeichert werden!",
                                 "Der Lieferant K000009 ist noch nicht angelegt!",
                                 "Der Lieferant K000001 ist bereits zu diesem Artikel erfaßt!"}));
}

// "&Bearbeiten" shows the order data of the current row with the values the
// grid shows; its OK stores the row, which the grid then shows as stored,
// also when the grid itself is cancelled afterwards.
TEST_F(ArticleSupplierGrid, TheOrderDataOfAStoredRow)
{
    assign(kSupplier, "A-1", "B-1");
    qvx::ScriptDialog("ArtLieferant", [](qvx::DlgDriver& d) {
        // This change exists only in the grid at first. The inner dialog must show B-2, not the
        // stored B-1, and its OK then stores it along with the other data.
        EXPECT_TRUE(d.enterCell(a::tArtLiefLiefNr, 0, a::tArtLiefBestellNr, "B-2")) << d.error();
        // The inner script is set before the click on the button, because that click opens the
        // second dialog and runs it.
        qvx::ScriptDialog("ArtLieferant2", [](qvx::DlgDriver& e) {
            EXPECT_EQ(e.caption(), "Bestelldaten K000001 - A-1");
            EXPECT_EQ(e.text(3012), "EK-Preis [EUR]:");
            EXPECT_EQ(e.text(k::ArtLiefBestellNr), "B-2") << "the grid's value";
            // The article number is part of the row's key, so the dialog shows it but does not let
            // it be changed.
            EXPECT_FALSE(e.enabled(k::ArtLiefArtNr));
            EXPECT_TRUE(e.enter(k::ArtLiefEANNr, "4006381333931")) << e.error();
            EXPECT_TRUE(e.enter(k::ArtLiefEKPreis, "7,50")) << e.error();
            EXPECT_TRUE(e.ok()) << e.error();
        });
        EXPECT_TRUE(d.selectRow(a::tArtLiefLiefNr, 0));
        EXPECT_TRUE(d.click(a::itArtLiefBearbeiten)) << d.error();
        // The grid takes over the price as soon as the inner dialog is closed, without being
        // opened again.
        EXPECT_EQ(d.cellText(a::tArtLiefLiefNr, 0, a::tArtLiefEKPreis), "7,50");
        EXPECT_TRUE(d.cancel());
    });
    // The grid's cancel answers 0, yet the row stored by the inner dialog remains, as the read
    // from the table below proves.
    EXPECT_EQ(prompt("A-1"), 0);
    // The message text is evaluated only when the check fails, and then the list has at least one
    // entry to show.
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    qvx::RecordPtr r = open("*ArtLief", 3);
    SetFieldValue(r.get(), k::ArtLiefArtNr, "A-1");
    SetFieldValue(r.get(), k::ArtLiefLiefNr, kSupplier);
    ASSERT_TRUE(dbFind(r.get(), k::ArtLiefArtLief));
    EXPECT_EQ(qvx::TextField(r.get(), k::ArtLiefBestellNr), "B-2");
    EXPECT_EQ(qvx::TextField(r.get(), k::ArtLiefEANNr), "4006381333931");
    // S() writes amounts with four decimals, so the 7,50 of the dialog reads 7,5000 here.
    EXPECT_EQ(S(qvx::MoneyField(r.get(), k::ArtLiefEKPreis)), "7,5000");
}

TEST_F(ArticleSupplierGrid, DeletedRowsGoAndAUsedOrderNumberKeepsTheDialogOpen)
{
    // A-1 has two suppliers, one to delete and one to change, and A-2 holds the order number that
    // will clash at the same supplier.
    assign(kSupplier, "A-1", "B-1");
    assign(kOther, "A-1", "C-1");
    assign(kSupplier, "A-2", "B-2");
    qvx::ScriptDialog("ArtLieferant", [](qvx::DlgDriver& d) {
        ASSERT_EQ(d.rows(a::tArtLiefLiefNr), 2);
        EXPECT_FALSE(d.cellEditable(a::tArtLiefLiefNr, 0, a::tArtLiefLiefNr)) << "a stored supplier stays";
        // Row 1 is the K000002 row, since the rows come in order of the supplier number.
        EXPECT_TRUE(d.selectRow(a::tArtLiefLiefNr, 1));
        EXPECT_TRUE(d.click(a::itArtLiefZeileLoeschen));
        // B-2 is the order number of A-2 at the same supplier.
        EXPECT_TRUE(d.enterCell(a::tArtLiefLiefNr, 0, a::tArtLiefBestellNr, "B-2"));
        // ok() answers true because the button was pressed, not because the dialog closed. Whether
        // it closed is told by ended(), which must still be false after the clash.
        EXPECT_TRUE(d.ok());
        EXPECT_FALSE(d.ended());
        EXPECT_TRUE(d.enterCell(a::tArtLiefLiefNr, 0, a::tArtLiefBestellNr, "B-9"));
        EXPECT_TRUE(d.ok());
    });
    EXPECT_EQ(prompt("A-1"), 1);
    // The second OK carries out both changes, the deleted row and the new order number B-9.
    // Neither was lost when the first OK was refused.
    EXPECT_EQ(rowsOf("A-1"), Texts{std::string(kSupplier) + "/B-9/" + S(Currency())});
    EXPECT_EQ(rowsOf("A-2"), Texts{std::string(kSupplier) + "/B-2/" + S(Currency())});
    // There is exactly one message, from the first OK; the second, with B-9, finds no clash.
    EXPECT_EQ(Messages(), Texts{"Der Artikel A-2 wird bereits\n beim Lieferanten K000001 unter\nder Bestellnummer B-2 geführt!"});

    // Deleting the last row leaves an empty one; cancelling keeps the rows.
    qvx::ScriptDialog("ArtLieferant", [](qvx::DlgDriver& d) {
        EXPECT_TRUE(d.click(a::itArtLiefZeileLoeschen));
        EXPECT_EQ(d.rows(a::tArtLiefLiefNr), 1);
        EXPECT_EQ(d.cellText(a::tArtLiefLiefNr, 0, a::tArtLiefLiefNr), "");
        EXPECT_TRUE(d.cancel());
    });
    EXPECT_EQ(prompt("A-1"), 0);
    // Removing a row in the grid does not touch the table until OK, so the stored row survives the
    // cancel.
    EXPECT_EQ(rowsOf("A-1").size(), 1u);
}

TEST_F(ArticleSupplierGrid, TheArticleListOpensTheSuppliersOfItsCurrentRow)
{
    assign(kSupplier, "A-2", "B-2");
    qvx::ScriptBrowser("BrArtikel", [](qvx::BrowseDriver& list) {
        // The dialog script is set inside the list's script, so it is ready when the command below
        // opens the suppliers of the selected row.
        qvx::ScriptDialog("ArtLieferant", [](qvx::DlgDriver& d) {
            EXPECT_EQ(d.caption(), "Lieferanten zu Artikel A-2");
            EXPECT_EQ(d.cellText(a::tArtLiefLiefNr, 0, a::tArtLiefBestellNr), "B-2");
            EXPECT_EQ(d.cellText(a::tArtLiefLiefNr, 0, a::tmpLiefName), "Lieferant GmbH");
            EXPECT_TRUE(d.cancel());
        });
        // The row is looked up by article number, so the test does not depend on the sorting of
        // the list. If A-2 were not there, the row would be past the end and select() would fail.
        long row = 0;
        while (row < list.rowCount() && list.cell(row, k::ArtNr) != "A-2") ++row;
        EXPECT_TRUE(list.select(row));
        EXPECT_TRUE(list.command(1245)) << list.error();
        EXPECT_TRUE(list.close());
    });
    BrowseArtikel(window(), nullptr, 0, nullptr, TRUE, FALSE, FALSE);
}

TEST_F(ArticleSupplierGrid, AnOrderNumberOfAnotherArticleIsReported)
{
    assign(kSupplier, "A-2", "B-2");
    qvx::RecordPtr row = open("*ArtLief");
    struct Case {
        const char* orderNumber;
        const char* article;
        BOOL sameArticle;
        // The number of clashes expected. B-2 clashes for A-1 because A-2 has it, but not for A-2
        // itself, and B-3 is free. With sameArticle set, B-3 for A-2 is reported as well, since
        // A-2 already has B-2 at this supplier.
        LONG found;
    } cases[] = {{"B-2", "A-1", FALSE, 1}, {"B-2", "A-2", FALSE, 0}, {"B-3", "A-2", FALSE, 0}, {"B-3", "A-2", TRUE, 1}};
    for (const Case& c : cases) {
        // Messages are cleared for each case, so the count below belongs to this case alone.
        qvx::HeadlessMessages().reset();
        ClearRecord(row.get());
        SetFieldValue(row.get(), k::ArtLiefLiefNr, kSupplier);
        SetFieldValue(row.get(), k::ArtLiefArtNr, c.article);
        SetFieldValue(row.get(), k::ArtLiefBestellNr, c.orderNumber);
        EXPECT_EQ(ExistArtLiefBestNr(window(), row.get(), c.sameArticle), c.found) << c.orderNumber << c.article;
        // A clash gives one message and no clash gives none, so the answer and the message count
        // must agree.
        EXPECT_EQ(Messages().size(), size_t(c.found));
        EXPECT_EQ(qvx::TextField(row.get(), k::ArtLiefBestellNr), c.orderNumber) << "the record is kept";
    }
}

TEST_F(ArticleSupplierGrid, TheOrderNumbersOfASupplierInTheirOrder)
{
    // The order numbers run against the articles: A-1 has Z-9 and A-2 has B-2. Getting B-2 first
    // shows that the list sorts by order number, not by article.
    assign(kSupplier, "A-1", "Z-9");
    assign(kSupplier, "A-2", "B-2");
    assign(kOther, "A-1", "C-1");
    Texts rows;
    qvx::ScriptBrowser("ArtikelLief", [&](qvx::BrowseDriver& list) {
        for (long r = 0; r < list.rowCount(); ++r) rows.push_back(list.cell(r, k::ArtLiefBestellNr));
        EXPECT_TRUE(list.close());
    });
    qvx::RecordPtr row = open("*ArtLief");
    // Only the supplier is set in the record; it limits the list, which is why C-1 of the other
    // supplier must not appear.
    SetFieldValue(row.get(), k::ArtLiefLiefNr, kSupplier);
    BrowseBestellNr(window(), row.get(), 0, nullptr, 0);
    EXPECT_EQ(rows, (Texts{"B-2", "Z-9"}));
}

TEST_F(ArticleSupplierGrid, TheConversionTellsADeclineFromAFailure)
{
    assign(kSupplier, "A-1", "B-1");
    // -1 is neither of the expected answers, so the check shows that the call really set the flag.
    LONG answered = -1;
    // The supplier has a row to convert, so the question comes up and is answered with no. The
    // call then returns 0 and the flag is 0.
    qvx::HeadlessMessages().answer(kNo);
    EXPECT_EQ(ConvertEK(window(), window(), kSupplier, qvx::fixture::kEuro, qvx::fixture::kDollar, &answered), 0);
    EXPECT_EQ(answered, 0);
    answered = -1;
    // K000002 has no rows here. With nothing to convert the call succeeds and the flag is 1, which
    // sets it apart from the declined question above.
    EXPECT_EQ(ConvertEKEx(window(), window(), kOther, qvx::fixture::kEuro, qvx::fixture::kDollar, &answered, TRUE), 1)
        << "nothing to convert";
    EXPECT_EQ(answered, 1);
}

}  // namespace
}  // namespace articles::test
