// The control widgets on the offscreen screen: a dialog built from its
// template, the toolbar of a resource, values through an edit field's mask
// while the user types, and a screenshot of every control kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "controls/button_control.h"
#include "controls/control_messages.h"
#include "controls/dialog_control.h"
#include "controls/edit_control.h"
#include "controls/format_locale.h"
#include "controls/jpeg_file.h"
#include "controls/library.h"
#include "controls/library_classes.h"
#include "controls/picture_control.h"
#include "controls/static_control.h"
#include "controls/status_control.h"
#include "controls/toolbar_control.h"
#include "qt/control_widgets.h"
#include "qt_test_support.h"
#include "res/resource.h"
#include "testing/qt_app.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "utils/values.h"

using namespace qvx;

namespace {

// Builds controls through the library's creation calls and checks the window handle and its Qt
// widget against each other. Values go in as messages to the handle and are read from the widget,
// while key presses go to the widget and are read back through the handle. Posted commands and
// deferred deletions are flushed by hand, because the tests do not run the application's main
// loop. The start hook sets the default number and date format, on which the expected texts
// depend, and installs the Qt widgets for the control classes.
const bool kControlWidgetsQt = qvx::testing::OnQtStart([] {
    setFormatLocale(FormatLocale{});
    InstallQtControls();
});

// Looks the resource module up by name on each call; the dialog template and the toolbar used
// below come from it.
HINSTANCE fixture() { return ModuleFind("ResFixture"); }

// Finds a control by the end of its object name, ":" followed by the id. The colon keeps id 2 from
// matching a name that ends in ":12". Grandchildren are not searched, and the result is null when
// no direct child fits.
QWidget* childById(QWidget* dialog, WORD id)
{
    for (QWidget* w : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().endsWith(QStringLiteral(":%1").arg(id))) return w;
    return nullptr;
}

void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // The key code is 0 and the character travels as the event's text, which is what a line
        // edit inserts. One event per character lets the field react after each of them, as with
        // real typing.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Loads the same template twice, once as plain layout data and once as a live dialog, and uses the
// first as the list of what the second must contain.
TEST(ControlWidgets, DialogFromTheTemplateShowsTheLayoutsControls)
{
    ASSERT_NE(fixture(), nullptr);
    const auto layout = LoadDialogLayout(fixture(), "SUCHBAUM2");
    ASSERT_TRUE(layout);
    // The pointer owns the dialog, and deleting it takes the child widgets along.
    std::unique_ptr<QWidget> dialog(CreateDialogFromTemplate(fixture(), "SUCHBAUM2"));
    ASSERT_TRUE(dialog);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Suchbaum bearbeiten"));
    EXPECT_EQ(GetClassType(WidgetWindow(dialog.get())), CC_DIALOG);
    // A fixed count, since the loop below would pass without checking anything if the layout came
    // back empty.
    ASSERT_EQ(layout->items.size(), 5u);
    for (const LayoutItem& item : layout->items) {
        QWidget* w = childById(dialog.get(), item.control);
        ASSERT_NE(w, nullptr) << item.control;
        // A child counts as visible only when its parent is shown too, so this depends on the
        // show() call above.
        EXPECT_TRUE(w->isVisible()) << item.control;
        EXPECT_GT(w->width(), 0) << item.control;
    }
    // The library's own classes are controls with their class codes.
    HWND label = WidgetWindow(childById(dialog.get(), 3000));
    EXPECT_EQ(GetClassType(label), CC_STATIC);
    EXPECT_EQ(GetWindowText(label), "Ebene");
    EXPECT_EQ(GetClassType(WidgetWindow(childById(dialog.get(), 1))), CC_PUSHBUTTON);
    auto* ok = qobject_cast<QPushButton*>(childById(dialog.get(), 1));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(qobject_cast<QPushButton*>(childById(dialog.get(), 2))->text(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(dialog->grab().save(qvx::testing::PictureFile("suchbaum2.png"), "PNG"));
}

// Checks a toolbar from both ends: the buttons held by its control, and the tool buttons and child
// controls that exist as widgets.
TEST(ControlWidgets, ToolbarOfAResourceHasItsItemsAndTooltips)
{
    QWidget host;
    ControlSpec dlg;
    dlg.windowClass = "QVXDialog32";
    // Gives the dialog the module that holds the toolbar resource; the toolbar itself is created
    // by resource name alone.
    dlg.instance = fixture();
    QWidget* dialog = CreateControl(dlg, &host);
    ASSERT_TRUE(dialog);
    QWidget* toolbar = CreateControl("QVXToolbar32", "STVORTB", WS_CHILD | WS_VISIBLE, dialog, 20);
    ASSERT_TRUE(toolbar);
    toolbar->resize(400, 30);
    HWND tb = WidgetWindow(toolbar);
    // The toolbar enters itself as a property of its dialog's window, which lets other code find
    // it from the dialog.
    EXPECT_EQ(GetProp(WidgetWindow(dialog), PROP_TOOLBAR), tb);
    auto* t = ControlAs<ToolbarControl>(tb);
    ASSERT_TRUE(t);
    std::vector<WORD> items;
    for (const ToolButton& b : t->buttons())
        if (b.command != kToolbarSpacerId) items.push_back(b.command);
    EXPECT_EQ(items, (std::vector<WORD>{1162, 1163, 2}));
    ASSERT_NE(t->button(2), nullptr);
    EXPECT_EQ(t->button(2)->tooltip, "Zurück");
    EXPECT_EQ(IsToolbarItemEnabled(tb, 2), 4);
    // The button on screen carries the tooltip; the label and the list are
    // library controls on their placeholders.
    bool shown = false;
    for (QToolButton* b : toolbar->findChildren<QToolButton*>())
        shown = shown || b->toolTip() == QStringLiteral("Zurück");
    EXPECT_TRUE(shown);
    // The controls inside the toolbar are found by the command id of their placeholder, the same
    // 1162 and 1163 as in the item list.
    HWND label = ControlChild(tb, 1162), list = ControlChild(tb, 1163);
    EXPECT_EQ(GetClassType(label), CC_STATIC);
    EXPECT_EQ(GetWindowText(label), "&Gruppe:");
    EXPECT_EQ(GetClassType(list), CC_DROPLIST);
    ASSERT_NE(WindowWidget(list), nullptr);
    // The list may be inset within its placeholder but must not begin to the left of it.
    EXPECT_GE(WindowWidget(list)->x(), t->button(1163)->rect.left);
    // The button's command reaches the toolbar's parent.
    std::vector<WORD> commands;
    // Replaces the dialog's default handling with one that records commands. It refers to a local
    // vector, so no command may arrive after this test has ended.
    ControlAs<DialogBoxControl>(WidgetWindow(dialog))->defaultProc = [&](HWND, UINT msg, WPARAM w, LPARAM) {
        if (msg == WM_COMMAND) commands.push_back(LoWord(w));
        return LRESULT(0);
    };
    t->press(2);
    // The press queues its command; without this the list would still be empty.
    DispatchPostedMessages();
    EXPECT_EQ(commands, (std::vector<WORD>{2}));
}

// Puts a value in, types a bad and then a good amount, and reads the result back as a number, so
// both directions of the mask are covered on one field.
TEST(ControlWidgets, EditFieldValuesGoThroughTheMask)
{
    QWidget dialog;
    QWidget* w = CreateControl("QVXEdit32", "$FC", WS_CHILD | WS_VISIBLE | WS_BORDER, &dialog, 100);
    auto* line = qobject_cast<QLineEdit*>(w);
    ASSERT_NE(line, nullptr);
    HWND h = WidgetWindow(w);
    EXPECT_EQ(SendMessage(h, QM_CLASSCODE, 0, 0), CC_EDIT);
    tagCY amount;
    // Whole units and ten-thousandths are passed separately: 1234 and 5000 make 1234.5000, shown
    // as 1.234,50.
    CurrSet(&amount, 1234, 5000);
    SendMessage(h, QM_PUTVALUE, QVT_CURRENCY, reinterpret_cast<LPARAM>(&amount));
    EXPECT_EQ(line->text(), QStringLiteral("1.234,50"));

    // Typing: an amount keeps what was typed, and a text that is no amount
    // is refused, not cut; a good one is normalised when the field loses the
    // focus, and the value reads back by type.
    line->clear();
    // Clearing the line empties the widget; putting an empty text also resets the value the
    // control holds, so typing starts from nothing.
    SendMessage(h, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>(""));
    typeText(w, QStringLiteral("12x,5"));
    EXPECT_EQ(line->text(), QStringLiteral("12x,5"));
    // Called directly, because real focus changes depend on an active window, which the offscreen
    // screen need not provide.
    ControlAs<EditControl>(h)->focusOut();
    EXPECT_EQ(line->text(), QStringLiteral("12x,5"));
    HeadlessMessages().reset();
    // Refusing the text also shows a message. The headless message store records it in place of a
    // box on screen, and the reset before this call makes the count of one exact.
    EXPECT_FALSE(EditInputAccepted(h, ControlAs<EditControl>(h)->format(), "12x,5"));
    EXPECT_EQ(HeadlessMessages().shown().size(), 1u);
    HeadlessMessages().reset();
    line->clear();
    SendMessage(h, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>(""));
    typeText(w, QStringLiteral("12,5"));
    ControlAs<EditControl>(h)->focusOut();
    EXPECT_EQ(line->text(), QStringLiteral("12,50"));
    tagCY back{};
    EXPECT_NE(SendMessage(h, QM_GETVALUE, QVT_CURRENCY, reinterpret_cast<LPARAM>(&back)), 0);
    // 12.50 in ten-thousandths is 125000, so the number comes from the typed text and not from the
    // 1234.50 put in earlier.
    EXPECT_EQ(back.int64, 125000);
    // The field still counts as modified after its text has been normalised, so a caller can tell
    // that the user has changed it.
    EXPECT_TRUE(EditGetModify(h));
}

// The popup holds the caller until it closes, so the user's keys are queued on a timer first and
// are delivered from within the popup's own event loop.
TEST(ControlWidgets, CalendarPopupWritesTheChosenDateBack)
{
    QWidget dialog;
    dialog.resize(300, 200);
    QWidget* w = CreateControl("QVXEdit32", "$FD", WS_CHILD | WS_VISIBLE | WS_BORDER, &dialog, 7);
    ASSERT_NE(w, nullptr);
    w->setGeometry(10, 10, 120, 22);
    dialog.show();
    HWND h = WidgetWindow(w);
    // The date mask alone gives the field its calendar button; nothing else in the creation text
    // asks for it.
    ASSERT_EQ(ControlAs<EditControl>(h)->buttonKind(), EB_CALENDAR);
    ControlPutText(h, "31.01.2025");
    // The user: Page Down (the last day of February), then Return.
    auto keys = [](std::initializer_list<int> list) {
        // The list's array ends with the call: the timer keeps a copy.
        QTimer::singleShot(0, [list = std::vector<int>(list)] {
            QWidget* popup = QApplication::activePopupWidget();
            // Ends the timer's function before a null popup is used.
            ASSERT_NE(popup, nullptr);
            popup->grab().save(qvx::testing::PictureFile("calendar_popup.png"), "PNG");
            for (int key : list) {
                // Page Down and Return are sent as key releases, while Escape further down is sent
                // as a key press; the kind of event matters to the popup.
                QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
                QApplication::sendEvent(popup, &release);
            }
        });
    };
    keys({Qt::Key_PageDown, Qt::Key_Return});
    ShowCalendarForEdit(ControlAs<EditControl>(h)->format(), h);
    // One month after 31.01.2025 would be 31.02., so the day is reduced to the last of February,
    // the 28th, as 2025 is no leap year.
    EXPECT_EQ(GetWindowText(h), "28.02.2025");
    // Escape cancels: the date stays.
    QTimer::singleShot(0, [] {
        // Queued before the second call for the same reason as the first keys: once the popup is
        // open, the code below does not go on until it closes.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(QApplication::activePopupWidget(), &press);
    });
    ShowCalendarForEdit(ControlAs<EditControl>(h)->format(), h);
    EXPECT_EQ(GetWindowText(h), "28.02.2025");
}

// Follows the progress display through its life: created inside the status bar, moved by an
// update, and removed again at the end.
TEST(ControlWidgets, ProgressDisplayOnTheStatusBar)
{
    QWidget host;
    host.resize(400, 200);
    ControlSpec dlg;
    dlg.windowClass = "QVXDialog32";
    QWidget* dialog = CreateControl(dlg, &host);
    dialog->resize(400, 200);
    QWidget* bar = CreateControl("QVXStatus32", "$[170]$[-20]", WS_CHILD | WS_VISIBLE, dialog, 21);
    ASSERT_NE(bar, nullptr);
    HWND h = WidgetWindow(bar);
    // The last argument is the total of 4 steps against which updates are measured.
    ASSERT_EQ(StatusCompInit(h, "Buchungen", 1, 4), 1);
    QWidget* progress = WindowWidget(ControlChild(h, 110));
    ASSERT_NE(progress, nullptr);
    // The display must sit inside the bar's own widget, or it would not move and disappear along
    // with it.
    EXPECT_EQ(progress->parentWidget(), bar);
    StatusCompUpdate(h, 3);
    // Step 3 of 4 is 75 percent. The static cast relies on this control's widget being a
    // QProgressBar.
    EXPECT_EQ(static_cast<QProgressBar*>(progress)->value(), 75);
    // A QPointer turns null when its widget is deleted, so the check below does not touch freed
    // memory.
    QPointer<QWidget> gone(progress);
    EXPECT_EQ(StatusCompExit(h), 1);
    // Deferred deletions normally wait for the event loop. As none is running here, they are
    // carried out explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST(ControlWidgets, DrawingRoutinesAndPictureLists)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read, so the drawing is complete.
        QPainter p(&image);
        DrawMark(p, 2, 2, 20, 0);  // mark 0: nothing
    }
    EXPECT_EQ(image.pixel(5, 5), QColor(Qt::white).rgb());
    {
        QPainter p(&image);
        // 0x15 has bits 0, 2 and 4 set, and three rules are expected from it.
        DrawLine(p, QRect(0, 0, 40, 30), 0x15, 0, 0, 0);
    }
    // Three thin rules: top, middle, bottom.
    for (int y : {0, 14, 29}) EXPECT_EQ(qGray(image.pixel(20, y)), 0) << y;
    // Row 7 lies between the top and the middle rule and must still be white, which excludes a
    // filled rectangle.
    EXPECT_EQ(qGray(image.pixel(20, 7)), 255);

    HIMAGELIST list = ToolbarPictureList(nullptr, 2, 153);
    ASSERT_NE(list, nullptr);
    // The numbers 2 and 153 give 153 - 2 = 151 pictures, with indexes 0 to 150. Index 151 yields a
    // null picture instead of an error.
    EXPECT_EQ(ImageListCount(list), 151);
    EXPECT_EQ(ImageListPicture(list, 150).size(), QSize(24, 22));
    EXPECT_TRUE(ImageListPicture(list, 151).isNull());
    // The caller owns the list and has to release it.
    ImageListDestroy(list);
}

// Places the controls from one table in a single dialog, fills in values and saves the picture.
// The checks are coarse on purpose: the kinds that must occur, and that something was drawn.
TEST(ControlWidgets, ScreenshotOfEveryControlKind)
{
    QWidget host;
    host.resize(560, 330);
    ControlSpec dlg;
    dlg.windowClass = "QVXDialog32";
    dlg.instance = fixture();
    QWidget* dialog = CreateControl(dlg, &host);
    ASSERT_TRUE(dialog);
    dialog->setGeometry(0, 0, 560, 330);
    dialog->setAutoFillBackground(true);
    struct Item {
        const char* cls;
        const char* text;
        DWORD style;
        QRect rect;
    };
    // The order matters: the values below are put in by position, so made[2] is the date field,
    // made[8] the right-aligned amount and made[20] the status bar. A new row in the middle shifts
    // those numbers.
    const Item items[] = {
        {"QVXToolbar32", "STVORTB", 0, QRect(0, 0, 560, 30)},
        {"QVXStatic32", "$SVDatum:", SS_LEFT, QRect(10, 42, 80, 20)},
        {"QVXEdit32", "$FD", WS_BORDER, QRect(95, 40, 120, 22)},
        {"QVXStatic32", "$SVKonto:", SS_LEFT, QRect(10, 70, 80, 20)},
        {"QVXEdit32", "$SU$FK$L[7]$C[S#]$PS$SB", WS_BORDER, QRect(95, 68, 120, 22)},
        {"QVXStatic32", "$SVMenge:", SS_LEFT, QRect(10, 98, 80, 20)},
        {"QVXEdit32", "$F%$W[0;99]$SS", WS_BORDER, QRect(95, 96, 120, 22)},
        {"QVXEdit32", "$SE", WS_BORDER, QRect(10, 124, 205, 22)},
        {"QVXStatic32", "$FO$F!$SR", SS_RIGHT, QRect(230, 42, 100, 20)},
        {"QVXStatic32", "", SS_ETCHEDHORZ, QRect(10, 154, 320, 2)},
        {"QVXButton32", "$WAnzeigeoptionen", BS_GROUPBOX, QRect(230, 66, 150, 80)},
        {"QVXButton32", "$1Buchungen", BS_AUTOCHECKBOX | WS_GROUP, QRect(240, 84, 130, 18)},
        {"QVXButton32", "Offene Posten", BS_AUTOCHECKBOX, QRect(240, 102, 130, 18)},
        {"QVXButton32", "$1nach Datum", BS_AUTORADIOBUTTON | WS_GROUP, QRect(400, 42, 140, 18)},
        {"QVXButton32", "nach Konto", BS_AUTORADIOBUTTON, QRect(400, 60, 140, 18)},
        {"QVXCombo32", "$B3$1$[Artikel-Nummer;Artikel-Bezeichnung;Artikel-Gruppe]", CBS_DROPDOWNLIST | WS_GROUP,
         QRect(400, 84, 150, 24)},
        {"QVXMlEdit32", "$B3", WS_BORDER, QRect(10, 164, 320, 70)},
        {"QVXProgress32", "", 0, QRect(400, 120, 150, 16)},
        {"QVXButton32", "$A$I9[58]&Bearbeiten", BS_PUSHBUTTON, QRect(350, 240, 100, 26)},
        {"QVXButton32", "Ok", BS_DEFPUSHBUTTON, QRect(460, 240, 90, 26)},
        {"QVXStatus32", "$[170]$[70]$[-20]", 0, QRect()},
    };
    std::set<int> codes;
    std::vector<HWND> made;
    WORD id = 1000;
    for (const Item& item : items) {
        ControlSpec spec;
        spec.windowClass = item.cls;
        spec.text = item.text;
        // The common styles are added here, so the table names just what differs from row to row.
        spec.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | item.style;
        // Ids follow the table from 1001 to 1021, so row n has id 1001 + n.
        spec.id = ++id;
        QWidget* w = CreateControl(spec, dialog);
        ASSERT_NE(w, nullptr) << item.cls << " " << item.text;
        // A null rectangle, as in the status bar's row, means no place of its own; it is left to
        // the dialog's layout.
        if (!item.rect.isNull()) {
            // The place is set twice: the control keeps its own rectangle, and the widget needs
            // its geometry for drawing. Setting one alone is not relied on to move the other.
            ControlFromWindow(WidgetWindow(w))
                ->setRectXYWH(item.rect.x(), item.rect.y(), item.rect.width(), item.rect.height());
            w->setGeometry(item.rect);
        }
        made.push_back(WidgetWindow(w));
        codes.insert(GetClassType(WidgetWindow(w)));
    }
    // Comes after the loop, so the layout step sees the whole set of controls, the bars included.
    DialogLaidOut(WidgetWindow(dialog));
    // Values, as the dialog engine would put them.
    tagKDATE day{15, 12, 2024};
    SendMessage(made[2], QM_PUTVALUE, QVT_DATE, reinterpret_cast<LPARAM>(&day));
    ControlPutText(made[4], "1200");
    LONG qty = 12;
    SendMessage(made[6], QM_PUTVALUE, QVT_LONG, reinterpret_cast<LPARAM>(&qty));
    tagCY minus;
    CurrSet(&minus, -250, 0);
    SendMessage(made[8], QM_PUTVALUE, QVT_CURRENCY, reinterpret_cast<LPARAM>(&minus));
    ControlPutText(made[16], "Bemerkung zum Beleg\r\nzweite Zeile");
    ProgressSetValue(made[17], 60);
    // The pane number travels in wParam: 0 is the first pane of the bar, 1 the second.
    SendMessage(made[20], QM_STATUS_PANETEXT, 0, reinterpret_cast<LPARAM>("Bereit"));
    SendMessage(made[20], QM_STATUS_PANETEXT, 1, reinterpret_cast<LPARAM>("Mandant 1"));
    // Windows colours keep red in the lowest byte, so 0x0000FF is pure red, not blue.
    EXPECT_EQ(ControlAs<StaticControl>(made[8])->textColor(), 0x0000FFu);  // a negative value in red

    const std::set<int> kinds = {CC_PUSHBUTTON, CC_CHECKBOX, CC_RADIOBUTTON, CC_GROUPBOX, CC_EDIT,     CC_MLEDIT,
                                 CC_STATIC,     CC_PICTURE,  CC_DROPLIST,    CC_TOOLBAR,  CC_STATUSBAR};
    // std::includes needs both ranges sorted, which std::set provides. Further codes may occur,
    // such as that of the progress bar; a missing one fails.
    EXPECT_TRUE(std::includes(codes.begin(), codes.end(), kinds.begin(), kinds.end()));
    host.show();
    QApplication::processEvents();
    const QImage shot = host.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Not one flat colour: the controls drew something.
    std::set<QRgb> colours;
    // Every third pixel in both directions is enough to count colours and saves about eight ninths
    // of the reads.
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 8u);
    const QString file = qvx::testing::PictureFile("control_widgets.png");
    ASSERT_TRUE(shot.save(file, "PNG"));
    EXPECT_GT(std::filesystem::file_size(file.toStdString()), 1000u);
}

}  // namespace

// Every class shown on its own has its widget kind, from the library's
// tables alone. A widget made with its control takes the window with it; a
// widget made for a window of someone else (a dialog engine's table) leaves
// the window alive when it goes.
// The picture control draws its JPEG scaled into its place in proportion;
// a missing file leaves it empty.
TEST(ControlWidgets, APictureShowsItsJpegScaledAndNothingWithoutItsFile)
{
    // 200 x 100 pixels: the left half red, the right half blue.
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) rgb.insert(rgb.end(), {std::uint8_t(x < 100 ? 220 : 0), 0, std::uint8_t(x < 100 ? 0 : 220)});
    const std::string file = qvx::testing::TestTmpPath("bild.jpg");
    ASSERT_TRUE(writeJpegFile(file, 200, 100, rgb));

    QWidget dialog;
    dialog.resize(120, 120);
    QWidget* w = CreateControl("QVXPicture32", "", WS_CHILD | WS_VISIBLE, &dialog, 1000);
    ASSERT_NE(w, nullptr);
    w->setGeometry(0, 0, 100, 100);
    HWND h = WidgetWindow(w);
    EXPECT_EQ(SendMessage(h, QM_CLASSCODE, 0, 0), CC_IMAGE);
    // Takes a new screenshot on each call, so the same position can be compared before and after a
    // change of picture.
    auto pixel = [&](int x, int y) { return w->grab().toImage().pixelColor(x, y); };
    // Remembers the bare background at a spot the picture will cover, for comparison whenever the
    // place should be empty.
    const QColor empty = pixel(25, 50);

    // For this control a text value is the path of the file to load, and the result 1 reports that
    // it was loaded.
    ASSERT_EQ(SendMessage(h, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>(file.c_str())), 1);
    EXPECT_TRUE(PictureShown(h));
    std::string back;
    EXPECT_TRUE(ControlGetText(h, back));
    EXPECT_EQ(back, file);
    // Scaled to 100 x 50 and centred: rows 25 to 74.
    EXPECT_GT(pixel(25, 50).red(), 180);
    EXPECT_LT(pixel(25, 50).blue(), 60);
    EXPECT_GT(pixel(75, 50).blue(), 180);
    EXPECT_LT(pixel(75, 50).red(), 60);
    EXPECT_EQ(pixel(25, 10), empty) << "above the picture";

    // A failed load returns 0 and also drops the picture shown before, together with its path, so
    // the control never shows a picture that its value does not name.
    EXPECT_EQ(SendMessage(h, QM_PUTVALUE, QVT_TEXT, reinterpret_cast<LPARAM>(qvx::testing::TestTmpPath("fehlt.jpg").c_str())), 0);
    EXPECT_FALSE(PictureShown(h));
    EXPECT_EQ(pixel(25, 50), empty);
    EXPECT_TRUE(ControlGetText(h, back));
    EXPECT_EQ(back, "");

    // Pixels the owner holds: a picture smaller than the place keeps its
    // size; a size that does not fit the pixels is refused.
    std::vector<std::uint8_t> red;
    // 20 * 10 pixels of three bytes make 600 bytes, exactly what PictureSetPixels is told to
    // expect.
    for (int i = 0; i < 20 * 10; ++i) red.insert(red.end(), {220, 0, 0});
    EXPECT_TRUE(PictureSetPixels(h, 20, 10, red));
    EXPECT_GT(pixel(50, 50).red(), 180);
    // At its own size the picture is centred in columns 40 to 59, so column 30 stays empty.
    // Enlarged to fill the width it would cover this spot.
    EXPECT_EQ(pixel(30, 50), empty) << "not enlarged";
    // 100 * 100 pixels need 30000 bytes, but rgb holds 60000. The refusal also clears the red
    // picture, as the next check shows.
    EXPECT_FALSE(PictureSetPixels(h, 100, 100, rgb));
    EXPECT_EQ(pixel(50, 50), empty);
}

// Separates two kinds of ownership: deleting a widget from CreateControl ends its window, while
// deleting one from CreateControlWidget only breaks the link to a window that existed before.
TEST(ControlWidgets, EveryShownClassHasItsWidgetAndOwnsOnlyWhatItMade)
{
    QWidget host;
    ControlSpec dlg;
    dlg.windowClass = "QVXDialog32";
    QWidget* dialog = CreateControl(dlg, &host);
    ASSERT_TRUE(dialog);
    const char* const classes[] = {"QVXEdit32",     "QVXButton32",   "QVXCombo32",    "QVXList32",
                                   "QVXMlEdit32",   "QVXStatic32",   "QVXToolbar32",  "QVXStatus32",
                                   "QVXProgress32", "QVXTable32",    "QVXGraphic32",  "QVXSPopup32",
                                   "QVXView32",     "QVXListView32", "QVXTreeView32", "QVXRichEdit32",
                                   "QVXPicture32"};
    WORD id = 100;
    for (const char* cls : classes) {
        ControlSpec spec;
        spec.windowClass = cls;
        spec.style = WS_CHILD | WS_VISIBLE;
        spec.id = ++id;
        QWidget* w = CreateControl(spec, dialog);
        ASSERT_NE(w, nullptr) << cls;
        HWND hwnd = WidgetWindow(w);
        // WidgetWindow and WindowWidget must be inverse to each other while the widget lives.
        EXPECT_EQ(WindowWidget(hwnd), w) << cls;
        // The handle was saved beforehand, since the widget can no longer be asked for it after
        // this.
        delete w;
        EXPECT_FALSE(IsWindow(hwnd)) << cls;
    }
    ControlCreate c;
    c.parent = WidgetWindow(dialog);
    c.text = "$W[30'Nr']";
    // Creates the window and its control without a widget, so it already has an owner when the
    // view is attached.
    HWND grid = CreateLibraryControl("QVXTable32", c);
    QWidget* view = CreateControlWidget(grid, dialog);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(WidgetWindow(view), grid);
    delete view;
    EXPECT_TRUE(IsWindow(grid));
    // The link back must be cleared with the view, or the living window would lead to a deleted
    // widget.
    EXPECT_EQ(WindowWidget(grid), nullptr);
    // The window outlived its view, so it has to be destroyed by whoever created it.
    DestroyWindow(grid);
}
