// Static texts and pictures, the status bar and the progress bar.
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include "controls/classes.h"
#include "controls/format_table.h"
#include "controls/library.h"
#include "controls/services.h"
#include "controls/static_control.h"
#include "controls/status_control.h"
#include "qt/control_widgets.h"
#include "qt/widgets_internal.h"
#include "utils/strings.h"

namespace qvx {

namespace {

// Shows static texts, rules and pictures, a status bar with panes, and a progress bar, from the
// state of their bound controls. controlChanged() carries that state over; the static and status
// widgets then ask for a repaint and read the control again while painting.
// StaticWidget::paintEvent() is a chain of cases whose order matters: etched rules, lines,
// pictures and plain frames return early, and what remains is drawn as text over its background.
class StaticWidget : public QWidget, public WidgetBinding {
public:
    StaticWidget(HWND hwnd, QWidget* parent) : QWidget(parent), WidgetBinding(this, hwnd) { controlChanged(); }

    void controlChanged() override
    {
        if (auto* s = as<StaticControl>()) ApplyControlState(this, *s);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        auto* s = as<StaticControl>();
        if (!s) return;
        QPainter p(this);
        QRect r = rect();
        // The type is a number held in the masked bits, not a set of flags, so it is compared
        // whole.
        const DWORD type = s->style() & SS_TYPEMASK;
        const bool onToolbar = GetClassType(s->parent()) == CC_TOOLBAR;
        if (onToolbar) p.fillRect(r, FromColorRef(SystemColor(COLOR_BTNFACE)));
        if (type == SS_ETCHEDHORZ || type == SS_ETCHEDVERT || type == SS_ETCHEDFRAME) {
            const QColor dark = palette().color(QPalette::Mid), light = palette().color(QPalette::Light);
            if (type == SS_ETCHEDFRAME) {
                DrawFrame(p, r, FRAME_ETCHED);
            } else if (type == SS_ETCHEDHORZ) {
                // A dark line with a light one directly beside it gives the engraved look. Both
                // lie at the top or left edge, whatever the size of the widget.
                p.setPen(dark);
                p.drawLine(r.left(), r.top(), r.right(), r.top());
                p.setPen(light);
                p.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
            } else {
                p.setPen(dark);
                p.drawLine(r.left(), r.top(), r.left(), r.bottom());
                p.setPen(light);
                p.drawLine(r.left() + 1, r.top(), r.left() + 1, r.bottom());
            }
            return;
        }
        LONG x[2], y[2];
        // rulePairs() has to fill all four values, as the arrays start uninitialised. A nonzero
        // first value in either pair makes this a line, and no text is drawn.
        s->rulePairs(x, y);
        if (x[0] || y[0]) {
            DrawLine(p, r, x[0], x[1], y[0], y[1]);
            return;
        }
        if (s->kind() == 2) {
            paintPicture(p, *s);
            return;
        }
        if (s->style() & SS_SUNKEN) DrawFrame(p, r, FRAME_SUNKEN);
        // A given background colour takes precedence over the rectangle types. Its fill leaves the
        // two bottom rows free, and the text moves in by 3 pixels at the sides and 2 above and
        // below.
        if (s->backColorGiven()) {
            p.fillRect(r.adjusted(0, 0, 0, -2), FromColorRef(s->backColor()));
            r.adjust(3, 2, -3, -2);
        } else if (type == SS_BLACKRECT) {
            p.fillRect(r, FromColorRef(SystemColor(COLOR_WINDOWFRAME)));
        } else if (type == SS_GRAYRECT) {
            p.fillRect(r, FromColorRef(SystemColor(COLOR_DESKTOP)));
        } else if (type == SS_WHITERECT) {
            p.fillRect(r, palette().color(QPalette::Window));
        }
        // The range test relies on the black, grey and white frame types having consecutive
        // values. The filled rectangles above don't return, so their text is still drawn.
        if (type >= SS_BLACKFRAME && type <= SS_WHITEFRAME) {
            DrawFrame(p, r, FRAME_SUNKEN);
            return;
        }
        const WORD frame = s->frameStyle();
        // Frames are drawn around the full rect(), not the r already reduced for a background
        // colour. Styles 1 and 2 move the text in by 1 pixel, 5 and 6 by 4, and others not at all.
        if (frame == 1 || frame == 2) {
            DrawFrame(p, rect(), frame);
            r.adjust(1, 1, -1, -1);
        } else if (frame == 5 || frame == 6) {
            DrawFrame(p, rect(), frame);
            r.adjust(4, 4, -4, -4);
        } else if (frame) {
            DrawFrame(p, rect(), frame);
        }
        p.setFont(textFont(*s));
        const QColor ink = s->enabled() ? FromColorRef(s->textColor()) : FromColorRef(SchemeShadowColor());
        p.setPen(ink);
        int flags = Qt::TextWordWrap | Qt::TextExpandTabs;
        const int a = s->alignment();
        flags |= a == 2 ? Qt::AlignRight : a == 1 ? Qt::AlignHCenter : Qt::AlignLeft;
        flags |= Qt::AlignTop;
        // sizeHint() cuts the text at the same 256, so the two must change together.
        QString text = CaptionText(s->text().substr(0, 256));
        // With the flag, "&File" shows an underlined F; under SS_NOPREFIX the ampersand is drawn
        // as it is.
        if (!(s->style() & SS_NOPREFIX)) flags |= Qt::TextShowMnemonic;
        p.drawText(r, flags, text);
    }

    // The width of the text in one line (toolbars lay their labels out by it).
    QSize sizeHint() const override
    {
        auto* s = as<StaticControl>();
        if (!s || s->kind() == 2) return QWidget::sizeHint();
        const QFontMetrics fm(textFont(*s));
        // Ampersands are taken out before measuring, so "&File" is as wide as "File", plus 2
        // pixels.
        const QString text = CaptionText(s->text().substr(0, 256)).remove(QLatin1Char('&'));
        return QSize(fm.horizontalAdvance(text) + 2, fm.height());
    }

private:
    // Toolbar labels are bold.
    static QFont textFont(const StaticControl& s)
    {
        // A toolbar parent overrides the control's own font role, for measuring as well as
        // painting.
        const int role = GetClassType(s.parent()) == CC_TOOLBAR ? 1 : s.fontRole();
        return LibraryFont(role == 1 ? FONT_BOLD : role == 2 ? FONT_LARGE : FONT_DIALOG);
    }

    void paintPicture(QPainter& p, const StaticControl& s)
    {
        QRect r = rect();
        if (s.frameStyle()) {
            DrawFrame(p, r, s.frameStyle());
            r.adjust(1, 1, -1, -1);
        }
        if (s.backColorGiven()) p.fillRect(r, FromColorRef(s.backColor()));
        QPixmap pm;
        // A given bitmap comes before the format's. The untyped pointer must refer to a QPixmap,
        // because the cast can't check it.
        if (const auto* given = static_cast<const QPixmap*>(s.givenBitmap())) pm = *given;  // message 1324
        {
            FormatAccess f(s.format());
            const int size = std::min(r.width(), r.height());
            // The empty branch has to come first: it keeps a given bitmap from being replaced and
            // stops the later branches from dereferencing an absent format.
            if (!pm.isNull() || !f) {
            } else if (f->bitmapId) {
                pm = LibraryImage(GetWindowInstance(s.window()), static_cast<DWORD>(f->bitmapId), size);
            } else if (f->iconId) {
                // The system icons hand, question, exclamation and asterisk.
                const QStyle::StandardPixmap icons[4] = {QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
                                                         QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
                const LONG id = f->iconId;
                // Dividing by 16 and subtracting 1 turns 16, 32, 48 and 64 into indexes 0 to 3.
                // Other ids are loaded as images of the window's instance.
                if (id == 16 || id == 32 || id == 48 || id == 64) pm = style()->standardIcon(icons[id / 16 - 1]).pixmap(size);
                else pm = LibraryImage(GetWindowInstance(s.window()), static_cast<DWORD>(id), size);
            }
        }
        if (pm.isNull()) return;
        // At real size the pixmap is centred by subtracting its own centre from that of the area;
        // otherwise it is stretched to fill the area, without keeping its proportions.
        if (s.style() & SS_REALSIZEIMAGE) p.drawPixmap(r.center() - pm.rect().center(), pm);
        else p.drawPixmap(r, pm);
    }
};

class StatusWidget : public QWidget, public WidgetBinding {
public:
    StatusWidget(HWND hwnd, QWidget* parent) : QWidget(parent), WidgetBinding(this, hwnd)
    {
        // paintEvent() draws only lines, frames and text, so Qt has to fill the background first.
        setAutoFillBackground(true);
        controlChanged();
    }

    // The docked place is worked out from the parent's size at the time of this call.
    void controlChanged() override
    {
        auto* s = as<StatusControl>();
        if (!s) return;
        ApplyControlState(this, *s);
        // Docked at the bottom of its parent at the library's height.
        if (parentWidget()) setGeometry(0, parentWidget()->height() - lStatusHeight, parentWidget()->width(), lStatusHeight);
        syncChildren();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        auto* s = as<StatusControl>();
        if (!s) return;
        QPainter p(this);
        p.setFont(LibraryFont(FONT_DIALOG));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().color(QPalette::WindowText));
        // Simple mode shows one text in place of the panes, and nothing but the top line when that
        // text is empty.
        if (s->simple()) {
            if (!s->simpleText().empty()) p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignVCenter | Qt::AlignLeft, CaptionText(s->simpleText()));
            return;
        }
        const std::vector<int> edges = s->paneEdges();
        const int unit = DialogBaseUnitX();
        int left = 0;
        // Without any edges there is still one pane, which the test of i below stretches over the
        // full width.
        const std::size_t panes = std::max<std::size_t>(1, edges.size());
        for (std::size_t i = 0; i < panes; ++i) {
            // Edges are in quarters of the base unit: 80 with a unit of 6 ends at pixel 120. A
            // negative edge means the right end of the widget.
            const int right = i < edges.size() && edges[i] >= 0 ? edges[i] * unit / 4 : width();
            // Each side gives up 2 pixels, leaving a gap of 4 between neighbours. An edge at or
            // before the previous one would make the width negative, so it stops at 0.
            const QRect pane(left + 2, 3, std::max(0, right - left - 4), height() - 5);
            QStyleOptionFrame opt;
            opt.initFrom(this);
            opt.rect = pane;
            opt.state |= QStyle::State_Sunken;
            opt.lineWidth = 1;
            style()->drawPrimitive(QStyle::PE_Frame, &opt, &p, this);
            if (i < s->paneTexts().size())
                p.drawText(pane.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, CaptionText(s->paneTexts()[i]));
            left = right;
        }
    }
    // Panes that run to the right end change with the width, so the bar is drawn anew.
    void resizeEvent(QResizeEvent*) override { update(); }
};

class ProgressWidget : public QProgressBar, public WidgetBinding {
public:
    ProgressWidget(HWND hwnd, QWidget* parent) : QProgressBar(parent), WidgetBinding(this, hwnd)
    {
        setTextVisible(false);
        controlChanged();
    }
    void controlChanged() override
    {
        auto* p = as<ProgressControl>();
        if (!p) return;
        // The limits are put in order, so 100 and 0 give 0 to 100. The range must be set before
        // the value, since QProgressBar ignores a value outside its current range.
        setRange(std::min(p->minimum(), p->maximum()), std::max(p->minimum(), p->maximum()));
        setValue(p->position());
        ApplyControlState(this, *p);
    }
};

}  // namespace

QWidget* MakeStaticWidget(HWND hwnd, QWidget* parent)
{
    // The result is null when the handle has no control of this kind. Otherwise the widget belongs
    // to its parent in the usual Qt way, if one is given.
    return ControlAs<StaticControl>(hwnd) ? new StaticWidget(hwnd, parent) : nullptr;
}

QWidget* MakeStatusWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<StatusControl>(hwnd) ? new StatusWidget(hwnd, parent) : nullptr;
}

QWidget* MakeProgressWidget(HWND hwnd, QWidget* parent)
{
    return ControlAs<ProgressControl>(hwnd) ? new ProgressWidget(hwnd, parent) : nullptr;
}

}  // namespace qvx
