#include "qt/grid_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <qdrawutil.h>

#include "controls/classes.h"
#include "controls/combo_control.h"
#include "controls/edit_control.h"
#include "controls/grid_api.h"
#include "controls/header_control.h"
#include "controls/library.h"
#include "controls/win_messages.h"
#include "qt/control_widgets.h"
#include "qt/widgets_internal.h"
#include "win/window.h"

namespace qvx {

namespace {

constexpr int kScrollBar = 16;

QRect qrect(const GridRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

QString qtext(std::string_view text)
{
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    s.remove(QLatin1Char('\r'));
    return s;
}

UINT keyFlags()
{
    const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
    return ((m & Qt::ShiftModifier) ? UINT{MK_SHIFT_KEY} : 0u) | ((m & Qt::ControlModifier) ? UINT{MK_CONTROL_KEY} : 0u);
}

// The grid's keys: Tab, Enter and Escape, from the grid or a cell control.
UINT gridKey(const QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB_KEY;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN_KEY;
    case Qt::Key_Escape: return VK_ESCAPE_KEY;
    default: return 0;
    }
}

// The desktop's colours, where the settings set no colour of the library's
// scheme: body, alternate rows, selection and header.
void takePalette(GridColors& c, const QPalette& pal)
{
    const auto scheme = [](int index, const QColor& desktop) {
        DWORD set = 0;
        return SchemeColorSetting(index, set) ? set : ToColorRef(desktop);
    };
    c.window = ToColorRef(pal.color(QPalette::Base));
    c.alternate = ToColorRef(pal.color(QPalette::AlternateBase));
    c.windowText = ToColorRef(pal.color(QPalette::Text));
    c.selection = ToColorRef(pal.color(QPalette::Highlight));
    c.selectionText = ToColorRef(pal.color(QPalette::HighlightedText));
    c.face = ToColorRef(pal.color(QPalette::Button));
    c.dialogBackground = scheme(QC_DIALOG, pal.color(QPalette::Window));
    c.title = scheme(QC_TITLE, pal.color(QPalette::Button));
    c.titleText = scheme(QC_TITLETEXT, pal.color(QPalette::ButtonText));
}

class GridWidget : public QWidget, public WidgetBinding {
public:
    GridWidget(HWND hwnd, QWidget* parent) : QWidget(parent), WidgetBinding(this, hwnd)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        vbar_ = new QScrollBar(Qt::Vertical, this);
        hbar_ = new QScrollBar(Qt::Horizontal, this);
        QObject::connect(vbar_, &QScrollBar::valueChanged, [this](int v) { scrollTo(true, v); });
        QObject::connect(hbar_, &QScrollBar::valueChanged, [this](int v) { scrollTo(false, v); });
        if (TableGrid* g = grid()) {
            takePalette(g->colors, palette());
            g->onInvalidate = [this] { schedule(); };
            g->keyState = keyFlags;
            fillWidth(*g);
            g->markAllDirty();
        }
        refresh();
    }

    ~GridWidget() override
    {
        if (TableGrid* g = grid()) {
            g->onInvalidate = nullptr;
            g->keyState = nullptr;
        }
    }

    TableGrid* grid() const { return TableFromWindow(hwnd()); }

    void controlChanged() override { schedule(); }

    // Brings scroll bars, geometry, cell widgets and the focus in line
    // with the grid and repaints.
    void refresh()
    {
        pending_ = false;
        TableGrid* g = grid();
        if (!g) return;
        syncing_ = true;
        placeWidget();
        placeBar(vbar_, g->vScroll(), (g->style() & WS_VSCROLL) != 0,
                 QRect(width() - kScrollBar, 0, kScrollBar, height() - ((g->style() & TBS_HSCROLL) ? kScrollBar : 0)));
        placeBar(hbar_, g->hScroll(), (g->style() & TBS_HSCROLL) != 0,
                 QRect(0, height() - kScrollBar, width() - ((g->style() & WS_VSCROLL) ? kScrollBar : 0), kScrollBar));
        syncChildren();
        for (QObject* child : children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w != vbar_ && w != hbar_) w->installEventFilter(this);
        if (g->editing() && (hasFocus() || isAncestorOf(QApplication::focusWidget())))
            if (GridCellControl* c = g->activeControl())
                if (QWidget* w = WindowWidget(reinterpret_cast<HWND>(c->handle())); w && !w->hasFocus())
                    w->setFocus(Qt::OtherFocusReason);
        syncing_ = false;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        TableGrid* g = grid();
        QPainter p(this);
        p.setFont(LibraryFont(FONT_DIALOG));
        if (!g) return;
        QtGridCanvas canvas(p);
        g->paint(canvas);
        paintBeyondWindow(p, *g);
        paintHeaderLines(p, *g);
        if ((g->style() & WS_VSCROLL) && (g->style() & TBS_HSCROLL))
            p.fillRect(width() - kScrollBar, height() - kScrollBar, kScrollBar, kScrollBar,
                       FromColorRef(g->colors.face));
        if (g->style() & WS_BORDER) {
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

    void resizeEvent(QResizeEvent*) override
    {
        TableGrid* g = grid();
        if (!g || syncing_) return;
        const GridRect r = g->windowRect();
        if (r.width() != width() || r.height() != height())
            SendMessage(hwnd(), wm::Size, 0, wm::makeLong(width(), height()));
        schedule();
    }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (const UINT key = gridKey(k)) {
                sendKey(key, k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            Currency amount;
            int index = -1;
            TableGrid* g = grid();
            if (g && g->toolTipAt(help->pos().x(), help->pos().y(), amount, index))
                QToolTip::showText(help->globalPos(), QString::fromStdString(amount.ToStr(2, 1)), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(e);
    }

    // Tab, Enter and Escape typed in a cell control belong to the grid.
    // Edit fields and combo boxes hand them over themselves, after their
    // own handling (an edit's look-up searches on Tab); the keys of other
    // cell controls are taken here.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* child = qobject_cast<QWidget*>(watched);
        // A right click on the active cell's control offers the cell's menu.
        if (e->type() == QEvent::ContextMenu && child) {
            showContextMenu(static_cast<QContextMenuEvent*>(e)->globalPos());
            return true;
        }
        if (e->type() == QEvent::KeyPress && child && !forwardsKeys(child)) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (const UINT key = gridKey(k)) {
                sendKey(key, k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        // A cell control that the grid hides while it has the focus (the
        // grid moving to another cell, or leaving) gives the focus to the
        // grid, before Qt would pass it on to the next widget of the dialog:
        // the grid places it on its new cell, or its dialog moves it on.
        if (e->type() == QEvent::Hide && child && (child->hasFocus() || child->isAncestorOf(QApplication::focusWidget())))
            setFocus(Qt::OtherFocusReason);
        return QWidget::eventFilter(watched, e);
    }

    void focusInEvent(QFocusEvent* e) override
    {
        const Qt::FocusReason r = e->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
            r == Qt::ActiveWindowFocusReason || r == Qt::ShortcutFocusReason)
            SendMessage(hwnd(), wm::SetFocus, 0, r == Qt::BacktabFocusReason ? 1 : 0);
        refresh();
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) pressAt(e->position().toPoint(), MK_LBUTTON_KEY | keyFlags());
    }

    // A right click makes the cell under the mouse current, as the left
    // button does, and offers the menu of its field.
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        TableGrid* g = grid();
        if (e->reason() == QContextMenuEvent::Mouse) {
            // Only a cell has a menu.
            int row = -1, col = -1;
            if (!g || !g->hitTest(e->pos().x(), e->pos().y(), row, col) || row < 0 || col < 0) return;
            pressAt(e->pos(), MK_LBUTTON_KEY);
        }
        QPoint at = e->globalPos();
        GridRect cell;
        if (g && e->reason() != QContextMenuEvent::Mouse && g->cellRect(g->currentRow(), g->currentColumn(), cell))
            at = mapToGlobal(QPoint(cell.left, cell.bottom));
        showContextMenu(at);
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            SendMessage(hwnd(), wm::LButtonDblClk, MK_LBUTTON_KEY, wm::makeLong(e->position().x(), e->position().y()));
    }

    void wheelEvent(QWheelEvent* e) override
    {
        SendMessage(hwnd(), WM_MOUSEWHEEL, MakeWParam(0, static_cast<WORD>(static_cast<std::int16_t>(e->angleDelta().y()))), 0);
        refresh();
    }

private:
    void pressAt(const QPoint& at, UINT keys)
    {
        SendMessage(hwnd(), wm::LButtonDown, keys, wm::makeLong(at.x(), at.y()));
        // The dialog gives the clicked grid the focus, which activates the cell.
        TableGrid* g = grid();
        if (g && !g->editing() && g->currentRow() >= 0 && g->currentColumn() >= 0) {
            if (hasFocus())
                SendMessage(hwnd(), wm::SetFocus, 0, 0);
            else
                setFocus(Qt::MouseFocusReason);
        }
        refresh();
    }

    // The menu of the current cell's field; the entry chosen goes to the
    // dialog as its command.
    void showContextMenu(const QPoint& at)
    {
        TableGrid* g = grid();
        const Menu* m = g && g->currentField() >= 0 ? g->contextMenu(g->currentField()) : nullptr;
        if (!m) return;
        QMenu menu(this);
        FillMenu(menu, PopupItems(*m), GetParent(hwnd()));
        menu.exec(at);
    }

    // The place the table was given; the grid window lies at its top left.
    QRect area() const
    {
        const auto* c = ControlAs<TableControl>(hwnd());
        if (!c) return geometry();
        const Rect& r = c->rect();
        const GridRect place = c->place();
        return QRect(r.left, r.top, std::max(r.width(), place.width()), std::max(r.height(), place.height()));
    }

    // The widget covers the whole place, also where the grid fitted its
    // window to fewer rows or narrower columns, and grows with the window.
    void placeWidget()
    {
        const Control* c = control();
        if (!c) return;
        if (const QRect a = area(); a.width() > 0 && a.height() > 0 && a != geometry()) setGeometry(a);
        setEnabled(c->enabled());
        setVisible(c->visible());
    }

    // A grid narrower than its place gets the place's width: its stretch
    // column (or, with a vertical scroll bar, its last column) takes up the
    // difference, a grid without either fits itself again. The height
    // stays the grid's own, which shows whole rows only.
    void fillWidth(TableGrid& g)
    {
        const int width = area().width();
        if (width > g.windowRect().width())
            SendMessage(hwnd(), wm::Size, 0, wm::makeLong(width, g.windowRect().height()));
    }

    // The part of the place outside the grid window: the header band goes
    // on in the header's face, the rest is the grid's empty body.
    void paintBeyondWindow(QPainter& p, const TableGrid& g)
    {
        const GridRect r = g.windowRect();
        const QColor body = FromColorRef(g.colors.window);
        if (width() > r.width()) {
            const int header = std::min(g.titleHeight(), height());
            p.fillRect(r.width(), 0, width() - r.width(), header, FromColorRef(g.colors.face));
            p.fillRect(r.width(), header, width() - r.width(), height() - header, body);
        }
        if (height() > r.height()) p.fillRect(0, r.height(), r.width(), height() - r.height(), body);
    }

    // Thin lines between the header's sections and under the header, as the
    // desktop's tables draw them.
    void paintHeaderLines(QPainter& p, const TableGrid& g)
    {
        const HeaderControl* header = g.header();
        const int bottom = g.titleHeight() - 1;
        if (!header || bottom <= 0) return;
        p.save();
        p.setClipRect(g.dataLeft(), 0, g.clientWidth() - g.dataLeft(), g.titleHeight());
        p.setPen(palette().color(QPalette::Mid));
        int x = header->rect.left;
        for (int i = 0; i + 1 < header->itemCount(); ++i) {
            x += header->item(i).width;
            p.drawLine(x - 1, 3, x - 1, bottom - 3);
        }
        p.setClipping(false);
        p.drawLine(0, bottom, width() - 1, bottom);
        p.restore();
    }

    void schedule()
    {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] { refresh(); });
    }

    void sendKey(UINT key, bool shift)
    {
        if (TableGrid* g = grid()) g->keyDown(key, shift ? UINT{MK_SHIFT_KEY} : 0u);
        refresh();
    }

    // Edit fields and combo boxes give Tab, Enter and Escape to their grid.
    static bool forwardsKeys(const QWidget* child)
    {
        HWND h = WidgetWindow(child);
        return ControlAs<EditControl>(h) || ControlAs<ComboControl>(h);
    }

    void scrollTo(bool vertical, int value)
    {
        if (syncing_) return;
        SendMessage(hwnd(), vertical ? gwm::VSCROLL : gwm::HSCROLL, MakeWParam(SB_THUMBTRACK_CODE, static_cast<WORD>(value)), 0);
        refresh();
    }

    void placeBar(QScrollBar* bar, const GridScrollBar& s, bool shown, const QRect& r)
    {
        bar->setVisible(shown);
        if (!shown) return;
        bar->setGeometry(r);
        bar->setRange(s.min, std::max(s.min, s.limit));
        bar->setPageStep(std::max(1, s.page));
        bar->setValue(s.pos);
        bar->setEnabled(s.enabled);
    }

    QScrollBar* vbar_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    bool syncing_ = false;
    bool pending_ = false;
};

}  // namespace

// ---------------------------------------------------------------- canvas

void QtGridCanvas::fill(const GridRect& r, DWORD colour) { p_.fillRect(qrect(r), FromColorRef(colour)); }

void QtGridCanvas::frame(const GridRect& r, DWORD colour)
{
    p_.save();
    p_.setPen(FromColorRef(colour));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
    p_.restore();
}

void QtGridCanvas::text(const GridRect& r, std::string_view text, DWORD colour, UINT flags)
{
    int align = (flags & GT_RIGHT) ? Qt::AlignRight : (flags & GT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (flags & GT_WORDBREAK)
        align |= Qt::AlignTop | Qt::TextWordWrap;
    else
        align |= Qt::AlignVCenter | Qt::TextSingleLine;
    p_.save();
    p_.setPen(FromColorRef(colour));
    p_.setFont(LibraryFont(FONT_DIALOG));
    p_.drawText(qrect(r), align, qtext(text));
    p_.restore();
}

void QtGridCanvas::edge(const GridRect& r, GridEdge kind)
{
    const QPalette pal = QApplication::palette();
    if (kind == GridEdge::Etched) {
        qDrawShadeRect(&p_, qrect(r), pal, true, 1);
        return;
    }
    const QBrush face = pal.button();
    qDrawShadePanel(&p_, qrect(r), pal, kind == GridEdge::Sunken, 1, &face);
}

void QtGridCanvas::triangle(const GridRect& box)
{
    const QPolygon arrow({QPoint(box.left + 4, box.top + 4), QPoint(box.left + 4, box.top + 12),
                          QPoint(box.right - 4, box.top + 8)});
    p_.save();
    p_.setPen(Qt::black);
    p_.setBrush(Qt::black);
    p_.drawPolygon(arrow);
    p_.restore();
}

void QtGridCanvas::mark(int left, int top, int bottom, int code)
{
    const int size = std::max(6, std::min(12, bottom - top - 6));
    const QRect box(left + 3, top + (bottom - top - size) / 2, size, size);
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setPen(QPen(Qt::black, 1.5));
    if (code == 1) {
        p_.drawPolyline(QPolygon({QPoint(box.left(), box.center().y()), QPoint(box.center().x() - 1, box.bottom()),
                                  QPoint(box.right(), box.top())}));
    } else if (code == 2) {
        p_.drawLine(box.topLeft(), box.bottomRight());
        p_.drawLine(box.topRight(), box.bottomLeft());
    } else {
        p_.setBrush(Qt::black);
        p_.drawEllipse(box.adjusted(2, 2, -2, -2));
    }
    p_.restore();
}

void QtGridCanvas::bitmap(const GridRect& r, GridBitmap bitmap)
{
    if (!bitmap) return;
    const QRect area = qrect(r);
    QPixmap pm = LibraryBitmap(bitmap->module, bitmap->id);
    if (pm.isNull()) return;
    // A picture larger than its cell is made to fit.
    if (pm.width() > area.width() || pm.height() > area.height())
        pm = pm.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p_.drawPixmap(area.center().x() - pm.width() / 2 + 1, area.center().y() - pm.height() / 2 + 1, pm);
}

void QtGridCanvas::clip(const GridRect* r)
{
    if (r)
        p_.setClipRect(qrect(*r));
    else
        p_.setClipping(false);
}

// --------------------------------------------------------------- factory

QWidget* MakeGridWidget(HWND hwnd, QWidget* parent)
{
    InstallQtControls();
    if (!TableFromWindow(hwnd)) return nullptr;
    return new GridWidget(hwnd, parent);
}

}  // namespace qvx
