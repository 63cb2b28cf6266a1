#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "controls/button_control.h"
#include "controls/chart.h"
#include "controls/combo_control.h"
#include "controls/edit_control.h"
#include "controls/edit_text.h"
#include "controls/grid_api.h"
#include "controls/listbox.h"
#include "controls/listview.h"
#include "controls/treeview.h"
#include "dlg/dlg.h"
#include "dlg/model.h"
#include "qt/control_widgets.h"
#include "qtui/dialog_view.h"
#include "res/resource.h"
#include "testing/qt_app.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "win/module.h"
#include "win/window.h"
#include "wux/wux.h"

using namespace qvx;

namespace {

enum : WORD { KdName = 20481, KdUmsatz, KdDatum, KdAktiv, KdArt, KdPlz, KdOrt, PosNr = 20608, PosText, PosBetrag };
enum : WORD { BaumNr = 22016, BaumText };

HINSTANCE fixture() { return ModuleFind("DlgFixture"); }

std::string picturePath(const std::string& name)
{
    const char* tmp = std::getenv("KONTORA_TEST_TMP");
    const std::string dir = std::string(tmp ? tmp : "/tmp") + "/dlg";
    std::filesystem::create_directories(dir);
    const std::string file = dir + "/" + name;
    std::filesystem::remove(file);
    return file;
}

// The run-time window a widget shows, and its class code.
HWND windowOf(QWidget* w) { return WidgetWindow(w); }
int classOf(QWidget* w) { return static_cast<int>(SendMessage(windowOf(w), 1289, 0, 0)); }

std::string textOf(QWidget* w)
{
    std::string text;
    ControlGetText(windowOf(w), text);
    return text;
}

// Keys as the user types them into the focused widget.
void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
    QApplication::processEvents();
}

void key(Qt::Key k)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::processEvents();
}

void clickAt(QWidget* w, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

// The template control of that id.
const DialogControl& templateControl(const DialogTemplate& tpl, WORD id)
{
    for (const auto& c : tpl.controls)
        if (c.id == id) return c;
    throw std::runtime_error("no control " + std::to_string(id));
}

// A table covers its template place: framed, its rows, then the empty body
// in the desktop's base colour (no pattern) down to the frame.
void expectTableFillsItsPlace(QDialog& view, QWidget* table, const DialogControl& c)
{
    const DlgPixels p = PixelsOf(c);
    EXPECT_EQ(table->geometry(), QRect(p.x, p.y, p.width, p.height));
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QApplication::processEvents();
    const QImage shot = view.grab().toImage();
    const QPoint at = table->mapTo(&view, QPoint(p.width / 3, p.height));
    const QPalette pal = table->palette();
    EXPECT_EQ(shot.pixel(at - QPoint(0, 1)), pal.color(QPalette::Mid).rgb()) << "frame";
    for (const QPoint body : {QPoint(0, 4), QPoint(1, 4), QPoint(0, 5), QPoint(1, 5)})
        EXPECT_EQ(shot.pixel(at - body), pal.color(QPalette::Base).rgb()) << "body " << body.x() << "," << body.y();
}

class DialogView : public ::testing::Test {
protected:
    void SetUp() override
    {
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
        const LONG art = 2;
        SetFieldValue(kunde, KdArt, &art);
        DlgListAddString(dlg, KdArt, "Privat", 1);
        DlgListAddString(dlg, KdArt, "Firma", 2);
        DlgListAddString(dlg, 3005, "Erster", 1);
        DlgListAddString(dlg, 3005, "Zweiter", 2);
        DlgSetRecord(dlg, kunde);
        DestroyRecord(kunde);
        tagWUXRECORD* pos = CreateRecord(main_, fixture(), "$tPos");
        SetFieldValue(pos, PosText, "Schrauben");
        DlgTableAddRecord(dlg, PosNr, pos, -1);
        DlgTableAddRecord(dlg, PosNr, pos, -1);
        DestroyRecord(pos);
        return dlg;
    }

    static QWidget* item(QWidget* view, WORD id) { return view->findChild<QWidget*>(QString("item%1").arg(id)); }

    // Shows the view as the active window, so that focus and keys go where
    // a user would send them.
    static void showActive(QWidget* view)
    {
        view->show();
        view->activateWindow();
        QApplication::processEvents();
    }

    HWND main_ = nullptr;
};

// Every control kind of the search tree editor, drawn offscreen by the
// library's widgets: the model's own items by controls of their classes on
// the view's page, the table, list view, tree view and chart by the
// engine's controls themselves.
TEST_F(DialogView, EveryControlKindIsShownByTheLibrarysWidget)
{
    HWND dlg = DlgOpen(main_, fixture(), "SUCHBAUM2", 0);
    ASSERT_NE(dlg, nullptr);
    DlgSetItemValue(dlg, 3001, QVT_TEXT, "Konten");
    DlgSetItemValue(dlg, 3010, QVT_TEXT, "Erlöse");
    const LONG on = 1;
    DlgSetItemValue(dlg, 3011, QVT_LONG, &on);
    DlgSetItemValue(dlg, 3013, QVT_LONG, &on);
    DlgListAddString(dlg, 3014, "nach Nummer", 1);
    DlgListAddString(dlg, 3014, "nach Text", 2);
    DlgListSetCurIndex(dlg, 3014, 1);
    for (const char* t : {"Aktiva", "Passiva", "Aufwand"}) DlgListAddString(dlg, 3015, t, 0);
    DlgListSetCurIndex(dlg, 3015, 2);
    tagWUXRECORD* row = CreateRecord(main_, fixture(), "#5006");
    ASSERT_NE(row, nullptr);
    for (LONG n = 1; n <= 3; ++n) {
        SetFieldValue(row, BaumNr, &n);
        SetFieldValue(row, BaumText, n == 1 ? "Anlagevermögen" : n == 2 ? "Umlaufvermögen" : "Eigenkapital");
        DlgTableAddRecord(dlg, BaumNr, row, -1);
    }
    DestroyRecord(row);
    auto* list = ControlAs<ListView>(DlgGetItem(dlg, 3016));
    auto* tree = ControlAs<TreeView>(DlgGetItem(dlg, 3017));
    ASSERT_TRUE(list && tree);
    list->insertRow(0, "Bilanz", 1);
    list->insertRow(1, "GuV", 2);
    HTREEITEM top = tree->insert(nullptr, nullptr, "Konten", 0, 0, 0);
    tree->insert(nullptr, top, "Erlöse", 0, 0, 0);
    tree->setExpanded(top, true);
    ASSERT_EQ(GrClear(DlgGetItem(dlg, 3018)), 1);
    GrDefinition* chart = GrBegin(DlgGetItem(dlg, 3018), 3, 1, CHART_BAR, 0, 0, "Salden");
    ASSERT_NE(chart, nullptr);
    for (LONG p = 0; p < 3; ++p) {
        const tagCY amount{(p + 1) * 1000000};
        GrSetPoint(chart, 0, p, &amount);
    }
    ASSERT_EQ(GrEnd(chart, 1), 1);

    std::unique_ptr<QDialog> view(CreateDialogView(dlg));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Suchbaum bearbeiten");
    auto tpl = LoadDialogTemplate(fixture(), "SUCHBAUM2");
    ASSERT_TRUE(tpl);
    for (const auto& c : tpl->controls) {
        QWidget* w = item(view.get(), c.id);
        ASSERT_NE(w, nullptr) << c.id;
        EXPECT_EQ(w->geometry().topLeft(), QPoint(int(c.x * kDluX), int(c.y * kDluY))) << c.id;
        EXPECT_NE(windowOf(w), nullptr) << c.id << " is no widget of the library";
    }
    // The classes by the controls the widgets show.
    const std::pair<WORD, int> classes[] = {
        {3000, CC_STATIC}, {3001, CC_STATIC},      {BaumNr, CC_TABLE},   {3010, CC_EDIT},
        {3011, CC_CHECKBOX}, {3012, CC_RADIOBUTTON}, {3013, CC_RADIOBUTTON}, {3014, CC_DROPLIST},
        {3015, CC_LISTBOX}, {3016, CC_LISTVIEW},    {3017, CC_TREEVIEW},  {3018, CC_CHART},
        {3019, CC_MEMO},    {1, CC_PUSHBUTTON},         {2, CC_PUSHBUTTON},
    };
    for (const auto& [id, code] : classes) EXPECT_EQ(classOf(item(view.get(), id)), code) << id;
    for (WORD id : {WORD(BaumNr), WORD(3016), WORD(3017), WORD(3018), WORD(3019)})
        EXPECT_EQ(windowOf(item(view.get(), id)), DlgGetItem(dlg, id)) << id;
    EXPECT_NE(dynamic_cast<QLineEdit*>(item(view.get(), 3010)), nullptr);
    EXPECT_NE(dynamic_cast<QCheckBox*>(item(view.get(), 3011)), nullptr);
    EXPECT_NE(dynamic_cast<QRadioButton*>(item(view.get(), 3012)), nullptr);
    EXPECT_NE(dynamic_cast<QComboBox*>(item(view.get(), 3014)), nullptr);
    EXPECT_TRUE(dynamic_cast<QPushButton*>(item(view.get(), 1))->isDefault());

    // The model's values on the screen.
    EXPECT_EQ(GetWindowText(windowOf(item(view.get(), 3000))), "Ebene");
    EXPECT_EQ(GetWindowText(windowOf(item(view.get(), 3001))), "Konten");
    EXPECT_EQ(textOf(item(view.get(), 3010)), "Erlöse");
    EXPECT_EQ(ControlAs<ButtonControl>(windowOf(item(view.get(), 3011)))->checked(), 1);
    EXPECT_EQ(ControlAs<ButtonControl>(windowOf(item(view.get(), 3013)))->checked(), 1);
    EXPECT_EQ(ControlAs<ButtonControl>(windowOf(item(view.get(), 3012)))->checked(), 0);
    EXPECT_EQ(dynamic_cast<QComboBox*>(item(view.get(), 3014))->currentText(), "nach Text");
    auto* box = ControlAs<ListBox>(windowOf(item(view.get(), 3015)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->current(), 2);
    TableGrid* grid = TableFromWindow(DlgGetItem(dlg, BaumNr));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->recordCount(), 3);
    EXPECT_EQ(grid->cellText(1, grid->fieldIndex(BaumText)), "Umlaufvermögen");
    std::string title;
    EXPECT_TRUE(grid->getTitle(1, true, title));
    EXPECT_EQ(title, "Bezeichnung");

    // The table fills its place: the last column takes up the width left
    // of the scroll bar.
    expectTableFillsItsPlace(*view, item(view.get(), BaumNr), templateControl(*tpl, BaumNr));
    EXPECT_EQ(grid->windowRect().width(), PixelsOf(templateControl(*tpl, BaumNr)).width);

    const std::string file = picturePath("suchbaum2.png");
    std::string error;
    ASSERT_TRUE(RenderDialogToPng(dlg, file, &error)) << error;
    QImage picture(QString::fromStdString(file));
    EXPECT_GE(picture.width(), int(280 * kDluX));
    EXPECT_GE(picture.height(), int(250 * kDluY));
    EXPECT_FALSE(RenderDialogToPng(main_, file, &error));
    view.reset();
    // The engine's own controls outlive their view.
    EXPECT_EQ(DlgTableGetSize(dlg, BaumNr), 3);
    EXPECT_EQ(list->rowCount(), 2);
    DlgClose(dlg);
}

TEST_F(DialogView, TheWidgetsShowWhatTheProgramSets)
{
    HWND dlg = openCustomer();
    std::unique_ptr<QDialog> view(CreateDialogView(dlg));
    EXPECT_EQ(view->windowTitle(), "Kunde bearbeiten");
    EXPECT_NE(view->findChild<QAction*>("command1500"), nullptr);
    EXPECT_EQ(textOf(item(view.get(), KdName)), "Meier");
    EXPECT_EQ(GetWindowText(windowOf(item(view.get(), 3011))), "Name:");
    EXPECT_EQ(dynamic_cast<QComboBox*>(item(view.get(), KdArt))->currentText(), "Firma");
    // The postal code's field mask asks for a look-up button.
    EXPECT_EQ(ControlAs<EditControl>(windowOf(item(view.get(), KdPlz)))->buttonKind(), EB_LOOKUP);
    EXPECT_NE(ControlAs<EditControl>(windowOf(item(view.get(), KdName)))->buttonKind(), EB_LOOKUP);

    DlgSetItemValue(dlg, KdName, QVT_TEXT, "Schulze");
    EXPECT_EQ(dynamic_cast<QLineEdit*>(item(view.get(), KdName))->text(), "Schulze");
    DlgItemShow(dlg, KdOrt, FALSE);
    EXPECT_TRUE(item(view.get(), KdOrt)->isHidden());
    DlgItemEnable(dlg, 3001, FALSE);
    EXPECT_FALSE(item(view.get(), 3001)->isEnabled());
    DlgListSetCurIndex(dlg, 3005, 1);
    EXPECT_EQ(ControlAs<ListBox>(windowOf(item(view.get(), 3005)))->current(), 1);
    DlgItemSetFormat(dlg, 3001, "P&rüfen!");
    EXPECT_EQ(dynamic_cast<QPushButton*>(item(view.get(), 3001))->text(), "P&rüfen!");
    // A table row added later and a hidden table.
    tagWUXRECORD* pos = CreateRecord(main_, fixture(), "$tPos");
    DlgTableAddRecord(dlg, PosNr, pos, -1);
    DestroyRecord(pos);
    EXPECT_EQ(TableFromWindow(windowOf(item(view.get(), PosNr)))->recordCount(), 3);
    DlgItemShow(dlg, PosNr, FALSE);
    EXPECT_TRUE(item(view.get(), PosNr)->isHidden());
    DlgClose(dlg);
    EXPECT_FALSE(view->isVisible());
}

// The customer dialog with its two table rows: the table, narrower in its
// columns and lower in its rows than its place, still covers the place.
TEST_F(DialogView, TheTableCoversItsPlaceWithItsHeaderRowsAndBody)
{
    HWND dlg = openCustomer();
    std::unique_ptr<QDialog> view(CreateDialogView(dlg));
    auto tpl = LoadDialogTemplate(fixture(), "KUNDE");
    ASSERT_TRUE(tpl);
    QWidget* table = item(view.get(), PosNr);
    expectTableFillsItsPlace(*view, table, templateControl(*tpl, PosNr));
    // The header band runs on over the whole width in the header's colour.
    const QImage shot = view->grab().toImage();
    const QPoint right = table->mapTo(view.get(), QPoint(table->width() - 4, 4));
    EXPECT_EQ(shot.pixel(right), table->palette().color(QPalette::Button).rgb());
    EXPECT_TRUE(shot.save(QString::fromStdString(picturePath("kunde.png")), "PNG"));
    view.reset();
    DlgClose(dlg);
}

// A dialog that sizes automatically follows the size the user drags it to:
// items past the reference point (the bottom-right corner of 3001) move,
// items across it stretch, items before it stay; it shrinks no further than
// its stretching items allow (a table: not below its template place).
// Without automatic sizing it keeps its size.
TEST_F(DialogView, ADialogThatSizesAutomaticallyFollowsTheUsersSize)
{
    HWND dlg = DlgOpen(main_, fixture(), "SUCHBAUM2", 0);
    ASSERT_TRUE(DlgAutoSizeBegin(dlg, 3001));
    std::unique_ptr<QDialog> view(CreateDialogView(dlg));
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    QCoreApplication::processEvents();
    QWidget* label = item(view.get(), 3000);
    QWidget* table = item(view.get(), BaumNr);
    QWidget* edit = item(view.get(), 3010);
    const QRect label0 = label->geometry(), table0 = table->geometry(), edit0 = edit->geometry();
    const QSize size0 = view->size();

    view->resize(size0 + QSize(120, 80));
    QCoreApplication::processEvents();
    EXPECT_EQ(label->geometry(), label0);
    EXPECT_EQ(table->geometry(), table0.translated(0, 80).adjusted(0, 0, 120, 0));
    EXPECT_EQ(edit->geometry(), edit0.translated(0, 80));

    view->resize(size0 - QSize(400, 400));
    QCoreApplication::processEvents();
    EXPECT_EQ(label->geometry(), label0);
    // The table stretches across the point: its grid keeps its columns, so
    // the dialog keeps its template size.
    EXPECT_EQ(view->size(), size0);
    EXPECT_EQ(table->geometry(), table0);
    EXPECT_EQ(edit->geometry(), edit0);
    view.reset();
    EXPECT_TRUE(DlgAutoSizeEnd(dlg));

    view.reset(CreateDialogView(dlg));
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    view->resize(size0 + QSize(120, 80));
    QCoreApplication::processEvents();
    EXPECT_EQ(item(view.get(), 3010)->geometry(), edit0);
    view.reset();
    DlgClose(dlg);
}

// Every dialog a library holds is drawn: those the engine opens with their
// layout, pages and wizard pages among them, and the templates the control
// library shows itself (the memo's tab stops, a numbered template).
TEST_F(DialogView, EveryDialogOfALibraryIsDrawn)
{
    for (const char* library : {"QVXClass", "QVXDlg", "DlgFixture", "BrFixture"}) {
        HINSTANCE instance = ModuleFind(library);
        ASSERT_NE(instance, nullptr) << library;
        const std::vector<std::string> names = DialogTemplateNames(instance);
        EXPECT_FALSE(names.empty()) << library;
        for (const std::string& name : names) {
            const std::string file = picturePath(std::string(library) + "-" + name + ".png");
            std::string error;
            EXPECT_TRUE(RenderLibraryDialogToPng(main_, instance, name, file, &error))
                << library << ":" << name << ": " << error;
            const auto tpl = LoadDialogTemplate(instance, ResId(name));
            ASSERT_TRUE(tpl);
            EXPECT_GE(QImage(QString::fromStdString(file)).width(), int(tpl->width * kDluX)) << library << ":" << name;
        }
    }
    std::string error;
    EXPECT_FALSE(RenderLibraryDialogToPng(main_, fixture(), "NICHTDA", picturePath("nichtda.png"), &error));
    EXPECT_EQ(error, "der Dialog ist nicht vorhanden");
}

TEST_F(DialogView, WhatTheUserDoesReachesTheModel)
{
    HWND dlg = openCustomer();
    std::unique_ptr<QDialog> view(CreateDialogView(dlg));
    showActive(view.get());

    // Typing goes through the field's mask into the model.
    auto* name = dynamic_cast<QLineEdit*>(item(view.get(), KdName));
    name->setFocus();
    name->selectAll();
    type(name, "Huber");
    char text[31];
    DlgGetItemValue(dlg, KdName, QVT_TEXT, text, sizeof text);
    EXPECT_STREQ(text, "Huber");
    // An amount keeps what was typed; a text that is no amount is refused
    // with a message when the field would be left, and the focus stays.
    auto* umsatz = dynamic_cast<QLineEdit*>(item(view.get(), KdUmsatz));
    umsatz->setFocus();
    type(umsatz, "x12,5");
    EXPECT_EQ(umsatz->text(), QStringLiteral("x12,5"));
    auto* aktiv = dynamic_cast<QCheckBox*>(item(view.get(), KdAktiv));
    HeadlessMessages().reset();
    aktiv->click();
    QApplication::processEvents();
    ASSERT_EQ(HeadlessMessages().shown().size(), 1u);
    EXPECT_EQ(HeadlessMessages().shown()[0].plain.rfind("\"x12,5\" ist kein gültiger Betrag.", 0), 0u);
    ASSERT_NE(DialogOf(dlg)->focus, nullptr);
    EXPECT_EQ(DialogOf(dlg)->focus->id, KdUmsatz);
    EXPECT_FALSE(aktiv->isChecked());
    EXPECT_TRUE(umsatz->hasFocus());
    EXPECT_EQ(umsatz->text(), QStringLiteral("x12,5"));
    LONG on = 0;
    DlgGetItemValue(dlg, KdAktiv, QVT_LONG, &on);
    EXPECT_EQ(on, 0);
    HeadlessMessages().reset();
    umsatz->selectAll();
    type(umsatz, "12,5");
    tagCY amount{};
    DlgGetItemValue(dlg, KdUmsatz, QVT_CURRENCY, &amount);
    EXPECT_EQ(amount.int64, 125000);

    aktiv->click();
    QApplication::processEvents();
    DlgGetItemValue(dlg, KdAktiv, QVT_LONG, &on);
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(HeadlessMessages().shown().empty());
    dynamic_cast<QRadioButton*>(item(view.get(), 3004))->click();
    dynamic_cast<QRadioButton*>(item(view.get(), 3002))->click();
    QApplication::processEvents();
    LONG choice = -1;
    DlgGetItemValue(dlg, 3002, QVT_CHOICE, &choice);
    EXPECT_EQ(choice, 0);
    EXPECT_TRUE(dynamic_cast<QRadioButton*>(item(view.get(), 3002))->isChecked());
    EXPECT_FALSE(dynamic_cast<QRadioButton*>(item(view.get(), 3004))->isChecked());
    auto* art = dynamic_cast<QComboBox*>(item(view.get(), KdArt));
    art->setCurrentIndex(0);
    emit art->activated(0);
    QApplication::processEvents();
    LONG value = 0;
    DlgGetItemValue(dlg, KdArt, QVT_LONG, &value);
    EXPECT_EQ(value, 1);

    // A table cell typed into and left by Tab: the row keeps the value
    // under the column's mask, the grid's focus moves on.
    TableGrid* grid = TableFromWindow(DlgGetItem(dlg, PosNr));
    QWidget* table = item(view.get(), PosNr);
    GridRect cell;
    ASSERT_TRUE(grid->cellRect(1, grid->fieldIndex(PosBetrag), cell));
    clickAt(table, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    ASSERT_TRUE(grid->editing());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(table->isAncestorOf(editor));
    type(editor, "7,5");
    key(Qt::Key_Tab);
    EXPECT_EQ(GridCellText(*ItemOf(DlgGetItem(dlg, PosNr)), 1, PosBetrag), "7,50");
    // That was the last cell: the focus leaves the table for the dialog's
    // next control, in the model as on the screen.
    EXPECT_EQ(grid->currentRow(), -1);
    QWidget* now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now != table && !table->isAncestorOf(now));
    const DlgItem* focus = DialogOf(dlg)->focus;
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(item(view.get(), focus->id) == now || item(view.get(), focus->id)->isAncestorOf(now));
    // A cell the module activates takes the focus back into the table.
    DlgTableItemSetFocus(dlg, PosNr, 0, PosText);
    QApplication::processEvents();
    EXPECT_TRUE(table->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(DialogOf(dlg)->focus, ItemOf(DlgGetItem(dlg, PosNr)));
    DlgClose(dlg);
}

// Posted control messages and Qt events, until both have settled.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        DispatchPostedMessages();
        QApplication::processEvents();
    }
}

// The caret of a multi-line edit: where the user leaves it the module
// reads it, and a text the module puts in its place shows there with the
// caret behind it.
TEST_F(DialogView, TheCaretOfAMultiLineEditIsTheModels)
{
    constexpr WORD kMemo = 20488;
    HWND dlg = openCustomer();
    std::unique_ptr<QDialog> view(CreateDialogView(dlg));
    showActive(view.get());
    auto* memo = dynamic_cast<QPlainTextEdit*>(item(view.get(), kMemo));
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    settle();
    memo->insertPlainText(QStringLiteral("Rest fehlt"));  // as pasted
    settle();
    EXPECT_EQ(ItemOf(DlgGetItem(dlg, kMemo))->text, "Rest fehlt") << "what the user writes reaches the model";
    QTextCursor caret = memo->textCursor();
    caret.setPosition(5);
    memo->setTextCursor(caret);
    item(view.get(), KdName)->setFocus();  // the user leaves the edit
    settle();
    ASSERT_FALSE(memo->hasFocus());
    int start = -1, end = -1;
    ASSERT_TRUE(DlgItemGetSel(dlg, kMemo, &start, &end));
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(5, 5));
    ASSERT_TRUE(DlgItemReplaceSel(dlg, kMemo, "$A "));
    settle();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Rest $A fehlt"));
    EXPECT_EQ(memo->textCursor().position(), 8);
    // A selection the module sets is shown, and replaced as a whole.
    ASSERT_TRUE(DlgItemSetSel(dlg, kMemo, 0, 4));
    settle();
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("Rest"));
    ASSERT_TRUE(DlgItemReplaceSel(dlg, kMemo, "$M"));
    settle();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("$M $A fehlt"));
    DlgClose(dlg);
}

constexpr int kByKey = 0x1000000;  // a keyboard's double click, counted apart

int countListEvents(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto* counts = reinterpret_cast<std::map<int, int>*>(user);
    ++(*counts)[event | (event == DLGEVENT_DBLCLICK && p->lParam ? kByKey : 0)];
    return 0;
}

// A list box as a mouse and the keyboard use it: a click chooses the entry,
// a double click chooses and activates it, an arrow key chooses, Space
// activates as the keyboard's double click.
TEST_F(DialogView, AListBoxTakesClicksDoubleClicksAndKeys)
{
    HWND dlg = openCustomer();
    std::map<int, int> counts;
    AddEventHandler(dlg, 3005, DLGEVENT_CLICK | DLGEVENT_DBLCLICK, countListEvents, reinterpret_cast<LPARAM>(&counts));
    std::unique_ptr<QDialog> view(CreateDialogView(dlg));
    showActive(view.get());
    auto* list = dynamic_cast<QListView*>(item(view.get(), 3005));
    ASSERT_NE(list, nullptr);
    const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
    clickAt(list->viewport(), second);
    settle();
    EXPECT_EQ(DlgListGetCurIndex(dlg, 3005), 1);
    EXPECT_EQ(counts[DLGEVENT_DBLCLICK], 0);

    const QPoint first = list->visualRect(list->model()->index(0, 0)).center();
    clickAt(list->viewport(), first);
    QMouseEvent twice(QEvent::MouseButtonDblClick, first, list->viewport()->mapToGlobal(first), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &twice);
    QMouseEvent release(QEvent::MouseButtonRelease, first, list->viewport()->mapToGlobal(first), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
    settle();
    EXPECT_EQ(DlgListGetCurIndex(dlg, 3005), 0);
    EXPECT_EQ(counts[DLGEVENT_DBLCLICK], 1);

    list->setFocus();
    key(Qt::Key_Down);
    settle();
    EXPECT_EQ(DlgListGetCurIndex(dlg, 3005), 1);
    // Space: the keyboard's double click, which handlers can tell apart.
    key(Qt::Key_Space);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(list, &up);
    settle();
    EXPECT_EQ(DlgListGetCurIndex(dlg, 3005), 1);
    EXPECT_EQ(counts[DLGEVENT_DBLCLICK], 1);
    EXPECT_EQ(counts[DLGEVENT_DBLCLICK | kByKey], 1);
    DlgClose(dlg);
}

int refuseEmptyName(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    if (event != DLGEVENT_OK) return 0;
    char name[31];
    DlgGetItemValue(p->hDlg, KdName, QVT_TEXT, name, sizeof name);
    ++*reinterpret_cast<int*>(user);
    return name[0] == 0;  // 1 keeps the dialog open
}

TEST_F(DialogView, DlgDoRunsTheViewModally)
{
    HWND dlg = openCustomer();
    int asked = 0;
    AddEventHandler(dlg, 0, DLGEVENT_OK, refuseEmptyName, reinterpret_cast<LPARAM>(&asked));
    DlgSetItemValue(dlg, KdName, QVT_TEXT, "");
    InstallQtDialogPresenter();
    QTimer::singleShot(0, [] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        // OK with an empty name stays open; after typing it closes.
        shown->findChild<QPushButton*>("item1")->click();
        QApplication::processEvents();
        ASSERT_TRUE(shown->isVisible());
        // Return in the field presses the default button.
        auto* name = shown->findChild<QLineEdit*>("item20481");
        name->setFocus();
        type(name, "Huber");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(name, &enter);
    });
    EXPECT_EQ(DlgDo(dlg), 1);
    RemoveQtDialogPresenter();
    EXPECT_EQ(asked, 2);
    char text[31];
    DlgGetItemValue(dlg, KdName, QVT_TEXT, text, sizeof text);
    EXPECT_STREQ(text, "Huber");
    DlgClose(dlg);
}

// Return in a mask whose default button is its own (not OK) presses that
// button; while it is disabled Return does nothing, and the mask stays.
TEST_F(DialogView, ReturnPressesTheDefaultButtonOnlyWhileItIsEnabled)
{
    HWND dlg = DlgOpen(main_, fixture(), "ERFASSUNG", 0);
    ASSERT_TRUE(dlg);
    int clicks = 0;
    AddEventHandler(
        dlg, 3041, DLGEVENT_CLICK,
        [](int, tagDLGEVENTPARAMS* p, LPARAM user) {
            ++*reinterpret_cast<int*>(user);
            DlgEnd(p->hDlg, 7);
            return 1;
        },
        reinterpret_cast<LPARAM>(&clicks));
    InstallQtDialogPresenter();
    bool stayed = false;
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        auto* field = shown->findChild<QLineEdit*>("item3040");
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QApplication::processEvents();
        stayed = shown->isVisible();
        DlgItemEnable(dlg, 3041, TRUE);
        QApplication::sendEvent(field, &enter);
    });
    EXPECT_EQ(DlgDo(dlg), 7);
    RemoveQtDialogPresenter();
    EXPECT_TRUE(stayed) << "Return ended the mask past its disabled default button";
    EXPECT_EQ(clicks, 1);
    DlgClose(dlg);
}

// Runs the dialog inner from the dialog outer once arrange has placed
// the outer one on the screen; the places the outer and the inner took.
std::pair<QRect, QRect> runOneFromAnother(HWND outer, HWND inner, const std::function<void(QWidget&)>& arrange)
{
    InstallQtDialogPresenter();
    QRect outerPlace, innerPlace;
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown) {
            ADD_FAILURE() << "the outer dialog is not shown";
            DlgEnd(outer, 0);
            return;
        }
        arrange(*shown);
        shown->activateWindow();
        QApplication::processEvents();
        outerPlace = shown->geometry();
        QTimer::singleShot(0, [&] {
            if (QWidget* top = QApplication::activeModalWidget()) innerPlace = top->geometry();
            DlgEnd(inner, 0);
        });
        DlgDo(inner);
        DlgEnd(outer, 0);
    });
    DlgDo(outer);
    RemoveQtDialogPresenter();
    return {outerPlace, innerPlace};
}

// A dialog run from another one covers it: none of the other's buttons
// shows beside or below it.
TEST_F(DialogView, ADialogRunFromAnotherCoversIt)
{
    HWND frame = DlgMultiOpen(main_, fixture(), "Kunde anlegen", DLGMULTI_WIZARD, nullptr, nullptr, nullptr);
    for (const char* page : {"WIZ1", "WIZ2", "WIZ3"}) ASSERT_NE(DlgMultiSubOpen(frame, fixture(), page), nullptr);
    HWND inner = openCustomer();
    const auto [outerPlace, innerPlace] = runOneFromAnother(frame, inner, [](QWidget& outer) {
        outer.move(120, 90);
        outer.resize(outer.width(), outer.height() + 40);
    });
    EXPECT_EQ(innerPlace.topLeft(), outerPlace.topLeft());
    EXPECT_TRUE(innerPlace.contains(outerPlace)) << innerPlace.width() << "x" << innerPlace.height() << " over "
                                                 << outerPlace.width() << "x" << outerPlace.height();
    DlgClose(inner);
    DlgMultiClose(frame);
}

// A dialog run from one that stands low on the screen moves up so that it
// fits the screen, over the other.
TEST_F(DialogView, ADialogRunFromALowOneStaysOnTheScreen)
{
    HWND outerDialog = DlgOpen(main_, fixture(), "SUCHBAUM2", 0);
    ASSERT_NE(outerDialog, nullptr);
    HWND inner = openCustomer();
    QRect screen;
    const auto [outerPlace, innerPlace] = runOneFromAnother(outerDialog, inner, [&screen](QWidget& outer) {
        screen = outer.screen()->availableGeometry();
        outer.move(screen.left() + 40, screen.bottom() - outer.height() - 2);
    });
    EXPECT_TRUE(screen.contains(innerPlace)) << innerPlace.top() << "-" << innerPlace.bottom() << " on " << screen.height();
    EXPECT_LE(innerPlace.top(), outerPlace.top()) << "it stands over the other";
    EXPECT_EQ(innerPlace.left(), outerPlace.left());
    DlgClose(inner);
    DlgClose(outerDialog);
}

TEST_F(DialogView, AMenuButtonsCommandIsAClickOnItsPage)
{
    HWND frame = DlgMultiOpen(main_, fixture(), "Seiten", DLGMULTI_PAGES, nullptr, nullptr, nullptr);
    ASSERT_NE(DlgMultiSubOpen(frame, fixture(), "SEITE1"), nullptr);
    ASSERT_NE(DlgMultiSubOpen(frame, fixture(), "SEITE2"), nullptr);
    static std::vector<std::pair<WORD, HWND>> clicks;
    clicks.clear();
    DlgMultiOnEvent(frame, -1, 0, DLGEVENT_CLICK, [](int, tagDLGEVENTPARAMS* p, LPARAM) {
        clicks.emplace_back(p->nItemID, p->hDlg);
        return 1;
    });
    DlgMultiSelect(frame, 1);
    // An entry the program greyed before the view came is shown greyed.
    ASSERT_TRUE(DlgItemEnableMenuEntry(DlgMultiGetDlg(frame, 1), 3022, 1500, FALSE));
    std::unique_ptr<QDialog> view(CreateDialogView(frame));
    auto* button = ControlAs<ButtonControl>(windowOf(item(view.get(), 3022)));
    ASSERT_TRUE(button && button->menu()) << "the menu named in the button's text";
    EXPECT_TRUE(PopupItems(*button->menu()).front().flags & kMenuGrayed);
    EXPECT_NE(dynamic_cast<QPushButton*>(item(view.get(), 3022))->text().indexOf(QChar(0x25BE)), -1);
    // What the menu's entry sends when chosen.
    SendMessage(button->menuOwner(), WM_COMMAND, MakeWParam(1500, 0), 0);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, 1500);
    EXPECT_EQ(clicks[0].second, DlgMultiGetDlg(frame, 1));
    // Enabled again while the view shows it.
    ASSERT_TRUE(DlgItemEnableMenuEntry(DlgMultiGetDlg(frame, 1), 3022, 1500, TRUE));
    QApplication::processEvents();
    ASSERT_TRUE(button->menu());
    EXPECT_FALSE(PopupItems(*button->menu()).front().flags & kMenuGrayed);
    DlgMultiClose(frame);
}

// However narrow its pages, a frame shows the tab of every page.
TEST_F(DialogView, EveryPagesTabIsInSight)
{
    HWND frame = DlgMultiOpen(main_, fixture(), "Seiten", DLGMULTI_PAGES, nullptr, nullptr, nullptr);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(DlgMultiSubOpen(frame, fixture(), "SEITE1"), nullptr);
        ASSERT_NE(DlgMultiSubOpen(frame, fixture(), "SEITE2"), nullptr);
    }
    std::unique_ptr<QDialog> view(CreateDialogView(frame));
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    QApplication::processEvents();
    auto* tabs = view->findChild<QTabWidget*>("pages");
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 8);
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_LE(tabs->tabBar()->tabRect(i).right(), tabs->tabBar()->width()) << i;
    DlgMultiClose(frame);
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
    next->click();
    EXPECT_EQ(DlgMultiGetDlgNum(frame), 1);
    EXPECT_EQ(stack->currentIndex(), 1);
    EXPECT_EQ(view->findChild<QLabel*>("pageTitle")->text(), "Art");
    DlgMultiEnableNext(frame, FALSE);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(prev->isEnabled());
    DlgMultiClose(frame);
}

}  // namespace
