// The list, tree, memo and viewer widgets on the offscreen screen: the
// memo's document through a Qt text document and back, edits and clicks
// reaching the controls, and a screenshot of a window with a list view, a
// tree and a memo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <QApplication>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/control_messages.h"
#include "controls/listview.h"
#include "controls/memo.h"
#include "controls/textviewer.h"
#include "controls/treeview.h"
#include "qt/control_widgets.h"
#include "qt/listview_widgets.h"
#include "qt_test_support.h"
#include "rtf/reader.h"
#include "testing/qt_app.h"
#include "utils/strings.h"
#include "utils/values.h"

using namespace qvx;
namespace fs = std::filesystem;

namespace {

// The initialiser runs before the test bodies and hands InstallViewWidgets to OnQtStart, so the
// tests below can create the controls by class name without installing anything themselves.
const bool kListViewQt = qvx::testing::OnQtStart([] { InstallViewWidgets(); });

fs::path testDir()
{
    const char* base = std::getenv("KONTORA_TEST_TMP");
    // getenv gives null for an unset variable, which must not reach the path constructor; the
    // system's temporary directory takes its place then.
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "listview_widgets";
    // An existing directory is no error here, so several tests and repeated runs share it. It is
    // not emptied; a file of the same name is overwritten.
    fs::create_directories(dir);
    return dir;
}

// A dialog window with the controls as its children.
struct TestWindow {
    QWidget widget;
    HWND dialog = nullptr;
    TestWindow() { dialog = WidgetWindow(CreateControl("QVXDialog32", "Offene Posten", WS_VISIBLE, &widget)); }
    QWidget* dialogWidget() { return WindowWidget(dialog); }
    // Adds a control to the dialog and places it. A failed creation is only recorded, because the
    // ASSERT macros return without a value and cannot stand in a function returning a pointer; the
    // caller then gets null.
    QWidget* add(const char* windowClass, const char* text, int x, int y, int w, int h, WORD id,
                 DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER)
    {
        QWidget* c = CreateControl(windowClass, text, style, dialogWidget(), id);
        EXPECT_NE(c, nullptr) << windowClass;
        if (c) c->setGeometry(x, y, w, h);
        return c;
    }
};

}  // namespace

// The text of a row keeps the dots of "Ü" below the row's top: clipped at
// the top of the row, it loses no ink.
TEST(RowPainter, TheDotsOfAnUmlautStayInTheRow)
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    // The 8 pixels above the row leave room for ink that would be drawn too high, so that it can
    // be counted.
    const int top = 8, height = AccentAscent(metrics) + metrics.descent() + 2;
    // Draws the same text at the same place each time and counts the dark pixels; only the top of
    // the clip differs. With clipTop 0 ink above the row is counted too, with clipTop 9 it is cut
    // off, so equal counts mean that none lies above the row.
    const auto ink = [&](int clipTop) {
        QImage image(40, top + height, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, which would otherwise be counted as ink.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            QtRowPainter rows(painter, font);
            rows.keepAccents();
            rows.text(1, top + 1, Rect{0, clipTop, image.width(), image.height()}, "Ü", 0x000000, false, 0);
        }
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 160;
        return dark;
    };
    // Without this check the comparison below would also hold if nothing were drawn at all, 0
    // against 0.
    EXPECT_GT(ink(0), 0);
    EXPECT_EQ(ink(top + 1), ink(0)) << "the dots cut off";
}

TEST(MemoDocument, ThroughAQtTextDocumentAndBack)
{
    RtfCharFormat arial;
    arial.fontName = "Arial";
    arial.halfPoints = 20;
    RtfCharFormat bold = arial;
    bold.bold = true;
    bold.color = RtfColor::rgb(200, 0, 0);
    RtfCharFormat symbol = arial;
    symbol.fontName = "Wingdings";
    symbol.charset = 2;
    RtfDocument doc;
    doc.paragraphs.resize(3);
    doc.paragraphs[0].append("Rechnung ", arial);
    doc.paragraphs[0].append("fällig\tsofort", bold);
    doc.paragraphs[0].tabStops = {1417, 2835};
    doc.paragraphs[1].align = RtfAlign::Right;
    // The four escaped bytes are one character in UTF-8 but two UTF-16 units in Qt. The newline is
    // a break inside the paragraph, not the start of another one.
    doc.paragraphs[1].append("Zeile\nUmbruch \xF0\x9F\x98\x80 x", arial);
    doc.paragraphs[2].append("o", symbol);

    QTextDocument q;
    RtfToTextDocument(doc, q, arial);
    const RtfDocument back = TextDocumentToRtf(q);
    EXPECT_EQ(back, doc);
    // Character positions past a character outside the BMP.
    const std::size_t x = doc.length() - 3;  // the "x" after the emoji
    // Counting from the end, "o" is the last character, the paragraph end comes before it and "x"
    // before that. This makes x 39, while Qt's position is 40, because the emoji takes two units
    // there. A mapping that copied the number would land on the blank before "x".
    const int pos = CharsToTextPosition(q, x);
    EXPECT_EQ(q.characterAt(pos), QLatin1Char('x'));
    EXPECT_EQ(TextPositionToChars(q, pos), x);
}

TEST(ViewWidgets, EditsAndClicksReachTheControls)
{
    TestWindow w;
    QWidget* memo = w.add(kMemoClassName, "$SY", 0, 0, 300, 150, 10);
    HWND m = WidgetWindow(memo);
    auto* edit = memo->findChild<QTextEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->textCursor().insertText(QStringLiteral("Hallo Welt"));
    char text[64] = {};
    // The low word of the wParam names the type wanted, the high word carries the size of the
    // buffer that receives the text.
    SendMessage(m, QM_GETVALUE, MakeWParam(QVT_TEXT, sizeof text), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Hallo Welt");
    EXPECT_TRUE(ControlAs<MemoEditor>(RichEditGetControl(m))->modifiedFlag());

    // The toolbar formats the selection the user made.
    QTextCursor c = edit->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection of characters 0 to 5 takes effect in the
    // editor only when the cursor is set back.
    edit->setTextCursor(c);
    SendMessage(m, WM_COMMAND, MEMO_CMD_BOLD, 0);  // from the menu
    qvx::testing::Settle();
    char* rtf = nullptr;
    // For a memo value the lParam is the address of a pointer, which receives a string instead of
    // a buffer being filled. The test has to free it with StringFree, and does so once readRtf has
    // parsed it.
    SendMessage(m, QM_GETVALUE, QVT_MEMO, reinterpret_cast<LPARAM>(&rtf));
    ASSERT_NE(rtf, nullptr);
    const RtfDocument doc = readRtf(rtf);
    StringFree(&rtf);
    ASSERT_FALSE(doc.paragraphs.empty());
    ASSERT_FALSE(doc.paragraphs[0].runs.empty());
    // The run must end exactly after "Hallo": bold applied to the whole text would leave "Hallo
    // Welt" in one run.
    EXPECT_EQ(doc.paragraphs[0].runs[0].text, "Hallo");
    EXPECT_TRUE(doc.paragraphs[0].runs[0].format.bold);
    EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("Hallo"));

    QWidget* list = w.add(kListViewClassName, "$W[60'Konto'|-80'Saldo']", 0, 160, 300, 100, 11);
    HWND l = WidgetWindow(list);
    ListViewInsertItem(l, -1, "1000\t12,50", 7);
    ListViewInsertItem(l, -1, "1200\t3,00", 8);
    qvx::testing::Settle();
    auto* view = qobject_cast<QTreeView*>(list);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->rowCount(), 2);
    // From the widget to the control the selection is there at once; in the other direction,
    // below, the events have to run before the widget shows it.
    view->setCurrentIndex(view->model()->index(1, 0));
    EXPECT_EQ(ListViewGetCurSel(l), 1);
    ListViewSetCurSel(l, 0);
    qvx::testing::Settle();
    EXPECT_EQ(view->currentIndex().row(), 0);
    view->header()->resizeSection(1, 95);
    EXPECT_EQ(ControlAs<ListView>(l)->columns()[1].width, 95);
}

// The font dialog of the memo services: a size outside the limits is
// refused with a message and the dialog stays; a size inside them is taken.
TEST(MemoDialogs, TheFontDialogRefusesASizeOutsideItsLimits)
{
    ASSERT_NE(GetMemoDialogs(), nullptr);
    QString refusal;
    int shown = 0, polls = 0;
    // Plays the user while font() blocks in its modal loop. The first pass that finds the font
    // dialog enters 100 points, the message box is then read and accepted, and the next font
    // dialog gets 12 points, which lies within 6 to 72.
    std::function<void()> step = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            refusal = box->text();
            box->accept();
        } else if (auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
            QFont f = dialog->currentFont();
            f.setPointSize(++shown == 1 ? 100 : 12);
            dialog->setCurrentFont(f);
            dialog->accept();
            // The second size ends the dialog, so no further timer is started that could run after
            // the locals captured by reference are gone.
            if (shown == 2) return;
        }
        // Looks again every 20 ms, for at most 500 passes or about ten seconds.
        if (++polls < 500) QTimer::singleShot(20, step);
    };
    // Must be queued before font() is called, since that call returns only when the dialog is
    // done.
    QTimer::singleShot(0, step);
    const MemoFontChoice start{"DejaVu Sans", 80, 400, false, false};
    const std::optional<MemoFontChoice> chosen = GetMemoDialogs()->font(nullptr, start, 6, 72);
    ASSERT_TRUE(chosen.has_value());
    // The limits are passed in whole points, the result comes in tenths: 12 points are 120.
    EXPECT_EQ(chosen->pointTenths, 120);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(refusal.contains("zwischen 6 und 72 Punkt")) << refusal.toStdString();
}

TEST(ViewWidgets, ScreenshotOfListTreeAndMemo)
{
    TestWindow w;
    w.widget.resize(640, 420);
    w.dialogWidget()->setGeometry(0, 0, 640, 420);
    auto* caption = new QLabel(QStringLiteral("Zahlungen"), w.dialogWidget());
    caption->setGeometry(10, 4, 300, 18);

    QWidget* list = w.add(kListViewClassName, "$SI$SO$W[60'Konto'|-65'OPs'|-80'Saldo'|-80'Differenz'|60'Währung']", 10,
                          24, 400, 160, 100);
    HWND l = WidgetWindow(list);
    ListViewInsertItem(l, -1, "1000\t3\t1.250,00\t0,00\tEUR", 1);
    ListViewInsertItem(l, -1, "1200\t12\t17.893,45\t-12,30\tEUR", 2);
    ListViewInsertItem(l, -1, "1400\t\x02\t845,10\t845,10\tCHF", 3);
    ListViewInsertItem(l, -1, "1600\t1\teine sehr lange Bezeichnung\t0,00\tEUR", 4);
    ListViewSetCurSel(l, 1);

    QWidget* tree = w.add(kTreeViewClassName, "$SG$SE", 420, 24, 210, 160, 101);
    HWND t = WidgetWindow(tree);
    // Each returned handle serves as the parent of later nodes, a null parent makes a top-level
    // node: Sparkasse and Volksbank lie under Bankkonten, the two months under Sparkasse, and
    // Kasse stands beside Bankkonten.
    HTREEITEM bank = TreeViewInsertItem(t, TVI_LAST, nullptr, "Bankkonten", 0);
    HTREEITEM sparkasse = TreeViewInsertItem(t, TVI_LAST, bank, "Sparkasse", 1);
    TreeViewInsertItem(t, TVI_LAST, sparkasse, "Januar 2024", 2);
    TreeViewInsertItem(t, TVI_LAST, sparkasse, "Februar 2024", 3);
    TreeViewInsertItem(t, TVI_LAST, bank, "Volksbank", 4);
    HTREEITEM kasse = TreeViewInsertItem(t, TVI_LAST, nullptr, "Kasse", 5);
    TreeViewSetItemBold(t, kasse);
    TreeViewSetCurSel(t, sparkasse);

    QWidget* memo = w.add(kMemoClassName, "$SY", 10, 194, 620, 216, 102);
    HWND m = WidgetWindow(memo);
    const char* rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue160;}"
                      "\\f0\\fs20 Sehr geehrte Damen und Herren,\\par\\par wir bitten um Ausgleich der "
                      "{\\b offenen Posten}\\tab bis zum {\\cf1\\i 31.01.2024}.\\par\\qc {\\ul Mit freundlichen "
                      "Gr\\'fc\\'dfen}\\par}";
    char* value = StringNew(rtf);
    // Passes the address of the pointer, not the text itself. The string stays the test's own and
    // is freed after the call.
    SendMessage(m, QM_PUTVALUE, QVT_MEMO, reinterpret_cast<LPARAM>(&value));
    StringFree(&value);

    w.widget.show();
    qvx::testing::Settle();
    const QImage shot = w.widget.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(640, 420));
    const fs::path file = testDir() / "listview_tree_memo.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
    EXPECT_GT(fs::file_size(file), 2000u);
    // Something was drawn in each part: not one colour all over.
    auto varied = [&](QRect r) {
        const QRgb first = shot.pixel(r.topLeft());
        // Samples every second pixel both ways and stops at the first that differs from the top
        // left one.
        for (int y = r.top(); y <= r.bottom(); y += 2)
            for (int x = r.left(); x <= r.right(); x += 2)
                if (shot.pixel(x, y) != first) return true;
        return false;
    };
    // The list and tree areas are inset by 2 pixels on each side, so that a border alone does not
    // count as content; the memo's area starts 46 pixels below its top.
    EXPECT_TRUE(varied(QRect(12, 26, 396, 156)));
    EXPECT_TRUE(varied(QRect(422, 26, 206, 156)));
    EXPECT_TRUE(varied(QRect(12, 240, 616, 160)));
}

// What the program does when the user chooses a node (here: a node added
// below and selected after a list of its own ran its loop) is shown once
// the choice is done.
TEST(ViewWidgets, ATreeShowsTheNodesAddedOnAChoice)
{
    TestWindow w;
    QWidget* tree = w.add(kTreeViewClassName, "", 10, 10, 200, 160, 101);
    HWND t = WidgetWindow(tree);
    HTREEITEM customers = TreeViewInsertItem(t, TVI_LAST, nullptr, "Nach Kunden", 0);
    HTREEITEM choice = TreeViewInsertItem(t, TVI_LAST, customers, "Neu", 0);
    const WNDPROC dialogProc = GetWindowProc(w.dialog);
    SetWindowProc(w.dialog, [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const auto* n = reinterpret_cast<const TreeViewNotify*>(lParam);
        // The lParam is read as a notification only once the message is known to be one. The test
        // for this one node keeps the selection made below from adding another node in turn.
        if (msg == viewmsg::Notify && n->hdr.code == TVN_SELCHANGED && n->itemNew == choice) {
            qvx::testing::Settle();  // the list's own loop runs
            // Inserted first, the new node stands above "Neu", which is why child 0 is expected to
            // be "D000002" at the end.
            TreeViewSetCurSel(t, TreeViewInsertItem(t, TVI_FIRST, customers, "D000002", 0));
        }
        // The dialog's own procedure still gets every message, including the one handled above.
        return dialogProc ? dialogProc(h, msg, wParam, lParam) : 0;
    });
    w.widget.show();
    qvx::testing::Settle();
    auto* view = qobject_cast<QTreeWidget*>(tree);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->topLevelItem(0)->childCount(), 1);
    // Stands for the user's choice and sets off the notification handled above.
    view->setCurrentItem(view->topLevelItem(0)->child(0));
    qvx::testing::Settle();
    ASSERT_EQ(view->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(view->topLevelItem(0)->child(0)->text(0), "D000002");
    ASSERT_NE(view->currentItem(), nullptr);
    EXPECT_EQ(view->currentItem()->text(0), "D000002");
    // The handler refers to locals of this test, which are destroyed before w; the old procedure
    // must be back before the window goes.
    SetWindowProc(w.dialog, dialogProc);
}

TEST(ViewWidgets, ViewerShowsTheVisibleLinesOfAFile)
{
    const fs::path file = testDir() / "protokoll.txt";
    {
        // Binary mode keeps the line ends as written on every platform, and the block closes the
        // file before the viewer opens it.
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 5000; ++i) out << "Zeile " << i << "\r\n";
    }
    TestWindow w;
    QWidget* viewer = w.add(kTextViewerClassName, ("$SF$F" + file.string()).c_str(), 0, 0, 300, 200, 12);
    w.widget.resize(320, 220);
    w.widget.show();
    qvx::testing::Settle();
    auto* t = ControlAs<TextViewer>(WidgetWindow(viewer));
    ASSERT_TRUE(t->hasState());
    // The line end after the last line must not count as a further, empty line.
    EXPECT_EQ(t->file().lineCount(), 5000);
    EXPECT_GT(t->vRange(), 4900);
    const auto lines = t->visibleLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().text, "Zeile 0");
}
