// The Qt view of browse lists: the table over the lazy rows (a long list
// scrolled to its end reads only the rows in sight), search field and
// commands acting on the model, the modal run, a picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <memory>

#include "br/tests/br_fixture.h"
#include "qtui/browse_view.h"
#include "testing/qt_app.h"

using namespace brtest;
using qvx::SqlValue;

namespace {

class BrowseView : public BrowseFixture {
protected:
    void SetUp() override
    {
        BrowseFixture::SetUp();
    }
};

// Measures laziness by the database's count of fetched rows, taken before the list opens and again
// after the jump to its end.
TEST_F(BrowseView, ALongListScrollsToItsEndReadingTheRowsInSight)
{
    tagWUXRECORD* r = dbCreateOpenRecord(win, fixture(), "*sPosten", 1);
    LONG one = 1;
    SetFieldValue(r, PNr, &one);
    SetFieldValue(r, PText, "Posten 1");
    ASSERT_TRUE(dbStore(r, PNr));
    dbCloseDestroyRecord(r);
    // Each pass copies all rows with numbers shifted by the present count: 1 row becomes 2, then
    // 4, up to 131072 after the pass with 65536. The DELETE cuts this to 100000 numbered without
    // gaps, so row index n holds number n + 1.
    for (long have = 1; have < 100000; have *= 2)
        ASSERT_TRUE(dbCommandSQL(win, "INSERT INTO sPosten (PNr, PText) SELECT PNr + ?, 'Posten ' & CStr(PNr + ?) FROM sPosten",
                                 {SqlValue(have), SqlValue(have)}));
    ASSERT_TRUE(dbCommandSQL(win, "DELETE FROM sPosten WHERE PNr > 100000"));

    // Taken after the filling, so that only reads made for the view count.
    const std::uint64_t before = qvx::dbRowsFetched();
    HBROWSER b = BrowserOpen(win, fixture(), "BrPosten", nullptr, BRF_SEARCH | BRF_CHOOSE, 0);
    ASSERT_NE(b, nullptr);
    std::unique_ptr<QDialog> view(qvx::CreateBrowseView(b));
    ASSERT_NE(view, nullptr);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    QCoreApplication::processEvents();
    auto* table = view->findChild<QTableView*>("rows");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->rowCount(), 100000);
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Text");
    table->scrollToBottom();
    // Paints at once, which makes the view ask for the rows now in sight before they are counted.
    table->viewport()->repaint();
    QCoreApplication::processEvents();
    // A point just above the lower edge. If no row were there, the index would be invalid with row
    // -1 and the check would fail.
    const QModelIndex last = table->indexAt(QPoint(2, table->viewport()->height() - 4));
    EXPECT_GT(last.row(), 99900);
    EXPECT_EQ(table->model()->data(table->model()->index(99999, 1)).toString(), "Posten 100000");
    // Covers opening, the first paint, the jump and the one cell read above, but not the search
    // below.
    EXPECT_LT(qvx::dbRowsFetched() - before, 400u) << qvx::dbRowsFetched() - before << " rows read";

    // Typing into the search field moves the current row.
    auto* search = view->findChild<QLineEdit*>("search");
    ASSERT_NE(search, nullptr);
    search->setText("4711");
    // setText does not emit textEdited, which Qt keeps for the user's typing, so the test sends it
    // itself. Number 4711 is at index 4710.
    emit search->textEdited(search->text());
    EXPECT_EQ(table->currentIndex().row(), 4710);
    view.reset();
    BrowserClose(b);
}

TEST_F(BrowseView, TheModalRunEndsWithTheChosenRow)
{
    addCustomer("D10001", "Meier", "Berlin", 1000);
    addCustomer("D10002", "Müller", "Köln", 2000);
    tagWUXRECORD* rec = dbCreateOpenRecord(win, fixture(), "*sKunde", 3);
    HBROWSER b = BrowserOpen(win, fixture(), "BrKunden", rec, BRF_SEARCH | BRF_CHOOSE, 0);
    ASSERT_NE(b, nullptr);
    BrowserSetMemoField(b, KdNotiz);
    qvx::InstallQtBrowsePresenter();
    // Queued before BrowserDo blocks, so it runs inside the modal event loop, when the dialog is
    // the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Kunden");
        auto* table = dialog->findChild<QTableView*>("rows");
        table->setCurrentIndex(table->model()->index(1, 0));
        auto* choose = dialog->findChild<QAction*>("command1");
        ASSERT_NE(choose, nullptr);
        EXPECT_EQ(choose->text(), "&Übernehmen");
        // Every button shows a picture, but the definition's "&Liste", whose text names none.
        for (QAction* a : dialog->findChildren<QAction*>(QRegularExpression("^command")))
            EXPECT_EQ(a->icon().isNull(), a->objectName() == "command1347") << a->text().toStdString();
        // Ends the modal run, so that BrowserDo below returns.
        choose->trigger();
    });
    EXPECT_EQ(BrowserDo(b, 0, nullptr), 1);
    qvx::RemoveQtBrowsePresenter();
    char nr[9] = "";
    // The record handed to BrowserOpen now holds the chosen row: index 1, the second customer.
    GetFieldValue(rec, KdNr, nr);
    EXPECT_STREQ(nr, "D10002");

    const std::string png = (dir / "kunden.png").string();
    std::string why;
    ASSERT_TRUE(qvx::RenderBrowseToPng(b, png, &why)) << why;
    QImage picture(QString::fromStdString(png));
    // An image that could not be loaded has width 0, so this also proves that the file is a
    // readable picture.
    EXPECT_GT(picture.width(), 300);
    BrowserClose(b);
    dbCloseDestroyRecord(rec);
}

}  // namespace
