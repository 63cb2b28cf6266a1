// The pop-up text window: a frameless window at the control's box with
// background, picture, text, frame and drop shadow; and the screen the
// pop-up lays itself out on.
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "controls/library.h"
#include "controls/popuptext.h"
#include "qt/control_widgets.h"
#include "qt/listview_widgets.h"
#include "qt/widgets_internal.h"
#include "res/resource.h"

namespace qvx {

namespace {

// Paints the pop-up text window and answers the questions its layout asks about the screen, window
// boxes, text and bitmap sizes. Measuring and painting both go through popupFont() and
// popupTextFlags(), so a change to either function affects the box as well as the drawing.
// PopupWidget takes its box from the control and paints background, picture and text, then shadow
// and frame. InstallPopupScreen() hands the screen object to the layout side.
QFont popupFont(const PopupState& s, const QWidget* parent)
{
    if (s.hint) return QApplication::font("QStatusBar");
    if (s.fontRole >= 0) return LibraryFont(s.fontRole);
    return parent ? parent->font() : LibraryFont(FONT_DIALOG);
}

int popupTextFlags(const PopupState& s)
{
    if (s.hint) return Qt::AlignCenter | Qt::TextSingleLine;
    int f = Qt::AlignTop;
    // Right is tested first and wins when both DT_RIGHT and DT_CENTER are set.
    f |= (s.textFormat & DT_RIGHT) ? Qt::AlignRight : (s.textFormat & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (s.textFormat & DT_WORDBREAK) f |= Qt::TextWordWrap;
    return f;
}

QRect qtRect(const Rect& r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

class QtPopupScreen : public PopupScreen {
public:
    Rect screen() override
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
        // QRect::right() is the last pixel inside, while Rect ends one past it: a 1024 wide area
        // at 0 has right() 1023 and gives 1024.
        return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    }
    std::optional<Rect> windowRect(HWND hwnd) override
    {
        const QWidget* w = WindowWidget(hwnd);
        if (!w) return std::nullopt;
        const QPoint p = w->mapToGlobal(QPoint(0, 0));
        return Rect{p.x(), p.y(), p.x() + w->width(), p.y() + w->height()};
    }
    PopupSize measure(std::string_view text, int maxWidth, bool singleLine, const PopupState& state) override
    {
        const QFontMetrics fm(popupFont(state, nullptr));
        const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // A single line ignores maxWidth. Otherwise the width is at least 1, and the height of
        // 100000 leaves room for the wrapped lines to set the result.
        const QRect r = singleLine
                            ? fm.boundingRect(s)
                            : fm.boundingRect(QRect(0, 0, std::max(1, maxWidth), 100000), popupTextFlags(state), s);
        return {r.width(), r.height()};
    }
    std::optional<PopupSize> bitmap(HINSTANCE module, int number) override
    {
        // The number is cast to 16 bits below, where 65537 would turn into 1 and find another
        // resource.
        if (!module || number <= 0 || number > 0xFFFF) return std::nullopt;
        if (!FindResourceBytes(module, ResId(2), ResId(static_cast<std::uint16_t>(number)))) return std::nullopt;
        const QPixmap pm = LibraryImage(module, static_cast<DWORD>(number), 64);
        if (pm.isNull()) return std::nullopt;
        // Sizes are in logical pixels: a 64 pixel wide pixmap with a device ratio of 2 counts as
        // 32.
        const QSizeF s = pm.deviceIndependentSize();
        return PopupSize{static_cast<int>(s.width()), static_cast<int>(s.height())};
    }
};

class PopupWidget : public QWidget, public WidgetBinding {
public:
    PopupWidget(HWND hwnd, QWidget* parent)
        : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), WidgetBinding(this, hwnd)
    {
        // Only the client area gets a solid fill; what lies beyond it stays see-through, including
        // the gaps in the shadow's pattern.
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        controlChanged();
    }

    void controlChanged() override
    {
        auto* p = as<PopupText>();
        if (!p || !p->hasState()) return;
        const Rect& b = p->box();
        // An empty box leaves the previous geometry in place; visibility is decided separately and
        // also needs some text.
        if (b.width() > 0 && b.height() > 0) setGeometry(qtRect(b));
        setVisible(p->visible() && !p->state().text.empty());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        auto* p = as<PopupText>();
        if (!p || !p->hasState()) return;
        const PopupState& s = p->state();
        QPainter painter(this);
        const Rect client = p->clientRect();
        const QRect c = qtRect(client);
        painter.fillRect(c, FromColorRef(s.background));
        const std::optional<PopupSize> pic = p->pictureSize();
        const PopupPaint layout = PopupPaintLayout(s, client, pic);
        if (pic) {
            const QPixmap pm = LibraryImage(p->pictureModule(), static_cast<DWORD>(s.picture), std::max(pic->width, pic->height));
            painter.drawPixmap(qtRect(layout.picture), pm);
        }
        painter.setFont(popupFont(s, parentWidget()));
        painter.setPen(QApplication::palette().color(QPalette::ToolTipText));
        painter.drawText(qtRect(layout.text), popupTextFlags(s), CaptionText(s.text));
        paintNonClient(painter, *p);
    }

private:
    // The drop shadow along the bottom and right, and the frame.
    void paintNonClient(QPainter& painter, const PopupText& p)
    {
        const int w = width(), h = height();
        if (p.state().shadow) {
            const QBrush shadow(QColor(0, 0, 0, 110), Qt::Dense4Pattern);
            // The strips meet without overlapping, which would darken the corner. At 200 by 100
            // the bottom one covers rows 84 to 99 and the right one rows 16 to 83. Both start 16
            // pixels in, which sets the shadow off from the box.
            painter.fillRect(QRect(16, h - 16, w - 16, 16), shadow);
            painter.fillRect(QRect(w - 16, 16, 16, h - 32), shadow);
        }
        if (p.state().frame) {
            // Without a border the frame is kept clear of the 16 pixel strips at the right and
            // bottom.
            const QRect frame = p.border() ? rect().adjusted(0, 0, -1, -1) : QRect(0, 0, w - 17, h - 17);
            DrawFrame(painter, frame, p.state().frame);
        }
    }
};

}  // namespace

QWidget* MakePopupTextWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<PopupText>(hwnd) ? new PopupWidget(hwnd, parent) : nullptr;
}

void InstallPopupScreen()
{
    // Built on the first call and kept until the program ends, so the pointer handed over stays
    // valid.
    static QtPopupScreen screen;
    SetPopupScreen(&screen);
}

}  // namespace qvx
