/*
 * Tests the Qt view against a live dialog model, using templates and records from the DlgFixture
 * module. The fixture creates a main window for each test, and openCustomer opens a filled dialog
 * on it. The tests then change one side, either through the Dlg calls or through the widgets, and
 * read the result on the other. Widgets are found by object name, so the "item<id>" naming is what
 * ties a check to its control. A QApplication has to exist before the first view is built.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "dlg/dlg.h"
#include "qtui/dialog_view.h"
#include "res/resource.h"
#include "utils/values.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

using namespace qvx;

namespace {

// The values run on from 20481, so KdPlz is 20486 and KdOrt 20487. The same numbers serve as
// record field ids and as dialog item ids, so inserting a name in the middle shifts both.
enum : WORD { KdName = 20481, KdUmsatz, KdDatum, KdAktiv, KdArt, KdPlz, KdOrt, PosNr = 20608 };

// Builds the one QApplication a process may have on the first call and hands it out again
// afterwards. Qt keeps references to argc and argv, so they are static and outlive this call.
QApplication& app()
{
    static int argc = 1;
    static char name[] = "dialog_view_test";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
}

HINSTANCE fixture() { return ModuleFind("DlgFixture"); }

class DialogView : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        // A failure here ends SetUp and skips the test body, though TearDown still runs.
        ASSERT_NE(fixture(), nullptr);
        main_ = CreateWindowHandle(nullptr);
    }
    void TearDown() override { DestroyWindow(main_); }

    // The customer dialog with a record, list entries and two table rows.
    HWND openCustomer()
    {
        HWND dlg = DlgOpen(main_, fixture(), "KUNDE", 0);
        tagWUXRECORD* kunde = CreateRecord(main_, fixture(), "$tKunde");
        SetFieldValue(kunde, KdName, "Meier");
        // Matches the value given to "Firma" below, which is why the combo box is later expected
        // to show that text.
        const LONG art = 2;
        SetFieldValue(kunde, KdArt, &art);
        DlgListAddString(dlg, KdArt, "Privat", 1);
        DlgListAddString(dlg, KdArt, "Firma", 2);
        DlgListAddString(dlg, 3005, "Erster", 1);
        DlgListAddString(dlg, 3005, "Zweiter", 2);
        DlgSetRecord(dlg, kunde);
        // The checks run after the record is gone, so the dialog must show its values without it.
        DestroyRecord(kunde);
        tagWUXRECORD* pos = CreateRecord(main_, fixture(), "$tPos");
        SetFieldValue(pos, PosNr + 1, "Schrauben");
        DlgTableAddRecord(dlg, PosNr, pos, -1);
        // Adding the same record twice gives two rows; a later test edits the second one.
        DlgTableAddRecord(dlg, PosNr, pos, -1);
        DestroyRecord(pos);
        return dlg;
    }

    // findChild searches the whole widget tree and also yields null when the widget is not a W, so
    // a non-null result proves the class as well as the name.
    template <typename W>
    static W* item(QWidget* view, WORD id)
    {
        return view->findChild<W*>(QString("item%1").arg(id));
    }

    HWND main_ = nullptr;
};

TEST_F(DialogView, ShowsEveryItemOfTheTemplateAndSavesAPicture)
{
    HWND dlg = openCustomer();
    ASSERT_NE(dlg, nullptr);
    // Created without a parent, so the unique_ptr is the sole owner.
    std::unique_ptr<QDialog> view(CreateDialogView(dlg));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Kunde bearbeiten");
    EXPECT_NE(view->findChild<QAction*>("command1500"), nullptr);

    // A widget for every control of the template, where the template puts it.
    auto tpl = LoadDialogTemplate(fixture(), "KUNDE");
    ASSERT_TRUE(tpl);
    for (const auto& c : tpl->controls) {
        QWidget* w = item<QWidget>(view.get(), c.id);
        ASSERT_NE(w, nullptr) << c.id;
        // The cast cuts off fractions: x = 5 gives 7.5 and thus pixel 7, y = 10 gives 16.25 and
        // thus 16.
        EXPECT_EQ(w->geometry().topLeft(), QPoint(int(c.x * kDluX), int(c.y * kDluY))) << c.id;
    }
    EXPECT_EQ(item<QLabel>(view.get(), 3011)->text(), "Name:");
    EXPECT_EQ(item<QLineEdit>(view.get(), KdName)->text(), "Meier");
    EXPECT_EQ(item<QComboBox>(view.get(), KdArt)->currentText(), "Firma");
    EXPECT_EQ(item<QListWidget>(view.get(), 3005)->count(), 2);
    EXPECT_NE(item<QCheckBox>(view.get(), KdAktiv), nullptr);
    EXPECT_NE(item<QRadioButton>(view.get(), 3003), nullptr);
    EXPECT_NE(item<QGroupBox>(view.get(), 3006), nullptr);
    EXPECT_NE(item<QPlainTextEdit>(view.get(), 20488), nullptr);
    EXPECT_TRUE(item<QPushButton>(view.get(), 1)->isDefault());
    auto* table = item<QTableWidget>(view.get(), PosNr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 2);
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Bezeichnung");
    EXPECT_EQ(table->item(0, 1)->text(), "Schrauben");
    // The postal code's field mask asks for a look-up button.
    view->show();
    // isVisible() is true only while the parents are shown too, hence the show() before these two
    // checks.
    EXPECT_TRUE(view->findChild<QToolButton*>("lookup20486")->isVisible());
    EXPECT_FALSE(view->findChild<QToolButton*>("lookup20481")->isVisible());
    view->hide();

    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    const std::string dir = std::string(tmp ? tmp : "/tmp") + "/dlg";
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/kunde.png";
    // Removes a picture left by an earlier run, so that the one loaded below must come from this
    // call.
    std::filesystem::remove(file);
    std::string error;
    ASSERT_TRUE(RenderDialogToPng(dlg, file, &error)) << error;
    QImage picture(QString::fromStdString(file));
    // For 330 by 250 dialog units this asks for at least 495 by 406 pixels.
    EXPECT_GE(picture.width(), int(330 * kDluX));
    EXPECT_GE(picture.height(), int(250 * kDluY));
    // The main window is no dialog, so drawing it has to fail.
    EXPECT_FALSE(RenderDialogToPng(main_, file, &error));
    DlgClose(dlg);
}

TEST_F(DialogView, ModelAndWidgetsFollowEachOther)
{
    HWND dlg = openCustomer();
    std::unique_ptr<QDialog> view(CreateDialogView(dlg));
    // What the program sets shows at once.
    DlgSetItemValue(dlg, KdName, QVT_TEXT, "Schulze");
    EXPECT_EQ(item<QLineEdit>(view.get(), KdName)->text(), "Schulze");
    DlgItemShow(dlg, KdOrt, FALSE);
    // The view is never shown in this test, so isVisible() would be false for every widget;
    // isHidden() reports the item's own state.
    EXPECT_TRUE(item<QWidget>(view.get(), KdOrt)->isHidden());
    DlgItemEnable(dlg, 3001, FALSE);
    EXPECT_FALSE(item<QWidget>(view.get(), 3001)->isEnabled());
    DlgListSetCurIndex(dlg, 3005, 1);
    EXPECT_EQ(item<QListWidget>(view.get(), 3005)->currentRow(), 1);

    // What the user does reaches the model.
    auto* name = item<QLineEdit>(view.get(), KdName);
    name->setText("Huber");
    // setText() does not emit textEdited, which Qt reserves for typing, so the signal is sent by
    // hand to act as the user.
    emit name->textEdited("Huber");
    char text[31];
    DlgGetItemValue(dlg, KdName, QVT_TEXT, text, sizeof text);
    EXPECT_STREQ(text, "Huber");
    item<QCheckBox>(view.get(), KdAktiv)->click();
    LONG on = 0;
    DlgGetItemValue(dlg, KdAktiv, QVT_LONG, &on);
    EXPECT_EQ(on, 1);
    // Clicks two buttons in turn to show that choosing the second clears the first.
    item<QRadioButton>(view.get(), 3004)->click();
    item<QRadioButton>(view.get(), 3002)->click();
    EXPECT_TRUE(item<QRadioButton>(view.get(), 3002)->isChecked());
    EXPECT_FALSE(item<QRadioButton>(view.get(), 3004)->isChecked());
    auto* table = item<QTableWidget>(view.get(), PosNr);
    // Changing the cell passes the text to the model, which writes it back in its own format.
    table->item(1, 2)->setText("7,5");
    EXPECT_EQ(table->item(1, 2)->text(), "7,50");  // the model's text under the mask
    // The view outlives the dialog here, so closing must not delete the QDialog that the
    // unique_ptr still owns.
    DlgClose(dlg);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(DialogView, DlgDoRunsTheViewModally)
{
    HWND dlg = openCustomer();
    InstallQtDialogPresenter();
    // Queued before DlgDo because that call blocks; the lambda runs once the modal event loop is
    // turning.
    QTimer::singleShot(0, [] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        auto* name = shown->findChild<QLineEdit*>("item20481");
        name->setText("Huber");
        emit name->textEdited("Huber");
        shown->findChild<QPushButton*>("item1")->click();
    });
    // The result is the id of the button that ended the dialog, item 1.
    EXPECT_EQ(DlgDo(dlg), 1);
    RemoveQtDialogPresenter();
    char text[31];
    // The dialog stays open after DlgDo returns, so its values can be read until DlgClose.
    DlgGetItemValue(dlg, KdName, QVT_TEXT, text, sizeof text);
    EXPECT_STREQ(text, "Huber");
    DlgClose(dlg);
}

TEST_F(DialogView, WizardButtonsFollowTheModel)
{
    HWND frame = DlgMultiOpen(main_, fixture(), "Kunde anlegen", DLGMULTI_WIZARD, nullptr, nullptr, nullptr);
    for (const char* page : {"WIZ1", "WIZ2", "WIZ3"}) ASSERT_NE(DlgMultiSubOpen(frame, fixture(), page), nullptr);
    DlgSetToolbar(frame, fixture(), "KUNDETB");
    std::unique_ptr<QDialog> view(CreateDialogView(frame));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->findChild<QToolBar*>("toolbar")->actions().size(), 3);
    auto* next = view->findChild<QPushButton*>("next");
    auto* prev = view->findChild<QPushButton*>("prev");
    auto* stack = view->findChild<QStackedWidget*>();
    ASSERT_TRUE(next && prev && stack);
    DlgMultiSelect(frame, 0);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(prev->isEnabled());
    // The click must move the model and the page stack together, from page 0 to page 1.
    next->click();
    EXPECT_EQ(DlgMultiGetDlgNum(frame), 1);
    EXPECT_EQ(stack->currentIndex(), 1);
    EXPECT_EQ(view->findChild<QLabel*>("pageTitle")->text(), "Art");
    // On the middle of three pages both directions are open, so blocking Next must leave Back
    // usable.
    DlgMultiEnableNext(frame, FALSE);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(prev->isEnabled());
    DlgMultiClose(frame);
}

}  // namespace
