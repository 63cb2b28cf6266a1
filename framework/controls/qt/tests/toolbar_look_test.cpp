// The look of toolbars on the offscreen screen: every picture a resource
// names shows an icon of the picture table (bundled, as no icon theme is
// found offscreen), and labels and lists embedded in a toolbar take the
// width their text needs. The pictures are kept for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QToolButton>

#include "controls/combo_control.h"
#include "controls/control_messages.h"
#include "controls/library.h"
#include "controls/library_icons.h"
#include "controls/memo.h"
#include "controls/toolbar_control.h"
#include "qt/control_widgets.h"
#include "qt/listview_widgets.h"
#include "qt_test_support.h"
#include "testing/qt_app.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/module.h"

using namespace qvx;

namespace {

const bool kToolbarLookQt = qvx::testing::OnQtStart([] { InstallViewWidgets(); });

// Pixels that are not transparent: the picture shows something.
int inkedPixels(const QIcon& icon)
{
    const QImage image = icon.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) ++inked;
    return inked;
}

// Every button of the toolbar shows the table's icon of its picture.
void expectTableIcons(QWidget* toolbar)
{
    auto* t = ControlAs<ToolbarControl>(WidgetWindow(toolbar));
    ASSERT_NE(t, nullptr);
    for (const ToolButton& b : t->buttons()) {
        if (b.style == ToolButtonStyle::Separator || b.style == ToolButtonStyle::Placeholder) continue;
        ASSERT_GE(b.image, 0) << b.command;
        const ToolImage& image = t->images()[static_cast<std::size_t>(b.image)];
        EXPECT_NE(FindPictureIcon(ModuleName(image.module), image.bitmapId), nullptr)
            << b.command << " names picture " << image.bitmapId;
    }
    const QList<QToolButton*> buttons = toolbar->findChildren<QToolButton*>();
    EXPECT_FALSE(buttons.isEmpty());
    for (QToolButton* b : buttons) {
        EXPECT_FALSE(b->icon().isNull()) << b->toolTip().toStdString();
        EXPECT_GT(inkedPixels(b->icon()), 10) << b->toolTip().toStdString();
    }
}

// No embedded combo box is narrower than its entries need.
void expectCombosFit(QWidget* toolbar)
{
    const QList<QComboBox*> combos = toolbar->findChildren<QComboBox*>();
    EXPECT_FALSE(combos.isEmpty());
    for (QComboBox* c : combos) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->currentText().toStdString();
    }
}

}  // namespace

TEST(PictureIcons, EveryRowOfTheTableHasABundledPicture)
{
    for (const PictureIcon& row : PictureIcons()) {
        EXPECT_GT(inkedPixels(BundledIcon(row.name)), 10) << row.name;
        EXPECT_EQ(FindPictureIcon(row.module, row.first), &row) << row.name;
        EXPECT_FALSE(LibraryIcon(ModuleFind(row.module), row.last).isNull()) << row.name;
    }
    // A picture the table and the module lack shows the caption's letter.
    EXPECT_EQ(FindPictureIcon("QVXClass", 9999), nullptr);
    EXPECT_GT(inkedPixels(LibraryIcon(nullptr, 9999, "Kunden")), 10);
}

TEST(ToolbarLook, TheMemoToolbarShowsIconsAndTheFontOfTheText)
{
    QWidget window;
    window.resize(560, 200);
    QWidget* dialog = CreateControl("QVXDialog32", "Memo", WS_VISIBLE, &window);
    ASSERT_NE(dialog, nullptr);
    dialog->setGeometry(0, 0, 560, 200);
    QWidget* memo = CreateControl(kMemoClassName, "$SY", WS_CHILD | WS_VISIBLE | WS_BORDER, dialog, 100);
    ASSERT_NE(memo, nullptr);
    memo->setGeometry(10, 10, 540, 180);
    // A face the desktop may lack still shows in the list.
    char* value = StringNew("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Frutiger Kontora;}}\\f0\\fs24 Notiz\\par}");
    SendMessage(WidgetWindow(memo), QM_PUTVALUE, QVT_MEMO, reinterpret_cast<LPARAM>(&value));
    StringFree(&value);
    window.show();
    qvx::testing::Settle();

    auto* m = ControlAs<MemoControl>(WidgetWindow(memo));
    ASSERT_NE(m, nullptr);
    QWidget* toolbar = WindowWidget(m->toolbarWindow());
    ASSERT_NE(toolbar, nullptr);
    auto* names = qobject_cast<QComboBox*>(WindowWidget(ControlChild(m->toolbarWindow(), MEMO_FONTNAME)));
    auto* sizes = qobject_cast<QComboBox*>(WindowWidget(ControlChild(m->toolbarWindow(), MEMO_FONTSIZE)));
    ASSERT_TRUE(names && sizes);
    EXPECT_EQ(names->currentText(), QStringLiteral("Frutiger Kontora"));
    EXPECT_EQ(sizes->currentText().trimmed(), QStringLiteral("12"));
    expectTableIcons(toolbar);
    expectCombosFit(toolbar);
    EXPECT_TRUE(window.grab().save(qvx::testing::PictureFile("memo_toolbar.png"), "PNG"));
}

TEST(ToolbarLook, LabelsAndListsTakeTheWidthOfTheirText)
{
    QWidget window;
    window.resize(560, 40);
    ControlSpec spec;
    spec.windowClass = "QVXDialog32";
    spec.instance = ModuleFind("ResFixture");
    QWidget* dialog = CreateControl(spec, &window);
    ASSERT_NE(dialog, nullptr);
    dialog->setGeometry(0, 0, 560, 40);
    QWidget* toolbar = CreateControl("QVXToolbar32", "STVORTB", WS_CHILD | WS_VISIBLE, dialog, 20);
    ASSERT_NE(toolbar, nullptr);
    toolbar->setGeometry(0, 0, 560, 32);
    window.show();
    // The module fills the list after the toolbar is made: it grows.
    HWND tb = WidgetWindow(toolbar);
    auto* list = ControlAs<ComboControl>(ControlChild(tb, 1163));
    ASSERT_NE(list, nullptr);
    list->addItem("Umsatzsteuer-Voranmeldung Dezember", 1);
    list->select(0);
    qvx::testing::Settle();

    QWidget* label = WindowWidget(ControlChild(tb, 1162));
    QWidget* box = WindowWidget(ControlChild(tb, 1163));
    ASSERT_TRUE(label && box);
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GE(label->width(), QFontMetrics(bold).horizontalAdvance(QStringLiteral("Gruppe:")));
    EXPECT_LE(label->geometry().right(), box->x());
    expectCombosFit(toolbar);
    expectTableIcons(toolbar);
    EXPECT_TRUE(window.grab().save(qvx::testing::PictureFile("toolbar_stvortb.png"), "PNG"));
}
