#pragma once
// Qt views of the list view, tree view, list box, memo editor, pop-up text
// window and text file viewer. Each widget renders its control object and
// feeds the user's keys, clicks and edits back into it.
#include <QFont>
#include <QPainter>

#include <functional>

#include "controls/listview_common.h"
#include "rtf/document.h"

class QAbstractItemView;
class QObject;
class QScrollBar;
class QPoint;
class QTextDocument;
class QWidget;

namespace qvx {

// Moves a view's scroll bar by one wheel step of the control's model.
void ScrollByWheel(QScrollBar* bar, const WheelStep& step);

// Runs sync once the event loop is idle again, however often it is asked for
// before: modules fill lists row by row, and the view shows the burst once.
// `pending` is the owner's flag; the call is dropped when the owner goes.
void SyncLater(QObject* owner, bool& pending, std::function<void()> sync);

// Puts the Qt screen services of these widgets in place (wheel setting,
// the memo's font families and dialogs, the pop-up's screen measures); the
// classes and widget kinds themselves are in the library's tables.
// InstallQtControls calls it; a QApplication must exist; calling it again
// does nothing.
void InstallViewWidgets();

QWidget* MakeListViewWidget(HWND hwnd, QWidget* parent);
QWidget* MakeTreeViewWidget(HWND hwnd, QWidget* parent);
QWidget* MakeListBoxWidget(HWND hwnd, QWidget* parent);
QWidget* MakeMemoWidget(HWND hwnd, QWidget* parent);
QWidget* MakePopupTextWidget(HWND hwnd, QWidget* parent);
QWidget* MakeTextViewerWidget(HWND hwnd, QWidget* parent);

// The Qt screen services of the pop-up (screen, measures, bitmaps) and of
// the memo (font families, tab-stop and colour dialogs); InstallViewWidgets
// calls them.
void InstallPopupScreen();
void InstallMemoServices();

// Drag and drop between controls for a list view or list box that has a
// drag-and-drop name: hands the mouse message (a button or move message of
// viewmsg) with the current row to DragDropMouse and shows its cursor.
// True when the drag used the message.
bool ListDragMouse(QAbstractItemView* view, HWND hwnd, UINT msg, const QPoint& globalPos);

// Owner-drawn rows on a QPainter.
class QtRowPainter : public RowPainter {
public:
    QtRowPainter(QPainter& painter, const QFont& font);
    int textWidth(std::string_view text) override;
    void fill(const Rect& r, DWORD color) override;
    void text(int x, int y, const Rect& clip, std::string_view text, DWORD color, bool opaque,
              DWORD background) override;
    void mark(int x, int top, int bottom, int mark, DWORD color) override;
    void invert(const Rect& r) override;
    void frame(const Rect& r, DWORD color) override;
    void focusRect(const Rect& r) override;
    void useVarFont() override;
    // Text goes as far below the row's top as the umlauts of capitals reach
    // above the baseline ("Ü"), so that their dots are not cut off; the
    // rows of such a list are made high enough (AccentAscent).
    void keepAccents() { accents_ = true; }

private:
    QPainter& p_;
    QFont font_;
    bool accents_ = false;
};

// The height above the baseline that capitals with umlauts need: at least
// the font's ascent.
int AccentAscent(const QFontMetrics& metrics);

// The memo's document in a Qt text document and back. Positions agree:
// one per character, one per paragraph break.
void RtfToTextDocument(const RtfDocument& doc, QTextDocument& out, const RtfCharFormat& fallback);
RtfDocument TextDocumentToRtf(const QTextDocument& doc);
// Cursor positions of the Qt document (UTF-16 units) and character positions.
std::size_t TextPositionToChars(const QTextDocument& doc, int position);
int CharsToTextPosition(const QTextDocument& doc, std::size_t chars);

}  // namespace qvx
