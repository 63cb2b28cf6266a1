// The text file viewer: a scroll area that paints the lines the control
// reads from its file.
#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "controls/library.h"
#include "controls/textviewer.h"
#include "qt/control_widgets.h"
#include "qt/listview_widgets.h"
#include "qt/widgets_internal.h"

namespace qvx {

namespace {

// Paints the lines a TextViewer control supplies and hands size, key and scroll bar input back to
// that control, which keeps the scroll position. State comes down through controlChanged, which
// tells the control the font's cell size and then copies its ranges and positions into the scroll
// bars. Input goes up through follow, resizeEvent and keyPressEvent. syncing_ keeps the two
// directions apart, so that values copied from the control aren't reported back to it as scrolling
// by the user.
class TextViewerWidget : public QAbstractScrollArea, public WidgetBinding {
public:
    TextViewerWidget(HWND hwnd, QWidget* parent) : QAbstractScrollArea(parent), WidgetBinding(this, hwnd)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, [this](int v) { follow(true, v); });
        QObject::connect(horizontalScrollBar(), &QScrollBar::valueChanged, [this](int v) { follow(false, v); });
        // Scrolling the viewport moves the pixels already painted, so paintEvent has to fill just
        // the strip that was uncovered.
        if (auto* t = as<TextViewer>()) t->onScroll = [this](int dx, int dy) { viewport()->scroll(dx, dy); };
        controlChanged();
    }

    void controlChanged() override
    {
        auto* t = as<TextViewer>();
        if (!t || syncing_) return;
        syncing_ = true;
        // A negative font role means the control names no font: the parent's font is taken, or the
        // dialog font when there is no parent.
        const QFont f = t->fontRole() >= 0 ? LibraryFont(t->fontRole())
                                           : (parentWidget() ? parentWidget()->font() : LibraryFont(FONT_DIALOG));
        if (f != font()) setFont(f);
        const QFontMetrics fm(font());
        // The cell size is at least 1 by 1, as lines and columns are counted by dividing by it.
        t->setFontMetrics(std::max(1, fm.averageCharWidth()), std::max(1, fm.height() + fm.leading()));
        // The range goes in before the value, because a scroll bar clamps its value to the range
        // it has at that moment.
        verticalScrollBar()->setRange(0, t->vRange());
        verticalScrollBar()->setPageStep(std::max(1, viewport()->height() / t->lineHeight()));
        verticalScrollBar()->setValue(t->vPos());
        horizontalScrollBar()->setRange(0, t->hRange());
        horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() / t->charWidth()));
        horizontalScrollBar()->setValue(t->hPos());
        syncCommon();
        viewport()->update();
        syncing_ = false;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        auto* t = as<TextViewer>();
        if (!t || !t->hasState()) return;
        QPainter p(viewport());
        QRect area = viewport()->rect();
        if (t->frame()) {
            DrawFrame(p, area.adjusted(0, 0, -1, -1), t->frame());
            area.adjust(1, 1, -1, -1);
        }
        p.fillRect(area, Qt::white);
        p.setClipRect(area);
        p.setFont(font());
        p.setPen(Qt::black);
        const QFontMetrics fm(font());
        // drawText wants the baseline while line.y is the top of the line, hence the added ascent.
        for (const TextViewer::PaintLine& line : t->visibleLines())
            p.drawText(QPoint(line.x, line.y + fm.ascent()), CaptionText(line.text));
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        // Height goes in the high 16 bits and width in the low ones: 300 wide and 200 high gives
        // 200 * 65536 + 300 = 13107500.
        SendMessage(hwnd(), viewmsg::Size, 0,
                    (static_cast<LPARAM>(viewport()->height() & 0xFFFF) << 16) | (viewport()->width() & 0xFFFF));
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        WPARAM key = 0;
        switch (e->key()) {
        case Qt::Key_PageUp: key = vk::Prior; break;
        case Qt::Key_PageDown: key = vk::Next; break;
        case Qt::Key_Up: key = vk::Up; break;
        case Qt::Key_Down: key = vk::Down; break;
        case Qt::Key_Left: key = vk::Left; break;
        case Qt::Key_Right: key = vk::Right; break;
        default: return QAbstractScrollArea::keyPressEvent(e);
        }
        // The base class doesn't get these keys, or the scroll area would scroll by itself as
        // well.
        SendMessage(hwnd(), viewmsg::KeyDown, key, 0);
    }

private:
    void follow(bool vertical, int value)
    {
        auto* t = as<TextViewer>();
        if (!t || syncing_) return;
        t->scroll(vertical, SB_THUMBPOSITION, value);
    }

    bool syncing_ = false;
};

}  // namespace

QWidget* MakeTextViewerWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<TextViewer>(hwnd) ? new TextViewerWidget(hwnd, parent) : nullptr;
}

}  // namespace qvx
