// The picture control: its pixels drawn scaled into the place, centred and
// in proportion, never enlarged.
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "controls/picture_control.h"
#include "qt/widgets_internal.h"

namespace qvx {

namespace {

// Draws a picture control's RGB pixels from a private copy. controlChanged() renews image_ only
// when the control's generation differs from generation_, then asks for a repaint; paintEvent()
// draws the copy inside an optional sunken border.
class PictureWidget : public QWidget, public WidgetBinding {
public:
    PictureWidget(HWND hwnd, QWidget* parent) : QWidget(parent), WidgetBinding(this, hwnd) { controlChanged(); }

    void controlChanged() override
    {
        if (auto* p = as<PictureControl>()) {
            ApplyControlState(this, *p);
            if (p->generation() != generation_) {
                generation_ = p->generation();
                // Rows are packed at 3 bytes a pixel, so a width of 5 has a stride of 15, which
                // must be given because QImage otherwise assumes rows aligned to 4 bytes. The
                // QImage only wraps the control's buffer; copy() makes image_ independent of it.
                image_ = p->hasPicture() ? QImage(p->pixels().data(), p->pictureWidth(), p->pictureHeight(),
                                                  p->pictureWidth() * 3, QImage::Format_RGB888)
                                               .copy()
                                         : QImage();
            }
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        auto* p = as<PictureControl>();
        if (!p) return;
        QPainter painter(this);
        QRect area = rect();
        if (p->style() & WS_BORDER) {
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.state |= QStyle::State_Sunken;
            frame.lineWidth = 1;
            style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
            area.adjust(2, 2, -2, -2);
        }
        if (image_.isNull() || area.isEmpty()) return;
        QSize size = image_.size();
        // Scaled only when a side is too long: 400 by 100 in a 200 by 200 area becomes 200 by 50,
        // while 40 by 30 stays as it is.
        if (size.width() > area.width() || size.height() > area.height()) size.scale(area.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(area.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image_);
    }

private:
    QImage image_;
    unsigned generation_ = 0;
};

}  // namespace

QWidget* MakePictureWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<PictureControl>(hwnd) ? new PictureWidget(hwnd, parent) : nullptr;
}

}  // namespace qvx
